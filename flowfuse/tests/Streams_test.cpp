// Steps, boxes, producers, appending, mapping, slicing and zips: the kinds of steps, the elements
// and the order of the step actions and of the caller's functions.
#include <gtest/gtest.h>

#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "Support.hpp"
#include "platform/Identity.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace flowfuse_test::streams_test {

using F::Box;
using F::Box_;
using platform::Just;
using platform::Nothing;

// An empty script. At state 0 the position is already past its end, so the first step is Done, and
// that step still logs: stream "a" over it leaves "a0 " in the log.
const std::vector<Int> none{};
// Marks a Skip in a script. scripted turns any negative entry into a Skip, so a script can't hold
// negative elements; {1, S, 2} steps as Y, S, Y, D and logs a0 to a3.
const auto S = Int{-1};

// Builds a W action per argument: 2 gives the log entry "f2 " with the value 20. The entry reaches
// a run's log where the stream binds the action, so its place among the a and b entries shows in
// which step the function ran.
auto loggedTimesTen() {
  return [](Int x) { return logged("f" + str(x) + " ", x * 10); };
}

// Steps and dropWhile states compare exactly when their elements and states do.
struct Opaque {
  // std::function has no == between two function objects, and Opaque declares none, so Opaque is
  // not equality comparable.
  std::function<int(int)> f;
};
// These checks run at compile time, so a broken one stops the build. The negative ones need == to
// be ruled out by its declaration: an unconstrained template whose body fails to compile would
// still satisfy the concept.
static_assert(std::equality_comparable<F::Step<Int, Int>>);
// Opaque is tried in each parameter position, here and for DropWhile below, so an == that ignored
// one of the two would be caught.
static_assert(!std::equality_comparable<F::Step<Int, Opaque>>);
static_assert(!std::equality_comparable<F::Step<Opaque, Int>>);
static_assert(std::equality_comparable<F::DropWhile<Int, Int>>);
static_assert(!std::equality_comparable<F::DropWhile<Int, Opaque>>);
static_assert(!std::equality_comparable<F::DropWhile<Opaque, Int>>);

