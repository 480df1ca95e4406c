// Functions over non-empty folds: separators between neighbours only, effects for their side
// effects, choice, folds through a traversal or a generic representation, and the wrappers'
// semigroups over a million elements.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Recording.hpp"
#include "Stitchwork/Semigroup/Bifoldable.hpp"
#include "Stitchwork/Semigroup/Bitraversable.hpp"
#include "Stitchwork/Semigroup/Foldable.hpp"
#include "Stitchwork/Semigroup/Traversable.hpp"
#include "Support.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Reflection/GenericRecords.hpp"

namespace stitchwork_test::folds_test {

// data Both a = Both { former :: a, latter :: a }
template <class A>
struct Both {
  // The declaration below lists the fields in the order former, latter, and the folds and
  // traversals of the tests visit them in that order, so the expected text "12" depends on it.
  A former;
  A latter;
  friend bool operator==(const Both&, const Both&) = default;
};
// Stands for Both without its element type, since a class template cannot be passed where the
// generic functions expect a type: Both_::apply<int> is Both<int>.
struct Both_ {
  template <class A>
  using apply = Both<A>;
};

}  // namespace stitchwork_test::folds_test

// Leads from a Both<A> back to its tag. The specialization has to stand in a namespace enclosing
// platform, which is why the test namespace is closed above and opened again below.
template <class A>
struct platform::TagOfImpl<stitchwork_test::folds_test::Both<A>> {
  using type = stitchwork_test::folds_test::Both_;
};

// Describes Both to the reflection code: its names, its parameter and its one constructor.
// gfoldMap1, gtoNonEmpty and gtraverse1 below work on Both although no fold or traversal is
// written for it here.
template <class A>
struct platform::Declaration<stitchwork_test::folds_test::Both<A>> {
  static constexpr TypeName type{"demo", "Demo.Both", "Both"};
  using Parameters = TypeList<A>;
  static constexpr Instance instances = Instance::Generic1;
  // Each field is given as a name with a member pointer. Swapping the two entries would swap the
  // order in which the representation lists the values.
  static constexpr auto constructors = std::tuple{record<stitchwork_test::folds_test::Both<A>>(
      "Both", field("former", &stitchwork_test::folds_test::Both<A>::former), field("latter", &stitchwork_test::folds_test::Both<A>::latter))};
};

