// Down, Complex, Solo, the monoid wrappers Alt and WrappedMonoid, and the Swap and Assoc records: their
// laws as properties, their order of effects and their printed forms.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "InterfacesTestSupport.hpp"
#include "platform/Monoids/Alt.hpp"
#include "platform/Interfaces/Assoc.hpp"
#include "platform/Numbers/Complex.hpp"
#include "platform/Monoids/Down.hpp"
#include "platform/Error.hpp"
#include "platform/Containers/Solo.hpp"
#include "platform/Interfaces/Swap.hpp"
#include "platform/Monoids/WrappedMonoid.hpp"
#include "testing/Laws.hpp"

namespace small_types_test {

using namespace platform;
using interfaces_test::affine;
using interfaces_test::any;
using interfaces_test::drawInt;

// Equal keys told apart by their tag; ordered by the key alone.
struct Keyed {
  int key;
  // Compared by == but ignored by the order. Two values with the same key can thus be unequal and
  // still tie, which lets a test see which one max or min returned.
  char tag;
  friend bool operator==(const Keyed&, const Keyed&) = default;
};

}  // namespace small_types_test

namespace platform {
// The specialisation has to stand in namespace platform, and before the first use of the order on
// Down<Keyed>, because a template cannot be specialised after it has been instantiated.
template <>
struct Ord<small_types_test::Keyed> : OrdDefaults<Ord<small_types_test::Keyed>, small_types_test::Keyed> {
  static Ordering compare(const small_types_test::Keyed& a, const small_types_test::Keyed& b) {
    // Leaving tag out is deliberate. Including it would remove the ties that the test of max and
    // min relies on.
    return compareValues(a.key, b.key);
  }
};
}  // namespace platform

namespace small_types_test {

using Fn = std::function<int(int)>;

// Returns the text of an ErrorCall, or "no error" if the action returns normally. A missing error
// therefore shows up as a mismatched message. Other exceptions pass through to the test.
std::string messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ErrorCall& e) {
    return e.what();
  }
  return "no error";
}

// An effect that logs: the applicative of pairs over the string monoid.
template <class A>
using Logged = std::pair<std::string, A>;

// ---- Down ----

RC_GTEST_PROP(Down, OrdersAsTheContentReversed, ()) {
  // The narrow range makes equal pairs frequent, so the tie cases of le, ge and == are tested as
  // well as the strict ones.
  const int x = drawInt(-3, 3), y = drawInt(-3, 3);
  const Down<int> dx{x}, dy{y};
  // Reversing means swapping the arguments, so equal contents still compare as equal. The named
  // comparisons and the operator are then checked one by one against the same rule.
  RC_ASSERT(compare(dx, dy) == compare(y, x));
  RC_ASSERT(Ord<Down<int>>::lt(dx, dy) == (y < x));
  RC_ASSERT(Ord<Down<int>>::le(dx, dy) == (y <= x));
  RC_ASSERT(Ord<Down<int>>::gt(dx, dy) == (y > x));
  RC_ASSERT(Ord<Down<int>>::ge(dx, dy) == (y >= x));
  RC_ASSERT((dx < dy) == (y < x));
  // The greater Down holds the smaller content. For x = 1 and y = 3, max returns the Down that
  // holds 1.
  RC_ASSERT(Ord<Down<int>>::max(dx, dy).getDown == std::min(x, y));
  RC_ASSERT(Ord<Down<int>>::min(dx, dy).getDown == std::max(x, y));
  RC_ASSERT((dx == dy) == (x == y));
}

