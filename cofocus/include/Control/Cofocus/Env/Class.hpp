// Comonads that carry an environment: `ComonadEnv<W>` reads the one value of type
// `ComonadEnv<W>::Environment` that is the same from every position of a W-structure, however
// many transformer layers lie above the one that holds it.
//
// `ComonadEnv<W>`. Superclass: `Comonad` (`Control::Cofocus::Comonad<W>`). Member type:
// `Environment`. Slots, in order:
//
// | slot  | host | meaning                          |
// |-------|------|----------------------------------|
// | `ask` | ask  | `ask(x)`: the environment of x    |
//
// `asks(g, x)` is g of the environment. Both free functions take W from x's tag or first
// (`ask<TracedT_<M, W>>(t)`, as a traced value names its inner comonad's tag).
//
// Records here: the pair (`Pair_<E>`: its first component), `semigroup::Arg_<E>` (its key),
// `EnvT_<E, W>` (its environment field, the transformer module's own `ask`), and, lifted through
// the transformer's own `lower`, `IdentityT_<W>`, `StoreT_<S, W>` and `TracedT_<M, W>`: W's `ask`
// of the lowered value. Lowering a store or a traced value maps its functions over W (each read
// at the current position, or at mempty), so a lifted `ask` calls them.
//
// Not to be confused with `Control::Cofocus::Trans::Env::ask`, which reads an `EnvT` only.
#pragma once

#include <utility>

#include "Control/Cofocus.hpp"
#include "Control/Cofocus/Trans/Class.hpp"
#include "Control/Cofocus/Trans/Env.hpp"
#include "Control/Cofocus/Trans/Store.hpp"
#include "Control/Cofocus/Trans/Traced.hpp"
#include "platform/Monoids/Arg.hpp"
#include "platform/Hkt.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Tuple.hpp"

namespace Control::Cofocus::Env::Class {

template <class W>
struct ComonadEnv;

template <class W>
concept IsComonadEnv = requires { sizeof(ComonadEnv<W>); };

template <class Tag = void, class WA>
auto ask(const WA& x) {
  return ComonadEnv<platform::GivenOrTagOf<Tag, WA>>::ask(x);
}

template <class Tag = void, class G, class WA>
auto asks(G g, const WA& x) {
  return g(ComonadEnv<platform::GivenOrTagOf<Tag, WA>>::ask(x));
}

template <class E>
struct ComonadEnv<platform::Pair_<E>> {
  using Comonad = Control::Cofocus::Comonad<platform::Pair_<E>>;
  using Environment = E;

  template <class A>
  static E ask(const std::pair<E, A>& p) {
    return p.first;
  }
};

template <class E>
struct ComonadEnv<platform::semigroup::Arg_<E>> {
  using Comonad = Control::Cofocus::Comonad<platform::semigroup::Arg_<E>>;
  using Environment = E;

  template <class A>
  static E ask(const platform::semigroup::Arg<E, A>& x) {
    return x.key;
  }
};

template <class E, class W>
  requires IsComonad<W>
struct ComonadEnv<Trans::Env::EnvT_<E, W>> {
  using Comonad = Control::Cofocus::Comonad<Trans::Env::EnvT_<E, W>>;
  using Environment = E;

  template <class A>
  static E ask(const Trans::Env::EnvT<E, W, A>& x) {
    return Trans::Env::ask(x);
  }
};

namespace detail {

// The record of a transformer T over W that reads W's environment of the lowered value.
template <class T, class W>
struct LiftedEnv {
  using Comonad = Control::Cofocus::Comonad<T>;
  using Environment = typename ComonadEnv<W>::Environment;

  template <class TWA>
  static Environment ask(const TWA& x) {
    return ComonadEnv<W>::ask(Trans::Class::ComonadTrans<T>::lower(x));
  }
};

}  // namespace detail

template <class W>
  requires IsComonadEnv<W>
struct ComonadEnv<platform::IdentityT_<W>> : detail::LiftedEnv<platform::IdentityT_<W>, W> {};

template <class S, class W>
  requires IsComonadEnv<W>
struct ComonadEnv<Trans::Store::StoreT_<S, W>> : detail::LiftedEnv<Trans::Store::StoreT_<S, W>, W> {};

template <class M, class W>
  requires IsComonadEnv<W> && platform::IsMonoid<M>
struct ComonadEnv<Trans::Traced::TracedT_<M, W>> : detail::LiftedEnv<Trans::Traced::TracedT_<M, W>, W> {};

}  // namespace Control::Cofocus::Env::Class
