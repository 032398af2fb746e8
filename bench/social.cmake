# bench_social: chat frames over a loopback WebSocket into the hub client, beside the same frames
# decoded by a bare JSON + Base64 + protobuf loop, against the tests' Beast hub in the same process.
find_package(Boost 1.74 REQUIRED)
find_package(nlohmann_json REQUIRED)
add_executable(bench_social social_bench.cpp ${PROJECT_SOURCE_DIR}/tests/social/TestHub.cpp)
target_link_libraries(bench_social PRIVATE social Boost::headers nlohmann_json::nlohmann_json benchmark::benchmark)
target_include_directories(bench_social PRIVATE ${PROJECT_SOURCE_DIR})
shorehold_warnings(bench_social)
