// Module Daru.VovoRuz.Ezurezez: the persistent hash-array-mapped trie `HashMap<K, V>`.
//
// A map from keys to lazy values. Keys need the platform's `Eq<K>` and `Hashable<K>` records; a
// key is placed by its hash word, `platform::hash(k)` taken as an unsigned 64-bit word, cut
// into 5-bit fragments from the least significant bits up (at most 13 levels). Values are
// `platform::Lazy<V>`: the operations store what they are given, or a deferred application of
// the caller's function, and never force a value unless said so below.
//
// Guarantees
// - Persistent: every update returns a new root that shares every subtree off the changed path
//   with its input; no published node is ever written (in-place building goes through a
//   `Builder`, which writes only into nodes it created and has not handed out).
// - Identity: an operation documented to return its input unchanged returns the same node,
//   which `ptrEq` detects; the others build new nodes even when nothing changes. A value is
//   "the identical object" only as a deferred cell (`ptrEq` on `Lazy`): evaluated values carry
//   no identity, so storing one never counts as leaving a map unchanged.
// - Costs (n pairs, c pairs sharing one hash word): lookup, insert, delete, adjust and alter
//   are O(log32 n + c) and copy only the nodes on the key's path; a lookup allocates nothing.
//   union, intersection, difference and the submap test are O(n + m) over both tries; maps,
//   filters and traversals rebuild the whole trie; `size` walks the trie (no count is kept).
// - Order: every walk visits pairs in trie order: children by ascending fragment, the pairs of
//   a Collision in their stored order (a new key goes to the end). Folds, lists and traversals
//   follow it; it is not ascending hash order.
// - Threads: maps may be read from any number of threads; a deferred value is computed once
//   even when two threads demand it at once.
// - Stack: walks recurse only over the trie's depth (at most 13 levels in a trie the operations
//   built), each inner node's level through `platform::withStackRoom`; the lookup is a loop. The
//   node destructor frees up to 16 levels nested and deeper ones through the platform's queued
//   release, one after another. A trie nested any number of levels deep by hand through the
//   public node constructors is therefore walked, rebuilt and freed without exhausting the
//   stack: memory is the limit (`platform::StackExhausted` when no further stack segment can be
//   had). A lazy fold whose function demands the deferred rest (or a deferred accumulator) nests
//   one call per pair; use the strict folds for large maps.
//
// The caller's functions, and the order in which they are called, are part of the contract:
// - The key equality gets the searched or new key on the left in lookups and when a Collision
//   is scanned, and the stored key on the left where insertion, deletion or adjusting meets a
//   single Leaf; in operations on two maps the first map's key is on the left, except in the
//   lookup step of intersection, where the searching side's key is.
// - Functions whose application an operation defers (`insertWith`, `adjust`, `unionWith`,
//   `intersectionWith`, `map`, `fromListWith` …) take plain values (`const V&`); they run, and
//   demand their arguments, on the first demand of the value they make, once. Functions the
//   operation calls at once and whose result it stores as given (`insertModifying`, `adjustH`,
//   `alter`, `update`, `updateOrSnocWithKey`, `intersectionWithKeyH`, `Builder`'s combiner …)
//   take and return `Lazy` values, so they can keep or defer what they like; `alterF`'s gets
//   the lookup deferred (`Lazy<Maybe<Lazy<V>>>`). Predicates, the functions of folds,
//   traversals, `differenceWith`, `mapMaybe` and `isSubmapOfBy` get plain values, demanded when
//   the function is called.
// - Combining functions of insertions get the new value before the old one; those of
//   operations on two maps get the key (where they take one), then the first map's value, then
//   the second map's.
//
// Spelling of the host's names in C++
//   (!)        at          (!?)          atMaybe        (<$)        replace
//   lookup#    lookupH     lookup'       lookupP        insert'     insertP
//   delete     delete_     delete'       deleteP        adjust#     adjustH
//   union      union_      update32With' update32WithP  updateWith# updateWithH
//   foldl'     foldlP      foldr'        foldrP         foldlWithKey' foldlWithKeyP
//   foldrWithKey' foldrWithKeyP           intersectionWithKey# intersectionWithKeyH
//   lookupRecordCollision# lookupRecordCollisionH      bogus#      bogusH
//   unsafeInsert, unsafeInsertWithKey: members of `Builder`
#pragma once

#include <initializer_list>
#include <memory>
#include <ranges>
#include <source_location>
#include <type_traits>
#include <utility>
#include <vector>

#include "Daru/VovoRuz/Ezurezez/Array.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Adjust.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Build.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Compare.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Delete.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Filter.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Fold.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Insert.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Intersection.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Lookup.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Node.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Submap.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Union.hpp"
#include "platform/Folds/Bifoldable.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Daru::VovoRuz::Ezurezez {

using platform::Maybe;

// ---- Nodes, hashing and fragments ------------------------------------------------------

inline constexpr Int bitsPerSubkey = 5;
inline constexpr Int maxChildren = 32;
inline constexpr Word subkeyMask = 0x1f;
inline constexpr Word fullBitmap = 0xffffffff;

// The result of lookupRecordCollision: Absent, or Present with the stored value and its
// position (-1 for a Leaf node, else its index in the Collision array).
template <class V>
class LookupRes {
 public:
  enum class Tag : std::uint8_t { Absent = 1, Present = 2 };

  static LookupRes Absent() { return LookupRes(); }
  static LookupRes Present(Lazy<V> value, Int position) { return LookupRes(std::move(value), position); }

  Tag tag() const noexcept { return value_ ? Tag::Present : Tag::Absent; }
  bool isPresent() const noexcept { return value_.has_value(); }
  // Present only.
  const Lazy<V>& value() const { return value_.value(); }
  Int position() const noexcept { return position_; }

 private:
  LookupRes() = default;
  LookupRes(Lazy<V> value, Int position) : value_(std::move(value)), position_(position) {}
  Maybe<Lazy<V>> value_;
  Int position_ = -1;
};

// Absent gives Nothing; Present gives its value.
template <class V>
Maybe<Lazy<V>> lookupResToMaybe(const LookupRes<V>& r) {
  if (!r.isPresent()) return platform::Nothing;
  return r.value();
}

template <class K, class V>
HashMap<K, V> empty() noexcept {
  return HashMap<K, V>();
}

// A Leaf of the key's hash word and the pair; the value (a V or a Lazy<V>) is stored as given.
template <class K, class X, class V = platform::Undeferred<X>>
HashMap<K, V> singleton(K key, X value) {
  const Word h = detail::keyHash(key);
  return HashMap<K, V>::Leaf(h, std::move(key), Lazy<V>(std::move(value)));
}

template <class K, class V>
bool null(const HashMap<K, V>& m) noexcept {
  return m.kind() == Kind::Empty;
}

// The number of pairs: a walk of the whole trie.
template <class K, class V>
Int size(const HashMap<K, V>& m) {
  using N = detail::Nodes<K, V>;
  switch (m.kind()) {
    case Kind::Leaf:
      return 1;
    case Kind::Collision:
      return static_cast<Int>(N::pairs(m).size());
    case Kind::BitmapIndexed:
    case Kind::Full:
      return platform::withStackRoom([&] {
        Int total = 0;
        for (const HashMap<K, V>& child : N::children(m)) total += child.kind() == Kind::Leaf ? 1 : size(child);
        return total;
      });
    case Kind::Empty:
      break;
  }
  return 0;
}

// The key's hash word.
template <class K>
Word hash(const K& key) {
  return detail::keyHash(key);
}

