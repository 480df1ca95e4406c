// An optional value: `Nothing` or `Just a`.
//
// `Maybe<A>` is `std::optional<A>`; `Nothing` orders before every `Just`, as the host's does.
#pragma once

#include <optional>
#include <type_traits>

#include "platform/Hkt.hpp"

namespace platform {

template <class A>
using Maybe = std::optional<A>;

inline constexpr std::nullopt_t Nothing = std::nullopt;

template <class A>
constexpr Maybe<std::decay_t<A>> Just(A&& a) {
  return Maybe<std::decay_t<A>>(std::forward<A>(a));
}

// The host's `maybe`: `onNothing` when empty, otherwise `f` of the value.
template <class B, class F, class A>
B maybe(B onNothing, F&& f, const Maybe<A>& m) {
  return m ? B(std::forward<F>(f)(*m)) : onNothing;
}

struct Maybe_ {
  template <class A>
  using apply = Maybe<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class A>
struct TagOfImpl<std::optional<A>> {
  using type = Maybe_;
};

}  // namespace platform
