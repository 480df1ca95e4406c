// Filtering compositions, products and sums of two functors (see Sievable.hpp).
#pragma once

#include <type_traits>
#include <utility>

#include "Sievable/detail/Interfaces.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Either.hpp"
#include "platform/Functors/Product.hpp"
#include "platform/Functors/Sum.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Lazy.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"
#include "platform/Functors/WrappedMonad.hpp"

namespace Sievable {

namespace detail {

// The element function of an inner structure at outer index i: k of the pair (i, j).
template <class K, class I>
auto atPairIndex(const K& k, const I& i) {
  // Both k and i are copied into the closure, so an inner container may keep it for work it does
  // on demand after the outer visit has ended. For a list of lists, the first element of the third
  // inner list is reported as k((2, 0), x).
  return [k, i](const auto& j, const auto& x) { return k(std::pair(i, j), x); };
}

// The element function of one side of a sum: k of `Left i` (first side) or `Right j`.
template <class Index, bool first, class K>
auto atSideIndex(const K& k) {
  // The side is a compile-time flag because the two sides may have different index types. With `if
  // constexpr` only the matching constructor is instantiated, so `Index::left` is not asked to
  // take an index of the second side.
  return [k](const auto& i, const auto& x) {
    if constexpr (first) {
      // In a product of two lists, position 3 of the first list arrives as `Left 3` and position 3
      // of the second as `Right 3`, so k can tell equal positions apart.
      return k(Index::left(i), x);
    } else {
      return k(Index::right(i), x);
    }
  };
}

// An action of the monad M as an action of its WrappedMonad applicative.
template <class M, class MA>
platform::WrappedMonad<M, platform::Arg<M, MA>> wrapMonad(MA action) {
  // Callers name M and leave MA to be deduced. The wrapper's value type is read out of MA with
  // `Arg`, and the action itself is only moved in, not run.
  return {std::move(action)};
}

}  // namespace detail

// Compose f g: the outer f is mapped or traversed and keeps its shape; each inner g is
// filtered.
template <class F, class G>
  requires platform::IsFunctor<F> && IsFilterable<G>
struct Filterable<platform::Compose_<F, G>>
    : FilterableDefaults<Filterable<platform::Compose_<F, G>>, platform::Compose_<F, G>> {
  // Removal happens only inside the inner containers. For a list of `Maybe` such as [Just 1,
  // Nothing, Just 2], an e that keeps even numbers gives [Nothing, Nothing, Just 2], which still
  // has three outer positions.
  template <class E, class A>
  static auto mapMaybe(E e, const platform::Compose<F, G, A>& v) {
    return inside([e = std::move(e)](const auto& ga) { return Filterable<G>::mapMaybe(e, ga); }, v);
  }
  // A is itself an optional type here. The element type of the result is one optional layer
  // smaller and is not spelled out: `inside` reads it from what G's `catMaybes` returns.
  template <class A>
  static auto catMaybes(const platform::Compose<F, G, A>& v) {
    return inside([](const auto& ga) { return Filterable<G>::catMaybes(ga); }, v);
  }
  // G's own `filter` is called directly instead of the default that goes through `mapMaybe`, so a
  // G record with a specialised `filter` keeps its behaviour inside a composition.
  template <class P, class A>
  static auto filter(P p, const platform::Compose<F, G, A>& v) {
    return inside([p = std::move(p)](const auto& ga) { return Filterable<G>::filter(p, ga); }, v);
  }

 private:
  // The three methods above share this step: inner turns one whole G container into another, F's
  // `fmap` applies it at each outer position, and the result is wrapped again. F therefore needs a
  // Functor record but no filtering of its own.
  template <class Inner, class A>
  static auto inside(Inner inner, const platform::Compose<F, G, A>& v) {
    auto outer = platform::Functor<F>::fmap(std::move(inner), v.getCompose);
    using B = platform::ElementOf<platform::ElementOf<decltype(outer)>>;
    // `ElementOf` is taken twice because outer is an F of G containers: for a list of `Maybe<int>`
    // the first step gives `Maybe<int>` and the second gives int. Only types are inspected, so an
    // empty outer container works as well.
    return platform::Compose<F, G, B>{std::move(outer)};
  }
};

// Each method has the same two layers: an outer traversal by F at the effect's tag, with G's
// method of the same name as its element function, and then `rewrap` to put the composition's
// wrapper back inside the effect. The outer container is traversed and not filtered, so F need
// only be traversable.
template <class F, class G>
  requires platform::IsTraversable<F> && IsSievable<G>
struct Sievable<platform::Compose_<F, G>> : SievableDefaults<Sievable<platform::Compose_<F, G>>, platform::Compose_<F, G>> {
  // With ApTag left at void, the tag is taken from the type e returns for an A. The resolved T is
  // then passed explicitly to both the outer and the inner call, so that the two layers agree on
  // one effect.
  template <class ApTag = void, class E, class A>
  static auto wither(E e, const platform::Compose<F, G, A>& v) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<E, A>>;
    // Dropping an element differs from stopping the effect. In the `Maybe` effect over [[1, 2],
    // [3]], an e that gives `Just Nothing` for 2 and keeps the others yields `Just [[1], [3]]`,
    // while an e that gives `Nothing` for 2 makes the whole result `Nothing`.
    return rewrap<T>(platform::Traversable<F>::template traverse<T>(
        [e = std::move(e)](const auto& ga) { return Sievable<G>::template wither<T>(e, ga); }, v.getCompose));
  }
  // The outer mapM and the inner witherM.
  template <class MTag = void, class E, class A>
  static auto witherM(E e, const platform::Compose<F, G, A>& v) {
    using M = detail::EffectTag<MTag, platform::ResultOf<E, A>>;
    // The outer step uses F's `mapM` rather than `traverse`, so a container whose monadic
    // traversal has its own definition uses it here. `rewrap` still needs a Functor record for M.
    return rewrap<M>(platform::Traversable<F>::template mapM<M>(
        [e = std::move(e)](const auto& ga) { return Sievable<G>::template witherM<M>(e, ga); }, v.getCompose));
  }
  template <class ApTag = void, class P, class A>
  static auto filterA(P p, const platform::Compose<F, G, A>& v) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<P, A>>;
    // p gives an effect of a Bool, and G's `filterA` turns that into keeping or dropping. The
    // original elements are kept, so the result holds the same element type A.
    return rewrap<T>(platform::Traversable<F>::template traverse<T>(
        [p = std::move(p)](const auto& ga) { return Sievable<G>::template filterA<T>(p, ga); }, v.getCompose));
  }

  // The effect's fmap of the wrapping into Compose.
  template <class T, class Effect>
  static auto rewrap(const Effect& effect) {
    using FGB = platform::Arg<T, Effect>;
    using B = platform::ElementOf<platform::ElementOf<FGB>>;
    // `rewrap` is public, unlike `inside` above, because the indexed record below passes its own
    // effects through it. The lambda names FGB in full and copies the container, since the effect
    // hands it over by const reference.
    return platform::Functor<T>::fmap([](const FGB& fgb) { return platform::Compose<F, G, B>{fgb}; }, effect);
  }
};

