# Shared helpers for the project's own targets.

set(NEMORA_WARNINGS -Wall -Wextra -Werror)
# g++ 12 at -O3 reports overlapping copies inside the standard library's own string code that
# cannot happen (a false positive of its -Wrestrict on inlined std::string); it would stop the
# release build, so that one warning is off for g++.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND NEMORA_WARNINGS -Wno-restrict)
  # Under the sanitizers g++ 12 at -O2 reports the standard library's own std::function inside
  # std::regex as maybe uninitialised (its instrumentation hides the initialisation from the
  # analysis); the plain builds keep the warning.
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    list(APPEND NEMORA_WARNINGS -Wno-maybe-uninitialized)
  endif()
endif()

function(nemora_warnings target)
  target_compile_options(${target} PRIVATE ${NEMORA_WARNINGS})
endfunction()

# In the libFuzzer build every layer carries the fuzzer's coverage hooks and the address and
# undefined-behaviour checks, so the fuzzer sees the branches of the readers it drives and the
# sanitizers check them; whatever links a layer links the sanitizer runtimes with it. Undefined
# behaviour stops the process, so the fuzzer counts it as a crash. clang 14 cannot emit its
# function-type check beside the fuzzer's coverage tables ("Cannot represent a difference across
# sections" on ordinary code), so that one check of the undefined-behaviour set is left out here.
set(NEMORA_SANITIZERS -fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined)
function(nemora_fuzz_instrument target)
  if(NEMORA_LIBFUZZER)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link ${NEMORA_SANITIZERS}
      -fno-omit-frame-pointer)
    target_link_options(${target} INTERFACE ${NEMORA_SANITIZERS})
  endif()
endfunction()

# nemora_add_layer(<target> <folder>): a static library of every source under the folder.
# Every project include names its layer from the repository root (`#include "engine/Core/World.h"`),
# so no layer's header can shadow another's.
function(nemora_add_layer target folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${srcs} ${hdrs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  nemora_warnings(${target})
  nemora_fuzz_instrument(${target})
endfunction()

# nemora_add_test_suite(<name> LABEL <label> TIMEOUT <s> SOURCES_DIR <dir> LIBS <libs...>)
# One GoogleTest executable per folder of tests; every test case becomes a CTest entry.
function(nemora_add_test_suite name)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT;SOURCES_DIR" "LIBS;SOURCES" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(srcs ${T_SOURCES})
  if(T_SOURCES_DIR)
    file(GLOB_RECURSE dir_srcs CONFIGURE_DEPENDS ${T_SOURCES_DIR}/*.cpp)
    list(APPEND srcs ${dir_srcs})
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE NEMORA_TEST_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
  nemora_warnings(${name})
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()
