# The peer, utf8proc, comes with the platform (target utf8proc::utf8proc, linked PUBLIC by the
# platform library).
set(BENCH_LINKS foldkey platform)
