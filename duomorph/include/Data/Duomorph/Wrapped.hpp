// Data.Duomorph.Wrapped: a two-parameter functor seen also as a functor of its last parameter.
//
// `WrappedBifunctor<P, A, B>` holds one field, `unwrapBifunctor`, of type `Ap<P, A, B>`, and has
// exactly its representation (the constructor `WrapBifunctor` is aggregate initialisation:
// `WrappedBifunctor<P, A, B>{x}`, or `wrapBifunctor<P>(x)` with A and B read from x's type).
// Tags: `WrappedBifunctor_<P>` (two parameters open) and `WrappedBifunctor_<P, A>` (the last).
//
// Records of `WrappedBifunctor_<P>`, each P's own operation of the same name on the field:
// - Bifunctor (P Bifunctor): `bimap`, `first`, `second` are P's `bimap`, `first`, `second`
//   (`first`/`second` never go through P's `bimap`); superclass `Functor<A>`;
// - Biapplicative (P Biapplicative): `bipure` and `<<*>>` are P's; `biliftA2`, `*>>`, `<<*` are
//   the interface's defaults over them (P's own `biliftA2`, `*>>`, `<<*` are not used);
// - Bifoldable (P Bifoldable): `bifoldMap` is P's; `bifold`, `bifoldr`, `bifoldl` the defaults
//   over it (never P's own);
// - Bifoldable1 (P Bifoldable1): `bifoldMap1` is P's, `bifold1` the default;
// - Bitraversable (P Bitraversable): P's `bitraverse`, rewrapped.
// Records of `WrappedBifunctor_<P, A>`, over the last parameter:
// - Functor (P Bifunctor): `fmap h` is P's `second h`;
// - Foldable (P Bifoldable): `foldMap h` is P's `bifoldMap` with every first-parameter element
//   mapped to the monoid's empty value (built once per call) and h; the sixteen other folds
//   are the platform's defaults over it, each one call of P's `bifoldMap` (`maximum`/`minimum`
//   keep the first of equal elements; no element of the last parameter raises "maximum: empty
//   structure" and so on);
// - Traversable (P Bitraversable): P's `bitraverse` of the applicative's `pure` and h,
//   rewrapped.
// Standard family (Data/Duomorph/detail/RecordWrapper.hpp): "WrapBifunctor {unwrapBifunctor =
// …}"; Eq, Ord, Show, Read of the field; Eq2/Ord2/Show2/Read2 pass the element operations to
// P's own; Eq1/Ord1/Show1/Read1 with A's for the first parameter; Generic and Generic1; the type
// representation of "WrappedBifunctor" in module "Data.Duomorph.Wrapped".
#pragma once

#include <utility>

#include "Data/Duomorph/Biapplicative.hpp"
#include "Data/Duomorph/detail/RecordWrapper.hpp"
#include "Data/Duomorph/detail/WrapperTags.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Folds/Bifoldable.hpp"
#include "platform/Folds/Bifoldable1.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Folds/Bitraversable.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Interfaces/Eq1.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Data::Duomorph::Wrapped {

template <class P, class... Fixed>
struct WrappedBifunctor_;

template <class P, class A, class B>
struct WrappedBifunctor {
  using first_parameter = A;
  using value_type = B;
  using two_parameter_tag = WrappedBifunctor_<P>;
  platform::Ap<P, A, B> unwrapBifunctor;
};

template <class P>
struct WrappedBifunctor_<P> : ::Data::Duomorph::detail::TwoParameterTag<WrappedBifunctor, WrappedBifunctor_, P> {};

template <class P, class A>
struct WrappedBifunctor_<P, A> : ::Data::Duomorph::detail::OneParameterTagOverTwo<WrappedBifunctor_<P>, A> {};

// WrapBifunctor x, A and B read from x's type through P.
template <class P, class Field>
WrappedBifunctor<P, platform::Arg1<P, Field>, platform::Arg2<P, Field>> wrapBifunctor(Field x) {
  return {std::move(x)};
}

using detail::operator==;
using detail::operator!=;

}  // namespace Data::Duomorph::Wrapped

template <class P, class A, class B>
inline constexpr bool Data::Duomorph::detail::isRecordWrapper<Data::Duomorph::Wrapped::WrappedBifunctor<P, A, B>> = true;

