// Long and deep inputs: trees whose first subtrees form a long chain, crosswalks and alignments
// of long lists.
#include <gtest/gtest.h>

#include <vector>

#include "Data/Interlace/Crosswalk.hpp"
#include "Data/Interlace/Internal.hpp"
#include "Models.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/Tree.hpp"

namespace interlace_test::deep_test {

namespace C = Data::Interlace::Crosswalk;
namespace I = Data::Interlace::Internal;
using Davu::Duvar::These;
using platform::Int;
using platform::List;
using platform::Tree;

TEST(DeepInputs, TreesWithLongFirstSubtreeChainsAlignAndZip) {
  Tree<int> deep = leaf(0);
  // Each step makes the old tree the sole child of a new root, so the chain has 50000 levels and
  // the root is labelled 49999. A walk that used a stack frame per level would need 50000 of them.
  for (int i = 1; i < 50000; ++i) deep = Tree<int>(i, List<Tree<int>>{deep});
  const auto aligned = I::align(deep, deep);
  EXPECT_EQ(aligned.rootLabel, (These<int, int>(49999, 49999)));
  const auto zipped = I::zipWith([](int x, int y) { return x - y; }, deep, deep);
  EXPECT_EQ(zipped.rootLabel, 0);
}

TEST(DeepInputs, CrosswalksOfLongListsCombineInALoop) {
  const int n = 100000;
  // Each row is {1, 2}, so transposing gives two rows of 100000.
  std::vector<List<int>> rows(n, List<int>{1, 2});
  const auto transposed = C::sequenceL(platform::fromVector(rows));
  EXPECT_EQ(platform::length(transposed.head()), n);
  EXPECT_EQ(platform::length(transposed.tail().head()), n);
}

TEST(DeepInputs, LongListsAlignAndUnzipOneCellPerDemand) {
  const Int n = 200000;
  // The list has no end; take bounds it for align, and zip below stops with its finite first side.
  const auto counting = platform::iterate([](int x) { return x + 1; }, 0);
  const auto aligned = I::align(platform::take(n, counting), platform::take(n / 2, counting));
  Int these = 0, onlyLeft = 0;
  // Index 2 is a cell with both sides. The rest are counted as left-only, which holds because the
  // first list is the longer one: 100000 of each.
  for (const auto& t : aligned) (t.index() == 2 ? these : onlyLeft) += 1;
  EXPECT_EQ(these, n / 2);
  EXPECT_EQ(onlyLeft, n / 2);
  const auto [firsts, seconds] = I::unzip(I::zip(platform::take(n, counting), counting));
  EXPECT_EQ(platform::length(seconds), n);
  EXPECT_EQ(platform::length(firsts), n);
}

}  // namespace interlace_test::deep_test
