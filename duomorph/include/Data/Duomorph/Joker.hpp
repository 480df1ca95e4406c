// Data.Duomorph.Joker: a one-parameter functor seen as a two-parameter functor of its last.
//
// `Joker<G, A, B>` holds one field, `runJoker`, of type `Ap<G, B>` (G a one-parameter tag) and
// has exactly its representation; A is phantom: nothing of type A is ever held, so changing it
// keeps the same field. Tags: `Joker_<G>` (two parameters open) and `Joker_<G, A>` (the last
// open).
//
// Records of `Joker_<G>`, each from G's one-parameter record and the function for the last
// parameter; the function for the first is never called:
// - Bifunctor (G Functor): `bimap(f, h)` and `second h` are G's `fmap h`; `first f` keeps the
//   field; superclass slot the Functor of `Joker_<G, A>` (member alias `Functor<A>`);
// - Biapplicative (G Applicative): `bipure(u, v)` is G's `pure v`; `<<*>>` G's `<*>`;
//   `biliftA2`, `*>>`, `<<*` the interface's defaults over these (G's `fmap`, then `<*>`; G's own
//   `liftA2`, `*>`, `<*` are not used);
// - Bifoldable (G Foldable): `bifoldMap(f, h)` is G's `foldMap h`; the others the defaults over
//   it, so they reach G's `foldMap` only;
// - Bifoldable1 (G Foldable1): `bifoldMap1(f, h)` is G's `foldMap1 h`; `bifold1` the default;
// - Bitraversable (G Traversable): G's `traverse h`, rewrapped with the applicative's `fmap`.
// Records of `Joker_<G, A>`: Functor (`fmap` G's; `<$` the default through it, not G's own),
// Foldable (`foldMap` G's; the sixteen others the platform's defaults over it, never G's own
// folds, with the four empty-structure texts), Foldable1 (`foldMap1` G's; the others the
// platform's defaults) and Traversable (G's `traverse`, rewrapped; the others the defaults).
// Standard family (Data/Duomorph/detail/RecordWrapper.hpp): "Joker {runJoker = …}"; Eq, Ord,
// Show, Read of the field (`/=` the field's own); the lifted forms are G's one-parameter forms
// with the last parameter's operations, the first parameter's ignored (Eq1/Ord1/Show1/Read1 of
// `Joker_<G, A>` need nothing of A); Generic, Generic1 and the type representation of "Joker" in
// module "Data.Duomorph.Joker". `showsPrecJoker` and `readsPrecJoker` are the lifted forms'
// printer and reader of the record text around a content printer or reader.
#pragma once

#include <string>
#include <string_view>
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
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Data::Duomorph::Joker {

template <class G, class... Fixed>
struct Joker_;

template <class G, class A, class B>
struct Joker {
  using first_parameter = A;
  using value_type = B;
  using two_parameter_tag = Joker_<G>;
  platform::Ap<G, B> runJoker;
};

template <class G>
struct Joker_<G> : ::Data::Duomorph::detail::TwoParameterTag<Joker, Joker_, G> {};

template <class G, class A>
struct Joker_<G, A> : ::Data::Duomorph::detail::OneParameterTag<Joker_<G>, A> {};

// The Joker around a field, at the first parameter A; B read from the field's type.
template <class G, class A, class Field>
Joker<G, A, platform::Arg<G, Field>> joker(Field x) {
  return {std::move(x)};
}

// The record text around the content printed by `sp(0, content, out)`, in parentheses when d is
// above 10.
template <class SP, class G, class A, class B>
void showsPrecJoker(const SP& sp, int d, const Joker<G, A, B>& x, std::string& out) {
  detail::RecordOf<Joker<G, A, B>>::show(d > 10, out, [&] { sp(0, x.runJoker, out); });
}

// Every reading of the record text around a content read by `rp` at precedence 0, with the rest
// of the input; parentheses required when d is above 10.
template <class A, class G, class B>
platform::Parses<Joker<G, A, B>> readsPrecJoker(platform::ReadPrec<platform::Ap<G, B>> rp, int d, std::string_view s) {
  return detail::RecordOf<Joker<G, A, B>>::read(10, std::move(rp))(d, s);
}

using detail::operator==;
using detail::operator!=;

}  // namespace Data::Duomorph::Joker

template <class G, class A, class B>
inline constexpr bool Data::Duomorph::detail::isRecordWrapper<Data::Duomorph::Joker::Joker<G, A, B>> = true;

