// The structural validator on hand-built tries, one per broken invariant, and the printed forms
// and combination of its results.
#include <stdexcept>
#include <string>
#include <vector>

#include "Daru/VovoRuz/Ezurezez/Debug.hpp"
#include "Support.hpp"

namespace hashtrie_test {
namespace debug_test {

namespace D = Daru::VovoRuz::Ezurezez::Debug;
using N = E::detail::Nodes<Probe, int>;
using Validity = D::Validity<Probe>;

// A Leaf whose key hashes to keyHash, stored under the word stored.
ProbeMap leaf(int id, Word keyHash, Word stored) { return ProbeMap::Leaf(stored, Probe{id, keyHash}, 0); }
// The stored word agrees with the key's hash here; the three-argument form can make them differ.
ProbeMap leaf(int id, Word h) { return leaf(id, h, h); }

// Inner nodes built without the constructors' checks, as a faulty builder could.
ProbeMap inner(Word bitmap, const std::vector<ProbeMap>& children) {
  // The size comes from the child list and not from the bitmap, so the two can be made to
  // disagree.
  return N::makeBitmapIndexed(bitmap, static_cast<Int>(children.size()), [&](auto& out) {
    for (const ProbeMap& c : children) out.push(c);
  });
}
// Takes any number of children, which is how a Full node of 31 comes about.
ProbeMap full(const std::vector<ProbeMap>& children) {
  return N::makeFull([&](auto& out) {
    for (const ProbeMap& c : children) out.push(c);
  });
}
// Repeated keys, and keys whose hash differs from h, go in as given.
ProbeMap collision(Word h, const std::vector<Probe>& keys) {
  return N::makeCollision(h, static_cast<Int>(keys.size()), [&](auto& out) {
    for (const Probe& k : keys) out.push(E::Leaf<Probe, int>{k, 0});
  });
}
// Leaf i has hash i shifted left, so with a shift of 0 each of up to 32 leaves belongs at slot i
// of a root node.
std::vector<ProbeMap> leaves(int n, Word shift) {
  std::vector<ProbeMap> result;
  for (int i = 0; i < n; ++i) result.push_back(leaf(i, static_cast<Word>(i) << shift));
  return result;
}

// "<constructor number> <fields> @ <partialHash>/<lengthInBits>", or "Valid".
std::string describe(const Validity& v) {
  // This return must come first, because error() and path() throw for a valid result.
  if (v.isValid()) return "Valid";
  const auto& e = v.error();
  std::string text = std::to_string(static_cast<int>(e.tag()));
  // Each field is asked for only after its presence test, since reading an absent one throws.
  if (e.hasKey()) text += " key " + name(e.key());
  if (e.hasWord()) text += " word " + std::to_string(e.word());
  if (e.hasLength()) text += " length " + std::to_string(e.length());
  return text + " @ " + std::to_string(v.path().partialHash) + "/" + std::to_string(v.path().lengthInBits);
}

struct Case {
  const char* what;
  ProbeMap trie;
  std::string expected;
};

// Several tries break more than one rule, so the table also fixes the order of the checks. In the
// misplaced Leaf row, bitmap 9 has bits 0 and 3; the second child therefore has path 3 over 5
// bits, but the low five bits of its hash are 4.
TEST(Validator, NamesTheFirstBrokenInvariantAndWhereItIs) {
  // A node has at most 32 children, so bit 32 is the lowest one that no child can own. Its row has
  // no children either, and still reports the bit and not the length.
  const Word bit32 = Word{1} << 32;
  const std::vector<Case> cases = {
      {"empty map", ProbeMap(), "Valid"},
      {"one Leaf, path (0, 0)", leaf(1, 4), "Valid"},
      {"Empty below the root", ProbeMap::BitmapIndexed(1, A::singleton(ProbeMap())), "1 @ 0/5"},
      {"a bit above 32, before the length", inner(bit32, {}), "2 word 4294967296 @ 0/0"},
      {"no children", inner(0, {}), "3 length 0 @ 0/0"},
      {"32 children", inner(0xffffffff, leaves(32, 0)), "3 length 32 @ 0/0"},
      {"bitmap and array disagree", inner(3, leaves(1, 0)), "4 word 3 length 1 @ 0/0"},
      {"a lone Leaf child", inner(Word{1} << 3, {leaf(1, 3)}), "5 @ 0/0"},
      {"a lone Collision child", inner(Word{1} << 3, {collision(3, {{1, 3}, {2, 3}})}), "5 @ 0/0"},
      {"a lone inner child is fine", inner(1, {inner(3, {leaf(1, 0), leaf(2, 32)})}), "Valid"},
      {"misplaced Leaf", inner(9, {leaf(1, 0), leaf(2, 4)}), "6 word 4 @ 3/5"},
      {"key hash differs", leaf(1, 4, 7), "7 key 1 word 7 @ 0/0"},
      {"Full of 31", full(leaves(31, 0)), "8 length 31 @ 0/0"},
      {"Collision of one", collision(5, {{1, 5}}), "9 length 1 @ 0/0"},
      {"misplaced before too small", inner(3, {leaf(1, 0), collision(0, {{2, 0}})}), "6 word 0 @ 1/5"},
      {"duplicate key at its first pair", collision(5, {{1, 5}, {2, 5}, {1, 5, 1}}), "10 key 1 word 5 @ 0/0"},
      {"wrong hash before duplicate", collision(5, {{1, 5}, {1, 5}, {2, 6}}), "7 key 2 word 5 @ 0/0"},
  };
  // The row's description is added to the failure output, as all rows share this one line.
  for (const Case& c : cases) EXPECT_EQ(describe(D::valid(c.trie)), c.expected) << c.what;
}

TEST(Validator, ExtendsPathsByFiveBitsPerLevelAndStopsAtTheFirstFailure) {
  // Root bit 3, then bit 2: the path (3 + 2 * 32, 10); the misplaced Leaf comes first in order.
  const ProbeMap deep = inner(Word{1} << 3, {inner((Word{1} << 2) | (Word{1} << 9), {leaf(1, 3), leaf(2, 3 | (9 << 5))})});
  EXPECT_EQ(describe(D::valid(deep)), "6 word 3 @ 67/10");

  // From 64 bits of path on, a level adds no bits and the low mask covers the whole hash.
  auto chainOver = [](const ProbeMap& bottom) {
    ProbeMap chain = bottom;
    // Fourteen single-child levels over the bottom node make 15 steps of 5 bits, hence the length
    // 75 below. Each step takes slot 0, so the partial hash stays 0.
    for (int level = 0; level < 14; ++level) chain = inner(1, {chain});
    return chain;
  };
  // The second Leaf sits in slot 1, but that deep the slot no longer changes the partial hash, so
  // hash 0 fits both leaves. In the next line hash 5 differs from the path's 0 and is reported.
  EXPECT_EQ(describe(D::valid(chainOver(inner(3, {leaf(1, 0), leaf(2, 0)})))), "Valid");
  EXPECT_EQ(describe(D::valid(chainOver(inner(3, {leaf(1, 0), leaf(2, 5)})))), "6 word 5 @ 0/75");
}

TEST(Validator, MapsBuiltByTheOperationsAreValid) {
  ProbeMap m;
  // The factor is odd, so the 70 remainders give 70 different hashes. With 200 keys each hash is
  // shared by two or three of them, which makes the trie hold collisions as well as inner nodes.
  for (int i = 0; i < 200; ++i) m = E::insert(Probe{i, static_cast<Word>(i % 70) * 0x9e3779b97f4a7c15ULL}, i, m);
  EXPECT_EQ(describe(D::valid(m)), "Valid");
  // Key 3 shares its hash with 73 and 143, so this deletion takes one pair out of a collision of
  // three.
  EXPECT_EQ(describe(D::valid(E::delete_(Probe{3, 3 * 0x9e3779b97f4a7c15ULL}, m))), "Valid");
}

TEST(ValidatorText, PrintsByTheRecordAndConstructorRules) {
  using IntError = D::Error<Int>;
  EXPECT_EQ(platform::show(D::SubHashPath{7, -5}), "SubHashPath {partialHash = 7, lengthInBits = -5}");
  const D::Validity<Int> invalid = D::Validity<Int>::Invalid(IntError::INV3_bad_BitmapIndexed_size(0), D::SubHashPath{0, 0});
  EXPECT_EQ(platform::show(invalid), "Invalid (INV3_bad_BitmapIndexed_size 0) (SubHashPath {partialHash = 0, lengthInBits = 0})");

  struct Shown {
    int precedence;
    IntError error;
    std::string text;
  };
  // At precedence 11 a constructor with fields is put in parentheses, one without fields is not. A
  // negative field gets its own parentheses even at precedence 0, and a word with all bits set
  // prints as an unsigned number.
  const std::vector<Shown> shown = {
      {11, IntError::INV3_bad_BitmapIndexed_size(-1), "(INV3_bad_BitmapIndexed_size (-1))"},
      {11, IntError::INV1_internal_Empty(), "INV1_internal_Empty"},
      {11, IntError::INV5_BitmapIndexed_invalid_single_subtree(), "INV5_BitmapIndexed_invalid_single_subtree"},
      {0, IntError::INV4_bitmap_array_size_mismatch(~Word{0}, 2), "INV4_bitmap_array_size_mismatch 18446744073709551615 2"},
      {0, IntError::INV7_key_hash_mismatch(-5, 9), "INV7_key_hash_mismatch (-5) 9"},
      {11, IntError::INV10_Collision_duplicate_key(4, 1), "(INV10_Collision_duplicate_key 4 1)"},
  };
  for (const Shown& s : shown) {
    std::string out;
    platform::showsPrec(s.precedence, s.error, out);
    EXPECT_EQ(out, s.text);
  }
  std::string nested;
  // Precedence 11 is that of a constructor argument, so the whole Invalid form must be wrapped.
  platform::showsPrec(11, invalid, nested);
  EXPECT_EQ(nested.front(), '(');
  EXPECT_EQ(platform::show(D::Validity<Int>::Valid()), "Valid");
}

TEST(ValidatorCombining, KeepsTheFirstInvalidAndComparesFieldByField) {
  using V = D::Validity<Int>;
  using Err = D::Error<Int>;
  const V first = V::Invalid(Err::INV9_Collision_size(1), {1, 5});
  const V second = V::Invalid(Err::INV8_bad_Full_size(3), {0, 0});
  // Valid is the neutral element, so the other operand comes through unchanged; of two invalid
  // results the left one wins.
  EXPECT_EQ(platform::Semigroup<V>::append(V::Valid(), second), second);
  EXPECT_EQ(platform::Semigroup<V>::append(first, second), first);
  EXPECT_EQ(platform::mconcat(platform::List<V>()), V::Valid());
  // The tail throws when forced, so the two checks that use this list pass only if combining stops
  // at an invalid element without asking for what follows.
  const platform::List<V> rest = platform::List<V>::cons(first, Lazy<platform::List<V>>::defer([]() -> platform::List<V> {
    throw std::runtime_error("the rest is not walked");
  }));
  EXPECT_EQ(platform::mconcat(platform::List<V>::cons(V::Valid(), rest)), first);
  // The head is already invalid, so it is the answer.
  EXPECT_EQ(platform::Semigroup<V>::sconcat(platform::NonEmpty<V>{second, rest}), second);

  // The pairs differ in one respect at a time: first a field under the same constructor, then the
  // constructor with the same fields. The last check varies only the path length.
  EXPECT_NE(Err::INV7_key_hash_mismatch(1, 2), Err::INV7_key_hash_mismatch(1, 3));
  EXPECT_NE(Err::INV7_key_hash_mismatch(1, 2), Err::INV10_Collision_duplicate_key(1, 2));
  EXPECT_EQ(Err::INV4_bitmap_array_size_mismatch(3, 1), Err::INV4_bitmap_array_size_mismatch(3, 1));
  EXPECT_NE(first, V::Invalid(Err::INV9_Collision_size(1), {1, 10}));
}

}  // namespace debug_test
}  // namespace hashtrie_test
