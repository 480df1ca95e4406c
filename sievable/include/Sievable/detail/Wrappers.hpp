// Filtering through the optional-result transformer and the identity, backwards and reversed
// wrappers (see Sievable.hpp).
#pragma once

#include <utility>

#include "Sievable/detail/Interfaces.hpp"
#include "Sievable/detail/SmallFunctors.hpp"
#include "platform/Functors/Backwards.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Maybe.hpp"
#include "platform/Transformers/MaybeT.hpp"
#include "platform/Functors/Reverse.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Sievable {

// MaybeT m: each position of m holds an optional value, which is filtered; m keeps every
// position (a dropped value stays there as `Nothing`) and its order.
template <class M>
  requires platform::IsFunctor<M>
struct Filterable<platform::MaybeT_<M>> : FilterableDefaults<Filterable<platform::MaybeT_<M>>, platform::MaybeT_<M>> {
  template <class G, class A>
  static auto mapMaybe(G g, const platform::MaybeT<M, A>& v) {
    using B = detail::JustOf<G, A>;
    return inside([g = std::move(g)](const platform::Maybe<A>& m) -> platform::Maybe<B> {
      if (!m) return platform::Nothing;
      return g(*m);
    }, v);
  }
  template <class A>
  static platform::MaybeT<M, A> catMaybes(const platform::MaybeT<M, platform::Maybe<A>>& v) {
    return inside([](const platform::Maybe<platform::Maybe<A>>& m) { return Filterable<platform::Maybe_>::catMaybes(m); }, v);
  }
  // A kept cell is the position's own value.
  template <class P, class A>
  static platform::MaybeT<M, A> filter(P p, const platform::MaybeT<M, A>& v) {
    return inside([p = std::move(p)](const platform::Maybe<A>& m) { return Filterable<platform::Maybe_>::filter(p, m); }, v);
  }

 private:
  template <class Each, class A>
  static auto inside(const Each& each, const platform::MaybeT<M, A>& v) {
    return platform::maybeT<M>(platform::Functor<M>::fmap(each, v.runMaybeT));
  }
};

// `wither` traverses m with Maybe's `wither` at each position (a `Nothing` is `pure Nothing`,
// the element function not called); `witherM` goes through m's `mapM`. `filterA` and
// `witherMap` are the defaults over `wither`.
template <class M>
  requires platform::IsTraversable<M>
struct Sievable<platform::MaybeT_<M>> : SievableDefaults<Sievable<platform::MaybeT_<M>>, platform::MaybeT_<M>> {
  template <class ApTag = void, class G, class A>
  static auto wither(G g, const platform::MaybeT<M, A>& v) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<G, A>>;
    return rewrap<E>(platform::Traversable<M>::template traverse<E>(atEachPosition<E>(std::move(g)), v.runMaybeT));
  }
  template <class MTag = void, class G, class A>
  static auto witherM(G g, const platform::MaybeT<M, A>& v) {
    using N = detail::EffectTag<MTag, platform::ResultOf<G, A>>;
    return rewrap<N>(platform::Traversable<M>::template mapM<N>(atEachPosition<N>(std::move(g)), v.runMaybeT));
  }

 private:
  template <class E, class G>
  static auto atEachPosition(G g) {
    return [g = std::move(g)](const auto& m) { return Sievable<platform::Maybe_>::template wither<E>(g, m); };
  }
  template <class E, class Effect>
  static auto rewrap(const Effect& effect) {
    return platform::Functor<E>::fmap([](const auto& inner) { return platform::maybeT<M>(inner); }, effect);
  }
};

namespace detail {

// The records of a wrapper tag T around F whose methods are F's, applied to the wrapped value
// and wrapped again (Wrapping: `inner` and `wrap`, as the platform's wrapper records use).
template <class T, class F, class Wrapping>
struct FilterableThrough : FilterableDefaults<Filterable<T>, T> {
  template <class G, class TA>
  static auto mapMaybe(G g, const TA& v) {
    return Wrapping::wrap(Filterable<F>::mapMaybe(std::move(g), Wrapping::inner(v)));
  }
  template <class TA>
  static auto catMaybes(const TA& v) {
    return Wrapping::wrap(Filterable<F>::catMaybes(Wrapping::inner(v)));
  }
  template <class P, class TA>
  static auto filter(P p, const TA& v) {
    return Wrapping::wrap(Filterable<F>::filter(std::move(p), Wrapping::inner(v)));
  }
};

template <class T, class F, class Wrapping>
struct FilterableWithIndexThrough : FilterableWithIndexDefaults<FilterableWithIndex<T>, T> {
  using Index = typename FilterableWithIndex<F>::Index;

