// Filtering ordered and integer maps (see Sievable.hpp).
#pragma once

#include <memory>
#include <utility>

#include "Sievable/detail/Interfaces.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/IntMap.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/Map.hpp"
#include "platform/Maybe.hpp"

namespace Sievable {

// Map k: the map's own functions; every effectful method is one `traverseMaybeWithKey` (element
// functions in ascending key order). No key is compared here.
template <class K>
struct Filterable<platform::Map_<K>> : FilterableDefaults<Filterable<platform::Map_<K>>, platform::Map_<K>> {
  // The inherited `mapMaybe` would fmap g and then call `catMaybes` on a map of optional values;
  // this one hides it and hands g straight to the map's own function.
  template <class G, class V>
  static auto mapMaybe(G g, const platform::Map<K, V>& m) {
    return platform::ordmap::mapMaybe(std::move(g), m);
  }
  // The inherited `mapMaybe` and `catMaybes` are written in terms of each other, so a record has
  // to supply at least one; this one supplies both.
  template <class V>
  static platform::Map<K, V> catMaybes(const platform::Map<K, platform::Maybe<V>>& m) {
    // The values are already optional, so the element function returns each one as it is: `Just v`
    // stays as v and `Nothing` drops its key.
    return platform::ordmap::mapMaybeWithKey([](const K&, const platform::Maybe<V>& y) { return y; }, m);
  }
  template <class P, class V>
  static platform::Map<K, V> filter(P p, const platform::Map<K, V>& m) {
    return platform::ordmap::filter(std::move(p), m);
  }
};

// `witherMap` is not redefined here, so it comes from the defaults and reaches the `wither` below
// through `Self`.
template <class K>
struct Sievable<platform::Map_<K>> : SievableDefaults<Sievable<platform::Map_<K>>, platform::Map_<K>> {
  template <class ApTag = void, class G, class V>
  static auto wither(G g, const platform::Map<K, V>& m) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<G, V>>;
    // The traversal passes key and value, while g takes the value alone, so the lambda drops the
    // key.
    return platform::ordmap::traverseMaybeWithKey<E>([g = std::move(g)](const K&, const V& x) { return g(x); }, m);
  }
  // Nothing is bound here: the monad is used through its applicative only, unlike the list's
  // `witherM`. MTag may still be void, in which case `wither` takes the tag from g's result type.
  template <class MTag = void, class G, class V>
  static auto witherM(G g, const platform::Map<K, V>& m) {
    return wither<MTag>(std::move(g), m);
  }
  template <class ApTag = void, class P, class V>
  static auto filterA(P p, const platform::Map<K, V>& m) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<P, V>>;
    // p gives an effect of bool, but the traversal needs an effect of an optional value; the
    // adapter maps true to `Just x` and false to `Nothing`, so kept values are the map's own.
    const auto keepOrDrop = detail::keepOrDropEffect<E>(std::move(p));
    return platform::ordmap::traverseMaybeWithKey<E>([keepOrDrop](const K&, const V& x) { return keepOrDrop(x); }, m);
  }
};

template <class K>
struct FilterableWithIndex<platform::Map_<K>>
    : FilterableWithIndexDefaults<FilterableWithIndex<platform::Map_<K>>, platform::Map_<K>> {
  using Index = K;

  // Hides the default, which would build a whole map of optional values with `imap` before
  // filtering it.
  template <class G, class V>
  static auto imapMaybe(G g, const platform::Map<K, V>& m) {
    return platform::ordmap::mapMaybeWithKey(std::move(g), m);
  }
  template <class P, class V>
  static platform::Map<K, V> ifilter(P p, const platform::Map<K, V>& m) {
    return platform::ordmap::filterWithKey(std::move(p), m);
  }
};

// All three methods of the defaults are hidden by the ones below, so each call goes directly to
// the map's traversal instead of `itraverse` followed by `catMaybes`.
template <class K>
struct SievableWithIndex<platform::Map_<K>> : SievableWithIndexDefaults<SievableWithIndex<platform::Map_<K>>, platform::Map_<K>> {
  using Index = K;

