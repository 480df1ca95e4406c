// The indexed records of hash trie maps, indexed by the key. Three slots are the map's own keyed
// operations; the other five walk the nodes through the map's public node accessors (`kind`,
// `pair`, `pairs`, `children`), indexing the child and pair arrays directly, in trie order:
// depth first, the children of a BitmapIndexed or Full node and the pairs of a Collision in
// array order. The walks recurse once per level of the trie, each level through
// `withStackRoom`, so a trie nested deeply by hand cannot exhaust the stack.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Data/Keyedwalk/detail/Combine.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Folds/FoldableWithIndex.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"

namespace Data::Keyedwalk::Instances::detail {

namespace Trie = Daru::VovoRuz::Ezurezez;

// Calls step(element) for every element of a node's array, from the first or from the last.
// The array holds its elements in order from index 0 and a node's array is never empty nor
// holds the filler, so after one checked read of element 0 the loop indexes the elements
// directly (a checked read per element costs a fifth of a strict fold's time).
template <bool reverse, class T, class Step>
void eachElement(const Trie::Array::Array<T>& array, Step&& step) {
  const Int n = Trie::Array::length(array);
  if (n == 0) return;
  const T* elements = &Trie::Array::indexH(array, 0);
  if constexpr (reverse) {
    for (Int i = n; i-- > 0;) step(elements[i]);
  } else {
    for (Int i = 0; i < n; ++i) step(elements[i]);
  }
}

// Calls visit(pair) for every pair of the trie, in trie order, or in reverse trie order (the
// arrays walked from their ends). A Leaf child is visited in its parent's loop; every other
// child is one level further down.
template <bool reverse, class K, class V, class Visit>
void forEachPair(const Trie::HashMap<K, V>& node, Visit& visit) {
  switch (node.kind()) {
    case Trie::Kind::Empty:
      return;
    case Trie::Kind::Leaf:
      visit(node.pair());
      return;
    case Trie::Kind::Collision:
      eachElement<reverse>(node.pairs(), visit);
      return;
    case Trie::Kind::BitmapIndexed:
    case Trie::Kind::Full: {
      const auto children = node.children();
      platform::withStackRoom([&] {
        eachElement<reverse>(children, [&visit](const Trie::HashMap<K, V>& child) {
          if (child.kind() == Trie::Kind::Leaf) {
            visit(child.pair());
          } else {
            forEachPair<reverse>(child, visit);
          }
        });
      });
      return;
    }
  }
}

// The lazy monoidal walk of one call of ifoldMap: a Leaf gives f(k, v) alone, an array node its
// parts right-nested and closed by the call's one deferred empty element.
template <class M, class K, class V, class F>
struct RightNestedWalk {
  std::shared_ptr<F> f;
  Lazy<M> empty;

  M walk(const Trie::HashMap<K, V>& node) const {
    switch (node.kind()) {
      case Trie::Kind::Empty:
        break;
      case Trie::Kind::Leaf:
        return apply(node.pair());
      case Trie::Kind::Collision: {
        const auto pairs = node.pairs();
        const auto part = [self = *this, pairs](Int i) { return self.apply(Trie::Array::indexH(pairs, i)); };
        return combineRight<M>(part, Trie::Array::length(pairs), empty);
      }
      case Trie::Kind::BitmapIndexed:
      case Trie::Kind::Full: {
        const auto children = node.children();
        const auto part = [self = *this, children](Int i) {
          return platform::withStackRoom([&] { return self.walk(Trie::Array::indexH(children, i)); });
        };
        return combineRight<M>(part, Trie::Array::length(children), empty);
      }
    }
    return empty.force();
  }

  M apply(const Trie::Leaf<K, V>& p) const { return M((*f)(p.key, p.value.force())); }
};

}  // namespace Data::Keyedwalk::Instances::detail

namespace platform {

template <class K>
struct FunctorWithIndex<Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  using Functor = platform::Functor<Daru::VovoRuz::Ezurezez::HashMap_<K>>;
  using Index = K;

  // mapWithKey: f(k, v) deferred per value.
  template <class F, class V>
  static auto imap(F f, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    return Daru::VovoRuz::Ezurezez::mapWithKey(std::move(f), m);
  }
};