// The fragment (h >> shift) & 0x1f; a shift of 64 or more gives 0, a negative one raises
// "arithmetic overflow".
inline Int index(Word h, Int shift) { return static_cast<Int>(platform::shiftRL(h, shift) & subkeyMask); }
inline Word mask(Word h, Int shift) { return Word{1} << index(h, shift); }
// popcount(bitmap & (bit - 1)): the child position of that bit.
constexpr Int sparseIndex(Word bitmap, Word bit) noexcept { return platform::popCount(bitmap & (bit - 1)); }
constexpr Int nextShift(Int shift) noexcept { return platform::wrapAdd(shift, bitsPerSubkey); }

// Full when the bitmap is exactly 0xffffffff, else BitmapIndexed.
template <class K, class V>
HashMap<K, V> bitmapIndexedOrFull(Word bitmap, const Array::Array<HashMap<K, V>>& children) {
  if (bitmap == fullBitmap) return HashMap<K, V>::Full(children);
  return HashMap<K, V>::BitmapIndexed(bitmap, children);
}

template <class K, class V>
bool isLeafOrCollision(const HashMap<K, V>& m) noexcept {
  return detail::isLeafOrCollisionKind(m.kind());
}

// A Collision of two pairs, the first at position 0.
template <class K, class V>
HashMap<K, V> collision(Word h, const Leaf<K, V>& first, const Leaf<K, V>& second) {
  return detail::collisionOf(h, first, second);
}

// ---- Lookup ---------------------------------------------------------------------------

// The stored value of the key (null when absent), valid while m lives. Allocates nothing.
template <class K, class V>
const Lazy<V>* lookupH(const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  return detail::lookupFound(detail::keyHash(key), key, m).value;
}

template <class K, class V>
Maybe<Lazy<V>> lookup(const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  const Lazy<V>* value = lookupH(key, m);
  if (!value) return platform::Nothing;
  return *value;
}

// (!?): lookup with the map first.
template <class K, class V>
Maybe<Lazy<V>> atMaybe(const HashMap<K, V>& m, const std::type_identity_t<K>& key) {
  return lookup(key, m);
}

template <class K, class V>
bool member(const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  return lookupH(key, m) != nullptr;
}

// The stored value, or the default (not demanded) when the key is absent.
template <class K, class V>
Lazy<V> findWithDefault(std::type_identity_t<Lazy<V>> fallback, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  const Lazy<V>* value = lookupH(key, m);
  return value ? *value : fallback;
}

template <class K, class V>
Lazy<V> lookupDefault(std::type_identity_t<Lazy<V>> fallback, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  return findWithDefault(std::move(fallback), key, m);
}

namespace detail {
// "Daru.VovoRuz.Ezurezez.(!): key not found", with the raising site in front of the caller's.
[[noreturn]] void raiseKeyNotFound(const std::source_location& caller);
}  // namespace detail

// (!): the stored value (not demanded). An absent key raises platform::ErrorCall
// "Daru.VovoRuz.Ezurezez.(!): key not found" whose call stack holds the raising site in this
// module, then the caller's call of (!).
template <class K, class V>
Lazy<V> at(const HashMap<K, V>& m, const std::type_identity_t<K>& key,
           const std::source_location& caller = std::source_location::current()) {
  const Lazy<V>* value = lookupH(key, m);
  if (!value) detail::raiseKeyNotFound(caller);
  return *value;
}

// lookup': for a hash word computed earlier.
template <class K, class V>
Maybe<Lazy<V>> lookupP(Word h, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  const Found<V> found = detail::lookupFound(h, key, m);
  if (!found) return platform::Nothing;
  return *found.value;
}

// lookupRecordCollision#: the stored value and its position; allocates nothing.
template <class K, class V>
Found<V> lookupRecordCollisionH(Word h, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  return detail::lookupFound(h, key, m);
}

template <class K, class V>
LookupRes<V> lookupRecordCollision(Word h, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  const Found<V> found = detail::lookupFound(h, key, m);
  return found ? LookupRes<V>::Present(*found.value, found.position) : LookupRes<V>::Absent();
}

// The first position among the pairs whose key equals the key (the key on the left).
template <class K, class V>
Maybe<Int> indexOf(const std::type_identity_t<K>& key, const Array::Array<Leaf<K, V>>& pairs) {
  const Int i = detail::findPair<K, V>(key, detail::writtenElements(pairs));
  if (i < 0) return platform::Nothing;
  return i;
}

// ---- Insertion ------------------------------------------------------------------------

// insert': for a hash word computed earlier. A key present in a Leaf with the identical value
// object returns m itself (the stored key stays); otherwise the new key and value replace the
// stored ones. A key in a Collision keeps its position; a new key goes to its end.
template <class K, class V>
HashMap<K, V> insertP(Word h, const std::type_identity_t<K>& key, std::type_identity_t<Lazy<V>> value, const HashMap<K, V>& m) {
  detail::InsertPolicy<K, V> policy{h, key, value};
  return detail::insertWalk(policy, h, key, m, 0);
}

template <class K, class V>
HashMap<K, V> insert(const std::type_identity_t<K>& key, std::type_identity_t<Lazy<V>> value, const HashMap<K, V>& m) {
  return insertP(detail::keyHash(key), key, std::move(value), m);
}

// The value x for an absent key; for a present one, modify(stored value) stored as returned,
// with the new key. A modifier returning the stored value object returns m itself.
template <class K, class V, class F>
HashMap<K, V> insertModifying(std::type_identity_t<Lazy<V>> x, F modify, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  const Word h = detail::keyHash(key);
  auto call = [&modify](const Lazy<V>& old) { return Lazy<V>(modify(old)); };
  detail::ModifyPolicy<K, V, decltype(call)> policy{h, key, x, call};
  return detail::insertWalk(policy, h, key, m, 0);
}

// The value for an absent key; for a present one the deferred f(new value, old value). The walk
// modifies at most one stored value, so f moves into that one deferred application. Values of
// a trivially copyable type that are already evaluated are copied into it, so that it holds no
// handles and, never forced, is freed at once.
template <class K, class V, class F>
HashMap<K, V> insertWith(F f, const std::type_identity_t<K>& key, std::type_identity_t<Lazy<V>> value, const HashMap<K, V>& m) {
  return insertModifying(value, [f = std::move(f), value](const Lazy<V>& old) mutable {
    if constexpr (std::is_trivially_copyable_v<V>) {
      if (value.isEvaluated() && old.isEvaluated()) {
        return Lazy<V>::defer([f = std::move(f), v = value.force(), o = old.force()]() mutable {
          return V(f(std::as_const(v), std::as_const(o)));
        });
      }
    }
    return Lazy<V>::defer([f = std::move(f), value, old]() mutable { return V(f(value.force(), old.force())); });
  }, key, m);
}

// For a key known to be absent: never calls the equality. Beside a Leaf of the same hash word
// it makes a Collision [old pair, new pair]; into a Collision it appends.
template <class K, class V>
HashMap<K, V> insertNewKey(Word h, const std::type_identity_t<K>& key, std::type_identity_t<Lazy<V>> value, const HashMap<K, V>& m) {
  return detail::insertNewKey(h, key, value, m);
}

// For a key known to be present at the position a lookup reported (-1 for a Leaf): replaces
// its pair with the given key and value; no equality, no identity test. A position or path
// that does not match the map raises platform::ErrorCall.
template <class K, class V>
HashMap<K, V> insertKeyExists(Int position, Word h, const std::type_identity_t<K>& key, std::type_identity_t<Lazy<V>> value,
                              const HashMap<K, V>& m) {
  return detail::insertKeyExists(position, h, key, value, m);
}

// The node holding the new entry (h1, k1, v1) beside node t2 of another hash word h2, at shift
// s. Equal hash words raise platform::ErrorCall.
template <class K, class V>
HashMap<K, V> two(Int s, Word h1, const std::type_identity_t<K>& k1, std::type_identity_t<Lazy<V>> v1, Word h2,
                  const HashMap<K, V>& t2) {
  return detail::two(s, h1, k1, v1, h2, t2);
}

