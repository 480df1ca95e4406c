// Data.Duomorph.Tannen: a one-parameter functor around a two-parameter functor.
//
// `Tannen<F, P, A, B>` holds one field, `runTannen`, of type `Ap<F, Ap<P, A, B>>` (F a
// one-parameter tag, P a two-parameter tag) and has exactly its representation. Tags:
// `Tannen_<F, P>` (two parameters, A and B open) and `Tannen_<F, P, A>` (the last one open).
//
// Every operation is one operation of F around one operation of P:
// - Bifunctor (F Functor, P Bifunctor): F's `fmap` of P's `bimap`, `first`, `second`; its
//   superclass slot is the Functor of `Tannen_<F, P, A>` (member alias `Functor<A>`).
// - Functor of `Tannen_<F, P, A>` (F Functor, P Bifunctor): F's `fmap` of P's `second`.
// - Biapplicative (F Applicative, P Biapplicative): `bipure` is F's `pure` of P's `bipure`;
//   `<<*>>` maps P's `<<*>>` over the left operand's functions, then applies F's `<*>`;
//   `biliftA2`, `*>>`, `<<*` are the interface's defaults over these.
// - Bifoldable (F Foldable, P Bifoldable): F's `foldMap` of P's `bifoldMap`; the other slots
//   are the defaults over it. Bifoldable1 (F Foldable1, P Bifoldable1): F's `foldMap1` of P's
//   `bifoldMap1`.
// - Foldable of `Tannen_<F, P, A>`: F's `foldMap` of P's `bifoldMap` with the first argument's
//   values giving the monoid's empty value; the sixteen other folds are the platform's defaults.
// - Bitraversable and Traversable (F Traversable, P Bitraversable): F's `traverse` of P's
//   `bitraverse` (for Traversable, with the applicative's `pure` on the first argument),
//   rewrapped with the applicative's `fmap`.
// - Swap (F Functor, P Swap): F's `fmap` of P's `swap`.
// - The transformer `Tannen_<F>` (Data/Duomorph/Functor.hpp): BifunctorFunctor (F Functor):
//   `bifmap t` is F's `fmap` of t. BifunctorMonad (F Functor and Monad): `bireturn` is F's
//   `return_`; `bibind k` binds in F and unwraps each result of k; `bijoin` binds with
//   `runTannen`. BifunctorComonad (F a `Control::Cofocus::Comonad`): `bifmap` through the
//   comonad's Functor; `biextract` is F's `extract`; `biextend k` is F's `extend` of k with each
//   focus wrapped back into a Tannen; `biduplicate` is F's `extend` of the constructor.
// - Category and the arrows (F Applicative, P the same record): `id`, `arr`, `zeroArrow` are
//   F's `pure` of P's; `first`, `second`, `left`, `right`, `loop` are F's `fmap` of P's; the
//   combinations (`.`, `***`, `&&&`, `+++`, `|||`, `<+>`) are F's `liftA2` of P's, left operand
//   first.
// Standard family (Data/Duomorph/detail/RecordWrapper.hpp): Eq, Ord, Show, Read of the field;
// "Tannen {runTannen = …}"; Eq2/Ord2/Show2/Read2 from F's one-parameter form around P's
// two-parameter form; Eq1/Ord1/Show1/Read1 of `Tannen_<F, P, A>` with A's own; Generic,
// Generic1 and the type representation of "Tannen" in module "Data.Duomorph.Tannen".
#pragma once

#include <type_traits>
#include <utility>

#include "Control/Cofocus.hpp"
#include "Data/Duomorph/Biapplicative.hpp"
#include "Data/Duomorph/Functor.hpp"
#include "Data/Duomorph/detail/RecordWrapper.hpp"
#include "Data/Duomorph/detail/WrapperTags.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Arrow.hpp"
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
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Interfaces/Swap.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Data::Duomorph::Tannen {

using platform::Ap;

template <class F, class... Rest>
struct Tannen_;

template <class F, class P, class A, class B>
struct Tannen {
  using first_parameter = A;
  using value_type = B;
  using two_parameter_tag = Tannen_<F, P>;
  Ap<F, Ap<P, A, B>> runTannen;
};

// The bifunctor transformer Tannen f.
template <class F>
struct Tannen_<F> {
  template <class P>
  using apply = Tannen_<F, P>;
};

template <class F, class P>
struct Tannen_<F, P> : ::Data::Duomorph::detail::TwoParameterTag<Tannen, Tannen_, F, P> {};

template <class F, class P, class A>
struct Tannen_<F, P, A> : ::Data::Duomorph::detail::OneParameterTagOverTwo<Tannen_<F, P>, A> {};

// The Tannen around a field, its parameters read from the field's type.
template <class F, class P, class Field>
auto tannen(Field field) {
  using Inner = platform::Arg<F, Field>;
  return Tannen<F, P, platform::Arg1<P, Inner>, platform::Arg2<P, Inner>>{std::move(field)};
}

using detail::operator==;
using detail::operator!=;

}  // namespace Data::Duomorph::Tannen

