set(BENCH_LINKS linkform platform)
