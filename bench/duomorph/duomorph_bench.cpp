// sequenceBia of 1e5 pairs into a pair of lists, against a hand-written loop splitting a vector
// of pairs into two vectors. Both results are read to the end, so the on-demand lists are built.
//
// 1e6 calls of fmap and foldMap' through Join and WrappedBifunctor over a pair, against the same
// calls of the pair's bimap, second and bifoldMap directly.
//
// 1e6 calls of fmap through Flip over a pair, against the pair's first. Reading the first 1e5
// elements of fmap over the stream of naturals (a Fix over pairs, each level built on demand),
// against mapping a vector of the same numbers.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "Data/Duomorph/Biapplicative.hpp"
#include "Data/Duomorph/Fix.hpp"
#include "Data/Duomorph/Flip.hpp"
#include "Data/Duomorph/Join.hpp"
#include "Data/Duomorph/Wrapped.hpp"
#include "common/ratio.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Monoids/Wrappers.hpp"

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

constexpr Int calls = 1000000;
using Pair = std::pair<Int, Int>;
using Join = Data::Duomorph::Join::Join<platform::Pair_<>, Int>;
using Wrapped = Data::Duomorph::Wrapped::WrappedBifunctor<platform::Pair_<>, Int, Int>;

const auto addOne = [](Int x) { return x + 1; };
const auto toSum = [](Int x) { return platform::Sum<Int>{x}; };

// Runs body(i) for i below `calls`, keeping each result.
template <class Body>
void repeatCalls(benchmark::State& state, Body body) {
  for (auto _ : state) {
    for (Int i = 0; i < calls; ++i) {
      auto result = body(i);
      benchmark::DoNotOptimize(result);
    }
  }
}

void JoinFmap(benchmark::State& state) {
  repeatCalls(state, [](Int i) { return platform::fmap(addOne, Join{{i, -i}}); });
}
void PairBimap(benchmark::State& state) {
  repeatCalls(state, [](Int i) { return platform::bimap(addOne, addOne, Pair{i, -i}); });
}
void WrappedFmap(benchmark::State& state) {
  repeatCalls(state, [](Int i) { return platform::fmap(addOne, Wrapped{{i, -i}}); });
}
void PairSecond(benchmark::State& state) {
  repeatCalls(state, [](Int i) { return platform::second(addOne, Pair{i, -i}); });
}
void JoinFoldMapP(benchmark::State& state) {
  repeatCalls(state, [](Int i) { return platform::foldMapP(toSum, Join{{i, -i}}); });
}
void PairBifoldMap(benchmark::State& state) {
  repeatCalls(state, [](Int i) { return platform::bifoldMap(toSum, toSum, Pair{i, -i}); });
}
void WrappedFoldMapP(benchmark::State& state) {
  repeatCalls(state, [](Int i) { return platform::foldMapP(toSum, Wrapped{{i, -i}}); });
}
void PairBifoldMapSecond(benchmark::State& state) {
  const auto empty = [](Int) { return platform::Sum<Int>{0}; };
  repeatCalls(state, [empty](Int i) { return platform::bifoldMap(empty, toSum, Pair{i, -i}); });
}

void FlipFmap(benchmark::State& state) {
  using Flipped = Data::Duomorph::Flip::Flip<platform::Pair_<>, Int, Int>;
  repeatCalls(state, [](Int i) { return platform::fmap(addOne, Flipped{{i, -i}}); });
}
void PairFirst(benchmark::State& state) {
  repeatCalls(state, [](Int i) { return platform::first(addOne, Pair{i, -i}); });
}

using Stream = Data::Duomorph::Fix::Fix<platform::Pair_<>, Int>;
Stream naturalsFrom(Int from) {
  return Data::Duomorph::Fix::deferredLayer<platform::Pair_<>, Int>([from] { return std::pair(naturalsFrom(from + 1), from); });
}

void FixStreamFmap(benchmark::State& state) {
  for (auto _ : state) {
    Stream s = platform::fmap(addOne, naturalsFrom(0));
    Int sum = 0;
    for (Int i = 0; i < size; ++i) {
      sum += s.out().second;
      s = s.out().first;
    }
    benchmark::DoNotOptimize(sum);
  }
}
void VectorMap(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<Int> naturals;
    for (Int i = 0; i < size; ++i) naturals.push_back(i);
    std::vector<Int> mapped;
    for (Int x : naturals) mapped.push_back(addOne(x));
    Int sum = 0;
    for (Int x : mapped) sum += x;
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(FlipFmap)->Unit(benchmark::kMillisecond);
BENCHMARK(PairFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(FixStreamFmap)->Unit(benchmark::kMillisecond);
BENCHMARK(VectorMap)->Unit(benchmark::kMillisecond);
BENCHMARK(JoinFmap)->Unit(benchmark::kMillisecond);
BENCHMARK(PairBimap)->Unit(benchmark::kMillisecond);
BENCHMARK(WrappedFmap)->Unit(benchmark::kMillisecond);
BENCHMARK(PairSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(JoinFoldMapP)->Unit(benchmark::kMillisecond);
BENCHMARK(PairBifoldMap)->Unit(benchmark::kMillisecond);
BENCHMARK(WrappedFoldMapP)->Unit(benchmark::kMillisecond);
BENCHMARK(PairBifoldMapSecond)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv,
                              {{"SequenceBia", "SplitByHand"},
                               {"JoinFmap", "PairBimap"},
                               {"WrappedFmap", "PairSecond"},
                               {"JoinFoldMapP", "PairBifoldMap"},
                               {"WrappedFoldMapP", "PairBifoldMapSecond"},
                               {"FlipFmap", "PairFirst"},
                               {"FixStreamFmap", "VectorMap"}});
}
