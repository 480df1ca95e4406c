// The ordered map and the integer map against std::map: lookup, persistent insertion, union,
// intersection and building from a list, at 1e3, 1e5 and 1e6 int64 keys. Prints the ratio of each
// map benchmark to std::map's ("ratio Map/Lookup/StdMap/Lookup at 1000000 = …").
//
// The structures of one size are built once and reused by every benchmark of that size. Lookups
// and insertions do a batch of 1000 per iteration (lookups take a new batch of present keys each
// iteration, drawn from the whole map, so that at a million keys they do not find their paths in
// a warm cache); union, intersection and building work on whole maps. Union joins the two halves
// of the keys; intersection meets the whole map with its even-numbered half, combining values by
// addition (deferred in Map and IntMap, computed at once in std::map). std::map's work to restore
// its state after an insertion is not timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/mix.hpp"
#include "common/ratio.hpp"
#include "platform/Containers/IntMap.hpp"
#include "platform/Containers/Map.hpp"

namespace {

using platform::Int;
using bench::mix;

constexpr std::size_t batch = 1000;

using OrdMap = platform::Map<Int, Int>;
using Trie = platform::IntMap<Int>;
using StdMap = std::map<Int, Int>;

struct Data {
  std::vector<std::pair<Int, Int>> pairs;
  std::vector<Int> absent, shuffled;
  OrdMap map, mapHalf1, mapHalf2, mapEven;
  Trie trie, trieHalf1, trieHalf2, trieEven;
  StdMap std, stdHalf1, stdHalf2, stdEven;
};

// One size at a time: benchmarks are registered size by size, so each size is built once.
Data& data(Int n) {
  static Int builtFor = -1;
  static std::unique_ptr<Data> current;
  if (builtFor != n) {
    current.reset();
    auto d = std::make_unique<Data>();
    for (Int i = 0; i < n; ++i) d->pairs.emplace_back(static_cast<Int>(mix(static_cast<std::uint64_t>(i))), i);
    for (std::size_t j = 0; j < batch; ++j) d->absent.push_back(static_cast<Int>(mix(static_cast<std::uint64_t>(n) + j)));
    for (const auto& pair : d->pairs) d->shuffled.push_back(pair.first);
    std::shuffle(d->shuffled.begin(), d->shuffled.end(), std::mt19937_64(42));
    std::vector<std::pair<Int, Int>> half1, half2, even;
    for (std::size_t i = 0; i < d->pairs.size(); ++i) {
      (i % 2 ? half1 : half2).push_back(d->pairs[i]);
      if (i % 2 == 0) even.push_back(d->pairs[i]);
    }
    d->map = platform::ordmap::fromList(d->pairs);
    d->mapHalf1 = platform::ordmap::fromList(half1);
    d->mapHalf2 = platform::ordmap::fromList(half2);
    d->mapEven = platform::ordmap::fromList(even);
    d->trie = platform::intmap::fromList(d->pairs);
    d->trieHalf1 = platform::intmap::fromList(half1);
    d->trieHalf2 = platform::intmap::fromList(half2);
    d->trieEven = platform::intmap::fromList(even);
    d->std = {d->pairs.begin(), d->pairs.end()};
    d->stdHalf1 = {half1.begin(), half1.end()};
    d->stdHalf2 = {half2.begin(), half2.end()};
    d->stdEven = {even.begin(), even.end()};
    current = std::move(d);
    builtFor = n;
  }
  return *current;
}

// The next batch of the shuffled keys (n is a multiple of the batch).
std::span<const Int> nextHits(const Data& d, std::size_t& offset) {
  const std::span<const Int> hits(d.shuffled.data() + offset, batch);
  offset = (offset + batch) % d.shuffled.size();
  return hits;
}

const auto plus = [](Int a, Int b) { return a + b; };

// ---- Map ----

void mapLookup(benchmark::State& state, const Data& d) {
  std::size_t offset = 0;
  for (auto _ : state) {
    for (Int k : nextHits(d, offset)) benchmark::DoNotOptimize(platform::ordmap::lookup(k, d.map));
  }
}
void mapInsert(benchmark::State& state, const Data& d) {
  for (auto _ : state) {
    OrdMap m = d.map;
    for (Int k : d.absent) m = platform::ordmap::insert(k, Int{1}, m);
    benchmark::DoNotOptimize(m);
  }
}
void mapUnion(benchmark::State& state, const Data& d) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::ordmap::union_(d.mapHalf1, d.mapHalf2));
}
void mapIntersection(benchmark::State& state, const Data& d) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::ordmap::intersectionWith(plus, d.map, d.mapEven));
}
void mapFromList(benchmark::State& state, const Data& d) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::ordmap::fromList(d.pairs));
}

