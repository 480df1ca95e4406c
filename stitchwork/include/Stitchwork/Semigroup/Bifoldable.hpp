// Stitchwork.Semigroup.Bifoldable: functions over two-parameter containers with at least one
// element, through the platform's `Bifoldable1` record and an Apply record alone.
//
// | name                | result                                                             |
// |---------------------|--------------------------------------------------------------------|
// | `bitraverse1_`      | the effects of h (first kind) and k (second kind) in the order      |
// |                     | `bifoldMap1` visits the elements, left first (`.>`), then ()         |
// | `bifor1_`           | `bitraverse1_` with the container first                             |
// | `bisequenceA1_`     | the elements' effects, then ()                                      |
// | `bifoldMapDefault1` | `bifoldMap` of the Bifoldable superclass under `WrappedMonoid`      |
//
// `Act<F, A>` (field `getAct`) is this module's own type, distinct from the one of
// Stitchwork/Semigroup/Foldable.hpp, with the same records: `<>` is F's `.>`, `sconcat` nests
// to the right in a loop, `fmap` is F's inside the wrapper.
#pragma once

#include <utility>

#include "Stitchwork/Functor/Bind/Class.hpp"
#include "Stitchwork/Semigroup/detail/FoldSemigroups.hpp"
#include "platform/Folds/Bifoldable.hpp"
#include "platform/Folds/Bifoldable1.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Unit.hpp"
#include "platform/Monoids/WrappedMonoid.hpp"

namespace Stitchwork::Semigroup::Bifoldable {

template <class F, class A>
struct Act {
  using value_type = A;
  platform::Ap<F, A> getAct;
};

template <class F>
struct Act_ {
  template <class A>
  using apply = Act<F, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

}  // namespace Stitchwork::Semigroup::Bifoldable

namespace platform {

template <class F, class A>
struct TagOfImpl<Stitchwork::Semigroup::Bifoldable::Act<F, A>> {
  using type = Stitchwork::Semigroup::Bifoldable::Act_<F>;
};

template <class F, class A>
  requires Stitchwork::Functor::Bind::Class::IsApply<F>
struct Semigroup<Stitchwork::Semigroup::Bifoldable::Act<F, A>>
    : Stitchwork::Semigroup::detail::ActSemigroup<Stitchwork::Semigroup::Bifoldable::Act<F, A>, F> {};

template <class F>
struct Functor<Stitchwork::Semigroup::Bifoldable::Act_<F>>
    : Stitchwork::Semigroup::detail::ActFunctor<Stitchwork::Semigroup::Bifoldable::Act_<F>, F> {};

}  // namespace platform

namespace Stitchwork::Semigroup::Bifoldable {

// Each element's effect with () in place of its result (the two kinds' results differ), as an
// Act, folded with `.>`.
template <class ApTag = void, class H, class K, class TAB>
auto bitraverse1_(H h, K k, const TAB& t) {
  using Tag2 = platform::Tag2Of<TAB>;
  using A = platform::Arg1<Tag2, TAB>;
  using B = platform::Arg2<Tag2, TAB>;
  using T = platform::GivenOrTagOf<ApTag, platform::ResultOf<H, A>>;
  using Map = typename Functor::Bind::Class::Apply<T>::Functor;
  using Done = Act<T, platform::Unit>;
  const auto first = [&h](const A& x) { return Done{Map::replace(platform::unit, h(x))}; };
  const auto second = [&k](const B& y) { return Done{Map::replace(platform::unit, k(y))}; };
  return platform::Bifoldable1<Tag2>::bifoldMap1(first, second, t).getAct;
}

template <class ApTag = void, class TAB, class H, class K>
auto bifor1_(const TAB& t, H h, K k) {
  return bitraverse1_<ApTag>(std::move(h), std::move(k), t);
}

template <class ApTag = void, class TFAB>
auto bisequenceA1_(const TFAB& t) {
  const auto identity = [](const auto& fa) { return fa; };
  return bitraverse1_<ApTag>(identity, identity, t);
}

// No non-empty fold: the Bifoldable superclass's `bifoldMap` with m's monoid.
template <class F, class G, class TAB>
auto bifoldMapDefault1(F f, G g, const TAB& t) {
  using Tag2 = platform::Tag2Of<TAB>;
  using M = platform::ResultOf<F, platform::Arg1<Tag2, TAB>>;
  const auto first = [&f](const auto& x) { return platform::WrappedMonoid<M>{f(x)}; };
  const auto second = [&g](const auto& y) { return platform::WrappedMonoid<M>{g(y)}; };
  return platform::Bifoldable1<Tag2>::Bifoldable::bifoldMap(first, second, t).unwrapMonoid;
}

}  // namespace Stitchwork::Semigroup::Bifoldable