namespace detail {
template <class T>
const Array::detail::Handle<T>& array32(const Array::Array<T>& a, Int i, const char* operation) {
  const auto& h = Array::detail::Access::handle(a);
  if (h.length() != 32) Array::detail::raiseOutOfRange(operation);
  Array::detail::checkIndex(i, 32, operation);
  return h;
}
}  // namespace detail

// A copy of a 32-element array with position i holding x.
template <class T>
Array::Array<T> update32(const Array::Array<T>& a, Int i, std::type_identity_t<T> x) {
  detail::array32(a, i, "update32");
  return Array::update(a, i, std::move(x));
}

template <class T>
Array::Array<T> update32M(const Array::Array<T>& a, Int i, std::type_identity_t<T> x) {
  return update32(a, i, std::move(x));
}

// update32 with f of the old element, evaluated first.
template <class T, class F>
Array::Array<T> update32WithP(const Array::Array<T>& a, Int i, F f) {
  detail::array32(a, i, "update32With'");
  return Array::updateWithP(a, i, std::move(f));
}

// updateOrSnocWithKey: at the first pair whose key equals the key (the key on the left), the
// pair becomes (key, f(key, value, stored value)) as f returns it; otherwise (key, value) goes
// at the end. Always a new array.
template <class K, class V, class F>
Array::Array<Leaf<K, V>> updateOrSnocWithKey(F f, const std::type_identity_t<K>& key, std::type_identity_t<Lazy<V>> value,
                                             const Array::Array<Leaf<K, V>>& pairs) {
  auto call = [&f](const K& k, const Lazy<V>& v, const Lazy<V>& old) { return Lazy<V>(f(k, v, old)); };
  return detail::updateOrSnoc(call, key, value, detail::writtenElements(pairs), [](Int n, auto&& fill) {
    return Array::detail::Access::array(Array::detail::allocate<Leaf<K, V>>(n, fill));
  });
}

// updateWith#: at the first pair whose key equals the key (the key on the left), the pair
// becomes (key, f(stored value)). The input array itself when the key is absent or f returns
// the stored value object.
template <class K, class V, class F>
Array::Array<Leaf<K, V>> updateWithH(F f, const std::type_identity_t<K>& key, const Array::Array<Leaf<K, V>>& pairs) {
  auto call = [&f](const Lazy<V>& old) { return Lazy<V>(f(old)); };
  auto updated = detail::updateWithH(call, key, detail::writtenElements(pairs), [](Int n, auto&& fill) {
    return Array::detail::Access::array(Array::detail::allocate<Leaf<K, V>>(n, fill));
  });
  return updated ? *updated : pairs;
}

// ---- Deletion -------------------------------------------------------------------------

// delete': for a hash word computed earlier. An absent key returns m itself.
template <class K, class V>
HashMap<K, V> deleteP(Word h, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  return detail::deleteWalk(h, key, m, 0);
}

template <class K, class V>
HashMap<K, V> delete_(const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  return deleteP(detail::keyHash(key), key, m);
}

// For a key known to be present at the position a lookup reported: no equality, no identity
// test. A position or path that does not match the map raises platform::ErrorCall.
template <class K, class V>
HashMap<K, V> deleteKeyExists(Int position, Word h, const std::type_identity_t<K>&, const HashMap<K, V>& m) {
  return detail::deleteKeyExists(position, h, m);
}

// ---- Adjusting and altering --------------------------------------------------------------

// adjust#: f(stored value) stored as returned, with the given key; the identical value object
// returns m itself, as does an absent key.
template <class K, class V, class F>
HashMap<K, V> adjustH(F f, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  auto call = [&f](const Lazy<V>& old) { return Lazy<V>(f(old)); };
  return detail::adjustWalk(call, detail::keyHash(key), key, m, 0);
}

// The deferred f(old value) for a present key (always a new map); m itself for an absent one.
template <class K, class V, class F>
HashMap<K, V> adjust(F f, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  auto shared = std::make_shared<F>(std::move(f));
  return adjustH([shared](const Lazy<V>& old) { return Lazy<V>::defer([shared, old] { return V((*shared)(old.force())); }); },
                 key, m);
}

// f(Nothing) or f(Just stored value), called at once: Nothing removes the key, Just w stores w
// with the given key. Keys are compared only in the one lookup; an unchanged result (nothing
// added, nothing removed, the identical value object) is m itself.
template <class K, class V, class F>
HashMap<K, V> alter(F f, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  const Word h = detail::keyHash(key);
  const Found<V> found = detail::lookupFound(h, key, m);
  if (!found) {
    const Maybe<Lazy<V>> added = f(Maybe<Lazy<V>>());
    return added ? detail::insertNewKey(h, key, *added, m) : m;
  }
  const Maybe<Lazy<V>> result = f(Maybe<Lazy<V>>(*found.value));
  if (!result) return detail::deleteKeyExists(found.position, h, m);
  if (ptrEq(*result, *found.value)) return m;
  return detail::insertKeyExists(found.position, h, key, *result, m);
}

// alter with f applied to present values only: f(stored value) gives Nothing (remove) or Just w.
template <class K, class V, class F>
HashMap<K, V> update(F f, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  return alter([&f](const Maybe<Lazy<V>>& old) { return old ? Maybe<Lazy<V>>(f(*old)) : Maybe<Lazy<V>>(); }, key, m);
}

// alter in the functor of f's result: the lookup happens once, at once; the write happens in
// the functor's map, after f(Nothing) or f(Just stored value).
template <class K, class V, class F>
auto alterFEager(F f, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  using FMaybe = std::decay_t<std::invoke_result_t<F&, const Maybe<Lazy<V>>&>>;
  using Functor = platform::Functor<platform::TagOf<FMaybe>>;
  const Word h = detail::keyHash(key);
  const Found<V> found = detail::lookupFound(h, key, m);
  const K k = key;
  if (!found) {
    return Functor::fmap([h, k, m](const Maybe<Lazy<V>>& added) {
      return added ? detail::insertNewKey(h, k, *added, m) : m;
    }, f(Maybe<Lazy<V>>()));
  }
  const Lazy<V> old = *found.value;
  return Functor::fmap([h, k, m, old, position = found.position](const Maybe<Lazy<V>>& result) {
    if (!result) return detail::deleteKeyExists(position, h, m);
    if (ptrEq(*result, old)) return m;
    return detail::insertKeyExists(position, h, k, *result, m);
  }, f(Maybe<Lazy<V>>(old)));
}

// alterFEager, ignoring the two functor values.
template <class K, class V, class FA, class FB, class F>
auto alterFWeird(const FA&, const FB&, F f, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  return alterFEager(std::move(f), key, m);
}

// alter in the functor of f's result, searching again when it writes: f gets the lookup of the
// key deferred (performed at most once, only if demanded); Nothing gives m itself when the key
// was absent and delete' otherwise, Just w gives insert'.
template <class K, class V, class F>
auto alterF(F f, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  using Looked = Lazy<Maybe<Lazy<V>>>;
  using FMaybe = std::decay_t<std::invoke_result_t<F&, const Looked&>>;
  using Functor = platform::Functor<platform::TagOf<FMaybe>>;
  const K k = key;
  const Word h = detail::keyHash(k);
  const Looked looked = Looked::defer([h, k, m] { return lookupP(h, k, m); });
  return Functor::fmap([h, k, m, looked](const Maybe<Lazy<V>>& result) {
    if (result) return insertP(h, k, *result, m);
    return looked.force() ? deleteP(h, k, m) : m;
  }, f(looked));
}

// Raise "Hashtrie.alterF internal error: hit test_bottom" and "Hashtrie.alterF internal error:
// hit bogus#", each with its raising site as call stack.
[[noreturn]] void test_bottom();
[[noreturn]] void bogusH();

