// Data.Duomorph.Product: two two-parameter functors side by side over the same arguments.
//
// `Product<P, Q, A, B>` has one constructor, `Pair`, whose two fields are deferred: `first`
// (`Lazy<Ap<P, A, B>>`) and `second` (`Lazy<Ap<Q, A, B>>`). Building a product evaluates neither
// half; `pair(x, y)` builds one from two deferred halves, its parameters read from their types.
// Tags: `Product_<P, Q>` (two parameters open) and `Product_<P, Q, A>` (the last one open).
//
// Every operation works half by half, the first half through P's records, the second through
// Q's. An operation returning a product defers each half's component call, so a failing half
// fails only when the result's half is demanded:
// - Bifunctor: `bimap`, `first`, `second` are the halves' own; superclass: the Functor of
//   `Product_<P, Q, A>` (member alias `Functor<A>`).
// - Biapplicative: `bipure` and `<<*>>` half by half; `biliftA2`, `*>>`, `<<*` are the
//   interface's defaults over Product's `bimap` and `<<*>>`, so the halves see only their
//   `bimap` and `<<*>>`.
// - Bifoldable: `bifoldMap` combines the halves' results first half on the left, the second
//   half's result deferred; `bifold`, `bifoldr`, `bifoldl` are the defaults over it.
//   Bifoldable1 likewise through `bifoldMap1`.
// - Bitraversable and Traversable: the first half's effects, then the second's; the second half
//   is not traversed after an effect of the first that decides alone (a `Nothing`).
// - Functor, Foldable (`foldMap`, `foldr`, `null` its own, the other fourteen the platform's
//   defaults over them) of `Product_<P, Q, A>`, through the halves' one-parameter records
//   (`FixFirst<P, A>`, the tag of `Ap<P, A, ·>`).
// - Swap: each half's own.
// - The transformer `Product_<P>` (Data/Duomorph/Functor.hpp) keeps the first half as context
//   and maps the second: `bifmap t` passes the first half's handle on and defers t on the
//   second. BifunctorComonad: `biextract` returns the second half's handle; `biextend t`
//   defers t of the whole product as the new second half; `biduplicate` holds the argument
//   itself as the second half. None of them evaluates a half.
// - Category and the arrows: every method half by half through the halves' methods of the
//   same name (`id`, `arr`, `zeroArrow` are pairs of the halves' own).
// - Eq and Ord: lexicographic, the second halves compared only when the first halves are equal;
//   `max` returns the second of two equal products and `min` the first.
// - Show and Read: "Pair " and both halves at precedence 11, parenthesised above 10; the
//   readers accept up to maxRedundantParens pairs of parentheses. The lifted forms `Eq2`,
//   `Ord2`, `Show2`, `Read2` from P's and Q's, and `Eq1`, `Ord1`, `Show1`, `Read1` of
//   `Product_<P, Q, A>` as those with A's own operation.
// - Generic and the type representation of "Product" in module "Data.Duomorph.Product".
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "Data/Duomorph/Biapplicative.hpp"
#include "Data/Duomorph/Functor.hpp"
#include "Data/Duomorph/detail/WrapperTags.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Arrow.hpp"
#include "platform/Folds/Bifoldable.hpp"
#include "platform/Folds/Bifoldable1.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Folds/Bitraversable.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Interfaces/Eq1.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Ordering.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Interfaces/Swap.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "platform/Unit.hpp"

