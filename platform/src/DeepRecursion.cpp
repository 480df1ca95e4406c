#include "platform/DeepRecursion.hpp"

#include <pthread.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <new>

#ifdef PLATFORM_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
// AddressSanitizer's switch between fake frames (which catch a use of a returned frame's locals)
// and real ones; instrumented code reads it at every entry.
extern "C" int __asan_option_detect_stack_use_after_return;
#endif

namespace platform {

StackExhausted::StackExhausted() : ErrorCall(stackExhaustedMessage) {}

namespace detail {
constinit thread_local std::uintptr_t stackRoomLimit = UINTPTR_MAX;
}  // namespace detail

namespace {

std::size_t pageSize() {
  static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

std::size_t defaultMaxStackSegments() {
  static const std::size_t count = [] {
    const long pages = sysconf(_SC_PHYS_PAGES);
    if (pages <= 0) return SIZE_MAX;
    const double usable = static_cast<double>(pages) * static_cast<double>(pageSize()) * 0.8;
    return std::max<std::size_t>(1, static_cast<std::size_t>(usable / static_cast<double>(stackSegmentSize)));
  }();
  return count;
}

// Transparent huge pages, where the kernel gives them to regions that ask (MADV_HUGEPAGE), are
// this large on the machines we run on. A deep walk then faults once per 2 MB of stack instead of
// once per 4 KB page; under a virtual machine each fault costs microseconds.
constexpr std::size_t hugePageSize = std::size_t{2} << 20;

}  // namespace

namespace detail {

// A stack of `stackSegmentSize` bytes starting at a huge-page boundary, with an inaccessible
// guard page just below it. Not file-local: `PausableRun::State` holds one.
struct StackSegment {
  char* base = nullptr;  // the guard page

  char* stackBottom() const { return base + pageSize(); }
  static std::size_t stackSize() { return stackSegmentSize; }
  static std::size_t mappingSize() { return pageSize() + stackSegmentSize; }
};

}  // namespace detail

namespace {

using Segment = detail::StackSegment;

void unmap(Segment segment) noexcept { munmap(segment.base, Segment::mappingSize()); }

struct ThreadStacks {
  bool boundsKnown = false;
  std::size_t segmentsInUse = 0;
  std::size_t maxSegments = defaultMaxStackSegments();
  Segment cached;  // one released segment, kept for the next switch

