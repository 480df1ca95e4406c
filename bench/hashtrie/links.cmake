set(BENCH_LINKS hashtrie platform)