namespace Data::Duomorph::Product {

using platform::Ap;
using platform::Lazy;

template <class P, class... Rest>
struct Product_;

template <class P, class Q, class A, class B>
struct Product {
  using first_parameter = A;
  using value_type = B;
  using two_parameter_tag = Product_<P, Q>;
  Lazy<Ap<P, A, B>> first;
  Lazy<Ap<Q, A, B>> second;
};

// The bifunctor transformer Product p.
template <class P>
struct Product_<P> {
  template <class Q>
  using apply = Product_<P, Q>;
};

template <class P, class Q>
struct Product_<P, Q> : ::Data::Duomorph::detail::TwoParameterTag<Product, Product_, P, Q> {};

template <class P, class Q, class A>
struct Product_<P, Q, A> : ::Data::Duomorph::detail::OneParameterTag<Product_<P, Q>, A> {};

// The one-parameter tag of P with its first argument A (the tag of `Ap<P, A, ·>`).
template <class P, class A>
using FixFirst = platform::TagOf<Ap<P, A, platform::Unit>>;

// `Pair`: the product of two deferred halves.
template <class X, class Y>
auto pair(Lazy<X> x, Lazy<Y> y) {
  using P = platform::Tag2Of<X>;
  return Product<P, platform::Tag2Of<Y>, platform::Arg1<P, X>, platform::Arg2<P, X>>{std::move(x), std::move(y)};
}

namespace detail {

template <class Compute>
auto deferred(Compute compute) {
  return Lazy<std::decay_t<std::invoke_result_t<Compute&>>>::defer(std::move(compute));
}

// The product of P's and Q's halves computed on demand by `onP` and `onQ`.
template <class P, class Q, class OnP, class OnQ>
auto deferHalves(OnP onP, OnQ onQ) {
  using X = std::decay_t<std::invoke_result_t<OnP&>>;
  return Product<P, Q, platform::Arg1<P, X>, platform::Arg2<P, X>>{deferred(std::move(onP)), deferred(std::move(onQ))};
}

// Each half of x through one generic operation on a half and its record's tag.
template <class P, class Q, class Op, class X>
auto eachHalf(const Op& op, const X& x) {
  return deferHalves<P, Q>([op, h = x.first] { return op.template operator()<P>(h.force()); },
                           [op, h = x.second] { return op.template operator()<Q>(h.force()); });
}

// The halves of x and y paired through one generic operation.
template <class P, class Q, class Op, class X, class Y>
auto bothHalves(const Op& op, const X& x, const Y& y) {
  return deferHalves<P, Q>([op, a = x.first, b = y.first] { return op.template operator()<P>(a.force(), b.force()); },
                           [op, a = x.second, b = y.second] { return op.template operator()<Q>(a.force(), b.force()); });
}

// A product of two halves built by one generic nullary operation.
template <class P, class Q, class Op>
auto fromNothing(const Op& op) {
  return deferHalves<P, Q>([op] { return op.template operator()<P>(); }, [op] { return op.template operator()<Q>(); });
}

}  // namespace detail

}  // namespace Data::Duomorph::Product

namespace platform {

template <class P, class Q, class A, class B>
struct Declaration<::Data::Duomorph::Product::Product<P, Q, A, B>> {
  using Value = ::Data::Duomorph::Product::Product<P, Q, A, B>;
  static constexpr TypeName type{"duomorph", "Data.Duomorph.Product", "Product"};
  using Parameters = TypeList<P, Q, A, B>;
  static constexpr Instance instances = Instance::Typeable | Instance::Generic;
  static constexpr auto constructors = std::tuple{prefix<Value>("Pair", &Value::first, &Value::second)};
};

template <class P, class Q>
  requires IsBifunctor<P> && IsBifunctor<Q>
struct Bifunctor<::Data::Duomorph::Product::Product_<P, Q>> {
  template <class A>
  using Functor = platform::Functor<::Data::Duomorph::Product::Product_<P, Q, A>>;