  ThreadStacks() = default;
  ThreadStacks(const ThreadStacks&) = delete;
  ThreadStacks& operator=(const ThreadStacks&) = delete;
  ~ThreadStacks() {
    if (cached.base) unmap(cached);
  }
};

thread_local ThreadStacks threadStacks;

// Maps a segment with a huge page to spare, so that its stack can start on a boundary, then
// unmaps what lies before the guard page and after the stack.
Segment mapSegment() {
  const std::size_t length = Segment::mappingSize() + hugePageSize;
  void* mapping = mmap(nullptr, length, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (mapping == MAP_FAILED) throw StackExhausted();
  const auto start = reinterpret_cast<std::uintptr_t>(mapping);
  const std::uintptr_t stack = (start + pageSize() + hugePageSize - 1) & ~(hugePageSize - 1);
  const Segment segment{reinterpret_cast<char*>(stack - pageSize())};
  const std::size_t head = static_cast<std::size_t>(segment.base - static_cast<char*>(mapping));
  if (head > 0) munmap(mapping, head);
  munmap(segment.base + Segment::mappingSize(), length - head - Segment::mappingSize());
  if (mprotect(segment.base, pageSize(), PROT_NONE) != 0) {
    unmap(segment);
    throw StackExhausted();
  }
  madvise(segment.stackBottom(), Segment::stackSize(), MADV_HUGEPAGE);  // a hint: may be refused
  return segment;
}

[[gnu::noinline]] Segment acquireSegment() {
  ThreadStacks& stacks = threadStacks;
  if (stacks.segmentsInUse >= stacks.maxSegments) throw StackExhausted();
  Segment segment = std::exchange(stacks.cached, Segment{});
  if (!segment.base) segment = mapSegment();
  ++stacks.segmentsInUse;
  return segment;
}

void releaseSegment(Segment segment) noexcept {
  ThreadStacks& stacks = threadStacks;
  --stacks.segmentsInUse;
  if (stacks.cached.base) {
    unmap(segment);
  } else {
    stacks.cached = segment;
  }
}

// One run of a body on a segment: what the segment's entry needs and what it hands back.
struct SegmentRun {
  void (*body)(void*);
  void* context;
  std::exception_ptr error;
  ucontext_t caller;
  ucontext_t callee;
  void* callerFakeStack = nullptr;
  const void* callerStackBottom = nullptr;
  std::size_t callerStackSize = 0;
};

// The run the next segment entry picks up (set just before each switch).
constinit thread_local SegmentRun* startingRun = nullptr;

[[gnu::noinline]] void runBody(SegmentRun& run) noexcept {
  try {
    run.body(run.context);
  } catch (...) {
    run.error = std::current_exception();
  }
}

void segmentEntry() {
  SegmentRun& run = *startingRun;
#ifdef PLATFORM_ADDRESS_SANITIZER
  __sanitizer_finish_switch_fiber(nullptr, &run.callerStackBottom, &run.callerStackSize);
#endif
  runBody(run);
#ifdef PLATFORM_ADDRESS_SANITIZER
  // The segment's frames end here: its fake stack is released.
  __sanitizer_start_switch_fiber(nullptr, run.callerStackBottom, run.callerStackSize);
#endif
  setcontext(&run.caller);
  std::abort();  // setcontext returns only on failure
}

}  // namespace

std::size_t maxStackSegments() noexcept { return threadStacks.maxSegments; }

void setMaxStackSegments(std::size_t count) noexcept { threadStacks.maxSegments = count; }

namespace detail {

bool stackIsLow() noexcept {
  ThreadStacks& stacks = threadStacks;
  if (!stacks.boundsKnown) {
    stacks.boundsKnown = true;
    std::uintptr_t limit = 0;  // unknown bounds: never switch
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
      void* lowest = nullptr;
      std::size_t size = 0;
      // A stack of less than twice the red zone keeps half of itself in reserve instead, so that
      // a thread with a small stack still switches only when deep, not at every check.
      if (pthread_attr_getstack(&attributes, &lowest, &size) == 0) {
        limit = reinterpret_cast<std::uintptr_t>(lowest) + std::min(stackRedZone, size / 2);
      }
      pthread_attr_destroy(&attributes);
    }
    stackRoomLimit = limit;
  }
  return !hasStackRoom();
}

void runOnFreshSegment(void (*body)(void*), void* context) {
  const Segment segment = acquireSegment();
  SegmentRun run{body, context, nullptr, {}, {}};
  getcontext(&run.callee);
  run.callee.uc_stack.ss_sp = segment.stackBottom();
  run.callee.uc_stack.ss_size = segment.stackSize();
  run.callee.uc_link = nullptr;
  makecontext(&run.callee, segmentEntry, 0);

  const std::uintptr_t outerLimit = stackRoomLimit;
  stackRoomLimit = reinterpret_cast<std::uintptr_t>(segment.stackBottom()) + stackRedZone;
  startingRun = &run;
#ifdef PLATFORM_ADDRESS_SANITIZER
  // Frames on a segment are real frames: with fake ones, each segment gets a fake stack of its
  // own, as large as the segment, which the sanitizer searches on every call once it fills and
  // unmaps at the switch back; a walk thousands of levels deep then spends most of its time
  // there. Frames off the segments, where every other walk runs, keep the check.
  const int fakeFrames = std::exchange(__asan_option_detect_stack_use_after_return, 0);
  __sanitizer_start_switch_fiber(&run.callerFakeStack, segment.stackBottom(), segment.stackSize());
#endif
  swapcontext(&run.caller, &run.callee);
#ifdef PLATFORM_ADDRESS_SANITIZER
  __sanitizer_finish_switch_fiber(run.callerFakeStack, nullptr, nullptr);
  __asan_option_detect_stack_use_after_return = fakeFrames;
#endif
  stackRoomLimit = outerLimit;
  releaseSegment(segment);
  if (run.error) std::rethrow_exception(run.error);
}

namespace {

// The pausable run the next entry picks up (set just before its first switch).
constinit thread_local void* startingPausable = nullptr;

}  // namespace

}  // namespace detail

struct PausableRun::State {
  std::function<void()> body;
  Segment segment;
  bool started = false;
  bool ended = false;
  std::exception_ptr error;
  ucontext_t caller;
  ucontext_t callee;
  std::uintptr_t callerLimit = 0;
  std::uintptr_t bodyLimit = 0;  // the body's stack-room limit where it paused
  void* callerFakeStack = nullptr;
  void* bodyFakeStack = nullptr;
  const void* callerStackBottom = nullptr;
  std::size_t callerStackSize = 0;

  [[gnu::noinline]] void runBody() noexcept {
    try {
      body();
    } catch (...) {
      error = std::current_exception();
    }
    body = nullptr;
  }