TEST(Down, KeepsTheHostsTiesAndPrintedForm) {
  // Of two equal arguments max returns the second and min the first, as everywhere.
  const Down<Keyed> a{{1, 'a'}}, b{{1, 'b'}};
  // The keys tie, so the tag tells which argument came back. Passing the same arguments on to the
  // content's min would return 'a' here, so max cannot simply be that.
  EXPECT_EQ(Ord<Down<Keyed>>::max(a, b).getDown.tag, 'b');
  EXPECT_EQ(Ord<Down<Keyed>>::min(a, b).getDown.tag, 'a');
  // Without a tie the reversed order decides: key 0 beats key 1 although it is the first argument.
  EXPECT_EQ(Ord<Down<Keyed>>::max(Down<Keyed>{{0, 'x'}}, b).getDown.tag, 'x');
  EXPECT_EQ(Ord<Down<Keyed>>::compare(Down<Keyed>{{0, 'x'}}, b), Ordering::GT);

  EXPECT_EQ(show(Down<int>{1}), "Down 1");
  // A negative number is put in parentheses as a constructor argument, and so is the nested Just
  // in the next check.
  EXPECT_EQ(show(Down<int>{-1}), "Down (-1)");
  EXPECT_EQ(show(Just(Down<Maybe<int>>{Just(2)})), "Just (Down (Just 2))");
}

RC_GTEST_PROP(Down, FunctorApplicativeMonadLaws, ()) {
  using App = Applicative<Down_>;
  const Down<int> x{drawInt(-9, 9)};
  const int a = drawInt(-9, 9), b = drawInt(-9, 9);
  // f and g are drawn separately, so composing them in the wrong order can give a different
  // result.
  const Fn f = affine(drawInt(-3, 3), drawInt(-3, 3)), g = affine(drawInt(-3, 3), 1);
  const auto k = [&f](int v) { return Down<int>{f(v)}; };
  // Differs from k by using g and subtracting 1, so the associativity check chains two different
  // steps.
  const auto m = [&g](int v) { return Down<int>{g(v) - 1}; };
  RC_ASSERT(fmap([](int v) { return v; }, x) == x);
  RC_ASSERT(fmap([&](int v) { return g(f(v)); }, x) == fmap(g, fmap(f, x)));
  RC_ASSERT(App::liftA2(std::plus<int>(), App::pure(a), App::pure(b)) == App::pure(a + b));
  RC_ASSERT(App::ap(App::pure(f), x) == fmap(f, x));
  // The monad laws in turn: pure followed by k is just k, binding to a plain rewrap changes
  // nothing, and the grouping of two binds does not matter.
  RC_ASSERT(platform::bind(App::pure(a), k) == k(a));
  RC_ASSERT(platform::bind(x, [](int v) { return Down<int>{v}; }) == x);
  RC_ASSERT(platform::bind(platform::bind(x, k), m) == platform::bind(x, [&](int v) { return platform::bind(k(v), m); }));
}

// ---- Complex ----

RC_GTEST_PROP(Complex, FunctorFoldableTraversableLaws, ()) {
  const Complex<int> z{drawInt(-9, 9), drawInt(-9, 9)};
  const Fn f = affine(drawInt(-3, 3), drawInt(-3, 3)), g = affine(drawInt(-3, 3), 1);
  RC_ASSERT(fmap([](int v) { return v; }, z) == z);
  RC_ASSERT(fmap([&](int v) { return g(f(v)); }, z) == fmap(g, fmap(f, z)));
  // Names the parts directly. The two laws above would also hold for a map that left both parts
  // unchanged.
  RC_ASSERT(fmap(f, z) == (Complex<int>{f(z.realPart), f(z.imagPart)}));

  RC_ASSERT(toVector(toList(z)) == (std::vector<int>{z.realPart, z.imagPart}));
  RC_ASSERT(length(z) == 2);
  RC_ASSERT(!null(z));
  RC_ASSERT(sum(z) == z.realPart + z.imagPart);
  // Joining strings depends on order, so this fixes the real part first: 1 and 2 give "1;2;". The
  // sum above cannot tell the order.
  RC_ASSERT(foldMap([](int v) { return std::to_string(v) + ";"; }, z) ==
            std::to_string(z.realPart) + ";" + std::to_string(z.imagPart) + ";");

  // Identity, and naturality from Maybe to Either.
  RC_ASSERT(traverse([](int v) { return Identity<int>{v}; }, z) == Identity<Complex<int>>{z});
  // Fails on multiples of 3, zero and negative ones included. The draws can therefore make neither
  // part, one part or both fail: {1, 2} succeeds and {3, 4} does not.
  const auto partial = [&f](int v) { return v % 3 == 0 ? Maybe<int>() : Maybe<int>(f(v)); };
  const auto toEither = [](const Maybe<Complex<int>>& m) {
    return m ? Either<Unit, Complex<int>>::right(*m) : Either<Unit, Complex<int>>::left(unit);
  };
  const auto partialEither = [&partial](int v) {
    const Maybe<int> m = partial(v);
    return m ? Either<Unit, int>::right(*m) : Either<Unit, int>::left(unit);
  };
  // Translating the result of a Maybe traversal must equal traversing with the already translated
  // function. This ties the two applicatives together for success and failure alike.
  RC_ASSERT(toEither(traverse(partial, z)) == traverse(partialEither, z));
}

