// Folds, traversals and effects over the generic representation types (Generic.hpp): their
// Foldable, Foldable1, Traversable, Applicative, Monad and Alternative records, each built from the
// records of the tags it wraps. The elements are the occurrences of the representation's
// parameter, in the order of the fields.
//
// | tag                        | Foldable, Traversable   | Applicative      | Monad        | Alternative        |
// |----------------------------|-------------------------|------------------|--------------|--------------------|
// | V1_                        | never called (no V1)    |                  |              |                    |
// | U1_                        | no element              | U1               | U1           | U1                 |
// | Par1_                      | the one element         | on the value     | f(x)         |                    |
// | Rec1_<F>, M1_<I, Meta, F>  | F's                     | F's              | F's          | F's                |
// | K1_<I, C>                  | no element              | C a monoid: <>   |              |                    |
// | Sum1_<F, G> (`:+:`)        | the side's              |                  |              |                    |
// | Product1_<F, G> (`:*:`)    | the left part, then the right | part by part | part by part | part by part  |
// | Comp1_<F, G> (`:.:`)       | G's inside F's          | G's inside F's   |              | F's (G applicative)|
//
// - A product's right part is folded on demand: `foldr` hands it to the left part's fold as
//   the deferred rest. Its traversal runs the left part's effects first; after a left effect
//   that decides the combination alone (`decidesAlone`: Nothing, Left), the right part is not
//   traversed, so the element function is not called on it.
// - `alt(a, b)` takes b deferred: U1 never looks at it; Rec1, M1 and Comp1 hand it on deferred
//   to the wrapped alternative; a product takes b's two parts, so it demands b at once.
// - Monad of a product binds each part with the part of the continuation's result on its side
//   (the continuation runs once per element and side).
#pragma once

#include <stdexcept>
#include <utility>

#include "platform/Interfaces/Alternative.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Folds/Traversable.hpp"

