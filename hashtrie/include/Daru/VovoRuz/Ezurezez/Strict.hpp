// Module Daru.VovoRuz.Ezurezez.Strict: the value-forcing operations on `HashMap<K, V>`.
//
// Every value these operations store is forced before it is stored (a deferred cell is forced
// and stored itself, so it keeps its identity); a combined value is computed while the
// operation runs, so a failing combination fails at the call. The map, its nodes and the
// operations that store no new value are those of Daru/VovoRuz/Ezurezez.hpp.
//
// The caller's functions get the values as they are stored or given, as `const Lazy<V>&`, and
// force what they need: a function that ignores the new value never forces it. They return a
// V or a Lazy<V> (forced before it is stored); `alter`, `update`, `differenceWith` and
// `mapMaybe` return a Maybe of either; the key comes as `const K&`.
//
// Call orders: combining functions of insertions get (new value, old value), with the key
// first where they take one; those of two maps get the first map's value, then the second's.
// Key equality gets the stored key on the left where a walk meets a single Leaf
// (`insertWith`, `adjust`, `unsafeInsertWithKey`), and the given key on the left in
// `updateWith`, `updateOrSnocWithKey` and lookups.
//
// For other libraries: `unionWithKey` is the value-forcing union walk (node kind against node
// kind, no key hashed), and `updateOrSnocWithKey` its replace-or-append of one pair into a
// collision array; both are stable interfaces.
//
// Spelling: `unsafeInsertWithKey` works on a `Builder` (the ownership token of in-place
// building) instead of a bare map.
#pragma once

#include <initializer_list>
#include <ranges>
#include <type_traits>
#include <utility>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Daru/VovoRuz/Ezurezez/detail/Strict.hpp"

