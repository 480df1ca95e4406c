// Apply and Bind records of compile-time actions (`Action_<I>`, so `Q` is `Action_<Quasi>`; see
// Stitchwork/Functor/Bind/Class.hpp): `ap` runs the function action, then the value action;
// `then`, `before` and `liftF2` map the first action and go through `ap` (the defaults), so the
// first action always runs first. `join` runs the outer action, then the one it returned (the
// bind with the identity, the default).
#pragma once

#include "Stitchwork/Functor/Bind/detail/Interfaces.hpp"
#include "platform/TH/ActionMonad.hpp"
#include "platform/TH/Quasi.hpp"

namespace Stitchwork::Functor::Bind::Class {

template <class I>
struct Apply<platform::th::Action_<I>> : ApplyDefaults<Apply<platform::th::Action_<I>>, platform::th::Action_<I>> {
  template <class FF, class FA>
  static auto ap(const FF& functions, const FA& values) {
    return platform::Applicative<platform::th::Action_<I>>::ap(functions, values);
  }
};

template <class I>
struct Bind<platform::th::Action_<I>> : BindDefaults<Bind<platform::th::Action_<I>>, platform::th::Action_<I>> {
  template <class MA, class K>
  static auto bind(const MA& m, K k) {
    return platform::Monad<platform::th::Action_<I>>::bind(m, std::move(k));
  }
};

}  // namespace Stitchwork::Functor::Bind::Class
