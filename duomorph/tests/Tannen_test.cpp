/*
 * Checks Tannen, which wraps a two-parameter type inside an outer one-parameter functor and keeps
 * the whole in the field runTannen. The tests go from mapping, folding and traversing to arrows,
 * then to printing, reading and comparing, and end with the outer functor's monad and comonad
 * lifted to Tannen. Most work on small lists of pairs, where the order and number of results show
 * how the outer and inner operations combine. The routing test instead uses records that log their
 * calls in a shared log, which has to be emptied before each check.
 */
#include "Data/Duomorph/Tannen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Control/Cofocus.hpp"
#include "Data/Duomorph/Functor.hpp"
#include "Helpers.hpp"
#include "Recorded.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Identity.hpp"
#include "platform/Int.hpp"
#include "platform/Interfaces/Kleisli.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "testing/EmptyFolds.hpp"

namespace tannen_test {

namespace Bia = Data::Duomorph::Biapplicative;
using Data::Duomorph::Tannen::Tannen;
using Data::Duomorph::Tannen::Tannen_;
using duomorph_test::Recorded;
using duomorph_test::Recorded_;
using duomorph_test::increment;
using duomorph_test::listOf;
using duomorph_test::takeRecordedCalls;
using duomorph_test::tenfold;
using duomorph_test::vectorOf;
using platform::Either;
using platform::Either_;
using platform::Int;
using platform::List;
using platform::List_;
using platform::Maybe;
using platform::Maybe_;
using platform::Pair_;
using IntPair = std::pair<Int, Int>;
using Strings = std::vector<std::string>;

using LP = Tannen<List_, Pair_<>, Int, Int>;

// Fills the runTannen field by aggregate initialisation, so the vector's order becomes the order
// of the list.
LP pairs(std::vector<IntPair> xs) { return {listOf(std::move(xs))}; }


// Each map runs over the outer list and applies the inner pair's own map to each element, so the
// number and order of the pairs never change.
TEST(Tannen, MapsGoThroughTheOuterFunctor) {
  const LP x = pairs({{1, 2}, {3, 4}});
  // The two functions differ so that a mix-up of the components would show: (1,2) becomes (2,20),
  // not (10,3).
  EXPECT_EQ(platform::bimap(increment, tenfold, x), pairs({{2, 20}, {4, 40}}));
  EXPECT_EQ(platform::first(increment, x), pairs({{2, 2}, {4, 4}}));
  EXPECT_EQ(platform::second(tenfold, x), pairs({{1, 20}, {3, 40}}));
  // fmap must agree with second above, as the last parameter of Tannen is the pair's second
  // component.
  EXPECT_EQ(platform::fmap(tenfold, x), pairs({{1, 20}, {3, 40}}));
  EXPECT_EQ(platform::replace(Int(7), x), pairs({{1, 7}, {3, 7}}));
  EXPECT_EQ(platform::swap(x), pairs({{2, 1}, {4, 3}}));

  // fmap over Just (Left 'x') changes nothing, and finds no element to fold.
  using ME = Tannen<Maybe_, Either_<>, char, Int>;
  const ME left{Maybe<Either<char, Int>>(Either<char, Int>::left('x'))};
  EXPECT_EQ(platform::fmap(increment, left), left);
  // The outer Maybe holds a value, but the Left inside has no value of the last parameter, so the
  // list of elements is empty.
  EXPECT_TRUE(platform::toList(left).null());
  const ME right{Maybe<Either<char, Int>>(Either<char, Int>::right(4))};
  // The extra brackets keep the macro from splitting the expected value at the commas of its
  // template arguments.
  EXPECT_EQ(platform::fmap(increment, right), (ME{Maybe<Either<char, Int>>(Either<char, Int>::right(5))}));
}

TEST(Tannen, AWrappedValueThatFailsIsDemandedOnlyByTheOuterOperation) {
  // The list's tail fails; mapping returns at once and only walking the result fails.
  const List<IntPair> failing = List<IntPair>::cons(
      IntPair{1, 2}, platform::Lazy<List<IntPair>>::defer([]() -> List<IntPair> { throw platform::ErrorCall("tail"); }));
  // bimap must return here without touching the tail; a map that walked the whole list would throw
  // outside the check that expects it.
  const LP mapped = platform::bimap(increment, tenfold, LP{failing});
  EXPECT_EQ(mapped.runTannen.head(), (IntPair{2, 20}));
  // length has to walk past the first pair, which forces the mapped tail and with it the failing
  // one.
  EXPECT_THROW(platform::length(mapped), platform::ErrorCall);
}

TEST(Tannen, FoldsSeeTheLastArgumentAloneAndBifoldsBoth) {
  const LP x = pairs({{1, 2}, {3, 4}});
  // Only the second components 2 and 4 are elements, which is also why the sum is 6 and why 3 is
  // not found below.
  EXPECT_EQ(vectorOf(platform::toList(x)), (std::vector<Int>{2, 4}));
  EXPECT_EQ(platform::length(x), 2);
  EXPECT_EQ(platform::sum(x), 6);
  EXPECT_EQ(platform::maximum(x), 4);
  EXPECT_TRUE(platform::elem(Int(4), x));
  EXPECT_FALSE(platform::elem(Int(3), x));
  const auto single = [](Int v) { return listOf<Int>({v}); };
  // Pairs are taken in list order, and within a pair the first component comes before the second,
  // giving 1, 2, 3, 4.
  EXPECT_EQ(vectorOf(platform::bifoldMap(single, single, x)), (std::vector<Int>{1, 2, 3, 4}));
  const auto cons = [](Int v, platform::Lazy<List<Int>> rest) { return List<Int>::cons(v, rest); };
  EXPECT_EQ(vectorOf(platform::bifoldr(cons, cons, List<Int>(), x)), (std::vector<Int>{1, 2, 3, 4}));
  // Puts each visited value in front of what has been gathered so far. A left fold visits 1, 2, 3,
  // 4, so the last one visited ends up first.
  const auto snoc = [](platform::Lazy<List<Int>> acc, Int v) { return List<Int>::cons(v, acc); };
  EXPECT_EQ(vectorOf(platform::bifoldl(snoc, snoc, List<Int>(), x)), (std::vector<Int>{4, 3, 2, 1}));

  using NP = Tannen<platform::NonEmpty_, Pair_<>, std::string, std::string>;
  const NP n{platform::NonEmpty<std::pair<std::string, std::string>>{{"a", "b"},
                                                                     listOf<std::pair<std::string, std::string>>({{"c", "d"}})}};
  // No starting value is needed, since a NonEmpty outer structure of pairs has at least one value
  // to begin with: "a", "b", "c" and "d" are joined in order.
  EXPECT_EQ(platform::bifold1(n), "abcd");
  // Only first components get the dot: "a." and "b" from the head, then "c." and "d" from the
  // tail.
  EXPECT_EQ(platform::bifoldMap1([](const std::string& s) { return s + "."; }, [](const std::string& s) { return s; }, n),
            "a.bc.d");
}

TEST(Tannen, EmptyOuterStructures) {
  const LP empty = pairs({});
  EXPECT_TRUE(platform::null(empty));
  EXPECT_EQ(platform::length(empty), 0);
  // A sum over nothing is 0, while the folds that have no answer for an empty structure are
  // checked by the helper below.
  EXPECT_EQ(platform::sum(empty), 0);
  testing_support::expectEmptyStructureErrors<Int>(empty);
}

TEST(Tannen, TraversalsInMaybe) {
  const auto plusOne = [](Int c) { return Maybe<Int>(c + 1); };
  const auto timesTen = [](Int d) { return Maybe<Int>(d * 10); };
  // Fails with Nothing for zero and below, which makes it the source of failure in the cases here.
  const auto positive = [](Int v) { return v > 0 ? Maybe<Int>(v) : Maybe<Int>(); };
  EXPECT_EQ(platform::bitraverse(plusOne, timesTen, pairs({{1, 2}})), Maybe<LP>(pairs({{2, 20}})));
  // The first pair would succeed, but the -1 in the second one turns the whole result into
  // Nothing; no partial list comes back.
  EXPECT_EQ(platform::bitraverse(positive, timesTen, pairs({{1, 2}, {-1, 2}})), Maybe<LP>());
  // The failure may also come from the second component: 1 passes plusOne, then 0 is refused by
  // positive.
  EXPECT_EQ(platform::bitraverse(plusOne, positive, pairs({{1, 0}})), Maybe<LP>());
  // traverse keeps the first components through pure.
  EXPECT_EQ(platform::traverse(timesTen, pairs({{-1, 2}, {-3, 4}})), Maybe<LP>(pairs({{-1, 20}, {-3, 40}})));
  // The 0 sits in the second component, which traverse does visit, so one bad element is enough
  // for Nothing.
  EXPECT_EQ(platform::traverse(positive, pairs({{1, 2}, {3, 0}})), Maybe<LP>());
  // The second components are themselves Maybe values; sequenceA moves that Maybe outside the
  // Tannen and leaves the 5 as it is.
  const Tannen<List_, Pair_<>, Int, Maybe<Int>> effects{listOf<std::pair<Int, Maybe<Int>>>({{5, Maybe<Int>(1)}})};
  EXPECT_EQ(platform::sequenceA(effects), Maybe<LP>(pairs({{5, 1}})));
}

TEST(Tannen, BiapplicativePairsTheOuterApWithTheInnerBiap) {
  using B = Tannen_<List_, Pair_<>>;
  // The pair is wrapped in the smallest outer structure, a list of one.
  EXPECT_EQ(Bia::bipure<B>(Int(1), Int(2)), pairs({{1, 2}}));
  using Fn = std::function<Int(Int)>;
  // Two pairs of functions with their roles exchanged, so that the result tells which function met
  // which component.
  const Tannen<List_, Pair_<>, Fn, Fn> fs{listOf<std::pair<Fn, Fn>>({{increment, tenfold}, {tenfold, increment}})};
  // Each pair of functions is applied to each pair of values. On (1,2) the first gives (1+1, 2*10)
  // = (2,20) and the second (1*10, 2+1) = (10,3).
  EXPECT_EQ(Bia::biap(fs, pairs({{1, 2}})), pairs({{2, 20}, {10, 3}}));
  // The left list's values are the left operands, which the subtraction makes visible: 2-1 = 1 and
  // 4-1 = 3.
  EXPECT_EQ(Bia::biliftA2(std::plus<>(), std::minus<>(), pairs({{1, 2}, {3, 4}}), pairs({{10, 1}})), pairs({{11, 1}, {13, 3}}));
  // bithen keeps the right pairs, but the left list still sets how often they appear: two left
  // pairs give (5,6) twice.
  EXPECT_EQ(Bia::bithen(pairs({{1, 2}, {3, 4}}), pairs({{5, 6}})), pairs({{5, 6}, {5, 6}}));
  // The mirror case: the left pair is kept and repeated once for each of the two right pairs.
  EXPECT_EQ(Bia::bibefore(pairs({{1, 2}}), pairs({{5, 6}, {7, 8}})), pairs({{1, 2}, {1, 2}}));
}

// The inner operation each record uses, as the interface fixes: fmap through p's second, foldMap
// through p's bifoldMap with mempty on the first argument, traverse through p's bitraverse,
// <<*>> through p's <<*>>, and biliftA2 as the default over Tannen's bimap and <<*>>.
TEST(Tannen, RecordsRouteThroughTheInnerSlots) {
  using RL = Tannen<List_, Recorded_<>, Int, Int>;
  // One record in the list is enough, and it keeps the log to a single entry for each inner
  // operation used.
  const RL x{listOf<Recorded<Int, Int>>({{1, 2}})};
  // Starts from an empty log, so the first route is not charged with earlier calls.
  takeRecordedCalls();
  const std::vector<std::pair<Strings, std::function<void()>>> routes{
      {{"second"}, [&] { platform::fmap(increment, x); }},
      {{"bimap"}, [&] { platform::bimap(increment, tenfold, x); }},
      {{"first"}, [&] { platform::first(increment, x); }},
      {{"second"}, [&] { platform::second(tenfold, x); }},
      {{"bifoldMap"}, [&] { platform::toList(x); }},
      {{"bifoldMap"},
       [&] { platform::bifoldMap([](Int v) { return listOf<Int>({v}); }, [](Int v) { return listOf<Int>({v}); }, x); }},
      {{"bitraverse"}, [&] { platform::traverse([](Int v) { return Maybe<Int>(v); }, x); }},
      {{"bitraverse"},
       [&] { platform::bitraverse([](Int v) { return Maybe<Int>(v); }, [](Int v) { return Maybe<Int>(v); }, x); }},
      {{"bipure"}, [&] { Bia::bipure<Tannen_<List_, Recorded_<>>>(Int(1), Int(2)); }},
      {{"biap"},
       [&] {
         // The functions are held in a Recorded inside a list too, so both operands have the same
         // shape and one inner biap is logged.
         Bia::biap(
             Tannen<List_, Recorded_<>, std::function<Int(Int)>, std::function<Int(Int)>>{
                 listOf<Recorded<std::function<Int(Int)>, std::function<Int(Int)>>>({{increment, tenfold}})},
             x);
       }},
      {{"bimap", "biap"}, [&] { Bia::biliftA2(std::plus<>(), std::plus<>(), x, x); }},
      {{"bimap", "biap"}, [&] { Bia::bithen(x, x); }},
      {{"swap"}, [&] { platform::swap(x); }},
      {{"liftEq2"}, [&] { platform::Eq1<Tannen_<List_, Recorded_<>, Int>>::liftEq(std::equal_to<>(), x, x); }},
  };
  for (const auto& [expected, call] : routes) {
    call();
    // Order matters in this comparison: for biliftA2 and bithen, "bimap" has to be logged before
    // "biap".
    EXPECT_EQ(takeRecordedCalls(), expected);
  }
}

// ---- Category and arrows ----

using Fn = std::function<Int(Int)>;
using FunctionArrow = platform::Function_<>;
using LF = Tannen<List_, FunctionArrow, Int, Int>;

// Functions cannot be compared with ==, so the arrow tests run each function of the list on one
// input and compare the outputs in list order.
std::vector<Int> runAll(const LF& arrows, Int input) {
  std::vector<Int> out;
  for (const Fn& f : vectorOf(arrows.runTannen)) out.push_back(f(input));
  return out;
}

// Combining two Tannens pairs each function of the first list with each of the second, so two
// lists of two give four arrows.
TEST(TannenArrows, FunctionsInsideTheListApplicative) {
  using Cat = platform::Category<Tannen_<List_, FunctionArrow>>;
  using Arr = platform::Arrow<Tannen_<List_, FunctionArrow>>;
  // The identity arrow is a list holding one function that gives back its input.
  EXPECT_EQ(runAll(Cat::id<Int>(), 5), (std::vector<Int>{5}));
  EXPECT_EQ(runAll(Arr::arr<Int>(increment), 5), (std::vector<Int>{6}));
  const LF gs{listOf<Fn>({increment, tenfold})};
  const LF hs{listOf<Fn>({tenfold, [](Int v) { return -v; }})};
  // g . h for every g, then every h: the left operand's structure first.
  EXPECT_EQ(runAll(Cat::compose(gs, hs), 2), (std::vector<Int>{21, -1, 200, -20}));

  // The function works on the first component and the 7 is carried along unchanged, once for each
  // function in gs. second does the same with the sides exchanged.
  const auto firsts = Arr::first<Int>(gs);
  std::vector<std::pair<Int, Int>> results;
  for (const auto& f : vectorOf(firsts.runTannen)) results.push_back(f({1, 7}));
  EXPECT_EQ(results, (std::vector<std::pair<Int, Int>>{{2, 7}, {10, 7}}));
  results.clear();
  for (const auto& f : vectorOf(Arr::second<Int>(gs).runTannen)) results.push_back(f({7, 1}));
  EXPECT_EQ(results, (std::vector<std::pair<Int, Int>>{{7, 2}, {7, 10}}));
  results.clear();
  // On (1,2), gs handles the 1, giving 2 or 10, and hs the 2, giving 20 or -2. The function from
  // gs changes slowest in the result.
  for (const auto& f : vectorOf(Arr::split(gs, hs).runTannen)) results.push_back(f({1, 2}));
  EXPECT_EQ(results, (std::vector<std::pair<Int, Int>>{{2, 20}, {2, -2}, {10, 20}, {10, -2}}));
  results.clear();
  // Both operands get the same input 3: gs gives 4 and 30, each paired with 3+1 = 4.
  for (const auto& f : vectorOf(Arr::fanout(gs, LF{listOf<Fn>({increment})}).runTannen)) results.push_back(f(3));
  EXPECT_EQ(results, (std::vector<std::pair<Int, Int>>{{4, 4}, {30, 4}}));

  using Choice = platform::ArrowChoice<Tannen_<List_, FunctionArrow>>;
  using E = Either<Int, Int>;
  std::vector<E> chosen;
  for (const auto& f : vectorOf(Choice::left<Int>(gs).runTannen)) chosen.push_back(f(E::left(1)));
  // The input is a Left, which right passes through untouched. It still appears twice, once for
  // each function in gs.
  for (const auto& f : vectorOf(Choice::right<Int>(gs).runTannen)) chosen.push_back(f(E::left(1)));
  // A Right input uses only the functions of hs, giving 30 and -3, yet the pair is repeated
  // because gs still contributes two choices to the outer list.
  for (const auto& f : vectorOf(Choice::choose(gs, hs).runTannen)) chosen.push_back(f(E::right(3)));
  EXPECT_EQ(chosen, (std::vector<E>{E::left(2), E::left(10), E::left(1), E::left(1), E::right(30), E::right(-3), E::right(30),
                                    E::right(-3)}));
  std::vector<Int> merged;
  // A Left input uses only gs, giving 3+1 = 4 and 3*10 = 30, each of them twice because of the two
  // functions in hs.
  for (const auto& f : vectorOf(Choice::fanin(gs, hs).runTannen)) merged.push_back(f(E::left(3)));
  EXPECT_EQ(merged, (std::vector<Int>{4, 4, 30, 30}));
}

TEST(TannenArrows, NothingComposesToNothing) {
  using MF = Tannen<Maybe_, FunctionArrow, Int, Int>;
  using Cat = platform::Category<Tannen_<Maybe_, FunctionArrow>>;
  const MF none{Maybe<Fn>()};
  const MF some{Maybe<Fn>(Fn(increment))};
  // With Maybe outside, a missing arrow on either side leaves no composed arrow at all, so both
  // orders are tried.
  EXPECT_FALSE(Cat::compose(none, some).runTannen.has_value());
  EXPECT_FALSE(Cat::compose(some, none).runTannen.has_value());
  // Two increments in a row take 1 to 3.
  EXPECT_EQ((*Cat::compose(some, some).runTannen)(1), 3);
}

TEST(TannenArrows, ZeroAndPlusOfKleisliArrows) {
  using K = platform::Kleisli_<List_>;
  using KL = platform::Kleisli<List_, Int, Int>;
  using T = Tannen_<Maybe_, K>;
  const auto zero = platform::ArrowZero<T>::zeroArrow<Int, Int>();
  // The zero arrow sits inside a Just: the outer Maybe is present, and only the inner arrow yields
  // nothing. Asserted first because the value is dereferenced next.
  ASSERT_TRUE(zero.runTannen.has_value());
  EXPECT_TRUE((*zero.runTannen)(1).null());
  const Tannen<Maybe_, K, Int, Int> one{Maybe<KL>(KL{[](const Int& v) { return listOf<Int>({v, v + 1}); }})};
  const Tannen<Maybe_, K, Int, Int> two{Maybe<KL>(KL{[](const Int& v) { return listOf<Int>({v * 10}); }})};
  // Both arrows run on the same input and their lists are joined, the left operand's first: 1
  // gives [1,2] and then [10].
  EXPECT_EQ(vectorOf((*platform::ArrowPlus<T>::plus(one, two).runTannen)(1)), (std::vector<Int>{1, 2, 10}));
}

TEST(TannenArrows, LoopMapsTheInnerLoop) {
  using W = platform::Identity_;
  using C = Control::Cofocus::Cokleisli_<W>;
  using platform::Lazy;
  using In = std::pair<Int, Lazy<Int>>;
  using Out = std::pair<Lazy<Int>, Lazy<Int>>;
  using Knot = Control::Cofocus::Cokleisli<W, In, Out>;
  // The fed-back value is the input plus one; the output adds it to the input.
  const Knot knot{[](const platform::Identity<In>& w) {
    // b is the plain input and d the value fed back from this function's own result.
    const auto [b, d] = w.runIdentity;
    // The fed-back value d may only be forced later, inside the deferred part. Forcing it while
    // this function still runs would ask for a result that does not exist yet.
    return Out(Lazy<Int>::defer([b, d] { return b + d.force(); }), Lazy<Int>(b + 1));
  }};
  const Tannen<List_, C, In, Out> knots{listOf<Knot>({knot})};
  const auto looped = platform::ArrowLoop<Tannen_<List_, C>>::loop<Int>(knots);
  // For input 4 the second part of the result is 4+1 = 5. It comes back as d, and the output is
  // 4+5 = 9.
  EXPECT_EQ(vectorOf(looped.runTannen).at(0)(platform::Identity<Int>{4}).force(), 9);
}

// ---- The standard family ----

using MP = Tannen<Maybe_, Pair_<>, Int, Int>;
// Shared by the printing and reading tests, so both directions are checked against one value and
// one text.
const MP justPair{Maybe<IntPair>(IntPair{1, 2})};
const std::string justPairText = "Tannen {runTannen = Just (1,2)}";

// The three print helpers have the same signature, which lets the printing test run them through
// one loop.
std::string showAt(int d, const MP& x) {
  std::string out;
  platform::showsPrec(d, x, out);
  return out;
}
// Takes the printers of both components as arguments, here those of Int, so the text must match
// that of the plain printer.
std::string showLifted2At(int d, const MP& x) {
  std::string out;
  platform::Show2<Tannen_<Maybe_, Pair_<>>>::liftShowsPrec2(platform::showsPrecOf<Int>, platform::showListOf<Int>,
                                                            platform::showsPrecOf<Int>, platform::showListOf<Int>, d, x, out);
  return out;
}
// Only the last component's printer is passed in; the first parameter is already fixed to Int in
// the type.
std::string showLifted1At(int d, const MP& x) {
  std::string out;
  platform::Show1<Tannen_<Maybe_, Pair_<>, Int>>::liftShowsPrec(platform::showsPrecOf<Int>, platform::showListOf<Int>, d, x, out);
  return out;
}

TEST(TannenFamily, PrintsInRecordSyntax) {
  for (const auto& print : {showAt, showLifted2At, showLifted1At}) {
    EXPECT_EQ(print(0, justPair), justPairText);
    // The text stays bare at 10 and gets brackets at 11, in all three printers.
    EXPECT_EQ(print(10, justPair), justPairText);
    EXPECT_EQ(print(11, justPair), "(" + justPairText + ")");
  }
  EXPECT_EQ(platform::show(justPair), justPairText);
}

TEST(TannenFamily, ReadersTakeTheBareFormUpToTheirThreshold) {
  // The three readers share one shape, a precedence and a text in and a list of parses out, so
  // that the loop below can treat them alike.
  const auto plain = [](int d, std::string_view s) { return platform::Read<MP>::readsPrec(d, s); };
  const auto lifted = [](int d, std::string_view s) {
    return platform::Read2<Tannen_<Maybe_, Pair_<>>>::liftReadPrec2(platform::readPrecOf<Int>(), platform::readListPrecOf<Int>(),
                                                                    platform::readPrecOf<Int>(),
                                                                    platform::readListPrecOf<Int>())(d, s);
  };
  const auto lifted1 = [](int d, std::string_view s) {
    return platform::Read1<Tannen_<Maybe_, Pair_<>, Int>>::liftReadPrec(platform::readPrecOf<Int>(),
                                                                        platform::readListPrecOf<Int>())(d, s);
  };
  // Holds separate counts for the plain reader and the lifted ones, because they do not accept the
  // bare form at the same precedences.
  struct Case {
    int precedence;
    std::string text;
    std::size_t plain, lifted;
  };
  // At 11 the plain reader still takes the bare form while the lifted ones refuse it, and at 12
  // the plain one refuses it too. Brackets make it readable at 11 again, blanks inside the braces
  // do not matter, and leaving out the field name or the equals sign gives no parse.
  const std::vector<Case> cases{
      {0, justPairText, 1, 1},
      {11, justPairText, 1, 0},
      {12, justPairText, 0, 0},
      {11, "(" + justPairText + ")", 1, 1},
      {0, "((" + justPairText + "))", 1, 1},
      {0, "Tannen { runTannen = Just (1,2) }", 1, 1},
      {0, "Tannen {Just (1,2)}", 0, 0},
      {0, "Tannen {runTannen Just (1,2)}", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.precedence));
    std::size_t whole = 0;
    for (const auto& [x, rest] : plain(c.precedence, c.text)) {
      // Only parses that used up the whole text are counted, so a partial parse would not upset
      // the expected numbers.
      if (rest.empty()) {
        ++whole;
        EXPECT_EQ(x, justPair);
      }
    }
    EXPECT_EQ(whole, c.plain);
    // Generic because it serves the results of both lifted readers; it counts whole parses as the
    // loop above does.
    const auto countWhole = [](const auto& parses) {
      std::size_t n = 0;
      for (const auto& [x, rest] : parses) n += rest.empty() ? 1 : 0;
      return n;
    };
    EXPECT_EQ(countWhole(lifted(c.precedence, c.text)), c.lifted);
    EXPECT_EQ(countWhole(lifted1(c.precedence, c.text)), c.lifted);
  }
  // Text after the closing brace comes back as the rest, blank included.
  const std::string withRest = justPairText + " more";  // the parses' rests point into it
  const auto parses = lifted(0, withRest);
  // Asserted before the parse at index 0 is read.
  ASSERT_EQ(parses.size(), 1u);
  EXPECT_EQ(parses[0].second, " more");
}