namespace platform {

// An effect that decides every combination alone (`decidesAlone`) at another result type: its
// map never calls the function, which only gives the type.
template <class T, class R, class FA>
Ap<T, R> asDecided(const FA& fa) {
  // The declared return type R is what makes the map yield an Ap<T, R>; the body exists only for
  // its type. If decidesAlone ever accepts an effect that still holds a value, the map reaches
  // this body and throws instead of inventing an R.
  const auto unreachable = [](const auto&) -> R {
    throw std::logic_error("decidesAlone: the map of a deciding effect called its function");
  };
  return Functor<T>::fmap(unreachable, fa);
}

// ---- Foldable ----

template <>
struct Foldable<V1_> : FoldableDefaults<Foldable<V1_>> {
  // The parameter x is the proof that the call cannot happen, so absurd supplies a result of
  // whatever type f would have given. No Monoid is asked for, unlike the U1 record, which has to
  // produce a real value.
  template <class F, class A>
  static ResultOf<F, A> foldMap(F, const V1<A>& x) {
    return absurd<ResultOf<F, A>>(x);
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F, Z, const V1<A>& x) {
    return absurd<Accumulator<Z>>(x);
  }
};

template <>
struct Foldable<U1_> : FoldableDefaults<Foldable<U1_>> {
  // The function is not called; its type alone selects the monoid whose mempty is returned.
  template <class F, class A>
  static ResultOf<F, A> foldMap(F, const U1<A>&) {
    return Monoid<ResultOf<F, A>>::mempty();
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F, Z z, const U1<A>&) {
    // With no element to consume it, the initial value is the whole result and must be handed back
    // evaluated. When this is the left part of a product, z is the deferred fold of the right
    // part, so this is the point where that fold is needed.
    return evaluatedInitial(std::move(z));
  }
};

template <>
struct Foldable<Par1_> : FoldableDefaults<Foldable<Par1_>> {
  template <class F, class A>
  static ResultOf<F, A> foldMap(F f, const Par1<A>& x) {
    return f(x.unPar1);
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const Par1<A>& x) {
    // The element function receives the rest deferred and decides whether to look at it. A
    // function that returns its first argument never demands z, so in a product the right part is
    // then not folded at all.
    return f(x.unPar1, deferredInitial(std::move(z)));
  }
};

template <class G>
struct Foldable<Rec1_<G>> : FoldableDefaults<Foldable<Rec1_<G>>> {
  template <class F, class A>
  static auto foldMap(F f, const Rec1<G, A>& x) {
    // The wrapper contributes no element of its own, so the result is exactly that of G's fold.
    // The return type is deduced because it is whatever G's foldMap returns.
    return Foldable<G>::foldMap(std::move(f), x.unRec1);
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const Rec1<G, A>& x) {
    // z is passed on as it came, plain or deferred, so wrapping a representation in Rec1 does not
    // make its fold any more eager.
    return Foldable<G>::foldr(std::move(f), std::move(z), x.unRec1);
  }
};

template <class I, class C>
struct Foldable<K1_<I, C>> : FoldableDefaults<Foldable<K1_<I, C>>> {
  // A constant is not an element, even when C happens to be the same type as the parameter A:
  // folding a K1<I, int, int> that holds 5 gives mempty and does not call f.
  template <class F, class A>
  static ResultOf<F, A> foldMap(F, const K1<I, C, A>&) {
    return Monoid<ResultOf<F, A>>::mempty();
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F, Z z, const K1<I, C, A>&) {
    return evaluatedInitial(std::move(z));
  }
};

template <class I, class Meta, class G>
struct Foldable<M1_<I, Meta, G>> : FoldableDefaults<Foldable<M1_<I, Meta, G>>> {
  template <class F, class A>
  static auto foldMap(F f, const M1<I, Meta, G, A>& x) {
    return Foldable<G>::foldMap(std::move(f), x.unM1);
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const M1<I, Meta, G, A>& x) {
    return Foldable<G>::foldr(std::move(f), std::move(z), x.unM1);
  }
};

template <class G, class H>
struct Foldable<Sum1_<G, H>> : FoldableDefaults<Foldable<Sum1_<G, H>>> {
  template <class F, class A>
  static auto foldMap(F f, const Sum1<G, H, A>& x) {
    // The side must be tested before it is read, since fromL1 raises an error on an R1. As the
    // return type is deduced, G's and H's foldMap must return exactly the same type for a given f.
    if (x.isL1()) return Foldable<G>::foldMap(std::move(f), x.fromL1());
    return Foldable<H>::foldMap(std::move(f), x.fromR1());
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const Sum1<G, H, A>& x) {
    if (x.isL1()) return Foldable<G>::foldr(std::move(f), std::move(z), x.fromL1());
    return Foldable<H>::foldr(std::move(f), std::move(z), x.fromR1());
  }
};

template <class G, class H>
struct Foldable<Product1_<G, H>> : FoldableDefaults<Foldable<Product1_<G, H>>> {
  template <class F, class A>
  static auto foldMap(F f, const Product1<G, H, A>& x) {
    using M = ResultOf<F, A>;
    // f is copied here because the right part still needs it. Naming M rather than using auto
    // converts the left result to the monoid's own type before it is combined.
    M left = Foldable<G>::foldMap(f, x.left);
    // The left result stays the first operand, which matters for a monoid that is not commutative:
    // with fields 1 and 2 and a function giving their text, the result is "12", not "21". Both
    // parts are folded before mappend runs, so this fold does not stop early the way foldr can.
    return Monoid<M>::mappend(left, Foldable<H>::foldMap(std::move(f), x.right));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const Product1<G, H, A>& x) {
    using B = Accumulator<Z>;
    // The deferred fold owns copies of f, z and the right part, because it may be forced after
    // this call's parameters are gone. It has to be built before f is moved into the left fold
    // below.
    Lazy<B> right = Lazy<B>::defer([f, z = deferredInitial(std::move(z)), part = x.right] {
      return Foldable<H>::foldr(f, z, part);
    });
    // The right part's fold serves as the left part's initial value. With parts 1 and 2, z = 0 and
    // a function that adds the element to the forced rest, the left part calls f(1, rest), forcing
    // rest runs f(2, 0) = 2, and the result is 3.
    return Foldable<G>::foldr(std::move(f), std::move(right), x.left);
  }
};

template <class G, class H>
struct Foldable<Comp1_<G, H>> : FoldableDefaults<Foldable<Comp1_<G, H>>> {
  template <class F, class A>
  static auto foldMap(F f, const Comp1<G, H, A>& x) {
    // Two folds are nested: each inner structure is reduced to one monoid value by H, and G
    // combines those values. The same monoid serves both levels, since the lambda returns what H's
    // foldMap returns.
    return Foldable<G>::foldMap([f = std::move(f)](const Ap<H, A>& inner) { return Foldable<H>::foldMap(f, inner); },
                                x.unComp1);
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const Comp1<G, H, A>& x) {
    using B = Accumulator<Z>;
    // The rest of the outer fold becomes the initial value of the inner one, which joins the inner
    // structures into one sequence. For [[1, 2], [3]] the fold of [1, 2] ends in the deferred fold
    // of [3], so elements are met as 1, 2, 3. An empty inner structure simply gives back the rest.
    const auto foldInner = [f = std::move(f)](const Ap<H, A>& inner, Lazy<B> rest) {
      return Foldable<H>::foldr(f, std::move(rest), inner);
    };
    return Foldable<G>::foldr(foldInner, std::move(z), x.unComp1);
  }
};

// ---- Foldable1 ----
// For the representations that hold at least one element: Par1, the wrappers of such a
// representation, either side of a sum of two, products of two (the left part, then the right)
// and compositions of two.

template <>
struct Foldable1<V1_> : Foldable1Defaults<Foldable1<V1_>, V1_> {
  // V1 qualifies without holding an element because there is no empty value of it to fail on. This
  // lets a sum with a V1 side meet the requirement on both of its sides.
  template <class F, class A>
  static ResultOf<F, A> foldMap1(F, const V1<A>& x) {
    return absurd<ResultOf<F, A>>(x);
  }
};

template <>
struct Foldable1<Par1_> : Foldable1Defaults<Foldable1<Par1_>, Par1_> {
  template <class F, class A>
  static ResultOf<F, A> foldMap1(F f, const Par1<A>& x) {
    // A single element needs no neutral value, so f's result is returned as it is and no Monoid is
    // required of it.
    return f(x.unPar1);
  }
};

template <class G>
  requires IsFoldable1<G>
struct Foldable1<Rec1_<G>> : Foldable1Defaults<Foldable1<Rec1_<G>>, Rec1_<G>> {
  template <class F, class A>
  static auto foldMap1(F f, const Rec1<G, A>& x) {
    return Foldable1<G>::foldMap1(std::move(f), x.unRec1);
  }
};

template <class I, class Meta, class G>
  requires IsFoldable1<G>
struct Foldable1<M1_<I, Meta, G>> : Foldable1Defaults<Foldable1<M1_<I, Meta, G>>, M1_<I, Meta, G>> {
  template <class F, class A>
  static auto foldMap1(F f, const M1<I, Meta, G, A>& x) {
    return Foldable1<G>::foldMap1(std::move(f), x.unM1);
  }
};

// Both sides must be non-empty representations because a value may sit on either. One side of type
// U1 or K1, which have no Foldable1 record here, rules out the whole sum.
template <class G, class H>
  requires IsFoldable1<G> && IsFoldable1<H>
struct Foldable1<Sum1_<G, H>> : Foldable1Defaults<Foldable1<Sum1_<G, H>>, Sum1_<G, H>> {
  template <class F, class A>
  static auto foldMap1(F f, const Sum1<G, H, A>& x) {
    if (x.isL1()) return Foldable1<G>::foldMap1(std::move(f), x.fromL1());
    return Foldable1<H>::foldMap1(std::move(f), x.fromR1());
  }
};

// Both parts are required to hold an element, although one would be enough to make the product
// non-empty. A constructor with a constant field next to a parameter field, K1 :*: Par1, therefore
// gets no record from here.
template <class G, class H>
  requires IsFoldable1<G> && IsFoldable1<H>
struct Foldable1<Product1_<G, H>> : Foldable1Defaults<Foldable1<Product1_<G, H>>, Product1_<G, H>> {
  template <class F, class A>
  static auto foldMap1(F f, const Product1<G, H, A>& x) {
    using M = ResultOf<F, A>;
    M left = Foldable1<G>::foldMap1(f, x.left);
    // Unlike foldMap above, the right part is folded only if the append demands it. The deferred
    // function keeps its own copies of f and the right part, and the M(...) conversion makes it
    // return the type that Lazy<M> holds.
    return platform::appendLazy(left, Lazy<M>::defer([f, right = x.right] { return M(Foldable1<H>::foldMap1(f, right)); }));
  }
};

template <class G, class H>
  requires IsFoldable1<G> && IsFoldable1<H>
struct Foldable1<Comp1_<G, H>> : Foldable1Defaults<Foldable1<Comp1_<G, H>>, Comp1_<G, H>> {
  template <class F, class A>
  static auto foldMap1(F f, const Comp1<G, H, A>& x) {
    return Foldable1<G>::foldMap1([f = std::move(f)](const Ap<H, A>& inner) { return Foldable1<H>::foldMap1(f, inner); },
                                  x.unComp1);
  }
};

// ---- Traversable ----

template <>
struct Traversable<V1_> : TraversableDefaults<Traversable<V1_>, V1_> {
  // ApTag names the effect when the caller gives it; left as void, the effect is taken from f's
  // result type. The nested calls in the records below pass their T explicitly, so that all parts
  // run in the same effect.
  template <class ApTag = void, class F, class A>
  static auto traverse(F, const V1<A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    return absurd<Ap<T, V1<Arg<T, ResultOf<F, A>>>>>(x);
  }
};

template <>
struct Traversable<U1_> : TraversableDefaults<Traversable<U1_>, U1_> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F, const U1<A>&) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    // No element means no effect: f only supplies the types, and the result is a pure U1 at the
    // new parameter type.
    return Applicative<T>::pure(U1<Arg<T, ResultOf<F, A>>>{});
  }
};

