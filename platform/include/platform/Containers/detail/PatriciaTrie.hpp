// The big-endian Patricia trie behind `IntMap` (IntMap.hpp): its nodes, their release, the bit
// arithmetic of prefixes and masks, and the walks the map's operations are made of.
//
// The invariants of the nodes are those stated at the top of IntMap.hpp; a trie is at most 64 Bin
// levels deep, so the walks here (and a node's release) recurse over the depth only. Node
// access and building for the walks (`IntMapNodes`) skip the checks of the public constructors.
// The handle of a node is the map itself (`IntMap<V>`, declared here, defined in IntMap.hpp).
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Int.hpp"
#include "platform/Lazy.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/Shared.hpp"
#include "platform/Containers/detail/StableSort.hpp"
#include "platform/Interfaces/Monoid.hpp"

namespace platform {

// The three node kinds in their declared order; the value is the kind's 1-based number.
enum class IntMapKind : std::uint8_t { Bin = 1, Tip = 2, Nil = 3 };

template <class V>
class IntMap;

namespace detail {

struct IntMapNode : RefCounted {
  explicit IntMapNode(IntMapKind k) noexcept : kind(k) {}
  IntMapKind kind;
};

template <class V>
struct IntMapNodes;

[[noreturn]] void raiseNoSuchField(const char* field);
[[noreturn]] void raiseMalformedBin(const char* problem);
[[noreturn]] void raiseMalformedLink(const char* problem);

}  // namespace detail

namespace intmap {

// The mask of the one node splitting negative from non-negative keys.
inline constexpr Word signMask = Word{1} << 63;

// The prefix of a key (or prefix) under a mask: its bits above the mask bit.
constexpr Word prefixUnder(Word key, Word mask) noexcept { return key & ((Word{0} - mask) ^ mask); }

// Whether the key's bits above the mask bit are the prefix's.
constexpr bool matchesPrefix(Word key, Word prefix, Word mask) noexcept { return prefixUnder(key, mask) == prefix; }

// Whether mask a splits on a higher bit than mask b (and so covers more keys).
constexpr bool shorterMask(Word a, Word b) noexcept { return a > b; }

// The highest bit in which two different prefixes (or keys) differ.
constexpr Word branchingBit(Word a, Word b) noexcept { return std::bit_floor(a ^ b); }

}  // namespace intmap

namespace detail {

template <class V>
struct IntBinNode : IntMapNode {
  IntBinNode(Word p, Word m, IntMap<V> l, IntMap<V> r) noexcept
      : IntMapNode(IntMapKind::Bin), prefix(p), mask(m), left(std::move(l)), right(std::move(r)) {}
  Word prefix;
  Word mask;
  IntMap<V> left;
  IntMap<V> right;
};

template <class V>
struct IntTipNode : IntMapNode {
  IntTipNode(Int k, Lazy<V> v) : IntMapNode(IntMapKind::Tip), entry(k, std::move(v)) {}
  std::pair<Int, Lazy<V>> entry;
};

// Deletes a node whose last reference is gone, as the kind it is. At once: a trie's depth is
// bounded (64 Bin levels), and so is the nesting of these deletions.
template <class V>
struct ReleaseIntMapNode {
  static void release(const IntMapNode* node) noexcept {
    if (node->kind == IntMapKind::Bin) {
      delete static_cast<const IntBinNode<V>*>(node);
    } else {
      delete static_cast<const IntTipNode<V>*>(node);
    }
  }
};

// Node access and building for the walks, without the checks of the public constructors.
template <class V>
struct IntMapNodes {
  using Map = IntMap<V>;
  using BinNode = IntBinNode<V>;
  using TipNode = IntTipNode<V>;

  static const IntMapNode* node(const Map& m) noexcept { return m.node_.get(); }
  static const BinNode& bin(const IntMapNode* n) noexcept { return *static_cast<const BinNode*>(n); }
  static const TipNode& tip(const IntMapNode* n) noexcept { return *static_cast<const TipNode*>(n); }
  static const BinNode& bin(const Map& m) noexcept { return bin(m.node_.get()); }
  static const TipNode& tip(const Map& m) noexcept { return tip(m.node_.get()); }
  static Word tipWord(const Map& m) noexcept { return static_cast<Word>(tip(m).entry.first); }

  static Map makeBin(Word prefix, Word mask, Map left, Map right) {
    return Map(new BinNode(prefix, mask, std::move(left), std::move(right)));
  }
  static Map makeTip(Int key, Lazy<V> value) { return Map(new TipNode(key, std::move(value))); }

