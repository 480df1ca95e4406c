// Filtering compositions, functor sums, generic representations and the foldable wrapper.
#include "Sievable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Counted.hpp"
#include "Models.hpp"
#include "platform/Reflection/Generic.hpp"

namespace sievable_test::combinations_test {

// data Shelf a = Shelf { items :: [a], label :: String, slots :: [Maybe a] }
template <class A>
struct Shelf {
  platform::List<A> items;
  std::string label;
  // A `Nothing` slot holds no element, so no function is called for it. A dropped slot turns into
  // `Nothing` in its place: under a test for even numbers {5, Nothing, 6} becomes {Nothing,
  // Nothing, 6}, still three long.
  platform::List<platform::Maybe<A>> slots;
  friend bool operator==(const Shelf&, const Shelf&) = default;
};
struct Shelf_ {
  template <class A>
  using apply = Shelf<A>;
  // The element type is read off `items`, since a List's value_type is A itself; `slots` would
  // give Maybe<A>, and `label` says nothing about A.
  template <class FA>
  using arg = typename decltype(FA::items)::value_type;
};

}  // namespace sievable_test::combinations_test

template <class A>
struct platform::TagOfImpl<sievable_test::combinations_test::Shelf<A>> {
  using type = sievable_test::combinations_test::Shelf_;
};

// The order of the field list matters: the effect log "123456" expected below depends on `items`
// standing before `slots`.
template <class A>
struct platform::Declaration<sievable_test::combinations_test::Shelf<A>> {
  static constexpr TypeName type{"demo", "Demo.Shelf", "Shelf"};
  using Parameters = TypeList<A>;
  static constexpr Instance instances = Instance::Generic1;
  static constexpr auto constructors = std::tuple{record<sievable_test::combinations_test::Shelf<A>>(
      "Shelf", field("items", &sievable_test::combinations_test::Shelf<A>::items),
      field("label", &sievable_test::combinations_test::Shelf<A>::label),
      field("slots", &sievable_test::combinations_test::Shelf<A>::slots))};
};

