# bench_download: a 50 MB loopback download through the resumable ranged downloader on the engine
# loop beside bare libcurl fetching the same bytes, and a resume beside a bare ranged fetch.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(CURL REQUIRED)
add_executable(bench_download download_bench.cpp)
target_link_libraries(bench_download PRIVATE services CURL::libcurl PkgConfig::HTTPLIB benchmark::benchmark)
target_include_directories(bench_download PRIVATE ${PROJECT_SOURCE_DIR})
shorehold_warnings(bench_download)
