// Persistent sequences and boxed arrays beside the standard containers.
//
// Seq (a finger tree) against std::deque at 1e3, 1e5 and 1e6 elements: building by `cons` and
// by `snoc` (n operations from empty), a strict left fold, reading at random positions,
// `splitAt` at a random position and in the middle (the deque copies both halves) and `append`
// of two halves (the deque copies both).
// The sequence keeps every earlier version alive and shares it; the deque is updated in place.
//
// Vector (boxed, immutable) against std::vector: building from a known length, building from a
// list of unknown length (the vector doubling as it grows, like std::vector's push_back), reading
// at random positions, and mapping a function into a new array.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "common/ratio.hpp"
#include "platform/Containers/Vector.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/Seq.hpp"

namespace {

using platform::Int;
using platform::Seq;
using platform::Vector;

// Positions in [0, n), spread by a multiplicative hash so that they defeat the caches.
std::vector<Int> randomPositions(Int n, std::size_t count) {
  // n must be positive, because each position is a remainder modulo n. The start value is fixed,
  // so the same n and count give the same positions, and a Seq benchmark and its deque peer read
  // in the same order.
  std::vector<Int> positions(count);
  std::uint64_t x = 0x9e3779b97f4a7c15u;
  for (Int& p : positions) {
    // One step of a linear congruential generator; it relies on unsigned arithmetic wrapping
    // modulo 2^64.
    x = x * 6364136223846793005u + 1442695040888963407u;
    // The low bits of such a generator repeat with short periods, so the lowest 17 are dropped
    // before the remainder is taken. The lowest bit left repeats only after 2^18 steps, far more
    // than the 1024 positions asked for here.
    p = static_cast<Int>((x >> 17) % static_cast<std::uint64_t>(n));
  }
  return positions;
}

// Holds 0 to n - 1 in order, the same contents as dequeOfLength(n). The benchmarks call it before
// their timed loop, so the detour through a vector and a List is not measured.
Seq<Int> seqOfLength(Int n) {
  std::vector<Int> xs(static_cast<std::size_t>(n));
  for (Int i = 0; i < n; ++i) xs[static_cast<std::size_t>(i)] = i;
  return platform::seq::fromList(platform::fromVector(std::move(xs)));
}

std::deque<Int> dequeOfLength(Int n) {
  std::deque<Int> xs;
  for (Int i = 0; i < n; ++i) xs.push_back(i);
  return xs;
}

// The time reported for an index benchmark covers this many reads, not one. The random splitAt
// benchmarks use one position per iteration and cycle through this many.
constexpr std::size_t lookups = 1024;

// ---- Seq and std::deque ----

void SeqCons(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    // The sequence is created and destroyed inside the loop body, so each iteration pays for n
    // operations and for releasing the result. The deque peer does the same.
    Seq<Int> xs;
    // cons returns a new sequence, and assigning it to xs lets go of the version before, so this
    // loop holds only the latest. For n = 3 the result reads 2, 1, 0, the order push_front gives
    // in DequeCons.
    for (Int i = 0; i < n; ++i) xs = platform::seq::cons(i, xs);
    benchmark::DoNotOptimize(xs);
  }
}

void DequeCons(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    std::deque<Int> xs;
    for (Int i = 0; i < n; ++i) xs.push_front(i);
    benchmark::DoNotOptimize(xs);
  }
}

void SeqSnoc(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    Seq<Int> xs;
    // snoc takes the sequence first and the element second, the reverse of cons. For n = 3 the
    // result reads 0, 1, 2.
    for (Int i = 0; i < n; ++i) xs = platform::seq::snoc(xs, i);
    benchmark::DoNotOptimize(xs);
  }
}

void DequeSnoc(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    std::deque<Int> xs;
    for (Int i = 0; i < n; ++i) xs.push_back(i);
    benchmark::DoNotOptimize(xs);
  }
}

void SeqFoldl(benchmark::State& state) {
  const Seq<Int> xs = seqOfLength(state.range(0));
  for (auto _ : state) {
    // The accumulator is the first argument of the combining function. The sum is 499500 for n =
    // 1000 and 499999500000 for n = 1000000, which no longer fits in 32 bits.
    Int sum = platform::foldlP([](Int acc, Int x) { return acc + x; }, Int{0}, xs);
    benchmark::DoNotOptimize(sum);
  }
}

void DequeFoldl(benchmark::State& state) {
  const std::deque<Int> xs = dequeOfLength(state.range(0));
  for (auto _ : state) {
    Int sum = 0;
    for (const Int x : xs) sum += x;
    benchmark::DoNotOptimize(sum);
  }
}

void SeqIndex(benchmark::State& state) {
  const Int n = state.range(0);
  const Seq<Int> xs = seqOfLength(n);
  const std::vector<Int> positions = randomPositions(n, lookups);
  for (auto _ : state) {
    Int sum = 0;
    // Summing makes the result depend on every read, so handing sum to DoNotOptimize keeps the
    // compiler from dropping any of them.
    for (const Int p : positions) sum += platform::seq::index(xs, p);
    benchmark::DoNotOptimize(sum);
  }
}

