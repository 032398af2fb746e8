# Shared build settings: warnings, wrapping integer arithmetic, sanitizers, ccache.

# ccache is told to hash paths relative to the source tree and not the build folder itself, so a
# second checkout of the same sources (a clean clone, a work tree) reuses what the first one built;
# the cache is sized for two sanitizer builds.
find_program(SHOREHOLD_CCACHE ccache)
if(SHOREHOLD_CCACHE)
  set(SHOREHOLD_CCACHE_ENV CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=25G)
  set(SHOREHOLD_CCACHE_LAUNCHER ${CMAKE_COMMAND} -E env ${SHOREHOLD_CCACHE_ENV} ${SHOREHOLD_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${SHOREHOLD_CCACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${SHOREHOLD_CCACHE_LAUNCHER})
endif()

# Every compile's peak memory and processor time go to compile_memory.log in the build folder
# (kilobytes, user and system seconds, then the object), so that the build report can name the units
# over the compile budget below and say where a cold build's work went in a way the machine's load
# does not change, as wall times do. Under the compiler cache a hit records only the cache's own
# memory and time: the figures tell of a cold build.
find_program(SHOREHOLD_TIME time PATHS /usr/bin NO_DEFAULT_PATH)
if(SHOREHOLD_TIME)
  set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE
               "${SHOREHOLD_TIME} -a -o ${CMAKE_BINARY_DIR}/compile_memory.log -f '%M %U %S <OBJECT>'")
endif()

# The benchmark build (scripts/bench) is built as a shipped program would be: optimised across
# compile units at link time, and steered by a profile of the game's own battles. With
# SHOREHOLD_PGO=generate the program counts where it runs (into .gcda files beside the objects);
# with SHOREHOLD_PGO=use those counts decide inlining, block order and loop unrolling. Neither
# changes what a float computes (no fast-math, and the baseline x86-64 target has no fused
# multiply-add to contract into), so a battle's trace stays the same for its seed.
option(SHOREHOLD_LTO "Optimise across compile units at link time" OFF)
set(SHOREHOLD_PGO "" CACHE STRING "Profile-guided optimisation: empty (none), generate or use")
set_property(CACHE SHOREHOLD_PGO PROPERTY STRINGS "" generate use)
if(SHOREHOLD_PGO OR SHOREHOLD_LTO)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "SHOREHOLD_PGO and SHOREHOLD_LTO are set up for GCC")
  endif()
endif()
if(SHOREHOLD_PGO STREQUAL "generate")
  # Atomic counter updates where the target has them: the worker threads run battle code too.
  add_compile_options(-fprofile-generate -fprofile-update=prefer-atomic)
  add_link_options(-fprofile-generate)
elseif(SHOREHOLD_PGO STREQUAL "use")
  # Code the training battles never reached (the benchmarks' own set-ups, menus they skip) is
  # optimised as without a profile rather than for size.
  add_compile_options(-fprofile-use -fprofile-partial-training -Wno-missing-profile)
elseif(SHOREHOLD_PGO)
  message(FATAL_ERROR "SHOREHOLD_PGO is '${SHOREHOLD_PGO}': it takes generate, use or nothing")
endif()
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ${SHOREHOLD_LTO})

# The sanitizer builds' test programs are over a gigabyte each: lld links them several times faster
# than the default linker. GCC's link-time optimisation needs the GNU linker's plugin.
find_program(SHOREHOLD_LLD ld.lld)
if(SHOREHOLD_LLD AND NOT SHOREHOLD_LTO)
  add_link_options(-fuse-ld=lld)
else()
  # The GNU linker then keeps less of its input in memory (test_services: 4.7 GB down to 3.4 GB).
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,--no-keep-memory" SHOREHOLD_LD_NO_KEEP_MEMORY)
  if(SHOREHOLD_LD_NO_KEEP_MEMORY)
    add_link_options(-Wl,--no-keep-memory)
  endif()
endif()

