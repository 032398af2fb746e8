# bench_meta: the arsenal's previews, reloads, count-downs and lists, and the battle chests opened
# through the menus on the on-device database, which reads the packaged configuration.
add_executable(bench_meta meta_bench.cpp)
target_link_libraries(bench_meta PRIVATE meta packaged_data_dir benchmark::benchmark)
add_dependencies(bench_meta packaged_data packaged_text)
target_include_directories(bench_meta PRIVATE ${PROJECT_SOURCE_DIR})
shorehold_warnings(bench_meta)
