// Biapply records of the platform's two-parameter types and of the duomorph wrappers (see
// Stitchwork/Functor/Bind/Class.hpp). The wrappers define `biap` only, delegating to the wrapped
// type's `biap` (or the functors' `ap`); their `bithen` and `bibefore` are the defaults through
// the wrapper's own bimap, so the wrapped type's `bithen`, `bibefore`, `then` and `before` are
// never called and the wrapper's results are those of the defaults even where those differ.
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "Data/Duomorph/Biapplicative.hpp"
#include "Data/Duomorph/Biff.hpp"
#include "Data/Duomorph/Clown.hpp"
#include "Data/Duomorph/Flip.hpp"
#include "Data/Duomorph/Joker.hpp"
#include "Data/Duomorph/Product.hpp"
#include "Data/Duomorph/Tannen.hpp"
#include "Data/Duomorph/Wrapped.hpp"
#include "Stitchwork/Functor/Bind/detail/Interfaces.hpp"
#include "platform/Monoids/Arg.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Functors/Tagged.hpp"
#include "platform/Tuple.hpp"

namespace Stitchwork::Functor::Bind::Class {

namespace detail {

// The record of a type whose Biapplicative record (Data/Duomorph/Biapplicative.hpp) already
// gives the three operations: `biap`, `bithen` and `bibefore` are that record's.
template <class Tag2>
struct BiapplyOfBiapplicative : BiapplyDefaults<Biapply<Tag2>, Tag2> {
  using Biapplicative = ::Data::Duomorph::Biapplicative::Biapplicative<Tag2>;

  template <class FF, class FX>
  static auto biap(const FF& ff, const FX& x) {
    return Biapplicative::biap(ff, x);
  }
  template <class FX, class FY>
  static auto bithen(const FX& x, const FY& y) {
    return Biapplicative::bithen(x, y);
  }
  template <class FX, class FY>
  static auto bibefore(const FX& x, const FY& y) {
    return Biapplicative::bibefore(x, y);
  }
};

}  // namespace detail

// Pairs and Arg: both functions applied; `bithen` is the second operand itself, `bibefore` the
// first. Const holds a value of the first parameter, Tagged one of the second: the held function
// is applied to the held value.
template <>
struct Biapply<platform::Pair_<>> : detail::BiapplyOfBiapplicative<platform::Pair_<>> {};
template <>
struct Biapply<platform::semigroup::Arg_<>> : detail::BiapplyOfBiapplicative<platform::semigroup::Arg_<>> {};
template <>
struct Biapply<platform::Const_<>> : detail::BiapplyOfBiapplicative<platform::Const_<>> {};
template <>
struct Biapply<platform::Tagged_<>> : detail::BiapplyOfBiapplicative<platform::Tagged_<>> {};

// Tuples of three or more: the leading components combine with their semigroups, the left
// operand's on the left; the last two as for pairs. (Their Biapplicative record asks for
// monoids, which `bipure` needs; a semigroup is enough here.)
template <class... Fixed>
  requires(sizeof...(Fixed) > 0 && (platform::IsSemigroup<Fixed> && ...))
struct Biapply<platform::Tuple2_<Fixed...>> : BiapplyDefaults<Biapply<platform::Tuple2_<Fixed...>>, platform::Tuple2_<Fixed...>> {
  static constexpr std::size_t leading = sizeof...(Fixed);

  // The tuple of x's leading components `<>` y's, then the two given last components.
  template <class X, class Y, class A, class B>
  static std::tuple<Fixed..., A, B> combine(const X& x, const Y& y, A a, B b) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return std::tuple<Fixed..., A, B>(
          platform::Semigroup<Fixed>::append(std::get<I>(x), std::get<I>(y))..., std::move(a), std::move(b));
    }(std::index_sequence_for<Fixed...>{});
  }

  template <class F, class G, class A, class B>
  static auto biap(const std::tuple<Fixed..., F, G>& fs, const std::tuple<Fixed..., A, B>& xs) {
    return combine(fs, xs, std::get<leading>(fs)(std::get<leading>(xs)), std::get<leading + 1>(fs)(std::get<leading + 1>(xs)));
  }
  template <class A, class B, class C, class D>
  static std::tuple<Fixed..., C, D> bithen(const std::tuple<Fixed..., A, B>& x, const std::tuple<Fixed..., C, D>& y) {
    return combine(x, y, std::get<leading>(y), std::get<leading + 1>(y));
  }
  template <class A, class B, class C, class D>
  static std::tuple<Fixed..., A, B> bibefore(const std::tuple<Fixed..., A, B>& x, const std::tuple<Fixed..., C, D>& y) {
    return combine(x, y, std::get<leading>(x), std::get<leading + 1>(x));
  }
};

// WrappedBifunctor p: p's `biap` on the fields; `bithen`/`bibefore` are the defaults, through
// the wrapper's bimap and p's `biap`.
template <class P>
  requires IsBiapply<P>
struct Biapply<::Data::Duomorph::Wrapped::WrappedBifunctor_<P>>
    : BiapplyDefaults<Biapply<::Data::Duomorph::Wrapped::WrappedBifunctor_<P>>, ::Data::Duomorph::Wrapped::WrappedBifunctor_<P>> {
  template <class A, class B>
  using Wrapped = ::Data::Duomorph::Wrapped::WrappedBifunctor<P, A, B>;

  template <class F, class G, class A, class B>
  static Wrapped<platform::ResultOf<F, A>, platform::ResultOf<G, B>> biap(const Wrapped<F, G>& fs, const Wrapped<A, B>& xs) {
    return {Biapply<P>::biap(fs.unwrapBifunctor, xs.unwrapBifunctor)};
  }
};

