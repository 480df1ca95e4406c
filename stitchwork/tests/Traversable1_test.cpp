// Non-empty traversals: the order in which a recording Apply sees the actions and the calls of
// h, the rebuilt results, stopping in Maybe, agreement with the platform's traversals, and a
// long list without exhausting the stack.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Recording.hpp"
#include "Stitchwork/Semigroup/Traversable/Class.hpp"
#include "Support.hpp"
#include "platform/Folds/Traversable.hpp"

namespace stitchwork_test::traversable1_test {

namespace T1 = Stitchwork::Semigroup::Traversable::Class;
using platform::List;
using platform::Maybe;
using platform::NonEmpty;
using platform::Nothing;
using platform::Tree;
using R = Rec_<0>;  // records `fmap` and `ap`, never decides alone

// h records its call and adds 100.
const auto h = [](int x) { return Rec<int>{x + 100, {"h" + std::to_string(x)}}; };

// The calls of h in a log, without the Apply's own steps.
Log callsIn(const Log& log) {
  // Entries of the recording Apply, "fmap" and "ap", do not start with 'h', whereas the test
  // function writes "h" and the element. The first character is therefore enough to tell them
  // apart.
  Log calls;
  for (const auto& step : log) {
    if (step[0] == 'h') calls.push_back(step);
  }
  return calls;
}

// Flattens head and tail into a vector, so that a result can be compared with a plain list of
// numbers in order.
std::vector<int> elements(const NonEmpty<int>& xs) {
  std::vector<int> out{xs.head};
  for (int x : xs.tail) out.push_back(x);
  return out;
}

TEST(Traversable1NonEmpty, RightNestedJoinsWithTheHeadLeftmost) {
  const auto r = T1::traverse1<R>(h, nonEmpty(1, {2, 3}));
  // Three elements need two joins, and both "ap" entries come after the last call because the
  // joins nest to the right. Nested to the left, one "ap" would stand before "h3".
  EXPECT_EQ(r.log, (Log{"h1", "fmap", "h2", "fmap", "h3", "fmap", "ap", "ap"}));
  EXPECT_EQ(elements(r.value), (std::vector<int>{101, 102, 103}));
  const auto one = T1::traverse1<R>(h, nonEmpty(7, {}));
  EXPECT_EQ(one.log, (Log{"h7", "fmap"}));  // the singleton builder alone, no join
  EXPECT_EQ(elements(one.value), (std::vector<int>{107}));
}

TEST(Traversable1NonEmpty, MaybeStopsCallingHAfterNothing) {
  std::vector<int> seen;
  // The element is recorded before the decision, so the one that yields Nothing appears in `seen`
  // as well: 1 and 2 here, but not 3 or 4.
  const auto failAt2 = [&seen](int x) -> Maybe<int> {
    seen.push_back(x);
    if (x == 2) return Nothing;
    return x * 10;
  };
  EXPECT_EQ(T1::traverse1(failAt2, nonEmpty(1, {2, 3, 4})), Nothing);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  // `failAt2` holds a reference to `seen`, so the record has to be emptied between the two
  // traversals.
  seen.clear();
  EXPECT_EQ(T1::traverse1(failAt2, nonEmpty(3, {4})), (Maybe<NonEmpty<int>>(nonEmpty(30, {40}))));
  EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

// Where an instance joins two parts, the second is not visited after a Nothing in the first.
TEST(Traversable1Stopping, NoCallAfterTheFirstNothing) {
  std::vector<int> seen;
  const auto failAt1 = [&seen](int x) -> Maybe<int> {
    seen.push_back(x);
    if (x == 1) return Nothing;
    return x;
  };
  // Runs one container and returns a copy of the calls it caused. Clearing first keeps the cases
  // independent, and each container must hold a 1, or the expectation of an empty result fails.
  const auto seenBy = [&](const auto& container) {
    seen.clear();
    EXPECT_FALSE(T1::traverse1(failAt1, container).has_value());
    return seen;
  };
  using platform::NonEmpty_;
  EXPECT_EQ(seenBy(platform::Complex<int>{1, 2}), (std::vector<int>{1}));
  EXPECT_EQ(seenBy(Tree<int>(1, List<Tree<int>>{Tree<int>(2)})), (std::vector<int>{1}));
  // The root 0 passes and the first child 1 stops the traversal, so its sibling 2 is never
  // reached.
  EXPECT_EQ(seenBy(Tree<int>(0, List<Tree<int>>{Tree<int>(1), Tree<int>(2)})), (std::vector<int>{0, 1}));
  // The Nothing arises at the second element of the first part; the whole second part must then be
  // skipped.
  EXPECT_EQ(seenBy(platform::functor::Product<NonEmpty_, NonEmpty_, int>{nonEmpty(0, {1}), nonEmpty(2, {})}), (std::vector<int>{0, 1}));
  EXPECT_EQ(seenBy(platform::Product1<NonEmpty_, NonEmpty_, int>{nonEmpty(1, {}), nonEmpty(2, {})}), (std::vector<int>{1}));
}

TEST(Traversable1NonEmpty, AMillionElementsTraverseInALoop) {
  std::vector<int> xs(1'000'000);
  for (int i = 0; i < 1'000'000; ++i) xs[i] = i;
  // The head -1 comes on top of the million in `xs`, so the tail has exactly 1'000'000 elements,
  // and adding 1 turns the head into 0.
  const auto big = nonEmpty(-1, xs);
  const auto r = T1::traverse1([](int x) -> Maybe<int> { return x + 1; }, big);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->head, 0);
  EXPECT_EQ(platform::length(r->tail), 1'000'000);
  // Identity never stops, so this covers the long list with an Apply that has no early exit.
  const auto last = T1::traverse1([](int x) { return platform::Identity<int>{x}; }, big);
  EXPECT_EQ(last.runIdentity.head, -1);
}

TEST(Traversable1Tree, PreOrder) {
  // The child 2 has a child 3 of its own and a sibling 4. Going down before going across gives 1,
  // 2, 3, 4; level by level it would be 1, 2, 4, 3.
  const Tree<int> t(1, List<Tree<int>>{Tree<int>(2, List<Tree<int>>{Tree<int>(3)}), Tree<int>(4)});
  const auto r = T1::traverse1<R>(h, t);
  EXPECT_EQ(callsIn(r.log), (Log{"h1", "h2", "h3", "h4"}));
  EXPECT_EQ(r.value, (Tree<int>(101, List<Tree<int>>{Tree<int>(102, List<Tree<int>>{Tree<int>(103)}), Tree<int>(104)})));
  const auto leaf = T1::traverse1<R>(h, Tree<int>(5));
  EXPECT_EQ(leaf.log, (Log{"h5", "fmap"}));
  EXPECT_EQ(leaf.value, Tree<int>(105));
}

TEST(Traversable1Tree, ADeepTreeDoesNotExhaustTheStack) {
  Tree<int> t(0);
  // Each round wraps the tree so far as the single child of a new root, so the last i, 200'000,
  // ends up on top of a chain of 200'001 nodes. A traversal that used a call frame per level would
  // be at risk on such a depth.
  for (int i = 1; i <= 200'000; ++i) t = Tree<int>(i, List<Tree<int>>{t});
  const auto r = T1::traverse1([](int x) -> Maybe<int> { return x; }, t);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->rootLabel, 200'000);
}

TEST(Traversable1Small, PairsComplexAndWrappers) {
  // Only the second component counts as an element: "x" is carried over unchanged, and a single
  // element needs an `fmap` but no `ap`.
  const auto pair = T1::traverse1<R>(h, std::pair<std::string, int>("x", 1));
  EXPECT_EQ(pair.log, (Log{"h1", "fmap"}));
  EXPECT_EQ(pair.value, (std::pair<std::string, int>("x", 101)));

  const auto z = T1::traverse1<R>(h, platform::Complex<int>{1, 2});
  EXPECT_EQ(callsIn(z.log), (Log{"h1", "h2"}));
  EXPECT_EQ(z.value, (platform::Complex<int>{101, 102}));

  EXPECT_EQ(T1::traverse1<R>(h, platform::Identity<int>{3}).value.runIdentity, 103);
  EXPECT_EQ(T1::traverse1<R>(h, platform::Sum<int>{3}).value.getSum, 103);
  EXPECT_EQ(T1::traverse1<R>(h, platform::Tagged<char, int>{3}).value.unTagged, 103);
  EXPECT_EQ(T1::traverse1<R>(h, platform::Dual<int>{3}).value.getDual, 103);
  EXPECT_EQ(T1::traverse1<R>(h, platform::Max<int>{3}).log, (Log{"h3", "fmap"}));
}

TEST(Traversable1Combinators, LiftPureAndOther) {
  const auto pure = T1::traverse1<R>(h, platform::liftPure<platform::NonEmpty_>(1));
  EXPECT_EQ(pure.log, (Log{"h1", "fmap"}));
  // The assertion ends the test if the wrong alternative came back, before `fromPure` is read from
  // it.
  ASSERT_TRUE(pure.value.isPure());
  EXPECT_EQ(pure.value.fromPure(), 101);
  const auto other = T1::traverse1<R>(h, platform::liftOther(nonEmpty(1, {2})));
  EXPECT_EQ(callsIn(other.log), (Log{"h1", "h2"}));
  ASSERT_FALSE(other.value.isPure());
  EXPECT_EQ(elements(other.value.fromOther()), (std::vector<int>{101, 102}));
}

TEST(Traversable1Combinators, ProductsRunTheFirstPartFirstAndComposeNestsInOrder) {
  using platform::NonEmpty_;
  const platform::functor::Product<NonEmpty_, NonEmpty_, int> product{nonEmpty(1, {2}), nonEmpty(3, {4})};
  const auto p = T1::traverse1<R>(h, product);
  EXPECT_EQ(callsIn(p.log), (Log{"h1", "h2", "h3", "h4"}));
  // The values are checked in the second part, where a mix-up of the two parts would show 101 and
  // 102.
  EXPECT_EQ(elements(p.value.second), (std::vector<int>{103, 104}));

  const platform::Product1<NonEmpty_, platform::Par1_, int> generic{nonEmpty(1, {2}), platform::Par1<int>{3}};
  const auto g = T1::traverse1<R>(h, generic);
  EXPECT_EQ(callsIn(g.log), (Log{"h1", "h2", "h3"}));
  EXPECT_EQ(g.value.right.unPar1, 103);

  // An outer list of two inner lists. The first inner list is finished before the second begins,
  // so the calls come as 1, 2, then 3, 4, and the nesting is rebuilt around the new values.
  const platform::Compose<NonEmpty_, NonEmpty_, int> nested{NonEmpty<NonEmpty<int>>{nonEmpty(1, {2}), List<NonEmpty<int>>{nonEmpty(3, {4})}}};
  const auto c = T1::traverse1<R>(h, nested);
  EXPECT_EQ(callsIn(c.log), (Log{"h1", "h2", "h3", "h4"}));
  EXPECT_EQ(elements(c.value.getCompose.head), (std::vector<int>{101, 102}));

  const platform::Comp1<NonEmpty_, NonEmpty_, int> comp1{NonEmpty<NonEmpty<int>>{nonEmpty(5, {6}), List<NonEmpty<int>>{nonEmpty(7, {})}}};
  EXPECT_EQ(callsIn(T1::traverse1<R>(h, comp1).log), (Log{"h5", "h6", "h7"}));
}

TEST(Traversable1Combinators, OneContainerWrappersKeepItsOrder) {
  using platform::NonEmpty_;
  const auto calls = [](const auto& container) { return callsIn(T1::traverse1<R>(h, container).log); };
  const Log inOrder{"h1", "h2"};
  EXPECT_EQ(calls(platform::IdentityT<NonEmpty_, int>{nonEmpty(1, {2})}), inOrder);
  // Here Backwards is the container being traversed, and it keeps the order of what it wraps. Used
  // as the Apply instead, it reverses the effects, as a later test shows.
  EXPECT_EQ(calls(platform::Backwards<NonEmpty_, int>{nonEmpty(1, {2})}), inOrder);
  EXPECT_EQ(calls(platform::Alt<NonEmpty_, int>{nonEmpty(1, {2})}), inOrder);
  EXPECT_EQ(calls((Data::Duomorph::Joker::Joker<NonEmpty_, char, int>{nonEmpty(1, {2})})), inOrder);
  EXPECT_EQ(calls(platform::Rec1<NonEmpty_, int>{nonEmpty(1, {2})}), inOrder);
  EXPECT_EQ(calls((platform::M1<platform::DatatypeMark, void, NonEmpty_, int>{nonEmpty(1, {2})})), inOrder);
  using Sum = platform::functor::Sum<NonEmpty_, platform::Identity_, int>;
  EXPECT_EQ(calls(Sum{Sum::InL{nonEmpty(1, {2})}}), inOrder);
  // A sum holds one of its two sides, so only the element of that side is visited.
  EXPECT_EQ(calls(Sum{Sum::InR{platform::Identity<int>{3}}}), (Log{"h3"}));
  using Sum1 = platform::Sum1<NonEmpty_, platform::Par1_, int>;
  EXPECT_EQ(calls(Sum1(platform::R1(platform::Par1<int>{4}))), (Log{"h4"}));
}

TEST(Traversable1Combinators, ReverseRunsTheEffectsBackToFrontAndKeepsTheValuesInPlace) {
  const auto r = T1::traverse1<R>(h, platform::Reverse<platform::NonEmpty_, int>{nonEmpty(1, {2, 3})});
  EXPECT_EQ(callsIn(r.log), (Log{"h3", "h2", "h1"}));
  // Effects and positions are separate matters: h ran on 3 first, yet 103 is still last. A rebuild
  // that followed the order of the calls would give 103, 102, 101.
  EXPECT_EQ(elements(r.value.getReverse), (std::vector<int>{101, 102, 103}));
  // The reverse of the tree's own order, 1, 2, 3, puts the root last among the calls, while its
  // value 101 stays at the root.
  const auto inTree = T1::traverse1<R>(h, platform::Reverse<platform::Tree_, int>{Tree<int>(1, List<Tree<int>>{Tree<int>(2), Tree<int>(3)})});
  EXPECT_EQ(callsIn(inTree.log), (Log{"h3", "h2", "h1"}));
  EXPECT_EQ(inTree.value.getReverse.rootLabel, 101);
  const auto maybe = T1::traverse1([](int x) -> Maybe<int> { return x * 2; }, platform::Reverse<platform::NonEmpty_, int>{nonEmpty(1, {2})});
  ASSERT_TRUE(maybe.has_value());
  EXPECT_EQ(elements(maybe->getReverse), (std::vector<int>{2, 4}));
}

// Back to front, h starts at the last element and stops at the first deciding effect in that order.
TEST(Traversable1Stopping, ReverseAndBackwardsStartAtTheLastElement) {
  std::vector<int> calls;
  // Makes a function that records its argument, then yields Nothing from `bound` upwards and ten
  // times the element below it. The records share `calls`, which has to be cleared before each
  // traversal.
  const auto below = [&calls](int bound) {
    return [&calls, bound](int x) -> Maybe<int> {
      calls.push_back(x);
      if (x >= bound) return Nothing;
      return x * 10;
    };
  };
  using RevList = platform::Reverse<platform::NonEmpty_, int>;
  EXPECT_EQ(T1::traverse1(below(4), RevList{nonEmpty(1, {2, 3, 4})}), Nothing);
  // The last element, 4, decides at once. An implementation that called h from front to back and
  // merely reversed the effects afterwards would have recorded 1, 2 and 3 too.
  EXPECT_EQ(calls, (std::vector<int>{4}));
  calls.clear();
  EXPECT_EQ(T1::traverse1(below(3), RevList{nonEmpty(1, {2, 3})}), Nothing);
  EXPECT_EQ(calls, (std::vector<int>{3}));
  calls.clear();
  const auto tree = T1::traverse1(below(3), platform::Reverse<platform::Tree_, int>{Tree<int>(1, List<Tree<int>>{Tree<int>(2), Tree<int>(3)})});
  EXPECT_EQ(tree, Nothing);
  EXPECT_EQ(calls, (std::vector<int>{3}));
  calls.clear();
  const auto kept = T1::traverse1(below(9), RevList{nonEmpty(1, {2, 3})});
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(elements(kept->getReverse), (std::vector<int>{10, 20, 30}));
  // With bound 9 nothing stops the traversal, so the complete order of calls is visible, while the
  // results above stay in their places.
  EXPECT_EQ(calls, (std::vector<int>{3, 2, 1}));

  using Back = platform::Backwards<platform::Maybe_, int>;
  // Wraps the Maybe that h returns in Backwards, which makes Backwards the Apply of the traversal.
  // The inner function is stored by value in the closure, but it still writes to the shared
  // `calls`.
  const auto backwards = [&below](int bound) { return [h = below(bound)](int x) { return Back{h(x)}; }; };
  calls.clear();
  EXPECT_EQ(T1::traverse1<platform::Backwards_<platform::Maybe_>>(backwards(4), nonEmpty(1, {2, 3, 4})).forwards, Nothing);
  EXPECT_EQ(calls, (std::vector<int>{4}));
  calls.clear();
  const auto inPlace = T1::traverse1<platform::Backwards_<platform::Maybe_>>(backwards(9), nonEmpty(1, {2, 3})).forwards;
  ASSERT_TRUE(inPlace.has_value());
  EXPECT_EQ(elements(*inPlace), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(calls, (std::vector<int>{3, 2, 1}));
}

// sequence1 is traverse1 with the identity, action for action.
TEST(Traversable1Sequence, EqualsTraverseWithTheIdentity) {
  // Containers of actions: traverse once with an h that wraps each element as an action.
  const auto wrapAll = [](const auto& container) {
    // Going through Identity yields a container whose elements are recording actions, without
    // running them. Returning a bare Rec<int> would make Rec the Apply, and the actions would be
    // run here already. The labels "a1", "a2" and so on identify each action by its element.
    return T1::traverse1([](int x) { return platform::Identity<Rec<int>>{Rec<int>{x, {"a" + std::to_string(x)}}}; }, container)
        .runIdentity;
  };
  const auto viaSequence = [&](const auto& container) {
    const auto actions = wrapAll(container);
    // Only the logs are compared: equal logs mean the same actions and the same joins in the same
    // order.
    EXPECT_EQ(T1::sequence1<R>(actions).log, T1::traverse1<R>([](const Rec<int>& x) { return x; }, actions).log);
  };
  viaSequence(nonEmpty(1, {2, 3}));
  viaSequence(Tree<int>(1, List<Tree<int>>{Tree<int>(2)}));
  viaSequence(platform::Complex<int>{1, 2});
  viaSequence(platform::Compose<platform::NonEmpty_, platform::NonEmpty_, int>{NonEmpty<NonEmpty<int>>{nonEmpty(1, {2}), {}}});
}

// traverse1 in Maybe agrees with the platform's traverse, including where it stops.
RC_GTEST_PROP(Traversable1Properties, AgreesWithTheTraverseOfThePlatform, (int x, std::vector<int> xs, int bad)) {
  std::vector<int> ours;
  std::vector<int> theirs;
  // Gives each of the two traversals its own record with otherwise identical behaviour, so a
  // difference in the calls can come only from the traversals.
  const auto recordInto = [bad](std::vector<int>& seen) {
    return [bad, &seen](int y) -> Maybe<int> {
      seen.push_back(y);
      // Comparing remainders makes a stop fairly frequent for random numbers, so both stopped and
      // complete runs occur. In C++ the remainder takes the sign of the dividend: with bad = 4,
      // the element 11 stops the traversal but -3 does not, as its remainder is -3.
      if (y % 7 == bad % 7) return Nothing;
      return y / 2;
    };
  };
  const auto container = nonEmpty(x, xs);
  RC_ASSERT(T1::traverse1(recordInto(ours), container) == platform::traverse(recordInto(theirs), container));
  // Equal results alone would not do: two traversals can both return Nothing although one went on
  // calling after the stop. The records must match as well.
  RC_ASSERT(ours == theirs);
}

}  // namespace stitchwork_test::traversable1_test