// ---- Union ----------------------------------------------------------------------------

// unionArrayBy: one element per set bit of b1 | b2 in ascending order; f(first's, second's)
// where both have the bit. The arrays must hold popcount(b) elements each (else
// platform::ErrorCall).
template <class T, class F>
Array::Array<T> unionArrayBy(F f, Word b1, Word b2, const Array::Array<T>& ary1, const Array::Array<T>& ary2) {
  const auto first = detail::writtenElements(ary1);
  const auto second = detail::writtenElements(ary2);
  if (platform::popCount(b1) != static_cast<Int>(first.size()) || platform::popCount(b2) != static_cast<Int>(second.size())) {
    detail::raiseBitmapMismatch("unionArrayBy");
  }
  auto call = [&f](const T& a, const T& b) { return T(f(a, b)); };
  return Array::detail::Access::array(Array::detail::allocate<T>(platform::popCount(b1 | b2), [&](Array::detail::Sink<T>& out) {
    detail::unionArraysInto(out, call, b1, b2, first.data(), second.data());
  }));
}

// updateOrConcatWithKey: ary1's pairs, a pair matched by a key of ary2 becoming (its key,
// f(its key, its value, ary2's value)) as f returns it, then ary2's unmatched pairs.
template <class K, class V, class F>
Array::Array<Leaf<K, V>> updateOrConcatWithKey(F f, const Array::Array<Leaf<K, V>>& ary1, const Array::Array<Leaf<K, V>>& ary2) {
  auto call = [&f](const K& k, const Lazy<V>& a, const Lazy<V>& b) { return Lazy<V>(f(k, a, b)); };
  return detail::updateOrConcat(call, detail::writtenElements(ary1), detail::writtenElements(ary2), [](Int n, auto&& fill) {
    return Array::detail::Access::array(Array::detail::allocate<Leaf<K, V>>(n, fill));
  });
}

// The union, the left map's pairs winning: either side empty returns the other map itself;
// two Leaf nodes with equal keys give the left one itself.
template <class K, class V>
HashMap<K, V> union_(const HashMap<K, V>& left, const HashMap<K, V>& right) {
  detail::LeftBiasedUnion<K, V> policy;
  return detail::unionWalk(policy, 0, left, right);
}

// The union, a key on both sides getting the deferred f(key, left value, right value) under
// the left key (for two Collision arrays, the key of the left pair).
template <class K, class V, class F>
HashMap<K, V> unionWithKey(F f, const HashMap<K, V>& left, const HashMap<K, V>& right) {
  auto shared = std::make_shared<F>(std::move(f));
  auto combine = [shared](const K& k, const Lazy<V>& a, const Lazy<V>& b) {
    return Lazy<V>::defer([shared, k, a, b] { return V((*shared)(k, a.force(), b.force())); });
  };
  detail::CombiningUnion<K, V, decltype(combine)> policy{combine};
  return detail::unionWalk(policy, 0, left, right);
}

template <class K, class V, class F>
HashMap<K, V> unionWith(F f, const HashMap<K, V>& left, const HashMap<K, V>& right) {
  auto shared = std::make_shared<F>(std::move(f));
  auto combine = [shared](const K&, const Lazy<V>& a, const Lazy<V>& b) {
    return Lazy<V>::defer([shared, a, b] { return V((*shared)(a.force(), b.force())); });
  };
  detail::CombiningUnion<K, V, decltype(combine)> policy{combine};
  return detail::unionWalk(policy, 0, left, right);
}

// The union of the maps in order, earlier maps winning; each union is made before the next map
// is reached.
template <std::ranges::input_range Maps>
auto unions(Maps&& maps) {
  using Map = std::remove_cvref_t<std::ranges::range_reference_t<Maps>>;
  Map result;
  for (const Map& m : maps) result = union_(result, m);
  return result;
}

// ---- Intersection ---------------------------------------------------------------------

// The pairs of m1 whose keys m2 has, with m1's values; m1's Leaf nodes and pairs are reused
// where m1 is the searching side.
template <class K, class V1, class V2>
HashMap<K, V1> intersection(const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  detail::FirstValueIntersection<K, V1> policy;
  return detail::intersectionWalk<K, V1, V2, V1>(policy, 0, m1, m2);
}

// intersectionWithKey#: f(key, value of m1, value of m2) called during the walk, once per
// common key in trie order, its result stored as returned.
template <class K, class V1, class V2, class F,
          class V3 = typename std::decay_t<std::invoke_result_t<F&, const K&, const Lazy<V1>&, const Lazy<V2>&>>::value_type>
HashMap<K, V3> intersectionWithKeyH(F f, const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  auto value = [&f](const K& k, const Lazy<V1>& a, const Lazy<V2>& b) { return Lazy<V3>(f(k, a, b)); };
  detail::CombiningIntersection<decltype(value)> policy{value};
  return detail::intersectionWalk<K, V1, V2, V3>(policy, 0, m1, m2);
}

// The common keys with the deferred f(key, value of m1, value of m2); f runs on demand.
template <class K, class V1, class V2, class F,
          class V3 = std::decay_t<std::invoke_result_t<F&, const K&, const V1&, const V2&>>>
HashMap<K, V3> intersectionWithKey(F f, const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  auto shared = std::make_shared<F>(std::move(f));
  auto value = [shared](const K& k, const Lazy<V1>& a, const Lazy<V2>& b) {
    return Lazy<V3>::defer([shared, k, a, b] { return V3((*shared)(k, a.force(), b.force())); });
  };
  detail::CombiningIntersection<decltype(value)> policy{value};
  return detail::intersectionWalk<K, V1, V2, V3>(policy, 0, m1, m2);
}

template <class K, class V1, class V2, class F, class V3 = std::decay_t<std::invoke_result_t<F&, const V1&, const V2&>>>
HashMap<K, V3> intersectionWith(F f, const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  auto shared = std::make_shared<F>(std::move(f));
  auto value = [shared](const K&, const Lazy<V1>& a, const Lazy<V2>& b) {
    return Lazy<V3>::defer([shared, a, b] { return V3((*shared)(a.force(), b.force())); });
  };
  detail::CombiningIntersection<decltype(value)> policy{value};
  return detail::intersectionWalk<K, V1, V2, V3>(policy, 0, m1, m2);
}

// ---- Building in place ----------------------------------------------------------------

namespace detail {
// Lets the value-forcing insertions of Strict.hpp run their own walk on a builder's map.
template <class K, class V>
struct BuilderAccess;
}  // namespace detail

// The ownership token of in-place building. A Builder starts from the empty map and owns every
// node of the map it builds; its insertions write new children into those nodes' arrays
// instead of copying them. Nothing else can hold those nodes until `finish` hands the map out,
// after which the builder is empty again. Not copyable.
template <class K, class V>
class Builder {
 public:
  Builder() = default;
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;
  Builder(Builder&&) noexcept = default;
  Builder& operator=(Builder&&) noexcept = default;

  // unsafeInsert: insert' with in-place writes; a later pair for an equal key replaces the
  // value and key object (but a Leaf keeps its key when the value is the identical object).
  void unsafeInsert(const K& key, Lazy<V> value) {
    const Word h = detail::keyHash(key);
    detail::InPlaceInsertPolicy<K, V> policy{{h, key, value}};
    detail::insertInPlace(policy, h, key, map_);
  }

  // unsafeInsertWithKey: a present key gets combine(new key, new value, stored value), called
  // at once and stored as returned, with the new key.
  template <class F>
  void unsafeInsertWithKey(F combine, const K& key, Lazy<V> value) {
    const Word h = detail::keyHash(key);
    auto call = [&combine](const K& k, const Lazy<V>& v, const Lazy<V>& old) { return Lazy<V>(combine(k, v, old)); };
    detail::InPlaceCombinePolicy<K, V, decltype(call)> policy{h, key, value, call};
    detail::insertInPlace(policy, h, key, map_);
  }

