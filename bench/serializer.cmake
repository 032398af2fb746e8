# bench_serializer: our decoder and encoder side by side with libprotobuf on the same bytes,
# through C++ that protoc generates from the test schemas' emitted .proto.
find_package(Protobuf)
if(NOT Protobuf_FOUND OR NOT SHOREHOLD_PROTOC OR NOT TARGET config_test_schema)
  message(STATUS "bench_serializer: protobuf not found, skipped")
  return()
endif()
shorehold_bench_protoc(serializer_bench_pb PROTO ${SHOREHOLD_TEST_PROTO} OUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/serializer_pb
  DEPENDS config_test_schema)

add_executable(bench_serializer serializer_bench.cpp)
target_link_libraries(bench_serializer PRIVATE config config_test_schema serializer_bench_pb benchmark::benchmark)
target_include_directories(bench_serializer PRIVATE ${PROJECT_SOURCE_DIR})
shorehold_warnings(bench_serializer)
