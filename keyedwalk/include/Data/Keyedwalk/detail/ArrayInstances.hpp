// The indexed records of boxed arrays (`platform::Vector`, indexed by position) and of the two
// single-value types indexed by the unit value (`platform::Solo`, `platform::Tagged`).
#pragma once

#include <memory>
#include <utility>

#include "Data/Keyedwalk/detail/Combine.hpp"
#include "platform/Containers/Vector.hpp"
#include "platform/Folds/FoldableWithIndex.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Containers/Solo.hpp"
#include "platform/Functors/Tagged.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"
#include "platform/Unit.hpp"

namespace Data::Keyedwalk::Instances::detail {

// f(i, xi, f(i + 1, xi+1, … f(n - 1, xn-1, z))), each rest deferred; the last element's rest
// is z itself.
template <class B, class F, class A>
B ifoldrVectorFrom(const std::shared_ptr<F>& f, const platform::Vector<A>& v, Int i, const Lazy<B>& z) {
  if (i == v.length()) return z.force();
  const Lazy<B> rest =
      i + 1 == v.length() ? z : Lazy<B>::defer([f, v, i, z] { return ifoldrVectorFrom<B>(f, v, i + 1, z); });
  return B((*f)(i, v.begin()[i], rest));
}

// The records of a one-field wrapper indexed by the unit value: f sees the content once.
template <class Tag>
struct UnitIndexedFunctor {
  using Functor = platform::Functor<Tag>;
  using Index = platform::Unit;

  template <class F, class W>
  static auto imap(F f, const W& w) {
    return platform::wrap<Tag>(f(platform::unit, platform::unwrap(w)));
  }
};

template <class Tag>
struct UnitIndexedFoldable {
  using Foldable = platform::Foldable<Tag>;
  using Index = platform::Unit;

  // f(u, x) alone: no append with the empty element.
  template <class F, class W>
  static auto ifoldMap(F f, const W& w) {
    return f(platform::unit, platform::unwrap(w));
  }
  // The empty element appended with the deferred f(u, x).
  template <class F, class W>
  static auto ifoldMapP(F f, const W& w) {
    using M = platform::ResultOf<F, platform::Unit, platform::ElementOf<W>>;
    return appendDeferred(platform::Monoid<M>::mempty(), [&] { return M(f(platform::unit, platform::unwrap(w))); });
  }
  template <class F, class Z, class W>
  static platform::Accumulator<Z> ifoldr(F f, Z z, const W& w) {
    return f(platform::unit, platform::unwrap(w), platform::deferredInitial(std::move(z)));
  }
  template <class F, class Z, class W>
  static platform::Accumulator<Z> ifoldl(F f, Z z, const W& w) {
    return f(platform::unit, platform::deferredInitial(std::move(z)), platform::unwrap(w));
  }
  template <class F, class Z, class W>
  static platform::Accumulator<Z> ifoldrP(F f, Z z, const W& w) {
    return f(platform::unit, platform::unwrap(w), platform::evaluatedInitial(std::move(z)));
  }
  template <class F, class Z, class W>
  static platform::Accumulator<Z> ifoldlP(F f, Z z, const W& w) {
    return f(platform::unit, platform::evaluatedInitial(std::move(z)), platform::unwrap(w));
  }
};

template <class Tag>
struct UnitIndexedTraversable {
  using FunctorWithIndex = platform::FunctorWithIndex<Tag>;
  using FoldableWithIndex = platform::FoldableWithIndex<Tag>;
  using Traversable = platform::Traversable<Tag>;
  using Index = platform::Unit;

  // The wrapper mapped over the action f(u, x).
  template <class ApTag = void, class F, class W>
  static auto itraverse(F f, const W& w) {
    using T = platform::GivenOrTagOf<ApTag, platform::ResultOf<F, platform::Unit, platform::ElementOf<W>>>;
    return platform::Functor<T>::fmap([](const auto& b) { return platform::wrap<Tag>(b); },
                                      f(platform::unit, platform::unwrap(w)));
  }
};

}  // namespace Data::Keyedwalk::Instances::detail

namespace platform {

// ---- Vector: the position from 0 at the vector's first element ----

template <>
struct FunctorWithIndex<Vector_> {
  using Functor = platform::Functor<Vector_>;
  using Index = Int;

  // f(i, xi) for i from 0, applied at once, into one new array (offset 0).
  template <class F, class A>
  static Vector<ResultOf<F, Int, A>> imap(F f, const Vector<A>& v) {
    const A* elements = v.begin();
    return vector::generate(v.length(), [&f, elements](Int i) { return f(i, elements[i]); });
  }
};

template <>
struct FoldableWithIndex<Vector_> {
  using Foldable = platform::Foldable<Vector_>;
  using Index = Int;

