// The store comonad transformer: `StoreT<S, W, A>` holds, inside W, an accessor (a function from
// a position of type S to an A) and a current position; its focus is the accessor's value there.
//
// `StoreT` has two fields, in this order: `accessor` (a W-structure of `std::function<A(S)>`),
// then `position`; other libraries build and take apart stores by them. `StoreT(wf, p)` builds
// one, W and A taken from wf's type (spell the type out where that names another tag).
// `Store<S, A>` is `StoreT` over `Identity`: an accessor function and a position. The tag is
// `StoreT_<S, W>`.
//
// Nothing is cached: every `extract`, `peek`, `peeks` and `experiment` calls the accessor again,
// and mapping a store composes functions without calling any. Each accessor function built from
// another (by `fmap`, `extend`, `duplicate`) holds it shared (platform/SharedFunction.hpp), so a
// store costs the same to copy however many levels lie behind it: n chained `extend`s take O(n)
// to build, and `extract` of the last calls each level once, as deep as memory allows.
//
// Records for `StoreT_<S, W>`:
// - Functor (W a Functor): `fmap(h, x)` follows each accessor function with h; `replace(v, x)`
//   (<$) makes every accessor function give v; the position is kept;
// - Applicative (W an Applicative, S a Monoid): `pure(v)` is the constant accessor at mempty;
//   `ap(x, y)` combines the accessors with W's <*> over the function type's <*> (at q, x's
//   function at q applied to y's value at q) and the positions with mappend, x's on the left;
// - Comonad (W a Comonad): `extract` reads the accessor at the position; `duplicate` and `extend`
//   keep the position and rebuild the accessor with W's `extend`: at a position q, the store of
//   the sub-structure W passes at q (`extend(h, x)` gives h of that store);
// - ComonadApply (W a ComonadApply, S a Semigroup): as `ap`, with W's <@> and <> of S;
// - ComonadTrans: `lower` gives, at each place of W, the accessor's value at the position;
//   ComonadHoist: `cohoist(l, x)` replaces the accessor by `l` of it, keeping the position.
#pragma once

#include <functional>
#include <utility>

#include "Control/Cofocus.hpp"
#include "Control/Cofocus/Hoist/Class.hpp"
#include "Control/Cofocus/Trans/Class.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Functors/Function.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Identity.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/SharedFunction.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Control::Cofocus::Trans::Store {

template <class S, class W, class A>
struct StoreT {
  using value_type = A;
  platform::Ap<W, std::function<A(S)>> accessor;
  S position;
};

template <class WF, class S>
StoreT(WF, S) -> StoreT<S, platform::TagOf<WF>, platform::Arg<platform::Function_<S>, platform::ElementOf<WF>>>;

template <class S, class W>
struct StoreT_ {
  template <class A>
  using apply = StoreT<S, W, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class S, class A>
using Store = StoreT<S, platform::Identity_, A>;

template <class F, class S>
Store<S, platform::ResultOf<F, S>> store(F f, S p) {
  using A = platform::ResultOf<F, S>;
  return {platform::Identity<std::function<A(S)>>{std::move(f)}, std::move(p)};
}

// (accessor function, position).
template <class S, class A>
std::pair<std::function<A(S)>, S> runStore(const Store<S, A>& x) {
  return {x.accessor.runIdentity, x.position};
}

// (accessor, position).
template <class S, class W, class A>
std::pair<platform::Ap<W, std::function<A(S)>>, S> runStoreT(const StoreT<S, W, A>& x) {
  return {x.accessor, x.position};
}

template <class S, class W, class A>
S pos(const StoreT<S, W, A>& x) {
  return x.position;
}

// The store moved to position q.
template <class S, class W, class A>
StoreT<S, W, A> seek(S q, const StoreT<S, W, A>& x) {
  return {x.accessor, std::move(q)};
}

// The store moved to g of its position.
template <class G, class S, class W, class A>
StoreT<S, W, A> seeks(G g, const StoreT<S, W, A>& x) {
  return {x.accessor, g(x.position)};
}

// The value at position q (the store's own position is not used).
template <class S, class W, class A>
  requires IsComonad<W>
A peek(const S& q, const StoreT<S, W, A>& x) {
  return Comonad<W>::extract(x.accessor)(q);
}

// The value at g of the store's position.
template <class G, class S, class W, class A>
  requires IsComonad<W>
A peeks(G g, const StoreT<S, W, A>& x) {
  return Comonad<W>::extract(x.accessor)(g(x.position));
}

// The F-structure of positions g gives at the store's position, each replaced by the value
// there. F is the tag of g's result, or given first.
template <class FTag = void, class G, class S, class W, class A>
  requires IsComonad<W>
auto experiment(G g, const StoreT<S, W, A>& x) {
  auto positions = g(x.position);
  using F = platform::GivenOrTagOf<FTag, decltype(positions)>;
  return platform::Functor<F>::fmap(Comonad<W>::extract(x.accessor), positions);
}

namespace detail {

// Maps an accessor function f to the function that takes an accessor function g and gives, at
// each position, f's value there applied to g's value there (the function type's <*>).
template <class S>
inline constexpr auto applyAtEachPosition = [](const auto& f) {
  return [f](const auto& g) { return platform::Applicative<platform::Function_<S>>::ap(f, g); };
};

}  // namespace detail

}  // namespace Control::Cofocus::Trans::Store

template <class S, class W, class A>
struct platform::TagOfImpl<Control::Cofocus::Trans::Store::StoreT<S, W, A>> {
  using type = Control::Cofocus::Trans::Store::StoreT_<S, W>;
};

