// The one entry point of zuv_bench; every *_bench.cpp registers its cases.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
