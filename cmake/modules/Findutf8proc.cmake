# Findutf8proc: the Unicode library utf8proc, through pkg-config.
# Defines utf8proc_FOUND, utf8proc_VERSION and the imported target utf8proc::utf8proc.
# Installed with the suite's CMake package, which finds its dependencies with it.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(UTF8PROC QUIET IMPORTED_TARGET libutf8proc)
endif()
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(utf8proc REQUIRED_VARS UTF8PROC_LINK_LIBRARIES VERSION_VAR UTF8PROC_VERSION)
if(utf8proc_FOUND AND NOT TARGET utf8proc::utf8proc)
  add_library(utf8proc::utf8proc INTERFACE IMPORTED)
  target_link_libraries(utf8proc::utf8proc INTERFACE PkgConfig::UTF8PROC)
endif()