  HashMap<K, V> finish() { return std::exchange(map_, HashMap<K, V>()); }

 private:
  friend struct detail::BuilderAccess<K, V>;
  HashMap<K, V> map_;
};

namespace detail {

// The key and value types of a range of (key, value) pairs, the value given plain or deferred.
template <class Pairs>
using PairOf = std::remove_cvref_t<std::ranges::range_reference_t<Pairs>>;
template <class Pairs>
using KeyOf = std::remove_cvref_t<typename PairOf<Pairs>::first_type>;
template <class Pairs>
using ValueOf = platform::Undeferred<std::remove_cvref_t<typename PairOf<Pairs>::second_type>>;

}  // namespace detail

// The map of the pairs, inserted in order; a later pair for an equal key replaces the earlier
// value and key object. Takes any range of std::pair<K, V> or std::pair<K, Lazy<V>> (such as
// the list toList gives).
template <std::ranges::input_range Pairs, class K = detail::KeyOf<Pairs>, class V = detail::ValueOf<Pairs>>
HashMap<K, V> fromList(Pairs&& pairs) {
  Builder<K, V> builder;
  for (const auto& [key, value] : pairs) builder.unsafeInsert(key, value);
  return builder.finish();
}

template <class K, class V>
HashMap<K, V> fromList(std::initializer_list<std::pair<K, V>> pairs) {
  return fromList<std::initializer_list<std::pair<K, V>>>(std::move(pairs));
}

// fromList where a key met again gets the deferred f(key, later value, stored value) and the
// later key object.
template <class F, std::ranges::input_range Pairs, class K = detail::KeyOf<Pairs>, class V = detail::ValueOf<Pairs>>
HashMap<K, V> fromListWithKey(F f, Pairs&& pairs) {
  auto shared = std::make_shared<F>(std::move(f));
  auto combine = [shared](const K& k, const Lazy<V>& later, const Lazy<V>& stored) {
    return Lazy<V>::defer([shared, k, later, stored] { return V((*shared)(k, later.force(), stored.force())); });
  };
  Builder<K, V> builder;
  for (const auto& [key, value] : pairs) builder.unsafeInsertWithKey(combine, key, value);
  return builder.finish();
}

// fromList where a key met again gets the deferred f(later value, stored value).
template <class F, std::ranges::input_range Pairs, class K = detail::KeyOf<Pairs>, class V = detail::ValueOf<Pairs>>
HashMap<K, V> fromListWith(F f, Pairs&& pairs) {
  auto shared = std::make_shared<F>(std::move(f));
  return fromListWithKey([shared](const K&, const V& later, const V& stored) { return V((*shared)(later, stored)); },
                         std::forward<Pairs>(pairs));
}

// ---- Difference, submaps, composition, key mapping -------------------------------------

// The pairs of a whose keys b lacks, freshly built (no node of a is returned).
template <class K, class V, class W>
HashMap<K, V> difference(const HashMap<K, V>& a, const HashMap<K, W>& b) {
  Builder<K, V> builder;
  auto keep = [&](const Leaf<K, V>& p) {
    if (!lookupH(p.key, b)) builder.unsafeInsert(p.key, p.value);
    return true;
  };
  detail::forEachPair<false>(a, keep);
  return builder.finish();
}

// As difference, a key present in b keeping f(its value, b's value) when that is Just.
template <class K, class V, class W, class F>
HashMap<K, V> differenceWith(F f, const HashMap<K, V>& a, const HashMap<K, W>& b) {
  Builder<K, V> builder;
  auto keep = [&](const Leaf<K, V>& p) {
    const Lazy<W>* other = lookupH(p.key, b);
    if (!other) {
      builder.unsafeInsert(p.key, p.value);
    } else if (auto kept = f(p.value.force(), other->force())) {
      builder.unsafeInsert(p.key, Lazy<V>(*kept));
    }
    return true;
  };
  detail::forEachPair<false>(a, keep);
  return builder.finish();
}

// Every key of m1 is in m2 with comp(value of m1, value of m2). Hashes no key.
template <class K, class V1, class V2, class Comp>
bool isSubmapOfBy(Comp comp, const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  auto call = [&comp](const Lazy<V1>& a, const Lazy<V2>& b) { return bool(comp(a.force(), b.force())); };
  return detail::submapWalk(call, 0, m1, m2);
}

template <class K, class V>
bool isSubmapOf(const HashMap<K, V>& m1, const HashMap<K, V>& m2) {
  return isSubmapOfBy([](const V& a, const V& b) { return platform::Eq<V>::eq(a, b); }, m1, m2);
}

// submapBitmapIndexed: rel(child of ary1, child of ary2) for each bit of b1, which must all be
// in b2. The arrays must hold popcount(b) elements each (else platform::ErrorCall).
template <class T1, class T2, class Rel>
bool submapBitmapIndexed(Rel rel, Word b1, const Array::Array<T1>& ary1, Word b2, const Array::Array<T2>& ary2) {
  const auto first = detail::writtenElements(ary1);
  const auto second = detail::writtenElements(ary2);
  if (platform::popCount(b1) != static_cast<Int>(first.size()) || platform::popCount(b2) != static_cast<Int>(second.size())) {
    detail::raiseBitmapMismatch("submapBitmapIndexed");
  }
  return detail::submapChildren(rel, b1, first.data(), b2, second.data());
}

// subsetArray: every pair of ls1 has an equal key in ls2 with comp(value1, value2).
template <class K, class V1, class V2, class Comp>
bool subsetArray(Comp comp, const Array::Array<Leaf<K, V1>>& ls1, const Array::Array<Leaf<K, V2>>& ls2) {
  auto call = [&comp](const Lazy<V1>& a, const Lazy<V2>& b) { return bool(comp(a.force(), b.force())); };
  return detail::subsetPairs<K, V1, V2>(call, detail::writtenElements(ls1), detail::writtenElements(ls2));
}

// The map from each key of ab whose value is a key of bc to that key's value in bc. The values
// of ab are demanded (as keys); those of bc are not.
template <class A, class B, class C>
HashMap<A, C> compose(const HashMap<B, C>& bc, const HashMap<A, B>& ab) {
  if (null(bc)) return HashMap<A, C>();
  auto leafFn = [&bc](const HashMap<A, B>& leaf) -> Maybe<HashMap<A, C>> {
    const auto& node = detail::Nodes<A, B>::leaf(leaf);
    const Lazy<C>* c = lookupH(node.pair.value.force(), bc);
    if (!c) return platform::Nothing;
    return detail::Nodes<A, C>::makeLeaf(node.hash, node.pair.key, *c);
  };
  auto pairFn = [&bc](const Leaf<A, B>& p) -> Maybe<Leaf<A, C>> {
    const Lazy<C>* c = lookupH(p.value.force(), bc);
    if (!c) return platform::Nothing;
    return Leaf<A, C>{p.key, *c};
  };
  return detail::filterMapWalk<C>(leafFn, pairFn, ab);
}

// The pairs under f(key), inserted in trie order: where two keys map to equal new keys, the
// later pair in trie order wins.
template <class F, class K, class V, class K2 = std::decay_t<std::invoke_result_t<F&, const K&>>>
HashMap<K2, V> mapKeys(F f, const HashMap<K, V>& m) {
  Builder<K2, V> builder;
  auto add = [&](const Leaf<K, V>& p) {
    builder.unsafeInsert(f(p.key), p.value);
    return true;
  };
  detail::forEachPair<false>(m, add);
  return builder.finish();
}

// ---- Mapping and folding --------------------------------------------------------------

