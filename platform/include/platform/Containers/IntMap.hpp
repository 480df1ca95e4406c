// Integer maps: the persistent big-endian Patricia trie `IntMap<V>` over `Int` keys (the host's
// Data.IntMap).
//
// Values are deferred (`Lazy<V>`) and keys and nodes evaluated, with the value rule of `Map`
// (Map.hpp): operations store what they are given, or a deferred application of the caller's
// function, and demand no value unless said so below.
//
// Nodes (part of the interface: other libraries read and build them, with the invariants below):
//   Bin (prefix, mask, left, right)  every key below shares the prefix: its bits above the mask
//                                    bit equal the prefix's; the prefix has the mask bit and all
//                                    lower bits clear; the mask has exactly one bit set; keys
//                                    whose mask bit is clear lie in the left subtree, the others
//                                    in the right; neither subtree is Nil.
//   Tip (key, value)                 one entry; the value is deferred.
//   Nil                              the empty map; never a child of a Bin.
// Prefixes and masks are unsigned 64-bit words, keys are taken as their two's complement word
// for the bit tests, and masks are only ever compared as unsigned numbers: a mask is shorter
// than another when it is greater (its node splits on a higher bit and covers more keys). Every
// Bin's mask is smaller than its parent's, so a trie is at most 64 Bin levels deep. The one
// node whose mask is the sign bit (`signMask`) is the root of a map holding negative and
// non-negative keys: its left subtree holds the non-negative keys, its right one the negative
// ones. In every other Bin all keys on the left are below those on the right. The shape of a
// trie is fixed by its key set.
//
// `IntMap::Bin` checks a new node against its children (mask, prefix, no Nil child, each child
// on its side of the mask below a smaller mask) and raises platform::ErrorCall otherwise, so
// every trie, however built, keeps the invariants and the depth bound; reading a field of the
// wrong kind of node raises too. The node types and the walks live in detail/PatriciaTrie.hpp
// and recurse over the depth only (at most 64 levels); lists, folds and iteration use explicit
// stacks.
//
// Guarantees and costs (n entries): persistent (updates share every subtree off the changed
// path; published nodes are never written; readable from any number of threads); lookup,
// member, insert and splitLookup O(min(n, 64)), a lookup allocating nothing; `union_` and the
// intersections walk both tries once, a subtree found in one map only taken whole; `fromList`
// O(n log n) (sorted, then built at once); maps, filters and traversals O(n); `size` O(n).
// `union_` with an empty side, and a left map that gains nothing, return their input itself;
// so do `filter`/`filterWithKey` keeping every entry.
//
// Order: walks, folds, lists, iteration, traversals and the calls of predicates and of
// `mapMaybe`'s function go in ascending signed key order (so the sign-mask root's right subtree
// first). Function rules as for `Map`: deferred functions (`map`, `mapWithKey`, the
// intersections) take plain values and run on demand; predicates, folds, `mapMaybe` and
// traversals get values demanded when called; traversals call their function no more after an
// effect that decides alone (`decidesAlone`: Nothing, Left).
//
// Spelling of the host's names: `union` is `union_`. Operations and the node helpers of the
// merges (`prefixUnder`, `matchesPrefix`, `shorterMask`, `branchingBit`, `link`) are free
// functions in namespace `platform::intmap`; the records (Functor, FunctorWithIndex, Foldable,
// Traversable, Show, Read) are at the end, and `==` and `<=>` give the Eq and Ord records. Tag:
// `IntMap_`.
#pragma once

#include <algorithm>
#include <bit>
#include <compare>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ranges>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/FoldableWithIndex.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Hkt.hpp"
#include "platform/Int.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"
#include "platform/Containers/detail/KeyedContainers.hpp"
#include "platform/Containers/detail/PatriciaTrie.hpp"

namespace platform {


// A persistent map from Int keys to deferred values: the handle of a trie node (Nil is the null
// node); copying shares it. Iterating gives the entries (key, stored value) in ascending signed
// key order.
template <class V>
class IntMap {
 public:
  using key_type = Int;
  using mapped_type = V;
  using value_type = std::pair<Int, Lazy<V>>;
  class const_iterator;
  using iterator = const_iterator;

