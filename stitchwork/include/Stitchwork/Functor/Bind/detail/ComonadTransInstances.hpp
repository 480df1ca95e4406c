// Apply records of the comonad transformers EnvT, StoreT and TracedT over an Apply W, and of
// co-Kleisli arrows (see Stitchwork/Functor/Bind/Class.hpp).
//
// Every slot is given: the inner values combine only through W's `ap`, after the left operand's
// values are mapped with W's fmap, so W's `then`, `before` and `liftF2` are never reached.
// Environments and positions combine with `<>`, the left operand's on the left; traces are not
// combined (both sides are read at the same trace).
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "Control/Cofocus.hpp"
#include "Control/Cofocus/Trans/Env.hpp"
#include "Control/Cofocus/Trans/Store.hpp"
#include "Control/Cofocus/Trans/Traced.hpp"
#include "Stitchwork/Functor/Bind/detail/Interfaces.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Functors/Function.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/SharedFunction.hpp"

namespace Stitchwork::Functor::Bind::Class {

namespace detail {

// W's `ap` of (the left values mapped by `toFunction`) and the right values.
template <class W, class ToFunction, class WA, class WB>
auto apThrough(ToFunction toFunction, const WA& left, const WB& right) {
  return Apply<W>::ap(platform::Functor<W>::fmap(std::move(toFunction), left), right);
}

// For W-structures of functions from positions P: each function f of the left is first mapped
// to the function from p to `step(f, p)`, a reader of the right's value at p (deferred, so a
// step that drops it never calls the right's function); then into the function that takes the
// right's function g and gives, at p, that reader applied to g at p. W's `ap` pairs them.
template <class W, class P, class A, class B, class Step>
auto pointwise(Step step, const platform::Ap<W, std::function<A(P)>>& left, const platform::Ap<W, std::function<B(P)>>& right) {
  using Reader = std::invoke_result_t<const Step&, const std::function<A(P)>&, const P&>;
  using Stepped = std::function<Reader(P)>;
  using C = std::invoke_result_t<const Reader&, const platform::Lazy<B>&>;
  const auto stepped = [step = std::move(step)](const std::function<A(P)>& f) {
    return Stepped(platform::shareFunction([step, f](const P& p) { return step(f, p); }));
  };
  const auto readTogether = [](const Stepped& mf) {
    return [mf](const std::function<B(P)>& g) {
      return std::function<C(P)>(platform::shareFunction([mf, g](const P& p) {
        return mf(p)(platform::Lazy<B>::defer([g, p] { return g(p); }));
      }));
    };
  };
  return Apply<W>::ap(platform::Functor<W>::fmap(readTogether, platform::Functor<W>::fmap(stepped, left)), right);
}

// The steps of `ap`, `then`, `before` and `liftF2` at a position p: f at p applied to the right's
// value; the right's value (f not called); f at p (the right's value not demanded); h of both.
struct ApAt {
  template <class F, class P>
  auto operator()(const F& f, const P& p) const {
    return [fp = f(p)](const auto& y) { return fp(y.force()); };
  }
};
struct ThenAt {
  template <class F, class P>
  auto operator()(const F&, const P&) const {
    return [](const auto& y) { return y.force(); };
  }
};
struct BeforeAt {
  template <class F, class P>
  auto operator()(const F& f, const P& p) const {
    return [fp = f(p)](const auto&) { return fp; };
  }
};
template <class H>
struct LiftAt {
  H h;
  template <class F, class P>
  auto operator()(const F& f, const P& p) const {
    return [h = h, fp = f(p)](const auto& y) { return h(fp, y.force()); };
  }
};

// h curried on its first argument.
template <class H, class B>
auto curriedFirst(H h) {
  return [h = std::move(h)](const auto& a) { return [h, a](const B& b) { return h(a, b); }; };
}

}  // namespace detail

template <class E, class W>
  requires platform::IsSemigroup<E> && IsApply<W>
struct Apply<Control::Cofocus::Trans::Env::EnvT_<E, W>>
    : ApplyDefaults<Apply<Control::Cofocus::Trans::Env::EnvT_<E, W>>, Control::Cofocus::Trans::Env::EnvT_<E, W>> {
  template <class A>
  using EnvT = Control::Cofocus::Trans::Env::EnvT<E, W, A>;

  template <class G, class A>
  static EnvT<platform::ResultOf<G, A>> ap(const EnvT<G>& ff, const EnvT<A>& fa) {
    return {platform::Semigroup<E>::append(ff.environment, fa.environment), Apply<W>::ap(ff.lowered, fa.lowered)};
  }
  template <class A, class B>
  static EnvT<B> then(const EnvT<A>& a, const EnvT<B>& b) {
    return {platform::Semigroup<E>::append(a.environment, b.environment), detail::apThrough<W>(detail::ToIdentity<A, B>{}, a.lowered, b.lowered)};
  }
  template <class A, class B>
  static EnvT<A> before(const EnvT<A>& a, const EnvT<B>& b) {
    return {platform::Semigroup<E>::append(a.environment, b.environment), detail::apThrough<W>(detail::ToConstant<A, B>{}, a.lowered, b.lowered)};
  }
  template <class H, class A, class B>
  static EnvT<platform::ResultOf<H, A, B>> liftF2(H h, const EnvT<A>& a, const EnvT<B>& b) {
    return {platform::Semigroup<E>::append(a.environment, b.environment), detail::apThrough<W>(detail::curriedFirst<H, B>(std::move(h)), a.lowered, b.lowered)};
  }
};

template <class S, class W>
  requires IsApply<W> && platform::IsSemigroup<S>
struct Apply<Control::Cofocus::Trans::Store::StoreT_<S, W>>
    : ApplyDefaults<Apply<Control::Cofocus::Trans::Store::StoreT_<S, W>>, Control::Cofocus::Trans::Store::StoreT_<S, W>> {
  template <class A>
  using StoreT = Control::Cofocus::Trans::Store::StoreT<S, W, A>;

  template <class G, class A>
  static StoreT<platform::ResultOf<G, A>> ap(const StoreT<G>& ff, const StoreT<A>& fa) {
    return combined(detail::ApAt{}, ff, fa);
  }
  template <class A, class B>
  static StoreT<B> then(const StoreT<A>& a, const StoreT<B>& b) {
    return combined(detail::ThenAt{}, a, b);
  }
  template <class A, class B>
  static StoreT<A> before(const StoreT<A>& a, const StoreT<B>& b) {
    return combined(detail::BeforeAt{}, a, b);
  }
  template <class H, class A, class B>
  static StoreT<platform::ResultOf<H, A, B>> liftF2(H h, const StoreT<A>& a, const StoreT<B>& b) {
    return combined(detail::LiftAt<H>{std::move(h)}, a, b);
  }

 private:
  template <class Step, class A, class B>
  static auto combined(Step step, const StoreT<A>& a, const StoreT<B>& b) {
    auto accessor = detail::pointwise<W, S, A, B>(std::move(step), a.accessor, b.accessor);
    using C = platform::Arg<platform::Function_<S>, platform::Arg<W, decltype(accessor)>>;
    return StoreT<C>{std::move(accessor), platform::Semigroup<S>::append(a.position, b.position)};
  }
};

// Both sides read at the same trace; traces need no semigroup.
template <class M, class W>
  requires IsApply<W>
struct Apply<Control::Cofocus::Trans::Traced::TracedT_<M, W>>
    : ApplyDefaults<Apply<Control::Cofocus::Trans::Traced::TracedT_<M, W>>, Control::Cofocus::Trans::Traced::TracedT_<M, W>> {
  template <class A>
  using TracedT = Control::Cofocus::Trans::Traced::TracedT<M, W, A>;

  template <class G, class A>
  static TracedT<platform::ResultOf<G, A>> ap(const TracedT<G>& ff, const TracedT<A>& fa) {
    return detail::pointwise<W, M, G, A>(detail::ApAt{}, ff, fa);
  }
  template <class A, class B>
  static TracedT<B> then(const TracedT<A>& a, const TracedT<B>& b) {
    return detail::pointwise<W, M, A, B>(detail::ThenAt{}, a, b);
  }
  template <class A, class B>
  static TracedT<A> before(const TracedT<A>& a, const TracedT<B>& b) {
    return detail::pointwise<W, M, A, B>(detail::BeforeAt{}, a, b);
  }
  template <class H, class A, class B>
  static TracedT<platform::ResultOf<H, A, B>> liftF2(H h, const TracedT<A>& a, const TracedT<B>& b) {
    return detail::pointwise<W, M, A, B>(detail::LiftAt<H>{std::move(h)}, a, b);
  }
};

// Co-Kleisli arrows: both arrows read the same whole structure.
template <class W, class X>
struct Apply<Control::Cofocus::Cokleisli_<W, X>>
    : ApplyDefaults<Apply<Control::Cofocus::Cokleisli_<W, X>>, Control::Cofocus::Cokleisli_<W, X>> {
  template <class B>
  using Arrow = Control::Cofocus::Cokleisli<W, X, B>;
  using Input = platform::Ap<W, X>;

  template <class G, class A>
  static Arrow<platform::ResultOf<G, A>> ap(const Arrow<G>& f, const Arrow<A>& g) {
    return {[f, g](const Input& x) { return f(x)(g(x)); }};
  }
  template <class A, class B>
  static Arrow<B> then(const Arrow<A>&, const Arrow<B>& g) {
    return g;
  }
  template <class A, class B>
  static Arrow<A> before(const Arrow<A>& f, const Arrow<B>&) {
    return f;
  }
  template <class H, class A, class B>
  static Arrow<platform::ResultOf<H, A, B>> liftF2(H h, const Arrow<A>& f, const Arrow<B>& g) {
    return {[h = std::move(h), f, g](const Input& x) { return h(f(x), g(x)); }};
  }
};

}  // namespace Stitchwork::Functor::Bind::Class
