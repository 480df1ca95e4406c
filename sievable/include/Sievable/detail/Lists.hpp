// Filtering lists and zip lists (see Sievable.hpp).
#pragma once

#include <utility>
#include <vector>

#include "Sievable/detail/Interfaces.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Either.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/ListFilter.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/MonadLoop.hpp"
#include "platform/Containers/ZipList.hpp"

namespace Sievable {

namespace detail {

// The effect of step on each element of xs, first to last, each with its element; after an
// effect that decides the combination alone no later element is looked at.
template <class E, class Step, class A>
auto listEffects(const Step& step, const platform::List<A>& xs) {
  std::vector<std::pair<const A*, platform::ResultOf<Step, A>>> effects;
  for (const A& x : xs) {
    effects.emplace_back(&x, step(x));
    if (platform::decidesAlone<E>(effects.back().second)) break;
  }
  return effects;
}

// The effects combined from the last, right-nested with liftA2 onto `pure []`, in a loop:
// combineFor(x) gives the function that puts the result of x's effect onto the filtered rest.
template <class E, class B, class Effects, class CombineFor>
platform::Ap<E, platform::List<B>> combineFromRight(const Effects& effects, const CombineFor& combineFor) {
  platform::Ap<E, platform::List<B>> result = platform::Applicative<E>::pure(platform::List<B>());
  for (auto effect = effects.rbegin(); effect != effects.rend(); ++effect) {
    result = platform::Applicative<E>::liftA2(combineFor(*effect->first), effect->second, result);
  }
  return result;
}

template <class B>
platform::List<B> consIfJust(const platform::Maybe<B>& y, const platform::List<B>& rest) {
  return y ? platform::List<B>::cons(*y, rest) : rest;
}

template <class E, class G, class A>
auto witherList(const G& g, const platform::List<A>& xs) {
  using B = typename platform::Arg<E, platform::ResultOf<G, A>>::value_type;
  const auto combineFor = [](const A&) { return [](const platform::Maybe<B>& y, const platform::List<B>& rest) { return consIfJust(y, rest); }; };
  return combineFromRight<E, B>(listEffects<E>(g, xs), combineFor);
}

// The monadic wither by nested binds: each element's effect, then the rest's.
template <class M, class B, class G, class A>
platform::Ap<M, platform::List<B>> witherMNested(const G& g, const platform::List<A>& xs) {
  if (xs.null()) return platform::Applicative<M>::pure(platform::List<B>());
  return platform::Monad<M>::bind(g(xs.head()), [g, rest = xs.lazyTail()](const platform::Maybe<B>& y) {
    platform::Ap<M, platform::List<B>> filteredRest = witherMNested<M, B>(g, rest.force());
    if (!y) return filteredRest;
    return platform::Functor<M>::fmap([y = *y](const platform::List<B>& ys) { return platform::List<B>::cons(y, ys); },
                                      filteredRest);
  });
}

// The same binds run by the monad's loop: the state is the rest of the input and the kept
// results so far, last first.
template <class M, class B, class G, class A>
platform::Ap<M, platform::List<B>> witherMLoop(const G& g, const platform::List<A>& xs) {
  struct Progress {
    platform::List<A> rest;
    platform::List<B> keptReversed;
  };
  using Step = platform::Either<Progress, platform::List<B>>;
  const auto step = [g](const Progress& p) -> platform::Ap<M, Step> {
    if (p.rest.null()) return platform::Applicative<M>::pure(Step::right(platform::reverse(p.keptReversed)));
    return platform::Monad<M>::bind(g(p.rest.head()), [p](const platform::Maybe<B>& y) {
      return platform::Applicative<M>::pure(Step::left(Progress{p.rest.tail(), consIfJust(y, p.keptReversed)}));
    });
  };
  return platform::MonadLoop<M>::loopM(step, Progress{xs, platform::List<B>()});
}

}  // namespace detail

// Lists: the platform's list functions, which build the result on demand.
template <>
struct Filterable<platform::List_> : FilterableDefaults<Filterable<platform::List_>, platform::List_> {
  template <class G, class A>
  static auto mapMaybe(G g, const platform::List<A>& xs) {
    return platform::mapMaybe(std::move(g), xs);
  }
  template <class A>
  static platform::List<A> catMaybes(const platform::List<platform::Maybe<A>>& xs) {
    return platform::catMaybes(xs);
  }
  template <class P, class A>
  static platform::List<A> filter(P p, const platform::List<A>& xs) {
    return platform::filter(std::move(p), xs);
  }
};

// `wither` and `filterA` call the element function on the elements in order, stopping after an
// effect that decides alone, then combine the effects from the last in a loop. `witherM` binds
// each element's effect before the rest's, through the monad's loop where it has one.
template <>
struct Sievable<platform::List_> : SievableDefaults<Sievable<platform::List_>, platform::List_> {
  template <class ApTag = void, class G, class A>
  static auto wither(G g, const platform::List<A>& xs) {
    return detail::witherList<detail::EffectTag<ApTag, platform::ResultOf<G, A>>>(g, xs);
  }

