// Biap: component-wise arithmetic and monoids, everything else passed through.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Data/Duomorph/Biap.hpp"
#include "Helpers.hpp"
#include "platform/Error.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "testing/Errors.hpp"

namespace biap_test {

using duomorph_test::listOf;
using platform::Int;
using platform::Lazy;
using platform::List;
using platform::List_;
using platform::Maybe;
using platform::Pair_;
using testing_support::errorText;

// A number whose `-` must never be called and whose `negate` fails on positive values.
struct Careful {
  Int value;
  friend bool operator==(const Careful&, const Careful&) = default;
};

// A two-parameter type whose values are lists of the last parameter (the first is Unit), so
// that the records over the last parameter pass through to the list's own.
struct ListOf_ {
  // The first parameter is dropped and arg1 always answers Unit. Aliases over this type therefore
  // use Unit in that place, so that taking a value's type apart gives back the type it was built
  // from.
  template <class A, class B>
  using apply = List<B>;
  template <class FAB>
  using arg1 = platform::Unit;
  template <class FAB>
  using arg2 = platform::ElementOf<FAB>;
};

// A two-parameter type whose values are orderings whatever the parameters: its Enum passes
// through.
struct Orderings_ {
  // An ordering does not show which parameters it was built with, so there is no arg1 or arg2
  // here, and the tests use this type only for its enumeration.
  template <class A, class B>
  using apply = platform::Ordering;
};

}  // namespace biap_test

// A specialisation has to stand in a namespace that encloses platform, which is why biap_test is
// closed and reopened around it. It also has to come before the first use of arithmetic on
// Careful.
template <>
struct platform::Num<biap_test::Careful> {
  static biap_test::Careful add(const biap_test::Careful& a, const biap_test::Careful& b) { return {a.value + b.value}; }
  // Throws with its own text, so a difference that came through here could be told apart from one
  // that failed in negate.
  static biap_test::Careful sub(const biap_test::Careful&, const biap_test::Careful&) { throw platform::ErrorCall("Careful: - called"); }
  static biap_test::Careful mul(const biap_test::Careful& a, const biap_test::Careful& b) { return {a.value * b.value}; }
  static biap_test::Careful negate(const biap_test::Careful& a) {
    // Zero and negative values pass, so subtraction still works when the second operand is not
    // positive.
    if (a.value > 0) throw platform::ErrorCall("Careful: negate of a positive value");
    return {-a.value};
  }
  static biap_test::Careful abs(const biap_test::Careful& a) { return {a.value < 0 ? -a.value : a.value}; }
  static biap_test::Careful signum(const biap_test::Careful& a) { return {a.value < 0 ? -1 : a.value > 0 ? 1 : 0}; }
  static biap_test::Careful fromInteger(const platform::Integer& n) { return {static_cast<Int>(n.get_si())}; }
};