// Indexed by the pair (outer index, inner index), built when the inner function is applied.
template <class F, class G>
  requires platform::IsFunctorWithIndex<F> && IsFilterableWithIndex<G>
struct FilterableWithIndex<platform::Compose_<F, G>>
    : FilterableWithIndexDefaults<FilterableWithIndex<platform::Compose_<F, G>>, platform::Compose_<F, G>> {
  using Index = std::pair<typename platform::FunctorWithIndex<F>::Index, typename FilterableWithIndex<G>::Index>;

  // F's `imap` supplies the outer index i and G's `imapMaybe` the inner index j. k sees neither
  // alone, only the pair that `atPairIndex` forms, so k must accept `Index` as its first argument.
  template <class K, class A>
  static auto imapMaybe(K k, const platform::Compose<F, G, A>& v) {
    return inside(
        [k = std::move(k)](const auto& i, const auto& ga) {
          // A new inner element function is made for each outer position, with i fixed. k is
          // copied rather than moved because the same closure serves the later positions too.
          return FilterableWithIndex<G>::imapMaybe(detail::atPairIndex(k, i), ga);
        },
        v);
  }
  template <class P, class A>
  static auto ifilter(P p, const platform::Compose<F, G, A>& v) {
    // p travels the same way as k in `imapMaybe`: `atPairIndex` only forwards the result, so it
    // serves a Bool predicate as well as a function giving an optional value.
    return inside(
        [p = std::move(p)](const auto& i, const auto& ga) {
          return FilterableWithIndex<G>::ifilter(detail::atPairIndex(p, i), ga);
        },
        v);
  }

 private:
  // This is the indexed counterpart of `inside` in the unindexed record. The difference is that
  // inner receives the outer index before the G container, which is the argument order `imap`
  // uses.
  template <class Inner, class A>
  static auto inside(Inner inner, const platform::Compose<F, G, A>& v) {
    auto outer = platform::FunctorWithIndex<F>::imap(std::move(inner), v.getCompose);
    using B = platform::ElementOf<platform::ElementOf<decltype(outer)>>;
    return platform::Compose<F, G, B>{std::move(outer)};
  }
};