namespace platform {

template <class P, class A, class B>
struct Declaration<::Data::Duomorph::Wrapped::WrappedBifunctor<P, A, B>> {
  using W = ::Data::Duomorph::Wrapped::WrappedBifunctor<P, A, B>;
  static constexpr TypeName type{"duomorph", "Data.Duomorph.Wrapped", "WrappedBifunctor"};
  using Parameters = TypeList<P, A, B>;
  static constexpr bool newtype = true;
  static constexpr Instance instances = ::Data::Duomorph::detail::familyInstances | Instance::Generic1;
  static constexpr auto constructors =
      std::tuple{record<W>("WrapBifunctor", field("unwrapBifunctor", &W::unwrapBifunctor))};
};

template <class P>
  requires IsBifunctor<P>
struct Bifunctor<::Data::Duomorph::Wrapped::WrappedBifunctor_<P>> {
  template <class A>
  using Functor = platform::Functor<::Data::Duomorph::Wrapped::WrappedBifunctor_<P, A>>;

  template <class F, class G, class A, class B>
  static auto bimap(F f, G g, const ::Data::Duomorph::Wrapped::WrappedBifunctor<P, A, B>& x) {
    return ::Data::Duomorph::Wrapped::wrapBifunctor<P>(Bifunctor<P>::bimap(std::move(f), std::move(g), x.unwrapBifunctor));
  }
  template <class F, class A, class B>
  static auto first(F f, const ::Data::Duomorph::Wrapped::WrappedBifunctor<P, A, B>& x) {
    return ::Data::Duomorph::Wrapped::wrapBifunctor<P>(Bifunctor<P>::first(std::move(f), x.unwrapBifunctor));
  }
  template <class G, class A, class B>
  static auto second(G g, const ::Data::Duomorph::Wrapped::WrappedBifunctor<P, A, B>& x) {
    return ::Data::Duomorph::Wrapped::wrapBifunctor<P>(Bifunctor<P>::second(std::move(g), x.unwrapBifunctor));
  }
};

template <class P>
  requires IsBifoldable<P>
struct Bifoldable<::Data::Duomorph::Wrapped::WrappedBifunctor_<P>>
    : BifoldableDefaults<Bifoldable<::Data::Duomorph::Wrapped::WrappedBifunctor_<P>>> {
  template <class F, class G, class A, class B>
  static auto bifoldMap(F f, G g, const ::Data::Duomorph::Wrapped::WrappedBifunctor<P, A, B>& x) {
    return Bifoldable<P>::bifoldMap(std::move(f), std::move(g), x.unwrapBifunctor);
  }
};

template <class P>
  requires IsBifoldable1<P>
struct Bifoldable1<::Data::Duomorph::Wrapped::WrappedBifunctor_<P>>
    : Bifoldable1Defaults<Bifoldable1<::Data::Duomorph::Wrapped::WrappedBifunctor_<P>>,
                          ::Data::Duomorph::Wrapped::WrappedBifunctor_<P>> {
  template <class F, class G, class A, class B>
  static auto bifoldMap1(F f, G g, const ::Data::Duomorph::Wrapped::WrappedBifunctor<P, A, B>& x) {
    return Bifoldable1<P>::bifoldMap1(std::move(f), std::move(g), x.unwrapBifunctor);
  }
};

template <class P>
  requires IsBitraversable<P>
struct Bitraversable<::Data::Duomorph::Wrapped::WrappedBifunctor_<P>> {
  using Bifunctor = platform::Bifunctor<::Data::Duomorph::Wrapped::WrappedBifunctor_<P>>;
  using Bifoldable = platform::Bifoldable<::Data::Duomorph::Wrapped::WrappedBifunctor_<P>>;

