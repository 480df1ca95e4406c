// Comonads with a store inside: `ComonadStore<W>` reads and moves the current position (of type
// `ComonadStore<W>::Position`) of a W-structure, however many transformer layers lie above the
// store.
//
// `ComonadStore<W>`. Superclass: `Comonad` (`Control::Cofocus::Comonad<W>`). Member type:
// `Position`. Slots, in order:
//
// | slot         | host       | meaning                                                      |
// |--------------|------------|--------------------------------------------------------------|
// | `pos`        | pos        | `pos(x)`: the current position                                |
// | `peek`       | peek       | `peek(q, x)`: the value at position q                         |
// | `peeks`      | peeks      | `peeks(g, x)`: the value at g of the current position         |
// | `seek`       | seek       | `seek(q, x)`: x moved to position q                           |
// | `seeks`      | seeks      | `seeks(g, x)`: x moved to g of its position                   |
// | `experiment` | experiment | `experiment(g, x)`: the F-structure g gives at the position,  |
// |              |            | each position replaced by the value there (F: g's result tag) |
//
// A record defines `pos` and `peek` and derives from `ComonadStoreDefaults<Self, W>` for the
// others: `peeks(g, x)` is `peek(g(pos(x)), x)`, `seek(q, x)` is `peek(q, duplicate(x))`,
// `seeks(g, x)` is `peeks(g, duplicate(x))` and `experiment` maps `peek` over g's positions.
//
// `lowerPos<T>(x)` and `lowerPeek<T>(q, x)` read the store under a transformer T: W's `pos` and
// `peek` of T's `lower` of x (W is the lowered value's tag, or given second).
//
// Records here: `StoreT_<S, W>` (the store's own functions), and, lifted through the
// transformer's own `lower`, `IdentityT_<W>`, `EnvT_<E, W>` and `TracedT_<M, W>`: W's `pos`,
// `peek` and `experiment` of the lowered value, the defaults for the rest.
#pragma once

#include <utility>

#include "Control/Cofocus.hpp"
#include "Control/Cofocus/Trans/Class.hpp"
#include "Control/Cofocus/Trans/Env.hpp"
#include "Control/Cofocus/Trans/Store.hpp"
#include "Control/Cofocus/Trans/Traced.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Control::Cofocus::Store::Class {

template <class W>
struct ComonadStore;

template <class W>
concept IsComonadStore = requires { sizeof(ComonadStore<W>); };

template <class Self, class W>
struct ComonadStoreDefaults {
  using Comonad = Control::Cofocus::Comonad<W>;

  template <class G, class WA>
  static auto peeks(G g, const WA& x) {
    return Self::peek(g(Self::pos(x)), x);
  }
  template <class S, class WA>
  static WA seek(const S& q, const WA& x) {
    return Self::peek(q, Comonad::duplicate(x));
  }
  template <class G, class WA>
  static WA seeks(G g, const WA& x) {
    return Self::peeks(std::move(g), Comonad::duplicate(x));
  }
  template <class FTag = void, class G, class WA>
  static auto experiment(G g, const WA& x) {
    auto positions = g(Self::pos(x));
    using F = platform::GivenOrTagOf<FTag, decltype(positions)>;
    return platform::Functor<F>::fmap([&x](const auto& q) { return Self::peek(q, x); }, positions);
  }
};

// The free forms take the record's tag from x's type, or first.
template <class Tag = void, class WA>
auto pos(const WA& x) {
  return ComonadStore<platform::GivenOrTagOf<Tag, WA>>::pos(x);
}
template <class Tag = void, class S, class WA>
auto peek(const S& q, const WA& x) {
  return ComonadStore<platform::GivenOrTagOf<Tag, WA>>::peek(q, x);
}
template <class Tag = void, class G, class WA>
auto peeks(G g, const WA& x) {
  return ComonadStore<platform::GivenOrTagOf<Tag, WA>>::peeks(std::move(g), x);
}
template <class Tag = void, class S, class WA>
auto seek(const S& q, const WA& x) {
  return ComonadStore<platform::GivenOrTagOf<Tag, WA>>::seek(q, x);
}
template <class Tag = void, class G, class WA>
auto seeks(G g, const WA& x) {
  return ComonadStore<platform::GivenOrTagOf<Tag, WA>>::seeks(std::move(g), x);
}
template <class Tag = void, class FTag = void, class G, class WA>
auto experiment(G g, const WA& x) {
  return ComonadStore<platform::GivenOrTagOf<Tag, WA>>::template experiment<FTag>(std::move(g), x);
}

