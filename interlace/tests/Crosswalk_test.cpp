// Crosswalks: ragged transposition against a model, the small structures and the two-parameter
// records.
#include "Data/Interlace/Crosswalk.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Containers/Vector.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Either.hpp"
#include "platform/Identity.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/Seq.hpp"

namespace interlace_test::crosswalk_test {

namespace C = Data::Interlace::Crosswalk;
using Davu::Duvar::These;
using platform::Either;
using platform::Identity;
using platform::Just;
using platform::List;
using platform::Maybe;
using platform::Nothing;
using platform::Seq;

using Rows = std::vector<std::vector<int>>;

// Row i of the result holds the i-th element of every input row that has one, in row order.
Rows modelTranspose(const Rows& rows) {
  Rows result;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      // One new row is enough, since i rises by one and the result can lack at most row i itself.
      // For {1, 2, 3}, {4}, {5, 6} the first row opens three result rows, 4 joins row 0, then 5
      // joins row 0 and 6 joins row 1. An empty input row adds nothing.
      if (result.size() <= i) result.emplace_back();
      result[i].push_back(row[i]);
    }
  }
  return result;
}

List<List<int>> listOfLists(const Rows& rows) {
  std::vector<List<int>> lists;
  for (const auto& row : rows) lists.push_back(platform::fromVector(row));
  return platform::fromVector(lists);
}

Rows rowsOf(const List<List<int>>& lists) {
  Rows rows;
  for (const auto& list : lists) rows.push_back(platform::toVector(list));
  return rows;
}

RC_GTEST_PROP(Crosswalk, TransposesRaggedListsAsTheModel, (const Rows& rows)) {
  const auto input = listOfLists(rows);
  RC_ASSERT(rowsOf(C::sequenceL(input)) == modelTranspose(rows));
  // crosswalk is sequenceL of the mapped structure.
  const auto twice = [](const List<int>& xs) { return platform::Functor<platform::List_>::fmap([](int x) { return x / 2; }, xs); };
  RC_ASSERT(C::crosswalk(twice, input) == C::sequenceL(platform::Functor<platform::List_>::fmap(twice, input)));
  // Sequences and arrays give the same rows.
  const Seq<List<int>> asSeq = platform::seq::fromList(input);
  Rows fromSeq;
  // The layers change places: a Seq of Lists comes back as a List of Seqs, so the loop reads rows
  // from a List and cells from a Seq.
  for (const Seq<int>& row : C::sequenceL(asSeq)) fromSeq.push_back(std::vector<int>(row.begin(), row.end()));
  RC_ASSERT(fromSeq == modelTranspose(rows));
  const auto asVector = platform::vector::fromList(input);
  Rows fromVector;
  for (const auto& row : C::sequenceL(asVector)) fromVector.push_back(std::vector<int>(row.begin(), row.end()));
  RC_ASSERT(fromVector == modelTranspose(rows));
}