  // The empty map.
  IntMap() noexcept = default;

  IntMapKind kind() const noexcept { return node_ ? node_->kind : IntMapKind::Nil; }

  // The fields of a node. Asking a node for a field its kind does not have raises
  // platform::ErrorCall.
  Word prefix() const;           // Bin
  Word mask() const;             // Bin
  const IntMap& left() const;    // Bin
  const IntMap& right() const;   // Bin
  Int key() const;               // Tip
  const Lazy<V>& value() const;  // Tip

  // The constructors, in declared order. `Bin` checks the invariants of the header against its
  // children and raises platform::ErrorCall when they do not hold.
  static IntMap Bin(Word prefix, Word mask, IntMap left, IntMap right);
  static IntMap Tip(Int key, Lazy<V> value);
  static IntMap Nil() noexcept { return IntMap(); }

  const_iterator begin() const;
  const_iterator end() const;

  // True when both are the same node.
  friend bool ptrEq(const IntMap& a, const IntMap& b) noexcept { return a.node_.get() == b.node_.get(); }

  // Equal entries in order: keys, then values (demanded) by V's Eq record.
  friend bool operator==(const IntMap& a, const IntMap& b)
    requires IsEq<V>
  {
    return detail::equalEntries<Int, V>(a, b);
  }

  // The entry lists compared lexicographically, each entry by its key, then its value (V's Ord
  // record); a proper prefix first.
  friend std::weak_ordering operator<=>(const IntMap& a, const IntMap& b)
    requires IsOrd<V>
  {
    return detail::compareEntries<Int, V>(a, b);
  }

 private:
  friend struct detail::IntMapNodes<V>;
  using NodeHandle = Shared<detail::IntMapNode, detail::ReleaseIntMapNode<V>>;
  explicit IntMap(const detail::IntMapNode* adopted) noexcept : node_(NodeHandle::adopt(adopted)) {}
  NodeHandle node_;
};

struct IntMap_ {
  template <class V>
  using apply = IntMap<V>;
  template <class FA>
  using arg = typename FA::mapped_type;
};

template <class V>
struct TagOfImpl<IntMap<V>> {
  using type = IntMap_;
};

template <class V>
Word IntMap<V>::prefix() const {
  if (kind() != IntMapKind::Bin) detail::raiseNoSuchField("prefix");
  return detail::IntMapNodes<V>::bin(*this).prefix;
}

template <class V>
Word IntMap<V>::mask() const {
  if (kind() != IntMapKind::Bin) detail::raiseNoSuchField("mask");
  return detail::IntMapNodes<V>::bin(*this).mask;
}

template <class V>
const IntMap<V>& IntMap<V>::left() const {
  if (kind() != IntMapKind::Bin) detail::raiseNoSuchField("left");
  return detail::IntMapNodes<V>::bin(*this).left;
}

template <class V>
const IntMap<V>& IntMap<V>::right() const {
  if (kind() != IntMapKind::Bin) detail::raiseNoSuchField("right");
  return detail::IntMapNodes<V>::bin(*this).right;
}

template <class V>
Int IntMap<V>::key() const {
  if (kind() != IntMapKind::Tip) detail::raiseNoSuchField("key");
  return detail::IntMapNodes<V>::tip(*this).entry.first;
}

template <class V>
const Lazy<V>& IntMap<V>::value() const {
  if (kind() != IntMapKind::Tip) detail::raiseNoSuchField("value");
  return detail::IntMapNodes<V>::tip(*this).entry.second;
}

template <class V>
IntMap<V> IntMap<V>::Bin(Word prefix, Word mask, IntMap left, IntMap right) {
  if (!std::has_single_bit(mask)) detail::raiseMalformedBin("the mask must have exactly one bit set");
  if ((prefix & (mask | (mask - 1))) != 0) detail::raiseMalformedBin("the prefix must have the mask bit and every lower bit clear");
  if (!detail::fitsBelow(left, prefix, mask, false) || !detail::fitsBelow(right, prefix, mask, true)) {
    detail::raiseMalformedBin(
        "each subtree must be a Tip or a Bin of a smaller mask whose key or prefix matches the prefix, with the mask bit "
        "clear on the left and set on the right");
  }
  return detail::IntMapNodes<V>::makeBin(prefix, mask, std::move(left), std::move(right));
}

template <class V>
IntMap<V> IntMap<V>::Tip(Int key, Lazy<V> value) {
  return detail::IntMapNodes<V>::makeTip(key, std::move(value));
}

// Walks the entries in ascending signed key order (descending when `descending`), with a stack
// of the subtrees still to visit.
template <class V>
class IntMap<V>::const_iterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = std::pair<Int, Lazy<V>>;
  using difference_type = std::ptrdiff_t;
  using pointer = const value_type*;
  using reference = const value_type&;

