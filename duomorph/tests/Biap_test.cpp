// Biap (component-wise arithmetic and monoids, everything else passed through) and Clown.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Data/Duomorph/Biap.hpp"
#include "Data/Duomorph/Clown.hpp"
#include "Helpers.hpp"
#include "platform/Error.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "testing/Errors.hpp"

namespace biap_clown_test {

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
  template <class A, class B>
  using apply = platform::Ordering;
};

}  // namespace biap_clown_test

template <>
struct platform::Num<biap_clown_test::Careful> {
  static biap_clown_test::Careful add(const biap_clown_test::Careful& a, const biap_clown_test::Careful& b) { return {a.value + b.value}; }
  static biap_clown_test::Careful sub(const biap_clown_test::Careful&, const biap_clown_test::Careful&) { throw platform::ErrorCall("Careful: - called"); }
  static biap_clown_test::Careful mul(const biap_clown_test::Careful& a, const biap_clown_test::Careful& b) { return {a.value * b.value}; }
  static biap_clown_test::Careful negate(const biap_clown_test::Careful& a) {
    if (a.value > 0) throw platform::ErrorCall("Careful: negate of a positive value");
    return {-a.value};
  }
  static biap_clown_test::Careful abs(const biap_clown_test::Careful& a) { return {a.value < 0 ? -a.value : a.value}; }
  static biap_clown_test::Careful signum(const biap_clown_test::Careful& a) { return {a.value < 0 ? -1 : a.value > 0 ? 1 : 0}; }
  static biap_clown_test::Careful fromInteger(const platform::Integer& n) { return {static_cast<Int>(n.get_si())}; }
};

