// Divise, Decide and Conclude of consumers of plain values, of the types that consume nothing, of
// wrappers, products and compositions, and through a type's generic representation: results
// against models (the lexicographic order of pairs, Either's order), and which of the caller's
// functions run, in which order and how often.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Stitchwork/Contravariant/Conclude.hpp"
#include "Stitchwork/Contravariant/Decide.hpp"
#include "Stitchwork/Contravariant/Divise.hpp"
#include "Stitchwork/Functor/Apply.hpp"
#include "Support.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Reflection/GenericRecords.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"

namespace stitchwork_test::contravariant_test {

// data Checks a = Checks { accept :: Predicate a, order :: Comparison a }
template <class A>
struct Checks {
  platform::Predicate<A> accept;
  platform::Comparison<A> order;
};
// Checks_ names the type without its argument, so gdivise and its relatives can be asked for
// Checks and build it at Pair, Choice or Void through apply.
struct Checks_ {
  template <class A>
  using apply = Checks<A>;
};

}  // namespace stitchwork_test::contravariant_test

// Leads from a concrete Checks<A> back to its tag. A specialization has to stand in a namespace
// enclosing platform, which is why the test namespace is closed here and reopened below.
template <class A>
struct platform::TagOfImpl<stitchwork_test::contravariant_test::Checks<A>> {
  using type = stitchwork_test::contravariant_test::Checks_;
};

// Describes Checks to the reflection layer that the g-prefixed functions work through. The fields
// are listed by member pointer in declaration order, so this list and the struct have to be
// changed together.
template <class A>
struct platform::Declaration<stitchwork_test::contravariant_test::Checks<A>> {
  static constexpr TypeName type{"demo", "Demo.Checks", "Checks"};
  using Parameters = TypeList<A>;
  static constexpr Instance instances = Instance::Generic1;
  static constexpr auto constructors = std::tuple{record<stitchwork_test::contravariant_test::Checks<A>>(
      "Checks", field("accept", &stitchwork_test::contravariant_test::Checks<A>::accept), field("order", &stitchwork_test::contravariant_test::Checks<A>::order))};
};

