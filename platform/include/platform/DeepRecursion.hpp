// Recursion as deep as memory allows, and releasing long chains of shared nodes in a loop.
//
// `withStackRoom(f)` calls `f()` and returns its result. When the stack the calling thread runs
// on has less than `stackRedZone` bytes left, it first switches the thread to a fresh stack
// segment of `stackSegmentSize` bytes, runs `f` there and switches back; the thread stays the
// same, so thread-local state (such as the re-entry detection of deferred values) is unaffected.
// An exception `f` throws is caught on the segment and rethrown after switching back. A
// recursion whose every level (or every few levels using less than the red zone between them)
// goes through `withStackRoom` therefore runs until memory runs out instead of overflowing the
// stack. The check is a compare of the frame address against a thread-local limit; a switch costs
// two context switches and, unless the thread keeps a segment cached, a map and an unmap.
//
// When no segment can be had (the mapping fails, or the thread already holds
// `maxStackSegments()` segments), `withStackRoom` throws `StackExhausted`, an `ErrorCall` with
// the fixed text of `stackExhaustedMessage`. Deferred values interrupted by it stay unevaluated.
//
// `releaseShared(p)` drops a shared handle. When it is the last one and another release is
// already running on this thread, the object's destruction is queued and run by that outer
// release after its own object is gone: destructors of chains (a deferred value whose
// computation holds the previous one, and so on) then run one after another instead of nested.
// `releaseLastReference(object, destroy)` is the same for an object that counts its own
// references: the holder of the last one calls it instead of `destroy(object)`. And
// `destroyNested(object, destroy)` destroys at once while the stack has room, queueing only
// beyond: for objects that may hold objects like them, nested deeper than the stack allows.
// The counted handle of Containers/Shared.hpp frees its nodes through either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/Error.hpp"
#include "platform/Sanitizers.hpp"

namespace platform {

// Stack left below which `withStackRoom` moves to a fresh segment. Code between two checks (and
// the unwinding of an exception) must fit in it.
inline constexpr std::size_t stackRedZone = std::size_t{256} << 10;
// The size of a fresh segment's stack (mapped on demand, in 2 MB pages where the kernel grants
// them, so only the pages used take memory).
// AddressSanitizer clears the shadow of the used part of the current stack at every throw, so
// its builds use smaller segments: a walk that throws at each level then clears at most a few
// megabytes' shadow a throw, not up to 64 MB's.
#ifdef PLATFORM_ADDRESS_SANITIZER
inline constexpr std::size_t stackSegmentSize = std::size_t{4} << 20;
#else
inline constexpr std::size_t stackSegmentSize = std::size_t{64} << 20;
#endif

inline constexpr const char* stackExhaustedMessage =
    "stack overflow: no memory left for a further stack segment";

class StackExhausted : public ErrorCall {
 public:
  StackExhausted();
};

// The most segments one thread may hold at once; by default as many as fit in four fifths of
// the machine's physical memory (the bound keeps an endless recursion from exhausting the
// machine). Setting it affects the calling thread only.
std::size_t maxStackSegments() noexcept;
void setMaxStackSegments(std::size_t count) noexcept;

namespace detail {

// The lowest frame address at which the current stack still has `stackRedZone` bytes left; the
// maximum value until the thread's stack bounds are known.
constinit extern thread_local std::uintptr_t stackRoomLimit;

// Runs `body(context)` on a fresh segment and returns after it; rethrows what it threw.
void runOnFreshSegment(void (*body)(void*), void* context);
// Learns the thread's stack bounds; returns true when the current stack is below the limit.
bool stackIsLow() noexcept;

inline bool hasStackRoom() noexcept {
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) > stackRoomLimit;
}

// Whether the current stack has `stackRedZone` bytes left; the first call on a thread learns
// its stack bounds.
inline bool stackHasRoom() noexcept { return hasStackRoom() || !stackIsLow(); }

void releaseSharedSlow(std::shared_ptr<const void> last) noexcept;

// `f()` on a fresh segment, its result (or exception) carried back. Out of line and cold, so that
// the check in front of it is all a caller's hot path holds.
template <class F>
[[gnu::noinline, gnu::cold]] decltype(auto) callOnFreshSegment(F& f) {
  using R = std::invoke_result_t<F&>;
  if constexpr (std::is_void_v<R>) {
    runOnFreshSegment([](void* context) { (*static_cast<F*>(context))(); }, static_cast<void*>(&f));
  } else {
    struct Job {
      F* f;
      std::optional<std::conditional_t<std::is_reference_v<R>, std::remove_reference_t<R>*, R>> result;
    } job{&f, std::nullopt};
    runOnFreshSegment(
        [](void* context) {
          Job& j = *static_cast<Job*>(context);
          if constexpr (std::is_reference_v<R>) {
            j.result.emplace(&(*j.f)());
          } else {
            j.result.emplace((*j.f)());
          }
        },
        static_cast<void*>(&job));
    if constexpr (std::is_reference_v<R>) {
      return static_cast<R>(**job.result);
    } else {
      return R(std::move(*job.result));
    }
  }
}

}  // namespace detail

template <class F>
decltype(auto) withStackRoom(F&& f) {
  if (detail::stackHasRoom()) [[likely]] {
    return f();
  }
  return detail::callOnFreshSegment(f);
}

// A body run on a stack segment of its own that can pause in the middle (`pause()`, called from
// inside it) and be resumed later where it paused. `resume()` runs the body until it pauses or
// ends and returns true once it has ended; an exception the body throws ends it and is rethrown
// by that `resume`. The segment is mapped on first resume and unmapped by the destructor; it is
// the run's own, not one of the thread's segments (`maxStackSegments`), and recursion inside the
// body still moves to the thread's segments through `withStackRoom`. A body should not be left
// paused: destroying the run then frees the segment without running the destructors of what
// the body holds (a user first makes the body end, by resuming it with a reason to finish).
// Resuming on another thread than the one the body paused on is allowed when the body paused
// outside any nested `withStackRoom` switch.
class PausableRun {
 public:
  explicit PausableRun(std::function<void()> body);
  ~PausableRun();
  PausableRun(const PausableRun&) = delete;
  PausableRun& operator=(const PausableRun&) = delete;

  bool resume();
  bool paused() const noexcept;
  // From inside the body: back to the caller of `resume`, until the next `resume`.
  void pause();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// `destroy(object)`, or queued behind the release already running on this thread; see the top
// of this header.
void releaseLastReference(void* object, void (*destroy)(void*) noexcept) noexcept;

// `destroy(object)` at once while the stack has room, else as `releaseLastReference`. Unlike
// queueing every release, it keeps the order and memory of shallow destructions.
inline void destroyNested(void* object, void (*destroy)(void*) noexcept) noexcept {
  if (detail::stackHasRoom()) [[likely]] {
    destroy(object);
  } else {
    releaseLastReference(object, destroy);
  }
}

// Drops `p`; see the top of this header.
template <class T>
void releaseShared(std::shared_ptr<T>&& p) noexcept {
  if (p && p.use_count() == 1) {
    detail::releaseSharedSlow(std::shared_ptr<const void>(std::move(p)));
  } else {
    p.reset();
  }
}

}  // namespace platform
