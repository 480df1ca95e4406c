// Stitchwork.Semigroupoid: arrows that compose associatively, with no identity required.
//
// `Semigroupoid<K>` (K a two-parameter tag, `Ap<K, A, B>` an arrow from A to B) has one slot and
// no superclass, so it is a trait with one static function:
//
// | slot | host | meaning                                                              |
// |------|------|----------------------------------------------------------------------|
// | `o`  | o    | `o(f, g)`: the arrow that runs g, then f (ordinary composition order) |
//
// The free `o(f, g)` takes K from f's type unless it is given first; call it qualified.
//
// Records here: functions (`Function_<>`, f after g), pairs (`Pair_<>`: g's first component,
// f's second), `Kleisli_<M>` over Stitchwork's `Bind<M>` (g's result bound to f), cofocus's
// `Cokleisli_<W>` over Stitchwork's `Extend<W>` (f reads W's `extended` of g over the input), the
// contravariant `Op_<>` (the composition reversed), `Const_<>` (g itself), `Tagged_<>` (f
// itself), the proofs `Coercion_` (`trans` of g, then f), `TypeEqual_` and `HTypeEqual_` (the
// reflexivity proof), and the two types of this module:
// - `Semi<M, A, B>` (field `getSemi`: M; A and B play no part), over a semigroup M: `o` is M's
//   `<>` of f's value and g's, f's on the left; over a monoid, also the platform's `Category`
//   (`id` `mempty`, `compose` `<>`);
// - `WrappedCategory<K, A, B>` (field `unwrapCategory`: `Ap<K, A, B>`), over the platform's
//   `Category<K>`: `o` and `compose` are K's `compose`, `id` is K's.
// Compositions of functions, Kleisli and co-Kleisli arrows hold their two arrows through a shared
// handle, so long chains are cheap to copy and run as deep as memory allows.
#pragma once

#include <functional>
#include <utility>

#include "Control/Cofocus.hpp"
#include "Stitchwork/Functor/Bind/Class.hpp"
#include "Stitchwork/Functor/Extend.hpp"
#include "platform/Interfaces/Arrow.hpp"
#include "platform/Reflection/Coercion.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Contravariant/Contravariant.hpp"
#include "platform/Functors/Function.hpp"
#include "platform/Hkt.hpp"
#include "platform/Interfaces/Kleisli.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/SharedFunction.hpp"
#include "platform/Functors/Tagged.hpp"
#include "platform/Tuple.hpp"
#include "platform/Reflection/TypeEquality.hpp"

