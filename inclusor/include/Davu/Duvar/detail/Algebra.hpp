// The algebraic records of `These`: Semigroup; Functor, Foldable, Traversable, Applicative and
// Monad of `These_<A>`; Bifunctor, Bifoldable, Bifoldable1, Bitraversable, Swap and Assoc of
// `These_<>` (see Davu/Duvar.hpp).
#pragma once

#include "Davu/Duvar.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Assoc.hpp"
#include "platform/Folds/Bifoldable.hpp"
#include "platform/Folds/Bifoldable1.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Folds/Bitraversable.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Interfaces/Swap.hpp"
#include "platform/Folds/Traversable.hpp"

namespace platform {

// Requires a semigroup on both sides, since either side may have to be combined. The result has a
// part on a side if x or y has one there, so `append(This a, That b)` calls neither inner `append`
// and gives `These a b`, while `append(This a1, These a2 b)` gives `These (a1 <> a2) b`.
template <class A, class B>
  requires IsSemigroup<A> && IsSemigroup<B>
struct Semigroup<Davu::Duvar::These<A, B>>
    : SemigroupDefaults<Semigroup<Davu::Duvar::These<A, B>>, Davu::Duvar::These<A, B>> {
  using T = Davu::Duvar::These<A, B>;

  // A part on one side only passes through; two parts of one side combine, x's first.
  static T append(const T& x, const T& y) {
    // Index 0 is a This, 1 a That and 2 a These, so "not 1" means a here part is present and "not
    // 0" a there part.
    const bool here = x.index() != 1 || y.index() != 1;
    const bool there = x.index() != 0 || y.index() != 0;
    // With no there part in either operand both are This, so both here parts exist and are
    // combined.
    if (!there) return T::this_(combine<A>(x, y, [](const T& t) -> const A& { return t.here(); }, 1));
    if (!here) return T::that(combine<B>(x, y, [](const T& t) -> const B& { return t.there(); }, 0));
    // The here parts are combined in a statement of their own, because the order in which
    // constructor arguments are evaluated is not fixed. This way their `append` runs before that
    // of the there parts.
    A left = combine<A>(x, y, [](const T& t) -> const A& { return t.here(); }, 1);
    return T(std::move(left), combine<B>(x, y, [](const T& t) -> const B& { return t.there(); }, 0));
  }

  // x1 <> (x2 <> (… <> xn)), nested to the right, combined in a loop from the last element.
  static T sconcat(const NonEmpty<T>& xs) {
    // Pointers into `xs` let the loop walk backwards without copying the elements; they are used
    // only while `xs` is alive.
    std::vector<const T*> elements{&xs.head};
    for (const T& x : xs.tail) elements.push_back(&x);
    T result = *elements.back();
    // The loop starts at the last element but one. For x1, x2, x3 it computes `append(x2, x3)`,
    // then `append(x1, …)` of that; for a single element the body does not run and the copy of the
    // head is returned.
    for (std::size_t i = elements.size() - 1; i-- > 0;) result = append(*elements[i], result);
    return result;
  }

 private:
  // The part `part` of x, y or both combined; `absent` is the index of the constructor without it.
  template <class P, class Part>
  static P combine(const T& x, const T& y, Part part, std::size_t absent) {
    // At least one operand must hold the part: if both lacked it, this line would read a part that
    // y does not have. `append` ensures this with its `here` and `there` tests.
    if (x.index() == absent) return part(y);
    if (y.index() == absent) return part(x);
    return Semigroup<P>::append(part(x), part(y));
  }
};

// The here type is fixed, so only the there part is mapped. A This is rebuilt even though f is not
// called, because the result is a different type when f changes B.
template <class A>
struct Functor<Davu::Duvar::These_<A>> : FunctorDefaults<Functor<Davu::Duvar::These_<A>>> {
  template <class F, class B>
  static Davu::Duvar::These<A, ResultOf<F, B>> fmap(F f, const Davu::Duvar::These<A, B>& t) {
    using Result = Davu::Duvar::These<A, ResultOf<F, B>>;
    switch (t.index()) {
      case 0: return Result::this_(t.here());
      case 1: return Result::that(f(t.there()));
      default: return Result(t.here(), f(t.there()));
    }
  }
};

// A container of at most one element, the there part; the here part is not passed to the folding
// functions.
template <class A>
struct Foldable<Davu::Duvar::These_<A>> : FoldableDefaults<Foldable<Davu::Duvar::These_<A>>> {
  template <class F, class B>
  static auto foldMap(F f, const Davu::Duvar::These<A, B>& t) {
    using M = ResultOf<F, B>;
    if (t.index() == 0) return Monoid<M>::mempty();
    // Combining with `mempty` on the right is the one-element case of a right fold. Both returns
    // must have the same type, as the return type is deduced.
    return Monoid<M>::mappend(f(t.there()), Monoid<M>::mempty());
  }
  template <class F, class Z, class B>
  static Accumulator<Z> foldr(F f, Z z, const Davu::Duvar::These<A, B>& t) {
    // With no element to fold the result is the starting value itself. Otherwise f receives it in
    // deferred form as its second argument.
    if (t.index() == 0) return evaluatedInitial(std::move(z));
    return f(t.there(), deferredInitial(std::move(z)));
  }
};

template <class A>
struct Traversable<Davu::Duvar::These_<A>>
    : TraversableDefaults<Traversable<Davu::Duvar::These_<A>>, Davu::Duvar::These_<A>> {
  // The applicative is chosen from types alone, so a This can be wrapped with `pure` although f is
  // not called and no effect value exists.
  template <class ApTag = void, class F, class B>
  static auto traverse(F f, const Davu::Duvar::These<A, B>& t) {
    using FC = ResultOf<F, B>;
    using T = GivenOrTagOf<ApTag, FC>;
    using Result = Davu::Duvar::These<A, Arg<T, FC>>;
    switch (t.index()) {
      case 0: return Applicative<T>::pure(Result::this_(t.here()));
      case 1: return Functor<T>::fmap([](const auto& c) { return Result::that(c); }, f(t.there()));
      // The here part is copied into the closure, so the closure does not depend on t still
      // existing when it is run.
      default: return Functor<T>::fmap([a = t.here()](const auto& c) { return Result(a, c); }, f(t.there()));
    }
  }
};

// A semigroup on A is needed because two operands that both carry a here part must merge them into
// one. The there parts are the values that functions are applied to.
template <class A>
  requires IsSemigroup<A>
struct Applicative<Davu::Duvar::These_<A>>
    : ApplicativeDefaults<Applicative<Davu::Duvar::These_<A>>, Davu::Duvar::These_<A>> {
  // A That has no here part, so combining it with another operand in `liftA2` leaves that
  // operand's here part as it was.
  template <class B>
  static Davu::Duvar::These<A, B> pure(B b) {
    return Davu::Duvar::These<A, B>::that(std::move(b));
  }

  // A This decides alone: it is the result, whatever the second operand is.
  template <class B>
  static bool decidesAlone(const Davu::Duvar::These<A, B>& t) {
    return t.index() == 0;
  }

  // Here parts accumulate from left to right, and f is called only when both operands have a there
  // part. For example, `These a1 x` with `These a2 y` gives `These (a1 <> a2) f(x, y)`, but with
  // `This a2` it gives `This (a1 <> a2)` and x is dropped.
  template <class F, class X, class Y>
  static Davu::Duvar::These<A, ResultOf<F, X, Y>> liftA2(F f, const Davu::Duvar::These<A, X>& tx,
                                                          const Davu::Duvar::These<A, Y>& ty) {
    using Result = Davu::Duvar::These<A, ResultOf<F, X, Y>>;
    if (tx.index() == 0) return Result::this_(tx.here());
    if (tx.index() == 1) {
      switch (ty.index()) {
        case 0: return Result::this_(ty.here());
        case 1: return Result::that(f(tx.there(), ty.there()));
        default: return Result(ty.here(), f(tx.there(), ty.there()));
      }
    }
    switch (ty.index()) {
      case 0: return Result::this_(Semigroup<A>::append(tx.here(), ty.here()));
      case 1: return Result(tx.here(), f(tx.there(), ty.there()));
      default: {
        // Computed before the call of f, which keeps the order fixed; as two constructor arguments
        // they could run in either order.
        A here = Semigroup<A>::append(tx.here(), ty.here());
        return Result(std::move(here), f(tx.there(), ty.there()));
      }
    }
  }

  // `ty` is forced only after tx is known not to be a This, so the work behind the second operand
  // is skipped when it cannot affect the result. When it is forced, the result is that of
  // `liftA2`.
  template <class F, class X, class Y>
  static Davu::Duvar::These<A, ResultOf<F, X, Y>> liftA2Lazy(F f, const Davu::Duvar::These<A, X>& tx,
                                                              const Lazy<Davu::Duvar::These<A, Y>>& ty) {
    if (tx.index() == 0) return Davu::Duvar::These<A, ResultOf<F, X, Y>>::this_(tx.here());
    return liftA2(std::move(f), tx, ty.force());
  }

  // The function operand comes first, so its here part stands to the left of the argument's.
  template <class FF, class X>
  static auto ap(const FF& tf, const Davu::Duvar::These<A, X>& tx) {
    return liftA2([](const auto& g, const X& x) { return g(x); }, tf, tx);
  }
};

// Here parts combine as in `liftA2`: `These a1 b` with a k that returns `These a2 c` gives `These
// (a1 <> a2) c`. The result of k must have the same here type A.
template <class A>
  requires IsSemigroup<A>
struct Monad<Davu::Duvar::These_<A>> : MonadDefaults<Monad<Davu::Duvar::These_<A>>, Davu::Duvar::These_<A>> {
  // A This is the result (k is not called); a These puts its left part before k's.
  template <class B, class K>
  static ResultOf<K, B> bind(const Davu::Duvar::These<A, B>& t, K k) {
    using Result = ResultOf<K, B>;
    if (t.index() == 0) return Result::this_(t.here());
    Result next = withStackRoom([&] { return k(t.there()); });
    // A That adds no here part, so the result of k is passed on unchanged.
    if (t.index() == 1) return next;
    switch (next.index()) {
      // k returned a This, so there is no there part to keep, but the here part of t still goes in
      // front.
      case 0: return Result::this_(Semigroup<A>::append(t.here(), next.here()));
      case 1: return Result(t.here(), next.there());
      default: return Result(Semigroup<A>::append(t.here(), next.here()), next.there());
    }
  }
};

template <>
struct Bifunctor<Davu::Duvar::These_<>> {
  template <class F, class G, class A, class B>
  static Davu::Duvar::These<ResultOf<F, A>, ResultOf<G, B>> bimap(F f, G g, const Davu::Duvar::These<A, B>& t) {
    using Result = Davu::Duvar::These<ResultOf<F, A>, ResultOf<G, B>>;
    switch (t.index()) {
      case 0: return Result::this_(f(t.here()));
      case 1: return Result::that(g(t.there()));
      default: {
        // f runs before g; the local fixes that order, which constructor arguments would not.
        auto here = f(t.here());
        return Result(std::move(here), g(t.there()));
      }
    }
  }
  template <class F, class A, class B>
  static Davu::Duvar::These<ResultOf<F, A>, B> first(F f, const Davu::Duvar::These<A, B>& t) {
    using Result = Davu::Duvar::These<ResultOf<F, A>, B>;
    switch (t.index()) {
      case 0: return Result::this_(f(t.here()));
      case 1: return Result::that(t.there());
      default: return Result(f(t.here()), t.there());
    }
  }
  // Mapping the there part alone is the `fmap` of `These_<A>`, so both share one definition.
  template <class G, class A, class B>
  static Davu::Duvar::These<A, ResultOf<G, B>> second(G g, const Davu::Duvar::These<A, B>& t) {
    return Functor<Davu::Duvar::These_<A>>::fmap(std::move(g), t);
  }
};

// Both parts are elements here, the here part before the there part. A value has at least one of
// them, so `bifoldMap` needs no `mempty`.
template <>
struct Bifoldable<Davu::Duvar::These_<>> : BifoldableDefaults<Bifoldable<Davu::Duvar::These_<>>> {
  template <class F, class G, class A, class B>
  static auto bifoldMap(F f, G g, const Davu::Duvar::These<A, B>& t) {
    using M = ResultOf<F, A>;
    switch (t.index()) {
      case 0: return M(f(t.here()));
      case 1: return M(g(t.there()));
      default: {
        M here = f(t.here());
        // The result type M is taken from f, and the result of g is converted to it before the two
        // are combined.
        return Monoid<M>::mappend(here, M(g(t.there())));
      }
    }
  }
  // Computes f(a, g(b, z)) for a These. With subtraction for both functions, z = 1 and `These 10
  // 3`, g gives 3 - 1 = 2 and f gives 10 - 2 = 8.
  template <class F, class G, class Z, class A, class B>
  static Accumulator<Z> bifoldr(F f, G g, Z z, const Davu::Duvar::These<A, B>& t) {
    using C = Accumulator<Z>;
    switch (t.index()) {
      case 0: return f(t.here(), deferredInitial(std::move(z)));
      case 1: return g(t.there(), deferredInitial(std::move(z)));
      default: {
        // The call of g is deferred, so f can finish without it by not forcing `rest`. g, b and z
        // are held by value, so the deferred call does not refer to locals or to t.
        const Lazy<C> rest = Lazy<C>::defer([g, b = t.there(), z = deferredInitial(std::move(z))] { return C(g(b, z)); });
        return f(t.here(), rest);
      }
    }
  }
  // The mirror image, g(f(z, a), b): g is called first and gets the step of f in deferred form.
  // With subtraction, z = 1 and `These 10 3`, f gives 1 - 10 = -9 and g gives -9 - 3 = -12.
  template <class F, class G, class Z, class A, class B>
  static Accumulator<Z> bifoldl(F f, G g, Z z, const Davu::Duvar::These<A, B>& t) {
    using C = Accumulator<Z>;
    switch (t.index()) {
      case 0: return f(deferredInitial(std::move(z)), t.here());
      case 1: return g(deferredInitial(std::move(z)), t.there());
      default: {
        const Lazy<C> before = Lazy<C>::defer([f, a = t.here(), z = deferredInitial(std::move(z))] { return C(f(z, a)); });
        return g(before, t.there());
      }
    }
  }
};

// A fold without an empty case is possible because no These value lacks both parts. The result
// type is that of f, so the result of g must convert to it.
template <>
struct Bifoldable1<Davu::Duvar::These_<>> : Bifoldable1Defaults<Bifoldable1<Davu::Duvar::These_<>>, Davu::Duvar::These_<>> {
  template <class F, class G, class A, class B>
  static ResultOf<F, A> bifoldMap1(F f, G g, const Davu::Duvar::These<A, B>& t) {
    switch (t.index()) {
      case 0: return f(t.here());
      case 1: return g(t.there());
      default: return bifoldMap1Both(f, g, t.here(), t.there());
    }
  }
};

// The effects of f before those of g; g is not called after an effect of f that decides alone.
template <>
struct Bitraversable<Davu::Duvar::These_<>> {
  using Bifunctor = platform::Bifunctor<Davu::Duvar::These_<>>;
  using Bifoldable = platform::Bifoldable<Davu::Duvar::These_<>>;

