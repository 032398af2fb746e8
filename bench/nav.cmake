# bench_nav: our navigation queries and agents beside raw Detour calls and a dtCrowd update on the
# same mesh; it reads the mesh through the navigation internals, so it needs the library headers.
add_executable(bench_nav nav_bench.cpp)
target_link_libraries(bench_nav PRIVATE engine shorehold_nav::DetourCrowd shorehold_nav::DetourTileCache
                                        shorehold_nav::Detour shorehold_nav::Recast benchmark::benchmark)
target_include_directories(bench_nav PRIVATE ${PROJECT_SOURCE_DIR})
shorehold_warnings(bench_nav)
