// Consumers of values: the interface record `Contravariant<Tag>` and the consumer types
// `Predicate`, `Comparison`, `Equivalence` and `Op`.
//
// A contravariant functor consumes its parameter instead of producing it: a function from A to
// B turns a consumer of B into a consumer of A, by converting each value before it is consumed.
//
// | slot        | host      | meaning                                                           |
// |-------------|-----------|-------------------------------------------------------------------|
// | `contramap` | contramap | `contramap<A>(f, fb)`: fb, each A first turned into a B by f      |
// | `replace`   | >$        | `replace<A>(b, fb)`: fb, each A replaced by the constant b        |
//
// The consumed type A is not fixed by the arguments, so both slots take it first. A record
// derives from `ContravariantDefaults<Self>` and defines `contramap`; the default `replace`
// contramaps the function that ignores its argument and returns b. `contramap<A>(f, fb)` is
// also a free function that finds the record from fb's type.
//
// The consumer types hold a function of the platform's function type (`std::function`) and are
// callable like it:
//   Predicate<A>    `getPredicate`:  A -> bool             (tag `Predicate_`)
//   Comparison<A>   `getComparison`: A, A -> Ordering      (tag `Comparison_`)
//   Equivalence<A>  `getEquivalence`: A, A -> bool         (tag `Equivalence_`)
//   Op<R, A>        `getOp`:         A -> R                (tags `Op_<R>`, and `Op_<>` with both
//                                                           parameters open); a semigroup and a
//                                                           monoid where R is one, pointwise
// Each shares its function's representation (`Representation`, Coercion.hpp). A consumer built
// from another (by `contramap`, or the combinators of Divisible.hpp) holds it through a shared
// handle (SharedFunction.hpp), so long chains of them are cheap to copy, run as deep as memory
// allows and are freed in a loop.
//
// Records here: the four consumers; `Const_<M>` and `Proxy_` (nothing consumed: the value is
// retyped); the generic representation types that can consume (`V1_`, `U1_`, `K1_`, `Rec1_`,
// `M1_`, the sum `Sum1_` and product `Product1_` of two contravariant functors, and `Comp1_`, a
// functor outside a contravariant one); `Constant_<C>` (retyped, like `Const_`); `Compose_<F, G>`
// (F a functor, G contravariant), the functor sum `functor::Sum_<F, G>` and product
// `functor::Product_<F, G>`, the monoid `Alt_<F>`, `Backwards_<F>`, `Reverse_<F>` and
// `IdentityT_<M>` over contravariant functors, each the inner records applied to the unwrapped
// values. The monad transformers' records are in Contravariant/Transformers.hpp.
#pragma once

#include <functional>
#include <utility>

#include "platform/Monoids/Alt.hpp"
#include "platform/Functors/Backwards.hpp"
#include "platform/Reflection/Coercion.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Functors/Constant.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Functors/Product.hpp"
#include "platform/Functors/Sum.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Hkt.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Ordering.hpp"
#include "platform/Proxy.hpp"
#include "platform/Functors/Reverse.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/SharedFunction.hpp"

namespace platform {

template <class Tag>
struct Contravariant;

template <class Tag>
concept IsContravariant = requires { sizeof(Contravariant<Tag>); };

template <class Self>
struct ContravariantDefaults {
  template <class A, class B, class FB>
  static auto replace(const B& b, const FB& fb) {
    return Self::template contramap<A>([b](const A&) { return b; }, fb);
  }
};

template <class A, class F, class FB>
  requires IsContravariant<TagOf<FB>>
auto contramap(F f, const FB& fb) {
  return Contravariant<TagOf<FB>>::template contramap<A>(std::move(f), fb);
}

// ---- The consumer types ----

template <class A>
struct Predicate {
  using value_type = A;
  std::function<bool(A)> getPredicate;

  bool operator()(const A& a) const { return getPredicate(a); }
};

template <class A>
struct Comparison {
  using value_type = A;
  std::function<Ordering(A, A)> getComparison;

