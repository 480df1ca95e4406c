set(BENCH_LINKS digitfold platform)