  template <class H, class K, class A, class B>
  static auto bimap(H h, K k, const ::Data::Duomorph::Product::Product<P, Q, A, B>& x) {
    const auto op = [h, k]<class T>(const auto& half) { return Bifunctor<T>::bimap(h, k, half); };
    return ::Data::Duomorph::Product::detail::eachHalf<P, Q>(op, x);
  }
  template <class H, class A, class B>
  static auto first(H h, const ::Data::Duomorph::Product::Product<P, Q, A, B>& x) {
    const auto op = [h]<class T>(const auto& half) { return Bifunctor<T>::first(h, half); };
    return ::Data::Duomorph::Product::detail::eachHalf<P, Q>(op, x);
  }
  template <class K, class A, class B>
  static auto second(K k, const ::Data::Duomorph::Product::Product<P, Q, A, B>& x) {
    const auto op = [k]<class T>(const auto& half) { return Bifunctor<T>::second(k, half); };
    return ::Data::Duomorph::Product::detail::eachHalf<P, Q>(op, x);
  }
};

template <class P, class Q>
  requires IsBifoldable<P> && IsBifoldable<Q>
struct Bifoldable<::Data::Duomorph::Product::Product_<P, Q>>
    : BifoldableDefaults<Bifoldable<::Data::Duomorph::Product::Product_<P, Q>>> {
  template <class H, class K, class A, class B>
  static auto bifoldMap(H h, K k, const ::Data::Duomorph::Product::Product<P, Q, A, B>& x) {
    using M = ResultOf<H, A>;
    const Lazy<M> rest = Lazy<M>::defer([h, k, y = x.second] { return M(Bifoldable<Q>::bifoldMap(h, k, y.force())); });
    return Semigroup<M>::appendLazy(Bifoldable<P>::bifoldMap(h, k, x.first.force()), rest);
  }
};

template <class P, class Q>
  requires IsBifoldable1<P> && IsBifoldable1<Q>
struct Bifoldable1<::Data::Duomorph::Product::Product_<P, Q>>
    : Bifoldable1Defaults<Bifoldable1<::Data::Duomorph::Product::Product_<P, Q>>, ::Data::Duomorph::Product::Product_<P, Q>> {
  template <class H, class K, class A, class B>
  static auto bifoldMap1(H h, K k, const ::Data::Duomorph::Product::Product<P, Q, A, B>& x) {
    using M = ResultOf<H, A>;
    const Lazy<M> rest = Lazy<M>::defer([h, k, y = x.second] { return M(Bifoldable1<Q>::bifoldMap1(h, k, y.force())); });
    return Semigroup<M>::appendLazy(Bifoldable1<P>::bifoldMap1(h, k, x.first.force()), rest);
  }
};

template <class P, class Q>
  requires IsBitraversable<P> && IsBitraversable<Q>
struct Bitraversable<::Data::Duomorph::Product::Product_<P, Q>> {
  using Bifunctor = platform::Bifunctor<::Data::Duomorph::Product::Product_<P, Q>>;
  using Bifoldable = platform::Bifoldable<::Data::Duomorph::Product::Product_<P, Q>>;

