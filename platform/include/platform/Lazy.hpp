// Deferred values.
//
// `Lazy<T>` is either an evaluated value held inline (no allocation) or a handle to a shared,
// memoised cell holding a computation. `force()` runs the computation at most once, whatever
// the number of threads demanding it: one thread computes, the others wait for its result.
// A computation that throws fails the cell, and every later demand rethrows the same error.
// Demanding a cell from inside its own computation throws `NonTermination` ("<<loop>>")
// instead of deadlocking: on the same thread, and across threads, where a thread about to wait
// for a running cell first follows the cells their owners wait for; when that path comes back to
// itself, every thread on it would wait for ever, and it raises instead. A computation runs through
// `withStackRoom` (DeepRecursion.hpp), so chains of cells each demanding the next are forced as
// deep as memory allows; one interrupted by `StackExhausted` stays unevaluated, not failed. The computation is destroyed as soon as
// it has run, so a cell does not keep alive what it needed to compute its value.
//
// Identity: `ptrEq` is true only for two handles to the same cell. Evaluated inline values carry
// no identity (two of them are never `ptrEq`), as two separately built values are not the same
// object.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/DeepRecursion.hpp"
#include "platform/Error.hpp"

namespace platform {

namespace detail {

enum class CellState : std::uint8_t { Pending, Running, Done, Failed };

struct CellBase;

// What a thread forcing cells shows the others: the cell it waits for, if any. Records are
// never freed (a finished thread's record goes to the next thread), so a stale pointer to one
// stays readable.
struct ForcingThread {
  std::atomic<const CellBase*> waitingFor{nullptr};
};
// The calling thread's record.
ForcingThread& forcingThread();

// The state of a cell that other threads read to find wait cycles.
struct CellBase {
  std::atomic<CellState> state{CellState::Pending};
  std::atomic<ForcingThread*> owner{nullptr};  // the thread running the computation
};

// Waits until `cell` leaves Running, unless waiting would close a cycle of threads each waiting
// for a cell the next one runs: then throws NonTermination.
void waitForRunningCell(const CellBase& cell);

template <class T>
class LazyCell : private CellBase {
 public:
  LazyCell() = default;
  LazyCell(const LazyCell&) = delete;
  LazyCell& operator=(const LazyCell&) = delete;
  virtual ~LazyCell() = default;

  const T& force() {
    if (state.load(std::memory_order_acquire) == CellState::Done) return *value_;
    return forceSlow();
  }

  bool isEvaluated() const noexcept { return state.load(std::memory_order_acquire) == CellState::Done; }

  // Precondition: evaluated, and the caller holds the only handle to this cell.
  T& valueOfSoleOwner() noexcept { return *value_; }

 protected:
  virtual T compute() = 0;           // runs once
  virtual void release() noexcept = 0;  // drops the computation once it has run

 private:
  const T& forceSlow();
  void finish(CellState final) noexcept {
    owner.store(nullptr, std::memory_order_relaxed);
    state.store(final, std::memory_order_release);
    state.notify_all();
  }

  std::exception_ptr error_;
  std::optional<T> value_;
};

template <class T>
const T& LazyCell<T>::forceSlow() {
  for (;;) {
    switch (state.load(std::memory_order_acquire)) {
      case CellState::Done:
        return *value_;
      case CellState::Failed:
        std::rethrow_exception(error_);
      case CellState::Pending: {
        CellState expected = CellState::Pending;
        if (!state.compare_exchange_strong(expected, CellState::Running, std::memory_order_acq_rel)) continue;
        owner.store(&forcingThread());
        try {
          value_.emplace(withStackRoom([this] { return compute(); }));
        } catch (const StackExhausted&) {
          // Interrupted for want of stack, not failed: the cell keeps its computation and stays
          // unevaluated, so a later demand (or a waiting thread) computes it afresh.
          finish(CellState::Pending);
          throw;
        } catch (...) {
          error_ = std::current_exception();
          release();
          finish(CellState::Failed);
          throw;
        }
        release();
        finish(CellState::Done);
        return *value_;
      }
      case CellState::Running:
        waitForRunningCell(*this);
        break;
    }
  }
}

template <class T, class F>
class FunctionCell final : public LazyCell<T> {
 public:
  explicit FunctionCell(F f) : f_(std::move(f)) {}