namespace biap_clown_test {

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
BP biap(Int a, Int b) { return {{a, b}}; }

TEST(Biap, ArithmeticIsComponentWise) {
  using Num = platform::Num<BP>;
  EXPECT_EQ(Num::add(biap(1, 2), biap(10, 20)), biap(11, 22));
  EXPECT_EQ(Num::mul(biap(2, 3), biap(10, 20)), biap(20, 60));
  EXPECT_EQ(Num::sub(biap(1, 2), biap(10, 20)), biap(-9, -18));
  EXPECT_EQ(Num::negate(biap(1, -2)), biap(-1, 2));
  EXPECT_EQ(Num::abs(biap(-1, 2)), biap(1, 2));
  EXPECT_EQ(Num::signum(biap(-5, 0)), biap(-1, 0));
  EXPECT_EQ(Num::fromInteger(platform::Integer(3)), biap(3, 3));

  using BB = Biap<Pair_<>, bool, Int>;
  EXPECT_EQ(platform::Bounded<BB>::minBound(), (BB{{false, std::numeric_limits<Int>::min()}}));
  EXPECT_EQ(platform::Bounded<BB>::maxBound(), (BB{{true, std::numeric_limits<Int>::max()}}));
  using BO = Biap<Pair_<>, platform::Ordering, char32_t>;
  EXPECT_EQ(platform::Bounded<BO>::maxBound(), (BO{{platform::Ordering::GT, U'\U0010FFFF'}}));
}

// x - y is x + negate y: the components' own - is never called, so a component whose negate
// fails makes the difference fail even where the difference itself exists.
TEST(Biap, SubtractionAddsTheNegation) {
  using BC = Biap<Pair_<>, Careful, Int>;
  using Num = platform::Num<BC>;
  EXPECT_EQ(errorText([] { Num::sub(BC{{Careful{5}, 1}}, BC{{Careful{3}, 1}}); }), "Careful: negate of a positive value");
  EXPECT_EQ(Num::sub(BC{{Careful{5}, 1}}, BC{{Careful{-3}, 1}}), (BC{{Careful{8}, 0}}));
}

TEST(Biap, SemigroupAndMonoidCombineTheComponents) {
  using BS = Biap<Pair_<>, std::string, List<Int>>;
  const BS x{{"a", listOf<Int>({1})}}, y{{"b", listOf<Int>({2})}}, z{{"c", List<Int>()}};
  EXPECT_EQ(platform::Semigroup<BS>::append(x, y), (BS{{"ab", listOf<Int>({1, 2})}}));
  EXPECT_EQ(platform::Semigroup<BS>::sconcat(platform::NonEmpty<BS>{x, List<BS>()}), x);
  EXPECT_EQ(platform::Semigroup<BS>::sconcat(platform::NonEmpty<BS>{x, listOf<BS>({y, z})}),
            (BS{{"abc", listOf<Int>({1, 2})}}));
  EXPECT_EQ(platform::Semigroup<BS>::stimes(3, y), (BS{{"bbb", listOf<Int>({2, 2, 2})}}));
  using Monoid = platform::Monoid<BS>;
  EXPECT_EQ(Monoid::mempty(), (BS{{"", List<Int>()}}));
  EXPECT_EQ(Monoid::mconcat(List<BS>()), Monoid::mempty());
  EXPECT_EQ(Monoid::mconcat(listOf<BS>({x, y, z})), (BS{{"abc", listOf<Int>({1, 2})}}));
  EXPECT_EQ(Monoid::mappend(z, x), (BS{{"ca", listOf<Int>({1})}}));
}

TEST(Biap, EqualityOrderingAndEnumerationAreTheWrappedValues) {
  EXPECT_TRUE(biap(1, 2) == biap(1, 2));
  EXPECT_TRUE(biap(1, 2) != biap(2, 1));
  EXPECT_EQ(platform::compare(biap(1, 2), biap(1, 3)), platform::Ordering::LT);
  EXPECT_EQ(platform::Ord<BP>::max(biap(1, 2), biap(1, 3)), biap(1, 3));

  using BO = Biap<Orderings_, Int, Int>;
  using Enum = platform::Enum<BO>;
  const BO lt{platform::Ordering::LT}, eq{platform::Ordering::EQ}, gt{platform::Ordering::GT};
  EXPECT_EQ(Enum::succ(lt), eq);
  EXPECT_EQ(Enum::pred(gt), eq);
  EXPECT_EQ(Enum::fromEnum(gt), 2);
  EXPECT_EQ(Enum::toEnum(0), lt);
  EXPECT_EQ(Enum::enumFrom(eq), listOf<BO>({eq, gt}));
  EXPECT_EQ(Enum::enumFromThenTo(lt, eq, gt), listOf<BO>({lt, eq, gt}));
  EXPECT_EQ(errorText([&] { Enum::succ(gt); }), errorText([] { platform::Enum<platform::Ordering>::succ(platform::Ordering::GT); }));

  // The lifted comparisons are the wrapped type's, unchanged.
  const auto anything = [](const auto&, const auto&) { return true; };
  EXPECT_TRUE(Eq1P::liftEq(anything, biap(1, 2), biap(1, 5)));
  EXPECT_FALSE(Eq1P::liftEq(anything, biap(1, 2), biap(7, 2)));
  EXPECT_TRUE(platform::Eq2<Biap_<Pair_<>>>::liftEq2(anything, anything, biap(1, 2), biap(7, 5)));
  const auto reversed = [](Int a, Int b) { return platform::compare(b, a); };
  EXPECT_EQ(Ord1P::liftCompare(reversed, biap(1, 2), biap(1, 3)), platform::Ordering::GT);
  EXPECT_EQ(platform::Ord2<Biap_<Pair_<>>>::liftCompare2(reversed, reversed, biap(1, 2), biap(2, 0)), platform::Ordering::GT);
  static_assert(!platform::IsShow1<Biap_<Pair_<>, Int>> && !platform::IsShow2<Biap_<Pair_<>>>);
  static_assert(!platform::IsRead1<Biap_<Pair_<>, Int>> && !platform::IsRead2<Biap_<Pair_<>>>);
}

TEST(Biap, OneParameterRecordsPassThrough) {
  using BL = Biap<ListOf_, platform::Unit, Int>;
  const BL xs{listOf<Int>({1, 2, 3})}, none{List<Int>()};
  const auto increment = [](Int x) { return x + 1; };
  EXPECT_EQ(platform::fmap(increment, xs), BL{listOf<Int>({2, 3, 4})});
  EXPECT_EQ(ApplicativeL::pure(Int(4)), BL{listOf<Int>({4})});
  EXPECT_EQ(ApplicativeL::liftA2(std::plus<>(), xs, BL{listOf<Int>({10, 20})}),
            BL{listOf<Int>({11, 21, 12, 22, 13, 23})});
  EXPECT_EQ(MonadL::bind(xs, [](Int x) { return BL{listOf<Int>({x, x})}; }),
            BL{listOf<Int>({1, 1, 2, 2, 3, 3})});
  EXPECT_EQ(AlternativeL::alt(none, Lazy<BL>(xs)), xs);
  EXPECT_EQ(AlternativeL::empty<Int>(), none);
  EXPECT_EQ(MonadPlusL::mplus(xs, Lazy<BL>(xs)), BL{listOf<Int>({1, 2, 3, 1, 2, 3})});
  EXPECT_EQ(MonadPlusL::mzero<Int>(), none);
  EXPECT_EQ(MonadFailL::fail<Int>("no"), none);
  // alt leaves its second operand unforced where the list's own does.
  const Lazy<BL> failing = Lazy<BL>::defer([]() -> BL { throw platform::ErrorCall("forced"); });
  EXPECT_EQ(platform::toList(AlternativeL::alt(xs, failing)).head(), 1);

  // Every fold is the list's own, with the list's own failure texts.
  EXPECT_EQ(platform::sum(xs), 6);
  EXPECT_EQ(platform::length(xs), 3);
  EXPECT_EQ(platform::maximum(xs), 3);
  EXPECT_EQ(platform::foldr([](Int x, Lazy<Int> rest) { return x - rest.force(); }, Int(0), xs), 2);
  for (const auto& [ours, lists] : std::vector<std::pair<std::function<void()>, std::function<void()>>>{
           {[&] { platform::maximum(none); }, [] { platform::maximum(List<Int>()); }},
           {[&] { platform::foldr1([](Int a, Lazy<Int>) { return a; }, none); },
            [] { platform::foldr1([](Int a, Lazy<Int>) { return a; }, List<Int>()); }},
       }) {
    EXPECT_EQ(errorText(ours), errorText(lists));
    EXPECT_NE(errorText(ours), "no error");
  }

  // Over Either: the failure is Left of the message, and a Left decides a combination alone.
  using BE = Biap<platform::Either_<>, std::string, Int>;
  using EitherApplicative = platform::Applicative<Biap_<platform::Either_<>, std::string>>;
  using EitherMonadFail = platform::MonadFail<Biap_<platform::Either_<>, std::string>>;
  const BE failed = EitherMonadFail::fail<Int>("no parse");
  const BE expectedFailure{platform::Either<std::string, Int>::left("no parse")};
  EXPECT_EQ(failed, expectedFailure);
  EXPECT_TRUE(EitherApplicative::decidesAlone(failed));
  EXPECT_FALSE(EitherApplicative::decidesAlone(EitherApplicative::pure(Int(1))));
  const Lazy<BE> unforced = Lazy<BE>::defer([]() -> BE { throw platform::ErrorCall("forced"); });
  EXPECT_EQ(EitherApplicative::liftA2Lazy(std::plus<>(), failed, unforced), failed);

  const auto positive = [](Int x) { return x > 0 ? Maybe<Int>(x) : Maybe<Int>(); };
  EXPECT_EQ(platform::traverse(positive, xs), Maybe<BL>(xs));
  EXPECT_EQ(platform::traverse(positive, BL{listOf<Int>({1, 0})}), Maybe<BL>());
}

TEST(Biap, TwoParameterRecordsPassThrough) {
  const auto increment = [](Int x) { return x + 1; };
  const auto twice = [](Int x) { return x * 2; };
  EXPECT_EQ(platform::bimap(increment, twice, biap(1, 2)), biap(2, 4));
  EXPECT_EQ(platform::first(increment, biap(1, 2)), biap(2, 2));
  EXPECT_EQ(platform::second(twice, biap(1, 2)), biap(1, 4));
  EXPECT_EQ(platform::bifoldMap([](Int x) { return std::to_string(x); }, [](Int x) { return std::to_string(-x); }, biap(1, 2)),
            "1-2");
  EXPECT_EQ(Bia::bipure<Biap_<Pair_<>>>(Int(1), Int(2)), biap(1, 2));
  EXPECT_EQ(Bia::biliftA2(std::plus<>(), std::minus<>(), biap(1, 2), biap(10, 20)), biap(11, -18));
  EXPECT_EQ(Bia::bithen(biap(1, 2), biap(3, 4)), biap(3, 4));
  const auto positive = [](Int x) { return x > 0 ? Maybe<Int>(x) : Maybe<Int>(); };
  EXPECT_EQ(platform::bitraverse(positive, positive, biap(1, 2)), Maybe<BP>(biap(1, 2)));
  EXPECT_EQ(platform::bitraverse(positive, positive, biap(1, 0)), Maybe<BP>());
}

TEST(BiapFamily, TextsGenericAndTypeRepresentation) {
  EXPECT_EQ(platform::show(biap(1, 2)), "Biap {getBiap = (1,2)}");
  std::string out;
  platform::showsPrec(11, biap(1, 2), out);
  EXPECT_EQ(out, "(Biap {getBiap = (1,2)})");
  EXPECT_EQ(platform::read<BP>(" Biap { getBiap = ( 1 , 2 ) } "), biap(1, 2));
  EXPECT_EQ(platform::readMaybe<BP>("Biap (1,2)"), Maybe<BP>());

  using G1 = platform::Generic1<Biap_<Pair_<>, Int>>;
  EXPECT_EQ(G1::to1(G1::from1(biap(1, 2))), biap(1, 2));
  EXPECT_EQ(platform::Generic<BP>::to(platform::Generic<BP>::from(biap(1, 2))), biap(1, 2));
  EXPECT_EQ(platform::typeRep<BP>().tyCon().module(), "Data.Duomorph.Biap");
  EXPECT_EQ(platform::TypeRep(Data::Duomorph::detail::promotedConstructor<BP>()).show(), "'Biap");
}

// ---- Clown ----

using Data::Duomorph::Clown::Clown;
using Data::Duomorph::Clown::Clown_;

using CL = Clown<List_, Int, Int>;
using Eq1C = platform::Eq1<Clown_<List_, Int>>;
using Ord1C = platform::Ord1<Clown_<List_, Int>>;
CL clown(std::vector<Int> xs) { return {listOf(std::move(xs))}; }

const auto failsWhenCalled = [](Int) -> Int { throw platform::ErrorCall("called"); };

TEST(Clown, MapsReachOnlyTheFirstParameter) {
  const auto increment = [](Int x) { return x + 1; };
  EXPECT_EQ(platform::bimap(increment, failsWhenCalled, clown({1, 2})), clown({2, 3}));
  EXPECT_EQ(platform::first(increment, clown({1, 2})), clown({2, 3}));
  EXPECT_EQ(platform::second(failsWhenCalled, clown({1, 2})), clown({1, 2}));
  EXPECT_EQ(platform::fmap(failsWhenCalled, clown({1, 2})), clown({1, 2}));
  EXPECT_EQ(platform::replace(std::string("v"), clown({1, 2})).runClown, listOf<Int>({1, 2}));
}

TEST(Clown, BiapplicativeThroughTheListsApplicative) {
  using Fn = std::function<Int(Int)>;
  EXPECT_EQ((Bia::bipure<Clown_<List_>>(Int(1), std::string("dropped"))), (Clown<List_, Int, std::string>{listOf<Int>({1})}));
  const Clown<List_, Fn, Fn> fs{listOf<Fn>({[](Int x) { return x + 1; }, [](Int x) { return x * 2; }})};
  EXPECT_EQ(Bia::biap(fs, clown({10, 20})), clown({11, 21, 20, 40}));
  EXPECT_EQ(Bia::bithen(clown({1, 2}), clown({7})), clown({7, 7}));
  EXPECT_EQ(Bia::bibefore(clown({1, 2}), clown({7})), clown({1, 2}));
  EXPECT_EQ(Bia::biliftA2(std::plus<>(), [](Int, Int) -> Int { throw platform::ErrorCall("called"); }, clown({1, 2}),
                          clown({10})),
            clown({11, 12}));
}

TEST(Clown, BifoldsAndBitraversalsSeeTheFirstParameter) {
  const auto single = [](Int x) { return listOf<Int>({x}); };
  EXPECT_EQ(platform::bifoldMap(single, [](Int) -> List<Int> { throw platform::ErrorCall("called"); }, clown({1, 2, 3})),
            listOf<Int>({1, 2, 3}));
  const auto cons = [](Int x, Lazy<List<Int>> rest) { return List<Int>::cons(x, rest); };
  EXPECT_EQ(platform::bifoldr(cons, cons, List<Int>(), clown({1, 2})), listOf<Int>({1, 2}));
  const auto notTwo = [](Int x) { return x == 2 ? Maybe<Int>() : Maybe<Int>(x); };
  const auto failingEffect = [](Int) -> Maybe<Int> { throw platform::ErrorCall("called"); };
  EXPECT_EQ(platform::bitraverse(notTwo, failingEffect, clown({1, 2})), Maybe<CL>());
  EXPECT_EQ(platform::bitraverse(notTwo, notTwo, clown({1, 3})), Maybe<CL>(clown({1, 3})));
  using CN = Clown<platform::NonEmpty_, std::string, Int>;
  EXPECT_EQ(platform::bifold1(CN{platform::NonEmpty<std::string>{"a", listOf<std::string>({"b"})}}), "ab");
}

// Over the phantom parameter a Clown is empty: nothing is examined, not even a field that fails
// when walked.
TEST(Clown, EveryFoldOverTheLastParameterSeesNothing) {
  const CL partial{List<Int>::cons(1, Lazy<List<Int>>::defer([]() -> List<Int> { throw platform::ErrorCall("walked"); }))};
  EXPECT_TRUE(platform::null(partial));
  EXPECT_EQ(platform::length(partial), 0);
  EXPECT_TRUE(platform::toList(partial).null());
  EXPECT_FALSE(platform::elem(Int(1), partial));
  EXPECT_EQ(platform::sum(partial), 0);
  EXPECT_EQ(platform::product(partial), 1);
  EXPECT_EQ(platform::foldr([](Int, Lazy<Int>) -> Int { throw platform::ErrorCall("called"); }, Int(7), partial), 7);
  EXPECT_EQ(platform::foldl([](Lazy<Int>, Int) -> Int { throw platform::ErrorCall("called"); }, Int(7), partial), 7);
  EXPECT_EQ(platform::foldMap([](Int) -> std::string { throw platform::ErrorCall("called"); }, partial), "");
  EXPECT_EQ(platform::fold(Clown<List_, Int, std::string>{partial.runClown}), "");
  const auto inMaybe = platform::traverse([](Int) -> Maybe<Int> { throw platform::ErrorCall("called"); }, partial);
  ASSERT_TRUE(inMaybe.has_value());
  EXPECT_EQ(inMaybe->runClown.head(), 1);

  for (const auto& [text, call] : std::vector<std::pair<std::string, std::function<void()>>>{
           {"maximum: empty structure", [&] { platform::maximum(partial); }},
           {"minimum: empty structure", [&] { platform::minimum(partial); }},
           {"foldr1: empty structure", [&] { platform::foldr1([](Int a, Lazy<Int>) { return a; }, partial); }},
           {"foldl1: empty structure", [&] { platform::foldl1([](Lazy<Int>, Int a) { return a; }, partial); }},
       }) {
    EXPECT_EQ(errorText(call), text);
  }
}

TEST(ClownFamily, LiftedFormsUseTheFirstParametersOperationsOnly) {
  const auto failing = [](Int, Int) -> bool { throw platform::ErrorCall("called"); };
  EXPECT_TRUE(platform::Eq2<Clown_<List_>>::liftEq2(std::equal_to<>(), failing, clown({1}), clown({1})));
  EXPECT_FALSE(platform::Eq2<Clown_<List_>>::liftEq2(std::equal_to<>(), failing, clown({1}), clown({2})));
  const auto never = [](Int, Int) { return false; };
  EXPECT_TRUE(Eq1C::liftEq(never, clown({1, 2}), clown({1, 2})));
  const auto failingCompare = [](Int, Int) -> platform::Ordering { throw platform::ErrorCall("called"); };
  const auto reversed = [](Int a, Int b) { return platform::compare(b, a); };
  EXPECT_EQ(platform::Ord2<Clown_<List_>>::liftCompare2(reversed, failingCompare, clown({1}), clown({2})),
            platform::Ordering::GT);
  EXPECT_EQ(Ord1C::liftCompare(failingCompare, clown({1}), clown({2})),
            platform::Ordering::LT);

  const std::string text = "Clown {runClown = [1,2]}";
  EXPECT_EQ(platform::show(clown({1, 2})), text);
  std::string lifted;
  const auto failingShow = [](int, Int, std::string&) { throw platform::ErrorCall("called"); };
  platform::Show2<Clown_<List_>>::liftShowsPrec2(platform::showsPrecOf<Int>, platform::showListOf<Int>, failingShow,
                                                 failingShow, 11, clown({1, 2}), lifted);
  EXPECT_EQ(lifted, "(" + text + ")");
  EXPECT_EQ(platform::read<CL>(text), clown({1, 2}));
  const auto readsLifted = platform::Read1<Clown_<List_, Int>>::liftReadPrec(platform::readPrecOf<Int>(),
                                                                            platform::readListPrecOf<Int>())(0, text);
  ASSERT_EQ(readsLifted.size(), 1u);
  EXPECT_EQ(readsLifted[0].first, clown({1, 2}));
  EXPECT_TRUE(readsLifted[0].second.empty());
}

TEST(ClownFamily, GenericViewsHoldTheFieldAsAConstant) {
  using G1 = platform::Generic1<Clown_<List_, Int>>;
  const auto rep = G1::from1(clown({1, 2}));
  EXPECT_EQ(rep.unM1.unM1.unM1.unK1, listOf<Int>({1, 2}));
  EXPECT_EQ(G1::to1(rep), clown({1, 2}));
  EXPECT_EQ(platform::typeRep<CL>().tyCon().module(), "Data.Duomorph.Clown");
  EXPECT_EQ(platform::TypeRep(Data::Duomorph::detail::promotedConstructor<CL>()).show(), "'Clown");
}

}  // namespace biap_clown_test
