// The indexed records of boxed arrays, Solo and Tagged: every slot against a model, slices,
// grouping, which applications run and in what order, stopping, empty vectors.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Support.hpp"

namespace keyedwalk_test::arrays_test {

using Entry = std::pair<Int, int>;
using Entries = List<Entry>;

Vector<int> vectorOf(const std::vector<int>& items) { return vector::fromList(fromVector(items)); }

// The expected (index, element) pairs in order, each index counted from the start of `items`
// itself. For items {5, 7} this gives (0, 5), (1, 7), even when they were cut from the middle of a
// longer vector.
std::vector<Entry> positioned(const std::vector<int>& items) {
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < items.size(); ++i) entries.emplace_back(Int(i), items[i]);
  return entries;
}

// Renders each entry as "i:x", so (0, 5) becomes "0:5". The format must stay the same as in
// `shapeOf`, since the grouping checks compare the two as text.
std::vector<std::string> names(const std::vector<Entry>& entries) {
  std::vector<std::string> out;
  for (const auto& [i, x] : entries) out.push_back(std::to_string(i) + ":" + std::to_string(x));
  return out;
}

// A part whose text names its index and element, so the text of a combined result shows how the
// appends were nested as well as their order.
const auto shapeOf = [](Int i, int x) { return Shape{std::to_string(i) + ":" + std::to_string(x)}; };

// The superclass slots must be the very same types as the plain records. A mismatch stops the
// build instead of failing a test.
static_assert(std::is_same_v<FunctorWithIndex<Vector_>::Functor, Functor<Vector_>>);
static_assert(std::is_same_v<FoldableWithIndex<Vector_>::Foldable, Foldable<Vector_>>);
static_assert(std::is_same_v<TraversableWithIndex<Vector_>::Traversable, Traversable<Vector_>>);
static_assert(std::is_same_v<TraversableWithIndex<Vector_>::FoldableWithIndex, FoldableWithIndex<Vector_>>);
static_assert(std::is_same_v<FoldableWithIndex<Vector_>::Index, Int>);

// Every slot over a slice of a larger vector: positions from 0 at the slice's first element,
// the slice's own elements, in index order.
RC_GTEST_PROP(VectorIndexed, EverySlotAgreesWithTheIndexedElements, ()) {
  const auto all = *rc::gen::resize(12, rc::gen::container<std::vector<int>>(rc::gen::inRange(-99, 100)));
  // The upper bound of `inRange` is exclusive. The + 1 lets the offset reach the end of the vector
  // and keeps the range non-empty when `all` is empty.
  const int offset = *rc::gen::inRange<int>(0, static_cast<int>(all.size()) + 1);
  // At most the elements left after the offset, so the slice stays in bounds: size 5 and offset 3
  // allow counts 0, 1 and 2.
  const int count = *rc::gen::inRange<int>(0, static_cast<int>(all.size()) - offset + 1);
  const Vector<int> v = vector::slice(offset, count, vectorOf(all));
  const std::vector<int> items(all.begin() + offset, all.begin() + offset + count);
  const std::vector<Entry> model = positioned(items);
  // The left folds below put each element in front of what came before, so their result starts
  // with the last element.
  const std::vector<Entry> backwards(model.rbegin(), model.rend());

  const auto entry = [](Int i, int x) { return Entry(i, x); };
  const Vector<Entry> mapped = imap(entry, v);
  RC_ASSERT(std::vector<Entry>(mapped.begin(), mapped.end()) == model);

  // One-entry lists under concatenation check the order and the indices but not the grouping,
  // which gives the same list either way. The `shapeOf` checks cover that.
  const auto single = [](Int i, int x) { return Entries{Entry(i, x)}; };
  RC_ASSERT(toVector(ifoldMap(single, v)) == model);
  RC_ASSERT(toVector(ifoldMapP(single, v)) == model);
  const auto cons = [](Int i, int x, Lazy<Entries> rest) { return Entries::cons(Entry(i, x), rest); };
  const auto consP = [](Int i, int x, Entries rest) { return Entries::cons(Entry(i, x), rest); };
  // Forcing `acc` is what makes the whole chain run. For {5, 7}, f(1, acc, 7) runs first, its
  // `acc` runs f(0, z, 5), and the result is (1, 7), (0, 5).
  const auto snoc = [](Int i, Lazy<Entries> acc, int x) { return Entries::cons(Entry(i, x), acc.force()); };
  const auto snocP = [](Int i, Entries acc, int x) { return Entries::cons(Entry(i, x), acc); };
  RC_ASSERT(toVector(ifoldr(cons, Entries(), v)) == model);
  RC_ASSERT(toVector(ifoldrP(consP, Entries(), v)) == model);
  RC_ASSERT(toVector(ifoldl(snoc, Entries(), v)) == backwards);
  RC_ASSERT(toVector(ifoldlP(snocP, Entries(), v)) == backwards);

  // Grouping: right-nested and closed by mempty, or strictly from the left; mempty made once.
  memptyCount() = 0;
  RC_ASSERT(ifoldMap(shapeOf, v).text == rightNested(names(model)));
  // Read before `ifoldMapP` is called, because that fold makes a `mempty` of its own and would
  // raise the count.
  RC_ASSERT(memptyCount() == 1);
  RC_ASSERT(ifoldMapP(shapeOf, v).text == leftNested(names(model)));

  // The writer applicative: effects in index order, the vector rebuilt around the results.
  const auto written = [](Int i, int x) { return Logged<int>(std::to_string(i) + ";", x * 2); };
  const auto [log, doubled] = itraverse(written, v);
  std::string expectedLog;
  std::vector<int> expectedDoubled;
  for (const auto& [i, x] : model) expectedLog += std::to_string(i) + ";", expectedDoubled.push_back(x * 2);
  RC_ASSERT(log == expectedLog);
  RC_ASSERT(std::vector<int>(doubled.begin(), doubled.end()) == expectedDoubled);
}

