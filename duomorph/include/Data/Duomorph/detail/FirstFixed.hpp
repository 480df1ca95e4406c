// The one-parameter tag of a two-parameter type with its first parameter fixed.
//
// `FirstFixed<Tag2, A>` is the tag of `Ap<Tag2, A, ·>`: `Tag2::fixFirst<A>` where the tag names
// one (duomorph's wrappers), else the tag of `Ap<Tag2, A, Unit>` (`Pair_<A>` for `Pair_<>`,
// `Either_<A>` for `Either_<>`).
#pragma once

#include "platform/Hkt.hpp"
#include "platform/Unit.hpp"

namespace Data::Duomorph::detail {

template <class Tag2, class A>
struct FirstFixedOf {
  using type = platform::TagOf<platform::Ap<Tag2, A, platform::Unit>>;
};
template <class Tag2, class A>
  requires requires { typename Tag2::template fixFirst<A>; }
struct FirstFixedOf<Tag2, A> {
  using type = typename Tag2::template fixFirst<A>;
};

template <class Tag2, class A>
using FirstFixed = typename FirstFixedOf<Tag2, A>::type;

}  // namespace Data::Duomorph::detail
