// Pairwise zips: two streams in lock step, as long as the shorter.
#pragma once

#include <algorithm>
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
// end (x is dropped). In Box and Identity it pushes a's elements, each to b stepped up to its
// partner, or, when both inputs count their elements (detail::Counts), runs both in one counted
// loop.
template <IsStream TA, IsStream TB, class Combine>
struct ZipStep {
  using M = MonadOf<TA>;
  using X = ElementOf<TA>;
  using SA = StateOf<TA>;
  using SB = StateOf<TB>;
  using Z = platform::Arg<M, platform::ResultOf<Combine, X, ElementOf<TB>>>;
  using Pending = Optional<X>;
  using State = std::tuple<SA, SB, Pending>;
  using R = Step<State, Z>;

  decltype(std::declval<TA>().step) stepA;
  decltype(std::declval<TB>().step) stepB;
  Combine combine;

  auto operator()(const State& state) const {
    const auto& [sa, sb, pending] = state;
    if (!pending) {
      return bindM<M>(stepA(sa), [sb](const StepOfStream<TA>& inner) {
        if (inner.isYield()) return returnM<M>(R(Skip<State>{State(inner.next(), sb, Pending(inner.element()))}));
        if (inner.isSkip()) return returnM<M>(R(Skip<State>{State(inner.next(), sb, Pending())}));
        return returnM<M>(R(Done{}));
      });
    }
    return bindM<M>(stepB(sb), [sa, x = *pending, combine = combine](const StepOfStream<TB>& inner) {
      if (inner.isYield()) {
        return bindM<M>(combine(x, inner.element()), [sa, next = inner.next()](const Z& z) {
          return returnM<M>(R(Yield<Z, State>{z, State(sa, next, Pending())}));
        });
      }
      if (inner.isSkip()) return returnM<M>(R(Skip<State>{State(sa, inner.next(), Pending(x))}));
      return returnM<M>(R(Done{}));
    });
  }

  template <class Sink>
    requires Immediate<M>
  [[gnu::always_inline]] void push(const State& state, const Sink& sink) const {
    const auto& [sa, sbStart, pending] = state;
    SB sb = sbStart;
    // Steps b up to x's partner and hands on their combination; false when b ends or sink stops.
    const auto withPartner = [&](const X& x) {
      for (;;) {
        // The step is used where the call left it: copied, a step that an erased step returns
        // through memory is read in 16-byte blocks right after the callee's 8-byte stores to
        // them, a failed store forwarding each time.
        auto action = stepB(sb);
        auto& inner = valueOf<M>(action);
        if (inner.isDone()) return false;
        if (inner.isYield()) {
          const Z z = valueOf<M>(combine(x, inner.element()));
          sb = std::move(inner).next();
          return sink(z);
        }
        sb = std::move(inner).next();
      }
    };
    if (pending && !withPartner(*pending)) return;
    if constexpr (Counts<decltype(stepA), SA> && Counts<decltype(stepB), SB>) {
      pushCounted(sa, sb, sink);
    } else {
      pushSteps<M>(stepA, sa, withPartner);
    }
  }

  // The push from states with nothing pending when both inputs count their elements: as many
  // pairs as the shorter input has, with one bound check a pair; when a is the longer, its next
  // element is made and dropped, as the step that finds b's end makes it.
  template <class Sink>
  [[gnu::always_inline]] void pushCounted(SA sa, SB sb, const Sink& sink) const {
    const platform::Word leftA = stepA.remaining(sa);
    const platform::Word leftB = stepB.remaining(sb);
    for (platform::Word k = std::min(leftA, leftB); k > 0; --k) {
      auto x = stepA.yieldNext(sa);
      auto y = stepB.yieldNext(sb);
      sa = std::move(x.next);
      sb = std::move(y.next);
      if (!sink(valueOf<M>(combine(x.element, y.element)))) return;
    }
    if (leftA > leftB) (void)stepA.yieldNext(sa);
  }
};

template <IsStream TA, IsStream TB, class Combine>
  requires std::same_as<MonadOf<TA>, MonadOf<TB>>
