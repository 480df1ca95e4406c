set(BENCH_LINKS flowfuse platform)
