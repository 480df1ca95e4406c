// Combining consumers: the interface records `Divisible<Tag>` and `Decidable<Tag>`.
//
// A divisible consumer of A can be made of a consumer of B and one of C, given a way to split
// every A into a B and a C; a decidable one, given a way to classify every A as either a B or a
// C. The units are the consumer that accepts anything (`conquer`) and the consumer of a type
// without values (`lose`).
//
// `Divisible<Tag>`. Superclass: `Contravariant` (`Contravariant<Tag>`). Slots, in order:
//
// | slot      | host    | meaning                                                                |
// |-----------|---------|------------------------------------------------------------------------|
// | `divide`  | divide  | `divide<A>(split, fb, fc)`: split each A into (B, C), B to fb, C to fc  |
// | `conquer` | conquer | `conquer<A>()`: the consumer that accepts every A alike                 |
//
// `Decidable<Tag>`. Superclass: `Divisible` (`Divisible<Tag>`). Slots, in order:
//
// | slot     | host   | meaning                                                                   |
// |----------|--------|---------------------------------------------------------------------------|
// | `lose`   | lose   | `lose<A>(f)`: the consumer of an A that f proves cannot exist (f: A -> Void) |
// | `choose` | choose | `choose<A>(choice, fb, fc)`: a Left b goes to fb, a Right c to fc          |
//
// The consumed type A is not fixed by the arguments, so every slot takes it first. The free
// `divide<A>(split, fb, fc)` and `choose<A>(choice, fb, fc)` find the record from fb's type.
//
// Records, with what each calls (a consumer never calls more than it needs):
// - `Predicate_`: `divide` accepts when both halves are accepted, the second half tested only
//   when the first is; `conquer` accepts everything; `choose` tests the chosen side only.
// - `Comparison_`: `divide` is the lexicographic order: both values are split (the first
//   first), the first halves compared, and the second halves only on EQ; `conquer` says EQ;
//   `choose` classifies both values (the first first), compares two Lefts with fb and two
//   Rights with fc, and orders every Left before every Right without calling either.
// - `Equivalence_`: `divide` holds when both halves are equivalent, the second pair compared only
//   when the first pair is; `conquer` always holds; `choose` classifies both values and says
//   false for a Left against a Right.
// - `Op_<R>` over a monoid R: `divide` gives fb(b) <> fc(c) (fc(c) computed only where R's `<>`
//   needs it); `conquer` gives `mempty`; `choose` calls the chosen side only.
// - `Const_<M>` over a monoid M (Divisible only: there is no Const of a type without values):
//   `divide` combines the constants with `<>`, the first on the left; `conquer` is `mempty`;
//   split is never called.
// - `Proxy_`: every slot gives Proxy and calls nothing.
// `lose` of a consumer that holds a function calls f on the (first) value it is given, and f
// cannot return; no consumer calls it before it is used.
#pragma once

#include <utility>

#include "platform/Functors/Const.hpp"
#include "platform/Contravariant/Contravariant.hpp"
#include "platform/Either.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Ordering.hpp"
#include "platform/Proxy.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/SharedFunction.hpp"
#include "platform/Void.hpp"

namespace platform {

template <class Tag>
struct Divisible;
template <class Tag>
struct Decidable;

template <class Tag>
concept IsDivisible = requires { sizeof(Divisible<Tag>); };
template <class Tag>
concept IsDecidable = requires { sizeof(Decidable<Tag>); };

template <class A, class Split, class FB, class FC>
  requires IsDivisible<TagOf<FB>>
auto divide(Split split, const FB& fb, const FC& fc) {
  return Divisible<TagOf<FB>>::template divide<A>(std::move(split), fb, fc);
}

template <class A, class Choice, class FB, class FC>
  requires IsDecidable<TagOf<FB>>
auto choose(Choice choice, const FB& fb, const FC& fc) {
  return Decidable<TagOf<FB>>::template choose<A>(std::move(choice), fb, fc);
}

// ---- Predicates ----

template <>
struct Divisible<Predicate_> {
  using Contravariant = platform::Contravariant<Predicate_>;

  template <class A, class Split, class B, class C>
  static Predicate<A> divide(Split split, const Predicate<B>& p, const Predicate<C>& q) {
    return {shareFunction([split = std::move(split), p, q](const A& a) {
      const auto [b, c] = split(a);
      return p(b) && q(c);
    })};
  }
  template <class A>
  static Predicate<A> conquer() {
    return {[](const A&) { return true; }};
  }
};

template <>
struct Decidable<Predicate_> {
  using Divisible = platform::Divisible<Predicate_>;

  template <class A, class F>
  static Predicate<A> lose(F f) {
    return {[f = std::move(f)](const A& a) { return absurd<bool>(f(a)); }};
  }
  template <class A, class Choice, class B, class C>
  static Predicate<A> choose(Choice choice, const Predicate<B>& p, const Predicate<C>& q) {
    return {shareFunction([choice = std::move(choice), p, q](const A& a) {
      const auto e = choice(a);
      return e.isLeft() ? p(e.fromLeft()) : q(e.fromRight());
    })};
  }
};

// ---- Comparisons ----

template <>
struct Divisible<Comparison_> {
  using Contravariant = platform::Contravariant<Comparison_>;