template <>
struct Traversable<Par1_> : TraversableDefaults<Traversable<Par1_>, Par1_> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const Par1<A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    using B = Arg<T, ResultOf<F, A>>;
    // f runs once, and the wrapping in Par1 happens under the effect's own map, so an effect that
    // carries no value passes through without a Par1 being built.
    return platform::Functor<T>::fmap([](const B& b) { return Par1<B>{b}; }, f(x.unPar1));
  }
};

template <class G>
struct Traversable<Rec1_<G>> : TraversableDefaults<Traversable<Rec1_<G>>, Rec1_<G>> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const Rec1<G, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    using B = Arg<T, ResultOf<F, A>>;
    // G's traversal gives the effect of a rebuilt Ap<G, B>; the map only puts the Rec1 wrapper
    // back and adds no effect.
    return platform::Functor<T>::fmap([](const Ap<G, B>& inner) { return Rec1<G, B>{inner}; },
                                      Traversable<G>::template traverse<T>(std::move(f), x.unRec1));
  }
};

template <class I, class C>
struct Traversable<K1_<I, C>> : TraversableDefaults<Traversable<K1_<I, C>>, K1_<I, C>> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F, const K1<I, C, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    // The constant has to be put into a new K1, because K1<I, C, A> and K1<I, C, B> are different
    // types even though the parameter is not stored.
    return Applicative<T>::pure(K1<I, C, Arg<T, ResultOf<F, A>>>{x.unK1});
  }
};