  template <class ApTag = void, class F, class G, class A, class B>
  static auto bitraverse(F f, G g, const ::Data::Duomorph::Wrapped::WrappedBifunctor<P, A, B>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    return platform::Functor<T>::fmap(
        [](const auto& field) { return ::Data::Duomorph::Wrapped::wrapBifunctor<P>(field); },
        Bitraversable<P>::template bitraverse<T>(std::move(f), std::move(g), x.unwrapBifunctor));
  }
};

template <class P, class A>
  requires IsBifunctor<P>
struct Functor<::Data::Duomorph::Wrapped::WrappedBifunctor_<P, A>>
    : FunctorDefaults<Functor<::Data::Duomorph::Wrapped::WrappedBifunctor_<P, A>>> {
  template <class H, class B>
  static ::Data::Duomorph::Wrapped::WrappedBifunctor<P, A, ResultOf<H, B>> fmap(
      H h, const ::Data::Duomorph::Wrapped::WrappedBifunctor<P, A, B>& x) {
    return {Bifunctor<P>::second(std::move(h), x.unwrapBifunctor)};
  }
};

template <class P, class A>
  requires IsBifoldable<P>
struct Foldable<::Data::Duomorph::Wrapped::WrappedBifunctor_<P, A>>
    : FoldableDefaults<Foldable<::Data::Duomorph::Wrapped::WrappedBifunctor_<P, A>>> {
  template <class H, class B>
  static auto foldMap(H h, const ::Data::Duomorph::Wrapped::WrappedBifunctor<P, A, B>& x) {
    using M = ResultOf<H, B>;
    const M empty = Monoid<M>::mempty();
    return Bifoldable<P>::bifoldMap([&empty](const A&) { return empty; }, std::move(h), x.unwrapBifunctor);
  }
};

template <class P, class A>
  requires IsBitraversable<P>
struct Traversable<::Data::Duomorph::Wrapped::WrappedBifunctor_<P, A>>
    : TraversableDefaults<Traversable<::Data::Duomorph::Wrapped::WrappedBifunctor_<P, A>>,
                          ::Data::Duomorph::Wrapped::WrappedBifunctor_<P, A>> {
  template <class ApTag = void, class H, class B>
  static auto traverse(H h, const ::Data::Duomorph::Wrapped::WrappedBifunctor<P, A, B>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, B>>;
    using C = Arg<T, ResultOf<H, B>>;
    const auto keep = [](const A& a) { return Applicative<T>::pure(a); };
    return platform::Functor<T>::fmap(
        [](const Ap<P, A, C>& field) { return ::Data::Duomorph::Wrapped::WrappedBifunctor<P, A, C>{field}; },
        Bitraversable<P>::template bitraverse<T>(keep, std::move(h), x.unwrapBifunctor));
  }
};

}  // namespace platform

namespace Data::Duomorph::Biapplicative {

template <class P>
  requires IsBiapplicative<P>
struct Biapplicative<Wrapped::WrappedBifunctor_<P>>
    : BiapplicativeDefaults<Biapplicative<Wrapped::WrappedBifunctor_<P>>, Wrapped::WrappedBifunctor_<P>> {
  template <class A, class B>
  static Wrapped::WrappedBifunctor<P, A, B> bipure(A a, B b) {
    return {Biapplicative<P>::bipure(std::move(a), std::move(b))};
  }
  template <class FF, class FX>
  static auto biap(const FF& ff, const FX& fx) {
    return Wrapped::wrapBifunctor<P>(Biapplicative<P>::biap(ff.unwrapBifunctor, fx.unwrapBifunctor));
  }
};

}  // namespace Data::Duomorph::Biapplicative

namespace Data::Duomorph::detail {

// The element operations go to P's lifted operations unchanged.
template <class P>
struct LiftedFields2<Wrapped::WrappedBifunctor_<P>> {
  static constexpr bool eq = platform::IsEq2<P>;
  static constexpr bool ord = platform::IsOrd2<P>;
  static constexpr bool show = platform::IsShow2<P>;
  static constexpr bool read = platform::IsRead2<P>;

  template <class EqA, class EqB, class X, class Y>
  static bool liftEq2(const EqA& eqA, const EqB& eqB, const X& x, const Y& y) {
    return platform::Eq2<P>::liftEq2(eqA, eqB, x, y);
  }
  template <class CmpA, class CmpB, class X, class Y>
  static platform::Ordering liftCompare2(const CmpA& cmpA, const CmpB& cmpB, const X& x, const Y& y) {
    return platform::Ord2<P>::liftCompare2(cmpA, cmpB, x, y);
  }
  template <class SP1, class SL1, class SP2, class SL2, class X>
  static void liftShowsPrec2(const SP1& sp1, const SL1& sl1, const SP2& sp2, const SL2& sl2, int d, const X& x,
                             std::string& out) {
    platform::Show2<P>::liftShowsPrec2(sp1, sl1, sp2, sl2, d, x, out);
  }
  template <class A, class B>
  static platform::ReadPrec<platform::Ap<P, A, B>> liftReadPrec2(platform::ReadPrec<A> rp1,
                                                                 platform::ReadPrec<platform::List<A>> rl1,
                                                                 platform::ReadPrec<B> rp2,
                                                                 platform::ReadPrec<platform::List<B>> rl2) {
    return platform::Read2<P>::liftReadPrec2(std::move(rp1), std::move(rl1), std::move(rp2), std::move(rl2));
  }
};

}  // namespace Data::Duomorph::detail
