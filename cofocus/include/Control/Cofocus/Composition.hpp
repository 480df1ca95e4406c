// Types that stand for the composition of two functors: `Composition<O>` moves between a value
// of a composite type (O a two-tag template, `Ap<O<F, G>, X>`) and the nested `Ap<F, Ap<G, X>>`.
//
// `Composition<O>` is keyed by the composite's tag template. Slots, in order:
//
// | slot        | host      | meaning                                    |
// |-------------|-----------|--------------------------------------------|
// | `decompose` | decompose | the nested value inside a composite value   |
// | `compose`   | compose   | the composite value wrapping a nested value |
//
// Record here: the platform's `Compose` (`Composition<platform::Compose_>`), whose field is the
// nested value itself, so both conversions only move it (`compose<F, G>(x)` names the tags the
// nested value's type does not give).
#pragma once

#include <utility>

#include "platform/Functors/Compose.hpp"
#include "platform/Hkt.hpp"

namespace Control::Cofocus::Composition {

template <template <class, class> class O>
struct Composition;

template <>
struct Composition<platform::Compose_> {
  template <class F, class G, class X>
  static platform::Ap<F, platform::Ap<G, X>> decompose(platform::Compose<F, G, X> x) {
    return std::move(x.getCompose);
  }
  template <class F, class G, class X>
  static platform::Compose<F, G, X> compose(platform::Ap<F, platform::Ap<G, X>> x) {
    return {std::move(x)};
  }
};

template <class F, class G, class X>
platform::Ap<F, platform::Ap<G, X>> decompose(platform::Compose<F, G, X> x) {
  return Composition<platform::Compose_>::decompose(std::move(x));
}

template <class F, class G, class FGX>
auto compose(FGX x) {
  using X = platform::Arg<G, platform::Arg<F, FGX>>;
  return Composition<platform::Compose_>::compose<F, G, X>(std::move(x));
}

}  // namespace Control::Cofocus::Composition
