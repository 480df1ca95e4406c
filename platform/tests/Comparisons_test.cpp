// A value type compares exactly when its parts do: asking whether one of incomparable parts
// compares answers no, rather than yes followed by a failure deep inside the standard library
// when the comparison is instantiated (std::variant's own operators are unconstrained).
#include <gtest/gtest.h>

#include <compare>
#include <concepts>
#include <functional>

#include "platform/Containers/IntMap.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/Map.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Containers/Seq.hpp"
#include "platform/Containers/Solo.hpp"
#include "platform/Containers/Tree.hpp"
#include "platform/Containers/Vector.hpp"
#include "platform/Containers/ZipList.hpp"
#include "platform/Either.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Functors/Lift.hpp"
#include "platform/Functors/Sum.hpp"
#include "platform/Identity.hpp"
#include "platform/Maybe.hpp"
#include "platform/Reflection/Generic.hpp"

namespace comparisons_test {

using namespace platform;

// A value with neither == nor <=>, like a function.
struct Opaque {
  std::function<int(int)> f;
};

template <class T>
constexpr bool equalityOnly = std::equality_comparable<T> && !std::three_way_comparable<T>;
template <class T>
constexpr bool neither = !std::equality_comparable<T> && !std::three_way_comparable<T>;

// A part without == or <=> takes both away from every value type holding it.
static_assert(neither<Either<int, Opaque>>);
static_assert(neither<Either<Opaque, int>>);
static_assert(neither<Sum1<Maybe_, Identity_, Opaque>>);
static_assert(neither<Maybe<Either<int, Opaque>>>);
static_assert(neither<List<Either<int, Opaque>>>);
static_assert(neither<NonEmpty<Either<int, Opaque>>>);
static_assert(neither<Seq<Either<int, Opaque>>>);
static_assert(neither<Tree<Either<int, Opaque>>>);
static_assert(neither<Vector<Either<int, Opaque>>>);
static_assert(neither<Solo<Either<int, Opaque>>>);
static_assert(neither<ZipList<Either<int, Opaque>>>);
static_assert(neither<Identity<Either<int, Opaque>>>);
static_assert(neither<Map<int, Either<int, Opaque>>>);
static_assert(neither<IntMap<Either<int, Opaque>>>);
static_assert(neither<Lift<Maybe_, Opaque>>);
static_assert(neither<functor::Sum<Maybe_, Identity_, Opaque>>);

// A part with == but no ordering keeps == alone.
struct EqualityAlone {
  int x;
  friend bool operator==(const EqualityAlone&, const EqualityAlone&) = default;
};
static_assert(equalityOnly<Either<int, EqualityAlone>>);
static_assert(equalityOnly<Sum1<Maybe_, Identity_, EqualityAlone>>);
static_assert(equalityOnly<List<Either<EqualityAlone, int>>>);
static_assert(std::totally_ordered<Either<int, char>>);
static_assert(std::totally_ordered<Sum1<Maybe_, Identity_, int>>);

TEST(Comparisons, ListsOfIncomparableEithersIterate) {
  using E = Either<int, Opaque>;
  const List<E> xs{E::left(1), E::right(Opaque{[](int n) { return n + 1; }}), E::left(3)};
  int lefts = 0;
  int applied = 0;
  for (const E& x : xs) {
    if (x.isLeft()) lefts += x.fromLeft();
    else applied += x.fromRight().f(41);
  }
  EXPECT_EQ(lefts, 4);
  EXPECT_EQ(applied, 42);
  EXPECT_EQ(length(Foldable<List_>::toList(xs)), 3);
}

TEST(Comparisons, EithersAndSumsOfComparablePartsStillCompare) {
  using E = Either<int, EqualityAlone>;
  EXPECT_EQ(E::right({1}), E::right({1}));
  EXPECT_NE(E::right({1}), E::left(1));
  EXPECT_LT((Either<int, char>::left(9)), (Either<int, char>::right('a')));
  using S = Sum1<Maybe_, Identity_, int>;
  EXPECT_EQ(S(L1(Maybe<int>(1))), S(L1(Maybe<int>(1))));
  EXPECT_LT(S(L1(Maybe<int>(9))), S(R1(Identity<int>{1})));
}

}  // namespace comparisons_test
