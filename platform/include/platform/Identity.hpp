// The identity functor: a value in a box that adds nothing.
#pragma once

#include <compare>

#include "platform/Hkt.hpp"

namespace platform {


template <class A>
struct Identity {
  using value_type = A;
  A runIdentity;
  friend bool operator==(const Identity&, const Identity&) = default;
  friend auto operator<=>(const Identity&, const Identity&) = default;
};

struct Identity_ {
  template <class A>
  using apply = Identity<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class A>
struct TagOfImpl<Identity<A>> {
  using type = Identity_;
};

}  // namespace platform
