# The peer, utf8proc, comes with the platform (pkg-config target PkgConfig::UTF8PROC, linked
# PUBLIC by the platform library).
set(BENCH_LINKS foldkey platform)
