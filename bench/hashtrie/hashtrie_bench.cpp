// The hash trie against std::unordered_map and std::map: lookups (hit and miss), persistent
// insertion and deletion, building from a list, union, listing and a strict left fold, at 1e3,
// 1e5 and 1e6 keys, with int64 keys and with 16-byte string keys. Prints the ratio of each trie
// benchmark to each peer ("ratio HashMap/Lookup/int64/Unordered/Lookup/int64 at 1000000 = …").
// The Memory benchmarks report the heap bytes a structure of n pairs holds, per pair
// (counter bytes_per_pair: malloc's bytes in use, its chunk overhead and the keys' own storage
// included); their times are those of a build and get no ratio line (FromList has them).
//
// The structures of each size are built once, on first use, and kept for every later benchmark
// of that size (so that random interleaving does not rebuild them). Each benchmark does a batch
// of 1000 operations per iteration (the whole map for building, union, listing and folding);
// lookups, insertions and deletions take a new batch each iteration, cycling through all n
// present keys (shuffled) or n absent ones, so that at a million keys their paths are not warm in
// the cache. The peers' extra work to restore their state after an update is not timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "common/batches.hpp"
#include "common/mix.hpp"
#include "common/ratio.hpp"
#include "platform/Interfaces/Hashable.hpp"

namespace {

namespace E = Daru::VovoRuz::Ezurezez;
using platform::Int;

constexpr std::size_t batch = 1000;

using bench::mix;

Int int64Key(std::uint64_t i) { return static_cast<Int>(mix(i)); }

std::string stringKey(std::uint64_t i) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(mix(i)));
  return std::string(text, 16);
}

// The keys 0 … n-1 in three structures, n absent keys, and every present key in a shuffled
// order.
template <class K>
struct Data {
  std::vector<std::pair<K, Int>> pairs;
  std::vector<K> shuffled, absent;
  E::HashMap<K, Int> trie, trieHalf1, trieHalf2;
  std::unordered_map<K, Int> hashed, hashedHalf1, hashedHalf2;
  std::map<K, Int> ordered, orderedHalf1, orderedHalf2;
};

template <class K>
std::unique_ptr<Data<K>> build(K (*makeKey)(std::uint64_t), Int n) {
  auto d = std::make_unique<Data<K>>();
  for (Int i = 0; i < n; ++i) {
    d->pairs.emplace_back(makeKey(static_cast<std::uint64_t>(i)), i);
    d->absent.push_back(makeKey(static_cast<std::uint64_t>(n + i)));
  }
  for (const auto& pair : d->pairs) d->shuffled.push_back(pair.first);
  std::shuffle(d->shuffled.begin(), d->shuffled.end(), std::mt19937_64(42));
  d->trie = E::fromList(d->pairs);
  d->hashed = {d->pairs.begin(), d->pairs.end()};
  d->ordered = {d->pairs.begin(), d->pairs.end()};
  for (std::size_t i = 0; i < d->pairs.size(); ++i) {
    const auto& [k, v] = d->pairs[i];
    if (i % 2) {
      d->trieHalf1 = E::insert(k, v, d->trieHalf1);
      d->hashedHalf1.emplace(k, v);
      d->orderedHalf1.emplace(k, v);
    } else {
      d->trieHalf2 = E::insert(k, v, d->trieHalf2);
      d->hashedHalf2.emplace(k, v);
      d->orderedHalf2.emplace(k, v);
    }
  }
  return d;
}

// The data of one size, built at its first use and kept.
template <class K>
Data<K>& data(K (*makeKey)(std::uint64_t), Int n) {
  static std::map<Int, std::unique_ptr<Data<K>>> sizes;
  std::unique_ptr<Data<K>>& d = sizes[n];
  if (!d) d = build(makeKey, n);
  return *d;
}

