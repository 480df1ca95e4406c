// Filtering: transformers that keep, drop or rewrite elements one at a time. Each result step
// steps the input once (but dropWhile's hand-over step, which steps nothing); an input Skip is a
// result Skip. The forms ending in M run the caller's action right after the input step that
// yielded its element, before the result step is returned.
#pragma once

#include <utility>

#include "Data/Flowfuse/detail/Folds.hpp"
#include "Data/Flowfuse/detail/Mapping.hpp"
#include "Data/Flowfuse/detail/Types.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Maybe.hpp"

namespace Data::Flowfuse::Monadic {

namespace detail {

// A stream over T's states: a Yield x binds test(x), an action of the stream's monad, and
// onResult(result, the input's Yield step) gives the result step; a Skip and Done pass on.
template <class R, IsStream T, class Test, class OnResult>
auto testEach(T s, Test test, OnResult onResult) {
  using M = MonadOf<T>;
  return convertSteps<R>(std::move(s), [test = std::move(test), onResult = std::move(onResult)](const StepOfStream<T>& inner) {
    if (inner.isYield()) {
      return bindM<M>(test(inner.element()), [onResult, inner](const auto& result) { return returnM<M>(onResult(result, inner)); });
    }
    if (inner.isSkip()) return returnM<M>(R(Skip<StateOf<T>>{inner.next()}));
    return returnM<M>(R(Done{}));
  });
}

// The element kept (the input's Yield passed on as it is) when `keep` holds, else a Skip.
inline constexpr auto keepWhenTrue = [](bool keep, const auto& yield) {
  using R = std::decay_t<decltype(yield)>;
  return keep ? yield : R(Skip<typename R::state_type>{yield.next()});
};

// The element passed on (the input's Yield as it is) while `keep` holds; the first false ends.
inline constexpr auto passWhileTrue = [](bool keep, const auto& yield) {
  using R = std::decay_t<decltype(yield)>;
  return keep ? yield : R(Done{});
};

// Just y is yielded, Nothing is a Skip.
template <class B, class S>
Step<S, B> presentOnly(const platform::Maybe<B>& result, const S& next) {
  if (result) return Step<S, B>(Yield<B, S>{*result, next});
  return Step<S, B>(Skip<S>{next});
}

template <class B, IsStream T, class F>
auto mapMaybeWith(F f, T s) {
  return testEach<Step<StateOf<T>, B>>(std::move(s), std::move(f), [](const platform::Maybe<B>& result, const StepOfStream<T>& yield) {
    return presentOnly(result, yield.next());
  });
}

// dropWhile's machine: while dropping, each Yield binds test(x); true drops x, false parks it in
// DropWhile_Yield with a Skip. The parked element is yielded by the next step, which steps
// nothing; after it every element is parked with a Skip and yielded by the following step,
// without a test.
template <IsStream T, class Test>
auto dropWhileWith(Test test, T s) {
  using M = MonadOf<T>;
  using S = StateOf<T>;
  using A = ElementOf<T>;
  using State = DropWhile<S, A>;
  using R = Step<State, A>;
  const auto parked = [](const A& x, const S& next) { return R(Skip<State>{State(DropWhile_Yield<S, A>{x, next})}); };
  return makeStream<M>(
      [step = std::move(s.step), test = std::move(test), parked](const State& state) {
        switch (state.tag()) {
          case 1:
            return bindM<M>(step(std::get<0>(state.alternatives()).state), [test, parked](const StepOfStream<T>& inner) {
              if (inner.isYield()) {
                return bindM<M>(test(inner.element()), [parked, x = inner.element(), next = inner.next()](bool dropped) {
                  if (dropped) return returnM<M>(R(Skip<State>{State(DropWhile_Drop<S>{next})}));
                  return returnM<M>(parked(x, next));
                });
              }
              if (inner.isSkip()) return returnM<M>(R(Skip<State>{State(DropWhile_Drop<S>{inner.next()})}));
              return returnM<M>(R(Done{}));
            });
          case 2: {
            const auto& yield = std::get<1>(state.alternatives());
            return returnM<M>(R(Yield<A, State>{yield.element, State(DropWhile_Next<S>{yield.state})}));
          }
          default:
            return bindM<M>(step(std::get<2>(state.alternatives()).state), [parked](const StepOfStream<T>& inner) {
              if (inner.isYield()) return returnM<M>(parked(inner.element(), inner.next()));
              if (inner.isSkip()) return returnM<M>(R(Skip<State>{State(DropWhile_Next<S>{inner.next()})}));
              return returnM<M>(R(Done{}));
            });
        }
      },
      State(DropWhile_Drop<S>{std::move(s.initial)}));
}

}  // namespace detail

// The elements that satisfy p.
template <class P, IsStream T>
auto filter(P p, T s) {
  return detail::testEach<StepOfStream<T>>(std::move(s), detail::pureTest<MonadOf<T>>(std::move(p)), detail::keepWhenTrue);
}

// The elements whose action f(x) produces true.
template <class F, IsStream T>
auto filterM(F f, T s) {
  return detail::testEach<StepOfStream<T>>(std::move(s), std::move(f), detail::keepWhenTrue);
}

// y for every element whose f(x) is Just y, in order; Nothing is a Skip.
template <class F, IsStream T>
auto mapMaybe(F f, T s) {
  using M = MonadOf<T>;
  using B = typename platform::ResultOf<F, ElementOf<T>>::value_type;
  return detail::mapMaybeWith<B>([f = std::move(f)](const ElementOf<T>& x) { return detail::returnM<M>(f(x)); }, std::move(s));
}

// y for every element whose action f(x) produces Just y.
template <class F, IsStream T>
auto mapMaybeM(F f, T s) {
  using M = MonadOf<T>;
  using B = typename platform::Arg<M, platform::ResultOf<F, ElementOf<T>>>::value_type;
  return detail::mapMaybeWith<B>(std::move(f), std::move(s));
}

// The present values of a stream of optional values; Nothing is a Skip.
template <IsStream T>
auto catMaybes(T s) {
  using M = MonadOf<T>;
  using B = typename ElementOf<T>::value_type;
  return detail::mapMaybeWith<B>([](const ElementOf<T>& x) { return detail::returnM<M>(x); }, std::move(s));
}

// The longest prefix whose elements satisfy p; the first element that fails ends the result at
// its own step, without another input step.
template <class P, IsStream T>
auto takeWhile(P p, T s) {
  return detail::testEach<StepOfStream<T>>(std::move(s), detail::pureTest<MonadOf<T>>(std::move(p)), detail::passWhileTrue);
}

// The longest prefix whose elements' actions f(x) produce true.
template <class F, IsStream T>
auto takeWhileM(F f, T s) {
  return detail::testEach<StepOfStream<T>>(std::move(s), std::move(f), detail::passWhileTrue);
}

// Every element from the first one that fails p; p is not called after it. Every element that
// passes is parked by a Skip and yielded by the next step (state `DropWhile`).
template <class P, IsStream T>
auto dropWhile(P p, T s) {
  return detail::dropWhileWith(detail::pureTest<MonadOf<T>>(std::move(p)), std::move(s));
}

// Every element from the first one whose action f(x) produces false.
template <class F, IsStream T>
auto dropWhileM(F f, T s) {
  return detail::dropWhileWith(std::move(f), std::move(s));
}

// The elements without runs of equal ones: each new element x is compared with the last element
// yielded x0 as x == x0 (by the element's `Eq` record), and yielded when they differ. The state is
// (the last element yielded, or Nothing before the first; input state).
template <IsStream T>
auto uniq(T s) {
  using M = MonadOf<T>;
  using A = ElementOf<T>;
  using State = std::pair<platform::Maybe<A>, StateOf<T>>;
  using R = Step<State, A>;
  return makeStream<M>(
      [step = std::move(s.step)](const State& state) {
        return detail::bindM<M>(step(state.second), [last = state.first](const StepOfStream<T>& inner) {
          if (inner.isYield()) {
            const A& x = inner.element();
            if (last && platform::Eq<A>::eq(x, *last)) return detail::returnM<M>(R(Skip<State>{State(last, inner.next())}));
            return detail::returnM<M>(R(Yield<A, State>{x, State(platform::Just(x), inner.next())}));
          }
          if (inner.isSkip()) return detail::returnM<M>(R(Skip<State>{State(last, inner.next())}));
          return detail::returnM<M>(R(Done{}));
        });
      },
      State(platform::Nothing, std::move(s.initial)));
}

}  // namespace Data::Flowfuse::Monadic