TEST(TannenFamily, EqualityAndOrdering) {
  const LP a = pairs({{1, 2}}), b = pairs({{1, 3}});
  EXPECT_TRUE(a == a);
  EXPECT_TRUE(a != b);
  // The first components are equal, so the second ones decide: 2 is less than 3.
  EXPECT_EQ(platform::Ord<LP>::compare(a, b), platform::Ordering::LT);
  EXPECT_EQ(platform::Ord<LP>::max(a, b), b);
  const auto anything = [](Int, Int) { return true; };
  using Eq2 = platform::Eq2<Tannen_<List_, Pair_<>>>;
  using Eq1 = platform::Eq1<Tannen_<List_, Pair_<>, Int>>;
  // With relations that always hold, equal exactly when the lists have the same length.
  EXPECT_TRUE(Eq2::liftEq2(anything, anything, pairs({{1, 2}, {3, 4}}), pairs({{5, 6}, {7, 8}})));
  // The relation accepts everything, so only the differing lengths, one against two, can make this
  // false.
  EXPECT_FALSE(Eq2::liftEq2(anything, anything, pairs({{1, 2}}), pairs({{5, 6}, {7, 8}})));
  // Eq1 still compares the first components with Int's ==.
  EXPECT_TRUE(Eq1::liftEq(anything, pairs({{1, 2}}), pairs({{1, 9}})));
  // The second components are equal and the relation accepts anything, so the difference between 1
  // and 5 alone decides.
  EXPECT_FALSE(Eq1::liftEq(anything, pairs({{1, 2}}), pairs({{5, 2}})));
  // Compares with its arguments exchanged. Plain comparison puts a before b because of 2 and 3, so
  // the lifted one must report GT.
  const auto reversed = [](Int x, Int y) { return platform::compare(y, x); };
  EXPECT_EQ((platform::Ord1<Tannen_<List_, Pair_<>, Int>>::liftCompare(reversed, a, b)), platform::Ordering::GT);
}

