// `Magic`: a `some`/`many`-shaped function carried as a value (see Stitchwork/Functor/Alt.hpp).
//
// `Magic<F, Run>` (F a one-parameter tag) holds one field, `runMagic`, a callable with one template
// parameter, the Applicative tag: `runMagic.template operator()<ApTag>(v)` maps an `Ap<F, A>` to an
// `Ap<F, List<A>>`, as `Alt<F>::some<ApTag>` and `many<ApTag>` do. `runMagic<ApTag>(m)` gives
// the function from `Ap<F, A>` to `Ap<F, List<A>>` that the held callable is at that tag; it
// calls nothing until that function is applied. No record reaches its inner functor's `some`
// and `many` through it: the Applicative is a compile-time tag, which wrappers hand on directly.
#pragma once

#include <utility>

namespace Stitchwork::Functor::Alt {

template <class F, class Run>
struct Magic {
  Run runMagic;
};

// The Magic of F around a callable, its type read from the argument.
template <class F, class Run>
Magic<F, Run> magic(Run run) {
  return {std::move(run)};
}

template <class ApTag, class F, class Run>
auto runMagic(const Magic<F, Run>& m) {
  return [run = m.runMagic](const auto& v) { return run.template operator()<ApTag>(v); };
}

}  // namespace Stitchwork::Functor::Alt
