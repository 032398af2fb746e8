# bench_offline: the offline database's save files and emulated calls with their saves, on real
# files in a temporary data folder, beside the same file work alone.
add_executable(bench_offline offline_bench.cpp)
target_link_libraries(bench_offline PRIVATE services benchmark::benchmark)
target_include_directories(bench_offline PRIVATE ${PROJECT_SOURCE_DIR})
shorehold_warnings(bench_offline)