template <class I, class Meta, class G>
struct Traversable<M1_<I, Meta, G>> : TraversableDefaults<Traversable<M1_<I, Meta, G>>, M1_<I, Meta, G>> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const M1<I, Meta, G, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    using B = Arg<T, ResultOf<F, A>>;
    return platform::Functor<T>::fmap([](const Ap<G, B>& inner) { return M1<I, Meta, G, B>{inner}; },
                                      Traversable<G>::template traverse<T>(std::move(f), x.unM1));
  }
};

template <class G, class H>
struct Traversable<Sum1_<G, H>> : TraversableDefaults<Traversable<Sum1_<G, H>>, Sum1_<G, H>> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const Sum1<G, H, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    using B = Arg<T, ResultOf<F, A>>;
    using Result = Sum1<G, H, B>;
    if (x.isL1()) {
      // Result(...) turns the side-tagged value into the full sum inside the map. Without it the
      // two branches would be effects of a LeftInjection and of a RightInjection, and the deduced
      // return type would not agree.
      return platform::Functor<T>::fmap([](const Ap<G, B>& l) { return Result(L1(l)); },
                                        Traversable<G>::template traverse<T>(std::move(f), x.fromL1()));
    }
    return platform::Functor<T>::fmap([](const Ap<H, B>& r) { return Result(R1(r)); },
                                      Traversable<H>::template traverse<T>(std::move(f), x.fromR1()));
  }
};

