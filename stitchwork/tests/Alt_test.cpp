// Alt records, `some`/`many`, `optional` and `magic`.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "Stitchwork/Functor/Alt.hpp"
#include "Support.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/IO.hpp"
#include "platform/Identity.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Monoids/FirstLast.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Proxy.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace stitchwork_test::alt_test {

namespace Alt = Stitchwork::Functor::Alt;
using platform::Either;
using platform::Lazy;
using platform::List;
using platform::Maybe;
using platform::Nothing;

// Operands that must stay untouched are given as `failing<T>()`, which raises when it is looked
// at, so a choice that forces too much shows up as an exception and not as a wrong value.
TEST(AltRecords, EachTypesChoice) {
  EXPECT_EQ(Alt::alt(Maybe<int>(), Maybe<int>(2)), Maybe<int>(2));
  EXPECT_EQ(Alt::alt(Maybe<int>(1), failing<Maybe<int>>()), Maybe<int>(1));
  using E = Either<int, int>;
  EXPECT_EQ(Alt::alt(E(platform::Left(1)), E(platform::Right(2))), E(platform::Right(2)));
  // Two failures are not combined: the right one's value 3 replaces the left one's 1.
  EXPECT_EQ(Alt::alt(E(platform::Left(1)), E(platform::Left(3))), E(platform::Left(3)));
  EXPECT_EQ(Alt::alt(E(platform::Right(1)), failing<E>()), E(platform::Right(1)));
  // For lists the choice is concatenation, so both operands contribute even though the left one is
  // not empty.
  EXPECT_EQ(platform::toVector(Alt::alt(list({1, 2}), list({3}))), (std::vector<int>{1, 2, 3}));
  const platform::NonEmpty<int> a{1, list({2})};
  const platform::NonEmpty<int> b{3, list({4})};
  EXPECT_EQ(platform::toVector(platform::toList(Alt::alt(a, b))), (std::vector<int>{1, 2, 3, 4}));
  // The right operand is taken apart only when the tail reaches it (a list cell holds its head
  // evaluated, so an empty left tail reaches it at once).
  const auto leftFirst = Alt::alt(platform::NonEmpty<int>{1, list({2})}, failing<platform::NonEmpty<int>>());
  EXPECT_EQ(leftFirst.head, 1);
  EXPECT_EQ(leftFirst.tail.head(), 2);
  // The left operand supplies 1 and 2, so the cell after 2 is the first place that needs the right
  // operand, and its failure comes out here and not when `alt` was called.
  EXPECT_THROW((void)leftFirst.tail.tail(), std::runtime_error);
  EXPECT_EQ(Alt::alt(platform::Identity<int>{1}, failing<platform::Identity<int>>()).runIdentity, 1);
  // A Proxy carries no value, so the result needs neither operand and both may be failing ones.
  EXPECT_NO_THROW((void)Alt::alt(failing<platform::Proxy<int>>(), failing<platform::Proxy<int>>()));
  using F = platform::monoid::First<int>;
  using L = platform::monoid::Last<int>;
  EXPECT_EQ(Alt::alt(F{Nothing}, F{2}).getFirst, Maybe<int>(2));
  EXPECT_EQ(Alt::alt(F{1}, failing<F>()).getFirst, Maybe<int>(1));
  EXPECT_EQ(Alt::alt(failing<L>(), L{2}).getLast, Maybe<int>(2));  // Last looks right first
  // An empty right operand makes the monoid Last fall back to the left one, the mirror of the
  // First case with `Nothing` on the left.
  EXPECT_EQ(Alt::alt(L{1}, L{Nothing}).getLast, Maybe<int>(1));
  // These semigroup wrappers hold a bare value with no empty case, so one side decides every time:
  // First never needs its right operand and Last never needs its left.
  EXPECT_EQ(Alt::alt(platform::First<int>{1}, failing<platform::First<int>>()).getFirst, 1);
  EXPECT_EQ(Alt::alt(failing<platform::Last<int>>(), platform::Last<int>{2}).getLast, 2);
}