// Each row runs a stream over W to its end and compares step kinds, elements and log together. The
// log can be shorter than the kinds, because a step that does not touch an input or call a
// function adds no entry.
TEST(Streams, StepsAndEffectsTable) {
  // Expected values are kinds, elements, log. In "zip alternates", a0 yields 1 (S), b0 skips (S),
  // b1 yields 7 (Y), a1 skips (S), a2 yields 2 (S), b2 yields 8 (Y) and a3 ends it (D), giving
  // SSYSSYD.
  const std::vector<Case> cases = {
      // `++`: a's final step becomes the hand-over Skip; then b, with its Done.
      {"append", [] { return summarise(F::append(scripted("a", {1, S, 2}), scripted("b", {3}))); },
       {"YSYSYD", "1 2 3 ", "a0 a1 a2 a3 b0 b1 "}},
      {"append empty first", [] { return summarise(F::append(scripted("a", none), scripted("b", {5}))); },
       {"SYD", "5 ", "a0 b0 b1 "}},
      {"append empty second", [] { return summarise(F::append(scripted("a", {5}), scripted("b", none))); },
       {"YSD", "5 ", "a0 a1 b0 "}},
      {"cons", [] { return summarise(F::cons(9, scripted("a", {1}))); }, {"YSYD", "9 1 ", "a0 a1 "}},
      {"cons empty", [] { return summarise(F::cons(9, scripted("a", none))); }, {"YSD", "9 ", "a0 "}},
      {"snoc", [] { return summarise(F::snoc(scripted("a", {1, S}), 9)); }, {"YSSYD", "1 9 ", "a0 a1 a2 "}},
      {"snoc empty", [] { return summarise(F::snoc(scripted("a", none), 9)); }, {"SYD", "9 ", "a0 "}},
      // take ends without stepping the input once n elements are out.
      {"take", [] { return summarise(F::take(2, scripted("a", {1, S, 2, 3}))); }, {"YSYD", "1 2 ", "a0 a1 a2 "}},
      {"take 0", [] { return summarise(F::take(0, scripted("a", {1}))); }, {"D", "", ""}},
      {"take negative", [] { return summarise(F::take(-4, scripted("a", {1}))); }, {"D", "", ""}},
      {"take past the end", [] { return summarise(F::take(5, scripted("a", {1}))); }, {"YD", "1 ", "a0 a1 "}},
      // slice: one Skip per dropped step, one more when the drop count reaches zero.
      {"slice 2 1", [] { return summarise(F::slice(2, 1, scripted("a", {10, 11, 12}))); }, {"SSSYD", "12 ", "a0 a1 a2 "}},
      {"slice 0 2", [] { return summarise(F::slice(0, 2, scripted("a", {1, 2, 3}))); }, {"SYYD", "1 2 ", "a0 a1 "}},
      {"slice negative start", [] { return summarise(F::slice(-3, 1, scripted("a", {1, 2}))); }, {"SYD", "1 ", "a0 "}},
      {"slice length 0", [] { return summarise(F::slice(1, 0, scripted("a", {1}))); }, {"D", "", ""}},
      {"slice past the end", [] { return summarise(F::slice(5, 2, scripted("a", {1, 2}))); }, {"SSD", "", "a0 a1 a2 "}},
      {"slice with skips", [] { return summarise(F::slice(1, 1, scripted("a", {1, S, 2, 3}))); },
       {"SSSYD", "2 ", "a0 a1 a2 "}},
      // indices count elements only; indexedR goes on below zero.
      {"indexed", [] { return summarise(F::indexed(scripted("a", {5, S, 6}))); }, {"YSYD", "(0,5) (1,6) ", "a0 a1 a2 a3 "}},
      {"indexedR", [] { return summarise(F::indexedR(3, scripted("a", {5, 6, S, 7, 8, 9}))); },
       {"YYSYYYD", "(2,5) (1,6) (0,7) (-1,8) (-2,9) ", "a0 a1 a2 a3 a4 a5 a6 "}},
      // mapM: f right after the step that yields its element; skips do not call it.
      {"mapM", [] { return summarise(F::mapM(loggedTimesTen(), scripted("a", {1, S, 2}))); },
       {"YSYD", "10 20 ", "a0 f1 a1 a2 f2 a3 "}},
      {"map", [] { return summarise(F::map([](Int x) { return x + 1; }, scripted("a", {1, S, 2}))); },
       {"YSYD", "2 3 ", "a0 a1 a2 a3 "}},
      {"replace", [] { return summarise(F::replace(Int{7}, scripted("a", {1, S}))); }, {"YSD", "7 ", "a0 a1 a2 "}},
      // zips: the two inputs alternate; the pending element survives skips of the second and is
      // dropped when it ends.
      {"zip alternates", [] { return summarise(F::zip(scripted("a", {1, S, 2}), scripted("b", {S, 7, 8}))); },
       {"SSYSSYD", "(1,7) (2,8) ", "a0 b0 b1 a1 a2 b2 a3 "}},
      {"zip drops the pending element", [] { return summarise(F::zip(scripted("a", {1, 2, 3}), scripted("b", {7}))); },
       {"SYSD", "(1,7) ", "a0 b0 a1 b1 "}},
      {"zip short first", [] { return summarise(F::zip(scripted("a", {1}), scripted("b", {7, 8, 9}))); },
       {"SYD", "(1,7) ", "a0 b0 a1 "}},
      {"zip empty first", [] { return summarise(F::zip(scripted("a", none), scripted("b", {1}))); }, {"D", "", "a0 "}},
      {"zip empty second", [] { return summarise(F::zip(scripted("a", {1}), scripted("b", none))); }, {"SD", "", "a0 b0 "}},
      {"zipWithM", [] {
         // The entry joins both arguments, so 2 and 5 log "g25 " and give 10. It follows b0
         // because the function runs in the step that completes the pair. When a ends at a2, b is
         // not stepped again.
         return summarise(F::zipWithM([](Int x, Int y) { return logged("g" + str(x) + str(y) + " ", x * y); },
                                      scripted("a", {2, 3}), scripted("b", {5, 7})));
       },
       {"SYSYD", "10 21 ", "a0 b0 g25 a1 b1 g37 a2 "}},
      {"zipWith", [] { return summarise(F::zipWith(std::plus<Int>(), scripted("a", {2, 3}), scripted("b", {5}))); },
       {"SYSD", "7 ", "a0 b0 a1 b1 "}},
      // trans with the identity keeps every step.
      {"trans", [] { return summarise(F::trans([](const auto& action) { return action; }, scripted("a", {1, S}))); },
       {"YSD", "1 ", "a0 a1 a2 "}},
      // producers of the monadic forms run their actions in the steps of their elements.
      {"replicateM", [] { return summarise(F::replicateM(3, logged("act ", Int{4}))); }, {"YYYD", "4 4 4 ", "act act act "}},
      {"replicateM 0", [] { return summarise(F::replicateM(0, logged("act ", Int{4}))); }, {"D", "", ""}},
      {"generateM", [] { return summarise(F::generateM(2, loggedTimesTen())); }, {"YYD", "0 10 ", "f0 f1 "}},
      {"iterateNM", [] { return summarise(F::iterateNM(3, loggedTimesTen(), Int{1})); }, {"YYYD", "1 10 100 ", "f1 f10 "}},
      {"iterateNM 1", [] { return summarise(F::iterateNM(1, loggedTimesTen(), Int{1})); }, {"YD", "1 ", ""}},
      {"unfoldrNM", [] {
         // The function always returns Just, so the count of 2 is what ends the stream. The final
         // step makes no call, which is why the log has no u7.
         return summarise(F::unfoldrNM(
             2, [](Int s) { return logged("u" + str(s) + " ", Just(std::pair<Int, Int>(s, s + 1))); }, Int{5}));
       },
       {"YYD", "5 6 ", "u5 u6 "}},
      {"unfoldrM ends", [] {
         // With no count, the end is found by calling the function: seed 2 logs "u2 " and returns
         // Nothing, so two elements take three calls.
         return summarise(F::unfoldrM(
             [](Int s) { return logged("u" + str(s) + " ", s < 2 ? Just(std::pair<Int, Int>(s, s + 1)) : Nothing); }, Int{0}));
       },
       {"YYD", "0 1 ", "u0 u1 u2 "}},
      {"unfoldrExactNM", [] {
         // The function returns a plain pair and so cannot end the stream; the count does. Seed 3
         // gives element 3 and seed 6, which gives element 6; the last seed, 12, is not used.
         return summarise(F::unfoldrExactNM(2, [](Int s) { return logged("u ", std::pair<Int, Int>(s, s * 2)); }, Int{3}));
       },
       {"YYD", "3 6 ", "u u "}},
  };
  // The streams are built and run here, when c.run() is called. EXPECT_EQ lets later rows run
  // after a mismatch, and the name tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.name;
}

