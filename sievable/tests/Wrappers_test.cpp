// Filtering through MaybeT, IdentityT, Backwards and Reverse, functor products, and Compose's
// monadic indexed filter: effect order, stopping, positions and indices.
#include "Sievable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Counted.hpp"
#include "Models.hpp"

namespace sievable_test::wrappers_test {

// Maybe under a tag whose bind counts its calls, to see whether a traversal sequences through
// the monad's bind or its applicative.
struct BindCounted_ {
  // Values under this tag are plain Maybes. Only the tag differs, and it decides which interface
  // records are used.
  template <class A>
  using apply = platform::Maybe<A>;
  // Recovers the element type from the Maybe.
  template <class FA>
  using arg = typename FA::value_type;
};

}  // namespace sievable_test::wrappers_test

// Inherits Maybe_'s record, so mapping is not counted.
template <>
struct platform::Functor<sievable_test::wrappers_test::BindCounted_> : Functor<Maybe_> {};
// Also inherited uncounted: a traversal that sequences through the applicative leaves the bind
// counter where it was.
template <>
struct platform::Applicative<sievable_test::wrappers_test::BindCounted_> : Applicative<Maybe_> {};
template <>
struct platform::Monad<sievable_test::wrappers_test::BindCounted_>
    : MonadDefaults<Monad<sievable_test::wrappers_test::BindCounted_>, sievable_test::wrappers_test::BindCounted_> {
  // Static, so it keeps its value for the whole program run. A test has to set it to zero before
  // reading it.
  static inline int binds = 0;
  template <class A, class F>
  static ResultOf<F, A> bind(const Maybe<A>& m, F f) {
    // Counted before the Maybe is inspected, so a bind on Nothing counts too, though its function
    // is not run.
    ++binds;
    return Monad<Maybe_>::bind(m, std::move(f));
  }
};

