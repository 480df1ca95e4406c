// The backwards applicative: `Backwards<F, A>` wraps an `Ap<F, A>` (F a tag) whose applicative
// effects run right to left.
//
// Its field is `forwards`. Records for `Backwards_<F>`, from F's:
// - Functor, Foldable, Foldable1, Traversable and the indexed map, fold and traversal (F's
//   index): exactly F's, in F's own order (as a container a Backwards is not reversed);
// - Applicative: `pure` is F's; `liftA2(f, x, y)` runs y's effects, then x's, and applies f to
//   x's value first and y's second. It has no `decidesAlone`: its second operand runs first, so
//   no first operand decides alone, and the deferred `liftA2Lazy` forces its second operand.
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
#include "platform/Functors/detail/WrappedStructure.hpp"

namespace platform {

template <class F, class A>
struct Backwards {
  using value_type = A;
  Ap<F, A> forwards;
  friend bool operator==(const Backwards&, const Backwards&) = default;
  friend auto operator<=>(const Backwards&, const Backwards&) = default;
};

template <class F>
struct Backwards_ {
  template <class A>
  using apply = Backwards<F, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class F, class A>
struct TagOfImpl<Backwards<F, A>> {
  using type = Backwards_<F>;
};

template <class F, class A>
struct Declaration<Backwards<F, A>> {
  static constexpr TypeName type{"platform", "platform.Backwards", "Backwards"};
  using Parameters = TypeList<F, A>;
  static constexpr bool newtype = true;
  static constexpr auto constructors =
      std::tuple{prefix<Backwards<F, A>>("Backwards", &Backwards<F, A>::forwards)};
};

// How records written once for any one-field wrapper (Functors/detail/WrappedStructure.hpp, and
// other libraries' records of the same kind) reach the structure inside a Backwards:
// `inner(x)` is x's `forwards`, `wrap(fa)` wraps such a structure again.
template <class F>
struct BackwardsWrapping {
  template <class A>
  static const Ap<F, A>& inner(const Backwards<F, A>& x) {
    return x.forwards;
  }
  template <class FA>
  static Backwards<F, ElementOf<FA>> wrap(FA inner) {
    return {std::move(inner)};
  }
};

template <class F>
  requires IsFunctor<F>
struct Functor<Backwards_<F>> : FunctorDefaults<Functor<Backwards_<F>>> {
  template <class H, class A>
  static Backwards<F, ResultOf<H, A>> fmap(H h, const Backwards<F, A>& x) {
    return {Functor<F>::fmap(std::move(h), x.forwards)};
  }
};

template <class F>
  requires IsApplicative<F>
struct Applicative<Backwards_<F>> : ApplicativeDefaults<Applicative<Backwards_<F>>, Backwards_<F>> {
  template <class A>
  static Backwards<F, A> pure(A a) {
    return {Applicative<F>::pure(std::move(a))};
  }
  template <class H, class A, class B>
  static Backwards<F, ResultOf<H, A, B>> liftA2(H h, const Backwards<F, A>& x, const Backwards<F, B>& y) {
    const auto flipped = [h = std::move(h)](const B& b, const A& a) { return h(a, b); };
    return {Applicative<F>::liftA2(flipped, y.forwards, x.forwards)};
  }
};

template <class F>
  requires IsFoldable<F>
struct Foldable<Backwards_<F>> : detail::FoldableThrough<Foldable<Backwards_<F>>, F, BackwardsWrapping<F>> {};

template <class F>
  requires IsFoldable1<F>
struct Foldable1<Backwards_<F>>
    : detail::Foldable1Through<Foldable1<Backwards_<F>>, Backwards_<F>, F, BackwardsWrapping<F>> {};

template <class F>
  requires IsTraversable<F>
struct Traversable<Backwards_<F>> : TraversableDefaults<Traversable<Backwards_<F>>, Backwards_<F>> {
  template <class ApTag = void, class H, class A>
  static auto traverse(H h, const Backwards<F, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, A>>;
    return platform::Functor<T>::fmap([](const auto& fb) { return BackwardsWrapping<F>::wrap(fb); },
                                      Traversable<F>::template traverse<T>(std::move(h), x.forwards));
  }
};

template <class F>
  requires IsFunctorWithIndex<F>
struct FunctorWithIndex<Backwards_<F>> : detail::FunctorWithIndexThrough<Backwards_<F>, F, BackwardsWrapping<F>> {};

template <class F>
  requires IsFoldableWithIndex<F>
struct FoldableWithIndex<Backwards_<F>>
    : detail::FoldableWithIndexThrough<Backwards_<F>, F, BackwardsWrapping<F>> {};

template <class F>
  requires IsTraversableWithIndex<F>
struct TraversableWithIndex<Backwards_<F>>
    : detail::TraversableWithIndexThrough<Backwards_<F>, F, BackwardsWrapping<F>> {};

}  // namespace platform