namespace sievable_test::combinations_test {

using platform::Compose;
using platform::Either;
using platform::Int;
using platform::List;
using platform::List_;
using platform::Maybe;
using platform::Maybe_;
using platform::Nothing;
using platform::Unit;

// Copies the rows into standard vectors, so that a whole composition compares with one ==. An
// empty inner list gives an empty row, which keeps a lost outer position visible. The copy also
// walks every list to its end, so the predicates of lists built on demand have run by the time it
// returns; a check of what they recorded has to come after it.
template <class F, class G, class A>
std::vector<std::vector<A>> nested(const Compose<F, G, A>& c) {
  std::vector<std::vector<A>> rows;
  for (const List<A>& inner : c.getCompose) rows.push_back(platform::toVector(inner));
  return rows;
}

// The empty middle row has an outer position but no elements, so a filtering that dropped or
// renumbered outer positions would show in the results below.
const Compose<List_, List_, int> grid{List<List<int>>{{1, 2, 3}, {}, {4, 5}}};

TEST(ComposeSievable, FiltersEveryInnerContainerAndKeepsTheOuterPositions) {
  const auto odd = [](int x) { return x % 2 == 1; };
  EXPECT_EQ(nested(Sievable::filter(odd, grid)), (std::vector<std::vector<int>>{{1, 3}, {}, {5}}));
  // Elements 1 and 2 are dropped but still logged, because the log is the effect and the `Nothing`
  // only its result.
  const auto logged = Sievable::wither([](int x) { return Logged<Maybe<int>>{std::to_string(x), x > 2 ? Maybe<int>(x) : Nothing}; }, grid);
  EXPECT_EQ(logged.first, "12345");
  EXPECT_EQ(nested(logged.second), (std::vector<std::vector<int>>{{3}, {}, {4, 5}}));

  // In Maybe, nothing runs after the first Nothing, inner or outer.
  int calls = 0;
  // The outer Maybe is the effect and the inner one the verdict on the element: an empty outer one
  // stops the whole traversal, whereas an inner `Nothing` would just drop the 4.
  const auto failAtFour = [&calls](int x) {
    ++calls;
    return x == 4 ? Maybe<Maybe<int>>() : Maybe<Maybe<int>>(Maybe<int>(x));
  };
  EXPECT_FALSE(Sievable::wither(failAtFour, grid));
  // Calls are made for 1, 2, 3 and 4, and 5 is not reached. The counter is not reset, so the same
  // four calls by witherM bring it to 8.
  EXPECT_EQ(calls, 4);
  EXPECT_FALSE(Sievable::witherM(failAtFour, grid));
  EXPECT_EQ(calls, 8);
  const auto kept = Sievable::filterA([](int x) { return Maybe<bool>(x != 2); }, grid);
  EXPECT_EQ(nested(*kept), (std::vector<std::vector<int>>{{1, 3}, {}, {4, 5}}));
}

TEST(ComposeSievable, IndexesByTheOuterAndInnerPositions) {
  using Index = std::pair<Int, Int>;
  std::vector<Index> seen;
  const auto diagonal = [&seen](Index i, int) {
    seen.push_back(i);
    return i.first == i.second;
  };
  EXPECT_EQ(nested(Sievable::ifilter(diagonal, grid)), (std::vector<std::vector<int>>{{1}, {}, {}}));
  EXPECT_EQ(seen, (std::vector<Index>{{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}}));
  const auto logged = Sievable::iwither(
      [](Index i, int x) {
        return Logged<Maybe<Int>>{std::to_string(i.first) + std::to_string(i.second) + ";", i.second == 0 ? Maybe<Int>(x) : Nothing};
      },
      grid);
  EXPECT_EQ(logged.first, "00;01;02;20;21;");
  EXPECT_EQ(nested(logged.second), (std::vector<std::vector<Int>>{{1}, {}, {4}}));
  const auto filtered = Sievable::ifilterA([](Index i, int) { return Maybe<bool>(i.first == 2); }, grid);
  EXPECT_EQ(nested(*filtered), (std::vector<std::vector<int>>{{}, {}, {4, 5}}));
  // The empty row still takes outer position 1, so 4 lies in row 2 and becomes 2 * 10 + 4 = 24,
  // while row 0 adds nothing to its values.
  EXPECT_EQ(nested(Sievable::imapMaybe([](Index i, int x) { return Maybe<Int>(i.first * 10 + x); }, grid)),
            (std::vector<std::vector<Int>>{{1, 2, 3}, {}, {24, 25}}));
}

using ListOrMaybe = platform::functor::Sum<List_, Maybe_, int>;

TEST(FunctorSumSievable, FiltersTheSidePresentAndKeepsItsSide) {
  const ListOrMaybe left = platform::functor::inL<Maybe_>(List<int>{1, 2, 3});
  const ListOrMaybe right = platform::functor::inR<List_>(Maybe<int>(4));
  const auto none = [](int) { return false; };
  // Dropping every element must not change the side: the left value becomes an empty list still in
  // InL, the right one a `Nothing` still in InR.
  EXPECT_TRUE(Sievable::filter(none, left).isInL());
  EXPECT_TRUE(Sievable::filter(none, left).fromInL().null());
  EXPECT_FALSE(Sievable::filter(none, right).isInL());
  EXPECT_FALSE(Sievable::filter(none, right).fromInR());

  const auto logged = Sievable::wither([](int x) { return Logged<Maybe<int>>{std::to_string(x), Maybe<int>(x * 2)}; }, left);
  EXPECT_EQ(logged.first, "123");
  EXPECT_EQ(platform::toVector(logged.second.fromInL()), (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(*Sievable::witherM([](int x) { return Maybe<Maybe<int>>(Maybe<int>(x)); }, right)->fromInR(), 4);

  // Indices: Left of the list's positions, Right of Maybe's unit.
  using Index = Either<Int, Unit>;
  std::vector<Index> seen;
  const auto record = [&seen](Index i, int) {
    seen.push_back(i);
    return true;
  };
  EXPECT_EQ(platform::length(Sievable::ifilter(record, left).fromInL()), 3);  // built on demand: walk it
  EXPECT_TRUE(Sievable::ifilter(record, right).fromInR());
  EXPECT_EQ(seen, (std::vector<Index>{Index::left(0), Index::left(1), Index::left(2), Index::right(platform::unit)}));
  const auto positions = Sievable::iwither(
      [](Index i, int x) { return Logged<Maybe<int>>{i.isLeft() ? std::to_string(i.fromLeft()) : "u", Maybe<int>(x)}; }, left);
  EXPECT_EQ(positions.first, "012");
  EXPECT_TRUE(Sievable::ifilterA([](Index i, int) { return Maybe<bool>(i.isRight()); }, right)->fromInR());
  // The effect succeeds while each element is dropped, so the result is a present sum with an
  // empty list on its left, not an empty outer Maybe.
  EXPECT_TRUE(Sievable::iwitherM([](Index, int) { return Maybe<Maybe<int>>(Maybe<int>()); }, left)->fromInL().null());
}

TEST(GenericSievable, FiltersADeclaredTypeThroughItsRepresentation) {
  using Generic = platform::Generic1<Shelf_>;
  const Shelf<int> shelf{{1, 2, 3, 4}, "top", {Maybe<int>(5), Nothing, Maybe<int>(6)}};
  const auto even = [](int x) { return x % 2 == 0; };
  const Shelf<int> filtered = Generic::to1(Sievable::filter(even, Generic::from1(shelf)));
  EXPECT_EQ(filtered, (Shelf<int>{{2, 4}, "top", {Nothing, Nothing, Maybe<int>(6)}}));

  // wither visits the fields in order, the slots' optional values inside the list.
  const auto logged = Sievable::wither([](int x) { return Logged<Maybe<int>>{std::to_string(x), x > 3 ? Maybe<int>(x) : Nothing}; },
                                       Generic::from1(shelf));
  // Seven cells give six log entries, four from `items` and two from `slots`: the empty slot has
  // no value to pass on.
  EXPECT_EQ(logged.first, "123456");
  EXPECT_EQ(Generic::to1(logged.second), (Shelf<int>{{4}, "top", {Maybe<int>(5), Nothing, Maybe<int>(6)}}));
  const auto monadic = Sievable::witherM([](int x) { return Maybe<Maybe<int>>(Maybe<int>(x)); }, Generic::from1(shelf));
  EXPECT_EQ(Generic::to1(*monadic), shelf);
}

TEST(GenericSievable, ConstantsAndUnitsCallNothingAndComeBackUnchanged) {
  using Constant = platform::K1<platform::RecursionMark, std::shared_ptr<int>, int>;
  // A shared pointer makes "unchanged" checkable by identity: a new int holding the same value
  // would have another address and fail the checks.
  const Constant k{std::make_shared<int>(1)};
  // The return type has to be spelled out: a body that only throws would deduce void, and the type
  // of the kept elements could not be told from it.
  const auto never = [](int) -> Maybe<int> { throw std::logic_error("called"); };
  EXPECT_EQ(Sievable::mapMaybe(never, k).unK1.get(), k.unK1.get());
  EXPECT_EQ(Sievable::wither([](int) -> Logged<Maybe<int>> { throw std::logic_error("called"); }, k).second.unK1.get(), k.unK1.get());
  EXPECT_EQ(Sievable::filter([](int) -> bool { throw std::logic_error("called"); }, platform::U1<int>()), platform::U1<int>());

  // Over a sum, only the alternative present runs its effects.
  using Choice = platform::Sum1<platform::Rec1_<List_>, platform::Rec1_<Maybe_>, int>;
  const Choice inRight = platform::R1(platform::Rec1<Maybe_, int>{Maybe<int>(7)});
  const auto logged = Sievable::wither([](int x) { return Logged<Maybe<int>>{std::to_string(x), Maybe<int>(x)}; }, inRight);
  EXPECT_EQ(logged.first, "7");
  EXPECT_TRUE(logged.second.isR1());

  // A product stops at its left part's deciding effect.
  using Pair = platform::Product1<platform::Rec1_<List_>, platform::Rec1_<List_>, int>;
  int calls = 0;
  // The left list fails at its one element, so 2 and 3 in the right list are not visited and the
  // count stays at 1.
  const auto failAtOne = [&calls](int x) {
    ++calls;
    return x == 1 ? Maybe<Maybe<int>>() : Maybe<Maybe<int>>(Maybe<int>(x));
  };
  EXPECT_FALSE(Sievable::wither(failAtOne, Pair{{List<int>{1}}, {List<int>{2, 3}}}));
  EXPECT_EQ(calls, 1);
}

TEST(CombinationsSievable, WitherMRunsTheOuterMapMAndTheInnerWitherM) {
  using Mapped = platform::Traversable<Counted_>;
  using Inner = Sievable::Sievable<Counted_>;
  // The counters are static and outlive a test, so they are zeroed before the first call; the
  // expectations after that are running totals.
  Mapped::mapMCalls = 0;
  Inner::witherMCalls = 0;
  const auto keep = [](int x) { return Maybe<Maybe<int>>(Maybe<int>(x)); };
  const List<List<int>> rows{{1, 2}, {3}};
  const Compose<Counted_, Counted_, int> composed{rows};
  const platform::Comp1<Counted_, platform::Rec1_<Counted_>, int> represented{
      List<platform::Rec1<Counted_, int>>{{List<int>{1, 2}}, {List<int>{3}}}};
  const platform::functor::Sum<Counted_, Counted_, int> sum{typename platform::functor::Sum<Counted_, Counted_, int>::InR{List<int>{4}}};

  Sievable::wither(keep, composed);
  Sievable::wither(keep, represented);
  Sievable::wither(keep, sum);
  EXPECT_EQ(Mapped::mapMCalls, 0);
  EXPECT_EQ(Inner::witherMCalls, 0);
  EXPECT_EQ(nested(*Sievable::witherM(keep, composed)), (std::vector<std::vector<int>>{{1, 2}, {3}}));
  EXPECT_EQ(Mapped::mapMCalls, 1);
  // One mapM walks the outer container, and one inner witherM runs for each of its two rows. The
  // represented form repeats the pattern, for totals of 2 and 4.
  EXPECT_EQ(Inner::witherMCalls, 2);
  Sievable::witherM(keep, represented);
  EXPECT_EQ(Mapped::mapMCalls, 2);
  EXPECT_EQ(Inner::witherMCalls, 4);
  // A sum has no outer container to walk, so its one list adds a single witherM call: 4 + 1 = 5.
  EXPECT_EQ(platform::toVector(Sievable::witherM(keep, sum)->fromInR()), std::vector<int>{4});
  EXPECT_EQ(Inner::witherMCalls, 5);
}

}  // namespace sievable_test::combinations_test
