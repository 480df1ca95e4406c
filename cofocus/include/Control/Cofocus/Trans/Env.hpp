// The environment comonad transformer: `EnvT<E, W, A>` carries one environment value of type E
// beside a W-structure of A, seen unchanged from every position of it.
//
// `EnvT` has two fields, in this order: `environment`, then `lowered` (the W-structure); other
// libraries build and take apart values by them. `EnvT(e, wa)` builds one, W and A taken from
// wa's type (spell the type out, `EnvT<E, W, A>{e, wa}`, where wa's type names another tag).
// `Env<E, A>` is `EnvT` over `Identity`: an environment beside a plain value. The tag is
// `EnvT_<E, W>`.
//
// Records for `EnvT_<E, W>`:
// - Functor (W a Functor): `fmap(h, x)` maps the lowered value with W's `fmap`; `replace(v, x)`
//   (<$) maps the function that returns v (W's own `replace` is not used); the environment is
//   kept;
// - Applicative (E a Monoid, W an Applicative): `pure(v)` has the environment mempty; combining
//   two values combines their environments with mappend, the first operand's on the left, and
//   their lowered values with W's <*>;
// - Comonad (W a Comonad): `extract` is W's; `duplicate` gives at each position of W the value
//   with the same environment and the sub-structure W's `extend` passes; `extend(h, x)` maps h
//   with W's `fmap` over the lowered value of `duplicate(x)` (h is never handed to W's `extend`);
// - ComonadApply (E a Semigroup, W a ComonadApply): environments combine with <>, the first
//   operand's on the left; lowered values with W's <@>;
// - ComonadTrans: `lower` gives the lowered value; ComonadHoist: `cohoist(l, x)` replaces the
//   lowered value by `l` of it.
//
// The environment is never read except by `ask`, `asks`, `runEnv`, `runEnvT` and the combining
// operations.
#pragma once

#include <utility>

#include "Control/Cofocus.hpp"
#include "Control/Cofocus/Hoist/Class.hpp"
#include "Control/Cofocus/Trans/Class.hpp"
#include "platform/Applicative.hpp"
#include "platform/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Identity.hpp"
#include "platform/Monoid.hpp"
#include "platform/Semigroup.hpp"
#include "platform/Traversable.hpp"

namespace Control::Cofocus::Trans::Env {

template <class E, class W, class A>
struct EnvT {
  using value_type = A;
  E environment;
  platform::Ap<W, A> lowered;
};

template <class E, class WA>
EnvT(E, WA) -> EnvT<E, platform::TagOf<WA>, platform::ElementOf<WA>>;

template <class E, class W>
struct EnvT_ {
  template <class A>
  using apply = EnvT<E, W, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class E, class A>
using Env = EnvT<E, platform::Identity_, A>;

template <class E, class A>
Env<E, A> env(E e, A v) {
  return {std::move(e), platform::Identity<A>{std::move(v)}};
}

// (environment, value).
template <class E, class A>
std::pair<E, A> runEnv(const Env<E, A>& x) {
  return {x.environment, x.lowered.runIdentity};
}

// (environment, lowered value).
template <class E, class W, class A>
std::pair<E, platform::Ap<W, A>> runEnvT(const EnvT<E, W, A>& x) {
  return {x.environment, x.lowered};
}

template <class E, class W, class A>
platform::Ap<W, A> lowerEnvT(const EnvT<E, W, A>& x) {
  return x.lowered;
}

template <class E, class W, class A>
E ask(const EnvT<E, W, A>& x) {
  return x.environment;
}

template <class G, class E, class W, class A>
platform::ResultOf<G, E> asks(G g, const EnvT<E, W, A>& x) {
  return g(x.environment);
}

// The environment replaced by g of it (its type may change); the lowered value is shared.
template <class G, class E, class W, class A>
EnvT<platform::ResultOf<G, E>, W, A> local(G g, const EnvT<E, W, A>& x) {
  return {g(x.environment), x.lowered};
}

}  // namespace Control::Cofocus::Trans::Env

template <class E, class W, class A>
struct platform::TagOfImpl<Control::Cofocus::Trans::Env::EnvT<E, W, A>> {
  using type = Control::Cofocus::Trans::Env::EnvT_<E, W>;
};

namespace platform {

template <class E, class W>
  requires IsFunctor<W>
struct Functor<Control::Cofocus::Trans::Env::EnvT_<E, W>> : FunctorDefaults<Functor<Control::Cofocus::Trans::Env::EnvT_<E, W>>> {
  template <class A>
  using EnvT = Control::Cofocus::Trans::Env::EnvT<E, W, A>;

