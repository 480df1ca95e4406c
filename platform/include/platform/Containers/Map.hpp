// Ordered maps: the persistent, size-balanced search tree `Map<K, V>` (the host's Data.Map).
//
// A map from keys ordered by K's `Ord` record to deferred values. The tree and the keys are
// evaluated; values are `Lazy<V>`: operations store what they are given, or a deferred
// application of the caller's function, and never demand a value unless said so below. So a map
// whose values come from a failing function is still built, listed and split; only demanding
// such a value fails.
//
// Guarantees
// - Persistent: every update returns a new map that shares every subtree off the paths it
//   changed with its input; no published node is ever written. Maps may be read from any number
//   of threads.
// - Balance: the tree is weight-balanced (at every node neither subtree holds more than three
//   times the other's entries, but for trees of one entry), so its depth is logarithmic and no
//   operation's stack grows with the size of a map. Folds, lists, iteration and destruction
//   need no stack proportional to the size.
// - Costs (n, m entries, m the smaller): lookup, member, insert O(log n) (a lookup allocates
//   nothing); `link` and `splitLookup` O(log n); `union_` O(m log(n/m + 1)) (the second map split
//   at the keys of the first); the intersections O(n + m) for maps of like sizes (one walk of
//   both) and O(m log(n/m + 1)) otherwise; `fromList` O(n log n) (sorted, then built at once);
//   maps, filters and traversals O(n). `size` is O(1).
// - Identity: `union_` with an empty side, and `filter`/`filterWithKey` keeping every entry,
//   return their input itself (`ptrEq`).
// - Order: every walk (folds, lists, iteration, traversals, the calls of predicates and of the
//   functions of `mapMaybe` and `filter`) goes in ascending key order.
//
// The caller's functions
// - Keys are compared only through `Ord<K>::compare`, the key sought, inserted or split at on the
//   left (in the walk of two maps of like sizes, the first map's key). A `compare` that is no
//   strict weak order gives maps whose searches may miss keys, never undefined behaviour.
// - Functions whose application is deferred (`map`, `mapWithKey`, `intersectionWith(Key)`) take
//   plain values (`const V&`) and run, demanding their arguments, when the value they make is
//   first demanded, once. Predicates, `mapMaybe`'s function, folds and traversals get values
//   demanded when they are called. `mapMaybe`'s function may return `Maybe<W>` or
//   `Maybe<Lazy<W>>`, stored as given.
// - Traversals (`traverseWithKey`, `traverseMaybeWithKey`) call their function in ascending key
//   order and combine the effects in that order; after an effect that decides the combination
//   alone (`decidesAlone` of the applicative: Nothing, Left) they call it no more.
//
// Spelling of the host's names: `union` is `union_`. The operations are free functions in
// namespace `platform::ordmap` (`platform::set` is taken, and the Foldable free functions
// `toList`, `null`, `foldr` … would clash with the maps' own); the records (Functor, Foldable,
// Traversable, FunctorWithIndex, Show, Read) are at the end, and `==` and `<=>` give the Eq and
// Ord records. Tag: `Map_<K>`.
#pragma once

#include <compare>
#include <concepts>
#include <initializer_list>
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
#include "platform/Interfaces/Ord.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"
#include "platform/Containers/detail/BalancedTree.hpp"
#include "platform/Containers/detail/KeyedContainers.hpp"

namespace platform {

namespace detail {
// The key of a map entry.
struct MapEntryKey {
  template <class Entry>
  static const auto& of(const Entry& entry) noexcept {
    return entry.first;
  }
};

// An entry of a map: the key and the stored value.
template <class K, class V>
using MapEntry = std::pair<K, Lazy<V>>;
}  // namespace detail

// A persistent map from keys to deferred values: a handle to the root of a tree; copying shares
// it. Iterating gives the entries (key, stored value) in ascending key order.
template <class K, class V>
class Map {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, Lazy<V>>;
  using BalancedTree = detail::BalancedTree<value_type>;
  using const_iterator = detail::BalancedIterator<value_type>;
  using iterator = const_iterator;

  // The empty map.
  Map() noexcept = default;
  // A map of the tree, which must be ordered by the keys and balanced (for the operations here).
  explicit Map(BalancedTree tree) noexcept : tree_(std::move(tree)) {}