  template <class ApTag = void, class G, class V>
  static auto iwither(G g, const platform::Map<K, V>& m) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<G, K, V>>;
    // g already takes key and value in the order the traversal passes them, so it needs no
    // adapter.
    return platform::ordmap::traverseMaybeWithKey<E>(std::move(g), m);
  }
  template <class MTag = void, class G, class V>
  static auto iwitherM(G g, const platform::Map<K, V>& m) {
    return iwither<MTag>(std::move(g), m);
  }
  template <class ApTag = void, class P, class V>
  static auto ifilterA(P p, const platform::Map<K, V>& m) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<P, K, V>>;
    return platform::ordmap::traverseMaybeWithKey<E>(detail::keepOrDropIndexedEffect<E>(std::move(p)), m);
  }
};

namespace detail {

// The integer map's shape with each leaf's value replaced by the optional result of its
// element's effect: step(key, value) gives the effect. A Bin combines its sides with liftA2,
// the other side deferred (not built after an effect that decides alone); under the sign-bit
// mask the right side (the negative keys) comes first, so the effects run in ascending signed
// key order. The walk recurses over the trie's depth only (at most 64 Bin levels); the deferred
// sides share the one step.
template <class E, class B, class Step, class V>
platform::Ap<E, platform::IntMap<platform::Maybe<B>>> withOptionalLeaves(const std::shared_ptr<const Step>& step,
                                                                        const platform::IntMap<V>& t) {
  using Shaped = platform::IntMap<platform::Maybe<B>>;
  using Deferred = platform::Lazy<platform::Ap<E, Shaped>>;
  // Nil and Tip return from inside the switch; only a Bin leaves it and goes on to the code below.
  switch (t.kind()) {
    case platform::IntMapKind::Nil:
      // An empty map never calls step: the result is `pure` of an empty map, which is why E has to
      // be known from the types alone.
      return platform::Applicative<E>::pure(Shaped());
    case platform::IntMapKind::Tip: {
      // The key is copied out so that the function given to fmap owns it and does not refer to t,
      // since an effect may run that function after this call has returned.
      const platform::Int key = t.key();
      // A `Nothing` result still makes a Tip. Dropping it here would change the shape that the
      // enclosing Bin's prefix and mask describe; the removal is left to `witherIntMap`.
      return platform::Functor<E>::fmap(
          [key](const platform::Maybe<B>& y) { return Shaped::Tip(key, platform::Lazy<platform::Maybe<B>>(y)); },
          (*step)(key, t.value().force()));
    }
    case platform::IntMapKind::Bin:
      break;
  }
  const platform::Word prefix = t.prefix();
  const platform::Word mask = t.mask();
  // The inner lambda copies both the shared pointer and the side, so a deferred walk keeps what it
  // needs alive even when forced after this frame is gone. Only `walk` itself, which stays local,
  // holds step by reference.
  const auto walk = [&step](const platform::IntMap<V>& side) {
    return Deferred::defer([step, side] { return withOptionalLeaves<E, B>(step, side); });
  };
  // An ordinary Bin has its smaller keys on the left: with keys 1 and 2 the left side holds 1 and
  // its effect comes first. The left side is walked at once, the right only on demand.
  if (mask != platform::intmap::signMask) {
    const auto build = [prefix, mask](const Shaped& l, const Shaped& r) { return Shaped::Bin(prefix, mask, l, r); };
    return platform::Applicative<E>::liftA2Lazy(build, withOptionalLeaves<E, B>(step, t.left()), walk(t.right()));
  }
  // The parameters are swapped because liftA2 passes results in effect order, while Bin still
  // takes left before right. With keys -1 and 3, -1 is on the right and runs first, yet must go
  // back on the right. Both have the same type, so the compiler would not catch a mix-up.
  const auto build = [prefix, mask](const Shaped& r, const Shaped& l) { return Shaped::Bin(prefix, mask, l, r); };
  return platform::Applicative<E>::liftA2Lazy(build, withOptionalLeaves<E, B>(step, t.right()), walk(t.left()));
}

// The walk, then the map's catMaybes mapped over its result.
template <class E, class B, class Step, class V>
auto witherIntMap(Step step, const platform::IntMap<V>& m) {
  // Runs once on the finished shape, when every effect has been combined, and removes the leaves
  // that hold `Nothing`.
  const auto collapse = [](const platform::IntMap<platform::Maybe<B>>& shaped) {
    return platform::intmap::mapMaybeWithKey([](platform::Int, const platform::Maybe<B>& y) { return y; }, shaped);
  };
  // step is moved into shared ownership once, so deferring a side copies a pointer and not the
  // caller's function.
  return platform::Functor<E>::fmap(collapse, withOptionalLeaves<E, B>(std::make_shared<const Step>(std::move(step)), m));
}

}  // namespace detail