TEST(VectorIndexed, EmptyVectorsGiveTheEmptyElementTheInitialValueAndPure) {
  const Vector<int> none;
  // Throws if it is applied at all. The stated return type is needed because the body returns
  // nothing from which the monoid could be deduced.
  const auto never = [](Int, int) -> Shape { throw std::logic_error("called"); };
  EXPECT_TRUE(imap([](Int, int x) { return x; }, none).null());
  memptyCount() = 0;
  EXPECT_EQ(ifoldMap(never, none).text, "e");
  EXPECT_EQ(ifoldMapP(never, none).text, "e");
  // One for each of the two folds: `ifoldMap` forces its deferred empty element, `ifoldMapP`
  // starts from its own.
  EXPECT_EQ(memptyCount(), 2);
  // The functions here return 0, a value different from each initial value, so a stray application
  // would show in the result.
  EXPECT_EQ(ifoldr([](Int, int, Lazy<int>) { return 0; }, 7, none), 7);
  EXPECT_EQ(ifoldl([](Int, Lazy<int>, int) { return 0; }, 7, none), 7);
  // A strict fold also takes a deferred initial value and evaluates it, even when there is no
  // element to fold.
  EXPECT_EQ(ifoldrP([](Int, int, int) { return 0; }, Lazy<int>::defer([] { return 8; }), none), 8);
  EXPECT_EQ(ifoldlP([](Int, int, int) { return 0; }, 9, none), 9);
  const Maybe<Vector<int>> traversed = itraverse([](Int, int x) { return Just(x); }, none);
  ASSERT_TRUE(traversed);
  EXPECT_TRUE(traversed->null());
}

// The lazy folds make only the applications their result needs; the strict ones make every one,
// the right fold from the last element.
TEST(VectorIndexed, FoldsMakeExactlyTheirApplicationsInTheirOrder) {
  const Vector<int> v = vectorOf({10, 20, 30, 40});
  std::vector<Int> calls;
  const Lazy<int> failing = Lazy<int>::defer([]() -> int { throw std::runtime_error("initial"); });
  // Ignores its accumulator, so neither the earlier applications nor `failing` is ever demanded.
  const auto lastOnly = [&calls](Int i, Lazy<int>, int x) { return calls.push_back(i), x; };
  EXPECT_EQ(ifoldl(lastOnly, failing, v), 40);
  EXPECT_EQ(calls, std::vector<Int>{3});

  calls.clear();
  EXPECT_THROW(ifoldlP([&calls](Int i, int, int x) { return calls.push_back(i), x; }, failing, v), std::runtime_error);
  EXPECT_TRUE(calls.empty()) << "the initial value is evaluated first";
  EXPECT_EQ(ifoldlP([&calls](Int i, int acc, int x) { return calls.push_back(i), acc + x; }, 0, v), 100);
  EXPECT_EQ(calls, (std::vector<Int>{0, 1, 2, 3}));

  calls.clear();
  // The arithmetic depends on the direction. From the last element the accumulator goes 0, 4, 11,
  // 24, 49; from the first it would end at 26.
  EXPECT_EQ(ifoldrP([&calls](Int i, int x, int acc) { return calls.push_back(i), acc * 2 + x / 10; }, 0, v), 49);
  EXPECT_EQ(calls, (std::vector<Int>{3, 2, 1, 0}));

  calls.clear();
  // Returns the index, not the element. 10 fails the test and forces the rest, 20 passes at index
  // 1, and the throwing initial value is never reached.
  const auto firstAbove15 = [&calls](Int i, int x, Lazy<Int> rest) { return calls.push_back(i), x > 15 ? i : rest.force(); };
  EXPECT_EQ(ifoldr(firstAbove15, Lazy<Int>::defer([]() -> Int { throw std::runtime_error("z"); }), v), 1);
  EXPECT_EQ(calls, (std::vector<Int>{0, 1}));
}

