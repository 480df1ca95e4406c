// Folds and the consumers built on their loop: effect order, forcing, early stops, the
// "empty stream" errors with their call-site chains, and long streams in several monads.
#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <vector>

#include "Support.hpp"
#include "platform/Error.hpp"
#include "platform/Identity.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Monoids/Wrappers.hpp"

// GCC 12 reports the copy of a zip's disengaged pending element (an optional whose payload is
// unset) as a read of an uninitialised value once a Box pipeline is inlined; it is not one.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace flowfuse_test::folds_test {

using F::Box;
using F::Box_;
using platform::CallChain;
using platform::CallSite;
using platform::ErrorCall;
using platform::Int;
using platform::Lazy;

// Script entry for a step that gives no element: it still takes a step and logs it, so {4, S, 5}
// logs a0 to a3 but yields just 4 and 5.
const Int S = -1;

// The script's steps all log before the first combination, since a right fold has to reach the end
// to know where to start. From 3 back to 1 the digits build up as 0*10+3 = 3, 3*10+2 = 32, 32*10+1
// = 321.
TEST(Folds, RightFoldsRunEveryStepThenCombineFromTheLast) {
  const auto combine = [](Int x, Int acc) { return logged("f" + str(x) + " ", acc * 10 + x); };
  const auto r = F::foldrM(combine, Int{0}, scripted("a", {1, S, 2, 3}));
  EXPECT_EQ(r.first, "a0 a1 a2 a3 a4 f3 f2 f1 ");
  EXPECT_EQ(r.second, 321);

  // Without a seed the last element starts the fold, so a single element comes back with no f
  // entry; {1, 2} calls combine once, giving 2*10+1 = 21.
  const auto one = F::foldr1M(combine, scripted("a", {7}));
  EXPECT_EQ(one, logged("a0 a1 ", Int{7}));
  const auto two = F::foldr1M(combine, scripted("a", {1, 2}));
  EXPECT_EQ(two, logged("a0 a1 a2 f1 ", Int{21}));

  const auto list = F::toList(scripted("a", {4, S, 5}));
  EXPECT_EQ(list.first, "a0 a1 a2 a3 ");
  EXPECT_EQ(toVector(list.second), (std::vector<Int>{4, 5}));

  // foldr hands the rest deferred: a function that stops early never forces it.
  const auto firstOnly = F::foldr([](Int x, const Lazy<Int>&) { return x; }, Int{0}, scripted("a", {9, 8}));
  EXPECT_EQ(firstOnly.second.force(), 9);
  // Forcing rest goes on into the remaining elements and finally the seed: 1 + (2 + 100) = 103.
  const auto sum = F::foldr([](Int x, const Lazy<Int>& rest) { return x + rest.force(); }, Int{100}, scripted("a", {1, 2}));
  EXPECT_EQ(sum.second.force(), 103);
}

