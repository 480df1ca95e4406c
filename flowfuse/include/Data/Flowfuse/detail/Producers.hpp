// Producers: streams made from values, counts, lists and functions. None of them ever skips.
#pragma once

#include <utility>

#include "Data/Flowfuse/detail/Types.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Unit.hpp"

namespace Data::Flowfuse::Monadic {

// No elements; every step, from any state, is Done.
template <class M, class A>
auto empty() {
  return makeStream<M>([](const platform::Unit&) { return detail::returnM<M>(Step<platform::Unit, A>(Done{})); },
                       platform::Unit{});
}

// x, then the end. The state is true while x is still to come.
template <class M, class A>
auto singleton(A x) {
  return makeStream<M>(
      [x = std::move(x)](const bool& pending) {
        if (pending) return detail::returnM<M>(Step<bool, A>(Yield<A, bool>{x, false}));
        return detail::returnM<M>(Step<bool, A>(Done{}));
      },
      true);
}

// x, n times (none when n ≤ 0). The state is the count still to yield.
template <class M, class A>
auto replicate(Int n, A x) {
  return makeStream<M>(
      [x = std::move(x)](const Int& count) {
        if (count <= 0) return detail::returnM<M>(Step<Int, A>(Done{}));
        return detail::returnM<M>(Step<Int, A>(Yield<A, Int>{x, count - 1}));
      },
      n);
}

// The results of n runs of act, each run in the step of its element.
template <class MA, class M = platform::TagOf<MA>>
auto replicateM(Int n, MA act) {
  using A = platform::Arg<M, MA>;
  using R = Step<Int, A>;
  return makeStream<M>(
      [act = std::move(act)](const Int& count) {
        if (count <= 0) return detail::returnM<M>(R(Done{}));
        const Int rest = count - 1;
        return detail::bindM<M>(act, [rest](const A& x) { return detail::returnM<M>(R(Yield<A, Int>{x, rest})); });
      },
      n);
}

namespace detail {

// The step function of generate; it counts (detail::Counts) the indices left below n.
template <class M, class F>
struct GenerateStep {
  using A = platform::ResultOf<F, Int>;
  using R = Step<Int, A>;

  Int n;
  F f;

  auto operator()(const Int& i) const {
    if (i >= n) return returnM<M>(R(Done{}));
    return returnM<M>(R(yieldNext(i)));
  }

