// Data.Duomorph.Join: a two-parameter functor used with one type for both parameters.
//
// `Join<P, A>` holds one field, `runJoin`, of type `Ap<P, A, A>`, and has exactly its
// representation (`Join<P, A>{x}`, or `join<P>(x)` with A read from x's type). Tag: `Join_<P>`.
//
// Records of `Join_<P>`; each one-parameter operation hands P's operation one function value
// for both parameters:
// - Functor (P Bifunctor): `fmap f` is P's `bimap f f`; `<$` the default (one constant
//   function, passed twice);
// - Applicative (P Biapplicative): `pure v` is P's `bipure v v`; `<*>`, `*>`, `<*` are P's
//   `<<*>>`, `*>>`, `<<*`; `liftA2` is the default through P's `bimap` and `<<*>>` (never P's
//   `biliftA2`);
// - Foldable (P Bifoldable): `foldMap h` is P's `bifoldMap h h`; the sixteen other folds are the
//   platform's defaults over it, each one call of P's `bifoldMap` (`maximum`/`minimum` keep the
//   first of equal elements; no element raises "maximum: empty structure" and so on);
// - Foldable1 (P Bifoldable1): `foldMap1 h` is P's `bifoldMap1 h h`; the other slots are the
//   platform's defaults over it;
// - Traversable (P Bitraversable): `traverse f` is P's `bitraverse f f`, rewrapped; `sequenceA`
//   P's `bitraverse` of the identity twice.
// Standard family (Data/Duomorph/detail/RecordWrapper.hpp): "Join {runJoin = …}"; Eq, Ord,
// Show, Read of the field; Eq1/Ord1/Show1/Read1 through P's two-parameter forms with the one
// element operation for both parameters; Generic; the type representation of "Join" in module
// "Data.Duomorph.Join".
#pragma once

#include <utility>