template <class K>
struct FoldableWithIndex<Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  using Foldable = platform::Foldable<Daru::VovoRuz::Ezurezez::HashMap_<K>>;
  using Index = K;
  template <class V>
  using Map = Daru::VovoRuz::Ezurezez::HashMap<K, V>;
  template <class F, class V>
  using Result = std::decay_t<std::invoke_result_t<F&, const K&, const V&>>;

  // Right-nested within each node and closed by the empty element; a map that is one Leaf
  // gives f(k, v) alone. Where `<>` may be decided by its left operand, f runs on no pair after
  // the part that decides.
  template <class F, class V>
  static auto ifoldMap(F f, const Map<V>& m) {
    using M = Result<F, V>;
    const ::Data::Keyedwalk::Instances::detail::RightNestedWalk<M, K, V, F> walk{
        std::make_shared<F>(std::move(f)), Lazy<M>::defer([] { return Monoid<M>::mempty(); })};
    return walk.walk(m);
  }

  // mempty, then acc <> f(k, v) for every pair in trie order, each append evaluated at once.
  template <class F, class V>
  static auto ifoldMapP(F f, const Map<V>& m) {
    using M = Result<F, V>;
    M acc = Monoid<M>::mempty();
    auto visit = [&](const Daru::VovoRuz::Ezurezez::Leaf<K, V>& p) {
      acc = ::Data::Keyedwalk::Instances::detail::appendDeferred(acc, [&] { return M(f(p.key, p.value.force())); });
    };
    ::Data::Keyedwalk::Instances::detail::forEachPair<false>(m, visit);
    return acc;
  }

  // foldrWithKey: f(k, v, rest) with the rest deferred.
  template <class F, class Z, class V>
  static Accumulator<Z> ifoldr(F f, Z z, const Map<V>& m) {
    return Daru::VovoRuz::Ezurezez::foldrWithKey(std::move(f), std::move(z), m);
  }

  // f(kn, acc, vn) for the last pair in trie order, each earlier application deferred as its
  // accumulator, down to f(k1, z, v1).
  template <class F, class Z, class V>
  static Accumulator<Z> ifoldl(F f, Z z, const Map<V>& m) {
    using B = Accumulator<Z>;
    using Pair = Daru::VovoRuz::Ezurezez::Leaf<K, V>;
    const auto step = [shared = std::make_shared<F>(std::move(f))](const Lazy<B>& acc, const Pair& p) {
      return (*shared)(p.key, acc, p.value.force());
    };
    ::Data::Keyedwalk::Instances::detail::DeferredLeftChain<B, Pair, decltype(step)> chain(deferredInitial(std::move(z)), step);
    auto visit = [&chain](const Pair& p) { chain.push(p); };
    ::Data::Keyedwalk::Instances::detail::forEachPair<false>(m, visit);
    return std::move(chain).finish();
  }

  // From the last pair in trie order: acc = f(k, v, acc), each result evaluated before the next.
  template <class F, class Z, class V>
  static Accumulator<Z> ifoldrP(F f, Z z, const Map<V>& m) {
    Accumulator<Z> acc = evaluatedInitial(std::move(z));
    auto visit = [&](const Daru::VovoRuz::Ezurezez::Leaf<K, V>& p) { acc = f(p.key, p.value.force(), std::move(acc)); };
    ::Data::Keyedwalk::Instances::detail::forEachPair<true>(m, visit);
    return acc;
  }

  // From the first pair in trie order: acc = f(k, acc, v), each result evaluated before the next.
  template <class F, class Z, class V>
  static Accumulator<Z> ifoldlP(F f, Z z, const Map<V>& m) {
    Accumulator<Z> acc = evaluatedInitial(std::move(z));
    auto visit = [&](const Daru::VovoRuz::Ezurezez::Leaf<K, V>& p) { acc = f(p.key, std::move(acc), p.value.force()); };
    ::Data::Keyedwalk::Instances::detail::forEachPair<false>(m, visit);
    return acc;
  }
};

template <class K>
struct TraversableWithIndex<Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  using FunctorWithIndex = platform::FunctorWithIndex<Daru::VovoRuz::Ezurezez::HashMap_<K>>;
  using FoldableWithIndex = platform::FoldableWithIndex<Daru::VovoRuz::Ezurezez::HashMap_<K>>;
  using Traversable = platform::Traversable<Daru::VovoRuz::Ezurezez::HashMap_<K>>;
  using Index = K;

  // traverseWithKey: effects in trie order, none after one that decides alone.
  template <class ApTag = void, class F, class V>
  static auto itraverse(F f, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    return Daru::VovoRuz::Ezurezez::traverseWithKey<ApTag>(std::move(f), m);
  }
};

}  // namespace platform