  template <class K, class TA>
  static auto imapMaybe(K k, const TA& v) {
    return Wrapping::wrap(FilterableWithIndex<F>::imapMaybe(std::move(k), Wrapping::inner(v)));
  }
  template <class P, class TA>
  static auto ifilter(P p, const TA& v) {
    return Wrapping::wrap(FilterableWithIndex<F>::ifilter(std::move(p), Wrapping::inner(v)));
  }
};

// The effect's fmap of the wrapping over an effect of F's container.
template <class E, class Wrapping, class Effect>
auto rewrapEffect(const Effect& effect) {
  return platform::Functor<E>::fmap([](const auto& inner) { return Wrapping::wrap(inner); }, effect);
}

template <class T, class F, class Wrapping>
struct SievableThrough : SievableDefaults<Sievable<T>, T> {
  template <class ApTag = void, class G, class TA>
  static auto wither(G g, const TA& v) {
    using E = EffectTag<ApTag, platform::ResultOf<G, platform::ElementOf<TA>>>;
    return rewrapEffect<E, Wrapping>(Sievable<F>::template wither<E>(std::move(g), Wrapping::inner(v)));
  }
  template <class MTag = void, class G, class TA>
  static auto witherM(G g, const TA& v) {
    using M = EffectTag<MTag, platform::ResultOf<G, platform::ElementOf<TA>>>;
    return rewrapEffect<M, Wrapping>(Sievable<F>::template witherM<M>(std::move(g), Wrapping::inner(v)));
  }
  template <class ApTag = void, class P, class TA>
  static auto filterA(P p, const TA& v) {
    using E = EffectTag<ApTag, platform::ResultOf<P, platform::ElementOf<TA>>>;
    return rewrapEffect<E, Wrapping>(Sievable<F>::template filterA<E>(std::move(p), Wrapping::inner(v)));
  }
};

template <class T, class F, class Wrapping>
struct SievableWithIndexThrough : SievableWithIndexDefaults<SievableWithIndex<T>, T> {
  using Index = typename SievableWithIndex<F>::Index;

  template <class ApTag = void, class K, class TA>
  static auto iwither(K k, const TA& v) {
    using E = EffectTag<ApTag, platform::ResultOf<K, Index, platform::ElementOf<TA>>>;
    return rewrapEffect<E, Wrapping>(SievableWithIndex<F>::template iwither<E>(std::move(k), Wrapping::inner(v)));
  }
  template <class MTag = void, class K, class TA>
  static auto iwitherM(K k, const TA& v) {
    using M = EffectTag<MTag, platform::ResultOf<K, Index, platform::ElementOf<TA>>>;
    return rewrapEffect<M, Wrapping>(SievableWithIndex<F>::template iwitherM<M>(std::move(k), Wrapping::inner(v)));
  }
  template <class ApTag = void, class P, class TA>
  static auto ifilterA(P p, const TA& v) {
    using E = EffectTag<ApTag, platform::ResultOf<P, Index, platform::ElementOf<TA>>>;
    return rewrapEffect<E, Wrapping>(SievableWithIndex<F>::template ifilterA<E>(std::move(p), Wrapping::inner(v)));
  }
};

// f with each effect it gives taken as a Backwards effect over E (the same value, wrapped).
template <class E, class Fn>
auto backwardsEffects(Fn f) {
  return [f = std::move(f)](const auto&... args) {
    using Effect = decltype(f(args...));
    return platform::Backwards<E, platform::Arg<E, Effect>>{f(args...)};
  };
}

}  // namespace detail

// IdentityT f and Backwards f pass every method through to f's records: the same effects in
// the same order, the same indices, the same kept elements.
template <class W>
  requires IsFilterable<W>
struct Filterable<platform::IdentityT_<W>>
    : detail::FilterableThrough<platform::IdentityT_<W>, W, platform::IdentityTWrapping<W>> {};

template <class W>
  requires IsSievable<W>
struct Sievable<platform::IdentityT_<W>>
    : detail::SievableThrough<platform::IdentityT_<W>, W, platform::IdentityTWrapping<W>> {};

template <class W>
  requires IsFilterableWithIndex<W>
struct FilterableWithIndex<platform::IdentityT_<W>>
    : detail::FilterableWithIndexThrough<platform::IdentityT_<W>, W, platform::IdentityTWrapping<W>> {};

