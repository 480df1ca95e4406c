// The four filtering interfaces, their defaults, accessors and operators (see Sievable.hpp).
#pragma once

#include <type_traits>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Hkt.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"

namespace Sievable {

namespace detail {

using platform::alwaysFalse;
using platform::FromDefault;
using platform::isFromDefault;

// The effect tag of a filtering traversal: ApTag when given, else the tag of the effect type.
template <class ApTag, class Effect>
using EffectTag = platform::GivenOrTagOf<ApTag, Effect>;

// The element type of the optional values f gives.
template <class F, class... A>
using JustOf = typename platform::ResultOf<F, A...>::value_type;

// `Just x` when keep is true, else `Nothing`: the function a predicate's result goes through.
template <class A>
struct KeepOrDrop {
  platform::Maybe<A> kept;
  platform::Maybe<A> operator()(bool keep) const { return keep ? kept : platform::Maybe<A>(); }
};

// The element function of an effectful filter: for an element x, `Just x` is built once, then
// the effect p(x) is mapped to it (true) or to `Nothing` (false) with E's fmap.
template <class E, class P>
auto keepOrDropEffect(P p) {
  return [p = std::move(p)](const auto& x) {
    using A = std::decay_t<decltype(x)>;
    return platform::Functor<E>::fmap(KeepOrDrop<A>{x}, p(x));
  };
}

template <class E, class P>
auto keepOrDropIndexedEffect(P p) {
  return [p = std::move(p)](const auto& i, const auto& x) {
    using A = std::decay_t<decltype(x)>;
    return platform::Functor<E>::fmap(KeepOrDrop<A>{x}, p(i, x));
  };
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Filterable

template <class T>
struct Filterable;

template <class T>
concept IsFilterable = requires { sizeof(Filterable<T>); };

template <class Self, class T>
struct FilterableDefaults {
  using Functor = platform::Functor<T>;

  template <class G, class FA>
    requires(!detail::isFromDefault<G>)
  static auto mapMaybe(G g, const FA& c) {
    return Self::catMaybes(Functor::fmap(std::move(g), c));
  }

  template <class G, class FA>
    requires detail::isFromDefault<G>
  static auto mapMaybe(G, const FA&) {
    static_assert(detail::alwaysFalse<G>, "a Filterable record defines mapMaybe or catMaybes");
  }

  template <class FMA>
  static auto catMaybes(const FMA& c) {
    const auto identity = [](const auto& m) { return m; };
    return Self::mapMaybe(detail::FromDefault{identity}, c);
  }

  template <class P, class FA>
  static auto filter(P p, const FA& c) {
    using A = platform::ElementOf<FA>;
    return Self::mapMaybe([p = std::move(p)](const A& x) { return p(x) ? platform::Maybe<A>(x) : platform::Maybe<A>(); }, c);
  }
};

// ---------------------------------------------------------------------------------------------
// Sievable

template <class T>
struct Sievable;

template <class T>
concept IsSievable = requires { sizeof(Sievable<T>); };

template <class Self, class T>
struct SievableDefaults {
  using Traversable = platform::Traversable<T>;
  using Filterable = ::Sievable::Filterable<T>;

  // The traversal, then Filterable's catMaybes mapped over its result.
  template <class ApTag = void, class G, class TA>
  static auto wither(G g, const TA& c) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<G, platform::ElementOf<TA>>>;
    return platform::Functor<E>::fmap([](const auto& withMaybes) { return Filterable::catMaybes(withMaybes); },
                                      Traversable::template traverse<E>(std::move(g), c));
  }

  // `wither` at the monad's applicative.
  template <class MTag = void, class G, class TA>
  static auto witherM(G g, const TA& c) {
    using M = detail::EffectTag<MTag, platform::ResultOf<G, platform::ElementOf<TA>>>;
    return Self::template wither<M>(std::move(g), c);
  }

  template <class ApTag = void, class P, class TA>
  static auto filterA(P p, const TA& c) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<P, platform::ElementOf<TA>>>;
    return Self::template wither<E>(detail::keepOrDropEffect<E>(std::move(p)), c);
  }

  // h mapped over `wither`.
  template <class ApTag = void, class H, class G, class TA>
  static auto witherMap(H h, G g, const TA& c) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<G, platform::ElementOf<TA>>>;
    return platform::Functor<E>::fmap(std::move(h), Self::template wither<E>(std::move(g), c));
  }
};

// ---------------------------------------------------------------------------------------------
// FilterableWithIndex: a record names its index type as `Index`.

template <class T>
struct FilterableWithIndex;

template <class T>
concept IsFilterableWithIndex = requires { sizeof(FilterableWithIndex<T>); };

template <class Self, class T>
struct FilterableWithIndexDefaults {
  using FunctorWithIndex = platform::FunctorWithIndex<T>;
  using Filterable = ::Sievable::Filterable<T>;

  // catMaybes of the indexed map.
  template <class K, class FA>
  static auto imapMaybe(K k, const FA& c) {
    return Filterable::catMaybes(FunctorWithIndex::imap(std::move(k), c));
  }

  template <class P, class FA>
  static auto ifilter(P p, const FA& c) {
    using A = platform::ElementOf<FA>;
    return Self::imapMaybe(
        [p = std::move(p)](const auto& i, const A& x) { return p(i, x) ? platform::Maybe<A>(x) : platform::Maybe<A>(); },
        c);
  }
};

// ---------------------------------------------------------------------------------------------
// SievableWithIndex: a record names its index type as `Index`.

template <class T>
struct SievableWithIndex;