  template <class H, class A>
  static EnvT<ResultOf<H, A>> fmap(H h, const EnvT<A>& x) {
    return {x.environment, Functor<W>::fmap(std::move(h), x.lowered)};
  }
  template <class B, class A>
  static EnvT<B> replace(const B& v, const EnvT<A>& x) {
    return {x.environment, Functor<W>::fmap([v](const A&) { return v; }, x.lowered)};
  }
};

// `liftA2`, `then` (*>) and `before` (<*) are the platform's defaults over `ap`.
template <class E, class W>
  requires IsMonoid<E> && IsApplicative<W>
struct Applicative<Control::Cofocus::Trans::Env::EnvT_<E, W>>
    : ApplicativeDefaults<Applicative<Control::Cofocus::Trans::Env::EnvT_<E, W>>, Control::Cofocus::Trans::Env::EnvT_<E, W>> {
  template <class A>
  using EnvT = Control::Cofocus::Trans::Env::EnvT<E, W, A>;

  template <class A>
  static EnvT<A> pure(A v) {
    return {Monoid<E>::mempty(), Applicative<W>::pure(std::move(v))};
  }
  template <class F, class A>
  static auto ap(const EnvT<F>& x, const EnvT<A>& y) {
    auto lowered = Applicative<W>::ap(x.lowered, y.lowered);
    return EnvT<Arg<W, decltype(lowered)>>{Monoid<E>::mappend(x.environment, y.environment), std::move(lowered)};
  }
};

}  // namespace platform

namespace Control::Cofocus {

template <class E, class W>
  requires IsComonad<W>
struct Comonad<Trans::Env::EnvT_<E, W>> : ComonadDefaults<Comonad<Trans::Env::EnvT_<E, W>>, Trans::Env::EnvT_<E, W>> {
  template <class A>
  using EnvT = Trans::Env::EnvT<E, W, A>;

  template <class A>
  static A extract(const EnvT<A>& x) {
    return Comonad<W>::extract(x.lowered);
  }
  template <class A>
  static EnvT<EnvT<A>> duplicate(const EnvT<A>& x) {
    return {x.environment, Comonad<W>::extend(withEnvironment<A>(x.environment), x.lowered)};
  }
  template <class H, class A>
  static EnvT<platform::ResultOf<H, EnvT<A>>> extend(H h, const EnvT<A>& x) {
    auto views = Comonad<W>::extend(withEnvironment<A>(x.environment), x.lowered);
    return {x.environment, Comonad<W>::Functor::fmap(std::move(h), views)};
  }

 private:
  // The function that puts a W-structure beside the environment e.
  template <class A>
  static auto withEnvironment(const E& e) {
    return [e](const platform::Ap<W, A>& wa) { return EnvT<A>{e, wa}; };
  }
};

template <class E, class W>
  requires platform::IsSemigroup<E> && IsComonadApply<W>
struct ComonadApply<Trans::Env::EnvT_<E, W>> : ComonadApplyDefaults<ComonadApply<Trans::Env::EnvT_<E, W>>, Trans::Env::EnvT_<E, W>> {
  template <class A>
  using EnvT = Trans::Env::EnvT<E, W, A>;

  template <class F, class A>
  static auto apply(const EnvT<F>& x, const EnvT<A>& y) {
    auto lowered = ComonadApply<W>::apply(x.lowered, y.lowered);
    return EnvT<platform::Arg<W, decltype(lowered)>>{platform::Semigroup<E>::append(x.environment, y.environment),
                                                     std::move(lowered)};
  }
};

template <class E, class W>
struct Trans::Class::ComonadTrans<Trans::Env::EnvT_<E, W>> {
  template <class A>
  static platform::Ap<W, A> lower(const Trans::Env::EnvT<E, W, A>& x) {
    return x.lowered;
  }
};

template <class E, class W>
struct Hoist::Class::ComonadHoist<Trans::Env::EnvT_<E, W>> {
  template <class V = void, class L, class A>
  static auto cohoist(L l, const Trans::Env::EnvT<E, W, A>& x) {
    auto lowered = l(x.lowered);
    return Trans::Env::EnvT<E, platform::TraverseTag<V, decltype(lowered)>, A>{x.environment, std::move(lowered)};
  }
};

}  // namespace Control::Cofocus