namespace stitchwork_test::folds_test {

namespace Fold = Stitchwork::Semigroup::Foldable;
namespace Bifold = Stitchwork::Semigroup::Bifoldable;
namespace Trav = Stitchwork::Semigroup::Traversable;
namespace Bitrav = Stitchwork::Semigroup::Bitraversable;
using platform::List;
using platform::Maybe;
using platform::NonEmpty;
using platform::Nothing;
using platform::unit;
using platform::Unit;
using R = Rec_<0>;

// Copies a List into a vector, so that a result can be compared with a braced vector of expected
// elements.
std::vector<int> elements(const List<int>& xs) { return std::vector<int>(xs.begin(), xs.end()); }

const auto single = [](int x) { return List<int>{x}; };

TEST(FoldsIntercalate, TheSeparatorStandsBetweenNeighboursOnly) {
  // With lists as the semigroup, the separator {0} is itself an element of the result: 1, then 0
  // and 2, then 0 and 3. No 0 stands at either end.
  EXPECT_EQ(elements(Fold::intercalateMap1(List<int>{0}, single, nonEmpty(1, {2, 3}))), (std::vector<int>{1, 0, 2, 0, 3}));
  // A single element has no neighbour, so the separator does not appear.
  EXPECT_EQ(elements(Fold::intercalateMap1(List<int>{0}, single, nonEmpty(1, {}))), (std::vector<int>{1}));
  const auto text = [](int x) { return std::to_string(x); };
  EXPECT_EQ(Fold::intercalateMap1(std::string(", "), text, platform::Identity<int>{7}), "7");
  // The root comes before its children, so 1 is followed by the separator and then by 2.
  EXPECT_EQ(Fold::intercalateMap1(std::string(", "), text, platform::Tree<int>(1, List<platform::Tree<int>>{platform::Tree<int>(2)})),
            "1, 2");
}

TEST(FoldsIntercalate, JoinWithAppliesTheLeftThenTheSeparatorThenTheRight) {
  using J = Fold::JoinWith<std::string>;
  const J f{[](const std::string& j) { return "f(" + j + ")"; }};
  const J g{[](const std::string& j) { return "g(" + j + ")"; }};
  // A JoinWith holds a function awaiting the separator. Appending two passes the same "j" to both
  // and also puts it between their results: "f(j)", "j", "g(j)".
  EXPECT_EQ(platform::Semigroup<J>::append(f, g).joinee("j"), "f(j)jg(j)");
  EXPECT_EQ(platform::Semigroup<J>::sconcat(NonEmpty<J>{f, List<J>{g, f}}).joinee("-"), "f(-)-g(-)-f(-)");
}

// The model puts the separator before each element of xs and none before x, so an empty xs must
// give the text of x alone.
RC_GTEST_PROP(FoldsIntercalate, AgreesWithAHandWrittenJoin, (int x, std::vector<int> xs, std::string separator)) {
  const auto text = [](int y) { return std::to_string(y); };
  std::string expected = text(x);
  for (int y : xs) expected += separator + text(y);
  RC_ASSERT(Fold::intercalateMap1(separator, text, nonEmpty(x, xs)) == expected);
}

TEST(FoldsEffects, TraverseAndSequenceForTheirEffects) {
  const auto justs = [](int x) -> Maybe<int> { return x; };
  // Fails on exactly one value, so that one function can show both outcomes: 1, 2, 3 contains the
  // 2 and gives Nothing, while 1, 3 succeeds.
  const auto noTwo = [](int x) -> Maybe<int> {
    if (x == 2) return Nothing;
    return x;
  };
  EXPECT_EQ(Fold::traverse1_(justs, nonEmpty(1, {2, 3})), Maybe<Unit>(unit));
  EXPECT_EQ(Fold::traverse1_(noTwo, nonEmpty(1, {2, 3})), Nothing);
  // for1_ takes the container first and the function second, the reverse of traverse1_.
  EXPECT_EQ(Fold::for1_(nonEmpty(1, {3}), noTwo), Maybe<Unit>(unit));
  EXPECT_EQ(Fold::sequenceA1_(NonEmpty<Maybe<int>>{1, List<Maybe<int>>{Nothing}}), Nothing);
  EXPECT_EQ(Fold::sequenceA1_(NonEmpty<Maybe<int>>{1, List<Maybe<int>>{2}}), Maybe<Unit>(unit));

  const auto h = [](int x) { return Rec<int>{x, {"h" + std::to_string(x)}}; };
  // R is named explicitly because Rec<int> is the value type for Rec_<0>, Rec_<1> and Rec_<2>
  // alike, so the type of h's result does not tell which record of operations to use.
  const auto recorded = Fold::traverse1_<R>(h, nonEmpty(1, {2, 3}));
  EXPECT_EQ(recorded.log.front(), "h1");
  EXPECT_EQ(recorded.log.back(), "fmap");  // () in place of the result, once at the end
  // Keeps the entries written by h and drops those of the combining operations, so this check is
  // about the order of the effects and not about how they were joined.
  Log calls;
  for (const auto& step : recorded.log) {
    if (step[0] == 'h') calls.push_back(step);
  }
  EXPECT_EQ(calls, (Log{"h1", "h2", "h3"}));
}

static_assert(!std::is_same_v<Fold::Act<Rec_<0>, int>, Bifold::Act<Rec_<0>, int>>, "the two modules' Act types are distinct");

TEST(FoldsEffects, ActRunsEveryComputationFirstToLastAndKeepsTheLastResult) {
  using A = Fold::Act<R, int>;
  const NonEmpty<A> acts{A{Rec<int>{1, {"a"}}}, List<A>{A{Rec<int>{2, {"b"}}}, A{Rec<int>{3, {"c"}}}}};
  const auto all = platform::Semigroup<A>::sconcat(acts).getAct;
  EXPECT_EQ(all.value, 3);
  // The inner pair logs b, fmap, c, ap. Running a in front of it adds a, fmap at the start and one
  // more ap at the end, hence the two ap entries in a row.
  EXPECT_EQ(all.log, (Log{"a", "fmap", "b", "fmap", "c", "ap", "ap"}));  // right-nested: a .> (b .> c)
  // Mapping an Act changes the result inside the computation: the head holds 1 and becomes 2.
  EXPECT_EQ(platform::Functor<Fold::Act_<R>>::fmap([](int x) { return x * 2; }, acts.head).getAct.value, 2);
}

TEST(FoldsEffects, BitraverseForTheEffectsRunsTheFirstComponentFirst) {
  const auto h = [](int x) { return Rec<int>{x, {"h" + std::to_string(x)}}; };
  const auto k = [](int x) { return Rec<int>{x, {"k" + std::to_string(x)}}; };
  const auto both = Bifold::bitraverse1_<R>(h, k, std::pair(1, 2));
  EXPECT_EQ(both.log.front(), "h1");
  // The count shows that the second component's effect ran exactly once; a fold that ran it twice
  // or dropped it would fail here.
  EXPECT_EQ(std::count(both.log.begin(), both.log.end(), "k2"), 1);
  // The first component succeeds with 1, yet the Nothing from the second makes the whole result
  // Nothing.
  EXPECT_EQ(Bifold::bifor1_(std::pair(1, 2), [](int x) -> Maybe<int> { return x; }, [](int) -> Maybe<int> { return Nothing; }),
            Nothing);
  // The components may hold different types, here int and char, because their results are
  // discarded in favour of unit.
  EXPECT_EQ(Bifold::bisequenceA1_(std::pair(Maybe<int>(1), Maybe<char>('c'))), Maybe<Unit>(unit));
}

TEST(FoldsChoice, AsumTakesTheFirstAlternative) {
  // The leading Nothing is passed over and 1 is taken; the later 2 has no say.
  EXPECT_EQ(Fold::asum1(NonEmpty<Maybe<int>>{Nothing, List<Maybe<int>>{1, 2}}), Maybe<int>(1));
  EXPECT_EQ(Fold::asum1(NonEmpty<Maybe<int>>{Nothing, List<Maybe<int>>{Nothing}}), Nothing);
}

// Endless inputs: the fold ends at the element that decides.
TEST(FoldsStopping, ChoiceAndEffectsEndWhereTheLeftOperandDecides) {
  // Shared by every countedRepeat list in this test and never reset, so each check of it covers
  // all the folds before it.
  auto built = std::make_shared<int>(0);
  EXPECT_EQ(Fold::asum1(NonEmpty<Maybe<int>>{1, countedRepeat<Maybe<int>>(Nothing, built, 100)}), Maybe<int>(1));
  EXPECT_EQ(*built, 0);
  // The deciding 7 stands behind two Nothings, counting the head, but before the endless part, so
  // the fold must go on past failures and still stop before the repeated elements.
  const List<Maybe<int>> nothingThenSeven = List<Maybe<int>>::cons(Nothing, List<Maybe<int>>::cons(7, countedRepeat<Maybe<int>>(Nothing, built, 100)));
  EXPECT_EQ(Fold::asum1(NonEmpty<Maybe<int>>{Nothing, nothingThenSeven}), Maybe<int>(7));
  EXPECT_EQ(*built, 0);

  std::vector<int> calls;
  // Records x before deciding, so the element that fails is listed in calls too.
  const auto noOne = [&calls](int x) -> Maybe<int> {
    calls.push_back(x);
    if (x == 1) return Nothing;
    return x;
  };
  EXPECT_EQ(Fold::traverse1_(noOne, nonEmpty(1, {2, 3, 4})), Nothing);
  // The first element already gives Nothing, so the function must not be called for 2, 3 and 4.
  EXPECT_EQ(calls, (std::vector<int>{1}));
  // Without this the next check would also see the 1 left by the previous traversal.
  calls.clear();
  EXPECT_EQ(Fold::traverse1_(noOne, NonEmpty<int>{2, countedRepeat(1, built, 100)}), Nothing);
  EXPECT_EQ(calls, (std::vector<int>{2, 1}));
  EXPECT_EQ(Fold::sequenceA1_(NonEmpty<Maybe<int>>{Nothing, countedRepeat<Maybe<int>>(3, built, 100)}), Nothing);
  // The bound covers the traversal ending at the first repeated 1 and the sequence ending at its
  // own head: together they may count one element at most.
  EXPECT_LE(*built, 1);
}

TEST(FoldsThroughTraversals, FoldMapDefaultsAndTheGenericRepresentation) {
  // The empty list in the middle adds nothing to the result. Only the outer container has to be
  // non-empty.
  const NonEmpty<List<int>> lists{List<int>{1, 2}, List<List<int>>{List<int>{}, List<int>{3}}};
  EXPECT_EQ(elements(Trav::foldMap1Default([](const List<int>& xs) { return xs; }, lists)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Fold::foldMapDefault1([](int x) { return platform::Sum<int>{x}; }, nonEmpty(1, {2, 3})).getSum, 6);
  const auto text = [](int x) { return std::to_string(x); };
  EXPECT_EQ(Bitrav::bifoldMap1Default(text, text, std::pair(1, 2)), "12");
  // An Either holds one component, so just the function for the right side contributes, giving
  // "5".
  EXPECT_EQ(Bifold::bifoldMapDefault1(text, text, platform::Either<int, int>::right(5)), "5");

  const Both<int> both{1, 2};
  EXPECT_EQ(Fold::gfoldMap1<Both_>(text, both), "12");
  EXPECT_EQ(Fold::gfold1<Both_>(Both<std::string>{"a", "b"}), "ab");
  const auto asList = Fold::gtoNonEmpty<Both_>(both);
  EXPECT_EQ(asList.head, 1);
  const auto h = [](int x) { return Rec<int>{x * 10, {"h" + std::to_string(x)}}; };
  // h returns ten times its input but logs the input itself, so value and log can be checked
  // apart: {1, 2} becomes {10, 20} while the first entry is "h1".
  const auto traversed = Trav::gtraverse1<Both_, R>(h, both);
  EXPECT_EQ(traversed.value, (Both<int>{10, 20}));
  EXPECT_EQ(traversed.log.front(), "h1");
  const auto sequenced = Trav::gsequence1<Both_, R>(Both<Rec<int>>{Rec<int>{1, {"x"}}, Rec<int>{2, {"y"}}});
  EXPECT_EQ(sequenced.value, (Both<int>{1, 2}));
  EXPECT_EQ(sequenced.log.front(), "x");
}

// The default, which goes through the traversal, must give the same text as the container's own
// fold. The ";" after each number keeps 1, 23 apart from 12, 3, which would otherwise read the
// same.
RC_GTEST_PROP(FoldsThroughTraversals, FoldMap1DefaultAgreesWithFoldMap1, (int x, std::vector<int> xs)) {
  const auto text = [](int y) { return std::to_string(y) + ";"; };
  const auto container = nonEmpty(x, xs);
  RC_ASSERT(Trav::foldMap1Default(text, container) == platform::foldMap1(text, container));
  // The tree has a leaf child and a child with its own subtree, so the visiting order across
  // depths is compared as well as that across siblings.
  const platform::Tree<int> tree(x, List<platform::Tree<int>>{platform::Tree<int>(x + 1), platform::Tree<int>(x + 2, List<platform::Tree<int>>{platform::Tree<int>(x)})});
  RC_ASSERT(Trav::foldMap1Default(text, tree) == platform::foldMap1(text, tree));
}

TEST(FoldsLong, AMillionElementsFoldWithoutExhaustingTheStack) {
  constexpr int n = 1'000'000;
  std::vector<int> xs(n, 1);
  const auto ones = nonEmpty(1, xs);
  const auto sum = [](int x) { return platform::Sum<long>{x}; };
  // nonEmpty puts one more 1 before the n in xs, giving n + 1. The separators are Sum 0 and add
  // nothing.
  EXPECT_EQ(Fold::intercalateMap1(platform::Sum<long>{0}, sum, ones).getSum, n + 1);
  // No element fails, so the traversal cannot stop early and has to pass through all n + 1
  // elements.
  EXPECT_EQ(Fold::traverse1_([](int x) -> Maybe<int> { return x; }, ones), Maybe<Unit>(unit));

  // These functions ignore the separator and return 1, so the total separates the parts: n + 1
  // ones from the elements plus n separators of 2, which is 3,000,001.
  std::vector<Fold::JoinWith<platform::Sum<long>>> joins(n, Fold::JoinWith<platform::Sum<long>>{[](const platform::Sum<long>&) {
                                                           return platform::Sum<long>{1};
                                                         }});
  const NonEmpty<Fold::JoinWith<platform::Sum<long>>> joinList{joins.front(), platform::fromVector(joins)};
  EXPECT_EQ(platform::Semigroup<Fold::JoinWith<platform::Sum<long>>>::sconcat(joinList).joinee(platform::Sum<long>{2}).getSum,
            (n + 1) + 2L * n);

  using A = Fold::Act<platform::Maybe_, int>;
  const NonEmpty<A> acts{A{1}, platform::fromVector(std::vector<A>(n, A{2}))};
  // Act keeps the last result. The head holds 1 and the rest 2, so getting 2 shows that the fold
  // went beyond the head.
  EXPECT_EQ(platform::Semigroup<A>::sconcat(acts).getAct, Maybe<int>(2));
  using Alt = Fold::Alt_<platform::Maybe_, int>;
  // Every alternative is Nothing, so none decides early and the fold must run to the end of the
  // list.
  const NonEmpty<Alt> alts{Alt{Nothing}, platform::fromVector(std::vector<Alt>(n, Alt{Nothing}))};
  EXPECT_EQ(platform::Semigroup<Alt>::sconcat(alts).getAlt_, Nothing);
}

}  // namespace stitchwork_test::folds_test
