// The in-place insertions of a build: the walk of insert' writing new children into the
// arrays of the build's own BitmapIndexed and Full nodes instead of copying them.
#pragma once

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

}  // namespace Daru::VovoRuz::Ezurezez::detail