// Box keeps no log, so calls are observed through captured counters. These carry over from one
// expectation to the next, which makes the order of the statements and the resets part of the
// test.
TEST(Streams, ProducersInBox) {
  std::vector<Int> calls;
  // Captured by reference, so copies of the lambda held in a stream still write to this vector.
  const auto record = [&calls](Int i) {
    calls.push_back(i);
    return i * i;
  };
  EXPECT_EQ(boxed(F::generate<Box_>(4, record)), (std::vector<Int>{0, 1, 4, 9}));
  // One call per element, in index order, and none for the step that ends the stream.
  EXPECT_EQ(calls, (std::vector<Int>{0, 1, 2, 3}));
  calls.clear();
  // A negative count gives an empty stream, as zero would.
  EXPECT_TRUE(boxed(F::generate<Box_>(-2, record)).empty());
  // The seed itself is the first element, so one element needs no call.
  EXPECT_TRUE(boxed(F::iterateN<Box_>(1, record, Int{3})) == std::vector<Int>{3});
  // Covers both expectations since the clear: neither the negative count nor the single element
  // called record.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(boxed(F::iterateN<Box_>(3, record, Int{3})), (std::vector<Int>{3, 9, 81}));
  EXPECT_EQ(boxed(F::empty<Box_, Int>()), std::vector<Int>{});
  EXPECT_EQ(boxed(F::singleton<Box_>(Int{8})), std::vector<Int>{8});
  EXPECT_EQ(boxed(F::replicate<Box_>(3, Int{2})), (std::vector<Int>{2, 2, 2}));
  EXPECT_EQ(boxed(F::replicate<Box_>(-1, Int{2})), std::vector<Int>{});

  int unfolds = 0;
  // Ends once the seed reaches 0. From 8 the seeds are 8, 4, 2, 1, and integer division then turns
  // 1 into 0.
  const auto halve = [&unfolds](Int s) {
    ++unfolds;
    return s > 0 ? Just(std::pair<Int, Int>(s, s / 2)) : Nothing;
  };
  EXPECT_EQ(boxed(F::unfoldr<Box_>(halve, Int{8})), (std::vector<Int>{8, 4, 2, 1}));
  // The bound stops the stream while halve could still give 2 and 1.
  EXPECT_EQ(boxed(F::unfoldrN<Box_>(2, halve, Int{8})), (std::vector<Int>{8, 4}));
  // Drops the calls made by the two runs above, so the count below belongs to the next two alone.
  unfolds = 0;
  EXPECT_EQ(boxed(F::unfoldrN<Box_>(0, halve, Int{8})), std::vector<Int>{});
  EXPECT_EQ(boxed(F::unfoldrN<Box_>(5, halve, Int{0})), std::vector<Int>{});
  // The bound of 0 makes no call; seed 0 makes one, which returns Nothing and ends the stream
  // before its bound of 5.
  EXPECT_EQ(unfolds, 1);
  int exact = 0;
  const auto twice = [&exact](Int s) {
    ++exact;
    return std::pair<Int, Int>(s, s * 2);
  };
  EXPECT_EQ(boxed(F::unfoldrExactN<Box_>(3, twice, Int{1})), (std::vector<Int>{1, 2, 4}));
  EXPECT_EQ(exact, 3);
  EXPECT_EQ(boxed(F::unfoldrExactN<Box_>(0, twice, Int{1})), std::vector<Int>{});
  // The counter was not reset, so an unchanged 3 shows that a count of 0 makes no call.
  EXPECT_EQ(exact, 3);

  EXPECT_EQ(boxed(F::fromList<Box_>(platform::List<Int>{1, 2, 3})), (std::vector<Int>{1, 2, 3}));
  // The count is an upper limit: a list of two elements under a count of 3 just ends early.
  EXPECT_EQ(boxed(F::fromListN<Box_>(3, platform::List<Int>{1, 2})), (std::vector<Int>{1, 2}));
  // iterate is given no length and boxed has no step limit, so the count of 2 alone ends this run;
  // without it the test would not return.
  EXPECT_EQ(boxed(F::fromListN<Box_>(2, platform::iterate([](Int x) { return x + 1; }, Int{0}))), (std::vector<Int>{0, 1}));
}

}  // namespace flowfuse_test::streams_test
