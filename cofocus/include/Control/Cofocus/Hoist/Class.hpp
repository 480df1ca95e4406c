// Replacing a transformer's inner comonad: `cohoist(l, x)` gives x with its inner w-structure
// replaced by `l` of it, everything else unchanged.
//
// The interface has one method and no record: `ComonadHoist<T>` is a trait with the one static
// function `cohoist`, specialised for each transformer tag T over its inner comonad W
// (`IdentityT_<W>` here, the other transformers in their modules). `l` is a generic callable:
// a transformation from W-structures to V-structures that works for every element type. The
// new inner comonad V is the tag of what `l` returns, or is given first (`cohoist<T, V>`) where
// that type names another tag. The free `cohoist(l, x)` finds the trait from x's tag; a traced
// value is hoisted as `cohoist<TracedT_<M, W>>(l, t)`.
#pragma once

#include <utility>

#include "Control/Cofocus.hpp"
#include "platform/Hkt.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Control::Cofocus::Hoist::Class {

template <class T>
struct ComonadHoist;

template <class T>
concept IsComonadHoist = requires { sizeof(ComonadHoist<T>); };

template <class Tag = void, class V = void, class L, class TWA>
auto cohoist(L l, const TWA& x) {
  return ComonadHoist<platform::GivenOrTagOf<Tag, TWA>>::template cohoist<V>(std::move(l), x);
}

template <class W>
struct ComonadHoist<platform::IdentityT_<W>> {
  template <class V = void, class L, class A>
  static auto cohoist(L l, const platform::IdentityT<W, A>& x) {
    auto inner = l(x.runIdentityT);
    return platform::IdentityT<platform::GivenOrTagOf<V, decltype(inner)>, A>{std::move(inner)};
  }
};

}  // namespace Control::Cofocus::Hoist::Class
