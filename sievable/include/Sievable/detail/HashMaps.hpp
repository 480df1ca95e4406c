// Filtering hash trie maps (see Sievable.hpp).
#pragma once

#include <utility>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Data/Keyedwalk/detail/HashMapInstances.hpp"
#include "Sievable/detail/Interfaces.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Lazy.hpp"
#include "platform/Maybe.hpp"

namespace Sievable {

namespace detail {

namespace Trie = Daru::VovoRuz::Ezurezez;

// The pruning rebuild: the map of the present values, node by node, depth first, children and
// collision pairs in array order, every optional value evaluated. A Leaf holding Nothing, and a
// node left without children or pairs, becomes Empty (its bit cleared in its parent's bitmap);
// an inner node left with one Leaf or Collision child is replaced by that child (it carries its
// full hash, so it stays findable one level up); one left with a single inner child stays a
// one-child BitmapIndexed; 32 kept children stay Full; a Collision left with one pair becomes a
// Leaf of the collision's hash. Each new node's array holds exactly the kept entries. No key is
// hashed or compared: the trie's own filtering walk does the collapsing, with the steps below
// for a Leaf and a collision pair.
template <class K, class V>
Trie::HashMap<K, V> presentValues(const Trie::HashMap<K, platform::Maybe<V>>& m) {
  const auto leafStep = [](const Trie::HashMap<K, platform::Maybe<V>>& leaf) -> platform::Maybe<Trie::HashMap<K, V>> {
    const auto& pair = leaf.pair();
    const platform::Maybe<V>& y = pair.value.force();
    if (!y) return platform::Nothing;
    return Trie::HashMap<K, V>::Leaf(leaf.hash(), pair.key, platform::Lazy<V>(*y));
  };
  const auto pairStep = [](const Trie::Leaf<K, platform::Maybe<V>>& pair) -> platform::Maybe<Trie::Leaf<K, V>> {
    const platform::Maybe<V>& y = pair.value.force();
    if (!y) return platform::Nothing;
    return Trie::L(pair.key, platform::Lazy<V>(*y));
  };
  return Trie::filterMapAux(leafStep, pairStep, m);
}

template <class K>
concept HashMapKey = platform::IsEq<K> && platform::IsHashable<K>;

}  // namespace detail

// HashMap k: `mapMaybe` and `filter` are the map's own; `catMaybes` is the pruning rebuild.
template <detail::HashMapKey K>
struct Filterable<Daru::VovoRuz::Ezurezez::HashMap_<K>>
    : FilterableDefaults<Filterable<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  template <class G, class V>
  static auto mapMaybe(G g, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    return Daru::VovoRuz::Ezurezez::mapMaybe(std::move(g), m);
  }
  template <class V>
  static Daru::VovoRuz::Ezurezez::HashMap<K, V> catMaybes(const Daru::VovoRuz::Ezurezez::HashMap<K, platform::Maybe<V>>& m) {
    return detail::presentValues(m);
  }
  template <class P, class V>
  static Daru::VovoRuz::Ezurezez::HashMap<K, V> filter(P p, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    return Daru::VovoRuz::Ezurezez::filter(std::move(p), m);
  }
};

// The defaults: the map's traversal (effects depth first, in array order), then the pruning
// rebuild mapped over its result.
template <detail::HashMapKey K>
struct Sievable<Daru::VovoRuz::Ezurezez::HashMap_<K>>
    : SievableDefaults<Sievable<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {};

// Indexed by the key.
template <detail::HashMapKey K>
struct FilterableWithIndex<Daru::VovoRuz::Ezurezez::HashMap_<K>>
    : FilterableWithIndexDefaults<FilterableWithIndex<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  using Index = K;

  template <class G, class V>
  static auto imapMaybe(G g, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    return Daru::VovoRuz::Ezurezez::mapMaybeWithKey(std::move(g), m);
  }
  template <class P, class V>
  static Daru::VovoRuz::Ezurezez::HashMap<K, V> ifilter(P p, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    return Daru::VovoRuz::Ezurezez::filterWithKey(std::move(p), m);
  }
};

// The defaults over the key-aware traversal (each outcome of the effect fills arrays of its
// own, so a many-outcome effect yields maps sharing no array), then the pruning rebuild.
template <detail::HashMapKey K>
struct SievableWithIndex<Daru::VovoRuz::Ezurezez::HashMap_<K>>
    : SievableWithIndexDefaults<SievableWithIndex<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  using Index = K;
};

}  // namespace Sievable
