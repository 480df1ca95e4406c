// Sum: the choice of two two-parameter functors, with its bifunctor monad.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Data/Duomorph/Sum.hpp"
#include "Helpers.hpp"
#include "Recorded.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "testing/Errors.hpp"
#include "testing/EmptyFolds.hpp"

namespace sum_test {

using duomorph_test::Recorded;
using duomorph_test::Recorded_;
using duomorph_test::failing;
using duomorph_test::increment;
using duomorph_test::listOf;
using duomorph_test::takeRecordedCalls;
using platform::Either;
using platform::Either_;
using platform::Int;
using platform::Lazy;
using platform::List;
using platform::List_;
using platform::Maybe;
using platform::Maybe_;
using platform::Pair_;
using testing_support::errorText;
using Strings = std::vector<std::string>;

// A value whose comparisons log their names: Sum's must call its < alone.
struct Logged {
  Int value;
  // Equality leaves no trace in the log, so a test may compare Logged values with == without
  // disturbing the calls it is about to check.
  friend bool operator==(const Logged& a, const Logged& b) { return a.value == b.value; }
};
// Ignores both parameters, so a Sum built on LoggedOf_ holds a Logged in either alternative,
// whatever its last two arguments are.
struct LoggedOf_ {
  template <class A, class B>
  using apply = Logged;
};

}  // namespace sum_test

// The language requires this specialisation to be declared before anything instantiates the
// ordering of Logged. Each operation records its own name, so the log tells which one Sum picked.
template <>
struct platform::Ord<sum_test::Logged> {
  using Eq = platform::Eq<sum_test::Logged>;
  // Unlike le, gt and ge below, compare gives the true order of the values, besides logging its
  // name.
  static platform::Ordering compare(const sum_test::Logged& a, const sum_test::Logged& b) {
    duomorph_test::record("compare");
    return platform::compare(a.value, b.value);
  }
  // Logs the operands as well as the name, because Sum reaches <= and > by exchanging the
  // arguments: for 1 and 2, a direct call logs "lt 1 2" and an exchanged one "lt 2 1".
  static bool lt(const sum_test::Logged& a, const sum_test::Logged& b) {
    duomorph_test::recordedCalls().push_back("lt " + std::to_string(a.value) + " " + std::to_string(b.value));
    return a.value < b.value;
  }
  // le, gt and ge answer false for any input. A Sum that forwarded <= here would say false for 1
  // <= 2, and the log would show "le" in place of "lt 2 1".
  static bool le(const sum_test::Logged&, const sum_test::Logged&) { return duomorph_test::record("le"), false; }
  static bool gt(const sum_test::Logged&, const sum_test::Logged&) { return duomorph_test::record("gt"), false; }
  static bool ge(const sum_test::Logged&, const sum_test::Logged&) { return duomorph_test::record("ge"), false; }
  // max and min hand back their first argument whatever the values, so their results carry no
  // ordering.
  static sum_test::Logged max(const sum_test::Logged& a, const sum_test::Logged&) { return duomorph_test::record("max"), a; }
  static sum_test::Logged min(const sum_test::Logged& a, const sum_test::Logged&) { return duomorph_test::record("min"), a; }
};

