// The reversed container: `Reverse<F, A>` wraps an `Ap<F, A>` (F a tag) whose folds and
// traversals run back to front.
//
// Its field is `getReverse`. Records for `Reverse_<F>`, from F's:
// - Functor and the indexed map: F's (positions and indices unchanged);
// - Foldable and Foldable1: F's folds from the other end (`foldr` is F's `foldl` flipped, so
//   the last element comes first, the rest deferred; `head` is F's `last`);
// - Traversable: the function is called on the elements from the last to the first and the
//   effects run in that order, each result staying in its own position. It stops where the
//   effects combined so far (the later elements') decide alone, so the function is called on
//   no element before the last `Nothing` of a Maybe traversal;
// - the indexed fold and traversal, with F's indices, back to front likewise.
#pragma once

#include <compare>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Error.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Folds/FoldableWithIndex.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Hkt.hpp"
#include "platform/Identity.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"
#include "platform/Monoids/Wrappers.hpp"
#include "platform/Functors/detail/WrappedStructure.hpp"

namespace platform {

template <class F, class A>
struct Reverse {
  using value_type = A;
  Ap<F, A> getReverse;
  friend bool operator==(const Reverse&, const Reverse&) = default;
  friend auto operator<=>(const Reverse&, const Reverse&) = default;
};

template <class F>
struct Reverse_ {
  template <class A>
  using apply = Reverse<F, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class F, class A>
struct TagOfImpl<Reverse<F, A>> {
  using type = Reverse_<F>;
};

template <class F, class A>
struct Declaration<Reverse<F, A>> {
  static constexpr TypeName type{"platform", "platform.Reverse", "Reverse"};
  using Parameters = TypeList<F, A>;
  static constexpr bool newtype = true;
  static constexpr auto constructors = std::tuple{prefix<Reverse<F, A>>("Reverse", &Reverse<F, A>::getReverse)};
};

// How records written once for any one-field wrapper (Functors/detail/WrappedStructure.hpp, and
// other libraries' records of the same kind) reach the structure inside a Reverse:
// `inner(x)` is x's `getReverse`, `wrap(fa)` wraps such a structure again.
template <class F>
struct ReverseWrapping {
  template <class A>
  static const Ap<F, A>& inner(const Reverse<F, A>& x) {
    return x.getReverse;
  }
  template <class FA>
  static Reverse<F, ElementOf<FA>> wrap(FA inner) {
    return {std::move(inner)};
  }
};

// `shape` (an F of A) with its elements replaced by bs, in F's order. bs is as long as the shape
// wherever a traversal that stopped early hands it on (an effect that decides alone holds no
// value, so its map never calls this); checked all the same.
template <class F, class A, class B>
Ap<F, B> refilled(const Ap<F, A>& shape, const List<B>& bs) {
  auto next = bs.begin();
  const auto take = [&next, &bs](const A&) {
    if (next == bs.end()) throw ErrorCall("Reverse: a traversal effect that decides alone held a value");
    return Identity<B>{*next++};
  };
  return Traversable<F>::template traverse<Identity_>(take, shape).runIdentity;
}

namespace detail {

// The traversal of `shape` (an F of A) whose entries, listed in F's order, are `entries`: g is
// called on the entries from the last to the first, each effect runs after those of the
// entries after it, and the results are put back into the shape in F's order. g is called on
// no further entry once the effects so far decide the combination alone.
template <class T, class B, class F, class A, class E, class G>
auto traverseFromBack(const Ap<F, A>& shape, const std::vector<E>& entries, const G& g) {
  const auto prepend = [](const List<B>& later, const B& b) { return List<B>::cons(b, later); };
  Ap<T, List<B>> results = Applicative<T>::pure(List<B>());
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (platform::decidesAlone<T>(results)) break;
    results = Applicative<T>::liftA2(prepend, results, g(*entry));
  }
  const auto rebuild = [shape](const List<B>& bs) { return Reverse<F, B>{refilled<F>(shape, bs)}; };
  return platform::Functor<T>::fmap(rebuild, results);
}

}  // namespace detail

template <class F>
  requires IsFunctor<F>
struct Functor<Reverse_<F>> : FunctorDefaults<Functor<Reverse_<F>>> {
  template <class H, class A>
  static Reverse<F, ResultOf<H, A>> fmap(H h, const Reverse<F, A>& x) {
    return {Functor<F>::fmap(std::move(h), x.getReverse)};
  }
};

template <class F>
  requires IsFoldable<F>
struct Foldable<Reverse_<F>> : FoldableDefaults<Foldable<Reverse_<F>>> {
  template <class H, class Z, class A>
  static Accumulator<Z> foldr(H h, Z z, const Reverse<F, A>& x) {
    using B = Accumulator<Z>;
    return Foldable<F>::foldl([h = std::move(h)](const Lazy<B>& rest, const A& a) -> B { return h(a, rest); }, std::move(z),
                              x.getReverse);
  }
  template <class H, class Z, class A>
  static Accumulator<Z> foldl(H h, Z z, const Reverse<F, A>& x) {
    using B = Accumulator<Z>;
    return Foldable<F>::foldr([h = std::move(h)](const A& a, const Lazy<B>& earlier) -> B { return h(earlier, a); },
                              std::move(z), x.getReverse);
  }
  template <class A>
  static bool null(const Reverse<F, A>& x) {
    return Foldable<F>::null(x.getReverse);
  }
  template <class A>
  static Int length(const Reverse<F, A>& x) {
    return Foldable<F>::length(x.getReverse);
  }
};

template <class F>
  requires IsFoldable1<F>
struct Foldable1<Reverse_<F>> : Foldable1Defaults<Foldable1<Reverse_<F>>, Reverse_<F>> {
  template <class H, class K, class A>
  static ResultOf<H, A> foldrMap1(H h, K k, const Reverse<F, A>& x) {
    using B = ResultOf<H, A>;
    return Foldable1<F>::foldlMap1(std::move(h), [k = std::move(k)](const Lazy<B>& rest, const A& a) -> B { return k(a, rest); },
                                   x.getReverse);
  }
  template <class A>
  static A head(const Reverse<F, A>& x) {
    return Foldable1<F>::last(x.getReverse);
  }
  template <class A>
  static A last(const Reverse<F, A>& x) {
    return Foldable1<F>::head(x.getReverse);
  }
};

template <class F>
  requires IsTraversable<F>
struct Traversable<Reverse_<F>> : TraversableDefaults<Traversable<Reverse_<F>>, Reverse_<F>> {
  template <class ApTag = void, class H, class A>
  static auto traverse(H h, const Reverse<F, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, A>>;
    using B = Arg<T, ResultOf<H, A>>;
    std::vector<A> elements;
    detail::walk(Foldable<F>::toList(x.getReverse), [&](const A& a) {
      elements.push_back(a);
      return true;
    });
    return detail::traverseFromBack<T, B, F, A>(x.getReverse, elements, h);
  }
};

template <class F>
  requires IsFunctorWithIndex<F>
struct FunctorWithIndex<Reverse_<F>> : detail::FunctorWithIndexThrough<Reverse_<F>, F, ReverseWrapping<F>> {};

// F's indexed fold from the other end: `ifoldMap` with the monoid flipped.
template <class F>
  requires IsFoldableWithIndex<F>
struct FoldableWithIndex<Reverse_<F>> : FoldableWithIndexDefaults<FoldableWithIndex<Reverse_<F>>, Reverse_<F>> {
  using Index = typename FoldableWithIndex<F>::Index;