namespace Stitchwork::Semigroupoid {

template <class K>
struct Semigroupoid;

template <class K>
concept IsSemigroupoid = requires { sizeof(Semigroupoid<K>); };

// g, then f; K from f's type unless given.
template <class K = void, class F, class G>
auto o(const F& f, const G& g) {
  using T = platform::GivenOrTag2Of<K, F>;
  return Semigroupoid<T>::o(f, g);
}

template <class M, class A, class B>
struct Semi {
  using first_parameter = A;
  using value_type = B;
  M getSemi;
};

template <class M>
struct Semi_ {
  template <class A, class B>
  using apply = Semi<M, A, B>;
  template <class S>
  using arg1 = typename S::first_parameter;
  template <class S>
  using arg2 = typename S::value_type;
};

template <class K, class A, class B>
struct WrappedCategory {
  using first_parameter = A;
  using value_type = B;
  platform::Ap<K, A, B> unwrapCategory;
};

template <class K>
struct WrappedCategory_ {
  template <class A, class B>
  using apply = WrappedCategory<K, A, B>;
  template <class W>
  using arg1 = typename W::first_parameter;
  template <class W>
  using arg2 = typename W::value_type;
};

template <>
struct Semigroupoid<platform::Function_<>> {
  template <class B, class C, class A>
  static std::function<C(A)> o(std::function<C(B)> f, std::function<B(A)> g) {
    return platform::shareFunction([f = std::move(f), g = std::move(g)](const A& a) { return f(g(a)); });
  }
};

template <>
struct Semigroupoid<platform::Pair_<>> {
  template <class J, class L, class I>
  static std::pair<I, L> o(const std::pair<J, L>& f, const std::pair<I, J>& g) {
    return {g.first, f.second};
  }
};

template <class M>
  requires Functor::Bind::Class::IsBind<M>
struct Semigroupoid<platform::Kleisli_<M>> {
  template <class J, class L, class I>
  static platform::Kleisli<M, I, L> o(const platform::Kleisli<M, J, L>& f, const platform::Kleisli<M, I, J>& g) {
    return {platform::shareFunction([f, g](const I& a) { return Functor::Bind::Class::Bind<M>::bind(g(a), f); })};
  }
};

// g at every part of the input W, then f over the W of g's results.
template <class W>
  requires Functor::Extend::IsExtend<W>
struct Semigroupoid<Control::Cofocus::Cokleisli_<W>> {
  template <class J, class L, class I>
  static Control::Cofocus::Cokleisli<W, I, L> o(const Control::Cofocus::Cokleisli<W, J, L>& f, const Control::Cofocus::Cokleisli<W, I, J>& g) {
    return {platform::shareFunction([f, g](const platform::Ap<W, I>& w) { return f(Functor::Extend::Extend<W>::extended(g, w)); })};
  }
};

// Op j l is a function from l to j: the composition runs f's function, then g's.
template <>
struct Semigroupoid<platform::Op_<>> {
  template <class J, class L, class I>
  static platform::Op<I, L> o(const platform::Op<J, L>& f, const platform::Op<I, J>& g) {
    return {platform::shareFunction([f, g](const L& l) { return g.getOp(f.getOp(l)); })};
  }
};

template <>
struct Semigroupoid<platform::Const_<>> {
  template <class J, class L, class I>
  static platform::Const<I, L> o(const platform::Const<J, L>&, const platform::Const<I, J>& g) {
    return {g.getConst};
  }
};

template <>
struct Semigroupoid<platform::Tagged_<>> {
  template <class J, class L, class I>
  static platform::Tagged<I, L> o(const platform::Tagged<J, L>& f, const platform::Tagged<I, J>&) {
    return {f.unTagged};
  }
};

template <>
struct Semigroupoid<platform::Coercion_> {
  template <class J, class L, class I>
  static platform::Coercion<I, L> o(platform::Coercion<J, L> f, platform::Coercion<I, J> g) {
    return platform::trans(g, f);
  }
};

template <>
struct Semigroupoid<platform::TypeEqual_> {
  template <class J, class L, class I>
  static platform::TypeEqual<I, L> o(platform::TypeEqual<J, L>, platform::TypeEqual<I, J>) {
    return platform::Refl;
  }
};

template <>
struct Semigroupoid<platform::HTypeEqual_> {
  template <class J, class L, class I>
  static platform::HTypeEqual<I, L> o(platform::HTypeEqual<J, L>, platform::HTypeEqual<I, J>) {
    return platform::HRefl;
  }
};

template <class K>
  requires platform::IsCategory<K>
struct Semigroupoid<WrappedCategory_<K>> {
  template <class J, class L, class I>
  static WrappedCategory<K, I, L> o(const WrappedCategory<K, J, L>& f, const WrappedCategory<K, I, J>& g) {
    return {platform::Category<K>::compose(f.unwrapCategory, g.unwrapCategory)};
  }
};

template <class M>
  requires platform::IsSemigroup<M>
struct Semigroupoid<Semi_<M>> {
  template <class J, class L, class I>
  static Semi<M, I, L> o(const Semi<M, J, L>& f, const Semi<M, I, J>& g) {
    return {platform::Semigroup<M>::append(f.getSemi, g.getSemi)};
  }
};

}  // namespace Stitchwork::Semigroupoid

namespace platform {

template <class M, class A, class B>
struct Tag2OfImpl<::Stitchwork::Semigroupoid::Semi<M, A, B>> {
  using type = ::Stitchwork::Semigroupoid::Semi_<M>;
};

template <class K, class A, class B>
struct Tag2OfImpl<::Stitchwork::Semigroupoid::WrappedCategory<K, A, B>> {
  using type = ::Stitchwork::Semigroupoid::WrappedCategory_<K>;
};

template <class K>
  requires IsCategory<K>
struct Category<::Stitchwork::Semigroupoid::WrappedCategory_<K>> {
  template <class A>
  static ::Stitchwork::Semigroupoid::WrappedCategory<K, A, A> id() {
    return {Category<K>::template id<A>()};
  }
  template <class B, class C, class A>
  static ::Stitchwork::Semigroupoid::WrappedCategory<K, A, C> compose(const ::Stitchwork::Semigroupoid::WrappedCategory<K, B, C>& g,
                                                                      const ::Stitchwork::Semigroupoid::WrappedCategory<K, A, B>& f) {
    return {Category<K>::compose(g.unwrapCategory, f.unwrapCategory)};
  }
};

template <class M>
  requires IsMonoid<M>
struct Category<::Stitchwork::Semigroupoid::Semi_<M>> {
  template <class A>
  static ::Stitchwork::Semigroupoid::Semi<M, A, A> id() {
    return {Monoid<M>::mempty()};
  }
  template <class B, class C, class A>
  static ::Stitchwork::Semigroupoid::Semi<M, A, C> compose(const ::Stitchwork::Semigroupoid::Semi<M, B, C>& g,
                                                           const ::Stitchwork::Semigroupoid::Semi<M, A, B>& f) {
    return {Monoid<M>::mappend(g.getSemi, f.getSemi)};
  }
};

}  // namespace platform
