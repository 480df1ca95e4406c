// Filtering boxed vectors against std::vector models: fresh arrays, positions after dropped
// elements, stopping, and witherM's binds in a state monad.
#include "Sievable.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <utility>
#include <vector>

#include "Models.hpp"
#include "platform/Identity.hpp"
#include "platform/Transformers/StateT.hpp"

namespace sievable_test::vectors_test {

using platform::Vector;

RC_GTEST_PROP(VectorSievable, AgreesWithTheModel, (const std::vector<int>& elements)) {
  checkAgainstModel<platform::Vector_, AsVector>(elements);
  checkIndexedAgainstModel<platform::Vector_, AsVector>(elements);
}

// Shared by the tests below, which compare results with it, so filtering must leave its elements
// as they are.
const Vector<int> oneToFive = AsVector::build(std::vector<int>{1, 2, 3, 4, 5});

TEST(VectorSievable, PureMethodsWriteOneFreshArray) {
  const auto all = Sievable::filter([](int) { return true; }, oneToFive);
  EXPECT_EQ(all, oneToFive);
  // Even when nothing is dropped the result has its own storage: equal elements, but a different
  // begin().
  EXPECT_NE(all.begin(), oneToFive.begin());
  EXPECT_TRUE(Sievable::filter([](int) { return false; }, oneToFive).null());
  EXPECT_TRUE(Sievable::mapMaybe([](int) { return Maybe<int>(); }, oneToFive).null());
  // An empty input gives an empty result although the predicate would keep everything.
  EXPECT_TRUE(Sievable::filter([](int) { return true; }, Vector<int>()).null());
  const std::vector<Maybe<int>> maybes{Maybe<int>(1), Nothing, Maybe<int>(3), Nothing};
  EXPECT_EQ(AsVector::read(Sievable::catMaybes(AsVector::build(maybes))), (std::vector<int>{1, 3}));
}

// A slice's positions count from its own first element; each position is the input's, whatever
// was dropped before it.
TEST(VectorSievable, IndexedMethodsPassTheInputsPositions) {
  // Three elements from offset 1: 2, 3 and 4, at the slice's positions 0, 1 and 2.
  const Vector<int> twoToFour = platform::vector::slice(1, 3, oneToFive);
  std::vector<Int> seen;
  // The result type Int differs from the element type int, so the output cannot reuse the input's
  // array type. Each call records its position before deciding.
  const auto dropFirst = [&seen](Int i, int x) {
    seen.push_back(i);
    return i == 0 ? Maybe<Int>() : Maybe<Int>(i * 10 + x);
  };
  // 3 is at position 1 and gives 1 * 10 + 3 = 13, and 4 gives 2 * 10 + 4 = 24. Counting only kept
  // elements would give 3 and 14 instead.
  EXPECT_EQ(AsVector::read(Sievable::imapMaybe(dropFirst, twoToFour)), (std::vector<Int>{13, 24}));
  EXPECT_EQ(seen, (std::vector<Int>{0, 1, 2}));
  EXPECT_EQ(AsVector::read(Sievable::ifilter([](Int i, int) { return i != 1; }, twoToFour)), (std::vector<int>{2, 4}));
}

TEST(VectorSievable, EffectfulMethodsStopAfterTheFirstNothing) {
  // Never reset in this test: each of the three failing runs adds two calls, for 1 and for 2, so
  // the total goes 2, 4, 6.
  int calls = 0;
  const auto failAtTwo = [&calls](int x) {
    ++calls;
    return x == 2 ? Maybe<Maybe<int>>() : Maybe<Maybe<int>>(Maybe<int>(x));
  };
  EXPECT_FALSE(Sievable::wither(failAtTwo, oneToFive));
  EXPECT_EQ(calls, 2);
  // Captured by reference, so these calls go to the same counter.
  EXPECT_FALSE(Sievable::iwither([&failAtTwo](Int, int x) { return failAtTwo(x); }, oneToFive));
  EXPECT_EQ(calls, 4);
  // The comma operator counts the call before the result is chosen, so the failing call is counted
  // too.
  EXPECT_FALSE(Sievable::filterA([&calls](int x) { return ++calls, x == 2 ? Maybe<bool>() : Maybe<bool>(true); }, oneToFive));
  EXPECT_EQ(calls, 6);
  const auto keptAll = Sievable::wither([](int x) { return Maybe<Maybe<int>>(Maybe<int>(x)); }, oneToFive);
  ASSERT_TRUE(keptAll);
  // When no element fails, the optional result is present and holds the whole vector.
  EXPECT_EQ(*keptAll, oneToFive);
}

// A counter in the lazy state monad.
template <class X>
using Counter = platform::lazy::StateT<int, platform::Identity_, X>;

TEST(VectorSievable, WitherMBindsEachElementOnceInPositionOrder) {
  std::vector<int> order;
  // Calling this only builds a state action. The push_back is inside the action, so order records
  // when actions run, not when they are made. The count rises for dropped elements too, and a kept
  // value carries the count it was given.
  const auto keepEvenWithCount = [&order](int x) {
    return Counter<Maybe<int>>{[&order, x](const int& count) {
      order.push_back(x);
      return platform::Identity<std::pair<Maybe<int>, int>>{{x % 2 == 0 ? Maybe<int>(x * 100 + count) : Nothing, count + 1}};
    }};
  };
  const auto [kept, count] = Sievable::witherM(keepEvenWithCount, oneToFive).runStateT(0).runIdentity;
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(count, 5);
  // 2 runs second, with count 1, and gives 2 * 100 + 1 = 201; 4 runs with count 3 and gives 403.
  // This shows the state passing through the dropped elements.
  EXPECT_EQ(AsVector::read(kept), (std::vector<int>{201, 403}));

  // The monad's loop runs the binds in constant stack.
  const Vector<int> many = platform::vector::generate(200'000, [](Int i) { return static_cast<int>(i); });
  // The element function still appends to this vector, so the five entries of the first run are
  // removed before the long one.
  order.clear();
  const auto [keptMany, countMany] = Sievable::witherM(keepEvenWithCount, many).runStateT(0).runIdentity;
  EXPECT_EQ(countMany, 200'000);
  EXPECT_EQ(keptMany.length(), 100'000);
  // The elements start at 0 here, so each count equals its element. The second even element is 2,
  // run with count 2, which gives 202.
  EXPECT_EQ(keptMany[1], 2 * 100 + 2);
}

TEST(VectorSievable, DeduplicatesInPositionOrder) {
  const Vector<int> repeated = AsVector::build(std::vector<int>{3, 1, 3, 2, 1});
  // The elements at positions 0, 1 and 3 stay. Sorted output, {1, 2, 3}, would be wrong even for
  // the ordered variant.
  EXPECT_EQ(AsVector::read(Sievable::ordNub(repeated)), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(AsVector::read(Sievable::hashNub(repeated)), (std::vector<int>{3, 1, 2}));
}

}  // namespace sievable_test::vectors_test