  const_iterator() = default;
  explicit const_iterator(const IntMap& root, bool descending = false) : descending_(descending) {
    if (root.kind() != IntMapKind::Nil) descend(detail::IntMapNodes<V>::node(root));
  }

  reference operator*() const { return detail::IntMapNodes<V>::tip(current_).entry; }
  pointer operator->() const { return &**this; }
  const_iterator& operator++() {
    current_ = nullptr;
    if (!pending_.empty()) {
      const detail::IntMapNode* next = pending_.back();
      pending_.pop_back();
      descend(next);
    }
    return *this;
  }
  const_iterator operator++(int) {
    const_iterator before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const const_iterator& a, const const_iterator& b) noexcept { return a.current_ == b.current_; }

 private:
  // Goes down to the first Tip of the subtree, leaving the other halves on the stack.
  void descend(const detail::IntMapNode* n) {
    using N = detail::IntMapNodes<V>;
    while (n->kind == IntMapKind::Bin) {
      const auto& b = N::bin(n);
      const IntMap& first = descending_ ? N::upperHalf(b) : N::lowerHalf(b);
      const IntMap& second = descending_ ? N::lowerHalf(b) : N::upperHalf(b);
      pending_.push_back(N::node(second));
      n = N::node(first);
    }
    current_ = n;
  }

  std::vector<const detail::IntMapNode*> pending_;
  const detail::IntMapNode* current_ = nullptr;
  bool descending_ = false;
};

template <class V>
typename IntMap<V>::const_iterator IntMap<V>::begin() const {
  return const_iterator(*this);
}

template <class V>
typename IntMap<V>::const_iterator IntMap<V>::end() const {
  return const_iterator();
}


