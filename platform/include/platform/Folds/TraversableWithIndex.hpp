// Traversing with positions: the interface record `TraversableWithIndex<Tag>`.
//
// Superclasses: `FunctorWithIndex`, `FoldableWithIndex` and `Traversable` of the same tag; the
// member alias `Index` names the index type. Slot: `itraverse<ApTag>(f, t)` calls
// f(index, element) on the elements in the order of `traverse`, and combines the effects as
// `traverse` does in the applicative ApTag (by default the tag of f's result type). It stops
// where `traverse` stops: after an effect that decides the combination alone (`decidesAlone`:
// Nothing, Left), f is not called on the remaining elements.
//
// `itraverseListOff<ApTag>(start, f, xs)` is the list traversal with positions counted from
// `start`: f(start, x0), f(start + 1, x1) … in list order, combined and stopped as `traverse`
// does; the list's own `itraverse` is it from 0.
//
// Records here: List_ and NonEmpty_ (positions from 0), Maybe_ and Identity_ (the unit index)
// and Proxy_ (the index `Void`; f is never called). Zip lists have theirs in ZipList.hpp.
#pragma once

#include <utility>

#include "platform/Folds/FoldableWithIndex.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Folds/Traversable.hpp"

namespace platform {

template <class Tag>
struct TraversableWithIndex;

template <class Tag>
concept IsTraversableWithIndex = requires { sizeof(TraversableWithIndex<Tag>); };

template <class ApTag = void, class F, class TA>
  requires IsTraversableWithIndex<TagOf<TA>>
auto itraverse(F f, const TA& t) {
  return TraversableWithIndex<TagOf<TA>>::template itraverse<ApTag>(std::move(f), t);
}

namespace detail {

// A record whose `itraverse` sequences the structure mapped with `imap`: the traversal of the
// effects f(i, x). For the structures that use it, `imap` maps every element after the first
// on demand (a list one cell per demand), so f runs on an element only when the traversal
// reaches it, and not at all after an effect that decides alone.
template <class Tag>
struct SequencedIndexedMap {
  using FunctorWithIndex = platform::FunctorWithIndex<Tag>;
  using FoldableWithIndex = platform::FoldableWithIndex<Tag>;
  using Traversable = platform::Traversable<Tag>;
  using Index = typename FunctorWithIndex::Index;

  template <class ApTag = void, class F, class TA>
  static auto itraverse(F f, const TA& t) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, Index, ElementOf<TA>>>;
    return Traversable::template sequenceA<T>(FunctorWithIndex::imap(std::move(f), t));
  }
};

}  // namespace detail

// The list's traversal of the effects f(start + i, xi). The indexed list maps each element after
// the first on demand, so f runs on an element only when the traversal reaches it.
template <class ApTag = void, class F, class A>
auto itraverseListOff(Int start, F f, const List<A>& xs) {
  using T = GivenOrTagOf<ApTag, ResultOf<F, Int, A>>;
  return Traversable<List_>::sequenceA<T>(detail::imapListFrom(f, start, xs));
}

template <>
struct TraversableWithIndex<List_> {
  using FunctorWithIndex = platform::FunctorWithIndex<List_>;
  using FoldableWithIndex = platform::FoldableWithIndex<List_>;
  using Traversable = platform::Traversable<List_>;
  using Index = Int;

  template <class ApTag = void, class F, class A>
  static auto itraverse(F f, const List<A>& xs) {
    return itraverseListOff<ApTag>(0, std::move(f), xs);
  }
};

// The list's traversal of all the elements, rebuilt as a non-empty list (the non-empty `imap`
// maps the tail's first element at once, so sequencing it would call f once too often).
template <>
struct TraversableWithIndex<NonEmpty_> {
  using FunctorWithIndex = platform::FunctorWithIndex<NonEmpty_>;
  using FoldableWithIndex = platform::FoldableWithIndex<NonEmpty_>;
  using Traversable = platform::Traversable<NonEmpty_>;
  using Index = Int;

  template <class ApTag = void, class F, class A>
  static auto itraverse(F f, const NonEmpty<A>& xs) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, Int, A>>;
    using B = Arg<T, ResultOf<F, Int, A>>;
    return platform::Functor<T>::fmap([](const List<B>& ys) { return NonEmpty<B>{ys.head(), ys.tail()}; },
                                      TraversableWithIndex<List_>::itraverse<T>(std::move(f), toList(xs)));
  }
};

template <>
struct TraversableWithIndex<Maybe_> : detail::SequencedIndexedMap<Maybe_> {};

template <>
struct TraversableWithIndex<Identity_> : detail::SequencedIndexedMap<Identity_> {};

template <>
struct TraversableWithIndex<Proxy_> : detail::SequencedIndexedMap<Proxy_> {};

}  // namespace platform
