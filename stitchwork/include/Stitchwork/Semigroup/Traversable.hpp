// Stitchwork.Semigroup.Traversable: folds through a non-empty traversal, and traversals through
// a type's generic representation (re-exports Traversable/Class.hpp).
//
// | name              | result                                                               |
// |-------------------|----------------------------------------------------------------------|
// | `foldMap1Default` | `traverse1` in the Apply of `Const` over m's semigroup, each element  |
// |                   | x as `Const` (f x): the values combined in the traversal's order      |
// | `gtraverse1`      | `traverse1` of the generic representation, `to1` mapped over it       |
// | `gsequence1`      | `sequence1` of the generic representation, `to1` mapped over it       |
//
// The generic ones take the container's tag first, then the Apply tag (by default the tag of
// the effect type).
#pragma once

#include <type_traits>
#include <utility>

#include "Stitchwork/Semigroup/Traversable/Class.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Unit.hpp"

namespace Stitchwork::Semigroup::Traversable {

using Class::Bitraversable1;
using Class::IsTraversable1;
using Class::sequence1;
using Class::Traversable1;
using Class::traverse1;

template <class F, class TA>
auto foldMap1Default(F f, const TA& t) {
  using M = platform::ResultOf<F, platform::ElementOf<TA>>;
  const auto constant = [&f](const auto& x) { return platform::Const<M, platform::Unit>{f(x)}; };
  return Traversable1<platform::TagOf<TA>>::template traverse1<platform::Const_<M>>(constant, t).getConst;
}

template <class Tag, class ApTag = void, class H, class TA>
auto gtraverse1(H h, const TA& t) {
  using Generic = platform::Generic1<Tag>;
  using Rep1 = typename Generic::Rep1;
  const auto rep = Generic::from1(t);
  using T = Class::detail::ApplyTag<ApTag, H, platform::Arg<Rep1, std::decay_t<decltype(rep)>>>;
  const auto rebuilt = [](const auto& traversed) { return Generic::to1(traversed); };
  return Class::detail::mappedOver<T>(rebuilt, Traversable1<Rep1>::template traverse1<T>(std::move(h), rep));
}

template <class Tag, class ApTag = void, class TFA>
auto gsequence1(const TFA& t) {
  using Generic = platform::Generic1<Tag>;
  using Rep1 = typename Generic::Rep1;
  const auto rep = Generic::from1(t);
  using T = platform::GivenOrTagOf<ApTag, platform::Arg<Rep1, std::decay_t<decltype(rep)>>>;
  const auto rebuilt = [](const auto& sequenced) { return Generic::to1(sequenced); };
  return Class::detail::mappedOver<T>(rebuilt, Traversable1<Rep1>::template sequence1<T>(rep));
}

}  // namespace Stitchwork::Semigroup::Traversable