// `iwitherM` runs the outer indexed traversal at the platform's WrappedMonad applicative, which
// sequences through the monad's own bind, and each inner `iwitherM` at the monad.
template <class F, class G>
  requires platform::IsTraversableWithIndex<F> && IsSievableWithIndex<G>
struct SievableWithIndex<platform::Compose_<F, G>>
    : SievableWithIndexDefaults<SievableWithIndex<platform::Compose_<F, G>>, platform::Compose_<F, G>> {
  using Index = std::pair<typename platform::TraversableWithIndex<F>::Index, typename SievableWithIndex<G>::Index>;

  // The effect tag is deduced by applying K to `Index` and A, the full pair and not one of its
  // halves. The halves come from F's indexed traversal and G's indexed sieving record.
  template <class ApTag = void, class K, class A>
  static auto iwither(K k, const platform::Compose<F, G, A>& v) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<K, Index, A>>;
    return Sievable<platform::Compose_<F, G>>::template rewrap<T>(platform::TraversableWithIndex<F>::template itraverse<T>(
        [k = std::move(k)](const auto& i, const auto& ga) {
          // T is given explicitly. The adapted function takes the inner index alone, and the outer
          // traversal at T needs each inner result to be an effect at that same tag.
          return SievableWithIndex<G>::template iwither<T>(detail::atPairIndex(k, i), ga);
        },
        v.getCompose));
  }
  // This method follows `iwither`, but the index-aware predicate goes to G's `ifilterA`, which
  // decides from the Bool in the effect whether an element stays.
  template <class ApTag = void, class P, class A>
  static auto ifilterA(P p, const platform::Compose<F, G, A>& v) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<P, Index, A>>;
    return Sievable<platform::Compose_<F, G>>::template rewrap<T>(platform::TraversableWithIndex<F>::template itraverse<T>(
        [p = std::move(p)](const auto& i, const auto& ga) {
          return SievableWithIndex<G>::template ifilterA<T>(detail::atPairIndex(p, i), ga);
        },
        v.getCompose));
  }
  template <class MTag = void, class K, class A>
  static auto iwitherM(K k, const platform::Compose<F, G, A>& v) {
    using M = detail::EffectTag<MTag, platform::ResultOf<K, Index, A>>;
    // `itraverse` combines effects through an applicative record, so choosing `WrappedMonad_<M>`
    // as its tag is what makes the outer sequencing use M's bind. With plain M here, the outer
    // layer would use M's applicative record instead.
    const auto wrapped = platform::TraversableWithIndex<F>::template itraverse<platform::WrappedMonad_<M>>(
        [k = std::move(k)](const auto& i, const auto& ga) {
          // The traversal expects every element function result to be at the wrapper's tag, so
          // each inner action in M is wrapped on its own. The inner sequencing has already been
          // expressed in M by G's `iwitherM`.
          return detail::wrapMonad<M>(SievableWithIndex<G>::template iwitherM<M>(detail::atPairIndex(k, i), ga));
        },
        v.getCompose);
    // The wrapper is taken off before `rewrap`, which then maps with M's own Functor record. The
    // caller receives an ordinary action in M and does not see the wrapper type.
    return Sievable<platform::Compose_<F, G>>::template rewrap<M>(wrapped.unwrapMonad);
  }
};