namespace intmap {

// ---- Nodes --------------------------------------------------------------------------

// The Bin over the tries t1 and t2 (neither Nil) of the different prefixes (or keys, for Tips)
// p1 and p2, each on its side of the highest bit where they differ. Checked as IntMap::Bin is;
// equal prefixes or a Nil tree raise platform::ErrorCall.
template <class V>
IntMap<V> link(Word p1, const IntMap<V>& t1, Word p2, const IntMap<V>& t2) {
  if (p1 == p2) platform::detail::raiseMalformedLink("the two prefixes must differ");
  const Word m = branchingBit(p1, p2);
  const Word p = prefixUnder(p1, m);
  if ((p1 & m) == 0) return IntMap<V>::Bin(p, m, t1, t2);
  return IntMap<V>::Bin(p, m, t2, t1);
}

// ---- Building and reading -------------------------------------------------------------

template <class V>
IntMap<V> empty() noexcept {
  return IntMap<V>();
}

// The map of one entry; the value (a V or a Lazy<V>) is stored as given.
template <class X, class V = platform::detail::DeferredValue<X>>
IntMap<V> singleton(Int key, X value) {
  return IntMap<V>::Tip(key, Lazy<V>(std::move(value)));
}

template <class V>
bool null(const IntMap<V>& m) noexcept {
  return detail::isNil(m);
}

// The number of entries: a walk of the whole trie.
template <class V>
Int size(const IntMap<V>& m) {
  return detail::countTips(m);
}

// The stored value of the key (not demanded), or Nothing.
template <class V>
Maybe<Lazy<V>> lookup(Int key, const IntMap<V>& m) {
  const Lazy<V>* value = detail::lookupValue(key, m);
  if (!value) return Nothing;
  return *value;
}

template <class V>
bool member(Int key, const IntMap<V>& m) {
  return detail::lookupValue(key, m) != nullptr;
}

// The map with the key mapped to the value; a present key's value is replaced.
template <class V>
IntMap<V> insert(Int key, std::type_identity_t<Lazy<V>> value, const IntMap<V>& m) {
  return detail::insertNode<true>(key, value, m);
}

// The map of the pairs, in any order; of pairs with equal keys the last one wins. Takes any range
// of std::pair<Int, V> or std::pair<Int, Lazy<V>> (such as the list toList gives).
template <std::ranges::input_range Pairs, class V = platform::detail::RangeValue<Pairs>>
IntMap<V> fromList(Pairs&& pairs) {
  std::vector<detail::Entry<V>> entries;
  for (const auto& [key, value] : pairs) entries.emplace_back(static_cast<Int>(key), Lazy<V>(value));
  return detail::fromEntries(std::move(entries));
}

template <class X>
IntMap<platform::detail::DeferredValue<X>> fromList(std::initializer_list<std::pair<Int, X>> pairs) {
  return fromList<std::initializer_list<std::pair<Int, X>>>(std::move(pairs));
}

// The entries (key, stored value) in ascending signed key order, one list cell per demand;
// values not demanded.
template <class V>
List<detail::Entry<V>> toList(const IntMap<V>& m) {
  using Cells = List<detail::Entry<V>>;
  auto cons = [](const detail::Entry<V>& e, Lazy<Cells> rest) { return Cells::cons(e, std::move(rest)); };
  return detail::foldTrie<false, Cells>(std::make_shared<decltype(cons)>(cons), m, Lazy<Cells>(Cells()));
}

// ---- Mapping and filtering ------------------------------------------------------------

// The same keys (and trie) with the deferred f(key, value) as values; f runs once per value,
// when it is demanded.
template <class F, class V, class W = std::decay_t<std::invoke_result_t<F&, const Int&, const V&>>>
IntMap<W> mapWithKey(F f, const IntMap<V>& m) {
  auto shared = std::make_shared<F>(std::move(f));
  auto valueOf = [&shared](const detail::Entry<V>& e) {
    return Lazy<W>::defer([shared, k = e.first, v = e.second] { return W((*shared)(k, v.force())); });
  };
  return detail::mapValues<W>(valueOf, m);
}

// The same keys (and trie) with the deferred f(value) as values.
template <class F, class V, class W = std::decay_t<std::invoke_result_t<F&, const V&>>>
IntMap<W> map(F f, const IntMap<V>& m) {
  auto shared = std::make_shared<F>(std::move(f));
  auto valueOf = [&shared](const detail::Entry<V>& e) {
    return Lazy<W>::defer([shared, v = e.second] { return W((*shared)(v.force())); });
  };
  return detail::mapValues<W>(valueOf, m);
}

// (<$): every value the one x, not demanded.
template <class W, class V>
IntMap<W> replace(const Lazy<W>& x, const IntMap<V>& m) {
  auto valueOf = [&x](const detail::Entry<V>&) { return x; };
  return detail::mapValues<W>(valueOf, m);
}

// The entries for which p(key, value) holds, p asked in ascending signed key order; m itself
// when all do.
template <class P, class V>
IntMap<V> filterWithKey(P p, const IntMap<V>& m) {
  auto keep = [&p](const detail::Entry<V>& e) { return bool(p(e.first, e.second.force())); };
  return detail::filterNodes(keep, m);
}

template <class P, class V>
IntMap<V> filter(P p, const IntMap<V>& m) {
  return filterWithKey([&p](Int, const V& v) { return p(v); }, m);
}

// The keys for which f(key, value) gives Just y, with y as value; f is called in ascending signed
// key order and may return Maybe<W> or Maybe<Lazy<W>>.
template <class F, class V,
          class W = platform::detail::DeferredValue<typename std::decay_t<std::invoke_result_t<F&, const Int&, const V&>>::value_type>>
IntMap<W> mapMaybeWithKey(F f, const IntMap<V>& m) {
  auto valueOf = [&f](const detail::Entry<V>& e) -> Maybe<Lazy<W>> {
    auto y = f(e.first, e.second.force());
    if (!y) return Nothing;
    return Lazy<W>(std::move(*y));
  };
  return detail::mapMaybeValues<W>(valueOf, m);
}

template <class F, class V>
auto mapMaybe(F f, const IntMap<V>& m) {
  return mapMaybeWithKey([&f](Int, const V& v) { return f(v); }, m);
}

// ---- Combining and splitting ----------------------------------------------------------

// The left-biased union: every key of either map, a key in both keeping the left map's value.
// Either side empty returns the other map itself; a left map that gains nothing is returned
// itself.
template <class V>
IntMap<V> union_(const IntMap<V>& left, const IntMap<V>& right) {
  return detail::unionLeft(left, right);
}

// The keys in both maps with the deferred f(key, value of m1, value of m2); f runs on demand.
template <class F, class V1, class V2, class W = std::decay_t<std::invoke_result_t<F&, const Int&, const V1&, const V2&>>>
IntMap<W> intersectionWithKey(F f, const IntMap<V1>& m1, const IntMap<V2>& m2) {
  auto shared = std::make_shared<F>(std::move(f));
  auto combine = [&shared](Int k, const Lazy<V1>& a, const Lazy<V2>& b) {
    return Lazy<W>::defer([shared, k, a, b] { return W((*shared)(k, a.force(), b.force())); });
  };
  return detail::intersectNodes<W>(combine, m1, m2);
}

// The keys in both maps with the deferred f(value of m1, value of m2).
template <class F, class V1, class V2, class W = std::decay_t<std::invoke_result_t<F&, const V1&, const V2&>>>
IntMap<W> intersectionWith(F f, const IntMap<V1>& m1, const IntMap<V2>& m2) {
  auto shared = std::make_shared<F>(std::move(f));
  auto combine = [&shared](Int, const Lazy<V1>& a, const Lazy<V2>& b) {
    return Lazy<W>::defer([shared, a, b] { return W((*shared)(a.force(), b.force())); });
  };
  return detail::intersectNodes<W>(combine, m1, m2);
}

// The entries below the key (in signed order), the stored value of the key (if any, not
// demanded) and the entries above it.
template <class V>
std::tuple<IntMap<V>, Maybe<Lazy<V>>, IntMap<V>> splitLookup(Int key, const IntMap<V>& m) {
  using N = detail::IntMapNodes<V>;
  detail::SplitNodes<V> s;
  if (m.kind() == IntMapKind::Bin && N::bin(m).mask == signMask) {
    // The non-negative keys are on the left, the negative ones on the right.
    const auto& b = N::bin(m);
    if (key < 0) {
      s = detail::splitSameSign(key, b.right);
      s.above = N::binOrChild(b.prefix, b.mask, b.left, std::move(s.above));
    } else {
      s = detail::splitSameSign(key, b.left);
      s.below = N::binOrChild(b.prefix, b.mask, std::move(s.below), b.right);
    }
  } else {
    s = detail::splitSameSign(key, m);
  }
  Maybe<Lazy<V>> found;
  if (s.found) found = *s.found;
  return {std::move(s.below), std::move(found), std::move(s.above)};
}

// ---- Folding --------------------------------------------------------------------------

// Lazy right fold: f(key, value, Lazy<B> rest) -> B in ascending signed key order, the rest
// deferred, so f may stop early; z may be a B or a Lazy<B>.
template <class F, class Z, class V>
Accumulator<Z> foldrWithKey(F f, Z z, const IntMap<V>& m) {
  using B = Accumulator<Z>;
  auto step = [f = std::move(f)](const detail::Entry<V>& e, Lazy<B> rest) { return B(f(e.first, e.second.force(), std::move(rest))); };
  return detail::foldTrie<false, B>(std::make_shared<decltype(step)>(std::move(step)), m, deferredInitial(std::move(z)));
}

// Lazy left fold: f(Lazy<B> before, key, value) -> B, f(… f(f(z, k1, x1), k2, x2) …, kn, xn);
// every accumulator but the outermost deferred.
template <class F, class Z, class V>
Accumulator<Z> foldlWithKey(F f, Z z, const IntMap<V>& m) {
  using B = Accumulator<Z>;
  auto step = [f = std::move(f)](Lazy<B> before, const detail::Entry<V>& e) { return B(f(std::move(before), e.first, e.second.force())); };
  return detail::foldTrie<true, B>(std::make_shared<decltype(step)>(std::move(step)), m, deferredInitial(std::move(z)));
}

// The monoidal fold of f(key, value) in ascending signed key order, the two halves of each Bin
// combined with `mappend`; `mempty` only for the empty map.
template <class F, class V, class M = std::decay_t<std::invoke_result_t<F&, const Int&, const V&>>>
M foldMapWithKey(F f, const IntMap<V>& m) {
  auto call = [&f](const detail::Entry<V>& e) { return M(f(e.first, e.second.force())); };
  return detail::foldMapNodes<M>(call, m);
}

// ---- Traversing -----------------------------------------------------------------------

// The effectful map of f(key, value) in the applicative of f's results (or ApTag): f called and
// effects combined in ascending signed key order, none after an effect that decides alone; the
// result has the trie of m, with f's results as (evaluated) values.
template <class ApTag = void, class F, class V, class FB = std::decay_t<std::invoke_result_t<F&, const Int&, const V&>>>
auto traverseWithKey(F f, const IntMap<V>& m) {
  using W = Arg<GivenOrTagOf<ApTag, FB>, FB>;
  return platform::detail::traverseEntries<ApTag, FB>(f, m, [m](const List<W>& results) {
    platform::detail::TraversalResults<W> next(results, "platform.IntMap.traverseWithKey");
    auto valueOf = [&](const detail::Entry<V>&) { return Lazy<W>(next.take()); };
    return detail::mapValues<W>(valueOf, m);
  });
}

// The effectful mapMaybe: f(key, value) gives an effect of Maybe<W> (or Maybe<Lazy<W>>); f is
// called and effects combined in ascending signed key order, none after an effect that decides
// alone; the result holds the keys whose result is Just, with its content as value.
template <class ApTag = void, class F, class V, class FB = std::decay_t<std::invoke_result_t<F&, const Int&, const V&>>>
auto traverseMaybeWithKey(F f, const IntMap<V>& m) {
  using Result = Arg<GivenOrTagOf<ApTag, FB>, FB>;  // Maybe<W> or Maybe<Lazy<W>>
  using W = platform::detail::DeferredValue<typename Result::value_type>;
  return platform::detail::traverseEntries<ApTag, FB>(f, m, [m](const List<Result>& results) {
    platform::detail::TraversalResults<Result> next(results, "platform.IntMap.traverseMaybeWithKey");
    auto valueOf = [&](const detail::Entry<V>&) -> Maybe<Lazy<W>> {
      const Result& y = next.take();
      if (!y) return Nothing;
      return Lazy<W>(*y);
    };
    return detail::mapMaybeValues<W>(valueOf, m);
  });
}

}  // namespace intmap

