# bench_offline: emulated server calls of the offline database, saves included, on a temporary
# persistent data folder.
add_executable(bench_offline offline_bench.cpp)
target_link_libraries(bench_offline PRIVATE services benchmark::benchmark)
target_include_directories(bench_offline PRIVATE ${PROJECT_SOURCE_DIR})
shorehold_warnings(bench_offline)
