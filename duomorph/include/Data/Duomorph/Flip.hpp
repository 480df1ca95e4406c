// Data.Duomorph.Flip: a two-parameter type with its parameters exchanged.
//
// `Flip<P, A, B>` holds one field, `runFlip`, of type `Ap<P, B, A>` (the wrapper's first
// parameter is the held value's second) and has exactly its representation
// (`Flip<P, A, B>{x}`, or `flip<P>(x)` with A and B read from x's type). Tags: `Flip_<P>` (two
// parameters open), `Flip_<P, A>` (the last parameter open) and `Flip_<>`, the bifunctor
// transformer (`Ap<Flip_<>, P>` is `Flip_<P>`).
//
// Every two-parameter operation is P's with the two positions exchanged: the function,
// comparison, printer or reader given for the wrapper's first parameter goes to P's second
// position and the one for the second to P's first. Folds and traversals keep P's order.
// Records of `Flip_<P>`, each from P's record of the same kind:
// - Bifunctor: `bimap(f, g)` is P's `bimap(g, f)`; `first f` P's `second f`; `second g` P's
//   `first g`; superclass slot the Functor of `Flip_<P, A>` (member alias `Functor<A>`);
// - Bifoldable: `bifoldMap(f, g)` is P's `bifoldMap(g, f)`; the others the defaults over it;
// - Bifoldable1: `bifoldMap1(f, g)` is P's `bifoldMap1(g, f)`; `bifold1` the default;
// - Bitraversable: P's `bitraverse(g, f)`, rewrapped with the applicative's `fmap`;
// - Biapplicative: `bipure(u, v)` is P's `bipure(v, u)`; `<<*>>` P's on the two fields;
//   `biliftA2`, `*>>`, `<<*` the interface's defaults over Flip's `bimap` and `<<*>>`;
// - Assoc (P Assoc): `assoc` is P's `second runFlip`, P's `unassoc`, P's `first Flip`, then
//   Flip; `unassoc` is P's `first runFlip`, P's `assoc`, P's `second Flip`, then Flip (P's
//   `first`/`second` from the Bifunctor of P's Assoc);
// - Swap (P Swap): P's `swap` of the field.
// Records of `Flip_<P, A>`, over the held value's first position:
// - Functor (P Bifunctor): `fmap f` is P's `first f`; `<$` the default through it;
// - Foldable (P Bifoldable): `foldMap f` is P's `bifoldMap` of f and the function giving the
//   monoid's empty value; the sixteen other folds the platform's defaults over it (no element
//   raises "maximum: empty structure" and so on);
// - Traversable (P Bitraversable): P's `bitraverse` of f and the applicative's `pure`,
//   rewrapped; `sequenceA`, `mapM`, `sequence` the defaults.
// BifunctorFunctor of `Flip_<>`: `bifmap(t)` applies t to the field as it is.
// Standard family (Data/Duomorph/detail/RecordWrapper.hpp): "Flip {runFlip = …}"; Eq, Ord, Show,
// Read of the field; Eq2/Ord2/Show2/Read2 pass P's two-parameter forms the element operations
// exchanged; Eq1/Ord1/Show1/Read1 of `Flip_<P, A>` with A's own as the first; Generic (no
// Generic1); the type representation of "Flip" in module "Data.Duomorph.Flip".
#pragma once

#include <utility>

#include "Data/Duomorph/Biapplicative.hpp"
#include "Data/Duomorph/Functor.hpp"
#include "Data/Duomorph/detail/RecordWrapper.hpp"
#include "Data/Duomorph/detail/WrapperTags.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Assoc.hpp"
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
#include "platform/Interfaces/Swap.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Data::Duomorph::Flip {

template <class... Fixed>
struct Flip_;

template <class P, class A, class B>
struct Flip {
  using first_parameter = A;
  using value_type = B;
  using two_parameter_tag = Flip_<P>;
  platform::Ap<P, B, A> runFlip;
};

template <>
struct Flip_<> {
  template <class P>
  using apply = Flip_<P>;
};

template <class P>
struct Flip_<P> : ::Data::Duomorph::detail::TwoParameterTag<Flip, Flip_, P> {};

template <class P, class A>
struct Flip_<P, A> : ::Data::Duomorph::detail::OneParameterTagOverTwo<Flip_<P>, A> {};

// Flip x, the parameters read from x's type through P.
template <class P, class Field>
Flip<P, platform::Arg2<P, Field>, platform::Arg1<P, Field>> flip(Field x) {
  return {std::move(x)};
}

using detail::operator==;
using detail::operator!=;

}  // namespace Data::Duomorph::Flip

template <class P, class A, class B>
inline constexpr bool Data::Duomorph::detail::isRecordWrapper<Data::Duomorph::Flip::Flip<P, A, B>> = true;

