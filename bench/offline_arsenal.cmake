# bench_offline_arsenal: the arsenal's emulated server calls with their saves, on a temporary
# persistent data folder, beside the saves alone.
add_executable(bench_offline_arsenal offline_arsenal_bench.cpp)
target_link_libraries(bench_offline_arsenal PRIVATE services benchmark::benchmark)
target_include_directories(bench_offline_arsenal PRIVATE ${PROJECT_SOURCE_DIR})
shorehold_warnings(bench_offline_arsenal)