  template <class MTag = void, class G, class A>
  static auto witherM(G g, const platform::List<A>& xs) {
    using M = detail::EffectTag<MTag, platform::ResultOf<G, A>>;
    using B = typename platform::Arg<M, platform::ResultOf<G, A>>::value_type;
    if constexpr (platform::IsMonadLoop<M>) {
      return detail::witherMLoop<M, B>(g, xs);
    } else {
      return detail::witherMNested<M, B>(g, xs);
    }
  }

  template <class ApTag = void, class P, class A>
  static auto filterA(P p, const platform::List<A>& xs) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<P, A>>;
    const auto combineFor = [](const A& x) {
      return [x](bool keep, const platform::List<A>& rest) { return keep ? platform::List<A>::cons(x, rest) : rest; };
    };
    return detail::combineFromRight<E, A>(detail::listEffects<E>(p, xs), combineFor);
  }
};

template <>
struct FilterableWithIndex<platform::List_>
    : FilterableWithIndexDefaults<FilterableWithIndex<platform::List_>, platform::List_> {
  using Index = platform::Int;
};

template <>
struct SievableWithIndex<platform::List_> : SievableWithIndexDefaults<SievableWithIndex<platform::List_>, platform::List_> {
  using Index = platform::Int;
};

// Zip lists: the list's functions on the wrapped list.
template <>
struct Filterable<platform::ZipList_> : FilterableDefaults<Filterable<platform::ZipList_>, platform::ZipList_> {
  template <class G, class A>
  static auto mapMaybe(G g, const platform::ZipList<A>& xs) {
    return platform::ZipList{platform::mapMaybe(std::move(g), xs.getZipList)};
  }
  template <class A>
  static platform::ZipList<A> catMaybes(const platform::ZipList<platform::Maybe<A>>& xs) {
    return {platform::catMaybes(xs.getZipList)};
  }
  template <class P, class A>
  static platform::ZipList<A> filter(P p, const platform::ZipList<A>& xs) {
    return {platform::filter(std::move(p), xs.getZipList)};
  }
};

// `wither` is the list's, rewrapped; the others are the defaults over it (`witherM` binds
// nothing).
template <>
struct Sievable<platform::ZipList_> : SievableDefaults<Sievable<platform::ZipList_>, platform::ZipList_> {
  template <class ApTag = void, class G, class A>
  static auto wither(G g, const platform::ZipList<A>& xs) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<G, A>>;
    using B = typename platform::Arg<E, platform::ResultOf<G, A>>::value_type;
    return platform::Functor<E>::fmap([](const platform::List<B>& ys) { return platform::ZipList<B>{ys}; },
                                      detail::witherList<E>(g, xs.getZipList));
  }
};

template <>
struct FilterableWithIndex<platform::ZipList_>
    : FilterableWithIndexDefaults<FilterableWithIndex<platform::ZipList_>, platform::ZipList_> {
  using Index = platform::Int;
};

template <>
struct SievableWithIndex<platform::ZipList_>
    : SievableWithIndexDefaults<SievableWithIndex<platform::ZipList_>, platform::ZipList_> {
  using Index = platform::Int;
};

}  // namespace Sievable
