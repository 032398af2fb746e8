# Registers a GoogleTest program's tests with CTest in runs of a few consecutive tests of one suite,
# instead of one process per test. A sanitizer build's test program takes most of a second to start
# and, at exit, to scan its heap for leaks, which was more than the tests themselves on two thousand
# processes; tests of one suite share their fixture and were written to run in order in one
# process. A run is named after its suite ("Suite" or, when a suite is split, "Suite#2"), and its
# output on failure names each test that failed.
#
#   shorehold_discover_tests(target [ENVIRONMENT env...] [LABELS label...] [TIMEOUT seconds-per-test])
#
# Like gtest_discover_tests in its PRE_TEST mode, the list is read from the program when CTest
# starts, and again only after the program was rebuilt.
set(SHOREHOLD_TESTS_PER_RUN 8 CACHE STRING "consecutive tests of one suite run by one test process")
set(shorehold_chunk_script ${CMAKE_CURRENT_LIST_DIR}/ChunkedTestsAdd.cmake)

function(shorehold_discover_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "ENVIRONMENT;LABELS" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR})
  set(include_file ${dir}/${target}_chunks_include.cmake)
  set(tests_file ${dir}/${target}_chunks.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(exe [==[$<TARGET_FILE:${target}>]==])
set(tests_file [==[${tests_file}]==])
if(NOT EXISTS \"\${exe}\")
  # A build of only some test programs (the thread-checker build) selects its tests by label; this
  # one, unlabelled, fails when run so that a missing program is never counted as passing.
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
  return()
endif()
if(NOT EXISTS \"\${tests_file}\" OR \"\${exe}\" IS_NEWER_THAN \"\${tests_file}\")
  set(SHOREHOLD_EXE \"\${exe}\")
  set(SHOREHOLD_OUT \"\${tests_file}\")
  set(SHOREHOLD_PER_RUN [==[${SHOREHOLD_TESTS_PER_RUN}]==])
  set(SHOREHOLD_ENV [==[${ARG_ENVIRONMENT}]==])
  set(SHOREHOLD_LABELS [==[${ARG_LABELS}]==])
  set(SHOREHOLD_TIMEOUT [==[${ARG_TIMEOUT}]==])
  set(SHOREHOLD_WORKDIR [==[${dir}]==])
  include([==[${shorehold_chunk_script}]==])
endif()
include(\"\${tests_file}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