TEST(Folds, StrictLeftFoldsCombineBeforeTheNextStep) {
  std::string order;
  const auto stepper = F::makeStream<Box_>(
      [&order](const Int& i) {
        // Logged before the choice between Yield and Done, so the finishing step s3 shows in the
        // order too. The elements are 0, 1 and 2.
        order += "s" + str(i) + " ";
        using R = F::Step<Int, Int>;
        return Box<R>{i < 3 ? R(F::Yield<Int, Int>{i, i + 1}) : R(F::Done{})};
      },
      Int{0});
  const auto add = [&order](Int z, Int x) {
    order += "f" + str(x) + " ";
    return z + x;
  };
  EXPECT_EQ(F::foldlP(add, Int{10}, stepper).unBox, 13);
  EXPECT_EQ(order, "s0 f0 s1 f1 s2 f2 s3 ");

  // A failing combination stops the fold before the next step.
  order.clear();
  const auto failSecond = [&order](Int z, Int x) -> Int {
    // The entry is written before the throw, so f1 appears while s2 must not: the exception has to
    // leave the fold between the two.
    order += "f" + str(x) + " ";
    if (x == 1) throw std::runtime_error("second");
    return z + x;
  };
  EXPECT_THROW(F::foldlP(failSecond, Int{0}, stepper), std::runtime_error);
  EXPECT_EQ(order, "s0 f0 s1 f1 ");

  // The lazy fold calls nothing until its result is demanded, then first to last.
  order.clear();
  const auto lazyAdd = [&order](const Lazy<Int>& z, Int x) {
    // Forcing the accumulator before logging is what puts f0 first. The outermost call belongs to
    // the last element, so logging ahead of the force would give f2 f1 f0.
    const Int before = z.force();
    order += "f" + str(x) + " ";
    return before + x;
  };
  // Building the deferred result still runs the whole stream, since the Box has to finish before
  // it can hand over the value; just the combining calls wait for force.
  const Lazy<Int> deferred = F::foldl(lazyAdd, Int{0}, stepper).unBox;
  EXPECT_EQ(order, "s0 s1 s2 s3 ");
  EXPECT_EQ(deferred.force(), 3);
  EXPECT_EQ(order, "s0 s1 s2 s3 f0 f1 f2 ");

  // The combination has an effect of its own, so the log shows each g entry between the step that
  // gave the element and the following step.
  const auto logSum = [](Int z, Int x) { return logged("g" + str(x) + " ", z + x); };
  EXPECT_EQ(F::foldlM(logSum, Int{0}, scripted("a", {1, S, 2})), logged("a0 g1 a1 a2 g2 a3 ", Int{3}));
  EXPECT_EQ(F::foldlMP(logSum, Int{0}, scripted("a", {1, S, 2})), logged("a0 g1 a1 a2 g2 a3 ", Int{3}));
  // The first element found becomes the accumulator without a call, so 5 leaves no g5, even with a
  // Skip ahead of it: 5 + 6 = 11.
  EXPECT_EQ(F::foldl1M(logSum, scripted("a", {S, 5, 6})), logged("a0 a1 a2 g6 a3 ", Int{11}));
  EXPECT_EQ(F::fold1MP(logSum, scripted("a", {5})), logged("a0 a1 ", Int{5}));
  // Subtraction shows the grouping: (10 - 1) - 2 = 7, whereas grouping from the right would give
  // 10 - (1 - 2) = 11.
  EXPECT_EQ(F::foldl1P([](Int z, Int x) { return z - x; }, scripted("a", {10, 1, 2})).second, 7);
  EXPECT_EQ(F::foldl1([](const Lazy<Int>& z, Int x) { return z.force() - x; }, scripted("a", {10, 1, 2})).second.force(), 7);
}

TEST(Folds, ConsumersStopWhereTheyMay) {
  // The map sees elements, not Skips, so S does not turn into true although it is nonzero.
  const auto bools = [](std::vector<Int> script) { return F::map([](Int x) { return x != 0; }, scripted("a", std::move(script))); };
  EXPECT_EQ(F::and_(bools({1, 0, 1})), logged("a0 a1 ", false));
  EXPECT_EQ(F::and_(bools({1, S})), logged("a0 a1 a2 ", true));
  EXPECT_EQ(F::or_(bools({0, 0})), logged("a0 a1 a2 ", false));
  EXPECT_EQ(F::or_(bools({0, S, 1, 1})), logged("a0 a1 a2 ", true));
  // A Skip does not settle whether the stream is empty, so null steps on until an element or the
  // end: a1 gives the 4 here and the end in the next check.
  EXPECT_EQ(F::null(scripted("a", {S, 4})), logged("a0 a1 ", false));
  EXPECT_EQ(F::null(scripted("a", {S})), logged("a0 a1 ", true));
  EXPECT_EQ(F::length(scripted("a", {S, 4, S, 5})), logged("a0 a1 a2 a3 a4 ", Int{2}));
  EXPECT_EQ(F::consume(scripted("a", {4, S})), logged("a0 a1 a2 ", platform::Unit{}));
  EXPECT_EQ(F::mapM_([](Int x) { return logged("m" + str(x) + " ", platform::Unit{}); }, scripted("a", {4, S, 5})),
            logged("a0 m4 a1 a2 m5 a3 ", platform::Unit{}));
  EXPECT_EQ(F::mapM_([](Int) { return logged("never ", 0); }, scripted("a", {})), logged("a0 ", platform::Unit{}));
  // The first stream is stepped before the second, so its 3 is already taken at a1 when b1 reports
  // the end; that element is dropped and no z entry follows z8.
  EXPECT_EQ(F::zipWithM_([](Int x, Int y) { return logged("z" + str(x * y) + " ", 0); }, scripted("a", {2, 3}), scripted("b", {4})),
            logged("a0 b0 z8 a1 b1 ", platform::Unit{}));
  // With the first stream empty the second is never stepped, hence no b0.
  EXPECT_EQ(F::zipWithM_([](Int, Int) { return logged("never ", 0); }, scripted("a", {}), scripted("b", {4})),
            logged("a0 ", platform::Unit{}));

  // The early stops also end unending streams.
  const auto naturals = F::unfoldr<Box_>([](Int n) { return platform::Just(std::pair<Int, Int>(n, n + 1)); }, Int{0});
  // The first false comes at n = 1000, which ends the run; a fold that went on to the end of
  // naturals would never return.
  EXPECT_FALSE(F::and_(F::map([](Int n) { return n < 1000; }, naturals)).unBox);
  EXPECT_TRUE(F::or_(F::map([](Int n) { return n == 1000; }, naturals)).unBox);
  EXPECT_FALSE(F::null(naturals).unBox);
}

