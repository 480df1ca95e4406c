// Nesting: every element of an outer stream expanded into an inner stream, the inner streams'
// elements yielded one after another. Each result step steps one stream only. Entering an inner
// stream costs one Skip (the step that consumed the outer element, which also runs the caller's
// action for it) and leaving it one more (the step that met its Done); the outer stream is not
// stepped again until the inner one has ended.
#pragma once

#include <optional>
#include <tuple>
#include <utility>

#include "Data/Flowfuse/detail/Folds.hpp"
#include "Data/Flowfuse/detail/Types.hpp"

namespace Data::Flowfuse::Monadic {

namespace detail {

// A copy of a function object that can be assigned even when the function cannot (a lambda):
// assignment destroys the held copy and makes a new one. States hold inner step functions
// through it, since the loops assign states.
template <class F>
class Held {
 public:
  explicit Held(F f) : f_(std::move(f)) {}
  Held(const Held&) = default;
  Held(Held&&) = default;
  Held& operator=(const Held& other) {
    if (this != &other) f_.emplace(*other.f_);
    return *this;
  }
  Held& operator=(Held&& other) {
    if (this != &other) f_.emplace(std::move(*other.f_));
    return *this;
  }
  const F& get() const { return *f_; }

 private:
  std::optional<F> f_;
};

// The step function of a nesting. The inner stream for an outer element: enter(x) is an action
// producing it. The state is Left (outer state) or Right (the current inner stream's step function
// and the state it has reached, and the outer state to resume from). In Box and Identity it
// pushes, as nested loops.
template <class Inner, IsStream T, class Enter>
struct NestedStep {
  using M = MonadOf<T>;
  using S = StateOf<T>;
  using B = ElementOf<Inner>;
  using InnerStep = Held<decltype(std::declval<Inner>().step)>;
  using InnerState = StateOf<Inner>;
  using Current = std::tuple<InnerStep, InnerState, S>;
  using State = platform::Either<S, Current>;
  using R = Step<State, B>;

  decltype(std::declval<T>().step) step;
  Enter enter;

  auto operator()(const State& state) const {
    if (state.isLeft()) {
      return bindM<M>(step(state.fromLeft()), [enter = enter](const StepOfStream<T>& outer) {
        if (outer.isYield()) {
          return bindM<M>(enter(outer.element()), [resume = outer.next()](const Inner& inner) {
            return returnM<M>(R(Skip<State>{State::right(Current(InnerStep(inner.step), inner.initial, resume))}));
          });
        }
        if (outer.isSkip()) return returnM<M>(R(Skip<State>{State::left(outer.next())}));
        return returnM<M>(R(Done{}));
      });
    }
    const auto& [innerStep, innerState, resume] = state.fromRight();
    return bindM<M>(innerStep.get()(innerState), [innerStep, resume](const StepOfStream<Inner>& inner) {
      const auto continued = [&](const InnerState& next) { return State::right(Current(innerStep, next, resume)); };
      if (inner.isYield()) return returnM<M>(R(Yield<B, State>{inner.element(), continued(inner.next())}));
      if (inner.isSkip()) return returnM<M>(R(Skip<State>{continued(inner.next())}));
      return returnM<M>(R(Skip<State>{State::left(resume)}));
    });
  }

  // The elements from a state to sink (Pushes): the rest of the current inner stream (in the inner
  // phase), then the outer stream's, each outer element's inner stream pushed to its end before
  // the outer stream steps again.
  template <class Sink>
    requires Immediate<M>
  [[gnu::always_inline]] void push(const State& start, const Sink& sink) const {
    bool goOn = true;
    const auto pushInner = [&](const auto& innerStep, const auto& innerState) {
      pushSteps<M>(innerStep, innerState, [&](const B& x) { return goOn = sink(x); });
      return goOn;
    };
    const auto pushOuter = [&](const ElementOf<T>& x) {
      const auto inner = valueOf<M>(enter(x));
      return pushInner(inner.step, inner.initial);
    };
    if (start.isLeft()) {
      pushSteps<M>(step, start.fromLeft(), pushOuter);
    } else {
      const auto& [innerStep, innerState, resume] = start.fromRight();
      if (pushInner(innerStep.get(), innerState)) pushSteps<M>(step, resume, pushOuter);
    }
  }
};

template <class Inner, IsStream T, class Enter>
auto nested(Enter enter, T s) {
  using Nesting = NestedStep<Inner, T, Enter>;
  return makeStream<MonadOf<T>>(Nesting{std::move(s.step), std::move(enter)}, Nesting::State::left(std::move(s.initial)));
}

}  // namespace detail

// The elements of the stream f(x) for each element x, in order; f is called at the step that
// consumes x.
template <class F, IsStream T>
auto concatMap(F f, T s) {
  using M = MonadOf<T>;
  using Inner = platform::ResultOf<F, ElementOf<T>>;
  static_assert(IsStream<Inner> && std::same_as<MonadOf<Inner>, M>, "f gives streams in the outer stream's monad");
  return detail::nested<Inner>([f = std::move(f)](const ElementOf<T>& x) { return detail::returnM<M>(f(x)); }, std::move(s));
}

// The elements of the stream that the action f(x) produces, for each element x; the action runs
// once, at the step that consumes x.
template <class F, IsStream T>
auto concatMapM(F f, T s) {
  using M = MonadOf<T>;
  using Inner = platform::Arg<M, platform::ResultOf<F, ElementOf<T>>>;
  static_assert(IsStream<Inner> && std::same_as<MonadOf<Inner>, M>, "f's actions give streams in the outer stream's monad");
  return detail::nested<Inner>(std::move(f), std::move(s));
}

// The elements that the step function innerStep yields from the inner state that the action
// mk(x) produces, for each element x; mk's action runs once, at the step that consumes x.
template <class Mk, class InnerStep, IsStream T>
auto flatten(Mk mk, InnerStep innerStep, T s) {
  using M = MonadOf<T>;
  using InnerState = platform::Arg<M, platform::ResultOf<Mk, ElementOf<T>>>;
  using Inner = TypedStream<M, InnerState, InnerStep>;
  return detail::nested<Inner>(
      [mk = std::move(mk), innerStep = std::move(innerStep)](const ElementOf<T>& x) {
        return detail::bindM<M>(mk(x), [innerStep](const InnerState& t0) { return detail::returnM<M>(Inner{innerStep, t0}); });
      },
      std::move(s));
}

}  // namespace Data::Flowfuse::Monadic