template <class F, class P, class A, class B>
inline constexpr bool Data::Duomorph::detail::isRecordWrapper<Data::Duomorph::Tannen::Tannen<F, P, A, B>> = true;

namespace Data::Duomorph::Tannen::detail {

// F's `pure` of an arrow of P, F's `fmap` of an operation on one arrow, F's `liftA2` of an
// operation on two (the left operand's effects first).
template <class F, class P>
struct TannenArrows {
  template <class Arrow>
  static auto pure(Arrow arrow) {
    return ::Data::Duomorph::Tannen::tannen<F, P>(platform::Applicative<F>::pure(std::move(arrow)));
  }
  template <class Op, class X>
  static auto map(Op op, const X& x) {
    return ::Data::Duomorph::Tannen::tannen<F, P>(platform::Functor<F>::fmap(std::move(op), x.runTannen));
  }
  template <class Op, class X, class Y>
  static auto combine(Op op, const X& x, const Y& y) {
    return ::Data::Duomorph::Tannen::tannen<F, P>(platform::Applicative<F>::liftA2(std::move(op), x.runTannen, y.runTannen));
  }
};

}  // namespace Data::Duomorph::Tannen::detail

namespace platform {

template <class F, class P, class A, class B>
struct Declaration<::Data::Duomorph::Tannen::Tannen<F, P, A, B>> {
  using W = ::Data::Duomorph::Tannen::Tannen<F, P, A, B>;
  static constexpr TypeName type{"duomorph", "Data.Duomorph.Tannen", "Tannen"};
  using Parameters = TypeList<F, P, A, B>;
  static constexpr bool newtype = true;
  static constexpr Instance instances = ::Data::Duomorph::detail::familyInstances | Instance::Generic1;
  static constexpr auto constructors = std::tuple{record<W>("Tannen", field("runTannen", &W::runTannen))};
};

template <class F, class P>
  requires IsFunctor<F> && IsBifunctor<P>
struct Bifunctor<::Data::Duomorph::Tannen::Tannen_<F, P>> {
  template <class A>
  using Functor = platform::Functor<::Data::Duomorph::Tannen::Tannen_<F, P, A>>;

