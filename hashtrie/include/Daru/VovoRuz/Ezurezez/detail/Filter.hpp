// Rebuilding a trie pair by pair: the filtering engine and the effectful traversal.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "Daru/VovoRuz/Ezurezez/detail/Node.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Functor.hpp"

namespace Daru::VovoRuz::Ezurezez::detail {

template <class W, class K, class V, class LeafFn, class PairFn>
HashMap<K, W> filterMapWalk(LeafFn& leafFn, PairFn& pairFn, const HashMap<K, V>& t);

// What leafFn keeps of a Leaf node, or Empty.
template <class W, class K, class V, class LeafFn>
HashMap<K, W> filterMapLeaf(LeafFn& leafFn, const HashMap<K, V>& leaf) {
  std::optional<HashMap<K, W>> kept = leafFn(leaf);
  return kept ? std::move(*kept) : HashMap<K, W>();
}

// The filtered children of an inner node t, rebuilt into a node; Empty when none is kept, the
// survivor itself when it is a single Leaf or Collision.
template <class W, class K, class V, class LeafFn, class PairFn>
HashMap<K, W> filterMapChildren(LeafFn& leafFn, PairFn& pairFn, const HashMap<K, V>& t) {
  using N = Nodes<K, V>;
  using NW = Nodes<K, W>;
  const auto children = N::children(t);
  std::array<HashMap<K, W>, 32> kept;
  std::size_t count = 0;
  Word bitmap = bitmapOf(t);
  std::size_t i = 0;
  for (Word rest = bitmap; rest != 0 && i < children.size(); rest &= rest - 1, ++i) {
    HashMap<K, W> child =
        children[i].kind() == Kind::Leaf ? filterMapLeaf<W>(leafFn, children[i]) : filterMapWalk<W>(leafFn, pairFn, children[i]);
    if (child.kind() == Kind::Empty) {
      bitmap &= ~(rest & (~rest + 1));
    } else {
      kept[count++] = std::move(child);
    }
  }
  if (count == 0) return HashMap<K, W>();
  if (count == 1 && isLeafOrCollisionKind(kept[0].kind())) return kept[0];
  return NW::makeBitmapIndexedOrFull(bitmap, static_cast<Int>(count), [&](Sink<HashMap<K, W>>& out) {
    for (std::size_t j = 0; j < count; ++j) out.push(std::move(kept[j]));
  });
}

// filterMapAux: leafFn(Leaf node) -> optional node, pairFn(pair) -> optional pair. Every
// BitmapIndexed, Full and Collision node is rebuilt (or becomes Empty); kept children and pairs
// keep their order and fragment bits; a single kept Leaf or Collision takes its parent's place.
// One level per call of filterMapChildren, each through `withStackRoom`.
template <class W, class K, class V, class LeafFn, class PairFn>
HashMap<K, W> filterMapWalk(LeafFn& leafFn, PairFn& pairFn, const HashMap<K, V>& t) {
  using N = Nodes<K, V>;
  using NW = Nodes<K, W>;
  switch (t.kind()) {
    case Kind::Empty:
      return HashMap<K, W>();
    case Kind::Leaf:
      return filterMapLeaf<W>(leafFn, t);
    case Kind::BitmapIndexed:
    case Kind::Full:
      return platform::withStackRoom([&] { return filterMapChildren<W>(leafFn, pairFn, t); });
    case Kind::Collision: {
      std::vector<Leaf<K, W>> kept;
      for (const Leaf<K, V>& p : N::pairs(t)) {
        std::optional<Leaf<K, W>> q = pairFn(p);
        if (q) kept.push_back(std::move(*q));
      }
      const Word h = N::collision(t).hash;
      if (kept.empty()) return HashMap<K, W>();
      if (kept.size() == 1) return NW::makeLeaf(h, std::move(kept[0]));
      return NW::makeCollision(h, static_cast<Int>(kept.size()), [&](Sink<Leaf<K, W>>& out) {
        for (auto& q : kept) out.push(std::move(q));
      });
    }
  }
  return HashMap<K, W>();
}

// The node action of traverseWithKey: f(key, stored value) is an action of the applicative
// ApTag yielding a W; the result has exactly the input's shape, effects in trie order. The
// actions of an inner node's children are made through `withStackRoom`.
template <class ApTag, class W, class K, class V, class F>
platform::Ap<ApTag, HashMap<K, W>> traverseNode(F& f, const HashMap<K, V>& t) {
  using N = Nodes<K, V>;
  using NW = Nodes<K, W>;
  using Functor = platform::Functor<ApTag>;
  auto nodeAction = [&f](const HashMap<K, V>& child) { return traverseNode<ApTag, W>(f, child); };
  switch (t.kind()) {
    case Kind::Empty:
      break;
    case Kind::Leaf: {
      const auto& node = N::leaf(t);
      return Functor::fmap([h = node.hash, k = node.pair.key](const W& y) { return NW::makeLeaf(h, k, Lazy<W>(y)); },
                           f(node.pair.key, node.pair.value));
    }
    case Kind::BitmapIndexed: {
      auto children = platform::withStackRoom(
          [&] { return Array::detail::traverseArray<ApTag, HashMap<K, W>>(nodeAction, t.children(), false); });
      return Functor::fmap([b = N::inner(t).bitmap](const Array::Array<HashMap<K, W>>& a) {
        return HashMap<K, W>::BitmapIndexed(b, a);
      }, children);
    }
    case Kind::Full: {
      auto children = platform::withStackRoom(
          [&] { return Array::detail::traverseArray<ApTag, HashMap<K, W>>(nodeAction, t.children(), false); });
      return Functor::fmap([](const Array::Array<HashMap<K, W>>& a) { return HashMap<K, W>::Full(a); }, children);
    }
    case Kind::Collision: {
      auto pairAction = [&f](const Leaf<K, V>& p) {
        return Functor::fmap([k = p.key](const W& y) { return Leaf<K, W>{k, Lazy<W>(y)}; }, f(p.key, p.value));
      };
      auto pairs = Array::detail::traverseArray<ApTag, Leaf<K, W>>(pairAction, t.pairs(), true);
      return Functor::fmap([h = N::collision(t).hash](const Array::Array<Leaf<K, W>>& a) {
        return HashMap<K, W>::Collision(h, a);
      }, pairs);
    }
  }
  return platform::Applicative<ApTag>::pure(HashMap<K, W>());
}

}  // namespace Daru::VovoRuz::Ezurezez::detail
