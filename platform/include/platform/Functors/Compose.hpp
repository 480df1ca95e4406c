// Composition of two functors: `Compose<F, G, A>` wraps an `Ap<F, Ap<G, A>>` (F and G tags).
//
// Its field is `getCompose`. Equality and ordering are the content's; printed and read as
// "Compose (Just [1])". Records for `Compose_<F, G>`, built from F's and G's: Functor (G's map
// inside F's), Applicative (`pure` is F's pure of G's; `liftA2` is F's liftA2 of G's; F's
// `liftA2Lazy` and `decidesAlone` on the outer layer), Foldable and Foldable1 (G's fold inside
// F's), Traversable (G's traversal inside F's) and the indexed map, fold and traversal, indexed
// by the pair of F's and G's indices.
#pragma once

#include <compare>
#include <tuple>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Folds/FoldableWithIndex.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Hkt.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"

namespace platform {

// Lets two nested structures act as one. The records below turn a function on elements into a
// function on a whole inner structure by means of G's record, then hand that to F's record on
// `getCompose`. F's record therefore governs the order among the inner structures and G's the
// order within each of them. Each record exists only when F and G both have the matching one, and
// no state is kept between calls.
template <class F, class G, class A>
struct Compose {
  using value_type = A;
  Ap<F, Ap<G, A>> getCompose;
  friend bool operator==(const Compose&, const Compose&) = default;
  friend auto operator<=>(const Compose&, const Compose&) = default;
};

// Both layers are fixed in the tag and only the element type stays open, so one-parameter
// interfaces see the nesting as a single functor.
template <class F, class G>
struct Compose_ {
  template <class A>
  using apply = Compose<F, G, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class F, class G, class A>
struct TagOfImpl<Compose<F, G, A>> {
  using type = Compose_<F, G>;
};

template <class F, class G, class A>
struct Declaration<Compose<F, G, A>> {
  static constexpr TypeName type{"platform", "platform.Compose", "Compose"};
  using Parameters = TypeList<F, G, A>;
  static constexpr bool newtype = true;
  static constexpr auto constructors =
      std::tuple{prefix<Compose<F, G, A>>("Compose", &Compose<F, G, A>::getCompose)};
};

template <class F, class G>
  requires IsFunctor<F> && IsFunctor<G>
struct Functor<Compose_<F, G>> : FunctorDefaults<Functor<Compose_<F, G>>> {
  template <class H, class A>
  static Compose<F, G, ResultOf<H, A>> fmap(H h, const Compose<F, G, A>& x) {
    // The lambda can run once for each inner structure, so it passes `h` on as a copy and must not
    // move out of it.
    return {Functor<F>::fmap([h = std::move(h)](const Ap<G, A>& ga) { return Functor<G>::fmap(h, ga); }, x.getCompose)};
  }
};

template <class F, class G>
  requires IsApplicative<F> && IsApplicative<G>
struct Applicative<Compose_<F, G>> : ApplicativeDefaults<Applicative<Compose_<F, G>>, Compose_<F, G>> {
  template <class A>
  static Compose<F, G, A> pure(A a) {
    return {Applicative<F>::pure(Applicative<G>::pure(std::move(a)))};
  }
  // The two layers fail separately. With Maybe_ for both tags and addition, Just (Just 1) and Just
  // (Just 10) give Just (Just 11), Just Nothing and Just (Just 10) give Just Nothing, and an outer
  // Nothing gives Nothing.
  template <class H, class A, class B>
  static Compose<F, G, ResultOf<H, A, B>> liftA2(H h, const Compose<F, G, A>& x, const Compose<F, G, B>& y) {
    const auto inner = [h = std::move(h)](const Ap<G, A>& ga, const Ap<G, B>& gb) {
      return Applicative<G>::liftA2(h, ga, gb);
    };
    return {Applicative<F>::liftA2(inner, x.getCompose, y.getCompose)};
  }
  template <class H, class A, class B>
  static Compose<F, G, ResultOf<H, A, B>> liftA2Lazy(H h, const Compose<F, G, A>& x, const Lazy<Compose<F, G, B>>& y) {
    const auto inner = [h = std::move(h)](const Ap<G, A>& ga, const Ap<G, B>& gb) {
      return Applicative<G>::liftA2(h, ga, gb);
    };
    // Unwrapping `y` directly would force it even when `x` settles the result; deferring leaves
    // that choice to F. The capture is a copy, so the deferred value does not depend on the
    // parameter's lifetime.
    const auto outer = Lazy<Ap<F, Ap<G, B>>>::defer([y] { return y.force().getCompose; });
    return {Applicative<F>::liftA2Lazy(inner, x.getCompose, outer)};
  }
  // Only the outer layer is asked. With Maybe_ for both tags, Nothing decides alone but Just
  // Nothing does not: a later outer Nothing would still turn the result from Just Nothing into
  // Nothing.
  template <class A>
    requires DecidesAlone<F, Ap<F, Ap<G, A>>>
  static bool decidesAlone(const Compose<F, G, A>& x) {
    return Applicative<F>::decidesAlone(x.getCompose);
  }
};

template <class F, class G>
  requires IsFoldable<F> && IsFoldable<G>
struct Foldable<Compose_<F, G>> : FoldableDefaults<Foldable<Compose_<F, G>>> {
  // G's fold reduces each inner structure to one value and F's fold combines those values: summing
  // [[1, 2], [3]] gives 3 and 3, then 6.
  template <class H, class A>
  static auto foldMap(H h, const Compose<F, G, A>& x) {
    return Foldable<F>::foldMap([h = std::move(h)](const Ap<G, A>& ga) { return Foldable<G>::foldMap(h, ga); },
                                x.getCompose);
  }
  // Each inner structure folds onto the deferred fold of the ones after it.
  template <class H, class Z, class A>
  static Accumulator<Z> foldr(H h, Z z, const Compose<F, G, A>& x) {
    using B = Accumulator<Z>;
    // `rest` is passed on unforced as the starting value of G's fold. Subtracting over [[1, 2],
    // [3]] from 0, the second list gives 3 - 0 = 3 and the first 1 - (2 - 3) = 2, the same as
    // folding the flat list.
    const auto inner = [h = std::move(h)](const Ap<G, A>& ga, Lazy<B> rest) {
      return Foldable<G>::foldr(h, std::move(rest), ga);
    };
    return Foldable<F>::foldr(inner, std::move(z), x.getCompose);
  }
};

template <class F, class G>
  requires IsTraversable<F> && IsTraversable<G>
struct Traversable<Compose_<F, G>> : TraversableDefaults<Traversable<Compose_<F, G>>, Compose_<F, G>> {
  template <class ApTag = void, class H, class A>
  static auto traverse(H h, const Compose<F, G, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, A>>;
    using B = Arg<T, ResultOf<H, A>>;
    // Both levels are given the same T, so an inner traversal yields an effect that the outer one
    // can combine. For lists in Maybe_, if `h` returns Nothing on the 2 of [[1, 2], [3]], the
    // first inner effect is Nothing and `h` is not called on 3.
    const auto inner = [h = std::move(h)](const Ap<G, A>& ga) { return Traversable<G>::template traverse<T>(h, ga); };
    return platform::Functor<T>::fmap([](const Ap<F, Ap<G, B>>& fgb) { return Compose<F, G, B>{fgb}; },
                            Traversable<F>::template traverse<T>(inner, x.getCompose));
  }
};

template <class F, class G>
  requires IsFoldable1<F> && IsFoldable1<G>
struct Foldable1<Compose_<F, G>> : Foldable1Defaults<Foldable1<Compose_<F, G>>, Compose_<F, G>> {
  template <class H, class A>
  static auto foldMap1(H h, const Compose<F, G, A>& x) {
    // There is no identity value to fall back on, so each inner structure must itself yield a
    // result; that is why G needs Foldable1 as well as F.
    return Foldable1<F>::foldMap1([h = std::move(h)](const Ap<G, A>& ga) { return Foldable1<G>::foldMap1(h, ga); },
                                  x.getCompose);
  }
  // Each inner structure folds onto the deferred fold of the ones after it; the last one ends
  // in h.
  template <class H, class K, class A>
  static ResultOf<H, A> foldrMap1(H h, K k, const Compose<F, G, A>& x) {
    using B = ResultOf<H, A>;
    // The last inner structure has no `rest` to start from, so it needs G's `foldrMap1`, while the
    // earlier ones can use the plain `foldr`. With h multiplying by 10 and k adding, [[1, 2], [3]]
    // gives 30 for the last list, then 1 + (2 + 30) = 33.
    const auto last = [h, k](const Ap<G, A>& ga) { return Foldable1<G>::foldrMap1(h, k, ga); };
    const auto before = [k](const Ap<G, A>& ga, const Lazy<B>& rest) { return Foldable<G>::foldr(k, rest, ga); };
    return Foldable1<F>::foldrMap1(last, before, x.getCompose);
  }
};

template <class F, class G>
  requires IsFunctorWithIndex<F> && IsFunctorWithIndex<G>
struct FunctorWithIndex<Compose_<F, G>> {
  using Functor = platform::Functor<Compose_<F, G>>;
  using Index = std::pair<typename FunctorWithIndex<F>::Index, typename FunctorWithIndex<G>::Index>;