template <class G, class H>
struct Traversable<Product1_<G, H>> : TraversableDefaults<Traversable<Product1_<G, H>>, Product1_<G, H>> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const Product1<G, H, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    using B = Arg<T, ResultOf<F, A>>;
    using Result = Product1<G, H, B>;
    auto left = Traversable<G>::template traverse<T>(f, x.left);
    // This test has to stand before the liftA2 call, whose arguments are evaluated first and would
    // already have called f on the right part. If the left part gives Nothing, that Nothing is
    // returned at the product's type.
    if (platform::decidesAlone<T>(left)) return asDecided<T, Result>(left);
    const auto product = [](const Ap<G, B>& l, const Ap<H, B>& r) { return Result{l, r}; };
    // The explicit Ap<T, Result> gives this return the same type as the early one above, which the
    // deduced return type needs.
    return Ap<T, Result>(
        Applicative<T>::liftA2(product, left, Traversable<H>::template traverse<T>(std::move(f), x.right)));
  }
};

template <class G, class H>
struct Traversable<Comp1_<G, H>> : TraversableDefaults<Traversable<Comp1_<G, H>>, Comp1_<G, H>> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const Comp1<G, H, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    using B = Arg<T, ResultOf<F, A>>;
    // For one inner structure this gives the effect of a rebuilt Ap<H, B>. G's traversal then
    // treats that whole structure as its element, so the two levels share a single effect T and
    // only the Comp1 wrapper remains to be put back.
    const auto inner = [f = std::move(f)](const Ap<H, A>& part) {
      return Traversable<H>::template traverse<T>(f, part);
    };
    return platform::Functor<T>::fmap([](const Ap<G, Ap<H, B>>& outer) { return Comp1<G, H, B>{outer}; },
                                      Traversable<G>::template traverse<T>(inner, x.unComp1));
  }
};

// ---- Applicative ----

template <>
struct Applicative<U1_> : ApplicativeDefaults<Applicative<U1_>, U1_> {
  template <class A>
  static U1<A> pure(const A&) {
    return {};
  }
  // U1 has a single value, so there is nothing to combine; f is taken only to name the result's
  // parameter type and is not called.
  template <class F, class A, class B>
  static U1<ResultOf<F, A, B>> liftA2(F, const U1<A>&, const U1<B>&) {
    return {};
  }
};

template <>
struct Applicative<Par1_> : ApplicativeDefaults<Applicative<Par1_>, Par1_> {
  template <class A>
  static Par1<A> pure(A a) {
    return {std::move(a)};
  }
  template <class F, class A, class B>
  static Par1<ResultOf<F, A, B>> liftA2(F f, const Par1<A>& a, const Par1<B>& b) {
    return {f(a.unPar1, b.unPar1)};
  }
};

template <class G>
struct Applicative<Rec1_<G>> : ApplicativeDefaults<Applicative<Rec1_<G>>, Rec1_<G>> {
  template <class A>
  static Rec1<G, A> pure(A a) {
    return {Applicative<G>::pure(std::move(a))};
  }
  template <class F, class A, class B>
  static Rec1<G, ResultOf<F, A, B>> liftA2(F f, const Rec1<G, A>& a, const Rec1<G, B>& b) {
    return {Applicative<G>::liftA2(std::move(f), a.unRec1, b.unRec1)};
  }
};

// The monoid is needed by both operations: pure has no constant to store and uses mempty, and
// liftA2 has two constants and must make one of them.
template <class I, class C>
  requires IsMonoid<C>
struct Applicative<K1_<I, C>> : ApplicativeDefaults<Applicative<K1_<I, C>>, K1_<I, C>> {
  template <class A>
  static K1<I, C, A> pure(const A&) {
    return {Monoid<C>::mempty()};
  }
  template <class F, class A, class B>
  static K1<I, C, ResultOf<F, A, B>> liftA2(F, const K1<I, C, A>& a, const K1<I, C, B>& b) {
    // The constants are joined in argument order while f is ignored: constants "ab" and "cd" give
    // "abcd", whatever f would do with the parameters.
    return {Monoid<C>::mappend(a.unK1, b.unK1)};
  }
};

