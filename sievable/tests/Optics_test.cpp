// Filtering optics: the container's methods through its wither, Peat and cloneFilter, and
// de-duplication through an optic.
#include "Data/Sievable.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Models.hpp"

namespace sievable_test::optics_test {

namespace optics = Data::Sievable;
using platform::Int;
using platform::List;
using platform::List_;
using platform::Maybe;
using platform::Nothing;

// The container's wither, as an optic.
const auto everyElement = []<class E>(auto g, const auto& s) { return Sievable::wither<E>(g, s); };

// Every element of the inner lists of a list of lists: the outer list traversed, each inner
// list withered.
const auto innerElements = []<class E>(auto g, const List<List<int>>& rows) {
  // The traversal sequences one effect per row, and each row's wither gives E of a filtered
  // List<int>. Dropping happens only inside a row, so a row that loses all its elements stays in
  // place as an empty list.
  return platform::Traversable<List_>::traverse<E>([g](const List<int>& row) { return Sievable::wither<E>(g, row); }, rows);
};

RC_GTEST_PROP(FilteringOptics, ThroughWitherAreTheContainersMethods, (const std::vector<int>& elements)) {
  const List<int> xs = platform::fromVector(elements);
  // Zero is even and is kept as 0, -4 becomes -2, and 3 is dropped.
  const auto halveEven = [](int x) { return x % 2 == 0 ? Maybe<int>(x / 2) : Nothing; };
  const auto byThree = [](int x) { return x % 3 == 0; };
  RC_ASSERT(platform::toVector(optics::mapMaybeOf(everyElement, halveEven)(xs)) == platform::toVector(Sievable::mapMaybe(halveEven, xs)));
  RC_ASSERT(platform::toVector(optics::filterOf(everyElement, byThree)(xs)) == platform::toVector(Sievable::filter(byThree, xs)));
  // One cell per element, in order, so catMaybes gets the same Nothing cells that mapMaybe with
  // halveEven would drop. For {4, 3} the list is {2, Nothing}.
  const List<Maybe<int>> maybes = platform::fromVector([&] {
    std::vector<Maybe<int>> v;
    for (int x : elements) v.push_back(halveEven(x));
    return v;
  }());
  RC_ASSERT(platform::toVector(optics::catMaybesOf(everyElement)(maybes)) == platform::toVector(Sievable::catMaybes(maybes)));

  // Dropped elements are logged as well, so equality checks the order of the effects along with
  // the result. The semicolon keeps elements apart: 1 then 12 logs "1;12;", which cannot be
  // confused with 11 then 2.
  const auto logThree = [&](int x) { return Logged<bool>{std::to_string(x) + ";", byThree(x)}; };
  // The log is part of the compared value. For {3, 4} both sides must be "3;4;" with only 3 kept.
  RC_ASSERT(optics::filterAOf<Writer_>(everyElement, logThree)(xs) == Sievable::filterA(logThree, xs));
  const auto logHalves = [&](int x) { return Logged<Maybe<int>>{std::to_string(x) + ";", halveEven(x)}; };
  RC_ASSERT(optics::forMaybeOf(everyElement, xs, logHalves) == Sievable::wither(logHalves, xs));
  // The same element function as for forMaybeOf, now going through the clone, which must neither
  // repeat, skip nor reorder an effect.
  RC_ASSERT(optics::cloneFilter<Writer_>(everyElement, logHalves, xs) == Sievable::wither(logHalves, xs));

  // De-duplication against set models, first occurrence kept.
  std::set<int> seen;
  // Filled in step with the ordered set. Both models accept an element on its first insertion
  // only, so firsts and hashFirsts come out equal and each nub has its own model to answer to.
  std::unordered_set<int> hashed;
  std::vector<int> firsts, hashFirsts;
  for (int x : elements) {
    if (seen.insert(x).second) firsts.push_back(x);
    if (hashed.insert(x).second) hashFirsts.push_back(x);
  }
  // Each element is its own key here. The comparison is of sequences, not of sets, so a nub that
  // kept a later occurrence would fail: {2, 1, 2} must give {2, 1}.
  RC_ASSERT(platform::toVector(optics::ordNubOf<int>(everyElement, xs)) == firsts);
  RC_ASSERT(platform::toVector(optics::hashNubOf<int>(everyElement, xs)) == hashFirsts);
}

// The same through the wither of a boxed vector and of a hash trie map.
TEST(FilteringOptics, ThroughVectorAndHashMapWitherAreTheirMethods) {
  namespace Trie = Daru::VovoRuz::Ezurezez;
  const auto halveEven = [](int x) { return x % 2 == 0 ? Maybe<int>(x / 2) : Nothing; };
  const auto byThree = [](int x) { return x % 3 == 0; };
  // The values run 0, 7, 1, 8, 2 and so on, and repeat from position 13. Both functions therefore
  // keep some elements and drop others, out of numeric order.
  const platform::Vector<int> v = platform::vector::generate(20, [](Int i) { return static_cast<int>(i * 7 % 13); });
  EXPECT_EQ(optics::mapMaybeOf(everyElement, halveEven)(v), Sievable::mapMaybe(halveEven, v));
  EXPECT_EQ(optics::filterOf(everyElement, byThree)(v), Sievable::filter(byThree, v));
  const auto maybes = platform::Functor<platform::Vector_>::fmap(halveEven, v);
  EXPECT_EQ(optics::catMaybesOf(everyElement)(maybes), Sievable::catMaybes(maybes));
  std::vector<std::pair<Int, int>> pairs;
  // Forty distinct keys, so no pair overwrites another. Remainders take the sign of the dividend,
  // so negative keys bring in negative values: key -10 holds -50 % 11 = -6, which halveEven turns
  // into -3 and byThree keeps.
  for (Int k = -10; k < 30; ++k) pairs.emplace_back(k, static_cast<int>(k * 5 % 11));
  const auto m = Trie::fromList(pairs);
  // The maps are compared whole, so a kept value must still sit under its own key.
  EXPECT_EQ(optics::mapMaybeOf(everyElement, halveEven)(m), Sievable::mapMaybe(halveEven, m));
  EXPECT_EQ(optics::filterOf(everyElement, byThree)(m), Sievable::filter(byThree, m));
  const auto maybeValues = platform::Functor<Trie::HashMap_<Int>>::fmap(halveEven, m);
  EXPECT_EQ(optics::catMaybesOf(everyElement)(maybeValues), Sievable::catMaybes(maybeValues));
}

TEST(FilteringOptics, WitherOfIsTheOpticAndForMaybeOfSwapsItsArguments) {
  // Equal addresses show that witherOf returns a reference to its argument and not a copy.
  EXPECT_EQ(&optics::witherOf(everyElement), &everyElement);
  const List<int> xs{1, 2, 3};
  const auto keepOdd = [](int x) { return Logged<Maybe<int>>{std::to_string(x), x % 2 ? Maybe<int>(x) : Nothing}; };
  const auto logged = optics::forMaybeOf(everyElement, xs, keepOdd);
  // The 2 is in the log although it is dropped: the effect of an element runs whether or not the
  // element stays.
  EXPECT_EQ(logged.first, "123");
  EXPECT_EQ(platform::toVector(logged.second), (std::vector<int>{1, 3}));
}

TEST(FilteringOptics, CloneFilterRunsTheSameEffectsInTheSameOrder) {
  // The empty row in the middle must add nothing to the log and must survive as a row.
  const List<List<int>> rows{{1, 2}, {}, {3, 4}};
  const auto keepAboveOne = [](int x) { return Logged<Maybe<int>>{std::to_string(x), x > 1 ? Maybe<int>(x) : Nothing}; };
  // The effect is a template parameter of the lambda's call operator that no argument reveals, so
  // it has to be named through operator().
  const auto direct = innerElements.operator()<Writer_>(keepAboveOne, rows);
  const auto cloned = optics::cloneFilter<Writer_>(innerElements, keepAboveOne, rows);
  EXPECT_EQ(cloned.first, "1234");
  // Compares the logs and the nested rows together, here "1234" with {{2}, {}, {3, 4}}.
  EXPECT_EQ(cloned, direct);

  // In Maybe, the cloned optic stops where the direct one does.
  std::string directVisits, clonedVisits;
  // An outer Nothing is a failure of the effect and ends the traversal, while an inner Nothing
  // would only drop the element. The visits go through a pointer, so that each run writes its own
  // string.
  const auto failAtTwo = [](std::string* visits) {
    return [visits](int x) {
      *visits += std::to_string(x);
      return x == 2 ? Maybe<Maybe<int>>() : Maybe<Maybe<int>>(Maybe<int>(x));
    };
  };
  EXPECT_FALSE(innerElements.operator()<platform::Maybe_>(failAtTwo(&directVisits), rows));
  EXPECT_FALSE(optics::cloneFilter<platform::Maybe_>(innerElements, failAtTwo(&clonedVisits), rows));
  // The failure at 2 in the first row also keeps 3 and 4 in the last row from being visited.
  EXPECT_EQ(directVisits, "12");
  EXPECT_EQ(clonedVisits, directVisits);
}

TEST(Peat, PureCallsNothingAndLiftA2HandsBothOperandsTheSameFunction) {
  using F = std::function<Logged<Maybe<int>>(int)>;
  using P = optics::Peat_<Writer_, F>;
  int calls = 0;
  // Stored as F, a std::function, because the element function's type is a parameter of Peat and a
  // lambda's own type would not match P.
  const F counted = [&calls](int x) {
    ++calls;
    return Logged<Maybe<int>>{std::to_string(x), Maybe<int>(x)};
  };
  // With no element to visit, the log is the empty one that Writer_'s pure gives.
  EXPECT_EQ(platform::Applicative<P>::pure(7).runPeat(counted), (Logged<int>{"", 7}));
  EXPECT_EQ(calls, 0);
  // A Peat that waits for its element function and then applies it to x, as an optic does at a
  // single element.
  const auto at = [](int x) { return optics::Peat<Writer_, F, Maybe<int>>{[x](const F& f) { return f(x); }}; };
  const auto both = platform::Applicative<P>::liftA2([](const Maybe<int>& a, const Maybe<int>& b) { return *a * 10 + *b; }, at(1), at(2));
  // The left operand runs first, so the log is "1" followed by "2", and the values combine to 1 *
  // 10 + 2 = 12.
  EXPECT_EQ(both.runPeat(counted), (Logged<int>{"12", 12}));
  // One call for each operand, both made by the single runPeat above.
  EXPECT_EQ(calls, 2);
  const auto mapped = platform::Functor<P>::fmap([](int v) { return v + 1; }, both);
  // fmap changes only the result, 12 + 1 = 13, and leaves the log alone. Running it calls the
  // function afresh for both operands, which is why the calls are checked before this.
  EXPECT_EQ(mapped.runPeat(counted), (Logged<int>{"12", 13}));
}

TEST(FilteringOptics, DeDuplicationKeepsTheFirstElementTheOpticVisits) {
  const List<List<int>> rows{{3, 1}, {3}, {2, 1}};
  // Turns the rows into nested vectors, empty rows included, so that the expectations can show
  // where an element was removed.
  const auto flat = [](const List<List<int>>& r) {
    std::vector<std::vector<int>> out;
    for (const List<int>& row : r) out.push_back(platform::toVector(row));
    return out;
  };
  // The keys seen carry over from row to row. After 3 and 1, the second row's 3 is a repeat and
  // leaves an empty row, and the last row keeps 2 but loses its 1.
  EXPECT_EQ(flat(optics::ordNubOf<int>(innerElements, rows)), (std::vector<std::vector<int>>{{3, 1}, {}, {2}}));
  EXPECT_EQ(flat(optics::hashNubOf<int>(innerElements, rows)), (std::vector<std::vector<int>>{{3, 1}, {}, {2}}));
  // All elements share the key 0, so only the first visited, 3, stays. The key type Int differs
  // from the element type int and is the type named in the calls below.
  const auto oneKey = [](int) { return Int{0}; };
  EXPECT_EQ(flat(optics::ordNubOnOf<Int>(innerElements, oneKey, rows)), (std::vector<std::vector<int>>{{3}, {}, {}}));
  EXPECT_EQ(flat(optics::hashNubOnOf<Int>(innerElements, oneKey, rows)), (std::vector<std::vector<int>>{{3}, {}, {}}));
}

}  // namespace sievable_test::optics_test
