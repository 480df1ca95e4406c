// The choice records of WrappedApplicative (Stitchwork/Functor/Bind/detail/WrappedApplicative.hpp),
// each from F's platform Alternative:
// - the platform's Alternative: `empty` and `alt` (<|>) F's; `some` and `many` the two deferred
//   values tied through the wrapper's Applicative (F's `<*>` and `pure`) and F's `<|>`, never
//   F's own repetitions;
// - Alt: `alt` (<!>) F's `<|>`, the right operand deferred as F's takes it; `some` and `many`
//   the defaults, through the caller's Applicative tag (the wrapper's own by default).
#pragma once

#include <type_traits>

#include "Stitchwork/Functor/Alt.hpp"
#include "Stitchwork/Functor/Bind/detail/WrappedApplicative.hpp"
#include "platform/Interfaces/Alternative.hpp"
#include "platform/Lazy.hpp"

template <class F>
  requires platform::IsAlternative<F>
struct Stitchwork::Functor::Alt::Alt<Stitchwork::Functor::Bind::Class::WrappedApplicative_<F>>
    : AltDefaults<Alt<Stitchwork::Functor::Bind::Class::WrappedApplicative_<F>>, Stitchwork::Functor::Bind::Class::WrappedApplicative_<F>> {
  template <class A>
  using Wrapped = Bind::Class::WrappedApplicative<F, A>;

  template <class A>
  static Wrapped<A> alt(const platform::Lazy<Wrapped<A>>& a, const platform::Lazy<Wrapped<A>>& b) {
    using Inner = platform::Ap<F, A>;
    return {platform::Alternative<F>::alt(a.force().unwrapApplicative,
                                          platform::Lazy<Inner>::defer([b] { return b.force().unwrapApplicative; }))};
  }
};

namespace platform {

template <class F>
  requires IsAlternative<F>
struct Alternative<::Stitchwork::Functor::Bind::Class::WrappedApplicative_<F>> {
  using Tag = ::Stitchwork::Functor::Bind::Class::WrappedApplicative_<F>;
  using Applicative = platform::Applicative<Tag>;
  template <class A>
  using Wrapped = ::Stitchwork::Functor::Bind::Class::WrappedApplicative<F, A>;

  template <class A>
  static Wrapped<A> empty() {
    return {Alternative<F>::template empty<A>()};
  }
  template <class A>
  static Wrapped<A> alt(const Wrapped<A>& a, const std::type_identity_t<Lazy<Wrapped<A>>>& b) {
    return ::Stitchwork::Functor::Alt::Alt<Tag>::alt(Lazy<Wrapped<A>>(a), b);
  }
  // The same knot as the Alt record's defaults at the wrapper's own Applicative.
  template <class A>
  static auto some(const Wrapped<A>& v) {
    return ::Stitchwork::Functor::Alt::Alt<Tag>::template some<Tag>(v);
  }
  template <class A>
  static auto many(const Wrapped<A>& v) {
    return ::Stitchwork::Functor::Alt::Alt<Tag>::template many<Tag>(v);
  }
};

}  // namespace platform