# Build memory: every compile and link runs in a Ninja pool sized from the machine's memory, so
# that a machine with many cores and little memory runs fewer jobs at once instead of running out
# of memory, whatever -j says. Budgets are the measured peaks under the sanitizers: a compile of
# ours at most 1.5 GB (a unit that needs more is split), and the heaviest of them, the services'
# and menus' test units, 1.0-1.25 GB while most units stay under 1 GB, so a compile is given
# 1.2 GB; a test program's link at most 3 GB, given 3.5; and what is left heavier than a compile
# and cannot be split (the C++ that protoc generates for the benchmarks' peers). The links and the
# heavy compiles get a share of the memory first; the compiles share the rest. A gigabyte stays
# for the system.
set(SHOREHOLD_COMPILE_JOB_MB 1200 CACHE STRING "memory budget of one compile, in MB")
set(SHOREHOLD_LINK_JOB_MB 3500 CACHE STRING "memory budget of one test program's link, in MB")
set(SHOREHOLD_HEAVY_COMPILE_MB 2400 CACHE STRING "memory budget of one of the heaviest compiles, in MB")
# A link that optimises the whole program holds all of it at once (the game program's: 3.3 GB for
# the whole-program pass, 2 GB in the linker, then its parallel back ends): one such link at a time.
set(SHOREHOLD_LTO_LINK_JOB_MB 8500 CACHE STRING "memory budget of one link-time optimising link, in MB")
set(shorehold_link_mb ${SHOREHOLD_LINK_JOB_MB})
if(SHOREHOLD_LTO)
  set(shorehold_link_mb ${SHOREHOLD_LTO_LINK_JOB_MB})
endif()
cmake_host_system_information(RESULT shorehold_mem_mb QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR shorehold_avail "${shorehold_mem_mb} - 1024")
math(EXPR shorehold_links "${shorehold_avail} / (4 * ${shorehold_link_mb})")
math(EXPR shorehold_heavy "${shorehold_avail} / (8 * ${SHOREHOLD_HEAVY_COMPILE_MB})")
foreach(n shorehold_links shorehold_heavy)
  if(${n} LESS 1)
    set(${n} 1)
  endif()
endforeach()
math(EXPR shorehold_compiles
     "(${shorehold_avail} - ${shorehold_links} * ${shorehold_link_mb} - ${shorehold_heavy} * ${SHOREHOLD_HEAVY_COMPILE_MB}) / ${SHOREHOLD_COMPILE_JOB_MB}")
if(shorehold_compiles LESS 1)
  set(shorehold_compiles 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS shorehold_compile=${shorehold_compiles} shorehold_link=${shorehold_links}
                                              shorehold_heavy=${shorehold_heavy})
set(CMAKE_JOB_POOL_COMPILE shorehold_compile)
set(CMAKE_JOB_POOL_LINK shorehold_link)
message(STATUS "Build pools for ${shorehold_mem_mb} MB: ${shorehold_compiles} compiles, ${shorehold_links} links, "
               "${shorehold_heavy} heavy compiles at once")

# Integer arithmetic wraps, as the game's original arithmetic does.
add_compile_options(-fwrapv)

if(SHOREHOLD_SANITIZE AND SHOREHOLD_TSAN)
  message(FATAL_ERROR "SHOREHOLD_SANITIZE and SHOREHOLD_TSAN need separate build directories")
endif()
# The null-pointer check of the undefined-behaviour sanitizer is left out: its checks at every member
# access were most of a build directory's size (about half of its ten gigabytes), and a null
# dereference still stops the test, at the address sanitizer's fault report. The alignment and
# pointer-overflow checks, also at every member access and pointer step, were a quarter to a third
# of each compile's time and a sixth of its memory; they stay on only in the layers that read and
# write bytes (see shorehold_byte_level_checks).
if(SHOREHOLD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=null,alignment,pointer-overflow
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=null)
  # The sanitizers' static data is full of addresses: a position-independent test program carries
  # a dynamic relocation for each, a third of its size. Linked at a fixed address, the linker
  # resolves them once.
  add_link_options(-no-pie)
