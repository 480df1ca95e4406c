// The continuation transformer: `ContT<R, M, A>` wraps a function from a continuation (a
// function from A to `Ap<M, R>`, M a tag) to `Ap<M, R>`.
//
// Its field is `runContT`; run a computation by giving it the continuation that receives its
// value. A computation that never calls its continuation ends everything after it (an early
// exit). Records for `ContT_<R, M>`: Functor, Applicative and Monad (for any M: the first
// computation's continuation runs the second; the second operand of `liftA2Lazy` is forced only
// when the first calls its continuation) and MonadTrans (from M's Monad: `lift` binds the action
// to the continuation).
#pragma once

#include <functional>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Transformers/MonadTrans.hpp"

namespace platform {

template <class R, class M, class A>
struct ContT {
  using value_type = A;
  using Continuation = std::function<Ap<M, R>(const A&)>;
  std::function<Ap<M, R>(const Continuation&)> runContT;
};

template <class R, class M>
struct ContT_ {
  template <class A>
  using apply = ContT<R, M, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class R, class M, class A>
struct TagOfImpl<ContT<R, M, A>> {
  using type = ContT_<R, M>;
};

// The computation of type ContT<R, M, A> whose function from the continuation is run.
template <class R, class M, class A, class Run>
ContT<R, M, A> contT(Run run) {
  using C = typename ContT<R, M, A>::Continuation;
  return {sharedFunction<Ap<M, R>(const C&)>(std::move(run))};
}

// The continuation of a ContT<R, M, A> that calls f: its copies share f.
template <class R, class M, class A, class F>
typename ContT<R, M, A>::Continuation contTContinuation(F f) {
  return sharedFunction<Ap<M, R>(const A&)>(std::move(f));
}

template <class R, class M>
struct Functor<ContT_<R, M>> : FunctorDefaults<Functor<ContT_<R, M>>> {
  template <class F, class A>
  static ContT<R, M, ResultOf<F, A>> fmap(F f, const ContT<R, M, A>& m) {
    using B = ResultOf<F, A>;
    return contT<R, M, B>([f, m](const typename ContT<R, M, B>::Continuation& c) {
      return m.runContT(contTContinuation<R, M, A>([f, c](const A& a) { return c(f(a)); }));
    });
  }
};

template <class R, class M>
struct Applicative<ContT_<R, M>> : ApplicativeDefaults<Applicative<ContT_<R, M>>, ContT_<R, M>> {
  template <class A>
  static ContT<R, M, A> pure(A a) {
    return contT<R, M, A>([a](const typename ContT<R, M, A>::Continuation& c) { return c(a); });
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const ContT<R, M, A>& x, const ContT<R, M, B>& y) {
    return liftA2Lazy(std::move(f), x, Lazy<ContT<R, M, B>>(y));
  }
  template <class F, class A, class B>
  static auto liftA2Lazy(F f, const ContT<R, M, A>& x, const Lazy<ContT<R, M, B>>& y) {
    using C = ResultOf<F, A, B>;
    return contT<R, M, C>([f, x, y](const typename ContT<R, M, C>::Continuation& c) {
      return x.runContT(contTContinuation<R, M, A>([f, y, c](const A& a) {
        return y.force().runContT(contTContinuation<R, M, B>([f, c, a](const B& b) { return c(f(a, b)); }));
      }));
    });
  }
};

template <class R, class M>
struct Monad<ContT_<R, M>> : MonadDefaults<Monad<ContT_<R, M>>, ContT_<R, M>> {
  template <class A, class F>
  static ResultOf<F, A> bind(const ContT<R, M, A>& m, F f) {
    using B = typename ResultOf<F, A>::value_type;
    return contT<R, M, B>([m, f](const typename ContT<R, M, B>::Continuation& c) {
      return m.runContT(contTContinuation<R, M, A>([f, c](const A& a) { return f(a).runContT(c); }));
    });
  }
};

template <class R, class M>
  requires IsMonad<M>
struct MonadTrans<ContT_<R, M>> {
  template <class MA>
  static ContT<R, M, ElementOf<MA>> lift(const MA& ma) {
    using A = ElementOf<MA>;
    return contT<R, M, A>([ma](const typename ContT<R, M, A>::Continuation& c) { return Monad<M>::bind(ma, c); });
  }
};

}  // namespace platform
