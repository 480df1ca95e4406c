// WrappedBifunctor: a two-parameter functor seen also as a functor of its last parameter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Data/Duomorph/Biff.hpp"
#include "Data/Duomorph/Wrapped.hpp"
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

namespace wrapped_test {

namespace Bia = Data::Duomorph::Biapplicative;
using Data::Duomorph::Wrapped::WrappedBifunctor;
using Data::Duomorph::Wrapped::WrappedBifunctor_;
using duomorph_test::OddPair_;
using duomorph_test::Recorded_;
using duomorph_test::Route;
using duomorph_test::casesFor;
using duomorph_test::checkReaders;
using duomorph_test::checkRoutes;
using duomorph_test::cons;
using duomorph_test::everyFold;
using duomorph_test::expectEmpty;
using duomorph_test::increment;
using duomorph_test::justOf;
using duomorph_test::listOf;
using duomorph_test::single;
using duomorph_test::snoc;
using duomorph_test::vectorOf;
using platform::Int;
using platform::List;
using platform::Maybe;
using platform::Pair_;
using Text = std::string;

using W = WrappedBifunctor<Pair_<>, Int, Int>;

// Runs each operation on a wrapper around Recorded_ and lists the calls of P that it is expected
// to cause, in order. Operations on the last parameter alone, such as fmap and replace, must
// arrive at "second", and traverse at "bitraverse". bithen and bibefore are expected as a bimap
// followed by a biap.
TEST(WrappedBifunctor, RoutesThroughPsOwnSlots) {
  using W = WrappedBifunctor<Recorded_<>, Int, Int>;
  using Fn = std::function<Int(Int)>;
  // The alias above hides the namespace's W, so that x wraps the recording type and not a plain
  // pair.
  const W x{{1, 2}};
  const WrappedBifunctor<Recorded_<>, Fn, Fn> fs{{increment, increment}};
  std::vector<Route> routes{
      {{"bimap"}, [&] { platform::bimap(increment, increment, x); }},
      {{"first"}, [&] { platform::first(increment, x); }},
      {{"second"}, [&] { platform::second(increment, x); }},
      {{"second"}, [&] { platform::fmap(increment, x); }},
      {{"second"}, [&] { platform::replace(Int(0), x); }},
      {{"bipure"}, [&] { Bia::bipure<WrappedBifunctor_<Recorded_<>>>(Int(1), Int(2)); }},
      {{"biap"}, [&] { Bia::biap(fs, x); }},
      {{"bimap", "biap"}, [&] { Bia::biliftA2(std::plus<>(), std::plus<>(), x, x); }},
      {{"bimap", "biap"}, [&] { Bia::bithen(x, x); }},
      {{"bimap", "biap"}, [&] { Bia::bibefore(x, x); }},
      {{"bifoldMap"}, [&] { platform::bifoldMap(single, single, x); }},
      {{"bimap", "bifoldMap"}, [&] { platform::bifold(platform::bimap(single, single, x)); }},
      {{"bifoldMap"}, [&] { platform::bifoldr(cons, cons, List<Int>(), x); }},
      {{"bifoldMap"}, [&] { platform::bifoldl(snoc, snoc, List<Int>(), x); }},
      {{"bitraverse"}, [&] { platform::bitraverse(justOf, justOf, x); }},
      {{"bitraverse"}, [&] { platform::traverse(justOf, x); }},
      {{"liftEq2"}, [&] { platform::Eq1<WrappedBifunctor_<Recorded_<>, Int>>::liftEq(std::equal_to<>(), x, x); }},
      {{"liftCompare2"}, [&] { platform::Ord1<WrappedBifunctor_<Recorded_<>, Int>>::liftCompare(platform::compare<Int>, x, x); }},
  };
  // The entries of everyFold go at the end, because the next line finds one of them by counting
  // back from there.
  for (const auto& fold : everyFold(x)) routes.push_back({{"bifoldMap"}, fold});
  // This relies on everyFold giving sixteen entries with the mapped fold first. After the 18
  // routes above, that entry is at index 34 - 16 = 18, and it needs its own list because mapping
  // adds a "second" before the fold.
  routes[routes.size() - 16].first = {"second", "bifoldMap"};  // fold of the mapped value
  checkRoutes(routes);

  using WS = WrappedBifunctor<Recorded_<>, Text, Text>;
  // Strings can be joined without a start value, which suits the two folds for non-empty
  // structures. These must use P's bifoldMap1.
  const WS texts{{"a", "b"}};
  const auto dotted = [](const Text& s) { return s + "."; };
  checkRoutes({
      {{"bifoldMap1"}, [&] { platform::bifoldMap1(dotted, dotted, texts); }},
      {{"bifoldMap1"}, [&] { platform::bifold1(texts); }},
  });
}

TEST(WrappedBifunctor, FoldsSeeTheLastParameterOnly) {
  // Just the 3 is an element: length is 1, the sum is 3, and fmap gives (10,4) with the 10
  // untouched.
  const WrappedBifunctor<Pair_<>, Int, Int> pair{{10, 3}};
  EXPECT_EQ(platform::length(pair), 1);
  EXPECT_EQ(vectorOf(platform::toList(pair)), (std::vector<Int>{3}));
  EXPECT_FALSE(platform::null(pair));
  EXPECT_EQ(platform::sum(pair), 3);
  EXPECT_EQ(platform::fmap(increment, pair).unwrapBifunctor, std::make_pair(Int(10), Int(4)));

  using E = platform::Either<Int, Int>;
  const WrappedBifunctor<platform::Either_<>, Int, Int> right{E::right(5)};
  EXPECT_EQ(vectorOf(platform::toList(right)), (std::vector<Int>{5}));
  // The 5 is stored on the side of the first parameter, so the folds must find nothing.
  expectEmpty(WrappedBifunctor<platform::Either_<>, Int, Int>{E::left(5)});

  // The first of equal extremes, over a P with several last-parameter elements.
  using Keyed = platform::semigroup::Arg<Int, Text>;
  using P = Data::Duomorph::Biff::Biff_<Pair_<>, platform::List_, platform::List_>;
  // Biff over lists gives the last parameter four elements, two for each key. As Arg compares keys
  // only, the text shows which one was picked: "first" over "second" for key 2, and "low" over
  // "later" for key 1.
  const WrappedBifunctor<P, Int, Keyed> keyed{
      {{listOf<Int>({9}), listOf<Keyed>({{1, "low"}, {2, "first"}, {2, "second"}, {1, "later"}})}}};
  EXPECT_EQ(platform::maximum(keyed).value, "first");
  EXPECT_EQ(platform::minimum(keyed).value, "low");
}

TEST(WrappedBifunctor, TraversalsInMaybe) {
  std::vector<Int> seen;
  // Records its argument before testing it, so rejected elements appear in seen as well.
  const auto positive = [&seen](Int x) {
    seen.push_back(x);
    return x > 0 ? Maybe<Int>(x * 10) : Maybe<Int>();
  };
  // The function would turn -1 into an empty Maybe, so a full result of (-1,20) proves that the
  // first position was never passed to it.
  const WrappedBifunctor<Pair_<>, Int, Int> w{{-1, 2}};
  const auto traversed = platform::traverse(positive, w);
  // Must be fatal, since the Maybe is dereferenced right after.
  ASSERT_TRUE(traversed);
  EXPECT_EQ(traversed->unwrapBifunctor, std::make_pair(Int(-1), Int(20)));
  EXPECT_EQ(seen, (std::vector<Int>{2}));
  // Zero is not greater than zero, so the one visited element gives an empty Maybe and the whole
  // result is empty.
  EXPECT_FALSE(platform::traverse(positive, WrappedBifunctor<Pair_<>, Int, Int>{{1, 0}}));
  using WP = WrappedBifunctor<Pair_<>, Int, Int>;
  // bitraverse takes a function for each position, and with justOf for both the values come back
  // unchanged inside one Maybe.
  EXPECT_EQ(platform::bitraverse(justOf, justOf, WP{{1, 2}}), Maybe<WP>(WP{{1, 2}}));
}

TEST(WrappedBifunctorFamily, TextsThroughBothPrintersAndReaders) {
  const W x{{1, 2}};
  const std::string body = "WrapBifunctor {unwrapBifunctor = (1,2)}";
  std::string lifted2, lifted1;
  // Called at 11, where parentheses are due, while the one-parameter printer below is called at
  // 10, where they are not. The plain printer is tried at both, so each lifted text has a plain
  // one to match.
  platform::Show2<WrappedBifunctor_<Pair_<>>>::liftShowsPrec2(platform::showsPrecOf<Int>, platform::showListOf<Int>,
                                                             platform::showsPrecOf<Int>, platform::showListOf<Int>, 11, x,
                                                             lifted2);
  platform::Show1<WrappedBifunctor_<Pair_<>, Int>>::liftShowsPrec(platform::showsPrecOf<Int>, platform::showListOf<Int>,
                                                                  10, x, lifted1);
  EXPECT_EQ(platform::show(x), body);
  std::string at10, at11;
  platform::showsPrec(10, x, at10);
  platform::showsPrec(11, x, at11);
  EXPECT_EQ(at10, body);
  EXPECT_EQ(at11, "(" + body + ")");
  EXPECT_EQ(lifted2, "(" + body + ")");
  EXPECT_EQ(lifted1, body);
  std::string list;
  // Elements inside the brackets carry no parentheses of their own, and a bare comma separates
  // them.
  platform::Show<W>::showList(std::vector<W>{x, x}, list);
  EXPECT_EQ(list, "[" + body + "," + body + "]");

  // Supplies a reader and a list reader for each parameter, then applies the resulting reader.
  // read1 fixes the first parameter as Int in the type and passes readers just for the last.
  const auto read2 = [](int d, std::string_view s) {
    return platform::Read2<WrappedBifunctor_<Pair_<>>>::liftReadPrec2(
        platform::readPrecOf<Int>(), platform::readListPrecOf<Int>(), platform::readPrecOf<Int>(),
        platform::readListPrecOf<Int>())(d, s);
  };
  const auto read1 = [](int d, std::string_view s) {
    return platform::Read1<WrappedBifunctor_<Pair_<>, Int>>::liftReadPrec(platform::readPrecOf<Int>(),
                                                                          platform::readListPrecOf<Int>())(d, s);
  };
  // The first malformed text lacks a letter in the field name and the second lacks the equals
  // sign.
  checkReaders(x,
               casesFor(body, "WrapBifunctor {unwrapBifunctr = (1,2)}", "WrapBifunctor {unwrapBifunctor (1,2)}"),
               read2, read1);
}

TEST(WrappedBifunctorFamily, EqualityOrderingAndReflection) {
  const WrappedBifunctor<OddPair_, Int, Int> odd{{1}};
  EXPECT_TRUE(odd == odd);
  // Holds together with the line above only if the wrapper uses the field's own != and does not
  // negate ==.
  EXPECT_TRUE(odd != odd);

  // Equal first positions leave the decision to 2 against 3, so a is less and b is the maximum.
  const W a{{1, 2}}, b{{1, 3}};
  EXPECT_EQ(platform::Ord<W>::max(a, b), b);
  EXPECT_EQ(platform::Ord<W>::compare(a, b), platform::Ordering::LT);
  const auto anything = [](Int, Int) { return true; };
  EXPECT_TRUE((platform::Eq2<WrappedBifunctor_<Pair_<>>>::liftEq2(anything, anything, a, b)));
  // The second positions agree and the function accepts anything, so the false can come only from
  // the first parameter, 1 against 5, which keeps its own equality.
  EXPECT_FALSE((platform::Eq1<WrappedBifunctor_<Pair_<>, Int>>::liftEq(anything, a, W{{5, 2}})));

  using G = platform::Generic<W>;
  EXPECT_EQ(G::to(G::from(a)), a);
  // Each unM1 goes one layer deeper, from the data type to the constructor and then to the field,
  // and each layer carries its name in its type.
  EXPECT_EQ(decltype(G::from(a))::meta::datatypeName, "WrappedBifunctor");
  EXPECT_EQ(decltype(G::from(a).unM1)::meta::conName, "WrapBifunctor");
  EXPECT_EQ(decltype(G::from(a).unM1.unM1)::meta::selName, "unwrapBifunctor");
  using G1 = platform::Generic1<WrappedBifunctor_<Pair_<>, Int>>;
  EXPECT_EQ(G1::to1(G1::from1(a)), a);

  EXPECT_EQ(platform::typeRep<W>().show(), "WrappedBifunctor (,) Int Int");
  EXPECT_EQ(platform::TypeRep(Data::Duomorph::detail::promotedConstructor<W>()).show(), "'WrapBifunctor");
}

}  // namespace wrapped_test