  // fmap Pair over the first half's traversal, then <*> the second's, which is not run when
  // the first half's effect decides alone.
  template <class ApTag = void, class H, class K, class A, class B>
  static auto bitraverse(H h, K k, const ::Data::Duomorph::Product::Product<P, Q, A, B>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, A>>;
    using C = Arg<T, ResultOf<H, A>>;
    using D = Arg<T, ResultOf<K, B>>;
    using TQ = Ap<T, Ap<Q, C, D>>;
    const auto build = [](const Ap<P, C, D>& p) {
      return [p](const Ap<Q, C, D>& q) {
        return ::Data::Duomorph::Product::Product<P, Q, C, D>{Lazy<Ap<P, C, D>>(p), Lazy<Ap<Q, C, D>>(q)};
      };
    };
    auto first = platform::Functor<T>::fmap(build, Bitraversable<P>::template bitraverse<T>(h, k, x.first.force()));
    const Lazy<TQ> second =
        Lazy<TQ>::defer([h, k, y = x.second] { return TQ(Bitraversable<Q>::template bitraverse<T>(h, k, y.force())); });
    return Applicative<T>::apLazy(first, second);
  }
};

template <class P, class Q>
  requires IsSwap<P> && IsSwap<Q>
struct Swap<::Data::Duomorph::Product::Product_<P, Q>> {
  template <class A, class B>
  static auto swap(const ::Data::Duomorph::Product::Product<P, Q, A, B>& x) {
    const auto op = []<class T>(const auto& half) { return Swap<T>::swap(half); };
    return ::Data::Duomorph::Product::detail::eachHalf<P, Q>(op, x);
  }
};

template <class P, class Q, class A>
  requires IsFunctor<::Data::Duomorph::Product::FixFirst<P, A>> && IsFunctor<::Data::Duomorph::Product::FixFirst<Q, A>>
struct Functor<::Data::Duomorph::Product::Product_<P, Q, A>>
    : FunctorDefaults<Functor<::Data::Duomorph::Product::Product_<P, Q, A>>> {
  template <class H, class B>
  static auto fmap(H h, const ::Data::Duomorph::Product::Product<P, Q, A, B>& x) {
    using ::Data::Duomorph::Product::FixFirst;
    const auto op = [h]<class T>(const auto& half) { return platform::Functor<FixFirst<T, A>>::fmap(h, half); };
    return ::Data::Duomorph::Product::detail::eachHalf<P, Q>(op, x);
  }
  template <class C, class B>
  static auto replace(const C& c, const ::Data::Duomorph::Product::Product<P, Q, A, B>& x) {
    using ::Data::Duomorph::Product::FixFirst;
    const auto op = [c]<class T>(const auto& half) { return platform::Functor<FixFirst<T, A>>::replace(c, half); };
    return ::Data::Duomorph::Product::detail::eachHalf<P, Q>(op, x);
  }
};

template <class P, class Q, class A>
  requires IsFoldable<::Data::Duomorph::Product::FixFirst<P, A>> && IsFoldable<::Data::Duomorph::Product::FixFirst<Q, A>>
struct Foldable<::Data::Duomorph::Product::Product_<P, Q, A>>
    : FoldableDefaults<Foldable<::Data::Duomorph::Product::Product_<P, Q, A>>> {
  using FoldP = Foldable<::Data::Duomorph::Product::FixFirst<P, A>>;
  using FoldQ = Foldable<::Data::Duomorph::Product::FixFirst<Q, A>>;

  template <class H, class B>
  static auto foldMap(H h, const ::Data::Duomorph::Product::Product<P, Q, A, B>& x) {
    using M = ResultOf<H, B>;
    const Lazy<M> rest = Lazy<M>::defer([h, y = x.second] { return M(FoldQ::foldMap(h, y.force())); });
    return Semigroup<M>::appendLazy(FoldP::foldMap(h, x.first.force()), rest);
  }
  // The first half's elements fold onto the deferred fold of the second half.
  template <class H, class Z, class B>
  static Accumulator<Z> foldr(H h, Z z, const ::Data::Duomorph::Product::Product<P, Q, A, B>& x) {
    using R = Accumulator<Z>;
    const Lazy<R> rest = Lazy<R>::defer([h, z, y = x.second] { return R(FoldQ::foldr(h, z, y.force())); });
    return FoldP::foldr(h, rest, x.first.force());
  }
  template <class B>
  static bool null(const ::Data::Duomorph::Product::Product<P, Q, A, B>& x) {
    return FoldP::null(x.first.force()) && FoldQ::null(x.second.force());
  }
};

template <class P, class Q, class A>
  requires IsTraversable<::Data::Duomorph::Product::FixFirst<P, A>> && IsTraversable<::Data::Duomorph::Product::FixFirst<Q, A>>
struct Traversable<::Data::Duomorph::Product::Product_<P, Q, A>>
    : TraversableDefaults<Traversable<::Data::Duomorph::Product::Product_<P, Q, A>>,
                          ::Data::Duomorph::Product::Product_<P, Q, A>> {
  // liftA2 Pair of the halves' traversals; the second is not run when the first half's effect
  // decides alone.
  template <class ApTag = void, class H, class B>
  static auto traverse(H h, const ::Data::Duomorph::Product::Product<P, Q, A, B>& x) {
    using ::Data::Duomorph::Product::FixFirst;
    using T = GivenOrTagOf<ApTag, ResultOf<H, B>>;
    using C = Arg<T, ResultOf<H, B>>;
    using TQ = Ap<T, Ap<Q, A, C>>;
    auto first = Traversable<FixFirst<P, A>>::template traverse<T>(h, x.first.force());
    const Lazy<TQ> second =
        Lazy<TQ>::defer([h, y = x.second] { return TQ(Traversable<FixFirst<Q, A>>::template traverse<T>(h, y.force())); });
    const auto build = [](const Ap<P, A, C>& p, const Ap<Q, A, C>& q) {
      return ::Data::Duomorph::Product::Product<P, Q, A, C>{Lazy<Ap<P, A, C>>(p), Lazy<Ap<Q, A, C>>(q)};
    };
    return Applicative<T>::liftA2Lazy(build, first, second);
  }
};

// ---- Category and arrows: half by half ----

template <class P, class Q>
  requires IsCategory<P> && IsCategory<Q>
struct Category<::Data::Duomorph::Product::Product_<P, Q>> {
  template <class A>
  static auto id() {
    return ::Data::Duomorph::Product::detail::fromNothing<P, Q>([]<class T>() { return Category<T>::template id<A>(); });
  }
  template <class G, class H>
  static auto compose(const G& g, const H& h) {
    const auto op = []<class T>(const auto& x, const auto& y) { return Category<T>::compose(x, y); };
    return ::Data::Duomorph::Product::detail::bothHalves<P, Q>(op, g, h);
  }
};

template <class P, class Q>
  requires IsArrow<P> && IsArrow<Q>
struct Arrow<::Data::Duomorph::Product::Product_<P, Q>> {
  using Category = platform::Category<::Data::Duomorph::Product::Product_<P, Q>>;

