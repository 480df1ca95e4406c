// The monoid of an alternative functor's choice: `Alt<F, A>` wraps an `Ap<F, A>` (F a tag), and
// `<>` is F's `<|>` (`Alternative<F>::alt`), `mempty` F's `empty`.
//
// Its field is `getAlt`. Equality and ordering are the content's; printed as
// "Alt {getAlt = Just 1}". `stimes` is the monoid's (`stimesMonoid`). Records for `Alt_<F>`,
// each F's record applied to the unwrapped value, the result wrapped again: Functor, Foldable,
// Foldable1 and Traversable.
#pragma once

#include <compare>
#include <tuple>
#include <utility>

#include "platform/Interfaces/Alternative.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Folds/Traversable.hpp"

namespace platform {

// Each record below is a thin layer: it reads `getAlt`, hands the bare `Ap<F, A>` to F's own
// record and, where the result is still a structure over F, puts the wrapper back. Generic code
// gets from an `Alt` value to these records through its tag, `Alt_<F>`. Semigroup and Monoid
// attach to the full type `Alt<F, A>` instead, because they combine whole values. Every record but
// the comparisons and the declaration is constrained on what F supports, so an `Alt` offers
// folding or mapping just when F does.
template <class F, class A>
struct Alt {
  using value_type = A;
  Ap<F, A> getAlt;
  // Defaulted, so an `Alt` over content that can't be compared still compiles; the operators are
  // then deleted.
  friend bool operator==(const Alt&, const Alt&) = default;
  friend auto operator<=>(const Alt&, const Alt&) = default;
};

template <class F>
struct Alt_ {
  template <class A>
  using apply = Alt<F, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class F, class A>
struct TagOfImpl<Alt<F, A>> {
  using type = Alt_<F>;
};

template <class F, class A>
struct Declaration<Alt<F, A>> {
  static constexpr TypeName type{"platform", "platform.Monoid", "Alt"};
  using Parameters = TypeList<F, A>;
  static constexpr bool newtype = true;
  static constexpr Instance instances = Instance::Eq | Instance::Ord | Instance::Show;
  static constexpr auto constructors = std::tuple{record<Alt<F, A>>("Alt", field("getAlt", &Alt<F, A>::getAlt))};
};

template <class F, class A>
  requires IsAlternative<F>
struct Semigroup<Alt<F, A>> : SemigroupDefaults<Semigroup<Alt<F, A>>, Alt<F, A>> {
  // `a` stays on the left: F's choice need not be commutative, so swapping the operands could
  // change which alternative wins.
  static Alt<F, A> append(const Alt<F, A>& a, const Alt<F, A>& b) { return {Alternative<F>::alt(a.getAlt, b.getAlt)}; }
  template <Multiplier N>
  static Alt<F, A> stimes(N n, const Alt<F, A>& x) {
    return stimesMonoid(n, x);
  }
};

template <class F, class A>
  requires IsAlternative<F>
struct Monoid<Alt<F, A>> : MonoidDefaults<Monoid<Alt<F, A>>, Alt<F, A>> {
  // A is spelled out because `empty` has no argument to deduce it from.
  static Alt<F, A> mempty() { return {Alternative<F>::template empty<A>()}; }
};

namespace detail {

// F must be given by the caller: `Ap<F, A>` may be a plain alias such as `std::optional<int>`,
// from which F can't be deduced. The element type is read back from `FA`, so `wrapAlt<Maybe_>` of
// a `std::optional<int>` is an `Alt<Maybe_, int>`.
template <class F, class FA>
Alt<F, ElementOf<FA>> wrapAlt(FA inner) {
  return {std::move(inner)};
}

}  // namespace detail

template <class F>
  requires IsFunctor<F>
struct Functor<Alt_<F>> : FunctorDefaults<Functor<Alt_<F>>> {
  template <class G, class A>
  static Alt<F, ResultOf<G, A>> fmap(G g, const Alt<F, A>& x) {
    return {Functor<F>::fmap(std::move(g), x.getAlt)};
  }
  template <class B, class A>
  static Alt<F, B> replace(const B& b, const Alt<F, A>& x) {
    return {Functor<F>::replace(b, x.getAlt)};
  }
};

template <class F>
  requires IsFoldable<F>
struct Foldable<Alt_<F>> : FoldableDefaults<Foldable<Alt_<F>>> {
  // Results are combined by the monoid of what `g` returns; F's choice plays no part in a fold.
  template <class G, class A>
  static auto foldMap(G g, const Alt<F, A>& x) {
    return Foldable<F>::foldMap(std::move(g), x.getAlt);
  }
  template <class G, class Z, class A>
  static Accumulator<Z> foldr(G g, Z z, const Alt<F, A>& x) {
    return Foldable<F>::foldr(std::move(g), std::move(z), x.getAlt);
  }
  template <class A>
  static List<A> toList(const Alt<F, A>& x) {
    return Foldable<F>::toList(x.getAlt);
  }
  template <class A>
  static bool null(const Alt<F, A>& x) {
    return Foldable<F>::null(x.getAlt);
  }
  template <class A>
  static Int length(const Alt<F, A>& x) {
    return Foldable<F>::length(x.getAlt);
  }
};

template <class F>
  requires IsFoldable1<F>
struct Foldable1<Alt_<F>> : Foldable1Defaults<Foldable1<Alt_<F>>, Alt_<F>> {
  template <class G, class A>
  static auto foldMap1(G g, const Alt<F, A>& x) {
    return Foldable1<F>::foldMap1(std::move(g), x.getAlt);
  }
  template <class H, class K, class A>
  static ResultOf<H, A> foldrMap1(H h, K k, const Alt<F, A>& x) {
    return Foldable1<F>::foldrMap1(std::move(h), std::move(k), x.getAlt);
  }
  template <class A>
  static NonEmpty<A> toNonEmpty(const Alt<F, A>& x) {
    return Foldable1<F>::toNonEmpty(x.getAlt);
  }
  template <class A>
  static A head(const Alt<F, A>& x) {
    return Foldable1<F>::head(x.getAlt);
  }
  template <class A>
  static A last(const Alt<F, A>& x) {
    return Foldable1<F>::last(x.getAlt);
  }
};

template <class F>
  requires IsTraversable<F>
struct Traversable<Alt_<F>> : TraversableDefaults<Traversable<Alt_<F>>, Alt_<F>> {
  // With `ApTag` left `void`, the applicative is taken from the result type of `g`; naming a tag
  // overrides that.
  template <class ApTag = void, class G, class A>
  static auto traverse(G g, const Alt<F, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<G, A>>;
    // F's traversal leaves the bare structure inside T, so the wrapper is put back by mapping
    // under T. With `Just 1` inside and `g` giving the list 1, 2, the inner step yields `Just 1`,
    // `Just 2`, and each is then wrapped. Both steps use the same T.
    return platform::Functor<T>::fmap([](const auto& inner) { return detail::wrapAlt<F>(inner); },
                                      Traversable<F>::template traverse<T>(std::move(g), x.getAlt));
  }
};

}  // namespace platform