  template <class H, class A>
  static auto ifoldMap(H h, const Reverse<F, A>& x) {
    using M = ResultOf<H, Index, A>;
    const auto dual = [h = std::move(h)](const Index& i, const A& a) { return Dual<M>{h(i, a)}; };
    return FoldableWithIndex<F>::ifoldMap(dual, x.getReverse).getDual;
  }
};

template <class F>
  requires IsTraversableWithIndex<F>
struct TraversableWithIndex<Reverse_<F>> {
  using FunctorWithIndex = platform::FunctorWithIndex<Reverse_<F>>;
  using FoldableWithIndex = platform::FoldableWithIndex<Reverse_<F>>;
  using Traversable = platform::Traversable<Reverse_<F>>;
  using Index = typename TraversableWithIndex<F>::Index;

  template <class ApTag = void, class H, class A>
  static auto itraverse(H h, const Reverse<F, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, Index, A>>;
    using B = Arg<T, ResultOf<H, Index, A>>;
    using Entry = std::pair<Index, A>;
    std::vector<Entry> entries;
    detail::walk(indexedElements<platform::FoldableWithIndex<F>>(x.getReverse), [&](const Entry& e) {
      entries.push_back(e);
      return true;
    });
    const auto call = [&h](const Entry& e) { return h(e.first, e.second); };
    return detail::traverseFromBack<T, B, F, A>(x.getReverse, entries, call);
  }
};

}  // namespace platform