  static void entry() {
    State& state = *static_cast<State*>(detail::startingPausable);
#ifdef PLATFORM_ADDRESS_SANITIZER
    __sanitizer_finish_switch_fiber(nullptr, &state.callerStackBottom, &state.callerStackSize);
#endif
    state.runBody();
    state.ended = true;
#ifdef PLATFORM_ADDRESS_SANITIZER
    __sanitizer_start_switch_fiber(nullptr, state.callerStackBottom, state.callerStackSize);
#endif
    setcontext(&state.caller);
    std::abort();  // setcontext returns only on failure
  }
};

PausableRun::PausableRun(std::function<void()> body) : state_(std::make_unique<State>()) {
  state_->body = std::move(body);
}

PausableRun::~PausableRun() {
  if (state_->segment.base) unmap(state_->segment);
}

bool PausableRun::paused() const noexcept { return state_->started && !state_->ended; }

bool PausableRun::resume() {
  State& state = *state_;
  if (state.ended) return true;
  if (!state.started) {
    state.segment = mapSegment();
    getcontext(&state.callee);
    state.callee.uc_stack.ss_sp = state.segment.stackBottom();
    state.callee.uc_stack.ss_size = state.segment.stackSize();
    state.callee.uc_link = nullptr;
    makecontext(&state.callee, State::entry, 0);
    state.bodyLimit = reinterpret_cast<std::uintptr_t>(state.segment.stackBottom()) + stackRedZone;
    state.started = true;
    detail::startingPausable = &state;
  }
  state.callerLimit = detail::stackRoomLimit;
  detail::stackRoomLimit = state.bodyLimit;
#ifdef PLATFORM_ADDRESS_SANITIZER
  __sanitizer_start_switch_fiber(&state.callerFakeStack, state.segment.stackBottom(), state.segment.stackSize());
#endif
  swapcontext(&state.caller, &state.callee);
#ifdef PLATFORM_ADDRESS_SANITIZER
  __sanitizer_finish_switch_fiber(state.callerFakeStack, nullptr, nullptr);
#endif
  detail::stackRoomLimit = state.callerLimit;
  if (state.ended && state.error) std::rethrow_exception(std::exchange(state.error, nullptr));
  return state.ended;
}

void PausableRun::pause() {
  State& state = *state_;
  state.bodyLimit = detail::stackRoomLimit;
#ifdef PLATFORM_ADDRESS_SANITIZER
  __sanitizer_start_switch_fiber(&state.bodyFakeStack, state.callerStackBottom, state.callerStackSize);
#endif
  swapcontext(&state.callee, &state.caller);
#ifdef PLATFORM_ADDRESS_SANITIZER
  __sanitizer_finish_switch_fiber(state.bodyFakeStack, &state.callerStackBottom, &state.callerStackSize);
#endif
}

namespace detail {

namespace {

// A destruction to run: a shared object's last handle to drop, or an object counting its own
// references to destroy.
struct Release {
  std::shared_ptr<const void> shared;
  void* object = nullptr;
  void (*destroy)(void*) noexcept = nullptr;

  void run() noexcept {
    if (destroy) {
      destroy(object);
    } else {
      shared.reset();
    }
  }
};

// Destructions queued by releases nested in a running one. Raw storage, trivially destructible,
// so that the queue stays usable while other thread-local objects are destroyed at thread exit;
// it is freed when the outermost release has emptied it.
struct QueuedReleases {
  bool running = false;
  Release* items = nullptr;
  std::size_t size = 0;
  std::size_t capacity = 0;

  bool push(Release& item) noexcept {
    if (size == capacity) {
      const std::size_t grown = capacity == 0 ? 16 : capacity * 2;
      auto* larger = static_cast<Release*>(std::malloc(grown * sizeof(Release)));
      if (!larger) return false;
      for (std::size_t i = 0; i < size; ++i) {
        new (&larger[i]) Release(std::move(items[i]));
        items[i].~Release();
      }
      std::free(items);
      items = larger;
      capacity = grown;
    }
    new (&items[size++]) Release(std::move(item));
    return true;
  }

  Release pop() noexcept {
    Release item = std::move(items[--size]);
    items[size].~Release();
    return item;
  }
};

constinit thread_local QueuedReleases queuedReleases;

// Runs `last`, or queues it when a release is already running on this thread.
void runRelease(Release last) noexcept {
  QueuedReleases& queue = queuedReleases;
  if (queue.running) {
    if (!queue.push(last)) last.run();  // the queue cannot grow: released here, nested
    return;
  }
  queue.running = true;
  last.run();
  while (queue.size > 0) queue.pop().run();
  std::free(std::exchange(queue.items, nullptr));
  queue.capacity = 0;
  queue.running = false;
}

}  // namespace

void releaseSharedSlow(std::shared_ptr<const void> last) noexcept { runRelease({std::move(last)}); }

}  // namespace detail

void releaseLastReference(void* object, void (*destroy)(void*) noexcept) noexcept {
  detail::runRelease({nullptr, object, destroy});
}

}  // namespace platform
