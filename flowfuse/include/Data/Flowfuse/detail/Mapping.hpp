// Mapping, indexing and slicing. Each result step steps the input at most once, so the input's
// effects happen in the same order and no more often than in the input itself.
#pragma once

#include <algorithm>
#include <utility>

#include "Data/Flowfuse/detail/Append.hpp"
#include "Data/Flowfuse/detail/Types.hpp"
#include "platform/Maybe.hpp"

namespace Data::Flowfuse::Monadic {

namespace detail {

// A stream over T's states whose steps bind T's step and turn its Step into R with `convert`.
template <class R, IsStream T, class Convert>
auto convertSteps(T s, Convert convert) {
  using M = MonadOf<T>;
  return makeStream<M>(
      [step = std::move(s.step), convert = std::move(convert)](const StateOf<T>& state) {
        return bindM<M>(step(state), [convert](const StepOfStream<T>& inner) { return convert(inner); });
      },
      std::move(s.initial));
}

// The step function of map; in Box and Identity it pushes the input's elements through f. It
// counts (detail::Counts) when its input does.
template <IsStream T, class F>
struct MappedStep {
  using M = MonadOf<T>;
  using S = StateOf<T>;
  using R = Step<S, platform::ResultOf<F, ElementOf<T>>>;

  decltype(std::declval<T>().step) step;
  F f;

  auto operator()(const S& state) const {
    return bindM<M>(step(state), [f = f](const StepOfStream<T>& inner) {
      return returnM<M>(rewrap(platform::Functor<Step_<S>>::fmap(f, inner), [](const S& next) { return next; }, R(Done{})));
    });
  }

  template <class Sink>
    requires Immediate<M>
  [[gnu::always_inline]] void push(const S& state, const Sink& sink) const {
    pushSteps<M>(step, state, [&](const ElementOf<T>& x) { return sink(f(x)); });
  }

  platform::Word remaining(const S& state) const
    requires Counts<decltype(step), S>
  {
    return step.remaining(state);
  }
  auto yieldNext(const S& state) const
    requires Counts<decltype(step), S>
  {
    auto inner = step.yieldNext(state);
    return Yield<platform::ResultOf<F, ElementOf<T>>, S>{f(inner.element), std::move(inner.next)};
  }
};

}  // namespace detail

// The results of f on the elements: the step yielding an element calls f (once). Skips and the
// state are the input's.
template <class F, IsStream T>
auto map(F f, T s) {
  return makeStream<MonadOf<T>>(detail::MappedStep<T, F>{std::move(s.step), std::move(f)}, std::move(s.initial));
}

// `<$`: every element replaced by v; the input's elements are not looked at.
template <class B, IsStream T>
auto replace(B v, T s) {
  using M = MonadOf<T>;
  using S = StateOf<T>;
  using R = Step<S, B>;
  return detail::convertSteps<R>(std::move(s), [v = std::move(v)](const StepOfStream<T>& inner) {
    if (inner.isYield()) return detail::returnM<M>(R(Yield<B, S>{v, inner.next()}));
    if (inner.isSkip()) return detail::returnM<M>(R(Skip<S>{inner.next()}));
    return detail::returnM<M>(R(Done{}));
  });
}

// The results of the actions f(x), each run right after the input step that yielded x.
template <class F, IsStream T>
auto mapM(F f, T s) {
  using M = MonadOf<T>;
  using S = StateOf<T>;
  using B = platform::Arg<M, platform::ResultOf<F, ElementOf<T>>>;
  using R = Step<S, B>;
  return detail::convertSteps<R>(std::move(s), [f = std::move(f)](const StepOfStream<T>& inner) {
    if (inner.isYield()) {
      const S next = inner.next();
      return detail::bindM<M>(f(inner.element()), [next](const B& y) { return detail::returnM<M>(R(Yield<B, S>{y, next})); });
    }
    if (inner.isSkip()) return detail::returnM<M>(R(Skip<S>{inner.next()}));
    return detail::returnM<M>(R(Done{}));
  });
}

// The same stream in another monad: each step is t applied to the input's step action. t is a
// generic callable turning an action of the input's monad into one of the target monad N.
template <class Transform, IsStream T>
auto trans(Transform t, T s) {
  using Action = std::invoke_result_t<const decltype(s.step)&, const StateOf<T>&>;
  using N = platform::TagOf<std::decay_t<std::invoke_result_t<const Transform&, const Action&>>>;
  return makeStream<N>([step = std::move(s.step), t = std::move(t)](const StateOf<T>& state) { return t(step(state)); },
                       std::move(s.initial));
}

// The values inside a stream of boxes.
template <IsStream T>
auto unbox(T s) {
  using M = MonadOf<T>;
  using S = StateOf<T>;
  using A = typename ElementOf<T>::value_type;
  using R = Step<S, A>;
  return detail::convertSteps<R>(std::move(s), [](const StepOfStream<T>& inner) {
    return detail::returnM<M>(detail::rewrap(
        platform::Functor<Step_<S>>::fmap([](const Box<A>& box) { return box.unBox; }, inner),
        [](const S& next) { return next; }, R(Done{})));
  });
}

namespace detail {

// Pairs (index, element), the index moved by `delta` at each element; skips keep it. The state
// is (input state, index of the next element, less `offset`).
template <IsStream T>
auto indexedFrom(Int start, Int delta, Int offset, T s) {
  using M = MonadOf<T>;
  using S = StateOf<T>;
  using A = std::pair<Int, ElementOf<T>>;
  using State = std::pair<S, Int>;
  using R = Step<State, A>;
  return makeStream<M>(
      [step = std::move(s.step), delta, offset](const State& state) {
        const Int i = state.second;
        const Int next = platform::wrapAdd(i, delta);
        return bindM<M>(step(state.first), [i, next, offset](const StepOfStream<T>& inner) {
          if (inner.isYield()) {
            return returnM<M>(R(Yield<A, State>{A(platform::wrapAdd(i, offset), inner.element()), State(inner.next(), next)}));
          }
          if (inner.isSkip()) return returnM<M>(R(Skip<State>{State(inner.next(), i)}));
          return returnM<M>(R(Done{}));
        });
      },
      State(std::move(s.initial), start));
}

}  // namespace detail

// Pairs (0, x0), (1, x1), …; skips do not count. The state is (input state, next index).
template <IsStream T>
auto indexed(T s) {
  return detail::indexedFrom(0, 1, 0, std::move(s));
}

// Pairs (n - 1, x0), (n - 2, x1), …; the count does not bound the stream, so past n elements the
// indices go below zero. The state is (input state, one above the next index).
template <IsStream T>
auto indexedR(Int n, T s) {
  return detail::indexedFrom(n, -1, -1, std::move(s));
}

namespace detail {

// The step function of take; in Box and Identity it pushes the input's elements until n are
// through. It counts (detail::Counts) when its input does.
template <IsStream T>
struct TakeStep {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  using State = std::pair<StateOf<T>, Int>;
  using R = Step<State, A>;

