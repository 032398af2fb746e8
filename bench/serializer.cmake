# bench_serializer: our decoder and encoder side by side with libprotobuf on the same bytes,
# through C++ that protoc generates from the test schemas' emitted .proto.
find_package(Protobuf)
if(NOT Protobuf_FOUND OR NOT SHOREHOLD_PROTOC OR NOT TARGET config_test_schema)
  message(STATUS "bench_serializer: protobuf not found, skipped")
  return()
endif()
set(pb_dir ${CMAKE_CURRENT_BINARY_DIR}/serializer_pb)
add_custom_command(
  OUTPUT ${pb_dir}/shorehold_test.pb.cc ${pb_dir}/shorehold_test.pb.h
  COMMAND ${CMAKE_COMMAND} -E make_directory ${pb_dir}
  COMMAND ${SHOREHOLD_PROTOC} --cpp_out=${pb_dir} -I${SHOREHOLD_GEN_DIR} ${SHOREHOLD_TEST_PROTO}
  DEPENDS ${SHOREHOLD_TEST_PROTO}
  COMMENT "protoc: C++ of the test schemas for the benchmark"
  VERBATIM)
add_library(serializer_bench_pb STATIC ${pb_dir}/shorehold_test.pb.cc)
target_include_directories(serializer_bench_pb PUBLIC ${pb_dir})
target_link_libraries(serializer_bench_pb PUBLIC protobuf::libprotobuf)
add_dependencies(serializer_bench_pb config_test_schema)

add_executable(bench_serializer serializer_bench.cpp)
target_link_libraries(bench_serializer PRIVATE config config_test_schema serializer_bench_pb benchmark::benchmark)
target_include_directories(bench_serializer PRIVATE ${PROJECT_SOURCE_DIR})
shorehold_warnings(bench_serializer)
