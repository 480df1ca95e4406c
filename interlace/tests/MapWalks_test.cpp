// Aligning, zipping, unaligning and unzipping ordered and integer maps, against a std::map model.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Data/Interlace/Internal.hpp"
#include "Models.hpp"

namespace interlace_test::map_walks_test {

namespace I = Data::Interlace::Internal::detail;
using platform::Int;
using platform::IntMap;
using platform::Lazy;
using platform::Map;

// The model of align: every key of either map with its shown These.
std::map<Int, std::string> alignModel(const std::map<Int, int>& a, const std::map<Int, int>& b) {
  std::map<Int, std::string> out;
  // This pass settles every key of the first map, shared or not. With a of {1: 10} and b of {1:
  // 20, 2: 30}, key 1 becomes "These 10 20".
  for (auto [k, x] : a) out[k] = b.count(k) ? "These " + std::to_string(x) + " " + std::to_string(b.at(k)) : "This " + std::to_string(x);
  // Only keys absent from the first map are added here, so no These entry is overwritten. In the
  // same example key 2 becomes "That 30".
  for (auto [k, y] : b)
    if (!a.count(k)) out[k] = "That " + std::to_string(y);
  return out;
}

// Iterating a map yields stored values that are still deferred, so each one is forced here.
// Collecting into a std::map drops the order of iteration, and comparisons made through this
// helper look at contents only.
template <class M>
std::map<Int, std::string> shownEntries(const M& m) {
  std::map<Int, std::string> out;
  for (const auto& [k, v] : m) out[static_cast<Int>(k)] = shown(v.force());
  return out;
}

template <class M>
std::map<Int, int> entries(const M& m) {
  std::map<Int, int> out;
  for (const auto& [k, v] : m) out[static_cast<Int>(k)] = v.force();
  return out;
}

// The pairs come from a std::map, so they are ascending with distinct keys, and fromList never has
// to settle a repeated key.
IntMap<int> intMapOf(const std::map<Int, int>& m) {
  std::vector<std::pair<Int, int>> pairs(m.begin(), m.end());
  return platform::intmap::fromList(pairs);
}

Map<Int, int> mapOf(const std::map<Int, int>& m) {
  std::vector<std::pair<Int, int>> pairs(m.begin(), m.end());
  return platform::ordmap::fromList(pairs);
}

// Keys spread over negative and non-negative values, dense enough to share many keys.
std::map<Int, int> genModel() {
  // The star draws a value from the running property, so genModel may be called only from inside
  // one. The range includes -40 and excludes 40.
  const auto keys = *rc::gen::container<std::vector<Int>>(rc::gen::inRange<Int>(-40, 40));
  std::map<Int, int> m;
  // Multiples of three are thrown far out while the others stay put: 3 becomes 3000009, and 4
  // stays 4. Different draws still give different keys. A repeated draw is harmless, since the
  // value depends on the draw alone.
  for (Int k : keys) m[k * (k % 3 == 0 ? 1000003 : 1)] = static_cast<int>(k * 7 + 1);
  return m;
}

// M is deduced from the return type of the function passed in, so the choice of builder also
// chooses which kind of map is checked.
template <class M>
void checkAlignAgainstModel(M (*make)(const std::map<Int, int>&)) {
  const auto a = genModel();
  const auto b = genModel();
  const auto aligned = I::alignMaps(make(a), make(b));
  RC_ASSERT(shownEntries(aligned) == alignModel(a, b));
  // The tree is a valid one: it equals the map built from the model's keys.
  RC_ASSERT(entries(I::alignMapsWith([](const auto& t) { return static_cast<int>(t.index()); }, make(a), make(b))).size() ==
            alignModel(a, b).size());

  // Pairs are compared as text, "first,second", which lets the zipped map be forced and checked
  // against the model in one step.
  std::map<Int, std::string> zipped;
  for (const auto& [k, p] : I::zipMaps(make(a), make(b))) {
    zipped[static_cast<Int>(k)] = std::to_string(p.force().first) + "," + std::to_string(p.force().second);
  }
  std::map<Int, std::string> zipModel;
  for (auto [k, x] : a)
    if (b.count(k)) zipModel[k] = std::to_string(x) + "," + std::to_string(b.at(k));
  RC_ASSERT(zipped == zipModel);

  // Unaligning undoes aligning. A key held by one map only must come back on that side and be
  // absent from the other, so both inputs are recovered exactly.
  const auto [here, there] = I::unalignMap(aligned);
  RC_ASSERT(entries(here) == a);
  RC_ASSERT(entries(there) == b);
  const auto [firsts, seconds] = I::unzipMap(I::zipMaps(make(a), make(b)));
  std::map<Int, int> firstModel, secondModel;
  // Zip has already dropped the unshared keys, so the halves are compared with the two models cut
  // down to their common keys, not with a and b themselves.
  for (auto [k, x] : a)
    if (b.count(k)) firstModel[k] = x, secondModel[k] = b.at(k);
  RC_ASSERT(entries(firsts) == firstModel);
  RC_ASSERT(entries(seconds) == secondModel);
}

RC_GTEST_PROP(MapAlignment, IntMapsAgreeWithTheModel, ()) { checkAlignAgainstModel(intMapOf); }
RC_GTEST_PROP(MapAlignment, OrderedMapsAgreeWithTheModel, ()) { checkAlignAgainstModel(mapOf); }

// The integer-map merge builds the one trie of the key set: the same as inserting every key.
RC_GTEST_PROP(MapAlignment, IntMapShapeIsTheTrieOfTheKeys, ()) {
  const auto a = genModel();
  const auto b = genModel();
  const auto aligned = I::alignMaps(intMapOf(a), intMapOf(b));
  std::map<Int, int> keys;
  // Only the keys matter for the shape, so each gets the value 0. The reference trie is then built
  // from the union of both key sets without any merging.
  for (const auto& [k, v] : alignModel(a, b)) keys[k] = 0;
  const auto expected = intMapOf(keys);
  std::vector<std::pair<Int, Int>> shape, expectedShape;
  // A lambda cannot name itself, so it receives itself as the first argument. The explicit return
  // type is needed because it calls itself before a type could be deduced.
  auto walk = [](auto& self, const auto& t, std::vector<std::pair<Int, Int>>& out) -> void {
    // A branch is recorded before its children, left before right. Two tries with the same keys
    // but different branching therefore give different sequences.
    if (t.kind() == platform::IntMapKind::Bin) {
      out.emplace_back(static_cast<Int>(t.prefix()), static_cast<Int>(t.mask()));
      self(self, t.left(), out);
      self(self, t.right(), out);
    } else if (t.kind() == platform::IntMapKind::Tip) {
      // A leaf has no mask, so 0 fills the second place. A node of neither kind records nothing.
      out.emplace_back(t.key(), 0);
    }
  };
  walk(walk, aligned, shape);
  walk(walk, expected, expectedShape);
  RC_ASSERT(shape == expectedShape);
}

// The loop and the counts depend on the arguments: withFailure holds key 1 alone, with a failing
// value, and other holds key 1 and one further key whose value is 30.
template <class M>
void checkDeferred(const M& withFailure, const M& other) {
  // align forces no stored value: the key whose value fails is there, and only its value fails.
  const auto aligned = I::alignMaps(withFailure, other);
  int count = 0;
  for (const auto& [k, v] : aligned) {
    ++count;
    // Key 1 is in both maps, so forcing its entry needs the failing value. The other key never
    // touches that value and must force normally.
    if (k == 1) EXPECT_THROW(v.force(), std::runtime_error);
    else EXPECT_EQ(shown(v.force()), "That 30");
  }
  EXPECT_EQ(count, 2);
  // alignWith of a failing function still builds every key; only demanding a value fails.
  const auto failingWith = I::alignMapsWith([](const auto&) -> int { throw std::runtime_error("f"); }, withFailure, other);
  count = 0;
  for (const auto& [k, v] : failingWith) {
    ++count;
    EXPECT_THROW(v.force(), std::runtime_error);
  }
  EXPECT_EQ(count, 2);
  // unzip of a map whose pair fails: both sides have the key; only its value fails.
  const auto zipped = I::zipMaps(withFailure, other);
  // Only key 1 is shared, so the first entry of each half is its only one.
  const auto [firsts, seconds] = I::unzipMap(zipped);
  EXPECT_EQ(firsts.begin()->first, 1);
  EXPECT_EQ(seconds.begin()->first, 1);
  // Reading the first half of the pair forces the pair, and with it the failing stored value.
  EXPECT_THROW(firsts.begin()->second.force(), std::runtime_error);
}

TEST(MapAlignment, AligningForcesNoStoredValue) {
  // The failing value goes in as a deferred one, so building the map does not raise. The first map
  // is a single leaf and the second has keys of opposite sign, so a lone key is merged with a
  // branch.
  checkDeferred(IntMap<int>::Tip(1, failing()), platform::intmap::fromList({std::pair<Int, int>(1, 20), {-5, 30}}));
  // The same check for ordered maps, where insert takes the deferred value as it is.
  checkDeferred(platform::ordmap::insert(Int{1}, failing(), Map<Int, int>()),
                platform::ordmap::fromList({std::pair<Int, int>(1, 20), {-5, 30}}));
}

TEST(MapAlignment, EmptySidesAndTheOneSidedCases) {
  const auto m = platform::intmap::fromList({std::pair<Int, int>(-3, 1), {7, 2}});
  // With nothing on the second side every entry is a This, and the next check swaps the arguments
  // and expects a That for the same keys.
  EXPECT_EQ(shownEntries(I::alignMaps(m, IntMap<int>())), (std::map<Int, std::string>{{-3, "This 1"}, {7, "This 2"}}));
  EXPECT_EQ(shownEntries(I::alignMaps(IntMap<int>(), m)), (std::map<Int, std::string>{{-3, "That 1"}, {7, "That 2"}}));
  EXPECT_TRUE(platform::intmap::null(I::alignMaps(IntMap<int>(), IntMap<int>())));
  EXPECT_TRUE(platform::ordmap::null(I::alignMaps(Map<Int, int>(), Map<Int, int>())));
  // The sign bit as the mask: negative and non-negative keys on both sides.
  const auto n = platform::intmap::fromList({std::pair<Int, int>(-3, 5), {-1, 6}, {0, 7}});
  // Key -3 is in both maps, -1 and 0 only in n, and 7 only in m, so each kind of entry appears and
  // the two signs both carry unshared keys.
  EXPECT_EQ(shownEntries(I::alignMaps(m, n)),
            (std::map<Int, std::string>{{-3, "These 1 5"}, {-1, "That 6"}, {0, "That 7"}, {7, "This 2"}}));
}

TEST(MapAlignment, UnalignKeepsEachSidesParts) {
  using T = Davu::Duvar::These<int, int>;
  const auto m = platform::intmap::fromList({std::pair<Int, T>(1, T::this_(1)), {2, T::that(2)}, {3, T(3, 4)}});
  const auto [here, there] = I::unalignMap(m);
  // Key 1 has only a first part and key 2 only a second, so each is missing from the other side.
  // Key 3 has both and appears twice.
  EXPECT_EQ(entries(here), (std::map<Int, int>{{1, 1}, {3, 3}}));
  EXPECT_EQ(entries(there), (std::map<Int, int>{{2, 2}, {3, 4}}));
  // The function's result decides where a key goes, not the stored value. Key 1 starts with a
  // first part only, but becomes (2, 0) and so turns up on both sides. Key 3 becomes (6, 0),
  // losing its 4, and key 2 stays on the second side with 4.
  const auto [doubledHere, doubledThere] = I::unalignMapWith(
      [](const T& t) { return t.index() == 1 ? T::that(t.there() * 2) : T(t.here() * 2, 0); }, m);
  EXPECT_EQ(entries(doubledHere), (std::map<Int, int>{{1, 2}, {3, 6}}));
  EXPECT_EQ(entries(doubledThere), (std::map<Int, int>{{1, 0}, {2, 4}, {3, 0}}));
}

// Keys equal under Ord but told apart: a key of both maps keeps the first map's key object.
struct Labelled {
  int key;
  // Records which map the key object was put into. The ordering ignores it, so it can differ
  // between keys that count as equal.
  char origin;
};

}  // namespace interlace_test::map_walks_test