// ---- Interface records ----------------------------------------------------------------

// Functor: fmap is intmap::map (values deferred), replace is (<$).
template <>
struct Functor<IntMap_> {
  template <class F, class V>
  static auto fmap(F f, const IntMap<V>& m) {
    return intmap::map(std::move(f), m);
  }
  template <class B, class V>
  static IntMap<B> replace(const B& b, const IntMap<V>& m) {
    return intmap::replace(Lazy<B>(b), m);
  }
};

// Mapping with the key as index: imap is intmap::mapWithKey.
template <>
struct FunctorWithIndex<IntMap_> {
  using Functor = platform::Functor<IntMap_>;
  using Index = Int;

  template <class F, class V>
  static auto imap(F f, const IntMap<V>& m) {
    return intmap::mapWithKey(std::move(f), m);
  }
};

// Foldable over the values in ascending signed key order. `foldr` and `toList` go on demand; the
// strict folds walk the trie with a stack.
template <>
struct Foldable<IntMap_> : FoldableDefaults<Foldable<IntMap_>> {
  template <class F, class V>
  static auto foldMap(F f, const IntMap<V>& m) {
    return intmap::foldMapWithKey([&f](Int, const V& v) { return f(v); }, m);
  }
  template <class F, class Z, class V>
  static Accumulator<Z> foldr(F f, Z z, const IntMap<V>& m) {
    return intmap::foldrWithKey([f = std::move(f)](Int, const V& v, auto rest) { return f(v, std::move(rest)); }, std::move(z), m);
  }
  template <class F, class Z, class V>
  static Accumulator<Z> foldl(F f, Z z, const IntMap<V>& m) {
    return intmap::foldlWithKey([f = std::move(f)](auto before, Int, const V& v) { return f(std::move(before), v); }, std::move(z), m);
  }
  template <class F, class Z, class V>
  static Accumulator<Z> foldlP(F f, Z z, const IntMap<V>& m) {
    Accumulator<Z> acc = evaluatedInitial(std::move(z));
    for (const auto& entry : m) acc = f(std::move(acc), entry.second.force());
    return acc;
  }
  template <class F, class Z, class V>
  static Accumulator<Z> foldrP(F f, Z z, const IntMap<V>& m) {
    Accumulator<Z> acc = evaluatedInitial(std::move(z));
    using Iterator = typename IntMap<V>::const_iterator;
    for (Iterator entry(m, true); entry != Iterator(); ++entry) acc = f(entry->second.force(), std::move(acc));
    return acc;
  }
  // The values in ascending signed key order, one list cell per demand (each value demanded with
  // its cell).
  template <class V>
  static List<V> toList(const IntMap<V>& m) {
    auto cons = [](const std::pair<Int, Lazy<V>>& e, Lazy<List<V>> rest) { return List<V>::cons(e.second.force(), std::move(rest)); };
    return intmap::detail::foldTrie<false, List<V>>(std::make_shared<decltype(cons)>(cons), m, Lazy<List<V>>(List<V>()));
  }
  template <class V>
  static bool null(const IntMap<V>& m) {
    return intmap::null(m);
  }
};