TEST(TannenFamily, GenericViewsAndTypeRepresentation) {
  using G = platform::Generic<LP>;
  const LP x = pairs({{1, 2}});
  // Kept in a variable because both the way back and the names in its type are checked.
  const auto rep = G::from(x);
  EXPECT_EQ(G::to(rep), x);
  // The names are part of the representation's type, so they are read through decltype and not
  // from the value.
  EXPECT_EQ(decltype(rep)::meta::datatypeName, "Tannen");
  // Two layers are opened, those of the datatype and of the constructor, before the layer that
  // carries the field's name.
  EXPECT_EQ(decltype(rep.unM1.unM1)::meta::selName, "runTannen");
  using G1 = platform::Generic1<Tannen_<List_, Pair_<>, Int>>;
  // Generic1 views the type with its last parameter left open; the round trip must still give back
  // an equal value.
  EXPECT_EQ(G1::to1(G1::from1(x)), x);
  EXPECT_EQ(platform::typeRep<LP>().tyCon().module(), "Data.Duomorph.Tannen");
}

namespace BF = Data::Duomorph::Functor;

// A transformation from pairs to either-values: Right of the sum of both components.
const auto toEither = [](const IntPair& p) { return Either<Int, Int>::right(p.first + p.second); };

TEST(TannenTransformer, BifmapMapsEachInnerValue) {
  using LE = Tannen<List_, Either_<>, Int, Int>;
  // The list keeps its length and order while each pair turns into an Either: 1+2 gives Right 3
  // and 3+4 gives Right 7.
  const LE mapped = BF::bifmap<Tannen_<List_>>(toEither)(pairs({{1, 2}, {3, 4}}));
  EXPECT_EQ(vectorOf(mapped.runTannen), (std::vector<Either<Int, Int>>{Either<Int, Int>::right(3), Either<Int, Int>::right(7)}));
}

