# bench_meta: the arsenal's measures; the part upgrades run on the booted menus, with the packaged
# configuration and text catalogue in a temporary data folder.
add_executable(bench_meta meta_bench.cpp)
target_link_libraries(bench_meta PRIVATE meta benchmark::benchmark)
target_include_directories(bench_meta PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_meta PRIVATE packaged_data_dir)
add_dependencies(bench_meta packaged_data packaged_text)
shorehold_warnings(bench_meta)
