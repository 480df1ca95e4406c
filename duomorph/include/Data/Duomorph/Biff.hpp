// Data.Duomorph.Biff: a two-parameter functor with a one-parameter functor on each argument.
//
// `Biff<P, F, G, A, B>` holds one field, `runBiff`, of type `Ap<P, Ap<F, A>, Ap<G, B>>` (P a
// two-parameter tag, F and G one-parameter tags) and has exactly its representation: building
// and reading it cost nothing. Tags: `Biff_<P, F, G>` (two parameters, A and B open) and
// `Biff_<P, F, G, A>` (the last parameter open).
//
// Records of `Biff_<P, F, G>`, each requiring P's, F's and G's records of the named kind, in
// that order; every operation goes through the three components:
// - Bifunctor (P Bifunctor, F and G Functor): `bimap(h, k)` is P's `bimap` of F's `fmap h` and
//   G's `fmap k`; `first`/`second` are P's `first`/`second` of F's/G's `fmap`. Its superclass
//   slot is the Functor of `Biff_<P, F, G, A>` (member alias `Functor<A>`).
// - Biapplicative (P Biapplicative, F and G Applicative): `bipure(a, b)` is P's `bipure` of F's
//   and G's `pure`; `<<*>>` is P's `bimap` of F's and G's `<*>` over the functions, then P's
//   `<<*>>` with the arguments; `biliftA2`, `*>>`, `<<*` are the interface's defaults over these.
// - Bifoldable (P Bifoldable, F and G Foldable): `bifoldMap(h, k)` is P's `bifoldMap` of F's
//   `foldMap h` and G's `foldMap k`; `bifold` the same with the identities; `bifoldr`/`bifoldl`
//   the defaults over `bifoldMap`.
// - Bifoldable1 (P Bifoldable1, F and G Foldable1): P's `bifoldMap1` of F's and G's `foldMap1`.
// - Bitraversable (P Bitraversable, F and G Traversable): P's `bitraverse` of F's and G's
//   `traverse`, rewrapped with the applicative's `fmap`.
// - Swap (F and G one tag, P Swap): P's `swap` of the field.
// Records of `Biff_<P, F, G, A>`, over the last parameter:
// - Functor (P Bifunctor, G Functor): P's `second` of G's `fmap`; `<$` the default.
// - Foldable (P Bifoldable, G Foldable): `foldMap k` is P's `bifoldMap` of the function giving
//   the monoid's empty value and G's `foldMap k`: the F side contributes nothing. The sixteen
//   other folds are the platform's defaults over it (`maximum`/`minimum` keep the first of
//   equal elements; the empty structure raises "maximum: empty structure" and so on).
// - Traversable (P Bitraversable, G Traversable): P's `bitraverse` of the applicative's `pure`
//   and G's `traverse`, rewrapped; `sequenceA`, `mapM`, `sequence` the defaults.
// Standard family (Data/Duomorph/detail/RecordWrapper.hpp): Eq, Ord, Show, Read of the field
// type; "Biff {runBiff = …}"; Eq2/Ord2/Show2/Read2 from P's two-parameter and F's and G's
// one-parameter forms (F's over the first pair of element operations, G's over the second),
// Eq1/Ord1/Show1/Read1 of `Biff_<P, F, G, A>` with A's own; Generic, Generic1 (over B, through
// the Functor of `Ap<P, Ap<F, A>, ·>`) and the type representation of "Biff" in module
// "Data.Duomorph.Biff" (promoted constructor "'Biff": `promotedConstructor<Biff<…>>()`).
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
#include "platform/Interfaces/Swap.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Data::Duomorph::Biff {

using platform::Ap;

template <class P, class F, class G, class... Fixed>
struct Biff_;

template <class P, class F, class G, class A, class B>
struct Biff {
  using first_parameter = A;
  using value_type = B;
  using two_parameter_tag = Biff_<P, F, G>;
  Ap<P, Ap<F, A>, Ap<G, B>> runBiff;
};

template <class P, class F, class G>
struct Biff_<P, F, G> : ::Data::Duomorph::detail::TwoParameterTag<Biff, Biff_, P, F, G> {};

template <class P, class F, class G, class A>
struct Biff_<P, F, G, A> : ::Data::Duomorph::detail::OneParameterTagOverTwo<Biff_<P, F, G>, A> {};

// The Biff around a field, its parameters read from the field's type.
template <class P, class F, class G, class Field>
auto biff(Field field) {
  using A = platform::Arg<F, platform::Arg1<P, Field>>;
  using B = platform::Arg<G, platform::Arg2<P, Field>>;
  return Biff<P, F, G, A, B>{std::move(field)};
}

