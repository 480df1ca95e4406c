// WrappedApplicative: any platform Applicative seen through Stitchwork's Apply (see
// Stitchwork/Functor/Bind/Class.hpp). Its Alternative, Alt and Plus records are in
// Stitchwork/Functor/detail/WrappedApplicativeAlt.hpp, exported by Alt.hpp and Plus.hpp.
//
// `WrappedApplicative<F, A>` holds one field, `unwrapApplicative`, an `Ap<F, A>`. Records of
// `WrappedApplicative_<F>`, each handing every operation to F's own:
// - the platform's Functor (F Functor): F's `fmap` under the wrapper; `replace` (<$) F's `fmap`
//   of the constant function, never F's own `replace`;
// - Apply (F Applicative): `ap`, `then`, `before` F's `<*>`, `*>`, `<*`; `liftF2(g, a, b)` F's
//   `<*>` of F's `fmap` of g over a, and b (never F's `liftA2`); `decidesAlone` where F's has it;
// - the platform's Applicative (F Applicative): `pure`, `ap`, `then`, `before` F's; `liftA2`
//   F's `<*>` after F's `fmap`; the deferred forms (`liftA2Lazy`, `apLazy`, which the
//   `some`/`many` knot uses) through F's `apLazy`, the platform's `<*>` with a deferred second
//   operand, so an operand F would not demand is not demanded.
#pragma once

#include <utility>

#include "Stitchwork/Functor/Bind/detail/Interfaces.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"

namespace Stitchwork::Functor::Bind::Class {

template <class F, class A>
struct WrappedApplicative {
  using value_type = A;
  platform::Ap<F, A> unwrapApplicative;
};

template <class F>
struct WrappedApplicative_ {
  template <class A>
  using apply = WrappedApplicative<F, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

namespace detail {

// F's fmap of the curried g over a: the functions F's `<*>` applies to the second operand.
template <class F, class G, class A, class B>
auto curriedOver(G g, const platform::Ap<F, A>& a) {
  const auto curried = [g = std::move(g)](const A& x) { return [g, x](const B& y) { return g(x, y); }; };
  return platform::Functor<F>::fmap(curried, a);
}

}  // namespace detail

template <class F>
  requires platform::IsApplicative<F>
struct Apply<WrappedApplicative_<F>> : ApplyDefaults<Apply<WrappedApplicative_<F>>, WrappedApplicative_<F>> {
  template <class A>
  using Wrapped = WrappedApplicative<F, A>;
  using Inner = platform::Applicative<F>;

  template <class A>
    requires platform::DecidesAlone<F, platform::Ap<F, A>>
  static bool decidesAlone(const Wrapped<A>& x) {
    return Inner::decidesAlone(x.unwrapApplicative);
  }
  template <class G, class A>
  static Wrapped<platform::ResultOf<G, A>> ap(const Wrapped<G>& ff, const Wrapped<A>& fa) {
    return {Inner::ap(ff.unwrapApplicative, fa.unwrapApplicative)};
  }
  template <class A, class B>
  static Wrapped<B> then(const Wrapped<A>& fa, const Wrapped<B>& fb) {
    return {Inner::then(fa.unwrapApplicative, fb.unwrapApplicative)};
  }
  template <class A, class B>
  static Wrapped<A> before(const Wrapped<A>& fa, const Wrapped<B>& fb) {
    return {Inner::before(fa.unwrapApplicative, fb.unwrapApplicative)};
  }
  template <class G, class A, class B>
  static Wrapped<platform::ResultOf<G, A, B>> liftF2(G g, const Wrapped<A>& fa, const Wrapped<B>& fb) {
    return {Inner::ap(detail::curriedOver<F, G, A, B>(std::move(g), fa.unwrapApplicative), fb.unwrapApplicative)};
  }
};

}  // namespace Stitchwork::Functor::Bind::Class

namespace platform {

template <class F, class A>
struct TagOfImpl<::Stitchwork::Functor::Bind::Class::WrappedApplicative<F, A>> {
  using type = ::Stitchwork::Functor::Bind::Class::WrappedApplicative_<F>;
};

template <class F>
  requires IsFunctor<F>
struct Functor<::Stitchwork::Functor::Bind::Class::WrappedApplicative_<F>>
    : FunctorDefaults<Functor<::Stitchwork::Functor::Bind::Class::WrappedApplicative_<F>>> {
  template <class G, class A>
  static ::Stitchwork::Functor::Bind::Class::WrappedApplicative<F, ResultOf<G, A>> fmap(
      G g, const ::Stitchwork::Functor::Bind::Class::WrappedApplicative<F, A>& x) {
    return {Functor<F>::fmap(std::move(g), x.unwrapApplicative)};
  }
};

template <class F>
  requires IsApplicative<F>
struct Applicative<::Stitchwork::Functor::Bind::Class::WrappedApplicative_<F>>
    : ApplicativeDefaults<Applicative<::Stitchwork::Functor::Bind::Class::WrappedApplicative_<F>>,
                          ::Stitchwork::Functor::Bind::Class::WrappedApplicative_<F>> {
  template <class A>
  using Wrapped = ::Stitchwork::Functor::Bind::Class::WrappedApplicative<F, A>;
  using Apply = ::Stitchwork::Functor::Bind::Class::Apply<::Stitchwork::Functor::Bind::Class::WrappedApplicative_<F>>;

  template <class A>
    requires DecidesAlone<F, Ap<F, A>>
  static bool decidesAlone(const Wrapped<A>& x) {
    return Applicative<F>::decidesAlone(x.unwrapApplicative);
  }
  template <class A>
  static Wrapped<A> pure(A a) {
    return {Applicative<F>::pure(std::move(a))};
  }
  template <class G, class A>
  static Wrapped<ResultOf<G, A>> ap(const Wrapped<G>& ff, const Wrapped<A>& fa) {
    return Apply::ap(ff, fa);
  }
  template <class A, class B>
  static Wrapped<B> then(const Wrapped<A>& fa, const Wrapped<B>& fb) {
    return Apply::then(fa, fb);
  }
  template <class A, class B>
  static Wrapped<A> before(const Wrapped<A>& fa, const Wrapped<B>& fb) {
    return Apply::before(fa, fb);
  }
  template <class G, class A, class B>
  static Wrapped<ResultOf<G, A, B>> liftA2(G g, const Wrapped<A>& fa, const Wrapped<B>& fb) {
    return Apply::liftF2(std::move(g), fa, fb);
  }
  template <class G, class A, class B>
  static Wrapped<ResultOf<G, A, B>> liftA2Lazy(G g, const Wrapped<A>& fa, const Lazy<Wrapped<B>>& fb) {
    return {Applicative<F>::apLazy(::Stitchwork::Functor::Bind::Class::detail::curriedOver<F, G, A, B>(std::move(g), fa.unwrapApplicative),
                                   unwrapped(fb))};
  }
  template <class G, class A>
  static Wrapped<ResultOf<G, A>> apLazy(const Wrapped<G>& ff, const Lazy<Wrapped<A>>& fa) {
    return {Applicative<F>::apLazy(ff.unwrapApplicative, unwrapped(fa))};
  }

 private:
  template <class A>
  static Lazy<Ap<F, A>> unwrapped(const Lazy<Wrapped<A>>& x) {
    return Lazy<Ap<F, A>>::defer([x] { return x.force().unwrapApplicative; });
  }
};

}  // namespace platform