// The operations, once for the trie and once for the standard containers (Std is the
// container member of Data: hashed or ordered).
template <class K>
struct TrieRuns {
  static void lookupHit(benchmark::State& state, const Data<K>& d) {
    bench::Batches<K> hits(d.shuffled, batch);
    for (auto _ : state) {
      for (const K& k : hits.next()) benchmark::DoNotOptimize(E::lookupH(k, d.trie));
    }
  }
  static void lookupMiss(benchmark::State& state, const Data<K>& d) {
    bench::Batches<K> misses(d.absent, batch);
    for (auto _ : state) {
      for (const K& k : misses.next()) benchmark::DoNotOptimize(E::lookupH(k, d.trie));
    }
  }
  static void insert(benchmark::State& state, const Data<K>& d) {
    bench::Batches<K> added(d.absent, batch);
    for (auto _ : state) {
      E::HashMap<K, Int> m = d.trie;
      for (const K& k : added.next()) m = E::insert(k, Int{1}, m);
      benchmark::DoNotOptimize(m);
    }
  }
  static void erase(benchmark::State& state, const Data<K>& d) {
    bench::Batches<K> removed(d.shuffled, batch);
    for (auto _ : state) {
      E::HashMap<K, Int> m = d.trie;
      for (const K& k : removed.next()) m = E::delete_(k, m);
      benchmark::DoNotOptimize(m);
    }
  }
  static void fromList(benchmark::State& state, const Data<K>& d) {
    for (auto _ : state) benchmark::DoNotOptimize(E::fromList(d.pairs));
  }
  static void unite(benchmark::State& state, const Data<K>& d) {
    for (auto _ : state) benchmark::DoNotOptimize(E::union_(d.trieHalf1, d.trieHalf2));
  }
  static void toList(benchmark::State& state, const Data<K>& d) {
    for (auto _ : state) {
      Int count = 0;
      for (const auto& pair : E::toList(d.trie)) count += pair.second.force();
      benchmark::DoNotOptimize(count);
    }
  }
  static void foldl(benchmark::State& state, const Data<K>& d) {
    for (auto _ : state) benchmark::DoNotOptimize(E::foldlP([](Int acc, Int v) { return acc + v; }, Int{0}, d.trie));
  }
};

template <class K, class Std>
struct StdRuns {
  static void lookupHit(benchmark::State& state, const Std& c, const Data<K>& d) {
    bench::Batches<K> hits(d.shuffled, batch);
    for (auto _ : state) {
      for (const K& k : hits.next()) benchmark::DoNotOptimize(c.find(k));
    }
  }
  static void lookupMiss(benchmark::State& state, const Std& c, const Data<K>& d) {
    bench::Batches<K> misses(d.absent, batch);
    for (auto _ : state) {
      for (const K& k : misses.next()) benchmark::DoNotOptimize(c.find(k));
    }
  }
  static void insert(benchmark::State& state, Std& c, const Data<K>& d) {
    bench::Batches<K> added(d.absent, batch);
    for (auto _ : state) {
      const std::span<const K> keys = added.next();
      for (const K& k : keys) c.emplace(k, 1);
      state.PauseTiming();
      for (const K& k : keys) c.erase(k);
      state.ResumeTiming();
    }
  }
  static void erase(benchmark::State& state, Std& c, const Data<K>& d) {
    bench::Batches<K> removed(d.shuffled, batch);
    for (auto _ : state) {
      const std::span<const K> keys = removed.next();
      for (const K& k : keys) c.erase(k);
      state.PauseTiming();
      for (const K& k : keys) c.emplace(k, 0);
      state.ResumeTiming();
    }
  }
  static void fromList(benchmark::State& state, const Std&, const Data<K>& d) {
    for (auto _ : state) {
      Std built(d.pairs.begin(), d.pairs.end());
      benchmark::DoNotOptimize(built);
    }
  }
  static void unite(benchmark::State& state, const Std& half1, const Std& half2) {
    for (auto _ : state) {
      Std united = half1;
      united.insert(half2.begin(), half2.end());
      benchmark::DoNotOptimize(united);
    }
  }
  static void toList(benchmark::State& state, const Std& c) {
    for (auto _ : state) {
      Int count = 0;
      for (const auto& pair : c) count += pair.second;
      benchmark::DoNotOptimize(count);
    }
  }
};

// The heap bytes in use, mapped chunks included.
std::size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Builds a structure of the pairs once per iteration and reports the heap bytes it holds per
// pair. The time is the build's and is not compared (FromList does that).
template <class K, class Build>
void heapPerPair(benchmark::State& state, const Data<K>& d, Build build) {
  double bytes = 0;
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    auto built = build(d.pairs);
    bytes = static_cast<double>(heapInUse() - before);
    benchmark::DoNotOptimize(built);
  }
  state.counters["bytes_per_pair"] = bytes / static_cast<double>(d.pairs.size());
}

// The key hash alone: a batch of 16-byte ASCII keys through the platform's string hash and
// through std::hash.
void hashStringKeys(benchmark::State& state) {
  const Data<std::string>& d = data(stringKey, 1000);
  for (auto _ : state) {
    for (const std::string& k : std::span(d.shuffled).first(batch)) benchmark::DoNotOptimize(platform::hash(k));
  }
}

void stdHashStringKeys(benchmark::State& state) {
  const Data<std::string>& d = data(stringKey, 1000);
  for (auto _ : state) {
    for (const std::string& k : std::span(d.shuffled).first(batch)) benchmark::DoNotOptimize(std::hash<std::string>{}(k));
  }
}

