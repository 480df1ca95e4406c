// The walks behind equality, ordering and the sequence hash of maps.
//
// Two ways of walking two tries side by side:
// - structurally (`structurallyEqual`): node kind by node kind, bitmap by bitmap, child by
//   child, recursing over the depth only, each level through `withStackRoom`;
// - as sequences of their Leaf and Collision nodes in trie order (`LeafCursor`), compared one
//   node at a time, so a walk that decides early never visits the rest of either trie.
// Collision arrays are compared order-insensitively (isPermutationBy, unorderedCompare), since
// their order is the order of insertion.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "Daru/VovoRuz/Ezurezez/List.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Node.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Ordering.hpp"

namespace Daru::VovoRuz::Ezurezez::detail {

// The Leaf and Collision nodes of a trie in trie order, one at a time, with a stack of the
// inner nodes on the way. The trie must outlive the cursor.
template <class K, class V>
class LeafCursor {
 public:
  using Map = HashMap<K, V>;

  explicit LeafCursor(const Map& root) { settle(&root); }

  // The current Leaf or Collision node; null once the trie is exhausted.
  const Map* current() const noexcept { return current_; }
  void advance() { settle(nullptr); }

 private:
  struct Frame {
    std::span<const Map> children;
    std::size_t next;
  };

  // Descends from `node` (or, when null, from the next unvisited sibling on the stack) to the
  // first Leaf or Collision.
  void settle(const Map* node) {
    for (;;) {
      if (node) {
        switch (node->kind()) {
          case Kind::Leaf:
          case Kind::Collision:
            current_ = node;
            return;
          case Kind::BitmapIndexed:
          case Kind::Full: {
            const std::span<const Map> children = Nodes<K, V>::children(*node);
            if (!children.empty()) stack_.push_back({children, 1});
            node = children.empty() ? nullptr : &children[0];
            continue;
          }
          case Kind::Empty:
            node = nullptr;
            continue;
        }
      }
      if (stack_.empty()) {
        current_ = nullptr;
        return;
      }
      Frame& top = stack_.back();
      if (top.next < top.children.size()) {
        node = &top.children[top.next++];
      } else {
        stack_.pop_back();
      }
    }
  }

