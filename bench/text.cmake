# The text benchmark calls ICU directly as its peer, so it links ICU itself.
find_package(ICU REQUIRED COMPONENTS uc i18n)
add_executable(bench_text text_bench.cpp)
target_link_libraries(bench_text PRIVATE engine ICU::uc ICU::i18n benchmark::benchmark)
target_include_directories(bench_text PRIVATE ${PROJECT_SOURCE_DIR})
shorehold_warnings(bench_text)
