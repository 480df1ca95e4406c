// The combining steps that the indexed folds of boxed arrays and hash trie maps share: a
// monoid's append of a deferred right operand, the right-nested combination of a run of parts,
// and the chain of deferred applications of a lazy left fold.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/Int.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Semigroup.hpp"

namespace Data::Keyedwalk::Instances::detail {

using platform::Int;
using platform::Lazy;

// acc <> call(), evaluated at once, with the right operand deferred: a monoid whose `<>` may be
// decided by its left operand (`AppendsLazily`: Any, All, First …) gets `call` as a deferred
// cell and runs it only if it needs it; any other monoid gets its result. The cell lives only
// while the append runs (an `appendLazy` never keeps its right operand unforced).
template <class M, class Call>
M appendDeferred(const M& acc, Call&& call) {
  if constexpr (platform::AppendsLazily<M>) {
    return platform::Semigroup<M>::appendLazy(acc, Lazy<M>::defer(std::forward<Call>(call)));
  } else {
    return platform::Semigroup<M>::append(acc, call());
  }
}

// part(i) <> (part(i + 1) <> (… (part(n - 1) <> empty))), each rest offered deferred.
template <class M, class Part>
M combineRightFrom(const Part& part, Int i, Int n, const Lazy<M>& empty) {
  if (i == n) return empty.force();
  M first = part(i);
  if (i + 1 == n) return platform::Semigroup<M>::appendLazy(first, empty);
  return platform::Semigroup<M>::appendLazy(
      first, Lazy<M>::defer([part, i, n, empty] { return combineRightFrom<M>(part, i + 1, n, empty); }));
}

// part(0) <> (part(1) <> (… (part(n - 1) <> empty))), the parts made in order from the first.
// Where `<>` may be decided by its left operand, each rest is offered deferred, so a part that
// decides ends the walk (part is called on no later index); the deferred rests own a copy of
// `part`, which must therefore own what it reads. `empty` is forced only when the combination
// reaches it; n = 0 gives it alone.
template <class M, class Part>
M combineRight(const Part& part, Int n, const Lazy<M>& empty) {
  if constexpr (platform::AppendsLazily<M>) {
    return combineRightFrom<M>(part, 0, n, empty);
  } else {
    // Every part is needed: made in order, then combined from the right in a loop.
    std::vector<M> parts;
    parts.reserve(static_cast<std::size_t>(n));
    for (Int i = 0; i < n; ++i) parts.push_back(part(i));
    M result = empty.force();
    for (auto p = parts.rbegin(); p != parts.rend(); ++p) result = platform::Semigroup<M>::append(*p, result);
    return result;
  }
}

// The lazy left fold over items met one by one: step(acc, item) applied to the last item, its
// accumulator the deferred step over the item before, and so on down to z; nothing but the last
// application runs before its accumulator is demanded. `step` is copied into each deferred
// application, so it must own what it reads, as must each item.
template <class B, class Item, class Step>
class DeferredLeftChain {
 public:
  DeferredLeftChain(Lazy<B> z, Step step) : acc_(std::move(z)), step_(std::move(step)) {}

  void push(Item item) {
    if (last_) {
      acc_ = Lazy<B>::defer([step = step_, acc = std::move(acc_), earlier = std::move(*last_)] { return B(step(acc, earlier)); });
    }
    last_.emplace(std::move(item));
  }

  B finish() && {
    if (!last_) return acc_.force();
    return B(step_(acc_, *last_));
  }

 private:
  Lazy<B> acc_;
  Step step_;
  std::optional<Item> last_;
};

}  // namespace Data::Keyedwalk::Instances::detail