namespace biap_test {

namespace Bia = Data::Duomorph::Biapplicative;
using Data::Duomorph::Biap::Biap;
using Data::Duomorph::Biap::Biap_;

using BP = Biap<Pair_<>, Int, Int>;
using Eq1P = platform::Eq1<Biap_<Pair_<>, Int>>;
using Ord1P = platform::Ord1<Biap_<Pair_<>, Int>>;
using BiapOfList_ = Biap_<ListOf_, platform::Unit>;
using ApplicativeL = platform::Applicative<BiapOfList_>;
using MonadL = platform::Monad<BiapOfList_>;
using AlternativeL = platform::Alternative<BiapOfList_>;
using MonadPlusL = platform::MonadPlus<BiapOfList_>;
using MonadFailL = platform::MonadFail<BiapOfList_>;
// The outer braces make the Biap and the inner ones the pair inside it.
BP biap(Int a, Int b) { return {{a, b}}; }

TEST(Biap, ArithmeticIsComponentWise) {
  using Num = platform::Num<BP>;
  EXPECT_EQ(Num::add(biap(1, 2), biap(10, 20)), biap(11, 22));
  EXPECT_EQ(Num::mul(biap(2, 3), biap(10, 20)), biap(20, 60));
  EXPECT_EQ(Num::sub(biap(1, 2), biap(10, 20)), biap(-9, -18));
  EXPECT_EQ(Num::negate(biap(1, -2)), biap(-1, 2));
  EXPECT_EQ(Num::abs(biap(-1, 2)), biap(1, 2));
  EXPECT_EQ(Num::signum(biap(-5, 0)), biap(-1, 0));
  // One literal fills both components.
  EXPECT_EQ(Num::fromInteger(platform::Integer(3)), biap(3, 3));

  using BB = Biap<Pair_<>, bool, Int>;
  // Each component takes the bound of its own type: false for bool and the smallest Int for the
  // number.
  EXPECT_EQ(platform::Bounded<BB>::minBound(), (BB{{false, std::numeric_limits<Int>::min()}}));
  EXPECT_EQ(platform::Bounded<BB>::maxBound(), (BB{{true, std::numeric_limits<Int>::max()}}));
  using BO = Biap<Pair_<>, platform::Ordering, char32_t>;
  // The upper bound of a character is the last Unicode code point, not the largest number that
  // char32_t can hold.
  EXPECT_EQ(platform::Bounded<BO>::maxBound(), (BO{{platform::Ordering::GT, U'\U0010FFFF'}}));
}

// x - y is x + negate y: the components' own - is never called, so a component whose negate
// fails makes the difference fail even where the difference itself exists.
TEST(Biap, SubtractionAddsTheNegation) {
  using BC = Biap<Pair_<>, Careful, Int>;
  using Num = platform::Num<BC>;
  // 5 - 3 would be 2, but 3 has to be negated first and that throws. The expected text shows that
  // negate failed and that the component's own subtraction was not reached.
  EXPECT_EQ(errorText([] { Num::sub(BC{{Careful{5}, 1}}, BC{{Careful{3}, 1}}); }), "Careful: negate of a positive value");
  // Negating -3 gives 3 and 5 + 3 is 8, while the plain Int component gives 1 + -1 = 0.
  EXPECT_EQ(Num::sub(BC{{Careful{5}, 1}}, BC{{Careful{-3}, 1}}), (BC{{Careful{8}, 0}}));
}

TEST(Biap, SemigroupAndMonoidCombineTheComponents) {
  using BS = Biap<Pair_<>, std::string, List<Int>>;
  // The third value has an empty list, so it shows in the text of a combination but not in the
  // list.
  const BS x{{"a", listOf<Int>({1})}}, y{{"b", listOf<Int>({2})}}, z{{"c", List<Int>()}};
  EXPECT_EQ(platform::Semigroup<BS>::append(x, y), (BS{{"ab", listOf<Int>({1, 2})}}));
  // A non-empty list of one element combines to that element.
  EXPECT_EQ(platform::Semigroup<BS>::sconcat(platform::NonEmpty<BS>{x, List<BS>()}), x);
  EXPECT_EQ(platform::Semigroup<BS>::sconcat(platform::NonEmpty<BS>{x, listOf<BS>({y, z})}),
            (BS{{"abc", listOf<Int>({1, 2})}}));
  EXPECT_EQ(platform::Semigroup<BS>::stimes(3, y), (BS{{"bbb", listOf<Int>({2, 2, 2})}}));
  using Monoid = platform::Monoid<BS>;
  EXPECT_EQ(Monoid::mempty(), (BS{{"", List<Int>()}}));
  // Combining no values at all has to give the neutral element.
  EXPECT_EQ(Monoid::mconcat(List<BS>()), Monoid::mempty());
  EXPECT_EQ(Monoid::mconcat(listOf<BS>({x, y, z})), (BS{{"abc", listOf<Int>({1, 2})}}));
  // The operands are swapped here, so "ca" shows that the left one comes first.
  EXPECT_EQ(Monoid::mappend(z, x), (BS{{"ca", listOf<Int>({1})}}));
}

TEST(Biap, EqualityOrderingAndEnumerationAreTheWrappedValues) {
  EXPECT_TRUE(biap(1, 2) == biap(1, 2));
  EXPECT_TRUE(biap(1, 2) != biap(2, 1));
  // Pairs compare from the left: the first components are equal, so 2 against 3 decides.
  EXPECT_EQ(platform::compare(biap(1, 2), biap(1, 3)), platform::Ordering::LT);
  EXPECT_EQ(platform::Ord<BP>::max(biap(1, 2), biap(1, 3)), biap(1, 3));

  using BO = Biap<Orderings_, Int, Int>;
  using Enum = platform::Enum<BO>;
  // The wrapped value is a single ordering, not a pair, although two Int parameters are named.
  const BO lt{platform::Ordering::LT}, eq{platform::Ordering::EQ}, gt{platform::Ordering::GT};
  EXPECT_EQ(Enum::succ(lt), eq);
  EXPECT_EQ(Enum::pred(gt), eq);
  // Positions count from zero in the order LT, EQ, GT, so GT is 2 and toEnum of 0 is LT.
  EXPECT_EQ(Enum::fromEnum(gt), 2);
  EXPECT_EQ(Enum::toEnum(0), lt);
  // The enumeration stops at the last constructor rather than failing there.
  EXPECT_EQ(Enum::enumFrom(eq), listOf<BO>({eq, gt}));
  EXPECT_EQ(Enum::enumFromThenTo(lt, eq, gt), listOf<BO>({lt, eq, gt}));
  // GT has no successor, and the wrapper must report that in the very words of the ordering's own
  // record.
  EXPECT_EQ(errorText([&] { Enum::succ(gt); }), errorText([] { platform::Enum<platform::Ordering>::succ(platform::Ordering::GT); }));

  // The lifted comparisons are the wrapped type's, unchanged.
  const auto anything = [](const auto&, const auto&) { return true; };
  // liftEq replaces the comparison of the last parameter only. 2 and 5 therefore count as equal,
  // but the first components still have to match, so 1 against 7 in the next check is false.
  EXPECT_TRUE(Eq1P::liftEq(anything, biap(1, 2), biap(1, 5)));
  EXPECT_FALSE(Eq1P::liftEq(anything, biap(1, 2), biap(7, 2)));
  // With both comparisons replaced, no component can differ any more.
  EXPECT_TRUE(platform::Eq2<Biap_<Pair_<>>>::liftEq2(anything, anything, biap(1, 2), biap(7, 5)));
  const auto reversed = [](Int a, Int b) { return platform::compare(b, a); };
  // The first components are equal, so the reversed comparison of 2 and 3 decides and turns LT
  // into GT.
  EXPECT_EQ(Ord1P::liftCompare(reversed, biap(1, 2), biap(1, 3)), platform::Ordering::GT);
  // The first components already give GT when reversed. The second ones would give LT, so the
  // result also shows that the first has precedence.
  EXPECT_EQ(platform::Ord2<Biap_<Pair_<>>>::liftCompare2(reversed, reversed, biap(1, 2), biap(2, 0)), platform::Ordering::GT);
  // Checked by the compiler: the lifted showing and reading records must not exist for this
  // wrapper.
  static_assert(!platform::IsShow1<Biap_<Pair_<>, Int>> && !platform::IsShow2<Biap_<Pair_<>>>);
  static_assert(!platform::IsRead1<Biap_<Pair_<>, Int>> && !platform::IsRead2<Biap_<Pair_<>>>);
}

TEST(Biap, OneParameterRecordsPassThrough) {
  using BL = Biap<ListOf_, platform::Unit, Int>;
  const BL xs{listOf<Int>({1, 2, 3})}, none{List<Int>()};
  const auto increment = [](Int x) { return x + 1; };
  EXPECT_EQ(platform::fmap(increment, xs), BL{listOf<Int>({2, 3, 4})});
  EXPECT_EQ(ApplicativeL::pure(Int(4)), BL{listOf<Int>({4})});
  // The left list varies slowest: 1 meets 10 and 20 before 2 does.
  EXPECT_EQ(ApplicativeL::liftA2(std::plus<>(), xs, BL{listOf<Int>({10, 20})}),
            BL{listOf<Int>({11, 21, 12, 22, 13, 23})});
  // Each element is replaced by a list and the lists are joined in order.
  EXPECT_EQ(MonadL::bind(xs, [](Int x) { return BL{listOf<Int>({x, x})}; }),
            BL{listOf<Int>({1, 1, 2, 2, 3, 3})});
  EXPECT_EQ(AlternativeL::alt(none, Lazy<BL>(xs)), xs);
  EXPECT_EQ(AlternativeL::empty<Int>(), none);
  EXPECT_EQ(MonadPlusL::mplus(xs, Lazy<BL>(xs)), BL{listOf<Int>({1, 2, 3, 1, 2, 3})});
  EXPECT_EQ(MonadPlusL::mzero<Int>(), none);
  EXPECT_EQ(MonadFailL::fail<Int>("no"), none);
  // alt leaves its second operand unforced where the list's own does.
  const Lazy<BL> failing = Lazy<BL>::defer([]() -> BL { throw platform::ErrorCall("forced"); });
  // The first list is not empty, so reading the head needs nothing from the second operand.
  // Forcing that operand would throw and fail the test.
  EXPECT_EQ(platform::toList(AlternativeL::alt(xs, failing)).head(), 1);

  // Every fold is the list's own, with the list's own failure texts.
  EXPECT_EQ(platform::sum(xs), 6);
  EXPECT_EQ(platform::length(xs), 3);
  EXPECT_EQ(platform::maximum(xs), 3);
  // A right fold computes 1 - (2 - (3 - 0)) = 2, whereas a left fold would give -6.
  EXPECT_EQ(platform::foldr([](Int x, Lazy<Int> rest) { return x - rest.force(); }, Int(0), xs), 2);
  // Each pair runs the same fold on an empty wrapper and on an empty plain list.
  for (const auto& [ours, lists] : std::vector<std::pair<std::function<void()>, std::function<void()>>>{
           {[&] { platform::maximum(none); }, [] { platform::maximum(List<Int>()); }},
           {[&] { platform::foldr1([](Int a, Lazy<Int>) { return a; }, none); },
            [] { platform::foldr1([](Int a, Lazy<Int>) { return a; }, List<Int>()); }},
       }) {
    EXPECT_EQ(errorText(ours), errorText(lists));
    // Two runs that both succeed would also give equal texts, so this makes sure that an error
    // really occurred.
    EXPECT_NE(errorText(ours), "no error");
  }

  // Over Either: the failure is Left of the message, and a Left decides a combination alone.
  using BE = Biap<platform::Either_<>, std::string, Int>;
  using EitherApplicative = platform::Applicative<Biap_<platform::Either_<>, std::string>>;
  using EitherMonadFail = platform::MonadFail<Biap_<platform::Either_<>, std::string>>;
  const BE failed = EitherMonadFail::fail<Int>("no parse");
  const BE expectedFailure{platform::Either<std::string, Int>::left("no parse")};
  EXPECT_EQ(failed, expectedFailure);
  // A Left settles the result before the other operand is looked at, while a Right needs it.
  EXPECT_TRUE(EitherApplicative::decidesAlone(failed));
  EXPECT_FALSE(EitherApplicative::decidesAlone(EitherApplicative::pure(Int(1))));
  const Lazy<BE> unforced = Lazy<BE>::defer([]() -> BE { throw platform::ErrorCall("forced"); });
  // The second operand throws when forced, so getting the Left back shows that it was left alone.
  EXPECT_EQ(EitherApplicative::liftA2Lazy(std::plus<>(), failed, unforced), failed);

  const auto positive = [](Int x) { return x > 0 ? Maybe<Int>(x) : Maybe<Int>(); };
  EXPECT_EQ(platform::traverse(positive, xs), Maybe<BL>(xs));
  // A single rejected element makes the whole traversal Nothing: 1 passes but 0 is not positive.
  EXPECT_EQ(platform::traverse(positive, BL{listOf<Int>({1, 0})}), Maybe<BL>());
}

TEST(Biap, TwoParameterRecordsPassThrough) {
  const auto increment = [](Int x) { return x + 1; };
  const auto twice = [](Int x) { return x * 2; };
  EXPECT_EQ(platform::bimap(increment, twice, biap(1, 2)), biap(2, 4));
  EXPECT_EQ(platform::first(increment, biap(1, 2)), biap(2, 2));
  EXPECT_EQ(platform::second(twice, biap(1, 2)), biap(1, 4));
  // The first component gives "1" and the second "-2", joined in that order.
  EXPECT_EQ(platform::bifoldMap([](Int x) { return std::to_string(x); }, [](Int x) { return std::to_string(-x); }, biap(1, 2)),
            "1-2");
  EXPECT_EQ(Bia::bipure<Biap_<Pair_<>>>(Int(1), Int(2)), biap(1, 2));
  // Each component has its own operator: 1 + 10 = 11 and 2 - 20 = -18.
  EXPECT_EQ(Bia::biliftA2(std::plus<>(), std::minus<>(), biap(1, 2), biap(10, 20)), biap(11, -18));
  EXPECT_EQ(Bia::bithen(biap(1, 2), biap(3, 4)), biap(3, 4));
  const auto positive = [](Int x) { return x > 0 ? Maybe<Int>(x) : Maybe<Int>(); };
  EXPECT_EQ(platform::bitraverse(positive, positive, biap(1, 2)), Maybe<BP>(biap(1, 2)));
  // The first component succeeds, yet the failure of the second decides for the pair.
  EXPECT_EQ(platform::bitraverse(positive, positive, biap(1, 0)), Maybe<BP>());
}

TEST(BiapFamily, TextsGenericAndTypeRepresentation) {
  EXPECT_EQ(platform::show(biap(1, 2)), "Biap {getBiap = (1,2)}");
  std::string out;
  // 11 is one above the precedence of function application, the level at which derived Haskell
  // output puts a record in parentheses.
  platform::showsPrec(11, biap(1, 2), out);
  EXPECT_EQ(out, "(Biap {getBiap = (1,2)})");
  // Extra spaces between the tokens are accepted, but the field name and braces are required, as
  // the next check shows.
  EXPECT_EQ(platform::read<BP>(" Biap { getBiap = ( 1 , 2 ) } "), biap(1, 2));
  EXPECT_EQ(platform::readMaybe<BP>("Biap (1,2)"), Maybe<BP>());

  using G1 = platform::Generic1<Biap_<Pair_<>, Int>>;
  // Converting to the generic form and back must return the same value, here over the last
  // parameter and below over the whole type.
  EXPECT_EQ(G1::to1(G1::from1(biap(1, 2))), biap(1, 2));
  EXPECT_EQ(platform::Generic<BP>::to(platform::Generic<BP>::from(biap(1, 2))), biap(1, 2));
  EXPECT_EQ(platform::typeRep<BP>().tyCon().module(), "Data.Duomorph.Biap");
  // The leading tick marks the data constructor promoted to a type, which sets it apart from the
  // type of the same name.
  EXPECT_EQ(platform::TypeRep(Data::Duomorph::detail::promotedConstructor<BP>()).show(), "'Biap");
}

}  // namespace biap_test
