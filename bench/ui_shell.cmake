# bench_ui_shell: the menu shell on the booted menu scene, with the packaged configuration and
# text catalogue in a temporary data folder.
add_executable(bench_ui_shell ui_shell_bench.cpp)
target_link_libraries(bench_ui_shell PRIVATE ui benchmark::benchmark)
target_include_directories(bench_ui_shell PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(bench_ui_shell PRIVATE SHOREHOLD_PACKAGED_DATA_DIR="${SHOREHOLD_PACKAGED_DATA_DIR}")
add_dependencies(bench_ui_shell packaged_data packaged_text)
shorehold_warnings(bench_ui_shell)
