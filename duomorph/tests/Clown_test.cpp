// Clown: a one-parameter functor of the first parameter, the last parameter holding no value.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Data/Duomorph/Clown.hpp"
#include "Helpers.hpp"
#include "platform/Error.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "testing/EmptyFolds.hpp"

namespace clown_test {

namespace Bia = Data::Duomorph::Biapplicative;
using duomorph_test::listOf;
using platform::Int;
using platform::Lazy;
using platform::List;
using platform::List_;
using platform::Maybe;

using Data::Duomorph::Clown::Clown;
using Data::Duomorph::Clown::Clown_;

using CL = Clown<List_, Int, Int>;
using Eq1C = platform::Eq1<Clown_<List_, Int>>;
using Ord1C = platform::Ord1<Clown_<List_, Int>>;
// The list becomes runClown, the only field; the second Int exists only in the type, so no test
// value ever carries one.
CL clown(std::vector<Int> xs) { return {listOf(std::move(xs))}; }

// Passed wherever a callback must stay unused: a single call throws ErrorCall and fails the test,
// so a passing test proves that the callback was not reached.
const auto failsWhenCalled = [](Int) -> Int { throw platform::ErrorCall("called"); };

TEST(Clown, MapsReachOnlyTheFirstParameter) {
  const auto increment = [](Int x) { return x + 1; };
  // Only increment runs, turning 1 and 2 into 2 and 3; the callback for the last parameter would
  // throw if any element were handed to it.
  EXPECT_EQ(platform::bimap(increment, failsWhenCalled, clown({1, 2})), clown({2, 3}));
  EXPECT_EQ(platform::first(increment, clown({1, 2})), clown({2, 3}));
  EXPECT_EQ(platform::second(failsWhenCalled, clown({1, 2})), clown({1, 2}));
  EXPECT_EQ(platform::fmap(failsWhenCalled, clown({1, 2})), clown({1, 2}));
  // Replacing changes the last parameter's type to std::string, so the result is no longer a CL.
  // The comparison therefore goes through runClown, whose type stays the same.
  EXPECT_EQ(platform::replace(std::string("v"), clown({1, 2})).runClown, listOf<Int>({1, 2}));
}

TEST(Clown, BiapplicativeThroughTheListsApplicative) {
  using Fn = std::function<Int(Int)>;
  // The second argument fixes the type std::string and is then dropped, because a Clown has
  // nowhere to keep it.
  EXPECT_EQ((Bia::bipure<Clown_<List_>>(Int(1), std::string("dropped"))), (Clown<List_, Int, std::string>{listOf<Int>({1})}));
  const Clown<List_, Fn, Fn> fs{listOf<Fn>({[](Int x) { return x + 1; }, [](Int x) { return x * 2; }})};
  // The list applicative pairs each function with each value, functions first: adding 1 gives 11
  // and 21, then doubling gives 20 and 40.
  EXPECT_EQ(Bia::biap(fs, clown({10, 20})), clown({11, 21, 20, 40}));
  // The right-hand list is repeated once per left element, so two elements on the left yield 7
  // twice.
  EXPECT_EQ(Bia::bithen(clown({1, 2}), clown({7})), clown({7, 7}));
  // Each left element is repeated once per right element; with a single 7 on the right, 1 and 2
  // appear once each.
  EXPECT_EQ(Bia::bibefore(clown({1, 2}), clown({7})), clown({1, 2}));
  // Only the first combiner runs, as 1+10 and 2+10. The second has to be supplied for the types
  // but has no values to combine.
  EXPECT_EQ(Bia::biliftA2(std::plus<>(), [](Int, Int) -> Int { throw platform::ErrorCall("called"); }, clown({1, 2}),
                          clown({10})),
            clown({11, 12}));
}

TEST(Clown, BifoldsAndBitraversalsSeeTheFirstParameter) {
  const auto single = [](Int x) { return listOf<Int>({x}); };
  // Each element becomes a one-element list and the lists are appended in order, so the original
  // list comes back.
  EXPECT_EQ(platform::bifoldMap(single, [](Int) -> List<Int> { throw platform::ErrorCall("called"); }, clown({1, 2, 3})),
            listOf<Int>({1, 2, 3}));
  const auto cons = [](Int x, Lazy<List<Int>> rest) { return List<Int>::cons(x, rest); };
  EXPECT_EQ(platform::bifoldr(cons, cons, List<Int>(), clown({1, 2})), listOf<Int>({1, 2}));
  const auto notTwo = [](Int x) { return x == 2 ? Maybe<Int>() : Maybe<Int>(x); };
  const auto failingEffect = [](Int) -> Maybe<Int> { throw platform::ErrorCall("called"); };
  // The element 2 gives an empty Maybe, which empties the whole result instead of dropping one
  // element. Lists without a 2, such as 1 and 3 below, come back whole.
  EXPECT_EQ(platform::bitraverse(notTwo, failingEffect, clown({1, 2})), Maybe<CL>());
  EXPECT_EQ(platform::bitraverse(notTwo, notTwo, clown({1, 3})), Maybe<CL>(clown({1, 3})));
  using CN = Clown<platform::NonEmpty_, std::string, Int>;
  // The elements are joined left to right, "a" then "b"; a NonEmpty has at least one element, so
  // no starting value is needed.
  EXPECT_EQ(platform::bifold1(CN{platform::NonEmpty<std::string>{"a", listOf<std::string>({"b"})}}), "ab");
}

// Over the phantom parameter a Clown is empty: nothing is examined, not even a field that fails
// when walked.
TEST(Clown, EveryFoldOverTheLastParameterSeesNothing) {
  // The head is a plain 1 but the tail throws as soon as it is forced, so a fold that walks the
  // list by mistake fails loudly instead of returning a plausible number.
  const CL partial{List<Int>::cons(1, Lazy<List<Int>>::defer([]() -> List<Int> { throw platform::ErrorCall("walked"); }))};
  EXPECT_TRUE(platform::null(partial));
  EXPECT_EQ(platform::length(partial), 0);
  EXPECT_TRUE(platform::toList(partial).null());
  // The list does start with 1, yet the answer is false, since that 1 belongs to the first
  // parameter.
  EXPECT_FALSE(platform::elem(Int(1), partial));
  // Sum and product fall back to their neutral values, 0 and 1; had the head been counted, the sum
  // could not be 0.
  EXPECT_EQ(platform::sum(partial), 0);
  EXPECT_EQ(platform::product(partial), 1);
  // With no elements to combine, both directions hand back the starting 7 untouched.
  EXPECT_EQ(platform::foldr([](Int, Lazy<Int>) -> Int { throw platform::ErrorCall("called"); }, Int(7), partial), 7);
  EXPECT_EQ(platform::foldl([](Lazy<Int>, Int) -> Int { throw platform::ErrorCall("called"); }, Int(7), partial), 7);
  EXPECT_EQ(platform::foldMap([](Int) -> std::string { throw platform::ErrorCall("called"); }, partial), "");
  // Folding needs elements that can be joined, so the same list is wrapped again with std::string
  // as the last parameter.
  EXPECT_EQ(platform::fold(Clown<List_, Int, std::string>{partial.runClown}), "");
  // No element means no effect to run, so the result is a filled Maybe around the same list.
  const auto inMaybe = platform::traverse([](Int) -> Maybe<Int> { throw platform::ErrorCall("called"); }, partial);
  ASSERT_TRUE(inMaybe.has_value());
  // Only the head is compared; comparing the whole list would force the failing tail.
  EXPECT_EQ(inMaybe->runClown.head(), 1);

  testing_support::expectEmptyStructureErrors<Int>(partial);
}

TEST(ClownFamily, LiftedFormsUseTheFirstParametersOperationsOnly) {
  const auto failing = [](Int, Int) -> bool { throw platform::ErrorCall("called"); };
  // One comparison is given per parameter; the first decides and the second must stay unused.
  EXPECT_TRUE(platform::Eq2<Clown_<List_>>::liftEq2(std::equal_to<>(), failing, clown({1}), clown({1})));
  EXPECT_FALSE(platform::Eq2<Clown_<List_>>::liftEq2(std::equal_to<>(), failing, clown({1}), clown({2})));
  const auto never = [](Int, Int) { return false; };
  // The comparison given here belongs to the last parameter. It answers false, so a true result
  // shows that it had no say and that the Int elements were compared by their own equality.
  EXPECT_TRUE(Eq1C::liftEq(never, clown({1, 2}), clown({1, 2})));
  const auto failingCompare = [](Int, Int) -> platform::Ordering { throw platform::ErrorCall("called"); };
  const auto reversed = [](Int a, Int b) { return platform::compare(b, a); };
  // The reversed order turns 1 against 2 into compare(2, 1), hence GT; this shows that the
  // supplied comparison is used, not the natural order of Int.
  EXPECT_EQ(platform::Ord2<Clown_<List_>>::liftCompare2(reversed, failingCompare, clown({1}), clown({2})),
            platform::Ordering::GT);
  EXPECT_EQ(Ord1C::liftCompare(failingCompare, clown({1}), clown({2})),
            platform::Ordering::LT);

  const std::string text = "Clown {runClown = [1,2]}";
  EXPECT_EQ(platform::show(clown({1, 2})), text);
  std::string lifted;
  const auto failingShow = [](int, Int, std::string&) { throw platform::ErrorCall("called"); };
  // Precedence 11 is that of a function argument, so the record text gets parentheses, unlike the
  // plain show above. The output is appended to lifted, which must start empty for the comparison
  // below.
  platform::Show2<Clown_<List_>>::liftShowsPrec2(platform::showsPrecOf<Int>, platform::showListOf<Int>, failingShow,
                                                 failingShow, 11, clown({1, 2}), lifted);
  EXPECT_EQ(lifted, "(" + text + ")");
  EXPECT_EQ(platform::read<CL>(text), clown({1, 2}));
  // Reading at precedence 0 returns each possible parse with its unread rest; the checks below
  // want exactly one parse and nothing left over.
  const auto readsLifted = platform::Read1<Clown_<List_, Int>>::liftReadPrec(platform::readPrecOf<Int>(),
                                                                            platform::readListPrecOf<Int>())(0, text);
  ASSERT_EQ(readsLifted.size(), 1u);
  EXPECT_EQ(readsLifted[0].first, clown({1, 2}));
  EXPECT_TRUE(readsLifted[0].second.empty());
}

TEST(ClownFamily, GenericViewsHoldTheFieldAsAConstant) {
  using G1 = platform::Generic1<Clown_<List_, Int>>;
  const auto rep = G1::from1(clown({1, 2}));
  // The three unM1 layers are the metadata of the type, the constructor and the field; unK1 then
  // yields the whole list, held as a constant because the last parameter does not occur in it.
  EXPECT_EQ(rep.unM1.unM1.unM1.unK1, listOf<Int>({1, 2}));
  EXPECT_EQ(G1::to1(rep), clown({1, 2}));
  EXPECT_EQ(platform::typeRep<CL>().tyCon().module(), "Data.Duomorph.Clown");
  EXPECT_EQ(platform::TypeRep(Data::Duomorph::detail::promotedConstructor<CL>()).show(), "'Clown");
}

}  // namespace clown_test