namespace sum_test {

namespace BF = Data::Duomorph::Functor;
using Data::Duomorph::Sum::Sum;
using Data::Duomorph::Sum::Sum_;

using PE = Sum<Pair_<>, Either_<>, Int, Int>;
// l2 and r2 wrap an already built component, which keeps the tables of expected values below
// short.
PE l2(Int a, Int b) { return PE::L2(std::pair(a, b)); }
PE r2(Either<Int, Int> e) { return PE::R2(std::move(e)); }

// Results are compared as whole Sums, so an operation that computed the right component but put it
// in the other alternative would fail.
TEST(Sum, EachOperationKeepsTheAlternative) {
  EXPECT_EQ(platform::bimap(increment, increment, l2(1, 2)), l2(2, 3));
  EXPECT_EQ(platform::first(increment, r2(Either<Int, Int>::left(1))), r2(Either<Int, Int>::left(2)));
  // Left 1 holds no value of the second parameter, so second has nothing to increment and the
  // value comes back equal.
  EXPECT_EQ(platform::second(increment, r2(Either<Int, Int>::left(1))), r2(Either<Int, Int>::left(1)));
  // fmap acts on the last parameter alone: in (1,2) the 1 stays and the 2 becomes 3.
  EXPECT_EQ(platform::fmap(increment, l2(1, 2)), l2(1, 3));
  EXPECT_EQ(platform::replace(Int(9), r2(Either<Int, Int>::right(1))), r2(Either<Int, Int>::right(9)));
  EXPECT_EQ(platform::swap(l2(1, 2)), l2(2, 1));
  EXPECT_EQ(platform::swap(r2(Either<Int, Int>::left(1))), r2(Either<Int, Int>::right(1)));
  // The two functions differ in sign to show which one met which component: 1 gives "1", 2 gives
  // "-2", and joining them in order gives "1-2".
  EXPECT_EQ(platform::bifoldMap([](Int x) { return std::to_string(x); }, [](Int x) { return std::to_string(-x); }, l2(1, 2)),
            "1-2");
  // Length counts values of the last parameter only, so Right 1 has one element and Left 1 has
  // none, although both carry a number.
  EXPECT_EQ(platform::length(r2(Either<Int, Int>::right(1))), 1);
  EXPECT_EQ(platform::length(r2(Either<Int, Int>::left(1))), 0);
  // R2 (Left 1) serves as the empty structure here, since a fold over the last parameter finds
  // nothing in it.
  testing_support::expectEmptyStructureErrors<Int>(r2(Either<Int, Int>::left(1)));
  const auto positive = [](Int x) { return x > 0 ? Maybe<Int>(x) : Maybe<Int>(); };
  // traverse visits only the second component, 2, so the 0 in front never reaches positive. The
  // bitraverse of the same pair below does visit the 0, and its Nothing becomes the whole result.
  EXPECT_EQ(platform::traverse(positive, l2(0, 2)), Maybe<PE>(l2(0, 2)));
  EXPECT_EQ(platform::bitraverse(positive, positive, r2(Either<Int, Int>::left(3))), Maybe<PE>(r2(Either<Int, Int>::left(3))));
  EXPECT_EQ(platform::bitraverse(positive, positive, l2(0, 2)), Maybe<PE>());
}

// Mapping builds the result constructor at once; the component's failure waits in its field.
TEST(Sum, MapsDeferTheComponentsWork) {
  // The return type has to be written out, because a body that only throws would otherwise be
  // deduced as void.
  const auto boom = [](Int) -> Int { throw platform::ErrorCall("boom"); };
  const PE mapped = platform::fmap(boom, l2(1, 2));
  EXPECT_TRUE(mapped.isL2());
  // Has to come before the force below: it shows that neither fmap nor isL2 has run boom yet.
  EXPECT_FALSE(mapped.l2().isEvaluated());
  EXPECT_EQ(errorText([&] { mapped.l2().force(); }), "boom");
  // Here the field itself fails, not the function. swap must still return an L2 at once and let
  // the failure out only when the new field is forced.
  const PE swapped = platform::swap(PE::L2(failing<std::pair<Int, Int>>("field")));
  EXPECT_TRUE(swapped.isL2());
  EXPECT_EQ(errorText([&] { swapped.l2().force(); }), "field");
}

TEST(Sum, RecordsRouteThroughTheComponents) {
  using RS = Sum<Recorded_<>, Recorded_<>, Int, Int>;
  // The two alternatives hold different records, so the routes below cover both sides of the Sum.
  const RS left = RS::L2(Recorded<Int, Int>{1, 2}), right = RS::R2(Recorded<Int, Int>{3, 4});
  // Empties the log first, so that calls made earlier do not count towards the first route.
  takeRecordedCalls();
  const auto cons = [](Int x, Lazy<List<Int>> rest) { return List<Int>::cons(x, rest); };
  // Each entry pairs the expected log with a call. The maps and swap are followed by force,
  // because their component work is deferred and would log nothing until then. bifoldr is expected
  // to log "bifoldMap", which shows that it is derived from the component's bifoldMap.
  const std::vector<std::pair<Strings, std::function<void()>>> routes{
      {{"first"}, [&] { platform::first(increment, right).r2().force(); }},
      {{"second"}, [&] { platform::second(increment, left).l2().force(); }},
      {{"bimap"}, [&] { platform::bimap(increment, increment, left).l2().force(); }},
      {{"bifoldMap"}, [&] { platform::bifoldr(cons, cons, List<Int>(), left); }},
      {{"bifoldMap"}, [&] { platform::bifold(Sum<Recorded_<>, Recorded_<>, std::string, std::string>::R2(Recorded<std::string, std::string>{"a", "b"})); }},
      {{"bitraverse"}, [&] { platform::bitraverse([](Int x) { return Maybe<Int>(x); }, [](Int x) { return Maybe<Int>(x); }, right); }},
      {{"swap"}, [&] { platform::swap(left).l2().force(); }},
  };
  for (const auto& [expected, call] : routes) {
    call();
    // Taking the log must also empty it, since each route is compared with its own calls alone.
    EXPECT_EQ(takeRecordedCalls(), expected);
  }
}

// Different alternatives order without a look at the fields (every L2 before every R2); equal
// ones ask the component's < alone, <= and > with the arguments exchanged.
TEST(Sum, OrderingUsesTheComponentsLessThan) {
  using LS = Sum<LoggedOf_, LoggedOf_, Int, Int>;
  // Both fields throw when forced, so the comparisons below can only succeed by looking at the
  // alternatives.
  const LS broken = LS::L2(failing<Logged>("field")), brokenRight = LS::R2(failing<Logged>("field"));
  EXPECT_FALSE(broken == brokenRight);
  EXPECT_EQ(platform::Ord<LS>::compare(broken, brokenRight), platform::Ordering::LT);
  EXPECT_EQ(platform::Ord<LS>::compare(brokenRight, broken), platform::Ordering::GT);
  EXPECT_TRUE(platform::Ord<LS>::lt(broken, brokenRight));
  // An empty log confirms that no comparison of the component was asked either.
  EXPECT_EQ(takeRecordedCalls(), Strings{});

  const LS one = LS::L2(Logged{1}), two = LS::L2(Logged{2});
  using Ord = platform::Ord<LS>;
  // With one = 1 and two = 2: le is the negation of lt(two, one), so 2 < 1 is false and le is
  // true, with "lt 2 1" logged. ge is the negation of lt(one, two), so 1 < 2 makes it false.
  const std::vector<std::tuple<std::function<bool()>, bool, Strings>> cases{
      {[&] { return Ord::lt(one, two); }, true, {"lt 1 2"}},
      {[&] { return Ord::le(one, two); }, true, {"lt 2 1"}},
      {[&] { return Ord::gt(one, two); }, false, {"lt 2 1"}},
      {[&] { return Ord::ge(one, two); }, false, {"lt 1 2"}},
  };
  for (const auto& [call, expected, calls] : cases) {
    EXPECT_EQ(call(), expected);
    EXPECT_EQ(takeRecordedCalls(), calls);
  }
  // compare is the exception to the rule of the four operators: it goes to the component's
  // compare, not to its <.
  Ord::compare(one, two);
  EXPECT_EQ(takeRecordedCalls(), Strings{"compare"});
  // max and min return an argument.
  const LS right = LS::R2(Logged{0});
  // The R2 value wins max although its number 0 is below 1, because the alternative decides before
  // the fields do.
  EXPECT_TRUE(Ord::max(one, right) == right && !Ord::max(one, right).isL2());
  EXPECT_TRUE(Ord::min(one, right).isL2());
  // Drops anything logged by max and min, so the shared log is empty for whichever test runs next.
  takeRecordedCalls();
}

TEST(SumMonad, LeftValuesComeBackAsTheyAre) {
  using Monad = BF::BifunctorMonad<Sum_<Pair_<>>>;
  // Forcing this field would throw, so each step below has to pass it on untouched.
  const PE left = PE::L2(failing<std::pair<Int, Int>>("never"));
  bool called = false;
  // Generic over its argument, and it sets the flag when run, so the test can tell whether bifmap
  // called it. Left 5 becomes (5,0); a Right would become (0,0).
  const auto toPair = [&called](const auto& e) {
    called = true;
    return std::pair(e.isLeft() ? e.fromLeft() : 0, Int(0));
  };
  const auto viaBifmap = BF::bifmap<Sum_<Pair_<>>>(toPair)(left);
  // The type does change, from Either_ to Pair_ in the second place, even though the L2 field is
  // carried over.
  static_assert(std::is_same_v<std::decay_t<decltype(viaBifmap)>, Sum<Pair_<>, Pair_<>, Int, Int>>);
  // Compares the identity of the lazy fields, not their values. An == here would have to force the
  // field and throw.
  EXPECT_TRUE(ptrEq(viaBifmap.l2(), left.l2()));
  const auto viaBind = Monad::bibind([&called](const Either<Int, Int>&) {
    called = true;
    return Sum<Pair_<>, Pair_<>, Int, Int>::R2(std::pair(Int(1), Int(1)));
  })(left);
  EXPECT_TRUE(ptrEq(viaBind.l2(), left.l2()));
  // A variable may be named in its own initialiser through decltype, which saves repeating the
  // nested type. The field is the same lazy one as in left, so bijoin can be checked by identity
  // too.
  const Sum<Pair_<>, Sum_<Pair_<>, Either_<>>, Int, Int> nestedLeft = decltype(nestedLeft)::L2(left.l2());
  EXPECT_TRUE(ptrEq(Monad::bijoin()(nestedLeft).l2(), left.l2()));
  // One check covers bifmap and bibind: neither function has run for an L2 value.
  EXPECT_FALSE(called);
  EXPECT_FALSE(left.l2().isEvaluated());

  // Right values: bifmap t (R2 y) is R2 (t y), deferred; bibind k (R2 y) is k y.
  const auto mapped = BF::bifmap<Sum_<Pair_<>>>(toPair)(r2(Either<Int, Int>::left(5)));
  // The flag is still false after bifmap on an R2; it turns true only once the field is forced on
  // the next line.
  EXPECT_FALSE(called);
  EXPECT_EQ(mapped.r2().force(), std::pair(Int(5), Int(0)));
  EXPECT_TRUE(called);
  // Returns an L2 for an R2 input, so the check below shows that bibind takes over the alternative
  // chosen by k and does not wrap it in another R2.
  const auto k = [](const Either<Int, Int>& e) { return Sum<Pair_<>, Pair_<>, Int, Int>::L2(std::pair(e.fromLeft(), Int(7))); };
  EXPECT_EQ(Monad::bibind(k)(r2(Either<Int, Int>::left(5))), k(Either<Int, Int>::left(5)));
}

TEST(SumMonad, ReturnDefersAndJoinUnnests) {
  using Monad = BF::BifunctorMonad<Sum_<Pair_<>>>;
  // bireturn gets a failing argument and must still build its R2; the failure appears only when r2
  // is forced.
  const auto returned = Monad::bireturn()(failing<Either<Int, Int>>("deferred"));
  EXPECT_FALSE(returned.isL2());
  EXPECT_EQ(errorText([&] { returned.r2().force(); }), "deferred");
  EXPECT_EQ(Monad::bireturn()(Either<Int, Int>::left(1)), r2(Either<Int, Int>::left(1)));

  using Nested = Sum<Pair_<>, Sum_<Pair_<>, Either_<>>, Int, Int>;
  // The outer R2 is removed and the inner Sum is the answer, whichever alternative it has. An
  // outer L2, in the last case, has no inner Sum and stays L2.
  EXPECT_EQ(Monad::bijoin()(Nested::R2(l2(1, 2))), l2(1, 2));
  EXPECT_EQ(Monad::bijoin()(Nested::R2(r2(Either<Int, Int>::right(3)))), r2(Either<Int, Int>::right(3)));
  EXPECT_EQ(Monad::bijoin()(Nested::L2(std::pair(Int(1), Int(2)))), l2(1, 2));
}

TEST(SumFamily, TextsAndReaders) {
  EXPECT_EQ(platform::show(l2(1, 2)), "L2 (1,2)");
  EXPECT_EQ(platform::show(r2(Either<Int, Int>::left(1))), "R2 (Left 1)");
  // Brackets depend on the precedence asked for: a constructor with an argument is bracketed at 11
  // and left bare at 10.
  std::string at11, at10;
  platform::showsPrec(11, l2(1, 2), at11);
  platform::showsPrec(10, l2(1, 2), at10);
  EXPECT_EQ(at11, "(L2 (1,2))");
  EXPECT_EQ(at10, "L2 (1,2)");
  std::string lifted;
  platform::Show2<Sum_<Pair_<>, Either_<>>>::liftShowsPrec2(platform::showsPrecOf<Int>, platform::showListOf<Int>,
                                                           platform::showsPrecOf<Int>, platform::showListOf<Int>, 11,
                                                           r2(Either<Int, Int>::right(3)), lifted);
  EXPECT_EQ(lifted, "(R2 (Right 3))");

  using Read2 = platform::Read2<Sum_<Pair_<>, Either_<>>>;
  // lifted2 is given readers for both parameters, lifted1 only for the last one. Both must agree
  // with the plain reader on each text below.
  const auto lifted2 = Read2::liftReadPrec2(platform::readPrecOf<Int>(), platform::readListPrecOf<Int>(),
                                            platform::readPrecOf<Int>(), platform::readListPrecOf<Int>());
  const auto lifted1 = platform::Read1<Sum_<Pair_<>, Either_<>, Int>>::liftReadPrec(platform::readPrecOf<Int>(),
                                                                                   platform::readListPrecOf<Int>());
  // Columns are precedence, text, number of parses and remaining text. The bare form is refused at
  // 11 but accepted in brackets, and "L2 (Left 1)" is refused because the L2 field here is a pair.
  const std::vector<std::tuple<int, std::string, std::size_t, std::string>> cases{
      {0, "L2 (1,2)", 1, ""},        {11, "L2 (1,2)", 0, ""},      {11, "(L2 (1,2))", 1, ""},
      {0, " R2 (Left 1) rest", 1, " rest"}, {0, "((R2 (Right 2)))", 1, ""}, {0, "M2 (1,2)", 0, ""},
      {0, "L2 (Left 1)", 0, ""},
  };
  for (const auto& [precedence, text, count, rest] : cases) {
    SCOPED_TRACE(text);
    const auto plain = platform::Read<PE>::readsPrec(precedence, text);
    // Asserts, not expects: the parses are indexed at 0 below, which needs the count to be right.
    ASSERT_EQ(plain.size(), count);
    ASSERT_EQ(lifted2(precedence, text).size(), count);
    ASSERT_EQ(lifted1(precedence, text).size(), count);
    if (count == 1) {
      EXPECT_EQ(std::string(plain[0].second), rest);
      EXPECT_EQ(lifted2(precedence, text)[0].first, plain[0].first);
    }
  }
  EXPECT_EQ(platform::read<PE>(platform::show(r2(Either<Int, Int>::left(4)))), r2(Either<Int, Int>::left(4)));

  using G = platform::Generic<PE>;
  for (const PE& v : {l2(1, 2), r2(Either<Int, Int>::right(3))}) EXPECT_EQ(G::to(G::from(v)), v);
  EXPECT_EQ(platform::typeRep<PE>().tyCon().module(), "Data.Duomorph.Sum");
  const auto anything = [](Int, Int) { return true; };
  // The relation accepts any two numbers, so only the differing alternatives can make this false.
  EXPECT_FALSE((platform::Eq2<Sum_<Pair_<>, Either_<>>>::liftEq2(anything, anything, l2(1, 2), r2(Either<Int, Int>::right(3)))));
  // The lifted relation covers the last parameter, so 2 against 5 passes; the first components are
  // both 1.
  EXPECT_TRUE((platform::Eq1<Sum_<Pair_<>, Either_<>, Int>>::liftEq(anything, l2(1, 2), l2(1, 5))));
  EXPECT_EQ((platform::Ord1<Sum_<Pair_<>, Either_<>, Int>>::liftCompare(
                [](Int, Int) { return platform::Ordering::GT; }, r2(Either<Int, Int>::right(1)), l2(1, 5))),
            platform::Ordering::GT);
}

// The field of the other alternative is refused with the platform's error at the caller's line,
// in every build (these tests run with NDEBUG).
TEST(Sum, FieldOfTheOtherAlternativeRaisesAtTheCallersSite) {
  const PE left = l2(1, 2);
  const PE right = r2(Either<Int, Int>::left(1));
  // The brackets around the expected value are needed, because the macro would split its arguments
  // at the comma between the template arguments.
  EXPECT_EQ(left.l2().force(), (std::pair<Int, Int>(1, 2)));
  EXPECT_EQ(right.r2().force(), (Either<Int, Int>::left(1)));
  // The lambda must stay on the line directly below: the expected number is this line plus one, so
  // a line put between them would break the startLine check. The same holds for r2Line.
  const int l2Line = __LINE__ + 1;
  const auto l2OfR2 = [&] { (void)right.l2(); };
  const int r2Line = __LINE__ + 1;
  const auto r2OfL2 = [&] { (void)left.r2(); };
  // The message names the accessor that was called, then the alternative that was found.
  EXPECT_EQ(errorText(l2OfR2), "Data.Duomorph.Sum.l2: R2");
  EXPECT_EQ(errorText(r2OfL2), "Data.Duomorph.Sum.r2: L2");
  try {
    l2OfR2();
  } catch (const platform::ErrorCall& e) {
    // The size is asserted first because the frame at index 0 is read next. One frame means that
    // only the accessor's call site is recorded.
    ASSERT_EQ(e.callStack().size(), 1u);
    EXPECT_EQ(e.callStack()[0].function, "l2");
    EXPECT_EQ(e.callStack()[0].startLine, l2Line);
  }
  try {
    r2OfL2();
  } catch (const platform::ErrorCall& e) {
    ASSERT_EQ(e.callStack().size(), 1u);
    EXPECT_EQ(e.callStack()[0].function, "r2");
    EXPECT_EQ(e.callStack()[0].startLine, r2Line);
  }
}


}  // namespace sum_test
