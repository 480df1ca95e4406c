// Data.Duomorph.Clown: a one-parameter functor seen as a two-parameter functor of its first.
//
// `Clown<F, A, B>` holds one field, `runClown`, of type `Ap<F, A>` (F a one-parameter tag) and
// has exactly its representation; B is phantom: nothing of type B is ever held, so changing it
// keeps the same field (`Clown<F, A, C>{x.runClown}`). Tags: `Clown_<F>` (two parameters open)
// and `Clown_<F, A>` (the last parameter open).
//
// Records of `Clown_<F>`, each from F's one-parameter record and the function for the first
// parameter; the function for the second is never called:
// - Bifunctor (F Functor): `bimap(h, k)` and `first h` are F's `fmap h`; `second k` keeps the
//   field; superclass slot the Functor of `Clown_<F, A>` (member alias `Functor<A>`);
// - Biapplicative (F Applicative): `bipure(u, v)` is F's `pure u` (v dropped); `<<*>>` is F's
//   `<*>` of the two fields; `biliftA2`, `*>>`, `<<*` the interface's defaults over these (so F's
//   `<*>` of F's `fmap` over the left field, with the right one: the left's effects first);
// - Bifoldable (F Foldable): `bifoldMap(h, k)` is F's `foldMap h`; `bifold`, `bifoldr`,
//   `bifoldl` the defaults over it;
// - Bifoldable1 (F Foldable1): `bifoldMap1(h, k)` is F's `foldMap1 h`; `bifold1` the default;
// - Bitraversable (F Traversable): F's `traverse h`, rewrapped with the applicative's `fmap`.
// Records of `Clown_<F, A>`, over the phantom parameter (an empty container), requiring
// nothing: `fmap` and `<$` keep the field and call nothing; `foldMap` is the monoid's empty
// value and the sixteen other folds the platform's defaults over it, so every fold sees no
// element (`maximum`, `minimum`, `foldr1`, `foldl1` raise "maximum: empty structure" …);
// `traverse` is the applicative's `pure` of the argument, examining nothing.
// Standard family (Data/Duomorph/detail/RecordWrapper.hpp): "Clown {runClown = …}"; Eq, Ord,
// Show, Read of the field; Eq2/Ord2/Show2/Read2 are F's one-parameter forms with the first
// element operation (the second accepted and never called); Eq1/Ord1/Show1/Read1 of
// `Clown_<F, A>` with A's own; Generic, Generic1 (the field a constant) and the type
// representation of "Clown" in module "Data.Duomorph.Clown".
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
#include "platform/Folds/Foldable1.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Data::Duomorph::Clown {

template <class F, class... Fixed>
struct Clown_;

template <class F, class A, class B>
struct Clown {
  using first_parameter = A;
  using value_type = B;
  using two_parameter_tag = Clown_<F>;
  platform::Ap<F, A> runClown;
};

template <class F>
struct Clown_<F> : ::Data::Duomorph::detail::TwoParameterTag<Clown, Clown_, F> {};

template <class F, class A>
struct Clown_<F, A> : ::Data::Duomorph::detail::OneParameterTagOverTwo<Clown_<F>, A> {};

// The Clown around a field, at the last parameter B; A read from the field's type.
template <class F, class B, class Field>
Clown<F, platform::Arg<F, Field>, B> clown(Field x) {
  return {std::move(x)};
}

using detail::operator==;
using detail::operator!=;

}  // namespace Data::Duomorph::Clown

template <class F, class A, class B>
inline constexpr bool Data::Duomorph::detail::isRecordWrapper<Data::Duomorph::Clown::Clown<F, A, B>> = true;

namespace platform {

template <class F, class A, class B>
struct Declaration<::Data::Duomorph::Clown::Clown<F, A, B>> {
  using W = ::Data::Duomorph::Clown::Clown<F, A, B>;
  static constexpr TypeName type{"duomorph", "Data.Duomorph.Clown", "Clown"};
  using Parameters = TypeList<F, A, B>;
  static constexpr bool newtype = true;
  static constexpr Instance instances = ::Data::Duomorph::detail::familyInstances | Instance::Generic1;
  static constexpr auto constructors = std::tuple{record<W>("Clown", field("runClown", &W::runClown))};
};

template <class F>
  requires IsFunctor<F>
struct Bifunctor<::Data::Duomorph::Clown::Clown_<F>> {
  template <class A>
  using Functor = platform::Functor<::Data::Duomorph::Clown::Clown_<F, A>>;