// functor::Sum f g: the side that is present is filtered and stays on its side.
template <class F, class G>
  requires IsFilterable<F> && IsFilterable<G>
struct Filterable<platform::functor::Sum_<F, G>>
    : FilterableDefaults<Filterable<platform::functor::Sum_<F, G>>, platform::functor::Sum_<F, G>> {
  template <class E, class A>
  static auto mapMaybe(E e, const platform::functor::Sum<F, G, A>& v) {
    // The record argument carries only a type: `decltype(record)` selects F's or G's static
    // methods, which lets one generic lambda serve both sides. Capturing e by reference suffices
    // because `onSide` calls the lambda before it returns.
    return onSide([&e](auto record, const auto& side) { return decltype(record)::mapMaybe(e, side); }, v);
  }
  template <class A>
  static auto catMaybes(const platform::functor::Sum<F, G, A>& v) {
    // A is an optional type in this method, and `onSide` works out the unwrapped element type from
    // the first side's `catMaybes` result.
    return onSide([](auto record, const auto& side) { return decltype(record)::catMaybes(side); }, v);
  }
  template <class P, class A>
  static auto filter(P p, const platform::functor::Sum<F, G, A>& v) {
    return onSide([&p](auto record, const auto& side) { return decltype(record)::filter(p, side); }, v);
  }

 private:
  // method(record, side) with the record of the side present, rewrapped on that side.
  template <class Method, class A>
  static auto onSide(const Method& method, const platform::functor::Sum<F, G, A>& v) {
    using B = platform::ElementOf<decltype(method(Filterable<F>(), v.fromInL()))>;
    using Result = platform::functor::Sum<F, G, B>;
    // `B` above is computed from an unevaluated call on F's side, so `fromInL` is really read only
    // after `isInL` has confirmed it. Both sides must give the same B for the two returns to share
    // `Result`. An emptied side is kept: filtering `InL [1]` with a predicate that rejects 1 gives
    // `InL []`.
    if (v.isInL()) return Result{typename Result::InL{method(Filterable<F>(), v.fromInL())}};
    return Result{typename Result::InR{method(Filterable<G>(), v.fromInR())}};
  }
};

namespace detail {

// The effect method(record, side, first) for the side present (record RF's of f's side, with
// `first` a std::true_type, or RG's of g's), with that side's constructor mapped over it.
template <class T, class RF, class RG, class Method, class F, class G, class A>
auto filterSide(const Method& method, const platform::functor::Sum<F, G, A>& v) {
  using FB = platform::Arg<T, decltype(method(RF(), v.fromInL(), std::true_type()))>;
  using B = platform::ElementOf<FB>;
  using Result = platform::functor::Sum<F, G, B>;
  // Only the side that is present has its method run, so the absent side contributes no effect.
  // The third argument tells method which side it is on through its type, which the indexed
  // records need for choosing `Left` or `Right` at compile time.
  if (v.isInL()) {
    return platform::Functor<T>::fmap([](const FB& fb) { return Result{typename Result::InL{fb}}; },
                                      method(RF(), v.fromInL(), std::true_type()));
  }
  // The lambda's parameter is built from B, which was derived from f's side. The second side's
  // effect must therefore carry a G container with that same element type, or this branch does not
  // compile.
  return platform::Functor<T>::fmap([](const platform::Ap<G, B>& gb) { return Result{typename Result::InR{gb}}; },
                                    method(RG(), v.fromInR(), std::false_type()));
}

}  // namespace detail

