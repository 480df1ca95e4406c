// Zip lists: `ZipList<A>` wraps a list (field `getZipList`) whose applicative combines the
// elements position by position instead of every one with every one.
//
// Equality and ordering are the list's; printed as "ZipList {getZipList = [1,2,3]}".
//
// Records here, for `ZipList_`:
// - Functor and Traversable: the list's, rewrapped;
// - Foldable: `foldMap`, `foldr`, `toList` and `null` are the list's; the other slots are the
//   defaults, as the host derives them (`maximum` keeps the first of equal maxima, an empty zip
//   list raises "maximum: empty structure", "foldr1: empty structure" …);
// - Applicative: `pure(a)` repeats a without end; `liftA2(f, xs, ys)` zips with f and is as
//   long as the shorter operand, built on demand (`ap`, `then` and `before` alike);
// - FunctorWithIndex, FoldableWithIndex and TraversableWithIndex: the list's, positions from 0.
#pragma once

#include <compare>
#include <tuple>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/FoldableWithIndex.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"

namespace platform {

template <class A>
struct ZipList {
  using value_type = A;
  List<A> getZipList;
  friend bool operator==(const ZipList&, const ZipList&) = default;
  friend auto operator<=>(const ZipList&, const ZipList&) = default;
};

struct ZipList_ {
  template <class A>
  using apply = ZipList<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class A>
struct TagOfImpl<ZipList<A>> {
  using type = ZipList_;
};

template <class A>
struct Declaration<ZipList<A>> {
  static constexpr TypeName type{"platform", "platform.ZipList", "ZipList"};
  using Parameters = TypeList<A>;
  static constexpr bool newtype = true;
  static constexpr Instance instances = Instance::Eq | Instance::Ord | Instance::Show;
  static constexpr auto constructors =
      std::tuple{record<ZipList<A>>("ZipList", field("getZipList", &ZipList<A>::getZipList))};
};

template <>
struct Functor<ZipList_> : FunctorDefaults<Functor<ZipList_>> {
  template <class F, class A>
  static ZipList<ResultOf<F, A>> fmap(F f, const ZipList<A>& xs) {
    return {Functor<List_>::fmap(std::move(f), xs.getZipList)};
  }
};

template <>
struct Applicative<ZipList_> : ApplicativeDefaults<Applicative<ZipList_>, ZipList_> {
  template <class A>
  static ZipList<A> pure(A a) {
    return {repeat(std::move(a))};
  }
  template <class F, class A, class B>
  static ZipList<ResultOf<F, A, B>> liftA2(F f, const ZipList<A>& xs, const ZipList<B>& ys) {
    return {zipWith(std::move(f), xs.getZipList, ys.getZipList)};
  }
};

template <>
struct Foldable<ZipList_> : FoldableDefaults<Foldable<ZipList_>> {
  template <class F, class A>
  static auto foldMap(F f, const ZipList<A>& xs) {
    return Foldable<List_>::foldMap(std::move(f), xs.getZipList);
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const ZipList<A>& xs) {
    return Foldable<List_>::foldr(std::move(f), std::move(z), xs.getZipList);
  }
  template <class A>
  static List<A> toList(const ZipList<A>& xs) {
    return xs.getZipList;
  }
  template <class A>
  static bool null(const ZipList<A>& xs) {
    return xs.getZipList.null();
  }
};

template <>
struct Traversable<ZipList_> : TraversableDefaults<Traversable<ZipList_>, ZipList_> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const ZipList<A>& xs) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    using B = Arg<T, ResultOf<F, A>>;
    return platform::Functor<T>::fmap([](const List<B>& ys) { return ZipList<B>{ys}; },
                                      Traversable<List_>::traverse<T>(std::move(f), xs.getZipList));
  }
};

template <>
struct FunctorWithIndex<ZipList_> {
  using Functor = platform::Functor<ZipList_>;
  using Index = Int;

  template <class F, class A>
  static ZipList<ResultOf<F, Int, A>> imap(F f, const ZipList<A>& xs) {
    return {FunctorWithIndex<List_>::imap(std::move(f), xs.getZipList)};
  }
};

template <>
struct FoldableWithIndex<ZipList_> : detail::IndexedFoldsOfList<FoldableWithIndex<ZipList_>> {
  using Foldable = platform::Foldable<ZipList_>;

  template <class A>
  static const List<A>& elements(const ZipList<A>& xs) {
    return xs.getZipList;
  }
};

template <>
struct TraversableWithIndex<ZipList_> : detail::SequencedIndexedMap<ZipList_> {};

}  // namespace platform
