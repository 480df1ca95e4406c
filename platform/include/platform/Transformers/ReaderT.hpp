// The reader transformer: `ReaderT<R, M, A>` wraps a function from an environment R to an action
// `Ap<M, A>` of the inner monad M (a tag).
//
// Its field is `runReaderT`; build one from any callable taking `const R&`. Every action of a
// combination is run with the same environment. Records for `ReaderT_<R, M>`:
// - Functor (from M's Functor), Applicative (from M's Applicative, so that an inner applicative
//   that is no monad still combines: `liftA2` of the two actions run at the environment; the
//   second operand of `liftA2Lazy` is forced only when M's `liftA2Lazy` needs it, when the
//   result is run), Monad (from M's Monad), MonadTrans (`lift` ignores the environment) and
//   MonadLoop (M's loop, at the one environment).
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Either.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/MonadLoop.hpp"
#include "platform/Transformers/MonadTrans.hpp"

namespace platform {

template <class R, class M, class A>
struct ReaderT {
  using value_type = A;
  std::function<Ap<M, A>(const R&)> runReaderT;
};

template <class R, class M>
struct ReaderT_ {
  template <class A>
  using apply = ReaderT<R, M, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class R, class M, class A>
struct TagOfImpl<ReaderT<R, M, A>> {
  using type = ReaderT_<R, M>;
};

// The reader of any callable f taking `const R&` and returning an action of M.
template <class R, class M, class F>
auto readerT(F f) {
  using MA = std::invoke_result_t<F&, const R&>;
  return ReaderT<R, M, ElementOf<MA>>{sharedFunction<MA(const R&)>(std::move(f))};
}

template <class R, class M>
  requires IsFunctor<M>
struct Functor<ReaderT_<R, M>> : FunctorDefaults<Functor<ReaderT_<R, M>>> {
  template <class F, class A>
  static ReaderT<R, M, ResultOf<F, A>> fmap(F f, const ReaderT<R, M, A>& x) {
    return readerT<R, M>([f, run = x.runReaderT](const R& r) { return Functor<M>::fmap(f, run(r)); });
  }
};

template <class R, class M>
  requires IsApplicative<M>
struct Applicative<ReaderT_<R, M>> : ApplicativeDefaults<Applicative<ReaderT_<R, M>>, ReaderT_<R, M>> {
  template <class A>
  static ReaderT<R, M, A> pure(A a) {
    return readerT<R, M>([a](const R&) { return Applicative<M>::pure(a); });
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const ReaderT<R, M, A>& x, const ReaderT<R, M, B>& y) {
    return liftA2Lazy(std::move(f), x, Lazy<ReaderT<R, M, B>>(y));
  }
  // y is forced when the result runs, and only if M's combination needs the second action.
  template <class F, class A, class B>
  static auto liftA2Lazy(F f, const ReaderT<R, M, A>& x, const Lazy<ReaderT<R, M, B>>& y) {
    return readerT<R, M>([f, run = x.runReaderT, y](const R& r) {
      return Applicative<M>::liftA2Lazy(f, run(r), Lazy<Ap<M, B>>::defer([y, r] { return y.force().runReaderT(r); }));
    });
  }
};

template <class R, class M>
  requires IsMonad<M>
struct Monad<ReaderT_<R, M>> : MonadDefaults<Monad<ReaderT_<R, M>>, ReaderT_<R, M>> {
  template <class A, class K>
  static ResultOf<K, A> bind(const ReaderT<R, M, A>& m, K k) {
    return readerT<R, M>([run = m.runReaderT, k](const R& r) {
      return Monad<M>::bind(run(r), [k, r](const A& a) { return k(a).runReaderT(r); });
    });
  }
};

template <class R, class M>
struct MonadTrans<ReaderT_<R, M>> {
  template <class MA>
  static ReaderT<R, M, ElementOf<MA>> lift(const MA& ma) {
    return readerT<R, M>([ma](const R&) { return ma; });
  }
};

template <class R, class M>
  requires IsMonadLoop<M>
struct MonadLoop<ReaderT_<R, M>> {
  template <class F, class A>
  static auto loopM(F f, A a) {
    return readerT<R, M>([f, a](const R& r) {
      return MonadLoop<M>::loopM([f, r](const A& x) { return f(x).runReaderT(r); }, a);
    });
  }
};

}  // namespace platform
