// The product of two functors: `functor::Product<F, G, A>` holds an `Ap<F, A>` and an
// `Ap<G, A>` side by side (constructor `Pair`), F and G given as tags.
//
// In its own namespace: `platform::Product` is the monoid wrapper (Wrappers.hpp).
//
// Build one with `functor::pair(fa, ga)`; the sides are `first` and `second`. Records for
// `Product_<F, G>`, built from F's and G's, each side worked by its own record:
// - Functor, Foldable and Foldable1 (the first side's elements, then the second's);
// - Traversable: the first side's effects, then the second's; the second side is not traversed
//   when the first side's effect decides alone;
// - Applicative: `pure` on both sides; `liftA2` combines side by side. `decidesAlone` holds when
//   both sides decide alone; `liftA2Lazy` leaves each side of its second operand to that side's
//   own `liftA2Lazy`;
// - the indexed map, fold and traversal, indexed by `Either<I, J>`: `Left` of the first side's
//   index I, `Right` of the second side's J.
#pragma once

#include <compare>
#include <concepts>
#include <tuple>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Either.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Folds/FoldableWithIndex.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"

namespace platform {

namespace functor {

// Pairs two structures over the same element type and lifts each interface to the pair by
// delegating to the records of F and G. Product_<F, G> is the tag those records are keyed on.
// Where the order of the sides matters, the first is worked before the second, and several
// operations wrap the second side's work in a Lazy so that the first side's result can make it
// unnecessary. Such deferrals capture copies, not references, so they don't depend on the
// arguments of the call staying alive.
template <class F, class G, class A>
struct Product {
  using value_type = A;
  Ap<F, A> first;
  Ap<G, A> second;

