// The state transformer, lazy and strict: `lazy::StateT<S, M, A>` and `strict::StateT<S, M, A>`
// wrap a function from a state S to an action `Ap<M, std::pair<A, S>>` of the inner monad M (a
// tag): the value and the new state.
//
// Its field is `runStateT`; build one from any callable taking `const S&`. The result pairs are
// evaluated values, so the two forms compute the same values; they are distinct types, each
// with its records (tags `lazy::StateT_<S, M>`, `strict::StateT_<S, M>`):
// - Functor (from M's Functor: the value of each result pair mapped, the state kept);
// - Applicative and Monad (from M's Monad): the first action runs at the given state, the
//   second at the state the first returned, through M's bind; the final state is the second's.
//   The second operand of `liftA2Lazy` is forced when the first action's result reaches it;
// - MonadTrans (`lift` pairs each value with the state, unchanged) and MonadLoop (M's loop over
//   value and state).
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

// `StateT<K, S, M, A>` and its tag `StateT_<K, S, M>`: the state transformer of either strictness
// (`lazy::StateT` and `strict::StateT` name its two forms). `stateT<K, S, M>(f)` makes one from any
// callable f taking `const S&` and returning `Ap<M, std::pair<A, S>>`.
template <Strictness K, class S, class M, class A>
struct StateT {
  using value_type = A;
  std::function<Ap<M, std::pair<A, S>>(const S&)> runStateT;
};

template <Strictness K, class S, class M>
struct StateT_ {
  template <class A>
  using apply = StateT<K, S, M, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <Strictness K, class S, class M, class F>
auto stateT(F f) {
  using MAS = std::invoke_result_t<F&, const S&>;
  using A = typename ElementOf<MAS>::first_type;
  return StateT<K, S, M, A>{sharedFunction<MAS(const S&)>(std::move(f))};
}

namespace lazy {
template <class S, class M, class A>
using StateT = platform::StateT<Strictness::lazy, S, M, A>;
template <class S, class M>
using StateT_ = platform::StateT_<Strictness::lazy, S, M>;
}  // namespace lazy

namespace strict {
template <class S, class M, class A>
using StateT = platform::StateT<Strictness::strict, S, M, A>;
template <class S, class M>
using StateT_ = platform::StateT_<Strictness::strict, S, M>;
}  // namespace strict

template <Strictness K, class S, class M, class A>
struct TagOfImpl<StateT<K, S, M, A>> {
  using type = StateT_<K, S, M>;
};

template <Strictness K, class S, class M>
  requires IsFunctor<M>
struct Functor<StateT_<K, S, M>> : FunctorDefaults<Functor<StateT_<K, S, M>>> {
  template <class F, class A>
  static StateT<K, S, M, ResultOf<F, A>> fmap(F f, const StateT<K, S, M, A>& x) {
    return stateT<K, S, M>([f, run = x.runStateT](const S& s) {
      return Functor<M>::fmap([f](const std::pair<A, S>& p) { return std::pair(f(p.first), p.second); }, run(s));
    });
  }
};

template <Strictness K, class S, class M>
  requires IsMonad<M>
struct Applicative<StateT_<K, S, M>>
    : ApplicativeDefaults<Applicative<StateT_<K, S, M>>, StateT_<K, S, M>> {
  template <class A>
  static StateT<K, S, M, A> pure(A a) {
    return stateT<K, S, M>([a](const S& s) { return Applicative<M>::pure(std::pair(a, s)); });
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const StateT<K, S, M, A>& x, const StateT<K, S, M, B>& y) {
    return liftA2Lazy(std::move(f), x, Lazy<StateT<K, S, M, B>>(y));
  }
  template <class F, class A, class B>
  static auto liftA2Lazy(F f, const StateT<K, S, M, A>& x, const Lazy<StateT<K, S, M, B>>& y) {
    return stateT<K, S, M>([f, run = x.runStateT, y](const S& s) {
      return Monad<M>::bind(run(s), [f, y](const std::pair<A, S>& p) {
        const auto combine = [f, a = p.first](const std::pair<B, S>& q) { return std::pair(f(a, q.first), q.second); };
        return Functor<M>::fmap(combine, y.force().runStateT(p.second));
      });
    });
  }
};

template <Strictness K, class S, class M>
  requires IsMonad<M>
struct Monad<StateT_<K, S, M>> : MonadDefaults<Monad<StateT_<K, S, M>>, StateT_<K, S, M>> {
  template <class A, class F>
  static ResultOf<F, A> bind(const StateT<K, S, M, A>& m, F f) {
    return stateT<K, S, M>([run = m.runStateT, f](const S& s) {
      return Monad<M>::bind(run(s), [f](const std::pair<A, S>& p) { return f(p.first).runStateT(p.second); });
    });
  }
};

template <Strictness K, class S, class M>
  requires IsFunctor<M>
struct MonadTrans<StateT_<K, S, M>> {
  template <class MA>
  static StateT<K, S, M, ElementOf<MA>> lift(const MA& ma) {
    using A = ElementOf<MA>;
    return stateT<K, S, M>([ma](const S& s) {
      return Functor<M>::fmap([s](const A& a) { return std::pair(a, s); }, ma);
    });
  }
};

// M's loop over the pairs of value and state.
template <Strictness K, class S, class M>
  requires IsMonadLoop<M> && IsFunctor<M>
struct MonadLoop<StateT_<K, S, M>> {
  template <class F, class A>
  static auto loopM(F f, A a) {
    using B = LoopResult<ElementOf<std::invoke_result_t<F&, const A&>>>;
    using Step = Either<std::pair<A, S>, std::pair<B, S>>;
    return stateT<K, S, M>([f, a](const S& s) {
      const auto step = [f](const std::pair<A, S>& as) {
        const auto next = [](const std::pair<Either<A, B>, S>& r) {
          if (r.first.isLeft()) return Step::left(std::pair(r.first.fromLeft(), r.second));
          return Step::right(std::pair(r.first.fromRight(), r.second));
        };
        return Functor<M>::fmap(next, f(as.first).runStateT(as.second));
      };
      return MonadLoop<M>::loopM(step, std::pair(a, s));
    });
  }
};

}  // namespace platform
