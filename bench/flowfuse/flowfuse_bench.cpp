// Stream pipelines in Box: generate → map → take → foldl', zipWith of two such,
// enumFromTo_int → filter → map → postscanl' → foldl', and concatMap over short inner streams;
// typed (and for the first two erased: every stage, or the whole pipeline once), beside
// std::views and a hand-written loop.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <ranges>

#include "Data/Flowfuse/Monadic.hpp"
#include "common/ratio.hpp"

// GCC 12 reports the copy of a zip's disengaged pending element (an optional whose payload is
// unset) as a read of an uninitialised value once a Box pipeline is inlined; it is not one.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

namespace F = Data::Flowfuse::Monadic;
using F::Box_;
using platform::Int;

// For i = 0 … 3 this gives 1, 4, 7, 10, so the plain pipeline with n = 4 sums to 22.
constexpr auto scale = [](Int x) { return x * 3 + 1; };
// A second function for the zip benchmarks: were both sides mapped by `scale`, each difference
// would be zero. For 0 … 3 it gives 5, 4, 7, 6.
constexpr auto shift = [](Int x) { return x ^ 5; };

template <class Fn = decltype(scale)>
auto typedPipeline(Int n, Fn f = scale) {
  // The source is twice as long as needed, so `take` ends the stream and not the generator: with n
  // = 1000 the source could give 0 … 1999, but only the first 1000 mapped values come out. Each
  // stage keeps its own type through the `auto` return, leaving the whole chain visible to the
  // optimiser.
  return F::take(n, F::map(f, F::generate<Box_>(2 * n, [](Int i) { return i; })));
}

// Every stage through the erased stream, as when stages cross a library boundary.
template <class Fn = decltype(scale)>
F::Stream<Box_, Int> erasedPipeline(Int n, Fn f = scale) {
  // The declared type does the erasing: each stage is converted to Stream<Box_, Int> before the
  // next one takes it, and the result of `take` is converted on return.
  const F::Stream<Box_, Int> produced = F::generate<Box_>(2 * n, [](Int i) { return i; });
  const F::Stream<Box_, Int> mapped = F::map(f, produced);
  return F::take(n, mapped);
}

template <class Fn = decltype(scale)>
auto viewsPipeline(Int n, Fn f = scale) {
  // Uses the same 2n source cut to n as typedPipeline. The views hold their bounds and a copy of
  // `f`, so the returned pipeline refers to no local of this function.
  return std::views::iota(Int{0}, 2 * n) | std::views::transform(f) | std::views::take(n);
}

void Typed(benchmark::State& state) {
  const Int n = state.range(0);
  // The pipeline is built anew in each iteration, so construction is timed along with the fold; it
  // weighs more at 1,000 elements than at 1,000,000. The fold's result comes wrapped in Box, and
  // `unBox` takes the sum out.
  for (auto _ : state) benchmark::DoNotOptimize(F::foldlP(std::plus<Int>(), Int{0}, typedPipeline(n)).unBox);
}

void Erased(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) benchmark::DoNotOptimize(F::foldlP(std::plus<Int>(), Int{0}, erasedPipeline(n)).unBox);
}

// The typed pipeline erased once, as a whole: the cost of one erased boundary an element.
void ErasedOnce(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    // Only this conversion erases; the stages inside the pipeline still know each other's types.
    const F::Stream<Box_, Int> erased = typedPipeline(n);
    benchmark::DoNotOptimize(F::foldlP(std::plus<Int>(), Int{0}, erased).unBox);
  }
}

void Views(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    Int sum = 0;
    for (Int x : viewsPipeline(n)) sum += x;
    benchmark::DoNotOptimize(sum);
  }
}

void HandLoop(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    Int sum = 0;
    // Counts straight to n, with no longer source to cut short.
    for (Int i = 0; i < n; ++i) sum += scale(i);
    benchmark::DoNotOptimize(sum);
  }
}

void ZipTyped(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    // Subtraction makes the argument order matter: the `scale` side comes first, as in the views
    // and hand-written versions. With n = 4 the differences are -4, 0, 0 and 4.
    benchmark::DoNotOptimize(F::foldlP(std::plus<Int>(), Int{0}, F::zipWith(std::minus<Int>(), typedPipeline(n), typedPipeline(n, shift))).unBox);
  }
}

void ZipErased(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    // The zip's result is erased too, on top of every stage of both inputs.
    const F::Stream<Box_, Int> zipped = F::zipWith(std::minus<Int>(), erasedPipeline(n), erasedPipeline(n, shift));
    benchmark::DoNotOptimize(F::foldlP(std::plus<Int>(), Int{0}, zipped).unBox);
  }
}

void ZipViews(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    Int sum = 0;
    // Both pipelines need names, because their iterators refer back to the view they came from and
    // must not outlive it. The loop steps the two iterators together and stops at whichever end
    // comes first, although both sides have n elements here.
    auto a = viewsPipeline(n);
    auto b = viewsPipeline(n, shift);
    auto y = b.begin();
    for (auto x = a.begin(); x != a.end() && y != b.end(); ++x, ++y) sum += *x - *y;
    benchmark::DoNotOptimize(sum);
  }
}

