/*
 * Exercises Biff, whose runBiff field holds a two-sided structure with an inner functor on each
 * side, mostly a pair of lists. The first tests cover mapping, folding, applicative combination,
 * traversal and swapping, with operations such as fmap and toList acting on the second side alone.
 * A routing test swaps the pair for Recorded_ and compares the log of calls with a table, draining
 * the log between entries. The rest covers printing, reading, comparison, generic views and type
 * names, where small helpers give the plain and lifted printers and readers one common signature
 * so that the same cases run through each.
 */
#include "Data/Duomorph/Biff.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Helpers.hpp"
#include "Recorded.hpp"
#include "platform/Error.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "testing/EmptyFolds.hpp"

namespace biff_test {

namespace Bia = Data::Duomorph::Biapplicative;
using Data::Duomorph::Biff::Biff;
using Data::Duomorph::Biff::Biff_;
using duomorph_test::Recorded;
using duomorph_test::Recorded_;
using duomorph_test::increment;
using duomorph_test::listOf;
using duomorph_test::takeRecordedCalls;
using duomorph_test::vectorOf;
using platform::Int;
using platform::List;
using platform::List_;
using platform::Maybe;
using platform::Maybe_;
using platform::Pair_;
using Strings = std::vector<std::string>;

using LL = Biff<Pair_<>, List_, List_, Int, Int>;
using MM = Biff<Pair_<>, Maybe_, Maybe_, Int, Int>;

// The outer braces build the Biff and the inner ones the pair in runBiff. The vectors are taken by
// value so they can be moved into listOf.
LL lists(std::vector<Int> as, std::vector<Int> bs) { return {{listOf(std::move(as)), listOf(std::move(bs))}}; }

const auto twice = [](Int x) { return x * 2; };

TEST(Biff, MappingGoesThroughTheInnerFunctors) {
  const LL x = lists({1, 2}, {3, 4});
  const auto id = [](Int v) { return v; };
  EXPECT_EQ(platform::bimap(id, id, x), x);
  // Mapping one side after the other must equal mapping both at once, as the two sides do not
  // affect each other.
  EXPECT_EQ(platform::second(twice, platform::first(increment, x)), platform::bimap(increment, twice, x));
  // Each function reaches every element of its own list: [1, 2] becomes [2, 3] by increment and
  // [3, 4] becomes [6, 8] by twice.
  EXPECT_EQ(platform::bimap(increment, twice, x), lists({2, 3}, {6, 8}));

  // fmap leaves the f side alone.
  const MM m{{Maybe<Int>(1), Maybe<Int>(2)}};
  EXPECT_EQ(platform::fmap(increment, m), (MM{{Maybe<Int>(1), Maybe<Int>(3)}}));
  // With nothing on the second side, fmap has no element to change and returns an equal value.
  const MM none{{Maybe<Int>(), Maybe<Int>()}};
  EXPECT_EQ(platform::fmap(increment, none), none);
  EXPECT_EQ(platform::replace(Int(7), m), (MM{{Maybe<Int>(1), Maybe<Int>(7)}}));
}

TEST(Biff, FoldsVisitTheGSideAloneAndBifoldsBoth) {
  const LL x = lists({1, 2}, {3, 4});
  // toList skips the first list, whereas bifoldMap below yields the first list's elements and then
  // the second's.
  EXPECT_EQ(vectorOf(platform::toList(x)), (std::vector<Int>{3, 4}));
  const auto single = [](Int v) { return listOf<Int>({v}); };
  EXPECT_EQ(vectorOf(platform::bifoldMap(single, single, x)), (std::vector<Int>{1, 2, 3, 4}));
  EXPECT_EQ(vectorOf(platform::bifold(Biff<Pair_<>, List_, List_, List<Int>, List<Int>>{
                {listOf<List<Int>>({listOf<Int>({1})}), listOf<List<Int>>({listOf<Int>({2, 3})})}})),
            (std::vector<Int>{1, 2, 3}));
  // The rest of the fold arrives as a Lazy value and is handed on to the new cell without being
  // forced here.
  const auto cons = [](Int v, platform::Lazy<List<Int>> rest) { return List<Int>::cons(v, rest); };
  EXPECT_EQ(vectorOf(platform::bifoldr(cons, cons, List<Int>(), x)), (std::vector<Int>{1, 2, 3, 4}));
  // The single-sided folds see just [3, 4]: the sum is 7 and the product 12, and length counts 2
  // rather than 4.
  EXPECT_EQ(platform::sum(x), 7);
  EXPECT_EQ(platform::product(x), 12);
  EXPECT_EQ(platform::length(x), 2);
  EXPECT_FALSE(platform::null(x));
  EXPECT_TRUE(platform::elem(Int(4), x));
  // 1 is present in the first list, but elem searches the second one and so does not find it.
  EXPECT_FALSE(platform::elem(Int(1), x));
  EXPECT_EQ(platform::maximum(x), 4);
  const auto minus = [](Int a, platform::Lazy<Int> b) { return a - b.force(); };
  // 3 - 4 is -1; combining the two elements in the opposite order would give 1.
  EXPECT_EQ(platform::foldr1(minus, x), -1);

  // Non-empty folds through P's, F's and G's Foldable1.
  using NN = Biff<Pair_<>, platform::NonEmpty_, platform::NonEmpty_, std::string, std::string>;
  const NN n{{platform::NonEmpty<std::string>{"a", listOf<std::string>({"b"})},
              platform::NonEmpty<std::string>{"c", List<std::string>()}}};
  EXPECT_EQ(platform::bifold1(n), "abc");
  // The dot is added by the first side's function, so "a." and "b." carry it and "c" does not.
  EXPECT_EQ(platform::bifoldMap1([](const std::string& s) { return s + "."; }, [](const std::string& s) { return s; }, n),
            "a.b.c");
}

TEST(Biff, AFoldThatVisitsNothingUsesTheEmptyStructureTexts) {
  // The first list has elements on purpose: a structure counts as empty as soon as its second side
  // is, whatever the first holds.
  const LL x = lists({1, 2}, {});
  EXPECT_EQ(platform::length(x), 0);
  EXPECT_TRUE(platform::null(x));
  testing_support::expectEmptyStructureErrors<Int>(x);
}

TEST(Biff, BiapplicativeCombinesInsideTheInnerApplicatives) {
  using B = Biff_<Pair_<>, List_, List_>;
  EXPECT_EQ(Bia::bipure<B>(Int(1), Int(2)), lists({1}, {2}));
  using Fn = std::function<Int(Int)>;
  const Biff<Pair_<>, List_, List_, Fn, Fn> fs{{listOf<Fn>({increment, twice}), listOf<Fn>({std::negate<Int>()})}};
  // On the first side both functions meet the single value, in function order: 10 + 1 = 11, then
  // 10 * 2 = 20. The second side negates 5.
  EXPECT_EQ(Bia::biap(fs, lists({10}, {5})), lists({11, 20}, {-5}));
  // Lists combine each left element with each right one, with the left varying slowest: 1 + 10, 1
  // + 20, 2 + 10, 2 + 20. The second side has one pair, 10 - 1 = 9.
  EXPECT_EQ(Bia::biliftA2(std::plus<>(), std::minus<>(), lists({1, 2}, {10}), lists({10, 20}, {1})),
            lists({11, 21, 12, 22}, {9}));
  EXPECT_EQ(Bia::bithen(lists({1}, {2}), lists({3}, {4})), lists({3}, {4}));
  // The discarded operand still sets the length: 1 is repeated once for each of 3 and 4.
  EXPECT_EQ(Bia::bibefore(lists({1}, {2}), lists({3, 4}, {5})), lists({1, 1}, {2}));
}

TEST(Biff, TraversalsInMaybe) {
  // Zero and negative inputs fail, and successes are multiplied by ten so that visited elements
  // can be recognised.
  const auto positive = [](Int v) { return v > 0 ? Maybe<Int>(v * 10) : Maybe<Int>(); };
  EXPECT_EQ(platform::bitraverse(positive, positive, lists({1}, {2})), Maybe<LL>(lists({10}, {20})));
  // One failure on either side makes the whole result empty, even though the other side succeeds.
  EXPECT_EQ(platform::bitraverse(positive, positive, lists({-1}, {2})), Maybe<LL>());
  EXPECT_EQ(platform::bitraverse(positive, positive, lists({1}, {-2})), Maybe<LL>());
  // traverse leaves the first side out, so the -1 there passes through unchanged instead of
  // failing.
  EXPECT_EQ(platform::traverse(positive, lists({-1}, {2, 3})), Maybe<LL>(lists({-1}, {20, 30})));
  EXPECT_EQ(platform::traverse(positive, lists({1}, {0})), Maybe<LL>());
  const Biff<Pair_<>, List_, List_, Int, Maybe<Int>> effects{{listOf<Int>({5}), listOf<Maybe<Int>>({Maybe<Int>(1)})}};
  EXPECT_EQ(platform::sequenceA(effects), Maybe<LL>(lists({5}, {1})));
}

TEST(Biff, SwapExchangesThroughP) {
  EXPECT_EQ(platform::swap(lists({1}, {2, 3})), lists({2, 3}, {1}));
}

// The records route through P's as the interface fixes: fmap through P's second, foldMap through
// P's bifoldMap, traverse through P's bitraverse, and biliftA2 as the default over Biff's bimap
// and <<*>>.
TEST(Biff, RecordsRouteThroughPsSlots) {
  using RL = Biff<Recorded_<>, List_, List_, Int, Int>;
  const RL x{{listOf<Int>({1}), listOf<Int>({2})}};
  // Empties the log first, so entries left from earlier work cannot count towards the first route.
  takeRecordedCalls();
  // Pairs the expected log with the call that should produce it. biliftA2 shows two bimap entries
  // before biap: one for the default's own mapping of the functions, one from inside Biff's biap.
  // The bifoldMap case passes empty std::function objects, which throw when called, so it relies
  // on RL{} having no elements to visit.
  const std::vector<std::pair<Strings, std::function<void()>>> routes{
      {{"second"}, [&] { platform::fmap(increment, x); }},
      {{"bimap"}, [&] { platform::bimap(increment, twice, x); }},
      {{"first"}, [&] { platform::first(increment, x); }},
      {{"second"}, [&] { platform::second(twice, x); }},
      {{"bifoldMap"}, [&] { platform::bifoldMap(std::function<List<Int>(Int)>(), std::function<List<Int>(Int)>(), RL{}); }},
      {{"bifoldMap"}, [&] { platform::toList(x); }},
      {{"bifoldMap"}, [&] { platform::length(x); }},
      {{"bitraverse"}, [&] { platform::traverse([](Int v) { return Maybe<Int>(v); }, x); }},
      {{"bitraverse"}, [&] { platform::bitraverse([](Int v) { return Maybe<Int>(v); }, [](Int v) { return Maybe<Int>(v); }, x); }},
      {{"bipure"}, [&] { Bia::bipure<Biff_<Recorded_<>, List_, List_>>(Int(1), Int(2)); }},
      {{"bimap", "biap"}, [&] { Bia::biap(Biff<Recorded_<>, List_, List_, std::function<Int(Int)>, std::function<Int(Int)>>{}, x); }},
      {{"bimap", "bimap", "biap"}, [&] { Bia::biliftA2(std::plus<>(), std::plus<>(), x, x); }},
      {{"bimap", "bimap", "biap"}, [&] { Bia::bithen(x, x); }},
      {{"swap"}, [&] { platform::swap(x); }},
      {{"liftEq2"}, [&] { platform::Eq1<Biff_<Recorded_<>, List_, List_, Int>>::liftEq(std::equal_to<>(), x, x); }},
  };
  for (const auto& [expected, call] : routes) {
    // The results are dropped because only the route matters here. Draining the log after each
    // call keeps the entries independent of each other.
    call();
    EXPECT_EQ(takeRecordedCalls(), expected);
  }
  using RN = Biff<Recorded_<>, platform::NonEmpty_, platform::NonEmpty_, std::string, std::string>;
  const RN n{{platform::NonEmpty<std::string>{"a", List<std::string>()}, platform::NonEmpty<std::string>{"b", List<std::string>()}}};
  EXPECT_EQ(platform::bifold1(n), "ab");
  // A single entry shows that the non-empty fold goes through bifoldMap1 and not through the
  // ordinary bifoldMap.
  EXPECT_EQ(takeRecordedCalls(), Strings{"bifoldMap1"});
}

// ---- The standard family ----

using Lifted2 = platform::Show2<Biff_<Pair_<>, List_, List_>>;
using Lifted1 = platform::Show1<Biff_<Pair_<>, List_, List_, Int>>;
using Read2 = platform::Read2<Biff_<Pair_<>, List_, List_>>;
using Read1 = platform::Read1<Biff_<Pair_<>, List_, List_, Int>>;

// The printers append to out instead of returning text, so each helper starts from an empty
// string. d is the surrounding precedence, which decides on parentheses.
std::string showAt(int d, const LL& x) {
  std::string out;
  platform::showsPrec(d, x, out);
  return out;
}
std::string showLifted2At(int d, const LL& x) {
  std::string out;
  // The lifted form is given an element printer and a list printer for each side; the inner lists
  // need the latter.
  Lifted2::liftShowsPrec2(platform::showsPrecOf<Int>, platform::showListOf<Int>, platform::showsPrecOf<Int>,
                          platform::showListOf<Int>, d, x, out);
  return out;
}
std::string showLifted1At(int d, const LL& x) {
  std::string out;
  // One pair of printers is enough here, since the first parameter is already fixed to Int in
  // Lifted1.
  Lifted1::liftShowsPrec(platform::showsPrecOf<Int>, platform::showListOf<Int>, d, x, out);
  return out;
}

// The readings of the whole text (trailing blanks allowed).
template <class Parses>
std::vector<LL> whole(Parses parses) {
  std::vector<LL> out;
  for (auto& [x, rest] : parses) {
    // A reading that stops early leaves text in rest and is dropped. Trailing blanks are skipped
    // first, so they do not count as leftovers.
    if (platform::skipSpacesIn(rest).empty()) out.push_back(x);
  }
  return out;
}
std::vector<LL> readAt(int d, std::string_view text) { return whole(platform::Read<LL>::readsPrec(d, text)); }
std::vector<LL> readLifted2At(int d, std::string_view text) {
  // Combining the element readers yields a reader, which is then called with the precedence and
  // the text.
  return whole(Read2::liftReadPrec2(platform::readPrecOf<Int>(), platform::readListPrecOf<Int>(),
                                    platform::readPrecOf<Int>(), platform::readListPrecOf<Int>())(d, text));
}
std::vector<LL> readLifted1At(int d, std::string_view text) {
  return whole(Read1::liftReadPrec(platform::readPrecOf<Int>(), platform::readListPrecOf<Int>())(d, text));
}

TEST(BiffFamily, PrintsInRecordSyntaxParenthesisedFromElevenThroughEveryPrinter) {
  const LL x = lists({1, 2}, {3});
  const std::string body = "Biff {runBiff = ([1,2],[3])}";
  // The three helpers share one signature, so they can sit in one braced list and must give
  // identical text.
  for (const auto& print : {showAt, showLifted2At, showLifted1At}) {
    // Precedences 0 and 10 leave the text bare and 11 adds parentheses, which pins the threshold
    // exactly.
    EXPECT_EQ(print(0, x), body);
    EXPECT_EQ(print(10, x), body);
    EXPECT_EQ(print(11, x), "(" + body + ")");
  }
  EXPECT_EQ(platform::show(x), body);
  std::string list;
  platform::Show<LL>::showList(std::vector<LL>{x, x}, list);
  EXPECT_EQ(list, "[" + body + "," + body + "]");
  std::string liftedList;
  Lifted2::liftShowList2(platform::showsPrecOf<Int>, platform::showListOf<Int>, platform::showsPrecOf<Int>,
                         platform::showListOf<Int>, std::vector<LL>{x}, liftedList);
  EXPECT_EQ(liftedList, "[" + body + "]");
  // Inside another constructor the wrapper is an argument at precedence 11.
  EXPECT_EQ(platform::show(Maybe<LL>(x)), "Just (" + body + ")");
}

TEST(BiffFamily, ReadersTakeTheBareFormUpToTheirThreshold) {
  const LL x = lists({1, 2}, {3});
  const std::string bare = "Biff {runBiff = ([1,2],[3])}";
  // Blanks, a tab and a newline between tokens must not change the reading, and the text also ends
  // in blanks for whole to skip.
  const std::string spaced = "  Biff\n{ runBiff\t=  ( [ 1 , 2 ] , [3] )  }  ";
  struct Case {
    int precedence;
    std::string text;
    std::size_t plain, lifted;  // readings of the whole text: plain reader, lifted readers
  };
  // At 11 the bare form separates the readers: the plain one accepts it, the lifted ones do not,
  // and at 12 both refuse. Parentheses make it readable again at either level. The last five texts
  // each break the syntax in one way: no equals sign, a wrong field name, no closing brace, no
  // record form, a stray parenthesis.
  const std::vector<Case> cases{
      {0, bare, 1, 1},
      {10, bare, 1, 1},
      {11, bare, 1, 0},
      {12, bare, 0, 0},
      {11, "(" + bare + ")", 1, 1},
      {12, "((" + bare + "))", 1, 1},
      {0, spaced, 1, 1},
      {11, "( (" + spaced + ") )", 1, 1},
      {0, "Biff {runBiff ([1,2],[3])}", 0, 0},
      {0, "Biff {runBif = ([1,2],[3])}", 0, 0},
      {0, "Biff {runBiff = ([1,2],[3])", 0, 0},
      {0, "Biff ([1,2],[3])", 0, 0},
      {0, "Biff {runBiff = ([1,2],[3])})", 0, 0},
  };
  for (const Case& c : cases) {
    // Adds the text and precedence to failure messages, which would otherwise not say which case
    // of the loop failed.
    SCOPED_TRACE(c.text + " at " + std::to_string(c.precedence));
    const std::vector<LL> plain = readAt(c.precedence, c.text);
    // ASSERT leaves the test on a wrong count, so plain[0] below is read only when a reading
    // exists.
    ASSERT_EQ(plain.size(), c.plain);
    ASSERT_EQ(readLifted2At(c.precedence, c.text).size(), c.lifted);
    ASSERT_EQ(readLifted1At(c.precedence, c.text).size(), c.lifted);
    if (c.plain == 1) {
      EXPECT_EQ(plain[0], x);
    }
  }
  EXPECT_EQ(platform::read<LL>(platform::show(x)), x);
  EXPECT_EQ(vectorOf(platform::read<List<LL>>("[" + bare + ", " + bare + "]")), (std::vector<LL>{x, x}));
}

// A field type whose == and /= are both true shows that /= is the field's own.
struct Odd {
  Int value;
  friend bool operator==(const Odd&, const Odd&) { return true; }
  friend bool operator!=(const Odd&, const Odd&) { return true; }
};
// apply ignores both parameters, so the field of a Biff over this tag is an Odd whatever the inner
// functors are.
struct OddPair_ {
  template <class A, class B>
  using apply = Odd;
};

TEST(BiffFamily, EqualityAndOrderingAreTheFields) {
  const LL a = lists({1}, {2}), b = lists({1}, {3});
  EXPECT_TRUE(a == a);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(platform::Eq<LL>::neq(a, b));
  const Biff<OddPair_, List_, List_, Int, Int> odd{{1}};
  EXPECT_TRUE(odd == odd);
  // Holds only if != is passed on to the field; deriving it by negating == would give false.
  EXPECT_TRUE(odd != odd);
  EXPECT_TRUE(platform::Eq<decltype(odd)>::neq(odd, odd));

  using Ord = platform::Ord<LL>;
  // The first lists are equal, so the second ones decide: 2 is below 3.
  EXPECT_EQ(Ord::compare(a, b), platform::Ordering::LT);
  EXPECT_TRUE(Ord::lt(a, b));
  EXPECT_TRUE(Ord::ge(b, a));
  EXPECT_EQ(Ord::max(a, b), b);
  EXPECT_EQ(Ord::min(a, b), a);

  // Lifted: the first parameter's parts by a's ==, the second's by the given relation.
  using Eq1 = platform::Eq1<Biff_<Pair_<>, List_, List_, Int>>;
  const auto anything = [](Int, Int) { return true; };
  EXPECT_TRUE(Eq1::liftEq(anything, lists({1}, {2}), lists({1}, {9})));
  EXPECT_FALSE(Eq1::liftEq(anything, lists({1}, {2}), lists({7}, {2})));
  // The relation accepts any two elements, but lists of different lengths still cannot be equal.
  EXPECT_FALSE(Eq1::liftEq(anything, lists({1}, {2}), lists({1}, {2, 2})));
  const auto reversed = [](Int x, Int y) { return platform::compare(y, x); };
  using Ord1 = platform::Ord1<Biff_<Pair_<>, List_, List_, Int>>;
  // The first sides tie, so the given comparison decides and, being reversed, ranks 2 above 3.
  EXPECT_EQ(Ord1::liftCompare(reversed, lists({1}, {2}), lists({1}, {3})), platform::Ordering::GT);
  // The first side decides here: 1 is below 2 in Int's own order, and the reversed comparison does
  // not change that.
  EXPECT_EQ(Ord1::liftCompare(reversed, lists({1}, {2}), lists({2}, {3})), platform::Ordering::LT);
  using Eq2 = platform::Eq2<Biff_<Pair_<>, List_, List_>>;
  EXPECT_TRUE(Eq2::liftEq2(anything, anything, lists({1}, {2}), lists({5}, {6})));
}

TEST(BiffFamily, GenericViewsAndTypeRepresentation) {
  const LL x = lists({1}, {2});
  using G = platform::Generic<LL>;
  const auto rep = G::from(x);
  // Converting to the generic view and back must give an equal value.
  EXPECT_EQ(G::to(rep), x);
  using DatatypeMeta = decltype(rep)::meta;
  EXPECT_EQ(DatatypeMeta::datatypeName, "Biff");
  EXPECT_EQ(DatatypeMeta::moduleName, "Data.Duomorph.Biff");
  EXPECT_EQ(DatatypeMeta::packageName, "duomorph");
  EXPECT_TRUE(DatatypeMeta::isNewtype);
  using ConMeta = decltype(rep.unM1)::meta;
  EXPECT_EQ(ConMeta::conName, "Biff");
  EXPECT_TRUE(ConMeta::conIsRecord);
  EXPECT_EQ(decltype(rep.unM1.unM1)::meta::selName, "runBiff");
  // Each unM1 peels off one layer of metadata: datatype, constructor, then field. What remains
  // under unK1 is the content of runBiff itself.
  EXPECT_EQ(rep.unM1.unM1.unM1.unK1, x.runBiff);

  using G1 = platform::Generic1<Biff_<Pair_<>, List_, List_, Int>>;
  const auto rep1 = G1::from1(x);
  EXPECT_EQ(G1::to1(rep1), x);

  EXPECT_EQ(platform::typeRep<LL>().show(), "Biff (,) [] [] Int Int");
  EXPECT_EQ(platform::typeRep<LL>().tyCon().module(), "Data.Duomorph.Biff");
  EXPECT_EQ(platform::typeRep<LL>().tyCon().package(), "duomorph");
  // The constructor's own representation is shown with a leading apostrophe, which sets it apart
  // from the type of the same name.
  EXPECT_EQ(platform::TypeRep(Data::Duomorph::detail::promotedConstructor<LL>()).show(), "'Biff");
}

}  // namespace biff_test