// The same keys (and trie shape) with the deferred f(key, value) as values; f runs once per
// value, when it is demanded.
template <class F, class K, class V, class W = std::decay_t<std::invoke_result_t<F&, const K&, const V&>>>
HashMap<K, W> mapWithKey(F f, const HashMap<K, V>& m) {
  auto shared = std::make_shared<F>(std::move(f));
  auto valueOf = [&shared](const K& k, const Lazy<V>& v) {
    return Lazy<W>::defer([shared, k, v] { return W((*shared)(k, v.force())); });
  };
  return detail::mapValues<W>(valueOf, m);
}

template <class F, class K, class V, class W = std::decay_t<std::invoke_result_t<F&, const V&>>>
HashMap<K, W> map(F f, const HashMap<K, V>& m) {
  auto shared = std::make_shared<F>(std::move(f));
  auto valueOf = [&shared](const K&, const Lazy<V>& v) {
    return Lazy<W>::defer([shared, v] { return W((*shared)(v.force())); });
  };
  return detail::mapValues<W>(valueOf, m);
}

// (<$): every value the one x, not demanded.
template <class W, class K, class V>
HashMap<K, W> replace(const Lazy<W>& x, const HashMap<K, V>& m) {
  auto valueOf = [&x](const K&, const Lazy<V>&) { return x; };
  return detail::mapValues<W>(valueOf, m);
}

// Lazy right fold: f(key, value, Lazy<B> rest) -> B, f(k1, x1, f(k2, x2, ... f(kn, xn, z))).
// The rest is deferred, so f may stop early; z may be given as a B or a Lazy<B>.
template <class F, class Z, class K, class V>
platform::Accumulator<Z> foldrWithKey(F f, Z z, const HashMap<K, V>& m) {
  using B = platform::Accumulator<Z>;
  auto step = [f = std::move(f)](const K& k, const Lazy<V>& v, Lazy<B> rest) { return B(f(k, v.force(), std::move(rest))); };
  return detail::foldrNode<B>(std::make_shared<decltype(step)>(std::move(step)), m, platform::deferredInitial(std::move(z)));
}

// Lazy right fold over the values: f(value, Lazy<B> rest) -> B.
template <class F, class Z, class K, class V>
platform::Accumulator<Z> foldr(F f, Z z, const HashMap<K, V>& m) {
  return foldrWithKey([f = std::move(f)](const K&, const V& v, auto rest) { return f(v, std::move(rest)); }, std::move(z), m);
}

// Lazy left fold: f(Lazy<B> accumulator, key, value) -> B, f(... f(f(z, k1, x1), k2, x2) ...,
// kn, xn); z is demanded only if the fold's functions demand it.
template <class F, class Z, class K, class V>
platform::Accumulator<Z> foldlWithKey(F f, Z z, const HashMap<K, V>& m) {
  using B = platform::Accumulator<Z>;
  auto step = [f = std::move(f)](Lazy<B> before, const K& k, const Lazy<V>& v) { return B(f(std::move(before), k, v.force())); };
  return detail::foldlNode<B>(std::make_shared<decltype(step)>(std::move(step)), m, platform::deferredInitial(std::move(z)));
}

template <class F, class Z, class K, class V>
platform::Accumulator<Z> foldl(F f, Z z, const HashMap<K, V>& m) {
  return foldlWithKey([f = std::move(f)](auto before, const K&, const V& v) { return f(std::move(before), v); }, std::move(z), m);
}

// Strict left fold: z first, then accumulator = f(accumulator, key, value) from the first pair.
template <class F, class Z, class K, class V>
platform::Accumulator<Z> foldlWithKeyP(F f, Z z, const HashMap<K, V>& m) {
  platform::Accumulator<Z> acc = platform::evaluatedInitial(std::move(z));
  auto step = [&](const Leaf<K, V>& p) {
    acc = f(std::move(acc), p.key, p.value.force());
    return true;
  };
  detail::forEachPair<false>(m, step);
  return acc;
}

template <class F, class Z, class K, class V>
platform::Accumulator<Z> foldlP(F f, Z z, const HashMap<K, V>& m) {
  return foldlWithKeyP([&f](auto acc, const K&, const V& v) { return f(std::move(acc), v); }, std::move(z), m);
}

// Strict right fold: z first, then accumulator = f(key, value, accumulator) from the last pair.
template <class F, class Z, class K, class V>
platform::Accumulator<Z> foldrWithKeyP(F f, Z z, const HashMap<K, V>& m) {
  platform::Accumulator<Z> acc = platform::evaluatedInitial(std::move(z));
  auto step = [&](const Leaf<K, V>& p) {
    acc = f(p.key, p.value.force(), std::move(acc));
    return true;
  };
  detail::forEachPair<true>(m, step);
  return acc;
}

template <class F, class Z, class K, class V>
platform::Accumulator<Z> foldrP(F f, Z z, const HashMap<K, V>& m) {
  return foldrWithKeyP([&f](const K&, const V& v, auto acc) { return f(v, std::move(acc)); }, std::move(z), m);
}

// The monoidal fold of f(key, value) in trie order, right-nested with the monoid's `mappend`;
// a one-pair map gives f's result alone, the empty map `mempty`.
template <class F, class K, class V, class M = std::decay_t<std::invoke_result_t<F&, const K&, const V&>>>
M foldMapWithKey(F f, const HashMap<K, V>& m) {
  auto call = [&f](const K& k, const Lazy<V>& v) { return M(f(k, v.force())); };
  return detail::foldMapNode<M>(call, m);
}

namespace detail {
// The pairs in trie order as a list built on demand, each cell made by cell(key, value).
template <class T, class K, class V, class Cell>
platform::List<T> listOf(const HashMap<K, V>& m, Cell cell) {
  using Cells = platform::List<T>;
  auto cons = [cell](const K& k, const Lazy<V>& v, Lazy<Cells> rest) { return Cells::cons(cell(k, v), std::move(rest)); };
  return foldrNode<Cells>(std::make_shared<decltype(cons)>(std::move(cons)), m, Lazy<Cells>(Cells()));
}
}  // namespace detail

// The (key, stored value) pairs in trie order, one list cell per demand; values not demanded.
template <class K, class V>
platform::List<std::pair<K, Lazy<V>>> toList(const HashMap<K, V>& m) {
  return detail::listOf<std::pair<K, Lazy<V>>>(m, [](const K& k, const Lazy<V>& v) { return std::pair<K, Lazy<V>>(k, v); });
}

template <class K, class V>
platform::List<K> keys(const HashMap<K, V>& m) {
  return detail::listOf<K>(m, [](const K& k, const Lazy<V>&) { return k; });
}

template <class K, class V>
platform::List<Lazy<V>> elems(const HashMap<K, V>& m) {
  return detail::listOf<Lazy<V>>(m, [](const K&, const Lazy<V>& v) { return v; });
}

// ---- Filtering and traversal ----------------------------------------------------------

// filterMapAux: leafFn(Leaf node) -> Maybe<HashMap<K, W>>, pairFn(pair) -> Maybe<Leaf<K, W>>,
// each called once per pair in trie order. Inner and Collision nodes are always rebuilt (or
// dropped); a single surviving Leaf or Collision takes its parent's place.
template <class LeafFn, class PairFn, class K, class V,
          class W = typename std::decay_t<std::invoke_result_t<PairFn&, const Leaf<K, V>&>>::value_type::mapped_type>
HashMap<K, W> filterMapAux(LeafFn leafFn, PairFn pairFn, const HashMap<K, V>& m) {
  return detail::filterMapWalk<W>(leafFn, pairFn, m);
}