void DequeIndex(benchmark::State& state) {
  const Int n = state.range(0);
  const std::deque<Int> xs = dequeOfLength(n);
  const std::vector<Int> positions = randomPositions(n, lookups);
  for (auto _ : state) {
    Int sum = 0;
    for (const Int p : positions) sum += xs[static_cast<std::size_t>(p)];
    benchmark::DoNotOptimize(sum);
  }
}

void SeqSplitAt(benchmark::State& state) {
  const Int n = state.range(0);
  const Seq<Int> xs = seqOfLength(n);
  const std::vector<Int> positions = randomPositions(n, lookups);
  std::size_t k = 0;
  for (auto _ : state) {
    // xs is const and the halves come back as a new value, so each iteration splits the same full
    // sequence. k keeps counting across iterations, and the remainder returns it to the first
    // position after 1024 splits.
    auto halves = platform::seq::splitAt(positions[k++ % lookups], xs);
    benchmark::DoNotOptimize(halves);
  }
}

void DequeSplitAt(benchmark::State& state) {
  const Int n = state.range(0);
  const std::deque<Int> xs = dequeOfLength(n);
  const std::vector<Int> positions = randomPositions(n, lookups);
  std::size_t k = 0;
  for (auto _ : state) {
    // Positions lie in [0, n), so cut never reaches end() and after holds at least one element;
    // position 0 leaves before empty.
    const auto cut = xs.begin() + positions[k++ % lookups];
    // The two copies together cover all n elements wherever the cut lies: with n = 1000 and a cut
    // at 300, 300 elements go to before and 700 to after.
    std::deque<Int> before(xs.begin(), cut);
    std::deque<Int> after(cut, xs.end());
    benchmark::DoNotOptimize(before);
    benchmark::DoNotOptimize(after);
  }
}

void SeqSplitAtMiddle(benchmark::State& state) {
  const Int n = state.range(0);
  const Seq<Int> xs = seqOfLength(n);
  for (auto _ : state) {
    // A finger tree splits in time logarithmic in the distance to the nearer end, so the middle is
    // the dearest cut, while the random positions of SeqSplitAt mix in cheaper ones.
    auto halves = platform::seq::splitAt(n / 2, xs);
    benchmark::DoNotOptimize(halves);
  }
}

void DequeSplitAtMiddle(benchmark::State& state) {
  const Int n = state.range(0);
  const std::deque<Int> xs = dequeOfLength(n);
  for (auto _ : state) {
    const auto cut = xs.begin() + n / 2;
    std::deque<Int> before(xs.begin(), cut);
    std::deque<Int> after(cut, xs.end());
    benchmark::DoNotOptimize(before);
    benchmark::DoNotOptimize(after);
  }
}

void SeqAppend(benchmark::State& state) {
  const Int n = state.range(0);
  const Seq<Int> front = seqOfLength(n / 2);
  // Subtracting keeps the total at n for odd lengths too: 7 gives 3 and 4. Both halves count from
  // 0, so the joined values start again at 0 halfway.
  const Seq<Int> back = seqOfLength(n - n / 2);
  for (auto _ : state) {
    Seq<Int> joined = platform::seq::append(front, back);
    benchmark::DoNotOptimize(joined);
  }
}

void DequeAppend(benchmark::State& state) {
  const Int n = state.range(0);
  const std::deque<Int> front = dequeOfLength(n / 2);
  const std::deque<Int> back = dequeOfLength(n - n / 2);
  for (auto _ : state) {
    // front has to stay intact for the next iteration, so it is copied first and the copy is
    // extended.
    std::deque<Int> joined = front;
    joined.insert(joined.end(), back.begin(), back.end());
    benchmark::DoNotOptimize(joined);
  }
}

// ---- Vector and std::vector ----

constexpr auto element = [](Int i) { return i * 7 + 3; };

void VectorBuildKnownLength(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    // The elements are 3, 10, 17 and so on. The std::vector peer calls the same function, so both
    // sides do the same work per element.
    Vector<Int> v = platform::vector::generate(n, element);
    benchmark::DoNotOptimize(v);
  }
}

void StdVectorBuildKnownLength(benchmark::State& state) {
  const Int n = state.range(0);
  for (auto _ : state) {
    std::vector<Int> v;
    // Reserving up front gives one allocation, so no push_back in the loop has to move elements.
    v.reserve(static_cast<std::size_t>(n));
    for (Int i = 0; i < n; ++i) v.push_back(element(i));
    benchmark::DoNotOptimize(v);
  }
}

void VectorBuildFromList(benchmark::State& state) {
  const Int n = state.range(0);
  // The list is made once, before timing, and in the same way as in StdVectorBuildFromList, so
  // both walk the same elements.
  const platform::List<Int> xs = platform::toList(seqOfLength(n));
  for (auto _ : state) {
    Vector<Int> v = platform::vector::fromList(xs);
    benchmark::DoNotOptimize(v);
  }
}