  Int n;
  decltype(std::declval<T>().step) step;

  auto operator()(const State& state) const {
    const Int j = state.second;
    if (j >= n) return returnM<M>(R(Done{}));
    return bindM<M>(step(state.first), [j](const StepOfStream<T>& inner) {
      if (inner.isYield()) return returnM<M>(R(Yield<A, State>{inner.element(), State(inner.next(), j + 1)}));
      if (inner.isSkip()) return returnM<M>(R(Skip<State>{State(inner.next(), j)}));
      return returnM<M>(R(Done{}));
    });
  }

  template <class Sink>
    requires Immediate<M>
  [[gnu::always_inline]] void push(const State& state, const Sink& sink) const {
    Int j = state.second;
    if (j >= n) return;
    pushSteps<M>(step, state.first, [&](const A& x) {
      ++j;
      return sink(x) && j < n;
    });
  }

  platform::Word remaining(const State& state) const
    requires Counts<decltype(step), StateOf<T>>
  {
    return std::min(countFromTo(state.second, n), step.remaining(state.first));
  }
  Yield<A, State> yieldNext(const State& state) const
    requires Counts<decltype(step), StateOf<T>>
  {
    auto inner = step.yieldNext(state.first);
    return {std::move(inner.element), State(std::move(inner.next), state.second + 1)};
  }
};

}  // namespace detail

// The first n elements (all of them when the stream is shorter). Once n are yielded the result
// ends without stepping the input again. The state is (input state, elements yielded so far).
template <IsStream T>
auto take(Int n, T s) {
  using State = typename detail::TakeStep<T>::State;
  return makeStream<MonadOf<T>>(detail::TakeStep<T>{n, std::move(s.step)}, State(std::move(s.initial), Int{0}));
}

// The elements at positions i to i + n - 1 (fewer when the stream is shorter): take n of a
// dropping stage, in one step function. While dropping, each input step is one Skip (dropped
// elements are not looked at); reaching a drop count of zero costs one more Skip without an input
// step; a start below zero drops nothing. The state is ((input state, Just the count still to
// drop, or Nothing once dropping is over), elements yielded so far).
template <IsStream T>
auto slice(Int i, Int n, T s) {
  using M = MonadOf<T>;
  using S = StateOf<T>;
  using A = ElementOf<T>;
  using Inner = std::pair<S, platform::Maybe<Int>>;
  using State = std::pair<Inner, Int>;
  using R = Step<State, A>;
  return makeStream<M>(
      [n, step = std::move(s.step)](const State& state) {
        const Int j = state.second;
        if (j >= n) return detail::returnM<M>(R(Done{}));
        const auto& [input, drop] = state.first;
        if (!drop) {
          return detail::bindM<M>(step(input), [j](const StepOfStream<T>& inner) {
            if (inner.isYield()) {
              return detail::returnM<M>(R(Yield<A, State>{inner.element(), State(Inner(inner.next(), platform::Nothing), j + 1)}));
            }
            if (inner.isSkip()) return detail::returnM<M>(R(Skip<State>{State(Inner(inner.next(), platform::Nothing), j)}));
            return detail::returnM<M>(R(Done{}));
          });
        }
        const Int k = *drop;
        if (k <= 0) return detail::returnM<M>(R(Skip<State>{State(Inner(input, platform::Nothing), j)}));
        return detail::bindM<M>(step(input), [j, k](const StepOfStream<T>& inner) {
          if (inner.isYield()) return detail::returnM<M>(R(Skip<State>{State(Inner(inner.next(), platform::Just(k - 1)), j)}));
          if (inner.isSkip()) return detail::returnM<M>(R(Skip<State>{State(Inner(inner.next(), platform::Just(k)), j)}));
          return detail::returnM<M>(R(Done{}));
        });
      },
      State(Inner(std::move(s.initial), platform::Just(i)), Int{0}));
}

}  // namespace Data::Flowfuse::Monadic