namespace platform {

template <class P, class A, class B>
struct Declaration<::Data::Duomorph::Flip::Flip<P, A, B>> {
  using W = ::Data::Duomorph::Flip::Flip<P, A, B>;
  static constexpr TypeName type{"duomorph", "Data.Duomorph.Flip", "Flip"};
  using Parameters = TypeList<P, A, B>;
  static constexpr bool newtype = true;
  static constexpr Instance instances = ::Data::Duomorph::detail::familyInstances;
  static constexpr auto constructors = std::tuple{record<W>("Flip", field("runFlip", &W::runFlip))};
};

template <class P>
  requires IsBifunctor<P>
struct Bifunctor<::Data::Duomorph::Flip::Flip_<P>> {
  template <class A>
  using Functor = platform::Functor<::Data::Duomorph::Flip::Flip_<P, A>>;

  template <class F, class G, class A, class B>
  static auto bimap(F f, G g, const ::Data::Duomorph::Flip::Flip<P, A, B>& x) {
    return ::Data::Duomorph::Flip::flip<P>(Bifunctor<P>::bimap(std::move(g), std::move(f), x.runFlip));
  }
  template <class F, class A, class B>
  static auto first(F f, const ::Data::Duomorph::Flip::Flip<P, A, B>& x) {
    return ::Data::Duomorph::Flip::flip<P>(Bifunctor<P>::second(std::move(f), x.runFlip));
  }
  template <class G, class A, class B>
  static auto second(G g, const ::Data::Duomorph::Flip::Flip<P, A, B>& x) {
    return ::Data::Duomorph::Flip::flip<P>(Bifunctor<P>::first(std::move(g), x.runFlip));
  }
};

template <class P>
  requires IsBifoldable<P>
struct Bifoldable<::Data::Duomorph::Flip::Flip_<P>> : BifoldableDefaults<Bifoldable<::Data::Duomorph::Flip::Flip_<P>>> {
  template <class F, class G, class A, class B>
  static auto bifoldMap(F f, G g, const ::Data::Duomorph::Flip::Flip<P, A, B>& x) {
    return Bifoldable<P>::bifoldMap(std::move(g), std::move(f), x.runFlip);
  }
};

template <class P>
  requires IsBifoldable1<P>
struct Bifoldable1<::Data::Duomorph::Flip::Flip_<P>>
    : Bifoldable1Defaults<Bifoldable1<::Data::Duomorph::Flip::Flip_<P>>, ::Data::Duomorph::Flip::Flip_<P>> {
  template <class F, class G, class A, class B>
  static auto bifoldMap1(F f, G g, const ::Data::Duomorph::Flip::Flip<P, A, B>& x) {
    return Bifoldable1<P>::bifoldMap1(std::move(g), std::move(f), x.runFlip);
  }
};

template <class P>
  requires IsBitraversable<P>
struct Bitraversable<::Data::Duomorph::Flip::Flip_<P>> {
  using Bifunctor = platform::Bifunctor<::Data::Duomorph::Flip::Flip_<P>>;
  using Bifoldable = platform::Bifoldable<::Data::Duomorph::Flip::Flip_<P>>;

  template <class ApTag = void, class F, class G, class A, class B>
  static auto bitraverse(F f, G g, const ::Data::Duomorph::Flip::Flip<P, A, B>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    return platform::Functor<T>::fmap([](const auto& field) { return ::Data::Duomorph::Flip::flip<P>(field); },
                                      Bitraversable<P>::template bitraverse<T>(std::move(g), std::move(f), x.runFlip));
  }
};

template <class P>
  requires IsAssoc<P>
struct Assoc<::Data::Duomorph::Flip::Flip_<P>> {
  using Bifunctor = platform::Bifunctor<::Data::Duomorph::Flip::Flip_<P>>;

