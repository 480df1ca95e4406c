// Stitchwork.Semigroup.Bitraversable: a fold through a non-empty two-parameter traversal
// (re-exports the Bitraversable1 record of Traversable/Class.hpp).
//
// `bifoldMap1Default(f, g, t)`: `bitraverse1` in the Apply of `Const` over m's semigroup, first
// elements x as `Const` (f x), second ones y as `Const` (g y); the values combined in the
// traversal's order.
#pragma once

#include <utility>

#include "Stitchwork/Semigroup/Traversable/Class.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Unit.hpp"

namespace Stitchwork::Semigroup::Bitraversable {

using Traversable::Class::bisequence1;
using Traversable::Class::Bitraversable1;
using Traversable::Class::bitraverse1;
using Traversable::Class::IsBitraversable1;

template <class F, class G, class TAB>
auto bifoldMap1Default(F f, G g, const TAB& t) {
  using Tag2 = platform::Tag2Of<TAB>;
  using M = platform::ResultOf<F, platform::Arg1<Tag2, TAB>>;
  const auto first = [&f](const auto& x) { return platform::Const<M, platform::Unit>{f(x)}; };
  const auto second = [&g](const auto& y) { return platform::Const<M, platform::Unit>{g(y)}; };
  return Bitraversable1<Tag2>::template bitraverse1<platform::Const_<M>>(first, second, t).getConst;
}

}  // namespace Stitchwork::Semigroup::Bitraversable
