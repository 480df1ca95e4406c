# The peer, libuuid (Debian uuid-dev), through pkg-config.
pkg_check_modules(LIBUUID REQUIRED IMPORTED_TARGET uuid)
set(BENCH_LINKS idblock platform PkgConfig::LIBUUID)
