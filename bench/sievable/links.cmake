set(BENCH_LINKS sievable hashtrie platform)