 private:
  T compute() override { return T(std::invoke(*f_)); }
  void release() noexcept override { f_.reset(); }

  std::optional<F> f_;
};

}  // namespace detail

template <class T>
class Lazy {
 public:
  using value_type = T;

  // An evaluated value.
  Lazy(T value) : rep_(std::in_place_index<0>, std::move(value)) {}
  template <class U>
    requires(std::is_convertible_v<U, T> && !std::is_same_v<std::remove_cvref_t<U>, Lazy> &&
             !std::is_same_v<std::remove_cvref_t<U>, T>)
  Lazy(U&& value) : rep_(std::in_place_index<0>, T(std::forward<U>(value))) {}

  Lazy(const Lazy&) = default;
  Lazy(Lazy&&) = default;
  Lazy& operator=(Lazy other) noexcept(std::is_nothrow_move_constructible_v<T>) {
    rep_.swap(other.rep_);
    return *this;
  }
  // The last handle to a cell releases it through `releaseShared`, so that a chain of cells, each
  // computation holding the next cell, is freed in a loop rather than by nested destructors.
  ~Lazy() {
    if (auto* cell = std::get_if<1>(&rep_)) releaseShared(std::move(*cell));
  }

  // A deferred value: `compute()` runs on first demand, once.
  template <class F>
    requires std::is_invocable_v<F&>
  static Lazy defer(F compute) {
    using Cell = detail::FunctionCell<T, F>;
    return Lazy(std::shared_ptr<detail::LazyCell<T>>(std::make_shared<Cell>(std::move(compute))));
  }

  const T& force() const {
    if (const T* value = std::get_if<0>(&rep_)) return *value;
    return (*std::get_if<1>(&rep_))->force();
  }

  bool isEvaluated() const noexcept { return rep_.index() == 0 || (*std::get_if<1>(&rep_))->isEvaluated(); }

  // When the value is computed and this handle is its only owner (so nobody can observe it),
  // moves the value into `out` and returns true; otherwise leaves both alone and returns false.
  // Destructors of long chains use it to unlink their links one at a time instead of recursing.
  bool takeIfSoleOwner(T& out) noexcept(std::is_nothrow_move_assignable_v<T>) {
    if (T* value = std::get_if<0>(&rep_)) {
      out = std::move(*value);
      return true;
    }
    auto& cell = *std::get_if<1>(&rep_);
    if (cell.use_count() != 1 || !cell->isEvaluated()) return false;
    // Pairs with the release of the other handles' reference drops: their reads of the value
    // happen before our move.
    std::atomic_thread_fence(std::memory_order_acquire);
    out = std::move(cell->valueOfSoleOwner());
    return true;
  }

  friend bool ptrEq(const Lazy& a, const Lazy& b) noexcept {
    const auto* cellA = std::get_if<1>(&a.rep_);
    const auto* cellB = std::get_if<1>(&b.rep_);
    return cellA && cellB && *cellA == *cellB;
  }

 private:
  explicit Lazy(std::shared_ptr<detail::LazyCell<T>> cell) : rep_(std::in_place_index<1>, std::move(cell)) {}

  std::variant<T, std::shared_ptr<detail::LazyCell<T>>> rep_;
};

// `defer(f)`: the deferred result of `f()`.
template <class F>
  requires std::is_invocable_v<F&>
Lazy<std::decay_t<std::invoke_result_t<F&>>> defer(F compute) {
  return Lazy<std::decay_t<std::invoke_result_t<F&>>>::defer(std::move(compute));
}

// `force(x)`: the value of a deferred value, or the value itself for an evaluated type.
template <class T>
const T& force(const Lazy<T>& x) {
  return x.force();
}

}  // namespace platform
