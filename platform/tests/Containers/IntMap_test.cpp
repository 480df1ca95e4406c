// Integer maps against std::map, with the Patricia invariants of every trie checked after each
// operation (keys of both signs and keys sharing long prefixes); the node interface, the order
// and stopping of traversals, the laziness of values, and the records.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Containers/KeyedMapSuite.hpp"
#include "MapsTestSupport.hpp"
#include "platform/Either.hpp"
#include "platform/Containers/IntMap.hpp"
#include "testing/Errors.hpp"

namespace int_map_test {

using namespace platform;
using maps_test::drawInt;
using maps_test::drawKey;
using maps_test::modelOf;
using maps_test::drawPairs;

using Trie = IntMap<int>;
using Model = std::map<Int, int>;

// ---- The test-only checker ----

// Collects the keys of t into keys; false when a node breaks an invariant of the header: a Nil
// below a Bin, a mask without exactly one bit, a prefix with bits at or below its mask bit, a
// key on the wrong side or off its prefix, a child mask not smaller than its parent's. Returns
// the depth in depth.
bool checkNode(const Trie& t, std::vector<Int>& keys, int& depth) {
  switch (t.kind()) {
    case IntMapKind::Nil:
      return false;
    case IntMapKind::Tip:
      keys.push_back(t.key());
      depth = 1;
      return true;
    case IntMapKind::Bin:
      break;
  }
  const Word p = t.prefix(), m = t.mask();
  if (!std::has_single_bit(m) || (p & (m | (m - 1))) != 0) return false;
  std::vector<Int> left, right;
  int leftDepth = 0, rightDepth = 0;
  if (!checkNode(t.left(), left, leftDepth) || !checkNode(t.right(), right, rightDepth)) return false;
  for (const Trie* child : {&t.left(), &t.right()}) {
    if (child->kind() == IntMapKind::Bin && !(child->mask() < m)) return false;
  }
  for (Int k : left) {
    if (!intmap::matchesPrefix(static_cast<Word>(k), p, m) || (static_cast<Word>(k) & m) != 0) return false;
  }
  for (Int k : right) {
    if (!intmap::matchesPrefix(static_cast<Word>(k), p, m) || (static_cast<Word>(k) & m) == 0) return false;
  }
  keys.insert(keys.end(), left.begin(), left.end());
  keys.insert(keys.end(), right.begin(), right.end());
  depth = 1 + std::max(leftDepth, rightDepth);
  return true;
}

// The invariants, and iteration in strictly ascending signed order.
bool sound(const Trie& t) {
  if (t.kind() == IntMapKind::Nil) return t.begin() == t.end();
  std::vector<Int> keys;
  int depth = 0;
  if (!checkNode(t, keys, depth) || depth > 65) return false;
  std::vector<Int> iterated;
  for (const auto& entry : t) iterated.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  return std::adjacent_find(iterated.begin(), iterated.end(), [](Int a, Int b) { return a >= b; }) == iterated.end() &&
         iterated == keys;
}

// Same kinds, prefixes, masks and keys throughout (the values are not looked at).
bool sameShape(const Trie& a, const Trie& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case IntMapKind::Nil:
      return true;
    case IntMapKind::Tip:
      return a.key() == b.key();
    case IntMapKind::Bin:
      break;
  }
  return a.prefix() == b.prefix() && a.mask() == b.mask() && sameShape(a.left(), b.left()) && sameShape(a.right(), b.right());
}

// The operations and checks of the cases shared with the ordered map (KeyedMapSuite.hpp).
struct TrieOps {
  using Map = Trie;
  KEYED_MAP_SUITE_OPERATIONS(intmap)
  static bool sound(const Trie& t) { return int_map_test::sound(t); }
  static bool shapeFollowsKeys(const Trie& a, const Trie& b) { return sameShape(a, b); }
};

// ---- Against the model ----

RC_GTEST_PROP(IntMapProps, BuildsAndLooksUpLikeTheModel, ()) { keyed_map_suite::buildsAndLooksUpLikeTheModel<TrieOps>(); }

RC_GTEST_PROP(IntMapProps, CombinesLikeTheModel, ()) { keyed_map_suite::combinesLikeTheModel<TrieOps>(); }

RC_GTEST_PROP(IntMapProps, MapsAndFiltersLikeTheModelInAscendingOrder, ()) {
  keyed_map_suite::mapsAndFiltersLikeTheModelInAscendingOrder<TrieOps>();
}

RC_GTEST_PROP(IntMapProps, SplitLookupAndLinkRoundTrip, ()) {
  const Model model = modelOf(drawPairs());
  const Trie t = intmap::fromList(model);
  const int choice = drawInt(0, 3);
  const Int key = choice == 0 ? drawKey() : choice == 1 && !model.empty() ? model.begin()->first : choice - 3;
  const auto [below, found, above] = keyed_map_suite::splitsLikeTheModel<TrieOps>(model, t, key);
  // The pieces put back together give the trie itself, node for node.
  Trie whole = intmap::union_(below, above);
  if (found) whole = intmap::insert(key, *found, whole);
  RC_ASSERT(sameShape(whole, t));
  // Linking the two halves of a Bin gives that Bin back.
  if (t.kind() == IntMapKind::Bin) {
    const auto prefixOrKey = [](const Trie& x) { return x.kind() == IntMapKind::Bin ? x.prefix() : static_cast<Word>(x.key()); };
    const Trie relinked = intmap::link(prefixOrKey(t.left()), t.left(), prefixOrKey(t.right()), t.right());
    RC_ASSERT(sameShape(relinked, t));
    RC_ASSERT(relinked.prefix() == t.prefix() && relinked.mask() == t.mask());
  }
}

