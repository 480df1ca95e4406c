/*
 * Checks that WrappedBifunctor and Join forward their operations to the two-parameter type P they
 * wrap, and that their folds, traversals, texts, comparisons and type metadata give the expected
 * values. The routing tests wrap Recorded_, run one operation at a time through checkRoutes and
 * compare the recorded call names with a list. That record is shared state, so it is emptied
 * before the first route and taken again after each one. The value tests use pairs, Either and
 * Biff over lists, where WrappedBifunctor has the last parameter's elements and Join has both. The
 * text tests run the table from casesFor through checkReaders.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Data/Duomorph/Biff.hpp"
#include "Data/Duomorph/Join.hpp"
#include "Data/Duomorph/Wrapped.hpp"
#include "Helpers.hpp"
#include "Recorded.hpp"
#include "platform/Monoids/Arg.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace wrapped_join_test {

namespace Bia = Data::Duomorph::Biapplicative;
using Data::Duomorph::Join::Join;
using Data::Duomorph::Join::Join_;
using Data::Duomorph::Wrapped::WrappedBifunctor;
using Data::Duomorph::Wrapped::WrappedBifunctor_;
using duomorph_test::Recorded;
using duomorph_test::Recorded_;
using duomorph_test::increment;
using duomorph_test::listOf;
using duomorph_test::takeRecordedCalls;
using duomorph_test::vectorOf;
using platform::Int;
using platform::List;
using platform::Maybe;
using platform::Pair_;
using Strings = std::vector<std::string>;
using Text = std::string;

const auto single = [](Int x) { return listOf<Int>({x}); };
const auto sumOf = [](Int x) { return platform::Sum<Int>{x}; };
// Returns the first element and leaves the lazy rest unforced, so foldr1 with it yields the
// leftmost element. lastOf is its mirror image for foldl1.
const auto firstOf = [](Int a, const platform::Lazy<Int>&) { return a; };
const auto lastOf = [](const platform::Lazy<Int>&, Int b) { return b; };
// Hands the tail on still lazy, so building the list does not force the rest of the fold.
const auto cons = [](Int x, platform::Lazy<List<Int>> rest) { return List<Int>::cons(x, rest); };
// Appending needs the list built so far, so this one does force its lazy argument. For 1 then 2 it
// goes from [] to [1] to [1,2], keeping the order of the elements.
const auto snoc = [](platform::Lazy<List<Int>> before, Int x) { return platform::append(before.force(), listOf<Int>({x})); };
const auto justOf = [](Int x) { return Maybe<Int>(x); };

using W = WrappedBifunctor<Pair_<>, Int, Int>;
using J = Join<Pair_<>, Int>;

// Each call, with the calls of P it must make and no others.
using Route = std::pair<Strings, std::function<void()>>;

// Runs the routes in order and compares the names as an ordered list, so a call that is missing,
// extra or out of order fails. The first take drops whatever was recorded while the caller built
// its structures. Each later take must leave the record empty, or route i would also show the
// calls of route i - 1.
void checkRoutes(const std::vector<Route>& routes) {
  takeRecordedCalls();
  for (std::size_t i = 0; i < routes.size(); ++i) {
    // Names the route by its index, since the expectation below is the same line for each of them.
    SCOPED_TRACE("route " + std::to_string(i));
    routes[i].second();
    EXPECT_EQ(takeRecordedCalls(), routes[i].first);
  }
}

// The sixteen folds over a structure, each of which must be one call of P's fold.
template <class T>
std::vector<std::function<void()>> everyFold(const T& x) {
  // Each closure holds its own copy of x, so the vector can outlive the argument. The fold of the
  // mapped value has to stay first and the count at sixteen, because the callers find that entry
  // at size() - 16 and give it a different list of calls.
  return {
      [x] { platform::fold(platform::fmap(single, x)); },
      [x] { platform::foldMapP(sumOf, x); },
      [x] { platform::foldr(cons, List<Int>(), x); },
      [x] { platform::foldrP([](Int a, Int acc) { return a + acc; }, Int(0), x); },
      [x] { platform::foldl(snoc, List<Int>(), x); },
      [x] { platform::foldlP([](Int acc, Int a) { return acc + a; }, Int(0), x); },
      [x] { platform::foldr1(firstOf, x); },
      [x] { platform::foldl1(lastOf, x); },
      [x] { platform::toList(x); },
      [x] { platform::null(x); },
      [x] { platform::length(x); },
      [x] { platform::elem(Int(1), x); },
      [x] { platform::maximum(x); },
      [x] { platform::minimum(x); },
      [x] { platform::sum(x); },
      [x] { platform::product(x); },
  };
}

TEST(WrappedBifunctor, RoutesThroughPsOwnSlots) {
  using W = WrappedBifunctor<Recorded_<>, Int, Int>;
  using Fn = std::function<Int(Int)>;
  // The local W hides the namespace's alias, which wraps a plain pair and would record nothing.
  const W x{{1, 2}};
  // biap takes its functions from inside a structure, so both positions hold a std::function of
  // one type rather than the bare increment.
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
  // The folds see one parameter, yet they are expected to go through P's two-parameter bifoldMap.
  // There are 18 routes before this loop and 34 after it.
  for (const auto& fold : everyFold(x)) routes.push_back({{"bifoldMap"}, fold});
  // With 34 routes this is index 18, the first one from everyFold. Its fmap runs before the fold
  // and maps the last parameter alone, hence "second" ahead of "bifoldMap".
  routes[routes.size() - 16].first = {"second", "bifoldMap"};  // fold of the mapped value
  checkRoutes(routes);

  using WS = WrappedBifunctor<Recorded_<>, Text, Text>;
  // The folds for non-empty structures combine elements without a start value. They are listed
  // apart from the others because they must reach P's bifoldMap1 and not its bifoldMap.
  const WS texts{{"a", "b"}};
  const auto dotted = [](const Text& s) { return s + "."; };
  checkRoutes({
      {{"bifoldMap1"}, [&] { platform::bifoldMap1(dotted, dotted, texts); }},
      {{"bifoldMap1"}, [&] { platform::bifold1(texts); }},
  });
}

// Join gives both positions of P the same type, so its fmap must go through "bimap", where
// WrappedBifunctor uses "second". Its then and before are expected to call P's bithen and bibefore
// directly, while liftA2 is a bimap followed by a biap.
TEST(Join, RoutesThroughPsOwnSlots) {
  using J = Join<Recorded_<>, Int>;
  using Fn = std::function<Int(Int)>;
  const J x{{1, 2}};
  const Join<Recorded_<>, Fn> fs{{increment, increment}};
  using A = platform::Applicative<Join_<Recorded_<>>>;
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
         // This route also checks the text, because P prints itself as <1|2> and Join has to put
         // that inside its own record syntax. At precedence 0 no parentheses are added.
         std::string out;
         platform::Show1<Join_<Recorded_<>>>::liftShowsPrec(platform::showsPrecOf<Int>, platform::showListOf<Int>, 0, x, out);
         EXPECT_EQ(out, "Join {runJoin = <1|2>}");
       }},
  };
  for (const auto& fold : everyFold(x)) routes.push_back({{"bifoldMap"}, fold});
  // Here 12 routes precede the folds, so this is index 12 of 28. Mapping a Join touches both
  // positions, which makes the extra call "bimap".
  routes[routes.size() - 16].first = {"bimap", "bifoldMap"};  // fold of the mapped value
  checkRoutes(routes);

  const Join<Recorded_<>, Text> texts{{"a", "b"}};
  const auto dotted = [](const Text& s) { return s + "."; };
  // Joining strings depends on order, so the results show that the first position comes before the
  // second: "a." and "b." give "a.b.", head is "a" and last is "b".
  checkRoutes({
      {{"bifoldMap1"}, [&] { EXPECT_EQ(platform::Foldable1<Join_<Recorded_<>>>::foldMap1(dotted, texts), "a.b."); }},
      {{"bifoldMap1"}, [&] { EXPECT_EQ(platform::Foldable1<Join_<Recorded_<>>>::fold1(texts), "ab"); }},
      {{"bifoldMap1"}, [&] { EXPECT_EQ(platform::Foldable1<Join_<Recorded_<>>>::head(texts), "a"); }},
      {{"bifoldMap1"}, [&] { EXPECT_EQ(platform::Foldable1<Join_<Recorded_<>>>::last(texts), "b"); }},
      {{"bifoldMap1"}, [&] { EXPECT_EQ(platform::Foldable1<Join_<Recorded_<>>>::maximum(texts), "b"); }},
      {{"bifoldMap1"}, [&] { platform::Foldable1<Join_<Recorded_<>>>::toNonEmpty(texts); }},
  });
}

// Each call must throw ErrorCall with exactly the paired text. A call that returns is reported
// through ADD_FAILURE, which does not end the test, so the remaining pairs still run. An exception
// of another type is not caught here and ends the loop.
void expectEmptyStructureTexts(const std::vector<std::pair<std::string, std::function<void()>>>& failures) {
  for (const auto& [text, call] : failures) {
    try {
      call();
      ADD_FAILURE() << text;
    } catch (const platform::ErrorCall& e) {
      EXPECT_EQ(std::string(e.what()), text);
    }
  }
}

template <class T>
void expectEmpty(const T& x) {
  // With no elements the folds must return their start values, 0 for the sum and 1 for the
  // product. The fold from 7 must give back 7, which a fold that ignored its start value would
  // miss. The four folds that have no start value must throw instead.
  EXPECT_TRUE(platform::null(x));
  EXPECT_EQ(platform::length(x), 0);
  EXPECT_EQ(platform::sum(x), 0);
  EXPECT_EQ(platform::product(x), 1);
  EXPECT_EQ(platform::foldlP([](Int acc, Int a) { return acc + a; }, Int(7), x), 7);
  expectEmptyStructureTexts({
      {"maximum: empty structure", [&] { platform::maximum(x); }},
      {"minimum: empty structure", [&] { platform::minimum(x); }},
      {"foldr1: empty structure", [&] { platform::foldr1(firstOf, x); }},
      {"foldl1: empty structure", [&] { platform::foldl1(lastOf, x); }},
  });
}

TEST(WrappedBifunctor, FoldsSeeTheLastParameterOnly) {
  // The 10 belongs to the first parameter, so it counts neither towards the length, which is 1,
  // nor towards the sum, which is 3 and not 13. fmap leaves it in place and turns (10,3) into
  // (10,4).
  const WrappedBifunctor<Pair_<>, Int, Int> pair{{10, 3}};
  EXPECT_EQ(platform::length(pair), 1);
  EXPECT_EQ(vectorOf(platform::toList(pair)), (std::vector<Int>{3}));
  EXPECT_FALSE(platform::null(pair));
  EXPECT_EQ(platform::sum(pair), 3);
  EXPECT_EQ(platform::fmap(increment, pair).unwrapBifunctor, std::make_pair(Int(10), Int(4)));

  using E = platform::Either<Int, Int>;
  const WrappedBifunctor<platform::Either_<>, Int, Int> right{E::right(5)};
  EXPECT_EQ(vectorOf(platform::toList(right)), (std::vector<Int>{5}));
  // A left value holds the first parameter, so although a 5 is stored there, the wrapper has no
  // elements and must behave as empty.
  expectEmpty(WrappedBifunctor<platform::Either_<>, Int, Int>{E::left(5)});

  // The first of equal extremes, over a P with several last-parameter elements.
  using Keyed = platform::semigroup::Arg<Int, Text>;
  using P = Data::Duomorph::Biff::Biff_<Pair_<>, platform::List_, platform::List_>;
  // Arg compares by its key alone, so the texts reveal which of several equal elements was chosen.
  // Key 2 is held by "first" and "second", key 1 by "low" and "later", and in both cases the
  // earlier one must win. The 9 sits in the first parameter and takes no part.
  const WrappedBifunctor<P, Int, Keyed> keyed{
      {{listOf<Int>({9}), listOf<Keyed>({{1, "low"}, {2, "first"}, {2, "second"}, {1, "later"}})}}};
  EXPECT_EQ(platform::maximum(keyed).value, "first");
  EXPECT_EQ(platform::minimum(keyed).value, "low");
}

TEST(Join, FoldsSeeBothParameters) {
  const Join<Pair_<>, Int> pair{{3, 4}};
  EXPECT_EQ(platform::fmap(increment, pair).runJoin, std::make_pair(Int(4), Int(5)));
  EXPECT_EQ(platform::length(pair), 2);
  EXPECT_EQ(vectorOf(platform::toList(pair)), (std::vector<Int>{3, 4}));
  EXPECT_EQ(platform::sum(pair), 7);
  EXPECT_EQ(platform::product(pair), 12);
  EXPECT_TRUE(platform::elem(Int(4), pair));

  using E = platform::Either<Int, Int>;
  // Both sides of the Either hold elements of a Join, so a left value counts as one element here,
  // whereas the same value under WrappedBifunctor is empty.
  const Join<platform::Either_<>, Int> left{E::left(5)};
  EXPECT_EQ(platform::length(left), 1);
  EXPECT_EQ(vectorOf(platform::toList(left)), (std::vector<Int>{5}));

  using P = Data::Duomorph::Biff::Biff_<Pair_<>, platform::List_, platform::List_>;
  // A pair always has two elements under Join, so an empty case needs a P whose two positions can
  // both be empty, here two empty lists.
  expectEmpty(Join<P, Int>{{{List<Int>(), List<Int>()}}});

  using Keyed = platform::semigroup::Arg<Int, Text>;
  // The keys are equal, so maximum and minimum must both settle on the first position.
  const Join<Pair_<>, Keyed> keyed{{{2, "first"}, {2, "second"}}};
  EXPECT_EQ(platform::maximum(keyed).value, "first");
  EXPECT_EQ(platform::minimum(keyed).value, "first");

  using Ap = platform::Applicative<Join_<Pair_<>>>;
  // pure puts its value in both positions. liftA2 works position by position, so (3,4) with itself
  // gives (3+3, 4+4), which is (6,8).
  EXPECT_EQ(Ap::pure(Int(1)).runJoin, std::make_pair(Int(1), Int(1)));
  EXPECT_EQ(Ap::liftA2(std::plus<>(), pair, pair).runJoin, std::make_pair(Int(6), Int(8)));
}

TEST(WrappedJoin, TraversalsInMaybe) {
  std::vector<Int> seen;
  // Logs each element it is given before deciding, so seen shows both which elements the traversal
  // visits and in what order. Zero and negative numbers give an empty Maybe.
  const auto positive = [&seen](Int x) {
    seen.push_back(x);
    return x > 0 ? Maybe<Int>(x * 10) : Maybe<Int>();
  };
  // The -1 would be rejected if it were visited. The result still holds it unchanged, and seen
  // contains just the 2, so the first parameter is passed over.
  const WrappedBifunctor<Pair_<>, Int, Int> w{{-1, 2}};
  const auto traversed = platform::traverse(positive, w);
  // Stops the test here when the Maybe is empty, because the next line dereferences it.
  ASSERT_TRUE(traversed);
  EXPECT_EQ(traversed->unwrapBifunctor, std::make_pair(Int(-1), Int(20)));
  EXPECT_EQ(seen, (std::vector<Int>{2}));
  EXPECT_FALSE(platform::traverse(positive, WrappedBifunctor<Pair_<>, Int, Int>{{1, 0}}));

  // The traversal of (1,0) has also logged its 0, so the log must be emptied before the visits of
  // the Join are compared.
  seen.clear();
  const auto joined = platform::traverse(positive, Join<Pair_<>, Int>{{1, 2}});
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->runJoin, std::make_pair(Int(10), Int(20)));
  EXPECT_EQ(seen, (std::vector<Int>{1, 2}));
  // One empty result is enough to empty the whole, even though the 2 on its own would give 20.
  EXPECT_FALSE(platform::traverse(positive, Join<Pair_<>, Int>{{-1, 2}}));
  using JM = Join<Pair_<>, Maybe<Int>>;
  // The Maybe moves from inside each position to the outside: a Join of two full Maybes becomes
  // one full Maybe of a Join.
  EXPECT_EQ(platform::sequenceA(JM{{Maybe<Int>(1), Maybe<Int>(2)}}), Maybe<J>(J{{1, 2}}));
  using WP = WrappedBifunctor<Pair_<>, Int, Int>;
  EXPECT_EQ(platform::bitraverse(justOf, justOf, WP{{1, 2}}), Maybe<WP>(WP{{1, 2}}));
}

// ---- Texts ----

template <class T, class Parses>
std::vector<T> whole(Parses parses) {
  // A reader returns a list of pairs of a value and the text left over. Only parses with nothing
  // but white space left over are kept, so a reader that stops early counts as zero results here.
  std::vector<T> out;
  for (auto& [x, rest] : parses) {
    if (platform::skipSpacesIn(rest).empty()) out.push_back(x);
  }
  return out;
}

// One text read at one precedence, with the number of complete parses expected from the plain
// reader and from each lifted reader. The two counts are separate because the readers differ at
// precedence 11.
struct TextCase {
  int precedence;
  std::string text;
  std::size_t plain, lifted;
};

// Every case through the plain reader and every lifted reader of T.
template <class T, class... LiftedReaders>
void checkReaders(const T& expected, const std::vector<TextCase>& cases, LiftedReaders... lifted) {
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.precedence));
    const std::vector<T> plain = whole<T>(platform::Read<T>::readsPrec(c.precedence, c.text));
    EXPECT_EQ(plain.size(), c.plain);
    // The guard keeps plain[0] from being read when no parse was complete, which several cases
    // expect.
    if (plain.size() == 1) {
      EXPECT_EQ(plain[0], expected);
    }
    // For lifted readers just the number of complete parses is compared, not the value they
    // produce. The fold expression below applies this check to each reader passed in.
    const auto readsLifted = [&](const auto& reader) { EXPECT_EQ(whole<T>(reader(c.precedence, c.text)).size(), c.lifted); };
    (readsLifted(lifted), ...);
  }
}

// The bare body is accepted by the plain reader up to precedence 11 but by the lifted ones only up
// to 10, and by neither at 12. Parentheses lift that limit, so a wrapped body reads at 11 with
// both, also when nested or surrounded by spaces and a newline. The two malformed texts are tried
// at 0, the most lenient precedence, so precedence cannot be why they fail.
std::vector<TextCase> casesFor(const std::string& body, const std::string& misspelt, const std::string& noEquals) {
  return {
      {0, body, 1, 1},   {10, body, 1, 1},  {11, body, 1, 0},         {12, body, 0, 0},
      {11, "(" + body + ")", 1, 1},         {0, "((" + body + "))", 1, 1},
      {11, " ( (\n" + body + " ) ) ", 1, 1}, {0, misspelt, 0, 0},    {0, noEquals, 0, 0},
  };
}

TEST(WrappedBifunctorFamily, TextsThroughBothPrintersAndReaders) {
  const W x{{1, 2}};
  const std::string body = "WrapBifunctor {unwrapBifunctor = (1,2)}";
  std::string lifted2, lifted1;
  // Precedence 11 asks for parentheses here, and the one-parameter printer below is called at 10,
  // which must leave them out. Both have to agree with the plain showsPrec at the same precedence.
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
  // The elements of a list are expected without parentheses and with no space after the comma.
  platform::Show<W>::showList(std::vector<W>{x, x}, list);
  EXPECT_EQ(list, "[" + body + "," + body + "]");

  // The lifted function takes an element reader and a list reader for each of the two parameters
  // and returns a reader, which is then applied to the precedence and the text. read1 supplies
  // them for the last parameter only.
  const auto read2 = [](int d, std::string_view s) {
    return platform::Read2<WrappedBifunctor_<Pair_<>>>::liftReadPrec2(
        platform::readPrecOf<Int>(), platform::readListPrecOf<Int>(), platform::readPrecOf<Int>(),
        platform::readListPrecOf<Int>())(d, s);
  };
  const auto read1 = [](int d, std::string_view s) {
    return platform::Read1<WrappedBifunctor_<Pair_<>, Int>>::liftReadPrec(platform::readPrecOf<Int>(),
                                                                          platform::readListPrecOf<Int>())(d, s);
  };
  checkReaders(x,
               casesFor(body, "WrapBifunctor {unwrapBifunctr = (1,2)}", "WrapBifunctor {unwrapBifunctor (1,2)}"),
               read2, read1);
}

TEST(JoinFamily, TextsThroughBothPrintersAndReaders) {
  const J x{{1, 2}};
  const std::string body = "Join {runJoin = (1,2)}";
  EXPECT_EQ(platform::show(x), body);
  // Both sides of the limit are tried: 10 is the highest precedence without parentheses and 11 the
  // lowest with them.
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
  // "Joint" begins with the constructor's name, so this case also shows that a matching prefix is
  // not enough.
  checkReaders(x, casesFor(body, "Joint {runJoin = (1,2)}", "Join {runJoin (1,2)}"), read1);
  EXPECT_EQ(platform::read<J>(body), x);
}

// A field type whose == and /= are both true shows that /= is the field's own.
struct Odd {
  Int value;
  friend bool operator==(const Odd&, const Odd&) { return true; }
  friend bool operator!=(const Odd&, const Odd&) { return true; }
};
// Stands in the place of P but ignores both type arguments, so that the wrapped field is an Odd. A
// wrapper that computed != by negating == would then give false where the test expects true.
struct OddPair_ {
  template <class A, class B>
  using apply = Odd;
};

TEST(WrappedJoinFamily, EqualityOrderingAndReflection) {
  const WrappedBifunctor<OddPair_, Int, Int> odd{{1}};
  EXPECT_TRUE(odd == odd);
  EXPECT_TRUE(odd != odd);
  const Join<OddPair_, Int> oddJoin{{1}};
  EXPECT_TRUE(oddJoin != oddJoin);

  // The first positions are equal, so 2 against 3 decides and a comes before b. For c and d below
  // the first position decides already, since 0 is less than 1, and the 9 no longer matters.
  const W a{{1, 2}}, b{{1, 3}};
  EXPECT_EQ(platform::Ord<W>::max(a, b), b);
  EXPECT_EQ(platform::Ord<W>::compare(a, b), platform::Ordering::LT);
  const J c{{1, 2}}, d{{0, 9}};
  EXPECT_EQ(platform::Ord<J>::min(c, d), d);
  const auto anything = [](Int, Int) { return true; };
  EXPECT_TRUE((platform::Eq2<WrappedBifunctor_<Pair_<>>>::liftEq2(anything, anything, a, b)));
  // The given function covers the last parameter alone, and the first is compared by its own
  // equality, so 1 against 5 makes the result false although the function accepts anything. For
  // Join the function covers both positions, which is why the next check is true.
  EXPECT_FALSE((platform::Eq1<WrappedBifunctor_<Pair_<>, Int>>::liftEq(anything, a, W{{5, 2}})));
  EXPECT_TRUE((platform::Eq1<Join_<Pair_<>>>::liftEq(anything, c, d)));

  using G = platform::Generic<W>;
  EXPECT_EQ(G::to(G::from(a)), a);
  // The metadata is nested: the outermost layer names the data type, one unM1 further in is the
  // constructor, and two further in is the field. Inside decltype nothing is evaluated, as just
  // the types are needed.
  EXPECT_EQ(decltype(G::from(a))::meta::datatypeName, "WrappedBifunctor");
  EXPECT_EQ(decltype(G::from(a).unM1)::meta::conName, "WrapBifunctor");
  EXPECT_EQ(decltype(G::from(a).unM1.unM1)::meta::selName, "unwrapBifunctor");
  using G1 = platform::Generic1<WrappedBifunctor_<Pair_<>, Int>>;
  EXPECT_EQ(G1::to1(G1::from1(a)), a);
  using GJ = platform::Generic<J>;
  EXPECT_EQ(GJ::to(GJ::from(c)), c);
  EXPECT_EQ(decltype(GJ::from(c))::meta::moduleName, "Data.Duomorph.Join");
  EXPECT_EQ(decltype(GJ::from(c).unM1.unM1)::meta::selName, "runJoin");

  EXPECT_EQ(platform::typeRep<W>().show(), "WrappedBifunctor (,) Int Int");
  EXPECT_EQ(platform::typeRep<J>().show(), "Join (,) Int");
  // The constructor used as a type is printed with a leading tick, which sets 'Join apart from the
  // type Join itself.
  EXPECT_EQ(platform::TypeRep(Data::Duomorph::detail::promotedConstructor<W>()).show(), "'WrapBifunctor");
  EXPECT_EQ(platform::TypeRep(Data::Duomorph::detail::promotedConstructor<J>()).show(), "'Join");
}

}  // namespace wrapped_join_test