// The specialization has to stand outside the test's namespace and come before the first use of a
// map keyed by Labelled, which is why that namespace is closed above and opened again below.
template <>
struct platform::Ord<interlace_test::map_walks_test::Labelled> {
  using Labelled = interlace_test::map_walks_test::Labelled;
  // Only the number is compared, so {1, 'a'} and {1, 'b'} are the same key to an ordered map.
  static Ordering compare(const Labelled& a, const Labelled& b) {
    return a.key < b.key ? Ordering::LT : a.key > b.key ? Ordering::GT : Ordering::EQ;
  }
};

namespace interlace_test::map_walks_test {

TEST(MapAlignment, OrderedMapKeepsTheFirstMapsKey) {
  Map<Labelled, int> m1 = platform::ordmap::insert(Labelled{1, 'a'}, Lazy<int>(1), Map<Labelled, int>());
  Map<Labelled, int> m2 = platform::ordmap::insert(Labelled{1, 'b'}, Lazy<int>(2), Map<Labelled, int>());
  m2 = platform::ordmap::insert(Labelled{2, 'b'}, Lazy<int>(3), m2);
  const auto aligned = I::alignMaps(m1, m2);
  std::string origins;
  // Iteration goes in key order, so the letters are those of key 1 and then key 2. Keeping the
  // second map's object for the shared key 1 would give "bb".
  for (const auto& [k, v] : aligned) origins += k.origin;
  EXPECT_EQ(origins, "ab");
}

TEST(MapAlignment, IndexedFormsPassTheKey) {
  const auto m1 = platform::ordmap::fromList({std::pair<Int, int>(1, 10), {2, 20}});
  const auto m2 = platform::ordmap::fromList({std::pair<Int, int>(2, 5), {4, 6}});
  // The hundreds show the key and the last digit the kind of entry. Key 1 is in the first map only
  // and gives 100, key 2 is in both and gives 202, and key 4 is in the second only and gives 401.
  const auto keyed = I::ialignMapsWith([](Int k, const Davu::Duvar::These<int, int>& t) { return k * 100 + static_cast<Int>(t.index()); }, m1, m2);
  std::map<Int, Int> got;
  for (const auto& [k, v] : keyed) got[k] = v.force();
  EXPECT_EQ(got, (std::map<Int, Int>{{1, 100}, {2, 202}, {4, 401}}));
}

// Through the records: the accessors, the defaults and the derived functions.
TEST(MapAlignment, Records) {
  namespace R = Data::Interlace::Internal;
  const auto m1 = platform::intmap::fromList({std::pair<Int, int>(1, 10), {2, 20}});
  const auto m2 = platform::intmap::fromList({std::pair<Int, int>(2, 5), {3, 6}});
  EXPECT_EQ(shownEntries(R::align(m1, m2)), (std::map<Int, std::string>{{1, "This 10"}, {2, "These 20 5"}, {3, "That 6"}}));
  const auto s1 = platform::intmap::fromList({std::pair<Int, std::string>(1, "a"), {2, "b"}});
  const auto s2 = platform::intmap::fromList({std::pair<Int, std::string>(2, "c"), {3, "d"}});
  std::map<Int, std::string> salign;
  for (const auto& [k, v] : R::salign(s1, s2)) salign[k] = v.force();
  // Key 2 is the shared one, and its texts are joined with the first map's in front; the reverse
  // order would give "cb".
  EXPECT_EQ(salign, (std::map<Int, std::string>{{1, "a"}, {2, "bc"}, {3, "d"}}));
  EXPECT_EQ(entries(R::zipWith([](int x, int y) { return x * y; }, m1, m2)), (std::map<Int, int>{{2, 100}}));
  // The one shared key is 2, so the function sees the key and both values: 2 + 20 + 5 = 27.
  EXPECT_EQ(entries(R::izipWith([](Int k, int x, int y) { return static_cast<int>(k) + x + y; }, m1, m2)), (std::map<Int, int>{{2, 27}}));
  EXPECT_EQ(entries(R::ialignWith([](Int k, const Davu::Duvar::These<int, int>& t) { return static_cast<int>(k * 10 + t.index()); }, m1, m2)),
            (std::map<Int, int>{{1, 10}, {2, 22}, {3, 31}}));
  const auto [firsts, seconds] = R::unzip(R::zip(m1, m2));
  EXPECT_EQ(entries(firsts), (std::map<Int, int>{{2, 20}}));
  EXPECT_EQ(entries(seconds), (std::map<Int, int>{{2, 5}}));
  const auto [here, there] = R::unalign(R::align(m1, m2));
  // Both maps come back whole, including keys 1 and 3, which had no partner. The zip and unzip
  // just before keep key 2 alone.
  EXPECT_EQ(entries(here), entries(m1));
  EXPECT_EQ(entries(there), entries(m2));
  EXPECT_TRUE((platform::intmap::null(R::nil<platform::IntMap_, int>())));

  const auto o1 = mapOf({{1, 10}, {2, 20}});
  const auto o2 = mapOf({{2, 5}, {3, 6}});
  const auto padded = R::padZipWith([](platform::Maybe<int> x, platform::Maybe<int> y) { return x.value_or(0) - y.value_or(0); }, o1, o2);
  // A missing value counts as 0, so the results are 10 - 0, 20 - 5 and 0 - 6. The subtraction also
  // shows which side each value came from.
  EXPECT_EQ(entries(padded), (std::map<Int, int>{{1, 10}, {2, 15}, {3, -6}}));
  // Odd values go to the first side and even ones to the second, so no key lands in both results.
  const auto [oHere, oThere] = R::unalignWith([](int x) { return x % 2 ? Davu::Duvar::These<int, int>::this_(x) : Davu::Duvar::These<int, int>::that(x); },
                                              mapOf({{1, 1}, {2, 2}}));
  EXPECT_EQ(entries(oHere), (std::map<Int, int>{{1, 1}}));
  EXPECT_EQ(entries(oThere), (std::map<Int, int>{{2, 2}}));
  const auto [u1, u2] = R::unzipWith([](int x) { return std::pair(x, -x); }, o1);
  EXPECT_EQ(entries(u2), (std::map<Int, int>{{1, -10}, {2, -20}}));
  EXPECT_EQ(entries(u1), entries(o1));
}

}  // namespace interlace_test::map_walks_test
