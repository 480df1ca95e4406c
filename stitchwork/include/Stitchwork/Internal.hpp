// Stitchwork.Internal: conversions between the continuation-passing writer and
// reader-writer-state transformers and the functions inside them.
//
// | name        | from                                                   | to                    |
// |-------------|--------------------------------------------------------|-----------------------|
// | `mkWriterT` | handle of the function: output so far -> M (a, total)  | `cps::WriterT<W,M,A>` |
// | `unWriterT` | `cps::WriterT<W,M,A>`                                  | that handle           |
// | `mkRWST`    | handle of the function: r, s, output so far -> M (a, s, total) | `cps::RWST<R,W,S,M,A>` |
// | `unRWST`    | `cps::RWST<R,W,S,M,A>`                                 | that handle           |
//
// Each copies the shared handle only: nothing runs and nothing is copied, and a round trip gives
// back the very function object (the same address).
#pragma once

#include <utility>

#include "platform/Transformers/Cps.hpp"
#include "platform/Transformers/RWST.hpp"
#include "platform/Transformers/WriterT.hpp"

namespace Stitchwork::Internal {

template <class W, class M, class A>
platform::cps::WriterT<W, M, A> mkWriterT(typename platform::cps::WriterT<W, M, A>::Function f) {
  return platform::cps::Internal::mkWriterT<W, M, A>(std::move(f));
}

template <class W, class M, class A>
typename platform::cps::WriterT<W, M, A>::Function unWriterT(const platform::cps::WriterT<W, M, A>& x) {
  return platform::cps::Internal::unWriterT(x);
}

template <class R, class W, class S, class M, class A>
platform::cps::RWST<R, W, S, M, A> mkRWST(typename platform::cps::RWST<R, W, S, M, A>::Function f) {
  return platform::cps::Internal::mkRWST<R, W, S, M, A>(std::move(f));
}

template <class R, class W, class S, class M, class A>
typename platform::cps::RWST<R, W, S, M, A>::Function unRWST(const platform::cps::RWST<R, W, S, M, A>& x) {
  return platform::cps::Internal::unRWST(x);
}

}  // namespace Stitchwork::Internal
