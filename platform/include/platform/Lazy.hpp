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
// Layout: a handle is the value or a pointer to the cell, plus a flag saying which (16 bytes for
// a `Lazy<Int>`). A cell is one allocation counting its own references: a virtual table
// pointer, one state word, the count, then the value or the error (never both, so they share
// their bytes) and the computation (alive until it has run). The state word holds, while the
// cell runs, the running thread's record too, so the threads looking for wait cycles read state
// and owner at once.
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
#include <new>
#include <type_traits>
#include <utility>

#include "platform/DeepRecursion.hpp"
#include "platform/Error.hpp"
#include "platform/detail/SingleThreaded.hpp"

namespace platform {

namespace detail {

struct CellBase;

// What a thread forcing cells shows the others: the cell it waits for, if any. Records are
// never freed (a finished thread's record goes to the next thread), so a stale pointer to one
// stays readable.
struct ForcingThread {
  std::atomic<const CellBase*> waitingFor{nullptr};
};
// The calling thread's record, once it has one (read on every first demand of a cell).
constinit extern thread_local ForcingThread* currentForcingThread;
ForcingThread& takeForcingRecord();
// The calling thread's record.
inline ForcingThread& forcingThread() {
  if (ForcingThread* record = currentForcingThread) [[likely]] return *record;
  return takeForcingRecord();
}

// A cell's state word. The low two bits are the state; a running cell's word also holds the
// address of its owner's record (records are aligned to 8 bytes, so their low three bits are
// free) and, once another thread waits for it, the `cellWaitedFor` bit.
enum class CellState : std::uintptr_t { Pending = 0, Done = 1, Failed = 2, Running = 3 };
inline constexpr std::uintptr_t cellStateBits = 3;
inline constexpr std::uintptr_t cellWaitedFor = 4;
static_assert(alignof(ForcingThread) >= 8);

inline CellState stateOf(std::uintptr_t word) noexcept { return CellState(word & cellStateBits); }
inline ForcingThread* ownerOf(std::uintptr_t word) noexcept {
  return reinterpret_cast<ForcingThread*>(word & ~(cellStateBits | cellWaitedFor));
}
inline std::uintptr_t runningWord(ForcingThread& owner) noexcept {
  return reinterpret_cast<std::uintptr_t>(&owner) | std::uintptr_t(CellState::Running);
}

// What every cell has, whatever its value type: what other threads read to find wait cycles,
// and the count of handles.
struct CellBase {
  std::atomic<std::uintptr_t> word{std::uintptr_t(CellState::Pending)};
  std::atomic<std::uint32_t> references{1};
  // Set by a cell whose computation has nothing to destroy, and so holds no further cells.
  bool computationOwnsNothing = false;

  CellState state(std::memory_order order = std::memory_order_acquire) const noexcept {
    return stateOf(word.load(order));
  }
  // Leaves the running state for `final` (pending, done or failed), waking the threads waiting.
  void finish(CellState final) noexcept {
    if (word.exchange(std::uintptr_t(final)) & cellWaitedFor) word.notify_all();
  }
};

// Waits until `cell`, seen running, changes state, unless waiting would close a cycle of
// threads each waiting for a cell the next one runs: then throws NonTermination.
void waitForRunningCell(CellBase& cell);

template <class T>
class LazyCell : public CellBase {
 public:
  LazyCell(const LazyCell&) = delete;
  LazyCell& operator=(const LazyCell&) = delete;

  // A done cell's word is the state alone.
  const T& force() {
    if (word.load(std::memory_order_acquire) == std::uintptr_t(CellState::Done)) [[likely]] return value_;
    return forceSlow();
  }

  bool isEvaluated() const noexcept { return state() == CellState::Done; }

  // Precondition: evaluated, and the caller holds the only handle to this cell.
  T& valueOfSoleOwner() noexcept { return value_; }