namespace sievable_test::wrappers_test {

using platform::Either;
using platform::Int;
using platform::List;
using platform::List_;
using platform::Maybe;
using platform::Maybe_;
using platform::Nothing;

// The element function of the tests: logs x and keeps it when above `floor`.
auto logAbove(int floor) {
  // The log is written for dropped elements as well: with floor 1, the element 1 gives "1" and
  // Nothing.
  return [floor](int x) { return Logged<Maybe<int>>{std::to_string(x), x > floor ? Maybe<int>(x) : Nothing}; };
}

using Cells = platform::MaybeT<List_, int>;

TEST(MaybeTSievable, KeepsEveryPositionOfTheInnerContainer) {
  // The middle cell is a position without an element, so the element function has nothing to be
  // called with there.
  const Cells cells{List<Maybe<int>>{Maybe<int>(1), Nothing, Maybe<int>(2)}};
  int calls = 0;
  const auto logged = Sievable::wither(
      [&calls](int x) {
        ++calls;
        return Logged<Maybe<int>>{std::to_string(x), x > 1 ? Maybe<int>(x) : Nothing};
      },
      cells);
  EXPECT_EQ(logged.first, "12");
  EXPECT_EQ(calls, 2);
  // The first Nothing is the dropped 1 and the second was there before. The list keeps its length
  // of three, since dropping empties a cell and does not remove it.
  EXPECT_EQ(platform::toVector(logged.second.runMaybeT), (std::vector<Maybe<int>>{Nothing, Nothing, Maybe<int>(2)}));

  const auto positions = [](const auto& m) { return platform::toVector(m.runMaybeT); };
  const auto odd = [](int x) { return x % 2 == 1; };
  EXPECT_EQ(positions(Sievable::filter(odd, cells)), (std::vector<Maybe<int>>{Maybe<int>(1), Nothing, Nothing}));
  EXPECT_EQ(positions(Sievable::mapMaybe([](int x) { return Maybe<int>(x * 10); }, cells)),
            (std::vector<Maybe<int>>{Maybe<int>(10), Nothing, Maybe<int>(20)}));
  // Three different cells: an element holding 3, an element that is itself Nothing, and no element
  // at all. catMaybes removes one level, after which the last two look the same.
  const platform::MaybeT<List_, Maybe<int>> nested{
      List<Maybe<Maybe<int>>>{Maybe<Maybe<int>>(Maybe<int>(3)), Maybe<Maybe<int>>(Maybe<int>()), Nothing}};
  EXPECT_EQ(positions(Sievable::catMaybes(nested)), (std::vector<Maybe<int>>{Maybe<int>(3), Nothing, Nothing}));
  const auto filtered = Sievable::filterA([](int x) { return Logged<bool>{std::to_string(x), x == 1}; }, cells);
  EXPECT_EQ(filtered.first, "12");
  EXPECT_EQ(positions(filtered.second), (std::vector<Maybe<int>>{Maybe<int>(1), Nothing, Nothing}));
}

TEST(MaybeTSievable, KeptCellsAreTheInputsAndMonadicFilteringGoesThroughMapM) {
  using Shared = std::shared_ptr<int>;
  // A shared pointer makes identity visible: an equal int made anew would have another address.
  const Shared one = std::make_shared<int>(1);
  const platform::MaybeT<List_, Shared> cells{List<Maybe<Shared>>{Maybe<Shared>(one), Nothing}};
  const auto kept = platform::toVector(Sievable::filter([](const Shared&) { return true; }, cells).runMaybeT);
  EXPECT_EQ(kept.at(0)->get(), one.get());

  // In Maybe, no element function runs after the first Nothing.
  int calls = 0;
  // The outer Nothing fails the whole effect, unlike an inner one, which would only empty the
  // cell.
  const auto failAtTwo = [&calls](int x) {
    ++calls;
    return x == 2 ? Maybe<Maybe<int>>() : Maybe<Maybe<int>>(Maybe<int>(x));
  };
  const Cells three{List<Maybe<int>>{Maybe<int>(1), Maybe<int>(2), Maybe<int>(3)}};
  EXPECT_FALSE(Sievable::wither(failAtTwo, three));
  // The calls were for 1 and 2; the 3 was not reached. witherM adds the same two calls below.
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(Sievable::witherM(failAtTwo, three));
  EXPECT_EQ(calls, 4);

  using Mapped = platform::Traversable<Counted_>;
  // The counter is static and may hold calls from before, so it starts from zero here.
  Mapped::mapMCalls = 0;
  const platform::MaybeT<Counted_, int> counted{List<Maybe<int>>{Maybe<int>(1), Maybe<int>(5)}};
  const auto monadic = Sievable::witherM(logAbove(2), counted);
  // The whole traversal is one mapM of the inner container, not one for each cell.
  EXPECT_EQ(Mapped::mapMCalls, 1);
  EXPECT_EQ(monadic.first, "15");
  // 1 is not above 2, so its cell is emptied in place, while 5 stays in the second.
  EXPECT_EQ(platform::toVector(monadic.second.runMaybeT), (std::vector<Maybe<int>>{Nothing, Maybe<int>(5)}));
}

// One input for the tests below, so that differences in order come from the wrappers alone.
const List<int> oneTwoThree{1, 2, 3};

TEST(WrapperSievable, ReverseRunsTheEffectsBackToFrontAndTheOthersInOrder) {
  const platform::IdentityT<List_, int> identity{oneTwoThree};
  const platform::Backwards<List_, int> backwards{oneTwoThree};
  const platform::Reverse<List_, int> reversed{oneTwoThree};
  const auto keepAll = logAbove(0);
  const auto dropOne = logAbove(1);

  const auto throughIdentity = Sievable::wither(dropOne, identity);
  EXPECT_EQ(throughIdentity.first, "123");
  EXPECT_EQ(platform::toVector(throughIdentity.second.runIdentityT), (std::vector<int>{2, 3}));
  const auto throughBackwards = Sievable::witherM(dropOne, backwards);
  // Filtering through Backwards still runs front to back, despite its name; of these three
  // wrappers only Reverse turns the effects round.
  EXPECT_EQ(throughBackwards.first, "123");
  EXPECT_EQ(platform::toVector(throughBackwards.second.forwards), (std::vector<int>{2, 3}));
  const auto throughReverse = Sievable::wither(dropOne, reversed);
  // The effects run from the last element to the first, but the elements kept stay in their stored
  // order, {2, 3}.
  EXPECT_EQ(throughReverse.first, "321");
  EXPECT_EQ(platform::toVector(throughReverse.second.getReverse), (std::vector<int>{2, 3}));
  EXPECT_EQ(Sievable::witherM(keepAll, reversed).first, "321");
  EXPECT_EQ(Sievable::filterA([](int x) { return Logged<bool>{std::to_string(x), x != 2}; }, reversed).first, "321");

  // The indexed methods pass the wrapped list's positions.
  const auto logPosition = [](Int i, int x) { return Logged<Maybe<int>>{std::to_string(i), i == 1 ? Nothing : Maybe<int>(x)}; };
  const auto indexed = Sievable::iwither(logPosition, reversed);
  // The last element is visited first and still carries position 2. Reverse changes the order of
  // the visits, not the numbering.
  EXPECT_EQ(indexed.first, "210");
  EXPECT_EQ(platform::toVector(indexed.second.getReverse), (std::vector<int>{1, 3}));
  EXPECT_EQ(Sievable::iwitherM(logPosition, reversed).first, "210");
  EXPECT_EQ(Sievable::iwitherM(logPosition, identity).first, "012");
  EXPECT_EQ(Sievable::ifilterA([](Int i, int) { return Logged<bool>{std::to_string(i), true}; }, backwards).first, "012");
  // Position 0 is the stored list's first element, 1, and not the first one visited, so 2 and 3
  // remain.
  EXPECT_EQ(platform::toVector(Sievable::ifilter([](Int i, int) { return i != 0; }, reversed).getReverse),
            (std::vector<int>{2, 3}));
}

TEST(WrapperSievable, StoppingAndTheWrappedRecordsMethods) {
  // IdentityT and Backwards stop in Maybe where the list stops.
  int calls = 0;
  // Fails on the very first element, so a wrapper that stops properly makes just one call.
  const auto failAtOne = [&calls](int x) {
    ++calls;
    return x == 1 ? Maybe<Maybe<int>>() : Maybe<Maybe<int>>(Maybe<int>(x));
  };
  EXPECT_FALSE(Sievable::wither(failAtOne, platform::IdentityT<List_, int>{oneTwoThree}));
  EXPECT_FALSE(Sievable::wither(failAtOne, platform::Backwards<List_, int>{oneTwoThree}));
  // One call from each of the two wrappers.
  EXPECT_EQ(calls, 2);

  // Reverse's witherM runs the wrapped record's wither, never its witherM.
  using Inner = Sievable::Sievable<Counted_>;
  // The counters are static and shared by all uses of this record, so both are cleared before the
  // calls that are measured.
  Inner::witherCalls = 0;
  Inner::witherMCalls = 0;
  const platform::Reverse<Counted_, int> reversed{oneTwoThree};
  EXPECT_EQ(Sievable::witherM(logAbove(0), reversed).first, "321");
  EXPECT_EQ(Inner::witherCalls, 1);
  EXPECT_EQ(Inner::witherMCalls, 0);
  // The result is not needed, only the counter. It was still zero after Reverse's run, so the 1
  // below comes from IdentityT, which does pass witherM on.
  Sievable::witherM(logAbove(0), platform::IdentityT<Counted_, int>{oneTwoThree});
  EXPECT_EQ(Inner::witherMCalls, 1);
}

using Sides = platform::functor::Product<List_, Maybe_, int>;
// Visited in the order 1, 2, 3, so a log shows which side ran first.
const Sides sides{List<int>{1, 2}, Maybe<int>(3)};

TEST(FunctorProductSievable, FiltersTheFirstSideBeforeTheSecond) {
  const auto logged = Sievable::wither(logAbove(1), sides);
  EXPECT_EQ(logged.first, "123");
  EXPECT_EQ(platform::toVector(logged.second.first), std::vector<int>{2});
  EXPECT_EQ(logged.second.second, Maybe<int>(3));
  // The first side loses both its elements, yet the second is still visited: an emptied side is
  // not a failure.
  EXPECT_EQ(Sievable::witherM(logAbove(2), sides), (Logged<Sides>{"123", {List<int>(), Maybe<int>(3)}}));
  const auto odd = Sievable::filter([](int x) { return x % 2 == 1; }, sides);
  EXPECT_EQ(odd, (Sides{List<int>{1}, Maybe<int>(3)}));

  // The second side is not filtered after the first side's Nothing.
  int calls = 0;
  // Here Nothing in place of the bool is the failure; a false would only drop the element.
  const auto failAtOne = [&calls](int x) {
    ++calls;
    return x == 1 ? Maybe<bool>() : Maybe<bool>(true);
  };
  EXPECT_FALSE(Sievable::filterA(failAtOne, sides));
  // The failure at 1 skips both the list's 2 and the second side's 3.
  EXPECT_EQ(calls, 1);

  // Indices: Left of the list's positions, Right of Maybe's unit.
  using Index = Either<Int, platform::Unit>;
  const auto logIndex = [](Index i, int x) {
    // fromLeft is called only after isLeft has held. The second side's single index has no number
    // and is logged as "u". Only the list's position 0 is dropped.
    return Logged<Maybe<int>>{i.isLeft() ? std::to_string(i.fromLeft()) : "u", i == Index::left(0) ? Nothing : Maybe<int>(x)};
  };
  const auto indexed = Sievable::iwither(logIndex, sides);
  EXPECT_EQ(indexed.first, "01u");
  EXPECT_EQ(indexed.second, (Sides{List<int>{2}, Maybe<int>(3)}));
  // Compares log and sides together, so the monadic method must give "01u" and the same kept
  // elements.
  EXPECT_EQ(Sievable::iwitherM(logIndex, sides), indexed);
  // Keeping only Right indices empties the list and leaves the Maybe. The ifilter below does the
  // opposite.
  EXPECT_EQ(Sievable::ifilterA([](Index i, int) { return Logged<bool>{"", i.isRight()}; }, sides).second,
            (Sides{List<int>(), Maybe<int>(3)}));
  EXPECT_EQ(Sievable::ifilter([](Index i, int) { return i.isLeft(); }, sides), (Sides{List<int>{1, 2}, Nothing}));
  EXPECT_EQ(Sievable::imapMaybe([](Index i, int x) { return i.isLeft() ? Maybe<int>(x * 10) : Nothing; }, sides),
            (Sides{List<int>{10, 20}, Nothing}));

  // witherM is each side's witherM.
  using Inner = Sievable::Sievable<Counted_>;
  Inner::witherMCalls = 0;
  Sievable::witherM(logAbove(0), platform::functor::Product<Counted_, Counted_, int>{oneTwoThree, oneTwoThree});
  // One call for each side, as both sides use the same counted record.
  EXPECT_EQ(Inner::witherMCalls, 2);
}

TEST(ComposeSievable, IWitherMSequencesTheOuterTraversalThroughTheMonadsBind) {
  using Grid = platform::Compose<List_, List_, int>;
  using Index = std::pair<Int, Int>;
  const Grid grid{List<List<int>>{{1, 2}, {}, {3}}};
  // Keeps the first element of each row. The outer Maybe is always present, so no element stops
  // the traversal.
  const auto keepInnerFirst = [](Index i, int x) { return Maybe<Maybe<int>>(i.second == 0 ? Maybe<int>(x) : Nothing); };
  platform::Monad<BindCounted_>::binds = 0;
  // The tag is named explicitly because the function returns a plain Maybe, which does not point
  // to the counting record.
  const Maybe<Grid> filtered = Sievable::iwitherM<BindCounted_>(keepInnerFirst, grid);
  // Only asks that bind was used at all. The exact number depends on how the traversal is built
  // and is left open.
  EXPECT_GT(platform::Monad<BindCounted_>::binds, 0);
  std::vector<std::vector<int>> rows;
  for (const List<int>& row : filtered->getCompose) rows.push_back(platform::toVector(row));
  // 2 is dropped for its inner position 1. The empty row stays, so the outer list keeps its three
  // rows.
  EXPECT_EQ(rows, (std::vector<std::vector<int>>{{1}, {}, {3}}));

  // No element function runs after the first Nothing; the order is the outer, then the inner.
  std::string visits;
  const auto failAtTwo = [&visits](Index i, int x) {
    visits += std::to_string(i.first) + std::to_string(i.second) + ";";
    return x == 2 ? Maybe<Maybe<int>>() : Maybe<Maybe<int>>(Maybe<int>(x));
  };
  EXPECT_FALSE(Sievable::iwitherM(failAtTwo, grid));
  // 1 is at (0, 0) and 2 at (0, 1), where the run fails; 3 at (2, 0) is not visited.
  EXPECT_EQ(visits, "00;01;");
  const auto logged = Sievable::iwitherM([](Index i, int x) { return Logged<Maybe<int>>{std::to_string(i.first), Maybe<int>(x)}; }, grid);
  // Only the outer index is logged: 0 for each of the first row's two elements, nothing for the
  // empty row 1, then 2 for the last row.
  EXPECT_EQ(logged.first, "002");
}

}  // namespace sievable_test::wrappers_test
