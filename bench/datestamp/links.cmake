set(BENCH_LINKS datestamp calendshim digitfold platform)
