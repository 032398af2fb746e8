# bench_config: loading the packaged shared configuration file, scaled up to several MB, beside
# libprotobuf parsing the same bytes through C++ that protoc generates from the emitted .proto.
find_package(Protobuf)
if(NOT Protobuf_FOUND OR NOT SHOREHOLD_PROTOC OR NOT TARGET packaged_data)
  message(STATUS "bench_config: protobuf not found, skipped")
  return()
endif()
# The generated C++ uses C++20 keywords as member names, so it builds as C++17 and only the
# message interface (config_bench_pb.cpp) reaches the benchmark.
shorehold_bench_protoc(config_bench_pb PROTO ${SHOREHOLD_PROTO} OUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/config_pb
  STANDARD 17 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/config_bench_pb.cpp DEPENDS config)

add_executable(bench_config config_bench.cpp)
target_link_libraries(bench_config PRIVATE config config_bench_pb benchmark::benchmark)
target_include_directories(bench_config PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_config PRIVATE packaged_data_dir)
add_dependencies(bench_config packaged_data)
shorehold_warnings(bench_config)
