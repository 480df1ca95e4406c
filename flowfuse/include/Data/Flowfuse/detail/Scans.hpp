// Scans: running left accumulations that yield the accumulator. The combining function is always
// applied as f(acc, x), once per input element, at the step that receives x (a monadic f's
// action runs there, after the input step's effects). Each result step steps the input once;
// the scanl forms add two leading steps (the seed's Yield and a hand-over Skip).
//
// Accumulators are evaluated values, each computed at the step that receives its element, so
// the strict forms (primed) behave exactly as the plain ones and are the same functions.
#pragma once

#include <cstdint>
#include <utility>

#include "Data/Flowfuse/detail/Append.hpp"
#include "Data/Flowfuse/detail/Folds.hpp"
#include "Data/Flowfuse/detail/Types.hpp"
#include "platform/Maybe.hpp"

namespace Data::Flowfuse::Monadic {

namespace detail {

enum class ScanKind { post, pre };

// The postscan (yields each new accumulator) or prescan (yields the accumulator before each
// element) of combine(acc, x), an action producing the next accumulator. The state is (input
// state, accumulator).
template <ScanKind kind, class B, IsStream T, class Combine>
auto scanWith(Combine combine, B seed, T s) {
  using M = MonadOf<T>;
  using S = StateOf<T>;
  using State = std::pair<S, B>;
  using R = Step<State, B>;
  return makeStream<M>(
      [step = std::move(s.step), combine = std::move(combine)](const State& state) {
        return bindM<M>(step(state.first), [acc = state.second, combine](const StepOfStream<T>& inner) {
          if (inner.isYield()) {
            return bindM<M>(combine(acc, inner.element()), [acc, next = inner.next()](const B& z) {
              if constexpr (kind == ScanKind::post) return returnM<M>(R(Yield<B, State>{z, State(next, z)}));
              else return returnM<M>(R(Yield<B, State>{acc, State(next, z)}));
            });
          }
          if (inner.isSkip()) return returnM<M>(R(Skip<State>{State(inner.next(), acc)}));
          return returnM<M>(R(Done{}));
        });
      },
      State(std::move(s.initial), std::move(seed)));
}

// Where scanl is: before its seed, at the hand-over, in the postscan. Word-wide, so that the state
// has no padding (Types.hpp, Flag).
enum class ScanlPhase : std::int64_t { seed, handOver, post };

// The seed, then the postscan: the first step yields the seed without stepping the input, the
// second is a Skip that hands over to the postscan. The state is (phase, the postscan's state,
// its initial one until the postscan starts).
template <class B, IsStream T, class Combine>
auto scanlWith(Combine combine, B seed, T s) {
  using M = MonadOf<T>;
  auto post = scanWith<ScanKind::post>(std::move(combine), seed, std::move(s));
  using PostState = StateOf<decltype(post)>;
  using State = std::pair<ScanlPhase, PostState>;
  using R = Step<State, B>;
  return makeStream<M>(
      [step = std::move(post.step), seed](const State& state) {
        const auto& [phase, postState] = state;
        if (phase == ScanlPhase::post) {
          return bindM<M>(step(postState), [](const Step<PostState, B>& inner) {
            return returnM<M>(rewrap(inner, [](const PostState& next) { return State(ScanlPhase::post, next); }, R(Done{})));
          });
        }
        if (phase == ScanlPhase::seed) return returnM<M>(R(Yield<B, State>{seed, State(ScanlPhase::handOver, postState)}));
        return returnM<M>(R(Skip<State>{State(ScanlPhase::post, postState)}));
      },
      State(ScanlPhase::seed, std::move(post.initial)));
}

// The first element as it is, then combine(acc, x) for each later one. The state is (input
// state, the accumulator, or Nothing before the first element).
template <IsStream T, class Combine>
auto scanl1With(Combine combine, T s) {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  using State = std::pair<StateOf<T>, platform::Maybe<A>>;
  using R = Step<State, A>;
  return makeStream<M>(
      [step = std::move(s.step), combine = std::move(combine)](const State& state) {
        return bindM<M>(step(state.first), [acc = state.second, combine](const StepOfStream<T>& inner) -> Ap<M, R> {
          if (inner.isYield()) {
            const A& x = inner.element();
            if (!acc) return returnM<M>(R(Yield<A, State>{x, State(inner.next(), platform::Just(x))}));
            return bindM<M>(combine(*acc, x), [next = inner.next()](const A& z) {
              return returnM<M>(R(Yield<A, State>{z, State(next, platform::Just(z))}));
            });
          }
          if (inner.isSkip()) return returnM<M>(R(Skip<State>{State(inner.next(), acc)}));
          return returnM<M>(R(Done{}));
        });
      },
      State(std::move(s.initial), platform::Nothing));
}

}  // namespace detail

// f(z, x1), f(f(z, x1), x2), …: one element per input element.
template <class F, class B, IsStream T>
auto postscanl(F f, B z, T s) {
  using M = MonadOf<T>;
  return detail::scanWith<detail::ScanKind::post>(detail::pureCombine<M>(std::move(f)), std::move(z), std::move(s));
}

// The results of the actions f(z, x1), f(a1, x2), …
template <class F, class B, IsStream T>
auto postscanlM(F f, B z, T s) {
  return detail::scanWith<detail::ScanKind::post>(std::move(f), std::move(z), std::move(s));
}

// z, f(z, x1), …: the accumulator before each element; the final one is not yielded.
template <class F, class B, IsStream T>
auto prescanl(F f, B z, T s) {
  using M = MonadOf<T>;
  return detail::scanWith<detail::ScanKind::pre>(detail::pureCombine<M>(std::move(f)), std::move(z), std::move(s));
}

// As prescanl with the accumulators produced by actions: the action f(acc, x) runs in the step
// that receives x, before that step yields acc.
template <class F, class B, IsStream T>
auto prescanlM(F f, B z, T s) {
  return detail::scanWith<detail::ScanKind::pre>(std::move(f), std::move(z), std::move(s));
}

// z, then the postscanl elements.
template <class F, class B, IsStream T>
auto scanl(F f, B z, T s) {
  using M = MonadOf<T>;
  return detail::scanlWith(detail::pureCombine<M>(std::move(f)), std::move(z), std::move(s));
}

// z, then the postscanlM elements.
template <class F, class B, IsStream T>
auto scanlM(F f, B z, T s) {
  return detail::scanlWith(std::move(f), std::move(z), std::move(s));
}

// x1, f(x1, x2), …: one element per input element; empty for an empty input.
template <class F, IsStream T>
auto scanl1(F f, T s) {
  using M = MonadOf<T>;
  return detail::scanl1With(detail::pureCombine<M>(std::move(f)), std::move(s));
}

// x1, then the results of the actions f(acc, x).
template <class F, IsStream T>
auto scanl1M(F f, T s) {
  return detail::scanl1With(std::move(f), std::move(s));
}

// The strict forms: with evaluated accumulators, the same as the plain ones.
template <class F, class B, IsStream T>
auto postscanlP(F f, B z, T s) {
  return postscanl(std::move(f), std::move(z), std::move(s));
}
template <class F, class B, IsStream T>
auto postscanlMP(F f, B z, T s) {
  return postscanlM(std::move(f), std::move(z), std::move(s));
}
template <class F, class B, IsStream T>
auto prescanlP(F f, B z, T s) {
  return prescanl(std::move(f), std::move(z), std::move(s));
}
template <class F, class B, IsStream T>
auto prescanlMP(F f, B z, T s) {
  return prescanlM(std::move(f), std::move(z), std::move(s));
}
template <class F, class B, IsStream T>
auto scanlP(F f, B z, T s) {
  return scanl(std::move(f), std::move(z), std::move(s));
}
template <class F, class B, IsStream T>
auto scanlMP(F f, B z, T s) {
  return scanlM(std::move(f), std::move(z), std::move(s));
}
template <class F, IsStream T>
auto scanl1P(F f, T s) {
  return scanl1(std::move(f), std::move(s));
}
template <class F, IsStream T>
auto scanl1MP(F f, T s) {
  return scanl1M(std::move(f), std::move(s));
}

}  // namespace Data::Flowfuse::Monadic