template <class T>
concept IsSievableWithIndex = requires { sizeof(SievableWithIndex<T>); };

template <class Self, class T>
struct SievableWithIndexDefaults {
  using TraversableWithIndex = platform::TraversableWithIndex<T>;
  using Sievable = ::Sievable::Sievable<T>;

  // The indexed traversal, then catMaybes (of the Sievable record's Filterable) mapped over it.
  template <class ApTag = void, class K, class TA>
  static auto iwither(K k, const TA& c) {
    auto traversed = TraversableWithIndex::template itraverse<ApTag>(std::move(k), c);
    using E = detail::EffectTag<ApTag, decltype(traversed)>;
    return platform::Functor<E>::fmap([](const auto& withMaybes) { return Sievable::Filterable::catMaybes(withMaybes); },
                                      traversed);
  }

  // `iwither` at the monad's applicative.
  template <class MTag = void, class K, class TA>
  static auto iwitherM(K k, const TA& c) {
    using M = detail::EffectTag<MTag, platform::ResultOf<K, typename Self::Index, platform::ElementOf<TA>>>;
    return Self::template iwither<M>(std::move(k), c);
  }

  template <class ApTag = void, class P, class TA>
  static auto ifilterA(P p, const TA& c) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<P, typename Self::Index, platform::ElementOf<TA>>>;
    return Self::template iwither<E>(detail::keepOrDropIndexedEffect<E>(std::move(p)), c);
  }
};

// ---------------------------------------------------------------------------------------------
// Accessors: each finds the record from the container's type. Call them qualified
// (`Sievable::filter`): the platform has functions of the same names for its own types.

template <class G, class FA>
  requires IsFilterable<platform::TagOf<FA>>
auto mapMaybe(G g, const FA& c) {
  return Filterable<platform::TagOf<FA>>::mapMaybe(std::move(g), c);
}

template <class FMA>
  requires IsFilterable<platform::TagOf<FMA>>
auto catMaybes(const FMA& c) {
  return Filterable<platform::TagOf<FMA>>::catMaybes(c);
}

template <class P, class FA>
  requires IsFilterable<platform::TagOf<FA>>
auto filter(P p, const FA& c) {
  return Filterable<platform::TagOf<FA>>::filter(std::move(p), c);
}

template <class ApTag = void, class G, class TA>
  requires IsSievable<platform::TagOf<TA>>
auto wither(G g, const TA& c) {
  return Sievable<platform::TagOf<TA>>::template wither<ApTag>(std::move(g), c);
}

template <class MTag = void, class G, class TA>
  requires IsSievable<platform::TagOf<TA>>
auto witherM(G g, const TA& c) {
  return Sievable<platform::TagOf<TA>>::template witherM<MTag>(std::move(g), c);
}

template <class ApTag = void, class P, class TA>
  requires IsSievable<platform::TagOf<TA>>
auto filterA(P p, const TA& c) {
  return Sievable<platform::TagOf<TA>>::template filterA<ApTag>(std::move(p), c);
}

template <class ApTag = void, class H, class G, class TA>
  requires IsSievable<platform::TagOf<TA>>
auto witherMap(H h, G g, const TA& c) {
  return Sievable<platform::TagOf<TA>>::template witherMap<ApTag>(std::move(h), std::move(g), c);
}

template <class K, class FA>
  requires IsFilterableWithIndex<platform::TagOf<FA>>
auto imapMaybe(K k, const FA& c) {
  return FilterableWithIndex<platform::TagOf<FA>>::imapMaybe(std::move(k), c);
}

template <class P, class FA>
  requires IsFilterableWithIndex<platform::TagOf<FA>>
auto ifilter(P p, const FA& c) {
  return FilterableWithIndex<platform::TagOf<FA>>::ifilter(std::move(p), c);
}

template <class ApTag = void, class K, class TA>
  requires IsSievableWithIndex<platform::TagOf<TA>>
auto iwither(K k, const TA& c) {
  return SievableWithIndex<platform::TagOf<TA>>::template iwither<ApTag>(std::move(k), c);
}

template <class MTag = void, class K, class TA>
  requires IsSievableWithIndex<platform::TagOf<TA>>
auto iwitherM(K k, const TA& c) {
  return SievableWithIndex<platform::TagOf<TA>>::template iwitherM<MTag>(std::move(k), c);
}

template <class ApTag = void, class P, class TA>
  requires IsSievableWithIndex<platform::TagOf<TA>>
auto ifilterA(P p, const TA& c) {
  return SievableWithIndex<platform::TagOf<TA>>::template ifilterA<ApTag>(std::move(p), c);
}

// ---------------------------------------------------------------------------------------------
// Operators

// `<$?>`: mapMaybe, the same arguments in the same order.
template <class G, class FA>
  requires IsFilterable<platform::TagOf<FA>>
auto fmapMaybe(G g, const FA& c) {
  return Filterable<platform::TagOf<FA>>::mapMaybe(std::move(g), c);
}

// `<&?>`: mapMaybe with the container first.
template <class FA, class G>
  requires IsFilterable<platform::TagOf<FA>>
auto flippedFmapMaybe(const FA& c, G g) {
  return Filterable<platform::TagOf<FA>>::mapMaybe(std::move(g), c);
}

// `forMaybe`: wither with the container first.
template <class ApTag = void, class TA, class G>
  requires IsSievable<platform::TagOf<TA>>
auto forMaybe(const TA& c, G g) {
  return Sievable<platform::TagOf<TA>>::template wither<ApTag>(std::move(g), c);
}

}  // namespace Sievable
