// Pairwise zips: two streams in lock step, as long as the shorter.
#pragma once

#include <tuple>
#include <utility>

#include "Data/Flowfuse/detail/Folds.hpp"
#include "Data/Flowfuse/detail/Types.hpp"
#include "platform/Maybe.hpp"
#include "platform/Unit.hpp"

namespace Data::Flowfuse::Monadic {

namespace detail {

// The zip of a and b whose result elements are combine(x, y)'s. The state is (a's state, b's
// state, the element taken from a that waits for its partner, or Nothing). With nothing pending a
// step steps a: Yield x is a Skip that keeps x pending, Skip a Skip, Done the end. With x pending
// it steps b: Yield y binds combine(x, y) and yields its result, Skip is a Skip keeping x, Done the
// end (x is dropped).
template <IsStream TA, IsStream TB, class Combine>
  requires std::same_as<MonadOf<TA>, MonadOf<TB>>
auto zipCombining(Combine combine, TA a, TB b) {
  using M = MonadOf<TA>;
  using X = ElementOf<TA>;
  using SA = StateOf<TA>;
  using SB = StateOf<TB>;
  using Z = platform::Arg<M, platform::ResultOf<Combine, X, ElementOf<TB>>>;
  using State = std::tuple<SA, SB, platform::Maybe<X>>;
  using R = Step<State, Z>;
  return makeStream<M>(
      [stepA = std::move(a.step), stepB = std::move(b.step), combine = std::move(combine)](const State& state) {
        const auto& [sa, sb, pending] = state;
        if (!pending) {
          return bindM<M>(stepA(sa), [sb](const StepOfStream<TA>& inner) {
            if (inner.isYield()) return returnM<M>(R(Skip<State>{State(inner.next(), sb, platform::Just(inner.element()))}));
            if (inner.isSkip()) return returnM<M>(R(Skip<State>{State(inner.next(), sb, platform::Nothing)}));
            return returnM<M>(R(Done{}));
          });
        }
        return bindM<M>(stepB(sb), [sa, x = *pending, combine](const StepOfStream<TB>& inner) {
          if (inner.isYield()) {
            return bindM<M>(combine(x, inner.element()), [sa, next = inner.next()](const Z& z) {
              return returnM<M>(R(Yield<Z, State>{z, State(sa, next, platform::Nothing)}));
            });
          }
          if (inner.isSkip()) return returnM<M>(R(Skip<State>{State(sa, inner.next(), platform::Just(x))}));
          return returnM<M>(R(Done{}));
        });
      },
      State(std::move(a.initial), std::move(b.initial), platform::Nothing));
}

}  // namespace detail

// Elements f(x, y); the step yielding one calls f.
template <class F, IsStream TA, IsStream TB>
auto zipWith(F f, TA a, TB b) {
  using M = MonadOf<TA>;
  return detail::zipCombining(detail::pureCombine<M>(std::move(f)), std::move(a), std::move(b));
}

// The results of the actions f(x, y), each run after b's step that yielded y.
template <class F, IsStream TA, IsStream TB>
auto zipWithM(F f, TA a, TB b) {
  return detail::zipCombining(std::move(f), std::move(a), std::move(b));
}

// Pairs (x, y).
template <IsStream TA, IsStream TB>
auto zip(TA a, TB b) {
  return zipWith([](const ElementOf<TA>& x, const ElementOf<TB>& y) { return std::pair<ElementOf<TA>, ElementOf<TB>>(x, y); },
                 std::move(a), std::move(b));
}

// Runs zipWithM's stream to its end for the effects of f's actions.
template <class F, IsStream TA, IsStream TB>
auto zipWithM_(F f, TA a, TB b) {
  return consume(zipWithM(std::move(f), std::move(a), std::move(b)));
}

}  // namespace Data::Flowfuse::Monadic