// The methods differ only in the record method they hand to `filterSide`, which picks the side and
// maps the constructor back over the effect. No applicative combination is needed at this level,
// since a sum holds one container.
template <class F, class G>
  requires IsSievable<F> && IsSievable<G>
struct Sievable<platform::functor::Sum_<F, G>>
    : SievableDefaults<Sievable<platform::functor::Sum_<F, G>>, platform::functor::Sum_<F, G>> {
  template <class ApTag = void, class E, class A>
  static auto wither(E e, const platform::functor::Sum<F, G, A>& v) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<E, A>>;
    // The unnamed third parameter is the side marker that `filterSide` passes to every method. It
    // is ignored here because an unindexed element function is the same on both sides.
    return detail::filterSide<T, Sievable<F>, Sievable<G>>(
        [&e](auto record, const auto& side, auto) { return decltype(record)::template wither<T>(e, side); }, v);
  }
  template <class MTag = void, class E, class A>
  static auto witherM(E e, const platform::functor::Sum<F, G, A>& v) {
    using M = detail::EffectTag<MTag, platform::ResultOf<E, A>>;
    // `filterSide` uses only M's Functor record for the constructor; the binding between elements
    // is left to the `witherM` of the side that is present.
    return detail::filterSide<M, Sievable<F>, Sievable<G>>(
        [&e](auto record, const auto& side, auto) { return decltype(record)::template witherM<M>(e, side); }, v);
  }
  template <class ApTag = void, class P, class A>
  static auto filterA(P p, const platform::functor::Sum<F, G, A>& v) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<P, A>>;
    return detail::filterSide<T, Sievable<F>, Sievable<G>>(
        [&p](auto record, const auto& side, auto) { return decltype(record)::template filterA<T>(p, side); }, v);
  }
};

// Indexed by `Left i` on the first side and `Right j` on the second, built when the element
// function is applied.
template <class F, class G>
  requires IsFilterableWithIndex<F> && IsFilterableWithIndex<G>
struct FilterableWithIndex<platform::functor::Sum_<F, G>>
    : FilterableWithIndexDefaults<FilterableWithIndex<platform::functor::Sum_<F, G>>, platform::functor::Sum_<F, G>> {
  using Index = platform::Either<typename FilterableWithIndex<F>::Index, typename FilterableWithIndex<G>::Index>;

  // B comes from what k returns for `Index` and A, before the side is known, so both returns have
  // one type. `onSide` is not reused because its callback gets no side marker, and here the two
  // sides need differently adapted element functions.
  template <class K, class A>
  static auto imapMaybe(K k, const platform::functor::Sum<F, G, A>& v) {
    using B = detail::JustOf<K, Index, A>;
    using Result = platform::functor::Sum<F, G, B>;
    if (v.isInL()) return Result{typename Result::InL{FilterableWithIndex<F>::imapMaybe(detail::atSideIndex<Index, true>(k), v.fromInL())}};
    return Result{typename Result::InR{FilterableWithIndex<G>::imapMaybe(detail::atSideIndex<Index, false>(k), v.fromInR())}};
  }
  // Filtering leaves the element type alone, so the return type can be written out, with no
  // deduction from p.
  template <class P, class A>
  static platform::functor::Sum<F, G, A> ifilter(P p, const platform::functor::Sum<F, G, A>& v) {
    using Result = platform::functor::Sum<F, G, A>;
    if (v.isInL()) return Result{typename Result::InL{FilterableWithIndex<F>::ifilter(detail::atSideIndex<Index, true>(p), v.fromInL())}};
    return Result{typename Result::InR{FilterableWithIndex<G>::ifilter(detail::atSideIndex<Index, false>(p), v.fromInR())}};
  }
};

