# bench_config: loading the packaged shared configuration file, scaled up to several MB, beside
# libprotobuf parsing the same bytes through C++ that protoc generates from the emitted .proto.
find_package(Protobuf)
if(NOT Protobuf_FOUND OR NOT SHOREHOLD_PROTOC OR NOT TARGET packaged_data)
  message(STATUS "bench_config: protobuf not found, skipped")
  return()
endif()
set(pb_dir ${CMAKE_CURRENT_BINARY_DIR}/config_pb)
add_custom_command(
  OUTPUT ${pb_dir}/shorehold.pb.cc ${pb_dir}/shorehold.pb.h
  COMMAND ${CMAKE_COMMAND} -E make_directory ${pb_dir}
  COMMAND ${SHOREHOLD_PROTOC} --cpp_out=${pb_dir} -I${SHOREHOLD_GEN_DIR} ${SHOREHOLD_PROTO}
  DEPENDS ${SHOREHOLD_PROTO}
  COMMENT "protoc: C++ of the configuration schema for the benchmark"
  VERBATIM)
# The generated C++ uses C++20 keywords as member names, so it builds as C++17 and only the
# message interface reaches the benchmark.
add_library(config_bench_pb STATIC ${pb_dir}/shorehold.pb.cc ${CMAKE_CURRENT_SOURCE_DIR}/config_bench_pb.cpp)
set_property(TARGET config_bench_pb PROPERTY CXX_STANDARD 17)
target_include_directories(config_bench_pb PRIVATE ${pb_dir})
target_link_libraries(config_bench_pb PUBLIC protobuf::libprotobuf)
set_property(TARGET config_bench_pb PROPERTY JOB_POOL_COMPILE shorehold_heavy)
add_dependencies(config_bench_pb config)

add_executable(bench_config config_bench.cpp)
target_link_libraries(bench_config PRIVATE config config_bench_pb benchmark::benchmark)
target_include_directories(bench_config PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(bench_config PRIVATE SHOREHOLD_PACKAGED_SHARED="${SHOREHOLD_PACKAGED_DATA_DIR}/shared_data.bytes")
add_dependencies(bench_config packaged_data)
shorehold_warnings(bench_config)
