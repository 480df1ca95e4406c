// Zip lists: their functor, applicative and traversable laws, folds, text form and indexed
// records.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "InterfacesTestSupport.hpp"
#include "platform/Error.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Containers/ZipList.hpp"
#include "testing/EmptyFolds.hpp"

namespace interfaces_test {

// Makes random zip lists from the same seeds as random lists of the same element type. A
// specialization has to stand in a namespace enclosing its template, which is why this block is
// apart from the tests.
template <class A>
struct Sample<ZipList<A>> {
  static ZipList<A> from(const std::vector<int>& seeds) { return {Sample<List<A>>::from(seeds)}; }
};

}  // namespace interfaces_test

namespace interfaces_test::zip_list_test {

using Fn = std::function<int(int)>;

// The property takes no arguments and draws its values inside, so one run checks all the laws on
// the same operands.
RC_GTEST_PROP(ZipListLaws, FunctorApplicativeTraversable, ()) {
  using Z = ZipList<int>;
  using App = Applicative<ZipList_>;
  const Z x = any<Z>(), w = any<Z>();
  const Fn f = affine(drawInt(-3, 3), drawInt(-3, 3)), g = affine(drawInt(-3, 3), 1);
  RC_ASSERT(fmap([](int v) { return v; }, x) == x);
  RC_ASSERT(fmap([&](int v) { return g(f(v)); }, x) == fmap(g, fmap(f, x)));

  // pure is endless, so the laws compare finite operands, and pure against pure by prefixes.
  const auto functions = [](const Z& shape) { return fmap([](int c) { return affine(c, 1 - c); }, shape); };
  // The laws of ap need zip lists holding functions, so random numbers are turned into functions
  // position by position, and u and v are as long as the random lists behind them.
  const auto u = functions(any<Z>()), v = functions(any<Z>());
  const int y = drawInt(-50, 50);
  // The endless pure is cut to the length of w, so the comparison ends.
  RC_ASSERT(App::ap(App::pure(Fn([](int a) { return a; })), w) == w);
  // Here both sides are endless and == would not return, so the first 20 positions stand for the
  // rest.
  RC_ASSERT(take(20, App::ap(App::pure(f), App::pure(y)).getZipList) == take(20, App::pure(f(y)).getZipList));
  // Interchange: applying the functions in u to a constant y equals applying "call with y" to the
  // functions in u. Both sides have the length of u.
  RC_ASSERT(App::ap(u, App::pure(y)) == App::ap(App::pure(std::function<int(Fn)>([y](Fn h) { return h(y); })), u));
  using Compose = std::function<std::function<Fn(Fn)>(Fn)>;
  // Composition in curried form, because ap supplies one argument at a time: first h, then k,
  // which leaves the function a -> h(k(a)).
  const Compose compose = [](Fn h) { return [h](Fn k) { return Fn([h, k](int a) { return h(k(a)); }); }; };
  RC_ASSERT(App::ap(App::ap(App::ap(App::pure(compose), u), v), w) == App::ap(u, App::ap(v, w)));

  // Position by position, as long as the shorter operand.
  const std::vector<int> xs = toVector(x.getZipList), ws = toVector(w.getZipList);
  std::vector<int> zipped;
  // Tripling one side and subtracting the other makes a swap of the operands visible.
  for (std::size_t i = 0; i < std::min(xs.size(), ws.size()); ++i) zipped.push_back(xs[i] * 3 - ws[i]);
  RC_ASSERT(toVector(App::liftA2([](int a, int b) { return a * 3 - b; }, x, w).getZipList) == zipped);
  // Both also stop at the shorter operand: `then` does not return all of w when x is shorter,
  // unlike a version that just hands back its second operand.
  RC_ASSERT(App::then(x, w) == App::liftA2([](int, int b) { return b; }, x, w));
  RC_ASSERT(App::before(x, w) == App::liftA2([](int a, int) { return a; }, x, w));

  // Traversals: Identity rebuilds, Maybe gives all or nothing, as the list does.
  RC_ASSERT(traverse([](int a) { return Identity<int>{a}; }, x) == Identity<Z>{x});
  const int bound = drawInt(-50, 50);
  // Despite its name it doubles: values up to the bound give a * 2, and one value above it turns
  // the whole traversal into Nothing. The random bound lets both results occur.
  const auto halve = [bound](int a) { return a > bound ? Maybe<int>() : Maybe<int>(a * 2); };
  // Traversing the wrapper must equal traversing the list inside and wrapping the result.
  RC_ASSERT(traverse(halve, x) == fmap([](const List<int>& ys) { return Z{ys}; }, traverse(halve, x.getZipList)));
  // Mapping first and then collecting the effects is the same as doing both in one traversal.
  RC_ASSERT(sequenceA(fmap(halve, x)) == traverse(halve, x));
}

TEST(ZipList, PureRepeatsAndZippingStopsAtTheShorterOperand) {
  using App = Applicative<ZipList_>;
  EXPECT_EQ(take(4, App::pure(7).getZipList), (List<int>{7, 7, 7, 7}));
  const ZipList<int> naturals{iterate([](int n) { return n + 1; }, 0)};
  const ZipList<int> three{{10, 20, 30}};
  // 0 + 10, 1 + 20 and 2 + 30; the endless operand stands once on each side, so both have to be
  // able to end the result.
  EXPECT_EQ(App::liftA2([](int a, int b) { return a + b; }, naturals, three), (ZipList<int>{{10, 21, 32}}));
  EXPECT_EQ(App::liftA2([](int a, int b) { return a + b; }, three, naturals), (ZipList<int>{{10, 21, 32}}));
  // With nothing in the first operand the result is empty, although the second is endless.
  EXPECT_EQ(App::then(ZipList<int>{}, naturals), ZipList<int>{});
  // Where the first operand ends, the second is not looked at further.
  const auto failing = Lazy<List<int>>::defer([]() -> List<int> { throw std::runtime_error("tail"); });
  // The first cell can be read, giving 5 - 1 = 4; asking for a second one throws.
  const List<int> failingTail = List<int>::cons(1, failing);
  EXPECT_EQ(App::liftA2([](int a, int b) { return a - b; }, ZipList<int>{{5}}, ZipList<int>{failingTail}),
            (ZipList<int>{{4}}));
}

TEST(ZipList, FoldsAsTheHostDerivesThem) {
  const ZipList<int> xs{{3, 1, 3, 2}};
  EXPECT_EQ(toList(xs), (List<int>{3, 1, 3, 2}));
  EXPECT_EQ(length(xs), 4);
  EXPECT_EQ(sum(xs), 9);
  EXPECT_EQ(maximum(xs), 3);
  // Subtraction shows the grouping: from the right it is 3 - (1 - (3 - (2 - 0))) = 3, while a fold
  // from the left would give -9.
  EXPECT_EQ(foldr([](int x, Lazy<int> rest) { return x - rest.force(); }, 0, xs), 3 - (1 - (3 - 2)));
  EXPECT_FALSE(null(xs));
  EXPECT_TRUE(null(ZipList<int>{}));
  testing_support::expectEmptyStructureErrors<int>(ZipList<int>{});
}

TEST(ZipList, ComparesAndPrintsAsDeclared) {
  EXPECT_EQ(show(ZipList<int>{{1, 2, 3}}), "ZipList {getZipList = [1,2,3]}");
  // As an argument of Just the record text is put in parentheses; on its own, above, it has none.
  EXPECT_EQ(show(Just(ZipList<int>{})), "Just (ZipList {getZipList = []})");
  EXPECT_EQ(show(ZipList<std::string>{{"a"}}), "ZipList {getZipList = [\"a\"]}");
  EXPECT_EQ(ZipList<int>({1, 2}), ZipList<int>({1, 2}));
  EXPECT_LT(ZipList<int>({1, 2}), ZipList<int>({1, 3}));
  // A proper prefix is the smaller one.
  EXPECT_LT(ZipList<int>({1}), ZipList<int>({1, 0}));
  // The first elements decide, 2 against 1, so the shorter list is the greater here.
  EXPECT_EQ(compare(ZipList<int>({2}), ZipList<int>({1, 5})), Ordering::GT);
}

// The indexed records are the list's, at the same positions.
RC_GTEST_PROP(ZipListIndexed, RecordsAreTheListsAtTheSamePositions, ()) {
  using Entry = std::pair<Int, int>;
  using Entries = List<Entry>;
  const List<int> xs = any<List<int>>();
  const ZipList<int> z{xs};
  // Keeps position and value of every element, so the joined entries show a wrong index, a wrong
  // order and a missing element alike.
  const auto single = [](Int i, int x) { return Entries{Entry(i, x)}; };
  RC_ASSERT(ifoldMap(single, z) == ifoldMap(single, xs));
  RC_ASSERT(ifoldMapP(single, z) == ifoldMapP(single, xs));
  // Passes the rest on unforced, while consP below receives it as a value; the same split holds
  // for snoc and snocP.
  const auto cons = [](Int i, int x, Lazy<Entries> rest) { return Entries::cons(Entry(i, x), rest); };
  RC_ASSERT(ifoldr(cons, Entries(), z) == ifoldr(cons, Entries(), xs));
  const auto consP = [](Int i, int x, Entries rest) { return Entries::cons(Entry(i, x), rest); };
  RC_ASSERT(ifoldrP(consP, Entries(), z) == ifoldrP(consP, Entries(), xs));
  // Puts each new entry in front, so a fold from the left gives the entries in reverse: a, b
  // becomes (1, b), (0, a).
  const auto snoc = [](Int i, Lazy<Entries> acc, int x) { return Entries::cons(Entry(i, x), acc.force()); };
  RC_ASSERT(ifoldl(snoc, Entries(), z) == ifoldl(snoc, Entries(), xs));
  const auto snocP = [](Int i, Entries acc, int x) { return Entries::cons(Entry(i, x), acc); };
  RC_ASSERT(ifoldlP(snocP, Entries(), z) == ifoldlP(snocP, Entries(), xs));
  const auto entry = [](Int i, int x) { return Entry(i, x); };
  RC_ASSERT(imap(entry, z).getZipList == imap(entry, xs));
  // The first half of the pair is the effect, a log joined along the way, and the second half is
  // the new element. The list 5, 6 gives the log (0, 5), (1, 6) and the elements 10, 12.
  const auto written = [](Int i, int x) { return std::make_pair(Entries{Entry(i, x)}, x * 2); };
  const auto [effects, doubled] = itraverse(written, z);
  const auto [listEffects, listDoubled] = itraverse(written, xs);
  RC_ASSERT(effects == listEffects);
  RC_ASSERT(doubled.getZipList == listDoubled);
}

TEST(ZipListIndexed, TraversalStopsAtTheFirstDecidingEffect) {
  std::vector<Int> seen;
  // Notes each position before deciding, so `seen` also holds the one that gives Nothing.
  const auto upToTwo = [&seen](Int i, int x) {
    seen.push_back(i);
    return i < 2 ? Just(x) : Maybe<int>();
  };
  const ZipList<int> naturals{iterate([](int n) { return n + 1; }, 0)};
  // naturals is endless, so this returns only because the Nothing at position 2 ends the
  // traversal; `seen` confirms that position 3 was not visited.
  EXPECT_EQ(itraverse(upToTwo, naturals), Maybe<ZipList<int>>());
  EXPECT_EQ(seen, (std::vector<Int>{0, 1, 2}));
  // imap on an endless list works as far as it is read: 0 + 0 and 1 + 1.
  EXPECT_EQ(take(2, imap([](Int i, int x) { return i + x; }, naturals).getZipList), (List<Int>{0, 2}));
}

}  // namespace interfaces_test::zip_list_test
