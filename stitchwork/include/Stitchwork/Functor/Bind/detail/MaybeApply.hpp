// MaybeApply: an Apply with a unit adjoined (see Stitchwork/Functor/Bind/Class.hpp).
//
// `MaybeApply<F, A>` holds one field, `runMaybeApply`, an `Either<Ap<F, A>, A>`: Left is the
// effectful side (a value of F), Right the pure side (a plain value with no effect).
//
// Records of `MaybeApply_<F>`:
// - the platform's Functor (F Functor): effectful fa gives effectful F `fmap`; pure x gives pure
//   (g x); `replace` (<$) the default through `fmap`;
// - Apply (F Apply) and the platform's Applicative (F Apply; `pure` is the pure side): `ap`
//   (<.>) of two pure sides is pure, of one pure side F's `fmap`, of two effectful sides F's
//   `ap`; `then` (.>) with a pure left operand is the right operand itself, else F's `replace`
//   of a pure right value or F's `then`; `before` (<.) with a pure right operand is the left
//   operand itself, else F's `replace` of a pure left value or F's `before`; `liftF2` maps g
//   over the left operand, then `ap`;
// - Extend (F Extend): `duplicated` wraps each part of an effectful fa (F's `extended`) as
//   effectful and holds a pure value's whole input on the pure side; `extended(k, w)` maps k over
//   the effectful parts with F's fmap, and gives a pure value k of the whole input;
// - Cofocus's Comonad (F Comonad): `extract` is F's of the effectful side or the pure value;
//   `duplicate` and `extend` as Extend's, through F's `extend`.
//
// Functions (records: F's Apply): `apRightMaybe` (<.*>) applies an F of functions to a MaybeApply
// (a pure x: F's `fmap` of application to x, no `ap`); `apLeftMaybe` (<*.>) a MaybeApply of
// functions to an F (a pure g: F's `fmap` of g, no `ap`); `traverse1Maybe<F>(k, t)` is the
// platform's `traverse` in MaybeApply's Applicative of k's results made effectful: pure for an
// empty container, else the elements' effects combined by MaybeApply's `ap` in traversal order.
#pragma once

#include <utility>

#include "Control/Cofocus.hpp"
#include "Stitchwork/Functor/Bind/detail/Interfaces.hpp"
#include "Stitchwork/Functor/Extend.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Either.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Stitchwork::Functor::Bind::Class {

template <class F, class A>
struct MaybeApply {
  using value_type = A;
  platform::Either<platform::Ap<F, A>, A> runMaybeApply;
};

template <class F>
struct MaybeApply_ {
  template <class A>
  using apply = MaybeApply<F, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class F>
  requires IsApply<F>
struct Apply<MaybeApply_<F>> : ApplyDefaults<Apply<MaybeApply_<F>>, MaybeApply_<F>> {
  template <class A>
  using MA = MaybeApply<F, A>;
  using Inner = Apply<F>;
  using InnerFunctor = platform::Functor<F>;

  template <class G, class A>
  static MA<platform::ResultOf<G, A>> ap(const MA<G>& ff, const MA<A>& fa) {
    const auto& fs = ff.runMaybeApply;
    const auto& xs = fa.runMaybeApply;
    if (fs.isRight()) {
      if (xs.isRight()) return {platform::Right(fs.fromRight()(xs.fromRight()))};
      return {platform::Left(InnerFunctor::fmap(fs.fromRight(), xs.fromLeft()))};
    }
    if (xs.isRight()) return {platform::Left(InnerFunctor::fmap(detail::applyTo(xs.fromRight()), fs.fromLeft()))};
    return {platform::Left(Inner::ap(fs.fromLeft(), xs.fromLeft()))};
  }

  template <class A, class B>
  static MA<B> then(const MA<A>& fa, const MA<B>& fb) {
    if (fa.runMaybeApply.isRight()) return fb;
    const auto& effect = fa.runMaybeApply.fromLeft();
    if (fb.runMaybeApply.isRight()) return {platform::Left(InnerFunctor::replace(fb.runMaybeApply.fromRight(), effect))};
    return {platform::Left(Inner::then(effect, fb.runMaybeApply.fromLeft()))};
  }

