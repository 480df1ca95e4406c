// Data.Flowfuse.Monadic: monadic pull streams.
//
// A stream is a step function and an initial state. The step function takes a state and returns
// an action of the stream monad M that produces a Step: `Yield` (an element and the next state),
// `Skip` (the next state only) or `Done`, numbered 1, 2, 3 in this order (`Step::tag`). Running a
// stream binds the step action on the initial state and on each state a step returns, until Done;
// a stream may be run any number of times, each run starting again from its initial state and
// performing the step actions (so their effects) again. Building a stream runs no step. Stepping
// again from a state that gave Done gives Done.
//
// Two forms of stream, which every operation takes alike (concept `IsStream`):
// - `TypedStream<M, S, F>`: the state type and the step function are in the type, so a pipeline
//   (in `Box` or `platform::Identity`) compiles to one loop. Operations return this form.
// - `Stream<M, A>` (tag `Stream_<M>`): the state is hidden (`HiddenState`), for records, storage
//   and library boundaries. Any step function and initial state, and every typed stream over M
//   with elements A, convert to it; each step then costs one indirect call, one more bind (none
//   in Box and Identity), and a shared box for the state when it is not small and plain (in a
//   loop, the memory of the box the last step freed). Left folds of an erased stream in Box and
//   Identity run the typed loop behind it.
//
// The monad is a tag (`Box_`, `platform::Identity_`, `Maybe_`, `List_`, `Pair_<W>` …); of its
// `Monad` record only `bind` and `return_` are used. Producers of pure values take it as a
// template argument (`generate<Box_>(n, f)`); the other operations take it from their streams or
// from the actions of their functions.
//
// Evaluation. Elements, counts and indices are evaluated values. Where an operation would defer a
// pure function's result (`map`, `zipWith`, `generate`, `unfoldr`, `iterateN`), the step that
// yields the element calls the function, once. Everything else keeps the order and number of
// input steps, of `Skip`s and of calls of the caller's functions and actions, and where each
// consumer stops. Wherever an action `return x` would be bound to a continuation k, k(x) is
// called instead (the same action by the monad laws, one bind fewer).
//
// Consumers (Folds.hpp) loop through the monad's `platform::MonadLoop` record when it has one (in
// constant stack), else by nested binds. Right folds and `toList` run every step first, keeping
// the elements, then combine them from the last back in a loop. The lazy folds (`foldl`,
// `foldl1`, `foldr`, `foldr1`) hand their function the accumulator deferred
// (`platform::Lazy`) and produce a deferred result; forcing a lazy left fold's result nests one
// application per element (it completes through the platform's deep recursion, but the strict
// forms `foldl'` … need no such depth). Intended and kept: a zip drops the element taken from the
// first stream when the second ends; `indexedR` goes on below zero.
//
// Names: `++` is `append`, `<$` is `replace`, a trailing prime is `P` (`foldl'` is `foldlP`),
// `and`/`or` are `and_`/`or_`.
#pragma once

#include "Data/Flowfuse/detail/Access.hpp"
#include "Data/Flowfuse/detail/Append.hpp"
#include "Data/Flowfuse/detail/Enumerations.hpp"
#include "Data/Flowfuse/detail/Filtering.hpp"
#include "Data/Flowfuse/detail/Folds.hpp"
#include "Data/Flowfuse/detail/Mapping.hpp"
#include "Data/Flowfuse/detail/Nesting.hpp"
#include "Data/Flowfuse/detail/Producers.hpp"
#include "Data/Flowfuse/detail/Scans.hpp"
#include "Data/Flowfuse/detail/Search.hpp"
#include "Data/Flowfuse/detail/Types.hpp"
#include "Data/Flowfuse/detail/Zips.hpp"

// The Functor record of Stream over a monad: `fmap` is `map`, `replace` is `<$`.
template <class M>
struct platform::Functor<::Data::Flowfuse::Monadic::Stream_<M>> {
  template <class F, class A>
  static ::Data::Flowfuse::Monadic::Stream<M, ResultOf<F, A>> fmap(F f, const ::Data::Flowfuse::Monadic::Stream<M, A>& s) {
    return ::Data::Flowfuse::Monadic::map(std::move(f), s);
  }
  template <class B, class A>
  static ::Data::Flowfuse::Monadic::Stream<M, B> replace(B v, const ::Data::Flowfuse::Monadic::Stream<M, A>& s) {
    return ::Data::Flowfuse::Monadic::replace(std::move(v), s);
  }
};
