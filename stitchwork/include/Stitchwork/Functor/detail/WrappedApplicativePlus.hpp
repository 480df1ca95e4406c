// The Plus record of WrappedApplicative (Stitchwork/Functor/Bind/detail/WrappedApplicative.hpp):
// `zero` is F's `empty`.
#pragma once

#include "Stitchwork/Functor/Plus.hpp"
#include "Stitchwork/Functor/detail/WrappedApplicativeAlt.hpp"

// Gives the wrapper a Plus record from F's platform Alternative alone, so F needs no Plus record
// of its own.
template <class F>
  requires platform::IsAlternative<F>
struct Stitchwork::Functor::Plus::Plus<Stitchwork::Functor::Bind::Class::WrappedApplicative_<F>>
    : PlusDefaults<Plus<Stitchwork::Functor::Bind::Class::WrappedApplicative_<F>>, Stitchwork::Functor::Bind::Class::WrappedApplicative_<F>> {
  template <class A>
  static Bind::Class::WrappedApplicative<F, A> zero() {
    // Built exactly as `empty` in the wrapper's platform Alternative record, so a change to either
    // must keep both equal.
    return {platform::Alternative<F>::template empty<A>()};
  }
};
