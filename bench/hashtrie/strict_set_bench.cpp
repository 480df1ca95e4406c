// The value-forcing map operations (insertWith, unionWith, fromListWith) against
// std::unordered_map, and the hash set's insert, member and union against std::unordered_set,
// with int64 keys at 1e3 and 1e5 elements. The pairs ("ratio Strict/InsertWith/Trie/
// Strict/InsertWith/Unordered at 1000 = …") are handed to the program's main, which prints them.
//
// Each benchmark does a batch of 1000 operations per iteration (the whole structure for
// building and union). Restoring a peer's state after an update is not timed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Daru/VovoRuz/Ezurezez/Strict.hpp"
#include "Hashtrie/Set.hpp"
#include "common/mix.hpp"
#include "common/ratio.hpp"

namespace {

namespace S = Daru::VovoRuz::Ezurezez::Strict;
namespace HS = Hashtrie::Set;
using platform::Int;
using platform::Lazy;

constexpr std::uint64_t batch = 1000;

Int key(std::uint64_t i) { return static_cast<Int>(bench::mix(i)); }

Int sum(const Lazy<Int>& a, const Lazy<Int>& b) { return a.force() + b.force(); }

// n keys in each structure; the pair list repeats every key twice so that fromListWith combines.
struct Data {
  std::vector<std::pair<Int, Int>> pairs, repeated;
  std::vector<Int> present, absent;
  S::HashMap<Int, Int> trie, trieHalf1, trieHalf2;
  std::unordered_map<Int, Int> hashed, hashedHalf1, hashedHalf2;
  HS::HashSet<Int> set, setHalf1, setHalf2;
  std::unordered_set<Int> unordered, unorderedHalf1, unorderedHalf2;
};

Data& data(Int n) {
  static Int builtFor = -1;
  static std::unique_ptr<Data> current;
  if (builtFor == n) return *current;
  current.reset();
  auto d = std::make_unique<Data>();
  for (Int i = 0; i < n; ++i) d->pairs.emplace_back(key(static_cast<std::uint64_t>(i)), i);
  d->repeated = d->pairs;
  d->repeated.insert(d->repeated.end(), d->pairs.begin(), d->pairs.end());
  for (std::uint64_t j = 0; j < batch; ++j) {
    d->present.push_back(d->pairs[key(j) % d->pairs.size()].first);
    d->absent.push_back(key(static_cast<std::uint64_t>(n) + j));
  }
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
  current = std::move(d);
  builtFor = n;
  return *current;
}

void trieInsertWith(benchmark::State& state, Data& d) {
  for (auto _ : state) {
    S::HashMap<Int, Int> m = d.trie;
    for (Int k : d.present) m = S::insertWith(sum, k, Int{1}, m);
    benchmark::DoNotOptimize(m);
  }
}
void unorderedInsertWith(benchmark::State& state, Data& d) {
  for (auto _ : state) {
    for (Int k : d.present) d.hashed[k] += 1;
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
  for (auto _ : state) {
    HS::HashSet<Int> s = d.set;
    for (Int k : d.absent) s = HS::insert(k, s);
    benchmark::DoNotOptimize(s);
  }
}
void unorderedSetInsert(benchmark::State& state, Data& d) {
  for (auto _ : state) {
    for (Int k : d.absent) d.unordered.insert(k);
    state.PauseTiming();
    for (Int k : d.absent) d.unordered.erase(k);
    state.ResumeTiming();
  }
}
void setMember(benchmark::State& state, Data& d) {
  for (auto _ : state) {
    for (Int k : d.present) benchmark::DoNotOptimize(HS::member(k, d.set));
  }
}
void unorderedSetMember(benchmark::State& state, Data& d) {
  for (auto _ : state) {
    for (Int k : d.present) benchmark::DoNotOptimize(d.unordered.count(k));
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
    const char* operation;
    Run subject;
    Run peer;
  };
  const Pair pairs[] = {
      {"Strict/InsertWith", trieInsertWith, unorderedInsertWith}, {"Strict/UnionWith", trieUnionWith, unorderedUnionWith},
      {"Strict/FromListWith", trieFromListWith, unorderedFromListWith}, {"Set/Insert", setInsert, unorderedSetInsert},
      {"Set/Member", setMember, unorderedSetMember}, {"Set/Union", setUnion, unorderedSetUnion},
  };
  std::vector<bench::RatioPair> ratios;
  for (Int n : {Int{1000}, Int{100000}}) {
    for (const Pair& p : pairs) {
      const std::string subject = std::string(p.operation) + "/Trie";
      const std::string peer = std::string(p.operation) + "/Unordered";
      for (const auto& [name, run] : {std::pair{subject, p.subject}, std::pair{peer, p.peer}}) {
        benchmark::RegisterBenchmark(name.c_str(), [run = run, n](benchmark::State& state) { run(state, data(n)); })
            ->Arg(n)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.05);
      }
      if (n == 1000) ratios.push_back({subject, peer});
    }
  }
  return ratios;
}