#include "Data/Duomorph/Biapplicative.hpp"
#include "Data/Duomorph/detail/RecordWrapper.hpp"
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
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Data::Duomorph::Join {

template <class P, class A>
struct Join {
  using value_type = A;
  platform::Ap<P, A, A> runJoin;
};

template <class P>
struct Join_ {
  template <class A>
  using apply = Join<P, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

// Join x, A read from x's type through P.
template <class P, class Field>
Join<P, platform::Arg2<P, Field>> join(Field x) {
  return {std::move(x)};
}

using detail::operator==;
using detail::operator!=;

}  // namespace Data::Duomorph::Join

template <class P, class A>
inline constexpr bool Data::Duomorph::detail::isRecordWrapper<Data::Duomorph::Join::Join<P, A>> = true;

namespace platform {

template <class P, class A>
struct TagOfImpl<::Data::Duomorph::Join::Join<P, A>> {
  using type = ::Data::Duomorph::Join::Join_<P>;
};

template <class P, class A>
struct Declaration<::Data::Duomorph::Join::Join<P, A>> {
  using W = ::Data::Duomorph::Join::Join<P, A>;
  static constexpr TypeName type{"duomorph", "Data.Duomorph.Join", "Join"};
  using Parameters = TypeList<P, A>;
  static constexpr bool newtype = true;
  static constexpr Instance instances = ::Data::Duomorph::detail::familyInstances;
  static constexpr auto constructors = std::tuple{record<W>("Join", field("runJoin", &W::runJoin))};
};

template <class P>
  requires IsBifunctor<P>
struct Functor<::Data::Duomorph::Join::Join_<P>> : FunctorDefaults<Functor<::Data::Duomorph::Join::Join_<P>>> {
  template <class F, class A>
  static ::Data::Duomorph::Join::Join<P, ResultOf<F, A>> fmap(F f, const ::Data::Duomorph::Join::Join<P, A>& x) {
    return {Bifunctor<P>::bimap(f, f, x.runJoin)};
  }
};

template <class P>
  requires ::Data::Duomorph::Biapplicative::IsBiapplicative<P>
struct Applicative<::Data::Duomorph::Join::Join_<P>>
    : ApplicativeDefaults<Applicative<::Data::Duomorph::Join::Join_<P>>, ::Data::Duomorph::Join::Join_<P>> {
  using Record = ::Data::Duomorph::Biapplicative::Biapplicative<P>;

  template <class A>
  static ::Data::Duomorph::Join::Join<P, A> pure(A a) {
    return {Record::bipure(a, a)};
  }
  template <class FF, class FA>
  static auto ap(const FF& ff, const FA& fa) {
    return ::Data::Duomorph::Join::join<P>(Record::biap(ff.runJoin, fa.runJoin));
  }
  template <class FA, class FB>
  static FB then(const FA& fa, const FB& fb) {
    return {Record::bithen(fa.runJoin, fb.runJoin)};
  }
  template <class FA, class FB>
  static FA before(const FA& fa, const FB& fb) {
    return {Record::bibefore(fa.runJoin, fb.runJoin)};
  }
};

template <class P>
  requires IsBifoldable<P>
struct Foldable<::Data::Duomorph::Join::Join_<P>> : FoldableDefaults<Foldable<::Data::Duomorph::Join::Join_<P>>> {
  template <class H, class A>
  static auto foldMap(H h, const ::Data::Duomorph::Join::Join<P, A>& x) {
    return Bifoldable<P>::bifoldMap(h, h, x.runJoin);
  }
};

template <class P>
  requires IsBifoldable1<P>
struct Foldable1<::Data::Duomorph::Join::Join_<P>>
    : Foldable1Defaults<Foldable1<::Data::Duomorph::Join::Join_<P>>, ::Data::Duomorph::Join::Join_<P>> {
  template <class H, class A>
  static auto foldMap1(H h, const ::Data::Duomorph::Join::Join<P, A>& x) {
    return Bifoldable1<P>::bifoldMap1(h, h, x.runJoin);
  }
};

template <class P>
  requires IsBitraversable<P>
struct Traversable<::Data::Duomorph::Join::Join_<P>>
    : TraversableDefaults<Traversable<::Data::Duomorph::Join::Join_<P>>, ::Data::Duomorph::Join::Join_<P>> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const ::Data::Duomorph::Join::Join<P, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    using B = Arg<T, ResultOf<F, A>>;
    return platform::Functor<T>::fmap([](const Ap<P, B, B>& field) { return ::Data::Duomorph::Join::Join<P, B>{field}; },
                                      Bitraversable<P>::template bitraverse<T>(f, f, x.runJoin));
  }
  template <class ApTag = void, class FA>
  static auto sequenceA(const FA& x) {
    const auto identity = [](const auto& effect) { return effect; };
    return traverse<ApTag>(identity, x);
  }
};

}  // namespace platform

namespace Data::Duomorph::detail {

// P's two-parameter forms with the one element operation for both parameters.
template <class P>
struct LiftedFields1<Join::Join_<P>> {
  static constexpr bool eq = platform::IsEq2<P>;
  static constexpr bool ord = platform::IsOrd2<P>;
  static constexpr bool show = platform::IsShow2<P>;
  static constexpr bool read = platform::IsRead2<P>;

  template <class Eq, class X, class Y>
  static bool liftEq(const Eq& eq, const X& x, const Y& y) {
    return platform::Eq2<P>::liftEq2(eq, eq, x, y);
  }
  template <class Cmp, class X, class Y>
  static platform::Ordering liftCompare(const Cmp& cmp, const X& x, const Y& y) {
    return platform::Ord2<P>::liftCompare2(cmp, cmp, x, y);
  }
  template <class SP, class SL, class X>
  static void liftShowsPrec(const SP& sp, const SL& sl, int d, const X& x, std::string& out) {
    platform::Show2<P>::liftShowsPrec2(sp, sl, sp, sl, d, x, out);
  }
  template <class A>
  static platform::ReadPrec<platform::Ap<P, A, A>> liftReadPrec(platform::ReadPrec<A> rp,
                                                                platform::ReadPrec<platform::List<A>> rl) {
    return platform::Read2<P>::liftReadPrec2(rp, rl, rp, rl);
  }
};

}  // namespace Data::Duomorph::detail
