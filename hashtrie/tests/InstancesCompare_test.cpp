// Equality, ordering and hashing of maps, and the order-insensitive list helpers.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Daru/VovoRuz/Ezurezez/List.hpp"
#include "InstancesSupport.hpp"

namespace hashtrie_instances_test {
namespace instances_compare_test {

namespace EL = Daru::VovoRuz::Ezurezez::List;
using platform::List;

Ordering compareInts(Int a, Int b) { return platform::compareValues(a, b); }
// Swapping the arguments of a comparison must turn LT into GT and back while EQ stays. The
// properties below use this to check that an ordering is antisymmetric.
Ordering inverse(Ordering o) { return o == Ordering::LT ? Ordering::GT : o == Ordering::GT ? Ordering::LT : o; }

// ---- The list helpers ---------------------------------------------------------------------

TEST(InstancesList, DeleteByRemovesOnlyTheFirstMatchAndAsksWithTheSearchedElementFirst) {
  std::vector<std::string> calls;
  // Logs each question as "x y" in the order the arguments arrive, so the test sees both how often
  // the relation is asked and which side the searched element is on.
  auto same = [&](Int x, Int y) {
    calls.push_back(std::to_string(x) + " " + std::to_string(y));
    return x == y;
  };
  // Searching for 2 in 1, 2, 3, 2 asks about 1 and then about the first 2, and stops there. The 3
  // and the second 2 are kept without being asked about, hence just two log entries.
  const auto result = EL::deleteBy(same, Int{2}, List<Int>{1, 2, 3, 2});
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(platform::toVector(*result), (std::vector<Int>{1, 3, 2}));
  EXPECT_EQ(calls, (std::vector<std::string>{"2 1", "2 2"}));
  // An element that is not found gives an empty optional, not the unchanged list, so a caller can
  // tell the two outcomes apart.
  EXPECT_FALSE(EL::deleteBy(same, Int{9}, List<Int>{1, 2}).has_value());
}

TEST(InstancesList, IsPermutationByOfEdgeCases) {
  struct Case {
    std::vector<Int> xs, ys;
    bool permutation;
  };
  // Counts matter as well as membership: {1,1,2} and {1,2,2} have the same length and the same
  // distinct elements but are no permutation of each other.
  const Case cases[] = {
      {{}, {}, true},
      {{1}, {}, false},
      {{}, {1}, false},
      {{1, 2, 3}, {3, 1, 2}, true},
      {{1, 1, 2}, {1, 2, 2}, false},
      {{1, 2}, {1, 2, 2}, false},
      {{2, 1, 2}, {2, 2, 1}, true},
  };
  auto eq = [](Int a, Int b) { return a == b; };
  for (const Case& c : cases)
    EXPECT_EQ(EL::isPermutationBy(eq, c.xs, c.ys), c.permutation) << ::testing::PrintToString(c.xs);
}

TEST(InstancesList, IsPermutationByAlwaysGivesTheFirstListsElementFirst) {
  // A relation between different types cannot be called the wrong way round; the log shows the
  // search for a match of y among the later xs, then of x among the later ys.
  std::vector<std::string> calls;
  auto matches = [&](Int x, const std::string& y) {
    calls.push_back(std::to_string(x) + y);
    return std::to_string(x) == y;
  };
  EXPECT_TRUE(EL::isPermutationBy(matches, std::vector<Int>{1, 2}, std::vector<std::string>{"2", "1"}));
  // First 1 is tried against "2" and fails. The y "2" is then looked for among the later xs and
  // found at 2, giving "22", and the x 1 is looked for among the later ys and found at "1", giving
  // "11". Nothing is left after that, so three questions settle it.
  EXPECT_EQ(calls, (std::vector<std::string>{"12", "22", "11"}));
}

TEST(InstancesList, UnorderedCompareOfShortLists) {
  // The lists compare as if sorted first, and a list that runs out is the smaller. So {3,1} equals
  // {1,3}, and against {1,4} the sorted forms 1,3 and 1,4 differ at 3 < 4, which gives LT.
  EXPECT_EQ(EL::unorderedCompare(compareInts, std::vector<Int>{}, std::vector<Int>{}), Ordering::EQ);
  EXPECT_EQ(EL::unorderedCompare(compareInts, std::vector<Int>{}, std::vector<Int>{1}), Ordering::LT);
  EXPECT_EQ(EL::unorderedCompare(compareInts, std::vector<Int>{1}, std::vector<Int>{}), Ordering::GT);
  EXPECT_EQ(EL::unorderedCompare(compareInts, std::vector<Int>{3, 1}, std::vector<Int>{1, 3}), Ordering::EQ);
  EXPECT_EQ(EL::unorderedCompare(compareInts, std::vector<Int>{3, 1}, std::vector<Int>{1, 4}), Ordering::LT);
}

RC_GTEST_PROP(InstancesList, UnorderedCompareIgnoresOrderAndFlipsWithItsArguments, ()) {
  // Values run from 0 to 5 only, so that repeated elements, and elements common to both lists,
  // turn up often.
  const auto xs = *rc::gen::container<std::vector<Int>>(rc::gen::inRange<Int>(0, 6));
  const auto ys = *rc::gen::container<std::vector<Int>>(rc::gen::inRange<Int>(0, 6));
  auto shuffledXs = xs;
  std::reverse(shuffledXs.begin(), shuffledXs.end());
  // Reversing and then rotating by half gives an arrangement that is neither the original nor its
  // plain reverse once the list is long enough: 1,2,3,4 becomes 4,3,2,1 and then 2,1,4,3. For an
  // empty list the middle is begin itself, which rotate accepts.
  std::rotate(shuffledXs.begin(), shuffledXs.begin() + static_cast<std::ptrdiff_t>(shuffledXs.size() / 2),
              shuffledXs.end());
  auto sortedYs = ys;
  std::sort(sortedYs.begin(), sortedYs.end());
  const Ordering order = EL::unorderedCompare(compareInts, xs, ys);
  RC_ASSERT(EL::unorderedCompare(compareInts, shuffledXs, sortedYs) == order);
  RC_ASSERT(EL::unorderedCompare(compareInts, ys, xs) == inverse(order));
  // EQ has to mean exactly that the lists are permutations of each other, which ties the two
  // helpers together.
  RC_ASSERT((order == Ordering::EQ) == EL::isPermutationBy([](Int a, Int b) { return a == b; }, xs, ys));
}

// ---- Equality and ordering ----------------------------------------------------------------

// Keys 1, 2, 3 share hash word 0: the two maps hold one Collision in opposite orders.
const Map forwards = mapOf({{1, 10}, {2, 20}, {3, 30}, {15, 150}});
// Key 15 has another hash word, so its node sits in the same place in both maps. Reversing the
// insertions changes only the order of the pairs inside the Collision.
const Map backwards = mapOf({{15, 150}, {3, 30}, {2, 20}, {1, 10}});

TEST(InstancesEquality, CollisionOrderDoesNotMatterToEqualityOrderingOrHashing) {
  auto intEq = [](Int a, Int b) { return a == b; };
  auto keyEq = [](const Key& a, const Key& b) { return a == b; };
  EXPECT_TRUE(forwards == backwards);
  EXPECT_TRUE(E::equal1(intEq, forwards, backwards));
  EXPECT_TRUE(E::equalKeys(forwards, backwards));
  EXPECT_TRUE(E::liftEq2(keyEq, intEq, forwards, backwards));
  EXPECT_TRUE(E::equalKeys1(keyEq, forwards, backwards));
  EXPECT_EQ(platform::compare(forwards, backwards), Ordering::EQ);
  // Equal maps must hash equally, so the order of insertion into a Collision may not leak into the
  // hash. The salted and lifted forms below are held to the same rule.
  EXPECT_EQ(platform::hash(forwards), platform::hash(backwards));
  EXPECT_EQ(platform::hashWithSalt(7, forwards), platform::hashWithSalt(7, backwards));
  auto hashInt = [](Int s, Int v) { return platform::hashWithSalt(s, v); };
  auto hashKey = [](Int s, const Key& k) { return platform::hashWithSalt(s, k); };
  EXPECT_EQ(platform::Hashable1<E::HashMap_<Key>>::liftHashWithSalt(hashInt, 7, forwards),
            platform::Hashable1<E::HashMap_<Key>>::liftHashWithSalt(hashInt, 7, backwards));
  EXPECT_EQ(platform::Hashable2<E::HashMap_<>>::liftHashWithSalt2(hashKey, hashInt, 7, forwards),
            platform::Hashable2<E::HashMap_<>>::liftHashWithSalt2(hashKey, hashInt, 7, backwards));
}

TEST(InstancesEquality, KeyTestsIgnoreValuesAndValueTestsDoNot) {
  // Differs from forwards only in the value of key 2, 21 instead of 20. That pair lies inside the
  // Collision, so the key tests must disregard it there, and the ordering is LT because 20 < 21.
  const Map changed = mapOf({{1, 10}, {2, 21}, {3, 30}, {15, 150}});
  auto keyEq = [](const Key& a, const Key& b) { return a == b; };
  EXPECT_TRUE(E::equalKeys(forwards, changed));
  EXPECT_TRUE(E::equalKeys1(keyEq, forwards, changed));
  EXPECT_FALSE(forwards == changed);
  EXPECT_FALSE(platform::Eq1<E::HashMap_<Key>>::liftEq([](Int a, Int b) { return a == b; }, forwards, changed));
  EXPECT_EQ(platform::compare(forwards, changed), Ordering::LT);
  // Maps of different value types compare through the lifted forms.
  const HashMap<Key, std::string> texts = E::map([](Int v) { return std::to_string(v); }, forwards);
  EXPECT_TRUE(E::equal1([](Int a, const std::string& b) { return std::to_string(a) == b; }, forwards, texts));
  EXPECT_TRUE(E::equalKeys(forwards, texts));
}

TEST(InstancesOrdering, TheNodeSequenceDecides) {
  const Map none;
  const Map leafAbove = mapOf({{990, 1}});             // one Leaf of hash word 99
  const Map collisionBelow = mapOf({{1, 1}, {2, 2}});  // one Collision of hash word 0
  // Read as a signed number this hash word would be -1 and sort below 1. Taken as unsigned it is
  // 2^64 - 1, so the map compares greater than the one of hash word 1.
  const Map allBits = mapOf({{-10, 1}});               // a Leaf whose hash word has all 64 bits set
  const Map one = mapOf({{10, 1}});                    // a Leaf of hash word 1
  // Its first node equals the single Leaf of the map before it: hash word 1, key 10, value 1. The
  // comparison is decided only when the shorter map has no node left.
  const Map oneThenTwo = mapOf({{10, 1}, {20, 1}});
  struct Case {
    const Map& a;
    const Map& b;
    Ordering expected;
  };
  const Case cases[] = {
      {none, none, Ordering::EQ},
      {none, one, Ordering::LT},
      {one, none, Ordering::GT},
      {leafAbove, collisionBelow, Ordering::LT},  // a Leaf is below a Collision whatever the hashes
      {collisionBelow, leafAbove, Ordering::GT},
      {allBits, one, Ordering::GT},     // hash words compare unsigned
      {one, oneThenTwo, Ordering::LT},  // a proper prefix is smaller
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::compare(c.a, c.b), c.expected);
    // Equality and ordering are separate operations, so each row also checks that they agree on
    // when two maps are the same.
    EXPECT_EQ(c.a == c.b, c.expected == Ordering::EQ);
  }
}

TEST(InstancesOrdering, CollisionsOfDifferentLengthsCompareWithoutAKey) {
  const Map two = mapOf({{1, 1}, {2, 2}});
  const Map three = mapOf({{1, 1}, {2, 2}, {3, 3}});
  int calls = 0;
  // Serves as both the key and the value comparison. Because it answers EQ, the LT expected below
  // can come only from the lengths 2 and 3, and the count proves that it was not consulted at all.
  auto counting = [&calls](const auto&, const auto&) {
    ++calls;
    return Ordering::EQ;
  };
  EXPECT_EQ(E::cmp(counting, counting, two, three), Ordering::LT);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(two == three);
}

TEST(InstancesOrdering, EveryMethodMakesOneComparisonInItsOwnArgumentOrder) {
  using Ord = platform::Ord<Map>;
  const Map x = mapOf({{1, 5}});  // Leaf nodes of the same hash word: the keys decide
  const Map y = mapOf({{2, 5}});
  struct Case {
    bool (*method)(const Map&, const Map&);
    bool expected;
    const char* call;
  };
  // Each method must work from a single comparison. For lt that is y against x, where the answer
  // GT means true, and ge uses the same question with the opposite result. le and gt both ask x
  // against y, so LT makes le true and gt false.
  const Case cases[] = {
      {Ord::lt, true, "2 1"},
      {Ord::le, true, "1 2"},
      {Ord::gt, false, "1 2"},
      {Ord::ge, false, "2 1"},
  };
  for (const Case& c : cases) {
    // Clearing the log before each method leaves just that method's own calls in it, so a second
    // comparison would make the vectors differ.
    compareLog() = {true, {}};
    EXPECT_EQ(c.method(x, y), c.expected);
    EXPECT_EQ(compareLog().calls, std::vector<std::string>{c.call});
  }
  compareLog() = {};
  const Map same = mapOf({{1, 5}});
  // On a tie max returns its second argument and min its first. The maps are equal in content, so
  // only pointer identity can show which one came back.
  EXPECT_TRUE(ptrEq(Ord::max(x, same), same));
  EXPECT_TRUE(ptrEq(Ord::min(x, same), x));
  EXPECT_TRUE(ptrEq(Ord::max(x, y), y));
  EXPECT_TRUE(ptrEq(Ord::min(y, x), x));
  EXPECT_FALSE(Ord::lt(x, x));
  EXPECT_TRUE(Ord::le(x, x));
}

// Maps of keys 0..59 (hash words 0..5, so most live in Collisions) against their models.
rc::Gen<std::map<Int, Int>> models() {
  // Values are limited to 0, 1 and 2. As std::map keeps one value per id, inserting a model's
  // pairs in either direction yields the same contents.
  return rc::gen::container<std::map<Int, Int>>(rc::gen::inRange<Int>(0, 60), rc::gen::inRange<Int>(0, 3));
}

Map mapOfModel(const std::map<Int, Int>& model, bool reversed) {
  std::vector<std::pair<Int, Int>> pairs(model.begin(), model.end());
  // Inserting from the highest id down reverses the pairs within each Collision, so a and b below
  // differ in inner order even when their models are equal.
  if (reversed) std::reverse(pairs.begin(), pairs.end());
  Map m;
  for (const auto& [id, value] : pairs) m = E::insert(Key{id}, Lazy<Int>(value), m);
  return m;
}

RC_GTEST_PROP(InstancesEquality, EqualityOrderingAndHashingAgreeWithTheModel, ()) {
  const auto modelA = *models();
  // Two independently drawn models are seldom equal, so the second is often a copy of the first.
  // Otherwise the equal branch would hardly be tested.
  const auto modelB = *rc::gen::oneOf(rc::gen::just(modelA), models());
  const Map a = mapOfModel(modelA, false);
  const Map b = mapOfModel(modelB, true);
  const bool equal = modelA == modelB;
  RC_ASSERT((a == b) == equal);
  RC_ASSERT(E::liftEq2([](const Key& x, const Key& y) { return x == y; }, [](Int x, Int y) { return x == y; }, a, b) ==
            equal);
  const Ordering order = platform::compare(a, b);
  RC_ASSERT((order == Ordering::EQ) == equal);
  RC_ASSERT(platform::compare(b, a) == inverse(order));
  // Checked in this direction only, since unequal maps are allowed to share a hash.
  if (equal) RC_ASSERT(platform::hashWithSalt(3, a) == platform::hashWithSalt(3, b));
}

// ---- Hashing --------------------------------------------------------------------------------

Int hashInt(Int salt, Int v) { return platform::hashWithSalt(salt, v); }
Int hashKey(Int salt, const Key& k) { return platform::hashWithSalt(salt, k); }

TEST(InstancesHashing, TheWordMixIsFourFnvStepsMostSignificantChunkFirst) {
  // Each step multiplies the running hash and then xors in a chunk. From salt 0 the product stays
  // 0 until the last chunk brings in the 1, which nothing multiplies afterwards, so the result is
  // exactly 1. Taking the least significant chunk first would give something else.
  EXPECT_EQ(platform::hashWord(0, 1), 1);
  // With word 0 the xors change nothing, which leaves the multiplications: salt 1 times the 64-bit
  // FNV prime 1099511628211 four times over, modulo 2^64.
  EXPECT_EQ(static_cast<Word>(platform::hashWord(1, 0)), Word{0x9ffaac085635bc91});
}

TEST(InstancesHashing, MapsHashAsDerivedByHandFromTheWordMix) {
  using platform::hashWord;
  using Lifted = platform::Hashable2<E::HashMap_<>>;
  const Int s = 42;
  // An empty map adds nothing, so the salt passes through unchanged.
  EXPECT_EQ(platform::hashWithSalt(s, Map()), s);
  EXPECT_EQ(Lifted::liftHashWithSalt2(hashKey, hashInt, s, Map()), s);

  // One Leaf: its stored hash word stands for the key under hashWithSalt; the lifted walk hashes
  // the key instead.
  const Map single = mapOf({{15, 7}});
  // Key 15 has hash word 1, so the salt is mixed with 1 and the outcome becomes the salt for the
  // value 7.
  EXPECT_EQ(platform::hashWithSalt(s, single), hashInt(hashWord(s, 1), 7));
  EXPECT_EQ(Lifted::liftHashWithSalt2(hashKey, hashInt, s, single), hashInt(hashKey(s, Key{15}), 7));

  // A BitmapIndexed root over hash words 0 and 2: the children in fragment order.
  const Map two = mapOf({{20, 8}, {0, 7}});
  // Read from the inside out: hash word 0, value 7, hash word 2, value 8. Key 20 was inserted
  // first, but the walk goes by fragment and so visits key 0 before it.
  EXPECT_EQ(platform::hashWithSalt(s, two), hashInt(hashWord(hashInt(hashWord(s, 0), 7), 2), 8));

  // A Collision: its hash word, then the pairs' hashes sorted as signed integers.
  const Map collision = mapOf({{2, 20}, {1, 10}});
  const Int start = hashWord(s, 0);
  // Each pair is hashed on its own from the same start, not chained to the one before, so its hash
  // does not depend on its position. Sorting these hashes before mixing them in then removes the
  // insertion order.
  std::vector<Int> pairs{hashInt(hashKey(start, Key{1}), 10), hashInt(hashKey(start, Key{2}), 20)};
  std::sort(pairs.begin(), pairs.end());
  const Int expected = hashWord(hashWord(start, static_cast<Word>(pairs[0])), static_cast<Word>(pairs[1]));
  EXPECT_EQ(platform::hashWithSalt(s, collision), expected);
  // Both walks agree on a Collision because there the plain one hashes the keys as well: one
  // shared hash word cannot tell them apart.
  EXPECT_EQ(Lifted::liftHashWithSalt2(hashKey, hashInt, s, collision), expected);
  EXPECT_EQ(platform::hash(collision), platform::hashWithSalt(platform::defaultSalt, collision));
}

}  // namespace instances_compare_test
}  // namespace hashtrie_instances_test