  // The applicative is taken from the result of f unless `ApTag` names one, and the effect of g is
  // mapped in that same applicative. With one part present, only the function for that side is
  // called.
  template <class ApTag = void, class F, class G, class A, class B>
  static auto bitraverse(F f, G g, const Davu::Duvar::These<A, B>& t) {
    using FC = ResultOf<F, A>;
    using FD = ResultOf<G, B>;
    using T = GivenOrTagOf<ApTag, FC>;
    using Result = Davu::Duvar::These<Arg<T, FC>, Arg<T, FD>>;
    switch (t.index()) {
      case 0: return Functor<T>::fmap([](const auto& c) { return Result::this_(c); }, f(t.here()));
      case 1: return Functor<T>::fmap([](const auto& d) { return Result::that(d); }, g(t.there()));
      default: {
        FC first = f(t.here());
        // Deferring g is what lets `liftA2Lazy` skip it. If the effects are themselves `These`
        // values and f returns a This, that This is the result and `second` is not forced.
        const auto second = Lazy<FD>::defer([g, b = t.there()] { return g(b); });
        return Applicative<T>::liftA2Lazy([](const auto& c, const auto& d) { return Result(c, d); }, first, second);
      }
    }
  }
};

// This and That trade places and a These exchanges its parts, so swapping twice gives back the
// original value.
template <>
struct Swap<Davu::Duvar::These_<>> {
  template <class A, class B>
  static Davu::Duvar::These<B, A> swap(const Davu::Duvar::These<A, B>& t) {
    using Result = Davu::Duvar::These<B, A>;
    switch (t.index()) {
      case 0: return Result::that(t.here());
      case 1: return Result::this_(t.there());
      default: return Result(t.there(), t.here());
    }
  }
};

// Regroups three optional parts a, b and c, keeping their order and calling no function on them.
// The seven shapes on one side match the seven on the other one to one, so `assoc` and `unassoc`
// undo each other.
template <>
struct Assoc<Davu::Duvar::These_<>> {
  using Bifunctor = platform::Bifunctor<Davu::Duvar::These_<>>;

