// Accessors, predicates, per-side maps and the two-parameter operations of `These` under their
// own names.
//
// `bimapThese`, `mapHere`, `mapThere`, `bitraverseThese`, `swapThese`, `assocThese` and
// `unassocThese` are the `bimap`, `first`, `second`, `bitraverse`, `swap`, `assoc` and
// `unassoc` of the records in Davu/Duvar.hpp. The here part is the left part (This, These), the
// there part the right part (That, These). A map that leaves a value unchanged (`mapThis` of a
// That …) returns it as it is and calls no function; `mapThese` calls its function exactly once
// per These.
#pragma once

#include <utility>

#include "Davu/Duvar.hpp"

namespace Davu::Duvar::Combinators {

template <class F, class G, class A, class B>
auto bimapThese(F f, G g, const These<A, B>& t) {
  return platform::Bifunctor<These_<>>::bimap(std::move(f), std::move(g), t);
}

template <class F, class A, class B>
auto mapHere(F f, const These<A, B>& t) {
  return platform::Bifunctor<These_<>>::first(std::move(f), t);
}

template <class G, class A, class B>
auto mapThere(G g, const These<A, B>& t) {
  return platform::Bifunctor<These_<>>::second(std::move(g), t);
}

template <class ApTag = void, class F, class G, class A, class B>
auto bitraverseThese(F f, G g, const These<A, B>& t) {
  return platform::Bitraversable<These_<>>::template bitraverse<ApTag>(std::move(f), std::move(g), t);
}

template <class A, class B>
These<B, A> swapThese(const These<A, B>& t) {
  return platform::Swap<These_<>>::swap(t);
}

template <class A, class B, class C>
These<A, These<B, C>> assocThese(const These<These<A, B>, C>& t) {
  return platform::Assoc<These_<>>::assoc(t);
}

template <class A, class B, class C>
These<These<A, B>, C> unassocThese(const These<A, These<B, C>>& t) {
  return platform::Assoc<These_<>>::unassoc(t);
}

// The here part of a This or a These.
template <class A, class B>
platform::Maybe<A> justHere(const These<A, B>& t) {
  return t.index() != 1 ? platform::Maybe<A>(t.here()) : platform::Nothing;
}

// The there part of a That or a These.
template <class A, class B>
platform::Maybe<B> justThere(const These<A, B>& t) {
  return t.index() != 0 ? platform::Maybe<B>(t.there()) : platform::Nothing;
}

template <class A, class B>
platform::Maybe<A> justThis(const These<A, B>& t) {
  return t.index() == 0 ? platform::Maybe<A>(t.here()) : platform::Nothing;
}

template <class A, class B>
platform::Maybe<B> justThat(const These<A, B>& t) {
  return t.index() == 1 ? platform::Maybe<B>(t.there()) : platform::Nothing;
}

template <class A, class B>
platform::Maybe<std::pair<A, B>> justThese(const These<A, B>& t) {
  return t.index() == 2 ? platform::Maybe<std::pair<A, B>>(std::pair<A, B>(t.here(), t.there())) : platform::Nothing;
}

// The `cat…` functions pick out the values of the `just…` of the same name, in order, on demand.
template <class A, class B>
platform::List<A> catHere(const platform::List<These<A, B>>& xs) {
  return platform::mapMaybe(justHere<A, B>, xs);
}

template <class A, class B>
platform::List<B> catThere(const platform::List<These<A, B>>& xs) {
  return platform::mapMaybe(justThere<A, B>, xs);
}

template <class A, class B>
platform::List<A> catThis(const platform::List<These<A, B>>& xs) {
  return platform::mapMaybe(justThis<A, B>, xs);
}

template <class A, class B>
platform::List<B> catThat(const platform::List<These<A, B>>& xs) {
  return platform::mapMaybe(justThat<A, B>, xs);
}

template <class A, class B>
platform::List<std::pair<A, B>> catThese(const platform::List<These<A, B>>& xs) {
  return platform::mapMaybe(justThese<A, B>, xs);
}

template <class A, class B>
bool hasHere(const These<A, B>& t) {
  return t.index() != 1;
}

template <class A, class B>
bool hasThere(const These<A, B>& t) {
  return t.index() != 0;
}

template <class A, class B>
bool isThis(const These<A, B>& t) {
  return t.index() == 0;
}

template <class A, class B>
bool isThat(const These<A, B>& t) {
  return t.index() == 1;
}

template <class A, class B>
bool isThese(const These<A, B>& t) {
  return t.index() == 2;
}

// This (f(a)) of a This; any other value as it is.
template <class F, class A, class B>
These<A, B> mapThis(F f, const These<A, B>& t) {
  if (t.index() != 0) return t;
  return These<A, B>::this_(f(t.here()));
}

// That (g(b)) of a That; any other value as it is.
template <class G, class A, class B>
These<A, B> mapThat(G g, const These<A, B>& t) {
  if (t.index() != 1) return t;
  return These<A, B>::that(g(t.there()));
}

// These of the two components of f((a, b)) of a These, f called once; any other value as it is.
template <class F, class A, class B>
These<A, B> mapThese(F f, const These<A, B>& t) {
  if (t.index() != 2) return t;
  std::pair<A, B> p = f(std::pair<A, B>(t.here(), t.there()));
  return These<A, B>(std::move(p.first), std::move(p.second));
}

}  // namespace Davu::Duvar::Combinators
