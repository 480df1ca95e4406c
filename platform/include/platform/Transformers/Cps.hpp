// The one way into the continuation-passing writer and reader-writer-state transformers
// (WriterT.hpp, RWST.hpp), whose functions are otherwise private.
//
// `cps::Internal::mkWriterT<W, M, A>(f)` makes the writer of f, a shared handle to the function
// from the output so far to an action of (value, new total); `unWriterT(x)` gives the handle
// back. `mkRWST<R, W, S, M, A>(f)` and `unRWST(x)` do the same for the function from an
// environment, a state and the output so far to an action of (value, new state, new total).
// They copy the handle only, so a round trip returns the very same function object.
#pragma once

#include <utility>

namespace platform::cps {

template <class W, class M, class A>
class WriterT;

template <class R, class W, class S, class M, class A>
class RWST;

struct Internal {
  template <class W, class M, class A>
  static WriterT<W, M, A> mkWriterT(typename WriterT<W, M, A>::Function f) {
    return WriterT<W, M, A>(std::move(f));
  }
  template <class W, class M, class A>
  static const typename WriterT<W, M, A>::Function& unWriterT(const WriterT<W, M, A>& x) {
    return x.function_;
  }
  template <class R, class W, class S, class M, class A>
  static RWST<R, W, S, M, A> mkRWST(typename RWST<R, W, S, M, A>::Function f) {
    return RWST<R, W, S, M, A>(std::move(f));
  }
  template <class R, class W, class S, class M, class A>
  static const typename RWST<R, W, S, M, A>::Function& unRWST(const RWST<R, W, S, M, A>& x) {
    return x.function_;
  }
};

}  // namespace platform::cps