namespace platform {

template <class S, class W>
  requires IsFunctor<W>
struct Functor<Control::Cofocus::Trans::Store::StoreT_<S, W>>
    : FunctorDefaults<Functor<Control::Cofocus::Trans::Store::StoreT_<S, W>>> {
  template <class A>
  using StoreT = Control::Cofocus::Trans::Store::StoreT<S, W, A>;

  template <class H, class A>
  static StoreT<ResultOf<H, A>> fmap(H h, const StoreT<A>& x) {
    using B = ResultOf<H, A>;
    const auto followedByH = [h = std::move(h)](const std::function<A(S)>& f) {
      return std::function<B(S)>(shareFunction([h, f](const S& q) { return h(f(q)); }));
    };
    return {Functor<W>::fmap(followedByH, x.accessor), x.position};
  }
  template <class B, class A>
  static StoreT<B> replace(const B& v, const StoreT<A>& x) {
    const auto constant = [v](const std::function<A(S)>&) { return std::function<B(S)>([v](const S&) { return v; }); };
    return {Functor<W>::fmap(constant, x.accessor), x.position};
  }
};

// `liftA2`, `then` (*>) and `before` (<*) are the platform's defaults over `ap`.
template <class S, class W>
  requires IsApplicative<W> && IsMonoid<S>
struct Applicative<Control::Cofocus::Trans::Store::StoreT_<S, W>>
    : ApplicativeDefaults<Applicative<Control::Cofocus::Trans::Store::StoreT_<S, W>>, Control::Cofocus::Trans::Store::StoreT_<S, W>> {
  template <class A>
  using StoreT = Control::Cofocus::Trans::Store::StoreT<S, W, A>;

  template <class A>
  static StoreT<A> pure(A v) {
    return {Applicative<W>::pure(std::function<A(S)>([v = std::move(v)](const S&) { return v; })), Monoid<S>::mempty()};
  }
  template <class F, class A>
  static auto ap(const StoreT<F>& x, const StoreT<A>& y) {
    auto accessor = Applicative<W>::ap(Functor<W>::fmap(Control::Cofocus::Trans::Store::detail::applyAtEachPosition<S>, x.accessor),
                                       y.accessor);
    using B = Arg<Function_<S>, Arg<W, decltype(accessor)>>;
    return StoreT<B>{std::move(accessor), Monoid<S>::mappend(x.position, y.position)};
  }
};

}  // namespace platform

namespace Control::Cofocus {

template <class S, class W>
  requires IsComonad<W>
struct Comonad<Trans::Store::StoreT_<S, W>> : ComonadDefaults<Comonad<Trans::Store::StoreT_<S, W>>, Trans::Store::StoreT_<S, W>> {
  template <class A>
  using StoreT = Trans::Store::StoreT<S, W, A>;
  template <class A>
  using Accessor = platform::Ap<W, std::function<A(S)>>;

  template <class A>
  static A extract(const StoreT<A>& x) {
    return Comonad<W>::extract(x.accessor)(x.position);
  }
  template <class A>
  static StoreT<StoreT<A>> duplicate(const StoreT<A>& x) {
    const auto storesAt = [](const Accessor<A>& wf) {
      return std::function<StoreT<A>(S)>(platform::shareFunction([wf](const S& q) { return StoreT<A>{wf, q}; }));
    };
    return {Comonad<W>::extend(storesAt, x.accessor), x.position};
  }
  template <class H, class A>
  static StoreT<platform::ResultOf<H, StoreT<A>>> extend(H h, const StoreT<A>& x) {
    using B = platform::ResultOf<H, StoreT<A>>;
    const auto hAt = [h = std::move(h)](const Accessor<A>& wf) {
      return std::function<B(S)>(platform::shareFunction([h, wf](const S& q) { return h(StoreT<A>{wf, q}); }));
    };
    return {Comonad<W>::extend(hAt, x.accessor), x.position};
  }
};

template <class S, class W>
  requires IsComonadApply<W> && platform::IsSemigroup<S>
struct ComonadApply<Trans::Store::StoreT_<S, W>>
    : ComonadApplyDefaults<ComonadApply<Trans::Store::StoreT_<S, W>>, Trans::Store::StoreT_<S, W>> {
  template <class A>
  using StoreT = Trans::Store::StoreT<S, W, A>;

  template <class F, class A>
  static auto apply(const StoreT<F>& x, const StoreT<A>& y) {
    auto accessor = ComonadApply<W>::apply(Comonad<W>::Functor::fmap(Trans::Store::detail::applyAtEachPosition<S>, x.accessor),
                                           y.accessor);
    using B = platform::Arg<platform::Function_<S>, platform::Arg<W, decltype(accessor)>>;
    return StoreT<B>{std::move(accessor), platform::Semigroup<S>::append(x.position, y.position)};
  }
};

template <class S, class W>
  requires IsComonad<W>
struct Trans::Class::ComonadTrans<Trans::Store::StoreT_<S, W>> {
  template <class A>
  static platform::Ap<W, A> lower(const Trans::Store::StoreT<S, W, A>& x) {
    return Comonad<W>::Functor::fmap([p = x.position](const std::function<A(S)>& f) { return f(p); }, x.accessor);
  }
};

template <class S, class W>
struct Hoist::Class::ComonadHoist<Trans::Store::StoreT_<S, W>> {
  template <class V = void, class L, class A>
  static auto cohoist(L l, const Trans::Store::StoreT<S, W, A>& x) {
    auto accessor = l(x.accessor);
    return Trans::Store::StoreT<S, platform::GivenOrTagOf<V, decltype(accessor)>, A>{std::move(accessor), x.position};
  }
};

}  // namespace Control::Cofocus