namespace platform {

template <class G, class A, class B>
struct Declaration<::Data::Duomorph::Joker::Joker<G, A, B>> {
  using W = ::Data::Duomorph::Joker::Joker<G, A, B>;
  static constexpr TypeName type{"duomorph", "Data.Duomorph.Joker", "Joker"};
  using Parameters = TypeList<G, A, B>;
  static constexpr bool newtype = true;
  static constexpr Instance instances = ::Data::Duomorph::detail::familyInstances | Instance::Generic1;
  static constexpr auto constructors = std::tuple{record<W>("Joker", field("runJoker", &W::runJoker))};
};

template <class G>
  requires IsFunctor<G>
struct Bifunctor<::Data::Duomorph::Joker::Joker_<G>> {
  template <class A>
  using Functor = platform::Functor<::Data::Duomorph::Joker::Joker_<G, A>>;

  template <class F, class H, class A, class B>
  static auto bimap(F, H h, const ::Data::Duomorph::Joker::Joker<G, A, B>& x) {
    return ::Data::Duomorph::Joker::joker<G, ResultOf<F, A>>(platform::Functor<G>::fmap(std::move(h), x.runJoker));
  }
  template <class F, class A, class B>
  static ::Data::Duomorph::Joker::Joker<G, ResultOf<F, A>, B> first(F, const ::Data::Duomorph::Joker::Joker<G, A, B>& x) {
    return {x.runJoker};
  }
  template <class H, class A, class B>
  static auto second(H h, const ::Data::Duomorph::Joker::Joker<G, A, B>& x) {
    return ::Data::Duomorph::Joker::joker<G, A>(platform::Functor<G>::fmap(std::move(h), x.runJoker));
  }
};

template <class G>
  requires IsFoldable<G>
struct Bifoldable<::Data::Duomorph::Joker::Joker_<G>> : BifoldableDefaults<Bifoldable<::Data::Duomorph::Joker::Joker_<G>>> {
  template <class F, class H, class A, class B>
  static auto bifoldMap(F, H h, const ::Data::Duomorph::Joker::Joker<G, A, B>& x) {
    return Foldable<G>::foldMap(std::move(h), x.runJoker);
  }
};

template <class G>
  requires IsFoldable1<G>
struct Bifoldable1<::Data::Duomorph::Joker::Joker_<G>>
    : Bifoldable1Defaults<Bifoldable1<::Data::Duomorph::Joker::Joker_<G>>, ::Data::Duomorph::Joker::Joker_<G>> {
  template <class F, class H, class A, class B>
  static auto bifoldMap1(F, H h, const ::Data::Duomorph::Joker::Joker<G, A, B>& x) {
    return Foldable1<G>::foldMap1(std::move(h), x.runJoker);
  }
};

template <class G>
  requires IsTraversable<G>
struct Bitraversable<::Data::Duomorph::Joker::Joker_<G>> {
  using Bifunctor = platform::Bifunctor<::Data::Duomorph::Joker::Joker_<G>>;
  using Bifoldable = platform::Bifoldable<::Data::Duomorph::Joker::Joker_<G>>;

  template <class ApTag = void, class F, class H, class A, class B>
  static auto bitraverse(F, H h, const ::Data::Duomorph::Joker::Joker<G, A, B>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, B>>;
    using C = Arg<T, ResultOf<F, A>>;
    return platform::Functor<T>::fmap([](const auto& field) { return ::Data::Duomorph::Joker::joker<G, C>(field); },
                                      Traversable<G>::template traverse<T>(std::move(h), x.runJoker));
  }
};

template <class G, class A>
  requires IsFunctor<G>
struct Functor<::Data::Duomorph::Joker::Joker_<G, A>> : FunctorDefaults<Functor<::Data::Duomorph::Joker::Joker_<G, A>>> {
  template <class H, class B>
  static auto fmap(H h, const ::Data::Duomorph::Joker::Joker<G, A, B>& x) {
    return ::Data::Duomorph::Joker::joker<G, A>(platform::Functor<G>::fmap(std::move(h), x.runJoker));
  }
};

template <class G, class A>
  requires IsFoldable<G>
struct Foldable<::Data::Duomorph::Joker::Joker_<G, A>> : FoldableDefaults<Foldable<::Data::Duomorph::Joker::Joker_<G, A>>> {
  template <class H, class B>
  static auto foldMap(H h, const ::Data::Duomorph::Joker::Joker<G, A, B>& x) {
    return Foldable<G>::foldMap(std::move(h), x.runJoker);
  }
};

template <class G, class A>
  requires IsFoldable1<G>
struct Foldable1<::Data::Duomorph::Joker::Joker_<G, A>>
    : Foldable1Defaults<Foldable1<::Data::Duomorph::Joker::Joker_<G, A>>, ::Data::Duomorph::Joker::Joker_<G, A>> {
  template <class H, class B>
  static auto foldMap1(H h, const ::Data::Duomorph::Joker::Joker<G, A, B>& x) {
    return Foldable1<G>::foldMap1(std::move(h), x.runJoker);
  }
};

template <class G, class A>
  requires IsTraversable<G>
struct Traversable<::Data::Duomorph::Joker::Joker_<G, A>>
    : TraversableDefaults<Traversable<::Data::Duomorph::Joker::Joker_<G, A>>, ::Data::Duomorph::Joker::Joker_<G, A>> {
  template <class ApTag = void, class H, class B>
  static auto traverse(H h, const ::Data::Duomorph::Joker::Joker<G, A, B>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, B>>;
    return platform::Functor<T>::fmap([](const auto& field) { return ::Data::Duomorph::Joker::joker<G, A>(field); },
                                      Traversable<G>::template traverse<T>(std::move(h), x.runJoker));
  }
};

}  // namespace platform

