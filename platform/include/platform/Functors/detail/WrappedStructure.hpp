// Records of a one-field wrapper around a structure of the inner tag F, that fold, traverse and
// index exactly as F does (IdentityT, Backwards).
//
// `Wrapping` names the wrapper: `Wrapping::inner(w)` is the wrapped `Ap<F, A>`, and
// `Wrapping::wrap(fa)` wraps one again. The bases below give, through it, F's `Foldable` and
// `Foldable1` slots, and F's indexed map, fold and traversal with F's index.
#pragma once

#include <utility>

#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Folds/FoldableWithIndex.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"

namespace platform::detail {

// Gives a wrapper's records by unwrapping the argument with Wrapping::inner and calling the same
// operation of F's record. Folds return F's result untouched, while the indexed map and traversal
// put the wrapper back with Wrapping::wrap. The wrapper type W is deduced in each call, so these
// bases know the wrapper only through Wrapping and, where they take it, its tag. They hold no
// state.
template <class Self, class F, class Wrapping>
struct FoldableThrough : FoldableDefaults<Self> {
  template <class H, class W>
  static auto foldMap(H h, const W& x) {
    return Foldable<F>::foldMap(std::move(h), Wrapping::inner(x));
  }
  template <class H, class Z, class W>
  static Accumulator<Z> foldr(H h, Z z, const W& x) {
    return Foldable<F>::foldr(std::move(h), std::move(z), Wrapping::inner(x));
  }
  // This and the two queries below call F's own versions, so a definition F gives for itself is
  // the one that runs for the wrapper too.
  template <class W>
  static auto toList(const W& x) {
    return Foldable<F>::toList(Wrapping::inner(x));
  }
  template <class W>
  static bool null(const W& x) {
    return Foldable<F>::null(Wrapping::inner(x));
  }
  template <class W>
  static Int length(const W& x) {
    return Foldable<F>::length(Wrapping::inner(x));
  }
};

// F is not constrained here, so a record deriving from this base has to require F's Foldable1
// itself if it is to be ruled out cleanly for other tags.
template <class Self, class Tag, class F, class Wrapping>
struct Foldable1Through : Foldable1Defaults<Self, Tag> {
  template <class H, class W>
  static auto foldMap1(H h, const W& x) {
    return Foldable1<F>::foldMap1(std::move(h), Wrapping::inner(x));
  }
  template <class H, class K, class W>
  static auto foldrMap1(H h, K k, const W& x) {
    return Foldable1<F>::foldrMap1(std::move(h), std::move(k), Wrapping::inner(x));
  }
  template <class W>
  static auto toNonEmpty(const W& x) {
    return Foldable1<F>::toNonEmpty(Wrapping::inner(x));
  }
  // The plain auto return type drops references, so head and last give an element by value that
  // does not depend on x staying alive.
  template <class W>
  static auto head(const W& x) {
    return Foldable1<F>::head(Wrapping::inner(x));
  }
  template <class W>
  static auto last(const W& x) {
    return Foldable1<F>::last(Wrapping::inner(x));
  }
};

// Functor is the record of the wrapper's Tag, while Index is F's unchanged: wrapping adds no level
// to the index.
template <class Tag, class F, class Wrapping>
struct FunctorWithIndexThrough {
  using Functor = platform::Functor<Tag>;
  using Index = typename FunctorWithIndex<F>::Index;

  template <class H, class W>
  static auto imap(H h, const W& x) {
    // The mapped structure may have a new element type, so the wrapper is built afresh from F's
    // result.
    return Wrapping::wrap(FunctorWithIndex<F>::imap(std::move(h), Wrapping::inner(x)));
  }
};

// There is no defaults base here, so the wrapper offers just the folds forwarded below; another
// one needs its own forwarder.
template <class Tag, class F, class Wrapping>
struct FoldableWithIndexThrough {
  using Foldable = platform::Foldable<Tag>;
  using Index = typename FoldableWithIndex<F>::Index;

  template <class H, class W>
  static auto ifoldMap(H h, const W& x) {
    return FoldableWithIndex<F>::ifoldMap(std::move(h), Wrapping::inner(x));
  }
  template <class H, class W>
  static auto ifoldMapP(H h, const W& x) {
    return FoldableWithIndex<F>::ifoldMapP(std::move(h), Wrapping::inner(x));
  }
  template <class H, class Z, class W>
  static Accumulator<Z> ifoldr(H h, Z z, const W& x) {
    return FoldableWithIndex<F>::ifoldr(std::move(h), std::move(z), Wrapping::inner(x));
  }
  template <class H, class Z, class W>
  static Accumulator<Z> ifoldl(H h, Z z, const W& x) {
    return FoldableWithIndex<F>::ifoldl(std::move(h), std::move(z), Wrapping::inner(x));
  }
  template <class H, class Z, class W>
  static Accumulator<Z> ifoldrP(H h, Z z, const W& x) {
    return FoldableWithIndex<F>::ifoldrP(std::move(h), std::move(z), Wrapping::inner(x));
  }
  template <class H, class Z, class W>
  static Accumulator<Z> ifoldlP(H h, Z z, const W& x) {
    return FoldableWithIndex<F>::ifoldlP(std::move(h), std::move(z), Wrapping::inner(x));
  }
};

// Index comes from F's traversal record itself, the one that supplies the indices to h.
template <class Tag, class F, class Wrapping>
struct TraversableWithIndexThrough {
  using FunctorWithIndex = platform::FunctorWithIndex<Tag>;
  using FoldableWithIndex = platform::FoldableWithIndex<Tag>;
  using Traversable = platform::Traversable<Tag>;
  using Index = typename TraversableWithIndex<F>::Index;

  // The element type is read from W, as the call names only the wrapper; h's result on an Index
  // and that element settles T when no tag is given.
  template <class ApTag = void, class H, class W>
  static auto itraverse(H h, const W& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, Index, ElementOf<W>>>;
    // F's traversal gives the structure inside the effect T, out of wrap's direct reach, so wrap
    // is applied through T's fmap. Passing T on explicitly keeps both steps in the same
    // applicative.
    return platform::Functor<T>::fmap([](const auto& fb) { return Wrapping::wrap(fb); },
                                      TraversableWithIndex<F>::template itraverse<T>(std::move(h), Wrapping::inner(x)));
  }
};

}  // namespace platform::detail
