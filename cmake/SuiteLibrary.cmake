# suite_library(<name> [LINKS <libs>...])
#   A deliverable: lib<name>.so from <name>/src/**/*.cpp with public headers in <name>/include.
#   Its tests, <name>/tests/*.cpp, form one executable <name>_tests registered with CTest.
function(suite_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  suite_tests(${name})
endfunction()

# Tests are optimised less than the libraries and benchmarks: most of a test source's compile time
# goes to optimising the templates it instantiates, and its speed matters to nobody. At -O1 GCC 12
# reports false positives of its flow-based warnings inside inlined standard-library code, so
# those three are off for tests (the libraries keep them).
set(SUITE_TEST_OPTIONS "$<$<CONFIG:Release>:-O1;-Wno-maybe-uninitialized;-Wno-array-bounds;-Wno-stringop-overflow>")

function(suite_tests name)
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name}_tests ${test_sources})
  target_link_libraries(${name}_tests PRIVATE ${name} suite_testing GTest::gtest GTest::gtest_main rapidcheck rapidcheck_gtest)
  target_compile_options(${name}_tests PRIVATE ${SUITE_TEST_OPTIONS})
  add_test(NAME ${name}_tests COMMAND ${name}_tests)
endfunction()
