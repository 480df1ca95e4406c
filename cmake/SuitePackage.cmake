# The CMake package funsuite that `cmake --install` writes into lib/cmake/funsuite: one imported
# target funsuite::<name> per library (suite_install adds each to the export set), found as a
# component, with the outside dependencies found through the Find modules installed beside it.
#   find_package(funsuite 0.1 CONFIG REQUIRED COMPONENTS hashtrie linkform)
# The package file lists the components (to name them when one asked for is unknown), so it is
# written once every library is declared.
include(CMakePackageConfigHelpers)
set(suite_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/funsuite)
install(EXPORT funsuite-targets NAMESPACE funsuite:: DESTINATION ${suite_package_dir})
function(suite_package_config)
  get_property(SUITE_COMPONENTS GLOBAL PROPERTY SUITE_LIBRARIES)
  list(SORT SUITE_COMPONENTS)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/funsuite-config.cmake.in
                                ${PROJECT_BINARY_DIR}/funsuite-config.cmake
                                INSTALL_DESTINATION ${suite_package_dir})
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL suite_package_config)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/funsuite-config-version.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/funsuite-config.cmake
              ${PROJECT_BINARY_DIR}/funsuite-config-version.cmake
              ${PROJECT_SOURCE_DIR}/cmake/modules/FindGMP.cmake
              ${PROJECT_SOURCE_DIR}/cmake/modules/Findutf8proc.cmake
        DESTINATION ${suite_package_dir})
