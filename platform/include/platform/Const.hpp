// The constant functor: `Const a b` holds an `a` and ignores its second parameter.
#pragma once

#include <compare>

#include "platform/Hkt.hpp"

namespace platform {

template <class A, class B>
struct Const {
  using value_type = B;
  A getConst;
  friend bool operator==(const Const&, const Const&) = default;
  friend auto operator<=>(const Const&, const Const&) = default;
};

template <class A>
struct Const_ {
  template <class B>
  using apply = Const<A, B>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class A, class B>
struct TagOfImpl<Const<A, B>> {
  using type = Const_<A>;
};

}  // namespace platform