// Builds an expected chain entry that starts and ends on one line, with from and to as its
// columns. Entries are compared whole, so the numbers must match exactly what the library reports.
CallSite flowfuseSite(const char* function, int line, int from, int to) {
  return CallSite{function, "flowfuse", "Data.Flowfuse.Monadic", "src/Data/Flowfuse/Monadic", line, from, line, to};
}

TEST(Folds, SeededFoldsRaiseEmptyStreamWithTheirChains) {
  // Skips without any element, rather than an empty script: the folds must get past them and still
  // report the stream as empty.
  const auto skips = [] { return scripted("a", {S, S, S}); };
  const auto add = [](Int z, Int x) { return logged("", z + x); };
  const auto pureAdd = [](Int z, Int x) { return z + x; };
  const auto lazyAdd = [](const auto& z, Int x) { return z.force() + x; };
  const CallSite e940 = flowfuseSite("error", 940, 27, 32);
  const CallSite e988 = flowfuseSite("error", 988, 27, 32);
  const CallSite e1029 = flowfuseSite("error", 1029, 27, 32);
  // One fold that must fail, with its expected chain, innermost entry first: the error site, then
  // the call that led to it. The name labels a failed check.
  struct Case {
    const char* name;
    std::function<void()> fold;
    platform::CallStack chain;
  };
  // These folds take no chain from the caller, so the second entry is a fixed place inside the
  // library and not a line of this test. The lambdas capture locals by reference and must run
  // before the test body ends.
  const std::vector<Case> fixed = {
      {"foldl1", [&] { F::foldl1(lazyAdd, skips()); }, {e940, flowfuseSite("foldl1M", 927, 12, 19)}},
      {"fold1M", [&] { F::fold1M(add, skips()); }, {e940, flowfuseSite("foldl1M", 945, 10, 17)}},
      {"foldl1'", [&] { F::foldl1P(pureAdd, skips()); }, {e988, flowfuseSite("foldl1M'", 974, 13, 21)}},
      {"fold1M'", [&] { F::fold1MP(add, skips()); }, {e988, flowfuseSite("foldl1M'", 993, 11, 19)}},
      {"foldr1", [&] { F::foldr1([](Int x, const auto& rest) { return x + rest.force(); }, skips()); },
       {e1029, flowfuseSite("foldr1M", 1016, 12, 19)}},
  };
  for (const Case& c : fixed) {
    const ErrorCall e = raised(c.fold);
    EXPECT_EQ(std::string(e.what()), "empty stream") << c.name;
    EXPECT_EQ(e.callStack(), c.chain) << c.name;
  }
  EXPECT_EQ(F::emptyStream, "empty stream");

  // The forms with a chain: the caller's own entry by default, a given chain extended, a frozen
  // one unchanged.
  const int line = __LINE__ + 1;
  const ErrorCall byDefault = raised([&] { F::foldl1M(add, skips()); });
  // Fatal on purpose: the checks below index the chain, which would be out of range if an entry
  // were absent.
  ASSERT_EQ(byDefault.callStack().size(), 2u);
  EXPECT_EQ(byDefault.callStack()[0], e940);
  EXPECT_EQ(byDefault.callStack()[1].function, "foldl1M");
  // line names the source line directly after its own declaration, and the foldl1M call must stand
  // exactly there. Anything put between the two, even a comment, shifts the call and fails this
  // check.
  EXPECT_EQ(byDefault.callStack()[1].startLine, line);
  EXPECT_NE(byDefault.callStack()[1].file.find("Folds_test.cpp"), std::string::npos);

  const CallChain mine = CallChain::caller("outer");
  const ErrorCall extended = raised([&] { F::foldl1MP(add, skips(), mine); });
  // The error site goes in front of the given entries, so the caller's "outer" entry stays last.
  EXPECT_EQ(extended.callStack(), (platform::CallStack{e988, mine.entries()[0]}));
  const ErrorCall right = raised([&] { F::foldr1M(add, skips(), mine); });
  EXPECT_EQ(right.callStack(), (platform::CallStack{e1029, mine.entries()[0]}));
  // Freezing stops the chain from growing, so e940 is absent here and the result equals mine entry
  // for entry.
  const ErrorCall frozen = raised([&] { F::foldl1M(add, skips(), platform::freezeCallStack(mine)); });
  EXPECT_EQ(frozen.callStack(), mine.entries());

  // Every step runs before the error.
  std::string order;
  const auto counted = F::makeStream<Box_>(
      [&order](const Int& i) {
        order += "s" + str(i) + " ";
        using R = F::Step<Int, Int>;
        // Three Skips and then the end, with no element. The lazy fold is used below, so this also
        // shows that it does not put off discovering that the stream is empty.
        return Box<R>{i < 3 ? R(F::Skip<Int>{i + 1}) : R(F::Done{})};
      },
      Int{0});
  EXPECT_EQ(std::string(raised([&] { F::foldl1(lazyAdd, counted); }).what()), "empty stream");
  EXPECT_EQ(order, "s0 s1 s2 s3 ");
}