  template <class B, class H>
  static auto arr(H h) {
    return ::Data::Duomorph::Product::detail::fromNothing<P, Q>([h]<class T>() { return Arrow<T>::template arr<B>(h); });
  }
  template <class D, class X>
  static auto first(const X& x) {
    const auto op = []<class T>(const auto& half) { return Arrow<T>::template first<D>(half); };
    return ::Data::Duomorph::Product::detail::eachHalf<P, Q>(op, x);
  }
  template <class D, class X>
  static auto second(const X& x) {
    const auto op = []<class T>(const auto& half) { return Arrow<T>::template second<D>(half); };
    return ::Data::Duomorph::Product::detail::eachHalf<P, Q>(op, x);
  }
  template <class X, class Y>
  static auto split(const X& x, const Y& y) {
    const auto op = []<class T>(const auto& a, const auto& b) { return Arrow<T>::split(a, b); };
    return ::Data::Duomorph::Product::detail::bothHalves<P, Q>(op, x, y);
  }
  template <class X, class Y>
  static auto fanout(const X& x, const Y& y) {
    const auto op = []<class T>(const auto& a, const auto& b) { return Arrow<T>::fanout(a, b); };
    return ::Data::Duomorph::Product::detail::bothHalves<P, Q>(op, x, y);
  }
};

template <class P, class Q>
  requires IsArrowChoice<P> && IsArrowChoice<Q>
struct ArrowChoice<::Data::Duomorph::Product::Product_<P, Q>> {
  using Arrow = platform::Arrow<::Data::Duomorph::Product::Product_<P, Q>>;

  template <class D, class X>
  static auto left(const X& x) {
    const auto op = []<class T>(const auto& half) { return ArrowChoice<T>::template left<D>(half); };
    return ::Data::Duomorph::Product::detail::eachHalf<P, Q>(op, x);
  }
  template <class D, class X>
  static auto right(const X& x) {
    const auto op = []<class T>(const auto& half) { return ArrowChoice<T>::template right<D>(half); };
    return ::Data::Duomorph::Product::detail::eachHalf<P, Q>(op, x);
  }
  template <class X, class Y>
  static auto choose(const X& x, const Y& y) {
    const auto op = []<class T>(const auto& a, const auto& b) { return ArrowChoice<T>::choose(a, b); };
    return ::Data::Duomorph::Product::detail::bothHalves<P, Q>(op, x, y);
  }
  template <class X, class Y>
  static auto fanin(const X& x, const Y& y) {
    const auto op = []<class T>(const auto& a, const auto& b) { return ArrowChoice<T>::fanin(a, b); };
    return ::Data::Duomorph::Product::detail::bothHalves<P, Q>(op, x, y);
  }
};

template <class P, class Q>
  requires IsArrowLoop<P> && IsArrowLoop<Q>
struct ArrowLoop<::Data::Duomorph::Product::Product_<P, Q>> {
  using Arrow = platform::Arrow<::Data::Duomorph::Product::Product_<P, Q>>;

  template <class D, class X>
  static auto loop(const X& x) {
    const auto op = []<class T>(const auto& half) { return ArrowLoop<T>::template loop<D>(half); };
    return ::Data::Duomorph::Product::detail::eachHalf<P, Q>(op, x);
  }
};

template <class P, class Q>
  requires IsArrowZero<P> && IsArrowZero<Q>
struct ArrowZero<::Data::Duomorph::Product::Product_<P, Q>> {
  using Arrow = platform::Arrow<::Data::Duomorph::Product::Product_<P, Q>>;

  template <class B, class C>
  static auto zeroArrow() {
    return ::Data::Duomorph::Product::detail::fromNothing<P, Q>(
        []<class T>() { return ArrowZero<T>::template zeroArrow<B, C>(); });
  }
};

template <class P, class Q>
  requires IsArrowPlus<P> && IsArrowPlus<Q>
struct ArrowPlus<::Data::Duomorph::Product::Product_<P, Q>> {
  using ArrowZero = platform::ArrowZero<::Data::Duomorph::Product::Product_<P, Q>>;