  // The inner position restarts in each inner structure: for lists, [[a, b], [c]] is indexed (0,
  // 0), (0, 1), (1, 0).
  template <class H, class A>
  static Compose<F, G, ResultOf<H, Index, A>> imap(H h, const Compose<F, G, A>& x) {
    const auto outer = [h = std::move(h)](const auto& i, const Ap<G, A>& ga) {
      // `h` and `i` are captured by value because a list's `imap` maps its tail on demand, after
      // this call has returned; references would dangle by then.
      return FunctorWithIndex<G>::imap([h, i](const auto& j, const A& a) { return h(Index(i, j), a); }, ga);
    };
    return {FunctorWithIndex<F>::imap(outer, x.getCompose)};
  }
};

template <class F, class G>
  requires IsFoldableWithIndex<F> && IsFoldableWithIndex<G>
struct FoldableWithIndex<Compose_<F, G>> : FoldableWithIndexDefaults<FoldableWithIndex<Compose_<F, G>>, Compose_<F, G>> {
  using Index = std::pair<typename FoldableWithIndex<F>::Index, typename FoldableWithIndex<G>::Index>;

  template <class H, class A>
  static auto ifoldMap(H h, const Compose<F, G, A>& x) {
    // The pair is built outer index first, as in `imap`, so folding and mapping give an element
    // the same index.
    const auto outer = [h = std::move(h)](const auto& i, const Ap<G, A>& ga) {
      return FoldableWithIndex<G>::ifoldMap([h, i](const auto& j, const A& a) { return h(Index(i, j), a); }, ga);
    };
    return FoldableWithIndex<F>::ifoldMap(outer, x.getCompose);
  }
};

template <class F, class G>
  requires IsTraversableWithIndex<F> && IsTraversableWithIndex<G>
struct TraversableWithIndex<Compose_<F, G>> {
  using FunctorWithIndex = platform::FunctorWithIndex<Compose_<F, G>>;
  using FoldableWithIndex = platform::FoldableWithIndex<Compose_<F, G>>;
  using Traversable = platform::Traversable<Compose_<F, G>>;
  using Index = typename FunctorWithIndex::Index;

  template <class ApTag = void, class H, class A>
  static auto itraverse(H h, const Compose<F, G, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, Index, A>>;
    using B = Arg<T, ResultOf<H, Index, A>>;
    // The inner traversal runs wholly in T for one outer index before F's traversal moves to the
    // next.
    const auto outer = [h = std::move(h)](const auto& i, const Ap<G, A>& ga) {
      return TraversableWithIndex<G>::template itraverse<T>([h, i](const auto& j, const A& a) { return h(Index(i, j), a); }, ga);
    };
    // Only the result inside T is wrapped again; the effects stay as F's traversal combined them.
    return platform::Functor<T>::fmap([](const Ap<F, Ap<G, B>>& fgb) { return Compose<F, G, B>{fgb}; },
                                      TraversableWithIndex<F>::template itraverse<T>(outer, x.getCompose));
  }
};

}  // namespace platform