// Traversable over the values: traverse is traverseWithKey without the key.
template <>
struct Traversable<IntMap_> : TraversableDefaults<Traversable<IntMap_>, IntMap_> {
  template <class ApTag = void, class F, class V>
  static auto traverse(F f, const IntMap<V>& m) {
    return intmap::traverseWithKey<ApTag>([&f](Int, const V& v) { return f(v); }, m);
  }
};

// "fromList [(k,v),…]" in ascending signed key order, keys and values at precedence 0;
// parenthesised from precedence 11.
template <IsShow V>
struct Show<IntMap<V>> : ShowDefaults<Show<IntMap<V>>, IntMap<V>> {
  static void showsPrec(int d, const IntMap<V>& m, std::string& out) {
    detail::showKeyedContainer(showsPrecOf<Int>, showsPrecOf<V>, d, m, out);
  }
};

// The printed form (in up to maxRedundantParens pairs of parentheses; more are no parse),
// rebuilt by intmap::fromList: of equal keys the later pair wins.
template <IsRead V>
struct Read<IntMap<V>> : ReadDefaults<Read<IntMap<V>>, IntMap<V>> {
  static ReadPrec<IntMap<V>> readPrec() {
    return readData(readUnaryWith(readPrecOf<List<std::pair<Int, V>>>(), "fromList",
                                  [](const List<std::pair<Int, V>>& pairs) { return intmap::fromList(pairs); }));
  }
};

// Indexed by the key: the keyed walks.
template <>
struct FoldableWithIndex<IntMap_> : FoldableWithIndexDefaults<FoldableWithIndex<IntMap_>, IntMap_> {
  using Index = Int;

  template <class F, class V>
  static auto ifoldMap(F f, const IntMap<V>& m) {
    return intmap::foldMapWithKey(std::move(f), m);
  }
};

template <>
struct TraversableWithIndex<IntMap_> {
  using FunctorWithIndex = platform::FunctorWithIndex<IntMap_>;
  using FoldableWithIndex = platform::FoldableWithIndex<IntMap_>;
  using Traversable = platform::Traversable<IntMap_>;
  using Index = Int;

  template <class ApTag = void, class F, class V>
  static auto itraverse(F f, const IntMap<V>& m) {
    return intmap::traverseWithKey<ApTag>(std::move(f), m);
  }
};

}  // namespace platform