using detail::operator==;
using detail::operator!=;

}  // namespace Data::Duomorph::Biff

template <class P, class F, class G, class A, class B>
inline constexpr bool Data::Duomorph::detail::isRecordWrapper<Data::Duomorph::Biff::Biff<P, F, G, A, B>> = true;

namespace platform {

template <class P, class F, class G, class A, class B>
struct Declaration<::Data::Duomorph::Biff::Biff<P, F, G, A, B>> {
  using W = ::Data::Duomorph::Biff::Biff<P, F, G, A, B>;
  static constexpr TypeName type{"duomorph", "Data.Duomorph.Biff", "Biff"};
  using Parameters = TypeList<P, F, G, A, B>;
  static constexpr bool newtype = true;
  static constexpr Instance instances = ::Data::Duomorph::detail::familyInstances | Instance::Generic1;
  static constexpr auto constructors = std::tuple{record<W>("Biff", field("runBiff", &W::runBiff))};
};

template <class P, class F, class G>
  requires IsBifunctor<P> && IsFunctor<F> && IsFunctor<G>
struct Bifunctor<::Data::Duomorph::Biff::Biff_<P, F, G>> {
  template <class A>
  using Functor = platform::Functor<::Data::Duomorph::Biff::Biff_<P, F, G, A>>;

