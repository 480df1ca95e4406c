// Data.Duomorph.Biapplicative: two-parameter applicative functors, and traversals whose element
// results are values of one.
//
// `Biapplicative<Tag2>` is a two-parameter functor (superclass `Bifunctor<Tag2>`) whose values
// are built from one value of each parameter and combined component by component. Slots, in
// order, with the readable name each operator has in code (used by every header of duomorph):
//
// | slot        | host       | meaning                                                        |
// |-------------|------------|----------------------------------------------------------------|
// | `bipure`    | bipure     | the value built from a and b                                   |
// | `biap`      | <<*>>      | the functions of ff applied to the values of fx, per component |
// | `biliftA2`  | biliftA2   | first components combined by f, second components by g        |
// | `bithen`    | *>>        | both sequenced, the right one's components kept                |
// | `bibefore`  | <<*        | both sequenced, the left one's components kept                 |
//
// Free-standing: `biapply` (<<$>>, plain application), `biapFlipped` (<<**>>, x's parts before
// fs's) and `biliftA3`.
//
// A record derives from `BiapplicativeDefaults<Self, Tag2>` and defines `bipure` and `biap` or
// `biliftA2` (each is the other's default: `biap` is `biliftA2` of application, `biliftA2 f g x
// y` is `biap` of `bimap` of the curried f and g over x, with y); a record that defines neither
// does not compile. `bithen`/`bibefore` default to `biliftA2` of the functions that keep the
// second or the first argument.
//
// Records here: pairs (`Pair_<>`); tuples of three to seven components (`Tuple2_<X…>`, each
// fixed component a `Monoid`, combined by `mappend` with the function tuple's or the left
// operand's part on the left); `semigroup::Arg_<>`; `Const_<>` (the second parameter has no
// value: b is dropped and g never called); `Tagged_<>` (the first has none: a is dropped and f
// never called). Tuple components are evaluated values: the host's deferred component
// selections only decide which of two failing arguments fails first.
//
// Traversal (Data/Duomorph/Biapplicative/Traverse.hpp, included at the end of this header):
// `traverseBia`, `sequenceBia`, `traverseBiaWith`, `smash` and the direct forms
// `traverseBiaMaybe`, `traverseBiaEither`, `traverseBiaIdentity`, `traverseBiaPair`.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Monoids/Arg.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Functors/Tagged.hpp"
#include "platform/Tuple.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace Data::Duomorph::Biapplicative {

using platform::Ap;
using platform::ResultOf;

template <class Tag2>
struct Biapplicative;

template <class Tag2>
concept IsBiapplicative = requires { sizeof(Biapplicative<Tag2>); };

template <class Self, class Tag2>
struct BiapplicativeDefaults {
  using Bifunctor = platform::Bifunctor<Tag2>;

  template <class FF, class FX>
  static auto biap(const FF& ff, const FX& fx) {
    const auto apply = [](const auto& f, const auto& x) { return f(x); };
    return Self::biliftA2(platform::FromDefault{apply}, apply, ff, fx);
  }

  template <class F, class G, class FX, class FY>
    requires platform::isFromDefault<F>
  static auto biliftA2(F, G, const FX&, const FY&) {
    static_assert(platform::alwaysFalse<F>, "a Biapplicative record defines biap or biliftA2");
  }

  template <class F, class G, class FX, class FY>
    requires(!platform::isFromDefault<F>)
  static auto biliftA2(F f, G g, const FX& x, const FY& y) {
    const auto curry = [](auto h) {
      return [h](const auto& a) { return [h, a](const auto& b) { return h(a, b); }; };
    };
    return Self::biap(Bifunctor::bimap(curry(std::move(f)), curry(std::move(g)), x), y);
  }

  template <class FX, class FY>
  static auto bithen(const FX& x, const FY& y) {
    const auto second = [](const auto&, const auto& b) { return b; };
    return Self::biliftA2(second, second, x, y);
  }

  template <class FX, class FY>
  static auto bibefore(const FX& x, const FY& y) {
    const auto first = [](const auto& a, const auto&) { return a; };
    return Self::biliftA2(first, first, x, y);
  }
};

// ---- The operations, the record found from the type ----

template <class Tag2, class A, class B>
  requires IsBiapplicative<Tag2>
auto bipure(A a, B b) {
  return Biapplicative<Tag2>::bipure(std::move(a), std::move(b));
}

// <<*>>
template <class FF, class FX>
  requires IsBiapplicative<platform::Tag2Of<FX>>
auto biap(const FF& ff, const FX& fx) {
  return Biapplicative<platform::Tag2Of<FX>>::biap(ff, fx);
}

template <class F, class G, class FX, class FY>
  requires IsBiapplicative<platform::Tag2Of<FX>>
auto biliftA2(F f, G g, const FX& x, const FY& y) {
  return Biapplicative<platform::Tag2Of<FX>>::biliftA2(std::move(f), std::move(g), x, y);
}

// *>>
template <class FX, class FY>
  requires IsBiapplicative<platform::Tag2Of<FX>>
