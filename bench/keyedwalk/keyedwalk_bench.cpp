// The indexed strict folds against the structures' own: `ifoldlP`, `ifoldrP` and `ifoldMapP`
// (into Sum) over hash trie maps of 1e3 and 1e6 int64 keys, beside the map's own strict keyed
// folds (`foldlWithKeyP`, `foldrWithKeyP`) and a loop over a std::unordered_map of the same
// pairs; `ifoldlP` over a boxed Vector beside a loop over a std::vector. Every fold adds
// key * 3 + value over all pairs (position * 3 + element for the arrays). Prints the ratio of
// each indexed fold to each peer ("ratio IfoldlP/TrieFoldlWithKeyP at 1000000 = …").
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Data/Keyedwalk/Instances.hpp"
#include "common/mix.hpp"
#include "common/ratio.hpp"
#include "platform/Interfaces/Hashable.hpp"

namespace {

namespace E = Daru::VovoRuz::Ezurezez;
using platform::Int;

// key * 3 + value, in wrapping arithmetic.
Int term(Int key, Int value) { return platform::wrapAdd(platform::wrapMul(key, 3), value); }

struct Data {
  E::HashMap<Int, Int> trie;
  std::unordered_map<Int, Int> hashed;
  platform::Vector<Int> boxed;
  std::vector<Int> plain;
};

// One size at a time: benchmarks are registered size by size, so each size is built once.
const Data& data(Int n) {
  static Int builtFor = -1;
  static std::unique_ptr<Data> current;
  if (builtFor != n) {
    current.reset();
    auto d = std::make_unique<Data>();
    std::vector<std::pair<Int, Int>> pairs;
    for (Int i = 0; i < n; ++i) pairs.emplace_back(static_cast<Int>(bench::mix(static_cast<std::uint64_t>(i))), i);
    d->trie = E::fromList(pairs);
    d->hashed = {pairs.begin(), pairs.end()};
    for (const auto& [k, v] : pairs) d->plain.push_back(v ^ k);
    d->boxed = platform::vector::generate(n, [&](Int i) { return d->plain[static_cast<std::size_t>(i)]; });
    current = std::move(d);
    builtFor = n;
  }
  return *current;
}

void IfoldlP(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::ifoldlP([](Int k, Int acc, Int v) { return platform::wrapAdd(acc, term(k, v)); }, Int(0), d.trie));
  }
}

void TrieFoldlWithKeyP(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(E::foldlWithKeyP([](Int acc, Int k, Int v) { return platform::wrapAdd(acc, term(k, v)); }, Int(0), d.trie));
  }
}

void IfoldrP(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::ifoldrP([](Int k, Int v, Int acc) { return platform::wrapAdd(acc, term(k, v)); }, Int(0), d.trie));
  }
}

void TrieFoldrWithKeyP(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(E::foldrWithKeyP([](Int k, Int v, Int acc) { return platform::wrapAdd(acc, term(k, v)); }, Int(0), d.trie));
  }
}

void IfoldMapP(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::ifoldMapP([](Int k, Int v) { return platform::Sum<Int>{term(k, v)}; }, d.trie).getSum);
  }
}

void UnorderedMapLoop(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) {
    Int acc = 0;
    for (const auto& [k, v] : d.hashed) acc = platform::wrapAdd(acc, term(k, v));
    benchmark::DoNotOptimize(acc);
  }
}

void VectorIfoldlP(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::ifoldlP([](Int i, Int acc, Int x) { return platform::wrapAdd(acc, term(i, x)); }, Int(0), d.boxed));
  }
}

void StdVectorLoop(benchmark::State& state) {
  const Data& d = data(state.range(0));
  for (auto _ : state) {
    Int acc = 0;
    for (std::size_t i = 0; i < d.plain.size(); ++i) acc = platform::wrapAdd(acc, term(static_cast<Int>(i), d.plain[i]));
    benchmark::DoNotOptimize(acc);
  }
}

}  // namespace

// Registered size by size, so that each size's structures are built once.
int main(int argc, char** argv) {
  for (const Int n : {Int(1000), Int(1000000)}) {
    for (const auto& [name, run] : std::vector<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"IfoldlP", IfoldlP},
             {"TrieFoldlWithKeyP", TrieFoldlWithKeyP},
             {"IfoldrP", IfoldrP},
             {"TrieFoldrWithKeyP", TrieFoldrWithKeyP},
             {"IfoldMapP", IfoldMapP},
             {"UnorderedMapLoop", UnorderedMapLoop},
             {"VectorIfoldlP", VectorIfoldlP},
             {"StdVectorLoop", StdVectorLoop}}) {
      benchmark::RegisterBenchmark(name, run)->Arg(n);
    }
  }
  return bench::runWithRatios(argc, argv,
                              {{"IfoldlP", "TrieFoldlWithKeyP"},
                               {"IfoldlP", "UnorderedMapLoop"},
                               {"IfoldrP", "TrieFoldrWithKeyP"},
                               {"IfoldrP", "UnorderedMapLoop"},
                               {"IfoldMapP", "TrieFoldlWithKeyP"},
                               {"IfoldMapP", "UnorderedMapLoop"},
                               {"VectorIfoldlP", "StdVectorLoop"}});
}
