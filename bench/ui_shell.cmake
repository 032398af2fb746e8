# bench_ui_shell: the menu shell on the booted menu scene, with the packaged configuration and
# text catalogue in a temporary data folder.
add_executable(bench_ui_shell ui_shell_bench.cpp)
target_link_libraries(bench_ui_shell PRIVATE ui benchmark::benchmark)
target_include_directories(bench_ui_shell PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_ui_shell PRIVATE packaged_data_dir)
add_dependencies(bench_ui_shell packaged_data packaged_text)
shorehold_warnings(bench_ui_shell)
# The picture's peer draws with cairo and a FreeType face itself.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_CAIRO REQUIRED IMPORTED_TARGET cairo freetype2)
target_link_libraries(bench_ui_shell PRIVATE PkgConfig::BENCH_CAIRO)
