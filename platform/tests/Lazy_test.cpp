#include "platform/Lazy.hpp"

#include <gtest/gtest.h>

#include "platform/Int.hpp"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace lazy_test {

using platform::Lazy;

// A handle is the value or a pointer to its cell, plus the flag saying which; a deferred Int's
// cell (computation capturing one Int) is 40 bytes.
static_assert(sizeof(Lazy<platform::Int>) == 2 * sizeof(void*));
static_assert(sizeof(Lazy<char>) == 2 * sizeof(void*));
static_assert(sizeof(platform::detail::FunctionCell<platform::Int, decltype([n = platform::Int{}] { return n; })>) <=
              48);

// Counts the live copies of itself, to check what a cell keeps alive.
struct Tracked {
  static inline int alive = 0;
  int id;
  explicit Tracked(int i) : id(i) { ++alive; }
  Tracked(const Tracked& other) : id(other.id) { ++alive; }
  Tracked(Tracked&& other) noexcept : id(other.id) { ++alive; }
  Tracked& operator=(const Tracked&) = default;
  Tracked& operator=(Tracked&&) = default;
  ~Tracked() { --alive; }
};

TEST(Lazy, DeferredValueIsComputedOnce) {
  int runs = 0;
  auto value = platform::defer([&runs] { return ++runs; });
  EXPECT_FALSE(value.isEvaluated());
  EXPECT_EQ(value.force(), 1);
  EXPECT_EQ(value.force(), 1);
  EXPECT_EQ(runs, 1);
}

TEST(Lazy, TwoThreadsDemandingAtOnceShareOneEvaluation) {
  std::atomic<int> runs{0};
  std::atomic<int> ready{0};
  auto value = platform::defer([&] {
    ++runs;
    // keep the computation running until the other thread has had time to demand it too
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return std::make_unique<int>(42);
  });
  const std::unique_ptr<int>* seen[2] = {nullptr, nullptr};
  auto demand = [&](int i) {
    ++ready;
    while (ready.load() < 2) std::this_thread::yield();
    seen[i] = &value.force();
  };
  std::thread first(demand, 0), second(demand, 1);
  first.join();
  second.join();
  EXPECT_EQ(runs.load(), 1);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(**seen[0], 42);
}

TEST(Lazy, ManyThreadsRacingOnManyCellsEvaluateEachOnce) {
  constexpr int cells = 300;
  std::vector<std::atomic<int>> runs(cells);
  std::vector<Lazy<int>> values;
  for (int i = 0; i < cells; ++i) values.push_back(platform::defer([&runs, i] { return ++runs[i] + i; }));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < cells; ++i) EXPECT_EQ(values[i].force(), i + 1);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::atomic<int>& count : runs) EXPECT_EQ(count.load(), 1);
}

TEST(Lazy, AFailedComputationRethrowsTheSameErrorOnEveryDemand) {
  int runs = 0;
  auto value = platform::defer([&runs]() -> int {
    ++runs;
    throw platform::ErrorCall("boom");
  });
  const std::exception* errors[2] = {nullptr, nullptr};
  for (const std::exception*& error : errors) {
    try {
      value.force();
    } catch (const platform::ErrorCall& e) {
      error = &e;
      EXPECT_EQ(std::string(e.what()), "boom");
    }
  }
  EXPECT_EQ(runs, 1);
  ASSERT_NE(errors[0], nullptr);
  EXPECT_EQ(errors[0], errors[1]);
  EXPECT_FALSE(value.isEvaluated());
}

TEST(Lazy, DemandingAValueFromInsideItsOwnComputationIsALoop) {
  std::optional<Lazy<int>> self;
  self.emplace(platform::defer([&self] { return self->force() + 1; }));
  for (int demand = 0; demand < 2; ++demand) {
    try {
      self->force();
      FAIL() << "expected NonTermination";
    } catch (const platform::NonTermination& e) {
      EXPECT_EQ(std::string(e.what()), "<<loop>>");
    }
  }
}

// Cells demanding each other in a ring, each first forced on its own thread: every thread would
// wait for the next for ever; the ring is found and each demand ends in "<<loop>>".
TEST(Lazy, CellsDemandingEachOtherAcrossThreadsAreALoop) {
  for (const int ring : {2, 3, 5}) {
    std::vector<std::shared_ptr<Lazy<int>>> cells;
    for (int i = 0; i < ring; ++i) cells.push_back(std::make_shared<Lazy<int>>(0));
    std::atomic<int> started{0};
    for (int i = 0; i < ring; ++i) {
      *cells[i] = platform::defer([&, next = std::weak_ptr<Lazy<int>>(cells[(i + 1) % ring])] {
        // Every computation is running before any demands the next, so no thread finds a
        // pending cell and runs it itself.
        ++started;
        while (started.load() < ring) std::this_thread::yield();
        return next.lock()->force() + 1;
      });
    }
    std::vector<std::string> outcomes(ring);
    std::vector<std::thread> threads;
    for (int i = 0; i < ring; ++i) {
      threads.emplace_back([&, i] {
        try {
          cells[i]->force();
          outcomes[i] = "value";
        } catch (const platform::NonTermination& e) {
          outcomes[i] = e.what();
        }
      });
    }
    for (std::thread& t : threads) t.join();
    for (const std::string& outcome : outcomes) EXPECT_EQ(outcome, "<<loop>>") << ring;
  }
}