// A monoid whose left operand can decide leaves the rest unasked: f runs up to the deciding
// element. A traversal calls f on nothing after a deciding effect.
TEST(VectorIndexed, StopsWhereTheCombinationIsDecided) {
  const Vector<int> v = vectorOf({1, 4, 6, 3, 8});
  std::vector<Int> calls;
  const auto even = [&calls](Int i, int x) { return calls.push_back(i), Any{x % 2 == 0}; };
  EXPECT_TRUE(ifoldMap(even, v).getAny);
  EXPECT_EQ(calls, (std::vector<Int>{0, 1}));
  calls.clear();
  // The loop in `ifoldMapP` still steps through indices 2 to 4, but once the accumulator is true
  // the append leaves its deferred operand unforced, so `even` is not called.
  EXPECT_TRUE(ifoldMapP(even, v).getAny);
  EXPECT_EQ(calls, (std::vector<Int>{0, 1}));
  calls.clear();
  // With no even element nothing decides, so each part is made and the closing empty element gives
  // false.
  EXPECT_FALSE(ifoldMap(even, vectorOf({1, 3})).getAny);
  EXPECT_EQ(calls, (std::vector<Int>{0, 1}));

  calls.clear();
  const auto belowFive = [&calls](Int i, int x) { return calls.push_back(i), x < 5 ? Just(x) : Maybe<int>(); };
  // The 6 at index 2 gives the first Nothing. Its own call is recorded, those for 3 and 8 are not.
  EXPECT_EQ(itraverse(belowFive, v), Maybe<Vector<int>>());
  EXPECT_EQ(calls, (std::vector<Int>{0, 1, 2}));
  const auto within = itraverse(belowFive, vector::slice(0, 2, v));
  ASSERT_TRUE(within);
  EXPECT_EQ(std::vector<int>(within->begin(), within->end()), (std::vector<int>{1, 4}));
}

// ---- Solo and Tagged: the unit index, one application ----

struct Label {};

// Runs each slot on a wrapper that must hold the int 7, since the expected results are written for
// that value.
template <class W>
void checkUnitIndexed(const W& seven) {
  using Tag = TagOf<W>;
  static_assert(std::is_same_v<typename FoldableWithIndex<Tag>::Index, Unit>);
  static_assert(std::is_same_v<typename TraversableWithIndex<Tag>::Traversable, Traversable<Tag>>);
  const auto named = [](Unit, int x) { return std::to_string(x); };
  EXPECT_EQ(unwrap(imap(named, seven)), "7");
  memptyCount() = 0;
  EXPECT_EQ(ifoldMap([](Unit, int x) { return Shape{std::to_string(x)}; }, seven).text, "7");
  EXPECT_EQ(memptyCount(), 0) << "no append with the empty element";
  EXPECT_EQ(ifoldMapP([](Unit, int x) { return Shape{std::to_string(x)}; }, seven).text, "(e 7)");
  // Throws when forced, so both lazy folds must hand it to f without evaluating it.
  const Lazy<std::string> unused = Lazy<std::string>::defer([]() -> std::string { throw std::runtime_error("z"); });
  EXPECT_EQ(ifoldr([](Unit, int x, Lazy<std::string>) { return std::to_string(x); }, unused, seven), "7");
  EXPECT_EQ(ifoldl([](Unit, Lazy<std::string>, int x) { return std::to_string(x); }, unused, seven), "7");
  // The initial value is spelled as a `std::string` because the accumulator type is taken from it.
  // Joining strings also shows which side each operand went to.
  EXPECT_EQ(ifoldrP([](Unit, int x, std::string z) { return z + std::to_string(x); }, std::string("z"), seven), "z7");
  EXPECT_EQ(ifoldlP([](Unit, std::string z, int x) { return std::to_string(x) + z; }, std::string("z"), seven), "7z");
  const auto [log, result] = itraverse([](Unit, int x) { return Logged<int>("saw", x + 1); }, seven);
  EXPECT_EQ(log, "saw");
  EXPECT_EQ(unwrap(result), 8);
  // The traversal must rebuild the same wrapper, including the label type of a Tagged value, which
  // no runtime check could see.
  static_assert(std::is_same_v<TagOf<std::decay_t<decltype(result)>>, Tag>);
  EXPECT_FALSE(itraverse([](Unit, int) { return Maybe<int>(); }, seven));
}

TEST(UnitIndexed, SoloAndTaggedApplyFOnceToTheirValue) {
  checkUnitIndexed(MkSolo(7));
  checkUnitIndexed(Tagged<Label, int>{7});
}

}  // namespace keyedwalk_test::arrays_test