// Long streams: the strict folds and consumers loop in constant stack and memory at 10^7
// elements; the forms that keep one value per element (right folds, toList, the lazy left fold's
// nest, the List_ monad's loop) at 10^6.
constexpr Int big = 10'000'000;
constexpr Int keeping = 1'000'000;

// The numbers 0 to n - 1, whose sum is n * (n - 1) / 2; the tests below use that formula in place
// of a second loop.
auto countTo(Int n) { return F::generate<Box_>(n, [](Int i) { return i; }); }

TEST(Folds, LongStreamsInBox) {
  // One of two neighbouring numbers is even, so the division is exact. The sum is
  // 49,999,995,000,000, far beyond 32 bits.
  const Int sum = big * (big - 1) / 2;
  EXPECT_EQ(F::foldlP(std::plus<Int>(), Int{0}, countTo(big)).unBox, sum);
  EXPECT_EQ(F::foldlMP([](Int z, Int x) { return Box<Int>{z + x}; }, Int{0}, countTo(big)).unBox, sum);
  // The slice drops one element and then asks for big more, but big - 1 are left, so it has to end
  // with its input.
  EXPECT_EQ(F::length(F::slice(1, big, countTo(big))).unBox, big - 1);
  // The test holds for each element, so and_ cannot stop early and has to run the full length.
  EXPECT_TRUE(F::and_(F::map([](Int x) { return x >= 0; }, countTo(big))).unBox);
  EXPECT_EQ(F::foldl1P(std::plus<Int>(), F::zipWith(std::minus<Int>(), countTo(big), countTo(big))).unBox, 0);

  const Int keptSum = keeping * (keeping - 1) / 2;
  EXPECT_EQ(F::foldrM([](Int x, Int z) { return Box<Int>{x + z}; }, Int{0}, countTo(keeping)).unBox, keptSum);
  // Each call forces the value for the rest of the stream, so the single force at the end reaches
  // through a million nested calls.
  EXPECT_EQ(F::foldr([](Int x, const Lazy<Int>& z) { return x + z.force(); }, Int{0}, countTo(keeping)).unBox.force(), keptSum);
  EXPECT_EQ(platform::length(F::toList(countTo(keeping)).unBox), keeping);
  EXPECT_EQ(F::foldl([](const Lazy<Int>& z, Int x) { return z.force() + x; }, Int{0}, countTo(keeping)).unBox.force(), keptSum);
}