template <class I, class Meta, class G>
struct Applicative<M1_<I, Meta, G>> : ApplicativeDefaults<Applicative<M1_<I, Meta, G>>, M1_<I, Meta, G>> {
  template <class A>
  static M1<I, Meta, G, A> pure(A a) {
    return {Applicative<G>::pure(std::move(a))};
  }
  template <class F, class A, class B>
  static M1<I, Meta, G, ResultOf<F, A, B>> liftA2(F f, const M1<I, Meta, G, A>& a, const M1<I, Meta, G, B>& b) {
    return {Applicative<G>::liftA2(std::move(f), a.unM1, b.unM1)};
  }
};

template <class G, class H>
struct Applicative<Product1_<G, H>> : ApplicativeDefaults<Applicative<Product1_<G, H>>, Product1_<G, H>> {
  // The value is taken by reference and not moved, because both parts need it.
  template <class A>
  static Product1<G, H, A> pure(const A& a) {
    return {Applicative<G>::pure(a), Applicative<H>::pure(a)};
  }
  template <class F, class A, class B>
  static Product1<G, H, ResultOf<F, A, B>> liftA2(F f, const Product1<G, H, A>& a, const Product1<G, H, B>& b) {
    // Parts are combined side by side, never across: with Par1 on both sides, (1, 2) and (10, 20)
    // under addition give (11, 22). f is copied into the first call because the second still uses
    // it.
    return {Applicative<G>::liftA2(f, a.left, b.left), Applicative<H>::liftA2(f, a.right, b.right)};
  }
};

template <class G, class H>
struct Applicative<Comp1_<G, H>> : ApplicativeDefaults<Applicative<Comp1_<G, H>>, Comp1_<G, H>> {
  template <class A>
  static Comp1<G, H, A> pure(A a) {
    return {Applicative<G>::pure(Applicative<H>::pure(std::move(a)))};
  }
  template <class F, class A, class B>
  static Comp1<G, H, ResultOf<F, A, B>> liftA2(F f, const Comp1<G, H, A>& a, const Comp1<G, H, B>& b) {
    // G's liftA2 pairs up inner structures, and this function combines one such pair with H's
    // liftA2. f itself is called only at the inner level, on the elements.
    const auto inner = [f = std::move(f)](const Ap<H, A>& x, const Ap<H, B>& y) {
      return Applicative<H>::liftA2(f, x, y);
    };
    return {Applicative<G>::liftA2(inner, a.unComp1, b.unComp1)};
  }
};

// ---- Monad ----

template <>
struct Monad<U1_> : MonadDefaults<Monad<U1_>, U1_> {
  // The continuation is not run, as there is no element to give it. Its result type must be a U1,
  // which the empty braces then build.
  template <class A, class F>
  static ResultOf<F, A> bind(const U1<A>&, F) {
    return {};
  }
};

template <>
struct Monad<Par1_> : MonadDefaults<Monad<Par1_>, Par1_> {
  template <class A, class F>
  static ResultOf<F, A> bind(const Par1<A>& x, F f) {
    // This is the one bind here that calls the continuation directly instead of through a wrapped
    // monad, so a chain of nested binds deepens the stack at this call; withStackRoom is put
    // around it for that reason.
    return withStackRoom([&] { return f(x.unPar1); });
  }
};

template <class G>
struct Monad<Rec1_<G>> : MonadDefaults<Monad<Rec1_<G>>, Rec1_<G>> {
  template <class A, class F>
  static ResultOf<F, A> bind(const Rec1<G, A>& x, F f) {
    // The continuation returns a wrapped Rec1, while G's bind expects a plain Ap<G, B>, so the
    // lambda unwraps each result and the outer braces wrap the final one. The lambda returns by
    // value, so nothing refers into the temporary that f(a) made.
    return {Monad<G>::bind(x.unRec1, [f = std::move(f)](const A& a) { return f(a).unRec1; })};
  }
};

template <class I, class Meta, class G>
struct Monad<M1_<I, Meta, G>> : MonadDefaults<Monad<M1_<I, Meta, G>>, M1_<I, Meta, G>> {
  template <class A, class F>
  static ResultOf<F, A> bind(const M1<I, Meta, G, A>& x, F f) {
    return {Monad<G>::bind(x.unM1, [f = std::move(f)](const A& a) { return f(a).unM1; })};
  }
};