// ---- IntMap ----

void trieLookup(benchmark::State& state, const Data& d) {
  std::size_t offset = 0;
  for (auto _ : state) {
    for (Int k : nextHits(d, offset)) benchmark::DoNotOptimize(platform::intmap::lookup(k, d.trie));
  }
}
void trieInsert(benchmark::State& state, const Data& d) {
  for (auto _ : state) {
    Trie m = d.trie;
    for (Int k : d.absent) m = platform::intmap::insert(k, Int{1}, m);
    benchmark::DoNotOptimize(m);
  }
}
void trieUnion(benchmark::State& state, const Data& d) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::intmap::union_(d.trieHalf1, d.trieHalf2));
}
void trieIntersection(benchmark::State& state, const Data& d) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::intmap::intersectionWith(plus, d.trie, d.trieEven));
}
void trieFromList(benchmark::State& state, const Data& d) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::intmap::fromList(d.pairs));
}

// ---- std::map ----

void stdLookup(benchmark::State& state, const Data& d) {
  std::size_t offset = 0;
  for (auto _ : state) {
    for (Int k : nextHits(d, offset)) benchmark::DoNotOptimize(d.std.find(k));
  }
}
void stdInsert(benchmark::State& state, Data& d) {
  for (auto _ : state) {
    for (Int k : d.absent) d.std.emplace(k, 1);
    state.PauseTiming();
    for (Int k : d.absent) d.std.erase(k);
    state.ResumeTiming();
  }
}
void stdUnion(benchmark::State& state, const Data& d) {
  for (auto _ : state) {
    StdMap united = d.stdHalf1;
    united.insert(d.stdHalf2.begin(), d.stdHalf2.end());
    benchmark::DoNotOptimize(united);
  }
}
// Both maps walked in order, the common keys appended at the end of the result.
void stdIntersection(benchmark::State& state, const Data& d) {
  for (auto _ : state) {
    StdMap common;
    auto a = d.std.begin(), b = d.stdEven.begin();
    while (a != d.std.end() && b != d.stdEven.end()) {
      if (a->first < b->first) {
        ++a;
      } else if (b->first < a->first) {
        ++b;
      } else {
        common.emplace_hint(common.end(), a->first, plus(a->second, b->second));
        ++a;
        ++b;
      }
    }
    benchmark::DoNotOptimize(common);
  }
}
void stdFromList(benchmark::State& state, const Data& d) {
  for (auto _ : state) {
    StdMap built(d.pairs.begin(), d.pairs.end());
    benchmark::DoNotOptimize(built);
  }
}

struct Registry {
  std::vector<bench::RatioPair> ratios;

  template <class Run>
  static void add(const std::string& name, Int n, Run run) {
    benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State& state) { run(state); })
        ->Arg(n)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.05);
  }

  void operation(const std::string& op, Int n, void (*map)(benchmark::State&, const Data&),
                 void (*trie)(benchmark::State&, const Data&), auto peer) {
    add("Map/" + op, n, [n, map](benchmark::State& s) { map(s, data(n)); });
    add("IntMap/" + op, n, [n, trie](benchmark::State& s) { trie(s, data(n)); });
    add("StdMap/" + op, n, [n, peer](benchmark::State& s) { peer(s, data(n)); });
    if (n == 1000) {
      ratios.push_back({"Map/" + op, "StdMap/" + op});
      ratios.push_back({"IntMap/" + op, "StdMap/" + op});
    }
  }

  void addSize(Int n) {
    operation("Lookup", n, mapLookup, trieLookup, stdLookup);
    operation("Insert", n, mapInsert, trieInsert, stdInsert);
    operation("Union", n, mapUnion, trieUnion, stdUnion);
    operation("IntersectionWith", n, mapIntersection, trieIntersection, stdIntersection);
    operation("FromList", n, mapFromList, trieFromList, stdFromList);
  }
};

}  // namespace

int main(int argc, char** argv) {
  Registry registry;
  for (Int n : {Int{1000}, Int{100000}, Int{1000000}}) registry.addSize(n);
  return bench::runWithRatios(argc, argv, registry.ratios);
}
