set(BENCH_LINKS keyedwalk hashtrie platform)
