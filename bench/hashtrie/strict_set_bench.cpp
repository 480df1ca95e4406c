// The value-forcing map operations (insertWith, unionWith, fromListWith) against
// std::unordered_map, and the hash set's insert, member and union against std::unordered_set,
// with int64 keys at 1e3 and 1e5 elements. The pairs ("ratio Strict/InsertWith/Trie/
// Strict/InsertWith/Unordered at 1000 = …") are handed to the program's main, which prints them.
// The peer's insertWith is an in-place update that allocates nothing, so the combining inserts
// (strict and lazy) are also set beside the trie's own insert of the same present keys, and the
// set's insert beside the map's insert of the same absent keys.
//
// Each benchmark does a batch of 1000 operations per iteration (the whole structure for
// building and union), cycling through all n present keys (shuffled) or n absent ones. The data
// of each size is built at its first use and kept. Restoring a peer's state after an update is
// not timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Daru/VovoRuz/Ezurezez/Strict.hpp"
#include "Hashtrie/Set.hpp"
#include "common/batches.hpp"
#include "common/mix.hpp"
#include "common/ratio.hpp"

namespace {

namespace E = Daru::VovoRuz::Ezurezez;
namespace S = Daru::VovoRuz::Ezurezez::Strict;
namespace HS = Hashtrie::Set;
using platform::Int;
using platform::Lazy;

constexpr std::size_t batch = 1000;

Int key(std::uint64_t i) { return static_cast<Int>(bench::mix(i)); }

Int sum(const Lazy<Int>& a, const Lazy<Int>& b) { return a.force() + b.force(); }

// n keys in each structure; the pair list repeats every key twice so that fromListWith combines.
struct Data {
  std::vector<std::pair<Int, Int>> pairs, repeated;
  std::vector<Int> shuffled, absent;
  S::HashMap<Int, Int> trie, trieHalf1, trieHalf2;
  std::unordered_map<Int, Int> hashed, hashedHalf1, hashedHalf2;
  HS::HashSet<Int> set, setHalf1, setHalf2;
  std::unordered_set<Int> unordered, unorderedHalf1, unorderedHalf2;
};

std::unique_ptr<Data> build(Int n) {
  auto d = std::make_unique<Data>();
  for (Int i = 0; i < n; ++i) {
    d->pairs.emplace_back(key(static_cast<std::uint64_t>(i)), i);
    d->absent.push_back(key(static_cast<std::uint64_t>(n + i)));
  }
  d->repeated = d->pairs;
  d->repeated.insert(d->repeated.end(), d->pairs.begin(), d->pairs.end());
  for (const auto& pair : d->pairs) d->shuffled.push_back(pair.first);
  std::shuffle(d->shuffled.begin(), d->shuffled.end(), std::mt19937_64(42));
  d->trie = S::fromList(d->pairs);
  d->hashed = {d->pairs.begin(), d->pairs.end()};
  for (std::size_t i = 0; i < d->pairs.size(); ++i) {
    const auto& [k, v] = d->pairs[i];
    d->set = HS::insert(k, d->set);
    d->unordered.insert(k);
    if (i % 2) {
      d->trieHalf1 = S::insert(k, v, d->trieHalf1);
      d->hashedHalf1.emplace(k, v);
      d->setHalf1 = HS::insert(k, d->setHalf1);
      d->unorderedHalf1.insert(k);
    } else {
      d->trieHalf2 = S::insert(k, v, d->trieHalf2);
      d->hashedHalf2.emplace(k, v);
      d->setHalf2 = HS::insert(k, d->setHalf2);
      d->unorderedHalf2.insert(k);
    }
  }
  return d;
}

// The data of one size, built at its first use and kept.
Data& data(Int n) {
  static std::map<Int, std::unique_ptr<Data>> sizes;
  std::unique_ptr<Data>& d = sizes[n];
  if (!d) d = build(n);
  return *d;
}

// A persistent insertion of each key of successive batches into the trie.
template <class Insert>
void trieInserts(benchmark::State& state, const S::HashMap<Int, Int>& trie, const std::vector<Int>& keys, Insert insert) {
  bench::Batches<Int> batches(keys, batch);
  for (auto _ : state) {
    S::HashMap<Int, Int> m = trie;
    for (Int k : batches.next()) m = insert(k, m);
    benchmark::DoNotOptimize(m);
  }
}

void trieInsertWith(benchmark::State& state, Data& d) {
  trieInserts(state, d.trie, d.shuffled, [](Int k, const S::HashMap<Int, Int>& m) { return S::insertWith(sum, k, Int{1}, m); });
}
void trieInsert(benchmark::State& state, Data& d) {
  trieInserts(state, d.trie, d.shuffled, [](Int k, const S::HashMap<Int, Int>& m) { return S::insert(k, Int{1}, m); });
}
void lazyInsertWith(benchmark::State& state, Data& d) {
  trieInserts(state, d.trie, d.shuffled, [](Int k, const S::HashMap<Int, Int>& m) { return E::insertWith(sum, k, Int{1}, m); });
}
void lazyInsert(benchmark::State& state, Data& d) {
  trieInserts(state, d.trie, d.shuffled, [](Int k, const S::HashMap<Int, Int>& m) { return E::insert(k, Int{1}, m); });
}
void trieInsertAbsent(benchmark::State& state, Data& d) {
  trieInserts(state, d.trie, d.absent, [](Int k, const S::HashMap<Int, Int>& m) { return S::insert(k, Int{1}, m); });
}
void unorderedInsertWith(benchmark::State& state, Data& d) {
  bench::Batches<Int> batches(d.shuffled, batch);
  for (auto _ : state) {
    for (Int k : batches.next()) d.hashed[k] += 1;
  }
}
void trieUnionWith(benchmark::State& state, Data& d) {
  for (auto _ : state) benchmark::DoNotOptimize(S::unionWith(sum, d.trieHalf1, d.trieHalf2));
}
void unorderedUnionWith(benchmark::State& state, Data& d) {
  for (auto _ : state) {
    std::unordered_map<Int, Int> united = d.hashedHalf1;
    for (const auto& [k, v] : d.hashedHalf2) united[k] += v;
    benchmark::DoNotOptimize(united);
  }
}
void trieFromListWith(benchmark::State& state, Data& d) {
  for (auto _ : state) benchmark::DoNotOptimize(S::fromListWith(sum, d.repeated));
}
void unorderedFromListWith(benchmark::State& state, Data& d) {
  for (auto _ : state) {
    std::unordered_map<Int, Int> built;
    for (const auto& [k, v] : d.repeated) built[k] += v;
    benchmark::DoNotOptimize(built);
  }
}
void setInsert(benchmark::State& state, Data& d) {
  bench::Batches<Int> batches(d.absent, batch);
  for (auto _ : state) {
    HS::HashSet<Int> s = d.set;
    for (Int k : batches.next()) s = HS::insert(k, s);
    benchmark::DoNotOptimize(s);
  }
}
void unorderedSetInsert(benchmark::State& state, Data& d) {
  bench::Batches<Int> batches(d.absent, batch);
  for (auto _ : state) {
    const std::span<const Int> keys = batches.next();
    for (Int k : keys) d.unordered.insert(k);
    state.PauseTiming();
    for (Int k : keys) d.unordered.erase(k);
    state.ResumeTiming();
  }
}
void setMember(benchmark::State& state, Data& d) {
  bench::Batches<Int> batches(d.shuffled, batch);
  for (auto _ : state) {
    for (Int k : batches.next()) benchmark::DoNotOptimize(HS::member(k, d.set));
  }
}
void unorderedSetMember(benchmark::State& state, Data& d) {
  bench::Batches<Int> batches(d.shuffled, batch);
  for (auto _ : state) {
    for (Int k : batches.next()) benchmark::DoNotOptimize(d.unordered.count(k));
  }
}
void setUnion(benchmark::State& state, Data& d) {
  for (auto _ : state) benchmark::DoNotOptimize(HS::union_(d.setHalf1, d.setHalf2));
}
void unorderedSetUnion(benchmark::State& state, Data& d) {
  for (auto _ : state) {
    std::unordered_set<Int> united = d.unorderedHalf1;
    united.insert(d.unorderedHalf2.begin(), d.unorderedHalf2.end());
    benchmark::DoNotOptimize(united);
  }
}

using Run = void (*)(benchmark::State&, Data&);

}  // namespace