template <class W>
  requires IsSievableWithIndex<W>
struct SievableWithIndex<platform::IdentityT_<W>>
    : detail::SievableWithIndexThrough<platform::IdentityT_<W>, W, platform::IdentityTWrapping<W>> {};

template <class F>
  requires IsFilterable<F>
struct Filterable<platform::Backwards_<F>>
    : detail::FilterableThrough<platform::Backwards_<F>, F, platform::BackwardsWrapping<F>> {};

template <class F>
  requires IsSievable<F>
struct Sievable<platform::Backwards_<F>>
    : detail::SievableThrough<platform::Backwards_<F>, F, platform::BackwardsWrapping<F>> {};

template <class F>
  requires IsFilterableWithIndex<F>
struct FilterableWithIndex<platform::Backwards_<F>>
    : detail::FilterableWithIndexThrough<platform::Backwards_<F>, F, platform::BackwardsWrapping<F>> {};

template <class F>
  requires IsSievableWithIndex<F>
struct SievableWithIndex<platform::Backwards_<F>>
    : detail::SievableWithIndexThrough<platform::Backwards_<F>, F, platform::BackwardsWrapping<F>> {};

// Reverse f: the pure methods are f's. The effectful ones run f's filtering at the Backwards
// applicative over the caller's, so the effects run in the reverse of f's order while the kept
// elements stay in f's order; `witherM` and `iwitherM` go through f's `wither` and `iwither`,
// never its monadic forms.
template <class F>
  requires IsFilterable<F>
struct Filterable<platform::Reverse_<F>>
    : detail::FilterableThrough<platform::Reverse_<F>, F, platform::ReverseWrapping<F>> {};

template <class F>
  requires IsFilterableWithIndex<F>
struct FilterableWithIndex<platform::Reverse_<F>>
    : detail::FilterableWithIndexThrough<platform::Reverse_<F>, F, platform::ReverseWrapping<F>> {};

template <class F>
  requires IsSievable<F>
struct Sievable<platform::Reverse_<F>> : SievableDefaults<Sievable<platform::Reverse_<F>>, platform::Reverse_<F>> {
  using Wrapping = platform::ReverseWrapping<F>;

  template <class ApTag = void, class G, class A>
  static auto wither(G g, const platform::Reverse<F, A>& v) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<G, A>>;
    const auto backwards = Sievable<F>::template wither<platform::Backwards_<E>>(detail::backwardsEffects<E>(std::move(g)), v.getReverse);
    return detail::rewrapEffect<E, Wrapping>(backwards.forwards);
  }
  template <class MTag = void, class G, class A>
  static auto witherM(G g, const platform::Reverse<F, A>& v) {
    return wither<MTag>(std::move(g), v);
  }
  template <class ApTag = void, class P, class A>
  static auto filterA(P p, const platform::Reverse<F, A>& v) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<P, A>>;
    const auto backwards = Sievable<F>::template filterA<platform::Backwards_<E>>(detail::backwardsEffects<E>(std::move(p)), v.getReverse);
    return detail::rewrapEffect<E, Wrapping>(backwards.forwards);
  }
};

template <class F>
  requires IsSievableWithIndex<F>
struct SievableWithIndex<platform::Reverse_<F>>
    : SievableWithIndexDefaults<SievableWithIndex<platform::Reverse_<F>>, platform::Reverse_<F>> {
  using Index = typename SievableWithIndex<F>::Index;
  using Wrapping = platform::ReverseWrapping<F>;

  template <class ApTag = void, class K, class A>
  static auto iwither(K k, const platform::Reverse<F, A>& v) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<K, Index, A>>;
    const auto backwards =
        SievableWithIndex<F>::template iwither<platform::Backwards_<E>>(detail::backwardsEffects<E>(std::move(k)), v.getReverse);
    return detail::rewrapEffect<E, Wrapping>(backwards.forwards);
  }
  template <class MTag = void, class K, class A>
  static auto iwitherM(K k, const platform::Reverse<F, A>& v) {
    return iwither<MTag>(std::move(k), v);
  }
  template <class ApTag = void, class P, class A>
  static auto ifilterA(P p, const platform::Reverse<F, A>& v) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<P, Index, A>>;
    const auto backwards =
        SievableWithIndex<F>::template ifilterA<platform::Backwards_<E>>(detail::backwardsEffects<E>(std::move(p)), v.getReverse);
    return detail::rewrapEffect<E, Wrapping>(backwards.forwards);
  }
};

}  // namespace Sievable