template <class G, class H>
struct Monad<Product1_<G, H>> : MonadDefaults<Monad<Product1_<G, H>>, Product1_<G, H>> {
  template <class A, class F>
  static ResultOf<F, A> bind(const Product1<G, H, A>& x, F f) {
    // Each side keeps only its own half of what the continuation returns. With Par1 parts (1, 2)
    // and f(a) = (a + 10, a * 10), the left is f(1).left = 11 and the right is f(2).right = 20;
    // f(1).right and f(2).left are dropped. Effects inside f happen for both runs.
    return {Monad<G>::bind(x.left, [f](const A& a) { return f(a).left; }),
            Monad<H>::bind(x.right, [f](const A& a) { return f(a).right; })};
  }
};

// ---- Alternative ----

template <>
struct Alternative<U1_> {
  using Applicative = platform::Applicative<U1_>;
  template <class A>
  static U1<A> empty() {
    return {};
  }
  template <class A>
  static U1<A> alt(const U1<A>&, const Lazy<U1<A>>&) {
    return {};
  }
};

template <class G>
struct Alternative<Rec1_<G>> {
  using Applicative = platform::Applicative<Rec1_<G>>;
  template <class A>
  static Rec1<G, A> empty() {
    return {Alternative<G>::template empty<A>()};
  }
  template <class A>
  static Rec1<G, A> alt(const Rec1<G, A>& a, const Lazy<Rec1<G, A>>& b) {
    // Unwrapping b is deferred in turn, so b is forced only if G's alternative asks for its second
    // argument. The Lazy is captured by value because the new deferred value may outlive the
    // reference b.
    return {Alternative<G>::alt(a.unRec1, Lazy<Ap<G, A>>::defer([b] { return b.force().unRec1; }))};
  }
};

template <class I, class Meta, class G>
struct Alternative<M1_<I, Meta, G>> {
  using Applicative = platform::Applicative<M1_<I, Meta, G>>;
  template <class A>
  static M1<I, Meta, G, A> empty() {
    return {Alternative<G>::template empty<A>()};
  }
  template <class A>
  static M1<I, Meta, G, A> alt(const M1<I, Meta, G, A>& a, const Lazy<M1<I, Meta, G, A>>& b) {
    return {Alternative<G>::alt(a.unM1, Lazy<Ap<G, A>>::defer([b] { return b.force().unM1; }))};
  }
};

template <class G, class H>
struct Alternative<Product1_<G, H>> {
  using Applicative = platform::Applicative<Product1_<G, H>>;
  template <class A>
  static Product1<G, H, A> empty() {
    return {Alternative<G>::template empty<A>(), Alternative<H>::template empty<A>()};
  }
  template <class A>
  static Product1<G, H, A> alt(const Product1<G, H, A>& a, const Lazy<Product1<G, H, A>>& b) {
    // Both parts of b are needed to build the two calls, so it is forced once and the parts are
    // passed as values already at hand. With Maybe on both sides, (Nothing, Just 1) and (Just 2,
    // Just 3) give (Just 2, Just 1): the choice is made separately for each part.
    const Product1<G, H, A>& second = b.force();
    return {Alternative<G>::alt(a.left, Lazy<Ap<G, A>>(second.left)),
            Alternative<H>::alt(a.right, Lazy<Ap<H, A>>(second.right))};
  }
};

// Only G has to offer a choice. H needs to be applicative because the Applicative record named
// inside is built from both G's and H's.
template <class G, class H>
  requires IsApplicative<H>
struct Alternative<Comp1_<G, H>> {
  using Applicative = platform::Applicative<Comp1_<G, H>>;
  template <class A>
  static Comp1<G, H, A> empty() {
    // The element type handed to G is the inner structure Ap<H, A>, so this is G's own empty and
    // no inner value is made.
    return {Alternative<G>::template empty<Ap<H, A>>()};
  }
  template <class A>
  static Comp1<G, H, A> alt(const Comp1<G, H, A>& a, const Lazy<Comp1<G, H, A>>& b) {
    // The choice looks at the outer layer alone. With Maybe for both, Just Nothing against Just
    // (Just 1) gives Just Nothing, since the outer value is present and the inner one is not
    // examined.
    return {Alternative<G>::alt(a.unComp1, Lazy<Ap<G, Ap<H, A>>>::defer([b] { return b.force().unComp1; }))};
  }
};

}  // namespace platform
