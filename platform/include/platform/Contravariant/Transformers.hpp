// `Contravariant` records of the monad transformers over a contravariant inner functor M: a
// transformer's action is then a consumer of M's result values, and `contramap<A>(f, x)` converts
// the value part of each result before it is consumed, the rest of the result (state, output,
// the `Nothing` of a MaybeT, the `Left` of an ExceptT) handed on unchanged.
//
// | tag                                   | the consumer, given what the action is run with      |
// |---------------------------------------|------------------------------------------------------|
// | `ReaderT_<R, M>`                      | M's contramap of f, for each environment             |
// | `lazy::`/`strict::StateT_<S, M>`      | pairs (value, state), for each state                 |
// | `lazy::`/`strict::`/`cps::WriterT_`   | pairs (value, output) (for each total so far: cps)   |
// | `lazy::`/`strict::`/`cps::RWST_`      | triples (value, state, output), for each environment |
// |                                       | and state (and total so far: cps)                    |
// | `MaybeT_<M>`                          | `Maybe` values: a `Just` converted, `Nothing` kept   |
// | `ExceptT_<E, M>`                      | `Either` values: a `Right` converted, `Left` kept    |
//
// Results are evaluated values, so the lazy and strict forms share one record. The functions of
// environments, states and totals are built through the transformers' own constructors (a
// shared handle, called with stack room), so long chains of contramaps run and are freed without
// exhausting the stack. A header of its own, so that users of the transformers do not compile
// the consumers, nor users of the consumers the transformers.
#pragma once

#include <tuple>
#include <utility>

#include "platform/Contravariant/Contravariant.hpp"
#include "platform/Transformers/Cps.hpp"
#include "platform/Either.hpp"
#include "platform/Transformers/ExceptT.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Maybe.hpp"
#include "platform/Transformers/MaybeT.hpp"
#include "platform/Transformers/RWST.hpp"
#include "platform/Transformers/ReaderT.hpp"
#include "platform/Transformers/StateT.hpp"
#include "platform/Transformers/WriterT.hpp"

namespace platform {

namespace detail {

// The conversion of a result pair's value: (A, X) to (B, X), X kept.
template <class A, class B, class X, class F>
auto firstOfPair(F f) {
  return [f = std::move(f)](const std::pair<A, X>& p) { return std::pair<B, X>(f(p.first), p.second); };
}

// The conversion of a result triple's value: (A, S, W) to (B, S, W), S and W kept.
template <class A, class B, class S, class W, class F>
auto firstOfTriple(F f) {
  return [f = std::move(f)](const std::tuple<A, S, W>& t) {
    return std::tuple<B, S, W>(f(std::get<0>(t)), std::get<1>(t), std::get<2>(t));
  };
}

}  // namespace detail

template <class R, class M>
  requires IsContravariant<M>
struct Contravariant<ReaderT_<R, M>> : ContravariantDefaults<Contravariant<ReaderT_<R, M>>> {
  template <class A, class F, class B>
  static ReaderT<R, M, A> contramap(F f, const ReaderT<R, M, B>& x) {
    return readerT<R, M>(
        [f = std::move(f), run = x.runReaderT](const R& r) { return Contravariant<M>::template contramap<A>(f, run(r)); });
  }
};

template <Strictness K, class S, class M>
  requires IsContravariant<M>
struct Contravariant<StateT_<K, S, M>> : ContravariantDefaults<Contravariant<StateT_<K, S, M>>> {
  template <class A, class F, class B>
  static StateT<K, S, M, A> contramap(F f, const StateT<K, S, M, B>& x) {
    return stateT<K, S, M>([convert = detail::firstOfPair<A, B, S>(std::move(f)), run = x.runStateT](const S& s) {
      return Contravariant<M>::template contramap<std::pair<A, S>>(convert, run(s));
    });
  }
};

template <Strictness K, class W, class M>
  requires IsContravariant<M>
struct Contravariant<WriterT_<K, W, M>> : ContravariantDefaults<Contravariant<WriterT_<K, W, M>>> {
  template <class A, class F, class B>
  static WriterT<K, W, M, A> contramap(F f, const WriterT<K, W, M, B>& x) {
    const auto convert = detail::firstOfPair<A, B, W>(std::move(f));
    return {Contravariant<M>::template contramap<std::pair<A, W>>(convert, x.runWriterT)};
  }
};

template <class W, class M>
  requires IsContravariant<M>
struct Contravariant<cps::WriterT_<W, M>> : ContravariantDefaults<Contravariant<cps::WriterT_<W, M>>> {
  template <class A, class F, class B>
  static cps::WriterT<W, M, A> contramap(F f, const cps::WriterT<W, M, B>& x) {
    return cps::detail::fromFunction<W, M>([convert = detail::firstOfPair<A, B, W>(std::move(f)), x](const W& total) {
      return Contravariant<M>::template contramap<std::pair<A, W>>(convert, x.run(total));
    });
  }
};

template <Strictness K, class R, class W, class S, class M>
  requires IsContravariant<M>
struct Contravariant<RWST_<K, R, W, S, M>> : ContravariantDefaults<Contravariant<RWST_<K, R, W, S, M>>> {
  template <class A, class F, class B>
  static RWST<K, R, W, S, M, A> contramap(F f, const RWST<K, R, W, S, M, B>& x) {
    return rwsT<K, R, W, S, M>(
        [convert = detail::firstOfTriple<A, B, S, W>(std::move(f)), run = x.runRWST](const R& r, const S& s) {
          return Contravariant<M>::template contramap<std::tuple<A, S, W>>(convert, run(r, s));
        });
  }
};

template <class R, class W, class S, class M>
  requires IsContravariant<M>
struct Contravariant<cps::RWST_<R, W, S, M>> : ContravariantDefaults<Contravariant<cps::RWST_<R, W, S, M>>> {
  template <class A, class F, class B>
  static cps::RWST<R, W, S, M, A> contramap(F f, const cps::RWST<R, W, S, M, B>& x) {
    return cps::detail::rwsFromFunction<R, W, S, M>(
        [convert = detail::firstOfTriple<A, B, S, W>(std::move(f)), x](const R& r, const S& s, const W& total) {
          return Contravariant<M>::template contramap<std::tuple<A, S, W>>(convert, x.run(r, s, total));
        });
  }
};

template <class M>
  requires IsContravariant<M>
struct Contravariant<MaybeT_<M>> : ContravariantDefaults<Contravariant<MaybeT_<M>>> {
  template <class A, class F, class B>
  static MaybeT<M, A> contramap(F f, const MaybeT<M, B>& x) {
    const auto convert = [f = std::move(f)](const Maybe<A>& m) -> Maybe<B> {
      if (!m) return Nothing;
      return f(*m);
    };
    return {Contravariant<M>::template contramap<Maybe<A>>(convert, x.runMaybeT)};
  }
};

template <class E, class M>
  requires IsContravariant<M>
struct Contravariant<ExceptT_<E, M>> : ContravariantDefaults<Contravariant<ExceptT_<E, M>>> {
  template <class A, class F, class B>
  static ExceptT<E, M, A> contramap(F f, const ExceptT<E, M, B>& x) {
    const auto convert = [f = std::move(f)](const Either<E, A>& e) {
      return e.isLeft() ? Either<E, B>::left(e.fromLeft()) : Either<E, B>::right(f(e.fromRight()));
    };
    return {Contravariant<M>::template contramap<Either<E, A>>(convert, x.runExceptT)};
  }
};

}  // namespace platform