auto zipCombining(Combine combine, TA a, TB b) {
  using Zip = ZipStep<TA, TB, Combine>;
  return makeStream<MonadOf<TA>>(Zip{std::move(a.step), std::move(b.step), std::move(combine)},
                                 typename Zip::State(std::move(a.initial), std::move(b.initial), typename Zip::Pending()));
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

// ---------------------------------------------------------------------------------------------
// Wider zips. A result is as long as its shortest input; for each result element the inputs are
// stepped in argument order, each until it yields (every Skip of an input is a Skip of the
// result), then the combining action runs and the result yields. A result ends at the first
// input, in that order, that ends; the elements already taken for the element are dropped.

namespace detail {

// The three-way machine. The state is (the three input states, the elements taken: Nothing, Just
// (x1, Nothing) or Just (x1, Just x2)). Each step steps the one input whose element is due:
// the first two inputs' Yields are Skips that keep their elements, the third's binds combine(x1,
// x2, x3) and yields its result.
template <IsStream T1, IsStream T2, IsStream T3, class Combine>
  requires(std::same_as<MonadOf<T1>, MonadOf<T2>> && std::same_as<MonadOf<T1>, MonadOf<T3>>)
auto zip3Combining(Combine combine, T1 a, T2 b, T3 c) {
  using M = MonadOf<T1>;
  using X1 = ElementOf<T1>;
  using X2 = ElementOf<T2>;
  using Z = platform::Arg<M, platform::ResultOf<Combine, X1, X2, ElementOf<T3>>>;
  using Taken = platform::Maybe<std::pair<X1, platform::Maybe<X2>>>;
  using State = std::tuple<StateOf<T1>, StateOf<T2>, StateOf<T3>, Taken>;
  using R = Step<State, Z>;
  return makeStream<M>(
      [step1 = std::move(a.step), step2 = std::move(b.step), step3 = std::move(c.step), combine = std::move(combine)](const State& state) {
        const auto& [s1, s2, s3, taken] = state;
        if (!taken) {
          return bindM<M>(step1(s1), [s2, s3](const StepOfStream<T1>& inner) {
            if (inner.isYield()) {
              return returnM<M>(R(Skip<State>{State(inner.next(), s2, s3, Taken(std::pair(inner.element(), platform::Maybe<X2>())))}));
            }
            if (inner.isSkip()) return returnM<M>(R(Skip<State>{State(inner.next(), s2, s3, platform::Nothing)}));
            return returnM<M>(R(Done{}));
          });
        }
        if (!taken->second) {
          return bindM<M>(step2(s2), [s1, s3, x1 = taken->first](const StepOfStream<T2>& inner) {
            if (inner.isYield()) {
              return returnM<M>(R(Skip<State>{State(s1, inner.next(), s3, Taken(std::pair(x1, platform::Just(inner.element()))))}));
            }
            if (inner.isSkip()) return returnM<M>(R(Skip<State>{State(s1, inner.next(), s3, Taken(std::pair(x1, platform::Maybe<X2>())))}));
            return returnM<M>(R(Done{}));
          });
        }
        return bindM<M>(step3(s3), [s1, s2, pending = *taken, combine](const StepOfStream<T3>& inner) {
          if (inner.isYield()) {
            return bindM<M>(combine(pending.first, *pending.second, inner.element()), [s1, s2, next = inner.next()](const Z& z) {
              return returnM<M>(R(Yield<Z, State>{z, State(s1, s2, next, platform::Nothing)}));
            });
          }
          if (inner.isSkip()) return returnM<M>(R(Skip<State>{State(s1, s2, inner.next(), Taken(pending))}));
          return returnM<M>(R(Done{}));
        });
      },
      State(std::move(a.initial), std::move(b.initial), std::move(c.initial), platform::Nothing));
}

// The tuple of an inner zip's elements.
template <class M>
inline constexpr auto tupled = [](const auto&... xs) { return returnM<M>(std::tuple<std::decay_t<decltype(xs)>...>(xs...)); };

// The pairwise zip of two inner zips (each yielding a pair or a triple) whose combining action is
// combineAll over the elements of both tuples, flat and in argument order.
template <IsStream TA, IsStream TB, class CombineAll>
auto zipFlat(CombineAll combineAll, TA a, TB b) {
  return zipCombining(
      [combineAll = std::move(combineAll)](const auto& first, const auto& second) {
        return std::apply([&](const auto&... xs) { return std::apply([&](const auto&... ys) { return combineAll(xs..., ys...); }, second); },
                          first);
      },
      std::move(a), std::move(b));
}

// The inner zips: a pair from two inputs, a triple from three.
template <IsStream T1, IsStream T2>
auto innerZip(T1 a, T2 b) {
  return zip(std::move(a), std::move(b));
}
template <IsStream T1, IsStream T2, IsStream T3>
auto innerZip(T1 a, T2 b, T3 c) {
  return zip3Combining(tupled<MonadOf<T1>>, std::move(a), std::move(b), std::move(c));
}

template <class M, class F>
auto pureCombineAll(F f) {
  return [f](const auto&... xs) { return returnM<M>(f(xs...)); };
}

}  // namespace detail

// Triples (x1, x2, x3).
template <IsStream T1, IsStream T2, IsStream T3>
auto zip3(T1 a, T2 b, T3 c) {
  return detail::innerZip(std::move(a), std::move(b), std::move(c));
}
// Elements f(x1, x2, x3); the step yielding one calls f.
template <class F, IsStream T1, IsStream T2, IsStream T3>
auto zipWith3(F f, T1 a, T2 b, T3 c) {
  return detail::zip3Combining(detail::pureCombineAll<MonadOf<T1>>(std::move(f)), std::move(a), std::move(b), std::move(c));
}
// The results of the actions f(x1, x2, x3), each run after the third input's Yield.
template <class F, IsStream T1, IsStream T2, IsStream T3>
auto zipWith3M(F f, T1 a, T2 b, T3 c) {
  return detail::zip3Combining(std::move(f), std::move(a), std::move(b), std::move(c));
}

// Four inputs: the pairwise zip of (1, 2) and (3, 4), yielding flat 4-tuples.
template <class F, IsStream T1, IsStream T2, IsStream T3, IsStream T4>
auto zipWith4M(F f, T1 a, T2 b, T3 c, T4 d) {
  return detail::zipFlat(std::move(f), detail::innerZip(std::move(a), std::move(b)), detail::innerZip(std::move(c), std::move(d)));
}
template <IsStream T1, IsStream T2, IsStream T3, IsStream T4>
auto zip4(T1 a, T2 b, T3 c, T4 d) {
  return zipWith4M(detail::tupled<MonadOf<T1>>, std::move(a), std::move(b), std::move(c), std::move(d));
}
template <class F, IsStream T1, IsStream T2, IsStream T3, IsStream T4>
auto zipWith4(F f, T1 a, T2 b, T3 c, T4 d) {
  return zipWith4M(detail::pureCombineAll<MonadOf<T1>>(std::move(f)), std::move(a), std::move(b), std::move(c), std::move(d));
}

// Five inputs: the pairwise zip of (1, 2, 3) and (4, 5), yielding flat 5-tuples.
template <class F, IsStream T1, IsStream T2, IsStream T3, IsStream T4, IsStream T5>
auto zipWith5M(F f, T1 a, T2 b, T3 c, T4 d, T5 e) {
  return detail::zipFlat(std::move(f), detail::innerZip(std::move(a), std::move(b), std::move(c)), detail::innerZip(std::move(d), std::move(e)));
}
template <IsStream T1, IsStream T2, IsStream T3, IsStream T4, IsStream T5>
auto zip5(T1 a, T2 b, T3 c, T4 d, T5 e) {
  return zipWith5M(detail::tupled<MonadOf<T1>>, std::move(a), std::move(b), std::move(c), std::move(d), std::move(e));
}
template <class F, IsStream T1, IsStream T2, IsStream T3, IsStream T4, IsStream T5>
auto zipWith5(F f, T1 a, T2 b, T3 c, T4 d, T5 e) {
  return zipWith5M(detail::pureCombineAll<MonadOf<T1>>(std::move(f)), std::move(a), std::move(b), std::move(c), std::move(d), std::move(e));
}

// Six inputs: the pairwise zip of (1, 2, 3) and (4, 5, 6), yielding flat 6-tuples.
template <class F, IsStream T1, IsStream T2, IsStream T3, IsStream T4, IsStream T5, IsStream T6>
auto zipWith6M(F f, T1 a, T2 b, T3 c, T4 d, T5 e, T6 g) {
  return detail::zipFlat(std::move(f), detail::innerZip(std::move(a), std::move(b), std::move(c)),
                         detail::innerZip(std::move(d), std::move(e), std::move(g)));
}
template <IsStream T1, IsStream T2, IsStream T3, IsStream T4, IsStream T5, IsStream T6>
auto zip6(T1 a, T2 b, T3 c, T4 d, T5 e, T6 g) {
  return zipWith6M(detail::tupled<MonadOf<T1>>, std::move(a), std::move(b), std::move(c), std::move(d), std::move(e), std::move(g));
}
template <class F, IsStream T1, IsStream T2, IsStream T3, IsStream T4, IsStream T5, IsStream T6>
auto zipWith6(F f, T1 a, T2 b, T3 c, T4 d, T5 e, T6 g) {
  return zipWith6M(detail::pureCombineAll<MonadOf<T1>>(std::move(f)), std::move(a), std::move(b), std::move(c), std::move(d), std::move(e),
                   std::move(g));
}

// Runs zipWithM's stream to its end for the effects of f's actions.
template <class F, IsStream TA, IsStream TB>
auto zipWithM_(F f, TA a, TB b) {
  return consume(zipWithM(std::move(f), std::move(a), std::move(b)));
}

}  // namespace Data::Flowfuse::Monadic
