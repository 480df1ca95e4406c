# FindGMP: the GNU multiple-precision library with its C++ interface, through pkg-config.
# Defines GMP_FOUND, GMP_VERSION and the imported target GMP::gmpxx (gmpxx and gmp).
# Installed with the suite's CMake package, which finds its dependencies with it.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(GMPXX QUIET IMPORTED_TARGET gmpxx gmp)
endif()
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(GMP REQUIRED_VARS GMPXX_LINK_LIBRARIES VERSION_VAR GMPXX_gmp_VERSION)
if(GMP_FOUND AND NOT TARGET GMP::gmpxx)
  add_library(GMP::gmpxx INTERFACE IMPORTED)
  target_link_libraries(GMP::gmpxx INTERFACE PkgConfig::GMPXX)
endif()
