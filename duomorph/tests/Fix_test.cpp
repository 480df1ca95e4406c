// The fixed point of a two-parameter functor: endless streams over pairs, finite chains over
// Either.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Data/Duomorph/Fix.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "testing/Errors.hpp"

namespace fix_test {

using Data::Duomorph::Fix::deferredLayer;
using Data::Duomorph::Fix::Fix;
using Data::Duomorph::Fix::Fix_;
using Data::Duomorph::Fix::In;
using platform::Either;
using platform::Either_;
using platform::Int;
using platform::Lazy;
using platform::List;
using platform::Maybe;
using platform::Pair_;
using testing_support::errorText;

// ---- Streams: the pair's first component is the rest, its second the element ----

template <class A>
using Stream = Fix<Pair_<>, A>;

// The elements at depths 0 … n - 1.
template <class A>
std::vector<A> firstElements(Stream<A> s, int n) {
  std::vector<A> out;
  for (int i = 0; i < n; ++i) {
    // Each pass demands one level, takes its element and moves on to the rest. After the last
    // element the rest is taken but its out() is not called, and an n of zero or less demands
    // nothing.
    out.push_back(s.out().second);
    s = s.out().first;
  }
  return out;
}

// from, from + 1, …, each level built when first demanded.
Stream<Int> naturalsFrom(Int from) {
  // The recursive call sits inside the deferred lambda, so it runs only when this level is
  // demanded; called directly it would never return. The start value is captured by copy because
  // this frame is gone by then.
  return deferredLayer<Pair_<>, Int>([from] { return std::pair(naturalsFrom(from + 1), from); });
}

// f(0), f(1), …
template <class F>
Stream<platform::ResultOf<F, Int>> tabulate(F f, Int from = 0) {
  using A = platform::ResultOf<F, Int>;
  // Demanding a level calls f for that index alone, since the inner tabulate only sets up the next
  // deferred level.
  return deferredLayer<Pair_<>, A>([f, from] { return std::pair(tabulate(f, from + 1), f(from)); });
}

using StreamApplicative = platform::Applicative<Fix_<Pair_<>>>;

TEST(FixOverPairs, PureHoldsItsValueAtEveryDepthInDistinctLevels) {
  const Stream<Int> ones = StreamApplicative::pure(Int(1));
  // The parentheses matter: this is ten ones, not the two elements 10 and 1.
  EXPECT_EQ(firstElements(ones, 10), std::vector<Int>(10, 1));
  // Each level is made once, on first demand, and is a value of its own (no cycle).
  const Stream<Int>& second = ones.out().first;
  // A stream whose rest pointed back to itself would show the same elements, so only comparing
  // identities can tell the two apart.
  EXPECT_TRUE(ptrEq(second, ones.out().first));
  EXPECT_FALSE(ptrEq(second, ones));
  EXPECT_FALSE(ptrEq(second.out().first, second));
}

TEST(FixOverPairs, MapAndApplyGoLevelByLevel) {
  const auto increment = [](Int x) { return x + 1; };
  // Mapping an endless stream returns because just the ten levels read here are built: 0 to 9
  // become 1 to 10.
  EXPECT_EQ(firstElements(platform::fmap(increment, naturalsFrom(0)), 10), (std::vector<Int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(firstElements(platform::replace(Int(4), naturalsFrom(0)), 3), (std::vector<Int>{4, 4, 4}));

  using Fn = std::function<Int(Int)>;
  // Even positions add one and odd positions double. The explicit return type is needed because
  // the two lambdas have different types.
  const Stream<Fn> functions = tabulate([](Int i) -> Fn {
    if (i % 2 == 0) return [](Int x) { return x + 1; };
    return [](Int x) { return x * 2; };
  });
  const Stream<Int> tens = tabulate([](Int i) { return 10 * (i + 1); });
  // Functions meet values position by position, not in every combination: 10 + 1 = 11, 20 * 2 =
  // 40, 30 + 1 = 31, 40 * 2 = 80.
  EXPECT_EQ(firstElements(StreamApplicative::ap(functions, tens), 10),
            (std::vector<Int>{11, 40, 31, 80, 51, 120, 71, 160, 91, 200}));
  // Subtraction shows the argument order as well: 10 - 0, 20 - 1, 30 - 2, 40 - 3.
  EXPECT_EQ(firstElements(StreamApplicative::liftA2(std::minus<>(), tens, naturalsFrom(0)), 4),
            (std::vector<Int>{10, 19, 28, 37}));
  EXPECT_EQ(firstElements(StreamApplicative::then(naturalsFrom(0), tens), 3), (std::vector<Int>{10, 20, 30}));
  EXPECT_EQ(firstElements(StreamApplicative::before(naturalsFrom(0), tens), 3), (std::vector<Int>{0, 1, 2}));
}

TEST(FixOverPairs, AnEndlessValuePrintsEveryBeginning) {
  const Stream<Int> ones = StreamApplicative::pure(Int(1));
  // The rest is printed before the element, so the text opens level after level and never reaches
  // a 1. One opening, "In {out = (", takes 11 characters, so 40 characters are three openings and
  // seven more.
  const std::string prefix = platform::showPrefix(40, ones);
  EXPECT_EQ(prefix, std::string("In {out = (In {out = (In {out = (In {out").substr(0, 40));
  EXPECT_EQ(platform::showPrefix(2000, ones).size(), 2000u);
}

// Operations evaluate nothing of their argument until their result is demanded.
TEST(FixOverPairs, OperationsDemandNothingAhead) {
  // Demanding this stream's first layer throws. The lambda must state its return type, because a
  // body that only throws would be deduced as void.
  const Stream<Int> broken(Lazy<std::pair<Stream<Int>, Int>>::defer([]() -> std::pair<Stream<Int>, Int> {
    throw platform::ErrorCall("demanded");
  }));
  // These two lines run outside errorText, so an operation that looked at its argument early would
  // throw here and fail the test.
  const Stream<Int> mapped = platform::fmap([](Int x) { return x + 1; }, broken);
  const Stream<Int> applied = StreamApplicative::liftA2(std::plus<>(), broken, naturalsFrom(0));
  EXPECT_EQ(errorText([&] { mapped.out(); }), "demanded");
  EXPECT_EQ(errorText([&] { applied.out(); }), "demanded");
}

// ---- Finite chains: Left is the rest, Right the element ----

using Chain = Fix<Either_<>, Int>;
using Layer = Either<Chain, Int>;

// `depth` levels, the last holding the element.
Chain chain(int depth, Int element) {
  // Built from the inside out: the element's layer first, then depth - 1 Left layers around it.
  // chain(3, 7) is Left (Left (Right 7)), and a depth below 1 still gives the single Right layer.
  Chain result = In<Either_<>>(Layer::right(element));
  for (int i = 1; i < depth; ++i) result = In<Either_<>>(Layer::left(result));
  return result;
}

TEST(FixOverEither, MapsFoldsAndTraversalsReachTheElement) {
  const Chain three = chain(3, 7);
  EXPECT_EQ(platform::fmap([](Int x) { return x + 1; }, three), chain(3, 8));
  // Left layers carry no element of their own, so a chain of three levels folds as a list of one.
  EXPECT_EQ(platform::toList(three), List<Int>::cons(7, List<Int>()));
  EXPECT_EQ(platform::length(three), 1);
  EXPECT_EQ(platform::sum(three), 7);
  EXPECT_EQ(platform::maximum(three), 7);

  // A single Nothing makes the whole traversal Nothing; otherwise the chain is rebuilt at the same
  // depth with the element doubled, 4 to 8.
  const auto notSeven = [](Int x) { return x == 7 ? Maybe<Int>() : Maybe<Int>(x * 2); };
  EXPECT_EQ(platform::traverse(notSeven, three), Maybe<Chain>());
  EXPECT_EQ(platform::traverse(notSeven, chain(3, 4)), Maybe<Chain>(chain(3, 8)));
  EXPECT_EQ(platform::sequenceA(platform::fmap([](Int x) { return Maybe<Int>(x); }, three)), Maybe<Chain>(three));
}

TEST(FixOverEither, EqualityAndOrderingDescendThroughTheLayers) {
  EXPECT_TRUE(chain(3, 7) == chain(3, 7));
  // The elements agree; the chains part at the second layer, where one has a Left and the other a
  // Right.
  EXPECT_TRUE(chain(3, 7) != chain(2, 7));
  EXPECT_EQ(platform::compare(chain(3, 7), chain(2, 7)), platform::Ordering::LT);  // a Left before a Right
  EXPECT_EQ(platform::compare(chain(2, 7), chain(2, 8)), platform::Ordering::LT);
  EXPECT_EQ(platform::Ord<Chain>::max(chain(2, 7), chain(2, 8)), chain(2, 8));

  // This relation accepts any two elements, so a false result can come only from a difference in
  // depth.
  const auto anything = [](Int, Int) { return true; };
  using Eq1 = platform::Eq1<Fix_<Either_<>>>;
  EXPECT_FALSE(Eq1::liftEq(anything, chain(3, 7), chain(2, 7)));
  EXPECT_TRUE(Eq1::liftEq(anything, chain(3, 7), chain(3, 9)));
  const auto reversed = [](Int a, Int b) { return platform::compare(b, a); };
  using Ord1 = platform::Ord1<Fix_<Either_<>>>;
  // The given comparison decides only between elements: 7 against 8 reversed is GT. In the next
  // line the layers differ first, so Left before Right gives LT and the reversal plays no part.
  EXPECT_EQ(Ord1::liftCompare(reversed, chain(2, 7), chain(2, 8)), platform::Ordering::GT);
  EXPECT_EQ(Ord1::liftCompare(reversed, chain(3, 7), chain(2, 8)), platform::Ordering::LT);
}

TEST(FixOverEither, TextsReadBackThroughBothReaders) {
  EXPECT_EQ(platform::show(chain(1, 7)), "In {out = Right 7}");
  const std::string two = "In {out = Left (In {out = Right 7})}";
  EXPECT_EQ(platform::show(chain(2, 7)), two);
  std::string out;
  // At precedence 11, that of a constructor's argument, the text gains parentheses. The printer
  // appends to out, so out starts empty.
  platform::showsPrec(11, chain(1, 7), out);
  EXPECT_EQ(out, "(In {out = Right 7})");

  std::string lifted;
  using Show1 = platform::Show1<Fix_<Either_<>>>;
  Show1::liftShowsPrec(platform::showsPrecOf<Int>, platform::showListOf<Int>, 11, chain(2, 7), lifted);
  EXPECT_EQ(lifted, "(" + two + ")");

  EXPECT_EQ(platform::read<Chain>(two), chain(2, 7));
  EXPECT_EQ(platform::read<Chain>("(" + two + ")"), chain(2, 7));
  // The rest under Left must itself be a chain starting with In, so a bare Right 7 there has no
  // reading.
  EXPECT_EQ(platform::readMaybe<Chain>("In {out = Left (Right 7)}"), Maybe<Chain>());
  using Read1 = platform::Read1<Fix_<Either_<>>>;
  const auto reader = Read1::liftReadPrec(platform::readPrecOf<Int>(), platform::readListPrecOf<Int>());
  // Each row holds a precedence, a text and the number of complete readings expected. The bare
  // form is accepted up to 10 and refused at 11, and a layer that is neither Left nor Right is
  // refused at any precedence tried.
  for (const auto& [precedence, text, readings] : std::vector<std::tuple<int, std::string, std::size_t>>{
           {0, two, 1}, {10, two, 1}, {11, two, 0}, {11, "(" + two + ")", 1}, {0, "In {out = 7}", 0}}) {
    SCOPED_TRACE(text);
    std::vector<Chain> whole;
    for (auto& [x, rest] : reader(precedence, text)) {
      // A reader may also return readings that leave text over; just those that used up the whole
      // text count.
      if (rest.empty()) whole.push_back(x);
    }
    // The fatal form ends the test on a wrong count, so whole[0] below is never read from an empty
    // vector.
    ASSERT_EQ(whole.size(), readings);
    if (readings == 1) {
      EXPECT_EQ(whole[0], chain(2, 7));
    }
  }
}

// A chain as long as memory allows is compared, printed, folded and freed without running out
// of stack.
TEST(FixOverEither, DeepChains) {
  const int depth = 100000;
  const Chain deep = chain(depth, 7);
  EXPECT_TRUE(deep == chain(depth, 7));
  EXPECT_EQ(platform::length(deep), 1);
  EXPECT_EQ(platform::showPrefix(20, deep), "In {out = Left (In {");
  // Each Left layer adds 16 characters before its rest and 2 after it, and the innermost "In {out
  // = Right 7}" is 18 as well, so the length is exactly 18 per level.
  EXPECT_EQ(platform::show(deep).size(), std::size_t(depth) * 18);
}

TEST(FixFamily, GenericAndTypeRepresentation) {
  using G = platform::Generic<Chain>;
  // The representation nests three wrappers, for the type, the constructor and the field; each
  // unM1 below steps one further in.
  const auto rep = G::from(chain(2, 7));
  EXPECT_EQ(G::to(rep), chain(2, 7));
  EXPECT_EQ(decltype(rep)::meta::datatypeName, "Fix");
  EXPECT_EQ(decltype(rep.unM1)::meta::conName, "In");
  EXPECT_EQ(decltype(rep.unM1.unM1)::meta::selName, "out");
  EXPECT_EQ(platform::typeRep<Chain>().tyCon().name(), "Fix");
  EXPECT_EQ(platform::typeRep<Chain>().tyCon().module(), "Data.Duomorph.Fix");
  EXPECT_EQ(platform::TypeRep(Data::Duomorph::detail::promotedConstructor<Chain>()).show(), "'In");
}

}  // namespace fix_test
