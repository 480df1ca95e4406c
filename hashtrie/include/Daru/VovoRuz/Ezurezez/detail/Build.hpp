// The in-place insertions of a build: the walk of insert' writing new children into the
// arrays of the build's own BitmapIndexed and Full nodes instead of copying them.
//
// A build owns every node of its map, each held by its parent's slot alone, so it may write
// into their arrays and move children out of them.
#pragma once

#include <bit>
#include <cstdint>

#include "Daru/VovoRuz/Ezurezez/detail/Insert.hpp"

namespace Daru::VovoRuz::Ezurezez::detail {

// unsafeInsert: insert' with in-place writes on the path.
template <class K, class V>
struct InPlaceInsertPolicy : InsertPolicy<K, V> {
  static constexpr bool inPlace = true;
};

// unsafeInsertWithKey: a present key gets combine(key, new value, stored value), with no
// identity test; the combiner is also the one updateOrSnocWithKey calls in a Collision.
template <class K, class V, class Combine>
struct InPlaceCombinePolicy {
  static constexpr bool comparesKeys = true;
  static constexpr bool identityTests = false;
  static constexpr bool inPlace = true;
  Word h;
  const K& k;
  const Lazy<V>& v;
  Combine& combine;

  const Lazy<V>& valueForNewKey() const { return v; }
  HashMap<K, V> replaceLeaf(const HashMap<K, V>&, const LeafNode<K, V>& node) const {
    return Nodes<K, V>::makeLeaf(h, k, combine(k, v, node.pair.value));
  }
  HashMap<K, V> intoCollision(const HashMap<K, V>& t, const CollisionNode<K, V>&) const {
    return updateOrSnoc(combine, k, v, Nodes<K, V>::pairs(t), collisionBuilder<K, V>(h));
  }
};

// The room of a build's BitmapIndexed nodes: a node of n children has room for
// std::bit_ceil(n). The nodes a build makes with 1 or 2 children (a split) have exactly that,
// and a growing node is made with it, so it grows in place until its count reaches a power of
// two: about log2(n) allocations instead of n for a node of n children, at the cost of unused
// slots (up to 15 of a final 17) that the finished map keeps.
constexpr bool hasRoomForAnotherChild(Int n) noexcept { return (n & (n - 1)) != 0; }
constexpr Int roomOfChildren(Int n) noexcept { return static_cast<Int>(std::bit_ceil(static_cast<std::uint64_t>(n))); }

// Inserts into a build's map in place: descends through the BitmapIndexed and Full nodes to the
// slot holding the key's subtree and replaces what is there by the insertion walk's result
// (Empty, Leaf and Collision nodes are replaced as insert' replaces them), so the way back
// copies and drops no handle. A BitmapIndexed node without the key's fragment takes the new
// leaf into its spare room, or grows into a new node that takes its children over by moving
// them (a Full node when it reaches 32).
template <class K, class V, class Policy>
void insertInPlace(Policy& policy, Word h, const K& k, HashMap<K, V>& root) {
  static_assert(Policy::inPlace);
  using N = Nodes<K, V>;
  HashMap<K, V>* t = &root;
  for (Int s = 0;; s += 5) {
    const Kind kind = t->kind();
    if (kind == Kind::Full) {
      t = &N::ownChildren(*t)[static_cast<std::size_t>(fragment(h, s))];
    } else if (kind == Kind::BitmapIndexed) {
      const Word bitmap = N::inner(*t).bitmap;
      const Word bit = bitOf(h, s);
      const Int i = positionOf(bitmap, bit);
      const std::span<HashMap<K, V>> children = N::ownChildren(*t);
      if ((bitmap & bit) != 0) {
        t = &children[static_cast<std::size_t>(i)];
        continue;
      }
      HashMap<K, V> leaf = N::makeLeaf(h, k, policy.valueForNewKey());
      const Int n = static_cast<Int>(children.size());
      if ((bitmap | bit) == 0xffffffffu) {
        *t = N::makeFull(N::insertingMoved(children, i, std::move(leaf)));
      } else if (hasRoomForAnotherChild(n)) {
        N::insertOwnChild(*t, bitmap | bit, i, std::move(leaf));
      } else {
        *t = N::makeBitmapIndexed(bitmap | bit, roomOfChildren(n + 1), N::insertingMoved(children, i, std::move(leaf)));
      }
      return;
    } else {
      *t = insertWalk(policy, h, k, *t, s);
      return;
    }
  }
}

}  // namespace Daru::VovoRuz::Ezurezez::detail