template <class T = void, class W = void, class TWA>
auto lowerPos(const TWA& x) {
  auto lowered = Trans::Class::ComonadTrans<platform::GivenOrTagOf<T, TWA>>::lower(x);
  return ComonadStore<platform::GivenOrTagOf<W, decltype(lowered)>>::pos(lowered);
}

template <class T = void, class W = void, class S, class TWA>
auto lowerPeek(const S& q, const TWA& x) {
  auto lowered = Trans::Class::ComonadTrans<platform::GivenOrTagOf<T, TWA>>::lower(x);
  return ComonadStore<platform::GivenOrTagOf<W, decltype(lowered)>>::peek(q, lowered);
}

template <class S, class W>
  requires IsComonad<W>
struct ComonadStore<Trans::Store::StoreT_<S, W>> {
  using Comonad = Control::Cofocus::Comonad<Trans::Store::StoreT_<S, W>>;
  using Position = S;
  template <class A>
  using StoreT = Trans::Store::StoreT<S, W, A>;

  template <class A>
  static S pos(const StoreT<A>& x) {
    return Trans::Store::pos(x);
  }
  template <class A>
  static A peek(const S& q, const StoreT<A>& x) {
    return Trans::Store::peek(q, x);
  }
  template <class G, class A>
  static A peeks(G g, const StoreT<A>& x) {
    return Trans::Store::peeks(std::move(g), x);
  }
  template <class A>
  static StoreT<A> seek(S q, const StoreT<A>& x) {
    return Trans::Store::seek(std::move(q), x);
  }
  template <class G, class A>
  static StoreT<A> seeks(G g, const StoreT<A>& x) {
    return Trans::Store::seeks(std::move(g), x);
  }
  template <class FTag = void, class G, class A>
  static auto experiment(G g, const StoreT<A>& x) {
    return Trans::Store::experiment<FTag>(std::move(g), x);
  }
};

namespace detail {

// The record of a transformer T over W: W's pos, peek and experiment of T's `lower`, the
// defaults (over T's duplicate) for the rest.
template <class Self, class T, class W>
struct LiftedStore : ComonadStoreDefaults<Self, T> {
  using Position = typename ComonadStore<W>::Position;

  template <class TWA>
  static Position pos(const TWA& x) {
    return ComonadStore<W>::pos(Trans::Class::ComonadTrans<T>::lower(x));
  }
  template <class TWA>
  static auto peek(const Position& q, const TWA& x) {
    return ComonadStore<W>::peek(q, Trans::Class::ComonadTrans<T>::lower(x));
  }
  template <class FTag = void, class G, class TWA>
  static auto experiment(G g, const TWA& x) {
    return ComonadStore<W>::template experiment<FTag>(std::move(g), Trans::Class::ComonadTrans<T>::lower(x));
  }
};

}  // namespace detail

template <class W>
  requires IsComonadStore<W>
struct ComonadStore<platform::IdentityT_<W>>
    : detail::LiftedStore<ComonadStore<platform::IdentityT_<W>>, platform::IdentityT_<W>, W> {};

template <class E, class W>
  requires IsComonadStore<W>
struct ComonadStore<Trans::Env::EnvT_<E, W>>
    : detail::LiftedStore<ComonadStore<Trans::Env::EnvT_<E, W>>, Trans::Env::EnvT_<E, W>, W> {};

template <class M, class W>
  requires IsComonadStore<W> && platform::IsMonoid<M>
struct ComonadStore<Trans::Traced::TracedT_<M, W>>
    : detail::LiftedStore<ComonadStore<Trans::Traced::TracedT_<M, W>>, Trans::Traced::TracedT_<M, W>, W> {};

}  // namespace Control::Cofocus::Store::Class