  template <class H, class K, class A, class B>
  static auto bimap(H h, K k, const ::Data::Duomorph::Tannen::Tannen<F, P, A, B>& x) {
    const auto inner = [h = std::move(h), k = std::move(k)](const Ap<P, A, B>& p) { return Bifunctor<P>::bimap(h, k, p); };
    return ::Data::Duomorph::Tannen::tannen<F, P>(platform::Functor<F>::fmap(inner, x.runTannen));
  }
  template <class H, class A, class B>
  static auto first(H h, const ::Data::Duomorph::Tannen::Tannen<F, P, A, B>& x) {
    const auto inner = [h = std::move(h)](const Ap<P, A, B>& p) { return Bifunctor<P>::first(h, p); };
    return ::Data::Duomorph::Tannen::tannen<F, P>(platform::Functor<F>::fmap(inner, x.runTannen));
  }
  template <class K, class A, class B>
  static auto second(K k, const ::Data::Duomorph::Tannen::Tannen<F, P, A, B>& x) {
    const auto inner = [k = std::move(k)](const Ap<P, A, B>& p) { return Bifunctor<P>::second(k, p); };
    return ::Data::Duomorph::Tannen::tannen<F, P>(platform::Functor<F>::fmap(inner, x.runTannen));
  }
};

template <class F, class P, class A>
  requires IsFunctor<F> && IsBifunctor<P>
struct Functor<::Data::Duomorph::Tannen::Tannen_<F, P, A>>
    : FunctorDefaults<Functor<::Data::Duomorph::Tannen::Tannen_<F, P, A>>> {
  template <class K, class B>
  static auto fmap(K k, const ::Data::Duomorph::Tannen::Tannen<F, P, A, B>& x) {
    const auto inner = [k = std::move(k)](const Ap<P, A, B>& p) { return Bifunctor<P>::second(k, p); };
    return ::Data::Duomorph::Tannen::Tannen<F, P, A, ResultOf<K, B>>{platform::Functor<F>::fmap(inner, x.runTannen)};
  }
};

template <class F, class P>
  requires IsFoldable<F> && IsBifoldable<P>
struct Bifoldable<::Data::Duomorph::Tannen::Tannen_<F, P>>
    : BifoldableDefaults<Bifoldable<::Data::Duomorph::Tannen::Tannen_<F, P>>> {
  template <class H, class K, class A, class B>
  static auto bifoldMap(H h, K k, const ::Data::Duomorph::Tannen::Tannen<F, P, A, B>& x) {
    const auto inner = [h = std::move(h), k = std::move(k)](const Ap<P, A, B>& p) { return Bifoldable<P>::bifoldMap(h, k, p); };
    return Foldable<F>::foldMap(inner, x.runTannen);
  }
};

template <class F, class P>
  requires IsFoldable1<F> && IsBifoldable1<P>
struct Bifoldable1<::Data::Duomorph::Tannen::Tannen_<F, P>>
    : Bifoldable1Defaults<Bifoldable1<::Data::Duomorph::Tannen::Tannen_<F, P>>, ::Data::Duomorph::Tannen::Tannen_<F, P>> {
  template <class H, class K, class A, class B>
  static auto bifoldMap1(H h, K k, const ::Data::Duomorph::Tannen::Tannen<F, P, A, B>& x) {
    const auto inner = [h = std::move(h), k = std::move(k)](const Ap<P, A, B>& p) { return Bifoldable1<P>::bifoldMap1(h, k, p); };
    return Foldable1<F>::foldMap1(inner, x.runTannen);
  }
};

template <class F, class P>
  requires IsTraversable<F> && IsBitraversable<P>
struct Bitraversable<::Data::Duomorph::Tannen::Tannen_<F, P>> {
  using Bifunctor = platform::Bifunctor<::Data::Duomorph::Tannen::Tannen_<F, P>>;
  using Bifoldable = platform::Bifoldable<::Data::Duomorph::Tannen::Tannen_<F, P>>;

  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse(H h, K k, const ::Data::Duomorph::Tannen::Tannen<F, P, A, B>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, A>>;
    const auto inner = [h = std::move(h), k = std::move(k)](const Ap<P, A, B>& p) {
      return Bitraversable<P>::template bitraverse<T>(h, k, p);
    };
    return platform::Functor<T>::fmap([](const auto& field) { return ::Data::Duomorph::Tannen::tannen<F, P>(field); },
                                      Traversable<F>::template traverse<T>(inner, x.runTannen));
  }
};

template <class F, class P, class A>
  requires IsFoldable<F> && IsBifoldable<P>
struct Foldable<::Data::Duomorph::Tannen::Tannen_<F, P, A>>
    : FoldableDefaults<Foldable<::Data::Duomorph::Tannen::Tannen_<F, P, A>>> {
  template <class K, class B>
  static auto foldMap(K k, const ::Data::Duomorph::Tannen::Tannen<F, P, A, B>& x) {
    using M = ResultOf<K, B>;
    const auto inner = [k = std::move(k)](const Ap<P, A, B>& p) {
      return Bifoldable<P>::bifoldMap([](const A&) { return Monoid<M>::mempty(); }, k, p);
    };
    return Foldable<F>::foldMap(inner, x.runTannen);
  }
};

template <class F, class P, class A>
  requires IsTraversable<F> && IsBitraversable<P>
struct Traversable<::Data::Duomorph::Tannen::Tannen_<F, P, A>>
    : TraversableDefaults<Traversable<::Data::Duomorph::Tannen::Tannen_<F, P, A>>, ::Data::Duomorph::Tannen::Tannen_<F, P, A>> {
  template <class ApTag = void, class K, class B>
  static auto traverse(K k, const ::Data::Duomorph::Tannen::Tannen<F, P, A, B>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<K, B>>;
    using C = Arg<T, ResultOf<K, B>>;
    const auto inner = [k = std::move(k)](const Ap<P, A, B>& p) {
      return Bitraversable<P>::template bitraverse<T>([](const A& a) { return Applicative<T>::pure(a); }, k, p);
    };
    using Field = Ap<F, Ap<P, A, C>>;
    return platform::Functor<T>::fmap([](const Field& field) { return ::Data::Duomorph::Tannen::Tannen<F, P, A, C>{field}; },
                                      Traversable<F>::template traverse<T>(inner, x.runTannen));
  }
};

template <class F, class P>
  requires IsFunctor<F> && IsSwap<P>
struct Swap<::Data::Duomorph::Tannen::Tannen_<F, P>> {
  template <class A, class B>
  static ::Data::Duomorph::Tannen::Tannen<F, P, B, A> swap(const ::Data::Duomorph::Tannen::Tannen<F, P, A, B>& x) {
    return {platform::Functor<F>::fmap([](const Ap<P, A, B>& p) { return Swap<P>::swap(p); }, x.runTannen)};
  }
};

// ---- Category and arrows: P's arrows inside F's applicative structure ----


template <class F, class P>
  requires IsApplicative<F> && IsCategory<P>
struct Category<::Data::Duomorph::Tannen::Tannen_<F, P>> {
  using Lift = ::Data::Duomorph::Tannen::detail::TannenArrows<F, P>;