// ---- The node interface ----

TEST(IntMapNodes, TheSignMaskSplitsNegativeFromNonNegativeKeysAtTheRoot) {
  const Trie t = intmap::fromList({std::pair<Int, int>{-1, 1}, {1, 2}, {-7, 3}, {6, 4}});
  ASSERT_EQ(t.kind(), IntMapKind::Bin);
  EXPECT_EQ(t.mask(), intmap::signMask);
  EXPECT_EQ(t.prefix(), Word{0});
  EXPECT_EQ(modelOf(t.left()), (Model{{1, 2}, {6, 4}}));
  EXPECT_EQ(modelOf(t.right()), (Model{{-7, 3}, {-1, 1}}));
  EXPECT_EQ(keyed_map_suite::keysOf(modelOf(t)), (std::vector<Int>{-7, -1, 1, 6}));
  std::vector<Int> iterated;
  for (const auto& entry : t) iterated.push_back(entry.first);
  EXPECT_EQ(iterated, (std::vector<Int>{-7, -1, 1, 6}));
}

TEST(IntMapNodes, BuiltByHandTheyKeepTheInvariants) {
  const Trie two = Trie::Tip(2, 20), three = Trie::Tip(3, 30), eight = Trie::Tip(8, 80);
  const Trie low = Trie::Bin(2, 1, two, three);
  const Trie whole = Trie::Bin(0, 8, low, eight);
  EXPECT_TRUE(sound(whole));
  EXPECT_EQ(modelOf(whole), (Model{{2, 20}, {3, 30}, {8, 80}}));
  EXPECT_TRUE(sameShape(whole, intmap::fromList({std::pair<Int, int>{8, 0}, {3, 0}, {2, 0}})));
  EXPECT_EQ(intmap::lookup(3, whole)->force(), 30);
  const auto raises = [](auto build) { return testing_support::errorText(build); };
  EXPECT_EQ(raises([&] { Trie::Bin(0, 6, two, eight); }), "platform.IntMap.Bin: the mask must have exactly one bit set");
  EXPECT_EQ(raises([&] { Trie::Bin(0, 0, two, eight); }), "platform.IntMap.Bin: the mask must have exactly one bit set");
  EXPECT_EQ(raises([&] { Trie::Bin(3, 1, two, three); }),
            "platform.IntMap.Bin: the prefix must have the mask bit and every lower bit clear");
  const std::string misplaced =
      "platform.IntMap.Bin: each subtree must be a Tip or a Bin of a smaller mask whose key or prefix matches the prefix, "
      "with the mask bit clear on the left and set on the right";
  EXPECT_EQ(raises([&] { Trie::Bin(0, 8, eight, low); }), misplaced);       // sides swapped
  EXPECT_EQ(raises([&] { Trie::Bin(16, 8, low, eight); }), misplaced);      // off the prefix
  EXPECT_EQ(raises([&] { Trie::Bin(0, 1, low, three); }), misplaced);       // child mask not smaller
  EXPECT_EQ(raises([&] { Trie::Bin(0, 8, Trie::Nil(), eight); }), misplaced);  // a Nil child
  EXPECT_EQ(raises([&] { return two.mask(); }), "platform.IntMap.mask: the node has no such field");
  EXPECT_EQ(raises([&] { return low.key(); }), "platform.IntMap.key: the node has no such field");
  EXPECT_EQ(raises([&] { return Trie().left(); }), "platform.IntMap.left: the node has no such field");
  EXPECT_EQ(raises([&] { return intmap::link(Word{5}, two, Word{5}, three); }), "platform.IntMap.link: the two prefixes must differ");
  EXPECT_TRUE(sameShape(intmap::link(Word{8}, eight, Word{2}, low), whole));
  EXPECT_EQ(static_cast<int>(IntMapKind::Bin), 1);
  EXPECT_EQ(static_cast<int>(IntMapKind::Nil), 3);
}

// ---- Traversals ----

TEST(IntMapTraversals, RunEffectsInAscendingSignedKeyOrder) { keyed_map_suite::traversalsRunEffectsInAscendingKeyOrder<TrieOps>(); }

TEST(IntMapTraversals, StopAfterADecidingEffect) { keyed_map_suite::traversalsStopAfterADecidingEffect<TrieOps>(); }

// ---- Deferred values ----

TEST(IntMapLaziness, DeferredValuesStayUnforcedThroughMapUnionIntersectionAndSplit) {
  keyed_map_suite::deferredValuesStayUnforcedThroughMapUnionIntersectionAndSplit<TrieOps>();
}

// ---- Size ----

TEST(IntMapSize, LargeTriesStayShallowAndFoldListAndFreeWithoutDeepStacks) {
  std::vector<Int> keys;
  for (Int i = 0; i < 400000; ++i) keys.push_back(static_cast<Int>(static_cast<Word>(i) * 0x9E3779B97F4A7C15ULL));
  keyed_map_suite::largeMapsBuildFoldListAndFreeWithoutDeepStacks<TrieOps>(keys);
  // A chain of keys each sharing all but its lowest set bit with the next reaches the 64-level bound.
  Trie chain;
  for (int bit = 0; bit < 64; ++bit) chain = intmap::insert(static_cast<Int>(Word{1} << bit), bit, chain);
  chain = intmap::insert(0, -1, chain);
  EXPECT_TRUE(sound(chain));
  EXPECT_EQ(intmap::size(chain), 65);
}

}  // namespace int_map_test
