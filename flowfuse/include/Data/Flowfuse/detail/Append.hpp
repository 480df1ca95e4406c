// Appending: one stream after another, an element before or after a stream.
#pragma once

#include <utility>

#include "Data/Flowfuse/detail/Types.hpp"

namespace Data::Flowfuse::Monadic {

namespace detail {

// The step with its state passed through wrap; Done becomes `onDone`.
template <class R, class S, class A, class Wrap>
R rewrap(const Step<S, A>& step, Wrap wrap, R onDone) {
  if (step.isYield()) return R(Yield<A, typename R::state_type>{step.element(), wrap(step.next())});
  if (step.isSkip()) return R(Skip<typename R::state_type>{wrap(step.next())});
  return onDone;
}

template <class State>
auto inLeft() {
  return [](const auto& s) { return State::left(s); };
}
template <class State>
auto inRight() {
  return [](const auto& s) { return State::right(s); };
}

// The step of the single element x on the flag "x still to come".
template <class A>
Step<bool, A> singleStep(const A& x, bool pending) {
  if (pending) return Step<bool, A>(Yield<A, bool>{x, false});
  return Step<bool, A>(Done{});
}

}  // namespace detail

// `++`: the elements of a, then those of b. a's final step becomes one Skip that hands over to b
// (its effects happen in it); b is stepped only after a has ended. The state is Left (a state of
// a) or Right (a state of b).
template <IsStream TA, IsStream TB>
  requires(std::same_as<MonadOf<TA>, MonadOf<TB>> && std::same_as<ElementOf<TA>, ElementOf<TB>>)
auto append(TA a, TB b) {
  using M = MonadOf<TA>;
  using State = platform::Either<StateOf<TA>, StateOf<TB>>;
  using R = Step<State, ElementOf<TA>>;
  return makeStream<M>(
      [stepA = std::move(a.step), stepB = std::move(b.step), b0 = std::move(b.initial)](const State& state) {
        if (state.isLeft()) {
          return detail::bindM<M>(stepA(state.fromLeft()), [b0](const StepOfStream<TA>& step) {
            return detail::returnM<M>(detail::rewrap(step, detail::inLeft<State>(), R(Skip<State>{State::right(b0)})));
          });
        }
        return detail::bindM<M>(stepB(state.fromRight()), [](const StepOfStream<TB>& step) {
          return detail::returnM<M>(detail::rewrap(step, detail::inRight<State>(), R(Done{})));
        });
      },
      State::left(std::move(a.initial)));
}

// x, then the elements of s: Yield x, one Skip that hands over, then every step of s. The state is
// Left (true while x is still to come) or Right (a state of s).
template <IsStream T>
auto cons(ElementOf<T> x, T s) {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  using State = platform::Either<bool, StateOf<T>>;
  using R = Step<State, A>;
  return makeStream<M>(
      [x = std::move(x), step = std::move(s.step), s0 = std::move(s.initial)](const State& state) {
        if (state.isLeft()) {
          return detail::returnM<M>(
              detail::rewrap(detail::singleStep(x, state.fromLeft()), detail::inLeft<State>(), R(Skip<State>{State::right(s0)})));
        }
        return detail::bindM<M>(step(state.fromRight()), [](const StepOfStream<T>& inner) {
          return detail::returnM<M>(detail::rewrap(inner, detail::inRight<State>(), R(Done{})));
        });
      },
      State::left(true));
}

// The elements of s, then x: s's final step becomes one Skip that hands over (its effects happen
// in it), then Yield x, then Done. The state is Left (a state of s) or Right (true while x is
// still to come).
template <IsStream T>
auto snoc(T s, ElementOf<T> x) {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  using State = platform::Either<StateOf<T>, bool>;
  using R = Step<State, A>;
  return makeStream<M>(
      [x = std::move(x), step = std::move(s.step)](const State& state) {
        if (state.isLeft()) {
          return detail::bindM<M>(step(state.fromLeft()), [](const StepOfStream<T>& inner) {
            return detail::returnM<M>(detail::rewrap(inner, detail::inLeft<State>(), R(Skip<State>{State::right(true)})));
          });
        }
        return detail::returnM<M>(detail::rewrap(detail::singleStep(x, state.fromRight()), detail::inRight<State>(), R(Done{})));
      },
      State::left(std::move(s.initial)));
}

}  // namespace Data::Flowfuse::Monadic