endif()
if(SHOREHOLD_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The checking builds keep line tables only, compressed, and archive their libraries thin: stack
# traces still name the file and line, while a build directory takes a fraction of the disk and
# each compile less memory.
if(SHOREHOLD_SANITIZE OR SHOREHOLD_TSAN)
  add_compile_options(-g1 -gz)
  add_link_options(-Wl,--compress-debug-sections=zlib)
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
endif()

# The layers that read and write bytes (storage, the serializer and its wire formats, the save files)
# keep the alignment and pointer-overflow checks: a misaligned read through a cast pointer or a
# pointer stepped past its buffer would show there first. Called at the top of their folders.
macro(shorehold_byte_level_checks)
  if(SHOREHOLD_SANITIZE)
    add_compile_options(-fsanitize=alignment,pointer-overflow)
  endif()
endmacro()

# GCC collects its garbage only once its heap has grown by a share that rises with the machine's
# memory, so a unit that instantiates much (a battle test on its full fixtures, a services test with
# the loopback server, the JSON library and both managers) can pass the compile budget under the
# sanitizers. Collecting after 20 % growth from 64 MB held the heaviest of them from 1.6 GB to
# 1.3 GB, for about a third more compile time: so it is given only to the units that need it,
# named by SOURCES (without SOURCES, every unit of the target).
function(shorehold_lean_compiles target)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  set(flags "$<$<CXX_COMPILER_ID:GNU>:--param=ggc-min-expand=20;--param=ggc-min-heapsize=65536>")
  if(ARG_SOURCES)
    set_property(SOURCE ${ARG_SOURCES} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS "${flags}")
  else()
    target_compile_options(${target} PRIVATE "${flags}")
  endif()
endfunction()

# A precompiled header's bytes carry its checkout's absolute paths, so a unit built on one never
# hits the compiler cache from another checkout (a clean clone, a work tree): where the cache
# already holds a build's objects, it saves more than the headers do (a clean clone's sanitizer
# build: most of its compile time was the units on precompiled headers, all missing the cache,
# while every other unit hit). The headers are therefore precompiled by default only when there
# is no compiler cache or it is still empty, as on a fresh machine.
set(shorehold_pch_default ON)
if(SHOREHOLD_CCACHE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${SHOREHOLD_CCACHE_ENV} ${SHOREHOLD_CCACHE} --print-stats
                  OUTPUT_VARIABLE shorehold_ccache_stats ERROR_QUIET RESULT_VARIABLE shorehold_ccache_rc)
  if(shorehold_ccache_rc EQUAL 0 AND shorehold_ccache_stats MATCHES "files_in_cache\t([0-9]+)")
    if(CMAKE_MATCH_1 GREATER 1000)
      set(shorehold_pch_default OFF)
    endif()
  endif()
endif()
option(SHOREHOLD_PCH "Precompile the shared headers of the heaviest test programs" ${shorehold_pch_default})
message(STATUS "Precompiled headers: ${SHOREHOLD_PCH}")

# shorehold_precompile(target header...): the headers that nearly every unit of a heavy target
# includes, compiled once for the target (the battle and enemy tests, all on the same fixtures: a
# fifth to a quarter of their compile time). ccache caches a unit built on a precompiled header only
# when told to overlook the header's macro definitions and time macros. Name the headers as the
# units include them (<folder/Header.h> from the project root): a header reached by two spellings
# of its path is read twice past its #pragma once.
function(shorehold_precompile target)
  if(NOT SHOREHOLD_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${ARGN})
  if(SHOREHOLD_CCACHE)
    # The header itself is compiled without ccache (see cmake/pch-launcher.sh).
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
                 ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${SHOREHOLD_CCACHE_ENV}
                 /bin/sh ${PROJECT_SOURCE_DIR}/cmake/pch-launcher.sh ${SHOREHOLD_CCACHE})
  endif()
endfunction()

# shorehold_unity(target batch): the target's units compiled `batch` to a unit (cmake's unity
# build). Test programs of many units on the same fixtures spend most of each compile emitting the
# same inline and template code again (the fixtures, the matchers, the engine's headers); a batch
# emits it once. Keep `batch` where the heaviest batch stays within the compile budget above
# (compile_memory.log). In a batch a test file is included as a header, so GCC's warning on a type of
# an anonymous namespace used from a header, meant for real headers, is off for these targets.
function(shorehold_unity target batch)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  target_compile_options(${target} PRIVATE "$<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>")
endfunction()

# Warning flags for the targets we write (not for third-party code).
function(shorehold_warnings target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(SHOREHOLD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# shorehold_build_path(TARGET SYMBOL VALUE): defines `const char* const SYMBOL` (declared in
# base/BuildPaths.h) as VALUE, which may hold generator expressions, in one generated unit of TARGET.
# A compile definition would put the absolute path on every unit's command line and make the whole
# target miss the compiler cache in any other checkout or build folder.
function(shorehold_build_path target symbol value)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_${symbol}.cpp)
  file(GENERATE OUTPUT ${file} CONTENT "#include \"base/BuildPaths.h\"\nconst char* const ${symbol} = R\"path(${value})path\";\n")
  target_sources(${target} PRIVATE ${file})
endfunction()

# shorehold_layer(NAME DEPS dep... [EXCLUDE file...]): the library of one top-level folder, from every
# .cpp under it but the EXCLUDE files (full paths: a part of the layer built as a library of its own).
# Headers are included from the project root ("base/Ref.h").
function(shorehold_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    shorehold_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
