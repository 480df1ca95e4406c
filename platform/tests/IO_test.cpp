// Input-output actions: effect order, catching every exception of building and running,
// thread cancellation passing through, and long loops.
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/IO.hpp"
#include "platform/Sanitizers.hpp"

namespace io_test {

using namespace platform;

// Collects the order in which effects happen. `note` only builds an action: the append sits in the
// lambda, so `entries` stays empty while actions are combined and grows by one each time such an
// action runs. The lambda holds `this`, so the journal must outlive the actions made from it.
struct Journal {
  std::vector<std::string> entries;
  IO<int> note(const std::string& text, int value) {
    return io([this, text, value] {
      entries.push_back(text);
      return value;
    });
  }
};

const auto add = [](int a, int b) { return a + b; };

TEST(IO, RunsEffectsLeftToRightEachTimeItRuns) {
  Journal journal;
  const auto both = Applicative<IO_>::liftA2(add, journal.note("a", 1), journal.note("b", 2));
  EXPECT_TRUE(journal.entries.empty());
  EXPECT_EQ(both.run(), 3);
  // The second note takes its text from the value of the first, so the entry "d3" shows both that
  // "c" ran first and that its 3 reached the continuation.
  const auto bound = Monad<IO_>::bind(journal.note("c", 3), [&journal](int v) { return journal.note("d" + std::to_string(v), v); });
  EXPECT_EQ(bound.run(), 3);
  EXPECT_EQ(fmap([](int v) { return v * 2; }, journal.note("e", 4)).run(), 8);
  EXPECT_EQ(Applicative<IO_>::then(journal.note("f", 0), journal.note("g", 5)).run(), 5);
  // A second run appends "a" and "b" again. An action that cached its result would still give 3
  // here but leave those two entries out of the journal.
  EXPECT_EQ(both.run(), 3);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"a", "b", "c", "d3", "e", "f", "g", "a", "b"}));
}

TEST(IO, DefersTheSecondOperandUntilRun) {
  // The throw happens while the action is being built, not while it runs. If `liftA2Lazy` forced
  // this operand early, the exception would escape at the next line, outside `EXPECT_THROW`.
  const auto failing = Lazy<IO<int>>::defer([]() -> IO<int> { throw std::runtime_error("built"); });
  const auto combined = Applicative<IO_>::liftA2Lazy(add, pure<IO_>(1), failing);
  EXPECT_THROW(combined.run(), std::runtime_error);
}

TEST(IO, CatchAnyCatchesBuildingAndRunning) {
  std::string seen;
  const auto handler = [&seen](std::exception_ptr e) {
    try {
      // An `exception_ptr` can't be inspected directly, so the handler rethrows it and sorts it by
      // type. The `int` branch covers a thrown value that does not derive from `std::exception`.
      std::rethrow_exception(e);
    } catch (const std::exception& error) {
      seen = error.what();
    } catch (int code) {
      seen = "int " + std::to_string(code);
    }
    return pure<IO_>(-1);
  };
  const auto building = Lazy<IO<int>>::defer([]() -> IO<int> { throw std::runtime_error("building"); });
  EXPECT_EQ(catchAny(building, handler).run(), -1);
  EXPECT_EQ(seen, "building");
  EXPECT_EQ(catchAny(io([]() -> int { throw 7; }), handler).run(), -1);
  EXPECT_EQ(seen, "int 7");
  EXPECT_EQ(catchAny(pure<IO_>(5), handler).run(), 5);
  // An exception of the handler's own action is not caught again.
  const auto rethrowing = [](std::exception_ptr e) { return io([e]() -> int { std::rethrow_exception(e); }); };
  EXPECT_THROW(catchAny(io([]() -> int { throw std::logic_error("again"); }), rethrowing).run(), std::logic_error);
}

// Both flags are shared between the test and the cancelled thread, hence atomic. `started` holds
// back the cancellation until the action is running inside `catchAny`; `handlerRan` must still be
// false after the join.
std::atomic<bool> handlerRan{false};
std::atomic<bool> started{false};

void* blockUnderCatchAny(void*) {
  const auto waiting = io([] {
    started = true;
    // `pause` returns after a signal has been handled, so the loop goes back to waiting; only the
    // cancellation ends the thread.
    for (;;) pause();  // a cancellation point
    return 0;
  });
  catchAny(waiting, [](std::exception_ptr) {
    handlerRan = true;
    return pure<IO_>(0);
  }).run();
  return nullptr;
}

// AddressSanitizer cannot follow a cancelled thread: the cancellation unwinds instrumented frames
// without clearing their stack poisoning, and the rethrow in catchAny then trips the runtime's
// own check. The test runs in the other builds.
TEST(IO, CatchAnyLetsAThreadCancellationUnwind) {
#ifdef PLATFORM_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer does not support unwinding a cancelled thread";
#endif
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, nullptr, blockUnderCatchAny, nullptr), 0);
  while (!started) usleep(1000);
  ASSERT_EQ(pthread_cancel(thread), 0);
  void* result = nullptr;
  ASSERT_EQ(pthread_join(thread, &result), 0);
  // `PTHREAD_CANCELED` shows that the cancellation went through `catchAny` to the thread's end.
  // Had it been swallowed, the thread would have returned null.
  EXPECT_EQ(result, PTHREAD_CANCELED);
  EXPECT_FALSE(handlerRan);
}

TEST(IO, LoopsAMillionStepsInBoundedStack) {
  long counter = 0;
  const auto tick = io([&counter] { return ++counter; });
  // `left(n - 1)` asks for another step and `right(42)` ends the loop. The tick also runs for n =
  // 0, so counting down from 1000000 gives 1000001 ticks.
  const auto loop = loopM([tick](int n) {
    return fmap([n](long) { return n == 0 ? Either<int, int>::right(42) : Either<int, int>::left(n - 1); }, tick);
  }, 1000000);
  EXPECT_EQ(loop.run(), 42);
  EXPECT_EQ(counter, 1000001);
}

TEST(IO, DeeplyNestedBindsRun) {
  auto m = pure<IO_>(0);
  // Each bind wraps the whole previous action, so the first value lies 100000 levels deep. A run
  // that used a stack frame per level could overflow here.
  for (int i = 0; i < 100000; ++i) m = Monad<IO_>::bind(m, [](int v) { return pure<IO_>(v + 1); });
  EXPECT_EQ(m.run(), 100000);
}

}  // namespace io_test
