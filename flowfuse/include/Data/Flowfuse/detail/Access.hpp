// Element access and substreams: one element picked out of a stream, or elements cut off its
// ends. `!!` is `at`, `!?` is `atMaybe`.
#pragma once

#include <memory>
#include <source_location>
#include <utility>

#include "Data/Flowfuse/detail/Append.hpp"
#include "Data/Flowfuse/detail/Folds.hpp"
#include "Data/Flowfuse/detail/Loop.hpp"
#include "Data/Flowfuse/detail/Types.hpp"
#include "platform/Error.hpp"
#include "platform/Maybe.hpp"

namespace Data::Flowfuse::Monadic {

namespace detail {

// The operations that raise "empty stream" with the caller's chain, each from its own site.
enum class Access { head, last, at, init, tail };

// Raises ErrorCall "empty stream" with the operation's error site in front of `caller` (a frozen
// chain unchanged).
[[noreturn]] void raiseEmptyStream(Access operation, const platform::CallChain& caller);
// Raises ErrorCall "negative index (<index>)" for `!!`, its error site in front of `caller`.
[[noreturn]] void raiseNegativeIndex(Int index, const platform::CallChain& caller);

using SharedChain = std::shared_ptr<const platform::CallChain>;

inline SharedChain share(platform::CallChain chain) {
  return std::make_shared<const platform::CallChain>(std::move(chain));
}

// The loop of `!!` and `!?` from index i: the element at i once i reaches 0; while i is negative
// it is carried unchanged, so it never wraps around and the loop runs to Done. onDone(state)
// gives the action at Done.
template <class R, IsStream T, class Found, class OnDone>
auto indexLoop(T s, Int index, Found found, OnDone onDone) {
  using M = MonadOf<T>;
  using State = std::pair<StateOf<T>, Int>;
  using Next = platform::Either<State, R>;
  return loop<M>(
      [step = std::move(s.step), found, onDone](const State& state) {
        const Int i = state.second;
        return bindM<M>(step(state.first), [i, found, onDone](const StepOfStream<T>& inner) -> Ap<M, Next> {
          if (inner.isYield()) {
            if (i == 0) return returnM<M>(Next::right(found(inner.element())));
            return returnM<M>(Next::left(State(inner.next(), i < 0 ? i : i - 1)));
          }
          if (inner.isSkip()) return returnM<M>(Next::left(State(inner.next(), i)));
          return onDone();
        });
      },
      State(std::move(s.initial), index));
}

}  // namespace detail

// The first element; the steps after its Yield do not run. "empty stream" when the stream ends
// first, raised after every step's effects, with the caller's chain (defaulted to the caller's
// own entry) extended by this operation's error site.
template <IsStream T>
auto head(T s, platform::CallChain chain = platform::CallChain::caller("head", std::source_location::current())) {
  using M = MonadOf<T>;
  using Next = platform::Either<StateOf<T>, ElementOf<T>>;
  return detail::loop<M>(
      [step = std::move(s.step), chain = detail::share(std::move(chain))](const StateOf<T>& state) {
        return detail::bindM<M>(step(state), [chain](const StepOfStream<T>& inner) -> Ap<M, Next> {
          if (inner.isYield()) return detail::returnM<M>(Next::right(inner.element()));
          if (inner.isSkip()) return detail::returnM<M>(Next::left(inner.next()));
          detail::raiseEmptyStream(detail::Access::head, *chain);
        });
      },
      std::move(s.initial));
}

// The last element, after every step; "empty stream" as head.
template <IsStream T>
auto last(T s, platform::CallChain chain = platform::CallChain::caller("last", std::source_location::current())) {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  using State = std::pair<StateOf<T>, platform::Maybe<A>>;
  using Next = platform::Either<State, A>;
  return detail::loop<M>(
      [step = std::move(s.step), chain = detail::share(std::move(chain))](const State& state) {
        return detail::bindM<M>(step(state.first), [pending = state.second, chain](const StepOfStream<T>& inner) -> Ap<M, Next> {
          if (inner.isYield()) return detail::returnM<M>(Next::left(State(inner.next(), platform::Just(inner.element()))));
          if (inner.isSkip()) return detail::returnM<M>(Next::left(State(inner.next(), pending)));
          if (!pending) detail::raiseEmptyStream(detail::Access::last, *chain);
          return detail::returnM<M>(Next::right(*pending));
        });
      },
      State(std::move(s.initial), platform::Nothing));
}

// `!!`: the element at index i (counting elements from 0; skips do not count); the steps after
// its Yield do not run. A negative index raises "negative index (<i>)" here, at the call, before
// any step; a stream that ends first raises "empty stream" after its Done step. Both with the
// caller's chain extended by their own error sites.
template <IsStream T>
auto at(T s, Int i, platform::CallChain chain = platform::CallChain::caller("!!", std::source_location::current())) {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  if (i < 0) detail::raiseNegativeIndex(i, chain);
  using Next = platform::Either<std::pair<StateOf<T>, Int>, A>;
  return detail::indexLoop<A>(std::move(s), i, std::identity{}, [chain = detail::share(std::move(chain))]() -> Ap<M, Next> {
    detail::raiseEmptyStream(detail::Access::at, *chain);
  });
}

// `!?`: Just the element at index i, or Nothing when the stream ends first. A negative index
// matches no element: every step runs and the result is Nothing (an endless stream never ends).
template <IsStream T>
auto atMaybe(T s, Int i) {
  using M = MonadOf<T>;
  using A = platform::Maybe<ElementOf<T>>;
  using Next = platform::Either<std::pair<StateOf<T>, Int>, A>;
  return detail::indexLoop<A>(
      std::move(s), i, [](const ElementOf<T>& x) { return A(x); }, [] { return detail::returnM<M>(Next::right(A())); });
}

// All elements but the last: each element is yielded by the step that takes the next one, so the
// result has exactly as many steps as the input. A stream that ends before its first element
// raises "empty stream" at that step. The state is (the element taken and not yet yielded, or
// Nothing before the first; input state).
template <IsStream T>
auto init(T s, platform::CallChain chain = platform::CallChain::caller("init", std::source_location::current())) {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  using State = std::pair<platform::Maybe<A>, StateOf<T>>;
  using R = Step<State, A>;
  return makeStream<M>(
      [step = std::move(s.step), chain = detail::share(std::move(chain))](const State& state) {
        return detail::bindM<M>(step(state.second), [pending = state.first, chain](const StepOfStream<T>& inner) {
          if (inner.isYield()) {
            State next(platform::Just(inner.element()), inner.next());
            if (!pending) return detail::returnM<M>(R(Skip<State>{std::move(next)}));
            return detail::returnM<M>(R(Yield<A, State>{*pending, std::move(next)}));
          }
          if (inner.isSkip()) return detail::returnM<M>(R(Skip<State>{State(pending, inner.next())}));
          if (!pending) detail::raiseEmptyStream(detail::Access::init, *chain);
          return detail::returnM<M>(R(Done{}));
        });
      },
      State(platform::Nothing, std::move(s.initial)));
}

// All elements but the first; its step becomes a Skip. A stream that ends before its first
// element raises "empty stream" at that step. The state is Left (first element still to drop) or
// Right (passing) of the input state.
template <IsStream T>
auto tail(T s, platform::CallChain chain = platform::CallChain::caller("tail", std::source_location::current())) {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  using State = platform::Either<StateOf<T>, StateOf<T>>;
  using R = Step<State, A>;
  return makeStream<M>(
      [step = std::move(s.step), chain = detail::share(std::move(chain))](const State& state) {
        if (state.isRight()) {
          return detail::bindM<M>(step(state.fromRight()), [](const StepOfStream<T>& inner) {
            return detail::returnM<M>(detail::rewrap(inner, detail::inRight<State>(), R(Done{})));
          });
        }
        return detail::bindM<M>(step(state.fromLeft()), [chain](const StepOfStream<T>& inner) {
          if (inner.isYield()) return detail::returnM<M>(R(Skip<State>{State::right(inner.next())}));
          if (inner.isSkip()) return detail::returnM<M>(R(Skip<State>{State::left(inner.next())}));
          detail::raiseEmptyStream(detail::Access::tail, *chain);
        });
      },
      State::left(std::move(s.initial)));
}

// The elements after the first n. Each dropped element's step is a Skip; the change from dropping
// to passing costs one more Skip that steps nothing (at the start when n ≤ 0). An input that ends
// while dropping ends the result. The state is (input state, Just the count still to drop, or
// Nothing once passing).
template <IsStream T>
auto drop(Int n, T s) {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  using State = std::pair<StateOf<T>, platform::Maybe<Int>>;
  using R = Step<State, A>;
  return makeStream<M>(
      [step = std::move(s.step)](const State& state) {
        const auto& [input, count] = state;
        if (!count) {
          return detail::bindM<M>(step(input), [](const StepOfStream<T>& inner) {
            return detail::returnM<M>(
                detail::rewrap(inner, [](const StateOf<T>& next) { return State(next, platform::Nothing); }, R(Done{})));
          });
        }
        const Int i = *count;
        if (i <= 0) return detail::returnM<M>(R(Skip<State>{State(input, platform::Nothing)}));
        return detail::bindM<M>(step(input), [i](const StepOfStream<T>& inner) {
          if (inner.isYield()) return detail::returnM<M>(R(Skip<State>{State(inner.next(), platform::Just(i - 1))}));
          if (inner.isSkip()) return detail::returnM<M>(R(Skip<State>{State(inner.next(), platform::Just(i))}));
          return detail::returnM<M>(R(Done{}));
        });
      },
      State(std::move(s.initial), platform::Just(n)));
}

}  // namespace Data::Flowfuse::Monadic
