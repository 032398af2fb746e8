# bench_meta: the arsenal's previews, reloads, count-downs and lists, the part upgrades and the
# battle chests through the booted menus, with the packaged configuration and text catalogue in a
# temporary data folder.
add_executable(bench_meta meta_bench.cpp)
target_link_libraries(bench_meta PRIVATE meta packaged_data_dir benchmark::benchmark)
add_dependencies(bench_meta packaged_data packaged_text)
target_include_directories(bench_meta PRIVATE ${PROJECT_SOURCE_DIR})
shorehold_warnings(bench_meta)