// These methods go through the same `filterSide` as the unindexed ones, but they use its side
// marker, so that k or p receives `Left i` or `Right j` according to the side held.
template <class F, class G>
  requires IsSievableWithIndex<F> && IsSievableWithIndex<G>
struct SievableWithIndex<platform::functor::Sum_<F, G>>
    : SievableWithIndexDefaults<SievableWithIndex<platform::functor::Sum_<F, G>>, platform::functor::Sum_<F, G>> {
  using Index = platform::Either<typename SievableWithIndex<F>::Index, typename SievableWithIndex<G>::Index>;

  template <class ApTag = void, class K, class A>
  static auto iwither(K k, const platform::functor::Sum<F, G, A>& v) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<K, Index, A>>;
    return detail::filterSide<T, SievableWithIndex<F>, SievableWithIndex<G>>(
        [&k](auto record, const auto& side, auto first) {
          // The marker's type is `std::true_type` or `std::false_type`, so
          // `decltype(first)::value` is a constant and can be a template argument. An ordinary
          // bool parameter could not be used this way.
          return decltype(record)::template iwither<T>(detail::atSideIndex<Index, decltype(first)::value>(k), side);
        },
        v);
  }
  template <class MTag = void, class K, class A>
  static auto iwitherM(K k, const platform::functor::Sum<F, G, A>& v) {
    using M = detail::EffectTag<MTag, platform::ResultOf<K, Index, A>>;
    return detail::filterSide<M, SievableWithIndex<F>, SievableWithIndex<G>>(
        [&k](auto record, const auto& side, auto first) {
          return decltype(record)::template iwitherM<M>(detail::atSideIndex<Index, decltype(first)::value>(k), side);
        },
        v);
  }
  template <class ApTag = void, class P, class A>
  static auto ifilterA(P p, const platform::functor::Sum<F, G, A>& v) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<P, Index, A>>;
    return detail::filterSide<T, SievableWithIndex<F>, SievableWithIndex<G>>(
        [&p](auto record, const auto& side, auto first) {
          // p is adapted exactly as k is in the two methods above. For an `InR` list, the element
          // at position 0 is tested as p(`Right 0`, x).
          return decltype(record)::template ifilterA<T>(detail::atSideIndex<Index, decltype(first)::value>(p), side);
        },
        v);
  }
};

namespace detail {

// The product of the two sides' containers, element type B.
template <class F, class G, class FB, class GB>
platform::functor::Product<F, G, platform::ElementOf<FB>> bothSides(FB first, GB second) {
  // The product's element type is read from the first container alone. The second must be G's
  // container with the same element type for the braces to build the pair.
  return {std::move(first), std::move(second)};
}

// liftA2 of the product's constructor over the first side's effect and the second side's,
// the second deferred (filtered only when the first does not decide alone).
template <class T, class F, class G, class FirstEffect, class SecondSide>
auto combineSides(const FirstEffect& first, SecondSide second) {
  using FB = platform::Arg<T, FirstEffect>;
  using GB = platform::Arg<T, std::invoke_result_t<SecondSide&>>;
  // build takes the filtered containers by const reference and passes copies on, because an effect
  // with several results, such as a list, may use the same container in more than one combination.
  const auto build = [](const FB& fb, const GB& gb) { return bothSides<F, G>(fb, gb); };
  // The first effect is already built when this function is entered, while the second side's
  // element functions wait inside the `Lazy`. In the `Maybe` effect over the product of [1, 2] and
  // [3], an element function that gives `Nothing` for 1 is not called for 3. Plain `liftA2` with a
  // finished second effect would lose that.
  return platform::Applicative<T>::liftA2Lazy(build, first, platform::Lazy<platform::Ap<T, GB>>::defer(std::move(second)));
}

}  // namespace detail

