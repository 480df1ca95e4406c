// Apply and Bind records of the platform's types and of Join: each type's telling operations.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Data/Duomorph/Join.hpp"
#include "Recording.hpp"
#include "Stitchwork/Functor/Bind/Class.hpp"
#include "Support.hpp"
#include "platform/Numbers/Complex.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Functors/Constant.hpp"
#include "platform/Monoids/Down.hpp"
#include "platform/Functors/Function.hpp"
#include "platform/Either.hpp"
#include "platform/IO.hpp"
#include "platform/Identity.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Proxy.hpp"
#include "platform/Functors/Tagged.hpp"
#include "platform/TH/Quasi.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace stitchwork_test::plain_types_test {

namespace C = Stitchwork::Functor::Bind::Class;
using platform::Either;
using platform::List;
using platform::Maybe;
using platform::NonEmpty;
using platform::Nothing;

// An empty operand on either side empties the result, while then and before choose whose value
// survives when both are present.
TEST(MaybeApply, ShortCircuitsAndSaysSo) {
  EXPECT_EQ(C::liftF2(plus, Maybe<int>(1), Maybe<int>(2)), Maybe<int>(3));
  EXPECT_EQ(C::liftF2(plus, Maybe<int>(), Maybe<int>(2)), Maybe<int>());
  EXPECT_EQ(C::liftF2(plus, Maybe<int>(1), Maybe<int>()), Maybe<int>());
  EXPECT_EQ(C::then(Maybe<int>(1), Maybe<int>(2)), Maybe<int>(2));
  EXPECT_EQ(C::before(Maybe<int>(1), Maybe<int>(2)), Maybe<int>(1));
  // An empty first operand settles the result whatever the second one is, so the answer is true. A
  // present value still has to wait for the second operand.
  EXPECT_TRUE(C::decidesAlone<platform::Maybe_>(Maybe<int>()));
  EXPECT_FALSE(C::decidesAlone<platform::Maybe_>(Maybe<int>(1)));
  // Only records whose Applicative has the slot have it.
  EXPECT_FALSE(C::decidesAlone<platform::List_>(List<int>()));
  // The trait gives the same answer at compile time, while the call above shows that asking a
  // record without the slot still compiles and yields false.
  static_assert(!C::ApplyDecidesAlone<platform::List_, List<int>>);
  EXPECT_EQ(C::join(Maybe<Maybe<int>>(Maybe<int>(4))), Maybe<int>(4));
  // Here the outer layer is the empty one, so there is no inner Maybe to return.
  EXPECT_EQ(C::join(Maybe<Maybe<int>>()), Maybe<int>());
  EXPECT_EQ(C::bind(Maybe<int>(4), [](int x) { return Maybe<int>(x + 1); }), Maybe<int>(5));
}

// Operands are examined left to right and the first Left becomes the result. A Left in the second
// place counts only once the first operand is a Right.
TEST(EitherApply, TheFirstLeftWins) {
  using E = Either<std::string, int>;
  // The lambda is named so that EF can take its type through decltype. That lets a Left, which
  // holds no function, still be written as an Either of that function type.
  const auto inc = [](int x) { return x + 1; };
  using EF = Either<std::string, decltype(inc)>;
  // Both fields are E, so results of ap, then, before, liftF2 and join can share one table and one
  // comparison loop.
  struct Case {
    E result;
    E expected;
  };
  // The first row has two Lefts and keeps "e1"; the second has a function on the left, so "e2"
  // comes through. The row with before and "b" shows that the second operand can still fail the
  // whole, although its value would have been dropped.
  const Case cases[] = {
      {C::ap(EF(platform::Left(std::string("e1"))), E(platform::Left(std::string("e2")))), E(platform::Left(std::string("e1")))},
      {C::ap(EF(platform::Right(inc)), E(platform::Left(std::string("e2")))), E(platform::Left(std::string("e2")))},
      {C::ap(EF(platform::Right(inc)), E(platform::Right(1))), E(platform::Right(2))},
      {C::then(E(platform::Left(std::string("e"))), E(platform::Right(1))), E(platform::Left(std::string("e")))},
      {C::then(E(platform::Right(0)), E(platform::Right(1))), E(platform::Right(1))},
      {C::before(E(platform::Right(0)), E(platform::Left(std::string("b")))), E(platform::Left(std::string("b")))},
      {C::before(E(platform::Right(0)), E(platform::Right(1))), E(platform::Right(0))},
      {C::liftF2(plus, E(platform::Right(1)), E(platform::Right(2))), E(platform::Right(3))},
      {C::join(Either<std::string, E>(platform::Right(E(platform::Right(7))))), E(platform::Right(7))},
      {C::join(Either<std::string, E>(platform::Left(std::string("o")))), E(platform::Left(std::string("o")))},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected);
  // This asks the record itself, where the Maybe test goes through the free function.
  EXPECT_TRUE(C::Apply<platform::Either_<std::string>>::decidesAlone(E(platform::Left(std::string("e")))));
}