namespace Data::Duomorph::Biapplicative {

template <class G>
  requires platform::IsApplicative<G>
struct Biapplicative<Joker::Joker_<G>> : BiapplicativeDefaults<Biapplicative<Joker::Joker_<G>>, Joker::Joker_<G>> {
  template <class U, class V>
  static Joker::Joker<G, U, V> bipure(const U&, V v) {
    return {platform::Applicative<G>::pure(std::move(v))};
  }
  template <class F, class H, class A, class B>
  static auto biap(const Joker::Joker<G, F, H>& fs, const Joker::Joker<G, A, B>& xs) {
    return Joker::joker<G, ResultOf<F, A>>(platform::Applicative<G>::ap(fs.runJoker, xs.runJoker));
  }
};

}  // namespace Data::Duomorph::Biapplicative

namespace Data::Duomorph::detail {

// G's one-parameter forms with the last parameter's operations; the first's are ignored.
template <class G>
struct LiftedFields2<Joker::Joker_<G>> {
  static constexpr bool eq = platform::IsEq1<G>;
  static constexpr bool ord = platform::IsOrd1<G>;
  static constexpr bool show = platform::IsShow1<G>;
  static constexpr bool read = platform::IsRead1<G>;

  template <class EqA, class EqB, class X, class Y>
  static bool liftEq2(const EqA&, const EqB& eqB, const X& x, const Y& y) {
    return platform::Eq1<G>::liftEq(eqB, x, y);
  }
  template <class CmpA, class CmpB, class X, class Y>
  static platform::Ordering liftCompare2(const CmpA&, const CmpB& cmpB, const X& x, const Y& y) {
    return platform::Ord1<G>::liftCompare(cmpB, x, y);
  }
  template <class SP1, class SL1, class SP2, class SL2, class X>
  static void liftShowsPrec2(const SP1&, const SL1&, const SP2& sp2, const SL2& sl2, int d, const X& x, std::string& out) {
    platform::Show1<G>::liftShowsPrec(sp2, sl2, d, x, out);
  }
  template <class A, class B>
  static platform::ReadPrec<platform::Ap<G, B>> liftReadPrec2(platform::ReadPrec<A>, platform::ReadPrec<platform::List<A>>,
                                                              platform::ReadPrec<B> rp2,
                                                              platform::ReadPrec<platform::List<B>> rl2) {
    return platform::Read1<G>::liftReadPrec(std::move(rp2), std::move(rl2));
  }
};

template <class G, class A>
struct LiftedFields1<Joker::Joker_<G, A>> {
  static constexpr bool eq = platform::IsEq1<G>;
  static constexpr bool ord = platform::IsOrd1<G>;
  static constexpr bool show = platform::IsShow1<G>;
  static constexpr bool read = platform::IsRead1<G>;

  template <class Eq, class X, class Y>
  static bool liftEq(const Eq& eq, const X& x, const Y& y) {
    return platform::Eq1<G>::liftEq(eq, x, y);
  }
  template <class Cmp, class X, class Y>
  static platform::Ordering liftCompare(const Cmp& cmp, const X& x, const Y& y) {
    return platform::Ord1<G>::liftCompare(cmp, x, y);
  }
  template <class SP, class SL, class X>
  static void liftShowsPrec(const SP& sp, const SL& sl, int d, const X& x, std::string& out) {
    platform::Show1<G>::liftShowsPrec(sp, sl, d, x, out);
  }
  template <class B>
  static platform::ReadPrec<platform::Ap<G, B>> liftReadPrec(platform::ReadPrec<B> rp, platform::ReadPrec<platform::List<B>> rl) {
    return platform::Read1<G>::liftReadPrec(std::move(rp), std::move(rl));
  }
};

}  // namespace Data::Duomorph::detail