TEST(Complex, TraversesTheRealPartFirstAndStopsAfterAFailure) {
  const Complex<int> z{1, 2};
  const auto logged = [](int v) { return Logged<int>(std::to_string(v) + ";", v * 10); };
  // The log shows the order of effects and the value shows the mapping. Visiting the imaginary
  // part first would give "2;1;".
  EXPECT_EQ(traverse(logged, z), (Logged<Complex<int>>("1;2;", Complex<int>{10, 20})));

  std::vector<int> seen;
  const auto failing = [&seen](int v) {
    seen.push_back(v);
    return Either<std::string, int>::left("at " + std::to_string(v));
  };
  // The function fails for both parts, so "at 1" says that the first failure is the one reported.
  // seen adds that the second part was not visited at all.
  EXPECT_EQ(traverse(failing, z), (Either<std::string, Complex<int>>::left("at 1")));
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(sequenceA(Complex<Maybe<int>>{Just(1), Just(2)}), Just(Complex<int>{1, 2}));
}

// ---- Solo ----

TEST(Solo, MapsFoldsAndTraversesItsOneValue) {
  const Solo<int> one = MkSolo(4);
  EXPECT_EQ(one.getSolo, 4);
  EXPECT_EQ(fmap([](int v) { return std::to_string(v); }, one), MkSolo(std::string("4")));
  EXPECT_EQ(toVector(toList(one)), std::vector<int>{4});
  EXPECT_EQ(length(one), 1);
  // The value meets the starting value once: 4 * 10 + 3 is 43.
  EXPECT_EQ(foldr([](int v, Lazy<int> rest) { return v * 10 + rest.force(); }, 3, one), 43);
  EXPECT_EQ(foldMap([](int v) { return std::to_string(v) + ";"; }, one), "4;");
  // The effect and the new value come through separately: the log mentions the old 4 while the
  // result holds 5.
  EXPECT_EQ(traverse([](int v) { return Logged<int>("saw " + std::to_string(v), v + 1); }, one),
            (Logged<Solo<int>>("saw 4", MkSolo(5))));
  EXPECT_EQ(traverse([](int) { return Maybe<int>(); }, one), Maybe<Solo<int>>());
  EXPECT_EQ(sequenceA(MkSolo(Just(2))), Just(MkSolo(2)));
  EXPECT_LT(MkSolo(1), MkSolo(2));
  // Checked at compile time: the tag derived from the full type must be Solo_.
  static_assert(std::is_same_v<TagOf<Solo<int>>, Solo_>);
}

TEST(Complex, PrintsAsAnInfixConstructor) {
  // Each part is printed as an operand, so a negative one gets parentheses. The whole gets them
  // only as an argument, as after Just, and not inside a pair.
  EXPECT_EQ(show(Complex<double>{1.5, -2.0}), "1.5 :+ (-2.0)");
  EXPECT_EQ(show(Complex<int>{1, 2}), "1 :+ 2");
  EXPECT_EQ(show(Just(Complex<int>{1, 2})), "Just (1 :+ 2)");
  EXPECT_EQ(show(std::pair<Complex<int>, int>({0, -1}, 3)), "(0 :+ (-1),3)");
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN is unequal to itself, and the equality of Complex has to follow its parts in this, even
  // for two values written alike.
  EXPECT_NE((Complex<double>{nan, 1.0}), (Complex<double>{nan, 1.0}));
}