// The left operand is the outer loop: one of its elements is paired with the whole right list
// before the next is taken.
TEST(ListApply, EveryPairLeftOperandOutermostOnDemand) {
  const List<int> as = platform::fromVector(std::vector<int>{1, 2});
  const List<int> bs = platform::fromVector(std::vector<int>{10, 20, 30});
  // The limit of 10 is above the 2 * 3 = 6 results, so the comparison also shows that the list
  // ends there. 1 gives 11, 21, 31 and then 2 gives 12, 22, 32.
  EXPECT_EQ(take(C::liftF2(plus, as, bs), 10), (std::vector<int>{11, 21, 31, 12, 22, 32}));
  EXPECT_EQ(take(C::then(as, bs), 10), (std::vector<int>{10, 20, 30, 10, 20, 30}));
  // Each left element appears once for every right element, so three right elements turn 1, 2 into
  // 1, 1, 1, 2, 2, 2.
  EXPECT_EQ(take(C::before(as, bs), 10), (std::vector<int>{1, 1, 1, 2, 2, 2}));
  // An endless first list: the elements come on demand.
  EXPECT_EQ(take(C::liftF2(plus, platform::repeat(1), bs), 4), (std::vector<int>{11, 21, 31, 11}));
  // With no right elements there are no pairs, even though the left list has two.
  EXPECT_TRUE(C::liftF2(plus, as, List<int>()).null());
  // join concatenates on demand, also an endless list of lists.
  const auto xss = platform::repeat(as);
  // Five elements end inside the third copy of 1, 2, so join has to cross list boundaries without
  // walking the endless outer list.
  EXPECT_EQ(take(C::join(xss), 5), (std::vector<int>{1, 2, 1, 2, 1}));
}

// The order is the same as for lists, with the head counted as the first element.
TEST(NonEmptyApply, EveryElementAgainstEveryElement) {
  const NonEmpty<int> as{1, platform::fromVector(std::vector<int>{2})};
  const NonEmpty<int> bs{10, platform::fromVector(std::vector<int>{20, 30})};
  EXPECT_EQ(platform::toVector(platform::toList(C::before(as, bs))), (std::vector<int>{1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(platform::toVector(platform::toList(C::then(as, bs))), (std::vector<int>{10, 20, 30, 10, 20, 30}));
  EXPECT_EQ(platform::toVector(platform::toList(C::liftF2(plus, as, bs))), (std::vector<int>{11, 21, 31, 12, 22, 32}));
  // The head of the outer list is itself a list, so join has to put the rest of as (2) before the
  // elements of bs, giving 1, 2, 10, 20, 30.
  const NonEmpty<NonEmpty<int>> nested{as, platform::fromVector(std::vector<NonEmpty<int>>{bs})};
  EXPECT_EQ(platform::toVector(platform::toList(C::join(nested))), (std::vector<int>{1, 2, 10, 20, 30}));
}

// The values alone cannot show the order of effects, so each action also writes its name to a
// shared log.
TEST(IOApply, FirstActionRunsFirst) {
  std::vector<std::string> ran;
  // The name is logged when the action runs, not when step builds it. The action copies name and
  // v, which end with the call, but refers to ran, which must outlive every run.
  const auto step = [&ran](std::string name, int v) {
    return platform::io([&ran, name, v] {
      ran.push_back(name);
      return v;
    });
  };
  EXPECT_EQ(C::liftF2(plus, step("a", 1), step("b", 2)).run(), 3);
  EXPECT_EQ(C::then(step("c", 1), step("d", 2)).run(), 2);
  EXPECT_EQ(C::before(step("e", 1), step("f", 2)).run(), 1);
  // The inner action is only created while the outer one runs, so join has to run the outer
  // action, take its result and run that too.
  const auto nested = platform::io([&] {
    ran.push_back("outer");
    return step("inner", 9);
  });
  EXPECT_EQ(C::join(nested).run(), 9);
  // One comparison covers all four runs. The names "c" and "f" are present although then and
  // before drop those actions' values.
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "outer", "inner"}));
}

