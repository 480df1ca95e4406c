// Apply and Bind records of the platform's containers (see Stitchwork/Functor/Bind/Class.hpp):
// sequences and rose trees (every element against every element, the type's own bind), zip
// lists, ordered and integer maps (keyed intersection, bind by look-up per key) and the monoids
// First and Last of optional values (Maybe's operations under the wrapper).
#pragma once

#include <utility>
#include <vector>

#include "Stitchwork/Functor/Bind/detail/Interfaces.hpp"
#include "Stitchwork/Functor/Bind/detail/PlainInstances.hpp"
#include "platform/Containers/IntMap.hpp"
#include "platform/Containers/Map.hpp"
#include "platform/Monoids/FirstLast.hpp"
#include "platform/Containers/Seq.hpp"
#include "platform/Containers/Tree.hpp"
#include "platform/Containers/ZipList.hpp"

namespace Stitchwork::Functor::Bind::Class {

namespace detail {

// The keyed operations of ordered and of integer maps, by one name.
struct OrderedMapOps {
  template <class... X>
  static auto intersectionWith(X&&... x) {
    return platform::ordmap::intersectionWith(std::forward<X>(x)...);
  }
  template <class M>
  static auto toList(const M& m) {
    return platform::ordmap::toList(m);
  }
  template <class Key, class M>
  static auto lookup(const Key& key, const M& m) {
    return platform::ordmap::lookup(key, m);
  }
  template <class Pairs>
  static auto fromList(Pairs&& pairs) {
    return platform::ordmap::fromList(std::forward<Pairs>(pairs));
  }
};

struct IntMapOps {
  template <class... X>
  static auto intersectionWith(X&&... x) {
    return platform::intmap::intersectionWith(std::forward<X>(x)...);
  }
  template <class M>
  static auto toList(const M& m) {
    return platform::intmap::toList(m);
  }
  template <class M>
  static auto lookup(platform::Int key, const M& m) {
    return platform::intmap::lookup(key, m);
  }
  template <class Pairs>
  static auto fromList(Pairs&& pairs) {
    return platform::intmap::fromList(std::forward<Pairs>(pairs));
  }
};

// Keyed intersection: a key in both maps keeps the combination of its two values, computed on
// demand; a key in one map only is dropped.
template <class Self, class Tag, class Ops>
struct KeyedApply : ApplyDefaults<Self, Tag> {
  template <class FF, class FA>
  static auto ap(const FF& fs, const FA& xs) {
    return Ops::intersectionWith(application, fs, xs);
  }
  template <class F, class FA, class FB>
  static auto liftF2(F f, const FA& as, const FB& bs) {
    return Ops::intersectionWith(std::move(f), as, bs);
  }
  template <class FA, class FB>
  static auto then(const FA& as, const FB& bs) {
    using A = platform::Arg<Tag, FA>;
    using B = platform::Arg<Tag, FB>;
    return Ops::intersectionWith([](const A&, const B& b) { return b; }, as, bs);
  }
  template <class FA, class FB>
  static auto before(const FA& as, const FB& bs) {
    using A = platform::Arg<Tag, FA>;
    using B = platform::Arg<Tag, FB>;
    return Ops::intersectionWith([](const A& a, const B&) { return a; }, as, bs);
  }
};

// m's keys in ascending order; f called once per key on its value, the key looked up in the map
// f gives, and kept with that map's stored value where found. `join` is the bind with the
// identity (the default).
template <class Self, class Tag, class Ops>
struct KeyedBind : BindDefaults<Self, Tag> {
  template <class MA, class F>
  static auto bind(const MA& m, F f) {
    using A = platform::Arg<Tag, MA>;
    using Result = platform::ResultOf<F, A>;
    using B = platform::Arg<Tag, Result>;
    using Key = std::decay_t<decltype(Ops::toList(m).head().first)>;
    std::vector<std::pair<Key, platform::Lazy<B>>> found;
    for (auto entries = Ops::toList(m); !entries.null(); entries = entries.tail()) {
      const auto& [key, value] = entries.head();
      const Result inner = f(value.force());
      if (auto hit = Ops::lookup(key, inner)) found.emplace_back(key, *hit);
    }
    return Result(Ops::fromList(found));
  }
};

}  // namespace detail

template <>
struct Apply<platform::Seq_> : detail::PlatformApply<Apply<platform::Seq_>, platform::Seq_> {
  template <class F, class A, class B>
  static auto liftF2(F f, const platform::Seq<A>& as, const platform::Seq<B>& bs) {
    return platform::Applicative<platform::Seq_>::liftA2(std::move(f), as, bs);
  }
};

template <>
struct Bind<platform::Seq_> : detail::PlatformBind<Bind<platform::Seq_>, platform::Seq_> {};

// Rose trees: f mapped over the first tree, then the platform's `<*>`.
template <>
struct Apply<platform::Tree_> : detail::PlatformApply<Apply<platform::Tree_>, platform::Tree_> {};

template <>
struct Bind<platform::Tree_> : detail::PlatformBind<Bind<platform::Tree_>, platform::Tree_> {};

// Zip lists: f mapped over the first list, then the platform's `<*>`; no Bind.
template <>
struct Apply<platform::ZipList_> : detail::PlatformApply<Apply<platform::ZipList_>, platform::ZipList_> {};

template <class K>
struct Apply<platform::Map_<K>> : detail::KeyedApply<Apply<platform::Map_<K>>, platform::Map_<K>, detail::OrderedMapOps> {};

template <class K>
struct Bind<platform::Map_<K>> : detail::KeyedBind<Bind<platform::Map_<K>>, platform::Map_<K>, detail::OrderedMapOps> {};

template <>
struct Apply<platform::IntMap_> : detail::KeyedApply<Apply<platform::IntMap_>, platform::IntMap_, detail::IntMapOps> {};

template <>
struct Bind<platform::IntMap_> : detail::KeyedBind<Bind<platform::IntMap_>, platform::IntMap_, detail::IntMapOps> {};

// The monoids First and Last of optional values: Maybe's operations under the wrapper.
template <template <class> class W>
struct Apply<platform::monoid::OptionalWrapper_<W>>
    : detail::PlatformApply<Apply<platform::monoid::OptionalWrapper_<W>>, platform::monoid::OptionalWrapper_<W>> {
  template <class F, class A, class B>
  static W<platform::ResultOf<F, A, B>> liftF2(F f, const W<A>& a, const W<B>& b) {
    return {Apply<platform::Maybe_>::liftF2(std::move(f), platform::optionalContents(a), platform::optionalContents(b))};
  }
};

template <template <class> class W>
struct Bind<platform::monoid::OptionalWrapper_<W>>
    : detail::PlatformBind<Bind<platform::monoid::OptionalWrapper_<W>>, platform::monoid::OptionalWrapper_<W>> {
  template <class A>
  static W<A> join(const W<W<A>>& ww) {
    const auto& outer = platform::optionalContents(ww);
    if (!outer) return {platform::Nothing};
    return *outer;
  }
};

}  // namespace Stitchwork::Functor::Bind::Class