  template <class A, class Split, class B, class C>
  static Comparison<A> divide(Split split, const Comparison<B>& g, const Comparison<C>& h) {
    return {shareFunction([split = std::move(split), g, h](const A& x, const A& y) {
      const auto [bx, cx] = split(x);
      const auto [by, cy] = split(y);
      const Ordering first = g(bx, by);
      return first == Ordering::EQ ? h(cx, cy) : first;
    })};
  }
  template <class A>
  static Comparison<A> conquer() {
    return {[](const A&, const A&) { return Ordering::EQ; }};
  }
};

template <>
struct Decidable<Comparison_> {
  using Divisible = platform::Divisible<Comparison_>;

  template <class A, class F>
  static Comparison<A> lose(F f) {
    return {[f = std::move(f)](const A& x, const A&) { return absurd<Ordering>(f(x)); }};
  }
  template <class A, class Choice, class B, class C>
  static Comparison<A> choose(Choice choice, const Comparison<B>& g, const Comparison<C>& h) {
    return {shareFunction([choice = std::move(choice), g, h](const A& x, const A& y) {
      const auto ex = choice(x);
      const auto ey = choice(y);
      if (ex.isLeft()) return ey.isLeft() ? g(ex.fromLeft(), ey.fromLeft()) : Ordering::LT;
      return ey.isLeft() ? Ordering::GT : h(ex.fromRight(), ey.fromRight());
    })};
  }
};

// ---- Equivalences ----

template <>
struct Divisible<Equivalence_> {
  using Contravariant = platform::Contravariant<Equivalence_>;

  template <class A, class Split, class B, class C>
  static Equivalence<A> divide(Split split, const Equivalence<B>& g, const Equivalence<C>& h) {
    return {shareFunction([split = std::move(split), g, h](const A& x, const A& y) {
      const auto [bx, cx] = split(x);
      const auto [by, cy] = split(y);
      return g(bx, by) && h(cx, cy);
    })};
  }
  template <class A>
  static Equivalence<A> conquer() {
    return {[](const A&, const A&) { return true; }};
  }
};

template <>
struct Decidable<Equivalence_> {
  using Divisible = platform::Divisible<Equivalence_>;

  template <class A, class F>
  static Equivalence<A> lose(F f) {
    return {[f = std::move(f)](const A& x, const A&) { return absurd<bool>(f(x)); }};
  }
  template <class A, class Choice, class B, class C>
  static Equivalence<A> choose(Choice choice, const Equivalence<B>& g, const Equivalence<C>& h) {
    return {shareFunction([choice = std::move(choice), g, h](const A& x, const A& y) {
      const auto ex = choice(x);
      const auto ey = choice(y);
      if (ex.isLeft() != ey.isLeft()) return false;
      return ex.isLeft() ? g(ex.fromLeft(), ey.fromLeft()) : h(ex.fromRight(), ey.fromRight());
    })};
  }
};

// ---- Functions into a monoid ----

template <class R>
  requires IsMonoid<R>
struct Divisible<Op_<R>> {
  using Contravariant = platform::Contravariant<Op_<R>>;

  template <class A, class Split, class B, class C>
  static Op<R, A> divide(Split split, const Op<R, B>& g, const Op<R, C>& h) {
    return {shareFunction([split = std::move(split), g, h](const A& a) {
      const std::pair<B, C> parts = split(a);
      return Semigroup<R>::appendLazy(g(parts.first), Lazy<R>::defer([h, c = parts.second] { return h(c); }));
    })};
  }
  template <class A>
  static Op<R, A> conquer() {
    return Monoid<Op<R, A>>::mempty();
  }
};

template <class R>
  requires IsMonoid<R>
struct Decidable<Op_<R>> {
  using Divisible = platform::Divisible<Op_<R>>;

  template <class A, class F>
  static Op<R, A> lose(F f) {
    return {[f = std::move(f)](const A& a) { return absurd<R>(f(a)); }};
  }
  template <class A, class Choice, class B, class C>
  static Op<R, A> choose(Choice choice, const Op<R, B>& g, const Op<R, C>& h) {
    return {shareFunction([choice = std::move(choice), g, h](const A& a) {
      const auto e = choice(a);
      return e.isLeft() ? g(e.fromLeft()) : h(e.fromRight());
    })};
  }
};

// ---- Types that consume nothing ----

template <class M>
  requires IsMonoid<M>
struct Divisible<Const_<M>> {
  using Contravariant = platform::Contravariant<Const_<M>>;

  template <class A, class Split, class B, class C>
  static Const<M, A> divide(const Split&, const Const<M, B>& x, const Const<M, C>& y) {
    return {Monoid<M>::mappend(x.getConst, y.getConst)};
  }
  template <class A>
  static Const<M, A> conquer() {
    return {Monoid<M>::mempty()};
  }
};

template <>
struct Divisible<Proxy_> {
  using Contravariant = platform::Contravariant<Proxy_>;

  template <class A, class Split, class B, class C>
  static Proxy<A> divide(const Split&, Proxy<B>, Proxy<C>) {
    return {};
  }
  template <class A>
  static Proxy<A> conquer() {
    return {};
  }
};

template <>
struct Decidable<Proxy_> {
  using Divisible = platform::Divisible<Proxy_>;

  template <class A, class F>
  static Proxy<A> lose(const F&) {
    return {};
  }
  template <class A, class Choice, class B, class C>
  static Proxy<A> choose(const Choice&, Proxy<B>, Proxy<C>) {
    return {};
  }
};

}  // namespace platform