// Registers the benchmarks of this file (size by size, so each size is built once) and
// returns their ratio pairs for the program's main.
std::vector<bench::RatioPair> registerStrictAndSetBenchmarks() {
  struct Pair {
    std::string subject;
    Run subjectRun;
    std::string peer;
    Run peerRun;
  };
  const Pair pairs[] = {
      {"Strict/InsertWith/Trie", trieInsertWith, "Strict/InsertWith/Unordered", unorderedInsertWith},
      {"Strict/InsertWith/Trie", trieInsertWith, "Strict/Insert/Trie", trieInsert},
      {"Lazy/InsertWith/Trie", lazyInsertWith, "Lazy/Insert/Trie", lazyInsert},
      {"Strict/UnionWith/Trie", trieUnionWith, "Strict/UnionWith/Unordered", unorderedUnionWith},
      {"Strict/FromListWith/Trie", trieFromListWith, "Strict/FromListWith/Unordered", unorderedFromListWith},
      {"Set/Insert/Trie", setInsert, "Set/Insert/Unordered", unorderedSetInsert},
      {"Set/Insert/Trie", setInsert, "Map/Insert/Trie", trieInsertAbsent},
      {"Set/Member/Trie", setMember, "Set/Member/Unordered", unorderedSetMember},
      {"Set/Union/Trie", setUnion, "Set/Union/Unordered", unorderedSetUnion},
  };
  std::vector<bench::RatioPair> ratios;
  for (Int n : {Int{1000}, Int{100000}}) {
    std::set<std::string> registered;
    for (const Pair& p : pairs) {
      for (const auto& [name, run] : {std::pair{p.subject, p.subjectRun}, std::pair{p.peer, p.peerRun}}) {
        if (!registered.insert(name).second) continue;
        benchmark::RegisterBenchmark(name.c_str(), [run = run, n](benchmark::State& state) { run(state, data(n)); })
            ->Arg(n)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.05);
      }
      // One pair per name: the ratio is printed at every size it ran with.
      if (n == 1000) ratios.push_back({p.subject, p.peer});
    }
  }
  return ratios;
}