namespace Daru::VovoRuz::Ezurezez::Strict {

using Ezurezez::Builder;
using Ezurezez::HashMap;

// ---- Single keys ----------------------------------------------------------------------

// One Leaf; the value is forced before the key is hashed.
template <class K, class X, class V = platform::Undeferred<X>>
HashMap<K, V> singleton(K key, X value) {
  Lazy<V> v = detail::forced<V>(std::move(value));
  const Word h = detail::keyHash(key);
  return HashMap<K, V>::Leaf(h, std::move(key), std::move(v));
}

// The key bound to the forced value (forced before the key is hashed). A key held by a Leaf
// with this very value cell returns m itself.
template <class K, class V>
HashMap<K, V> insert(const std::type_identity_t<K>& key, std::type_identity_t<Lazy<V>> value, const HashMap<K, V>& m) {
  value.force();
  return insertP(detail::keyHash(key), key, std::move(value), m);
}

// The forced value for an absent key; for a present one f(new, old), forced, with the given
// key. The new value is forced only where it is stored. Every node on the path is new.
template <class K, class V, class F>
HashMap<K, V> insertWith(F f, const std::type_identity_t<K>& key, std::type_identity_t<Lazy<V>> value, const HashMap<K, V>& m) {
  const Word h = detail::keyHash(key);
  auto combine = [&f](const K&, const Lazy<V>& newer, const Lazy<V>& older) { return detail::forced<V>(f(newer, older)); };
  detail::StrictInsertPolicy<K, V, decltype(combine), false> policy{h, key, value, combine};
  return detail::insertWalk(policy, h, key, m, 0);
}

// The key's value replaced by f(old), forced, with the given key. The nodes the walk passes
// are rebuilt even when the key is absent; m itself only when the walk stops at the root.
template <class K, class V, class F>
HashMap<K, V> adjust(F f, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  auto call = [&f](const Lazy<V>& old) { return detail::forced<V>(f(old)); };
  return detail::strictAdjustWalk(call, detail::keyHash(key), key, m, 0);
}

// f(Nothing) or f(Just old), called at once: Nothing removes the key, Just x binds the key to x,
// forced. m itself when nothing is added or removed, or x is the stored value cell.
template <class K, class V, class F>
HashMap<K, V> alter(F f, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  const Word h = detail::keyHash(key);
  const Found<V> found = detail::lookupFound(h, key, m);
  const Maybe<Lazy<V>> old = found ? Maybe<Lazy<V>>(*found.value) : Maybe<Lazy<V>>();
  return detail::alteredMap(f(old), old, found.position, h, key, m);
}

// alter with f(old) for a present key only; an absent key returns m without calling f.
template <class K, class V, class F>
HashMap<K, V> update(F f, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  using Answer = std::decay_t<std::invoke_result_t<F&, const Lazy<V>&>>;
  return Strict::alter([&f](const Maybe<Lazy<V>>& old) { return old ? Answer(f(*old)) : Answer(); }, key, m);
}

// alter in the functor of f's result, the lookup done at once: f(Nothing) or f(Just old) is
// mapped by a finisher that writes as `alter` does, when the functor applies it.
template <class K, class V, class F>
auto alterFEager(F f, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  using FMaybe = std::decay_t<std::invoke_result_t<F&, const Maybe<Lazy<V>>&>>;
  using Functor = platform::Functor<platform::TagOf<FMaybe>>;
  const Word h = detail::keyHash(key);
  const Found<V> found = detail::lookupFound(h, key, m);
  const Maybe<Lazy<V>> old = found ? Maybe<Lazy<V>>(*found.value) : Maybe<Lazy<V>>();
  return Functor::fmap([h, k = K(key), m, old, position = found.position](const auto& answer) {
    return detail::alteredMap(answer, old, position, h, k, m);
  }, f(old));
}

// alterFEager; the two further arguments are ignored.
template <class K, class V, class FA, class FB, class F>
auto alterFWeird(const FA&, const FB&, F f, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  return Strict::alterFEager(std::move(f), key, m);
}

// alter in the functor of f's result with the lookup deferred: f gets it as a deferred value,
// demanded at most once; the finisher gives insert' of Just x (x forced), m itself for Nothing
// when the key was absent, and delete' otherwise.
template <class K, class V, class F>
auto alterF(F f, const std::type_identity_t<K>& key, const HashMap<K, V>& m) {
  using Looked = Lazy<Maybe<Lazy<V>>>;
  using FMaybe = std::decay_t<std::invoke_result_t<F&, const Looked&>>;
  using Functor = platform::Functor<platform::TagOf<FMaybe>>;
  const K k = key;
  const Word h = detail::keyHash(k);
  const Looked looked = Looked::defer([h, k, m] { return lookupP(h, k, m); });
  return Functor::fmap([h, k, m, looked](const auto& answer) {
    if (answer) return insertP(h, k, detail::forced<V>(*answer), m);
    return looked.force() ? deleteP(h, k, m) : m;
  }, f(looked));
}

// ---- Collision arrays -----------------------------------------------------------------

// At the first pair whose key equals the key (the key on the left): a copy whose pair there is
// (key, f(its value)), forced. The very same array when no key matches.
template <class K, class V, class F>
Array::Array<Leaf<K, V>> updateWith(F f, const std::type_identity_t<K>& key, const Array::Array<Leaf<K, V>>& pairs) {
  const auto elements = detail::writtenElements(pairs);
  const Int j = detail::findPair<K, V>(key, elements);
  if (j < 0) return pairs;
  auto call = [&f](const Lazy<V>& old) { return detail::forced<V>(f(old)); };
  return detail::strictReplacePair(call, key, elements, j, detail::pairArrayBuilder<K, V>());
}

// At the first pair whose key equals the key (the key on the left): a copy whose pair there is
// (key, f(key, value, its value)), forced, the value passed unforced. Otherwise the pairs and
// then (key, value), the value forced.
template <class K, class V, class F>
Array::Array<Leaf<K, V>> updateOrSnocWithKey(F f, const std::type_identity_t<K>& key, std::type_identity_t<Lazy<V>> value,
                                             const Array::Array<Leaf<K, V>>& pairs) {
  auto call = [&f](const K& k, const Lazy<V>& v, const Lazy<V>& old) { return detail::forced<V>(f(k, v, old)); };
  return detail::updateOrSnoc<true>(call, key, value, detail::writtenElements(pairs), detail::pairArrayBuilder<K, V>());
}

// ---- Building -------------------------------------------------------------------------

// insertWith on the builder's map, f also getting the key (f(key, new, old)), writing into
// the builder's own nodes on the path instead of copying them.
template <class K, class V, class F>
void unsafeInsertWithKey(F f, const std::type_identity_t<K>& key, std::type_identity_t<Lazy<V>> value, Builder<K, V>& builder) {
  const Word h = detail::keyHash(key);
  auto combine = [&f](const K& k, const Lazy<V>& v, const Lazy<V>& old) { return detail::forced<V>(f(k, v, old)); };
  detail::StrictInsertPolicy<K, V, decltype(combine), true> policy{h, key, value, combine};
  detail::insertInPlace(policy, h, key, detail::BuilderAccess<K, V>::map(builder));
}

// The map of the pairs in order, each value forced before its key is hashed; a later pair of
// an equal key replaces the value and the key. Takes any range of std::pair<K, V> or
// std::pair<K, Lazy<V>>.
template <std::ranges::input_range Pairs, class K = detail::KeyOf<Pairs>, class V = detail::ValueOf<Pairs>>
HashMap<K, V> fromList(Pairs&& pairs) {
  Builder<K, V> builder;
  for (const auto& [key, value] : pairs) builder.unsafeInsert(key, detail::forced<V>(value));
  return builder.finish();
}

template <class K, class V>
HashMap<K, V> fromList(std::initializer_list<std::pair<K, V>> pairs) {
  return Strict::fromList<std::initializer_list<std::pair<K, V>>>(std::move(pairs));
}

// The map of the pairs in order; a key met again gets f(key, later value, stored value),
// forced, and the later key. Values of repeated keys are forced only by f.
template <class F, std::ranges::input_range Pairs, class K = detail::KeyOf<Pairs>, class V = detail::ValueOf<Pairs>>
HashMap<K, V> fromListWithKey(F f, Pairs&& pairs) {
  Builder<K, V> builder;
  for (const auto& [key, value] : pairs) Strict::unsafeInsertWithKey(f, key, value, builder);
  return builder.finish();
}

// fromListWithKey with f(later value, stored value): values a, b, c of one key give f(c, f(b, a)).
template <class F, std::ranges::input_range Pairs, class K = detail::KeyOf<Pairs>, class V = detail::ValueOf<Pairs>>
HashMap<K, V> fromListWith(F f, Pairs&& pairs) {
  return Strict::fromListWithKey([&f](const K&, const Lazy<V>& later, const Lazy<V>& stored) { return f(later, stored); },
                         std::forward<Pairs>(pairs));
}

// ---- Two maps -------------------------------------------------------------------------

// The union: a key of both maps gets f(key, first value, second value), forced, under the
// first map's key; a single pair appended to the other side's Collision has its value forced.
// Subtrees of one map only are shared; an Empty side returns the other map itself.
template <class K, class V, class F>
HashMap<K, V> unionWithKey(F f, const HashMap<K, V>& first, const HashMap<K, V>& second) {
  detail::StrictUnion<K, V, F> policy{f};
  return detail::unionWalk(policy, 0, first, second);
}

template <class K, class V, class F>
HashMap<K, V> unionWith(F f, const HashMap<K, V>& first, const HashMap<K, V>& second) {
  return Strict::unionWithKey([&f](const K&, const Lazy<V>& a, const Lazy<V>& b) { return f(a, b); }, first, second);
}

// The keys of both maps, each bound to f(key, first value, second value), forced and computed
// during the call, in trie order. Every node of the result is new.
template <class K, class V1, class V2, class F, class V3 = detail::ResultValue<F, const K&, const Lazy<V1>&, const Lazy<V2>&>>
HashMap<K, V3> intersectionWithKey(F f, const HashMap<K, V1>& first, const HashMap<K, V2>& second) {
  auto value = [&f](const K& k, const Lazy<V1>& a, const Lazy<V2>& b) { return detail::forced<V3>(f(k, a, b)); };
  detail::CombiningIntersection<decltype(value)> policy{value};
  return detail::intersectionWalk<K, V1, V2, V3>(policy, 0, first, second);
}

template <class K, class V1, class V2, class F, class V3 = detail::ResultValue<F, const Lazy<V1>&, const Lazy<V2>&>>
HashMap<K, V3> intersectionWith(F f, const HashMap<K, V1>& first, const HashMap<K, V2>& second) {
  return Strict::intersectionWithKey([&f](const K&, const Lazy<V1>& a, const Lazy<V2>& b) { return f(a, b); }, first, second);
}

// The pairs of the first map in trie order, values forced: a key the second map lacks keeps
// its value; for a key of both, f(first value, second value) gives Just x (kept as x, forced)
// or Nothing (dropped). A new map.
template <class K, class V, class W, class F>
HashMap<K, V> differenceWith(F f, const HashMap<K, V>& first, const HashMap<K, W>& second) {
  Builder<K, V> builder;
  auto keep = [&](const Leaf<K, V>& p) {
    const Lazy<W>* other = lookupH(p.key, second);
    if (!other) {
      builder.unsafeInsert(p.key, detail::forced<V>(p.value));
    } else if (auto kept = f(p.value, *other)) {
      builder.unsafeInsert(p.key, detail::forced<V>(*kept));
    }
    return true;
  };
  detail::forEachPair<false>(first, keep);
  return builder.finish();
}

// ---- Whole-map transformations --------------------------------------------------------

// The same shape with every value f(key, value), forced, called once per pair in trie order.
template <class F, class K, class V, class W = detail::ResultValue<F, const K&, const Lazy<V>&>>
HashMap<K, W> mapWithKey(F f, const HashMap<K, V>& m) {
  auto valueOf = [&f](const K& k, const Lazy<V>& v) { return detail::forced<W>(f(k, v)); };
  return detail::mapValues<W>(valueOf, m);
}

template <class F, class K, class V, class W = detail::ResultValue<F, const Lazy<V>&>>
HashMap<K, W> map(F f, const HashMap<K, V>& m) {
  auto valueOf = [&f](const K&, const Lazy<V>& v) { return detail::forced<W>(f(v)); };
  return detail::mapValues<W>(valueOf, m);
}

// The pairs for which f(key, value) is Just x, with x forced right after the call; nodes are
// rebuilt by the trie's shrinking rules (a lone Leaf or Collision moves up).
template <class F, class K, class V,
          class W = platform::Undeferred<typename std::decay_t<std::invoke_result_t<F&, const K&, const Lazy<V>&>>::value_type>>
HashMap<K, W> mapMaybeWithKey(F f, const HashMap<K, V>& m) {
  auto leafFn = [&f](const HashMap<K, V>& leaf) -> Maybe<HashMap<K, W>> {
    const auto& node = detail::Nodes<K, V>::leaf(leaf);
    auto y = f(node.pair.key, node.pair.value);
    if (!y) return platform::Nothing;
    return detail::Nodes<K, W>::makeLeaf(node.hash, node.pair.key, detail::forced<W>(std::move(*y)));
  };
  auto pairFn = [&f](const Leaf<K, V>& pair) -> Maybe<Leaf<K, W>> {
    auto y = f(pair.key, pair.value);
    if (!y) return platform::Nothing;
    return Leaf<K, W>{pair.key, detail::forced<W>(std::move(*y))};
  };
  return detail::filterMapWalk<W>(leafFn, pairFn, m);
}

template <class F, class K, class V>
auto mapMaybe(F f, const HashMap<K, V>& m) {
  return Strict::mapMaybeWithKey([&f](const K&, const Lazy<V>& v) { return f(v); }, m);
}

// The effectful map of f(key, value) in the applicative of f's actions (or ApTag): effects in
// trie order, each new value forced when the applicative builds its Leaf or pair, a result of
// exactly the input's shape. An action may yield a W or a Lazy<W>.
template <class ApTag = void, class F, class K, class V, class FB = std::decay_t<std::invoke_result_t<F&, const K&, const Lazy<V>&>>>
auto traverseWithKey(F f, const HashMap<K, V>& m) {
  using Tag = platform::GivenOrTagOf<ApTag, FB>;
  using Yielded = platform::Arg<Tag, FB>;
  using W = platform::Undeferred<Yielded>;
  auto call = [&f](const K& k, const Lazy<V>& v) {
    if constexpr (std::is_same_v<Yielded, W>) {
      return f(k, v);
    } else {
      return platform::Functor<Tag>::fmap([](const Yielded& y) { return W(y.force()); }, f(k, v));
    }
  };
  return detail::traverseNode<Tag, W>(call, m);
}

}  // namespace Daru::VovoRuz::Ezurezez::Strict