  const BalancedTree& tree() const noexcept { return tree_; }

  const_iterator begin() const { return const_iterator(tree_.node()); }
  const_iterator end() const { return const_iterator(); }

  friend bool ptrEq(const Map& a, const Map& b) noexcept { return ptrEq(a.tree_, b.tree_); }

  // Equal sizes and equal entries in order: keys by K's Eq record, then values (demanded) by V's.
  friend bool operator==(const Map& a, const Map& b)
    requires IsEq<K> && IsEq<V>
  {
    return a.tree_.size() == b.tree_.size() && detail::equalEntries<K, V>(a, b);
  }

  // The entry lists compared lexicographically, each entry by its key (K's Ord record), then
  // its value (V's); a proper prefix first.
  friend std::weak_ordering operator<=>(const Map& a, const Map& b)
    requires IsOrd<K> && IsOrd<V>
  {
    return detail::compareEntries<K, V>(a, b);
  }

 private:
  BalancedTree tree_;
};

// The tag of Map with the key type fixed, for the interfaces over values.
template <class... Fixed>
struct Map_;

template <class K>
struct Map_<K> {
  template <class V>
  using apply = Map<K, V>;
  template <class FA>
  using arg = typename FA::mapped_type;
};

template <class K, class V>
struct TagOfImpl<Map<K, V>> {
  using type = Map_<K>;
};

namespace ordmap {

// ---- Building and reading -------------------------------------------------------------

template <class K, class V>
Map<K, V> empty() noexcept {
  return Map<K, V>();
}

// The map of one entry; the value (a V or a Lazy<V>) is stored as given.
template <class K, class X, class V = detail::DeferredValue<X>>
Map<K, V> singleton(K key, X value) {
  return Map<K, V>(detail::leafTree(detail::MapEntry<K, V>(std::move(key), Lazy<V>(std::move(value)))));
}

template <class K, class V>
bool null(const Map<K, V>& m) noexcept {
  return m.tree().empty();
}

template <class K, class V>
Int size(const Map<K, V>& m) noexcept {
  return m.tree().size();
}

// The stored value of the key (not demanded), or Nothing.
template <class K, class V>
Maybe<Lazy<V>> lookup(const std::type_identity_t<K>& key, const Map<K, V>& m) {
  const detail::MapEntry<K, V>* entry = detail::lookupEntry<detail::MapEntryKey>(key, m.tree());
  if (!entry) return Nothing;
  return entry->second;
}

template <class K, class V>
bool member(const std::type_identity_t<K>& key, const Map<K, V>& m) {
  return detail::lookupEntry<detail::MapEntryKey>(key, m.tree()) != nullptr;
}

// The map with the key mapped to the value; an entry of an equal key is replaced, key and value.
template <class K, class V>
Map<K, V> insert(const std::type_identity_t<K>& key, std::type_identity_t<Lazy<V>> value, const Map<K, V>& m) {
  return Map<K, V>(detail::insertEntry<detail::MapEntryKey>(detail::MapEntry<K, V>(key, std::move(value)), m.tree()));
}

// The map of the pairs, in any order; of pairs with equal keys the last one wins (key and value).
// Takes any range of std::pair<K, V> or std::pair<K, Lazy<V>> (such as the list toList gives).
template <std::ranges::input_range Pairs, class K = detail::RangeKey<Pairs>,
          class V = detail::RangeValue<Pairs>>
Map<K, V> fromList(Pairs&& pairs) {
  std::vector<detail::MapEntry<K, V>> entries;
  for (const auto& [key, value] : pairs) entries.emplace_back(key, Lazy<V>(value));
  return Map<K, V>(detail::fromEntries<detail::MapEntryKey>(std::move(entries)));
}

template <class K, class X>
Map<K, detail::DeferredValue<X>> fromList(std::initializer_list<std::pair<K, X>> pairs) {
  return fromList<std::initializer_list<std::pair<K, X>>>(std::move(pairs));
}

// The entries (key, stored value) in ascending key order, one list cell per demand; values not
// demanded.
template <class K, class V>
List<detail::MapEntry<K, V>> toList(const Map<K, V>& m) {
  return detail::listTree<detail::MapEntry<K, V>>(m.tree(), [](const detail::MapEntry<K, V>& e) { return e; });
}

// ---- Mapping and filtering ------------------------------------------------------------

// The same keys (and tree) with the deferred f(key, value) as values; f runs once per value,
// when it is demanded.
template <class F, class K, class V, class W = std::decay_t<std::invoke_result_t<F&, const K&, const V&>>>
Map<K, W> mapWithKey(F f, const Map<K, V>& m) {
  auto shared = std::make_shared<F>(std::move(f));
  auto entryOf = [&shared](const detail::MapEntry<K, V>& e) {
    return detail::MapEntry<K, W>(e.first, Lazy<W>::defer([shared, k = e.first, v = e.second] { return W((*shared)(k, v.force())); }));
  };
  return Map<K, W>(detail::mapTree<detail::MapEntry<K, W>>(entryOf, m.tree()));
}

// The same keys (and tree) with the deferred f(value) as values.
template <class F, class K, class V, class W = std::decay_t<std::invoke_result_t<F&, const V&>>>
Map<K, W> map(F f, const Map<K, V>& m) {
  auto shared = std::make_shared<F>(std::move(f));
  auto entryOf = [&shared](const detail::MapEntry<K, V>& e) {
    return detail::MapEntry<K, W>(e.first, Lazy<W>::defer([shared, v = e.second] { return W((*shared)(v.force())); }));
  };
  return Map<K, W>(detail::mapTree<detail::MapEntry<K, W>>(entryOf, m.tree()));
}

// (<$): every value the one x, not demanded.
template <class W, class K, class V>
Map<K, W> replace(const Lazy<W>& x, const Map<K, V>& m) {
  auto entryOf = [&x](const detail::MapEntry<K, V>& e) { return detail::MapEntry<K, W>(e.first, x); };
  return Map<K, W>(detail::mapTree<detail::MapEntry<K, W>>(entryOf, m.tree()));
}

// The entries for which p(key, value) holds, p asked in ascending key order; m itself when all do.
template <class P, class K, class V>
Map<K, V> filterWithKey(P p, const Map<K, V>& m) {
  auto keep = [&p](const detail::MapEntry<K, V>& e) { return bool(p(e.first, e.second.force())); };
  return Map<K, V>(detail::filterTree(keep, m.tree()));
}

template <class P, class K, class V>
Map<K, V> filter(P p, const Map<K, V>& m) {
  return filterWithKey([&p](const K&, const V& v) { return p(v); }, m);
}

// The keys for which f(key, value) gives Just y, with y as value; f is called in ascending key
// order and may return Maybe<W> or Maybe<Lazy<W>>.
template <class F, class K, class V,
          class W = detail::DeferredValue<typename std::decay_t<std::invoke_result_t<F&, const K&, const V&>>::value_type>>
Map<K, W> mapMaybeWithKey(F f, const Map<K, V>& m) {
  auto entryOf = [&f](const detail::MapEntry<K, V>& e) -> Maybe<detail::MapEntry<K, W>> {
    auto y = f(e.first, e.second.force());
    if (!y) return Nothing;
    return detail::MapEntry<K, W>(e.first, Lazy<W>(std::move(*y)));
  };
  return Map<K, W>(detail::mapMaybeTree<detail::MapEntry<K, W>>(entryOf, m.tree()));
}

template <class F, class K, class V>
auto mapMaybe(F f, const Map<K, V>& m) {
  return mapMaybeWithKey([&f](const K&, const V& v) { return f(v); }, m);
}

// ---- Combining, splitting and joining -------------------------------------------------

// The left-biased union: every key of either map, a key in both keeping the left map's key and
// value. Either side empty returns the other map itself; a left map that gains nothing is
// returned itself.
template <class K, class V>
Map<K, V> union_(const Map<K, V>& left, const Map<K, V>& right) {
  return Map<K, V>(detail::unionLeft<detail::MapEntryKey>(left.tree(), right.tree()));
}

// The keys in both maps (the first map's key objects) with the deferred f(key, value of m1, value
// of m2); f runs on demand.
template <class F, class K, class V1, class V2, class W = std::decay_t<std::invoke_result_t<F&, const K&, const V1&, const V2&>>>
Map<K, W> intersectionWithKey(F f, const Map<K, V1>& m1, const Map<K, V2>& m2) {
  auto shared = std::make_shared<F>(std::move(f));
  auto combine = [&shared](const detail::MapEntry<K, V1>& a, const detail::MapEntry<K, V2>& b) {
    return detail::MapEntry<K, W>(a.first, Lazy<W>::defer([shared, k = a.first, x = a.second, y = b.second] {
                                 return W((*shared)(k, x.force(), y.force()));
                               }));
  };
  return Map<K, W>(detail::intersectTrees<detail::MapEntry<K, W>, detail::MapEntryKey>(combine, m1.tree(), m2.tree()));
}

// The keys in both maps with the deferred f(value of m1, value of m2).
template <class F, class K, class V1, class V2, class W = std::decay_t<std::invoke_result_t<F&, const V1&, const V2&>>>
Map<K, W> intersectionWith(F f, const Map<K, V1>& m1, const Map<K, V2>& m2) {
  auto shared = std::make_shared<F>(std::move(f));
  auto combine = [&shared](const detail::MapEntry<K, V1>& a, const detail::MapEntry<K, V2>& b) {
    return detail::MapEntry<K, W>(a.first, Lazy<W>::defer([shared, x = a.second, y = b.second] { return W((*shared)(x.force(), y.force())); }));
  };
  return Map<K, W>(detail::intersectTrees<detail::MapEntry<K, W>, detail::MapEntryKey>(combine, m1.tree(), m2.tree()));
}

// The entries below the key, the stored value of the key (if any, not demanded) and the
// entries above it.
template <class K, class V>
std::tuple<Map<K, V>, Maybe<Lazy<V>>, Map<K, V>> splitLookup(const std::type_identity_t<K>& key, const Map<K, V>& m) {
  auto split = detail::splitAt<detail::MapEntryKey>(key, m.tree());
  Maybe<Lazy<V>> found;
  if (split.found) found = split.found->second;
  return {Map<K, V>(std::move(split.below)), std::move(found), Map<K, V>(std::move(split.above))};
}

// The map of the key and value between l, whose keys must all lie below the key, and r, whose
// keys must all lie above it (not checked: other keys give a map whose searches miss them),
// rebalanced however different their sizes. Compares no keys.
template <class K, class V>
Map<K, V> link(const std::type_identity_t<K>& key, std::type_identity_t<Lazy<V>> value, const Map<K, V>& l, const Map<K, V>& r) {
  return Map<K, V>(detail::link(detail::MapEntry<K, V>(key, std::move(value)), l.tree(), r.tree()));
}

// ---- Folding --------------------------------------------------------------------------

// Lazy right fold: f(key, value, Lazy<B> rest) -> B, f(k1, x1, f(k2, x2, … f(kn, xn, z))) in
// ascending key order. The rest is deferred, so f may stop early; z may be a B or a Lazy<B>.
template <class F, class Z, class K, class V>
Accumulator<Z> foldrWithKey(F f, Z z, const Map<K, V>& m) {
  using B = Accumulator<Z>;
  auto step = [f = std::move(f)](const detail::MapEntry<K, V>& e, Lazy<B> rest) { return B(f(e.first, e.second.force(), std::move(rest))); };
  return detail::foldrTree<B>(std::make_shared<decltype(step)>(std::move(step)), m.tree(), deferredInitial(std::move(z)));
}

// Lazy left fold: f(Lazy<B> before, key, value) -> B, f(… f(f(z, k1, x1), k2, x2) …, kn, xn);
// every accumulator but the outermost deferred.
template <class F, class Z, class K, class V>
Accumulator<Z> foldlWithKey(F f, Z z, const Map<K, V>& m) {
  using B = Accumulator<Z>;
  auto step = [f = std::move(f)](Lazy<B> before, const detail::MapEntry<K, V>& e) { return B(f(std::move(before), e.first, e.second.force())); };
  return detail::foldlTree<B>(std::make_shared<decltype(step)>(std::move(step)), m.tree(), deferredInitial(std::move(z)));
}

// The monoidal fold of f(key, value), f called in ascending key order: each entry's part between
// the parts of the keys below and above it; `mempty` only for the empty map.
template <class F, class K, class V, class M = std::decay_t<std::invoke_result_t<F&, const K&, const V&>>>
M foldMapWithKey(F f, const Map<K, V>& m) {
  auto call = [&f](const detail::MapEntry<K, V>& e) { return M(f(e.first, e.second.force())); };
  return detail::foldMapTree<M>(call, m.tree());
}

// ---- Traversing -----------------------------------------------------------------------

// The effectful map of f(key, value) in the applicative of f's results (or ApTag): f called and
// effects combined in ascending key order, none after an effect that decides alone; the result
// has the keys and the tree of m, with f's results as (evaluated) values.
template <class ApTag = void, class F, class K, class V, class FB = std::decay_t<std::invoke_result_t<F&, const K&, const V&>>>
auto traverseWithKey(F f, const Map<K, V>& m) {
  using W = Arg<GivenOrTagOf<ApTag, FB>, FB>;
  return platform::detail::traverseEntries<ApTag, FB>(f, m, [tree = m.tree()](const List<W>& results) {
    platform::detail::TraversalResults<W> next(results, "platform.Map.traverseWithKey");
    auto entryOf = [&](const detail::MapEntry<K, V>& e) { return detail::MapEntry<K, W>(e.first, Lazy<W>(next.take())); };
    return Map<K, W>(platform::detail::mapTree<detail::MapEntry<K, W>>(entryOf, tree));
  });
}

// The effectful mapMaybe: f(key, value) gives an effect of Maybe<W> (or Maybe<Lazy<W>>); f is
// called and effects combined in ascending key order, none after an effect that decides alone;
// the result holds the keys whose result is Just, with its content as value.
template <class ApTag = void, class F, class K, class V, class FB = std::decay_t<std::invoke_result_t<F&, const K&, const V&>>>
auto traverseMaybeWithKey(F f, const Map<K, V>& m) {
  using Result = Arg<GivenOrTagOf<ApTag, FB>, FB>;  // Maybe<W> or Maybe<Lazy<W>>
  using W = platform::detail::DeferredValue<typename Result::value_type>;
  return platform::detail::traverseEntries<ApTag, FB>(f, m, [tree = m.tree()](const List<Result>& results) {
    platform::detail::TraversalResults<Result> next(results, "platform.Map.traverseMaybeWithKey");
    auto entryOf = [&](const detail::MapEntry<K, V>& e) -> Maybe<detail::MapEntry<K, W>> {
      const Result& y = next.take();
      if (!y) return Nothing;
      return detail::MapEntry<K, W>(e.first, Lazy<W>(*y));
    };
    return Map<K, W>(platform::detail::mapMaybeTree<detail::MapEntry<K, W>>(entryOf, tree));
  });
}

}  // namespace ordmap

// ---- Interface records ----------------------------------------------------------------

// Functor: fmap is ordmap::map (values deferred), replace is (<$).
template <class K>
struct Functor<Map_<K>> {
  template <class F, class V>
  static auto fmap(F f, const Map<K, V>& m) {
    return ordmap::map(std::move(f), m);
  }
  template <class B, class V>
  static Map<K, B> replace(const B& b, const Map<K, V>& m) {
    return ordmap::replace(Lazy<B>(b), m);
  }
};

// Mapping with the key as index: imap is ordmap::mapWithKey.
template <class K>
struct FunctorWithIndex<Map_<K>> {
  using Functor = platform::Functor<Map_<K>>;
  using Index = K;

