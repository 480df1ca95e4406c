// The cost of deferral: building and forcing Lazy<int> (evaluated and deferred) against a plain int.
#include <benchmark/benchmark.h>

#include "common/ratio.hpp"
#include "platform/Lazy.hpp"

namespace {

void PlainInt(benchmark::State& state) {
  int seed = 1;
  for (auto _ : state) {
    int value = seed * 3 + 1;
    benchmark::DoNotOptimize(value);
    seed = value & 0xff;
  }
}
BENCHMARK(PlainInt);

void EvaluatedLazyInt(benchmark::State& state) {
  int seed = 1;
  for (auto _ : state) {
    platform::Lazy<int> value(seed * 3 + 1);
    benchmark::DoNotOptimize(value.force());
    seed = value.force() & 0xff;
  }
}
BENCHMARK(EvaluatedLazyInt);

void DeferredLazyInt(benchmark::State& state) {
  int seed = 1;
  for (auto _ : state) {
    auto value = platform::defer([seed] { return seed * 3 + 1; });
    benchmark::DoNotOptimize(value.force());
    seed = value.force() & 0xff;
  }
}
BENCHMARK(DeferredLazyInt);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv, {{"EvaluatedLazyInt", "PlainInt"}, {"DeferredLazyInt", "PlainInt"}});
}
