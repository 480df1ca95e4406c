// Aligning and zipping, at 1e5 and 1e6 int64 keys per map (half of each map's keys shared with
// the other): hash trie `align` and `zip` beside the trie's own `union_` and `intersection` of
// the same maps and beside merging into a std::unordered_map; IntMap and Map `align` beside a
// std::map merge; vector `alignWith` beside a hand loop over std::vector. The main prints the
// ratios ("ratio HashMap/Align/HashMap/Union at 100000 = …"). Aim: hash trie align within 2× of
// its union.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Data/Interlace/Internal.hpp"
#include "common/mix.hpp"
#include "common/ratio.hpp"

namespace {

namespace E = Daru::VovoRuz::Ezurezez;
namespace R = Data::Interlace::Internal;
using Davu::Duvar::These;
using platform::Int;

// Two maps of n keys each: keys 0 … n - 1 and n/2 … 3n/2 - 1 of a mixed sequence.
struct Data {
  // The suffix 1 or 2 tells which side of a merge a field belongs to, and the containers of one
  // side hold the same pairs. Within this namespace the struct hides the namespace Data, so the
  // alias R has to be declared before it.
  std::vector<std::pair<Int, Int>> first, second;
  E::HashMap<Int, Int> trie1, trie2;
  std::unordered_map<Int, Int> hashed1, hashed2;
  std::map<Int, Int> ordered1, ordered2;
  platform::IntMap<Int> intMap1, intMap2;
  platform::Map<Int, Int> map1, map2;
  std::vector<Int> vector1, vector2;
  platform::Vector<Int> boxed1, boxed2;
};

// Copies a std::vector into the library's vector through a builder created with the final length;
// freeze is called on the moved builder, which is not used afterwards.
platform::Vector<Int> boxed(const std::vector<Int>& xs) {
  platform::VectorBuilder<Int> out(static_cast<Int>(xs.size()));
  for (Int x : xs) out.push(x);
  return std::move(out).freeze();
}

// Keeps the structures of one size only. Asking for another size destroys the previous ones, so a
// returned reference must not be held across a call with a different n. Benchmarks call this
// before their timed loop, which keeps the building out of the measurement.
const Data& data(Int n) {
  static Int builtFor = -1;
  static std::unique_ptr<Data> current;
  // The library may call a benchmark function several times while it settles the iteration count;
  // those repeated calls return here. The initial -1 matches no real size, so current is not
  // dereferenced while still null.
  if (builtFor == n) return *current;
  // Everything is built in a separate object and installed at the end, so an exception midway
  // leaves current and builtFor agreeing with each other.
  auto d = std::make_unique<Data>();
  for (Int i = 0; i < n; ++i) {
    d->first.emplace_back(static_cast<Int>(bench::mix(static_cast<std::uint64_t>(i))), i);
    // Shifting the index by n / 2 makes the overlap. With n = 100000, index 60000 gives the same
    // key in both lists, with value 60000 in first and -10000 in second.
    d->second.emplace_back(static_cast<Int>(bench::mix(static_cast<std::uint64_t>(i + n / 2))), -i);
  }
  d->trie1 = E::fromList(d->first);
  d->trie2 = E::fromList(d->second);
  d->hashed1 = {d->first.begin(), d->first.end()};
  d->hashed2 = {d->second.begin(), d->second.end()};
  d->ordered1 = {d->first.begin(), d->first.end()};
  d->ordered2 = {d->second.begin(), d->second.end()};
  d->intMap1 = platform::intmap::fromList(d->first);
  d->intMap2 = platform::intmap::fromList(d->second);
  d->map1 = platform::ordmap::fromList(d->first);
  d->map2 = platform::ordmap::fromList(d->second);
  for (Int i = 0; i < n; ++i) d->vector1.push_back(i);
  // The second vector is half as long again: at n = 100000, positions 0 to 99999 exist on both
  // sides and 100000 to 149999 only on the second.
  for (Int i = 0; i < n + n / 2; ++i) d->vector2.push_back(-i);
  d->boxed1 = boxed(d->vector1);
  d->boxed2 = boxed(d->vector2);
  current = std::move(d);
  builtFor = n;
  return *current;
}

void trieAlign(benchmark::State& state) {
  const Data& d = data(state.range(0));
  // The result is a temporary destroyed within the iteration, so the time includes releasing it as
  // well as building it.
  for (auto _ : state) benchmark::DoNotOptimize(R::align(d.trie1, d.trie2));
}

void trieUnion(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(E::union_(d.trie1, d.trie2));
}

void trieZip(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(R::zip(d.trie1, d.trie2));
}

void trieIntersection(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(E::intersection(d.trie1, d.trie2));
}

// The peer of aligning: a merge into a new std::unordered_map of These values.
void unorderedMerge(benchmark::State& state) {
  const Data& d = data(state.range(0));
  using T = These<Int, Int>;
  for (auto _ : state) {
    std::unordered_map<Int, T> merged;
    // The sum of both sizes is an upper bound, 200000 for the 150000 distinct indexes at n =
    // 100000, so the table does not rehash during the merge.
    merged.reserve(d.hashed1.size() + d.hashed2.size());
    for (const auto& [k, x] : d.hashed1) merged.emplace(k, T::this_(x));
    for (const auto& [k, y] : d.hashed2) {
      // try_emplace leaves an existing entry alone and reports it through fresh. Such an entry
      // came from the first loop, since keys within hashed2 are unique, so it holds only a first
      // side and here() can be read before both sides are stored.
      auto [at, fresh] = merged.try_emplace(k, T::that(y));
      if (!fresh) at->second = T(at->second.here(), y);
    }
    benchmark::DoNotOptimize(merged.size());
  }
}

void intMapAlign(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(R::align(d.intMap1, d.intMap2));
}

void mapAlign(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(R::align(d.map1, d.map2));
}

// The peer of the ordered aligns: one merge walk of two std::maps into a new one.
void orderedMerge(benchmark::State& state) {
  const Data& d = data(state.range(0));
  using T = These<Int, Int>;
  for (auto _ : state) {
    std::map<Int, T> merged;
    auto x = d.ordered1.begin();
    auto y = d.ordered2.begin();
    while (x != d.ordered1.end() || y != d.ordered2.end()) {
      // The end tests come before the key comparisons so that neither end iterator is
      // dereferenced. When this condition fails, y is known to be valid, and the next branch needs
      // to test only x before comparing keys.
      if (y == d.ordered2.end() || (x != d.ordered1.end() && x->first < y->first)) {
        // Keys come out in ascending order, so the end is always the right hint and each insertion
        // takes amortized constant time.
        merged.emplace_hint(merged.end(), x->first, T::this_(x->second));
        ++x;
      } else if (x == d.ordered1.end() || y->first < x->first) {
        merged.emplace_hint(merged.end(), y->first, T::that(y->second));
        ++y;
      } else {
        // Neither key is smaller, so they are equal; both iterators must advance, or the key would
        // be visited again.
        merged.emplace_hint(merged.end(), x->first, T(x->second, y->second));
        ++x, ++y;
      }
    }
    benchmark::DoNotOptimize(merged.size());
  }
}

// Index 0 reads the first side, 1 the second, and any other index adds both. Position 3 gives 3 +
// -3 = 0, while position 120000 at n = 100000 exists only on the second side and gives -120000.
Int sides(const These<Int, Int>& t) {
  return t.index() == 0 ? t.here() : t.index() == 1 ? t.there() : t.here() + t.there();
}

void vectorAlignWith(benchmark::State& state) {
  const Data& d = data(state.range(0));
  // The same sides function is used in the hand loop, so both benchmarks compute the same
  // elements.
  for (auto _ : state) benchmark::DoNotOptimize(R::alignVectorWith(sides, d.boxed1, d.boxed2));
}

void vectorLoop(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) {
    const std::size_t n = std::max(d.vector1.size(), d.vector2.size());
    std::vector<Int> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      const bool here = i < d.vector1.size(), there = i < d.vector2.size();
      using T = These<Int, Int>;
      // Since i stays below the longer length, at least one side is present, and the last
      // alternative reads vector2 only when vector1 has run out.
      out.push_back(sides(here && there ? T(d.vector1[i], d.vector2[i]) : here ? T::this_(d.vector1[i]) : T::that(d.vector2[i])));
    }
    benchmark::DoNotOptimize(out.data());
  }
}

// Name replaces the function name in the reports, and the pairs in main use these names. Arg
// supplies the n read through state.range(0).
BENCHMARK(trieAlign)->Name("HashMap/Align")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(trieUnion)->Name("HashMap/Union")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(unorderedMerge)->Name("HashMap/UnorderedMerge")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(trieZip)->Name("HashMap/Zip")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(trieIntersection)->Name("HashMap/Intersection")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(intMapAlign)->Name("IntMap/Align")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(mapAlign)->Name("Map/Align")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(orderedMerge)->Name("Map/StdMapMerge")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorAlignWith)->Name("Vector/AlignWith")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(vectorLoop)->Name("Vector/StdVectorLoop")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The names carry no size, and Map/StdMapMerge is the peer of both ordered aligns.
  return bench::runWithRatios(argc, argv, {{"HashMap/Align", "HashMap/Union"},
                                          {"HashMap/Align", "HashMap/UnorderedMerge"},
                                          {"HashMap/Zip", "HashMap/Intersection"},
                                          {"IntMap/Align", "Map/StdMapMerge"},
                                          {"Map/Align", "Map/StdMapMerge"},
                                          {"Vector/AlignWith", "Vector/StdVectorLoop"}});
}