struct Registry {
  std::vector<bench::RatioPair> ratios;

  template <class Run>
  void add(const std::string& name, Int n, Run run) {
    benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State& state) { run(state); })
        ->Arg(n)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.05);
  }

  template <class K>
  void addSize(const std::string& keyName, K (*makeKey)(std::uint64_t), Int n) {
    using T = TrieRuns<K>;
    using U = StdRuns<K, std::unordered_map<K, Int>>;
    using O = StdRuns<K, std::map<K, Int>>;
    auto d = [makeKey, n]() -> Data<K>& { return data(makeKey, n); };
    const auto trio = [&](const std::string& op, auto trie, auto hashed, auto ordered) {
      const std::string suffix = "/" + op + "/" + keyName;
      add("HashMap" + suffix, n, [=](benchmark::State& s) { trie(s, d()); });
      add("Unordered" + suffix, n, [=](benchmark::State& s) { hashed(s, d()); });
      add("Ordered" + suffix, n, [=](benchmark::State& s) { ordered(s, d()); });
      // One pair per name: the ratio is printed at every size it ran with.
      if (n == 1000) {
        ratios.push_back({"HashMap" + suffix, "Unordered" + suffix});
        ratios.push_back({"HashMap" + suffix, "Ordered" + suffix});
      }
    };
    trio("LookupHit", T::lookupHit, [](auto& s, Data<K>& x) { U::lookupHit(s, x.hashed, x); },
         [](auto& s, Data<K>& x) { O::lookupHit(s, x.ordered, x); });
    trio("LookupMiss", T::lookupMiss, [](auto& s, Data<K>& x) { U::lookupMiss(s, x.hashed, x); },
         [](auto& s, Data<K>& x) { O::lookupMiss(s, x.ordered, x); });
    trio("Insert", T::insert, [](auto& s, Data<K>& x) { U::insert(s, x.hashed, x); },
         [](auto& s, Data<K>& x) { O::insert(s, x.ordered, x); });
    trio("Delete", T::erase, [](auto& s, Data<K>& x) { U::erase(s, x.hashed, x); },
         [](auto& s, Data<K>& x) { O::erase(s, x.ordered, x); });
    trio("FromList", T::fromList, [](auto& s, Data<K>& x) { U::fromList(s, x.hashed, x); },
         [](auto& s, Data<K>& x) { O::fromList(s, x.ordered, x); });
    trio("Union", T::unite, [](auto& s, Data<K>& x) { U::unite(s, x.hashedHalf1, x.hashedHalf2); },
         [](auto& s, Data<K>& x) { O::unite(s, x.orderedHalf1, x.orderedHalf2); });
    trio("ToList", T::toList, [](auto& s, Data<K>& x) { U::toList(s, x.hashed); },
         [](auto& s, Data<K>& x) { O::toList(s, x.ordered); });
    const auto memory = [&](const std::string& structure, auto build) {
      add(structure + "/Memory/" + keyName, n, [=](benchmark::State& s) { heapPerPair(s, d(), build); });
    };
    memory("HashMap", [](const auto& pairs) { return E::fromList(pairs); });
    memory("Unordered", [](const auto& pairs) { return std::unordered_map<K, Int>(pairs.begin(), pairs.end()); });
    memory("Ordered", [](const auto& pairs) { return std::map<K, Int>(pairs.begin(), pairs.end()); });
    // The peers' strict left fold is their iteration.
    trio("FoldlStrict", T::foldl, [](auto& s, Data<K>& x) { U::toList(s, x.hashed); },
         [](auto& s, Data<K>& x) { O::toList(s, x.ordered); });
  }
};

}  // namespace

// The value-forcing and set benchmarks (strict_set_bench.cpp).
std::vector<bench::RatioPair> registerStrictAndSetBenchmarks();

int main(int argc, char** argv) {
  Registry registry;
  for (Int n : {Int{1000}, Int{100000}, Int{1000000}}) {
    registry.addSize<Int>("int64", int64Key, n);
    registry.addSize<std::string>("string16", stringKey, n);
  }
  benchmark::RegisterBenchmark("HashString/string16", hashStringKeys)->Arg(1000)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("StdHash/string16", stdHashStringKeys)->Arg(1000)->Unit(benchmark::kMicrosecond);
  registry.ratios.push_back({"HashString/string16", "StdHash/string16"});
  const std::vector<bench::RatioPair> strictAndSet = registerStrictAndSetBenchmarks();
  registry.ratios.insert(registry.ratios.end(), strictAndSet.begin(), strictAndSet.end());
  return bench::runWithRatios(argc, argv, registry.ratios);
}
