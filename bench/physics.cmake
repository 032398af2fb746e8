# The physics bench links the engine, whose physics folder it measures.
add_executable(bench_physics physics_bench.cpp)
target_link_libraries(bench_physics PRIVATE engine benchmark::benchmark)
target_include_directories(bench_physics PRIVATE ${PROJECT_SOURCE_DIR})
shorehold_warnings(bench_physics)