  template <class A, class B>
  static MA<A> before(const MA<A>& fa, const MA<B>& fb) {
    if (fb.runMaybeApply.isRight()) return fa;
    const auto& effect = fb.runMaybeApply.fromLeft();
    if (fa.runMaybeApply.isRight()) return {platform::Left(InnerFunctor::replace(fa.runMaybeApply.fromRight(), effect))};
    return {platform::Left(Inner::before(fa.runMaybeApply.fromLeft(), effect))};
  }

  template <class G, class A, class B>
  static MA<platform::ResultOf<G, A, B>> liftF2(G g, const MA<A>& fa, const MA<B>& fb) {
    const auto curried = [g = std::move(g)](const A& x) { return [g, x](const B& y) { return g(x, y); }; };
    return ap(platform::Functor<MaybeApply_<F>>::fmap(curried, fa), fb);
  }
};

// <.*>: the functions of ff applied to the MaybeApply's value.
template <class F, class FF, class A>
  requires IsApply<F>
auto apRightMaybe(const FF& ff, const MaybeApply<F, A>& x) {
  if (x.runMaybeApply.isRight()) return platform::Functor<F>::fmap(detail::applyTo(x.runMaybeApply.fromRight()), ff);
  return Apply<F>::ap(ff, x.runMaybeApply.fromLeft());
}

// <*.>: the MaybeApply's functions applied to the values of fa.
template <class F, class G, class FA>
  requires IsApply<F>
auto apLeftMaybe(const MaybeApply<F, G>& ff, const FA& fa) {
  if (ff.runMaybeApply.isRight()) return platform::Functor<F>::fmap(ff.runMaybeApply.fromRight(), fa);
  return Apply<F>::ap(ff.runMaybeApply.fromLeft(), fa);
}

// The platform's traverse of t in MaybeApply's Applicative, each of k's results effectful.
template <class F, class K, class TA>
  requires IsApply<F>
auto traverse1Maybe(K k, const TA& t) {
  using T = platform::TagOf<TA>;
  using A = platform::ElementOf<TA>;
  using B = platform::Arg<F, platform::ResultOf<K, A>>;
  const auto effectful = [k = std::move(k)](const A& a) { return MaybeApply<F, B>{platform::Left(k(a))}; };
  return platform::Traversable<T>::template traverse<MaybeApply_<F>>(effectful, t);
}

}  // namespace Stitchwork::Functor::Bind::Class

namespace platform {

template <class F, class A>
struct TagOfImpl<::Stitchwork::Functor::Bind::Class::MaybeApply<F, A>> {
  using type = ::Stitchwork::Functor::Bind::Class::MaybeApply_<F>;
};

template <class F>
  requires IsFunctor<F>
struct Functor<::Stitchwork::Functor::Bind::Class::MaybeApply_<F>> : FunctorDefaults<Functor<::Stitchwork::Functor::Bind::Class::MaybeApply_<F>>> {
  template <class G, class A>
  static ::Stitchwork::Functor::Bind::Class::MaybeApply<F, ResultOf<G, A>> fmap(G g, const ::Stitchwork::Functor::Bind::Class::MaybeApply<F, A>& x) {
    if (x.runMaybeApply.isRight()) return {Right(g(x.runMaybeApply.fromRight()))};
    return {Left(Functor<F>::fmap(std::move(g), x.runMaybeApply.fromLeft()))};
  }
};

template <class F>
  requires ::Stitchwork::Functor::Bind::Class::IsApply<F>
struct Applicative<::Stitchwork::Functor::Bind::Class::MaybeApply_<F>>
    : ApplicativeDefaults<Applicative<::Stitchwork::Functor::Bind::Class::MaybeApply_<F>>, ::Stitchwork::Functor::Bind::Class::MaybeApply_<F>> {
  using Apply = ::Stitchwork::Functor::Bind::Class::Apply<::Stitchwork::Functor::Bind::Class::MaybeApply_<F>>;
  template <class A>
  using MA = ::Stitchwork::Functor::Bind::Class::MaybeApply<F, A>;

  template <class A>
  static MA<A> pure(A a) {
    return {Right(std::move(a))};
  }
  template <class G, class A>
  static auto ap(const MA<G>& ff, const MA<A>& fa) {
    return Apply::ap(ff, fa);
  }
  template <class A, class B>
  static MA<B> then(const MA<A>& fa, const MA<B>& fb) {
    return Apply::then(fa, fb);
  }
  template <class A, class B>
  static MA<A> before(const MA<A>& fa, const MA<B>& fb) {
    return Apply::before(fa, fb);
  }
};

}  // namespace platform

