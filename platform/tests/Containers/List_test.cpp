/*
 * Tests the lazy linked list, its filters and the non-empty list, with most of the effort on how
 * far each operation forces a deferred tail. Forcing is observed in two ways: counters and logs
 * captured by the callbacks show when they ran, and prefixThenFailure supplies lists that throw
 * std::logic_error once walked past their last element. Cell sharing is checked through ptrEq,
 * since == compares elements. The long-list tests run their work on a small stack, where recursion
 * per cell would overflow, and the property tests compare results with std::vector on random
 * input.
 */
#include "platform/Containers/List.hpp"

#include <gtest/gtest.h>

#include "testing/SmallStack.hpp"
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <compare>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Containers/ListFilter.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Sanitizers.hpp"

namespace list_test {

using platform::Int;
using platform::Lazy;
using platform::List;

// A list whose cells after the given elements cannot be forced: forcing them throws.
List<int> prefixThenFailure(const std::vector<int>& elements) {
  // The return type is spelled out because a body that just throws would deduce void.
  Lazy<List<int>> failure = Lazy<List<int>>::defer([]() -> List<int> { throw std::logic_error("forced too far"); });
  // The elements must not be empty: back() needs a last element, and rbegin() + 1 below would step
  // past the end.
  List<int> result = List<int>::cons(elements.back(), failure);
  // Cells are added from the back. For {1, 2, 3} the cell above holds 3 and the failing tail, so
  // the loop starts at 2 and then puts 1 in front.
  for (auto it = elements.rbegin() + 1; it != elements.rend(); ++it) result = platform::cons(*it, result);
  return result;
}

// Passes when the action throws platform::ErrorCall with exactly this text. An exception of
// another type is not caught here and reaches GoogleTest, which fails the test.
void expectErrorCall(const std::function<void()>& action, const std::string& message) {
  try {
    action();
    // FAIL() returns from the enclosing function, which is why this helper has to return void.
    FAIL() << "expected ErrorCall \"" << message << "\"";
  } catch (const platform::ErrorCall& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}

TEST(List, EmptyListOperationsRaiseTheHostTexts) {
  const List<int> empty;
  EXPECT_TRUE(empty.null());
  expectErrorCall([&] { (void)empty.head(); }, "Prelude.head: empty list");
  expectErrorCall([&] { (void)empty.tail(); }, "Prelude.tail: empty list");
  // The result is discarded unforced, so lazyTail has to raise at the call itself and not hand
  // back a deferred error.
  expectErrorCall([&] { (void)empty.lazyTail(); }, "Prelude.tail: empty list");
  expectErrorCall([&] { (void)platform::cycle(empty); }, "Prelude.cycle: empty list");
}

TEST(List, ConsSharesItsTailAndDefersALazyOne) {
  const List<int> tail{2, 3};
  const List<int> xs = platform::cons(1, tail);
  EXPECT_EQ(xs.head(), 1);
  // Identity of cells, not equal elements, shows that cons kept the given tail without copying it.
  EXPECT_TRUE(ptrEq(xs.tail(), tail));

  int runs = 0;
  const List<int> ys = platform::cons(0, platform::defer([&] {
                                        ++runs;
                                        return tail;
                                      }));
  // These three checks must come before toVector, which forces the tail and would raise runs to 1.
  EXPECT_FALSE(ys.lazyTail().isEvaluated());
  EXPECT_EQ(ys.head(), 0);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(platform::toVector(ys), (std::vector<int>{0, 2, 3}));
  // The second walk finds the tail already evaluated, so runs is still 1 after both.
  EXPECT_EQ(platform::toVector(ys), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(runs, 1);
}

TEST(List, PtrEqIsCellIdentity) {
  const List<int> xs{1, 2};
  const List<int> copy = xs;
  EXPECT_TRUE(ptrEq(xs, copy));
  // Equal elements in separately built cells are different lists to ptrEq, while two empty lists
  // count as the same one even when built apart.
  EXPECT_FALSE(ptrEq(xs, List<int>{1, 2}));
  EXPECT_TRUE(ptrEq(List<int>(), List<int>()));
}

TEST(List, OrderIsLexicographicWithPrefixesFirst) {
  struct Case {
    List<int> a;
    List<int> b;
    std::strong_ordering order;
  };
  // The first difference decides before length does: {1, 3} is greater than {1, 2, 9} because 3 >
  // 2. Length counts when one list runs out first, as {1, 2} does against {1, 2, 0}.
  const Case cases[] = {
      {{}, {}, std::strong_ordering::equal},
      {{}, {0}, std::strong_ordering::less},
      {{1, 2}, {1, 2, 0}, std::strong_ordering::less},
      {{1, 3}, {1, 2, 9}, std::strong_ordering::greater},
      {{2}, {1, 9, 9}, std::strong_ordering::greater},
      {{1, 2, 3}, {1, 2, 3}, std::strong_ordering::equal},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a <=> c.b, c.order);
    // Ties == to the ordering in every row, so that the two operators cannot disagree.
    EXPECT_EQ(c.a == c.b, c.order == 0);
  }
}

TEST(List, EqualityComparesElementsEvenOnTheSameCells) {
  const List<double> nan{std::numeric_limits<double>::quiet_NaN()};
  // NaN is unequal to itself, so a shortcut that answered true for identical cells would give the
  // wrong result here.
  EXPECT_FALSE(nan == nan);
  EXPECT_EQ(nan <=> nan, std::partial_ordering::unordered);
}

TEST(List, TakeOfInfiniteListsIsBuiltOnDemand) {
  // The source has no end, so toVector finishes only because take bounds it.
  EXPECT_EQ(platform::toVector(platform::take(4, platform::repeat(7))), (std::vector<int>{7, 7, 7, 7}));
  EXPECT_EQ(platform::toVector(platform::take(5, platform::iterate([](int x) { return x * 3; }, 1))),
            (std::vector<int>{1, 3, 9, 27, 81}));
  EXPECT_EQ(platform::toVector(platform::take(7, platform::cycle(List<int>{1, 2, 3}))),
            (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
  EXPECT_TRUE(platform::take(0, platform::repeat(1)).null());
  // A negative count acts like zero instead of running on through the infinite source.
  EXPECT_TRUE(platform::take(-3, platform::repeat(1)).null());
  // take forces no cell of its source beyond the last one it returns
  EXPECT_EQ(platform::length(platform::take(3, prefixThenFailure({1, 2, 3}))), 3);
}

TEST(List, IterateComputesEachElementOnce) {
  int calls = 0;
  const List<int> naturals = platform::iterate(
      [&calls](int x) {
        ++calls;
        return x + 1;
      },
      0);
  const List<int> firstTen = platform::take(10, naturals);
  EXPECT_EQ(platform::toVector(firstTen), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(platform::toVector(firstTen).back(), 9);
  // The seed 0 needs no call, so ten elements take nine. The count also holds after two walks,
  // which shows that computed elements are kept and that take does not ask for an eleventh.
  EXPECT_EQ(calls, 9);
}

TEST(List, ReplicateAndAppend) {
  EXPECT_EQ(platform::toVector(platform::replicate(3, std::string("ab"))),
            (std::vector<std::string>{"ab", "ab", "ab"}));
  EXPECT_TRUE(platform::replicate(-1, 'x').null());
  // a huge count costs nothing until walked
  EXPECT_EQ(platform::length(platform::take(2, platform::replicate(Int{1} << 60, 0))), 2);

  // The first list never ends, so append has to produce its cells as they are walked; copying the
  // first list up front would not return.
  const List<int> infiniteFirst = platform::append(platform::repeat(1), List<int>{2});
  EXPECT_EQ(platform::toVector(platform::take(3, infiniteFirst)), (std::vector<int>{1, 1, 1}));

  const Lazy<List<int>> unforcedSecond =
      Lazy<List<int>>::defer([]() -> List<int> { throw std::logic_error("second list forced"); });
  const List<int> joined = platform::append(List<int>{1, 2}, unforcedSecond);
  // Reaching the last element of the first list leaves the second one unforced. Asking for the
  // tail behind that element is what forces it, and so throws.
  EXPECT_EQ(joined.tail().head(), 2);
  EXPECT_THROW((void)joined.tail().tail(), std::logic_error);
  // With nothing in the first list, the result holds just the 5, so its tail is the empty list.
  EXPECT_TRUE(ptrEq(platform::append(List<int>(), List<int>{5}).tail(), List<int>()));
}

TEST(List, IteratorsAreForwardIteratorsThatForceTails) {
  static_assert(std::forward_iterator<List<int>::const_iterator>);
  int sum = 0;
  // The list starts at 1, so the sum is 100 * 101 / 2 = 5050.
  for (int x : platform::take(100, platform::iterate([](int x) { return x + 1; }, 1))) sum += x;
  EXPECT_EQ(sum, 5050);
}

TEST(NonEmpty, ConvertsToAndFromLists) {
  const List<int> xs{1, 2, 3};
  const auto nonEmpty = platform::fromList(xs);
  ASSERT_TRUE(nonEmpty.has_value());
  EXPECT_EQ(nonEmpty->head, 1);
  // The tail is shared with the source list, not rebuilt.
  EXPECT_TRUE(ptrEq(nonEmpty->tail, xs.tail()));
  EXPECT_EQ(platform::toList(*nonEmpty), xs);
  EXPECT_FALSE(platform::fromList(List<int>()).has_value());

  using NE = platform::NonEmpty<int>;
  // The order is that of the whole list, head first: 1, 5 ends before 1, 5, 0 does, and a head of
  // 2 outranks a head of 1 before the tails are looked at.
  EXPECT_LT((NE{1, {5}}), (NE{1, {5, 0}}));
  EXPECT_GT((NE{2, {}}), (NE{1, {9}}));
  EXPECT_EQ((NE{1, {2}}), (NE{1, {2}}));
}

// Long lists: freeing them must not take one stack frame per cell. The work runs on a thread
// with a small stack, which a recursive destructor would overflow within a few thousand cells.
#ifdef PLATFORM_ADDRESS_SANITIZER
constexpr Int longListLength = 1'000'000;  // the sanitizer's allocations are several times larger
#else
constexpr Int longListLength = 10'000'000;
#endif

using testing_support::runOnSmallStack;

TEST(List, DestroyingAStrictlyBuiltLongListUsesNoDeepStack) {
  runOnSmallStack([] {
    List<Int> xs;
    // Each turn moves the list so far into the tail of a new cell, so the finished list counts
    // down from longListLength - 1 to 0. It is destroyed when the lambda ends, which puts the
    // freeing on the small stack too.
    for (Int i = 0; i < longListLength; ++i) xs = List<Int>::cons(i, std::move(xs));
    EXPECT_EQ(platform::length(xs), longListLength);
  });
}

TEST(List, DestroyingALongListBuiltThroughDeferredTailsUsesNoDeepStack) {
  runOnSmallStack([] {
    const List<Int> xs = platform::take(longListLength, platform::iterate([](Int x) { return x + 1; }, Int{0}));
    // Taking the length forces every deferred tail. Without this walk there would be no long chain
    // of cells to free, and the test would show nothing about destruction.
    EXPECT_EQ(platform::length(xs), longListLength);
  });
}

// Against a vector model.
RC_GTEST_PROP(ListModel, OperationsAgreeWithVectors, (const std::vector<int>& a, const std::vector<int>& b)) {
  const List<int> xs = platform::fromVector(a);
  const List<int> ys = platform::fromVector(b);
  RC_ASSERT(platform::toVector(xs) == a);
  RC_ASSERT(platform::length(xs) == static_cast<Int>(a.size()));

  std::vector<int> reversed(a.rbegin(), a.rend());
  RC_ASSERT(platform::toVector(platform::reverse(xs)) == reversed);

  std::vector<int> joined = a;
  joined.insert(joined.end(), b.begin(), b.end());
  RC_ASSERT(platform::toVector(platform::append(xs, ys)) == joined);

  // The upper bound of inRange is excluded, so n runs from -2 to size + 2 and covers negative
  // counts as well as counts beyond the end.
  const auto n = *rc::gen::inRange<Int>(-2, static_cast<Int>(a.size()) + 3);
  // The clamp gives the model the rule expected of take: with three elements, n = -2 selects none
  // and n = 5 selects all three.
  const std::vector<int> prefix(a.begin(), a.begin() + std::clamp<Int>(n, 0, static_cast<Int>(a.size())));
  RC_ASSERT(platform::toVector(platform::take(n, xs)) == prefix);

  RC_ASSERT((xs == ys) == (a == b));
  RC_ASSERT((xs <=> ys) == (a <=> b));
}

// filter, mapMaybe and catMaybes against a vector model.
RC_GTEST_PROP(ListFilterModel, KeepTheSelectedElementsInOrder, (const std::vector<int>& a)) {
  const List<int> xs = platform::fromVector(a);
  std::vector<int> even, halves;
  for (int x : a) {
    // Comparing the remainder with 0 also works for negative numbers: -3 % 2 is -1, so -3 is
    // dropped, while -4 is kept and halves to -2.
    if (x % 2 == 0) even.push_back(x);
    if (x % 2 == 0) halves.push_back(x / 2);
  }
  const auto isEven = [](int x) { return x % 2 == 0; };
  const auto half = [](int x) -> platform::Maybe<int> {
    if (x % 2 != 0) return platform::Nothing;
    return x / 2;
  };
  RC_ASSERT(platform::toVector(platform::filter(isEven, xs)) == even);
  RC_ASSERT(platform::toVector(platform::mapMaybe(half, xs)) == halves);
  List<platform::Maybe<int>> maybes;
  // Walks a backwards because cons adds at the front; the finished list is in a's order, so
  // catMaybes must give the same halves as mapMaybe.
  for (auto it = a.rbegin(); it != a.rend(); ++it) maybes = List<platform::Maybe<int>>::cons(half(*it), maybes);
  RC_ASSERT(platform::toVector(platform::catMaybes(maybes)) == halves);
}

TEST(ListFilter, CallsTheFunctionOnlyAsFarAsTheResultIsWalked) {
  std::vector<Int> seen;
  const auto keepOdd = [&seen](Int x) -> platform::Maybe<Int> {
    seen.push_back(x);
    if (x % 2 == 0) return platform::Nothing;
    return x;
  };
  const List<Int> naturals = platform::iterate([](Int x) { return x + 1; }, Int{0});
  const List<Int> odd = platform::mapMaybe(keepOdd, naturals);
  // mapMaybe searches for its first present result at once: 0 is dropped and 1 is kept before
  // anything walks the result.
  EXPECT_EQ(seen, (std::vector<Int>{0, 1}));
  EXPECT_EQ(platform::toVector(platform::take(3, odd)), (std::vector<Int>{1, 3, 5}));
  // The walk resumes at 2 and stops at 5, the third odd number. No element is passed to the
  // function twice, and 6 is not reached.
  EXPECT_EQ(seen, (std::vector<Int>{0, 1, 2, 3, 4, 5}));
  // The cell after the last element kept is forced only when the result is walked past it.
  const List<int> kept = platform::filter([](int x) { return x > 1; }, prefixThenFailure({1, 2, 3}));
  EXPECT_EQ(kept.head(), 2);
  EXPECT_EQ(kept.tail().head(), 3);
  EXPECT_THROW(kept.tail().tail(), std::logic_error);
}

TEST(ListFilter, MapMaybeKeepsThePresentResultsOnDemand) {
  const auto evenHalf = [](int x) { return x % 2 == 0 ? platform::Maybe<int>(x / 2) : platform::Nothing; };
  EXPECT_EQ(platform::toVector(platform::mapMaybe(evenHalf, List<int>{1, 2, 3, 4, 6})), (std::vector<int>{1, 2, 3}));
  // When no element gives a present result, the search runs to the end and the outcome is an empty
  // list.
  EXPECT_TRUE(platform::mapMaybe(evenHalf, List<int>{1, 3, 5}).null());
  EXPECT_TRUE(platform::mapMaybe(evenHalf, List<int>()).null());
  // Elements are looked at only up to the present result a demand needs.
  const List<int> found = platform::mapMaybe(evenHalf, prefixThenFailure({1, 2, 3}));
  EXPECT_EQ(found.head(), 1);
  // The search for a second result passes over 3, which is odd, and then runs into the failing
  // tail.
  EXPECT_THROW(found.tail(), std::logic_error);
  const List<int> naturals = platform::iterate([](int n) { return n + 1; }, 0);
  EXPECT_EQ(platform::toVector(platform::take(3, platform::mapMaybe(evenHalf, naturals))), (std::vector<int>{0, 1, 2}));
}

TEST(ListFilter, MapMaybeSkipsLongRunsInALoop) {
  // 300,000 absent results before the first present one: skipped without stack.
  testing_support::runOnStackOf(testing_support::smallStackSize, [] {
    const List<int> naturals = platform::iterate([](int n) { return n + 1; }, 0);
    const auto large = [](int x) { return x >= 300000 ? platform::Maybe<int>(x) : platform::Nothing; };
    // The search goes through 0 to 300000 before it has a first cell to return.
    EXPECT_EQ(platform::mapMaybe(large, naturals).head(), 300000);
  });
}

TEST(ListFilter, LongRunsOfDroppedElementsUseNoDeepStack) {
  runOnSmallStack([] {
    // Holding xs keeps its cells alive while filter runs, so the whole list is also freed on the
    // small stack.
    const List<Int> xs = platform::take(longListLength, platform::iterate([](Int x) { return x + 1; }, Int{0}));
    // Just the last element is kept, so finding the first cell means dropping longListLength - 1
    // elements in one search.
    const List<Int> last = platform::filter([](Int x) { return x == longListLength - 1; }, xs);
    // The braces make a vector of one element; parentheses would make one of that many zeros.
    EXPECT_EQ(platform::toVector(last), std::vector<Int>{longListLength - 1});
  });
}

}  // namespace list_test