  std::vector<Frame> stack_;
  const Map* current_ = nullptr;
};

// The structural walk; `samePair(pair of a, pair of b)` decides a Leaf against a Leaf, and is
// the relation under which two Collision arrays must be permutations of each other.
template <class K, class V1, class V2, class SamePair>
bool structurallyEqual(SamePair& samePair, const HashMap<K, V1>& a, const HashMap<K, V2>& b) {
  using N1 = Nodes<K, V1>;
  using N2 = Nodes<K, V2>;
  auto sameLeaf = [&samePair](const HashMap<K, V1>& x, const HashMap<K, V2>& y) {
    return y.kind() == Kind::Leaf && N1::leaf(x).hash == N2::leaf(y).hash && samePair(N1::leaf(x).pair, N2::leaf(y).pair);
  };
  auto sameChildren = [&] {
    const auto first = N1::children(a);
    const auto second = N2::children(b);
    if (first.size() != second.size()) return false;
    return platform::withStackRoom([&] {
      for (std::size_t i = 0; i < first.size(); ++i) {
        const bool same =
            first[i].kind() == Kind::Leaf ? sameLeaf(first[i], second[i]) : structurallyEqual(samePair, first[i], second[i]);
        if (!same) return false;
      }
      return true;
    });
  };
  switch (a.kind()) {
    case Kind::Empty:
      return b.kind() == Kind::Empty;
    case Kind::BitmapIndexed:
      return b.kind() == Kind::BitmapIndexed && N1::inner(a).bitmap == N2::inner(b).bitmap && sameChildren();
    case Kind::Leaf:
      return sameLeaf(a, b);
    case Kind::Full:
      return b.kind() == Kind::Full && sameChildren();
    case Kind::Collision:
      return b.kind() == Kind::Collision && N1::collision(a).hash == N2::collision(b).hash &&
             List::isPermutationBy(samePair, N1::pairs(a), N2::pairs(b));
  }
  return false;
}

// The sequence walk: the two node sequences agree node by node (kinds, hash words, Collision
// lengths), Leaf pairs by `samePair`, Collision arrays as permutations under it.
template <class K1, class V1, class K2, class V2, class SamePair>
bool sequencesEqual(SamePair& samePair, const HashMap<K1, V1>& m1, const HashMap<K2, V2>& m2) {
  using N1 = Nodes<K1, V1>;
  using N2 = Nodes<K2, V2>;
  LeafCursor<K1, V1> first(m1);
  LeafCursor<K2, V2> second(m2);
  for (;; first.advance(), second.advance()) {
    const HashMap<K1, V1>* a = first.current();
    const HashMap<K2, V2>* b = second.current();
    if (!a) return !b;
    if (!b || a->kind() != b->kind() || N1::storedHash(*a) != N2::storedHash(*b)) return false;
    if (a->kind() == Kind::Leaf) {
      if (!samePair(N1::leaf(*a).pair, N2::leaf(*b).pair)) return false;
    } else if (N1::pairs(*a).size() != N2::pairs(*b).size() ||
               !List::isPermutationBy(samePair, N1::pairs(*a), N2::pairs(*b))) {
      return false;
    }
  }
}

// The order of two maps: their node sequences lexicographically, a proper prefix first. A Leaf
// is below a Collision whatever the hash words; two Leaf nodes order by hash word (unsigned),
// then by `comparePair`; two Collision nodes by hash word, then length, then their pairs under
// `comparePair` after ranking (unorderedCompare).
template <class K1, class V1, class K2, class V2, class ComparePair>
platform::Ordering compareSequences(ComparePair& comparePair, const HashMap<K1, V1>& m1, const HashMap<K2, V2>& m2) {
  using platform::Ordering;
  using N1 = Nodes<K1, V1>;
  using N2 = Nodes<K2, V2>;
  LeafCursor<K1, V1> first(m1);
  LeafCursor<K2, V2> second(m2);
  for (;; first.advance(), second.advance()) {
    const HashMap<K1, V1>* a = first.current();
    const HashMap<K2, V2>* b = second.current();
    if (!a) return b ? Ordering::LT : Ordering::EQ;
    if (!b) return Ordering::GT;
    if (a->kind() != b->kind()) return a->kind() == Kind::Leaf ? Ordering::LT : Ordering::GT;
    Ordering order = platform::compareValues(N1::storedHash(*a), N2::storedHash(*b));
    if (order == Ordering::EQ && a->kind() == Kind::Leaf) {
      order = comparePair(N1::leaf(*a).pair, N2::leaf(*b).pair);
    } else if (order == Ordering::EQ) {
      order = platform::compareValues(N1::pairs(*a).size(), N2::pairs(*b).size());
      if (order == Ordering::EQ) order = List::unorderedCompare(comparePair, N1::pairs(*a), N2::pairs(*b));
    }
    if (order != Ordering::EQ) return order;
  }
}

// The Leaf and Collision nodes of t in trie order, then `rest`; each inner node's later
// children are listed only when the list reaches them. The first child is entered through
// `withStackRoom`.
template <class K, class V>
platform::List<HashMap<K, V>> leafNodesOf(const HashMap<K, V>& t, const Lazy<platform::List<HashMap<K, V>>>& rest);

template <class K, class V>
Lazy<platform::List<HashMap<K, V>>> leafNodesOfChildrenFrom(const HashMap<K, V>& t, std::size_t i,
                                                            const Lazy<platform::List<HashMap<K, V>>>& rest) {
  if (i == Nodes<K, V>::children(t).size()) return rest;
  return Lazy<platform::List<HashMap<K, V>>>::defer(
      [t, i, rest] { return leafNodesOf(Nodes<K, V>::children(t)[i], leafNodesOfChildrenFrom(t, i + 1, rest)); });
}

template <class K, class V>
platform::List<HashMap<K, V>> leafNodesOf(const HashMap<K, V>& t, const Lazy<platform::List<HashMap<K, V>>>& rest) {
  switch (t.kind()) {
    case Kind::Leaf:
    case Kind::Collision:
      return platform::List<HashMap<K, V>>::cons(t, rest);
    case Kind::BitmapIndexed:
    case Kind::Full:
      if (Nodes<K, V>::children(t).empty()) break;
      return platform::withStackRoom(
          [&] { return leafNodesOf(Nodes<K, V>::children(t)[0], leafNodesOfChildrenFrom(t, 1, rest)); });
    case Kind::Empty:
      break;
  }
  return rest.force();
}

}  // namespace Daru::VovoRuz::Ezurezez::detail