  platform::Word remaining(const Int& i) const { return countFromTo(i, n); }
  Yield<A, Int> yieldNext(const Int& i) const { return {f(i), i + 1}; }
};

}  // namespace detail

// f(0), …, f(n - 1); the step yielding an element calls f. The state is the next index.
template <class M, class F>
auto generate(Int n, F f) {
  return makeStream<M>(detail::GenerateStep<M, F>{n, std::move(f)}, Int{0});
}

// The results of the actions f(0), …, f(n - 1), each run in the step of its element.
template <class F, class M = platform::TagOf<platform::ResultOf<F, Int>>>
auto generateM(Int n, F f) {
  using A = platform::Arg<M, platform::ResultOf<F, Int>>;
  using R = Step<Int, A>;
  return makeStream<M>(
      [n, f = std::move(f)](const Int& i) {
        if (i >= n) return detail::returnM<M>(R(Done{}));
        const Int next = i + 1;
        return detail::bindM<M>(f(i), [next](const A& x) { return detail::returnM<M>(R(Yield<A, Int>{x, next})); });
      },
      Int{0});
}

namespace detail {

// The step for f's result in the unfolds: Nothing ends, Just (x, s') yields x with next(s').
template <class R, class P, class Next>
R unfoldStep(const platform::Maybe<P>& result, Next next) {
  if (!result) return R(Done{});
  return R(Yield<typename P::first_type, typename R::state_type>{result->first, next(result->second)});
}

template <class F, class S>
using UnfoldPair = typename platform::ResultOf<F, S>::value_type;

template <class M, class F, class S>
using UnfoldMPair = typename platform::Arg<M, platform::ResultOf<F, S>>::value_type;

}  // namespace detail

// The first components of f's results from the seed on, until f gives Nothing. The state is the
// seed.
template <class M, class F, class S>
auto unfoldr(F f, S seed) {
  using R = Step<S, typename detail::UnfoldPair<F, S>::first_type>;
  return makeStream<M>(
      [f = std::move(f)](const S& s) { return detail::returnM<M>(detail::unfoldStep<R>(f(s), std::identity{})); },
      std::move(seed));
}

// As unfoldr, from the results of f's actions; each action runs in its step.
template <class F, class S, class M = platform::TagOf<platform::ResultOf<F, S>>>
auto unfoldrM(F f, S seed) {
  using P = detail::UnfoldMPair<M, F, S>;
  using R = Step<S, typename P::first_type>;
  return makeStream<M>(
      [f = std::move(f)](const S& s) {
        return detail::bindM<M>(f(s), [](const platform::Maybe<P>& result) {
          return detail::returnM<M>(detail::unfoldStep<R>(result, std::identity{}));
        });
      },
      std::move(seed));
}

// As unfoldr, at most n elements; f is not called once n are yielded. The state is (seed, count
// still allowed).
template <class M, class F, class S>
auto unfoldrN(Int n, F f, S seed) {
  using State = std::pair<S, Int>;
  using R = Step<State, typename detail::UnfoldPair<F, S>::first_type>;
  return makeStream<M>(
      [f = std::move(f)](const State& state) {
        const Int count = state.second;
        if (count <= 0) return detail::returnM<M>(R(Done{}));
        return detail::returnM<M>(detail::unfoldStep<R>(f(state.first), [count](const S& s) { return State(s, count - 1); }));
      },
      State(std::move(seed), n));
}

// As unfoldrM, at most n elements.
template <class F, class S, class M = platform::TagOf<platform::ResultOf<F, S>>>
auto unfoldrNM(Int n, F f, S seed) {
  using State = std::pair<S, Int>;
  using P = detail::UnfoldMPair<M, F, S>;
  using R = Step<State, typename P::first_type>;
  return makeStream<M>(
      [f = std::move(f)](const State& state) {
        const Int count = state.second;
        if (count <= 0) return detail::returnM<M>(R(Done{}));
        return detail::bindM<M>(f(state.first), [count](const platform::Maybe<P>& result) {
          return detail::returnM<M>(detail::unfoldStep<R>(result, [count](const S& s) { return State(s, count - 1); }));
        });
      },
      State(std::move(seed), n));
}

// Exactly n elements (none when n ≤ 0) from f, a function from the seed to a pair (element, next
// seed); f is called once per element.
template <class M, class F, class S>
auto unfoldrExactN(Int n, F f, S seed) {
  using State = std::pair<S, Int>;
  using A = typename platform::ResultOf<F, S>::first_type;
  using R = Step<State, A>;
  return makeStream<M>(
      [f = std::move(f)](const State& state) {
        const Int count = state.second;
        if (count <= 0) return detail::returnM<M>(R(Done{}));
        auto [x, s] = f(state.first);
        return detail::returnM<M>(R(Yield<A, State>{std::move(x), State(std::move(s), count - 1)}));
      },
      State(std::move(seed), n));
}

// Exactly n elements from the results of f's actions.
template <class F, class S, class M = platform::TagOf<platform::ResultOf<F, S>>>
auto unfoldrExactNM(Int n, F f, S seed) {
  using State = std::pair<S, Int>;
  using P = platform::Arg<M, platform::ResultOf<F, S>>;
  using A = typename P::first_type;
  using R = Step<State, A>;
  return makeStream<M>(
      [f = std::move(f)](const State& state) {
        const Int count = state.second;
        if (count <= 0) return detail::returnM<M>(R(Done{}));
        return detail::bindM<M>(f(state.first), [count](const P& result) {
          return detail::returnM<M>(R(Yield<A, State>{result.first, State(result.second, count - 1)}));
        });
      },
      State(std::move(seed), n));
}

// x, f(x), f(f(x)), …: n elements. The step yielding an element after the first calls f once.
// The state is (current value, count still to yield).
template <class M, class F, class A>
auto iterateN(Int n, F f, A x) {
  using State = std::pair<A, Int>;
  using R = Step<State, A>;
  return makeStream<M>(
      [n, f = std::move(f)](const State& state) {
        const Int count = state.second;
        if (count <= 0) return detail::returnM<M>(R(Done{}));
        if (count == n) return detail::returnM<M>(R(Yield<A, State>{state.first, State(state.first, count - 1)}));
        A y = f(state.first);
        return detail::returnM<M>(R(Yield<A, State>{y, State(y, count - 1)}));
      },
      State(std::move(x), n));
}

// x, then the results of f's actions, each applied to the element before: n elements, f run
// n - 1 times.
template <class F, class A, class M = platform::TagOf<platform::ResultOf<F, A>>>
auto iterateNM(Int n, F f, A x) {
  using State = std::pair<A, Int>;
  using R = Step<State, A>;
  return makeStream<M>(
      [n, f = std::move(f)](const State& state) {
        const Int count = state.second;
        if (count <= 0) return detail::returnM<M>(R(Done{}));
        if (count == n) return detail::returnM<M>(R(Yield<A, State>{state.first, State(state.first, count - 1)}));
        return detail::bindM<M>(f(state.first), [count](const A& y) {
          return detail::returnM<M>(R(Yield<A, State>{y, State(y, count - 1)}));
        });
      },
      State(std::move(x), n));
}

// The list's elements in order. Each step forces one tail of the list (the one its state
// holds), so an unending list gives an unending stream. The state is the rest of the list.
template <class M, class A>
auto fromList(platform::List<A> list) {
  using Rest = platform::Lazy<platform::List<A>>;
  using R = Step<Rest, A>;
  return makeStream<M>(
      [](const Rest& state) {
        const platform::List<A>& rest = state.force();
        if (rest.null()) return detail::returnM<M>(R(Done{}));
        return detail::returnM<M>(R(Yield<A, Rest>{rest.head(), rest.lazyTail()}));
      },
      Rest(std::move(list)));
}

// The first n elements of the list (fewer when it is shorter); no tail is forced once n elements
// are yielded, and none at all when n ≤ 0. The state is (rest of the list, count still allowed).
template <class M, class A>
auto fromListN(Int n, platform::List<A> list) {
  using State = std::pair<platform::Lazy<platform::List<A>>, Int>;
  using R = Step<State, A>;
  return makeStream<M>(
      [](const State& state) {
        const Int count = state.second;
        if (count <= 0) return detail::returnM<M>(R(Done{}));
        const platform::List<A>& rest = state.first.force();
        if (rest.null()) return detail::returnM<M>(R(Done{}));
        return detail::returnM<M>(R(Yield<A, State>{rest.head(), State(rest.lazyTail(), count - 1)}));
      },
      State(std::move(list), n));
}

}  // namespace Data::Flowfuse::Monadic
