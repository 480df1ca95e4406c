// The alignment machine of monadic streams (Data.Flowfuse.Monadic), and the empty stream.
//
// `alignStreamsWith(f, a, b)` walks a and b in lock step. Its state is (a's state, b's state, the
// element of a waiting for its partner or none, whether a has finished); it starts from the two
// initial states, none, false. Each step of the result runs exactly one step of a or of b, in
// the monad, binding it once:
// - nothing waiting and a not finished: a's step. Yield x is a Skip that keeps x waiting, Skip a
//   Skip, Done a Skip that marks a finished (a's last state stays and is never stepped again);
// - otherwise b's step. Yield y yields f(These x y) (x waiting) or f(That y), and clears the
//   waiting element; Skip is a Skip keeping it; Done yields f(This x) when x waits and a is not
//   finished, leaving b's state as it was (so b, finished, is stepped again from that state for
//   each further element of a), and ends the result once a has finished.
// So matched pairs come as These while both yield, then the rest of the longer one as This or
// That. f is called when the step yielding its result is built. A result holds nothing outside
// its state, which any number of consumers may restart from.
#pragma once

#include <tuple>
#include <type_traits>
#include <utility>

#include "Data/Flowfuse/Monadic.hpp"
#include "Davu/Duvar.hpp"
#include "platform/Error.hpp"
#include "platform/Unit.hpp"

namespace Data::Interlace::Internal::detail {

namespace flow = Data::Flowfuse::Monadic;

// The state no step builds: b finished, nothing waiting, a not finished.
[[noreturn]] inline void raiseImpossibleAlignState() {
  throw platform::PatternMatchFail("src/Data/Interlace/Internal:(746,25)-(748,43)|case");
}

template <class F, flow::IsStream TA, flow::IsStream TB>
  requires std::same_as<flow::MonadOf<TA>, flow::MonadOf<TB>>
auto alignStreamsWith(F f, TA a, TB b) {
  using M = flow::MonadOf<TA>;
  using X = flow::ElementOf<TA>;
  using Y = flow::ElementOf<TB>;
  using T = Davu::Duvar::These<X, Y>;
  using E = std::decay_t<std::invoke_result_t<F&, const T&>>;
  using Waiting = flow::detail::Optional<X>;
  using Finished = flow::detail::Flag;
  using State = std::tuple<flow::StateOf<TA>, flow::StateOf<TB>, Waiting, Finished>;
  using R = flow::Step<State, E>;
  return flow::makeStream<M>(
      [stepA = std::move(a.step), stepB = std::move(b.step), f = std::move(f)](const State& state) {
        const auto& [sa, sb, waiting, finished] = state;
        if (!waiting && !finished) {
          return flow::detail::bindM<M>(stepA(sa), [sa, sb](const flow::StepOfStream<TA>& r) {
            if (r.isYield()) return flow::detail::returnM<M>(R(flow::Skip<State>{State(r.next(), sb, Waiting(r.element()), Finished(false))}));
            if (r.isSkip()) return flow::detail::returnM<M>(R(flow::Skip<State>{State(r.next(), sb, Waiting(), Finished(false))}));
            return flow::detail::returnM<M>(R(flow::Skip<State>{State(sa, sb, Waiting(), Finished(true))}));
          });
        }
        return flow::detail::bindM<M>(stepB(sb), [&f, sa, sb, waiting, finished](const flow::StepOfStream<TB>& r) {
          if (r.isYield()) {
            E e = waiting ? f(T(*waiting, r.element())) : f(T::that(r.element()));
            return flow::detail::returnM<M>(R(flow::Yield<E, State>{std::move(e), State(sa, r.next(), Waiting(), finished)}));
          }
          if (r.isSkip()) return flow::detail::returnM<M>(R(flow::Skip<State>{State(sa, r.next(), waiting, finished)}));
          if (finished) return flow::detail::returnM<M>(R(flow::Done{}));
          if (!waiting) raiseImpossibleAlignState();
          return flow::detail::returnM<M>(R(flow::Yield<E, State>{f(T::this_(*waiting)), State(sa, sb, Waiting(), Finished(false))}));
        });
      },
      State(std::move(a.initial), std::move(b.initial), Waiting(), Finished(false)));
}

template <flow::IsStream TA, flow::IsStream TB>
auto alignStreams(TA a, TB b) {
  return alignStreamsWith([](const auto& t) { return t; }, std::move(a), std::move(b));
}

// The stream of no elements: one shared step that is Done at once, over the unit state.
template <class M, class A>
auto emptyStream() {
  return flow::makeStream<M>([](const platform::Unit&) { return flow::detail::returnM<M>(flow::Step<platform::Unit, A>(flow::Done{})); },
                             platform::Unit{});
}

}  // namespace Data::Interlace::Internal::detail