// Threads waiting on one another without a ring still wait and get the value.
TEST(Lazy, AChainOfWaitingThreadsIsNoLoop) {
  std::atomic<bool> release{false};
  auto last = std::make_shared<Lazy<int>>(platform::defer([&] {
    while (!release.load()) std::this_thread::yield();
    return 1;
  }));
  auto middle = std::make_shared<Lazy<int>>(platform::defer([last] { return last->force() + 1; }));
  std::thread a([&] { EXPECT_EQ(last->force(), 1); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::thread b([&] { EXPECT_EQ(middle->force(), 2); });
  std::thread c([&] { EXPECT_EQ(middle->force(), 2); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  release = true;
  a.join();
  b.join();
  c.join();
}

TEST(Lazy, PtrEqHoldsOnlyForHandlesToOneCell) {
  auto cell = platform::defer([] { return 1; });
  auto sameCell = cell;
  EXPECT_TRUE(ptrEq(cell, sameCell));
  EXPECT_FALSE(ptrEq(cell, platform::defer([] { return 1; })));
  Lazy<int> evaluated(1);
  EXPECT_FALSE(ptrEq(evaluated, evaluated));
}

TEST(Lazy, TakeIfSoleOwnerMovesOnlyAnUnsharedComputedValue) {
  std::string out;
  Lazy<std::string> inlineValue(std::string("inline"));
  EXPECT_TRUE(inlineValue.takeIfSoleOwner(out));
  EXPECT_EQ(out, "inline");

  auto cell = platform::defer([] { return std::string("cell"); });
  EXPECT_FALSE(cell.takeIfSoleOwner(out));  // not yet computed
  cell.force();
  {
    auto shared = cell;
    EXPECT_FALSE(cell.takeIfSoleOwner(out));
    EXPECT_EQ(out, "inline");
  }
  EXPECT_TRUE(cell.takeIfSoleOwner(out));
  EXPECT_EQ(out, "cell");
}

// What a cell holds lives exactly as long as it should: the computation until it has run (or
// until the last handle goes, unrun), the value or the error until the last handle goes.
TEST(Lazy, ACellKeepsItsComputationUntilRunAndItsValueUntilTheLastHandle) {
  ASSERT_EQ(Tracked::alive, 0);
  {
    auto unforced = Lazy<int>::defer([t = Tracked(1)] { return t.id; });
    EXPECT_EQ(Tracked::alive, 1);
  }
  EXPECT_EQ(Tracked::alive, 0);
  {
    auto value = Lazy<Tracked>::defer([t = Tracked(2)] { return Tracked(t.id + 1); });
    auto copy = value;
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(copy.force().id, 3);
    EXPECT_EQ(Tracked::alive, 1);  // the computation is gone, the value is here
    { Lazy<Tracked> dropped = std::move(value); }
    EXPECT_EQ(copy.force().id, 3);
  }
  EXPECT_EQ(Tracked::alive, 0);
  {
    auto failing = Lazy<Tracked>::defer([t = Tracked(4)]() -> Tracked { throw std::runtime_error("no"); });
    EXPECT_THROW(failing.force(), std::runtime_error);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_THROW(failing.force(), std::runtime_error);
  }
}

// Assignments between every pair of kinds of handle: evaluated, deferred, moved-from.
TEST(Lazy, AssignmentsBetweenEvaluatedAndDeferredHandles) {
  {
    Lazy<Tracked> target(Tracked(1));
    auto cell = Lazy<Tracked>::defer([] { return Tracked(2); });
    target = cell;
    EXPECT_TRUE(ptrEq(target, cell));
    EXPECT_EQ(target.force().id, 2);
    cell = Lazy<Tracked>(Tracked(3));
    EXPECT_EQ(cell.force().id, 3);
    EXPECT_EQ(target.force().id, 2);
    target = std::move(cell);
    EXPECT_EQ(target.force().id, 3);
    cell = Lazy<Tracked>(Tracked(4));  // a moved-from handle takes a new value
    EXPECT_EQ(cell.force().id, 4);
    auto other = Lazy<Tracked>::defer([] { return Tracked(5); });
    cell = std::move(other);
    other = cell;  // and so does a moved-from handle to a cell
    EXPECT_TRUE(ptrEq(cell, other));
    EXPECT_EQ(other.force().id, 5);
  }
  EXPECT_EQ(Tracked::alive, 0);
}

// The count of a cell's handles, copied and dropped on several threads at once, frees the cell
// (and its value) exactly when the last handle goes, on whichever thread drops it.
TEST(Lazy, HandlesCopiedAndDroppedOnManyThreadsFreeTheCellOnce) {
  for (int round = 0; round < 20; ++round) {
    std::vector<std::thread> threads;
    {
      auto shared = Lazy<Tracked>::defer([] { return Tracked(7); });
      for (int t = 0; t < 4; ++t) {
        threads.emplace_back([copy = shared] {
          std::vector<Lazy<Tracked>> copies(100, copy);
          for (const Lazy<Tracked>& handle : copies) EXPECT_EQ(handle.force().id, 7);
        });
      }
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(Tracked::alive, 0);
  }
}

}  // namespace lazy_test