  template <class H, class K, class A, class B>
  static auto bimap(H h, K k, const ::Data::Duomorph::Biff::Biff<P, F, G, A, B>& x) {
    const auto onF = [h = std::move(h)](const Ap<F, A>& fa) { return platform::Functor<F>::fmap(h, fa); };
    const auto onG = [k = std::move(k)](const Ap<G, B>& gb) { return platform::Functor<G>::fmap(k, gb); };
    return ::Data::Duomorph::Biff::biff<P, F, G>(Bifunctor<P>::bimap(onF, onG, x.runBiff));
  }
  template <class H, class A, class B>
  static auto first(H h, const ::Data::Duomorph::Biff::Biff<P, F, G, A, B>& x) {
    const auto onF = [h = std::move(h)](const Ap<F, A>& fa) { return platform::Functor<F>::fmap(h, fa); };
    return ::Data::Duomorph::Biff::biff<P, F, G>(Bifunctor<P>::first(onF, x.runBiff));
  }
  template <class K, class A, class B>
  static auto second(K k, const ::Data::Duomorph::Biff::Biff<P, F, G, A, B>& x) {
    const auto onG = [k = std::move(k)](const Ap<G, B>& gb) { return platform::Functor<G>::fmap(k, gb); };
    return ::Data::Duomorph::Biff::biff<P, F, G>(Bifunctor<P>::second(onG, x.runBiff));
  }
};

template <class P, class F, class G>
  requires IsBifoldable<P> && IsFoldable<F> && IsFoldable<G>
struct Bifoldable<::Data::Duomorph::Biff::Biff_<P, F, G>>
    : BifoldableDefaults<Bifoldable<::Data::Duomorph::Biff::Biff_<P, F, G>>> {
  template <class A, class B>
  static auto bifold(const ::Data::Duomorph::Biff::Biff<P, F, G, A, B>& x) {
    const auto id = [](const auto& m) { return m; };
    return bifoldMap(id, id, x);
  }
  template <class H, class K, class A, class B>
  static auto bifoldMap(H h, K k, const ::Data::Duomorph::Biff::Biff<P, F, G, A, B>& x) {
    const auto onF = [h = std::move(h)](const Ap<F, A>& fa) { return Foldable<F>::foldMap(h, fa); };
    const auto onG = [k = std::move(k)](const Ap<G, B>& gb) { return Foldable<G>::foldMap(k, gb); };
    return Bifoldable<P>::bifoldMap(onF, onG, x.runBiff);
  }
};

template <class P, class F, class G>
  requires IsBifoldable1<P> && IsFoldable1<F> && IsFoldable1<G>
struct Bifoldable1<::Data::Duomorph::Biff::Biff_<P, F, G>>
    : Bifoldable1Defaults<Bifoldable1<::Data::Duomorph::Biff::Biff_<P, F, G>>, ::Data::Duomorph::Biff::Biff_<P, F, G>> {
  template <class H, class K, class A, class B>
  static auto bifoldMap1(H h, K k, const ::Data::Duomorph::Biff::Biff<P, F, G, A, B>& x) {
    const auto onF = [h = std::move(h)](const Ap<F, A>& fa) { return Foldable1<F>::foldMap1(h, fa); };
    const auto onG = [k = std::move(k)](const Ap<G, B>& gb) { return Foldable1<G>::foldMap1(k, gb); };
    return Bifoldable1<P>::bifoldMap1(onF, onG, x.runBiff);
  }
};

template <class P, class F, class G>
  requires IsBitraversable<P> && IsTraversable<F> && IsTraversable<G>
struct Bitraversable<::Data::Duomorph::Biff::Biff_<P, F, G>> {
  using Bifunctor = platform::Bifunctor<::Data::Duomorph::Biff::Biff_<P, F, G>>;
  using Bifoldable = platform::Bifoldable<::Data::Duomorph::Biff::Biff_<P, F, G>>;

  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse(H h, K k, const ::Data::Duomorph::Biff::Biff<P, F, G, A, B>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, A>>;
    const auto onF = [h = std::move(h)](const Ap<F, A>& fa) { return Traversable<F>::template traverse<T>(h, fa); };
    const auto onG = [k = std::move(k)](const Ap<G, B>& gb) { return Traversable<G>::template traverse<T>(k, gb); };
    return platform::Functor<T>::fmap([](const auto& field) { return ::Data::Duomorph::Biff::biff<P, F, G>(field); },
                                      Bitraversable<P>::template bitraverse<T>(onF, onG, x.runBiff));
  }
};

template <class P, class F>
  requires IsSwap<P>
struct Swap<::Data::Duomorph::Biff::Biff_<P, F, F>> {
  template <class A, class B>
  static ::Data::Duomorph::Biff::Biff<P, F, F, B, A> swap(const ::Data::Duomorph::Biff::Biff<P, F, F, A, B>& x) {
    return {Swap<P>::swap(x.runBiff)};
  }
};

template <class P, class F, class G, class A>
  requires IsBifunctor<P> && IsFunctor<G>
struct Functor<::Data::Duomorph::Biff::Biff_<P, F, G, A>> : FunctorDefaults<Functor<::Data::Duomorph::Biff::Biff_<P, F, G, A>>> {
  template <class K, class B>
  static auto fmap(K k, const ::Data::Duomorph::Biff::Biff<P, F, G, A, B>& x) {
    const auto onG = [k = std::move(k)](const Ap<G, B>& gb) { return platform::Functor<G>::fmap(k, gb); };
    return ::Data::Duomorph::Biff::Biff<P, F, G, A, ResultOf<K, B>>{Bifunctor<P>::second(onG, x.runBiff)};
  }
};

template <class P, class F, class G, class A>
  requires IsBifoldable<P> && IsFoldable<G>
struct Foldable<::Data::Duomorph::Biff::Biff_<P, F, G, A>> : FoldableDefaults<Foldable<::Data::Duomorph::Biff::Biff_<P, F, G, A>>> {
  template <class K, class B>
  static auto foldMap(K k, const ::Data::Duomorph::Biff::Biff<P, F, G, A, B>& x) {
    using M = ResultOf<K, B>;
    const auto nothing = [](const Ap<F, A>&) { return Monoid<M>::mempty(); };
    const auto onG = [k = std::move(k)](const Ap<G, B>& gb) { return Foldable<G>::foldMap(k, gb); };
    return Bifoldable<P>::bifoldMap(nothing, onG, x.runBiff);
  }
};

template <class P, class F, class G, class A>
  requires IsBitraversable<P> && IsTraversable<G>
struct Traversable<::Data::Duomorph::Biff::Biff_<P, F, G, A>>
    : TraversableDefaults<Traversable<::Data::Duomorph::Biff::Biff_<P, F, G, A>>, ::Data::Duomorph::Biff::Biff_<P, F, G, A>> {
  template <class ApTag = void, class K, class B>
  static auto traverse(K k, const ::Data::Duomorph::Biff::Biff<P, F, G, A, B>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<K, B>>;
    using C = Arg<T, ResultOf<K, B>>;
    const auto keep = [](const Ap<F, A>& fa) { return Applicative<T>::pure(fa); };
    const auto onG = [k = std::move(k)](const Ap<G, B>& gb) { return Traversable<G>::template traverse<T>(k, gb); };
    using Field = Ap<P, Ap<F, A>, Ap<G, C>>;
    return platform::Functor<T>::fmap([](const Field& field) { return ::Data::Duomorph::Biff::Biff<P, F, G, A, C>{field}; },
                                      Bitraversable<P>::template bitraverse<T>(keep, onG, x.runBiff));
  }
};

}  // namespace platform

