// Bundles: a stream of elements together with a stream of write chunks, an optional ready-made
// vector and a size hint, from which a boxed `Vector` is built. The platform's vectors do not
// fuse through streams, and the platform cannot depend on the stream library, so the bundle
// machinery that aligning and zipping vectors needs lives here, over Data.Flowfuse.Monadic's
// erased `Stream` and the platform's `Vector`.
//
// - `Size`: `Exact(n)` (exactly n elements), `Max(n)` (at most n) or `Unknown`. `larger(a, b)` is
//   the size of a sequence as long as the longer of two with sizes a and b, `smaller(a, b)` as
//   long as the shorter.
// - `Chunk<A>`: a count and the action that appends that many elements to a vector being built.
// - `Bundle<M, A>`: fields in order: the element stream, the chunk stream, the optional vector,
//   the size hint (deferred: read only when the bundle is built into a vector).
// - `bundleOf(elements, size)`: a bundle whose chunks are derived from its elements, one chunk of
//   count 1 per element (Skip and Done pass through); no vector.
// - the Functor record of `Bundle_<M>`: the elements mapped, chunks made from them, hint kept.
// - `vectorFromStream(stream, size)`: the elements of a typed stream, in a buffer sized as below.
// - `vectorFromBundle(bundle)`: for a bundle over Box or Identity, allocates from the hint's
//   upper bound (nothing for Unknown), appends the chunks in order (growing the buffer if more
//   elements come) and freezes it.
#pragma once

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>

#include "Data/Flowfuse/Monadic.hpp"
#include "platform/Containers/Vector.hpp"
#include "platform/Error.hpp"
#include "platform/Int.hpp"
#include "platform/Lazy.hpp"
#include "platform/Maybe.hpp"

namespace Data::Interlace::Internal::detail {

namespace flow = Data::Flowfuse::Monadic;
using platform::Int;

struct Size {
  enum class Kind { Exact, Max, Unknown };
  Kind kind;
  Int bound;  // n of Exact n and Max n; 0 for Unknown

  static Size Exact(Int n) { return {Kind::Exact, n}; }
  static Size Max(Int n) { return {Kind::Max, n}; }
  static Size Unknown() { return {Kind::Unknown, 0}; }
  friend bool operator==(const Size&, const Size&) = default;
};

inline Size larger(const Size& a, const Size& b) {
  using K = Size::Kind;
  if (a.kind == K::Unknown || b.kind == K::Unknown) return Size::Unknown();
  if (a.kind == K::Exact && b.kind == K::Exact) return Size::Exact(std::max(a.bound, b.bound));
  // At least the exact side's count, at most the larger bound: exact when that side bounds both.
  if (a.kind == K::Exact && a.bound >= b.bound) return a;
  if (b.kind == K::Exact && b.bound >= a.bound) return b;
  return Size::Max(std::max(a.bound, b.bound));
}

inline Size smaller(const Size& a, const Size& b) {
  using K = Size::Kind;
  if (a.kind == K::Unknown && b.kind == K::Unknown) return Size::Unknown();
  if (a.kind == K::Unknown) return Size::Max(b.bound);
  if (b.kind == K::Unknown) return Size::Max(a.bound);
  if (a.kind == K::Exact && b.kind == K::Exact) return Size::Exact(std::min(a.bound, b.bound));
  return Size::Max(std::min(a.bound, b.bound));
}

template <class A>
struct Chunk {
  Int count;
  std::function<void(platform::VectorBuilder<A>&)> write;
};

template <class M, class A>
struct Bundle {
  using monad = M;
  using element_type = A;
  flow::Stream<M, A> elements;
  flow::Stream<M, Chunk<A>> chunks;
  platform::Maybe<platform::Vector<A>> vector;
  platform::Lazy<Size> size;
};

template <class M>
struct Bundle_ {
  template <class A>
  using apply = Bundle<M, A>;
  template <class FA>
  using arg = typename FA::element_type;
};

// The chunk stream of an element stream: each element a chunk of count 1 that appends it.
template <flow::IsStream T>
auto chunksOf(T elements) {
  using A = flow::ElementOf<T>;
  return flow::map([](const A& x) { return Chunk<A>{1, [x](platform::VectorBuilder<A>& out) { out.push(x); }}; }, std::move(elements));
}

template <flow::IsStream T>
auto bundleOf(T elements, platform::Lazy<Size> size) {
  using M = flow::MonadOf<T>;
  using A = flow::ElementOf<T>;
  return Bundle<M, A>{flow::Stream<M, A>(elements), flow::Stream<M, Chunk<A>>(chunksOf(elements)), platform::Nothing, std::move(size)};
}

// The elements of a stream over an immediate monad (Box, Identity) as a vector, the buffer sized
// from the hint's bound and grown if more elements come.
template <flow::IsStream T>
  requires flow::detail::Immediate<flow::MonadOf<T>>
platform::Vector<flow::ElementOf<T>> vectorFromStream(const T& s, const Size& size) {
  platform::VectorBuilder<flow::ElementOf<T>> out(size.kind == Size::Kind::Unknown ? 0 : size.bound);
  for (auto state = s.initial;;) {
    const auto step = flow::detail::valueOf<flow::MonadOf<T>>(s.step(state));
    if (step.isDone()) break;
    if (step.isYield()) out.push(step.element());
    state = step.next();
  }
  return std::move(out).freeze();
}

// The vector of a bundle over an immediate monad (Box, Identity): its ready-made vector, or its
// chunks appended in order into a buffer sized from the hint.
template <class M, class A>
  requires flow::detail::Immediate<M>
platform::Vector<A> vectorFromBundle(const Bundle<M, A>& b) {
  if (b.vector) return *b.vector;
  const Size size = b.size.force();
  platform::VectorBuilder<A> out(size.kind == Size::Kind::Unknown ? 0 : size.bound);
  for (auto state = b.chunks.initial;;) {
    const auto step = flow::detail::valueOf<M>(b.chunks.step(state));
    if (step.isDone()) break;
    if (step.isYield()) step.element().write(out);
    state = step.next();
  }
  return std::move(out).freeze();
}

}  // namespace Data::Interlace::Internal::detail

template <class M, class A>
struct platform::TagOfImpl<::Data::Interlace::Internal::detail::Bundle<M, A>> {
  using type = ::Data::Interlace::Internal::detail::Bundle_<M>;
};

// The Functor record of bundles: the elements mapped (f called when the step yielding its
// result is built), the chunks made from the mapped elements, no ready-made vector, the hint kept.
template <class M>
struct platform::Functor<::Data::Interlace::Internal::detail::Bundle_<M>>
    : platform::FunctorDefaults<platform::Functor<::Data::Interlace::Internal::detail::Bundle_<M>>> {
  template <class F, class A>
  static auto fmap(F f, const ::Data::Interlace::Internal::detail::Bundle<M, A>& b) {
    using C = platform::ResultOf<F, A>;
    namespace flow = ::Data::Flowfuse::Monadic;
    return ::Data::Interlace::Internal::detail::bundleOf(flow::Stream<M, C>(flow::map(std::move(f), b.elements)), b.size);
  }
};