  template <class H, class K, class A, class B>
  static auto bimap(H h, K, const ::Data::Duomorph::Clown::Clown<F, A, B>& x) {
    return ::Data::Duomorph::Clown::clown<F, ResultOf<K, B>>(platform::Functor<F>::fmap(std::move(h), x.runClown));
  }
  template <class H, class A, class B>
  static auto first(H h, const ::Data::Duomorph::Clown::Clown<F, A, B>& x) {
    return ::Data::Duomorph::Clown::clown<F, B>(platform::Functor<F>::fmap(std::move(h), x.runClown));
  }
  template <class K, class A, class B>
  static ::Data::Duomorph::Clown::Clown<F, A, ResultOf<K, B>> second(K, const ::Data::Duomorph::Clown::Clown<F, A, B>& x) {
    return {x.runClown};
  }
};

template <class F>
  requires IsFoldable<F>
struct Bifoldable<::Data::Duomorph::Clown::Clown_<F>> : BifoldableDefaults<Bifoldable<::Data::Duomorph::Clown::Clown_<F>>> {
  template <class H, class K, class A, class B>
  static auto bifoldMap(H h, K, const ::Data::Duomorph::Clown::Clown<F, A, B>& x) {
    return Foldable<F>::foldMap(std::move(h), x.runClown);
  }
};

template <class F>
  requires IsFoldable1<F>
struct Bifoldable1<::Data::Duomorph::Clown::Clown_<F>>
    : Bifoldable1Defaults<Bifoldable1<::Data::Duomorph::Clown::Clown_<F>>, ::Data::Duomorph::Clown::Clown_<F>> {
  template <class H, class K, class A, class B>
  static auto bifoldMap1(H h, K, const ::Data::Duomorph::Clown::Clown<F, A, B>& x) {
    return Foldable1<F>::foldMap1(std::move(h), x.runClown);
  }
};

template <class F>
  requires IsTraversable<F>
struct Bitraversable<::Data::Duomorph::Clown::Clown_<F>> {
  using Bifunctor = platform::Bifunctor<::Data::Duomorph::Clown::Clown_<F>>;
  using Bifoldable = platform::Bifoldable<::Data::Duomorph::Clown::Clown_<F>>;

  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse(H h, K, const ::Data::Duomorph::Clown::Clown<F, A, B>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, A>>;
    using D = Arg<T, ResultOf<K, B>>;
    return platform::Functor<T>::fmap([](const auto& field) { return ::Data::Duomorph::Clown::clown<F, D>(field); },
                                      Traversable<F>::template traverse<T>(std::move(h), x.runClown));
  }
};

template <class F, class A>
struct Functor<::Data::Duomorph::Clown::Clown_<F, A>> {
  template <class K, class B>
  static ::Data::Duomorph::Clown::Clown<F, A, ResultOf<K, B>> fmap(K, const ::Data::Duomorph::Clown::Clown<F, A, B>& w) {
    return {w.runClown};
  }
  template <class V, class B>
  static ::Data::Duomorph::Clown::Clown<F, A, V> replace(const V&, const ::Data::Duomorph::Clown::Clown<F, A, B>& w) {
    return {w.runClown};
  }
};

template <class F, class A>
struct Foldable<::Data::Duomorph::Clown::Clown_<F, A>> : FoldableDefaults<Foldable<::Data::Duomorph::Clown::Clown_<F, A>>> {
  template <class K, class B>
  static auto foldMap(K, const ::Data::Duomorph::Clown::Clown<F, A, B>&) {
    return Monoid<ResultOf<K, B>>::mempty();
  }
};

template <class F, class A>
struct Traversable<::Data::Duomorph::Clown::Clown_<F, A>>
    : TraversableDefaults<Traversable<::Data::Duomorph::Clown::Clown_<F, A>>, ::Data::Duomorph::Clown::Clown_<F, A>> {
  template <class ApTag = void, class K, class B>
  static auto traverse(K, const ::Data::Duomorph::Clown::Clown<F, A, B>& w) {
    using T = GivenOrTagOf<ApTag, ResultOf<K, B>>;
    using C = Arg<T, ResultOf<K, B>>;
    return Applicative<T>::pure(::Data::Duomorph::Clown::Clown<F, A, C>{w.runClown});
  }
};

}  // namespace platform

namespace Data::Duomorph::Biapplicative {

template <class F>
  requires platform::IsApplicative<F>
struct Biapplicative<Clown::Clown_<F>> : BiapplicativeDefaults<Biapplicative<Clown::Clown_<F>>, Clown::Clown_<F>> {
  template <class U, class V>
  static Clown::Clown<F, U, V> bipure(U u, const V&) {
    return {platform::Applicative<F>::pure(std::move(u))};
  }
  template <class H, class K, class A, class B>
  static auto biap(const Clown::Clown<F, H, K>& ff, const Clown::Clown<F, A, B>& fx) {
    return Clown::clown<F, ResultOf<K, B>>(platform::Applicative<F>::ap(ff.runClown, fx.runClown));
  }
};

}  // namespace Data::Duomorph::Biapplicative

namespace Data::Duomorph::detail {

// F's one-parameter forms with the first element operation; the second is never called.
template <class F>
struct LiftedFields2<Clown::Clown_<F>> {
  static constexpr bool eq = platform::IsEq1<F>;
  static constexpr bool ord = platform::IsOrd1<F>;
  static constexpr bool show = platform::IsShow1<F>;
  static constexpr bool read = platform::IsRead1<F>;

  template <class EqA, class EqB, class X, class Y>
  static bool liftEq2(const EqA& eqA, const EqB&, const X& x, const Y& y) {
    return platform::Eq1<F>::liftEq(eqA, x, y);
  }
  template <class CmpA, class CmpB, class X, class Y>
  static platform::Ordering liftCompare2(const CmpA& cmpA, const CmpB&, const X& x, const Y& y) {
    return platform::Ord1<F>::liftCompare(cmpA, x, y);
  }
  template <class SP1, class SL1, class SP2, class SL2, class X>
  static void liftShowsPrec2(const SP1& sp1, const SL1& sl1, const SP2&, const SL2&, int d, const X& x,
                             std::string& out) {
    platform::Show1<F>::liftShowsPrec(sp1, sl1, d, x, out);
  }
  template <class A, class B>
  static platform::ReadPrec<platform::Ap<F, A>> liftReadPrec2(platform::ReadPrec<A> rp1,
                                                              platform::ReadPrec<platform::List<A>> rl1,
                                                              platform::ReadPrec<B>, platform::ReadPrec<platform::List<B>>) {
    return platform::Read1<F>::liftReadPrec(std::move(rp1), std::move(rl1));
  }
};

}  // namespace Data::Duomorph::detail
