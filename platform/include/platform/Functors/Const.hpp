// The constant functor: `Const a b` holds an `a` and ignores its second parameter.
//
// Tags: `Const_<A>` (the held type fixed) for one-parameter interfaces (Functor …), `Const_<>`
// (both open) for two-parameter ones (Bifunctor …).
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

template <class... Fixed>
struct Const_;

template <class A>
struct Const_<A> {
  template <class B>
  using apply = Const<A, B>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <>
struct Const_<> {
  template <class A, class B>
  using apply = Const<A, B>;
  template <class FAB>
  using arg1 = decltype(FAB::getConst);
  template <class FAB>
  using arg2 = typename FAB::value_type;
};

template <class A, class B>
struct TagOfImpl<Const<A, B>> {
  using type = Const_<A>;
};

template <class A, class B>
struct Tag2OfImpl<Const<A, B>> {
  using type = Const_<>;
};

}  // namespace platform