  template <class A>
  static auto id() {
    return Lift::pure(Category<P>::template id<A>());
  }
  template <class G, class H>
  static auto compose(const G& g, const H& h) {
    return Lift::combine([](const auto& pg, const auto& ph) { return Category<P>::compose(pg, ph); }, g, h);
  }
};

template <class F, class P>
  requires IsApplicative<F> && IsArrow<P>
struct Arrow<::Data::Duomorph::Tannen::Tannen_<F, P>> {
  using Category = platform::Category<::Data::Duomorph::Tannen::Tannen_<F, P>>;
  using Lift = ::Data::Duomorph::Tannen::detail::TannenArrows<F, P>;

  template <class B, class H>
  static auto arr(H h) {
    return Lift::pure(Arrow<P>::template arr<B>(std::move(h)));
  }
  template <class D, class X>
  static auto first(const X& x) {
    return Lift::map([](const auto& p) { return Arrow<P>::template first<D>(p); }, x);
  }
  template <class D, class X>
  static auto second(const X& x) {
    return Lift::map([](const auto& p) { return Arrow<P>::template second<D>(p); }, x);
  }
  template <class X, class Y>
  static auto split(const X& x, const Y& y) {
    return Lift::combine([](const auto& p, const auto& q) { return Arrow<P>::split(p, q); }, x, y);
  }
  template <class X, class Y>
  static auto fanout(const X& x, const Y& y) {
    return Lift::combine([](const auto& p, const auto& q) { return Arrow<P>::fanout(p, q); }, x, y);
  }
};

template <class F, class P>
  requires IsApplicative<F> && IsArrowChoice<P>
struct ArrowChoice<::Data::Duomorph::Tannen::Tannen_<F, P>> {
  using Arrow = platform::Arrow<::Data::Duomorph::Tannen::Tannen_<F, P>>;
  using Lift = ::Data::Duomorph::Tannen::detail::TannenArrows<F, P>;

  template <class D, class X>
  static auto left(const X& x) {
    return Lift::map([](const auto& p) { return ArrowChoice<P>::template left<D>(p); }, x);
  }
  template <class D, class X>
  static auto right(const X& x) {
    return Lift::map([](const auto& p) { return ArrowChoice<P>::template right<D>(p); }, x);
  }
  template <class X, class Y>
  static auto choose(const X& x, const Y& y) {
    return Lift::combine([](const auto& p, const auto& q) { return ArrowChoice<P>::choose(p, q); }, x, y);
  }
  template <class X, class Y>
  static auto fanin(const X& x, const Y& y) {
    return Lift::combine([](const auto& p, const auto& q) { return ArrowChoice<P>::fanin(p, q); }, x, y);
  }
};

template <class F, class P>
  requires IsApplicative<F> && IsArrowLoop<P>
struct ArrowLoop<::Data::Duomorph::Tannen::Tannen_<F, P>> {
  using Arrow = platform::Arrow<::Data::Duomorph::Tannen::Tannen_<F, P>>;

