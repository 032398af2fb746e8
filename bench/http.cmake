# bench_http: loopback POST round trips through the server-call handler beside bare libcurl calls,
# against a cpp-httplib server in the same process.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(CURL REQUIRED)
add_executable(bench_http http_bench.cpp)
target_link_libraries(bench_http PRIVATE services CURL::libcurl PkgConfig::HTTPLIB benchmark::benchmark)
target_include_directories(bench_http PRIVATE ${PROJECT_SOURCE_DIR})
shorehold_warnings(bench_http)
