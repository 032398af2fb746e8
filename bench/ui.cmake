# bench_ui: the toolkit's hit tests and recycling lists; it needs only the engine library.
add_executable(bench_ui ui_bench.cpp)
target_link_libraries(bench_ui PRIVATE engine benchmark::benchmark)
target_include_directories(bench_ui PRIVATE ${PROJECT_SOURCE_DIR})
shorehold_warnings(bench_ui)