// functor::Product f g: both sides are filtered, the first side's effects before the second's;
// the second side is not filtered after a first-side effect that decides alone.
template <class F, class G>
  requires IsFilterable<F> && IsFilterable<G>
struct Filterable<platform::functor::Product_<F, G>>
    : FilterableDefaults<Filterable<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  template <class E, class A>
  static auto mapMaybe(E e, const platform::functor::Product<F, G, A>& v) {
    // e is used for both sides, so it is copied and not moved. The two calls are arguments of one
    // function, whose evaluation order the language leaves open, so e must not rely on the first
    // side being filtered before the second.
    return detail::bothSides<F, G>(Filterable<F>::mapMaybe(e, v.first), Filterable<G>::mapMaybe(e, v.second));
  }
  // The parameter type matches only products of optional values and binds A to the type inside,
  // which is why the result type can be written out here. For example, the product of [Just 1,
  // Nothing] and [Nothing] becomes the product of [1] and [].
  template <class A>
  static platform::functor::Product<F, G, A> catMaybes(const platform::functor::Product<F, G, platform::Maybe<A>>& v) {
    return {Filterable<F>::catMaybes(v.first), Filterable<G>::catMaybes(v.second)};
  }
  template <class P, class A>
  static platform::functor::Product<F, G, A> filter(P p, const platform::functor::Product<F, G, A>& v) {
    // Each side is filtered on its own and both are kept, so a side left without elements stays in
    // place as an empty container if F or G has one.
    return {Filterable<F>::filter(p, v.first), Filterable<G>::filter(p, v.second)};
  }
};

// Each method passes `combineSides` a finished effect for the first side and a callable for the
// second. Keeping the second as a callable preserves both the order of the effects and the early
// stop.
template <class F, class G>
  requires IsSievable<F> && IsSievable<G>
struct Sievable<platform::functor::Product_<F, G>>
    : SievableDefaults<Sievable<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  template <class ApTag = void, class E, class A>
  static auto wither(E e, const platform::functor::Product<F, G, A>& v) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<E, A>>;
    // The callable owns copies of e and of the second container, because an effect that runs later
    // may force it after this call has returned, when the references to v and the local e are
    // gone.
    return detail::combineSides<T, F, G>(Sievable<F>::template wither<T>(e, v.first),
                                         [e, second = v.second] { return Sievable<G>::template wither<T>(e, second); });
  }
  template <class MTag = void, class E, class A>
  static auto witherM(E e, const platform::functor::Product<F, G, A>& v) {
    using M = detail::EffectTag<MTag, platform::ResultOf<E, A>>;
    // Within a side the elements are sequenced by its own `witherM`, but the two sides are joined
    // with M's `liftA2Lazy`. M therefore needs an Applicative record as well as its monadic one.
    return detail::combineSides<M, F, G>(Sievable<F>::template witherM<M>(e, v.first),
                                         [e, second = v.second] { return Sievable<G>::template witherM<M>(e, second); });
  }
  template <class ApTag = void, class P, class A>
  static auto filterA(P p, const platform::functor::Product<F, G, A>& v) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<P, A>>;
    return detail::combineSides<T, F, G>(Sievable<F>::template filterA<T>(p, v.first),
                                         [p, second = v.second] { return Sievable<G>::template filterA<T>(p, second); });
  }
};

// Indexed by `Left i` on the first side and `Right j` on the second.
template <class F, class G>
  requires IsFilterableWithIndex<F> && IsFilterableWithIndex<G>