auto bithen(const FX& x, const FY& y) {
  return Biapplicative<platform::Tag2Of<FX>>::bithen(x, y);
}

// <<*
template <class FX, class FY>
  requires IsBiapplicative<platform::Tag2Of<FX>>
auto bibefore(const FX& x, const FY& y) {
  return Biapplicative<platform::Tag2Of<FX>>::bibefore(x, y);
}

// <<$>>: application.
template <class F, class X>
auto biapply(const F& f, const X& x) {
  return f(x);
}

// <<**>>: biliftA2 of flipped application, x first: whatever biliftA2 combines, x's part comes
// before fs's.
template <class FX, class FF>
  requires IsBiapplicative<platform::Tag2Of<FX>>
auto biapFlipped(const FX& x, const FF& fs) {
  const auto applyTo = [](const auto& a, const auto& f) { return f(a); };
  return Biapplicative<platform::Tag2Of<FX>>::biliftA2(applyTo, applyTo, x, fs);
}

// biliftA2 of the curried three-argument f and g over x and y, then <<*>> with z.
template <class F, class G, class FX, class FY, class FZ>
  requires IsBiapplicative<platform::Tag2Of<FX>>
auto biliftA3(F f, G g, const FX& x, const FY& y, const FZ& z) {
  using Record = Biapplicative<platform::Tag2Of<FX>>;
  const auto partial = [](auto h) {
    return [h](const auto& a, const auto& b) { return [h, a, b](const auto& c) { return h(a, b, c); }; };
  };
  return Record::biap(Record::biliftA2(partial(std::move(f)), partial(std::move(g)), x, y), z);
}

// The type constructor "Biapplicative" of module Data.Duomorph.Biapplicative.
const platform::TyCon& biapplicativeTyCon();

}  // namespace Data::Duomorph::Biapplicative

// ---- Records ----

namespace Data::Duomorph::Biapplicative::detail {

// mappend of each fixed component (the first sizeof...(I)) of x and y, x's on the left.
template <std::size_t... I, class X, class Y>
auto mappendFixed(std::index_sequence<I...>, const X& x, const Y& y) {
  return std::tuple<std::tuple_element_t<I, X>...>(
      platform::Monoid<std::tuple_element_t<I, X>>::mappend(std::get<I>(x), std::get<I>(y))...);
}

}  // namespace Data::Duomorph::Biapplicative::detail

