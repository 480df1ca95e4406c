// The loop every consumer of Data.Flowfuse.Monadic runs.
#pragma once

#include <memory>
#include <utility>

#include "Data/Flowfuse/detail/Types.hpp"

namespace Data::Flowfuse::Monadic::detail {

// The B of body's actions, which produce Either<A, B>.
template <class M, class Body, class A>
using LoopResultOf = typename platform::Arg<M, std::invoke_result_t<const Body&, const A&>>::right_type;

template <class M, class B, class A, class Body>
Ap<M, B> nestedLoop(const std::shared_ptr<const Body>& body, const A& a) {
  return bindM<M>((*body)(a), [body](const platform::Either<A, B>& next) -> Ap<M, B> {
    if (next.isRight()) return returnM<M>(next.fromRight());
    return nestedLoop<M, B>(body, next.fromLeft());
  });
}

// Runs body(a), an action producing Either<A, B>: on Left a' it goes on with body(a'), on Right b
// it ends with b. Through the monad's MonadLoop record (constant stack) when it has one; else as
// the nested binds body(a) >>= either(loop, return).
template <class M, class Body, class A>
auto loop(Body body, A a) {
  if constexpr (platform::IsMonadLoop<M>) {
    return platform::MonadLoop<M>::loopM(std::move(body), std::move(a));
  } else {
    using B = LoopResultOf<M, Body, A>;
    return nestedLoop<M, B>(std::make_shared<const Body>(std::move(body)), a);
  }
}

}  // namespace Data::Flowfuse::Monadic::detail
