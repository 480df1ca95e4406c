// sequenceBia of 1e5 pairs into a pair of lists, against a hand-written loop splitting a vector
// of pairs into two vectors. Both results are read to the end, so the on-demand lists are built.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "Data/Duomorph/Biapplicative.hpp"
#include "common/ratio.hpp"
#include "platform/Int.hpp"
#include "platform/List.hpp"

namespace {

using platform::Int;
using platform::List;

constexpr Int size = 100000;

std::vector<std::pair<Int, Int>> pairs() {
  std::vector<std::pair<Int, Int>> xs;
  for (Int i = 0; i < size; ++i) xs.emplace_back(i, -i);
  return xs;
}

void SequenceBia(benchmark::State& state) {
  const List<std::pair<Int, Int>> xs = platform::fromVector(pairs());
  for (auto _ : state) {
    const auto [firsts, seconds] = Data::Duomorph::Biapplicative::sequenceBia(xs);
    Int sum = 0;
    for (Int x : firsts) sum += x;
    for (Int x : seconds) sum += x;
    benchmark::DoNotOptimize(sum);
  }
}

void SplitByHand(benchmark::State& state) {
  const std::vector<std::pair<Int, Int>> xs = pairs();
  for (auto _ : state) {
    std::vector<Int> firsts;
    std::vector<Int> seconds;
    for (const auto& [a, b] : xs) {
      firsts.push_back(a);
      seconds.push_back(b);
    }
    Int sum = 0;
    for (Int x : firsts) sum += x;
    for (Int x : seconds) sum += x;
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(SequenceBia)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitByHand)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWithRatios(argc, argv, {{"SequenceBia", "SplitByHand"}}); }