namespace Data::Duomorph::Biapplicative {

template <>
struct Biapplicative<platform::Pair_<>> : BiapplicativeDefaults<Biapplicative<platform::Pair_<>>, platform::Pair_<>> {
  template <class A, class B>
  static std::pair<A, B> bipure(A a, B b) {
    return {std::move(a), std::move(b)};
  }
  template <class F, class G, class A, class B>
  static std::pair<ResultOf<F, A>, ResultOf<G, B>> biap(const std::pair<F, G>& ff, const std::pair<A, B>& x) {
    return {ff.first(x.first), ff.second(x.second)};
  }
  template <class F, class G, class A, class B, class C, class D>
  static std::pair<ResultOf<F, A, C>, ResultOf<G, B, D>> biliftA2(F f, G g, const std::pair<A, B>& x,
                                                                   const std::pair<C, D>& y) {
    return {f(x.first, y.first), g(x.second, y.second)};
  }
  template <class A, class B, class C, class D>
  static std::pair<C, D> bithen(const std::pair<A, B>&, const std::pair<C, D>& y) {
    return y;
  }
  template <class A, class B, class C, class D>
  static std::pair<A, B> bibefore(const std::pair<A, B>& x, const std::pair<C, D>&) {
    return x;
  }
};

// The fixed components combine by their monoids, the left operand's (or the function tuple's)
// part on the left; the last two behave as a pair's.
template <class... Fixed>
  requires(sizeof...(Fixed) >= 1 && sizeof...(Fixed) <= 5 && (platform::IsMonoid<Fixed> && ...))
struct Biapplicative<platform::Tuple2_<Fixed...>>
    : BiapplicativeDefaults<Biapplicative<platform::Tuple2_<Fixed...>>, platform::Tuple2_<Fixed...>> {
  static constexpr std::size_t k = sizeof...(Fixed);

  template <class A, class B>
  static std::tuple<Fixed..., A, B> bipure(A a, B b) {
    return {platform::Monoid<Fixed>::mempty()..., std::move(a), std::move(b)};
  }
  template <class FF, class FX>
  static auto biap(const FF& ff, const FX& x) {
    return withFixed(ff, x, std::get<k>(ff)(std::get<k>(x)), std::get<k + 1>(ff)(std::get<k + 1>(x)));
  }
  template <class F, class G, class FX, class FY>
  static auto biliftA2(F f, G g, const FX& x, const FY& y) {
    return withFixed(x, y, f(std::get<k>(x), std::get<k>(y)), g(std::get<k + 1>(x), std::get<k + 1>(y)));
  }
  template <class FX, class FY>
  static FY bithen(const FX& x, const FY& y) {
    return withFixed(x, y, std::get<k>(y), std::get<k + 1>(y));
  }
  template <class FX, class FY>
  static FX bibefore(const FX& x, const FY& y) {
    return withFixed(x, y, std::get<k>(x), std::get<k + 1>(x));
  }

 private:
  // The fixed components of left and right combined, followed by a and b.
  template <class L, class R, class A, class B>
  static std::tuple<Fixed..., std::decay_t<A>, std::decay_t<B>> withFixed(const L& left, const R& right, A&& a,
                                                                         B&& b) {
    return std::tuple_cat(detail::mappendFixed(std::make_index_sequence<k>(), left, right),
                          std::tuple<std::decay_t<A>, std::decay_t<B>>(std::forward<A>(a), std::forward<B>(b)));
  }
};

template <>
struct Biapplicative<platform::semigroup::Arg_<>>
    : BiapplicativeDefaults<Biapplicative<platform::semigroup::Arg_<>>, platform::semigroup::Arg_<>> {
  template <class A, class B>
  using Arg = platform::semigroup::Arg<A, B>;

  template <class A, class B>
  static Arg<A, B> bipure(A a, B b) {
    return {std::move(a), std::move(b)};
  }
  template <class F, class G, class A, class B>
  static Arg<ResultOf<F, A>, ResultOf<G, B>> biap(const Arg<F, G>& ff, const Arg<A, B>& x) {
    return {ff.key(x.key), ff.value(x.value)};
  }
  template <class F, class G, class A, class B, class C, class D>
  static Arg<ResultOf<F, A, C>, ResultOf<G, B, D>> biliftA2(F f, G g, const Arg<A, B>& x, const Arg<C, D>& y) {
    return {f(x.key, y.key), g(x.value, y.value)};
  }
  template <class A, class B, class C, class D>
  static Arg<C, D> bithen(const Arg<A, B>&, const Arg<C, D>& y) {
    return y;
  }
  template <class A, class B, class C, class D>
  static Arg<A, B> bibefore(const Arg<A, B>& x, const Arg<C, D>&) {
    return x;
  }
};

// The second parameter holds no value: b is dropped, g and F's second function never called
// (only their result types retype the parameter).
template <>
struct Biapplicative<platform::Const_<>> : BiapplicativeDefaults<Biapplicative<platform::Const_<>>, platform::Const_<>> {
  template <class A, class B>
  static platform::Const<A, B> bipure(A a, const B&) {
    return {std::move(a)};
  }
  template <class F, class G, class A, class B>
  static platform::Const<ResultOf<F, A>, ResultOf<G, B>> biap(const platform::Const<F, G>& ff,
                                                              const platform::Const<A, B>& x) {
    return {ff.getConst(x.getConst)};
  }
  template <class F, class G, class A, class B, class C, class D>
  static platform::Const<ResultOf<F, A, C>, ResultOf<G, B, D>> biliftA2(F f, G, const platform::Const<A, B>& x,
                                                                        const platform::Const<C, D>& y) {
    return {f(x.getConst, y.getConst)};
  }
  template <class A, class B, class C, class D>
  static platform::Const<C, D> bithen(const platform::Const<A, B>&, const platform::Const<C, D>& y) {
    return y;
  }
  template <class A, class B, class C, class D>
  static platform::Const<A, B> bibefore(const platform::Const<A, B>& x, const platform::Const<C, D>&) {
    return x;
  }
};

// The first parameter holds no value: a is dropped, f and F's first function never called.
template <>
struct Biapplicative<platform::Tagged_<>> : BiapplicativeDefaults<Biapplicative<platform::Tagged_<>>, platform::Tagged_<>> {
  template <class A, class B>
  static platform::Tagged<A, B> bipure(const A&, B b) {
    return {std::move(b)};
  }
  template <class F, class G, class S, class A>
  static platform::Tagged<ResultOf<F, S>, ResultOf<G, A>> biap(const platform::Tagged<F, G>& ff,
                                                               const platform::Tagged<S, A>& x) {
    return {ff.unTagged(x.unTagged)};
  }
  template <class F, class G, class S, class A, class T, class B>
  static platform::Tagged<ResultOf<F, S, T>, ResultOf<G, A, B>> biliftA2(F, G g, const platform::Tagged<S, A>& x,
                                                                         const platform::Tagged<T, B>& y) {
    return {g(x.unTagged, y.unTagged)};
  }
  template <class S, class A, class T, class B>
  static platform::Tagged<T, B> bithen(const platform::Tagged<S, A>&, const platform::Tagged<T, B>& y) {
    return y;
  }
  template <class S, class A, class T, class B>
  static platform::Tagged<S, A> bibefore(const platform::Tagged<S, A>& x, const platform::Tagged<T, B>&) {
    return x;
  }
};

}  // namespace Data::Duomorph::Biapplicative

#include "Data/Duomorph/Biapplicative/Traverse.hpp"
