// Apply records of the platform's functor combinators (Backwards, Reverse, Lift, Compose and the
// functor Product) and Bind of the functor Product (see Stitchwork/Functor/Bind/Class.hpp).
//
// Each record defines `ap` only (Bind of Product: `bind` and `join`); `then`, `before` and
// `liftF2` are the defaults, which map the left operand with the combinator's own Functor and go
// through that `ap`, so the wrapped types' `then`, `before` and `liftF2` are never reached.
#pragma once

#include <utility>

#include "Stitchwork/Functor/Bind/detail/Interfaces.hpp"
#include "platform/Functors/Backwards.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Functors/Product.hpp"
#include "platform/Hkt.hpp"
#include "platform/Functors/Lift.hpp"
#include "platform/Functors/Reverse.hpp"

namespace Stitchwork::Functor::Bind::Class {

// Backwards f: the value operand's effects run first, then the function operand's; each value
// becomes the function that applies its argument to it, and f's `ap` takes those on the left.
template <class F>
  requires IsApply<F>
struct Apply<platform::Backwards_<F>> : ApplyDefaults<Apply<platform::Backwards_<F>>, platform::Backwards_<F>> {
  template <class G, class A>
  static platform::Backwards<F, platform::ResultOf<G, A>> ap(const platform::Backwards<F, G>& ff,
                                                             const platform::Backwards<F, A>& fa) {
    const auto flipped = platform::Functor<F>::fmap([](const A& x) { return detail::applyTo(x); }, fa.forwards);
    return {Apply<F>::ap(flipped, ff.forwards)};
  }
};

// Reverse f: f's `ap`, the left operand's effects first.
template <class F>
  requires IsApply<F>
struct Apply<platform::Reverse_<F>> : ApplyDefaults<Apply<platform::Reverse_<F>>, platform::Reverse_<F>> {
  template <class A>
    requires ApplyDecidesAlone<F, platform::Ap<F, A>>
  static bool decidesAlone(const platform::Reverse<F, A>& fa) {
    return Apply<F>::decidesAlone(fa.getReverse);
  }

  template <class G, class A>
  static platform::Reverse<F, platform::ResultOf<G, A>> ap(const platform::Reverse<F, G>& ff,
                                                           const platform::Reverse<F, A>& fa) {
    return {Apply<F>::ap(ff.getReverse, fa.getReverse)};
  }
};

// Lift f: by the constructors of both operands; f's `ap` only for two `Other`s, f's fmap for one.
template <class F>
  requires IsApply<F>
struct Apply<platform::Lift_<F>> : ApplyDefaults<Apply<platform::Lift_<F>>, platform::Lift_<F>> {
  // An `Other` whose content decides alone in f decides the combination (a `Pure` right operand
  // is mapped into it, an `Other` one combined with it by f).
  template <class A>
    requires ApplyDecidesAlone<F, platform::Ap<F, A>>
  static bool decidesAlone(const platform::Lift<F, A>& x) {
    return !x.isPure() && Apply<F>::decidesAlone(x.fromOther());
  }

  template <class G, class A>
  static platform::Lift<F, platform::ResultOf<G, A>> ap(const platform::Lift<F, G>& ff, const platform::Lift<F, A>& fa) {
    if (ff.isPure()) {
      if (fa.isPure()) return platform::liftPure<F>(ff.fromPure()(fa.fromPure()));
      return platform::liftOther(platform::Functor<F>::fmap(ff.fromPure(), fa.fromOther()));
    }
    if (fa.isPure()) return platform::liftOther(platform::Functor<F>::fmap(detail::applyTo(fa.fromPure()), ff.fromOther()));
    return platform::liftOther(Apply<F>::ap(ff.fromOther(), fa.fromOther()));
  }
};

// Compose f g: g's `ap` mapped over the outer function structure with f's fmap, then f's `ap`
// (the outer effects combine left first, the inner containers by g at each combined position).
template <class F, class G>
  requires IsApply<F> && IsApply<G>
struct Apply<platform::Compose_<F, G>> : ApplyDefaults<Apply<platform::Compose_<F, G>>, platform::Compose_<F, G>> {
  template <class A>
    requires ApplyDecidesAlone<F, platform::Ap<F, platform::Ap<G, A>>>
  static bool decidesAlone(const platform::Compose<F, G, A>& fa) {
    return Apply<F>::decidesAlone(fa.getCompose);
  }

  template <class H, class A>
  static platform::Compose<F, G, platform::ResultOf<H, A>> ap(const platform::Compose<F, G, H>& ff,
                                                              const platform::Compose<F, G, A>& fa) {
    using GH = platform::Ap<G, H>;
    using GA = platform::Ap<G, A>;
    const auto applyInner = [](const GH& gh) { return [gh](const GA& ga) { return Apply<G>::ap(gh, ga); }; };
    return {Apply<F>::ap(platform::Functor<F>::fmap(applyInner, ff.getCompose), fa.getCompose)};
  }
};

// The functor Product of f and g: each side by its own record.
template <class F, class G>
  requires IsApply<F> && IsApply<G>
struct Apply<platform::functor::Product_<F, G>>
    : ApplyDefaults<Apply<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  template <class A>
    requires ApplyDecidesAlone<F, platform::Ap<F, A>> && ApplyDecidesAlone<G, platform::Ap<G, A>>
  static bool decidesAlone(const platform::functor::Product<F, G, A>& x) {
    return Apply<F>::decidesAlone(x.first) && Apply<G>::decidesAlone(x.second);
  }

  template <class H, class A>
  static platform::functor::Product<F, G, platform::ResultOf<H, A>> ap(const platform::functor::Product<F, G, H>& ff,
                                                                       const platform::functor::Product<F, G, A>& fa) {
    return {Apply<F>::ap(ff.first, fa.first), Apply<G>::ap(ff.second, fa.second)};
  }
};

// Each side binds with its own record and keeps only its own half of k's results.
template <class F, class G>
  requires IsBind<F> && IsBind<G>
struct Bind<platform::functor::Product_<F, G>>
    : BindDefaults<Bind<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  template <class A, class K>
  static platform::ResultOf<K, A> bind(const platform::functor::Product<F, G, A>& m, K k) {
    return {Bind<F>::bind(m.first, [k](const A& a) { return k(a).first; }),
            Bind<G>::bind(m.second, [k](const A& a) { return k(a).second; })};
  }
  template <class A>
  static platform::functor::Product<F, G, A> join(const platform::functor::Product<F, G, platform::functor::Product<F, G, A>>& mm) {
    using Inner = platform::functor::Product<F, G, A>;
    return {Bind<F>::bind(mm.first, [](const Inner& p) { return p.first; }),
            Bind<G>::bind(mm.second, [](const Inner& p) { return p.second; })};
  }
};

}  // namespace Stitchwork::Functor::Bind::Class
