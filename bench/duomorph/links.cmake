set(BENCH_LINKS duomorph platform)
