// The records of the ordered maps, sets and integer maps: printing and reading in the host's
// form, equality and ordering as those of the entry lists, and the functor, foldable, traversable
// and index records. (Kept apart from the model tests, so that the readers are instantiated in
// one source.)
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "MapsTestSupport.hpp"
#include "platform/Containers/IntMap.hpp"
#include "platform/Containers/Map.hpp"
#include "platform/Containers/Set.hpp"

namespace map_records_test {

using namespace platform;
using maps_test::drawInt;
using maps_test::drawPairs;
using maps_test::KeyValueFunction;
using maps_test::modelOf;
using maps_test::ValueFunction;

using IntMapOf = Map<Int, int>;
using Trie = IntMap<int>;
using Model = std::map<Int, int>;

// ---- Ordered maps and sets ----

// The printed forms read in up to maxRedundantParens pairs of parentheses, and no more.
TEST(MapRecords, PrintedFormsReadInBoundedParentheses) {
  // Puts the text inside the given number of pairs: within(2, "x") gives "((x))".
  const auto within = [](std::size_t pairs, const std::string& text) {
    return std::string(pairs, '(') + text + std::string(pairs, ')');
  };
  // Map and IntMap share this printed form, so one text serves both readers.
  const std::string pairList = "fromList [(1,2)]";
  EXPECT_EQ(readMaybe<IntMapOf>(within(maxRedundantParens, pairList)), Just(ordmap::fromList(Model{{1, 2}})));
  EXPECT_EQ(readMaybe<IntMapOf>(within(maxRedundantParens + 1, pairList)), Nothing);
  const Trie trie = intmap::fromList({std::pair<Int, int>{1, 2}});
  EXPECT_EQ(readMaybe<Trie>(within(maxRedundantParens, pairList)), Just(trie));
  EXPECT_EQ(readMaybe<Trie>(within(maxRedundantParens + 1, pairList)), Nothing);
  EXPECT_EQ(readMaybe<Set<Int>>(within(maxRedundantParens, "fromList [1]")), Just(ordset::fromList<Int>({1})));
  EXPECT_EQ(readMaybe<Set<Int>>(within(maxRedundantParens + 1, "fromList [1]")), Nothing);
}

TEST(OrdMap, PrintsAndReadsTheHostForm) {
  // The entries are given out of key order, so the expected text also shows that printing follows
  // ascending keys.
  const IntMapOf m = ordmap::fromList({std::pair<Int, int>{2, -3}, {-1, 4}});
  EXPECT_EQ(show(m), "fromList [(-1,4),(2,-3)]");
  EXPECT_EQ(show(IntMapOf()), "fromList []");
  std::string out;
  // Precedence 11 is that of a function argument in the host's show, where an application such as
  // fromList [...] needs parentheses. Plain show above adds none.
  showsPrec(11, m, out);
  EXPECT_EQ(out, "(fromList [(-1,4),(2,-3)])");
  EXPECT_EQ(show(Just(ordmap::fromList({std::pair<std::string, char32_t>{"a", U'x'}}))), "Just (fromList [(\"a\",'x')])");
  // Spaces around the text are accepted, and a repeated key keeps its last value: key 2 is read
  // with 1 and then with 4, so 4 stays.
  EXPECT_EQ(readMaybe<IntMapOf>(" fromList [(2,1),(1,3),(2,4)] "), Just(ordmap::fromList(Model{{1, 3}, {2, 4}})));
  EXPECT_EQ(readMaybe<IntMapOf>("((fromList []))"), Just(IntMapOf()));
  // Text left over after a complete value makes the whole read fail, as does a comma with no entry
  // behind it. Failure is an empty Maybe, not an exception.
  EXPECT_FALSE(readMaybe<IntMapOf>("fromList [(1,2)] x").has_value());
  EXPECT_FALSE(readMaybe<IntMapOf>("fromList [(1,2),]").has_value());
}


RC_GTEST_PROP(OrdMap, EqualityAndOrderAreThoseOfTheEntryLists, ()) {
  // Sometimes b is a copy of a, so that equal maps are tested regularly and not just when two
  // draws happen to match.
  const Model a = modelOf(drawPairs(6)), b = drawInt(0, 1) == 1 ? a : modelOf(drawPairs(6));
  // The two maps are built by separate calls even when b copies a, so equality has to come from
  // the entries.
  const IntMapOf ma = ordmap::fromList(a), mb = ordmap::fromList(b);
  // std::map iterates in ascending key order and vectors of pairs compare lexicographically, key
  // before value, so these vectors supply the expected answers.
  const std::vector<std::pair<Int, int>> la(a.begin(), a.end()), lb(b.begin(), b.end());
  RC_ASSERT((ma == mb) == (la == lb));
  RC_ASSERT((ma < mb) == (la < lb));
  RC_ASSERT(compare(ma, mb) == compare(la, lb));
}


TEST(OrdMap, FunctorFoldableTraversableAndIndexRecords) {
  const IntMapOf m = ordmap::fromList({std::pair<Int, int>{3, 30}, {1, 10}, {2, 20}});
  EXPECT_EQ(modelOf(fmap(ValueFunction([](int v) { return v + 1; }), m)), (Model{{1, 11}, {2, 21}, {3, 31}}));
  EXPECT_EQ(modelOf(replace(7, m)), (Model{{1, 7}, {2, 7}, {3, 7}}));
  // The key takes part in the result: key 2 with value 20 gives 22.
  EXPECT_EQ(modelOf(imap(KeyValueFunction([](Int k, int v) { return static_cast<int>(k) + v; }), m)), (Model{{1, 11}, {2, 22}, {3, 33}}));
  EXPECT_EQ(toList(m), (List<int>{10, 20, 30}));
  EXPECT_EQ(sum(m), 60);
  EXPECT_EQ(length(m), 3);
  EXPECT_TRUE(elem(20, m));
  EXPECT_EQ(maximum(m), 30);
  EXPECT_EQ(foldMap([](int v) { return List<int>{v}; }, m), (List<int>{10, 20, 30}));
  EXPECT_EQ(foldr([](int v, const Lazy<List<int>>& rest) { return List<int>::cons(v, rest); }, List<int>(), m), (List<int>{10, 20, 30}));
  // Each later value goes in front of what came before it, so the left fold yields the values
  // reversed, while the right folds around it keep key order.
  EXPECT_EQ(foldl([](const Lazy<List<int>>& before, int v) { return List<int>::cons(v, before); }, List<int>(), m), (List<int>{30, 20, 10}));
  EXPECT_EQ(foldrP([](int v, List<int> acc) { return List<int>::cons(v, acc); }, List<int>(), m), (List<int>{10, 20, 30}));
  EXPECT_EQ(ordmap::foldMapWithKey([](Int k, int) { return std::to_string(k); }, m), "123");
  // Every v / 10 is present, so the traversal as a whole is present and keeps the keys.
  const auto traversed = traverse([](int v) { return Maybe<int>(v / 10); }, m);
  ASSERT_TRUE(traversed.has_value());
  EXPECT_EQ(modelOf(*traversed), (Model{{1, 1}, {2, 2}, {3, 3}}));
  EXPECT_TRUE(null(IntMapOf()));
  // An empty map has no greatest value to return, so maximum raises an error.
  EXPECT_THROW(maximum(IntMapOf()), ErrorCall);
}

TEST(OrdMap, IndexedFoldsAndTraversalsUseTheKeys) {
  const IntMapOf m = ordmap::fromList({std::pair<Int, int>{3, 30}, {1, 10}, {2, 20}});
  const auto keyed = [](Int k, int v) { return std::to_string(k) + ":" + std::to_string(v) + " "; };
  EXPECT_EQ(ifoldMap(keyed, m), "1:10 2:20 3:30 ");
  // Multiplying by ten makes the order of the entries count: 0 * 10 + 1 + 10 = 11, then 11 * 10 +
  // 2 + 20 = 132, then 132 * 10 + 3 + 30 = 1353.
  EXPECT_EQ(ifoldlP([](Int k, Int acc, int v) { return acc * 10 + k + v; }, Int{0}, m), ((11 * 10 + 22) * 10 + 33));
  std::vector<Int> seen;
  const auto stopAtTwo = [&seen](Int k, int v) {
    seen.push_back(k);
    return k == 2 ? Maybe<int>() : Maybe<int>(v);
  };
  EXPECT_FALSE(itraverse(stopAtTwo, m).has_value());
  // The absent result at key 2 decides the outcome, so the function is not called for key 3.
  EXPECT_EQ(seen, (std::vector<Int>{1, 2}));
  const Trie t = intmap::fromList({std::pair<Int, int>{-5, 1}, {7, 2}});
  // Keys are ordered as signed numbers; compared by their unsigned bits, -5 would come after 7.
  EXPECT_EQ(ifoldMap(keyed, t), "-5:1 7:2 ");
  // Key times value gives -5 * 1 = -5 and 7 * 2 = 14. The result holds Int where the source held
  // int, so a traversal may change the value type.
  const auto doubled = itraverse([](Int k, int v) { return Maybe<Int>(k * v); }, t);
  ASSERT_TRUE(doubled.has_value());
  EXPECT_EQ(toList(*doubled), (List<Int>{-5, 14}));
}

// ---- Sets ----


TEST(OrdSet, RecordsAndTextForms) {
  // The repeated 3 is stored once, which is why the length below is 3 and the sum -1 + 2 + 3 = 4.
  const Set<Int> s = ordset::fromList<Int>({3, -1, 2, 3});
  EXPECT_EQ(show(s), "fromList [-1,2,3]");
  // A set of characters prints its elements as a string literal, the way the host shows a list of
  // characters.
  EXPECT_EQ(show(ordset::fromList({U'c', U'a', U'b'})), "fromList \"abc\"");
  EXPECT_EQ(readMaybe<Set<Int>>("fromList [3,1,3]"), Just(ordset::fromList<Int>({1, 3})));
  EXPECT_EQ(toList(s), (List<Int>{-1, 2, 3}));
  EXPECT_EQ(sum(s), 4);
  EXPECT_EQ(length(s), 3);
  EXPECT_EQ(foldMap([](Int x) { return std::to_string(x); }, s), "-123");
  EXPECT_LT(ordset::fromList({1, 2}), ordset::fromList({1, 3}));
  EXPECT_LT(ordset::fromList({1, 2}), ordset::fromList({1, 2, 5}));
  // An empty result tells the caller that the element was already there.
  EXPECT_FALSE(ordset::insertIfAbsent(Int{2}, s).has_value());
}

// ---- Integer maps ----

TEST(IntMapRecords, PrintReadCompareMapFoldAndTraverse) {
  const Trie t = intmap::fromList({std::pair<Int, int>{2, -3}, {-1, 4}});
  EXPECT_EQ(show(t), "fromList [(-1,4),(2,-3)]");
  EXPECT_EQ(show(Trie()), "fromList []");
  EXPECT_EQ(show(Just(t)), "Just (fromList [(-1,4),(2,-3)])");
  // Key -1 appears twice and the later 4 replaces the 5. The order of the entries in the text does
  // not matter.
  EXPECT_EQ(readMaybe<Trie>("fromList [(2,-3),(-1,5),(-1,4)]"), Just(t));
  EXPECT_EQ(readMaybe<Trie>(" ( fromList [] )"), Just(Trie()));
  EXPECT_FALSE(readMaybe<Trie>("fromList [(1)]").has_value());
  // Both maps start at key -1, and there 3 < 4 decides before the later entries count. In the next
  // line the shorter map is less because its entries are a prefix of t's.
  EXPECT_LT(intmap::fromList({std::pair<Int, int>{-1, 3}, {5, 0}}), t);
  EXPECT_LT(intmap::fromList({std::pair<Int, int>{-1, 4}}), t);
  EXPECT_NE(t, intmap::fromList({std::pair<Int, int>{-1, 4}}));
  EXPECT_EQ(modelOf(fmap(ValueFunction([](int v) { return v * 2; }), t)), (Model{{-1, 8}, {2, -6}}));
  EXPECT_EQ(modelOf(imap(KeyValueFunction([](Int k, int v) { return static_cast<int>(k) + v; }), t)), (Model{{-1, 3}, {2, -1}}));
  EXPECT_EQ(modelOf(replace(0, t)), (Model{{-1, 0}, {2, 0}}));
  EXPECT_EQ(toList(t), (List<int>{4, -3}));
  EXPECT_EQ(sum(t), 1);
  EXPECT_EQ(length(t), 2);
  // Folds look at values, not keys: the least value is -3 although it sits under the greatest key.
  EXPECT_EQ(minimum(t), -3);
  EXPECT_EQ(foldr([](int v, const Lazy<List<int>>& rest) { return List<int>::cons(v, rest); }, List<int>(), t), (List<int>{4, -3}));
  EXPECT_EQ(foldMap([](int v) { return std::to_string(v); }, t), "4-3");
  // The 4 would halve to 2, but -3 % 2 is -1, so -3 gives Nothing and the whole traversal is
  // absent.
  const auto halved = traverse([](int v) { return v % 2 == 0 ? Maybe<int>(v / 2) : Nothing; }, t);
  EXPECT_FALSE(halved.has_value());
  EXPECT_TRUE(null(Trie()));
}


RC_GTEST_PROP(IntMapRecords, EqualityAndOrderAreThoseOfTheEntryLists, ()) {
  const Model a = modelOf(drawPairs(6)), b = drawInt(0, 1) == 1 ? a : modelOf(drawPairs(6));
  const Trie ta = intmap::fromList(a), tb = intmap::fromList(b);
  const std::vector<std::pair<Int, int>> la(a.begin(), a.end()), lb(b.begin(), b.end());
  RC_ASSERT((ta == tb) == (la == lb));
  // compare is checked besides == because it has to place negative keys before positive ones, as
  // the sorted entry vectors do.
  RC_ASSERT(compare(ta, tb) == compare(la, lb));
}

}  // namespace map_records_test