  friend bool operator==(const Product&, const Product&)
    requires std::equality_comparable<Ap<F, A>> && std::equality_comparable<Ap<G, A>>
  = default;
  // Compares first and then second, in declaration order, so a difference in the first side
  // settles the result. Swapping the two fields would change the ordering as well as the brace
  // initialisation used throughout.
  friend auto operator<=>(const Product&, const Product&)
    requires std::three_way_comparable<Ap<F, A>> && std::three_way_comparable<Ap<G, A>>
  = default;
};

// The element type is read from FA alone, so ga has to fit Ap<G, A> for that same A.
template <class FA, class GA>
Product<TagOf<FA>, TagOf<GA>, ElementOf<FA>> pair(FA fa, GA ga) {
  return {std::move(fa), std::move(ga)};
}

template <class F, class G>
struct Product_ {
  template <class A>
  using apply = Product<F, G, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

}  // namespace functor

template <class F, class G, class A>
struct TagOfImpl<functor::Product<F, G, A>> {
  using type = functor::Product_<F, G>;
};

template <class F, class G, class A>
struct Declaration<functor::Product<F, G, A>> {
  using Value = functor::Product<F, G, A>;
  static constexpr TypeName type{"platform", "platform.Functor.Product", "Product"};
  using Parameters = TypeList<F, G, A>;
  // The constructor is registered as Pair, not under the struct's own name, and its fields are
  // listed in declaration order.
  static constexpr auto constructors = std::tuple{prefix<Value>("Pair", &Value::first, &Value::second)};
};

template <class F, class G>
  requires IsFunctor<F> && IsFunctor<G>
struct Functor<functor::Product_<F, G>> : FunctorDefaults<Functor<functor::Product_<F, G>>> {
  template <class H, class A>
  static functor::Product<F, G, ResultOf<H, A>> fmap(H h, const functor::Product<F, G, A>& x) {
    // h is passed by copy to both sides; moving it into the first call could leave the second with
    // an emptied function.
    return {Functor<F>::fmap(h, x.first), Functor<G>::fmap(h, x.second)};
  }
};

template <class F, class G>
  requires IsApplicative<F> && IsApplicative<G>
struct Applicative<functor::Product_<F, G>> : ApplicativeDefaults<Applicative<functor::Product_<F, G>>, functor::Product_<F, G>> {
  template <class A>
  static functor::Product<F, G, A> pure(A a) {
    // a is needed twice, so it is copied into each side and A has to be copyable.
    return {Applicative<F>::pure(a), Applicative<G>::pure(a)};
  }
  template <class H, class A, class B>
  static functor::Product<F, G, ResultOf<H, A, B>> liftA2(H h, const functor::Product<F, G, A>& x,
                                                          const functor::Product<F, G, B>& y) {
    return {Applicative<F>::liftA2(h, x.first, y.first), Applicative<G>::liftA2(h, x.second, y.second)};
  }
  template <class H, class A, class B>
  static functor::Product<F, G, ResultOf<H, A, B>> liftA2Lazy(H h, const functor::Product<F, G, A>& x,
                                                              const Lazy<functor::Product<F, G, B>>& y) {
    // Each half captures y and forces it only when its own side asks, so y stays unforced if
    // neither side needs its operand.
    const auto first = Lazy<Ap<F, B>>::defer([y] { return y.force().first; });
    const auto second = Lazy<Ap<G, B>>::defer([y] { return y.force().second; });
    return {Applicative<F>::liftA2Lazy(h, x.first, first), Applicative<G>::liftA2Lazy(h, x.second, second)};
  }
  template <class A>
  static bool decidesAlone(const functor::Product<F, G, A>& x) {
    // One side is not enough: if only the first decides alone, the second still needs its half of
    // the other operand.
    return platform::decidesAlone<F>(x.first) && platform::decidesAlone<G>(x.second);
  }
};

template <class F, class G>
  requires IsFoldable<F> && IsFoldable<G>
struct Foldable<functor::Product_<F, G>> : FoldableDefaults<Foldable<functor::Product_<F, G>>> {
  template <class H, class Z, class A>
  static Accumulator<Z> foldr(H h, Z z, const functor::Product<F, G, A>& x) {
    using B = Accumulator<Z>;
    // The fold of the second side stands in as the start value for the first. With elements 1, 2
    // in the first side and 3 in the second, the result is h(1, h(2, h(3, z))), and the part from
    // 3 onward is computed only if h forces it.
    const auto rest = Lazy<B>::defer([h, z, second = x.second] { return B(Foldable<G>::foldr(h, z, second)); });
    return Foldable<F>::foldr(h, rest, x.first);
  }
  template <class H, class A>
  static auto foldMap(H h, const functor::Product<F, G, A>& x) {
    using M = ResultOf<H, A>;
    // Both sides are folded in full before append, and C++ leaves the order of the two argument
    // calls open, so h should not rely on side effects across the sides. The append order itself
    // is fixed: first, then second.
    return Semigroup<M>::append(Foldable<F>::foldMap(h, x.first), Foldable<G>::foldMap(h, x.second));
  }
  template <class A>
  static bool null(const functor::Product<F, G, A>& x) {
    // The second side is examined only when the first is empty.
    return Foldable<F>::null(x.first) && Foldable<G>::null(x.second);
  }
  template <class A>
  static Int length(const functor::Product<F, G, A>& x) {
    return Foldable<F>::length(x.first) + Foldable<G>::length(x.second);
  }
};

template <class F, class G>
  requires IsFoldable1<F> && IsFoldable1<G>
struct Foldable1<functor::Product_<F, G>> : Foldable1Defaults<Foldable1<functor::Product_<F, G>>, functor::Product_<F, G>> {
  template <class H, class A>
  static auto foldMap1(H h, const functor::Product<F, G, A>& x) {
    using M = ResultOf<H, A>;
    // The second side is folded only where the first side's result leaves it needed.
    M first = Foldable1<F>::foldMap1(h, x.first);
    // Both sides are known to be non-empty, so the two results are joined directly with no empty
    // value, and M needs no Monoid for this step.
    return platform::appendLazy(first, Lazy<M>::defer([h, second = x.second] { return M(Foldable1<G>::foldMap1(h, second)); }));
  }
  // The first side's elements fold onto the deferred fold of the second side.
  template <class H, class K, class A>
  static ResultOf<H, A> foldrMap1(H h, K k, const functor::Product<F, G, A>& x) {
    using B = ResultOf<H, A>;
    const auto rest = Lazy<B>::defer([h, k, second = x.second] { return Foldable1<G>::foldrMap1(h, k, second); });
    // The first side uses the plain foldr with k, not foldrMap1, because h belongs only to the
    // very last element, which lies in the second side. With 1, 2 in the first side and 3, 4 in
    // the second, the result is k(1, k(2, k(3, h(4)))).
    return Foldable<F>::foldr(k, rest, x.first);
  }
};

template <class F, class G>
  requires IsTraversable<F> && IsTraversable<G>
struct Traversable<functor::Product_<F, G>>
    : TraversableDefaults<Traversable<functor::Product_<F, G>>, functor::Product_<F, G>> {
  template <class ApTag = void, class H, class A>
  static auto traverse(H h, const functor::Product<F, G, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, A>>;
    using B = Arg<T, ResultOf<H, A>>;
    // The first side is traversed at once. T is passed explicitly so that both sides run in the
    // same applicative, including when the caller chose it through ApTag.
    auto first = Traversable<F>::template traverse<T>(h, x.first);
    // Deferred so that h is not called on the second side's elements until liftA2Lazy forces this
    // value.
    const auto second = Lazy<Ap<T, Ap<G, B>>>::defer([h, s = x.second] { return Traversable<G>::template traverse<T>(h, s); });
    // Runs inside T to reassemble the pair from the two rebuilt sides, whose elements now have
    // type B.
    const auto build = [](const Ap<F, B>& fb, const Ap<G, B>& gb) { return functor::Product<F, G, B>{fb, gb}; };
    return Applicative<T>::liftA2Lazy(build, first, second);
  }
};

template <class F, class G>
  requires IsFunctorWithIndex<F> && IsFunctorWithIndex<G>
struct FunctorWithIndex<functor::Product_<F, G>> {
  using Functor = platform::Functor<functor::Product_<F, G>>;
  using Index = Either<typename FunctorWithIndex<F>::Index, typename FunctorWithIndex<G>::Index>;