  // As the list traversal in the constant applicative: f(0, x0) <> (f(1, x1) <> (… <> mempty)).
  template <class F, class A>
  static auto ifoldMap(F f, const Vector<A>& v) {
    using M = ResultOf<F, Int, A>;
    const auto part = [shared = std::make_shared<F>(std::move(f)), v](Int i) { return M((*shared)(i, v.begin()[i])); };
    return ::Data::Keyedwalk::Instances::detail::combineRight<M>(part, v.length(),
                                                               Lazy<M>::defer([] { return Monoid<M>::mempty(); }));
  }

  // mempty, then acc <> f(i, xi) from the first element, each append evaluated at once.
  template <class F, class A>
  static auto ifoldMapP(F f, const Vector<A>& v) {
    using M = ResultOf<F, Int, A>;
    M acc = Monoid<M>::mempty();
    const A* elements = v.begin();
    for (Int i = 0; i < v.length(); ++i) {
      acc = ::Data::Keyedwalk::Instances::detail::appendDeferred(acc, [&] { return M(f(i, elements[i])); });
    }
    return acc;
  }

  template <class F, class Z, class A>
  static Accumulator<Z> ifoldr(F f, Z z, const Vector<A>& v) {
    return ::Data::Keyedwalk::Instances::detail::ifoldrVectorFrom(std::make_shared<F>(std::move(f)), v, 0,
                                                                deferredInitial(std::move(z)));
  }

  // f(n-1, …f(1, f(0, z, x0), x1)…, xn-1), every application but the outermost deferred.
  template <class F, class Z, class A>
  static Accumulator<Z> ifoldl(F f, Z z, const Vector<A>& v) {
    using B = Accumulator<Z>;
    const auto step = [shared = std::make_shared<F>(std::move(f)), v](const Lazy<B>& acc, Int i) {
      return (*shared)(i, acc, v.begin()[i]);
    };
    ::Data::Keyedwalk::Instances::detail::DeferredLeftChain<B, Int, decltype(step)> chain(deferredInitial(std::move(z)), step);
    for (Int i = 0; i < v.length(); ++i) chain.push(i);
    return std::move(chain).finish();
  }

  // From the last element, each result evaluated before the next call.
  template <class F, class Z, class A>
  static Accumulator<Z> ifoldrP(F f, Z z, const Vector<A>& v) {
    Accumulator<Z> acc = evaluatedInitial(std::move(z));
    const A* elements = v.begin();
    for (Int i = v.length(); i-- > 0;) acc = f(i, elements[i], std::move(acc));
    return acc;
  }

  template <class F, class Z, class A>
  static Accumulator<Z> ifoldlP(F f, Z z, const Vector<A>& v) {
    Accumulator<Z> acc = evaluatedInitial(std::move(z));
    const A* elements = v.begin();
    for (Int i = 0; i < v.length(); ++i) acc = f(i, std::move(acc), elements[i]);
    return acc;
  }
};

template <>
struct TraversableWithIndex<Vector_> {
  using FunctorWithIndex = platform::FunctorWithIndex<Vector_>;
  using FoldableWithIndex = platform::FoldableWithIndex<Vector_>;
  using Traversable = platform::Traversable<Vector_>;
  using Index = Int;

  // The list traversal from position 0, rebuilt with the vector's length as the stated length
  // (a shorter list of results gives a shorter vector).
  template <class ApTag = void, class F, class A>
  static auto itraverse(F f, const Vector<A>& v) {
    using FB = ResultOf<F, Int, A>;
    using T = GivenOrTagOf<ApTag, FB>;
    using B = Arg<T, FB>;
    return platform::Functor<T>::fmap([n = v.length()](const List<B>& bs) { return vector::fromListN(n, bs); },
                                      itraverseListOff<T>(0, std::move(f), vector::toList(v)));
  }
};

// ---- Solo and Tagged: the unit index ----

template <>
struct FunctorWithIndex<Solo_> : ::Data::Keyedwalk::Instances::detail::UnitIndexedFunctor<Solo_> {};
template <>
struct FoldableWithIndex<Solo_> : ::Data::Keyedwalk::Instances::detail::UnitIndexedFoldable<Solo_> {};
template <>
struct TraversableWithIndex<Solo_> : ::Data::Keyedwalk::Instances::detail::UnitIndexedTraversable<Solo_> {};

template <class S>
struct FunctorWithIndex<Tagged_<S>> : ::Data::Keyedwalk::Instances::detail::UnitIndexedFunctor<Tagged_<S>> {};
template <class S>
struct FoldableWithIndex<Tagged_<S>> : ::Data::Keyedwalk::Instances::detail::UnitIndexedFoldable<Tagged_<S>> {};
template <class S>
struct TraversableWithIndex<Tagged_<S>> : ::Data::Keyedwalk::Instances::detail::UnitIndexedTraversable<Tagged_<S>> {};

}  // namespace platform
