# suite_library(<name> [LINKS <libs>...] [OPTIMISED_TESTS <test sources>...]
#               [PKG_CONFIG_REQUIRES <modules>...] [PKG_CONFIG_LIBS <flags>...])
#   A library: lib<name>.so from <name>/src/**/*.cpp with public headers in <name>/include,
#   compiled as C++20 (which it asks of every user too: the compile feature cxx_std_20, and
#   -std=c++20 in its pkg-config file). A library of templates alone still has its lib<name>.so
#   (its users link it), made of an empty unit.
#   Its tests, <name>/tests/**/*.cpp, form one executable <name>_tests, which CTest runs in
#   parts (see suite_tests).
#   OPTIMISED_TESTS names the test sources (relative to <name>/) whose tests walk structures of
#   a million levels or elements: the sanitizer build compiles them at -O1 (see below).
#   LINKS are other libraries of the suite and outside dependencies; an outside dependency also
#   needs its pkg-config form: the modules it stands for (PKG_CONFIG_REQUIRES) or the flags that
#   link it (PKG_CONFIG_LIBS).
#   `cmake --install` puts the library into lib/ and its headers into include/, and describes it
#   as the component <name> of the CMake package funsuite and as the pkg-config module <name>
#   (see suite_install).
function(suite_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;OPTIMISED_TESTS;PKG_CONFIG_REQUIRES;PKG_CONFIG_LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  if(NOT sources)
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
    file(CONFIGURE OUTPUT ${sources} CONTENT "")
  endif()
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>)
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  suite_batches(${name} ${SUITE_UNITY_LIBRARIES})
  if(SUITE_FUZZ)
    # Coverage for the fuzzer in the libraries, compiled once for the tests and the fuzz targets
    # (which add their own). The tests go without: it costs a quarter of their compile time.
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  suite_install(${name} PKG_CONFIG_REQUIRES ${ARG_PKG_CONFIG_REQUIRES} PKG_CONFIG_LIBS ${ARG_PKG_CONFIG_LIBS})
  suite_tests(${name} ${ARG_OPTIMISED_TESTS})
endfunction()

