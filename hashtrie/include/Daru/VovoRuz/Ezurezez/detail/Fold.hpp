// Walks in trie order: the value maps, the lazy and strict folds, and the pair visitor.
//
// The walks recurse over the trie's depth only, each level through `withStackRoom` (once per
// inner node), so a trie built deeper by hand cannot exhaust the stack; the children and pairs
// of one node are visited in a loop, a Leaf child in its parent's loop (no call of the walk).
#pragma once

#include <memory>
#include <vector>

#include "Daru/VovoRuz/Ezurezez/detail/Node.hpp"
#include "platform/Interfaces/Monoid.hpp"

namespace Daru::VovoRuz::Ezurezez::detail {

// A trie of the same shape whose value at each key is valueOf(key, old value): every inner node
// and Collision array is rebuilt at once; only the values are what valueOf makes them.
template <class W, class K, class V, class ValueOf>
HashMap<K, W> mapValues(ValueOf& valueOf, const HashMap<K, V>& t) {
  using N = Nodes<K, V>;
  using NW = Nodes<K, W>;
  auto mapLeaf = [&valueOf](const HashMap<K, V>& leaf) {
    const auto& node = N::leaf(leaf);
    return NW::makeLeaf(node.hash, node.pair.key, valueOf(node.pair.key, node.pair.value));
  };
  auto mapChildren = [&](Sink<HashMap<K, W>>& out) {
    for (const HashMap<K, V>& child : N::children(t)) {
      out.push(child.kind() == Kind::Leaf ? mapLeaf(child) : mapValues<W>(valueOf, child));
    }
  };
  switch (t.kind()) {
    case Kind::Empty:
      return HashMap<K, W>();
    case Kind::Leaf:
      return mapLeaf(t);
    case Kind::BitmapIndexed:
      return platform::withStackRoom(
          [&] { return NW::makeBitmapIndexed(N::inner(t).bitmap, static_cast<Int>(N::children(t).size()), mapChildren); });
    case Kind::Full:
      return platform::withStackRoom([&] { return NW::makeFull(mapChildren); });
    case Kind::Collision: {
      const auto pairs = N::pairs(t);
      return NW::makeCollision(N::collision(t).hash, static_cast<Int>(pairs.size()), [&](Sink<Leaf<K, W>>& out) {
        for (const Leaf<K, V>& p : pairs) out.emplace(Leaf<K, W>{p.key, valueOf(p.key, p.value)});
      });
    }
  }
  return HashMap<K, W>();
}

// Calls visit(pair) for every pair in trie order, or in reverse trie order, until visit
// returns false; returns false when it stopped early.
template <bool reverse, class K, class V, class Visit>
bool forEachPair(const HashMap<K, V>& t, Visit& visit) {
  using N = Nodes<K, V>;
  auto each = [](auto span, auto&& step) {
    if constexpr (reverse) {
      for (auto it = span.rbegin(); it != span.rend(); ++it) {
        if (!step(*it)) return false;
      }
    } else {
      for (const auto& x : span) {
        if (!step(x)) return false;
      }
    }
    return true;
  };
  switch (t.kind()) {
    case Kind::Leaf:
      return visit(N::leaf(t).pair);
    case Kind::BitmapIndexed:
    case Kind::Full:
      return platform::withStackRoom([&] {
        return each(N::children(t), [&](const HashMap<K, V>& child) {
          return child.kind() == Kind::Leaf ? visit(N::leaf(child).pair) : forEachPair<reverse>(child, visit);
        });
      });
    case Kind::Collision:
      return each(N::pairs(t), visit);
    case Kind::Empty:
      break;
  }
  return true;
}

// The lazy right fold: f(key, stored value, Lazy<B> rest) -> B, the rest of the fold deferred
// so that f may stop early; only the nodes on the way to the pairs it reaches are visited.
template <class B, class K, class V, class F>
B foldrNode(const std::shared_ptr<F>& f, const HashMap<K, V>& t, const Lazy<B>& rest);

template <class B, class K, class V, class F>
Lazy<B> foldrChildrenFrom(const std::shared_ptr<F>& f, const HashMap<K, V>& t, std::size_t i, const Lazy<B>& rest) {
  if (i == Nodes<K, V>::children(t).size()) return rest;
  return Lazy<B>::defer([f, t, i, rest] {
    return foldrNode<B>(f, Nodes<K, V>::children(t)[i], foldrChildrenFrom<B>(f, t, i + 1, rest));
  });
}

template <class B, class K, class V, class F>
Lazy<B> foldrPairsFrom(const std::shared_ptr<F>& f, const HashMap<K, V>& t, std::size_t i, const Lazy<B>& rest) {
  if (i == Nodes<K, V>::pairs(t).size()) return rest;
  return Lazy<B>::defer([f, t, i, rest] {
    const Leaf<K, V>& p = Nodes<K, V>::pairs(t)[i];
    return B((*f)(p.key, p.value, foldrPairsFrom<B>(f, t, i + 1, rest)));
  });
}

template <class B, class K, class V, class F>
B foldrNode(const std::shared_ptr<F>& f, const HashMap<K, V>& t, const Lazy<B>& rest) {
  using N = Nodes<K, V>;
  switch (t.kind()) {
    case Kind::Leaf: {
      const Leaf<K, V>& p = N::leaf(t).pair;
      return B((*f)(p.key, p.value, rest));
    }
    case Kind::BitmapIndexed:
    case Kind::Full:
      if (N::children(t).empty()) break;
      return platform::withStackRoom([&] { return foldrNode<B>(f, N::children(t)[0], foldrChildrenFrom<B>(f, t, 1, rest)); });
    case Kind::Collision: {
      if (N::pairs(t).empty()) break;
      const Leaf<K, V>& p = N::pairs(t)[0];
      return B((*f)(p.key, p.value, foldrPairsFrom<B>(f, t, 1, rest)));
    }
    case Kind::Empty:
      break;
  }
  return rest.force();
}

// The lazy left fold: f(Lazy<B> accumulator, key, stored value) -> B, every accumulator but the
// outermost deferred; the last pair is reached first.
template <class B, class K, class V, class F>
B foldlNode(const std::shared_ptr<F>& f, const HashMap<K, V>& t, const Lazy<B>& before);

template <class B, class K, class V, class F>
Lazy<B> foldlChildrenBefore(const std::shared_ptr<F>& f, const HashMap<K, V>& t, std::size_t i, const Lazy<B>& before) {
  if (i == 0) return before;
  return Lazy<B>::defer([f, t, i, before] {
    return foldlNode<B>(f, Nodes<K, V>::children(t)[i - 1], foldlChildrenBefore<B>(f, t, i - 1, before));
  });
}

template <class B, class K, class V, class F>
Lazy<B> foldlPairsBefore(const std::shared_ptr<F>& f, const HashMap<K, V>& t, std::size_t i, const Lazy<B>& before) {
  if (i == 0) return before;
  return Lazy<B>::defer([f, t, i, before] {
    const Leaf<K, V>& p = Nodes<K, V>::pairs(t)[i - 1];
    return B((*f)(foldlPairsBefore<B>(f, t, i - 1, before), p.key, p.value));
  });
}

template <class B, class K, class V, class F>
B foldlNode(const std::shared_ptr<F>& f, const HashMap<K, V>& t, const Lazy<B>& before) {
  using N = Nodes<K, V>;
  switch (t.kind()) {
    case Kind::Leaf: {
      const Leaf<K, V>& p = N::leaf(t).pair;
      return B((*f)(before, p.key, p.value));
    }
    case Kind::BitmapIndexed:
    case Kind::Full: {
      const std::size_t n = N::children(t).size();
      if (n == 0) break;
      return platform::withStackRoom(
          [&] { return foldlNode<B>(f, N::children(t)[n - 1], foldlChildrenBefore<B>(f, t, n - 1, before)); });
    }
    case Kind::Collision: {
      const std::size_t n = N::pairs(t).size();
      if (n == 0) break;
      const Leaf<K, V>& p = N::pairs(t)[n - 1];
      return B((*f)(foldlPairsBefore<B>(f, t, n - 1, before), p.key, p.value));
    }
    case Kind::Empty:
      break;
  }
  return before.force();
}

// The monoidal fold: f(key, stored value) per pair, the parts of an array combined with
// `mappend` nested to the right, the last part alone; `mempty` only for an empty node.
template <class M, class K, class V, class F>
M foldMapNode(F& f, const HashMap<K, V>& t) {
  using N = Nodes<K, V>;
  using Monoid = platform::Monoid<M>;
  auto leafPart = [&f](const HashMap<K, V>& leaf) { return M(f(N::leaf(leaf).pair.key, N::leaf(leaf).pair.value)); };
  std::vector<M> parts;
  switch (t.kind()) {
    case Kind::Empty:
      return Monoid::mempty();
    case Kind::Leaf:
      return leafPart(t);
    case Kind::BitmapIndexed:
    case Kind::Full:
      platform::withStackRoom([&] {
        for (const HashMap<K, V>& child : N::children(t)) {
          parts.push_back(child.kind() == Kind::Leaf ? leafPart(child) : foldMapNode<M>(f, child));
        }
      });
      break;
    case Kind::Collision:
      for (const Leaf<K, V>& p : N::pairs(t)) parts.push_back(M(f(p.key, p.value)));
      break;
  }
  if (parts.empty()) return Monoid::mempty();
  M result = std::move(parts.back());
  for (std::size_t i = parts.size() - 1; i-- > 0;) result = Monoid::mappend(parts[i], result);
  return result;
}

}  // namespace Daru::VovoRuz::Ezurezez::detail
