// Reading and replacing through a lens.
//
// A lens on a field of type A inside a value of type S is a callable `lens(g, s)`: it calls
// `g` once with the field's value, `g` returns the field's new value inside some functor F,
// and the lens maps, with F's `fmap`, the function that rebuilds `s` around a new value over
// that result, returning an F-wrapped S. The functor is the one named by g's result type
// (`TagOf`), so one lens serves every functor. `view`, `set` and `over` are the lens run in the
// constant functor (`Const`) and in the identity functor (`Identity`).
#pragma once

#include <type_traits>
#include <utility>

#include "platform/Functors/Const.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Identity.hpp"

namespace platform {

// The field's value.
template <class Lens, class S>
auto view(const Lens& lens, const S& s) {
  return lens([](const auto& a) { return Const<std::decay_t<decltype(a)>, std::decay_t<decltype(a)>>{a}; }, s)
      .getConst;
}

// `s` with the field replaced by `b`.
template <class Lens, class B, class S>
S set(const Lens& lens, const B& b, const S& s) {
  return lens([&b](const auto& a) { return Identity<std::decay_t<decltype(a)>>{b}; }, s).runIdentity;
}

// `s` with the field replaced by `f` of its value.
template <class Lens, class F, class S>
S over(const Lens& lens, F&& f, const S& s) {
  return lens([&f](const auto& a) { return Identity<std::decay_t<decltype(a)>>{f(a)}; }, s).runIdentity;
}

}  // namespace platform
