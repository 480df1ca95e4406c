// Compile-time actions as a functor, an applicative and a monad: the interface records of
// `Action_<I>` (so `Q` is the monad `Action_<Quasi>`). Effects run left to right: `ap` and
// `liftA2` run the first action, then the second.
#pragma once

#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/TH/Quasi.hpp"

namespace platform {

template <class I>
struct Functor<th::Action_<I>> : FunctorDefaults<Functor<th::Action_<I>>> {
  template <class F, class A>
  static auto fmap(F f, const th::Action<I, A>& action) {
    return action.fmap(std::move(f));
  }
};

template <class I>
struct Applicative<th::Action_<I>> : ApplicativeDefaults<Applicative<th::Action_<I>>, th::Action_<I>> {
  template <class A>
  static th::Action<I, A> pure(A a) {
    return th::Action<I, A>::pure(std::move(a));
  }
  template <class FF, class A>
  static auto ap(const th::Action<I, FF>& functions, const th::Action<I, A>& values) {
    return functions.bind([values](const FF& f) { return values.fmap(f); });
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const th::Action<I, A>& first, const th::Action<I, B>& second) {
    return first.bind([f = std::move(f), second](const A& a) {
      return second.fmap([f, a](const B& b) { return f(a, b); });
    });
  }
};

template <class I>
struct Monad<th::Action_<I>> : MonadDefaults<Monad<th::Action_<I>>, th::Action_<I>> {
  template <class A, class F>
  static auto bind(const th::Action<I, A>& action, F next) {
    return action.bind(std::move(next));
  }
};

}  // namespace platform