  template <class D, class X>
  static auto loop(const X& x) {
    return ::Data::Duomorph::Tannen::detail::TannenArrows<F, P>::map([](const auto& p) { return ArrowLoop<P>::template loop<D>(p); }, x);
  }
};

template <class F, class P>
  requires IsApplicative<F> && IsArrowZero<P>
struct ArrowZero<::Data::Duomorph::Tannen::Tannen_<F, P>> {
  using Arrow = platform::Arrow<::Data::Duomorph::Tannen::Tannen_<F, P>>;

  template <class B, class C>
  static auto zeroArrow() {
    return ::Data::Duomorph::Tannen::detail::TannenArrows<F, P>::pure(ArrowZero<P>::template zeroArrow<B, C>());
  }
};

template <class F, class P>
  requires IsApplicative<F> && IsArrowPlus<P>
struct ArrowPlus<::Data::Duomorph::Tannen::Tannen_<F, P>> {
  using ArrowZero = platform::ArrowZero<::Data::Duomorph::Tannen::Tannen_<F, P>>;

  template <class X, class Y>
  static auto plus(const X& x, const Y& y) {
    return ::Data::Duomorph::Tannen::detail::TannenArrows<F, P>::combine([](const auto& p, const auto& q) { return ArrowPlus<P>::plus(p, q); }, x, y);
  }
};

}  // namespace platform

namespace Data::Duomorph::Biapplicative {

template <class F, class P>
  requires IsBiapplicative<P> && platform::IsApplicative<F>
struct Biapplicative<Tannen::Tannen_<F, P>> : BiapplicativeDefaults<Biapplicative<Tannen::Tannen_<F, P>>, Tannen::Tannen_<F, P>> {
  template <class A, class B>
  static auto bipure(A a, B b) {
    return Tannen::tannen<F, P>(platform::Applicative<F>::pure(Biapplicative<P>::bipure(std::move(a), std::move(b))));
  }
  // P's <<*>> mapped over the functions, then F's <*> with the arguments.
  template <class FF, class FX>
  static auto biap(const FF& ff, const FX& fx) {
    const auto apP = [](const auto& pf) { return [pf](const auto& px) { return Biapplicative<P>::biap(pf, px); }; };
    return Tannen::tannen<F, P>(platform::Applicative<F>::ap(platform::Functor<F>::fmap(apP, ff.runTannen), fx.runTannen));
  }
};

}  // namespace Data::Duomorph::Biapplicative

namespace Data::Duomorph::detail {

// F's one-parameter form around P's two-parameter form.
template <class F, class P>
struct LiftedFields2<Tannen::Tannen_<F, P>> {
  static constexpr bool eq = platform::IsEq1<F> && platform::IsEq2<P>;
  static constexpr bool ord = platform::IsOrd1<F> && platform::IsOrd2<P>;
  static constexpr bool show = platform::IsShow1<F> && platform::IsShow2<P>;
  static constexpr bool read = platform::IsRead1<F> && platform::IsRead2<P>;

  template <class EqA, class EqB, class X, class Y>
  static bool liftEq2(const EqA& eqA, const EqB& eqB, const X& x, const Y& y) {
    const auto inner = [&](const auto& p, const auto& q) { return platform::Eq2<P>::liftEq2(eqA, eqB, p, q); };
    return platform::Eq1<F>::liftEq(inner, x, y);
  }

  template <class CmpA, class CmpB, class X, class Y>
  static platform::Ordering liftCompare2(const CmpA& cmpA, const CmpB& cmpB, const X& x, const Y& y) {
    const auto inner = [&](const auto& p, const auto& q) { return platform::Ord2<P>::liftCompare2(cmpA, cmpB, p, q); };
    return platform::Ord1<F>::liftCompare(inner, x, y);
  }

  template <class SP1, class SL1, class SP2, class SL2, class X>
  static void liftShowsPrec2(const SP1& sp1, const SL1& sl1, const SP2& sp2, const SL2& sl2, int d, const X& x,
                             std::string& out) {
    const auto showP = [&](int e, const auto& p, std::string& o) {
      platform::Show2<P>::liftShowsPrec2(sp1, sl1, sp2, sl2, e, p, o);
    };
    const auto listP = [&](const auto& ps, std::string& o) { platform::Show2<P>::liftShowList2(sp1, sl1, sp2, sl2, ps, o); };
    platform::Show1<F>::liftShowsPrec(showP, listP, d, x, out);
  }

