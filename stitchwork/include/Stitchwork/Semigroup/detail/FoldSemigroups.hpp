// What the semigroups of the non-empty folds share (Stitchwork/Semigroup/Foldable.hpp and
// Bifoldable.hpp): `sconcat` nested to the right, built in a loop from the last element back,
// and the records of the two `Act` types, which differ only in their namespace.
#pragma once

#include <utility>
#include <vector>

#include "Stitchwork/Functor/Bind/Class.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Reflection/GenericRecords.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Interfaces/Semigroup.hpp"

namespace Stitchwork::Semigroup::detail {

// x1 <> (x2 <> (… <> xn)) with Self's `append`; x1 itself for one element. The elements are
// gathered first and joined from the right, so no recursion follows the list.
template <class Self, class T>
T sconcatToTheRight(const platform::NonEmpty<T>& xs) {
  std::vector<const T*> elements{&xs.head};
  for (const T& x : xs.tail) elements.push_back(&x);
  T result = *elements.back();
  for (auto x = elements.rbegin() + 1; x != elements.rend(); ++x) result = Self::append(**x, result);
  return result;
}

// The semigroup of an `Act` (a computation of F, field `getAct`) under F's Apply: `.>`, both
// effects, the left first, the right one's result. After a left effect that decides the
// combination alone (Nothing, Left) the right operand is not needed, so folds that offer it
// deferred stop there.
template <class Act, class F>
struct ActSemigroup : platform::SemigroupDefaults<ActSemigroup<Act, F>, Act> {
  using Apply = Functor::Bind::Class::Apply<F>;

  static Act append(const Act& a, const Act& b) { return {Apply::then(a.getAct, b.getAct)}; }

  static Act appendLazy(const Act& a, const platform::Lazy<Act>& b) {
    if (Functor::Bind::Class::decidesAlone<F>(a.getAct)) {
      return {platform::asDecided<F, typename Act::value_type>(a.getAct)};
    }
    return append(a, b.force());
  }

  static Act sconcat(const platform::NonEmpty<Act>& xs) { return sconcatToTheRight<ActSemigroup>(xs); }
};

// fmap of an `Act` is F's inside the wrapper.
template <class Tag, class F>
struct ActFunctor : platform::FunctorDefaults<platform::Functor<Tag>> {
  template <class G, class Act>
  static auto fmap(G g, const Act& x) {
    using B = platform::ResultOf<G, typename Act::value_type>;
    return platform::Ap<Tag, B>{platform::Functor<F>::fmap(std::move(g), x.getAct)};
  }
};

}  // namespace Stitchwork::Semigroup::detail
