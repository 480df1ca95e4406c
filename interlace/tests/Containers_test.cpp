// Aligning sequences and rose trees against the index-walking model.
#include "Data/Interlace/Internal.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Models.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/Seq.hpp"
#include "platform/Containers/Tree.hpp"

namespace interlace_test::containers_test {

namespace I = Data::Interlace::Internal;
using Davu::Duvar::These;
using interlace_test::modelAlign;
using interlace_test::modelZip;
using platform::Int;
using platform::List;
using platform::Seq;
using platform::Tree;

// Copies the elements front to back into a vector, so a result can be compared with the plain
// vectors of the model.
template <class T>
std::vector<T> elements(const Seq<T>& xs) {
  return std::vector<T>(xs.begin(), xs.end());
}

// ---------------------------------------------------------------------------------------------
// Sequences

RC_GTEST_PROP(SeqAlignment, AgreesWithTheModel, (const std::vector<int>& xs, const std::vector<char>& ys)) {
  const Seq<int> a = platform::seq::fromList(platform::fromVector(xs));
  const Seq<char> b = platform::seq::fromList(platform::fromVector(ys));
  RC_ASSERT(elements(I::align(a, b)) == modelAlign(xs, ys));
  RC_ASSERT(elements(I::zip(a, b)) == modelZip(xs, ys));
  // The lambda reduces a cell to the index of its alternative: 0 for this_, 1 for that, 2 for
  // both. alignWith must equal align followed by a map of the same function.
  const auto describe = [](const These<int, char>& t) { return Int(t.index()); };
  RC_ASSERT(I::alignWith(describe, a, b) == platform::Functor<platform::Seq_>::fmap(describe, I::align(a, b)));
  // Zipping a with itself drops nothing because the lengths match, so unzip must give back a
  // twice, also when a is empty.
  const auto [firsts, seconds] = I::unzip(I::zip(a, a));
  RC_ASSERT(firsts == a && seconds == a);
  RC_ASSERT(I::unzipWith([](int x) { return std::pair(x, x / 2); }, a).second ==
            platform::Functor<platform::Seq_>::fmap([](int x) { return x / 2; }, a));
  // Indices run over the longer length for ialignWith and the shorter for izipWith.
  const auto alignedIndices = I::ialignWith([](Int i, const These<int, char>&) { return i; }, a, b);
  const auto zippedIndices = I::izipWith([](Int i, int, char) { return i; }, a, b);
  // With lengths 2 and 5 the aligned indices are 0 to 4 and the zipped ones 0 and 1.
  RC_ASSERT(alignedIndices.length() == Int(std::max(xs.size(), ys.size())));
  RC_ASSERT(zippedIndices.length() == Int(std::min(xs.size(), ys.size())));
  for (Int i = 0; i < alignedIndices.length(); ++i) RC_ASSERT(platform::seq::index(alignedIndices, i) == i);
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  RC_ASSERT((I::nil<platform::Seq_, int>().null()));
}

TEST(SeqAlignment, TheLongerSidesRestComesInItsOrder) {
  const Seq<int> two = platform::seq::fromList(List<int>{1, 2});
  const Seq<int> five = platform::seq::fromList(List<int>{10, 20, 30, 40, 50});
  using T = These<int, int>;
  // Positions 0 and 1 exist on both sides and pair up; 30, 40 and 50 have no partner and stay on
  // the right. The swapped call below must mirror this with this_.
  EXPECT_EQ(elements(I::align(two, five)), (std::vector<T>{T(1, 10), T(2, 20), T::that(30), T::that(40), T::that(50)}));
  EXPECT_EQ(elements(I::align(five, two)), (std::vector<T>{T(10, 1), T(20, 2), T::this_(30), T::this_(40), T::this_(50)}));
}

// ---------------------------------------------------------------------------------------------
// Trees

Tree<int> node(int x, std::vector<Tree<int>> children) { return Tree<int>(x, platform::fromVector(std::move(children))); }

// A tree drawn from a seed: labels from the seed, at most three children, at most four levels.
Tree<int> grown(unsigned seed, int depth = 0) {
  std::vector<Tree<int>> children;
  // The depth limit is what ends the recursion: seed 1 has one child, whose seed is 1 / 4 + 0 * 7
  // + 1 = 1 again. Depths 0 to 3 give the four levels. Seed 6 gives two children, with seeds 1 + 0
  // + 1 = 2 and 1 + 7 + 1 = 9.
  const unsigned count = depth >= 3 ? 0 : seed % 4;
  for (unsigned i = 0; i < count; ++i) children.push_back(grown(seed / 4 + i * 7 + 1, depth + 1));
  // Labels stay in 0 to 99, so the sums and the tripling in the property below cannot overflow.
  return node(int(seed % 100), std::move(children));
}

// The model: children aligned by position, surplus relabelled, in preorder of the labels.
template <class A, class B>
Tree<These<A, B>> modelAlignTrees(const Tree<A>& t, const Tree<B>& u) {
  const std::vector<Tree<A>> ts = platform::toVector(t.subForest);
  const std::vector<Tree<B>> us = platform::toVector(u.subForest);
  std::vector<Tree<These<A, B>>> children;
  for (std::size_t i = 0; i < std::max(ts.size(), us.size()); ++i) {
    // At most one of the two surplus branches can hold, as i is below the longer length. A surplus
    // subtree is relabelled whole, at every depth, since nothing below it has a partner.
    if (i >= us.size()) children.push_back(platform::Functor<platform::Tree_>::fmap([](const A& x) { return These<A, B>::this_(x); }, ts[i]));
    else if (i >= ts.size()) children.push_back(platform::Functor<platform::Tree_>::fmap([](const B& y) { return These<A, B>::that(y); }, us[i]));
    else children.push_back(modelAlignTrees(ts[i], us[i]));
  }
  return Tree<These<A, B>>(These<A, B>(t.rootLabel, u.rootLabel), platform::fromVector(std::move(children)));
}

RC_GTEST_PROP(TreeAlignment, AgreesWithTheModel, (unsigned first, unsigned second)) {
  const Tree<int> t = grown(first), u = grown(second);
  RC_ASSERT(I::align(t, u) == modelAlignTrees(t, u));
  const auto describe = [](const These<int, int>& x) { return Int(x.index()); };
  RC_ASSERT(I::alignWith(describe, t, u) == platform::Functor<platform::Tree_>::fmap(describe, I::align(t, u)));
  const auto add = [](int x, int y) { return x + y; };
  RC_ASSERT(I::zipWith(add, t, u) ==
            platform::Functor<platform::Tree_>::fmap([](const std::pair<int, int>& p) { return p.first + p.second; }, I::zip(t, u)));
  const auto [left, right] = I::unzip(I::zip(t, t));
  RC_ASSERT(left == t && right == t);
  const auto split = [](int x) { return std::pair(x, x * 3); };
  RC_ASSERT(I::unzipWith(split, t) == I::unzip(platform::Functor<platform::Tree_>::fmap(split, t)));
}

TEST(TreeAlignment, TableOfCases) {
  using T = These<int, int>;
  const Tree<int> a = node(0, {leaf(1), node(2, {leaf(3)})});
  const Tree<int> c = node(10, {leaf(11)});
  // Roots 0 and 10 pair, as do the first children 1 and 11. The second child of a has no partner
  // in c, so it and its child 3 come out as this_.
  const Tree<T> expected(T(0, 10), List<Tree<T>>{Tree<T>(T(1, 11)), Tree<T>(T::this_(2), List<Tree<T>>{Tree<T>(T::this_(3))})});
  EXPECT_EQ(I::align(a, c), expected);
  // zip stops at the shorter forest at every level.
  EXPECT_EQ(I::zipWith([](int x, int y) { return x + y; }, a, c), node(10, {leaf(12)}));
}

}  // namespace interlace_test::containers_test
