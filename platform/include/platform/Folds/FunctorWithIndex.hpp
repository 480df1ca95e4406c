// Mapping with positions: the interface record `FunctorWithIndex<Tag>`.
//
// Superclass: `Functor` (`Functor<Tag>`). The member alias `Index` names the index type. Slot:
// `imap(f, fa)`, the map that calls `f(index, element)`, the index first.
//
// Records here: List_ and NonEmpty_ (the position from 0, as an Int; the list is mapped on
// demand, like its `fmap`), Maybe_ and Identity_ (the unit index) and Proxy_ (the index `Void`:
// there is no element, so the function is never called). Functions index by their argument
// (Function.hpp), zip lists by position (ZipList.hpp).
#pragma once

#include <utility>

#include "platform/Interfaces/Functor.hpp"
#include "platform/Identity.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Proxy.hpp"
#include "platform/Unit.hpp"
#include "platform/Void.hpp"

namespace platform {

template <class Tag>
struct FunctorWithIndex;

template <class Tag>
concept IsFunctorWithIndex = requires { sizeof(FunctorWithIndex<Tag>); };

template <class F, class FA>
  requires IsFunctorWithIndex<TagOf<FA>>
auto imap(F f, const FA& fa) {
  return FunctorWithIndex<TagOf<FA>>::imap(std::move(f), fa);
}

namespace detail {

// The elements of xs mapped with f(position, element), positions counted from `first`.
template <class F, class A>
List<ResultOf<F, Int, A>> imapListFrom(const F& f, Int first, const List<A>& xs) {
  using B = ResultOf<F, Int, A>;
  if (xs.null()) return List<B>();
  return List<B>::cons(f(first, xs.head()), Lazy<List<B>>::defer([f, first, rest = xs.lazyTail()] {
                         return imapListFrom(f, wrapAdd(first, 1), rest.force());
                       }));
}

}  // namespace detail

template <>
struct FunctorWithIndex<List_> {
  using Functor = platform::Functor<List_>;
  using Index = Int;

  template <class F, class A>
  static List<ResultOf<F, Int, A>> imap(F f, const List<A>& xs) {
    return detail::imapListFrom(f, 0, xs);
  }
};

template <>
struct FunctorWithIndex<NonEmpty_> {
  using Functor = platform::Functor<NonEmpty_>;
  using Index = Int;

  template <class F, class A>
  static NonEmpty<ResultOf<F, Int, A>> imap(F f, const NonEmpty<A>& xs) {
    auto head = f(Int{0}, xs.head);
    return {std::move(head), detail::imapListFrom(f, 1, xs.tail)};
  }
};

template <>
struct FunctorWithIndex<Maybe_> {
  using Functor = platform::Functor<Maybe_>;
  using Index = Unit;

  template <class F, class A>
  static Maybe<ResultOf<F, Unit, A>> imap(F f, const Maybe<A>& m) {
    if (!m) return Nothing;
    return f(unit, *m);
  }
};

template <>
struct FunctorWithIndex<Identity_> {
  using Functor = platform::Functor<Identity_>;
  using Index = Unit;

  template <class F, class A>
  static Identity<ResultOf<F, Unit, A>> imap(F f, const Identity<A>& x) {
    return {f(unit, x.runIdentity)};
  }
};

template <>
struct FunctorWithIndex<Proxy_> {
  using Functor = platform::Functor<Proxy_>;
  using Index = Void;

  template <class F, class A>
  static Proxy<ResultOf<F, Void, A>> imap(F, Proxy<A>) {
    return {};
  }
};

}  // namespace platform