  void retain() noexcept {
    if (singleThreaded()) {
      references.store(references.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    } else {
      references.fetch_add(1, std::memory_order_relaxed);
    }
  }
  // Drops one reference. The last one destroys the cell through `releaseLastReference`, so that
  // a chain of cells, each computation holding the next cell, is freed in a loop; a cell holding
  // a value with nothing to destroy, or not yet run and with a computation that owns nothing,
  // is freed at once.
  void drop() noexcept {
    // With a count of one the caller holds the only reference: no other thread can take one.
    if (const std::uint32_t count = references.load(std::memory_order_acquire); count != 1) {
      if (singleThreaded()) {
        references.store(count - 1, std::memory_order_relaxed);
        return;
      }
      if (references.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    }
    const CellState last = state(std::memory_order_relaxed);
    if (std::is_trivially_destructible_v<T> &&
        (last == CellState::Done || (last == CellState::Pending && computationOwnsNothing))) {
      delete this;
    } else {
      releaseLastReference(this, [](void* cell) noexcept { delete static_cast<LazyCell*>(cell); });
    }
  }

 protected:
  LazyCell() noexcept {}
  virtual ~LazyCell() {
    switch (state(std::memory_order_relaxed)) {
      case CellState::Done:
        value_.~T();
        break;
      case CellState::Failed:
        error_.~exception_ptr();
        break;
      default:
        break;
    }
  }

  virtual T compute() = 0;              // runs once
  virtual void release() noexcept = 0;  // destroys the computation once it has run

 private:
  const T& forceSlow();

  union {
    T value_;                   // when done
    std::exception_ptr error_;  // when failed
  };
};

template <class T>
const T& LazyCell<T>::forceSlow() {
  for (;;) {
    const std::uintptr_t seen = word.load(std::memory_order_acquire);
    switch (stateOf(seen)) {
      case CellState::Done:
        return value_;
      case CellState::Failed:
        std::rethrow_exception(error_);
      case CellState::Pending: {
        std::uintptr_t expected = seen;
        if (!word.compare_exchange_strong(expected, runningWord(forcingThread()))) continue;
        try {
          ::new (static_cast<void*>(&value_)) T(withStackRoom([this] { return compute(); }));
        } catch (const StackExhausted&) {
          // Interrupted for want of stack, not failed: the cell keeps its computation and stays
          // unevaluated, so a later demand (or a waiting thread) computes it afresh.
          finish(CellState::Pending);
          throw;
        } catch (...) {
          ::new (static_cast<void*>(&error_)) std::exception_ptr(std::current_exception());
          release();
          finish(CellState::Failed);
          throw;
        }
        release();
        finish(CellState::Done);
        return value_;
      }
      case CellState::Running:
        waitForRunningCell(*this);
        break;
    }
  }
}

// The computation lives while the cell is pending or running.
template <class T, class F>
class FunctionCell final : public LazyCell<T> {
 public:
  explicit FunctionCell(F f) : f_(std::move(f)) { this->computationOwnsNothing = std::is_trivially_destructible_v<F>; }
  ~FunctionCell() override {
    if (this->state(std::memory_order_relaxed) == CellState::Pending) f_.~F();
  }

 private:
  T compute() override { return T(std::invoke(f_)); }
  void release() noexcept override { f_.~F(); }

  union {
    F f_;
  };
};

}  // namespace detail

template <class T>
class Lazy {
 public:
  using value_type = T;

  // An evaluated value.
  Lazy(T value) : value_(std::move(value)), isCell_(false) {}
  template <class U>
    requires(std::is_convertible_v<U, T> && !std::is_same_v<std::remove_cvref_t<U>, Lazy> &&
             !std::is_same_v<std::remove_cvref_t<U>, T>)
  Lazy(U&& value) : value_(T(std::forward<U>(value))), isCell_(false) {}

