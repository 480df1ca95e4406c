// The single-element tuple: `Solo<A>` holds one A, made by `MkSolo(x)` and read as `getSolo`.
//
// A one-field wrapper (`Solo_` satisfies `WrapperTag`), so its Functor, Foldable and Traversable
// records, like its other wrapper records, are the wrappers' (as its content): `fmap` maps the
// content, a fold sees the one element, `traverse` maps `MkSolo` over the content's effect.
// Equality and ordering are the content's. A C++ `Solo` is a value, so reaching its content
// evaluates nothing.
#pragma once

#include <compare>
#include <utility>

#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace platform {

template <class A>
struct Solo {
  using value_type = A;
  A getSolo;
  friend bool operator==(const Solo&, const Solo&) = default;
  friend auto operator<=>(const Solo&, const Solo&) = default;
};

template <class A>
Solo<A> MkSolo(A x) {
  return Solo<A>{std::move(x)};
}

struct Solo_ {
  template <class A>
  using apply = Solo<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class A>
struct TagOfImpl<Solo<A>> {
  using type = Solo_;
};

template <>
inline constexpr bool isWrapperTag<Solo_> = true;

}  // namespace platform