// The string part joins in operand order whatever happens to the int part, so before still yields
// "mn" while keeping 1.
TEST(PairAndConstApply, FirstComponentsCombineLeftOnTheLeft) {
  using P = std::pair<std::string, int>;
  EXPECT_EQ(C::then(P{"m", 1}, P{"n", 2}), (P{"mn", 2}));
  EXPECT_EQ(C::before(P{"m", 1}, P{"n", 2}), (P{"mn", 1}));
  EXPECT_EQ(C::liftF2(plus, P{"m", 1}, P{"n", 2}), (P{"mn", 3}));
  // The function gets 1 and returns "k" with 2; the string already there goes in front, giving
  // "mk".
  EXPECT_EQ(C::bind(P{"m", 1}, [](int x) { return P{"k", x + 1}; }), (P{"mk", 2}));
  EXPECT_EQ(C::join(std::pair<std::string, P>{"a", P{"b", 5}}), (P{"ab", 5}));

  using K = platform::Const<std::string, int>;
  // Const has no int to hand to plus, so all three operations come down to joining the strings and
  // give the same "xy".
  EXPECT_EQ(C::liftF2(plus, K{"x"}, K{"y"}).getConst, "xy");
  EXPECT_EQ(C::then(K{"x"}, K{"y"}).getConst, "xy");
  EXPECT_EQ(C::before(K{"x"}, K{"y"}).getConst, "xy");
}

// The wrappers' own ways of combining play no part here: then on Min gives 2, not the smaller 1,
// and before on Max gives 1, not the larger 2.
TEST(WrapperApply, ValuesCombineDirectly) {
  EXPECT_EQ(C::liftF2(plus, platform::Identity<int>{1}, platform::Identity<int>{2}).runIdentity, 3);
  EXPECT_EQ(C::liftF2(plus, platform::Sum<int>{1}, platform::Sum<int>{2}).getSum, 3);
  EXPECT_EQ(C::then(platform::Min<int>{1}, platform::Min<int>{2}).getMin, 2);
  EXPECT_EQ(C::before(platform::Max<int>{1}, platform::Max<int>{2}).getMax, 1);
  EXPECT_EQ(C::join(platform::Identity<platform::Identity<int>>{{7}}).runIdentity, 7);
  EXPECT_EQ((C::liftF2(plus, platform::Tagged<char, int>{1}, platform::Tagged<char, int>{2}).unTagged), 3);
  EXPECT_EQ((C::join(platform::Tagged<char, platform::Tagged<char, int>>{{6}}).unTagged), 6);
  EXPECT_EQ(C::liftF2(plus, platform::Dual<int>{1}, platform::Dual<int>{2}).getDual, 3);
  EXPECT_EQ(C::then(platform::First<int>{1}, platform::First<int>{2}).getFirst, 2);
  EXPECT_EQ(C::bind(platform::Identity<int>{7}, [](int x) { return platform::Identity<int>{x * 2}; }).runIdentity, 14);
  // Proxy: nothing combined, nothing called.
  const auto never = [](int, int) -> int { throw std::logic_error("called"); };
  EXPECT_NO_THROW((void)C::liftF2(never, platform::Proxy<int>{}, platform::Proxy<int>{}));
  EXPECT_NO_THROW((void)C::join(platform::Proxy<platform::Proxy<int>>{}));
}

