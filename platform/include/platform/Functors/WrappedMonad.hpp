// The applicative of a monad: `WrappedMonad<M, A>` wraps an `Ap<M, A>` (M a tag) and combines
// through M's Monad record alone.
//
// Its field is `unwrapMonad`. Records for `WrappedMonad_<M>`, from M's Monad: Functor (`fmap` is
// a bind to the return of the mapped value), Applicative (`pure` is M's `return`; `liftA2` binds
// the first action, then the second, and returns the combined value; the second operand of
// `liftA2Lazy` is forced only when the first action's bind reaches it; `decidesAlone` is M's
// applicative's, the same for a lawful monad) and Monad (M's bind).
#pragma once

#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Monad.hpp"

namespace platform {

template <class M, class A>
struct WrappedMonad {
  using value_type = A;
  Ap<M, A> unwrapMonad;
};

template <class M>
struct WrappedMonad_ {
  template <class A>
  using apply = WrappedMonad<M, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class M, class A>
struct TagOfImpl<WrappedMonad<M, A>> {
  using type = WrappedMonad_<M>;
};

template <class M>
  requires IsMonad<M>
struct Functor<WrappedMonad_<M>> : FunctorDefaults<Functor<WrappedMonad_<M>>> {
  template <class F, class A>
  static WrappedMonad<M, ResultOf<F, A>> fmap(F f, const WrappedMonad<M, A>& x) {
    return {Monad<M>::bind(x.unwrapMonad, [f](const A& a) { return Monad<M>::return_(f(a)); })};
  }
};

template <class M>
  requires IsMonad<M>
struct Applicative<WrappedMonad_<M>> : ApplicativeDefaults<Applicative<WrappedMonad_<M>>, WrappedMonad_<M>> {
  template <class A>
  static WrappedMonad<M, A> pure(A a) {
    return {Monad<M>::return_(std::move(a))};
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const WrappedMonad<M, A>& x, const WrappedMonad<M, B>& y) {
    return liftA2Lazy(std::move(f), x, Lazy<WrappedMonad<M, B>>(y));
  }
  template <class F, class A, class B>
  static WrappedMonad<M, ResultOf<F, A, B>> liftA2Lazy(F f, const WrappedMonad<M, A>& x,
                                                       const Lazy<WrappedMonad<M, B>>& y) {
    return {Monad<M>::bind(x.unwrapMonad, [f, y](const A& a) {
      return Monad<M>::bind(y.force().unwrapMonad, [f, a](const B& b) { return Monad<M>::return_(f(a, b)); });
    })};
  }
  template <class A>
    requires DecidesAlone<M, Ap<M, A>>
  static bool decidesAlone(const WrappedMonad<M, A>& x) {
    return platform::Applicative<M>::decidesAlone(x.unwrapMonad);
  }
};

template <class M>
  requires IsMonad<M>
struct Monad<WrappedMonad_<M>> : MonadDefaults<Monad<WrappedMonad_<M>>, WrappedMonad_<M>> {
  template <class A, class F>
  static ResultOf<F, A> bind(const WrappedMonad<M, A>& x, F f) {
    return {Monad<M>::bind(x.unwrapMonad, [f](const A& a) { return f(a).unwrapMonad; })};
  }
};

}  // namespace platform
