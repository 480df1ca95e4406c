// Two-parameter non-empty traversals: which of h and k run, in which order, what is carried over
// unchanged, stopping in Maybe, and Join's traversal through its bifunctor.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Recording.hpp"
#include "Stitchwork/Semigroup/Traversable/Class.hpp"
#include "Support.hpp"

namespace stitchwork_test::bitraversable1_test {

namespace T1 = Stitchwork::Semigroup::Traversable::Class;
namespace Duo = Data::Duomorph;
using platform::List;
using platform::Maybe;
using platform::NonEmpty;
using platform::NonEmpty_;
using platform::Nothing;
using platform::Pair_;
using R = Rec_<0>;
using P = std::pair<int, int>;

// Value and label both tell what happened: 101 with "h1" means h ran on 1, 202 with "k2" means k
// ran on 2. A swapped function or a wrong order therefore shows.
const auto h = [](int x) { return Rec<int>{x + 100, {"h" + std::to_string(x)}}; };
const auto k = [](int x) { return Rec<int>{x + 200, {"k" + std::to_string(x)}}; };

// Drops the "fmap" and "ap" entries, so a test can fix the order of the calls without fixing how
// their results are combined.
Log callsIn(const Log& log) {
  Log calls;
  for (const auto& step : log) {
    if (step[0] == 'h' || step[0] == 'k') calls.push_back(step);
  }
  return calls;
}

template <class X>
Log calls(const X& x) {
  return callsIn(T1::bitraverse1<R>(h, k, x).log);
}

TEST(Bitraversable1Plain, PairsTuplesArgEitherConstTagged) {
  const auto pair = T1::bitraverse1<R>(h, k, P(1, 2));
  // The whole log is checked here: h's action is mapped into a function that awaits the second
  // field, then k's action runs and ap completes the pair.
  EXPECT_EQ(pair.log, (Log{"h1", "fmap", "k2", "ap"}));
  EXPECT_EQ(pair.value, P(101, 202));

  // Only the last two components are traversed. The leading "x", 'y' and 3 are carried over, and 3
  // staying 3 shows that being an int is not what selects a component.
  const auto five = T1::bitraverse1<R>(h, k, std::tuple<std::string, char, int, int, int>("x", 'y', 3, 1, 2));
  EXPECT_EQ(callsIn(five.log), (Log{"h1", "k2"}));
  EXPECT_EQ(five.value, (std::tuple<std::string, char, int, int, int>("x", 'y', 3, 101, 202)));
  EXPECT_EQ(calls(std::tuple<char, int, int>('c', 1, 2)), (Log{"h1", "k2"}));

  const auto arg = T1::bitraverse1<R>(h, k, platform::semigroup::Arg<int, int>{1, 2});
  EXPECT_EQ(callsIn(arg.log), (Log{"h1", "k2"}));
  EXPECT_EQ(arg.value.key, 101);
  EXPECT_EQ(arg.value.value, 202);

  // Either holds one side at a time, so exactly one function runs, and that still gives the one
  // action a non-empty traversal needs.
  EXPECT_EQ(calls(platform::Either<int, int>::left(1)), (Log{"h1"}));
  EXPECT_EQ(calls(platform::Either<int, int>::right(2)), (Log{"k2"}));
  // Const stores its first parameter and Tagged its second, so the first calls h alone and the
  // second k alone.
  EXPECT_EQ(calls(platform::Const<int, int>{1}), (Log{"h1"}));
  EXPECT_EQ(calls(platform::Tagged<int, int>{2}), (Log{"k2"}));
}

TEST(Bitraversable1Plain, MaybeDoesNotCallKAfterNothing) {
  int kCalls = 0;
  const auto nothing = [](int) -> Maybe<int> { return Nothing; };
  const auto counted = [&kCalls](int x) -> Maybe<int> {
    ++kCalls;
    return x;
  };
  EXPECT_EQ(T1::bitraverse1(nothing, counted, P(1, 2)), Nothing);
  // The counter is needed because the result would be Nothing either way; only the count tells
  // that the second function was not called.
  EXPECT_EQ(kCalls, 0);
  // The counterpart with a first function that succeeds: the count goes from 0 to 1, so the zero
  // above was not due to a counter that never moves.
  EXPECT_EQ(T1::bitraverse1([](int x) -> Maybe<int> { return x; }, counted, P(1, 2)), (Maybe<P>(P(1, 2))));
  EXPECT_EQ(kCalls, 1);
}

TEST(Bitraversable1Wrappers, FlipSwapsTheFunctionsAndProductRunsTheFirstPartFirst) {
  const auto flipped = T1::bitraverse1<R>(h, k, Duo::Flip::Flip<Pair_<>, int, int>{P(1, 2)});
  // The stored pair's first field belongs to Flip's second parameter, so k gets 1 and h gets 2.
  // The effects follow the stored order, which puts k before h.
  EXPECT_EQ(callsIn(flipped.log), (Log{"k1", "h2"}));
  EXPECT_EQ(flipped.value.runFlip, P(201, 102));

  const Duo::Product::Product<Pair_<>, Pair_<>, int, int> product{platform::Lazy<P>(P(1, 2)), platform::Lazy<P>(P(3, 4))};
  const auto both = T1::bitraverse1<R>(h, k, product);
  EXPECT_EQ(callsIn(both.log), (Log{"h1", "k2", "h3", "k4"}));
  // The second part is forced to check its values too: 3 becomes 103 through h and 4 becomes 204
  // through k.
  EXPECT_EQ(both.value.second.force(), P(103, 204));

  EXPECT_EQ(calls(Duo::Wrapped::WrappedBifunctor<Pair_<>, int, int>{P(1, 2)}), (Log{"h1", "k2"}));
}

TEST(Bitraversable1Wrappers, ContainersOfOneFunctor) {
  const Duo::Biff::Biff<Pair_<>, NonEmpty_, NonEmpty_, int, int> biff{std::pair(nonEmpty(1, {2}), nonEmpty(3, {4}))};
  // The first container is traversed to its end with h before k sees anything of the second.
  EXPECT_EQ(calls(biff), (Log{"h1", "h2", "k3", "k4"}));
  // Clown's elements belong to the first parameter and Joker's to the second, so the same
  // container is traversed by h in one and by k in the other.
  EXPECT_EQ(calls(Duo::Clown::Clown<NonEmpty_, int, int>{nonEmpty(1, {2})}), (Log{"h1", "h2"}));
  EXPECT_EQ(calls(Duo::Joker::Joker<NonEmpty_, int, int>{nonEmpty(1, {2})}), (Log{"k1", "k2"}));

  const Duo::Tannen::Tannen<NonEmpty_, Pair_<>, int, int> tannen{NonEmpty<P>{P(1, 2), List<P>{P(3, 4)}}};
  const auto t = T1::bitraverse1<R>(h, k, tannen);
  // Each pair is finished before the next one starts, giving h1, k2, h3, k4 rather than both h
  // calls first.
  EXPECT_EQ(callsIn(t.log), (Log{"h1", "k2", "h3", "k4"}));
  EXPECT_EQ(t.value.runTannen.head, P(101, 202));
}

TEST(Bitraversable1Join, TraversesBothKindsWithHAndSequencesThroughBisequence) {
  const auto joined = T1::traverse1<R>(h, Duo::Join::Join<Pair_<>, int>{P(1, 2)});
  // Both fields have Join's single element type, so h handles the second field as well, where a
  // two-function traversal would use k.
  EXPECT_EQ(callsIn(joined.log), (Log{"h1", "h2"}));
  EXPECT_EQ(joined.value.runJoin, P(101, 102));

  const Duo::Join::Join<Pair_<>, Rec<int>> actions{std::pair(Rec<int>{1, {"a"}}, Rec<int>{2, {"b"}})};
  const auto sequenced = T1::sequence1<R>(actions);
  // The expected log is computed from bisequence1 itself, so this checks that Join goes through it
  // without repeating that function's own steps here.
  Log throughBisequence = T1::bisequence1<R>(actions.runJoin).log;
  throughBisequence.push_back("fmap");  // Join mapped over p's bisequence1
  EXPECT_EQ(sequenced.log, throughBisequence);
  EXPECT_EQ(sequenced.value.runJoin.first, 1);
}

// bisequence1 is bitraverse1 with two identities, action for action.
TEST(Bitraversable1Sequence, EqualsBitraverseWithIdentities) {
  // A generic lambda, so one check serves every shape below. It compares logs only, since equal
  // logs mean the same actions and combining steps in the same order.
  const auto same = [](const auto& actions) {
    const auto identity = [](const Rec<int>& x) { return x; };
    EXPECT_EQ(T1::bisequence1<R>(actions).log, T1::bitraverse1<R>(identity, identity, actions).log);
  };
  const Rec<int> a{1, {"a"}};
  const Rec<int> b{2, {"b"}};
  same(std::pair(a, b));
  // The leading 0 is a plain int and not an action, so it adds nothing to the log.
  same(std::tuple<int, Rec<int>, Rec<int>>(0, a, b));
  same(Duo::Flip::Flip<Pair_<>, Rec<int>, Rec<int>>{std::pair(a, b)});
  same(Duo::Tannen::Tannen<NonEmpty_, Pair_<>, Rec<int>, Rec<int>>{NonEmpty<std::pair<Rec<int>, Rec<int>>>{std::pair(a, b), {}}});
}

}  // namespace stitchwork_test::bitraversable1_test
