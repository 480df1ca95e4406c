// De-duplication of int64 lists (10% of the elements repeat an earlier one) at 1e5 and 1e6
// elements, and of 1e6 elements drawn from 1e4 distinct values: ordNub beside a loop keeping the
// elements a std::set had not seen, hashNub beside the same loop over a std::unordered_set. Filtering maps of 1e5 and 1e6 int64 keys (half of
// them kept): `wither` at the identity effect over a Map and an IntMap beside copying a std::map
// and erasing from the copy; over a hash trie map beside the map's own filter. Filtering a boxed
// Vector of 1e6 int64 values (half kept): `filter` and `mapMaybe` beside std::copy_if into a
// std::vector reserved to the input's length. The main prints the ratios ("ratio
// Nub/Ord/Nub/OrdLoop at 100000 = …").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Sievable.hpp"
#include "common/mix.hpp"
#include "common/ratio.hpp"

namespace {

using platform::Identity;
using platform::Int;
using platform::List;
using platform::Maybe;

// n elements: the first nine tenths distinct, the rest copies of earlier ones.
struct Data {
  // elements and list hold the same values in the same order, so the library functions and the
  // hand-written loops see equal input.
  std::vector<Int> elements;
  List<Int> list;
  // The four maps are built from the same pairs: the key is the mixed index and the value is the
  // index itself. Filters that look at the value therefore keep the entries with even index.
  std::map<Int, Int> stdMap;
  platform::Map<Int, Int> map;
  platform::IntMap<Int> intMap;
  Daru::VovoRuz::Ezurezez::HashMap<Int, Int> hashMap;
  platform::Vector<Int> vector;
};

// Keeps the data of one size at a time. The benchmark library may call a function several times
// while it settles the iteration count, and those calls reuse the data. A call with another n
// destroys the old data, so a reference from an earlier call must not be used after it.
const Data& data(Int n) {
  // -1 matches no registered size, so the first call always builds.
  static Int builtFor = -1;
  static std::unique_ptr<Data> current;
  if (builtFor == n) return *current;
  auto d = std::make_unique<Data>();
  // Dividing before multiplying rounds down to a multiple of 9: 100000 gives 90000. n must be at
  // least 10, because the remainder below is taken modulo distinct.
  const std::uint64_t distinct = static_cast<std::uint64_t>(n) / 10 * 9;
  for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(n); ++i) {
    // Past the first nine tenths, the index is a remainder below distinct, so it reads an element
    // that is already stored and itself one of the originals. That they differ from each other
    // rests on bench::mix giving different results for different i.
    d->elements.push_back(i < distinct ? static_cast<Int>(bench::mix(i)) : d->elements[bench::mix(i) % distinct]);
  }
  d->list = platform::fromVector(d->elements);
  std::vector<std::pair<Int, Int>> pairs;
  for (Int i = 0; i < n; ++i) pairs.emplace_back(static_cast<Int>(bench::mix(static_cast<std::uint64_t>(i))), i);
  d->stdMap = {pairs.begin(), pairs.end()};
  d->map = platform::ordmap::fromList(pairs);
  d->intMap = platform::intmap::fromList(pairs);
  d->hashMap = Daru::VovoRuz::Ezurezez::fromList(pairs);
  // Takes the mixed keys, not the indices, whose parity would simply alternate and make the
  // filters' branch easy to predict.
  d->vector = platform::vector::generate(n, [&pairs](Int i) { return pairs[static_cast<std::size_t>(i)].first; });
  // The cache is replaced only once the new data is complete. Until then the old data stays alive,
  // so both are in memory during a rebuild.
  current = std::move(d);
  builtFor = n;
  return *current;
}

// Seen needs an insert that returns a pair whose second member tells whether the value was new, as
// std::set and std::unordered_set have. The order of first appearance is kept: 5, 3, 5, 7, 3 gives
// 5, 3, 7.
template <class Seen>
std::vector<Int> firstOfEach(const std::vector<Int>& elements) {
  Seen seen;
  std::vector<Int> kept;
  for (Int x : elements) {
    if (seen.insert(x).second) kept.push_back(x);
  }
  return kept;
}

