// The functor combinators: Backwards, Reverse, Lift, Constant, the functor Product, and the
// non-empty and indexed records of IdentityT, Compose and the functor Sum.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Functors/Backwards.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Functors/Constant.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Functors/Product.hpp"
#include "platform/Functors/Sum.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Functors/Lift.hpp"
#include "platform/Functors/Reverse.hpp"
#include "platform/Text/Show.hpp"

namespace functor_combinators_test {

using namespace platform;

using Logged = std::pair<std::string, int>;  // the writer pair: effects are appended logs
using Fn2 = std::function<int(int, int)>;

// The operands land in different digits, so mix(1, 2) is 12 and mix(2, 1) is 21. Tests using it
// notice swapped operands.
const Fn2 mix = [](int a, int b) { return a * 10 + b; };

template <class T>
List<T> list(std::vector<T> xs) {
  return fromVector(std::move(xs));
}

// A function that records the elements it is called on, and fails (Nothing) on negative ones.
struct Recorder {
  // Shared, because operator() is const and the recorder may be copied on its way through a
  // traversal. Copies write to the same vector, which the test reads through its own instance.
  std::shared_ptr<std::vector<int>> calls = std::make_shared<std::vector<int>>();
  Maybe<int> operator()(int x) const {
    // Recorded before the sign check, so the element that causes the failure is the last one
    // listed.
    calls->push_back(x);
    if (x < 0) return Nothing;
    return x * 2;
  }
};

TEST(Backwards, RunsTheRightOperandsEffectsFirst) {
  const Backwards<Pair_<std::string>, int> left{Logged("l", 1)};
  const Backwards<Pair_<std::string>, int> right{Logged("r", 2)};
  using App = Applicative<Backwards_<Pair_<std::string>>>;
  // Only the logs change places. The values keep their operand order, giving 1 * 10 + 2 = 12 next
  // to "rl".
  EXPECT_EQ(App::liftA2(mix, left, right).forwards, Logged("rl", 12));
  EXPECT_EQ(App::then(left, right).forwards, Logged("rl", 2));
  EXPECT_EQ(App::before(left, right).forwards, Logged("rl", 1));
  const Backwards<Pair_<std::string>, std::function<int(int)>> functions{{"f", [](int x) { return x + 100; }}};
  // The function's log "f" comes second although the function is still what gets applied: 2 + 100
  // = 102.
  EXPECT_EQ(App::ap(functions, right).forwards, Logged("rf", 102));
  EXPECT_EQ(App::pure(5).forwards, Logged("", 5));
}

TEST(Backwards, VariesTheValueOperandSlowestOverLists) {
  using App = Applicative<Backwards_<List_>>;
  const Backwards<List_, int> tens{list<int>({10, 20})};
  const Backwards<List_, int> ones{list<int>({1, 2})};
  // The right operand is now the outer loop: 10 + 1, 20 + 1, 10 + 2, 20 + 2. A plain list would
  // give 11, 12, 21, 22.
  EXPECT_EQ(App::liftA2(std::plus<>(), tens, ones).forwards, list<int>({11, 21, 12, 22}));
  // The right operand's effects come first, so a left Backwards operand is not treated as settling
  // the result alone, even over Maybe.
  static_assert(!DecidesAlone<Backwards_<Maybe_>, Backwards<Maybe_, int>>);
}

TEST(Backwards, FoldsAndTraversesInTheInnerOrder) {
  const Backwards<List_, int> xs{list<int>({1, 2, 3})};
  EXPECT_EQ(toList(xs), list<int>({1, 2, 3}));
  EXPECT_EQ(foldable1::head(Backwards<NonEmpty_, int>{NonEmpty<int>{4, list<int>({5})}}), 4);
  // Backwards reverses how two operands combine, not how its contents are walked, so the log reads
  // "123".
  const auto logged = traverse([](int x) { return Logged(std::to_string(x), x); }, xs);
  EXPECT_EQ(logged.first, "123");
  EXPECT_EQ(logged.second.forwards, list<int>({1, 2, 3}));
  const auto indexed = itraverse([](Int i, int x) { return Logged(std::to_string(i), x); }, xs);
  EXPECT_EQ(indexed.first, "012");
  EXPECT_EQ(imap([](Int i, int x) { return static_cast<int>(i) * 100 + x; }, xs).forwards, list<int>({1, 102, 203}));
}

TEST(Reverse, FoldsFromTheBack) {
  const Reverse<List_, int> xs{list<int>({1, 2, 3})};
  EXPECT_EQ(toList(xs), list<int>({3, 2, 1}));
  // The right fold meets 3 first and puts it in front. The left fold below also starts at 3 but
  // appends, so both give "321".
  EXPECT_EQ(foldr([](int x, const Lazy<std::string>& rest) { return std::to_string(x) + rest.force(); }, std::string(), xs),
            "321");
  EXPECT_EQ(foldl([](const Lazy<std::string>& acc, int x) { return acc.force() + std::to_string(x); }, std::string(), xs),
            "321");
  EXPECT_EQ(length(xs), 3);
  // The right fold stops early from the back, on an unbounded front.
  const Reverse<NonEmpty_, int> ys{NonEmpty<int>{1, list<int>({2, 3})}};
  // First and last are taken in fold order, so they swap ends compared with the wrapped 1, 2, 3.
  EXPECT_EQ(foldable1::head(ys), 3);
  EXPECT_EQ(foldable1::last(ys), 1);
  EXPECT_EQ(toNonEmpty(ys), (NonEmpty<int>{3, list<int>({2, 1})}));
  EXPECT_EQ(foldMap1([](int x) { return std::to_string(x); }, ys), "321");
}

TEST(Reverse, TraversesBackToFrontKeepingPositions) {
  const Reverse<List_, int> xs{list<int>({1, 2, 3})};
  const auto logged = traverse([](int x) { return Logged(std::to_string(x), x * 10); }, xs);
  EXPECT_EQ(logged.first, "321");
  // Effects run from the back, yet every result returns to its element's own place, so the wrapped
  // list is not reversed.
  EXPECT_EQ(logged.second.getReverse, list<int>({10, 20, 30}));
  const auto indexed = itraverse([](Int i, int x) { return Logged(std::to_string(i), x); }, xs);
  // The indices are those of the wrapped list, visited from the back. Element 3 still has index 2
  // and is logged first.
  EXPECT_EQ(indexed.first, "210");
  EXPECT_EQ(indexed.second.getReverse, list<int>({1, 2, 3}));
  EXPECT_EQ(ifoldMap([](Int i, int) { return std::to_string(i); }, xs), "210");
}

TEST(Reverse, StopsAtTheLastDecidingEffect) {
  const Recorder record;
  const Reverse<List_, int> xs{list<int>({1, -2, 3, -4, 5})};
  EXPECT_EQ(traverse(record, xs), Nothing);
  // From the back, 5 succeeds and -4 fails. The -2 nearer the front is not reached.
  EXPECT_EQ(*record.calls, (std::vector<int>{5, -4}));
  // A fresh recorder, because the first one already holds the calls of the failed traversal.
  const Recorder all;
  const auto doubled = traverse(all, Reverse<List_, int>{list<int>({1, 2, 3})});
  // A fatal assertion, since the next check dereferences the result.
  ASSERT_TRUE(doubled);
  EXPECT_EQ(doubled->getReverse, list<int>({2, 4, 6}));
  EXPECT_EQ(*all.calls, (std::vector<int>{3, 2, 1}));
}

RC_GTEST_PROP(Reverse, TraversalIsTheReversedListsTraversal, (const std::vector<int>& values)) {
  const Reverse<List_, int> xs{list(values)};
  const auto step = [](int x) { return Logged(std::to_string(x) + ",", x + 1); };
  const auto model = traverse(step, reverse(list(values)));
  const auto result = traverse(step, xs);
  RC_ASSERT(result.first == model.first);
  // The model's results are in reversed order, so one side has to be turned round. For {1, 2} both
  // logs are "2,1,", the wrapped result is {2, 3} and the model holds {3, 2}.
  RC_ASSERT(reverse(result.second.getReverse) == model.second);
}

TEST(Lift, CombinesByConstructors) {
  using App = Applicative<Lift_<List_>>;
  const auto pure1 = liftPure<List_>(1);
  const auto pure2 = liftPure<List_>(2);
  const auto other = liftOther(list<int>({3, 4}));
  const auto other2 = liftOther(list<int>({5}));
  // Two Pure operands stay Pure. Once either operand is an Other the result is an Other, with a
  // Pure operand's value combined with each element: mix(1, 3) = 13 and mix(1, 4) = 14.
  EXPECT_EQ(App::liftA2(mix, pure1, pure2), liftPure<List_>(12));
  EXPECT_EQ(App::liftA2(mix, pure1, other), liftOther(list<int>({13, 14})));
  EXPECT_EQ(App::liftA2(mix, other, pure2), liftOther(list<int>({32, 42})));
  // Both operands hold lists, so the list applicative combines them: 3 and 4 with 5 give 35 and
  // 45.
  EXPECT_EQ(App::liftA2(mix, other, other2), liftOther(list<int>({35, 45})));
  EXPECT_EQ(App::pure(7), liftPure<List_>(7));
  EXPECT_EQ(fmap([](int x) { return x + 1; }, other), liftOther(list<int>({4, 5})));
}

TEST(Lift, LeavesTheSecondOperandUnforcedAfterADecidingEffect) {
  using App = Applicative<Lift_<Maybe_>>;
  // Throws as soon as it is forced, so a call that returns normally shows that the second operand
  // was left alone.
  const auto failing = Lazy<Lift<Maybe_, int>>::defer([]() -> Lift<Maybe_, int> { throw std::runtime_error("forced"); });
  const auto nothing = liftOther(Maybe<int>());
  EXPECT_TRUE(App::decidesAlone(nothing));
  EXPECT_FALSE(App::decidesAlone(liftPure<Maybe_>(1)));
  EXPECT_EQ(App::liftA2Lazy(mix, nothing, failing), liftOther(Maybe<int>()));
  // A Pure first operand decides nothing, so the second has to be forced, and its exception
  // reaches the caller.
  EXPECT_THROW(App::liftA2Lazy(mix, liftPure<Maybe_>(1), failing), std::runtime_error);
  EXPECT_EQ(App::liftA2Lazy(mix, liftOther(Maybe<int>(1)), Lazy<Lift<Maybe_, int>>(liftPure<Maybe_>(2))), liftOther(Maybe<int>(12)));
}

TEST(Lift, FoldsAndTraversesEachConstructor) {
  // A Pure counts as exactly one element. That is also why foldMap1, which has no empty case,
  // accepts it below.
  EXPECT_EQ(toList(liftPure<List_>(1)), list<int>({1}));
  EXPECT_EQ(toList(liftOther(list<int>({2, 3}))), list<int>({2, 3}));
  EXPECT_EQ(foldable1::last(liftOther(NonEmpty<int>{2, list<int>({3})})), 3);
  EXPECT_EQ(foldMap1([](int x) { return std::to_string(x); }, liftPure<NonEmpty_>(5)), "5");
  EXPECT_EQ(traverse([](int x) { return Maybe<int>(x + 1); }, liftPure<List_>(1)), Maybe(liftPure<List_>(2)));
  EXPECT_EQ(traverse([](int x) { return Maybe<int>(x + 1); }, liftOther(list<int>({1, 2}))),
            Maybe(liftOther(list<int>({2, 3}))));
}

TEST(Constant, HoldsNoElement) {
  const Constant<std::string, int> c{"kept"};
  EXPECT_EQ(fmap([](int x) { return x + 1; }, c).getConstant, "kept");
  EXPECT_TRUE(null(c));
  EXPECT_EQ(length(c), 0);
  EXPECT_EQ(toList(c), List<int>());
  const Recorder record;
  // The applicative is named explicitly. There is no element to call record on, so the constant
  // comes back inside a successful Maybe.
  EXPECT_EQ(traverse<Maybe_>(record, c), Maybe((Constant<std::string, int>{"kept"})));
  EXPECT_TRUE(record.calls->empty());
}

TEST(FunctorProduct, WorksBothSidesApart) {
  const auto p = functor::pair(list<int>({1, 2}), Maybe<int>(3));
  EXPECT_EQ(fmap([](int x) { return x * 2; }, p), functor::pair(list<int>({2, 4}), Maybe<int>(6)));
  EXPECT_EQ(toList(p), list<int>({1, 2, 3}));
  EXPECT_EQ(length(p), 3);
  using App = Applicative<functor::Product_<List_, Maybe_>>;
  const auto q = functor::pair(list<int>({5}), Maybe<int>());
  // The sides do not affect each other: the lists give 15 and 25 although the empty Maybe makes
  // the second side empty.
  EXPECT_EQ(App::liftA2(mix, p, q), functor::pair(list<int>({15, 25}), Maybe<int>()));
  EXPECT_EQ(App::pure(4), functor::pair(list<int>({4}), Maybe<int>(4)));
  const auto ne = functor::pair(NonEmpty<int>{1, list<int>({2})}, Identity<int>{3});
  EXPECT_EQ(foldMap1([](int x) { return std::to_string(x); }, ne), "123");
  // The last element goes through the first function, the earlier ones through the second, which
  // is why no comma follows the 3.
  EXPECT_EQ(foldrMap1([](int x) { return std::to_string(x); },
                      [](int x, const Lazy<std::string>& rest) { return std::to_string(x) + "," + rest.force(); }, ne),
            "1,2,3");
}

TEST(FunctorProduct, DecidesAloneOnlyWhenBothSidesDo) {
  using App = Applicative<functor::Product_<Maybe_, Maybe_>>;
  EXPECT_TRUE(App::decidesAlone(functor::pair(Maybe<int>(), Maybe<int>())));
  // One undecided side is enough to need the second operand, since its result still depends on it.
  EXPECT_FALSE(App::decidesAlone(functor::pair(Maybe<int>(), Maybe<int>(1))));
  const auto failing = Lazy<functor::Product<Maybe_, Maybe_, int>>::defer(
      []() -> functor::Product<Maybe_, Maybe_, int> { throw std::runtime_error("forced"); });
  EXPECT_EQ(App::liftA2Lazy(mix, functor::pair(Maybe<int>(), Maybe<int>()), failing),
            functor::pair(Maybe<int>(), Maybe<int>()));
}

TEST(FunctorProduct, TraversesTheFirstSideThenTheSecondAndStops) {
  const auto p = functor::pair(list<int>({1, 2}), list<int>({3}));
  const auto logged = traverse([](int x) { return Logged(std::to_string(x), x); }, p);
  EXPECT_EQ(logged.first, "123");
  const Recorder record;
  EXPECT_EQ(traverse(record, functor::pair(list<int>({1, -2}), list<int>({3}))), Nothing);
  // The failure at -2 lies in the first side, so the 3 in the second side is not visited.
  EXPECT_EQ(*record.calls, (std::vector<int>{1, -2}));
}

TEST(FunctorProduct, IndexesTheSidesLeftAndRight) {
  using Index = Either<Int, Int>;
  const auto p = functor::pair(list<int>({7, 8}), list<int>({9}));
  // The Left or Right of the index tells the side, and the number is the position within that
  // side. Each side counts from 0, so the 9 is R0 and not R2.
  const auto show = [](const Index& i) { return (i.isLeft() ? "L" : "R") + std::to_string(i.isLeft() ? i.fromLeft() : i.fromRight()); };
  EXPECT_EQ(ifoldMap([&](const Index& i, int) { return show(i); }, p), "L0L1R0");
  EXPECT_EQ(imap([&](const Index& i, int x) { return show(i) + std::to_string(x); }, p).second, list<std::string>({"R09"}));
  const auto logged = itraverse([&](const Index& i, int x) { return std::pair(show(i), x); }, p);
  EXPECT_EQ(logged.first, "L0L1R0");
}

TEST(FunctorSum, FoldsNonEmptyAndIndexesItsSide) {
  using S = functor::Sum<NonEmpty_, Identity_, int>;
  // Only the side that is present can be deduced from the argument, so the tag of the absent side
  // is spelled out.
  const S left = functor::inL<Identity_>(NonEmpty<int>{1, list<int>({2})});
  const S right = functor::inR<NonEmpty_>(Identity<int>{3});
  EXPECT_EQ(foldMap1([](int x) { return std::to_string(x); }, left), "12");
  EXPECT_EQ(foldable1::last(right), 3);
  using Index = Either<Int, Unit>;
  EXPECT_EQ(ifoldMap([](const Index& i, int) { return std::string(i.isLeft() ? "L" : "R"); }, left), "LL");
  // The callback returns a bool, so the mapped Identity itself holds whether the index was a
  // Right.
  EXPECT_TRUE(imap([](const Index& i, int) { return i.isRight(); }, right).fromInR().runIdentity);
  const auto traversed = itraverse([](const Index& i, int x) { return Maybe<int>(i.isLeft() ? x : -x); }, right);
  ASSERT_TRUE(traversed);
  EXPECT_EQ(traversed->fromInR().runIdentity, -3);
}

TEST(Compose, FoldsNonEmptyAndIndexesByPairs) {
  using C = Compose<List_, List_, int>;
  // The empty middle list adds no elements but keeps its outer position, so 3 is indexed (2, 0)
  // and not (1, 0).
  const C xs{list<List<int>>({list<int>({1, 2}), list<int>({}), list<int>({3})})};
  using Index = std::pair<Int, Int>;
  const auto show = [](const Index& i, int) { return std::to_string(i.first) + std::to_string(i.second) + ","; };
  EXPECT_EQ(ifoldMap(show, xs), "00,01,20,");
  EXPECT_EQ(toList(imap(show, xs)), list<std::string>({"00,", "01,", "20,"}));
  EXPECT_EQ(itraverse([&](const Index& i, int x) { return std::pair(show(i, x), x); }, xs).first, "00,01,20,");
  const Compose<NonEmpty_, NonEmpty_, int> ne{NonEmpty<NonEmpty<int>>{NonEmpty<int>{1, list<int>({2})}, list<NonEmpty<int>>({NonEmpty<int>{3, {}}})}};
  EXPECT_EQ(foldMap1([](int x) { return std::to_string(x); }, ne), "123");
  // The separator also appears between 2 and 3, which sit in different inner structures: the
  // nested fold carries on across the boundary.
  EXPECT_EQ(foldrMap1([](int x) { return std::to_string(x); },
                      [](int x, const Lazy<std::string>& rest) { return std::to_string(x) + "," + rest.force(); }, ne),
            "1,2,3");
}

TEST(Compose, PassesTheOuterDecisionThrough) {
  using App = Applicative<Compose_<Maybe_, List_>>;
  // The outer Maybe is empty, so there is no inner list to combine and the second operand cannot
  // change the result.
  const Compose<Maybe_, List_, int> nothing{Nothing};
  EXPECT_TRUE(App::decidesAlone(nothing));
  const auto failing =
      Lazy<Compose<Maybe_, List_, int>>::defer([]() -> Compose<Maybe_, List_, int> { throw std::runtime_error("forced"); });
  EXPECT_EQ(App::liftA2Lazy(mix, nothing, failing).getCompose, Nothing);
}

TEST(FunctorCombinators, PrintInConstructorForm) {
  EXPECT_EQ(show(Backwards<Maybe_, int>{Maybe<int>(1)}), "Backwards (Just 1)");
  EXPECT_EQ(show(Reverse<List_, int>{list<int>({1, 2})}), "Reverse [1,2]");
  // A negative number is parenthesized as a constructor argument, while the plain 3 in the
  // Constant case and a bracketed list are not.
  EXPECT_EQ(show(liftPure<Maybe_>(-1)), "Pure (-1)");
  EXPECT_EQ(show(liftOther(Maybe<int>(2))), "Other (Just 2)");
  EXPECT_EQ(show(Constant<int, std::string>{3}), "Constant 3");
  EXPECT_EQ(show(functor::pair(Maybe<int>(1), list<int>({2}))), "Pair (Just 1) [2]");
}

TEST(IdentityT, PassesEveryRecordThrough) {
  const IdentityT<NonEmpty_, int> xs{NonEmpty<int>{1, list<int>({2})}};
  EXPECT_EQ(foldMap1([](int x) { return std::to_string(x); }, xs), "12");
  EXPECT_EQ(ifoldMap([](Int i, int) { return std::to_string(i); }, xs), "01");
  // Adds each position to its element: 1 + 0 = 1 and 2 + 1 = 3.
  EXPECT_EQ(itraverse([](Int i, int x) { return Maybe<int>(x + static_cast<int>(i)); }, xs),
            Maybe((IdentityT<NonEmpty_, int>{NonEmpty<int>{1, list<int>({3})}})));
  using App = Applicative<IdentityT_<Maybe_>>;
  EXPECT_TRUE(App::decidesAlone(IdentityT<Maybe_, int>{Nothing}));
  const auto failing = Lazy<IdentityT<Maybe_, int>>::defer([]() -> IdentityT<Maybe_, int> { throw std::runtime_error("forced"); });
  // The wrapper passes on the decision of the wrapped Maybe, so the operand that would throw is
  // not forced.
  EXPECT_EQ(App::liftA2Lazy(mix, IdentityT<Maybe_, int>{Nothing}, failing).runIdentityT, Nothing);
  EXPECT_EQ(lift<IdentityT_<List_>>(list<int>({1})).runIdentityT, list<int>({1}));
  const Recorder record;
  EXPECT_EQ(traverse(record, IdentityT<List_, int>{list<int>({1, -1, 2})}), Nothing);
  // Stops at -1 just as the bare list would, so the trailing 2 is not recorded.
  EXPECT_EQ(*record.calls, (std::vector<int>{1, -1}));
}

}  // namespace functor_combinators_test
