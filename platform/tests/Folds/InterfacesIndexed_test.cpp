// Indexed maps, folds and traversals: positions, the defaults derived from ifoldMap, laziness
// and stopping.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "InterfacesTestSupport.hpp"
#include "platform/Folds/FoldableWithIndex.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"

namespace interfaces_test::interfaces_indexed_test {

// A container known to FoldableWithIndex only through `ifoldMap`, indexed by the letters "a",
// "b", …: every other indexed fold comes from the defaults.
template <class A>
struct Lettered {
  using value_type = A;
  std::vector<A> items;
};

// The tag the records are keyed on. apply goes from the tag and an element type to the container,
// and arg goes back from a container type to its element type.
struct Lettered_ {
  template <class A>
  using apply = Lettered<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

// Labels repeat after 26 elements: index 25 gives "z" and index 26 gives "a" again. The models
// below label with this same function, so longer samples still compare equal.
inline std::string letter(std::size_t i) { return std::string(1, static_cast<char>('a' + i % 26)); }

}  // namespace interfaces_test::interfaces_indexed_test

namespace platform {

// Maps the container back to its tag, so that a free function such as ifoldr can find the record
// from its argument alone. The specialization has to be declared in this namespace and before the
// first use that needs it.
template <class A>
struct TagOfImpl<interfaces_test::interfaces_indexed_test::Lettered<A>> {
  using type = interfaces_test::interfaces_indexed_test::Lettered_;
};

// The record passes itself to its base class, which is how the inherited folds can call back into
// the ifoldMap defined here.
template <>
struct FoldableWithIndex<interfaces_test::interfaces_indexed_test::Lettered_>
    : FoldableWithIndexDefaults<FoldableWithIndex<interfaces_test::interfaces_indexed_test::Lettered_>,
                                interfaces_test::interfaces_indexed_test::Lettered_> {
  using Index = std::string;

  // Combines the results from left to right in whatever monoid f returns, so {1, 2} gives mempty,
  // then f("a", 1), then f("b", 2). The loop calls its f on every element, so the early stopping
  // tested further down has to come from the functions the defaults pass in as f.
  template <class F, class A>
  static auto ifoldMap(F f, const interfaces_test::interfaces_indexed_test::Lettered<A>& t) {
    using M = ResultOf<F, std::string, A>;
    // Starting from the neutral element gives an empty container a result without calling f.
    M result = Monoid<M>::mempty();
    for (std::size_t i = 0; i < t.items.size(); ++i) {
      // The accumulated part stays on the left. Swapping the operands would reverse the output for
      // a monoid such as string append, where order matters.
      result = Monoid<M>::mappend(result, f(interfaces_test::interfaces_indexed_test::letter(i), t.items[i]));
    }
    return result;
  }
};

}  // namespace platform

namespace interfaces_test::interfaces_indexed_test {

using Entry = std::pair<Int, int>;
using Entries = List<Entry>;

// The reference model, built with a plain loop and none of the folds under test: {5, 7} gives (0,
// 5), (1, 7).
std::vector<Entry> positioned(const std::vector<int>& elements) {
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < elements.size(); ++i) entries.emplace_back(Int(i), elements[i]);
  return entries;
}

// The element functions of the position checks, shared by every structure checked.
const auto single = [](Int i, int x) { return Entries{Entry(i, x)}; };
// Hands rest on without forcing it, whereas consEntryP below receives a rest that is already
// computed.
const auto consEntry = [](Int i, int x, Lazy<Entries> rest) { return Entries::cons(Entry(i, x), rest); };
const auto consEntryP = [](Int i, int x, Entries rest) { return Entries::cons(Entry(i, x), rest); };
// Puts the new entry in front of the accumulator, so a left fold over {5, 7} ends as (1, 7), (0,
// 5). That is why the left folds are compared with the reversed model.
const auto snocEntry = [](Int i, Lazy<Entries> acc, int x) { return Entries::cons(Entry(i, x), acc.force()); };
const auto snocEntryP = [](Int i, Entries acc, int x) { return Entries::cons(Entry(i, x), acc); };
const auto entry = [](Int i, int x) { return Entry(i, x); };
// The pair acts as a writer: the first part is the log, a one-entry list, and the second is the
// new element. Doubling makes the results differ from the inputs unless they are 0.
const auto written = [](Int i, int x) { return std::make_pair(Entries{Entry(i, x)}, x * 2); };

// Every indexed slot of t's records meets the elements in order with their positions from 0.
template <class FA>
void checkPositions(const FA& t, const std::vector<int>& elements) {
  const std::vector<Entry> model = positioned(elements);
  // The expected result of the left folds, whose step functions prepend each entry.
  const std::vector<Entry> backwards(model.rbegin(), model.rend());
  RC_ASSERT(toVector(ifoldMap(single, t)) == model);
  RC_ASSERT(toVector(ifoldMapP(single, t)) == model);
  RC_ASSERT(toVector(ifoldr(consEntry, Entries(), t)) == model);
  RC_ASSERT(toVector(ifoldrP(consEntryP, Entries(), t)) == model);
  RC_ASSERT(toVector(ifoldl(snocEntry, Entries(), t)) == backwards);
  RC_ASSERT(toVector(ifoldlP(snocEntryP, Entries(), t)) == backwards);
  RC_ASSERT(toVector(toList(imap(entry, t))) == model);

  // In the writer applicative: the effects in order, the structure rebuilt around the results.
  const auto [effects, doubled] = itraverse(written, t);
  RC_ASSERT(toVector(effects) == model);
  // Compares whole structures and not just element lists, so a traversal has to give back the same
  // kind of container with every doubled element in its place.
  RC_ASSERT(doubled == fmap([](int x) { return x * 2; }, t));
}

RC_GTEST_PROP(IndexedRecords, PositionsCountFromZeroInEverySlot, ()) {
  const std::vector<int> seeds = drawSeeds();
  checkPositions(Sample<List<int>>::from(seeds), seeds);
  // The sample cannot be empty even when seeds is, so its expected elements are read back from ys
  // instead of being assumed equal to seeds.
  const NonEmpty<int> ys = Sample<NonEmpty<int>>::from(seeds);
  checkPositions(ys, toVector(toList(ys)));
}

TEST(IndexedRecords, SingleValuesHaveTheUnitIndexAndProxyNone) {
  // The index carries no information here, so the appended "!" is what shows that f was applied.
  const auto tagged = [](Unit, int x) { return std::to_string(x) + "!"; };
  EXPECT_EQ(imap(tagged, Just(3)), Just(std::string("3!")));
  EXPECT_EQ(imap(tagged, Maybe<int>()), Maybe<std::string>());
  EXPECT_EQ(ifoldMap(tagged, Just(3)), "3!");
  // With no element f is not called, and the result is the neutral string.
  EXPECT_EQ(ifoldMap(tagged, Maybe<int>()), "");
  EXPECT_EQ(ifoldMapP(tagged, Identity<int>{4}), "4!");
  // String append depends on order, so "1z" and "z2" below show on which side of the seed each
  // fold places the element.
  const auto before = [](Unit, int x, Lazy<std::string> rest) { return std::to_string(x) + rest.force(); };
  const auto after = [](Unit, Lazy<std::string> acc, int x) { return acc.force() + std::to_string(x); };
  EXPECT_EQ(ifoldr(before, std::string("z"), Just(1)), "1z");
  EXPECT_EQ(ifoldl(after, std::string("z"), Identity<int>{2}), "z2");
  // This step puts the seed first, the opposite of the lazy right fold above, which gives "z5".
  // With a single element, placement is decided by f alone.
  EXPECT_EQ(ifoldrP([](Unit, int x, std::string z) { return z + std::to_string(x); }, std::string("z"), Just(5)), "z5");
  EXPECT_EQ(ifoldlP([](Unit, std::string z, int x) { return std::to_string(x) + z; }, std::string("z"), Maybe<int>()),
            "z");
  EXPECT_EQ(itraverse([](Unit, int x) { return Just(x + 1); }, Identity<int>{1}), Just(Identity<int>{2}));
  // An empty Maybe has no effects to run, so the traversal succeeds with an empty structure inside
  // Just. It does not fail as a whole.
  EXPECT_EQ(itraverse([](Unit, int x) { return Just(x + 1); }, Maybe<int>()), Just(Maybe<int>()));
  static_assert(std::is_same_v<FoldableWithIndex<Maybe_>::Index, Unit>);
  static_assert(std::is_same_v<TraversableWithIndex<Identity_>::Index, Unit>);

  // Proxy holds no element: its index type has no value, and f is never called.
  const auto never = [](const Void& v, int) -> std::string { return absurd<std::string>(v); };
  // The callback still has to compile for the Void index, which absurd makes possible by producing
  // a result of the required type.
  EXPECT_EQ(imap(never, Proxy<int>{}), Proxy<std::string>{});
  EXPECT_EQ(ifoldMap(never, Proxy<int>{}), "");
  EXPECT_EQ(ifoldr([](const Void& v, int, Lazy<int>) { return absurd<int>(v); }, 7, Proxy<int>{}), 7);
  EXPECT_EQ(itraverse([](const Void& v, int) { return absurd<Maybe<int>>(v); }, Proxy<int>{}), Just(Proxy<int>{}));
  static_assert(std::is_same_v<FoldableWithIndex<Proxy_>::Index, Void>);
}

// ---- The defaults derived from ifoldMap ----

RC_GTEST_PROP(IndexedDefaults, DerivedFoldsAgreeWithAModel, ()) {
  const std::vector<int> items = drawSeeds();
  const Lettered<int> t{items};
  const auto piece = [](const std::string& i, int x) { return i + std::to_string(x); };
  std::string model;
  // For {5, 7} the model is "a5;b7;". Every fold below starts from an empty string, so left and
  // right grouping give the same text and one model serves them all.
  for (std::size_t i = 0; i < items.size(); ++i) model += piece(letter(i), items[i]) + ";";

  // The right folds put each piece before the rest, the left ones after the earlier pieces.
  const auto right = [&](const std::string& i, int x, const std::string& rest) { return piece(i, x) + ";" + rest; };
  const auto left = [&](const std::string& i, const std::string& acc, int x) { return acc + piece(i, x) + ";"; };
  RC_ASSERT(ifoldr([&](const std::string& i, int x, Lazy<std::string> rest) { return right(i, x, rest.force()); },
                   std::string(), t) == model);
  RC_ASSERT(ifoldrP([&](const std::string& i, int x, std::string rest) { return right(i, x, rest); }, std::string(),
                    t) == model);
  RC_ASSERT(ifoldl([&](const std::string& i, Lazy<std::string> acc, int x) { return left(i, acc.force(), x); },
                   std::string(), t) == model);
  RC_ASSERT(ifoldlP([&](const std::string& i, std::string acc, int x) { return left(i, acc, x); }, std::string(), t) ==
            model);
  RC_ASSERT(ifoldMapP([&](const std::string& i, int x) { return piece(i, x) + ";"; }, t) == model);

  // The strict folds call f in their order: from the last element, or from the first.
  std::vector<std::string> calls;
  // The accumulator is Unit and carries nothing, so the order in which labels reach calls is the
  // only thing observed. The comma expression records the label and then returns unit.
  ifoldrP([&](const std::string& i, int, Unit) { return calls.push_back(i), unit; }, unit, t);
  std::vector<std::string> expected;
  // The test compares before it decrements, so the unsigned index goes down to 0 without wrapping,
  // and an empty input skips the loop.
  for (std::size_t i = items.size(); i-- > 0;) expected.push_back(letter(i));
  RC_ASSERT(calls == expected);
  calls.clear();
  ifoldlP([&](const std::string& i, Unit, int) { return calls.push_back(i), unit; }, unit, t);
  // expected was filled from the back for the right fold, so reading it in reverse gives the
  // front-to-back order of the left fold.
  RC_ASSERT(calls == std::vector<std::string>(expected.rbegin(), expected.rend()));
}

TEST(IndexedDefaults, LazyFoldsCallOnlyWhatTheResultNeeds) {
  const Lettered<int> t{{1, 2, 3, 4}};
  int calls = 0;
  // ifoldr stops where f ignores the rest; ifoldl never applies f to an accumulator it ignores.
  const auto stopAtTwo = [&](const std::string& i, int x, Lazy<std::string> rest) {
    ++calls;
    return x == 2 ? i : rest.force();
  };
  EXPECT_EQ(ifoldr(stopAtTwo, std::string("none"), t), "b");
  EXPECT_EQ(calls, 2);
  calls = 0;
  // Ignores its accumulator. In a left fold the outermost application belongs to the last element,
  // so one call with "d" settles the result.
  const auto last = [&](const std::string& i, Lazy<std::string>, int) { return ++calls, i; };
  // The seed throws when forced, so getting "d" also proves that it was left alone.
  EXPECT_EQ(ifoldl(last, Lazy<std::string>::defer([]() -> std::string { throw std::runtime_error("z"); }), t), "d");
  EXPECT_EQ(calls, 1);
  // With no elements the seed itself is the answer and last is not called.
  EXPECT_EQ(ifoldl(last, std::string("z"), Lettered<int>{}), "z");
}

// ---- Lists: laziness, length, stopping ----

TEST(IndexedList, FoldsWorkOnDemandAndOverLongLists) {
  // An unbounded list, so the two checks on it finish only if the folds stop asking for elements.
  const List<int> naturals = iterate([](int n) { return n + 1; }, 0);
  // At 7 the square is 49 and the rest is forced. At 8 it is 64, so index 8 is returned and the
  // list is read no further.
  const auto firstAbove = [](Int i, int x, Lazy<Int> rest) { return x * x > 50 ? i : rest.force(); };
  EXPECT_EQ(ifoldr(firstAbove, Int(-1), naturals), 8);
  // The monoid is the list itself. Each element adds one item, and taking three gives 0 * 10 + 0,
  // 1 * 10 + 1 and 2 * 10 + 2.
  EXPECT_EQ(take(3, ifoldMap([](Int i, int x) { return List<Int>{i * 10 + x}; }, naturals)), (List<Int>{0, 11, 22}));

  // Long enough that a fold recursing once per element would risk exhausting the stack.
  const List<int> ones = replicate(200000, 1);
  // Every element is 1, so the sum is that of the positions 0 to 199999. The Int operand keeps the
  // product 39,999,800,000 from being computed in a 32-bit int, where it would overflow.
  EXPECT_EQ(ifoldlP([](Int i, Int acc, int x) { return acc + i * x; }, Int(0), ones), Int(199999) * 200000 / 2);
  // The strict right fold meets the last element first, when acc is still -1. Every later call
  // keeps the index stored then, 199999.
  EXPECT_EQ(ifoldrP([](Int i, int, Int acc) { return acc == -1 ? i : acc; }, Int(-1), ones), 199999);
  EXPECT_EQ(ifoldMapP([](Int, int x) { return Sum<Int>{x}; }, ones).getSum, 200000);
  EXPECT_EQ(ifoldl([](Int i, Lazy<Int>, int) { return i; }, Int(0), ones), 199999);
}

TEST(IndexedList, TraversalFromAnOffsetCountsFromIt) {
  const auto logged = [](Int i, int x) { return std::make_pair(Entries{Entry(i, x)}, i * 100 + x); };
  // The offset is the first element's position, so the values are 7 * 100 + 1, 8 * 100 + 2 and 9 *
  // 100 + 3.
  const auto [effects, results] = itraverseListOff(7, logged, List<int>{1, 2, 3});
  EXPECT_EQ(toVector(effects), (std::vector<Entry>{{7, 1}, {8, 2}, {9, 3}}));
  EXPECT_EQ(results, (List<Int>{701, 802, 903}));
  // An empty list has no position to report, so the negative start leaves no trace in the result.
  EXPECT_EQ(itraverseListOff(-2, logged, List<int>()), std::make_pair(Entries(), List<Int>()));

  // Stopping as the list traversal does, from any start; positions wrap as Int arithmetic.
  std::vector<Int> seen;
  // Records the position before deciding, so the element that fails appears in seen as well.
  const auto belowTen = [&seen](Int i, int x) { return seen.push_back(i), x < 10 ? Just(x) : Maybe<int>(); };
  EXPECT_EQ(itraverseListOff(5, belowTen, iterate([](int n) { return n + 4; }, 0)), Maybe<List<int>>());
  EXPECT_EQ(seen, (std::vector<Int>{5, 6, 7, 8}));  // 0, 4, 8, then 12
  seen.clear();
  const Int top = std::numeric_limits<Int>::max();
  // The second position is one past the largest Int and comes out as the smallest. Both elements
  // are below ten, so the traversal succeeds.
  EXPECT_EQ(itraverseListOff(top, belowTen, List<int>{1, 2}), Just(List<int>{1, 2}));
  EXPECT_EQ(seen, (std::vector<Int>{top, std::numeric_limits<Int>::min()}));
}

TEST(IndexedList, TraversalsStopAtTheFirstDecidingEffect) {
  std::vector<Int> seen;
  // Decides by position and not by value, which lets the same function be used on lists with
  // different contents.
  const auto upToTwo = [&seen](Int i, int x) {
    seen.push_back(i);
    return i < 2 ? Just(x) : Maybe<int>();
  };
  const List<int> naturals = iterate([](int n) { return n + 1; }, 0);
  EXPECT_EQ(itraverse(upToTwo, naturals), Maybe<List<int>>());
  EXPECT_EQ(seen, (std::vector<Int>{0, 1, 2}));
  seen.clear();
  // The head takes position 0 and the tail carries on from 1, so the failure comes at position 2,
  // the tail's second element.
  EXPECT_EQ(itraverse(upToTwo, NonEmpty<int>{5, naturals}), Maybe<NonEmpty<int>>());
  EXPECT_EQ(seen, (std::vector<Int>{0, 1, 2}));
  seen.clear();
  // Both positions are below 2, so nothing stops the traversal and the whole list is returned.
  EXPECT_EQ(itraverse(upToTwo, List<int>{7, 8}), Just(List<int>{7, 8}));
  EXPECT_EQ(seen, (std::vector<Int>{0, 1}));

  seen.clear();
  // Here the effect that stops is a Left carrying the position, so the result also tells where the
  // traversal ended.
  const auto firstNegative = [&seen](Int i, int x) {
    seen.push_back(i);
    return x < 0 ? Either<Int, int>::left(i) : Either<Int, int>::right(x);
  };
  // The head fails at position 0, so the unbounded tail contributes no call.
  EXPECT_EQ(itraverse(firstNegative, NonEmpty<int>{-1, naturals}), (Either<Int, NonEmpty<int>>::left(0)));
  EXPECT_EQ(seen, (std::vector<Int>{0}));
}

}  // namespace interfaces_test::interfaces_indexed_test