# Installed, a library is lib<name>.so.<major>.<minor>.<patch> of the project's version, with the
# soname lib<name>.so.<major>.<minor>: its interface is mostly templates and inline layouts, so a
# release keeps binary compatibility only with the releases that differ from it in the patch
# number alone (the package's version file says the same). Its RUNPATH is $ORIGIN alone, so that
# the libraries find each other in whatever directory they are installed or copied to, and it
# needs every library it links, used or not (the linker's --as-needed would drop those it calls
# nothing of).
function(suite_install name)
  cmake_parse_arguments(ARG "" "" "PKG_CONFIG_REQUIRES;PKG_CONFIG_LIBS" ${ARGN})
  set_target_properties(${name} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}
    INSTALL_RPATH "$ORIGIN"
    SUITE_PKG_CONFIG_REQUIRES "${ARG_PKG_CONFIG_REQUIRES}"
    SUITE_PKG_CONFIG_LIBS "${ARG_PKG_CONFIG_LIBS}")
  target_link_options(${name} PRIVATE LINKER:--no-as-needed LINKER:--enable-new-dtags)
  install(TARGETS ${name} EXPORT funsuite-targets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  set_property(GLOBAL APPEND PROPERTY SUITE_LIBRARIES ${name})
  # Written once every library is declared, so that the file knows which links are libraries
  # of the suite and carries the usage requirements wherever they were set.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL suite_pkg_config [[${name}]])")
endfunction()

# Writes <name>.pc into the build tree and installs it into lib/pkgconfig. It requires the
# libraries of the suite that the library links and the modules of its outside dependencies
# (PKG_CONFIG_REQUIRES), adds PKG_CONFIG_LIBS to its Libs, and passes on the language standard
# (as -std=c++NN), compile definitions and options that the target passes on to its users
# outside the build (not those of the build alone, $<BUILD_INTERFACE:…>). Paths are relative to
# the file's own directory, so the installed tree may move.
function(suite_pkg_config name)
  get_property(suite_libraries GLOBAL PROPERTY SUITE_LIBRARIES)
  get_target_property(links ${name} INTERFACE_LINK_LIBRARIES)
  get_target_property(outside_requires ${name} SUITE_PKG_CONFIG_REQUIRES)
  get_target_property(libs ${name} SUITE_PKG_CONFIG_LIBS)
  set(requires "")
  set(outside_links "")
  foreach(link IN LISTS links)
    if(link IN_LIST suite_libraries)
      list(APPEND requires ${link})
    else()
      list(APPEND outside_links ${link})
    endif()
  endforeach()
  list(APPEND requires ${outside_requires})
  if(outside_links AND NOT outside_requires AND NOT libs)
    message(FATAL_ERROR "suite_library(${name}): give the pkg-config form of ${outside_links} "
                        "(PKG_CONFIG_REQUIRES or PKG_CONFIG_LIBS)")
  endif()
  get_target_property(definitions ${name} INTERFACE_COMPILE_DEFINITIONS)
  get_target_property(options ${name} INTERFACE_COMPILE_OPTIONS)
  get_target_property(features ${name} INTERFACE_COMPILE_FEATURES)
  set(cflags "-I\${includedir}")
  if(features)
    list(FILTER features INCLUDE REGEX "^cxx_std_[0-9]+$")
    list(TRANSFORM features REPLACE "^cxx_std_" "-std=c++")
    list(APPEND cflags ${features})
  endif()
  if(definitions)
    list(TRANSFORM definitions PREPEND -D)
    list(APPEND cflags ${definitions})
  endif()
  if(options)
    list(FILTER options EXCLUDE REGEX "^\\$<BUILD_INTERFACE:")
    list(APPEND cflags ${options})
  endif()
  list(JOIN requires " " SUITE_PC_REQUIRES)
  list(JOIN cflags " " SUITE_PC_CFLAGS)
  list(JOIN libs " " SUITE_PC_LIBS)
  string(STRIP "-L\${libdir} -l${name} ${SUITE_PC_LIBS}" SUITE_PC_LIBS)
  set(SUITE_PC_NAME ${name})
  file(RELATIVE_PATH SUITE_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
  string(REGEX REPLACE "/$" "" SUITE_PC_PREFIX "${SUITE_PC_PREFIX}")
  file(READ ${PROJECT_SOURCE_DIR}/cmake/pkg-config.pc.in template)
  string(CONFIGURE "${template}" content @ONLY)
  get_target_property(binary_dir ${name} BINARY_DIR)
  file(GENERATE OUTPUT ${binary_dir}/pkgconfig/${name}.pc CONTENT "${content}")
  install(FILES ${binary_dir}/pkgconfig/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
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

# The headers nearly every test source includes are parsed once, into a header precompiled by
# this target, which every test executable reuses: the test frameworks', and the platform's that
# declare, print, read and reflect types and its compile-time syntax tree (a fifth of a test
# source's compile time went to parsing them, two seconds for the syntax tree alone). A test
# source still includes what it uses: the OPTIMISED_TESTS sources compile without this header.
# The target is an empty program, so that it is compiled as the test executables are: it exists
# for its precompiled header. Every library links platform, so every test source compiles with
# the flags this target has; one that did not would be warned about (-Winvalid-pch) and parse
# the headers itself.
function(suite_test_frameworks)
  add_executable(suite_test_frameworks ${PROJECT_SOURCE_DIR}/testing/frameworks.cpp)
  target_link_libraries(suite_test_frameworks PRIVATE platform GTest::gtest rapidcheck)
  target_compile_options(suite_test_frameworks PRIVATE ${SUITE_TEST_OPTIONS})
  target_precompile_headers(suite_test_frameworks PRIVATE <gtest/gtest.h> <rapidcheck.h> <rapidcheck/gtest.h> <ranges>
                            <platform/Reflection/Derive.hpp> <platform/DeepRecursion.hpp> <platform/TH/Quasi.hpp>)
endfunction()

# Compiles a target's sources in batches, when `enabled`: the headers they share are parsed once
# per batch, and the templates they share instantiated and compiled once. A library's sources
# took less than half the compile time in batches (all libraries: release 428 → 179 CPU-s,
# sanitizer build 463 → 224), its tests a fifth to a third less. Clang takes sixteen (13 %
# less than eight on the platform's sanitizer test build, at 1.2 GB); GCC eight, at 2.5 GB
# (sixteen saved it 6 % at 3.2 GB, too much for two compiles on a small machine). Each test
# source keeps its helpers in a namespace of its own; a library source keeps its in its unnamed
# namespace, and puts no using-directive into a namespace the library's other sources use: it
# would reach the sources after it in its batch.
function(suite_batches target enabled)
  if(NOT enabled)
    return()
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(batch_size 16)
  else()
    set(batch_size 8)
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch_size})
endfunction()

# Parts each test executable runs in under CTest. Four balance the suite's tests on two cores
# best: a part costs one more start of the executable (a third of a CPU-second under the
# sanitizers), and one test per CTest test or one test suite per CTest test cost more starts
# and more warm-up than they gain (see docs/architecture.md, Tests under CTest).
set(SUITE_TEST_PARTS 4)

function(suite_tests name)
  set(optimised_sources ${ARGN})
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  if(NOT TARGET suite_test_frameworks)
    suite_test_frameworks()
  endif()
  add_executable(${name}_tests ${test_sources})
  target_link_libraries(${name}_tests PRIVATE ${name} suite_testing GTest::gtest GTest::gtest_main rapidcheck rapidcheck_gtest)
  # Test sources in subfolders reach the library's shared test helpers at the top of tests/.
  target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_compile_options(${name}_tests PRIVATE ${SUITE_TEST_OPTIONS})
  target_precompile_headers(${name}_tests REUSE_FROM suite_test_frameworks)
  # Sources with options of their own (OPTIMISED_TESTS) compile alone.
  suite_batches(${name}_tests ${SUITE_UNITY_TESTS})
  if(SUITE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND optimised_sources)
    set_source_files_properties(${optimised_sources} TARGET_DIRECTORY ${name}_tests
                                PROPERTIES COMPILE_OPTIONS -O1 SKIP_PRECOMPILE_HEADERS ON)
  endif()
  # CTest runs the executable in parts, <name>.0 to <name>.<N-1> (GoogleTest's sharding: the
  # executable's i-th test runs in part i mod N), so that one library's long tests do not hold a
  # core while the other waits. Each part reports its tests' times in
  # <build>/test-results/<name>.<part>.xml.
  math(EXPR last_part "${SUITE_TEST_PARTS} - 1")
  foreach(part RANGE ${last_part})
    add_test(NAME ${name}.${part}
             COMMAND ${name}_tests --gtest_output=xml:${PROJECT_BINARY_DIR}/test-results/${name}.${part}.xml)
    set_tests_properties(${name}.${part} PROPERTIES
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${SUITE_TEST_PARTS};GTEST_SHARD_INDEX=${part}")
  endforeach()
endfunction()