// Biff p f g: f's and g's `ap` placed on the two sides with p's bimap, then p's `biap`.
template <class P, class F, class G>
  requires IsBiapply<P> && IsApply<F> && IsApply<G>
struct Biapply<::Data::Duomorph::Biff::Biff_<P, F, G>>
    : BiapplyDefaults<Biapply<::Data::Duomorph::Biff::Biff_<P, F, G>>, ::Data::Duomorph::Biff::Biff_<P, F, G>> {
  template <class A, class B>
  using BiffOf = ::Data::Duomorph::Biff::Biff<P, F, G, A, B>;

  template <class H, class K, class A, class B>
  static BiffOf<platform::ResultOf<H, A>, platform::ResultOf<K, B>> biap(const BiffOf<H, K>& fs, const BiffOf<A, B>& xs) {
    using FH = platform::Ap<F, H>;
    using GK = platform::Ap<G, K>;
    using FA = platform::Ap<F, A>;
    using GB = platform::Ap<G, B>;
    const auto applyF = [](const FH& fh) { return [fh](const FA& fa) { return Apply<F>::ap(fh, fa); }; };
    const auto applyG = [](const GK& gk) { return [gk](const GB& gb) { return Apply<G>::ap(gk, gb); }; };
    return {Biapply<P>::biap(platform::Bifunctor<P>::bimap(applyF, applyG, fs.runBiff), xs.runBiff)};
  }
};

// Clown f and Joker g: the functor's `ap` on the fields.
template <class F>
  requires IsApply<F>
struct Biapply<::Data::Duomorph::Clown::Clown_<F>>
    : BiapplyDefaults<Biapply<::Data::Duomorph::Clown::Clown_<F>>, ::Data::Duomorph::Clown::Clown_<F>> {
  template <class H, class K, class A, class B>
  static auto biap(const ::Data::Duomorph::Clown::Clown<F, H, K>& fs, const ::Data::Duomorph::Clown::Clown<F, A, B>& xs) {
    return ::Data::Duomorph::Clown::clown<F, platform::ResultOf<K, B>>(Apply<F>::ap(fs.runClown, xs.runClown));
  }
};

template <class G>
  requires IsApply<G>
struct Biapply<::Data::Duomorph::Joker::Joker_<G>>
    : BiapplyDefaults<Biapply<::Data::Duomorph::Joker::Joker_<G>>, ::Data::Duomorph::Joker::Joker_<G>> {
  template <class H, class K, class A, class B>
  static auto biap(const ::Data::Duomorph::Joker::Joker<G, H, K>& fs, const ::Data::Duomorph::Joker::Joker<G, A, B>& xs) {
    return ::Data::Duomorph::Joker::joker<G, platform::ResultOf<H, A>>(Apply<G>::ap(fs.runJoker, xs.runJoker));
  }
};

// Flip p: p's `biap` on the fields.
template <class P>
  requires IsBiapply<P>
struct Biapply<::Data::Duomorph::Flip::Flip_<P>>
    : BiapplyDefaults<Biapply<::Data::Duomorph::Flip::Flip_<P>>, ::Data::Duomorph::Flip::Flip_<P>> {
  template <class FS, class XS>
  static auto biap(const FS& fs, const XS& xs) {
    return ::Data::Duomorph::Flip::flip<P>(Biapply<P>::biap(fs.runFlip, xs.runFlip));
  }
};

// Product p q: p's and q's `biap` half by half, each half deferred.
template <class P, class Q>
  requires IsBiapply<P> && IsBiapply<Q>
struct Biapply<::Data::Duomorph::Product::Product_<P, Q>>
    : BiapplyDefaults<Biapply<::Data::Duomorph::Product::Product_<P, Q>>, ::Data::Duomorph::Product::Product_<P, Q>> {
  template <class FS, class XS>
  static auto biap(const FS& fs, const XS& xs) {
    const auto op = []<class T>(const auto& half, const auto& values) { return Biapply<T>::biap(half, values); };
    return ::Data::Duomorph::Product::detail::bothHalves<P, Q>(op, fs, xs);
  }
};

// Tannen f p: p's `biap` mapped over the functions with f's fmap, then f's `ap` with the values.
template <class F, class P>
  requires IsApply<F> && IsBiapply<P>
struct Biapply<::Data::Duomorph::Tannen::Tannen_<F, P>>
    : BiapplyDefaults<Biapply<::Data::Duomorph::Tannen::Tannen_<F, P>>, ::Data::Duomorph::Tannen::Tannen_<F, P>> {
  template <class FS, class XS>
  static auto biap(const FS& fs, const XS& xs) {
    using Values = platform::Arg<F, decltype(xs.runTannen)>;
    const auto applyP = [](const auto& functions) {
      return [functions](const Values& values) { return Biapply<P>::biap(functions, values); };
    };
    return ::Data::Duomorph::Tannen::tannen<F, P>(Apply<F>::ap(platform::Functor<F>::fmap(applyP, fs.runTannen), xs.runTannen));
  }
};

}  // namespace Stitchwork::Functor::Bind::Class