  template <class X, class Y>
  static auto plus(const X& x, const Y& y) {
    const auto op = []<class T>(const auto& a, const auto& b) { return ArrowPlus<T>::plus(a, b); };
    return ::Data::Duomorph::Product::detail::bothHalves<P, Q>(op, x, y);
  }
};

// ---- Equality and ordering: first halves first ----

template <class P, class Q, class A, class B>
  requires IsEq<Ap<P, A, B>> && IsEq<Ap<Q, A, B>>
struct Eq<::Data::Duomorph::Product::Product<P, Q, A, B>> {
  using T = ::Data::Duomorph::Product::Product<P, Q, A, B>;
  static bool eq(const T& x, const T& y) {
    return Eq<Ap<P, A, B>>::eq(x.first.force(), y.first.force()) && Eq<Ap<Q, A, B>>::eq(x.second.force(), y.second.force());
  }
  static bool neq(const T& x, const T& y) { return !eq(x, y); }
};

template <class P, class Q, class A, class B>
  requires IsOrd<Ap<P, A, B>> && IsOrd<Ap<Q, A, B>>
struct Ord<::Data::Duomorph::Product::Product<P, Q, A, B>> {
  using T = ::Data::Duomorph::Product::Product<P, Q, A, B>;
  using Eq = platform::Eq<T>;
  using OrdP = Ord<Ap<P, A, B>>;
  using OrdQ = Ord<Ap<Q, A, B>>;

  static Ordering compare(const T& x, const T& y) {
    const Ordering first = OrdP::compare(x.first.force(), y.first.force());
    return first != Ordering::EQ ? first : OrdQ::compare(x.second.force(), y.second.force());
  }
  static bool lt(const T& x, const T& y) {
    return decide(OrdP::compare(x.first.force(), y.first.force()), [&] { return OrdQ::lt(x.second.force(), y.second.force()); });
  }
  static bool le(const T& x, const T& y) {
    return decide(
        OrdP::compare(y.first.force(), x.first.force()), [&] { return !OrdQ::lt(y.second.force(), x.second.force()); },
        Ordering::GT);
  }
  static bool gt(const T& x, const T& y) { return lt(y, x); }
  static bool ge(const T& x, const T& y) {
    return decide(
        OrdP::compare(x.first.force(), y.first.force()), [&] { return !OrdQ::lt(x.second.force(), y.second.force()); },
        Ordering::GT);
  }
  static T max(const T& x, const T& y) { return gt(x, y) ? x : y; }
  static T min(const T& x, const T& y) { return lt(y, x) ? y : x; }

 private:
  // True when the first halves' order is `yes`, false when it is the other strict order, and
  // the second halves' answer when the first halves are equal.
  template <class OnEqual>
  static bool decide(Ordering first, OnEqual onEqual, Ordering yes = Ordering::LT) {
    return first == Ordering::EQ ? onEqual() : first == yes;
  }
};

// ---- Printing and reading: "Pair x y" ----

template <class P, class Q, class A, class B>
  requires IsShow<Ap<P, A, B>> && IsShow<Ap<Q, A, B>>
struct Show<::Data::Duomorph::Product::Product<P, Q, A, B>>
    : ShowDefaults<Show<::Data::Duomorph::Product::Product<P, Q, A, B>>, ::Data::Duomorph::Product::Product<P, Q, A, B>> {
  static void showsPrec(int d, const ::Data::Duomorph::Product::Product<P, Q, A, B>& x, std::string& out) {
    showsBinaryWith(showsPrecOf<Ap<P, A, B>>, showsPrecOf<Ap<Q, A, B>>, "Pair", d, x.first.force(), x.second.force(), out);
  }
};

template <class P, class Q, class A, class B>
  requires IsRead<Ap<P, A, B>> && IsRead<Ap<Q, A, B>>
struct Read<::Data::Duomorph::Product::Product<P, Q, A, B>>
    : ReadDefaults<Read<::Data::Duomorph::Product::Product<P, Q, A, B>>, ::Data::Duomorph::Product::Product<P, Q, A, B>> {
  static ReadPrec<::Data::Duomorph::Product::Product<P, Q, A, B>> readPrec() {
    return readData(readBinaryWith(readPrecOf<Ap<P, A, B>>(), readPrecOf<Ap<Q, A, B>>(), "Pair", build));
  }

 private:
  static ::Data::Duomorph::Product::Product<P, Q, A, B> build(Ap<P, A, B> x, Ap<Q, A, B> y) {
    return {Lazy<Ap<P, A, B>>(std::move(x)), Lazy<Ap<Q, A, B>>(std::move(y))};
  }
};

// ---- Lifted forms ----

template <class P, class Q>
  requires IsEq2<P> && IsEq2<Q>
struct Eq2<::Data::Duomorph::Product::Product_<P, Q>> {
  template <class A>
  using Eq1 = platform::Eq1<::Data::Duomorph::Product::Product_<P, Q, A>>;