namespace stitchwork_test::contravariant_test {

namespace Dv = Stitchwork::Contravariant::Divise;
namespace Dc = Stitchwork::Contravariant::Decide;
namespace Cl = Stitchwork::Contravariant::Conclude;
using platform::Comparison;
using platform::Either;
using platform::Equivalence;
using platform::Op;
using platform::Ordering;
using platform::Predicate;
using platform::Void;
using Calls = std::vector<std::string>;
using Pair = std::pair<int, int>;
using Choice = Either<int, int>;

// A split of pairs, a classification of Eithers, and consumers of ints, each logging its calls.
auto loggedSplit(Calls& calls) {
  // The log is held by reference, so the Calls object must outlive the returned function. The pair
  // comes back unchanged, and only its first half is logged: {1, 5} leaves "split 1".
  return [&calls](const Pair& p) {
    calls.push_back("split " + std::to_string(p.first));
    return p;
  };
}

auto loggedChoice(Calls& calls) {
  // Logs the payload but not the side, so left(1) and right(1) both leave "choice 1". Which side
  // was chosen shows in the name of the consumer logged after it.
  return [&calls](const Choice& e) {
    calls.push_back("choice " + std::to_string(e.isLeft() ? e.fromLeft() : e.fromRight()));
    return e;
  };
}

Comparison<int> loggedComparison(Calls& calls, const std::string& name) {
  // The name is copied into the function because callers pass a literal, whose temporary string is
  // gone once this returns; the log is shared by reference so that several consumers write into
  // one sequence.
  return {[&calls, name](int a, int b) {
    calls.push_back(name);
    return platform::compareValues(a, b);
  }};
}

Equivalence<int> loggedEquivalence(Calls& calls, const std::string& name) {
  return {[&calls, name](int a, int b) {
    calls.push_back(name);
    return a == b;
  }};
}

Predicate<int> loggedPredicate(Calls& calls, const std::string& name) {
  // Passes strictly positive numbers, so 0 and -1 both fail. The call is logged before the test,
  // and a failing consumer still shows in the log.
  return {[&calls, name](int a) {
    calls.push_back(name);
    return a > 0;
  }};
}

Op<std::string, int> shown(const std::string& name) {
  // Op takes its result type first and its argument second: shown("b") applied to 1 gives "b1", so
  // the text tells which consumer saw which number.
  return {[name](int a) { return name + std::to_string(a); }};
}

template <class A>
std::vector<A> elements(const platform::List<A>& xs) {
  // Copies the list into a vector to give it a size and positions. It walks to the end, so the
  // list has to be finite.
  return {xs.begin(), xs.end()};
}

// ---- Consumers of plain values ----

TEST(Divise, ComparisonIsTheLexicographicOrderOfPairs) {
  EXPECT_TRUE(rc::check("divised comparisons order pairs lexicographically", [](Pair x, Pair y) {
    // With divised the pair is its own split: the first consumer gets the two first halves and the
    // second gets the two second halves.
    const auto order = Dv::divised(Comparison<int>{platform::compareValues<int>}, Comparison<int>{platform::compareValues<int>});
    RC_ASSERT(order(x, y) == platform::compareValues(x, y));
  }));
  EXPECT_TRUE(rc::check("divised equivalences are the equality of pairs", [](Pair x, Pair y) {
    const auto same = Dv::divised(Equivalence<int>{std::equal_to<int>()}, Equivalence<int>{std::equal_to<int>()});
    RC_ASSERT(same(x, y) == (x == y));
  }));
}

TEST(Divise, SplitsBothValuesFirstAndCallsTheSecondConsumerOnlyOnATie) {
  struct Case {
    Pair x, y;
    Calls comparison;
    Calls equivalence;
  };
  // The expected logs follow from the first halves. For {1, 5} and {2, 0}, g finds 1 below 2 and h
  // stays uncalled, although 5 and 0 alone would order the other way; for {3, 5} and {3, 7} g
  // ties, so h decides.
  const Case cases[] = {
      {{1, 5}, {2, 0}, {"split 1", "split 2", "g"}, {"split 1", "split 2", "g"}},
      {{3, 5}, {3, 7}, {"split 3", "split 3", "g", "h"}, {"split 3", "split 3", "g", "h"}},
      {{4, 0}, {1, 0}, {"split 4", "split 1", "g"}, {"split 4", "split 1", "g"}},
  };
  for (const auto& c : cases) {
    Calls calls;
    const auto order = Dv::divise<Pair>(loggedSplit(calls), loggedComparison(calls, "g"), loggedComparison(calls, "h"));
    // The consumer has to be applied before the log is compared, since building it logs nothing
    // that the expected lists allow for.
    EXPECT_EQ(order(c.x, c.y), platform::compareValues(c.x, c.y));
    EXPECT_EQ(calls, c.comparison);
    // Both halves of the loop body write to the same log, so it is emptied before the equivalence
    // is tried; otherwise the comparison's entries would precede its own.
    calls.clear();
    const auto same = Dv::divise<Pair>(loggedSplit(calls), loggedEquivalence(calls, "g"), loggedEquivalence(calls, "h"));
    EXPECT_EQ(same(c.x, c.y), c.x == c.y);
    EXPECT_EQ(calls, c.equivalence);
  }
}

TEST(Divise, PredicateTestsTheSecondHalfOnlyWhenTheFirstPasses) {
  Calls calls;
  const auto both = Dv::divise<Pair>(loggedSplit(calls), loggedPredicate(calls, "g"), loggedPredicate(calls, "h"));
  EXPECT_FALSE(both({-1, 3}));
  // -1 fails in g, so h is not asked about 3, which would have passed.
  EXPECT_EQ(calls, (Calls{"split -1", "g"}));
  calls.clear();
  EXPECT_TRUE(both({1, 3}));
  EXPECT_FALSE(both({1, -3}));
  // The log covers both calls since the clear. In the second one 1 passes g, so h runs and turns
  // -3 down.
  EXPECT_EQ(calls, (Calls{"split 1", "g", "h", "split 1", "g", "h"}));
}

TEST(Divise, OpCombinesBothResultsOverASemigroupLeftFirst) {
  // The results are joined by the string's append with the first consumer on the left: "b1" then
  // "c2".
  const auto both = Dv::divised(shown("b"), shown("c"));
  EXPECT_EQ(both({1, 2}), "b1c2");
  // platform::First keeps its left operand: the second consumer is never called.
  int secondCalls = 0;
  const Op<platform::First<int>, int> first{[](int a) { return platform::First<int>{a}; }};
  // Counts its calls, because the result 7 alone would not show whether 8 had been computed and
  // then dropped.
  const Op<platform::First<int>, int> second{[&secondCalls](int a) {
    ++secondCalls;
    return platform::First<int>{a};
  }};
  EXPECT_EQ(Dv::divised(first, second)({7, 8}).getFirst, 7);
  EXPECT_EQ(secondCalls, 0);
}

TEST(Divise, LongChainsOfDividedConsumersRunAndFreeWithoutStack) {
  // Each level hands the value to the level before and counts one.
  using Count = platform::Sum<int>;
  // The innermost level gives back the value itself, so the total is the argument plus one for
  // each level added.
  Op<Count, int> chain{[](int a) { return Count{a}; }};
  const Op<Count, int> one{[](int) { return Count{1}; }};
  const int depth = 100000;
  // Every round puts the previous chain in first place of a new consumer, nesting it 100000 deep.
  // Calling it and destroying it at the end of the test both have to pass all levels without a
  // stack frame for each. At 7 the sum is 7 + 100000 = 100007.
  for (int i = 0; i < depth; ++i) chain = Dv::divise<int>([](int a) { return Pair(a, a); }, chain, one);
  EXPECT_EQ(chain(7).getSum, depth + 7);
}

TEST(Decide, ComparisonOrdersEveryLeftBeforeEveryRight) {
  EXPECT_TRUE(rc::check("decided comparisons are Either's order", [](bool xLeft, int x, bool yLeft, int y) {
    // Sides and payloads are drawn separately, so pairs such as right(0) and left(9) occur, where
    // the side must outweigh the smaller number and give GT.
    const Choice a = xLeft ? Choice::left(x) : Choice::right(x);
    const Choice b = yLeft ? Choice::left(y) : Choice::right(y);
    const auto order = Dc::decided(Comparison<int>{platform::compareValues<int>}, Comparison<int>{platform::compareValues<int>});
    // Either's own three-way comparison is the model; toOrdering turns the standard library's
    // result into the Ordering that the consumer returns.
    RC_ASSERT(order(a, b) == platform::toOrdering(a <=> b));
    const auto same = Dc::decided(Equivalence<int>{std::equal_to<int>()}, Equivalence<int>{std::equal_to<int>()});
    RC_ASSERT(same(a, b) == (a == b));
  }));
}

TEST(Decide, ClassifiesBothValuesFirstAndCallsAtMostOneSide) {
  struct Case {
    Choice x, y;
    Ordering order;
    bool same;
    Calls calls;
  };
  // Values on different sides are settled by the sides alone: left(1) against right(0) is LT with
  // neither g nor h in the log, though 1 exceeds 0. On the same side one consumer decides, g for
  // two lefts and h for two rights.
  const Case cases[] = {
      {Choice::left(1), Choice::right(0), Ordering::LT, false, {"choice 1", "choice 0"}},
      {Choice::right(1), Choice::left(0), Ordering::GT, false, {"choice 1", "choice 0"}},
      {Choice::left(2), Choice::left(2), Ordering::EQ, true, {"choice 2", "choice 2", "g"}},
      {Choice::right(3), Choice::right(4), Ordering::LT, false, {"choice 3", "choice 4", "h"}},
  };
  for (const auto& c : cases) {
    Calls calls;
    const auto order = Dc::decide<Choice>(loggedChoice(calls), loggedComparison(calls, "g"), loggedComparison(calls, "h"));
    EXPECT_EQ(order(c.x, c.y), c.order);
    EXPECT_EQ(calls, c.calls);
    calls.clear();
    const auto same = Dc::decide<Choice>(loggedChoice(calls), loggedEquivalence(calls, "g"), loggedEquivalence(calls, "h"));
    EXPECT_EQ(same(c.x, c.y), c.same);
    // One expected log serves the comparison and the equivalence, since both classify the two
    // values and then consult the same side.
    EXPECT_EQ(calls, c.calls);
  }
}

TEST(Decide, PredicateAndOpCallTheChosenSideOnly) {
  Calls calls;
  const auto test = Dc::decide<Choice>(loggedChoice(calls), loggedPredicate(calls, "g"), loggedPredicate(calls, "h"));
  EXPECT_TRUE(test(Choice::left(1)));
  EXPECT_FALSE(test(Choice::right(-1)));
  // Each value is classified once and then reaches one consumer: left(1) goes to g and passes,
  // right(-1) goes to h and fails.
  EXPECT_EQ(calls, (Calls{"choice 1", "g", "choice -1", "h"}));
  // Op over a type that is no semigroup: only one side is ever called.
  struct Token {
    int n;
  };
  // The two sides compute differently so that a mix-up would show: 5 on the left gives 10, 5 on
  // the right gives -5.
  const Op<Token, int> twice{[](int a) { return Token{2 * a}; }};
  const Op<Token, int> negated{[](int a) { return Token{-a}; }};
  const auto pick = Dc::decided(twice, negated);
  EXPECT_EQ(pick(Choice::left(5)).n, 10);
  EXPECT_EQ(pick(Choice::right(5)).n, -5);
}

TEST(Conclude, ConsumersCallFOnTheFirstValueOnlyWhenUsed) {
  // Building these consumers must not run the function handed to conclude; it is reached once a
  // consumer is applied.
  const auto order = Cl::conclude<platform::Comparison_, int>(unreachable);
  const auto same = Cl::conclude<platform::Equivalence_, int>(unreachable);
  const auto test = Cl::conclude<platform::Predicate_, int>(unreachable);
  struct Token {};
  const auto op = Cl::conclude<platform::Op_<Token>, int>(unreachable);
  // The two arguments differ to show which one is handed on: 3 comes from the first, while 4 would
  // mean the second was used.
  EXPECT_EQ(reachedWith([&] { order(3, 4); }), 3);
  EXPECT_EQ(reachedWith([&] { same(5, 6); }), 5);
  EXPECT_EQ(reachedWith([&] { test(7); }), 7);
  EXPECT_EQ(reachedWith([&] { op(8); }), 8);
  // The consumers of Void exist and can never be called.
  const Comparison<Void> voids = Cl::concluded<platform::Comparison_>();
  // Void has no values to apply the comparison to, so the test can ask no more than that a
  // function is stored.
  EXPECT_TRUE(static_cast<bool>(voids.getComparison));
}

// ---- Consumers that hold no function ----

TEST(Divise, ConstantsCombineWithoutCallingSplit) {
  // The split still has to be passed, but these types store no consumer that could need its
  // halves. The counter is read after all four divisions and must still be 0.
  int splits = 0;
  const auto split = [&splits](const Pair& p) {
    ++splits;
    return p;
  };
  const platform::Const<std::string, int> a{"left"}, b{"right"};
  // The constants are appended in argument order, so "left" precedes "right"; swapped operands
  // would give "rightleft".
  EXPECT_EQ((Dv::divise<Pair>(split, a, b).getConst), "leftright");
  const platform::Constant<std::string, int> c{"up"}, d{"down"};
  EXPECT_EQ((Dv::divise<Pair>(split, c, d).getConstant), "updown");
  EXPECT_EQ((Dv::divise<Pair>(split, platform::Proxy<int>{}, platform::Proxy<int>{})), platform::Proxy<Pair>{});
  EXPECT_EQ((Dv::Divise<platform::U1_>::divise<Pair>(split, platform::U1<int>{}, platform::U1<int>{})), platform::U1<Pair>{});
  EXPECT_EQ(splits, 0);

  int choices = 0;
  const auto choice = [&choices](const Choice& e) {
    ++choices;
    return e;
  };
  EXPECT_EQ((Dc::decide<Choice>(choice, platform::Proxy<int>{}, platform::Proxy<int>{})), platform::Proxy<Choice>{});
  EXPECT_EQ((Dc::Decide<platform::U1_>::decide<Choice>(choice, platform::U1<int>{}, platform::U1<int>{})), platform::U1<Choice>{});
  EXPECT_EQ(choices, 0);
  // A Proxy has no function to keep, so unreachable is accepted and dropped without being called.
  EXPECT_EQ((Cl::conclude<platform::Proxy_, int>(unreachable)), platform::Proxy<int>{});
  EXPECT_EQ((Cl::conclude<platform::U1_, int>(unreachable)), platform::U1<int>{});
}

// ---- Wrappers, WrappedDivisible, products and compositions ----

// A wrapper of tag W around comparisons behaves as the comparisons it wraps.
template <class W, class Unwrap>
void expectPassesThrough(Unwrap unwrap) {
  // W is the wrapper's tag and unwrap reads the comparison out of it. One log runs through the
  // divided and the chosen comparison, so their order of use is checked as well.
  Calls calls;
  const platform::Ap<W, int> g{loggedComparison(calls, "g")}, h{loggedComparison(calls, "h")};
  const auto divided = unwrap(Dv::Divise<W>::template divise<Pair>(loggedSplit(calls), g, h));
  EXPECT_EQ(divided({1, 2}, {1, 3}), Ordering::LT);
  const auto chosen = unwrap(Dc::Decide<W>::template decide<Choice>(loggedChoice(calls), g, h));
  EXPECT_EQ(chosen(Choice::right(1), Choice::left(2)), Ordering::GT);
  // {1, 2} against {1, 3} ties in g and is decided by h. The right and left choices differ in
  // side, so after "choice 1" and "choice 2" no consumer follows.
  EXPECT_EQ(calls, (Calls{"split 1", "split 1", "g", "h", "choice 1", "choice 2"}));
  const auto concluded = unwrap(Cl::Conclude<W>::template conclude<int>(unreachable));
  EXPECT_EQ(reachedWith([&] { concluded(9, 0); }), 9);
}

TEST(ContravariantWrappers, PassTheInnerRecordsThrough) {
  using platform::Comparison_;
  // Every wrapper names its field differently, so each call brings its own reader. The tags are
  // spelled out because W cannot be deduced from a lambda.
  expectPassesThrough<platform::Backwards_<Comparison_>>([](const auto& w) { return w.forwards; });
  expectPassesThrough<platform::Reverse_<Comparison_>>([](const auto& w) { return w.getReverse; });
  expectPassesThrough<platform::IdentityT_<Comparison_>>([](const auto& w) { return w.runIdentityT; });
  expectPassesThrough<platform::Alt_<Comparison_>>([](const auto& w) { return w.getAlt; });
  expectPassesThrough<platform::Rec1_<Comparison_>>([](const auto& w) { return w.unRec1; });
  expectPassesThrough<platform::S1_<void, Comparison_>>([](const auto& w) { return w.unM1; });
  expectPassesThrough<Dv::WrappedDivisible_<Comparison_>>([](const auto& w) { return w.unwrapDivisible; });
}

TEST(ContravariantWrappers, WrappedDivisibleContramapsTheWrappedConsumer) {
  const auto wrapped = Dv::WrapDivisible(Predicate<int>{[](int a) { return a > 0; }});
  // Pins the type deduced from a bare Predicate<int>: the tag Predicate_ and the argument int are
  // recovered separately. The const comes from the variable.
  static_assert(std::is_same_v<decltype(wrapped), const Dv::WrappedDivisible<platform::Predicate_, int>>);
  // The string is turned into its length before the wrapped predicate sees it, so "a" is tested as
  // 1 > 0.
  const auto lengths = platform::contramap<std::string>([](const std::string& s) { return static_cast<int>(s.size()); }, wrapped);
  EXPECT_TRUE(lengths.unwrapDivisible("a"));
  EXPECT_FALSE(lengths.unwrapDivisible(""));
  // replace feeds the fixed 0 to the predicate whatever the string is; 0 > 0 fails, so even "a" is
  // refused.
  EXPECT_FALSE(platform::Contravariant<Dv::WrappedDivisible_<platform::Predicate_>>::replace<std::string>(0, wrapped).unwrapDivisible("a"));
}

TEST(ContravariantProducts, CombineEachSide) {
  using Both = platform::functor::Product_<platform::Predicate_, platform::Comparison_>;
  Calls calls;
  const platform::Ap<Both, int> g{loggedPredicate(calls, "gp"), loggedComparison(calls, "gc")};
  const platform::Ap<Both, int> h{loggedPredicate(calls, "hp"), loggedComparison(calls, "hc")};
  const auto divided = Dv::divise<Pair>(loggedSplit(calls), g, h);
  EXPECT_TRUE(divided.first({1, 1}));
  EXPECT_EQ(divided.second({2, 1}, {2, 0}), Ordering::GT);
  // Each half of the product runs the split for itself: once for the predicate's single pair,
  // twice for the comparison's two. In the comparison 2 ties with 2, so hc compares 1 with 0.
  EXPECT_EQ(calls, (Calls{"split 1", "gp", "hp", "split 2", "split 2", "gc", "hc"}));
  calls.clear();
  const auto chosen = Dc::decide<Choice>(loggedChoice(calls), g, h);
  EXPECT_FALSE(chosen.first(Choice::right(-1)));
  EXPECT_EQ(chosen.second(Choice::left(0), Choice::right(0)), Ordering::LT);
  // The predicate sends right(-1) to hp. The comparison finds a left and a right and answers LT
  // from the sides, so neither gc nor hc appears.
  EXPECT_EQ(calls, (Calls{"choice -1", "hp", "choice 0", "choice 0"}));
  const auto concluded = Cl::conclude<Both, int>(unreachable);
  EXPECT_EQ(reachedWith([&] { concluded.first(4); }), 4);
  EXPECT_EQ(reachedWith([&] { concluded.second(5, 6); }), 5);
}

TEST(ContravariantCompositions, DivideEveryPairOfPositionsThroughTheOuterApply) {
  using Lists = platform::Compose_<platform::List_, platform::Predicate_>;
  const auto above = [](int n) { return Predicate<int>{[n](int a) { return a > n; }}; };
  // Two predicates here and one in h give 2 * 1 = 2 combined predicates, in the order of g's list.
  const platform::Ap<Lists, int> g{platform::List<Predicate<int>>{above(0), above(10)}};
  const platform::Ap<Lists, int> h{platform::List<Predicate<int>>{above(5)}};
  const auto split = [](const Pair& p) { return p; };
  const auto divided = elements(Dv::divise<Pair>(split, g, h).getCompose);
  ASSERT_EQ(divided.size(), 2U);
  // divided[0] joins "above 0" with "above 5" and accepts {1, 6}; divided[1] joins "above 10" with
  // "above 5" and fails at 1.
  EXPECT_TRUE(divided[0]({1, 6}));
  EXPECT_FALSE(divided[1]({1, 6}));
  const auto chosen = elements(Dc::decide<Choice>([](const Choice& e) { return e; }, g, h).getCompose);
  ASSERT_EQ(chosen.size(), 2U);
  // chosen[1] asks "above 10" of lefts and "above 5" of rights, so the same 6 passes on the right
  // and fails on the left.
  EXPECT_TRUE(chosen[1](Choice::right(6)));
  EXPECT_FALSE(chosen[1](Choice::left(6)));
  // Maybe: a Nothing on either side leaves nothing to combine.
  using Maybes = platform::Compose_<platform::Maybe_, platform::Predicate_>;
  const platform::Ap<Maybes, int> none{platform::Nothing};
  const platform::Ap<Maybes, int> one{platform::Maybe<Predicate<int>>(above(0))};
  EXPECT_FALSE(Dv::divise<Pair>(split, one, none).getCompose.has_value());
  EXPECT_TRUE(Dv::divise<Pair>(split, one, one).getCompose.has_value());
  // conclude: one outer layer holding the inner consumer.
  const auto concluded = elements(Cl::conclude<Lists, int>(unreachable).getCompose);
  ASSERT_EQ(concluded.size(), 1U);
  EXPECT_EQ(reachedWith([&] { concluded[0](2); }), 2);
  // The generic representation's composition, likewise.
  using Comps = platform::Comp1_<platform::Maybe_, platform::Predicate_>;
  const platform::Ap<Comps, int> positive{platform::Maybe<Predicate<int>>(above(0))};
  // The Maybe may be dereferenced because both operands hold a predicate. The temporary lives
  // until the end of the full expression, long enough for the call. Here 1 passes and -1 fails.
  EXPECT_FALSE((*Dv::divise<Pair>(split, positive, positive).unComp1)({1, -1}));
  EXPECT_TRUE((*Dc::decided(positive, positive).unComp1)(Choice::right(1)));
  EXPECT_EQ(reachedWith([&] { (*Cl::conclude<Comps, int>(unreachable).unComp1)(3); }), 3);
}

// ---- Through the generic representation ----

TEST(ContravariantGeneric, DiviseDecideAndConcludeEachField) {
  Calls calls;
  const Checks<int> g{loggedPredicate(calls, "gp"), loggedComparison(calls, "gc")};
  const Checks<int> h{loggedPredicate(calls, "hp"), loggedComparison(calls, "hc")};
  const Checks<Pair> divided = Dv::gdivised<Checks_>(g, h);
  EXPECT_FALSE(divided.accept({1, -1}));
  EXPECT_EQ(divided.order({1, 2}, {1, 3}), Ordering::LT);
  // The pairs serve as their own split, so no split is logged. accept tests 1 and then -1; order
  // ties on 1 and goes on to compare 2 with 3.
  EXPECT_EQ(calls, (Calls{"gp", "hp", "gc", "hc"}));
  calls.clear();
  const Checks<Pair> split = Dv::gdivise<Checks_, Pair>(loggedSplit(calls), g, h);
  EXPECT_FALSE(split.accept({-1, 1}));
  // The first half already fails, so hp is not called, just as for a plain predicate.
  EXPECT_EQ(calls, (Calls{"split -1", "gp"}));
  calls.clear();
  const Checks<Choice> chosen = Dc::gdecided<Checks_>(g, h);
  EXPECT_TRUE(chosen.accept(Choice::right(1)));
  EXPECT_EQ(chosen.order(Choice::left(1), Choice::left(0)), Ordering::GT);
  // accept sends right(1) to hp alone, and order compares two lefts with gc alone. Each field
  // combines with the field of the same name.
  EXPECT_EQ(calls, (Calls{"hp", "gc"}));
  calls.clear();
  const Checks<Choice> classified = Dc::gdecide<Checks_, Choice>(loggedChoice(calls), g, h);
  EXPECT_EQ(classified.order(Choice::right(1), Choice::right(1)), Ordering::EQ);
  EXPECT_EQ(calls, (Calls{"choice 1", "choice 1", "hc"}));
  // The one function serves both fields: accept reaches it with its argument 3, order with the
  // first of its two arguments, 4.
  const Checks<int> concluded = Cl::gconclude<Checks_, int>(unreachable);
  EXPECT_EQ(reachedWith([&] { concluded.accept(3); }), 3);
  EXPECT_EQ(reachedWith([&] { concluded.order(4, 5); }), 4);
  const Checks<Void> voids = Cl::gconcluded<Checks_>();
  EXPECT_TRUE(static_cast<bool>(voids.accept.getPredicate));
}

}  // namespace stitchwork_test::contravariant_test
