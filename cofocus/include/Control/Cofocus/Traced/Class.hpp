// Comonads read at a query: `ComonadTraced<W>` reads a W-structure at any query of the monoid
// `ComonadTraced<W>::Query` (the value at mempty is the current one), however many transformer
// layers lie above the traced part.
//
// `ComonadTraced<W>`. Superclass: `Comonad` (`Control::Cofocus::Comonad<W>`). Member type:
// `Query`. Slots, in order:
//
// | slot    | host  | meaning                              |
// |---------|-------|--------------------------------------|
// | `trace` | trace | `trace(q, x)`: the value read at q    |
//
// `traces(g, x)` reads x at g of x's current value (`extract`). Both free functions take W from
// x's tag or first (`trace<TracedT_<M, W>>(q, t)`, as a traced value names its inner
// comonad's tag).
//
// Records here: functions out of a monoid (`Function_<M>`: the function at q), `TracedT_<M, W>`
// (W's focus, a function, at q), and, lifted through the transformer's own `lower`,
// `IdentityT_<W>`, `EnvT_<E, W>` and `StoreT_<S, W>`: W's `trace` of the lowered value.
//
// Not to be confused with `Control::Cofocus::Trans::Traced::trace`, which reads a `TracedT` only.
#pragma once

#include <functional>
#include <utility>

#include "Control/Cofocus.hpp"
#include "Control/Cofocus/Trans/Class.hpp"
#include "Control/Cofocus/Trans/Env.hpp"
#include "Control/Cofocus/Trans/Store.hpp"
#include "Control/Cofocus/Trans/Traced.hpp"
#include "platform/Functors/Function.hpp"
#include "platform/Hkt.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Control::Cofocus::Traced::Class {

template <class W>
struct ComonadTraced;

template <class W>
concept IsComonadTraced = requires { sizeof(ComonadTraced<W>); };

template <class Tag = void, class M, class WA>
auto trace(const M& q, const WA& x) {
  return ComonadTraced<platform::GivenOrTagOf<Tag, WA>>::trace(q, x);
}

template <class Tag = void, class G, class WA>
auto traces(G g, const WA& x) {
  using Record = ComonadTraced<platform::GivenOrTagOf<Tag, WA>>;
  return Record::trace(g(Record::Comonad::extract(x)), x);
}

template <class M>
  requires platform::IsMonoid<M>
struct ComonadTraced<platform::Function_<M>> {
  using Comonad = Control::Cofocus::Comonad<platform::Function_<M>>;
  using Query = M;

  template <class A>
  static A trace(const M& q, const std::function<A(M)>& x) {
    return x(q);
  }
};

template <class M, class W>
  requires IsComonad<W> && platform::IsMonoid<M>
struct ComonadTraced<Trans::Traced::TracedT_<M, W>> {
  using Comonad = Control::Cofocus::Comonad<Trans::Traced::TracedT_<M, W>>;
  using Query = M;

  template <class TA>
  static auto trace(const M& q, const TA& x) {
    return Trans::Traced::trace<W>(q, x);
  }
};

namespace detail {

// The record of a transformer T over W that reads W's trace of the lowered value.
template <class T, class W>
struct LiftedTraced {
  using Comonad = Control::Cofocus::Comonad<T>;
  using Query = typename ComonadTraced<W>::Query;

  template <class TWA>
  static auto trace(const Query& q, const TWA& x) {
    return ComonadTraced<W>::trace(q, Trans::Class::ComonadTrans<T>::lower(x));
  }
};

}  // namespace detail

template <class W>
  requires IsComonadTraced<W>
struct ComonadTraced<platform::IdentityT_<W>> : detail::LiftedTraced<platform::IdentityT_<W>, W> {};

template <class E, class W>
  requires IsComonadTraced<W>
struct ComonadTraced<Trans::Env::EnvT_<E, W>> : detail::LiftedTraced<Trans::Env::EnvT_<E, W>, W> {};

template <class S, class W>
  requires IsComonadTraced<W>
struct ComonadTraced<Trans::Store::StoreT_<S, W>> : detail::LiftedTraced<Trans::Store::StoreT_<S, W>, W> {};

}  // namespace Control::Cofocus::Traced::Class