// The pairs for which p(key, value) holds; kept Leaf nodes and pairs are the input's own.
template <class P, class K, class V>
HashMap<K, V> filterWithKey(P p, const HashMap<K, V>& m) {
  auto leafFn = [&p](const HashMap<K, V>& leaf) -> Maybe<HashMap<K, V>> {
    const Leaf<K, V>& pair = detail::Nodes<K, V>::leaf(leaf).pair;
    if (!p(pair.key, pair.value.force())) return platform::Nothing;
    return leaf;
  };
  auto pairFn = [&p](const Leaf<K, V>& pair) -> Maybe<Leaf<K, V>> {
    if (!p(pair.key, pair.value.force())) return platform::Nothing;
    return pair;
  };
  return detail::filterMapWalk<V>(leafFn, pairFn, m);
}

template <class P, class K, class V>
HashMap<K, V> filter(P p, const HashMap<K, V>& m) {
  return filterWithKey([&p](const K&, const V& v) { return p(v); }, m);
}

// The pairs for which f(key, value) is Just y, with y as value (new Leaf nodes and pairs with
// the same key and hash word); f may return Maybe<W> or Maybe<Lazy<W>>.
template <class F, class K, class V,
          class W = platform::Undeferred<typename std::decay_t<std::invoke_result_t<F&, const K&, const V&>>::value_type>>
HashMap<K, W> mapMaybeWithKey(F f, const HashMap<K, V>& m) {
  auto leafFn = [&f](const HashMap<K, V>& leaf) -> Maybe<HashMap<K, W>> {
    const auto& node = detail::Nodes<K, V>::leaf(leaf);
    auto y = f(node.pair.key, node.pair.value.force());
    if (!y) return platform::Nothing;
    return detail::Nodes<K, W>::makeLeaf(node.hash, node.pair.key, Lazy<W>(std::move(*y)));
  };
  auto pairFn = [&f](const Leaf<K, V>& pair) -> Maybe<Leaf<K, W>> {
    auto y = f(pair.key, pair.value.force());
    if (!y) return platform::Nothing;
    return Leaf<K, W>{pair.key, Lazy<W>(std::move(*y))};
  };
  return detail::filterMapWalk<W>(leafFn, pairFn, m);
}

template <class F, class K, class V>
auto mapMaybe(F f, const HashMap<K, V>& m) {
  return mapMaybeWithKey([&f](const K&, const V& v) { return f(v); }, m);
}

// The effectful map of f(key, value) in the applicative of f's actions (or ApTag): effects in
// trie order, a result of exactly the input's shape with new nodes throughout.
template <class ApTag = void, class F, class K, class V, class FB = std::decay_t<std::invoke_result_t<F&, const K&, const V&>>>
auto traverseWithKey(F f, const HashMap<K, V>& m) {
  using Tag = platform::GivenOrTagOf<ApTag, FB>;
  using W = platform::Arg<Tag, FB>;
  auto call = [&f](const K& k, const Lazy<V>& v) { return f(k, v.force()); };
  return detail::traverseNode<Tag, W>(call, m);
}

// ---- Equality and ordering ------------------------------------------------------------
//
// Exact on node kinds, bitmaps and hash words; order-insensitive inside Collision arrays. The
// structural tests (equal1, equalKeys) descend both tries together; the sequence tests
// (liftEq2, equalKeys1, cmp) compare the maps' Leaf and Collision nodes in trie order. Every
// test stops at the first difference, so a caller's function is not called past it; it always
// gets the first map's key or value on the left.

// Structural equality: equal keys by the key's Eq record, then values by eqV(value of m1, value
// of m2).
template <class EqV, class K, class V1, class V2>
bool equal1(EqV eqV, const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  auto samePair = [&eqV](const Leaf<K, V1>& a, const Leaf<K, V2>& b) {
    return detail::keyEq(a.key, b.key) && bool(eqV(a.value.force(), b.value.force()));
  };
  return detail::structurallyEqual(samePair, m1, m2);
}

// Structural equality of the keys alone; values are never looked at.
template <class K, class V1, class V2>
bool equalKeys(const HashMap<K, V1>& m1, const HashMap<K, V2>& m2) {
  auto sameKey = [](const Leaf<K, V1>& a, const Leaf<K, V2>& b) { return detail::keyEq(a.key, b.key); };
  return detail::structurallyEqual(sameKey, m1, m2);
}

// Sequence equality with eqK on keys, then eqV on values.
template <class EqK, class EqV, class K1, class V1, class K2, class V2>
bool liftEq2(EqK eqK, EqV eqV, const HashMap<K1, V1>& m1, const HashMap<K2, V2>& m2) {
  auto samePair = [&eqK, &eqV](const Leaf<K1, V1>& a, const Leaf<K2, V2>& b) {
    return bool(eqK(a.key, b.key)) && bool(eqV(a.value.force(), b.value.force()));
  };
  return detail::sequencesEqual(samePair, m1, m2);
}

// Sequence equality of the keys alone, by eqK.
template <class EqK, class K1, class V1, class K2, class V2>
bool equalKeys1(EqK eqK, const HashMap<K1, V1>& m1, const HashMap<K2, V2>& m2) {
  auto sameKey = [&eqK](const Leaf<K1, V1>& a, const Leaf<K2, V2>& b) { return bool(eqK(a.key, b.key)); };
  return detail::sequencesEqual(sameKey, m1, m2);
}

// The Leaf and Collision nodes of m in trie order, followed by the tail; built on demand, so a
// consumer that stops early walks only part of the trie.
template <class K, class V>
platform::List<HashMap<K, V>> leavesAndCollisions(const HashMap<K, V>& m,
                                                  const Lazy<platform::List<HashMap<K, V>>>& tail = platform::List<HashMap<K, V>>()) {
  return detail::leafNodesOf(m, tail);
}

// The total order of maps: their Leaf and Collision sequences lexicographically (a proper
// prefix first). A Leaf is below a Collision; Leaf nodes order by hash word as unsigned words,
// then cmpK on keys, then cmpV on values; Collision nodes by hash word, then length, then their
// pairs (cmpK, then cmpV) ranked by List::unorderedCompare.
template <class CmpK, class CmpV, class K1, class V1, class K2, class V2>
platform::Ordering cmp(CmpK cmpK, CmpV cmpV, const HashMap<K1, V1>& m1, const HashMap<K2, V2>& m2) {
  auto comparePair = [&cmpK, &cmpV](const Leaf<K1, V1>& a, const Leaf<K2, V2>& b) {
    const platform::Ordering keys = cmpK(a.key, b.key);
    return keys != platform::Ordering::EQ ? keys : platform::Ordering(cmpV(a.value.force(), b.value.force()));
  };
  return detail::compareSequences(comparePair, m1, m2);
}

// ---- Interface records ----------------------------------------------------------------

}  // namespace Daru::VovoRuz::Ezurezez

// Functor: fmap is map, replace is (<$).
template <class K>
struct platform::Functor<Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  template <class F, class V>
  static auto fmap(F f, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    return Daru::VovoRuz::Ezurezez::map(std::move(f), m);
  }
  template <class B, class V>
  static auto replace(const B& b, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    return Daru::VovoRuz::Ezurezez::replace(Lazy<B>(b), m);
  }
};