TEST(Crosswalk, TableOfCases) {
  // Row 1 is {2, 6}: the input row {4} is too short and is skipped without leaving a gap, so a
  // result row does not tell which input row a value came from.
  EXPECT_EQ(rowsOf(C::sequenceL(listOfLists({{1, 2, 3}, {4}, {5, 6}}))), (Rows{{1, 4, 5}, {2, 6}, {3}}));
  EXPECT_TRUE(C::sequenceL(List<List<int>>()).null());
  EXPECT_TRUE(C::sequenceL(Seq<List<int>>()).null());
  EXPECT_TRUE(C::sequenceL(platform::vector::fromList(List<List<int>>())).null());
  // With Maybe as target, missing elements are skipped.
  EXPECT_EQ(C::sequenceL(List<Maybe<int>>{Nothing, Just(1)}), Just(List<int>{1}));
  // With no element present, the result is the empty Maybe and not Just of an empty list.
  EXPECT_EQ(C::sequenceL(List<Maybe<int>>{Nothing, Nothing}), Maybe<List<int>>());
  // The element function runs once per element, first to last.
  std::vector<int> calls;
  const auto logged = [&calls](int x) {
    calls.push_back(x);
    return List<int>{x, x};
  };
  EXPECT_EQ(rowsOf(C::crosswalk(logged, List<int>{1, 2, 3})), (Rows{{1, 2, 3}, {1, 2, 3}}));
  // rowsOf above has read the whole result, so the calls have been made by now. Three calls for
  // two output rows of three show that the count follows the input elements, not the cells
  // produced.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST(Crosswalk, SmallStructures) {
  EXPECT_EQ(C::sequenceL(Identity<List<int>>{List<int>{1, 2}}), (List<Identity<int>>{{1}, {2}}));
  EXPECT_EQ(C::sequenceL(Just(List<int>{1, 2})), (List<Maybe<int>>{Just(1), Just(2)}));
  EXPECT_TRUE(C::sequenceL(Maybe<List<int>>()).null());
  // The pair's first part is not crosswalked but repeated in each result cell, as is the left part
  // of These in the last case below.
  EXPECT_EQ(C::sequenceL(std::pair('a', List<int>{1, 2})), (List<std::pair<char, int>>{{'a', 1}, {'a', 2}}));
  using T = These<char, int>;
  // this_ holds no element to map, so the function must not run; a call would throw and fail the
  // test.
  const auto never = [](int) -> List<int> { throw std::logic_error("called"); };
  EXPECT_TRUE(C::crosswalk(never, T::this_('a')).null());
  EXPECT_EQ(C::sequenceL(These<char, List<int>>::that(List<int>{1})), (List<T>{T::that(1)}));
  EXPECT_EQ(C::sequenceL(These<char, List<int>>('a', List<int>{1, 2})), (List<T>{T('a', 1), T('a', 2)}));
}

TEST(Crosswalk, CompositionsCrosswalkTheInnerStructures) {
  using CML = platform::Compose<platform::Maybe_, platform::List_, List<int>>;
  // The crosswalk goes through the Maybe to the list inside: {1, 2} and {3} transpose to {1, 3}
  // and {2}, and each row is wrapped in Just and Compose again.
  const CML x{Just(List<List<int>>{List<int>{1, 2}, List<int>{3}})};
  const auto result = C::sequenceL(x);
  ASSERT_EQ(platform::length(result), 2);
  EXPECT_EQ(result.head().getCompose, Just(List<int>{1, 3}));
  EXPECT_EQ(result.tail().head().getCompose, Just(List<int>{2}));
}

TEST(Bicrosswalk, TableOfCases) {
  using T = These<int, int>;
  const auto onLeft = [](int x) { return List<int>{x, x + 1}; };
  const auto onRight = [](int y) { return List<int>{y}; };
  // The functions give {1, 2} and {3}, which are then aligned: 1 pairs with 3, and 2 is left over
  // on the left.
  EXPECT_EQ(C::bicrosswalk(onLeft, onRight, T(1, 3)), (List<T>{T(1, 3), T::this_(2)}));
  EXPECT_EQ(C::bicrosswalk(onLeft, onRight, T::this_(1)), (List<T>{T::this_(1), T::this_(2)}));
  EXPECT_EQ(C::bicrosswalk(onLeft, onRight, T::that(7)), (List<T>{T::that(7)}));
  EXPECT_EQ(C::bisequenceL(These<List<int>, List<int>>(List<int>{1, 2}, List<int>{3})), (List<T>{T(1, 3), T::this_(2)}));
  using E = Either<int, int>;
  // An Either has one side, so there is nothing to align; the list from the one function that
  // applies is wrapped cell by cell in the same alternative.
  EXPECT_EQ(C::bicrosswalk(onLeft, onRight, E::left(1)), (List<E>{E::left(1), E::left(2)}));
  EXPECT_EQ(C::bicrosswalk(onLeft, onRight, E::right(5)), (List<E>{E::right(5)}));
  EXPECT_EQ(C::bisequenceL(Either<Maybe<int>, Maybe<int>>::right(Nothing)), (Maybe<E>()));
}

}  // namespace interlace_test::crosswalk_test
