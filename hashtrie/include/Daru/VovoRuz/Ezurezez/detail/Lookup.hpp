// The one walk from the root to the Leaf or Collision that may hold a key.
#pragma once

#include "Daru/VovoRuz/Ezurezez/detail/Node.hpp"

namespace Daru::VovoRuz::Ezurezez {

// The result of lookupRecordCollision#: absent (no value), or present with the stored value
// and its position, -1 for a Leaf node, else its index in the Collision array. The value
// pointer is valid while the map it was found in lives.
template <class V>
struct Found {
  const Lazy<V>* value = nullptr;
  Int position = -1;

  explicit operator bool() const noexcept { return value != nullptr; }
};

}  // namespace Daru::VovoRuz::Ezurezez

namespace Daru::VovoRuz::Ezurezez::detail {

// The first position among the pairs whose key equals k (k on the left of ==).
template <class K, class V>
Int findPair(const K& k, std::span<const Leaf<K, V>> pairs) {
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (keyEq(k, pairs[i].key)) return static_cast<Int>(i);
  }
  return -1;
}

// Walks from node t at shift s; allocates nothing. The inner levels come first, in one tight
// loop that consumes the hash word five bits per level (no variable shift; a word shifted out
// gives fragment 0, as `fragment` does). A Full node's child is read at its fragment without
// reading the node's other fields. The equality runs only on equal hash words, with the
// searched key on the left.
template <class K, class V>
inline Found<V> lookupFrom(Word h, const K& k, const HashMap<K, V>* t, Int s) {
  using N = Nodes<K, V>;
  Word rest = s < 64 ? h >> s : 0;
  Kind kind = t->kind();
  while (isInnerKind(kind)) {
    const auto& node = N::inner(*t);
    const Word f = rest & 0x1f;
    if (kind == Kind::Full) {
      t = node.body.elements() + f;
    } else {
      const Word bit = Word{1} << f;
      if ((node.bitmap & bit) == 0) return {};
      t = node.body.elements() + positionOf(node.bitmap, bit);
    }
    rest >>= 5;
    kind = t->kind();
  }
  if (kind == Kind::Leaf) {
    const auto& node = N::leaf(*t);
    if (node.hash == h && keyEq(k, node.pair.key)) return {&node.pair.value, -1};
    return {};
  }
  if (kind == Kind::Collision) {
    const auto& node = N::collision(*t);
    if (node.hash != h) return {};
    const Int i = findPair<K, V>(k, N::pairs(*t));
    if (i < 0) return {};
    return {&node.body.elements()[i].value, i};
  }
  return {};
}

template <class K, class V>
inline Found<V> lookupFound(Word h, const K& k, const HashMap<K, V>& m) {
  return lookupFrom(h, k, &m, 0);
}

}  // namespace Daru::VovoRuz::Ezurezez::detail
