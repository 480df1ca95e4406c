// Extend records of the comonad transformers over an Extend W (see
// Stitchwork/Functor/Extend.hpp).
#pragma once

#include <functional>
#include <utility>

#include "Control/Cofocus/Trans/Env.hpp"
#include "Control/Cofocus/Trans/Store.hpp"
#include "Control/Cofocus/Trans/Traced.hpp"
#include "Stitchwork/Functor/Extend.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/SharedFunction.hpp"

namespace Stitchwork::Functor::Extend {

// The environment is kept; every position of the lowered value is seen with it. `extended` is
// W's `extended` of (re-wrap with the same environment, then k), which by the Extend laws is k
// mapped over the lowered value of `duplicated`.
template <class E, class W>
  requires IsExtend<W>
struct Extend<Control::Cofocus::Trans::Env::EnvT_<E, W>>
    : ExtendDefaults<Extend<Control::Cofocus::Trans::Env::EnvT_<E, W>>, Control::Cofocus::Trans::Env::EnvT_<E, W>> {
  template <class A>
  using EnvT = Control::Cofocus::Trans::Env::EnvT<E, W, A>;

  template <class A>
  static EnvT<EnvT<A>> duplicated(const EnvT<A>& x) {
    return {x.environment, Extend<W>::extended([e = x.environment](const platform::Ap<W, A>& wa) { return EnvT<A>{e, wa}; }, x.lowered)};
  }
  template <class K, class A>
  static EnvT<platform::ResultOf<K, EnvT<A>>> extended(K k, const EnvT<A>& x) {
    const auto rewrapped = [k = std::move(k), e = x.environment](const platform::Ap<W, A>& wa) { return k(EnvT<A>{e, wa}); };
    return {x.environment, Extend<W>::extended(rewrapped, x.lowered)};
  }
};

// The current position is kept; at each position of W, and each position s2 asked for, the
// store of W's part there focused on s2.
template <class S, class W>
  requires IsExtend<W>
struct Extend<Control::Cofocus::Trans::Store::StoreT_<S, W>>
    : ExtendDefaults<Extend<Control::Cofocus::Trans::Store::StoreT_<S, W>>, Control::Cofocus::Trans::Store::StoreT_<S, W>> {
  template <class A>
  using StoreT = Control::Cofocus::Trans::Store::StoreT<S, W, A>;

  template <class K, class A>
  static StoreT<platform::ResultOf<K, StoreT<A>>> extended(K k, const StoreT<A>& x) {
    using B = platform::ResultOf<K, StoreT<A>>;
    using WF = platform::Ap<W, std::function<A(S)>>;
    const auto at = [k = std::move(k)](const WF& wf) {
      return std::function<B(S)>(platform::shareFunction([k, wf](const S& s) { return k(StoreT<A>{wf, s}); }));
    };
    return {Extend<W>::extended(at, x.accessor), x.position};
  }
};

// The part seen from trace m1 reads each function at m1 <> m2, the accumulated trace on the left.
template <class M, class W>
  requires IsExtend<W> && platform::IsSemigroup<M>
struct Extend<Control::Cofocus::Trans::Traced::TracedT_<M, W>>
    : ExtendDefaults<Extend<Control::Cofocus::Trans::Traced::TracedT_<M, W>>, Control::Cofocus::Trans::Traced::TracedT_<M, W>> {
  template <class A>
  using TracedT = Control::Cofocus::Trans::Traced::TracedT<M, W, A>;

  template <class K, class A>
  static TracedT<platform::ResultOf<K, TracedT<A>>> extended(K k, const TracedT<A>& t) {
    using B = platform::ResultOf<K, TracedT<A>>;
    const auto at = [k = std::move(k)](const TracedT<A>& part) {
      return std::function<B(M)>(platform::shareFunction([k, part](const M& m1) {
        const auto shifted = [m1](const std::function<A(M)>& g) {
          return std::function<A(M)>(platform::shareFunction([g, m1](const M& m2) { return g(platform::Semigroup<M>::append(m1, m2)); }));
        };
        return k(platform::Functor<W>::fmap(shifted, part));
      }));
    };
    return Extend<W>::extended(at, t);
  }
};

}  // namespace Stitchwork::Functor::Extend
