set(BENCH_LINKS interlace hashtrie keyedwalk flowfuse inclusor platform)
