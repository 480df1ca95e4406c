// Comparison and search: consumers that walk two streams in lock step, or one stream up to a
// match, and stop as soon as the answer is known.
#pragma once

#include <utility>

#include "Data/Flowfuse/detail/Folds.hpp"
#include "Data/Flowfuse/detail/Loop.hpp"
#include "Data/Flowfuse/detail/Types.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Maybe.hpp"
#include "platform/Ordering.hpp"

namespace Data::Flowfuse::Monadic {

namespace detail {

// The answers of a lock-step comparison where one stream ends: the second ended while an element
// of the first waited, the first ended and the second yields, both ended together.
template <class R>
struct LockStepEnds {
  R secondShorter;
  R firstShorter;
  R bothEnded;
};

// The state of a lock-step walk: the first stream's state (Nothing once it has ended), the
// second's, and the element of the first stream waiting for its partner.
template <class S1, class S2, class A>
struct LockStep {
  platform::Maybe<S1> first;
  S2 second;
  platform::Maybe<A> pending;
};

// Steps a until it yields x, then b until it yields y, then decide(c(x, y)): Nothing goes on with
// the next pair, Just r ends with r. Once a has ended, b is stepped to its next Yield or Done.
template <class R, IsStream TA, IsStream TB, class Compare, class Decide>
  requires std::same_as<MonadOf<TA>, MonadOf<TB>>
auto lockStep(Compare c, Decide decide, LockStepEnds<R> ends, TA a, TB b) {
  using M = MonadOf<TA>;
  using A = ElementOf<TA>;
  using State = LockStep<StateOf<TA>, StateOf<TB>, A>;
  using Next = platform::Either<State, R>;
  return loop<M>(
      [stepA = std::move(a.step), stepB = std::move(b.step), c, decide, ends](const State& state) {
        if (!state.first) {
          return bindM<M>(stepB(state.second), [ends](const StepOfStream<TB>& inner) {
            if (inner.isYield()) return returnM<M>(Next::right(ends.firstShorter));
            if (inner.isSkip()) return returnM<M>(Next::left(State{platform::Nothing, inner.next(), platform::Nothing}));
            return returnM<M>(Next::right(ends.bothEnded));
          });
        }
        if (!state.pending) {
          return bindM<M>(stepA(*state.first), [second = state.second](const StepOfStream<TA>& inner) {
            if (inner.isYield()) return returnM<M>(Next::left(State{platform::Just(inner.next()), second, platform::Just(inner.element())}));
            if (inner.isSkip()) return returnM<M>(Next::left(State{platform::Just(inner.next()), second, platform::Nothing}));
            return returnM<M>(Next::left(State{platform::Nothing, second, platform::Nothing}));
          });
        }
        return bindM<M>(stepB(state.second), [first = state.first, x = *state.pending, c, decide, ends](const StepOfStream<TB>& inner) {
          if (inner.isYield()) {
            const platform::Maybe<R> decided = decide(c(x, inner.element()));
            if (decided) return returnM<M>(Next::right(*decided));
            return returnM<M>(Next::left(State{first, inner.next(), platform::Nothing}));
          }
          if (inner.isSkip()) return returnM<M>(Next::left(State{first, inner.next(), platform::Just(x)}));
          return returnM<M>(Next::right(ends.secondShorter));
        });
      },
      State{platform::Just(std::move(a.initial)), std::move(b.initial), platform::Nothing});
}

// The loop of the searches: a Yield binds test(x) (an action producing a Boolean) and ends with
// found(x, index) when it is true; the index counts elements from 0. Done ends with Nothing.
template <IsStream T, class Test, class Found>
auto searchLoop(T s, Test test, Found found) {
  using M = MonadOf<T>;
  using R = platform::Maybe<std::invoke_result_t<const Found&, const ElementOf<T>&, Int>>;
  using State = std::pair<StateOf<T>, Int>;
  using Next = platform::Either<State, R>;
  return loop<M>(
      [step = std::move(s.step), test, found](const State& state) {
        const Int i = state.second;
        return bindM<M>(step(state.first), [i, test, found](const StepOfStream<T>& inner) -> Ap<M, Next> {
          if (inner.isYield()) {
            return bindM<M>(test(inner.element()), [i, found, x = inner.element(), next = inner.next()](bool matches) {
              if (matches) return returnM<M>(Next::right(R(found(x, i))));
              return returnM<M>(Next::left(State(next, platform::wrapAdd(i, 1))));
            });
          }
          if (inner.isSkip()) return returnM<M>(Next::left(State(inner.next(), i)));
          return returnM<M>(Next::right(R()));
        });
      },
      State(std::move(s.initial), Int{0}));
}

inline constexpr auto foundElement = [](const auto& x, Int) { return x; };
inline constexpr auto foundIndex = [](const auto&, Int i) { return i; };

}  // namespace detail

// True if both streams have the same number of elements and eq(x, y) holds for every pair (x from
// a, y from b); stops at the first unequal pair or at the first end.
template <class Eq, IsStream TA, IsStream TB>
auto eqBy(Eq eq, TA a, TB b) {
  return detail::lockStep<bool>(
      std::move(eq), [](bool equal) { return equal ? platform::Maybe<bool>() : platform::Just(false); },
      detail::LockStepEnds<bool>{false, false, true}, std::move(a), std::move(b));
}

// The lexicographic order of the two streams under cmp(x, y) (x from a, y from b): a proper prefix
// orders first. Stops at the first pair that is not EQ or at the first end.
template <class Cmp, IsStream TA, IsStream TB>
auto cmpBy(Cmp cmp, TA a, TB b) {
  using platform::Ordering;
  return detail::lockStep<Ordering>(
      std::move(cmp), [](Ordering o) { return o == Ordering::EQ ? platform::Maybe<Ordering>() : platform::Just(o); },
      detail::LockStepEnds<Ordering>{Ordering::GT, Ordering::LT, Ordering::EQ}, std::move(a), std::move(b));
}

// True if some element equals v by its `Eq` record (v == element, v first); stops at the first.
template <IsStream T>
auto elem(ElementOf<T> v, T s) {
  using M = MonadOf<T>;
  using Next = platform::Either<StateOf<T>, bool>;
  return detail::stateLoop(
      std::move(s),
      [v = std::move(v)](const ElementOf<T>& y, const StateOf<T>& next) {
        return detail::returnM<M>(platform::Eq<ElementOf<T>>::eq(v, y) ? Next::right(true) : Next::left(next));
      },
      false);
}

// The negation of elem's answer, with the same steps.
template <IsStream T>
auto notElem(ElementOf<T> v, T s) {
  using M = MonadOf<T>;
  return detail::bindM<M>(elem(std::move(v), std::move(s)), [](bool found) { return detail::returnM<M>(!found); });
}

// Just the first element that satisfies p (called once per element, right after its step), or
// Nothing.
template <class P, IsStream T>
auto find(P p, T s) {
  return detail::searchLoop(std::move(s), detail::pureTest<MonadOf<T>>(std::move(p)), detail::foundElement);
}

// Just the first element whose action f(x) produces true, or Nothing.
template <class F, IsStream T>
auto findM(F f, T s) {
  return detail::searchLoop(std::move(s), std::move(f), detail::foundElement);
}

// Just the index of the first element that satisfies p (skips are not counted), or Nothing.
template <class P, IsStream T>
auto findIndex(P p, T s) {
  return detail::searchLoop(std::move(s), detail::pureTest<MonadOf<T>>(std::move(p)), detail::foundIndex);
}

// Just the index of the first element whose action f(x) produces true, or Nothing.
template <class F, IsStream T>
auto findIndexM(F f, T s) {
  return detail::searchLoop(std::move(s), std::move(f), detail::foundIndex);
}

}  // namespace Data::Flowfuse::Monadic
