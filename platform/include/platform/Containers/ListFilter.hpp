// Dropping elements of lists: the host's list `filter`, `mapMaybe` and `catMaybes`.
//
// Each result is built on demand: the function runs on an element only when the result is
// walked that far, in the list's order, once per element, and the input is walked one cell at a
// time. A run of dropped elements is skipped in a loop, so a long run needs no stack, and an
// infinite list filters as far as the result is read (a walk for the next kept element past an
// endless run of dropped ones does not return, as in the host). Kept elements are the input's own
// values (`filter`) or the function's (`mapMaybe`); the result's cells are new.
#pragma once

#include <type_traits>
#include <utility>

#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"

namespace platform {

// The elements for which p gives true, in order.
template <class P, class A>
List<A> filter(P p, List<A> xs) {
  for (; !xs.null(); xs = xs.tail()) {
    if (p(xs.head())) {
      return List<A>::cons(xs.head(), Lazy<List<A>>::defer([p, rest = xs.lazyTail()] { return filter(p, rest.force()); }));
    }
  }
  return List<A>();
}

// The values of the `Just` results of f, in order.
template <class F, class A>
auto mapMaybe(F f, List<A> xs) -> List<typename std::decay_t<std::invoke_result_t<F&, const A&>>::value_type> {
  using B = typename std::decay_t<std::invoke_result_t<F&, const A&>>::value_type;
  for (; !xs.null(); xs = xs.tail()) {
    Maybe<B> kept = f(xs.head());
    if (kept) {
      return List<B>::cons(std::move(*kept), Lazy<List<B>>::defer([f, rest = xs.lazyTail()] { return mapMaybe(f, rest.force()); }));
    }
  }
  return List<B>();
}

// The values inside the `Just` elements, in order.
template <class A>
List<A> catMaybes(const List<Maybe<A>>& xs) {
  return mapMaybe([](const Maybe<A>& x) { return x; }, xs);
}

}  // namespace platform
