// The interfaces' defaults and operators, and every record's methods against a model.
#include "Sievable.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Models.hpp"

namespace sievable_test::interfaces_test {

// Lists under tags whose Filterable records define only one of mapMaybe and catMaybes, and
// whose other filtering records are all defaults.
struct OnlyCatMaybes_ {
  // The tag applies to the same List<A> as platform::List_, so AsList can build and read its
  // containers. The distinct tag type is what selects the records specialised below.
  template <class A>
  using apply = List<A>;
  // Goes the other way from apply: from a container type such as List<int> back to its element
  // type int.
  template <class FA>
  using arg = typename FA::value_type;
};
struct OnlyMapMaybe_ {
  template <class A>
  using apply = List<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

}  // namespace sievable_test::interfaces_test

namespace platform {
// The container is an ordinary List, so the functor and traversal records are taken from List_ by
// inheritance; just the filtering records differ between the tags.
template <>
struct Functor<sievable_test::interfaces_test::OnlyCatMaybes_> : Functor<List_> {};
template <>
struct Traversable<sievable_test::interfaces_test::OnlyCatMaybes_> : Traversable<List_> {};
// The indexed records are given to OnlyCatMaybes_ alone, which is why OnlyMapMaybe_ has no line in
// the indexed property below.
template <>
struct FunctorWithIndex<sievable_test::interfaces_test::OnlyCatMaybes_> : FunctorWithIndex<List_> {};
template <>
struct TraversableWithIndex<sievable_test::interfaces_test::OnlyCatMaybes_> : TraversableWithIndex<List_> {};
template <>
struct Functor<sievable_test::interfaces_test::OnlyMapMaybe_> : Functor<List_> {};
template <>
struct Traversable<sievable_test::interfaces_test::OnlyMapMaybe_> : Traversable<List_> {};
}  // namespace platform

// The record passes itself to FilterableDefaults, so the inherited filter and mapMaybe can be
// built on the catMaybes defined here.
template <>
struct Sievable::Filterable<sievable_test::interfaces_test::OnlyCatMaybes_>
    : FilterableDefaults<Filterable<sievable_test::interfaces_test::OnlyCatMaybes_>, sievable_test::interfaces_test::OnlyCatMaybes_> {
  template <class A>
  static platform::List<A> catMaybes(const platform::List<platform::Maybe<A>>& xs) {
    // The platform:: qualifier matters: inside this record a plain catMaybes would name the member
    // itself and recurse without end.
    return platform::catMaybes(xs);
  }
};
// The empty body leaves wither, witherM, filterA and witherMap to the defaults, which is what the
// property wants to exercise.
template <>
struct Sievable::Sievable<sievable_test::interfaces_test::OnlyCatMaybes_>
    : SievableDefaults<Sievable<sievable_test::interfaces_test::OnlyCatMaybes_>, sievable_test::interfaces_test::OnlyCatMaybes_> {};
// Index is the type of the position handed to the element function first. The defaults cannot know
// it, so the record names it.
template <>
struct Sievable::FilterableWithIndex<sievable_test::interfaces_test::OnlyCatMaybes_>
    : FilterableWithIndexDefaults<FilterableWithIndex<sievable_test::interfaces_test::OnlyCatMaybes_>,
                                  sievable_test::interfaces_test::OnlyCatMaybes_> {
  using Index = platform::Int;
};
template <>
struct Sievable::SievableWithIndex<sievable_test::interfaces_test::OnlyCatMaybes_>
    : SievableWithIndexDefaults<SievableWithIndex<sievable_test::interfaces_test::OnlyCatMaybes_>,
                                sievable_test::interfaces_test::OnlyCatMaybes_> {
  using Index = platform::Int;
};

// The mirror image of the record above: mapMaybe is given, while filter and catMaybes come from
// the defaults.
template <>
struct Sievable::Filterable<sievable_test::interfaces_test::OnlyMapMaybe_>
    : FilterableDefaults<Filterable<sievable_test::interfaces_test::OnlyMapMaybe_>, sievable_test::interfaces_test::OnlyMapMaybe_> {
  // The return type is deduced because the result's element type depends on what g returns, not on
  // A.
  template <class G, class A>
  static auto mapMaybe(G g, const platform::List<A>& xs) {
    return platform::mapMaybe(std::move(g), xs);
  }
};
template <>
struct Sievable::Sievable<sievable_test::interfaces_test::OnlyMapMaybe_>
    : SievableDefaults<Sievable<sievable_test::interfaces_test::OnlyMapMaybe_>, sievable_test::interfaces_test::OnlyMapMaybe_> {};

namespace sievable_test::interfaces_test {

RC_GTEST_PROP(FilteringRecords, AgreeWithTheModel, (const std::vector<int>& elements)) {
  // The first two checks run records made of defaults over plain lists; the List_ check then holds
  // the library's own record to the same model.
  checkAgainstModel<OnlyCatMaybes_, AsList>(elements);
  checkAgainstModel<OnlyMapMaybe_, AsList>(elements);
  checkAgainstModel<platform::List_, AsList>(elements);
  checkAgainstModel<platform::ZipList_, AsZipList>(elements);
  // Maybe and Either hold at most one element, so the model is cut to match: {5, 6} becomes {5}.
  // Taking the minimum keeps the end iterator in range when the vector is empty.
  const std::vector<int> first(elements.begin(), elements.begin() + std::min<std::size_t>(elements.size(), 1));
  checkAgainstModel<platform::Maybe_, AsMaybe>(first);
  checkAgainstModel<platform::Either_<std::string>, AsEither>(first);
  checkAgainstModel<platform::Compose_<platform::List_, platform::List_>, AsComposedLists>(elements);
  checkAgainstModel<platform::functor::Sum_<platform::List_, platform::ZipList_>, AsFunctorSum>(elements);
  checkAgainstModel<platform::Product1_<platform::Rec1_<platform::List_>, platform::Rec1_<platform::List_>>, AsGenericProduct>(
      elements);
  checkAgainstModel<platform::Seq_, AsSeq>(elements);
  checkAgainstModel<platform::IdentityT_<platform::List_>, AsIdentityT>(elements);
  // Backwards is expected to log from front to back, while AsReverse expects the log from back to
  // front. The kept elements are compared in list order for both.
  checkAgainstModel<platform::Backwards_<platform::List_>, AsBackwards>(elements);
  checkAgainstModel<platform::Reverse_<platform::List_>, AsReverse>(elements);
  checkAgainstModel<platform::functor::Product_<platform::List_, platform::ZipList_>, AsFunctorProduct>(elements);
}

RC_GTEST_PROP(IndexedFilteringRecords, PassEachElementsPosition, (const std::vector<int>& elements)) {
  checkIndexedAgainstModel<OnlyCatMaybes_, AsList>(elements);
  checkIndexedAgainstModel<platform::List_, AsList>(elements);
  checkIndexedAgainstModel<platform::ZipList_, AsZipList>(elements);
  checkIndexedAgainstModel<platform::Seq_, AsSeq>(elements);
  checkIndexedAgainstModel<platform::IdentityT_<platform::List_>, AsIdentityT>(elements);
  checkIndexedAgainstModel<platform::Backwards_<platform::List_>, AsBackwards>(elements);
  checkIndexedAgainstModel<platform::Reverse_<platform::List_>, AsReverse>(elements);
}

TEST(FilteringOperators, AreMapMaybeAndWitherWithTheirArgumentsReordered) {
  const List<int> xs{1, 2, 3, 4};
  const auto halveEven = [](int x) { return x % 2 == 0 ? Maybe<int>(x / 2) : Nothing; };
  const std::vector<int> halves{1, 2};
  EXPECT_EQ(platform::toVector(Sievable::fmapMaybe(halveEven, xs)), halves);
  EXPECT_EQ(platform::toVector(Sievable::flippedFmapMaybe(xs, halveEven)), halves);
  // Each element is logged before it is known whether it stays, so the dropped 1 and 3 appear in
  // the log too.
  const auto logHalves = [&](int x) { return Logged<Maybe<int>>{std::to_string(x), halveEven(x)}; };
  EXPECT_EQ(Sievable::forMaybe(xs, logHalves), Sievable::wither(logHalves, xs));
  // Here the effect is named explicitly, while the calls above leave it to be worked out from the
  // function's return type.
  EXPECT_EQ(Sievable::forMaybe<Writer_>(xs, logHalves).first, "1234");
}

}  // namespace sievable_test::interfaces_test