  // A Bin of the two, or the one that is not Nil, or Nil.
  static Map binOrChild(Word prefix, Word mask, Map left, Map right) {
    if (left.kind() == IntMapKind::Nil) return right;
    if (right.kind() == IntMapKind::Nil) return left;
    return makeBin(prefix, mask, std::move(left), std::move(right));
  }

  // The Bin over the trees of prefixes (or keys) p1 and p2, which differ, each on its side of
  // the highest bit where they differ.
  static Map link(Word p1, Map t1, Word p2, Map t2) {
    const Word m = intmap::branchingBit(p1, p2);
    const Word p = intmap::prefixUnder(p1, m);
    if ((p1 & m) == 0) return makeBin(p, m, std::move(t1), std::move(t2));
    return makeBin(p, m, std::move(t2), std::move(t1));
  }

  // The prefix of a Bin, the key of a Tip, as a word.
  static Word prefixOrKey(const Map& m) noexcept {
    return m.kind() == IntMapKind::Bin ? bin(m).prefix : tipWord(m);
  }

  // The subtree of a Bin that holds the lower keys in signed order, and the other.
  static const Map& lowerHalf(const BinNode& b) noexcept { return b.mask == intmap::signMask ? b.right : b.left; }
  static const Map& upperHalf(const BinNode& b) noexcept { return b.mask == intmap::signMask ? b.left : b.right; }
};

// Whether t may stand as a Bin's child on the given side of (prefix, mask).
template <class V>
bool fitsBelow(const IntMap<V>& t, Word prefix, Word mask, bool onRight) {
  using N = IntMapNodes<V>;
  Word word = 0;
  switch (t.kind()) {
    case IntMapKind::Nil:
      return false;
    case IntMapKind::Tip:
      word = N::tipWord(t);
      break;
    case IntMapKind::Bin:
      if (!(N::bin(t).mask < mask)) return false;
      word = N::bin(t).prefix;
      break;
  }
  return intmap::matchesPrefix(word, prefix, mask) && ((word & mask) != 0) == onRight;
}

}  // namespace detail

namespace intmap {

namespace detail {

using platform::detail::IntMapNodes;

template <class V>
using Entry = std::pair<Int, Lazy<V>>;

template <class V>
bool isNil(const IntMap<V>& m) noexcept {
  return m.kind() == IntMapKind::Nil;
}

// The stored value of the key, or null; valid while m lives.
template <class V>
const Lazy<V>* lookupValue(Int key, const IntMap<V>& m) {
  using N = IntMapNodes<V>;
  const Word k = static_cast<Word>(key);
  const platform::detail::IntMapNode* n = N::node(m);
  if (!n) return nullptr;
  while (n->kind == IntMapKind::Bin) {
    // Both children are read before the test, so that choosing one waits for no further load.
    const auto& b = N::bin(n);
    const platform::detail::IntMapNode* left = N::node(b.left);
    const platform::detail::IntMapNode* right = N::node(b.right);
    n = (k & b.mask) != 0 ? right : left;
  }
  const auto& entry = N::tip(n).entry;
  return entry.first == key ? &entry.second : nullptr;
}

// With the key mapped to the value: a present key's Tip is replaced when `replace`, otherwise
// the tree is returned itself.
template <bool replace, class V>
IntMap<V> insertNode(Int key, const Lazy<V>& value, const IntMap<V>& t) {
  using N = IntMapNodes<V>;
  const Word k = static_cast<Word>(key);
  switch (t.kind()) {
    case IntMapKind::Nil:
      return N::makeTip(key, value);
    case IntMapKind::Tip:
      if (N::tip(t).entry.first != key) return N::link(k, N::makeTip(key, value), N::tipWord(t), t);
      return replace ? N::makeTip(key, value) : t;
    case IntMapKind::Bin:
      break;
  }
  const auto& b = N::bin(t);
  if (!matchesPrefix(k, b.prefix, b.mask)) return N::link(k, N::makeTip(key, value), b.prefix, t);
  if ((k & b.mask) == 0) {
    IntMap<V> l = insertNode<replace>(key, value, b.left);
    return ptrEq(l, b.left) ? t : N::makeBin(b.prefix, b.mask, std::move(l), b.right);
  }
  IntMap<V> r = insertNode<replace>(key, value, b.right);
  return ptrEq(r, b.right) ? t : N::makeBin(b.prefix, b.mask, b.left, std::move(r));
}

// The trie of entries[first, last), which hold distinct keys in ascending unsigned order; the
// entries are moved out.
template <class V>
IntMap<V> fromSortedEntries(std::vector<Entry<V>>& entries, std::size_t first, std::size_t last) {
  using N = IntMapNodes<V>;
  if (last - first == 1) return N::makeTip(entries[first].first, std::move(entries[first].second));
  const Word low = static_cast<Word>(entries[first].first);
  const Word mask = branchingBit(low, static_cast<Word>(entries[last - 1].first));
  const auto middle = std::partition_point(entries.begin() + static_cast<std::ptrdiff_t>(first),
                                           entries.begin() + static_cast<std::ptrdiff_t>(last),
                                           [mask](const Entry<V>& e) { return (static_cast<Word>(e.first) & mask) == 0; });
  const auto split = static_cast<std::size_t>(middle - entries.begin());
  IntMap<V> l = fromSortedEntries(entries, first, split);
  IntMap<V> r = fromSortedEntries(entries, split, last);
  return N::makeBin(prefixUnder(low, mask), mask, std::move(l), std::move(r));
}

// The entries in any order, the last of equal keys kept: sorted stably, then built at once.
template <class V>
IntMap<V> fromEntries(std::vector<Entry<V>> entries) {
  if (entries.empty()) return IntMap<V>();
  platform::detail::sortStably(entries, [](const Entry<V>& a, const Entry<V>& b) {
    return static_cast<Word>(a.first) < static_cast<Word>(b.first);
  });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i + 1 == entries.size() || entries[i].first != entries[i + 1].first) {
      if (kept != i) entries[kept] = std::move(entries[i]);
      ++kept;
    }
  }
  return fromSortedEntries(entries, 0, kept);
}

// The same shape with value(entry) as each value, called in ascending signed key order.
template <class W, class V, class ValueOf>
IntMap<W> mapValues(ValueOf& valueOf, const IntMap<V>& t) {
  using N = IntMapNodes<V>;
  using NW = IntMapNodes<W>;
  switch (t.kind()) {
    case IntMapKind::Nil:
      return IntMap<W>();
    case IntMapKind::Tip: {
      const auto& entry = N::tip(t).entry;
      return NW::makeTip(entry.first, valueOf(entry));
    }
    case IntMapKind::Bin:
      break;
  }
  const auto& b = N::bin(t);
  IntMap<W> lower = mapValues<W>(valueOf, N::lowerHalf(b));
  IntMap<W> upper = mapValues<W>(valueOf, N::upperHalf(b));
  if (b.mask == signMask) return NW::makeBin(b.prefix, b.mask, std::move(upper), std::move(lower));
  return NW::makeBin(b.prefix, b.mask, std::move(lower), std::move(upper));
}

// The Tips for which valueOf(entry) gives Just w, with w as value, called in ascending signed
// key order; a Bin left with one side gives way to it.
template <class W, class V, class ValueOf>
IntMap<W> mapMaybeValues(ValueOf& valueOf, const IntMap<V>& t) {
  using N = IntMapNodes<V>;
  using NW = IntMapNodes<W>;
  switch (t.kind()) {
    case IntMapKind::Nil:
      return IntMap<W>();
    case IntMapKind::Tip: {
      const auto& entry = N::tip(t).entry;
      Maybe<Lazy<W>> w = valueOf(entry);
      if (!w) return IntMap<W>();
      return NW::makeTip(entry.first, std::move(*w));
    }
    case IntMapKind::Bin:
      break;
  }
  const auto& b = N::bin(t);
  IntMap<W> lower = mapMaybeValues<W>(valueOf, N::lowerHalf(b));
  IntMap<W> upper = mapMaybeValues<W>(valueOf, N::upperHalf(b));
  if (b.mask == signMask) return NW::binOrChild(b.prefix, b.mask, std::move(upper), std::move(lower));
  return NW::binOrChild(b.prefix, b.mask, std::move(lower), std::move(upper));
}

// The Tips for which keep(entry) holds, asked in ascending signed key order; a subtree that
// loses nothing is returned itself.
template <class V, class Keep>
IntMap<V> filterNodes(Keep& keep, const IntMap<V>& t) {
  using N = IntMapNodes<V>;
  switch (t.kind()) {
    case IntMapKind::Nil:
      return t;
    case IntMapKind::Tip:
      return keep(N::tip(t).entry) ? t : IntMap<V>();
    case IntMapKind::Bin:
      break;
  }
  const auto& b = N::bin(t);
  IntMap<V> lower = filterNodes(keep, N::lowerHalf(b));
  IntMap<V> upper = filterNodes(keep, N::upperHalf(b));
  const bool signSplit = b.mask == signMask;
  IntMap<V>& l = signSplit ? upper : lower;
  IntMap<V>& r = signSplit ? lower : upper;
  if (ptrEq(l, b.left) && ptrEq(r, b.right)) return t;
  return N::binOrChild(b.prefix, b.mask, std::move(l), std::move(r));
}

// The left-biased union (see intmap::union_).
template <class V>
IntMap<V> unionLeft(const IntMap<V>& t1, const IntMap<V>& t2) {
  using N = IntMapNodes<V>;
  if (isNil(t1)) return t2;
  if (isNil(t2)) return t1;
  if (t2.kind() == IntMapKind::Tip) return insertNode<false>(N::tip(t2).entry.first, N::tip(t2).entry.second, t1);
  if (t1.kind() == IntMapKind::Tip) return insertNode<true>(N::tip(t1).entry.first, N::tip(t1).entry.second, t2);
  const auto& b1 = N::bin(t1);
  const auto& b2 = N::bin(t2);
  if (shorterMask(b1.mask, b2.mask)) {
    if (!matchesPrefix(b2.prefix, b1.prefix, b1.mask)) return N::link(b1.prefix, t1, b2.prefix, t2);
    if ((b2.prefix & b1.mask) == 0) {
      IntMap<V> l = unionLeft(b1.left, t2);
      return ptrEq(l, b1.left) ? t1 : N::makeBin(b1.prefix, b1.mask, std::move(l), b1.right);
    }
    IntMap<V> r = unionLeft(b1.right, t2);
    return ptrEq(r, b1.right) ? t1 : N::makeBin(b1.prefix, b1.mask, b1.left, std::move(r));
  }
  if (shorterMask(b2.mask, b1.mask)) {
    if (!matchesPrefix(b1.prefix, b2.prefix, b2.mask)) return N::link(b1.prefix, t1, b2.prefix, t2);
    if ((b1.prefix & b2.mask) == 0) return N::makeBin(b2.prefix, b2.mask, unionLeft(t1, b2.left), b2.right);
    return N::makeBin(b2.prefix, b2.mask, b2.left, unionLeft(t1, b2.right));
  }
  if (b1.prefix != b2.prefix) return N::link(b1.prefix, t1, b2.prefix, t2);
  IntMap<V> l = unionLeft(b1.left, b2.left);
  IntMap<V> r = unionLeft(b1.right, b2.right);
  if (ptrEq(l, b1.left) && ptrEq(r, b1.right)) return t1;
  return N::makeBin(b1.prefix, b1.mask, std::move(l), std::move(r));
}

// The keys in both tries, each with combine(key, value in t1, value in t2).
template <class W, class V1, class V2, class Combine>
IntMap<W> intersectNodes(Combine& combine, const IntMap<V1>& t1, const IntMap<V2>& t2) {
  using N1 = IntMapNodes<V1>;
  using N2 = IntMapNodes<V2>;
  using NW = IntMapNodes<W>;
  if (isNil(t1) || isNil(t2)) return IntMap<W>();
  if (t1.kind() == IntMapKind::Tip) {
    const auto& entry = N1::tip(t1).entry;
    const Lazy<V2>* other = lookupValue(entry.first, t2);
    return other ? NW::makeTip(entry.first, combine(entry.first, entry.second, *other)) : IntMap<W>();
  }
  if (t2.kind() == IntMapKind::Tip) {
    const auto& entry = N2::tip(t2).entry;
    const Lazy<V1>* other = lookupValue(entry.first, t1);
    return other ? NW::makeTip(entry.first, combine(entry.first, *other, entry.second)) : IntMap<W>();
  }
  const auto& b1 = N1::bin(t1);
  const auto& b2 = N2::bin(t2);
  if (shorterMask(b1.mask, b2.mask)) {
    if (!matchesPrefix(b2.prefix, b1.prefix, b1.mask)) return IntMap<W>();
    return intersectNodes<W>(combine, (b2.prefix & b1.mask) == 0 ? b1.left : b1.right, t2);
  }
  if (shorterMask(b2.mask, b1.mask)) {
    if (!matchesPrefix(b1.prefix, b2.prefix, b2.mask)) return IntMap<W>();
    return intersectNodes<W>(combine, t1, (b1.prefix & b2.mask) == 0 ? b2.left : b2.right);
  }
  if (b1.prefix != b2.prefix) return IntMap<W>();
  IntMap<W> l = intersectNodes<W>(combine, b1.left, b2.left);
  IntMap<W> r = intersectNodes<W>(combine, b1.right, b2.right);
  return NW::binOrChild(b1.prefix, b1.mask, std::move(l), std::move(r));
}

template <class V>
struct SplitNodes {
  IntMap<V> below;
  const Lazy<V>* found = nullptr;  // inside the trie that was split
  IntMap<V> above;
};

// The split of a trie whose keys all have one sign (no sign-mask node).
template <class V>
SplitNodes<V> splitSameSign(Int key, const IntMap<V>& t) {
  using N = IntMapNodes<V>;
  const Word k = static_cast<Word>(key);
  switch (t.kind()) {
    case IntMapKind::Nil:
      return {};
    case IntMapKind::Tip: {
      const auto& entry = N::tip(t).entry;
      if (key < entry.first) return {IntMap<V>(), nullptr, t};
      if (key > entry.first) return {t, nullptr, IntMap<V>()};
      return {IntMap<V>(), &entry.second, IntMap<V>()};
    }
    case IntMapKind::Bin:
      break;
  }
  const auto& b = N::bin(t);
  // A key off the prefix lies below or above every key of the trie, as it compares with the
  // prefix (in signed order: a key of the other sign differs from the prefix in the sign bit).
  if (!matchesPrefix(k, b.prefix, b.mask)) {
    if (key < static_cast<Int>(b.prefix)) return {IntMap<V>(), nullptr, t};
    return {t, nullptr, IntMap<V>()};
  }
  if ((k & b.mask) == 0) {
    SplitNodes<V> s = splitSameSign(key, b.left);
    s.above = N::binOrChild(b.prefix, b.mask, std::move(s.above), b.right);
    return s;
  }
  SplitNodes<V> s = splitSameSign(key, b.right);
  s.below = N::binOrChild(b.prefix, b.mask, b.left, std::move(s.below));
  return s;
}

// The lazy right fold from the top of a stack of subtrees still to visit, in ascending signed
// key order (descending when `descending`): f(entry, Lazy<B> rest) -> B, or for the left fold
// (descending) f(Lazy<B> before, entry) -> B. Each step holds the root, which keeps the nodes
// alive.
template <class V>
using NodeStack = List<const platform::detail::IntMapNode*>;

template <bool descending, class V>
const platform::detail::IntMapNode* firstTip(const platform::detail::IntMapNode* n, NodeStack<V>& stack) {
  using N = IntMapNodes<V>;
  while (n->kind == IntMapKind::Bin) {
    const auto& b = N::bin(n);
    stack = NodeStack<V>::cons(N::node(descending ? N::lowerHalf(b) : N::upperHalf(b)), std::move(stack));
    n = N::node(descending ? N::upperHalf(b) : N::lowerHalf(b));
  }
  return n;
}

template <bool descending, class B, class V, class F>
B foldFrom(const std::shared_ptr<F>& f, const IntMap<V>& root, NodeStack<V> stack, const Lazy<B>& z) {
  using N = IntMapNodes<V>;
  if (stack.null()) return z.force();
  NodeStack<V> rest = stack.tail();
  const auto& entry = N::tip(firstTip<descending, V>(stack.head(), rest)).entry;
  Lazy<B> others = Lazy<B>::defer([f, root, rest = std::move(rest), z] { return foldFrom<descending, B>(f, root, rest, z); });
  if constexpr (descending) {
    return B((*f)(std::move(others), entry));
  } else {
    return B((*f)(entry, std::move(others)));
  }
}

template <bool descending, class B, class V, class F>
B foldTrie(std::shared_ptr<F> f, const IntMap<V>& t, const Lazy<B>& z) {
  if (isNil(t)) return z.force();
  return foldFrom<descending, B>(f, t, NodeStack<V>::cons(IntMapNodes<V>::node(t), NodeStack<V>()), z);
}

// The monoidal fold of f(entry), in ascending signed key order.
template <class M, class V, class F>
M foldMapNodes(F& f, const IntMap<V>& t) {
  using N = IntMapNodes<V>;
  switch (t.kind()) {
    case IntMapKind::Nil:
      return Monoid<M>::mempty();
    case IntMapKind::Tip:
      return M(f(N::tip(t).entry));
    case IntMapKind::Bin:
      break;
  }
  const auto& b = N::bin(t);
  M lower = foldMapNodes<M>(f, N::lowerHalf(b));
  M upper = foldMapNodes<M>(f, N::upperHalf(b));
  return Monoid<M>::mappend(lower, upper);
}

template <class V>
Int countTips(const IntMap<V>& t) {
  using N = IntMapNodes<V>;
  switch (t.kind()) {
    case IntMapKind::Nil:
      return 0;
    case IntMapKind::Tip:
      return 1;
    case IntMapKind::Bin:
      break;
  }
  return countTips(N::bin(t).left) + countTips(N::bin(t).right);
}

}  // namespace detail

}  // namespace intmap

}  // namespace platform
