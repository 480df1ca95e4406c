// Flip: a two-parameter type with its parameters exchanged.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Data/Duomorph/Flip.hpp"
#include "Data/Duomorph/Functor.hpp"
#include "Helpers.hpp"
#include "Recorded.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "testing/EmptyFolds.hpp"

namespace flip_test {

using platform::Either;
using platform::Int;
using platform::Lazy;
using platform::Maybe;
using platform::Pair_;
namespace BF = Data::Duomorph::Functor;

// A transformation from pairs to Either: the first component on the left.
const auto toLeft = [](const auto& p) {
  using P = std::decay_t<decltype(p)>;
  // Either's right type is still taken from the pair's second component, although that value is
  // dropped.
  return Either<typename P::first_type, typename P::second_type>::left(p.first);
};

using Data::Duomorph::Flip::Flip;
using Data::Duomorph::Flip::Flip_;
using Data::Duomorph::Flip::flip;
namespace Bia = Data::Duomorph::Biapplicative;
using duomorph_test::Recorded_;
using duomorph_test::increment;
using duomorph_test::takeRecordedCalls;

using FP = Flip<Pair_<>, Int, Int>;
// The outer braces build the wrapper and the inner ones the held pair. x is held first but belongs
// to the wrapper's last parameter, and y, held second, to its first.
FP flipped(Int x, Int y) { return {{x, y}}; }
using FE = Flip<platform::Either_<>, Int, Int>;

const auto twice = [](Int x) { return x * 2; };

// Expected values are written in held order. With bimap, increment goes to the wrapper's first
// parameter, held second (2 + 1 = 3), and twice to the last, held first (1 * 2 = 2), giving
// flipped(2, 3).
TEST(Flip, MapsExchangeThePositions) {
  EXPECT_EQ(platform::fmap(increment, flipped(1, 2)), flipped(2, 2));
  EXPECT_EQ(platform::replace(Int(7), flipped(1, 2)), flipped(7, 2));
  EXPECT_EQ(platform::bimap(increment, twice, flipped(1, 2)), flipped(2, 3));
  EXPECT_EQ(platform::first(increment, flipped(1, 2)), flipped(1, 3));
  EXPECT_EQ(platform::second(twice, flipped(1, 2)), flipped(2, 2));
  EXPECT_EQ(platform::swap(flipped(1, 2)), flipped(2, 1));
  // The first value given lands in the held pair's second place, hence flipped(2, 1).
  EXPECT_EQ(Bia::bipure<Flip_<Pair_<>>>(Int(1), Int(2)), flipped(2, 1));
}

TEST(Flip, FoldsAndTraversalsKeepTheHeldValuesOrder) {
  const auto text = [](const char* tag) { return [tag](Int v) { return std::string(tag) + std::to_string(v); }; };
  // The functions are exchanged but the walk is not: g takes the held first component and still
  // comes out first, so the text is "g1f2" and not "f2g1".
  EXPECT_EQ(platform::bifoldMap(text("f"), text("g"), flipped(1, 2)), "g1f2");
  EXPECT_EQ(platform::toList(flipped(1, 2)), platform::List<Int>::cons(1, platform::List<Int>()));
  EXPECT_EQ(platform::length(flipped(1, 2)), 1);

  // bitraverse: g's effect on the held value's first component before f's on its second.
  std::vector<std::string> effects;
  // Each call notes its tag and value in the shared log, which makes the order of effects visible.
  // The log is captured by reference and must outlive the functions returned.
  const auto logging = [&effects](const char* tag) {
    return [&effects, tag](Int v) {
      effects.push_back(std::string(tag) + std::to_string(v));
      return Maybe<Int>(v * 10);
    };
  };
  // f turns the held 2 into 20 and g the held 1 into 10, so the results return to the places their
  // inputs came from.
  EXPECT_EQ(platform::bitraverse(logging("f"), logging("g"), flipped(1, 2)), Maybe<FP>(flipped(10, 20)));
  EXPECT_EQ(effects, (std::vector<std::string>{"g1", "f2"}));
  // The log is shared with the traversal above and must be emptied before the next one is checked.
  effects.clear();
  // traverse visits the last parameter alone, so the held 2 stays unchanged and leaves no entry in
  // the log.
  EXPECT_EQ(platform::traverse(logging("f"), flipped(1, 2)), Maybe<FP>(flipped(10, 2)));
  EXPECT_EQ(effects, (std::vector<std::string>{"f1"}));

  // Over Either, a Right holds no element of the wrapper's last parameter.
  const FE right{Either<Int, Int>::right(5)};
  // The wrapper's last parameter is Either's left side, so a Right counts as empty and a Left as
  // one element.
  EXPECT_TRUE(platform::null(right));
  EXPECT_EQ(platform::foldMap(text("f"), right), "");
  testing_support::expectEmptyStructureErrors<Int>(right);
  const FE left{Either<Int, Int>::left(5)};
  EXPECT_EQ(platform::toList(left), platform::List<Int>::cons(5, platform::List<Int>()));
  EXPECT_EQ(platform::fmap(increment, left), (FE{Either<Int, Int>::left(6)}));
}

TEST(Flip, BiapplicativeDefaultsGoThroughFlipsOwnMaps) {
  using Fn = std::function<Int(Int)>;
  const Flip<Pair_<>, Fn, Fn> fs{{twice, increment}};
  // Functions and arguments are flipped alike, so they meet place by place in the held pairs:
  // twice(10) = 20 and increment(20) = 21.
  EXPECT_EQ(Bia::biap(fs, flipped(10, 20)), flipped(20, 21));
  // The first function works on the wrapper's first parameter, held second: 2 - 20 = -18. The
  // other adds the held first components: 1 + 10 = 11.
  EXPECT_EQ(Bia::biliftA2(std::minus<>(), std::plus<>(), flipped(1, 2), flipped(10, 20)), flipped(11, -18));
  EXPECT_EQ(Bia::bithen(flipped(1, 2), flipped(3, 4)), flipped(3, 4));
  EXPECT_EQ(Bia::bibefore(flipped(1, 2), flipped(3, 4)), flipped(1, 2));
}

TEST(Flip, AssocAndUnassocAreInverses) {
  // assoc turns Flip (z, Flip (y, x)) into Flip (Flip (z, y), x).
  using Inner = Flip<Pair_<>, Int, Int>;
  // The held pair is (3, (2, 1)), so z is 3, y is 2 and x is 1. Regrouping must give ((3, 2), 1)
  // with the values in the same order.
  const Flip<Pair_<>, Inner, Int> nested{{Int(3), Inner{{Int(2), Int(1)}}}};
  const auto associated = platform::assoc(nested);
  const Flip<Pair_<>, Int, Inner> expected{{Inner{{Int(3), Int(2)}}, Int(1)}};
  EXPECT_EQ(associated, expected);
  EXPECT_EQ(platform::unassoc(associated), nested);

  using EI = Flip<platform::Either_<>, Int, Int>;
  using Outer = Flip<platform::Either_<>, EI, Int>;
  // An Either holds one value at a time, so there is one case for each place it can be: z, y and x
  // in turn.
  for (const Outer& x : {Outer{Either<Int, EI>::left(3)}, Outer{Either<Int, EI>::right(EI{Either<Int, Int>::left(2)})},
                         Outer{Either<Int, EI>::right(EI{Either<Int, Int>::right(1)})}}) {
    EXPECT_EQ(platform::unassoc(platform::assoc(x)), x);
  }
}

TEST(Flip, BifmapTransformsTheHeldValueAsItIs) {
  const auto viaFlip = BF::bifmap<Flip_<>>(toLeft);
  // The transformation sees the held pair (1, 2) unexchanged and gives Left 1; exchanging it first
  // would give Left 2.
  EXPECT_EQ(viaFlip(flipped(1, 2)), (Flip<platform::Either_<>, Int, Int>{Either<Int, Int>::left(1)}));
}

// Each two-parameter operation goes to P's with the positions exchanged.
TEST(Flip, RecordsRouteThroughPsSlots) {
  using RF = Flip<Recorded_<>, Int, Int>;
  const RF x{{1, 2}};
  // Draining the log here drops whatever was recorded earlier, so the first route is judged by its
  // own calls.
  takeRecordedCalls();
  // Each row pairs the calls P should receive with the operation that causes them; the results are
  // ignored. Mapping the last parameter arrives as P's first, first and second trade places, and
  // biliftA2 arrives as a bimap followed by a biap.
  const std::vector<std::pair<std::vector<std::string>, std::function<void()>>> routes{
      {{"first"}, [&] { platform::fmap(increment, x); }},
      {{"bimap"}, [&] { platform::bimap(increment, twice, x); }},
      {{"second"}, [&] { platform::first(increment, x); }},
      {{"first"}, [&] { platform::second(increment, x); }},
      {{"bifoldMap"}, [&] { platform::toList(x); }},
      {{"bitraverse"}, [&] { platform::traverse([](Int v) { return Maybe<Int>(v); }, x); }},
      {{"bipure"}, [&] { Bia::bipure<Flip_<Recorded_<>>>(Int(1), Int(2)); }},
      {{"bimap", "biap"}, [&] { Bia::biliftA2(std::plus<>(), std::plus<>(), x, x); }},
      {{"swap"}, [&] { platform::swap(x); }},
  };
  for (const auto& [expected, call] : routes) {
    call();
    // The comparison is exact, so it relies on each take also emptying the log for the next row.
    EXPECT_EQ(takeRecordedCalls(), expected);
  }
}

// ---- Flip's standard family ----

using Show2 = platform::Show2<Flip_<Pair_<>>>;
using Show1 = platform::Show1<Flip_<Pair_<>, Int>>;
using Read2 = platform::Read2<Flip_<Pair_<>>>;
using Read1 = platform::Read1<Flip_<Pair_<>, Int>>;
using FS = Flip<Pair_<>, Int, std::string>;  // holds (std::string, Int)

// Printer 0 uses the type's own instance, 1 is given the printers for both parameters, and 2 those
// for the last parameter only, with Int fixed by the instance. Another number leaves the text
// empty.
std::string showWith(int d, const FS& x, int printer) {
  std::string out;
  if (printer == 0) platform::showsPrec(d, x, out);
  if (printer == 1) {
    // The printers go in the wrapper's order, Int before string, although the held pair prints the
    // string first.
    Show2::liftShowsPrec2(platform::showsPrecOf<Int>, platform::showListOf<Int>, platform::showsPrecOf<std::string>,
                          platform::showListOf<std::string>, d, x, out);
  }
  if (printer == 2) {
    Show1::liftShowsPrec(platform::showsPrecOf<std::string>, platform::showListOf<std::string>, d, x, out);
  }
  return out;
}

std::vector<FS> readWith(int d, std::string_view text, int reader) {
  platform::Parses<FS> parses;
  if (reader == 0) parses = platform::Read<FS>::readsPrec(d, text);
  if (reader == 1) {
    parses = Read2::liftReadPrec2(platform::readPrecOf<Int>(), platform::readListPrecOf<Int>(),
                                  platform::readPrecOf<std::string>(), platform::readListPrecOf<std::string>())(d, text);
  }
  if (reader == 2) {
    parses = Read1::liftReadPrec(platform::readPrecOf<std::string>(), platform::readListPrecOf<std::string>())(d, text);
  }
  std::vector<FS> out;
  for (auto& [x, rest] : parses) {
    // Only readings that use up the text, apart from trailing spaces, are kept, so a refused text
    // gives an empty vector.
    if (platform::skipSpacesIn(rest).empty()) out.push_back(x);
  }
  return out;
}

TEST(FlipFamily, TextsThroughEveryPrinterAndReader) {
  const FS x{{"a", 1}};
  const std::string body = "Flip {runFlip = (\"a\",1)}";
  for (int printer = 0; printer < 3; ++printer) {
    SCOPED_TRACE(printer);
    EXPECT_EQ(showWith(0, x, printer), body);
    EXPECT_EQ(showWith(10, x, printer), body);
    EXPECT_EQ(showWith(11, x, printer), "(" + body + ")");
  }
  EXPECT_EQ(platform::show(x), body);
  for (int reader = 0; reader < 3; ++reader) {
    SCOPED_TRACE(reader);
    // Comparing with a vector of one element also rules out a second, ambiguous reading.
    EXPECT_EQ(readWith(0, body, reader), std::vector<FS>{x});
    EXPECT_EQ(readWith(11, "(" + body + ")", reader), std::vector<FS>{x});
    // The stock reader takes the bare form at 11; the lifted ones need the parentheses.
    EXPECT_EQ(readWith(11, body, reader).size(), reader == 0 ? 1u : 0u);
    // The pair must be written in held order, string first; the wrapper's order has no reading,
    // and neither does a misspelt field name.
    EXPECT_TRUE(readWith(0, "Flip {runFlip = (1,\"a\")}", reader).empty());
    EXPECT_TRUE(readWith(0, "Flip {runFlp = (\"a\",1)}", reader).empty());
  }
}

TEST(FlipFamily, LiftedComparisonsExchangeTheRelations) {
  const auto anything = [](const auto&, const auto&) { return true; };
  const auto never = [](const auto&, const auto&) { return false; };
  using Eq2 = platform::Eq2<Flip_<Pair_<>>>;
  // The wrapper's first relation judges the held value's second component.
  EXPECT_FALSE(Eq2::liftEq2(anything, never, FS{{"a", 1}}, FS{{"a", 2}}));
  // Here the refusing relation comes first and so judges the held second components, 1 and 2.
  EXPECT_FALSE(Eq2::liftEq2(never, anything, FP{{1, 1}}, FP{{2, 2}}));
  EXPECT_TRUE(Eq2::liftEq2(anything, std::equal_to<>(), FS{{"a", 1}}, FS{{"a", 2}}));
  using Eq1 = platform::Eq1<Flip_<Pair_<>, Int>>;
  // The given relation covers only the last parameter, the strings; the Ints are compared by their
  // own equality, so 1 against 2 fails in the next line.
  EXPECT_TRUE(Eq1::liftEq(anything, FS{{"a", 1}}, FS{{"b", 1}}));
  EXPECT_FALSE(Eq1::liftEq(anything, FS{{"a", 1}}, FS{{"a", 2}}));
  using Ord2 = platform::Ord2<Flip_<Pair_<>>>;
  const auto reversed = [](Int a, Int b) { return platform::compare(b, a); };
  const auto ascending = [](Int a, Int b) { return platform::compare(a, b); };
  // The held first components are compared first and tie at 1. The held second ones then go to the
  // reversed comparison, where 1 against 2 is GT.
  EXPECT_EQ(Ord2::liftCompare2(reversed, ascending, flipped(1, 1), flipped(1, 2)), platform::Ordering::GT);
  // The order follows the held pair: 1 against 2 decides at once. Comparing the wrapper's first
  // parameter first would give GT.
  EXPECT_EQ(platform::compare(flipped(1, 2), flipped(2, 1)), platform::Ordering::LT);
  EXPECT_TRUE(flipped(1, 2) != flipped(2, 1));
}

TEST(FlipFamily, GenericAndTypeRepresentation) {
  using G = platform::Generic<FP>;
  // Converting to the representation and back must give an equal value. The wrappers around it
  // carry the names of the type, the constructor and the field, the first two of which are both
  // "Flip".
  const auto rep = G::from(flipped(1, 2));
  EXPECT_EQ(G::to(rep), flipped(1, 2));
  EXPECT_EQ(decltype(rep)::meta::datatypeName, "Flip");
  EXPECT_EQ(decltype(rep.unM1)::meta::conName, "Flip");
  EXPECT_EQ(decltype(rep.unM1.unM1)::meta::selName, "runFlip");
  EXPECT_EQ(platform::typeRep<FP>().tyCon().module(), "Data.Duomorph.Flip");
  EXPECT_EQ(platform::TypeRep(Data::Duomorph::detail::promotedConstructor<FP>()).show(), "'Flip");
}

}  // namespace flip_test