// Functions share one argument, Complex works position by position, Down passes its value through,
// and Constant joins its strings.
TEST(SmallTypesApply, ReaderComplexDownConstant) {
  const std::function<int(int)> twice = [](int r) { return r * 2; };
  const std::function<int(int)> succ = [](int r) { return r + 1; };
  // Both functions receive 10, so the result is 20 + 11 = 31.
  EXPECT_EQ(C::liftF2(plus, twice, succ)(10), 31);
  const auto k = [](int a) { return std::function<int(int)>([a](int r) { return a * 100 + r; }); };
  // The argument 3 is used twice: twice(3) is 6, then k(6) is applied to 3, giving 6 * 100 + 3 =
  // 603.
  EXPECT_EQ(C::bind(twice, k)(3), 603);
  const std::function<std::function<int(int)>(int)> nested = [](int r) { return std::function<int(int)>([r](int s) { return r * 10 + s; }); };
  // The single argument 4 serves as both r and s, hence 4 * 10 + 4.
  EXPECT_EQ(C::join(nested)(4), 44);
  EXPECT_EQ(C::then(twice, succ)(5), 6);

  using Z = platform::Complex<int>;
  EXPECT_EQ(C::liftF2(plus, Z{1, 2}, Z{10, 20}), (Z{11, 22}));
  // bind: the real part of k a, the imaginary part of k b.
  EXPECT_EQ(C::bind(Z{1, 2}, [](int x) { return Z{x * 10, x * 100}; }), (Z{10, 200}));
  // The same diagonal applies to join: 1 from the first inner number and 4 from the second.
  EXPECT_EQ(C::join(platform::Complex<Z>{Z{1, 2}, Z{3, 4}}), (Z{1, 4}));

  EXPECT_EQ(C::liftF2(plus, platform::Down<int>{1}, platform::Down<int>{2}).getDown, 3);
  EXPECT_EQ(C::join(platform::Down<platform::Down<int>>{{5}}).getDown, 5);
  using K = platform::Constant<std::string, int>;
  // The function type is only a type parameter here. No function is stored or called, and the
  // result is "f" followed by "x".
  EXPECT_EQ(C::ap(platform::Constant<std::string, std::function<int(int)>>{"f"}, K{"x"}).getConstant, "fx");
  EXPECT_EQ(C::liftF2(plus, K{"x"}, K{"y"}).getConstant, "xy");
}

// Compile-time actions run against an interface; a log stands in for the Quasi one.
struct Runs {
  // Names in the order the actions ran; a test reads it after the last run.
  std::vector<std::string> ran;
};

TEST(ActionApply, TheFirstActionRunsFirst) {
  using platform::th::Action;
  // Unlike the IO version, the log arrives as an argument at run time, so the action captures only
  // its own name and value.
  const auto step = [](std::string name, int v) {
    return Action<Runs, int>([name, v](Runs& on) {
      on.ran.push_back(name);
      return v;
    });
  };
  // The same object is passed to every run below, so the names pile up in one sequence that is
  // checked at the end.
  Runs on;
  EXPECT_EQ(C::liftF2(plus, step("a", 1), step("b", 2)).run(on), 3);
  EXPECT_EQ(C::then(step("c", 1), step("d", 2)).run(on), 2);
  EXPECT_EQ(C::before(step("e", 1), step("f", 2)).run(on), 1);
  const Action<Runs, Action<Runs, int>> nested([step](Runs& r) {
    r.ran.push_back("outer");
    return step("inner", 9);
  });
  EXPECT_EQ(C::join(nested).run(on), 9);
  EXPECT_EQ(on.ran, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "outer", "inner"}));
}

// The two fields of the pair are handled separately: first with first, second with second, so 1
// meets 10 and 2 meets 20 but never each other.
TEST(JoinApply, TwoParameterOperationsOnTheField) {
  using J = Data::Duomorph::Join::Join<platform::Pair_<>, int>;
  EXPECT_EQ(C::liftF2(pairUp, J{{1, 2}}, J{{10, 20}}).runJoin, (std::pair{std::pair{1, 10}, std::pair{2, 20}}));
  EXPECT_EQ(C::then(J{{1, 2}}, J{{10, 20}}).runJoin, (std::pair{10, 20}));
  EXPECT_EQ(C::before(J{{1, 2}}, J{{10, 20}}).runJoin, (std::pair{1, 2}));
}

}  // namespace stitchwork_test::plain_types_test