void StdVectorBuildFromList(benchmark::State& state) {
  const Int n = state.range(0);
  const platform::List<Int> xs = platform::toList(seqOfLength(n));
  for (auto _ : state) {
    std::vector<Int> v;
    // There is no reserve here on purpose of the comparison: the length is treated as unknown, so
    // push_back reallocates as the vector grows.
    for (const Int x : xs) v.push_back(x);
    benchmark::DoNotOptimize(v);
  }
}

void VectorIndex(benchmark::State& state) {
  const Int n = state.range(0);
  const Vector<Int> v = platform::vector::generate(n, element);
  const std::vector<Int> positions = randomPositions(n, lookups);
  for (auto _ : state) {
    Int sum = 0;
    for (const Int p : positions) sum += v[p];
    benchmark::DoNotOptimize(sum);
  }
}

void StdVectorIndex(benchmark::State& state) {
  const Int n = state.range(0);
  std::vector<Int> v(static_cast<std::size_t>(n));
  // The same values that generate gives in VectorIndex, so for equal n both benchmarks compute the
  // same sum.
  for (Int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = element(i);
  const std::vector<Int> positions = randomPositions(n, lookups);
  for (auto _ : state) {
    Int sum = 0;
    for (const Int p : positions) sum += v[static_cast<std::size_t>(p)];
    benchmark::DoNotOptimize(sum);
  }
}

void VectorMap(benchmark::State& state) {
  const Int n = state.range(0);
  const Vector<Int> v = platform::vector::generate(n, element);
  for (auto _ : state) {
    // v is left as it was and a new array is returned: its first elements, 3 and 10, become 10 and
    // 31.
    Vector<Int> mapped = platform::fmap([](Int x) { return x * 3 + 1; }, v);
    benchmark::DoNotOptimize(mapped);
  }
}

void StdVectorMap(benchmark::State& state) {
  const Int n = state.range(0);
  std::vector<Int> v(static_cast<std::size_t>(n));
  for (Int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = element(i);
  for (auto _ : state) {
    std::vector<Int> mapped;
    // A map keeps the length, so the output can be allocated once at its final size.
    mapped.reserve(v.size());
    for (const Int x : v) mapped.push_back(x * 3 + 1);
    benchmark::DoNotOptimize(mapped);
  }
}

// A size added here must be positive, since randomPositions divides by it. The library appends the
// size to the reported name, as in SeqCons/1000.
void sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(100000)->Arg(1000000); }

BENCHMARK(SeqCons)->Apply(sizes);
BENCHMARK(DequeCons)->Apply(sizes);
BENCHMARK(SeqSnoc)->Apply(sizes);
BENCHMARK(DequeSnoc)->Apply(sizes);
BENCHMARK(SeqFoldl)->Apply(sizes);
BENCHMARK(DequeFoldl)->Apply(sizes);
BENCHMARK(SeqIndex)->Apply(sizes);
BENCHMARK(DequeIndex)->Apply(sizes);
BENCHMARK(SeqSplitAt)->Apply(sizes);
BENCHMARK(DequeSplitAt)->Apply(sizes);
BENCHMARK(SeqSplitAtMiddle)->Apply(sizes);
BENCHMARK(DequeSplitAtMiddle)->Apply(sizes);
BENCHMARK(SeqAppend)->Apply(sizes);
BENCHMARK(DequeAppend)->Apply(sizes);
BENCHMARK(VectorBuildKnownLength)->Apply(sizes);
BENCHMARK(StdVectorBuildKnownLength)->Apply(sizes);
BENCHMARK(VectorBuildFromList)->Apply(sizes);
BENCHMARK(StdVectorBuildFromList)->Apply(sizes);
BENCHMARK(VectorIndex)->Apply(sizes);
BENCHMARK(StdVectorIndex)->Apply(sizes);
BENCHMARK(VectorMap)->Apply(sizes);
BENCHMARK(StdVectorMap)->Apply(sizes);

}  // namespace

// Each pair puts the platform container first and its standard peer second. The names are plain
// strings that the compiler does not check against the registrations above, so renaming a
// benchmark means changing it here too.
int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv,
                              {{"SeqCons", "DequeCons"},
                               {"SeqSnoc", "DequeSnoc"},
                               {"SeqFoldl", "DequeFoldl"},
                               {"SeqIndex", "DequeIndex"},
                               {"SeqSplitAt", "DequeSplitAt"},
                               {"SeqSplitAtMiddle", "DequeSplitAtMiddle"},
                               {"SeqAppend", "DequeAppend"},
                               {"VectorBuildKnownLength", "StdVectorBuildKnownLength"},
                               {"VectorBuildFromList", "StdVectorBuildFromList"},
                               {"VectorIndex", "StdVectorIndex"},
                               {"VectorMap", "StdVectorMap"}});
}
