# bench_battle: battles on the fixture map in a temporary data folder, with the packaged text
# catalogue copied in (the battle screen's texts), and the packaged campaign with every enemy model.
add_executable(bench_battle battle_bench.cpp)
target_link_libraries(bench_battle PRIVATE battle enemy_models_source benchmark::benchmark)
target_include_directories(bench_battle PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_battle PRIVATE packaged_data_dir)
add_dependencies(bench_battle packaged_text packaged_data packaged_maps packaged_navmeshes)
shorehold_warnings(bench_battle)
