# Shared build settings: warnings, wrapping integer arithmetic, sanitizers, ccache.

find_program(SHOREHOLD_CCACHE ccache)
if(SHOREHOLD_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${SHOREHOLD_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${SHOREHOLD_CCACHE})
endif()

# Integer arithmetic wraps, as the game's original arithmetic does.
add_compile_options(-fwrapv)

if(SHOREHOLD_SANITIZE AND SHOREHOLD_TSAN)
  message(FATAL_ERROR "SHOREHOLD_SANITIZE and SHOREHOLD_TSAN need separate build directories")
endif()
if(SHOREHOLD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(SHOREHOLD_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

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

# shorehold_layer(NAME DEPS dep...): the library of one top-level folder, from every .cpp under it.
# Headers are included from the project root ("base/Ref.h").
function(shorehold_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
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