// `some` needs at least one success and fails with its argument, while `many` falls back to the
// empty list, so the same failing argument gives the two different results.
TEST(SomeMany, StatedResults) {
  using LI = List<int>;
  EXPECT_EQ(Alt::many(Maybe<int>()), Maybe<LI>(LI()));
  EXPECT_EQ(Alt::some(Maybe<int>()), Maybe<LI>());
  using E = Either<int, int>;
  EXPECT_TRUE(Alt::many(E(platform::Left(1))).isRight());
  EXPECT_TRUE(Alt::many(E(platform::Left(1))).fromRight().null());
  // The error value 1 survives in `some`, whereas `many` above has replaced it with a successful
  // empty list.
  EXPECT_EQ(Alt::some(E(platform::Left(1))).fromLeft(), 1);
  const auto manyEmpty = Alt::many(LI());
  // The result is a list holding one empty list, not an empty list; the assertion stops the test
  // before `head()` is called on a list without a head.
  ASSERT_EQ(platform::length(manyEmpty), 1);
  EXPECT_TRUE(manyEmpty.head().null());
  EXPECT_TRUE(Alt::some(LI()).null());
  // Identity and the First semigroup: endless repetition, taken in part.
  EXPECT_EQ(take(Alt::some(platform::Identity<int>{1}).runIdentity, 4), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(take(Alt::many(platform::First<int>{7}).getFirst, 3), (std::vector<int>{7, 7, 7}));
  // The Last semigroup: some is [x], many is [].
  EXPECT_EQ(platform::toVector(Alt::some(platform::Last<int>{3}).getLast), (std::vector<int>{3}));
  // Last picks the right operand, which for `many` is the fallback empty list; `some` then puts a
  // single 3 in front of that, which is why it stops at [3].
  EXPECT_TRUE(Alt::many(platform::Last<int>{3}).getLast.null());
  // The monoid Last: many never looks at its argument; some of Just 3 is Just [3].
  using L = platform::monoid::Last<int>;
  EXPECT_TRUE(Alt::many(L{3}).getLast->null());
  EXPECT_EQ(platform::toVector(*Alt::some(L{3}).getLast), (std::vector<int>{3}));
  EXPECT_FALSE(Alt::some(L{Nothing}).getLast);
  using F = platform::monoid::First<int>;
  EXPECT_FALSE(Alt::some(F{Nothing}).getFirst);
  EXPECT_TRUE(Alt::many(F{Nothing}).getFirst->null());
}

// `Just 1` succeeds on every repetition, and a Maybe has to settle between Just and Nothing before
// giving out any element. Identity and First above can hand over a lazy list at once, but here the
// recursion has no end and must be reported.
TEST(SomeMany, AKnotThatCannotFinishRaisesLoop) {
  EXPECT_THROW((void)Alt::many(Maybe<int>(1)), platform::NonTermination);
  EXPECT_THROW((void)Alt::some(Maybe<int>(1)), platform::NonTermination);
}

// Magic holds a some/many-shaped callable; runMagic hands it the caller's Applicative tag.
TEST(Magic, RunMagicAppliesTheHeldFunctionAtTheGivenTag) {
  using LI = List<int>;
  // `ApTag` occurs in no parameter, so it cannot be deduced from the argument and has to be passed
  // explicitly when the held function is called.
  const auto someOf = Alt::magic<platform::Maybe_>([]<class ApTag>(const Maybe<int>& v) { return Alt::Alt<platform::Maybe_>::some<ApTag>(v); });
  const auto manyOf = Alt::magic<platform::Maybe_>([]<class ApTag>(const Maybe<int>& v) { return Alt::Alt<platform::Maybe_>::many<ApTag>(v); });
  EXPECT_EQ(Alt::runMagic<platform::Maybe_>(someOf)(Maybe<int>()), Maybe<LI>());
  EXPECT_EQ(Alt::runMagic<platform::Maybe_>(manyOf)(Maybe<int>()), Maybe<LI>(LI()));

  // The tag given to runMagic is the one the held function sees; nothing runs before the
  // function is applied.
  int calls = 0;
  // The result encodes the tag that arrived: one element for `List_`, none for another tag. The
  // counter is captured by reference, so it also counts calls made through copies of the callable.
  const auto tagged = Alt::magic<platform::List_>([&calls]<class ApTag>(const LI& v) {
    ++calls;
    return std::is_same_v<ApTag, platform::List_> ? List<LI>::cons(v, List<LI>()) : List<LI>();
  });
  const auto run = Alt::runMagic<platform::List_>(tagged);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(platform::length(run(list({1, 2}))), 1);
  EXPECT_EQ(calls, 1);
  // The same held function, run at a different tag, takes the other branch and returns the empty
  // list.
  EXPECT_TRUE(Alt::runMagic<platform::Maybe_>(tagged)(list({1})).null());
}

TEST(Optional, JustOrNothing) {
  // A missing value becomes a successful result, an outer Just around Nothing, and not an outer
  // Nothing.
  EXPECT_EQ(Alt::optional(Maybe<int>()), Maybe<Maybe<int>>(Maybe<int>()));
  EXPECT_EQ(Alt::optional(Maybe<int>(5)), Maybe<Maybe<int>>(Maybe<int>(5)));
  const auto raising = platform::io([]() -> int { throw std::runtime_error("no"); });
  EXPECT_EQ(Alt::optional(raising).run(), Maybe<int>());
}

TEST(IOAlt, CatchesEveryExceptionOfTheLeftAction) {
  int printed = 0;
  const auto raising = platform::io([]() -> int { throw std::runtime_error("left"); });
  const auto two = platform::io([] { return 2; });
  const auto printing = platform::io([&printed] { return ++printed; });
  EXPECT_EQ(Alt::alt(raising, two).run(), 2);
  EXPECT_EQ(Alt::alt(platform::io([] { return 1; }), printing).run(), 1);
  EXPECT_EQ(printed, 0);
  const auto alsoRaising = platform::io([]() -> int { throw std::logic_error("right"); });
  // The two actions raise different exception types, so this shows that the right action's
  // exception is the one that gets out when both fail.
  EXPECT_THROW(Alt::alt(raising, alsoRaising).run(), std::logic_error);
  // Building the left action raises too: caught.
  EXPECT_EQ(Alt::alt(failing<platform::IO<int>>(), two).run(), 2);
}

TEST(IOAlt, ManyAndSomeCountRuns) {
  int runs = 0;
  const auto twiceThenFail = platform::io([&runs]() -> int {
    if (++runs > 2) throw std::runtime_error("done");
    return runs * 10;
  });
  // The first two runs give 10 and 20 and the third raises; `many` ends there, keeps both results
  // and lets no exception out.
  EXPECT_EQ(platform::toVector(Alt::many(twiceThenFail).run()), (std::vector<int>{10, 20}));
  EXPECT_EQ(runs, 3);
  // Starting from 5 makes the very next run the sixth, which raises at once, so `some` has no
  // first success to build on.
  runs = 5;
  EXPECT_THROW((void)Alt::some(twiceThenFail).run(), std::runtime_error);
  EXPECT_EQ(runs, 6);
  // A long run needs no stack per run.
  int left = 200000;
  // The action yields 200000 down to 1 and raises on the call after that, so the collected list
  // has exactly 200000 elements.
  const auto countdown = platform::io([&left]() -> int {
    if (left == 0) throw std::runtime_error("empty");
    return left--;
  });
  EXPECT_EQ(platform::length(Alt::many(countdown).run()), 200000);
}

}  // namespace stitchwork_test::alt_test
