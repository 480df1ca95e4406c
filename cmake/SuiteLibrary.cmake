# suite_library(<name> [LINKS <libs>...] [OPTIMISED_TESTS <test sources>...])
#   A deliverable: lib<name>.so from <name>/src/**/*.cpp with public headers in <name>/include.
#   Its tests, <name>/tests/*.cpp, form one executable <name>_tests registered with CTest.
#   OPTIMISED_TESTS names the test sources (relative to <name>/) whose tests walk structures of
#   a million levels or elements: the sanitizer build compiles them at -O1 (see below).
function(suite_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;OPTIMISED_TESTS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  if(SUITE_FUZZ)
    # Coverage for the fuzzer in the libraries, compiled once for the tests and the fuzz targets
    # (which add their own). The tests go without: it costs a quarter of their compile time.
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  suite_tests(${name} ${ARG_OPTIMISED_TESTS})
endfunction()

# Tests are optimised less than the libraries (and benchmarks) they test: most of a test source's
# compile time goes to optimising the templates it instantiates, and its speed matters to nobody.
# At -O1, GCC 12 reports false positives of its flow-based warnings inside the standard library's
# inlined code (string copies, variant copies, empty lambdas); the libraries keep them at -O2.
#
# The Clang sanitizer build compiles tests at -O0, in two thirds of the time -O1 takes. A test that
# walks a million levels runs several times slower unoptimised under the sanitizers (a quarter of an
# hour for one library's): its source is listed as OPTIMISED_TESTS and keeps the build's -O1, and
# parses the frameworks itself, since a header precompiled at -O0 does not serve an -O1 compile.
# GCC compiles instrumented code slower at -O0 than at -O1, so its sanitizer build keeps -O1.
set(suite_sanitizer_test_level "$<AND:$<BOOL:${SUITE_SANITIZE}>,$<CXX_COMPILER_ID:Clang>>")
set(SUITE_TEST_OPTIONS
    "$<$<CONFIG:Release>:-O1>"
    "$<${suite_sanitizer_test_level}:-O0>"
    "$<$<AND:$<CONFIG:Release>,$<CXX_COMPILER_ID:GNU>>:-Wno-maybe-uninitialized;-Wno-array-bounds;-Wno-stringop-overflow>")

# The test frameworks' headers are the same for every test source: they are parsed once, into a
# header precompiled by this target, which every test executable reuses. The target is an empty
# program, so that it is compiled as the test executables are: it exists for its precompiled
# header. Every library links platform, so every test source compiles
# with the flags this target has; one that did not would be warned about (-Winvalid-pch) and parse
# the headers itself.
function(suite_test_frameworks)
  add_executable(suite_test_frameworks ${PROJECT_SOURCE_DIR}/testing/frameworks.cpp)
  target_link_libraries(suite_test_frameworks PRIVATE platform GTest::gtest rapidcheck)
  target_compile_options(suite_test_frameworks PRIVATE ${SUITE_TEST_OPTIONS})
  target_precompile_headers(suite_test_frameworks PRIVATE <gtest/gtest.h> <rapidcheck.h> <rapidcheck/gtest.h>)
endfunction()

function(suite_tests name)
  set(optimised_sources ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  if(NOT TARGET suite_test_frameworks)
    suite_test_frameworks()
  endif()
  add_executable(${name}_tests ${test_sources})
  target_link_libraries(${name}_tests PRIVATE ${name} suite_testing GTest::gtest GTest::gtest_main rapidcheck rapidcheck_gtest)
  target_compile_options(${name}_tests PRIVATE ${SUITE_TEST_OPTIONS})
  target_precompile_headers(${name}_tests REUSE_FROM suite_test_frameworks)
  if(SUITE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND optimised_sources)
    set_source_files_properties(${optimised_sources} TARGET_DIRECTORY ${name}_tests
                                PROPERTIES COMPILE_OPTIONS -O1 SKIP_PRECOMPILE_HEADERS ON)
  endif()
  add_test(NAME ${name}_tests COMMAND ${name}_tests)
endfunction()