  template <class F, class V>
  static auto imap(F f, const Map<K, V>& m) {
    return ordmap::mapWithKey(std::move(f), m);
  }
};

// Foldable over the values in ascending key order. `foldr` and `toList` go on demand; the strict
// folds walk the tree with a stack; `length` is the stored size.
template <class K>
struct Foldable<Map_<K>> : FoldableDefaults<Foldable<Map_<K>>> {
  template <class F, class V>
  static auto foldMap(F f, const Map<K, V>& m) {
    return ordmap::foldMapWithKey([&f](const K&, const V& v) { return f(v); }, m);
  }
  template <class F, class Z, class V>
  static Accumulator<Z> foldr(F f, Z z, const Map<K, V>& m) {
    return ordmap::foldrWithKey([f = std::move(f)](const K&, const V& v, auto rest) { return f(v, std::move(rest)); }, std::move(z), m);
  }
  template <class F, class Z, class V>
  static Accumulator<Z> foldl(F f, Z z, const Map<K, V>& m) {
    return ordmap::foldlWithKey([f = std::move(f)](auto before, const K&, const V& v) { return f(std::move(before), v); }, std::move(z), m);
  }
  template <class F, class Z, class V>
  static Accumulator<Z> foldlP(F f, Z z, const Map<K, V>& m) {
    Accumulator<Z> acc = evaluatedInitial(std::move(z));
    for (const auto& entry : m) acc = f(std::move(acc), entry.second.force());
    return acc;
  }
  template <class F, class Z, class V>
  static Accumulator<Z> foldrP(F f, Z z, const Map<K, V>& m) {
    Accumulator<Z> acc = evaluatedInitial(std::move(z));
    using Descending = detail::BalancedIterator<std::pair<K, Lazy<V>>, true>;
    for (Descending entry(m.tree().node()); entry != Descending(); ++entry) acc = f(entry->second.force(), std::move(acc));
    return acc;
  }
  // The values in ascending key order, one list cell per demand (each value demanded with its cell).
  template <class V>
  static List<V> toList(const Map<K, V>& m) {
    return detail::listTree<V>(m.tree(), [](const std::pair<K, Lazy<V>>& e) { return e.second.force(); });
  }
  template <class V>
  static bool null(const Map<K, V>& m) {
    return ordmap::null(m);
  }
  template <class V>
  static Int length(const Map<K, V>& m) {
    return ordmap::size(m);
  }
};

// Traversable over the values: traverse is traverseWithKey without the key.
template <class K>
struct Traversable<Map_<K>> : TraversableDefaults<Traversable<Map_<K>>, Map_<K>> {
  template <class ApTag = void, class F, class V>
  static auto traverse(F f, const Map<K, V>& m) {
    return ordmap::traverseWithKey<ApTag>([&f](const K&, const V& v) { return f(v); }, m);
  }
};

// "fromList [(k,v),…]" in ascending key order, keys and values at precedence 0; parenthesised
// from precedence 11.
template <IsShow K, IsShow V>
struct Show<Map<K, V>> : ShowDefaults<Show<Map<K, V>>, Map<K, V>> {
  static void showsPrec(int d, const Map<K, V>& m, std::string& out) {
    detail::showKeyedContainer(showsPrecOf<K>, showsPrecOf<V>, d, m, out);
  }
};

// The printed form (in up to maxRedundantParens pairs of parentheses; more are no parse),
// rebuilt by ordmap::fromList: of equal keys the later pair wins.
template <class K, class V>
  requires IsOrd<K> && IsRead<K> && IsRead<V>
struct Read<Map<K, V>> : ReadDefaults<Read<Map<K, V>>, Map<K, V>> {
  static ReadPrec<Map<K, V>> readPrec() {
    return readData(readUnaryWith(readPrecOf<List<std::pair<K, V>>>(), "fromList",
                                  [](const List<std::pair<K, V>>& pairs) { return ordmap::fromList(pairs); }));
  }
};

// Indexed by the key: the keyed walks.
template <class K>
struct FoldableWithIndex<Map_<K>> : FoldableWithIndexDefaults<FoldableWithIndex<Map_<K>>, Map_<K>> {
  using Index = K;

  template <class F, class V>
  static auto ifoldMap(F f, const Map<K, V>& m) {
    return ordmap::foldMapWithKey(std::move(f), m);
  }
};

template <class K>
struct TraversableWithIndex<Map_<K>> {
  using FunctorWithIndex = platform::FunctorWithIndex<Map_<K>>;
  using FoldableWithIndex = platform::FoldableWithIndex<Map_<K>>;
  using Traversable = platform::Traversable<Map_<K>>;
  using Index = K;

  template <class ApTag = void, class F, class V>
  static auto itraverse(F f, const Map<K, V>& m) {
    return ordmap::traverseWithKey<ApTag>(std::move(f), m);
  }
};

}  // namespace platform