  template <class F, class G, class X, class Y>
  static bool liftEq2(F f, G g, const X& x, const Y& y) {
    return Eq2<P>::liftEq2(f, g, x.first.force(), y.first.force()) && Eq2<Q>::liftEq2(f, g, x.second.force(), y.second.force());
  }
};

template <class P, class Q, class A>
  requires IsEq2<P> && IsEq2<Q> && IsEq<A>
struct Eq1<::Data::Duomorph::Product::Product_<P, Q, A>> {
  template <class F, class X, class Y>
  static bool liftEq(F eq, const X& x, const Y& y) {
    return Eq2<::Data::Duomorph::Product::Product_<P, Q>>::liftEq2(Eq<A>::eq, std::move(eq), x, y);
  }
};

template <class P, class Q>
  requires IsOrd2<P> && IsOrd2<Q>
struct Ord2<::Data::Duomorph::Product::Product_<P, Q>> {
  using Eq2 = platform::Eq2<::Data::Duomorph::Product::Product_<P, Q>>;
  template <class A>
  using Ord1 = platform::Ord1<::Data::Duomorph::Product::Product_<P, Q, A>>;

  template <class F, class G, class X, class Y>
  static Ordering liftCompare2(F f, G g, const X& x, const Y& y) {
    const Ordering first = Ord2<P>::liftCompare2(f, g, x.first.force(), y.first.force());
    return first != Ordering::EQ ? first : Ord2<Q>::liftCompare2(f, g, x.second.force(), y.second.force());
  }
};

template <class P, class Q, class A>
  requires IsOrd2<P> && IsOrd2<Q> && IsOrd<A>
struct Ord1<::Data::Duomorph::Product::Product_<P, Q, A>> {
  using Eq1 = platform::Eq1<::Data::Duomorph::Product::Product_<P, Q, A>>;

  template <class F, class X, class Y>
  static Ordering liftCompare(F cmp, const X& x, const Y& y) {
    return Ord2<::Data::Duomorph::Product::Product_<P, Q>>::liftCompare2(Ord<A>::compare, std::move(cmp), x, y);
  }
};

template <class P, class Q>
  requires IsShow2<P> && IsShow2<Q>
struct Show2<::Data::Duomorph::Product::Product_<P, Q>> : Show2Defaults<Show2<::Data::Duomorph::Product::Product_<P, Q>>> {
  template <class SP1, class SL1, class SP2, class SL2, class X>
  static void liftShowsPrec2(const SP1& sp1, const SL1& sl1, const SP2& sp2, const SL2& sl2, int d, const X& x,
                             std::string& out) {
    const auto showP = [&](int e, const auto& p, std::string& o) { Show2<P>::liftShowsPrec2(sp1, sl1, sp2, sl2, e, p, o); };
    const auto showQ = [&](int e, const auto& q, std::string& o) { Show2<Q>::liftShowsPrec2(sp1, sl1, sp2, sl2, e, q, o); };
    showsBinaryWith(showP, showQ, "Pair", d, x.first.force(), x.second.force(), out);
  }
};

template <class P, class Q, class A>
  requires IsShow2<P> && IsShow2<Q> && IsShow<A>
struct Show1<::Data::Duomorph::Product::Product_<P, Q, A>> : Show1Defaults<Show1<::Data::Duomorph::Product::Product_<P, Q, A>>> {
  template <class SP, class SL, class X>
  static void liftShowsPrec(const SP& sp, const SL& sl, int d, const X& x, std::string& out) {
    Show2<::Data::Duomorph::Product::Product_<P, Q>>::liftShowsPrec2(showsPrecOf<A>, showListOf<A>, sp, sl, d, x, out);
  }
};

template <class P, class Q>
  requires IsRead2<P> && IsRead2<Q>
struct Read2<::Data::Duomorph::Product::Product_<P, Q>> : Read2Defaults<Read2<::Data::Duomorph::Product::Product_<P, Q>>> {
  template <class A, class B>
  static ReadPrec<::Data::Duomorph::Product::Product<P, Q, A, B>> liftReadPrec2(ReadPrec<A> rp1, ReadPrec<List<A>> rl1,
                                                                                ReadPrec<B> rp2, ReadPrec<List<B>> rl2) {
    const auto build = [](Ap<P, A, B> x, Ap<Q, A, B> y) {
      return ::Data::Duomorph::Product::Product<P, Q, A, B>{Lazy<Ap<P, A, B>>(std::move(x)), Lazy<Ap<Q, A, B>>(std::move(y))};
    };
    return readData(
        readBinaryWith(Read2<P>::liftReadPrec2(rp1, rl1, rp2, rl2), Read2<Q>::liftReadPrec2(rp1, rl1, rp2, rl2), "Pair", build));
  }
};

template <class P, class Q, class A>
  requires IsRead2<P> && IsRead2<Q> && IsRead<A>
struct Read1<::Data::Duomorph::Product::Product_<P, Q, A>> : Read1Defaults<Read1<::Data::Duomorph::Product::Product_<P, Q, A>>> {
  template <class B>
  static ReadPrec<::Data::Duomorph::Product::Product<P, Q, A, B>> liftReadPrec(ReadPrec<B> rp, ReadPrec<List<B>> rl) {
    return Read2<::Data::Duomorph::Product::Product_<P, Q>>::liftReadPrec2(readPrecOf<A>(), readListPrecOf<A>(), std::move(rp),
                                                                           std::move(rl));
  }
};

}  // namespace platform