  template <class A, class B>
  static platform::ReadPrec<platform::Ap<F, platform::Ap<P, A, B>>> liftReadPrec2(platform::ReadPrec<A> rp1,
                                                                                  platform::ReadPrec<platform::List<A>> rl1,
                                                                                  platform::ReadPrec<B> rp2,
                                                                                  platform::ReadPrec<platform::List<B>> rl2) {
    return platform::Read1<F>::liftReadPrec(platform::Read2<P>::liftReadPrec2(rp1, rl1, rp2, rl2),
                                            platform::Read2<P>::liftReadListPrec2(rp1, rl1, rp2, rl2));
  }
};

}  // namespace Data::Duomorph::detail

namespace Data::Duomorph::Tannen::detail {

// bifmap t = F's fmap of t, with the Functor record of F given.
template <class F, class FunctorRecord>
struct TannenBifmap {
  template <class T>
  static auto bifmap(T t) {
    return [t = std::move(t)]<class P, class A, class B>(const Tannen<F, P, A, B>& x) {
      using Inner = std::decay_t<std::invoke_result_t<const T&, const Ap<P, A, B>&>>;
      return Tannen<F, platform::Tag2Of<Inner>, A, B>{FunctorRecord::fmap(t, x.runTannen)};
    };
  }
};

}  // namespace Data::Duomorph::Tannen::detail

namespace Data::Duomorph::Functor {

using platform::Ap;

template <class F>
  requires platform::IsFunctor<F>
struct BifunctorFunctor<Tannen::Tannen_<F>> : Tannen::detail::TannenBifmap<F, platform::Functor<F>> {};

template <class F>
  requires platform::IsFunctor<F> && platform::IsMonad<F>
struct BifunctorMonad<Tannen::Tannen_<F>> {
  using BifunctorFunctor = Functor::BifunctorFunctor<Tannen::Tannen_<F>>;

  static auto bireturn() {
    return []<class V>(const V& v) { return Tannen::tannen<F, platform::Tag2Of<V>>(platform::Monad<F>::return_(v)); };
  }
  template <class K>
  static auto bibind(K k) {
    return [k = std::move(k)]<class P, class A, class B>(const Tannen::Tannen<F, P, A, B>& x) {
      using Result = std::decay_t<std::invoke_result_t<const K&, const Ap<P, A, B>&>>;
      return Result{platform::Monad<F>::bind(x.runTannen, [k](const Ap<P, A, B>& v) { return k(v).runTannen; })};
    };
  }
  static auto bijoin() {
    return []<class Q, class A, class B>(const Tannen::Tannen<F, Tannen::Tannen_<F, Q>, A, B>& x) {
      const auto unwrap = [](const Tannen::Tannen<F, Q, A, B>& inner) { return inner.runTannen; };
      return Tannen::Tannen<F, Q, A, B>{platform::Monad<F>::bind(x.runTannen, unwrap)};
    };
  }
};

template <class F>
  requires Control::Cofocus::IsComonad<F>
struct BifunctorComonad<Tannen::Tannen_<F>> {
  using Comonad = Control::Cofocus::Comonad<F>;
  using BifunctorFunctor = Tannen::detail::TannenBifmap<F, typename Comonad::Functor>;

  static auto biextract() {
    return []<class P, class A, class B>(const Tannen::Tannen<F, P, A, B>& x) { return Comonad::extract(x.runTannen); };
  }
  template <class K>
  static auto biextend(K k) {
    return [k = std::move(k)]<class P, class A, class B>(const Tannen::Tannen<F, P, A, B>& x) {
      using Inner = std::decay_t<std::invoke_result_t<const K&, const Tannen::Tannen<F, P, A, B>&>>;
      const auto atFocus = [k](const Ap<F, Ap<P, A, B>>& w) { return k(Tannen::Tannen<F, P, A, B>{w}); };
      return Tannen::Tannen<F, platform::Tag2Of<Inner>, A, B>{Comonad::extend(atFocus, x.runTannen)};
    };
  }
  static auto biduplicate() {
    return []<class P, class A, class B>(const Tannen::Tannen<F, P, A, B>& x) {
      const auto wrap = [](const Ap<F, Ap<P, A, B>>& w) { return Tannen::Tannen<F, P, A, B>{w}; };
      return Tannen::Tannen<F, Tannen::Tannen_<F, P>, A, B>{Comonad::extend(wrap, x.runTannen)};
    };
  }
};

}  // namespace Data::Duomorph::Functor