void ZipHandLoop(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    Int sum = 0;
    for (Int i = 0; i < n; ++i) sum += scale(i) - shift(i);
    benchmark::DoNotOptimize(sum);
  }
}

// Every variant runs at the same two sizes, so each pair in main gets a ratio line for both.
BENCHMARK(Typed)->Arg(1000)->Arg(1000000);
BENCHMARK(Erased)->Arg(1000)->Arg(1000000);
BENCHMARK(ErasedOnce)->Arg(1000)->Arg(1000000);
BENCHMARK(Views)->Arg(1000)->Arg(1000000);
BENCHMARK(HandLoop)->Arg(1000)->Arg(1000000);
BENCHMARK(ZipTyped)->Arg(1000)->Arg(1000000);
BENCHMARK(ZipErased)->Arg(1000)->Arg(1000000);
BENCHMARK(ZipViews)->Arg(1000)->Arg(1000000);
BENCHMARK(ZipHandLoop)->Arg(1000)->Arg(1000000);

// enumFromTo_int → filter → map → postscanl' → foldl': the sum of the running sums.
constexpr auto keep = [](Int x) { return x % 3 != 0; };

void ScanTyped(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    // The range includes n, and the filter sees the values before `scale` does. Each running sum
    // includes the current element, and the initial 0 is not emitted. With n = 4, 1, 2 and 4 are
    // kept and scaled to 4, 7 and 13; the running sums are 4, 11 and 24, which fold to 39.
    const auto running = F::postscanlP(std::plus<Int>(), Int{0}, F::map(scale, F::filter(keep, F::enumFromTo_int<Box_>(0, n))));
    benchmark::DoNotOptimize(F::foldlP(std::plus<Int>(), Int{0}, running).unBox);
  }
}

void ScanViews(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    Int sum = 0, running = 0;
    // iota excludes its end, hence n + 1 to match the inclusive range of ScanTyped. The running
    // sum is kept in the loop body, not in a view.
    for (Int x : std::views::iota(Int{0}, n + 1) | std::views::filter(keep) | std::views::transform(scale)) {
      running += x;
      sum += running;
    }
    benchmark::DoNotOptimize(sum);
  }
}

void ScanHandLoop(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    Int sum = 0, running = 0;
    for (Int i = 0; i <= n; ++i) {
      // Tests the unscaled value, as the filter stage does ahead of the map.
      if (!keep(i)) continue;
      running += scale(i);
      sum += running;
    }
    benchmark::DoNotOptimize(sum);
  }
}

// concatMap: each x of 0 … n expanded into 0 … x mod 4, summed.
void ConcatTyped(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    // Inner streams have one to four elements, so starting and finishing them is a large part of
    // the work. With n = 5 the inner sums are 0, 1, 3, 6, 0 and 1, in total 11.
    const auto expanded = F::concatMap([](Int x) { return F::enumFromTo_int<Box_>(0, x % 4); }, F::enumFromTo_int<Box_>(0, n));
    benchmark::DoNotOptimize(F::foldlP(std::plus<Int>(), Int{0}, expanded).unBox);
  }
}

void ConcatViews(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    Int sum = 0;
    // The inner end is x % 4 + 1 because iota excludes it. The transform makes each inner range as
    // a temporary, so `join` has to store the current one while it is walked, which limits the
    // joined view to a single pass.
    for (Int x : std::views::iota(Int{0}, n + 1) | std::views::transform([](Int x) { return std::views::iota(Int{0}, x % 4 + 1); }) |
                     std::views::join) {
      sum += x;
    }
    benchmark::DoNotOptimize(sum);
  }
}

void ConcatHandLoop(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    Int sum = 0;
    for (Int x = 0; x <= n; ++x) {
      for (Int y = 0; y <= x % 4; ++y) sum += y;
    }
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(ScanTyped)->Arg(1000)->Arg(1000000);
BENCHMARK(ScanViews)->Arg(1000)->Arg(1000000);
BENCHMARK(ScanHandLoop)->Arg(1000)->Arg(1000000);
BENCHMARK(ConcatTyped)->Arg(1000)->Arg(1000000);
BENCHMARK(ConcatViews)->Arg(1000)->Arg(1000000);
BENCHMARK(ConcatHandLoop)->Arg(1000)->Arg(1000000);

}  // namespace

// Benchmarks named in several pairs, such as Typed, are not run again for each; their recorded
// time is reused. Ratios to Typed or ZipTyped show the cost of erasure, those to the views and
// hand loops the cost of the library. A full run prints 26 lines, 13 pairs at two sizes.
int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv,
                              {{"Typed", "Views"},
                               {"Typed", "HandLoop"},
                               {"Erased", "Views"},
                               {"Erased", "Typed"},
                               {"ErasedOnce", "Typed"},
                               {"ZipTyped", "ZipViews"},
                               {"ZipTyped", "ZipHandLoop"},
                               {"ZipErased", "ZipViews"},
                               {"ZipErased", "ZipTyped"},
                               {"ScanTyped", "ScanViews"},
                               {"ScanTyped", "ScanHandLoop"},
                               {"ConcatTyped", "ConcatViews"},
                               {"ConcatTyped", "ConcatHandLoop"}});
}
