// Stitchwork.Functor.Apply: operators derived from an Apply record (Bind/Class.hpp), which it
// re-exports.
//
// | name        | host   | meaning                                                            |
// |-------------|--------|--------------------------------------------------------------------|
// | `apFlipped` | <..>   | the functions on the right; the left operand's effects still first |
// | `liftF3`    | liftF3 | three values combined, through `fmap` and `ap` (not `liftF2`)      |
//
// Also re-exported: `gliftF2`, `gliftF3` (through a type's generic representation).
#pragma once

#include <utility>

#include "Stitchwork/Functor/Bind/Class.hpp"

namespace Stitchwork::Functor::Apply {

using Bind::Class::Apply;
using Bind::Class::ApplyDefaults;
using Bind::Class::IsApply;
using Bind::Class::gliftF2;
using Bind::Class::gliftF3;

// `liftF2` of (x, g) -> g x over the values, then the functions.
template <class Tag = void, class FA, class FF>
auto apFlipped(const FA& fa, const FF& ff) {
  using T = platform::GivenOrTagOf<Tag, FA>;
  return Apply<T>::liftF2([](const auto& x, const auto& g) { return g(x); }, fa, ff);
}

template <class Tag = void, class F, class FA, class FB, class FC>
auto liftF3(F f, const FA& fa, const FB& fb, const FC& fc) {
  using T = platform::GivenOrTagOf<Tag, FA>;
  using A = platform::Arg<T, FA>;
  using B = platform::Arg<T, FB>;
  using C = platform::Arg<T, FC>;
  const auto curried = [f](const A& a) {
    return [f, a](const B& b) { return [f, a, b](const C& c) { return f(a, b, c); }; };
  };
  return Apply<T>::ap(Apply<T>::ap(platform::Functor<T>::fmap(curried, fa), fb), fc);
}

}  // namespace Stitchwork::Functor::Apply