  template <class A, class B, class C>
  static Davu::Duvar::These<A, Davu::Duvar::These<B, C>> assoc(
      const Davu::Duvar::These<Davu::Duvar::These<A, B>, C>& t) {
    using Inner = Davu::Duvar::These<B, C>;
    using Result = Davu::Duvar::These<A, Inner>;
    // Tested first because a That has no here part for `left` to refer to.
    if (t.index() == 1) return Result::that(Inner::that(t.there()));
    const Davu::Duvar::These<A, B>& left = t.here();
    // Without c, the inner value of the result can hold only b; it is left out altogether when b
    // is missing too.
    if (t.index() == 0) {
      switch (left.index()) {
        case 0: return Result::this_(left.here());
        case 1: return Result::that(Inner::this_(left.there()));
        default: return Result(left.here(), Inner::this_(left.there()));
      }
    }
    // With c present the result always has a there part, and a alone decides between That and
    // These. For example, `These (That b) c` becomes `That (These b c)`, and `These (This a) c`
    // becomes `These a (That c)`.
    switch (left.index()) {
      case 0: return Result(left.here(), Inner::that(t.there()));
      case 1: return Result::that(Inner(left.there(), t.there()));
      default: return Result(left.here(), Inner(left.there(), t.there()));
    }
  }