struct FilterableWithIndex<platform::functor::Product_<F, G>>
    : FilterableWithIndexDefaults<FilterableWithIndex<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  using Index = platform::Either<typename FilterableWithIndex<F>::Index, typename FilterableWithIndex<G>::Index>;

  template <class K, class A>
  static auto imapMaybe(K k, const platform::functor::Product<F, G, A>& v) {
    // k is copied into two adapters, one tagging positions with `Left` and the other with `Right`.
    // As in the unindexed `mapMaybe`, the evaluation order of the two sides is open, so k should
    // not depend on it.
    return detail::bothSides<F, G>(FilterableWithIndex<F>::imapMaybe(detail::atSideIndex<Index, true>(k), v.first),
                                   FilterableWithIndex<G>::imapMaybe(detail::atSideIndex<Index, false>(k), v.second));
  }
  template <class P, class A>
  static platform::functor::Product<F, G, A> ifilter(P p, const platform::functor::Product<F, G, A>& v) {
    // Both sides start from their own first index: with two lists, p sees `Left 0`, `Left 1` and
    // so on for the first and begins again at `Right 0` for the second.
    return {FilterableWithIndex<F>::ifilter(detail::atSideIndex<Index, true>(p), v.first),
            FilterableWithIndex<G>::ifilter(detail::atSideIndex<Index, false>(p), v.second)};
  }
};

// The indexed methods combine the sides as the unindexed record does. The added step is adapting k
// or p separately for each side before the first effect is built and the second is deferred.
template <class F, class G>
  requires IsSievableWithIndex<F> && IsSievableWithIndex<G>
struct SievableWithIndex<platform::functor::Product_<F, G>>
    : SievableWithIndexDefaults<SievableWithIndex<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  using Index = platform::Either<typename SievableWithIndex<F>::Index, typename SievableWithIndex<G>::Index>;

  template <class ApTag = void, class K, class A>
  static auto iwither(K k, const platform::functor::Product<F, G, A>& v) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<K, Index, A>>;
    // The `Right` adapter is built when the closure is created and holds its own copy of k, so the
    // deferred work does not refer back to this call's parameters. Only the adapter is made early;
    // k is not applied to the second side until the `Lazy` is forced.
    return detail::combineSides<T, F, G>(
        SievableWithIndex<F>::template iwither<T>(detail::atSideIndex<Index, true>(k), v.first),
        [right = detail::atSideIndex<Index, false>(k), second = v.second] { return SievableWithIndex<G>::template iwither<T>(right, second); });
  }
  template <class MTag = void, class K, class A>
  static auto iwitherM(K k, const platform::functor::Product<F, G, A>& v) {
    using M = detail::EffectTag<MTag, platform::ResultOf<K, Index, A>>;
    // M is passed to both sides and to `combineSides`, so the first side's monadic effect comes
    // before the second's, and a first side that stops on its own leaves the second unvisited
    // where M's `liftA2Lazy` does not force it.
    return detail::combineSides<M, F, G>(
        SievableWithIndex<F>::template iwitherM<M>(detail::atSideIndex<Index, true>(k), v.first),
        [right = detail::atSideIndex<Index, false>(k), second = v.second] { return SievableWithIndex<G>::template iwitherM<M>(right, second); });
  }
  template <class ApTag = void, class P, class A>
  static auto ifilterA(P p, const platform::functor::Product<F, G, A>& v) {
    using T = detail::EffectTag<ApTag, platform::ResultOf<P, Index, A>>;
    // The predicate's effects follow the same order: those for the `Left` positions first, then
    // those for the `Right` positions, with the second container copied into the deferred
    // callable.
    return detail::combineSides<T, F, G>(
        SievableWithIndex<F>::template ifilterA<T>(detail::atSideIndex<Index, true>(p), v.first),
        [right = detail::atSideIndex<Index, false>(p), second = v.second] { return SievableWithIndex<G>::template ifilterA<T>(right, second); });
  }
};

}  // namespace Sievable