// IntMap: the pure methods are the map's own; the effectful ones rebuild the trie's exact shape
// with optional leaves, effects in ascending signed key order, then collapse it once. No key is
// compared here.
template <>
struct Filterable<platform::IntMap_> : FilterableDefaults<Filterable<platform::IntMap_>, platform::IntMap_> {
  template <class G, class V>
  static auto mapMaybe(G g, const platform::IntMap<V>& m) {
    return platform::intmap::mapMaybe(std::move(g), m);
  }
  template <class V>
  static platform::IntMap<V> catMaybes(const platform::IntMap<platform::Maybe<V>>& m) {
    return platform::intmap::mapMaybeWithKey([](platform::Int, const platform::Maybe<V>& y) { return y; }, m);
  }
  template <class P, class V>
  static platform::IntMap<V> filter(P p, const platform::IntMap<V>& m) {
    return platform::intmap::filter(std::move(p), m);
  }
};

// As with the ordered map, `witherMap` is left to the defaults and goes through this record's
// `wither`.
template <>
struct Sievable<platform::IntMap_> : SievableDefaults<Sievable<platform::IntMap_>, platform::IntMap_> {
  template <class ApTag = void, class G, class V>
  static auto wither(G g, const platform::IntMap<V>& m) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<G, V>>;
    using B = typename platform::Arg<E, platform::ResultOf<G, V>>::value_type;
    // `witherIntMap` calls its step with key and value; the key is ignored here. B, the type
    // inside g's optional result, may differ from V.
    return detail::witherIntMap<E, B>([g = std::move(g)](platform::Int, const V& x) { return g(x); }, m);
  }
  template <class MTag = void, class G, class V>
  static auto witherM(G g, const platform::IntMap<V>& m) {
    return wither<MTag>(std::move(g), m);
  }
  template <class ApTag = void, class P, class V>
  static auto filterA(P p, const platform::IntMap<V>& m) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<P, V>>;
    const auto keepOrDrop = detail::keepOrDropEffect<E>(std::move(p));
    // Filtering keeps the original values, so the result's element type is V itself and need not
    // be worked out from the effect.
    return detail::witherIntMap<E, V>([keepOrDrop](platform::Int, const V& x) { return keepOrDrop(x); }, m);
  }
};

template <>
struct FilterableWithIndex<platform::IntMap_>
    : FilterableWithIndexDefaults<FilterableWithIndex<platform::IntMap_>, platform::IntMap_> {
  using Index = platform::Int;

  template <class G, class V>
  static auto imapMaybe(G g, const platform::IntMap<V>& m) {
    return platform::intmap::mapMaybeWithKey(std::move(g), m);
  }
  template <class P, class V>
  static platform::IntMap<V> ifilter(P p, const platform::IntMap<V>& m) {
    return platform::intmap::filterWithKey(std::move(p), m);
  }
};

// Replaces all three defaults, so the indexed methods share `witherIntMap` with the plain ones and
// visit keys in the same order.
template <>
struct SievableWithIndex<platform::IntMap_> : SievableWithIndexDefaults<SievableWithIndex<platform::IntMap_>, platform::IntMap_> {
  using Index = platform::Int;

  template <class ApTag = void, class G, class V>
  static auto iwither(G g, const platform::IntMap<V>& m) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<G, platform::Int, V>>;
    using B = typename platform::Arg<E, platform::ResultOf<G, platform::Int, V>>::value_type;
    return detail::witherIntMap<E, B>(std::move(g), m);
  }
  template <class MTag = void, class G, class V>
  static auto iwitherM(G g, const platform::IntMap<V>& m) {
    return iwither<MTag>(std::move(g), m);
  }
  template <class ApTag = void, class P, class V>
  static auto ifilterA(P p, const platform::IntMap<V>& m) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<P, platform::Int, V>>;
    // The adapter calls p with key and value but wraps only the value, so the key affects the
    // choice and not the result.
    return detail::witherIntMap<E, V>(detail::keepOrDropIndexedEffect<E>(std::move(p)), m);
  }
};

}  // namespace Sievable
