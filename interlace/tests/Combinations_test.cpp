// Aligning functor products and compositions: the parts never mix, indices are passed.
#include "Data/Interlace/Internal.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <utility>
#include <vector>

#include "Models.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Either.hpp"
#include "platform/Functors/Product.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"

namespace interlace_test::combinations_test {

namespace I = Data::Interlace::Internal;
using Davu::Duvar::These;
using interlace_test::modelAlign;
using interlace_test::modelZip;
using interlace_test::prefix;
using platform::Compose;
using platform::Either;
using platform::Int;
using platform::Just;
using platform::List;
using platform::Maybe;
using platform::Unit;

using ListMaybe = platform::functor::Product_<platform::List_, platform::Maybe_>;
// The value type matching the tag ListMaybe. The tag is passed explicitly where no argument could
// tell nil, repeat or irepeat which structure to build.
template <class A>
using PLM = platform::functor::Product<platform::List_, platform::Maybe_, A>;
template <class A>
using CLL = Compose<platform::List_, platform::List_, A>;
using ListOfLists = platform::Compose_<platform::List_, platform::List_>;

// The two flags vary apart from each other and from the lists, so a Maybe can be present on one
// side only, or on neither, whatever the list lengths are.
RC_GTEST_PROP(ProductAlignment, WorksEachPartOnItsOwn,
              (const std::vector<int>& xs, bool hasM, int mValue, const std::vector<int>& ys, bool hasN, int nValue)) {
  const Maybe<int> m = hasM ? Just(mValue) : Maybe<int>(), n = hasN ? Just(nValue) : Maybe<int>();
  const PLM<int> p{platform::fromVector(xs), m}, q{platform::fromVector(ys), n};
  const auto aligned = I::align(p, q);
  RC_ASSERT(platform::toVector(aligned.first) == modelAlign(xs, ys));
  RC_ASSERT(aligned.second == I::align(m, n));
  const auto zipped = I::zip(p, q);
  RC_ASSERT(platform::toVector(zipped.first) == modelZip(xs, ys));
  RC_ASSERT(zipped.second == I::zip(m, n));
  using MaybeTwice = platform::functor::Product<platform::Maybe_, platform::Maybe_, These<int, int>>;
  // The second half is aligned with its arguments swapped, so a split that mixed up the halves or
  // the sides would show. With m = Just 1 and n empty the halves are This 1 and That 1, and left
  // must come back as (m, n), right as (n, m).
  const auto [left, right] = I::unalign(MaybeTwice{aligned.second, I::align(n, m)});
  RC_ASSERT(left.first == m && right.first == n && left.second == n && right.second == m);
  // Zipping p with itself drops no position, so unzipping must give back the whole of p; zipping
  // with q would lose the rest of the longer list.
  const auto unzipped = I::unzip(I::zip(p, p));
  RC_ASSERT(unzipped.first == p);
  using Index = Either<Int, Unit>;
  // Each element becomes its own index, so the result shows which part it came from: Left a list
  // position, Right the unit of the Maybe.
  const auto indices = I::ialignWith([](const Index& i, const These<int, int>&) { return i; }, p, q);
  for (const Index& i : indices.first) RC_ASSERT(i.isLeft());
  // With m and n both empty there is no element to check, hence the guard.
  RC_ASSERT((!indices.second || indices.second->isRight()));
  const auto zippedIndices = I::izipWith([](const Index& i, int, int) { return i.isLeft(); }, p, q);
  for (bool isLeft : zippedIndices.first) RC_ASSERT(isLeft);
  RC_ASSERT((!zippedIndices.second || !*zippedIndices.second));
}

TEST(ProductAlignment, NilRepeatAndIrepeat) {
  const auto empty = I::nil<ListMaybe, int>();
  EXPECT_TRUE(empty.first.null());
  EXPECT_FALSE(empty.second.has_value());
  const auto repeated = I::repeat<ListMaybe>(4);
  // The repeated list has no end, so only a prefix of it may be compared.
  EXPECT_EQ(prefix(2, repeated.first), (std::vector<int>{4, 4}));
  EXPECT_EQ(repeated.second, Just(4));
  // No list position is -1, so it marks the element built from the unit index.
  const auto indexed = I::irepeat<ListMaybe>([](const Either<Int, Unit>& i) { return i.isLeft() ? i.fromLeft() : Int{-1}; });
  EXPECT_EQ(prefix(3, indexed.first), (std::vector<Int>{0, 1, 2}));
  EXPECT_EQ(indexed.second, Just(Int{-1}));
}

TEST(CompositionAlignment, AlignsTheInnerStructuresWhereBothHaveThem) {
  using T = These<int, int>;
  const CLL<int> x{List<List<int>>{List<int>{1, 2}, List<int>{3}}};
  const CLL<int> y{List<List<int>>{List<int>{10}}};
  // Row 0 exists on both sides and is aligned inside, giving These 1 10 and This 2; row 1 exists
  // only in x, so its 3 becomes This 3.
  const auto aligned = I::align(x, y);
  const std::vector<List<T>> outer = platform::toVector(aligned.getCompose);
  ASSERT_EQ(outer.size(), 2U);
  EXPECT_EQ(platform::toVector(outer[0]), (std::vector<T>{T(1, 10), T::this_(2)}));
  EXPECT_EQ(platform::toVector(outer[1]), (std::vector<T>{T::this_(3)}));
  // Zipping cuts at both levels: one common row, and in it one common element, 1 + 10 = 11.
  const auto zipped = I::zipWith([](int a, int b) { return a + b; }, x, y);
  EXPECT_EQ(zipped.getCompose, (List<List<int>>{List<int>{11}}));
  EXPECT_EQ(I::zip(x, y).getCompose, (List<List<std::pair<int, int>>>{List<std::pair<int, int>>{{1, 10}}}));
  const auto [firsts, seconds] = I::unzipWith([](int v) { return std::pair(v, -v); }, x);
  EXPECT_EQ(firsts, x);
  EXPECT_EQ(seconds.getCompose, (List<List<int>>{List<int>{-1, -2}, List<int>{-3}}));
  EXPECT_TRUE((I::nil<ListOfLists, int>().getCompose.null()));
}

TEST(CompositionAlignment, IndicesArePairsOuterFirst) {
  using Index = std::pair<Int, Int>;
  using T = These<int, int>;
  const CLL<int> x{List<List<int>>{List<int>{1, 2}, List<int>{3}}};
  const CLL<int> y{List<List<int>>{List<int>{10}}};
  // Row 1 is missing from y, yet its element still gets the full pair (1, 0); the inner position
  // starts again from 0 in each row.
  const auto aligned = I::ialignWith([](const Index& i, const T&) { return i; }, x, y);
  EXPECT_EQ(aligned.getCompose, (List<List<Index>>{List<Index>{{0, 0}, {0, 1}}, List<Index>{{1, 0}}}));
  const auto zipped = I::izipWith([](const Index& i, int, int) { return i; }, x, x);
  EXPECT_EQ(zipped.getCompose, (List<List<Index>>{List<Index>{{0, 0}, {0, 1}}, List<Index>{{1, 0}}}));
  const auto repeated = I::irepeat<ListOfLists>([](const Index& i) { return i; });
  // Rows and their contents are both endless, so a prefix is taken at each level.
  const auto rows = prefix(2, repeated.getCompose);
  EXPECT_EQ(prefix(2, rows[1]), (std::vector<Index>{{1, 0}, {1, 1}}));
}

TEST(CompositionAlignment, RepeatSharesOneInnerStructure) {
  const auto repeated = I::repeat<ListOfLists>(3);
  const auto rows = prefix(3, repeated.getCompose);
  // This compares identity, not contents: rows built separately would pass the value check below
  // but fail here.
  EXPECT_TRUE(ptrEq(rows[0], rows[2]));
  EXPECT_EQ(prefix(2, rows[1]), (std::vector<int>{3, 3}));
}

}  // namespace interlace_test::combinations_test
