// The salted hash of a whole map: two walks that thread one salt through the trie.
//
// Stored hash words and the hashes of Collision pairs enter the salt through the word mix
// M(s, x) = platform::hashWord(s, x): four FNV-1 steps over x's 16-bit chunks, most significant
// first. The pairs of a Collision are hashed separately and folded in sorted order, so the hash
// does not depend on the order of insertion. Bitmaps and inner nodes never enter the hash.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "Daru/VovoRuz/Ezurezez/detail/Compare.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Node.hpp"
#include "platform/Interfaces/Hashable.hpp"

namespace Daru::VovoRuz::Ezurezez::detail {

// A Collision of hash word h entered with salt s: s' = M(s, h); each pair gives
// hashValue(hashKey(s', key), value); those integers, sorted as signed, are mixed into s' in
// ascending order.
template <class K, class V, class HashKey, class HashValue>
Int collisionHash(HashKey& hashKey, HashValue& hashValue, Int salt, Word h, std::span<const Leaf<K, V>> pairs) {
  const Int start = platform::hashWord(salt, h);
  std::vector<Int> pairHashes;
  pairHashes.reserve(pairs.size());
  for (const Leaf<K, V>& p : pairs) pairHashes.push_back(hashValue(hashKey(start, p.key), p.value.force()));
  std::sort(pairHashes.begin(), pairHashes.end());
  Int result = start;
  for (Int x : pairHashes) result = platform::hashWord(result, static_cast<Word>(x));
  return result;
}

// The structural walk of hashWithSalt: children in order, a Leaf as hashValue(M(s, h), value)
// (its stored hash word stands for its key), a Collision as collisionHash. Each level through
// `withStackRoom`.
template <class K, class V, class HashKey, class HashValue>
Int structuralHash(HashKey& hashKey, HashValue& hashValue, Int salt, const HashMap<K, V>& t) {
  using N = Nodes<K, V>;
  auto leafHash = [&hashValue](Int s, const HashMap<K, V>& leaf) {
    return hashValue(platform::hashWord(s, N::leaf(leaf).hash), N::leaf(leaf).pair.value.force());
  };
  switch (t.kind()) {
    case Kind::Leaf:
      return leafHash(salt, t);
    case Kind::Collision:
      return collisionHash<K, V>(hashKey, hashValue, salt, N::collision(t).hash, N::pairs(t));
    case Kind::BitmapIndexed:
    case Kind::Full:
      return platform::withStackRoom([&] {
        for (const HashMap<K, V>& child : N::children(t)) {
          salt = child.kind() == Kind::Leaf ? leafHash(salt, child) : structuralHash(hashKey, hashValue, salt, child);
        }
        return salt;
      });
    case Kind::Empty:
      break;
  }
  return salt;
}

// The sequence walk of liftHashWithSalt2: the Leaf and Collision nodes in trie order, a Leaf as
// hashValue(hashKey(s, key), value) without its stored hash word, a Collision as collisionHash.
template <class K, class V, class HashKey, class HashValue>
Int sequenceHash(HashKey& hashKey, HashValue& hashValue, Int salt, const HashMap<K, V>& m) {
  using N = Nodes<K, V>;
  for (LeafCursor<K, V> cursor(m); const HashMap<K, V>* node = cursor.current(); cursor.advance()) {
    if (node->kind() == Kind::Leaf) {
      const Leaf<K, V>& p = N::leaf(*node).pair;
      salt = hashValue(hashKey(salt, p.key), p.value.force());
    } else {
      salt = collisionHash<K, V>(hashKey, hashValue, salt, N::collision(*node).hash, N::pairs(*node));
    }
  }
  return salt;
}

}  // namespace Daru::VovoRuz::Ezurezez::detail