  Lazy(const Lazy& other) noexcept(std::is_nothrow_copy_constructible_v<T>) : isCell_(other.isCell_) {
    if (isCell_) {
      cell_ = other.cell_;
      if (cell_) cell_->retain();
    } else {
      ::new (static_cast<void*>(&value_)) T(other.value_);
    }
  }
  // A moved-from handle to a cell holds no cell: it may only be destroyed or assigned to.
  Lazy(Lazy&& other) noexcept(std::is_nothrow_move_constructible_v<T>) : isCell_(other.isCell_) {
    if (isCell_) {
      cell_ = std::exchange(other.cell_, nullptr);
    } else {
      ::new (static_cast<void*>(&value_)) T(std::move(other.value_));
    }
  }
  Lazy& operator=(Lazy other) noexcept(std::is_nothrow_move_constructible_v<T>) {
    swap(other);
    return *this;
  }
  ~Lazy() {
    if (!isCell_) {
      value_.~T();
    } else if (cell_) {
      cell_->drop();
    }
  }

  // A deferred value: `compute()` runs on first demand, once.
  template <class F>
    requires std::is_invocable_v<F&>
  static Lazy defer(F compute) {
    return Lazy(AdoptCell{}, new detail::FunctionCell<T, F>(std::move(compute)));
  }

  const T& force() const {
    if (!isCell_) return value_;
    return cell_->force();
  }

  bool isEvaluated() const noexcept { return !isCell_ || cell_->isEvaluated(); }

  // When the value is computed and this handle is its only owner (so nobody can observe it),
  // moves the value into `out` and returns true; otherwise leaves both alone and returns false.
  // Destructors of long chains use it to unlink their links one at a time instead of recursing.
  bool takeIfSoleOwner(T& out) noexcept(std::is_nothrow_move_assignable_v<T>) {
    if (!isCell_) {
      out = std::move(value_);
      return true;
    }
    // The acquire load pairs with the release of the other handles' reference drops: their reads
    // of the value happen before our move.
    if (!cell_ || cell_->references.load(std::memory_order_acquire) != 1 || !cell_->isEvaluated()) return false;
    out = std::move(cell_->valueOfSoleOwner());
    return true;
  }

  friend bool ptrEq(const Lazy& a, const Lazy& b) noexcept { return a.isCell_ && b.isCell_ && a.cell_ == b.cell_; }

 private:
  // Adopts the cell's first reference. (The tag keeps the converting constructor, which takes a
  // pointer for a `Lazy<bool>`, out of the way.)
  struct AdoptCell {};
  Lazy(AdoptCell, detail::LazyCell<T>* cell) noexcept : cell_(cell), isCell_(true) {}

  void swap(Lazy& other) noexcept(std::is_nothrow_move_constructible_v<T>) {
    if (!isCell_ && !other.isCell_) {
      using std::swap;
      swap(value_, other.value_);
    } else if (isCell_ && other.isCell_) {
      std::swap(cell_, other.cell_);
    } else if (isCell_) {
      other.swap(*this);
    } else {
      // This one holds a value, the other a cell.
      T value(std::move(value_));
      value_.~T();
      cell_ = std::exchange(other.cell_, nullptr);
      isCell_ = true;
      if constexpr (std::is_nothrow_move_constructible_v<T>) {
        ::new (static_cast<void*>(&other.value_)) T(std::move(value));
      } else {
        try {
          ::new (static_cast<void*>(&other.value_)) T(std::move(value));
        } catch (...) {
          other.cell_ = nullptr;  // left holding no cell
          throw;
        }
      }
      other.isCell_ = false;
    }
  }

  union {
    T value_;                     // when !isCell_
    detail::LazyCell<T>* cell_;  // when isCell_; null in a moved-from handle
  };
  bool isCell_;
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

namespace detail {
template <class X>
struct UndeferredImpl {
  using type = X;
};
template <class T>
struct UndeferredImpl<Lazy<T>> {
  using type = T;
};
}  // namespace detail

// Undeferred<X>: the type of the value of an operand given plain or deferred: T for a Lazy<T>,
// X itself for any other type (X is taken as it is: strip references and const first).
template <class X>
using Undeferred = typename detail::UndeferredImpl<X>::type;

// isLazy<X>: whether X is a Lazy<T>.
template <class X>
inline constexpr bool isLazy = false;
template <class T>
inline constexpr bool isLazy<Lazy<T>> = true;

}  // namespace platform
