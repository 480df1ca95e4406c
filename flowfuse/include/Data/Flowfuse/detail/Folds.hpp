// Consumers: folds and the loops built like them. Each returns one action of the stream's monad;
// running it runs the stream's steps in order.
#pragma once

#include <source_location>
#include <string_view>
#include <utility>

#include "Data/Flowfuse/detail/Loop.hpp"
#include "Data/Flowfuse/detail/Types.hpp"
#include "platform/Error.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Unit.hpp"

namespace Data::Flowfuse::Monadic {

// The message of every error raised because an operation needed an element and the stream ended
// first.
inline constexpr std::string_view emptyStream = "empty stream";

namespace detail {

// The folds seeded by the first element; each raises its "empty stream" error with its own
// call-site chain.
enum class SeededFold { foldl1M, foldl1, fold1M, foldl1MP, foldl1P, fold1MP, foldr1M, foldr1 };

// Raises ErrorCall "empty stream": the chain is the fold's error site in front of `caller` for the
// folds that take the caller's chain (foldl1M, foldl1M', foldr1M; a frozen chain unchanged), or
// the fold's fixed chain for the others.
[[noreturn]] void raiseEmptyStream(SeededFold fold, const platform::CallChain& caller = {});

// The left fold in Box and Identity of the steps of `step` from `state`: its elements pushed to
// a sink that combines each into the accumulator (no Either to build and take apart around each
// step).
template <class M, class F, class S, class B, class Combine>
  requires Immediate<M>
B foldSteps(const F& step, S state, B acc, const Combine& combine) {
  pushSteps<M>(step, std::move(state), [&](const auto& x) {
    acc = valueOf<M>(combine(acc, x));
    return true;
  });
  return acc;
}

// A left fold from z: a Yield binds combine(z, x) for the next accumulator, a Skip goes on, Done
// ends with the accumulator. The state is (accumulator, stream state).
template <class B, IsStream T, class Combine>
auto leftFold(T s, B z, Combine combine) {
  using M = MonadOf<T>;
  using S = StateOf<T>;
  using State = std::pair<B, S>;
  using Next = platform::Either<State, B>;
  if constexpr (Immediate<M>) {
    return returnM<M>(foldSteps<M>(s.step, std::move(s.initial), std::move(z), combine));
  } else {
    return loop<M>(
        [step = std::move(s.step), combine](const State& state) {
          return bindM<M>(step(state.second), [acc = state.first, combine](const StepOfStream<T>& inner) -> Ap<M, Next> {
            if (inner.isYield()) {
              return bindM<M>(combine(acc, inner.element()), [next = inner.next()](const B& z2) {
                return returnM<M>(Next::left(State(z2, next)));
              });
            }
            if (inner.isSkip()) return returnM<M>(Next::left(State(acc, inner.next())));
            return returnM<M>(Next::right(acc));
          });
        },
        State(std::move(z), std::move(s.initial)));
  }
}

// A left fold seeded by the first element: the steps up to the first Yield run alone (Done there
// calls onEmpty, which raises), then the fold goes on from (seed(x), the next state).
template <class B, IsStream T, class Seed, class Combine, class OnEmpty>
auto seededLeftFold(T s, Seed seed, Combine combine, OnEmpty onEmpty) {
  using M = MonadOf<T>;
  using S = StateOf<T>;
  using Next = platform::Either<S, std::pair<B, S>>;
  auto first = loop<M>(
      [step = s.step, seed, onEmpty](const S& state) {
        return bindM<M>(step(state), [state, seed, onEmpty](const StepOfStream<T>& inner) -> Ap<M, Next> {
          if (inner.isYield()) return returnM<M>(Next::right(std::pair<B, S>(B(seed(inner.element())), inner.next())));
          if (inner.isSkip()) return returnM<M>(Next::left(inner.next()));
          onEmpty();  // raises
          return returnM<M>(Next::left(state));
        });
      },
      s.initial);
  return bindM<M>(first, [step = std::move(s.step), combine](const std::pair<B, S>& started) {
    return leftFold<B>(TypedStream<M, S, decltype(step)>{step, started.second}, started.first, combine);
  });
}

// Runs the whole stream and produces its elements, last first. onEmpty is called at Done when
// there are none.
template <IsStream T, class OnEmpty>
auto collectReversed(T s, OnEmpty onEmpty) {
  using M = MonadOf<T>;
  using S = StateOf<T>;
  using Elements = platform::List<ElementOf<T>>;
  using State = std::pair<Elements, S>;
  using Next = platform::Either<State, Elements>;
  return loop<M>(
      [step = std::move(s.step), onEmpty](const State& state) {
        return bindM<M>(step(state.second), [elements = state.first, onEmpty](const StepOfStream<T>& inner) {
          if (inner.isYield()) return returnM<M>(Next::left(State(Elements::cons(inner.element(), elements), inner.next())));
          if (inner.isSkip()) return returnM<M>(Next::left(State(elements, inner.next())));
          if (elements.null()) onEmpty();
          return returnM<M>(Next::right(elements));
        });
      },
      State(Elements(), std::move(s.initial)));
}

// The right fold's combining actions from the last element back: f(xn, z) first.
template <class M, class A, class B, class F>
auto combineFromLast(F f, platform::List<A> reversed, B z) {
  using State = std::pair<platform::List<A>, B>;
  using Next = platform::Either<State, B>;
  return loop<M>(
      [f](const State& state) {
        const platform::List<A>& rest = state.first;
        if (rest.null()) return returnM<M>(Next::right(state.second));
        return bindM<M>(f(rest.head(), state.second),
                        [tail = rest.tail()](const B& b) { return returnM<M>(Next::left(State(tail, b))); });
      },
      State(std::move(reversed), std::move(z)));
}

// f(x1, f(x2, … f(xn, z))) deferred, each application handed the rest deferred; built from the
// last element back in a loop.
template <class A, class B, class F>
platform::Lazy<B> deferFromLast(const F& f, const platform::List<A>& reversed, platform::Lazy<B> z) {
  for (const A& x : reversed) z = platform::Lazy<B>::defer([f, x, rest = z] { return B(f(x, rest)); });
  return z;
}

inline void neverEmpty() noexcept {}

// A loop over the stream states alone: onYield(x, s') and the Done result decide.
template <class R, IsStream T, class OnYield>
auto stateLoop(T s, OnYield onYield, R atDone) {
  using M = MonadOf<T>;
  using Next = platform::Either<StateOf<T>, R>;
  return loop<M>(
      [step = std::move(s.step), onYield, atDone](const StateOf<T>& state) {
        return bindM<M>(step(state), [onYield, atDone](const StepOfStream<T>& inner) -> Ap<M, Next> {
          if (inner.isYield()) return onYield(inner.element(), inner.next());
          if (inner.isSkip()) return returnM<M>(Next::left(inner.next()));
          return returnM<M>(Next::right(atDone));
        });
      },
      std::move(s.initial));
}

template <class M, class Combine>
auto pureCombine(Combine f) {
  return [f](const auto& z, const auto& x) { return returnM<M>(f(z, x)); };
}

// A pure predicate as an action producing its Boolean.
template <class M, class P>
auto pureTest(P p) {
  return [p](const auto& x) { return returnM<M>(bool(p(x))); };
}

// The lazy forms' combination: the next accumulator is f(z, x) deferred.
template <class M, class B, class F>
auto deferredCombine(F f) {
  return [f](const platform::Lazy<B>& z, const auto& x) {
    return returnM<M>(platform::Lazy<B>::defer([f, z, x] { return B(f(z, x)); }));
  };
}


// The seed of the strict seeded folds: the first element itself.
inline constexpr auto firstElement = [](const auto& x) { return x; };

template <SeededFold fold>
auto emptyWithFixedChain() {
  return [] { raiseEmptyStream(fold); };
}

inline auto emptyWithCaller(SeededFold fold, platform::CallChain chain) {
  return [fold, chain = std::move(chain)] { raiseEmptyStream(fold, chain); };
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Left folds

// The final accumulator of the actions f(z, x), in stream order; f gets the accumulator as its
// previous action produced it.
template <class F, class Z, IsStream T>
auto foldlM(F f, Z z, T s) {
  return detail::leftFold<Z>(std::move(s), std::move(z), std::move(f));
}

template <class F, class Z, IsStream T>
auto foldM(F f, Z z, T s) {
  return foldlM(std::move(f), std::move(z), std::move(s));
}

// The strict monadic left fold: the accumulator (also the initial one, when deferred) is
// evaluated before each next step.
template <class F, class Z, IsStream T>
auto foldlMP(F f, Z z, T s) {
  using B = platform::Accumulator<Z>;
  return detail::leftFold<B>(std::move(s), platform::evaluatedInitial(std::move(z)),
                             std::move(f));
}

template <class F, class Z, IsStream T>
auto foldMP(F f, Z z, T s) {
  return foldlMP(std::move(f), std::move(z), std::move(s));
}

// The lazy left fold: f(Lazy<B> z, x) -> B. The result is the deferred nest f(… f(f(z, x1), x2)
// …, xn); nothing calls f until it is demanded. Forcing it nests one application per element
// (through the platform's deep recursion, so it completes, at the cost of a stack segment per
// some hundred thousand elements): for long streams use foldl', which needs no such depth.
template <class F, class Z, IsStream T>
auto foldl(F f, Z z, T s) {
  using M = MonadOf<T>;
  using B = platform::Accumulator<Z>;
  return detail::leftFold<platform::Lazy<B>>(std::move(s), platform::deferredInitial(std::move(z)),
                                             detail::deferredCombine<M, B>(std::move(f)));
}

// `foldl'`: f(z, x) -> B is called once per element, in stream order, before the next step.
template <class F, class Z, IsStream T>
auto foldlP(F f, Z z, T s) {
  using M = MonadOf<T>;
  using B = platform::Accumulator<Z>;
  return detail::leftFold<B>(std::move(s), platform::evaluatedInitial(std::move(z)),
                             detail::pureCombine<M>(std::move(f)));
}

// Seeded by the first element (not passed to f); "empty stream" when there is none. The forms
// with a call-site chain take the caller's, defaulted to the caller's own entry.
template <class F, IsStream T>
auto foldl1M(F f, T s, platform::CallChain chain = platform::CallChain::caller("foldl1M", std::source_location::current())) {
  return detail::seededLeftFold<ElementOf<T>>(std::move(s), detail::firstElement, std::move(f),
                                        detail::emptyWithCaller(detail::SeededFold::foldl1M, std::move(chain)));
}

template <class F, IsStream T>
auto fold1M(F f, T s) {
  return detail::seededLeftFold<ElementOf<T>>(std::move(s), detail::firstElement, std::move(f),
                                        detail::emptyWithFixedChain<detail::SeededFold::fold1M>());
}

template <class F, IsStream T>
auto foldl1(F f, T s) {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  return detail::seededLeftFold<platform::Lazy<A>>(std::move(s), [](const A& x) { return platform::Lazy<A>(x); },
                                             detail::deferredCombine<M, A>(std::move(f)),
                                             detail::emptyWithFixedChain<detail::SeededFold::foldl1>());
}

template <class F, IsStream T>
auto foldl1MP(F f, T s, platform::CallChain chain = platform::CallChain::caller("foldl1M'", std::source_location::current())) {
  return detail::seededLeftFold<ElementOf<T>>(std::move(s), detail::firstElement, std::move(f),
                                        detail::emptyWithCaller(detail::SeededFold::foldl1MP, std::move(chain)));
}

template <class F, IsStream T>
auto fold1MP(F f, T s) {
  return detail::seededLeftFold<ElementOf<T>>(std::move(s), detail::firstElement, std::move(f),
                                        detail::emptyWithFixedChain<detail::SeededFold::fold1MP>());
}

template <class F, IsStream T>
auto foldl1P(F f, T s) {
  using M = MonadOf<T>;
  return detail::seededLeftFold<ElementOf<T>>(std::move(s), detail::firstElement, detail::pureCombine<M>(std::move(f)),
                                        detail::emptyWithFixedChain<detail::SeededFold::foldl1P>());
}

// ---------------------------------------------------------------------------------------------
// Right folds: every step of the stream runs first, in order; then the elements are combined
// from the last back, in a loop.

// The result of f(x1, f(x2, … f(xn, z))) as actions: f(xn, z) runs first.
template <class F, class B, IsStream T>
auto foldrM(F f, B z, T s) {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  return detail::bindM<M>(detail::collectReversed(std::move(s), detail::neverEmpty),
                          [f = std::move(f), z = std::move(z)](const platform::List<A>& reversed) {
                            return detail::combineFromLast<M>(f, reversed, z);
                          });
}

// f(x, Lazy<B> rest) -> B; the result is the deferred nest f(x1, f(x2, … f(xn, z))), each
// application handed the rest deferred (so f may stop early).
template <class F, class Z, IsStream T>
auto foldr(F f, Z z, T s) {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  return detail::bindM<M>(detail::collectReversed(std::move(s), detail::neverEmpty),
                          [f = std::move(f), z = platform::deferredInitial(std::move(z))](const platform::List<A>& reversed) {
                            return detail::returnM<M>(detail::deferFromLast(f, reversed, z));
                          });
}

// f(x1, f(x2, … f(xn-1, xn))) as actions; the last element is the start and f is not applied to
// it. "empty stream" when there is none.
template <class F, IsStream T>
auto foldr1M(F f, T s, platform::CallChain chain = platform::CallChain::caller("foldr1M", std::source_location::current())) {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  return detail::bindM<M>(
      detail::collectReversed(std::move(s), detail::emptyWithCaller(detail::SeededFold::foldr1M, std::move(chain))),
      [f = std::move(f)](const platform::List<A>& reversed) { return detail::combineFromLast<M>(f, reversed.tail(), reversed.head()); });
}

template <class F, IsStream T>
auto foldr1(F f, T s) {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  return detail::bindM<M>(
      detail::collectReversed(std::move(s), detail::emptyWithFixedChain<detail::SeededFold::foldr1>()),
      [f = std::move(f)](const platform::List<A>& reversed) {
        return detail::returnM<M>(detail::deferFromLast(f, reversed.tail(), platform::Lazy<A>(reversed.head())));
      });
}

// The elements in stream order.
template <IsStream T>
auto toList(T s) {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  return detail::bindM<M>(detail::collectReversed(std::move(s), detail::neverEmpty),
                          [](const platform::List<A>& reversed) { return detail::returnM<M>(platform::reverse(reversed)); });
}

// ---------------------------------------------------------------------------------------------
// Consumers built on the same loop

// The number of elements; skips are not counted, elements not looked at.
template <IsStream T>
auto length(T s) {
  using M = MonadOf<T>;
  return detail::leftFold<Int>(std::move(s), Int{0},
                               [](Int n, const auto&) { return detail::returnM<M>(platform::wrapAdd(n, 1)); });
}

// True unless some element is false; stops at the first false.
template <IsStream T>
auto and_(T s) {
  using M = MonadOf<T>;
  using Next = platform::Either<StateOf<T>, bool>;
  return detail::stateLoop(
      std::move(s), [](bool x, const StateOf<T>& next) { return detail::returnM<M>(x ? Next::left(next) : Next::right(false)); },
      true);
}

// True if some element is true; stops at the first true.
template <IsStream T>
auto or_(T s) {
  using M = MonadOf<T>;
  using Next = platform::Either<StateOf<T>, bool>;
  return detail::stateLoop(
      std::move(s), [](bool x, const StateOf<T>& next) { return detail::returnM<M>(x ? Next::right(true) : Next::left(next)); },
      false);
}

// True if the stream ends before yielding; stops at the first element.
template <IsStream T>
auto null(T s) {
  using M = MonadOf<T>;
  using Next = platform::Either<StateOf<T>, bool>;
  return detail::stateLoop(
      std::move(s), [](const auto&, const StateOf<T>&) { return detail::returnM<M>(Next::right(false)); }, true);
}

// Runs the stream to its end for its effects.
template <IsStream T>
auto consume(T s) {
  using M = MonadOf<T>;
  using Next = platform::Either<StateOf<T>, platform::Unit>;
  return detail::stateLoop(
      std::move(s), [](const auto&, const StateOf<T>& next) { return detail::returnM<M>(Next::left(next)); }, platform::Unit{});
}

// Runs the action f(x) right after the step that yields x, for every element; f's results are
// not looked at.
template <class F, IsStream T>
auto mapM_(F f, T s) {
  using M = MonadOf<T>;
  using Next = platform::Either<StateOf<T>, platform::Unit>;
  return detail::stateLoop(
      std::move(s),
      [f = std::move(f)](const ElementOf<T>& x, const StateOf<T>& next) {
        return detail::bindM<M>(f(x), [next](const auto&) { return detail::returnM<M>(Next::left(next)); });
      },
      platform::Unit{});
}

}  // namespace Data::Flowfuse::Monadic
