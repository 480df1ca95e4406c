// The optional-result transformer: `MaybeT<M, A>` wraps an action `Ap<M, Maybe<A>>` of the inner
// monad M (a tag); a `Nothing` result ends a sequence of actions.
//
// Its field is `runMaybeT`. Records for `MaybeT_<M>`:
// - Functor (from M's Functor: the Maybe mapped inside);
// - Applicative and Monad (from M's Monad): the first action runs through M's bind and its
//   result is looked at; on `Nothing` the result is M's `pure` of `Nothing` and the second
//   action is neither run nor, for `liftA2Lazy`, forced;
// - MonadTrans (`lift` maps `Just` over the action);
// - Alternative and MonadPlus: `empty`/`mzero` is M's `pure` of `Nothing`; `alt`/`mplus` runs
//   the first action and, on `Nothing` only, forces and runs the second;
// - Foldable and Traversable (from M's): the values of the `Just`s, in M's order; a traversal
//   keeps every position of M, a `Nothing` staying `Nothing` without calling the function, and
//   stops where M's traversal stops.
#pragma once

#include <type_traits>
#include <utility>

#include "platform/Interfaces/Alternative.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/MonadPlus.hpp"
#include "platform/Transformers/MonadTrans.hpp"
#include "platform/Folds/Traversable.hpp"

namespace platform {

template <class M, class A>
struct MaybeT {
  using value_type = A;
  Ap<M, Maybe<A>> runMaybeT;
};

template <class M>
struct MaybeT_ {
  template <class A>
  using apply = MaybeT<M, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class M, class A>
struct TagOfImpl<MaybeT<M, A>> {
  using type = MaybeT_<M>;
};

// The MaybeT around an action of M whose results are Maybe values.
template <class M, class MMaybeA>
MaybeT<M, typename ElementOf<MMaybeA>::value_type> maybeT(MMaybeA inner) {
  return {std::move(inner)};
}

template <class M>
  requires IsFunctor<M>
struct Functor<MaybeT_<M>> : FunctorDefaults<Functor<MaybeT_<M>>> {
  template <class F, class A>
  static MaybeT<M, ResultOf<F, A>> fmap(F f, const MaybeT<M, A>& x) {
    return {Functor<M>::fmap([f](const Maybe<A>& m) { return Functor<Maybe_>::fmap(f, m); }, x.runMaybeT)};
  }
};

template <class M>
  requires IsMonad<M>
struct Applicative<MaybeT_<M>> : ApplicativeDefaults<Applicative<MaybeT_<M>>, MaybeT_<M>> {
  template <class A>
  static MaybeT<M, A> pure(A a) {
    return {Applicative<M>::pure(Maybe<A>(std::move(a)))};
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const MaybeT<M, A>& x, const MaybeT<M, B>& y) {
    return liftA2Lazy(std::move(f), x, Lazy<MaybeT<M, B>>(y));
  }
  template <class F, class A, class B>
  static auto liftA2Lazy(F f, const MaybeT<M, A>& x, const Lazy<MaybeT<M, B>>& y) {
    using C = ResultOf<F, A, B>;
    return maybeT<M>(Monad<M>::bind(x.runMaybeT, [f, y](const Maybe<A>& a) {
      if (!a) return Applicative<M>::pure(Maybe<C>());
      return Functor<M>::fmap([f, a](const Maybe<B>& b) { return Functor<Maybe_>::fmap([&](const B& v) { return f(*a, v); }, b); },
                              y.force().runMaybeT);
    }));
  }
};

template <class M>
  requires IsMonad<M>
struct Monad<MaybeT_<M>> : MonadDefaults<Monad<MaybeT_<M>>, MaybeT_<M>> {
  template <class A, class F>
  static ResultOf<F, A> bind(const MaybeT<M, A>& m, F f) {
    using B = typename ResultOf<F, A>::value_type;
    return {Monad<M>::bind(m.runMaybeT, [f](const Maybe<A>& a) {
      if (!a) return Applicative<M>::pure(Maybe<B>());
      return f(*a).runMaybeT;
    })};
  }
};

template <class M>
  requires IsFunctor<M>
struct MonadTrans<MaybeT_<M>> {
  template <class MA>
  static MaybeT<M, ElementOf<MA>> lift(const MA& ma) {
    using A = ElementOf<MA>;
    return {Functor<M>::fmap([](const A& a) { return Maybe<A>(a); }, ma)};
  }
};

template <class M>
  requires IsMonad<M>
struct Alternative<MaybeT_<M>> {
  using Applicative = platform::Applicative<MaybeT_<M>>;
  template <class A>
  static MaybeT<M, A> empty() {
    return {platform::Applicative<M>::pure(Maybe<A>())};
  }
  template <class A>
  static MaybeT<M, A> alt(const MaybeT<M, A>& a, const std::type_identity_t<Lazy<MaybeT<M, A>>>& b) {
    return {Monad<M>::bind(a.runMaybeT, [b](const Maybe<A>& x) {
      if (x) return platform::Applicative<M>::pure(x);
      return b.force().runMaybeT;
    })};
  }
};

template <class M>
  requires IsMonad<M>
struct MonadPlus<MaybeT_<M>> : MonadPlusOfAlternative<MaybeT_<M>> {};

template <class M>
  requires IsFoldable<M>
struct Foldable<MaybeT_<M>> : FoldableDefaults<Foldable<MaybeT_<M>>> {
  template <class F, class A>
  static auto foldMap(F f, const MaybeT<M, A>& x) {
    return Foldable<M>::foldMap([f](const Maybe<A>& m) { return Foldable<Maybe_>::foldMap(f, m); }, x.runMaybeT);
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const MaybeT<M, A>& x) {
    using B = Accumulator<Z>;
    const auto step = [f](const Maybe<A>& m, const Lazy<B>& rest) -> B {
      if (!m) return rest.force();
      return f(*m, rest);
    };
    return Foldable<M>::foldr(step, std::move(z), x.runMaybeT);
  }
};

template <class M>
  requires IsTraversable<M>
struct Traversable<MaybeT_<M>> : TraversableDefaults<Traversable<MaybeT_<M>>, MaybeT_<M>> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const MaybeT<M, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    using B = Arg<T, ResultOf<F, A>>;
    const auto each = [f](const Maybe<A>& m) { return Traversable<Maybe_>::template traverse<T>(f, m); };
    return platform::Functor<T>::fmap([](const Ap<M, Maybe<B>>& inner) { return MaybeT<M, B>{inner}; },
                                      Traversable<M>::template traverse<T>(each, x.runMaybeT));
  }
};

}  // namespace platform
