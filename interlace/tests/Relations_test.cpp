// The relations every record keeps between its methods, checked for every shape through one
// property: align is alignWith of the identity, zipWith maps over zip, unzip is unzipWith of the
// identity, unalignWith unaligns the map, and the indexed methods are the indexed map over the
// plain ones.
#include "Data/Interlace/Internal.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <functional>
#include <numeric>
#include <utility>
#include <vector>

#include "Models.hpp"
#include "platform/Containers/Vector.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Functors/Product.hpp"
#include "platform/Containers/IntMap.hpp"
#include "platform/Identity.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/Map.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Proxy.hpp"
#include "platform/Containers/Seq.hpp"
#include "platform/Functors/Tagged.hpp"
#include "platform/Containers/Tree.hpp"
#include "platform/Containers/ZipList.hpp"

namespace interlace_test::relations_test {

namespace I = Data::Interlace::Internal;
using Davu::Duvar::These;
using platform::Int;
using platform::List;
using platform::Maybe;

using TII = These<int, int>;

// Each case has its own formula, so mixing up the cases or the sides changes the result: 2 alone
// on the first side gives 6, 2 alone on the second gives 11, and 2 with 3 gives 17. The products
// are formed in 64 bits before wrapping.
const auto describe = [](const TII& t) {
  switch (t.index()) {
    case 0: return interlace_test::wrapping(t.here() * 3LL);
    case 1: return interlace_test::wrapping(t.there() * 5LL + 1);
    default: return interlace_test::wrapping(t.here() * 7LL + t.there());
  }
};
// The function is not symmetric, so swapped arguments show: (1, 2) gives 9 and (2, 1) gives 21.
const auto combine = [](int a, int b) { return interlace_test::wrapping(a * 11LL - b); };
const auto split = [](int x) { return std::pair(x, x % 3); };
// All three kinds of result occur: 3 goes to the first side, 4 to the second, and 5 becomes (5,
// 2). The remainder takes the sign of x, so negative numbers that are not multiples of three fall
// into the last case, as -4 does with (-4, -2).
const auto toThese = [](int x) { return x % 3 == 0 ? TII::this_(x) : x % 3 == 1 ? TII::that(x) : TII(x, x / 2); };

// The caller names the shape F, and make turns a vector into a structure of that shape. The
// results are compared whole with ==, so make must build finite structures.
template <class F, class Make>
void checkRelations(const Make& make, const std::vector<int>& xs, const std::vector<int>& ys) {
  using Functor = platform::Functor<F>;
  const auto a = make(xs);
  const auto b = make(ys);
  RC_ASSERT(I::align(a, b) == I::alignWith([](const TII& t) { return t; }, a, b));
  RC_ASSERT(I::alignWith(describe, a, b) == Functor::fmap(describe, I::align(a, b)));
  // Checks for methods a shape lacks are left out at compile time. In a template the branch not
  // taken is not instantiated, so such a shape still compiles.
  if constexpr (I::IsZip<F>) {
    RC_ASSERT(I::zip(a, b) == I::zipWith([](int x, int y) { return std::pair(x, y); }, a, b));
    RC_ASSERT(I::zipWith(combine, a, b) ==
              Functor::fmap([](const std::pair<int, int>& p) { return combine(p.first, p.second); }, I::zip(a, b)));
  }
  if constexpr (I::IsUnzip<F>) {
    RC_ASSERT(I::unzipWith(split, a) == I::unzip(Functor::fmap(split, a)));
    // The pairs come from zip, so a shape that offers unzip has to offer zip as well for this
    // branch to compile.
    const auto pairs = I::zip(a, b);
    RC_ASSERT(I::unzip(pairs) == I::unzipWith([](const std::pair<int, int>& p) { return p; }, pairs));
  }
  if constexpr (I::IsUnalign<F>) {
    // The two results are built by different routes: one splits while walking a, the other first
    // maps toThese over a and then takes the finished values apart.
    RC_ASSERT(I::unalignWith(toThese, a) == I::unalign(Functor::fmap(toThese, a)));
  }
  if constexpr (I::IsInterlaceWithIndex<F>) {
    using Index = typename I::InterlaceWithIndex<F>::Index;
    using WithIndex = platform::FunctorWithIndex<F>;
    // The index is kept in the result beside the described value, so a wrong index fails the check
    // even where the values agree. Its type differs from shape to shape and is taken from the
    // record.
    const auto tagged = [](const Index& i, const TII& t) { return std::pair(i, describe(t)); };
    RC_ASSERT(I::ialignWith(tagged, a, b) == WithIndex::imap(tagged, I::align(a, b)));
    if constexpr (I::IsZipWithIndex<F>) {
      const auto zipped = [](const Index& i, int x, int y) { return std::pair(i, combine(x, y)); };
      RC_ASSERT(I::izipWith(zipped, a, b) ==
                WithIndex::imap([zipped](const Index& i, const std::pair<int, int>& p) { return zipped(i, p.first, p.second); },
                                I::zip(a, b)));
    }
    if constexpr (I::IsRepeatWithIndex<F>) {
      // Zipped with a finite structure, so that endless repetitions compare.
      const auto positions = [](const Index& i) { return i; };
      const auto kept = [](const Index& i, int) { return i; };
      // The function itself is repeated at every position, and the indexed map below then calls
      // each copy with its own index. That must give the same as irepeat with the same function.
      const auto stored = I::Repeat<F>::repeat(std::function<Index(Index)>(positions));
      // Zipping with a cuts both sides to the positions a has, and kept throws away a's elements,
      // so only the indices are compared. An empty a leaves nothing to compare.
      RC_ASSERT(I::zipWith(kept, I::irepeat<F>(positions), a) ==
                I::zipWith(kept, WithIndex::imap([](const Index& i, const auto& h) { return h(i); }, stored), a));
    }
  }
}

const auto toList = [](const std::vector<int>& xs) { return platform::fromVector(xs); };
// Only the first element counts; an empty vector gives the missing value.
const auto toMaybe = [](const std::vector<int>& xs) { return xs.empty() ? Maybe<int>() : platform::Just(xs.front()); };

RC_GTEST_PROP(Relations, Lists, (const std::vector<int>& xs, const std::vector<int>& ys)) {
  checkRelations<platform::List_>(toList, xs, ys);
  checkRelations<platform::ZipList_>([](const std::vector<int>& v) { return platform::ZipList<int>{toList(v)}; }, xs, ys);
  // A non-empty list needs a head even when the generated vector is empty, so the vector's size
  // serves as one and all the elements go to the tail.
  checkRelations<platform::NonEmpty_>([](const std::vector<int>& v) { return platform::NonEmpty<int>{int(v.size()), toList(v)}; },
                                      xs, ys);
  checkRelations<platform::Seq_>([](const std::vector<int>& v) { return platform::seq::fromList(toList(v)); }, xs, ys);
}

RC_GTEST_PROP(Relations, Trees, (const std::vector<int>& xs, const std::vector<int>& ys)) {
  // The root, then the elements as a spine of first subtrees with a leaf beside each.
  checkRelations<platform::Tree_>(
      [](const std::vector<int>& v) {
        platform::Tree<int> t(0);
        // Each step puts the tree built so far under a new root, so the last element ends on top
        // and the starting 0 at the bottom. For {5, 8} the root is 8, over the tree of 5 and a
        // leaf 9, and the tree of 5 holds the leaves 0 and 6.
        for (int x : v) t = platform::Tree<int>(x, List<platform::Tree<int>>{t, platform::Tree<int>(x + 1)});
        return t;
      },
      xs, ys);
}

RC_GTEST_PROP(Relations, SmallFunctors, (const std::vector<int>& xs, const std::vector<int>& ys)) {
  // The starting value 0LL makes the sum run in 64 bits; with a plain 0 it would be added up as
  // int. The total is wrapped only at the end.
  const auto total = [](const std::vector<int>& v) { return interlace_test::wrapping(std::accumulate(v.begin(), v.end(), 0LL)); };
  checkRelations<platform::Maybe_>(toMaybe, xs, ys);
  checkRelations<platform::Identity_>([total](const std::vector<int>& v) { return platform::Identity<int>{total(v)}; }, xs, ys);
  struct Tag {};
  checkRelations<platform::Tagged_<Tag>>([total](const std::vector<int>& v) { return platform::Tagged<Tag, int>{total(v)}; }, xs,
                                         ys);
  // This shape holds no elements, so the vector is ignored.
  checkRelations<platform::Proxy_>([](const std::vector<int>&) { return platform::Proxy<int>(); }, xs, ys);
}

RC_GTEST_PROP(Relations, ProductsAndCompositions, (const std::vector<int>& xs, const std::vector<int>& ys)) {
  using ListMaybe = platform::functor::Product_<platform::List_, platform::Maybe_>;
  checkRelations<ListMaybe>(
      [](const std::vector<int>& v) {
        // Both components come from the same vector, a list of every element beside an optional
        // first one, so the two parts usually differ in size.
        return platform::functor::Product<platform::List_, platform::Maybe_, int>{toList(v), toMaybe(v)};
      },
      xs, ys);
  using MaybeMaybe = platform::functor::Product_<platform::Maybe_, platform::Maybe_>;
  checkRelations<MaybeMaybe>(
      [](const std::vector<int>& v) {
        // The size is tested before the second element is read. An empty vector gives two missing
        // parts, {4} gives 4 and a missing part, and {4, 6} gives both.
        return platform::functor::Product<platform::Maybe_, platform::Maybe_, int>{toMaybe(v), v.size() > 1 ? platform::Just(v[1]) : Maybe<int>()};
      },
      xs, ys);
  // A list of optional values: the odd elements missing.
  checkRelations<platform::Compose_<platform::List_, platform::Maybe_>>(
      [](const std::vector<int>& v) {
        std::vector<Maybe<int>> inner;
        // The remainder of an odd negative number is -1, which also counts as true, so odd numbers
        // of either sign are missing. For {1, 2, 3} only the middle place is filled.
        for (int x : v) inner.push_back(x % 2 ? Maybe<int>() : platform::Just(x));
        return platform::Compose<platform::List_, platform::Maybe_, int>{platform::fromVector(inner)};
      },
      xs, ys);
  // An optional list of lists.
  checkRelations<platform::Compose_<platform::Maybe_, platform::List_>>(
      [](const std::vector<int>& v) {
        // A size divisible by three, zero included, gives a missing list. A list that is present
        // is therefore never empty.
        return platform::Compose<platform::Maybe_, platform::List_, int>{v.size() % 3 ? platform::Just(toList(v)) : Maybe<List<int>>()};
      },
      xs, ys);
}

RC_GTEST_PROP(Relations, MapsAndArrays, (const std::vector<int>& xs, const std::vector<int>& ys)) {
  // Keys spread over both signs and often shared; values small enough for the combining
  // functions' arithmetic.
  const auto pairs = [](const std::vector<int>& v) {
    std::vector<std::pair<Int, int>> out;
    // The remainder keeps keys between -49 and 49, and the sign is flipped at odd positions. The
    // element 57 at position 1 gives key -7 and value 57. Keys may repeat within one vector, and
    // then fromList settles which value stays.
    for (std::size_t i = 0; i < v.size(); ++i) out.emplace_back(static_cast<Int>(v[i] % 50) * (i % 2 ? -1 : 1), v[i] % 1000);
    return out;
  };
  checkRelations<platform::IntMap_>([pairs](const std::vector<int>& v) { return platform::intmap::fromList(pairs(v)); }, xs, ys);
  checkRelations<platform::Map_<Int>>([pairs](const std::vector<int>& v) { return platform::ordmap::fromList(pairs(v)); }, xs, ys);
  // The hash map gets the same pairs as the two maps above, so the three kinds are checked on
  // equal contents.
  checkRelations<Daru::VovoRuz::Ezurezez::HashMap_<Int>>(
      [pairs](const std::vector<int>& v) { return Daru::VovoRuz::Ezurezez::fromList(pairs(v)); }, xs, ys);
  checkRelations<platform::Vector_>(
      [](const std::vector<int>& v) {
        platform::VectorBuilder<int> out(static_cast<Int>(v.size()));
        for (int x : v) out.push(x % 1000);
        // The move hands the builder over to freeze, so it must not be used after this point.
        return std::move(out).freeze();
      },
      xs, ys);
}

}  // namespace interlace_test::relations_test
