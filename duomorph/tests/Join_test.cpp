// Join: a two-parameter functor with both parameters the same, as a one-parameter functor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Data/Duomorph/Biff.hpp"
#include "Data/Duomorph/Join.hpp"
#include "Helpers.hpp"
#include "Recorded.hpp"
#include "WrapperChecks.hpp"
#include "platform/Monoids/Arg.hpp"
#include "platform/Either.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace join_test {

using Data::Duomorph::Join::Join;
using Data::Duomorph::Join::Join_;
using duomorph_test::OddPair_;
using duomorph_test::Recorded_;
using duomorph_test::Route;
using duomorph_test::casesFor;
using duomorph_test::checkReaders;
using duomorph_test::checkRoutes;
using duomorph_test::everyFold;
using duomorph_test::expectEmpty;
using duomorph_test::increment;
using duomorph_test::justOf;
using duomorph_test::vectorOf;
using platform::Int;
using platform::List;
using platform::Maybe;
using platform::Pair_;
using Text = std::string;

using J = Join<Pair_<>, Int>;

// A route pairs the names of the slots expected to be used, in order, with the action that should
// use them. This pins down that Join hands an operation to the matching two-parameter one instead
// of rebuilding it from others, which comparing results alone would not reveal.
TEST(Join, RoutesThroughPsOwnSlots) {
  using J = Join<Recorded_<>, Int>;
  using Fn = std::function<Int(Int)>;
  const J x{{1, 2}};
  // Both components must have the same type under Join, so the functions are held as Fn, and biap
  // then applies one function per component.
  const Join<Recorded_<>, Fn> fs{{increment, increment}};
  using A = platform::Applicative<Join_<Recorded_<>>>;
  // Most operations map to a single slot. liftA2 takes two: bimap applies the function to the
  // first argument, then biap applies the resulting functions to the second. Replacing the values
  // has no slot of its own and goes through bimap.
  std::vector<Route> routes{
      {{"bimap"}, [&] { platform::fmap(increment, x); }},
      {{"bimap"}, [&] { platform::replace(Int(0), x); }},
      {{"bipure"}, [&] { A::pure(Int(1)); }},
      {{"biap"}, [&] { A::ap(fs, x); }},
      {{"bithen"}, [&] { A::then(x, x); }},
      {{"bibefore"}, [&] { A::before(x, x); }},
      {{"bimap", "biap"}, [&] { A::liftA2(std::plus<>(), x, x); }},
      {{"bitraverse"}, [&] { platform::traverse(justOf, x); }},
      {{"bitraverse"}, [&] { platform::sequenceA(Join<Recorded_<>, Maybe<Int>>{{Maybe<Int>(1), Maybe<Int>(2)}}); }},
      {{"liftEq2"}, [&] { platform::Eq1<Join_<Recorded_<>>>::liftEq(std::equal_to<>(), x, x); }},
      {{"liftCompare2"}, [&] { platform::Ord1<Join_<Recorded_<>>>::liftCompare(platform::compare<Int>, x, x); }},
      {{"liftShowsPrec2"}, [&] {
         std::string out;
         platform::Show1<Join_<Recorded_<>>>::liftShowsPrec(platform::showsPrecOf<Int>, platform::showListOf<Int>, 0, x, out);
         EXPECT_EQ(out, "Join {runJoin = <1|2>}");
       }},
  };
  for (const auto& fold : everyFold(x)) routes.push_back({{"bifoldMap"}, fold});
  // The position is counted from the end, because the folds were appended last. Adding routes to
  // the table above leaves it right, but a change in the number or order of the folds from this
  // entry onwards means adjusting the 16.
  routes[routes.size() - 16].first = {"bimap", "bifoldMap"};  // fold of the mapped value
  checkRoutes(routes);

  // Strings combine by concatenation, so the order of the components is visible: fold1 gives "ab",
  // and foldMap1 with the dot gives "a." followed by "b.".
  const Join<Recorded_<>, Text> texts{{"a", "b"}};
  const auto dotted = [](const Text& s) { return s + "."; };
  checkRoutes({
      {{"bifoldMap1"}, [&] { EXPECT_EQ(platform::Foldable1<Join_<Recorded_<>>>::foldMap1(dotted, texts), "a.b."); }},
      {{"bifoldMap1"}, [&] { EXPECT_EQ(platform::Foldable1<Join_<Recorded_<>>>::fold1(texts), "ab"); }},
      {{"bifoldMap1"}, [&] { EXPECT_EQ(platform::Foldable1<Join_<Recorded_<>>>::head(texts), "a"); }},
      {{"bifoldMap1"}, [&] { EXPECT_EQ(platform::Foldable1<Join_<Recorded_<>>>::last(texts), "b"); }},
      {{"bifoldMap1"}, [&] { EXPECT_EQ(platform::Foldable1<Join_<Recorded_<>>>::maximum(texts), "b"); }},
      {{"bifoldMap1"}, [&] { platform::Foldable1<Join_<Recorded_<>>>::toNonEmpty(texts); }},
  });
}