namespace Data::Duomorph::Product {

// == and /= of the Eq record (first halves first).
template <class P, class Q, class A, class B>
  requires platform::IsEq<Ap<P, A, B>> && platform::IsEq<Ap<Q, A, B>>
bool operator==(const Product<P, Q, A, B>& x, const Product<P, Q, A, B>& y) {
  return platform::Eq<Product<P, Q, A, B>>::eq(x, y);
}

}  // namespace Data::Duomorph::Product

namespace Data::Duomorph::Biapplicative {

template <class P, class Q>
  requires IsBiapplicative<P> && IsBiapplicative<Q>
struct Biapplicative<Product::Product_<P, Q>>
    : BiapplicativeDefaults<Biapplicative<Product::Product_<P, Q>>, Product::Product_<P, Q>> {
  template <class A, class B>
  static auto bipure(A a, B b) {
    return Product::detail::fromNothing<P, Q>([a, b]<class T>() { return Biapplicative<T>::bipure(a, b); });
  }
  template <class FF, class FX>
  static auto biap(const FF& ff, const FX& fx) {
    const auto op = []<class T>(const auto& fs, const auto& xs) { return Biapplicative<T>::biap(fs, xs); };
    return Product::detail::bothHalves<P, Q>(op, ff, fx);
  }
};

}  // namespace Data::Duomorph::Biapplicative

namespace Data::Duomorph::Functor {

template <class P>
struct BifunctorFunctor<Product::Product_<P>> {
  // The transformation from Product p q to Product p r of a transformation t from q to r.
  template <class T>
  static auto bifmap(T t) {
    return [t = std::move(t)]<class Q, class A, class B>(const Product::Product<P, Q, A, B>& x) {
      using NewSecond = std::decay_t<std::invoke_result_t<const T&, const platform::Ap<Q, A, B>&>>;
      return Product::Product<P, platform::Tag2Of<NewSecond>, A, B>{
          x.first, platform::Lazy<NewSecond>::defer([t, y = x.second] { return t(y.force()); })};
    };
  }
};

template <class P>
struct BifunctorComonad<Product::Product_<P>> {
  using BifunctorFunctor = Functor::BifunctorFunctor<Product::Product_<P>>;

  static auto biextract() {
    return []<class Q, class A, class B>(const Product::Product<P, Q, A, B>& x) { return x.second; };
  }
  template <class T>
  static auto biextend(T t) {
    return [t = std::move(t)]<class Q, class A, class B>(const Product::Product<P, Q, A, B>& x) {
      using NewSecond = std::decay_t<std::invoke_result_t<const T&, const Product::Product<P, Q, A, B>&>>;
      return Product::Product<P, platform::Tag2Of<NewSecond>, A, B>{
          x.first, platform::Lazy<NewSecond>::defer([t, x] { return t(x); })};
    };
  }
  static auto biduplicate() {
    return []<class Q, class A, class B>(const Product::Product<P, Q, A, B>& x) {
      return Product::Product<P, Product::Product_<P, Q>, A, B>{x.first, x};
    };
  }
};

}  // namespace Data::Duomorph::Functor