namespace Stitchwork::Functor::Bind::Class::detail {

// The parts of an effectful fa, seen through F's extension `extendF` (Extend's `extended` or the
// comonad's `extend`), each effectful again; a pure value's one part is the whole input.
template <class F, class A, class ExtendF>
MaybeApply<F, MaybeApply<F, A>> duplicateMaybeApply(const ExtendF& extendF, const MaybeApply<F, A>& w) {
  if (w.runMaybeApply.isRight()) return {platform::Right(w)};
  const auto effectful = [](const platform::Ap<F, A>& part) { return MaybeApply<F, A>{platform::Left(part)}; };
  return {platform::Left(extendF(effectful, w.runMaybeApply.fromLeft()))};
}

// k at every part, mapped over the effectful parts with F's `fmap`.
template <class F, class A, class ExtendF, class K>
MaybeApply<F, platform::ResultOf<K, MaybeApply<F, A>>> extendMaybeApply(const ExtendF& extendF, K k, const MaybeApply<F, A>& w) {
  if (w.runMaybeApply.isRight()) return {platform::Right(k(w))};
  return {platform::Left(platform::Functor<F>::fmap(std::move(k), duplicateMaybeApply<F, A>(extendF, w).runMaybeApply.fromLeft()))};
}

}  // namespace Stitchwork::Functor::Bind::Class::detail

template <class F>
  requires Stitchwork::Functor::Extend::IsExtend<F>
struct Stitchwork::Functor::Extend::Extend<Stitchwork::Functor::Bind::Class::MaybeApply_<F>>
    : ExtendDefaults<Extend<Stitchwork::Functor::Bind::Class::MaybeApply_<F>>, Stitchwork::Functor::Bind::Class::MaybeApply_<F>> {
  template <class A>
  static auto duplicated(const Stitchwork::Functor::Bind::Class::MaybeApply<F, A>& w) {
    return Stitchwork::Functor::Bind::Class::detail::duplicateMaybeApply<F, A>(extendedOfF, w);
  }
  template <class K, class A>
  static auto extended(K k, const Stitchwork::Functor::Bind::Class::MaybeApply<F, A>& w) {
    return Stitchwork::Functor::Bind::Class::detail::extendMaybeApply<F, A>(extendedOfF, std::move(k), w);
  }

 private:
  static constexpr auto extendedOfF = [](auto k, const auto& fa) { return Extend<F>::extended(std::move(k), fa); };
};

template <class F>
  requires Control::Cofocus::IsComonad<F>
struct Control::Cofocus::Comonad<Stitchwork::Functor::Bind::Class::MaybeApply_<F>>
    : ComonadDefaults<Comonad<Stitchwork::Functor::Bind::Class::MaybeApply_<F>>, Stitchwork::Functor::Bind::Class::MaybeApply_<F>> {
  template <class A>
  using MA = Stitchwork::Functor::Bind::Class::MaybeApply<F, A>;

  template <class A>
  static A extract(const MA<A>& w) {
    if (w.runMaybeApply.isRight()) return w.runMaybeApply.fromRight();
    return Comonad<F>::extract(w.runMaybeApply.fromLeft());
  }
  template <class K, class A>
  static auto extend(K k, const MA<A>& w) {
    return Stitchwork::Functor::Bind::Class::detail::extendMaybeApply<F, A>(extendOfF, std::move(k), w);
  }
  template <class A>
  static auto duplicate(const MA<A>& w) {
    return Stitchwork::Functor::Bind::Class::detail::duplicateMaybeApply<F, A>(extendOfF, w);
  }

 private:
  static constexpr auto extendOfF = [](auto k, const auto& fa) { return Comonad<F>::extend(std::move(k), fa); };
};