  Ordering operator()(const A& x, const A& y) const { return getComparison(x, y); }
};

template <class A>
struct Equivalence {
  using value_type = A;
  std::function<bool(A, A)> getEquivalence;

  bool operator()(const A& x, const A& y) const { return getEquivalence(x, y); }
};

template <class R, class A>
struct Op {
  using result_type = R;
  using value_type = A;
  std::function<R(A)> getOp;

  R operator()(const A& a) const { return getOp(a); }
};

struct Predicate_ {
  template <class A>
  using apply = Predicate<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

struct Comparison_ {
  template <class A>
  using apply = Comparison<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

struct Equivalence_ {
  template <class A>
  using apply = Equivalence<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class... Fixed>
struct Op_;

template <class R>
struct Op_<R> {
  template <class A>
  using apply = Op<R, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

// Both parameters open, in the type's order: `Ap<Op_<>, R, A>` is `Op<R, A>`, the function from A
// to R read as an arrow from R to A (composition reversed).
template <>
struct Op_<> {
  template <class R, class A>
  using apply = Op<R, A>;
  template <class FAB>
  using arg1 = typename FAB::result_type;
  template <class FAB>
  using arg2 = typename FAB::value_type;
};

template <class A>
struct TagOfImpl<Predicate<A>> {
  using type = Predicate_;
};
template <class A>
struct TagOfImpl<Comparison<A>> {
  using type = Comparison_;
};
template <class A>
struct TagOfImpl<Equivalence<A>> {
  using type = Equivalence_;
};
template <class R, class A>
struct TagOfImpl<Op<R, A>> {
  using type = Op_<R>;
};
template <class R, class A>
struct Tag2OfImpl<Op<R, A>> {
  using type = Op_<>;
};

template <class A>
struct Representation<Predicate<A>> {
  using type = std::function<bool(A)>;
};
template <class A>
struct Representation<Comparison<A>> {
  using type = std::function<Ordering(A, A)>;
};
template <class A>
struct Representation<Equivalence<A>> {
  using type = std::function<bool(A, A)>;
};
template <class R, class A>
struct Representation<Op<R, A>> {
  using type = std::function<R(A)>;
};

// Pointwise: (g <> h)(a) is g(a) <> h(a), h(a) computed only where g(a) leaves it needed.
template <class R, class A>
  requires IsSemigroup<R>
struct Semigroup<Op<R, A>> : SemigroupDefaults<Semigroup<Op<R, A>>, Op<R, A>> {
  static Op<R, A> append(const Op<R, A>& g, const Op<R, A>& h) {
    return {shareFunction([g, h](const A& a) {
      return Semigroup<R>::appendLazy(g(a), Lazy<R>::defer([h, a] { return h(a); }));
    })};
  }
};

template <class R, class A>
  requires IsMonoid<R>
struct Monoid<Op<R, A>> : MonoidDefaults<Monoid<Op<R, A>>, Op<R, A>> {
  static Op<R, A> mempty() {
    return {[](const A&) { return Monoid<R>::mempty(); }};
  }
};

// ---- Records of the consumers ----

template <>
struct Contravariant<Predicate_> : ContravariantDefaults<Contravariant<Predicate_>> {
  template <class A, class F, class B>
  static Predicate<A> contramap(F f, const Predicate<B>& p) {
    return {shareFunction([f = std::move(f), p](const A& a) { return p(f(a)); })};
  }
};

template <>
struct Contravariant<Comparison_> : ContravariantDefaults<Contravariant<Comparison_>> {
  template <class A, class F, class B>
  static Comparison<A> contramap(F f, const Comparison<B>& c) {
    return {shareFunction([f = std::move(f), c](const A& x, const A& y) { return c(f(x), f(y)); })};
  }
};

template <>
struct Contravariant<Equivalence_> : ContravariantDefaults<Contravariant<Equivalence_>> {
  template <class A, class F, class B>
  static Equivalence<A> contramap(F f, const Equivalence<B>& e) {
    return {shareFunction([f = std::move(f), e](const A& x, const A& y) { return e(f(x), f(y)); })};
  }
};

template <class R>
struct Contravariant<Op_<R>> : ContravariantDefaults<Contravariant<Op_<R>>> {
  template <class A, class F, class B>
  static Op<R, A> contramap(F f, const Op<R, B>& g) {
    return {shareFunction([f = std::move(f), g](const A& a) { return g(f(a)); })};
  }
};

// ---- Types that consume nothing: the value is only retyped, f is never called ----

template <class M>
struct Contravariant<Const_<M>> : ContravariantDefaults<Contravariant<Const_<M>>> {
  template <class A, class F, class B>
  static Const<M, A> contramap(const F&, const Const<M, B>& c) {
    return {c.getConst};
  }
};

template <class C>
struct Contravariant<Constant_<C>> : ContravariantDefaults<Contravariant<Constant_<C>>> {
  template <class A, class F, class B>
  static Constant<C, A> contramap(const F&, const Constant<C, B>& c) {
    return {c.getConstant};
  }
};

template <>
struct Contravariant<Proxy_> : ContravariantDefaults<Contravariant<Proxy_>> {
  template <class A, class F, class B>
  static Proxy<A> contramap(const F&, Proxy<B>) {
    return {};
  }
};

// ---- Generic representation types ----

template <>
struct Contravariant<V1_> : ContravariantDefaults<Contravariant<V1_>> {
  template <class A, class F, class B>
  static V1<A> contramap(const F&, const V1<B>& v) {
    return absurd<V1<A>>(v);
  }
};

template <>
struct Contravariant<U1_> : ContravariantDefaults<Contravariant<U1_>> {
  template <class A, class F, class B>
  static U1<A> contramap(const F&, U1<B>) {
    return {};
  }
};

template <class I, class C>
struct Contravariant<K1_<I, C>> : ContravariantDefaults<Contravariant<K1_<I, C>>> {
  template <class A, class F, class B>
  static K1<I, C, A> contramap(const F&, const K1<I, C, B>& k) {
    return {k.unK1};
  }
};

template <class G>
  requires IsContravariant<G>
struct Contravariant<Rec1_<G>> : ContravariantDefaults<Contravariant<Rec1_<G>>> {
  template <class A, class F, class B>
  static Rec1<G, A> contramap(F f, const Rec1<G, B>& x) {
    return {Contravariant<G>::template contramap<A>(std::move(f), x.unRec1)};
  }
};

template <class I, class Meta, class G>
  requires IsContravariant<G>
struct Contravariant<M1_<I, Meta, G>> : ContravariantDefaults<Contravariant<M1_<I, Meta, G>>> {
  template <class A, class F, class B>
  static M1<I, Meta, G, A> contramap(F f, const M1<I, Meta, G, B>& x) {
    return {Contravariant<G>::template contramap<A>(std::move(f), x.unM1)};
  }
};

template <class G, class H>
  requires IsContravariant<G> && IsContravariant<H>
struct Contravariant<Sum1_<G, H>> : ContravariantDefaults<Contravariant<Sum1_<G, H>>> {
  template <class A, class F, class B>
  static Sum1<G, H, A> contramap(F f, const Sum1<G, H, B>& x) {
    if (x.isL1()) return L1(Contravariant<G>::template contramap<A>(std::move(f), x.fromL1()));
    return R1(Contravariant<H>::template contramap<A>(std::move(f), x.fromR1()));
  }
};

template <class G, class H>
  requires IsContravariant<G> && IsContravariant<H>
struct Contravariant<Product1_<G, H>> : ContravariantDefaults<Contravariant<Product1_<G, H>>> {
  template <class A, class F, class B>
  static Product1<G, H, A> contramap(F f, const Product1<G, H, B>& x) {
    return {Contravariant<G>::template contramap<A>(f, x.left), Contravariant<H>::template contramap<A>(f, x.right)};
  }
};

// A functor of contravariant functors: each inner consumer is contramapped.
template <class G, class H>
  requires IsFunctor<G> && IsContravariant<H>
struct Contravariant<Comp1_<G, H>> : ContravariantDefaults<Contravariant<Comp1_<G, H>>> {
  template <class A, class F, class B>
  static Comp1<G, H, A> contramap(F f, const Comp1<G, H, B>& x) {
    const auto inner = [f = std::move(f)](const Ap<H, B>& hb) { return Contravariant<H>::template contramap<A>(f, hb); };
    return {Functor<G>::fmap(inner, x.unComp1)};
  }
};

// ---- Wrappers and combinators of functors ----

template <class G, class H>
  requires IsFunctor<G> && IsContravariant<H>
struct Contravariant<Compose_<G, H>> : ContravariantDefaults<Contravariant<Compose_<G, H>>> {
  template <class A, class F, class B>
  static Compose<G, H, A> contramap(F f, const Compose<G, H, B>& x) {
    const auto inner = [f = std::move(f)](const Ap<H, B>& hb) { return Contravariant<H>::template contramap<A>(f, hb); };
    return {Functor<G>::fmap(inner, x.getCompose)};
  }
};

template <class G, class H>
  requires IsContravariant<G> && IsContravariant<H>
struct Contravariant<functor::Sum_<G, H>> : ContravariantDefaults<Contravariant<functor::Sum_<G, H>>> {
  template <class A, class F, class B>
  static functor::Sum<G, H, A> contramap(F f, const functor::Sum<G, H, B>& x) {
    using Result = functor::Sum<G, H, A>;
    if (x.isInL()) return Result{typename Result::InL{Contravariant<G>::template contramap<A>(std::move(f), x.fromInL())}};
    return Result{typename Result::InR{Contravariant<H>::template contramap<A>(std::move(f), x.fromInR())}};
  }
};

template <class G, class H>
  requires IsContravariant<G> && IsContravariant<H>
struct Contravariant<functor::Product_<G, H>> : ContravariantDefaults<Contravariant<functor::Product_<G, H>>> {
  template <class A, class F, class B>
  static functor::Product<G, H, A> contramap(F f, const functor::Product<G, H, B>& x) {
    return {Contravariant<G>::template contramap<A>(f, x.first), Contravariant<H>::template contramap<A>(f, x.second)};
  }
};

template <class G>
  requires IsContravariant<G>
struct Contravariant<Alt_<G>> : ContravariantDefaults<Contravariant<Alt_<G>>> {
  template <class A, class F, class B>
  static Alt<G, A> contramap(F f, const Alt<G, B>& x) {
    return {Contravariant<G>::template contramap<A>(std::move(f), x.getAlt)};
  }
};

template <class G>
  requires IsContravariant<G>
struct Contravariant<Backwards_<G>> : ContravariantDefaults<Contravariant<Backwards_<G>>> {
  template <class A, class F, class B>
  static Backwards<G, A> contramap(F f, const Backwards<G, B>& x) {
    return {Contravariant<G>::template contramap<A>(std::move(f), x.forwards)};
  }
};

template <class G>
  requires IsContravariant<G>
struct Contravariant<Reverse_<G>> : ContravariantDefaults<Contravariant<Reverse_<G>>> {
  template <class A, class F, class B>
  static Reverse<G, A> contramap(F f, const Reverse<G, B>& x) {
    return {Contravariant<G>::template contramap<A>(std::move(f), x.getReverse)};
  }
};

template <class M>
  requires IsContravariant<M>
struct Contravariant<IdentityT_<M>> : ContravariantDefaults<Contravariant<IdentityT_<M>>> {
  template <class A, class F, class B>
  static IdentityT<M, A> contramap(F f, const IdentityT<M, B>& x) {
    return {Contravariant<M>::template contramap<A>(std::move(f), x.runIdentityT)};
  }
};

}  // namespace platform
