// The error transformer: `ExceptT<E, M, A>` wraps an action `Ap<M, Either<E, A>>` of the inner
// monad M (a tag); a `Left` result ends a sequence of actions.
//
// Its field is `runExceptT`. Records for `ExceptT_<E, M>`:
// - Functor (from M's Functor: the Either mapped inside);
// - Applicative and Monad (from M's Monad): the first action runs through M's bind and its
//   result is looked at; a `Left` is returned as it is (M's `pure` of it) and the second action
//   is neither run nor, for `liftA2Lazy`, forced;
// - MonadTrans (`lift` maps `Right` over the action).
#pragma once

#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Either.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Transformers/MonadTrans.hpp"

namespace platform {

template <class E, class M, class A>
struct ExceptT {
  using value_type = A;
  Ap<M, Either<E, A>> runExceptT;
};

template <class E, class M>
struct ExceptT_ {
  template <class A>
  using apply = ExceptT<E, M, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class E, class M, class A>
struct TagOfImpl<ExceptT<E, M, A>> {
  using type = ExceptT_<E, M>;
};

template <class E, class M>
  requires IsFunctor<M>
struct Functor<ExceptT_<E, M>> : FunctorDefaults<Functor<ExceptT_<E, M>>> {
  template <class F, class A>
  static ExceptT<E, M, ResultOf<F, A>> fmap(F f, const ExceptT<E, M, A>& x) {
    return {Functor<M>::fmap([f](const Either<E, A>& e) { return Functor<Either_<E>>::fmap(f, e); }, x.runExceptT)};
  }
};

template <class E, class M>
  requires IsMonad<M>
struct Applicative<ExceptT_<E, M>> : ApplicativeDefaults<Applicative<ExceptT_<E, M>>, ExceptT_<E, M>> {
  template <class A>
  static ExceptT<E, M, A> pure(A a) {
    return {Applicative<M>::pure(Either<E, A>::right(std::move(a)))};
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const ExceptT<E, M, A>& x, const ExceptT<E, M, B>& y) {
    return liftA2Lazy(std::move(f), x, Lazy<ExceptT<E, M, B>>(y));
  }
  template <class F, class A, class B>
  static ExceptT<E, M, ResultOf<F, A, B>> liftA2Lazy(F f, const ExceptT<E, M, A>& x, const Lazy<ExceptT<E, M, B>>& y) {
    using C = ResultOf<F, A, B>;
    return {Monad<M>::bind(x.runExceptT, [f, y](const Either<E, A>& a) {
      if (a.isLeft()) return Applicative<M>::pure(Either<E, C>::left(a.fromLeft()));
      const auto combine = [f, v = a.fromRight()](const Either<E, B>& b) {
        return Functor<Either_<E>>::fmap([&](const B& w) { return f(v, w); }, b);
      };
      return Functor<M>::fmap(combine, y.force().runExceptT);
    })};
  }
};

template <class E, class M>
  requires IsMonad<M>
struct Monad<ExceptT_<E, M>> : MonadDefaults<Monad<ExceptT_<E, M>>, ExceptT_<E, M>> {
  template <class A, class F>
  static ResultOf<F, A> bind(const ExceptT<E, M, A>& m, F f) {
    using B = typename ResultOf<F, A>::value_type;
    return {Monad<M>::bind(m.runExceptT, [f](const Either<E, A>& a) {
      if (a.isLeft()) return Applicative<M>::pure(Either<E, B>::left(a.fromLeft()));
      return f(a.fromRight()).runExceptT;
    })};
  }
};

template <class E, class M>
  requires IsFunctor<M>
struct MonadTrans<ExceptT_<E, M>> {
  template <class MA>
  static ExceptT<E, M, ElementOf<MA>> lift(const MA& ma) {
    using A = ElementOf<MA>;
    return {Functor<M>::fmap([](const A& a) { return Either<E, A>::right(a); }, ma)};
  }
};

}  // namespace platform