void ordNub(benchmark::State& state) {
  const Data& d = data(state.range(0));
  // The qualified name picks the library function; a plain ordNub would mean this benchmark.
  // Taking the length needs the whole result, so every element's de-duplication is in the measured
  // time.
  for (auto _ : state) benchmark::DoNotOptimize(platform::length(Sievable::ordNub(d.list)));
}

void ordLoop(benchmark::State& state) {
  const Data& d = data(state.range(0));
  // The set is created and destroyed inside firstOfEach, so each iteration starts empty and pays
  // for allocating and freeing its nodes.
  for (auto _ : state) benchmark::DoNotOptimize(firstOfEach<std::set<Int>>(d.elements).size());
}

void hashNub(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(platform::length(Sievable::hashNub(d.list)));
}

void hashLoop(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(firstOfEach<std::unordered_set<Int>>(d.elements).size());
}

// n elements drawn from 10^4 distinct values, each seen about n / 10^4 times in a scattered order.
struct Repeats {
  std::vector<Int> elements;
  List<Int> list;
};

// Caches one size like data, but in statics of its own, so building one does not discard the
// other.
const Repeats& repeats(Int n) {
  static Int builtFor = -1;
  static std::unique_ptr<Repeats> current;
  if (builtFor == n) return *current;
  auto r = std::make_unique<Repeats>();
  for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(n); ++i) {
    // The inner mix and the remainder choose one of 10000 numbers; the outer mix spreads that
    // number out, so the values are not a dense run from 0 to 9999. With n = 1000000 each comes up
    // about 100 times.
    r->elements.push_back(static_cast<Int>(bench::mix(bench::mix(i) % 10'000)));
  }
  r->list = platform::fromVector(r->elements);
  current = std::move(r);
  builtFor = n;
  return *current;
}

void ordNubOfRepeats(benchmark::State& state) {
  const Repeats& r = repeats(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(platform::length(Sievable::ordNub(r.list)));
}

void ordLoopOfRepeats(benchmark::State& state) {
  const Repeats& r = repeats(state.range(0));
  // The set never grows beyond 10000 values, so nearly all inserts find their value present. This
  // measures lookups, where ordLoop mostly measures insertions.
  for (auto _ : state) benchmark::DoNotOptimize(firstOfEach<std::set<Int>>(r.elements).size());
}

void hashNubOfRepeats(benchmark::State& state) {
  const Repeats& r = repeats(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(platform::length(Sievable::hashNub(r.list)));
}

void hashLoopOfRepeats(benchmark::State& state) {
  const Repeats& r = repeats(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(firstOfEach<std::unordered_set<Int>>(r.elements).size());
}

// Keeps the even values, at the identity effect.
Identity<Maybe<Int>> keepEven(Int v) {
  // The braces wrap the Maybe in the Identity. 4 gives a Maybe holding 4, and 7 gives Nothing,
  // which drops the entry.
  return {v % 2 == 0 ? Maybe<Int>(v) : platform::Nothing};
}

void mapWither(benchmark::State& state) {
  const Data& d = data(state.range(0));
  // wither hands keepEven the values, not the keys, and returns the new map inside Identity;
  // runIdentity takes it out.
  for (auto _ : state) benchmark::DoNotOptimize(platform::ordmap::size(Sievable::wither(keepEven, d.map).runIdentity));
}

void intMapWither(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(platform::intmap::size(Sievable::wither(keepEven, d.intMap).runIdentity));
}

void stdMapFilter(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) {
    // erase_if changes its argument, and d.stdMap is shared by later iterations and benchmarks, so
    // a copy is filtered. The copy is part of the measured time.
    std::map<Int, Int> copy = d.stdMap;
    // The condition is the opposite of keepEven, because it names the entries to remove.
    std::erase_if(copy, [](const auto& entry) { return entry.second % 2 != 0; });
    benchmark::DoNotOptimize(copy.size());
  }
}

void hashMapWither(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(Daru::VovoRuz::Ezurezez::size(Sievable::wither(keepEven, d.hashMap).runIdentity));
}

void hashMapFilter(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) {
    // The same entries are kept as in hashMapWither, but through a plain predicate, so the ratio
    // shows what the route through Identity and Maybe costs.
    benchmark::DoNotOptimize(Daru::VovoRuz::Ezurezez::size(Daru::VovoRuz::Ezurezez::filter([](Int v) { return v % 2 == 0; }, d.hashMap)));
  }
}

void vectorFilter(benchmark::State& state) {
  const Data& d = data(state.range(0));
  // The elements are the mixed keys and may be negative after the cast to Int. Comparing the
  // remainder with 0 is right for both signs, whereas an odd negative number leaves -1.
  for (auto _ : state) benchmark::DoNotOptimize(Sievable::filter([](Int x) { return x % 2 == 0; }, d.vector).length());
}

void vectorMapMaybe(benchmark::State& state) {
  const Data& d = data(state.range(0));
  // Returns the value unchanged when it is even, so mapMaybe yields the same elements as
  // vectorFilter and both can share one peer.
  const auto keepEvenValue = [](Int x) { return x % 2 == 0 ? Maybe<Int>(x) : platform::Nothing; };
  for (auto _ : state) benchmark::DoNotOptimize(Sievable::mapMaybe(keepEvenValue, d.vector).length());
}

void stdCopyIf(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) {
    std::vector<Int> kept;
    kept.reserve(static_cast<std::size_t>(d.vector.length()));
    // Reads from the same boxed Vector as the two benchmarks above, so only the filtering and the
    // output container differ. The reserve covers the case that everything is kept, so
    // back_inserter never causes a reallocation.
    std::copy_if(d.vector.begin(), d.vector.end(), std::back_inserter(kept), [](Int x) { return x % 2 == 0; });
    benchmark::DoNotOptimize(kept.size());
  }
}

// Name replaces the function name in the report, giving Nub/Ord/100000. Switching between the two
// sizes rebuilds the data, but before the timed loop starts.
BENCHMARK(ordNub)->Name("Nub/Ord")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ordLoop)->Name("Nub/OrdLoop")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(hashNub)->Name("Nub/Hash")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(hashLoop)->Name("Nub/HashLoop")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
// The four benchmarks over repeats use a single size, so its data is built once and shared.
BENCHMARK(ordNubOfRepeats)->Name("NubRepeats/Ord")->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ordLoopOfRepeats)->Name("NubRepeats/OrdLoop")->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(hashNubOfRepeats)->Name("NubRepeats/Hash")->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(hashLoopOfRepeats)->Name("NubRepeats/HashLoop")->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(mapWither)->Name("Wither/Map")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(intMapWither)->Name("Wither/IntMap")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(stdMapFilter)->Name("Wither/StdMapCopy")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(hashMapWither)->Name("Wither/HashMap")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(hashMapFilter)->Name("Wither/HashMapFilter")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorFilter)->Name("Vector/Filter")->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorMapMaybe)->Name("Vector/MapMaybe")->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(stdCopyIf)->Name("Vector/StdCopyIf")->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

// The pairs use the names set with Name, not the function names, and must be kept in step with
// them. Wither/StdMapCopy and Vector/StdCopyIf each serve as the peer of two benchmarks.
int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv, {{"Nub/Ord", "Nub/OrdLoop"},
                                          {"Nub/Hash", "Nub/HashLoop"},
                                          {"NubRepeats/Ord", "NubRepeats/OrdLoop"},
                                          {"NubRepeats/Hash", "NubRepeats/HashLoop"},
                                          {"Wither/Map", "Wither/StdMapCopy"},
                                          {"Wither/IntMap", "Wither/StdMapCopy"},
                                          {"Wither/HashMap", "Wither/HashMapFilter"},
                                          {"Vector/Filter", "Vector/StdCopyIf"},
                                          {"Vector/MapMaybe", "Vector/StdCopyIf"}});
}
