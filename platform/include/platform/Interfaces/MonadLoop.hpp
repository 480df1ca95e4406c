// A monadic loop in constant stack: the optional record `MonadLoop<Tag>`.
//
// `loopM(f, a)` runs `f(a)`, an action of the monad giving `Either<A, B>`; on `Left a'` it goes
// on with `f(a')`, on `Right b` it ends with b. Its result and the order of its effects are those
// of the nested binds `f(a) >>= either(loop, return)`, but it runs in a loop. A monad has the
// loop when it has a record (concept `IsMonadLoop<Tag>`); code without one keeps nested binds.
//
// Records: Identity_, Maybe_ (stops at the first Nothing), Either_<L> (stops at the first Left
// error), List_ (every result, depth first, in the order the nested binds give, produced on
// demand: each result is found when the list cell before it is forced) and the writer pair
// Pair_<W> (the logs of all steps combined as the nested binds do, right-nested ending in the
// `mempty` of the final `return`).
#pragma once

#include <utility>
#include <vector>

#include "platform/Either.hpp"
#include "platform/Identity.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Tuple.hpp"

namespace platform {

template <class Tag>
struct MonadLoop;

template <class Tag>
concept IsMonadLoop = requires { sizeof(MonadLoop<Tag>); };

// The monad is the tag of f's result.
template <class F, class A>
  requires IsMonadLoop<TagOf<std::invoke_result_t<F&, const A&>>>
auto loopM(F f, A a) {
  return MonadLoop<TagOf<std::invoke_result_t<F&, const A&>>>::loopM(std::move(f), std::move(a));
}

// The final value type B of a loop step's `Either<A, B>` (A goes round again, B ends the loop).
template <class E>
using LoopResult = typename E::right_type;

template <>
struct MonadLoop<Identity_> {
  template <class F, class A>
  static auto loopM(F f, A a) {
    using B = LoopResult<decltype(f(a).runIdentity)>;
    for (;;) {
      auto step = f(a).runIdentity;
      if (step.isRight()) return Identity<B>{step.fromRight()};
      a = step.fromLeft();
    }
  }
};

template <>
struct MonadLoop<Maybe_> {
  template <class F, class A>
  static auto loopM(F f, A a) {
    using B = LoopResult<typename decltype(f(a))::value_type>;
    for (;;) {
      auto step = f(a);
      if (!step) return Maybe<B>();
      if (step->isRight()) return Maybe<B>(step->fromRight());
      a = step->fromLeft();
    }
  }
};

template <class L>
struct MonadLoop<Either_<L>> {
  template <class F, class A>
  static auto loopM(F f, A a) {
    using B = LoopResult<typename decltype(f(a))::right_type>;
    for (;;) {
      auto step = f(a);
      if (step.isLeft()) return Either<L, B>::left(step.fromLeft());
      const auto& next = step.fromRight();
      if (next.isRight()) return Either<L, B>::right(next.fromRight());
      a = next.fromLeft();
    }
  }
};

// The logs are kept until the end and combined from the last: w1 <> (w2 <> (… (wn <> mempty))).
template <class W>
  requires IsMonoid<W>
struct MonadLoop<Pair_<W>> {
  template <class F, class A>
  static auto loopM(F f, A a) {
    using B = LoopResult<decltype(f(a).second)>;
    std::vector<W> logs;
    for (;;) {
      auto step = f(a);
      logs.push_back(std::move(step.first));
      if (step.second.isRight()) {
        W log = Monoid<W>::mempty();
        for (auto w = logs.rbegin(); w != logs.rend(); ++w) log = Monoid<W>::mappend(*w, log);
        return std::pair<W, B>(std::move(log), step.second.fromRight());
      }
      a = step.second.fromLeft();
    }
  }
};

template <>
struct MonadLoop<List_> {
  template <class F, class A>
  static auto loopM(F f, A a) {
    using E = typename decltype(f(a))::value_type;
    using Steps = Lazy<List<E>>;
    return next(std::move(f), List<Steps>::cons(Steps(f(a)), List<Steps>()));
  }

 private:
  // Depth first over a stack of step lists still to walk (each the rest of an f result, its
  // tail forced only when the walk reaches it), until the next Right: that result, with the
  // results after it found when its tail is forced.
  template <class F, class E>
  static List<typename E::right_type> next(F f, List<Lazy<List<E>>> pending) {
    using B = typename E::right_type;
    using Steps = Lazy<List<E>>;
    while (!pending.null()) {
      const List<E> steps = pending.head().force();
      List<Steps> rest = pending.tail();
      if (steps.null()) {
        pending = std::move(rest);
        continue;
      }
      const E& step = steps.head();
      rest = List<Steps>::cons(steps.lazyTail(), std::move(rest));
      if (step.isRight()) {
        return List<B>::cons(step.fromRight(), Lazy<List<B>>::defer([f, rest] { return next(f, rest); }));
      }
      pending = List<Steps>::cons(Steps(f(step.fromLeft())), std::move(rest));
    }
    return List<B>();
  }
};

}  // namespace platform