// ---- Alt and WrappedMonoid ----

// The monoid laws over three values; sconcat and mconcat of them as their appends in order.
template <class M>
void checkMonoidLaws(const M& x, const M& y, const M& z) {
  // Qualified because this wrapper has the same name as the shared helper and hides it from
  // ordinary lookup.
  testing_support::checkMonoidLaws(x, y, z, {y, z}, 3);
}

RC_GTEST_PROP(Alt, IsAMonoidUnderTheChoice, ()) {
  using MaybeAlt = Alt<Maybe_, int>;
  using ListAlt = Alt<List_, int>;
  // The laws are checked for two different choices, on Maybe and on List, so the wrapper is not
  // tied to a single host.
  checkMonoidLaws(MaybeAlt{any<Maybe<int>>()}, MaybeAlt{any<Maybe<int>>()}, MaybeAlt{any<Maybe<int>>()});
  checkMonoidLaws(ListAlt{any<List<int>>()}, ListAlt{any<List<int>>()}, ListAlt{any<List<int>>()});
  const Maybe<int> a = any<Maybe<int>>(), b = any<Maybe<int>>();
  // Appending wrapped values must be exactly the host's alt on the contents.
  RC_ASSERT(mappend(MaybeAlt{a}, MaybeAlt{b}).getAlt == alt(a, b));
}

RC_GTEST_PROP(WrappedMonoid, IsTheMonoidItWraps, ()) {
  using W = WrappedMonoid<std::string>;
  const std::string a = any<std::string>(), b = any<std::string>(), c = any<std::string>();
  checkMonoidLaws(W{a}, W{b}, W{c});
  RC_ASSERT(mappend(W{a}, W{b}).unwrapMonoid == a + b);
  // The empty value comes from the wrapped monoid. For Sum that is 0, whereas a string would give
  // an empty text.
  RC_ASSERT(mempty<WrappedMonoid<Sum<int>>>().unwrapMonoid.getSum == 0);
}

TEST(Alt, RecordsAreTheInnerOnesAndPrintsAsARecord) {
  const Alt<List_, int> xs{List<int>{1, 2, 3}};
  EXPECT_EQ(fmap([](int x) { return x * 2; }, xs).getAlt, (List<int>{2, 4, 6}));
  EXPECT_EQ(toList(xs), (List<int>{1, 2, 3}));
  EXPECT_EQ(length(xs), 3);
  EXPECT_EQ(maximum(xs), 3);
  EXPECT_EQ(traverse([](int x) { return Just(x + 1); }, xs), Just(Alt<List_, int>{List<int>{2, 3, 4}}));
  // One Nothing, from the element 2, makes the whole result Nothing, just as for the bare list.
  EXPECT_EQ(traverse([](int x) { return x == 2 ? Maybe<int>() : Just(x); }, xs), Nothing);
  // The comparison has its own parentheses because the macro would otherwise split it at the
  // commas in the template arguments.
  EXPECT_EQ((Alt<Maybe_, int>{Nothing} < Alt<Maybe_, int>{Just(0)}), true);

  EXPECT_EQ(show(Alt<Maybe_, int>{Just(1)}), "Alt {getAlt = Just 1}");
  EXPECT_EQ(show(Just(Alt<Maybe_, int>{Nothing})), "Just (Alt {getAlt = Nothing})");
  // The printed constructor is WrapMonoid, which differs from the C++ type name, and the string
  // inside keeps its quotes.
  EXPECT_EQ(show(WrappedMonoid<std::string>{"ab"}), "WrapMonoid {unwrapMonoid = \"ab\"}");
}

