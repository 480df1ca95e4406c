# The peer, lcms2 (Debian liblcms2-dev), through pkg-config.
pkg_check_modules(LCMS2 REQUIRED IMPORTED_TARGET lcms2)
set(BENCH_LINKS tintspace platform PkgConfig::LCMS2)