TEST(TannenTransformer, TheListMonadConcatenatesTheInnerLists) {
  using Monad = BF::BifunctorMonad<Tannen_<List_>>;
  using Nested = Tannen<List_, Tannen_<List_, Pair_<>>, Int, Int>;
  const Nested nested{listOf<LP>({pairs({{1, 1}, {2, 2}}), pairs({{3, 3}})})};
  // Joining removes one list layer and keeps the order, so lists of two pairs and one pair become
  // a list of three.
  EXPECT_EQ(Monad::bijoin()(nested), pairs({{1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(Monad::bireturn()(IntPair{1, 1}), pairs({{1, 1}}));

  // Each inner value becomes itself and its swap; the outer list binds them in order.
  const auto withSwap = [](const IntPair& p) { return pairs({p, {p.second, p.first}}); };
  EXPECT_EQ(Monad::bibind(withSwap)(pairs({{1, 2}, {3, 4}})), pairs({{1, 2}, {2, 1}, {3, 4}, {4, 3}}));
  // With a plain transformation, biliftM has the effect of bifmap: the pair (1,2) becomes Right 3
  // in a list of one.
  EXPECT_EQ(BF::biliftM<Tannen_<List_>>(toEither)(pairs({{1, 2}})).runTannen,
            (listOf<Either<Int, Int>>({Either<Int, Int>::right(3)})));
  // With no pair to bind, withSwap has nothing to work on and the result is the empty list.
  EXPECT_TRUE(Monad::bibind(withSwap)(pairs({})).runTannen.null());
}

using NP = Tannen<platform::NonEmpty_, Pair_<>, Int, Int>;

// The head is a parameter of its own because a NonEmpty must have one; the tail may be empty.
NP nonEmptyPairs(IntPair head, std::vector<IntPair> tail) {
  return {platform::NonEmpty<IntPair>{head, listOf(std::move(tail))}};
}

TEST(TannenTransformer, TheComonadExtendsOverEverySuffix) {
  using Comonad = BF::BifunctorComonad<Tannen_<platform::NonEmpty_>>;
  const NP n = nonEmptyPairs({1, 2}, {{3, 4}, {5, 6}});
  // Extracting takes the head of the outer structure, with no Tannen left around it.
  EXPECT_EQ(Comonad::biextract()(n), (IntPair{1, 2}));

  // k sees each suffix wrapped as a Tannen: its length and the sum of its second components.
  const auto lengthAndSum = [](const NP& suffix) {
    IntPair result{0, 0};
    // The first component counts the pairs and the second adds up their second components.
    for (const IntPair& p : platform::toList(suffix.runTannen)) result = {result.first + 1, result.second + p.second};
    return result;
  };
  // The whole value has three pairs with 2+4+6 = 12, the suffix from the second pair has two with
  // 4+6 = 10, and the last has one with 6.
  EXPECT_EQ(Comonad::biextend(lengthAndSum)(n), nonEmptyPairs({3, 12}, {{2, 10}, {1, 6}}));

  const auto duplicated = Comonad::biduplicate()(n);
  // The expected suffixes run from the whole value down to the last pair alone; each has at least
  // one pair, as NonEmpty demands.
  const std::vector<NP> suffixes{n, nonEmptyPairs({3, 4}, {{5, 6}}), nonEmptyPairs({5, 6}, {})};
  using Suffixes = std::vector<NP>;
  EXPECT_EQ(Suffixes(vectorOf(platform::toList(duplicated.runTannen))), suffixes);
  // Duplicating and then extracting must give back the value it started from, since the first
  // suffix is the whole.
  EXPECT_EQ(Comonad::biextract()(duplicated), n);
  EXPECT_EQ(BF::bifmap<Tannen_<platform::NonEmpty_>>(toEither)(n).runTannen.head, (Either<Int, Int>::right(3)));
}

}  // namespace tannen_test
