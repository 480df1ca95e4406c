// Nesting: every element of an outer stream expanded into an inner stream, the inner streams'
// elements yielded one after another. Each result step steps one stream only. Entering an inner
// stream costs one Skip (the step that consumed the outer element, which also runs the caller's
// action for it) and leaving it one more (the step that met its Done); the outer stream is not
// stepped again until the inner one has ended.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "Data/Flowfuse/detail/Types.hpp"

namespace Data::Flowfuse::Monadic {

namespace detail {

// A copy of a function object that can be assigned even when the function cannot (a lambda):
// assignment destroys the held copy and makes a new one. States hold inner step functions
// through it, since the loops assign states. Empty when default-constructed.
template <class F>
class Held {
 public:
  Held() = default;
  explicit Held(F f) : f_(std::move(f)) {}
  Held(const Held&) = default;
  Held(Held&&) = default;
  Held& operator=(const Held& other) {
    if (this != &other) assign(other.f_);
    return *this;
  }
  Held& operator=(Held&& other) {
    if (this != &other) assign(std::move(other.f_));
    return *this;
  }
  const F& get() const { return *f_; }

 private:
  template <class Optional>
  void assign(Optional&& other) {
    if (other) f_.emplace(*std::forward<Optional>(other));
    else f_.reset();
  }

  std::optional<F> f_;
};

// A function object copied as plain bytes, for functions that are trivially copyable (lambdas
// capturing plain values): as plain as what it holds, so a state holding it stays in registers.
// Zero bytes when default-constructed, and then never called.
template <class F>
class PlainHeld {
 public:
  PlainHeld() = default;
  explicit PlainHeld(F f) noexcept { std::construct_at(reinterpret_cast<F*>(bytes_), std::move(f)); }
  const F& get() const noexcept { return *std::launder(reinterpret_cast<const F*>(bytes_)); }

 private:
  alignas(F) std::byte bytes_[sizeof(F)]{};
};

template <class F>
using HeldFunction = std::conditional_t<std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>, PlainHeld<F>, Held<F>>;

// The state of a nesting: the outer state (to step in the outer phase, to resume from in the
// inner phase) and, in the inner phase only, the current inner step function and the state it has
// reached. An optional field rather than an either, so that over plain types the state is plain
// too (Types.hpp, Optional).
template <class S, class InnerStep, class InnerState>
struct NestedState {
  using Current = std::pair<InnerStep, InnerState>;
  S outer;
  Optional<Current> current;
};

// The inner stream for an outer element: enter(x) is an action producing it.
template <class Inner, IsStream T, class Enter>
auto nested(Enter enter, T s) {
  using M = MonadOf<T>;
  using S = StateOf<T>;
  using B = ElementOf<Inner>;
  using InnerStep = HeldFunction<decltype(std::declval<Inner>().step)>;
  using InnerState = StateOf<Inner>;
  using State = NestedState<S, InnerStep, InnerState>;
  using Current = typename State::Current;
  using Entered = Optional<Current>;
  using R = Step<State, B>;
  return makeStream<M>(
      [step = std::move(s.step), enter = std::move(enter)](const State& state) {
        if (!state.current) {
          return bindM<M>(step(state.outer), [enter](const StepOfStream<T>& outer) {
            if (outer.isYield()) {
              return bindM<M>(enter(outer.element()), [resume = outer.next()](const Inner& inner) {
                return returnM<M>(R(Skip<State>{State{resume, Entered(Current(InnerStep(inner.step), inner.initial))}}));
              });
            }
            if (outer.isSkip()) return returnM<M>(R(Skip<State>{State{outer.next(), {}}}));
            return returnM<M>(R(Done{}));
          });
        }
        const auto& [innerStep, innerState] = *state.current;
        return bindM<M>(innerStep.get()(innerState), [innerStep, resume = state.outer](const StepOfStream<Inner>& inner) {
          const auto continued = [&](const InnerState& next) { return State{resume, Entered(Current(innerStep, next))}; };
          if (inner.isYield()) return returnM<M>(R(Yield<B, State>{inner.element(), continued(inner.next())}));
          if (inner.isSkip()) return returnM<M>(R(Skip<State>{continued(inner.next())}));
          return returnM<M>(R(Skip<State>{State{resume, {}}}));
        });
      },
      State{std::move(s.initial), {}});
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
