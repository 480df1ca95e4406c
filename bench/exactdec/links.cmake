set(BENCH_LINKS exactdec platform)
