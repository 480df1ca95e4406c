// The submap walk: both tries side by side by their bitmaps and stored hash words (no key is
// hashed), stopping at the first pair or child that fails. It recurses once per level, each
// level through `withStackRoom`.
#pragma once

#include "Daru/VovoRuz/Ezurezez/detail/Lookup.hpp"

namespace Daru::VovoRuz::Ezurezez::detail {

// submapBitmapIndexed: no child of the first node without a counterpart, and rel(child1,
// child2) for each common fragment in ascending order. Visits the set bits of b2 only, so it
// ends on any bitmap.
template <class T1, class T2, class Rel>
bool submapChildren(Rel& rel, Word b1, const T1* ary1, Word b2, const T2* ary2) {
  if ((b1 | b2) != b2) return false;
  std::size_t i1 = 0;
  std::size_t i2 = 0;
  for (Word rest = b2; rest != 0; rest &= rest - 1, ++i2) {
    const Word bit = rest & (~rest + 1);
    if ((b1 & bit) && !rel(ary1[i1++], ary2[i2])) return false;
  }
  return true;
}

// subsetArray: every pair of ls1 matched in ls2 (ls1's key on the left) with comp(value1,
// value2); the length check comes first.
template <class K, class V1, class V2, class Comp>
bool subsetPairs(Comp& comp, std::span<const Leaf<K, V1>> ls1, std::span<const Leaf<K, V2>> ls2) {
  if (ls1.size() > ls2.size()) return false;
  for (const Leaf<K, V1>& p1 : ls1) {
    const Int j = findPair<K, V2>(p1.key, ls2);
    if (j < 0 || !comp(p1.value, ls2[static_cast<std::size_t>(j)].value)) return false;
  }
  return true;
}

// comp(stored value of m1, stored value of m2) -> bool.
template <class K, class V1, class V2, class Comp>
bool submapWalk(Comp& comp, Int s, const HashMap<K, V1>& t1, const HashMap<K, V2>& t2) {
  using N1 = Nodes<K, V1>;
  using N2 = Nodes<K, V2>;
  if (t1.kind() == Kind::Empty) return true;
  if (t2.kind() == Kind::Empty) return false;
  auto leafIn = [&comp](const HashMap<K, V1>& leaf, const HashMap<K, V2>& t, Int shift) {
    const auto& node = N1::leaf(leaf);
    const Found<V2> found = lookupFrom(node.hash, node.pair.key, &t, shift);
    return found.value && comp(node.pair.value, *found.value);
  };
  auto rel = [&](const HashMap<K, V1>& c1, const HashMap<K, V2>& c2) {
    return c1.kind() == Kind::Leaf ? leafIn(c1, c2, s + 5) : submapWalk(comp, s + 5, c1, c2);
  };
  switch (t1.kind()) {
    case Kind::Leaf:
      return leafIn(t1, t2, s);
    case Kind::Collision: {
      const Word h1 = N1::collision(t1).hash;
      switch (t2.kind()) {
        case Kind::Collision:
          return h1 == N2::collision(t2).hash && subsetPairs<K, V1, V2>(comp, N1::pairs(t1), N2::pairs(t2));
        case Kind::BitmapIndexed: {
          const Word b2 = N2::inner(t2).bitmap;
          const Word bit = bitOf(h1, s);
          if ((b2 & bit) == 0) return false;
          const HashMap<K, V2>& child = N2::children(t2)[static_cast<std::size_t>(positionOf(b2, bit))];
          return platform::withStackRoom([&] { return rel(t1, child); });
        }
        case Kind::Full:
          return platform::withStackRoom([&] { return rel(t1, N2::children(t2)[static_cast<std::size_t>(fragment(h1, s))]); });
        default:
          return false;
      }
    }
    case Kind::BitmapIndexed:
      if (t2.kind() != Kind::BitmapIndexed && t2.kind() != Kind::Full) return false;
      return platform::withStackRoom([&] {
        return submapChildren(rel, N1::inner(t1).bitmap, N1::children(t1).data(), bitmapOf(t2), N2::children(t2).data());
      });
    case Kind::Full:
      if (t2.kind() != Kind::Full) return false;
      return platform::withStackRoom([&] {
        return submapChildren(rel, Word{0xffffffffu}, N1::children(t1).data(), Word{0xffffffffu}, N2::children(t2).data());
      });
    case Kind::Empty:
      break;
  }
  return true;
}

}  // namespace Daru::VovoRuz::Ezurezez::detail
