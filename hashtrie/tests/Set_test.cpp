// Hash sets: the set operations against std::unordered_set, identity and collision rules, and
// the records (text forms, equality, hashing, folds, combining).
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "Daru/VovoRuz/Ezurezez/Debug.hpp"
#include "Hashtrie/Set.hpp"
#include "Support.hpp"

namespace hashtrie_test {
namespace set_test {

namespace HS = Hashtrie::Set;
using WeakSet = HS::HashSet<Weak>;
using ProbeSet = HS::HashSet<Probe>;
using IntSet = HS::HashSet<Int>;

// Sorting removes the trie order but keeps duplicates, so an element stored twice would still
// differ from the model.
std::vector<int> sortedValues(const WeakSet& s) {
  std::vector<int> values;
  for (const Weak& w : HS::toList(s)) values.push_back(w.value);
  std::sort(values.begin(), values.end());
  return values;
}

std::vector<int> sortedValues(const std::unordered_set<int>& model) {
  std::vector<int> values(model.begin(), model.end());
  std::sort(values.begin(), values.end());
  return values;
}

WeakSet weakSetOf(const std::vector<int>& values) {
  std::vector<Weak> elements;
  for (int v : values) elements.push_back(Weak{v});
  return HS::fromList(elements);
}

// Names are left in trie order and tell equal probes apart: Probe{2, 9, 1} is listed as 2.1 and
// Probe{2, 9} as 2. The tests use this to see which of two equal elements is stored.
std::vector<std::string> elementNames(const ProbeSet& s) {
  std::vector<std::string> names;
  for (const Probe& p : HS::toList(s)) names.push_back(name(p));
  return names;
}

// Each step checks the trie and the membership of one element; the full contents are compared
// once, after the last step.
RC_GTEST_PROP(SetModel, OperationsAgreeWithUnorderedSet, (const std::vector<std::pair<int, int>>& steps)) {
  WeakSet set;
  std::unordered_set<int> model;
  for (const auto& [op, raw] : steps) {
    const int x = (raw % 300 + 300) % 300;
    // The offsets reach past the range of x, up to 499, so the bulk operations also bring in
    // elements that a single insert cannot.
    const std::vector<int> others{x, x + 1, x + 40, x + 200, x + 5};
    const WeakSet other = weakSetOf(others);
    // op is signed, so a plain remainder could be negative and miss the cases. With the
    // correction, -1 becomes 5 and selects the filter.
    switch ((op % 6 + 6) % 6) {
      case 0:
        set = HS::insert(Weak{x}, set);
        model.insert(x);
        break;
      case 1:
        set = HS::delete_(Weak{x}, set);
        model.erase(x);
        break;
      case 2:
        set = HS::union_(set, other);
        model.insert(others.begin(), others.end());
        break;
      case 3: {
        set = HS::difference(set, other);
        for (int v : others) model.erase(v);
        break;
      }
      case 4: {
        // x + 1 is already in others, so the model has to add only x + 2 and x + 3. For x = 10 the
        // survivors are those among 10, 11, 12, 13, 15, 50 and 210.
        set = HS::intersection(set, HS::union_(other, weakSetOf({x + 1, x + 2, x + 3})));
        std::unordered_set<int> kept;
        for (int v : model) {
          if (std::find(others.begin(), others.end(), v) != others.end() || v == x + 2 || v == x + 3) kept.insert(v);
        }
        model = kept;
        break;
      }
      default:
        // The model erases on the opposite condition: with x = 1 the element 2 sums to 3 and is
        // dropped by both.
        set = HS::filter([x](const Weak& w) { return (w.value + x) % 3 != 0; }, set);
        std::erase_if(model, [x](int v) { return (v + x) % 3 == 0; });
        break;
    }
    RC_ASSERT(Daru::VovoRuz::Ezurezez::Debug::valid(set.asMap()).isValid());
    RC_ASSERT(HS::member(Weak{x}, set) == (model.count(x) == 1));
  }
  RC_ASSERT(HS::size(set) == static_cast<Int>(model.size()));
  RC_ASSERT(sortedValues(set) == sortedValues(model));
  RC_ASSERT(HS::null(set) == model.empty());
}

TEST(SetIdentity, InsertingAHeldElementKeepsTheSetUnlessItSitsInACollision) {
  // Probes 2 and 3 share hash 9 and form a collision, while probe 1 sits alone at hash 4. The two
  // inserts below depend on this difference.
  const ProbeSet s = HS::fromList({Probe{1, 4}, Probe{2, 9}, Probe{3, 9}});
  EXPECT_TRUE(ptrEq(HS::insert(Probe{1, 4, 1}, s).asMap(), s.asMap())) << "the stored element stays";
  EXPECT_EQ(elementNames(HS::insert(Probe{1, 4, 1}, s)), (std::vector<std::string>{"1", "2", "3"}));
  // Inside a collision an equal element is replaced, not kept: 2 becomes 2.1 in the same position,
  // under a new root.
  const ProbeSet replaced = HS::insert(Probe{2, 9, 1}, s);
  EXPECT_FALSE(ptrEq(replaced.asMap(), s.asMap()));
  EXPECT_EQ(elementNames(replaced), (std::vector<std::string>{"1", "2.1", "3"}));

  // Alone at its hash, the first copy outlasts its repeats. In the next line probe 2 shares the
  // hash, so the repeat of 1 meets a collision and 1.1 takes its place.
  EXPECT_EQ(elementNames(HS::fromList({Probe{1, 4}, Probe{1, 4, 1}, Probe{1, 4, 2}})), (std::vector<std::string>{"1"}));
  EXPECT_EQ(elementNames(HS::fromList({Probe{2, 4}, Probe{1, 4}, Probe{1, 4, 1}})), (std::vector<std::string>{"2", "1.1"}));

  // Deleting an absent element hands back the same root, not an equal copy.
  EXPECT_TRUE(ptrEq(HS::delete_(Probe{9, 9}, s).asMap(), s.asMap()));
  EXPECT_TRUE(HS::null(HS::delete_(Probe{1, 4}, HS::singleton(Probe{1, 4}))));
  // A set takes no more room than its map with unit values.
  EXPECT_EQ(sizeof(ProbeSet), sizeof(HashMap<Probe, platform::Unit>));
}

TEST(SetOperations, FilterMapAndSubsetsFollowTheTrie) {
  const ProbeSet s = HS::fromList({Probe{1, 4}, Probe{2, 5}, Probe{3, 9}, Probe{4, 9}});
  const ProbeSet all = HS::filter([](const Probe&) { return true; }, s);
  EXPECT_EQ(all, s);
  // filter builds a new root even when it drops nothing, so pointer identity cannot be used to
  // detect an unchanged set.
  EXPECT_FALSE(ptrEq(all.asMap(), s.asMap()));
  EXPECT_TRUE(HS::null(HS::filter([](const Probe&) { return false; }, s)));
  const ProbeSet lone = HS::filter([](const Probe& p) { return p.id == 2; }, HS::fromList({Probe{1, 4}, Probe{2, 5}}));
  EXPECT_EQ(lone.asMap().kind(), Kind::Leaf) << "the survivor moves up";

  // All four elements map to the same probe and collapse into one.
  EXPECT_EQ(HS::size(HS::map([](const Probe&) { return Probe{7, 7}; }, s)), 1);
  EXPECT_TRUE(HS::isSubsetOf(ProbeSet(), s));
  EXPECT_FALSE(HS::isSubsetOf(s, ProbeSet()));
  EXPECT_TRUE(HS::isSubsetOf(HS::fromList({Probe{3, 9}}), s));
  EXPECT_EQ(HS::unions(std::vector<ProbeSet>{}), ProbeSet());

  const ProbeMap m = probes({{1, 4}, {2, 9}, {3, 9}});
  const ProbeSet keys = HS::keysSet(m);
  // The set of keys keeps the root kind of the map and lists the colliding keys 2 and 3 in the
  // order they were given.
  EXPECT_EQ(keys.asMap().kind(), m.kind());
  EXPECT_EQ(keys, HS::fromList({Probe{3, 9}, Probe{1, 4}, Probe{2, 9}}));
  EXPECT_EQ(elementNames(keys), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(SetFolds, FoldsWalkTheTrieAndForceAsDocumented) {
  const WeakSet s = weakSetOf({1, 2, 3});
  // Throws when forced, so each fold below reveals whether it evaluates its starting value.
  auto failingTotal = Lazy<int>::defer([]() -> int { throw std::runtime_error("z"); });
  // The strict folds force the starting value even when there is no element to combine it with.
  EXPECT_THROW(HS::foldlP([](int acc, const Weak& w) { return acc + w.value; }, failingTotal, WeakSet()), std::runtime_error);
  EXPECT_THROW(HS::foldrP([](const Weak& w, int acc) { return acc + w.value; }, failingTotal, WeakSet()), std::runtime_error);
  // The lazy fold hands over the rest unevaluated. As the function ignores it, the result is the
  // first element and the failing start is never forced.
  EXPECT_EQ(HS::foldr([](const Weak& w, const Lazy<int>&) { return w.value; }, failingTotal, s), HS::toList(s).head().value);
  int inOrder = 0;
  int reversed = 0;
  int scale = 1;
  // The expected numbers follow whatever order toList gives. For the order 1, 2, 3, inOrder
  // becomes 123 and reversed 1 + 20 + 300 = 321, which is what a fold from the right builds as 3,
  // 32, 321.
  for (const Weak& w : HS::toList(s)) {
    inOrder = inOrder * 10 + w.value;
    reversed += w.value * scale;
    scale *= 10;
  }
  EXPECT_EQ(HS::foldlP([](int acc, const Weak& w) { return acc * 10 + w.value; }, 0, s), inOrder);
  EXPECT_EQ(HS::foldl([](const Lazy<int>& acc, const Weak& w) { return acc.force() * 10 + w.value; }, 0, s), inOrder);
  EXPECT_EQ(HS::foldrP([](const Weak& w, int acc) { return acc * 10 + w.value; }, 0, s), reversed);

  using Fold = platform::Foldable<HS::HashSet_>;
  EXPECT_EQ(Fold::length(s), 3);
  EXPECT_EQ(Fold::maximum(HS::fromList<Int>({3, 9, 1})), 9);
  try {
    Fold::foldr1([](const Weak& a, const Lazy<Weak>&) { return a; }, WeakSet());
    // Stops the test if folding an empty set without a starting value returns instead of raising.
    FAIL();
  } catch (const platform::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "foldr1: empty structure");
  }
  // elem scans every element: it finds an equal element stored under another hash.
  const ProbeSet odd = HS::fromList({Probe{1, 4}});
  EXPECT_FALSE(HS::member(Probe{1, 5}, odd));
  EXPECT_TRUE(platform::Foldable<HS::HashSet_>::elem(Probe{1, 5}, odd));
}

TEST(SetRecords, PrintAndReadBack) {
  EXPECT_EQ(platform::show(IntSet()), "fromList []");
  std::string nested;
  // At precedence 11, that of a function argument, the text needs parentheses; reading at 11 below
  // likewise refuses the bare form.
  platform::showsPrec(11, IntSet(), nested);
  EXPECT_EQ(nested, "(fromList [])");
  const IntSet s = HS::fromList<Int>({3, 1, 2});
  const std::string text = platform::show(s);
  // Only the prefix is fixed, because the order of the elements is up to the trie. Reading the
  // text back checks the rest.
  EXPECT_EQ(text.substr(0, 10), "fromList [");
  EXPECT_EQ(platform::read<IntSet>(text), s);
  // Extra parentheses are accepted, and the repeated 1 collapses as in fromList.
  EXPECT_EQ(platform::read<IntSet>("((fromList [1,1,2]))"), HS::fromList<Int>({1, 2}));
  EXPECT_TRUE(platform::Read<IntSet>::readsPrec(11, "fromList [1]").empty());
  EXPECT_FALSE(platform::Read<IntSet>::readsPrec(11, "(fromList [1])").empty());
  // A list of characters prints as a string literal, and the set takes over that form for its
  // elements.
  EXPECT_EQ(platform::show(HS::fromList<char32_t>({U'a'})), "fromList \"a\"");
}

TEST(SetRecords, EqualityHashingAndCombiningIgnoreInsertionOrder) {
  const ProbeSet a = HS::fromList({Probe{1, 9}, Probe{2, 9}, Probe{3, 4}});
  const ProbeSet b = HS::fromList({Probe{3, 4}, Probe{2, 9}, Probe{1, 9}});
  // Probes 1 and 2 collide and were inserted in opposite orders, so the listings differ. Equality
  // must hold in spite of that.
  EXPECT_NE(elementNames(a), elementNames(b));
  EXPECT_EQ(a, b);
  const WeakSet w1 = weakSetOf({5, 10, 15, 40});
  const WeakSet w2 = weakSetOf({40, 15, 10, 5});
  EXPECT_EQ(platform::hash(w1), platform::hash(w2));
  // A set hashes exactly as its underlying map does.
  EXPECT_EQ(platform::hash(w1), platform::hash(w1.asMap()));
  const IntSet i1 = HS::fromList<Int>({1, 2, 3});
  EXPECT_EQ(platform::Ord<IntSet>::compare(i1, HS::fromList<Int>({3, 2, 1})), platform::Ordering::EQ);
  const IntSet i2 = HS::fromList<Int>({1, 2});
  const platform::Ordering byTrie = platform::Ord<IntSet>::compare(i1, i2);
  EXPECT_EQ(byTrie, (platform::Ord<HashMap<Int, platform::Unit>>::compare(i1.asMap(), i2.asMap())));
  // Swapping the operands must change the answer, which also rules out EQ, since two equal sets
  // would compare the same both ways. Which of the two is smaller is left open.
  EXPECT_NE(byTrie, platform::Ord<IntSet>::compare(i2, i1));
  // There is no result to compare: the call has only to evaluate the set fully without raising.
  platform::NFData<IntSet>::rnf(i1);

  using Semi = platform::Semigroup<WeakSet>;
  EXPECT_TRUE(HS::null(Semi::stimes(0, w1)));
  // Repeated union of a set with itself adds nothing, so the same root comes back, while a count
  // of zero gives the empty set.
  EXPECT_TRUE(ptrEq(Semi::stimes(3, w1).asMap(), w1.asMap()));
  EXPECT_EQ(platform::mconcat(platform::List<WeakSet>{w1, weakSetOf({99})}), weakSetOf({5, 10, 15, 40, 99}));
}

}  // namespace set_test
}  // namespace hashtrie_test
