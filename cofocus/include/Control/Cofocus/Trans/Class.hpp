// Comonad transformers: `lower` drops a transformer's layer and gives the inner comonad's value.
//
// The interface has one method and no record: `ComonadTrans<T>` is a trait with the one static
// function `lower`, specialised for each transformer tag T over its inner comonad
// (`IdentityT_<W>` here; `EnvT_<E, W>`, `StoreT_<S, W>` and `TracedT_<M, W>` in their modules).
// The free `lower(x)` finds the trait from x's tag; a traced value names its inner comonad's
// tag, so it is lowered as `lower<TracedT_<M, W>>(t)`.
#pragma once

#include <utility>

#include "Control/Cofocus.hpp"
#include "platform/Hkt.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Control::Cofocus::Trans::Class {

template <class T>
struct ComonadTrans;

template <class T>
concept IsComonadTrans = requires { sizeof(ComonadTrans<T>); };

template <class Tag = void, class TWA>
auto lower(const TWA& x) {
  return ComonadTrans<platform::GivenOrTagOf<Tag, TWA>>::lower(x);
}

// The wrapped value itself.
template <class W>
  requires IsComonad<W>
struct ComonadTrans<platform::IdentityT_<W>> {
  template <class A>
  static platform::Ap<W, A> lower(const platform::IdentityT<W, A>& x) {
    return x.runIdentityT;
  }
};

}  // namespace Control::Cofocus::Trans::Class
