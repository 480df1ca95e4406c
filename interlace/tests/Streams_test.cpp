// The stream alignment machine, with step functions that record their calls: the result's steps,
// the underlying steps each one runs, Skip handling and empty inputs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Interlace/Internal.hpp"

namespace interlace_test::streams_test {

namespace I = Data::Interlace::Internal::detail;
namespace flow = Data::Flowfuse::Monadic;
using platform::Int;

using Log = std::shared_ptr<std::vector<std::string>>;

// A stream following a script: a value yields it, nullopt skips; past the end, Done. Each call of
// the step function is logged as name@state.
template <class A>
auto scripted(std::string name, std::vector<std::optional<A>> script, Log log) {
  // The state is the position in the script. The lambda copies the script but shares the log
  // through its pointer, so two streams given one log record their calls in the order they really
  // happened.
  return flow::makeStream<flow::Box_>(
      [name, script, log](const Int& i) {
        using R = flow::Step<Int, A>;
        // Logging comes before the end check, so stepping a finished stream is recorded too. Done
        // carries no new state, so such a repeat shows the same position again.
        log->push_back(name + "@" + std::to_string(i));
        if (i >= static_cast<Int>(script.size())) return flow::Box<R>{R(flow::Done{})};
        const auto& next = script[static_cast<std::size_t>(i)];
        // A yield and a skip both advance by one position. The script {nullopt, 1} gives Skip at
        // 0, Yield 1 at 1 and Done at 2.
        if (next) return flow::Box<R>{R(flow::Yield<A, Int>{*next, i + 1})};
        return flow::Box<R>{R(flow::Skip<Int>{i + 1})};
      },
      Int{0});
}

std::string shown(const Davu::Duvar::These<int, char>& t) {
  switch (t.index()) {
    case 0: return "This " + std::to_string(t.here());
    // The std::string around the literal is needed: without it the + would add the char to a
    // pointer instead of joining text.
    case 1: return std::string("That ") + t.there();
    default: return "These " + std::to_string(t.here()) + " " + t.there();
  }
}

// Every step of the stream until Done, as "Skip", "Yield <element>" and "Done".
template <class S>
std::vector<std::string> steps(const S& s) {
  std::vector<std::string> out;
  auto state = s.initial;
  // The bound turns a machine that never reaches Done into a test failure instead of a hang. It
  // leaves room for 100 steps, Done included.
  for (int guard = 0; guard < 100; ++guard) {
    const auto step = s.step(state).unBox;
    // Done must be ruled out first, since it has neither an element nor a next state to read
    // below.
    if (step.isDone()) {
      out.push_back("Done");
      return out;
    }
    out.push_back(step.isYield() ? "Yield " + shown(step.element()) : "Skip");
    state = step.next();
  }
  // This marks the test as failed but lets it go on, so the caller still gets the steps gathered
  // so far for its own message.
  ADD_FAILURE() << "no end";
  return out;
}

TEST(StreamAlignment, ResultStepsAndTheUnderlyingStepsTheyRun) {
  struct Case {
    const char* name;
    std::vector<std::optional<int>> first;
    std::vector<std::optional<char>> second;
    // What the aligned stream itself returns, as written by the steps function.
    std::vector<std::string> steps;
    // The calls that reach the two scripts, in order, which shows when each side is run.
    std::vector<std::string> calls;
  };
  // In the first case a@0 yields 1, which is held while the result skips; b@0 then completes
  // "These 1 a". After a@1 holds 2, b@1 finds the end and gives "This 2", and a@2 followed by b@1
  // again gives "This 3". In the second case the first stream, once finished, is not stepped
  // again: after a@0 only b is called.
  const Case cases[] = {
      {"first longer: a finished second stream is stepped again per surplus element",
       {1, 2, 3},
       {'a'},
       {"Skip", "Yield These 1 a", "Skip", "Yield This 2", "Skip", "Yield This 3", "Skip", "Done"},
       {"a@0", "b@0", "a@1", "b@1", "a@2", "b@1", "a@3", "b@1"}},
      {"first empty", {}, {'a', 'b'}, {"Skip", "Yield That a", "Yield That b", "Done"}, {"a@0", "b@0", "b@1", "b@2"}},
      {"both empty", {}, {}, {"Skip", "Done"}, {"a@0", "b@0"}},
      {"skips: one result Skip each, the waiting element kept",
       {std::nullopt, 1},
       {std::nullopt, 'x'},
       {"Skip", "Skip", "Skip", "Yield These 1 x", "Skip", "Done"},
       {"a@0", "a@1", "b@0", "b@1", "a@2", "b@2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh log per case keeps calls of an earlier case out of this one's comparison.
    auto log = std::make_shared<std::vector<std::string>>();
    const auto aligned = I::alignStreams(scripted<int>("a", c.first, log), scripted<char>("b", c.second, log));
    // This has to come before the check of the log, because running the stream is what fills it.
    EXPECT_EQ(steps(aligned), c.steps);
    EXPECT_EQ(*log, c.calls);
  }
}

TEST(StreamAlignment, RestartsFromAnyEarlierState) {
  auto log = std::make_shared<std::vector<std::string>>();
  const auto aligned = I::alignStreams(scripted<int>("a", {1, 2}, log), scripted<char>("b", {'p', 'q', 'r'}, log));
  const auto first = aligned.step(aligned.initial).unBox;
  // The same step function starts from the state after the first step, so everything the machine
  // remembers, here the waiting element 1, has to live in that state.
  const auto restarted = flow::makeStream<flow::Box_>(aligned.step, first.next());
  std::vector<std::string> rest = steps(aligned);
  // The restarted stream begins after the first step, so that step is dropped from the expected
  // list.
  rest.erase(rest.begin());
  EXPECT_EQ(steps(restarted), rest);
  // The second run from the same state shows that the first one did not use it up or change it.
  EXPECT_EQ(steps(restarted), rest);
}

TEST(StreamAlignment, RecordsOverTheErasedStream) {
  namespace R = Data::Interlace::Internal;
  using S = flow::Stream<flow::Box_, int>;
  using C = flow::Stream<flow::Box_, char>;
  auto log = std::make_shared<std::vector<std::string>>();
  // Naming the type here drops the script's lambda type, which leaves a stream described only by
  // its monad and element type.
  const S a = scripted<int>("a", {1, 2}, log);
  const C b = scripted<char>("b", {'x'}, log);
  EXPECT_EQ(steps(R::align(a, b)), (std::vector<std::string>{"Skip", "Yield These 1 x", "Skip", "Yield This 2", "Skip", "Done"}));
  // The callback puts the case number in the first side, so steps can still print it: the pair (1,
  // x) becomes "This 2" and the lone 2 becomes "This 0".
  const auto counted = R::alignWith([](const Davu::Duvar::These<int, char>& t) { return Davu::Duvar::These<int, char>::this_(static_cast<int>(t.index())); }, a, b);
  EXPECT_EQ(steps(counted), (std::vector<std::string>{"Skip", "Yield This 2", "Skip", "Yield This 0", "Skip", "Done"}));
  const auto empty = R::nil<flow::Stream_<flow::Box_>, int>();
  EXPECT_TRUE(empty.step(empty.initial).unBox.isDone());
  // Aligning with an empty stream keeps each element as a "This", with the usual Skip before each
  // one.
  EXPECT_EQ(steps(R::align(a, R::nil<flow::Stream_<flow::Box_>, char>())),
            (std::vector<std::string>{"Skip", "Yield This 1", "Skip", "Yield This 2", "Skip", "Done"}));

  // zip ends with the shorter stream; zipWith combines.
  std::vector<std::string> zipped;
  const auto z = R::zipWith([](int x, char y) { return std::to_string(x) + y; }, a, b);
  // The loop is written out because steps can only print aligned elements, while these are
  // strings. Skips are passed over, so only the combined values count.
  for (auto state = z.initial;;) {
    const auto step = z.step(state).unBox;
    if (step.isDone()) break;
    if (step.isYield()) zipped.push_back(step.element());
    state = step.next();
  }
  // The second element of a has no partner, so "1x" is the only result.
  EXPECT_EQ(zipped, (std::vector<std::string>{"1x"}));
  const auto pairs = R::zip(a, b);
  int yielded = 0;
  for (auto state = pairs.initial;;) {
    const auto step = pairs.step(state).unBox;
    if (step.isDone()) break;
    if (step.isYield()) {
      ++yielded;
      EXPECT_EQ(step.element(), std::pair(1, 'x'));
    }
    state = step.next();
  }
  EXPECT_EQ(yielded, 1);
}

// The machine in a monad with effects: a step that fails (Nothing) ends the run there.
template <class A>
auto maybeStream(std::vector<A> xs, Int failAt) {
  return flow::makeStream<platform::Maybe_>(
      [xs, failAt](const Int& i) -> platform::Maybe<flow::Step<Int, A>> {
        using R = flow::Step<Int, A>;
        // This test comes before the end check, so a failAt equal to the length fails where the
        // stream would otherwise finish. States start at 0 and grow, so -1 means no failure.
        if (i == failAt) return platform::Nothing;
        if (i >= static_cast<Int>(xs.size())) return R(flow::Done{});
        return R(flow::Yield<A, Int>{xs[static_cast<std::size_t>(i)], i + 1});
      },
      Int{0});
}

TEST(StreamAlignment, RunsInTheCallersMonad) {
  const auto aligned = I::alignStreams(maybeStream<int>({1, 2}, -1), maybeStream<char>({'a'}, -1));
  std::vector<std::string> got;
  auto state = aligned.initial;
  for (;;) {
    const auto step = aligned.step(state);
    // ASSERT stops the test on Nothing, before the step is dereferenced.
    ASSERT_TRUE(step.has_value());
    if (step->isDone()) break;
    if (step->isYield()) got.push_back(shown(step->element()));
    state = step->next();
  }
  EXPECT_EQ(got, (std::vector<std::string>{"These 1 a", "This 2"}));

  // The second stream's failure surfaces at the step that runs it.
  const auto failing = I::alignStreams(maybeStream<int>({1, 2}, -1), maybeStream<char>({'a', 'b'}, 1));
  auto s = failing.initial;
  EXPECT_TRUE(failing.step(s).has_value());  // a yields 1: Skip
  // The step function keeps no state of its own, so calling it again on the same s repeats the
  // step just checked and gives its next state.
  s = failing.step(s)->next();
  EXPECT_TRUE(failing.step(s)->isYield());  // b yields 'a'
  s = failing.step(s)->next();
  s = failing.step(s)->next();  // a yields 2: Skip
  // The state now holds 2 and waits for b, which is at position 1. Its failure there makes the
  // whole step Nothing, and the waiting 2 is not yielded alone as it would be if b had ended.
  EXPECT_FALSE(failing.step(s).has_value());
}

}  // namespace interlace_test::streams_test