  // Flip p (Flip p a b) c → Flip p a (Flip p b c).
  template <class A, class B, class C>
  static auto assoc(const ::Data::Duomorph::Flip::Flip<P, ::Data::Duomorph::Flip::Flip<P, A, B>, C>& x) {
    using PB = typename Assoc<P>::Bifunctor;
    const auto unwrapped = PB::second([](const auto& inner) { return inner.runFlip; }, x.runFlip);
    const auto reassociated = Assoc<P>::unassoc(unwrapped);
    return ::Data::Duomorph::Flip::flip<P>(
        PB::first([](const auto& field) { return ::Data::Duomorph::Flip::flip<P>(field); }, reassociated));
  }
  // Flip p a (Flip p b c) → Flip p (Flip p a b) c.
  template <class A, class B, class C>
  static auto unassoc(const ::Data::Duomorph::Flip::Flip<P, A, ::Data::Duomorph::Flip::Flip<P, B, C>>& x) {
    using PB = typename Assoc<P>::Bifunctor;
    const auto unwrapped = PB::first([](const auto& inner) { return inner.runFlip; }, x.runFlip);
    const auto reassociated = Assoc<P>::assoc(unwrapped);
    return ::Data::Duomorph::Flip::flip<P>(
        PB::second([](const auto& field) { return ::Data::Duomorph::Flip::flip<P>(field); }, reassociated));
  }
};

template <class P>
  requires IsSwap<P>
struct Swap<::Data::Duomorph::Flip::Flip_<P>> {
  template <class A, class B>
  static ::Data::Duomorph::Flip::Flip<P, B, A> swap(const ::Data::Duomorph::Flip::Flip<P, A, B>& x) {
    return {Swap<P>::swap(x.runFlip)};
  }
};

template <class P, class A>
  requires IsBifunctor<P>
struct Functor<::Data::Duomorph::Flip::Flip_<P, A>> : FunctorDefaults<Functor<::Data::Duomorph::Flip::Flip_<P, A>>> {
  template <class F, class B>
  static ::Data::Duomorph::Flip::Flip<P, A, ResultOf<F, B>> fmap(F f, const ::Data::Duomorph::Flip::Flip<P, A, B>& x) {
    return {Bifunctor<P>::first(std::move(f), x.runFlip)};
  }
};

template <class P, class A>
  requires IsBifoldable<P>
struct Foldable<::Data::Duomorph::Flip::Flip_<P, A>> : FoldableDefaults<Foldable<::Data::Duomorph::Flip::Flip_<P, A>>> {
  template <class F, class B>
  static auto foldMap(F f, const ::Data::Duomorph::Flip::Flip<P, A, B>& x) {
    using M = ResultOf<F, B>;
    const auto nothing = [](const A&) { return Monoid<M>::mempty(); };
    return Bifoldable<P>::bifoldMap(std::move(f), nothing, x.runFlip);
  }
};

template <class P, class A>
  requires IsBitraversable<P>
struct Traversable<::Data::Duomorph::Flip::Flip_<P, A>>
    : TraversableDefaults<Traversable<::Data::Duomorph::Flip::Flip_<P, A>>, ::Data::Duomorph::Flip::Flip_<P, A>> {
  template <class ApTag = void, class F, class B>
  static auto traverse(F f, const ::Data::Duomorph::Flip::Flip<P, A, B>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, B>>;
    using C = Arg<T, ResultOf<F, B>>;
    const auto keep = [](const A& a) { return Applicative<T>::pure(a); };
    return platform::Functor<T>::fmap(
        [](const Ap<P, C, A>& field) { return ::Data::Duomorph::Flip::Flip<P, A, C>{field}; },
        Bitraversable<P>::template bitraverse<T>(std::move(f), keep, x.runFlip));
  }
};

}  // namespace platform

namespace Data::Duomorph::Biapplicative {

template <class P>
  requires IsBiapplicative<P>
struct Biapplicative<Flip::Flip_<P>> : BiapplicativeDefaults<Biapplicative<Flip::Flip_<P>>, Flip::Flip_<P>> {
  template <class U, class V>
  static Flip::Flip<P, U, V> bipure(U u, V v) {
    return {Biapplicative<P>::bipure(std::move(v), std::move(u))};
  }
  template <class FF, class FX>
  static auto biap(const FF& ff, const FX& fx) {
    return Flip::flip<P>(Biapplicative<P>::biap(ff.runFlip, fx.runFlip));
  }
};

}  // namespace Data::Duomorph::Biapplicative

namespace Data::Duomorph::Functor {

template <>
struct BifunctorFunctor<Flip::Flip_<>> {
  template <class T>
  static auto bifmap(T t) {
    return [t = std::move(t)](const auto& x) {
      using Field = std::decay_t<decltype(t(x.runFlip))>;
      return Flip::flip<platform::Tag2Of<Field>>(t(x.runFlip));
    };
  }
};

}  // namespace Data::Duomorph::Functor

namespace Data::Duomorph::detail {

// P's two-parameter forms with the two element operations exchanged.
template <class P>
struct LiftedFields2<Flip::Flip_<P>> {
  static constexpr bool eq = platform::IsEq2<P>;
  static constexpr bool ord = platform::IsOrd2<P>;
  static constexpr bool show = platform::IsShow2<P>;
  static constexpr bool read = platform::IsRead2<P>;

  template <class EqA, class EqB, class X, class Y>
  static bool liftEq2(const EqA& eqA, const EqB& eqB, const X& x, const Y& y) {
    return platform::Eq2<P>::liftEq2(eqB, eqA, x, y);
  }
  template <class CmpA, class CmpB, class X, class Y>
  static platform::Ordering liftCompare2(const CmpA& cmpA, const CmpB& cmpB, const X& x, const Y& y) {
    return platform::Ord2<P>::liftCompare2(cmpB, cmpA, x, y);
  }
  template <class SP1, class SL1, class SP2, class SL2, class X>
  static void liftShowsPrec2(const SP1& sp1, const SL1& sl1, const SP2& sp2, const SL2& sl2, int d, const X& x,
                             std::string& out) {
    platform::Show2<P>::liftShowsPrec2(sp2, sl2, sp1, sl1, d, x, out);
  }
  template <class A, class B>
  static platform::ReadPrec<platform::Ap<P, B, A>> liftReadPrec2(platform::ReadPrec<A> rp1,
                                                                 platform::ReadPrec<platform::List<A>> rl1,
                                                                 platform::ReadPrec<B> rp2,
                                                                 platform::ReadPrec<platform::List<B>> rl2) {
    return platform::Read2<P>::liftReadPrec2(std::move(rp2), std::move(rl2), std::move(rp1), std::move(rl1));
  }
};

}  // namespace Data::Duomorph::detail
