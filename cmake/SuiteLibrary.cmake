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

function(suite_tests name)
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name}_tests ${test_sources})
  target_link_libraries(${name}_tests PRIVATE ${name} suite_testing GTest::gtest GTest::gtest_main rapidcheck rapidcheck_gtest)
  # The test frameworks' headers are the same for every test source: parse them once.
  target_precompile_headers(${name}_tests PRIVATE <gtest/gtest.h> <rapidcheck.h> <rapidcheck/gtest.h>)
  add_test(NAME ${name}_tests COMMAND ${name}_tests)
endfunction()