TEST(Join, FoldsSeeBothParameters) {
  // Both components count as elements, so the length is 2, the sum 3 + 4 = 7 and the product 3 * 4
  // = 12.
  const Join<Pair_<>, Int> pair{{3, 4}};
  EXPECT_EQ(platform::fmap(increment, pair).runJoin, std::make_pair(Int(4), Int(5)));
  EXPECT_EQ(platform::length(pair), 2);
  EXPECT_EQ(vectorOf(platform::toList(pair)), (std::vector<Int>{3, 4}));
  EXPECT_EQ(platform::sum(pair), 7);
  EXPECT_EQ(platform::product(pair), 12);
  EXPECT_TRUE(platform::elem(Int(4), pair));

  using E = platform::Either<Int, Int>;
  // The left side holds an element like the right one does, since both parameters are the same
  // type. The value therefore has length 1 and is not empty.
  const Join<platform::Either_<>, Int> left{E::left(5)};
  EXPECT_EQ(platform::length(left), 1);
  EXPECT_EQ(vectorOf(platform::toList(left)), (std::vector<Int>{5}));

  using P = Data::Duomorph::Biff::Biff_<Pair_<>, platform::List_, platform::List_>;
  // The pair itself is present, but the elements are those of the two lists inside it, and with
  // both lists empty there are none.
  expectEmpty(Join<P, Int>{{{List<Int>(), List<Int>()}}});

  using Keyed = platform::semigroup::Arg<Int, Text>;
  // The keys tie at 2, so the texts reveal which element was picked: maximum and minimum both keep
  // the earlier one.
  const Join<Pair_<>, Keyed> keyed{{{2, "first"}, {2, "second"}}};
  EXPECT_EQ(platform::maximum(keyed).value, "first");
  EXPECT_EQ(platform::minimum(keyed).value, "first");

  using Ap = platform::Applicative<Join_<Pair_<>>>;
  EXPECT_EQ(Ap::pure(Int(1)).runJoin, std::make_pair(Int(1), Int(1)));
  // The function is applied component by component: 3 + 3 = 6 and 4 + 4 = 8.
  EXPECT_EQ(Ap::liftA2(std::plus<>(), pair, pair).runJoin, std::make_pair(Int(6), Int(8)));
}

TEST(Join, TraversalsInMaybe) {
  std::vector<Int> seen;
  // The calls are logged through a reference, so the test can check the order of the visits as
  // well as the result.
  const auto positive = [&seen](Int x) {
    seen.push_back(x);
    return x > 0 ? Maybe<Int>(x * 10) : Maybe<Int>();
  };
  const auto joined = platform::traverse(positive, Join<Pair_<>, Int>{{1, 2}});
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->runJoin, std::make_pair(Int(10), Int(20)));
  // This has to be checked before the next traversal, which uses the same function and adds to the
  // log.
  EXPECT_EQ(seen, (std::vector<Int>{1, 2}));
  // One empty result, here for -1, makes the whole traversal empty even though 2 is accepted.
  EXPECT_FALSE(platform::traverse(positive, Join<Pair_<>, Int>{{-1, 2}}));
  using JM = Join<Pair_<>, Maybe<Int>>;
  EXPECT_EQ(platform::sequenceA(JM{{Maybe<Int>(1), Maybe<Int>(2)}}), Maybe<J>(J{{1, 2}}));
}

TEST(JoinFamily, TextsThroughBothPrintersAndReaders) {
  const J x{{1, 2}};
  const std::string body = "Join {runJoin = (1,2)}";
  EXPECT_EQ(platform::show(x), body);
  // These are the two sides of the parenthesis limit: at precedence 10 the text stays bare, at 11
  // it is wrapped. The direct and the lifted printer must agree on both.
  for (int d : {10, 11}) {
    std::string plain, lifted;
    platform::showsPrec(d, x, plain);
    platform::Show1<Join_<Pair_<>>>::liftShowsPrec(platform::showsPrecOf<Int>, platform::showListOf<Int>, d, x, lifted);
    const std::string expected = d == 10 ? body : "(" + body + ")";
    EXPECT_EQ(plain, expected);
    EXPECT_EQ(lifted, expected);
  }
  const auto read1 = [](int d, std::string_view s) {
    return platform::Read1<Join_<Pair_<>>>::liftReadPrec(platform::readPrecOf<Int>(), platform::readListPrecOf<Int>())(d, s);
  };
  // The two altered texts are near misses: a constructor name that merely begins with Join, and a
  // record field without its equals sign.
  checkReaders(x, casesFor(body, "Joint {runJoin = (1,2)}", "Join {runJoin (1,2)}"), read1);
  EXPECT_EQ(platform::read<J>(body), x);
}

TEST(JoinFamily, EqualityOrderingAndReflection) {
  // The value differs from itself, which can hold only if Join takes the answer from OddPair_ and
  // does not assume that a value equals itself.
  const Join<OddPair_, Int> oddJoin{{1}};
  EXPECT_TRUE(oddJoin != oddJoin);

  const J c{{1, 2}}, d{{0, 9}};
  // The first components decide: 0 is less than 1, so d is the smaller although 9 is greater than
  // 2.
  EXPECT_EQ(platform::Ord<J>::min(c, d), d);
  const auto anything = [](Int, Int) { return true; };
  // c and d differ in both components, so a true result shows that the given comparison is used
  // and not the equality of Int.
  EXPECT_TRUE((platform::Eq1<Join_<Pair_<>>>::liftEq(anything, c, d)));

  using GJ = platform::Generic<J>;
  EXPECT_EQ(GJ::to(GJ::from(c)), c);
  EXPECT_EQ(decltype(GJ::from(c))::meta::moduleName, "Data.Duomorph.Join");
  // The representation is nested metadata: the outer layer describes the type and its module, the
  // next the constructor, and the one reached by two unM1 steps the field.
  EXPECT_EQ(decltype(GJ::from(c).unM1.unM1)::meta::selName, "runJoin");

  EXPECT_EQ(platform::typeRep<J>().show(), "Join (,) Int");
  // The leading tick tells the promoted constructor from the type, as both are called Join.
  EXPECT_EQ(platform::TypeRep(Data::Duomorph::detail::promotedConstructor<J>()).show(), "'Join");
}

}  // namespace join_test