  template <class A, class B, class C>
  static Davu::Duvar::These<Davu::Duvar::These<A, B>, C> unassoc(
      const Davu::Duvar::These<A, Davu::Duvar::These<B, C>>& t) {
    using Inner = Davu::Duvar::These<A, B>;
    using Result = Davu::Duvar::These<Inner, C>;
    // Tested first because a This has no there part for `right` to refer to.
    if (t.index() == 0) return Result::this_(Inner::this_(t.here()));
    const Davu::Duvar::These<B, C>& right = t.there();
    // Without a, the inner value can hold only b, so `That (These b c)` becomes `These (That b)
    // c`, and a lone c needs no inner value.
    if (t.index() == 1) {
      switch (right.index()) {
        case 0: return Result::this_(Inner::that(right.here()));
        case 1: return Result::that(right.there());
        default: return Result(Inner::that(right.here()), right.there());
      }
    }
    // With a present the result has a here part in every case, and c decides between This and
    // These: `These a (This b)` becomes `This (These a b)`.
    switch (right.index()) {
      case 0: return Result::this_(Inner(t.here(), right.here()));
      case 1: return Result(Inner::this_(t.here()), right.there());
      default: return Result(Inner(t.here(), right.here()), right.there());
    }
  }
};

}  // namespace platform
