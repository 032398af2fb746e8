# bench_anim: the animation step of the engine library (the name's prefix is not a library).
add_executable(bench_anim anim_bench.cpp)
target_link_libraries(bench_anim PRIVATE engine benchmark::benchmark)
target_include_directories(bench_anim PRIVATE ${PROJECT_SOURCE_DIR})
shorehold_warnings(bench_anim)