TEST(Alt, RepeatsAsAMonoidAndWrappedMonoidAsASemigroup) {
  // For lists the choice is concatenation, so three repeats of two elements give six.
  EXPECT_EQ(stimes(3, Alt<List_, int>{List<int>{1, 2}}).getAlt, (List<int>{1, 2, 1, 2, 1, 2}));
  // Zero repeats give the empty choice, Nothing, even though the operand holds a value.
  EXPECT_EQ(stimes(0, Alt<Maybe_, int>{Just(1)}).getAlt, Nothing);
  EXPECT_EQ(stimes(3, WrappedMonoid<std::string>{"ab"}).unwrapMonoid, "ababab");
  // The two wrappers accept different ranges. Alt allows zero, as shown above, and rejects
  // negative counts, while WrappedMonoid already rejects zero. Their messages differ as well.
  const struct {
    std::function<void()> action;
    const char* message;
  } cases[] = {
      {[] { stimes(-1, Alt<Maybe_, int>{Just(1)}); }, "stimesMonoid: negative multiplier"},
      {[] { stimes(0, WrappedMonoid<std::string>{"ab"}); }, "stimes: positive multiplier expected"},
  };
  for (const auto& c : cases) EXPECT_EQ(messageOf(c.action), c.message);
}

// ---- Swap and Assoc ----

RC_GTEST_PROP(SwapAndAssoc, RoundTrip, ()) {
  using E = Either<int, std::string>;
  const auto pair = any<std::pair<std::string, int>>();
  const E either = any<E>();
  RC_ASSERT(platform::swap(platform::swap(pair)) == pair);
  RC_ASSERT(platform::swap(pair) == std::make_pair(pair.second, pair.first));
  RC_ASSERT(platform::swap(platform::swap(either)) == either);
  // The round trip alone does not show where a value goes in between, so this checks that a swap
  // moves it to the other side.
  RC_ASSERT(platform::swap(either).isLeft() == either.isRight());

  using Nested = std::pair<std::pair<int, std::string>, int>;
  const Nested nested({drawInt(-9, 9), any<std::string>()}, drawInt(-9, 9));
  RC_ASSERT(unassoc(assoc(nested)) == nested);
  // Spells out the regrouping: ((a, b), c) becomes (a, (b, c)), with the order of the values kept.
  RC_ASSERT(assoc(nested) == std::make_pair(nested.first.first, std::make_pair(nested.first.second, nested.second)));

  using Left = Either<Either<int, std::string>, bool>;
  using Right = Either<int, Either<std::string, bool>>;
  // Picks one of the three places a value can occupy in the nested Either, so that each can come
  // up. The conditional below draws a value just for the chosen one.
  const int which = drawInt(0, 2);
  const Left left = which == 0   ? Left::left(Either<int, std::string>::left(drawInt(-9, 9)))
                    : which == 1 ? Left::left(Either<int, std::string>::right(any<std::string>()))
                                 : Left::right(drawInt(0, 1) == 1);
  RC_ASSERT(unassoc(assoc(left)) == left);
  // Derived from left, so the round trip in the other direction also covers whichever place was
  // chosen.
  const Right right = assoc(left);
  RC_ASSERT(assoc(unassoc(right)) == right);
}

TEST(SwapAndAssoc, MoveEachAlternativeWhereTheHostDoes) {
  using Left = Either<Either<int, std::string>, bool>;
  using Right = Either<int, Either<std::string, bool>>;
  EXPECT_EQ(assoc(Left::left(Either<int, std::string>::left(1))), Right::left(1));
  // The middle alternative is the one that changes its outer side: left of right becomes right of
  // left. The outer two keep theirs.
  EXPECT_EQ(assoc(Left::left(Either<int, std::string>::right("b"))), Right::right(Either<std::string, bool>::left("b")));
  EXPECT_EQ(assoc(Left::right(true)), Right::right(Either<std::string, bool>::right(true)));
  EXPECT_EQ((platform::swap(Either<int, std::string>::left(1))), (Either<std::string, int>::right(1)));
  // Three different types, so a value that ended up in the wrong place would not compile.
  EXPECT_EQ(unassoc(std::make_pair(1, std::make_pair('b', 3.0))), std::make_pair(std::make_pair(1, 'b'), 3.0));
}

}  // namespace small_types_test
