// The cost of deferral: building and forcing Lazy<Int> (evaluated and deferred) against a plain
// integer, and a deferred cell's life (making, first forcing, copying its handle, forcing it once
// evaluated) against a minimal once-cell: a `shared_ptr` to an atomic state, the computation and
// the value, whose first demand runs the computation and wakes any waiters.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "common/ratio.hpp"
#include "platform/Int.hpp"
#include "platform/Lazy.hpp"

namespace {

using platform::Int;

template <class T, class F>
class OnceCell {
 public:
  explicit OnceCell(F compute) : cell_(std::make_shared<Cell>(std::move(compute))) {}

  const T& force() const {
    Cell& cell = *cell_;
    if (cell.state.load(std::memory_order_acquire) == done) [[likely]] return *cell.value;
    std::uint8_t expected = pending;
    if (cell.state.compare_exchange_strong(expected, running, std::memory_order_acq_rel)) {
      cell.value.emplace((*cell.compute)());
      cell.compute.reset();
      cell.state.store(done, std::memory_order_release);
      cell.state.notify_all();
    } else {
      cell.state.wait(running, std::memory_order_acquire);
    }
    return *cell.value;
  }

 private:
  static constexpr std::uint8_t pending = 0, running = 1, done = 2;
  struct Cell {
    explicit Cell(F f) : compute(std::move(f)) {}
    std::atomic<std::uint8_t> state{pending};
    std::optional<F> compute;
    std::optional<T> value;
  };
  std::shared_ptr<Cell> cell_;
};

template <class F>
OnceCell<std::invoke_result_t<F&>, F> onceCell(F compute) {
  return OnceCell<std::invoke_result_t<F&>, F>(std::move(compute));
}

void PlainInt(benchmark::State& state) {
  Int seed = 1;
  for (auto _ : state) {
    Int value = seed * 3 + 1;
    benchmark::DoNotOptimize(value);
    seed = value & 0xff;
  }
}
BENCHMARK(PlainInt);

void EvaluatedLazyInt(benchmark::State& state) {
  Int seed = 1;
  for (auto _ : state) {
    platform::Lazy<Int> value(seed * 3 + 1);
    benchmark::DoNotOptimize(value.force());
    seed = value.force() & 0xff;
  }
}
BENCHMARK(EvaluatedLazyInt);

// Making a deferred value, forcing it once and dropping it.
void DeferredLazyInt(benchmark::State& state) {
  Int seed = 1;
  for (auto _ : state) {
    auto value = platform::defer([seed] { return seed * 3 + 1; });
    benchmark::DoNotOptimize(value.force());
    seed = value.force() & 0xff;
  }
}
BENCHMARK(DeferredLazyInt);

void DeferredOnceCellInt(benchmark::State& state) {
  Int seed = 1;
  for (auto _ : state) {
    auto value = onceCell([seed] { return seed * 3 + 1; });
    benchmark::DoNotOptimize(value.force());
    seed = value.force() & 0xff;
  }
}
BENCHMARK(DeferredOnceCellInt);

// Copying a handle to a cell and dropping the copy.
template <class Handle>
void copyHandles(benchmark::State& state, const Handle& original) {
  for (auto _ : state) {
    Handle copy = original;
    benchmark::DoNotOptimize(copy);
  }
}

void CopyLazyHandle(benchmark::State& state) {
  copyHandles(state, platform::defer([] { return Int{1}; }));
}
BENCHMARK(CopyLazyHandle);

void CopyOnceCellHandle(benchmark::State& state) {
  copyHandles(state, onceCell([] { return Int{1}; }));
}
BENCHMARK(CopyOnceCellHandle);

// Forcing a cell already evaluated, against reading an integer through a pointer.
template <class Handle>
void forceEvaluated(benchmark::State& state, const Handle& handle) {
  handle.force();
  Int sum = 0;
  for (auto _ : state) {
    const Handle* forced = &handle;
    benchmark::DoNotOptimize(forced);
    sum += forced->force();
  }
  benchmark::DoNotOptimize(sum);
}

void ForceEvaluatedLazy(benchmark::State& state) {
  forceEvaluated(state, platform::defer([] { return Int{1}; }));
}
BENCHMARK(ForceEvaluatedLazy);

void ForceEvaluatedOnceCell(benchmark::State& state) {
  forceEvaluated(state, onceCell([] { return Int{1}; }));
}
BENCHMARK(ForceEvaluatedOnceCell);

void ReadIntThroughPointer(benchmark::State& state) {
  const auto value = std::make_shared<Int>(1);
  Int sum = 0;
  for (auto _ : state) {
    const Int* read = value.get();
    benchmark::DoNotOptimize(read);
    sum += *read;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(ReadIntThroughPointer);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv,
                              {{"EvaluatedLazyInt", "PlainInt"},
                               {"DeferredLazyInt", "PlainInt"},
                               {"DeferredLazyInt", "DeferredOnceCellInt"},
                               {"CopyLazyHandle", "CopyOnceCellHandle"},
                               {"ForceEvaluatedLazy", "ForceEvaluatedOnceCell"},
                               {"ForceEvaluatedLazy", "ReadIntThroughPointer"}});
}