TEST(Folds, LongStreamsInOtherMonads) {
  const Int sum = big * (big - 1) / 2;
  const auto inMaybe = F::generateM(big, [](Int i) { return platform::Just(i); });
  EXPECT_EQ(F::foldlP(std::plus<Int>(), Int{0}, inMaybe), platform::Just(sum));
  const auto inIdentity = F::generateM(big, [](Int i) { return platform::Identity<Int>{i}; });
  EXPECT_EQ(F::length(inIdentity).runIdentity, big);
  using Count = platform::Sum<Int>;
  // Each element carries a count of one beside its value, so a total of big shows that no step's
  // effect was lost or repeated, and that the end adds none.
  const auto inWriter = F::generateM(big, [](Int i) { return std::pair<Count, Int>(Count{1}, i); });
  const auto counted = F::foldlP(std::plus<Int>(), Int{0}, inWriter);
  EXPECT_EQ(counted.first.getSum, big);
  EXPECT_EQ(counted.second, sum);

  const Int keptSum = keeping * (keeping - 1) / 2;
  const auto keptMaybe = F::generateM(keeping, [](Int i) { return platform::Just(i); });
  EXPECT_EQ(F::foldrM([](Int x, Int z) { return platform::Just(x + z); }, Int{0}, keptMaybe), platform::Just(keptSum));
  const auto keptWriter = F::generateM(keeping, [](Int i) { return std::pair<Count, Int>(Count{1}, i); });
  const auto right = F::foldrM([](Int x, Int z) { return std::pair<Count, Int>(Count{1}, x + z); }, Int{0}, keptWriter);
  // One count from each element's step and one from each combination, hence twice the length.
  EXPECT_EQ(right.first.getSum, 2 * keeping);
  EXPECT_EQ(right.second, keptSum);
  // One choice per step keeps a single branch, so the results are lists of one; more choices would
  // multiply the branches with each element.
  const auto inList = F::generateM(keeping, [](Int i) { return platform::List<Int>{i}; });
  EXPECT_EQ(toVector(F::foldlP(std::plus<Int>(), Int{0}, inList)), std::vector<Int>{keptSum});
  EXPECT_EQ(toVector(F::foldrM([](Int x, Int z) { return platform::List<Int>{x + z}; }, Int{0}, inList)), std::vector<Int>{keptSum});
  EXPECT_EQ(platform::length(toVector(F::toList(inList)).at(0)), keeping);
}

// Folds of erased pipelines in Identity push as in Box: each function called once per element it
// is due for, in stream order, and nothing stepped after take has its count, over a long stream.
TEST(Folds, ErasedPipelinesInIdentity) {
  using platform::Identity_;
  using Erased = F::Stream<Identity_, Int>;
  // Calls are recorded here by reference, so both vectors must outlive the streams. Each run
  // appends, which is why made is cleared before the second fold.
  std::vector<Int> made, mapped;
  const Erased counted = F::generate<Identity_>(big, [&made](Int i) {
    made.push_back(i);
    return i;
  });
  const Erased doubled = F::map(
      [&mapped](Int x) {
        mapped.push_back(x);
        return 2 * x;
      },
      counted);
  const Erased taken = F::take(4, doubled);
  // take lets through 0, 2, 4 and 6, which add up to 12. If it failed to stop the source, made
  // would grow towards big entries.
  EXPECT_EQ(F::foldlP(std::plus<Int>(), Int{0}, taken).runIdentity, 12);
  EXPECT_EQ(made, (std::vector<Int>{0, 1, 2, 3}));
  EXPECT_EQ(mapped, made);
  made.clear();
  // Each number is made twice, once for taken and once for counted, and 2i - i = i gives 0 + 1 + 2
  // + 3 = 6. With taken first, its end stops the zip before counted makes a 4.
  const Erased zipped = F::zipWith(std::minus<Int>(), taken, counted);
  EXPECT_EQ(F::foldlP(std::plus<Int>(), Int{0}, zipped).runIdentity, 6);
  EXPECT_EQ(made, (std::vector<Int>{0, 0, 1, 1, 2, 2, 3, 3}));
  const Erased naturals = F::generate<Identity_>(big, [](Int i) { return i; });
  EXPECT_EQ(F::foldlP(std::plus<Int>(), Int{0}, Erased(F::map([](Int x) { return 2 * x; }, naturals))).runIdentity, big * (big - 1));
}

// In the List monad every combination of the steps' results comes out, in the order of the
// nested binds.
TEST(Folds, ListMonadBranches) {
  const auto choices = F::generateM(2, [](Int i) { return platform::List<Int>{i * 10, i * 10 + 1}; });
  // The steps offer {0, 1} and then {10, 11}. The later choice varies fastest: 0+10, 0+11, 1+10,
  // 1+11.
  EXPECT_EQ(toVector(F::foldlP(std::plus<Int>(), Int{0}, choices)), (std::vector<Int>{10, 11, 11, 12}));
  const auto lists = toVector(F::toList(choices));
  ASSERT_EQ(lists.size(), 4u);
  EXPECT_EQ(toVector(lists[1]), (std::vector<Int>{0, 11}));
  // The last element combines first: 3 with the seed 1 gives {4, 3}. Then 2 with 4 gives 6 and 8,
  // and 2 with 3 gives 5 and 6.
  EXPECT_EQ(toVector(F::foldrM([](Int x, Int z) { return platform::List<Int>{x + z, x * z}; }, Int{1}, F::fromList<platform::List_>(platform::List<Int>{2, 3}))),
            (std::vector<Int>{6, 8, 5, 6}));
}

}  // namespace flowfuse_test::folds_test