namespace Data::Duomorph::Biapplicative {

template <class P, class F, class G>
  requires IsBiapplicative<P> && platform::IsApplicative<F> && platform::IsApplicative<G>
struct Biapplicative<Biff::Biff_<P, F, G>> : BiapplicativeDefaults<Biapplicative<Biff::Biff_<P, F, G>>, Biff::Biff_<P, F, G>> {
  template <class A, class B>
  static Biff::Biff<P, F, G, A, B> bipure(A a, B b) {
    return {Biapplicative<P>::bipure(platform::Applicative<F>::pure(std::move(a)), platform::Applicative<G>::pure(std::move(b)))};
  }
  // P's bimap of F's and G's <*> over the functions, then P's <<*>> with the arguments.
  template <class FF, class FX>
  static auto biap(const FF& ff, const FX& fx) {
    const auto apF = [](const auto& fh) { return [fh](const auto& fa) { return platform::Applicative<F>::ap(fh, fa); }; };
    const auto apG = [](const auto& gk) { return [gk](const auto& gb) { return platform::Applicative<G>::ap(gk, gb); }; };
    return Biff::biff<P, F, G>(Biapplicative<P>::biap(platform::Bifunctor<P>::bimap(apF, apG, ff.runBiff), fx.runBiff));
  }
};

}  // namespace Data::Duomorph::Biapplicative

namespace Data::Duomorph::detail {

// P's two-parameter form, F's one-parameter form over the first pair of element operations and
// G's over the second.
template <class P, class F, class G>
struct LiftedFields2<Biff::Biff_<P, F, G>> {
  static constexpr bool eq = platform::IsEq2<P> && platform::IsEq1<F> && platform::IsEq1<G>;
  static constexpr bool ord = platform::IsOrd2<P> && platform::IsOrd1<F> && platform::IsOrd1<G>;
  static constexpr bool show = platform::IsShow2<P> && platform::IsShow1<F> && platform::IsShow1<G>;
  static constexpr bool read = platform::IsRead2<P> && platform::IsRead1<F> && platform::IsRead1<G>;

  template <class EqA, class EqB, class X, class Y>
  static bool liftEq2(const EqA& eqA, const EqB& eqB, const X& x, const Y& y) {
    const auto onF = [&eqA](const auto& fa, const auto& fc) { return platform::Eq1<F>::liftEq(eqA, fa, fc); };
    const auto onG = [&eqB](const auto& gb, const auto& gd) { return platform::Eq1<G>::liftEq(eqB, gb, gd); };
    return platform::Eq2<P>::liftEq2(onF, onG, x, y);
  }

  template <class CmpA, class CmpB, class X, class Y>
  static platform::Ordering liftCompare2(const CmpA& cmpA, const CmpB& cmpB, const X& x, const Y& y) {
    const auto onF = [&cmpA](const auto& fa, const auto& fc) { return platform::Ord1<F>::liftCompare(cmpA, fa, fc); };
    const auto onG = [&cmpB](const auto& gb, const auto& gd) { return platform::Ord1<G>::liftCompare(cmpB, gb, gd); };
    return platform::Ord2<P>::liftCompare2(onF, onG, x, y);
  }

  template <class SP1, class SL1, class SP2, class SL2, class X>
  static void liftShowsPrec2(const SP1& sp1, const SL1& sl1, const SP2& sp2, const SL2& sl2, int d, const X& x,
                             std::string& out) {
    const auto showF = [&](int e, const auto& fa, std::string& o) { platform::Show1<F>::liftShowsPrec(sp1, sl1, e, fa, o); };
    const auto listF = [&](const auto& fas, std::string& o) { platform::Show1<F>::liftShowList(sp1, sl1, fas, o); };
    const auto showG = [&](int e, const auto& gb, std::string& o) { platform::Show1<G>::liftShowsPrec(sp2, sl2, e, gb, o); };
    const auto listG = [&](const auto& gbs, std::string& o) { platform::Show1<G>::liftShowList(sp2, sl2, gbs, o); };
    platform::Show2<P>::liftShowsPrec2(showF, listF, showG, listG, d, x, out);
  }

  template <class A, class B>
  static platform::ReadPrec<platform::Ap<P, platform::Ap<F, A>, platform::Ap<G, B>>> liftReadPrec2(platform::ReadPrec<A> rp1,
                                                                    platform::ReadPrec<platform::List<A>> rl1,
                                                                    platform::ReadPrec<B> rp2,
                                                                    platform::ReadPrec<platform::List<B>> rl2) {
    return platform::Read2<P>::liftReadPrec2(
        platform::Read1<F>::liftReadPrec(rp1, rl1), platform::Read1<F>::liftReadListPrec(rp1, rl1),
        platform::Read1<G>::liftReadPrec(rp2, rl2), platform::Read1<G>::liftReadListPrec(rp2, rl2));
  }
};

}  // namespace Data::Duomorph::detail