// Foldable over the values, in trie order. foldr1 and foldl1 keep every application of their
// function deferred until the result is demanded; foldMapP, elem, maximum, minimum, sum and
// product are the platform's defaults over the strict left fold and the value list.
template <class K>
struct platform::Foldable<Daru::VovoRuz::Ezurezez::HashMap_<K>>
    : platform::FoldableDefaults<platform::Foldable<Daru::VovoRuz::Ezurezez::HashMap_<K>>> {
  template <class V>
  using Map = Daru::VovoRuz::Ezurezez::HashMap<K, V>;

  template <class V>
  static V fold(const Map<V>& m) {
    return Daru::VovoRuz::Ezurezez::foldMapWithKey([](const K&, const V& v) { return v; }, m);
  }
  template <class F, class V>
  static auto foldMap(F f, const Map<V>& m) {
    return Daru::VovoRuz::Ezurezez::foldMapWithKey([&f](const K&, const V& v) { return f(v); }, m);
  }
  template <class F, class Z, class V>
  static Accumulator<Z> foldr(F f, Z z, const Map<V>& m) {
    return Daru::VovoRuz::Ezurezez::foldr(std::move(f), std::move(z), m);
  }
  template <class F, class Z, class V>
  static Accumulator<Z> foldrP(F f, Z z, const Map<V>& m) {
    return Daru::VovoRuz::Ezurezez::foldrP(std::move(f), std::move(z), m);
  }
  template <class F, class Z, class V>
  static Accumulator<Z> foldl(F f, Z z, const Map<V>& m) {
    return Daru::VovoRuz::Ezurezez::foldl(std::move(f), std::move(z), m);
  }
  template <class F, class Z, class V>
  static Accumulator<Z> foldlP(F f, Z z, const Map<V>& m) {
    return Daru::VovoRuz::Ezurezez::foldlP(std::move(f), std::move(z), m);
  }

  // f(x1, f(x2, ... f(x(n-1), xn))) with f(const V&, Lazy<V>); one value is returned as it is.
  template <class F, class V>
  static V foldr1(F f, const Map<V>& m) {
    using Partial = Maybe<Lazy<V>>;
    auto shared = std::make_shared<F>(std::move(f));
    auto step = [shared](const K&, const Lazy<V>& x, Lazy<Partial> rest) {
      return Partial(Lazy<V>::defer([shared, x, rest] {
        const Partial& after = rest.force();
        return after ? V((*shared)(x.force(), *after)) : x.force();
      }));
    };
    const Partial result = Daru::VovoRuz::Ezurezez::detail::foldrNode<Partial>(std::make_shared<decltype(step)>(std::move(step)), m,
                                                                               Lazy<Partial>(Partial()));
    if (!result) raiseEmptyStructure("foldr1");
    return result->force();
  }

  // f(... f(f(x1, x2), x3) ..., xn) with f(Lazy<V>, const V&); one value is returned as it is.
  template <class F, class V>
  static V foldl1(F f, const Map<V>& m) {
    using Partial = Maybe<Lazy<V>>;
    auto shared = std::make_shared<F>(std::move(f));
    auto step = [shared](Lazy<Partial> before, const K&, const Lazy<V>& x) {
      return Partial(Lazy<V>::defer([shared, x, before] {
        const Partial& earlier = before.force();
        return earlier ? V((*shared)(*earlier, x.force())) : x.force();
      }));
    };
    const Partial result = Daru::VovoRuz::Ezurezez::detail::foldlNode<Partial>(std::make_shared<decltype(step)>(std::move(step)), m,
                                                                               Lazy<Partial>(Partial()));
    if (!result) raiseEmptyStructure("foldl1");
    return result->force();
  }

  // The values in trie order, one list cell per demand (each value demanded with its cell).
  template <class V>
  static List<V> toList(const Map<V>& m) {
    return Daru::VovoRuz::Ezurezez::detail::listOf<V>(m, [](const K&, const Lazy<V>& v) { return v.force(); });
  }
  template <class V>
  static bool null(const Map<V>& m) {
    return Daru::VovoRuz::Ezurezez::null(m);
  }
  template <class V>
  static Int length(const Map<V>& m) {
    return Daru::VovoRuz::Ezurezez::size(m);
  }
};

// Bifoldable over keys (first) and values (second), in trie order, a key's part first.
template <>
struct platform::Bifoldable<Daru::VovoRuz::Ezurezez::HashMap_<>>
    : platform::BifoldableDefaults<platform::Bifoldable<Daru::VovoRuz::Ezurezez::HashMap_<>>> {
  template <class F, class G, class K, class V>
  static auto bifoldMap(F f, G g, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    using M = ResultOf<F, K>;
    return Daru::VovoRuz::Ezurezez::foldMapWithKey([&](const K& k, const V& v) { return Monoid<M>::mappend(f(k), g(v)); }, m);
  }
  // f(k1, g(x1, f(k2, g(x2, ... f(kn, g(xn, z)))))), each rest deferred.
  template <class F, class G, class Z, class K, class V>
  static Accumulator<Z> bifoldr(F f, G g, Z z, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    using C = Accumulator<Z>;
    return Daru::VovoRuz::Ezurezez::foldrWithKey([f = std::move(f), g = std::move(g)](const K& k, const V& v, Lazy<C> rest) {
      return C(f(k, Lazy<C>::defer([g, v, rest] { return C(g(v, rest)); })));
    }, std::move(z), m);
  }
  // g(f(... g(f(z, k1), x1) ..., kn), xn), each accumulator deferred.
  template <class F, class G, class Z, class K, class V>
  static Accumulator<Z> bifoldl(F f, G g, Z z, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    using C = Accumulator<Z>;
    return Daru::VovoRuz::Ezurezez::foldlWithKey([f = std::move(f), g = std::move(g)](Lazy<C> before, const K& k, const V& v) {
      return C(g(Lazy<C>::defer([f, before, k] { return C(f(before, k)); }), v));
    }, std::move(z), m);
  }
};

// Traversable over the values: traverse is traverseWithKey without the key.
template <class K>
struct platform::Traversable<Daru::VovoRuz::Ezurezez::HashMap_<K>>
    : platform::TraversableDefaults<platform::Traversable<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  template <class ApTag = void, class F, class V>
  static auto traverse(F f, const Daru::VovoRuz::Ezurezez::HashMap<K, V>& m) {
    return Daru::VovoRuz::Ezurezez::traverseWithKey<ApTag>([&f](const K&, const V& v) { return f(v); }, m);
  }
};

// Semigroup and Monoid: (<>) and mappend are union, the left operand first; sconcat and
// mconcat nest to the right; stimes of a positive count is the map itself, of 0 the empty map.
template <class K, class V>
struct platform::Semigroup<Daru::VovoRuz::Ezurezez::HashMap<K, V>> {
  using Map = Daru::VovoRuz::Ezurezez::HashMap<K, V>;
  static Map append(const Map& a, const Map& b) { return Daru::VovoRuz::Ezurezez::union_(a, b); }
  static Map sconcat(const NonEmpty<Map>& maps) {
    std::vector<Map> rest(maps.tail.begin(), maps.tail.end());
    if (rest.empty()) return maps.head;
    Map result = rest.back();
    for (std::size_t i = rest.size() - 1; i-- > 0;) result = append(rest[i], result);
    return append(maps.head, result);
  }
  template <Multiplier N>
  static Map stimes(N n, const Map& m) {
    return stimesIdempotentMonoid(n, m, Map());
  }
};

template <class K, class V>
struct platform::Monoid<Daru::VovoRuz::Ezurezez::HashMap<K, V>> {
  using Semigroup = platform::Semigroup<Daru::VovoRuz::Ezurezez::HashMap<K, V>>;
  using Map = Daru::VovoRuz::Ezurezez::HashMap<K, V>;
  static Map mempty() { return Map(); }
  static Map mappend(const Map& a, const Map& b) { return Daru::VovoRuz::Ezurezez::union_(a, b); }
  static Map mconcat(const List<Map>& maps) {
    std::vector<Map> all(maps.begin(), maps.end());
    Map result;
    for (std::size_t i = all.size(); i-- > 0;) result = mappend(all[i], result);
    return result;
  }
};

// The records of equality, ordering, hashing, text forms, generic data, list conversion, deep
// evaluation and lifting, with what each guarantees.
#include "Daru/VovoRuz/Ezurezez/detail/Instances.hpp"