  template <class H, class A>
  static auto imap(H h, const functor::Product<F, G, A>& x) {
    // Tags the index with its side, so equal indices stay distinct: if both sides count from 0,
    // their first elements reach h as left(0) and right(0).
    const auto left = [h](const auto& i, const A& a) { return h(Index::left(i), a); };
    const auto right = [h](const auto& j, const A& a) { return h(Index::right(j), a); };
    // The result type is derived from the two mapped sides through pair. The order in which the
    // sides are mapped is not fixed, as they are arguments of one call.
    return functor::pair(FunctorWithIndex<F>::imap(left, x.first), FunctorWithIndex<G>::imap(right, x.second));
  }
};

template <class F, class G>
  requires IsFoldableWithIndex<F> && IsFoldableWithIndex<G>
struct FoldableWithIndex<functor::Product_<F, G>>
    : FoldableWithIndexDefaults<FoldableWithIndex<functor::Product_<F, G>>, functor::Product_<F, G>> {
  using Index = Either<typename FoldableWithIndex<F>::Index, typename FoldableWithIndex<G>::Index>;

  // h sees the combined Either index, while each side's own record supplies the plain index that
  // left or right wraps. Neither fold is deferred here, so both sides are always folded.
  template <class H, class A>
  static auto ifoldMap(H h, const functor::Product<F, G, A>& x) {
    using M = ResultOf<H, Index, A>;
    const auto left = [h](const auto& i, const A& a) { return h(Index::left(i), a); };
    const auto right = [h](const auto& j, const A& a) { return h(Index::right(j), a); };
    return Semigroup<M>::append(FoldableWithIndex<F>::ifoldMap(left, x.first), FoldableWithIndex<G>::ifoldMap(right, x.second));
  }
};

template <class F, class G>
  requires IsTraversableWithIndex<F> && IsTraversableWithIndex<G>
struct TraversableWithIndex<functor::Product_<F, G>> {
  using FunctorWithIndex = platform::FunctorWithIndex<functor::Product_<F, G>>;
  using FoldableWithIndex = platform::FoldableWithIndex<functor::Product_<F, G>>;
  using Traversable = platform::Traversable<functor::Product_<F, G>>;
  using Index = typename FunctorWithIndex::Index;

  // Follows the same scheme as traverse, with h also receiving the side-tagged index. T and B are
  // worked out from h called with an Either index, so h must return the same type for both sides.
  template <class ApTag = void, class H, class A>
  static auto itraverse(H h, const functor::Product<F, G, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, Index, A>>;
    using B = Arg<T, ResultOf<H, Index, A>>;
    const auto left = [h](const auto& i, const A& a) { return h(Index::left(i), a); };
    const auto right = [h](const auto& j, const A& a) { return h(Index::right(j), a); };
    auto first = TraversableWithIndex<F>::template itraverse<T>(left, x.first);
    // Captures right by value, which carries its own copy of h, along with a copy of the second
    // side, so the deferral holds everything it needs when forced.
    const auto second =
        Lazy<Ap<T, Ap<G, B>>>::defer([right, s = x.second] { return TraversableWithIndex<G>::template itraverse<T>(right, s); });
    const auto build = [](const Ap<F, B>& fb, const Ap<G, B>& gb) { return functor::Product<F, G, B>{fb, gb}; };
    // Effects combine first side before second, and the second traversal starts only if the
    // applicative forces it.
    return Applicative<T>::liftA2Lazy(build, first, second);
  }
};

}  // namespace platform
