// Module Data.Interlace.Crosswalk: traversals that combine the elements' results by aligning
// them instead of with an applicative's product.
//
// `Crosswalk<T>` (`CrosswalkDefaults<Self, T>`). Superclasses: `Functor` and `Foldable` of T.
//
// | slot        | meaning                                                                   |
// |-------------|---------------------------------------------------------------------------|
// | `crosswalk` | `crosswalk<F>(h, t)`: h gives an F-structure per element; their alignment  |
// |             | as an F-structure of T-structures, from F's `nil` and `alignWith`         |
// | `sequenceL` | `sequenceL<F>(t)`: t's elements are F-structures already                   |
//
// `Bicrosswalk<T>` (`BicrosswalkDefaults<Self, T>`), for two-parameter T. Superclasses:
// `Bifunctor` and `Bifoldable` of T. Slots `bicrosswalk<F>(h, k, t)` (h on the left values, k on
// the right ones) and `bisequenceL<F>(t)`.
//
// Defaults: `crosswalk` is `sequenceL` of the mapped structure, `sequenceL` is `crosswalk` of the
// identity; `bicrosswalk` is `bisequenceL` of `bimap`, `bisequenceL` is `bicrosswalk` of the
// identity twice. A record that defines neither method of a pair fails to compile.
//
// The target F is a tag given as the template argument, whose `Align` record
// (Data/Interlace/Internal.hpp) supplies `nil`, `align`, `alignWith` and its functor; left out, it
// is the tag of the element function's result (of the elements, for `sequenceL`). Free functions
// of the same names find the record from the structure's type.
//
// Records here:
// - `Identity`, `Maybe` (`Nothing` gives `nil`), `These_<A>` (`This` gives `nil` and calls h on
//   nothing; `That` and `These` map their right value's result) and pairs `Pair_<A>` (the left
//   value kept);
// - lists, `Seq` and boxed arrays `Vector`: h is called on the elements first to last, then their
//   results are combined from the last with `alignWith` of the cons over `These` (`This y` is the
//   one-element structure, `That ys` is ys, `These y ys` is y in front of ys), starting from
//   `nil`, in a loop, so long inputs need no recursion per element; an array's result is the list
//   result mapped to arrays;
// - compositions `Compose_<F, G>`: the outer crosswalk of the inner crosswalks;
// - two-parameter: `Either_<>` (the side's result mapped into the side) and `These_<>` (`This`
//   and `That` as `Either`'s sides, `These a b` the alignment of h(a) with k(b)).
#pragma once

#include <utility>
#include <vector>

#include "Data/Interlace/Internal.hpp"
#include "Davu/Duvar.hpp"
#include "platform/Folds/Bifoldable.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Containers/Vector.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Either.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Identity.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/Seq.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Data::Interlace::Crosswalk {

namespace detail {

using platform::alwaysFalse;
using platform::FromDefault;
using platform::isFromDefault;
using Internal::detail::identity;
using Internal::detail::plain;

// The target's tag: FTag when given, else the tag of the structure type FB.
template <class FTag, class FB>
using Target = platform::GivenOrTagOf<FTag, FB>;

// The target's functor, reached through its Align record.
template <class F>
using TargetFunctor = typename Internal::Align<F>::Interlace::Functor;

// The target's results of the elements, first to last, combined from the last with
// `alignWith(consThese)` onto `nil`: each element's result is put in front of the rest's.
template <class F, class TB, class Results, class ConsThese>
platform::Ap<F, TB> combineFromRight(const Results& results, const ConsThese& consThese) {
  platform::Ap<F, TB> combined = Internal::Align<F>::template nil<TB>();
  for (auto result = results.rbegin(); result != results.rend(); ++result) {
    combined = Internal::Align<F>::Interlace::alignWith(consThese, *result, combined);
  }
  return combined;
}

template <class B>
platform::List<B> consList(const Davu::Duvar::These<B, platform::List<B>>& t) {
  switch (t.index()) {
    case 0: return platform::List<B>{t.here()};
    case 1: return t.there();
    default: return platform::List<B>::cons(t.here(), t.there());
  }
}

template <class B>
platform::Seq<B> consSeq(const Davu::Duvar::These<B, platform::Seq<B>>& t) {
  switch (t.index()) {
    case 0: return platform::seq::singleton(t.here());
    case 1: return t.there();
    default: return platform::seq::cons(t.here(), t.there());
  }
}

// The list crosswalk of the elements of any walkable container.
template <class F, class H, class Elements>
auto crosswalkElements(const H& h, const Elements& elements) {
  using FB = platform::ResultOf<H, typename Elements::value_type>;
  using B = platform::Arg<F, FB>;
  std::vector<FB> results;
  for (const auto& x : elements) results.push_back(h(x));
  return combineFromRight<F, platform::List<B>>(results, &consList<B>);
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Crosswalk

template <class T>
struct Crosswalk;

template <class T>
concept IsCrosswalk = requires { sizeof(Crosswalk<T>); };

template <class Self, class T>
struct CrosswalkDefaults {
  using Functor = platform::Functor<T>;
  using Foldable = platform::Foldable<T>;

  template <class FTag = void, class H, class TA>
    requires(!detail::isFromDefault<H>)
  static auto crosswalk(H h, const TA& t) {
    using F = detail::Target<FTag, platform::ResultOf<H, platform::ElementOf<TA>>>;
    return Self::template sequenceL<F>(Functor::fmap(std::move(h), t));
  }

  template <class FTag = void, class H, class TA>
    requires detail::isFromDefault<H>
  static auto crosswalk(H, const TA&) {
    static_assert(detail::alwaysFalse<H>, "a Crosswalk record defines crosswalk or sequenceL");
  }

  template <class FTag = void, class TFA>
  static auto sequenceL(const TFA& t) {
    using F = detail::Target<FTag, platform::ElementOf<TFA>>;
    return Self::template crosswalk<F>(detail::FromDefault{detail::identity}, t);
  }
};

template <class FTag = void, class H, class TA>
  requires IsCrosswalk<platform::TagOf<TA>>
auto crosswalk(H h, const TA& t) {
  return Crosswalk<platform::TagOf<TA>>::template crosswalk<FTag>(std::move(h), t);
}

template <class FTag = void, class TFA>
  requires IsCrosswalk<platform::TagOf<TFA>>
auto sequenceL(const TFA& t) {
  return Crosswalk<platform::TagOf<TFA>>::template sequenceL<FTag>(t);
}

template <>
struct Crosswalk<platform::Identity_> : CrosswalkDefaults<Crosswalk<platform::Identity_>, platform::Identity_> {
  template <class FTag = void, class H, class A>
  static auto crosswalk(H h, const platform::Identity<A>& x) {
    using FB = platform::ResultOf<H, A>;
    using F = detail::Target<FTag, FB>;
    using B = platform::Arg<F, FB>;
    return detail::TargetFunctor<F>::fmap([](const B& b) { return platform::Identity<B>{b}; }, h(x.runIdentity));
  }
};

template <>
struct Crosswalk<platform::Maybe_> : CrosswalkDefaults<Crosswalk<platform::Maybe_>, platform::Maybe_> {
  template <class FTag = void, class H, class A>
  static auto crosswalk(H h, const platform::Maybe<A>& m) {
    using FB = platform::ResultOf<H, A>;
    using F = detail::Target<FTag, FB>;
    using B = platform::Arg<F, FB>;
    using Result = platform::Ap<F, platform::Maybe<B>>;
    if (!m) return Result(Internal::Align<F>::template nil<platform::Maybe<B>>());
    return Result(detail::TargetFunctor<F>::fmap([](const B& b) { return platform::Maybe<B>(b); }, h(*m)));
  }
};

template <>
struct Crosswalk<platform::List_> : CrosswalkDefaults<Crosswalk<platform::List_>, platform::List_> {
  template <class FTag = void, class H, class A>
  static auto crosswalk(H h, const platform::List<A>& xs) {
    using F = detail::Target<FTag, platform::ResultOf<H, A>>;
    return detail::crosswalkElements<F>(h, xs);
  }
};

template <>
struct Crosswalk<platform::Seq_> : CrosswalkDefaults<Crosswalk<platform::Seq_>, platform::Seq_> {
  template <class FTag = void, class H, class A>
  static auto crosswalk(H h, const platform::Seq<A>& xs) {
    using FB = platform::ResultOf<H, A>;
    using F = detail::Target<FTag, FB>;
    using B = platform::Arg<F, FB>;
    std::vector<FB> results;
    for (const A& x : xs) results.push_back(h(x));
    return detail::combineFromRight<F, platform::Seq<B>>(results, &detail::consSeq<B>);
  }

  template <class FTag = void, class FB>
  static auto sequenceL(const platform::Seq<FB>& xs) {
    using F = detail::Target<FTag, FB>;
    using B = platform::Arg<F, FB>;
    return detail::combineFromRight<F, platform::Seq<B>>(std::vector<FB>(xs.begin(), xs.end()), &detail::consSeq<B>);
  }
};

template <>
struct Crosswalk<platform::Vector_> : CrosswalkDefaults<Crosswalk<platform::Vector_>, platform::Vector_> {
  template <class FTag = void, class H, class A>
  static auto crosswalk(H h, const platform::Vector<A>& v) {
    using F = detail::Target<FTag, platform::ResultOf<H, A>>;
    using B = platform::Arg<F, platform::ResultOf<H, A>>;
    std::vector<A> elements(v.begin(), v.end());
    return detail::TargetFunctor<F>::fmap([](const platform::List<B>& bs) { return platform::vector::fromList(bs); },
                                          detail::crosswalkElements<F>(h, elements));
  }
};

template <class L>
struct Crosswalk<Davu::Duvar::These_<L>> : CrosswalkDefaults<Crosswalk<Davu::Duvar::These_<L>>, Davu::Duvar::These_<L>> {
  template <class FTag = void, class H, class A>
  static auto crosswalk(H h, const Davu::Duvar::These<L, A>& t) {
    using FB = platform::ResultOf<H, A>;
    using F = detail::Target<FTag, FB>;
    using B = platform::Arg<F, FB>;
    using T = Davu::Duvar::These<L, B>;
    using Result = platform::Ap<F, T>;
    switch (t.index()) {
      case 0: return Result(Internal::Align<F>::template nil<T>());
      case 1: return Result(detail::TargetFunctor<F>::fmap([](const B& b) { return T::that(b); }, h(t.there())));
      default: {
        const L& here = t.here();
        return Result(detail::TargetFunctor<F>::fmap([here](const B& b) { return T(here, b); }, h(t.there())));
      }
    }
  }
};

template <class L>
struct Crosswalk<platform::Pair_<L>> : CrosswalkDefaults<Crosswalk<platform::Pair_<L>>, platform::Pair_<L>> {
  template <class FTag = void, class H, class A>
  static auto crosswalk(H h, const std::pair<L, A>& p) {
    using FB = platform::ResultOf<H, A>;
    using F = detail::Target<FTag, FB>;
    using B = platform::Arg<F, FB>;
    return detail::TargetFunctor<F>::fmap([left = p.first](const B& b) { return std::pair<L, B>(left, b); }, h(p.second));
  }
};

// The outer crosswalk of the function that crosswalks an inner structure.
template <class F, class G>
  requires IsCrosswalk<F> && IsCrosswalk<G>
struct Crosswalk<platform::Compose_<F, G>> : CrosswalkDefaults<Crosswalk<platform::Compose_<F, G>>, platform::Compose_<F, G>> {
  template <class FTag = void, class H, class A>
  static auto crosswalk(H with, const platform::Compose<F, G, A>& x) {
    const auto h = detail::plain(std::move(with));
    using FB = platform::ResultOf<decltype(h), A>;
    using Target = detail::Target<FTag, FB>;
    using B = platform::Arg<Target, FB>;
    const auto inner = [h](const platform::Ap<G, A>& ga) { return Crosswalk<G>::template crosswalk<Target>(h, ga); };
    return detail::TargetFunctor<Target>::fmap(
        [](const platform::Ap<F, platform::Ap<G, B>>& y) { return platform::Compose<F, G, B>{y}; },
        Crosswalk<F>::template crosswalk<Target>(inner, x.getCompose));
  }
};

// ---------------------------------------------------------------------------------------------
// Bicrosswalk

template <class T>
struct Bicrosswalk;

template <class T>
concept IsBicrosswalk = requires { sizeof(Bicrosswalk<T>); };

template <class Self, class T>
struct BicrosswalkDefaults {
  using Bifunctor = platform::Bifunctor<T>;
  using Bifoldable = platform::Bifoldable<T>;

  template <class FTag = void, class H, class K, class TAB>
    requires(!detail::isFromDefault<H>)
  static auto bicrosswalk(H h, K k, const TAB& t) {
    using F = detail::Target<FTag, platform::ResultOf<H, platform::Arg1<T, TAB>>>;
    return Self::template bisequenceL<F>(Bifunctor::bimap(std::move(h), std::move(k), t));
  }

  template <class FTag = void, class H, class K, class TAB>
    requires detail::isFromDefault<H>
  static auto bicrosswalk(H, K, const TAB&) {
    static_assert(detail::alwaysFalse<H>, "a Bicrosswalk record defines bicrosswalk or bisequenceL");
  }

  template <class FTag = void, class TFAB>
  static auto bisequenceL(const TFAB& t) {
    using F = detail::Target<FTag, platform::Arg1<T, TFAB>>;
    return Self::template bicrosswalk<F>(detail::FromDefault{detail::identity}, detail::identity, t);
  }
};

template <class FTag = void, class H, class K, class TAB>
  requires IsBicrosswalk<platform::Tag2Of<TAB>>
auto bicrosswalk(H h, K k, const TAB& t) {
  return Bicrosswalk<platform::Tag2Of<TAB>>::template bicrosswalk<FTag>(std::move(h), std::move(k), t);
}

template <class FTag = void, class TFAB>
  requires IsBicrosswalk<platform::Tag2Of<TFAB>>
auto bisequenceL(const TFAB& t) {
  return Bicrosswalk<platform::Tag2Of<TFAB>>::template bisequenceL<FTag>(t);
}

template <>
struct Bicrosswalk<platform::Either_<>> : BicrosswalkDefaults<Bicrosswalk<platform::Either_<>>, platform::Either_<>> {
  template <class FTag = void, class H, class K, class A, class B>
  static auto bicrosswalk(H h, K k, const platform::Either<A, B>& e) {
    using FC = platform::ResultOf<H, A>;
    using F = detail::Target<FTag, FC>;
    using C = platform::Arg<F, FC>;
    using D = platform::Arg<F, platform::ResultOf<K, B>>;
    using E = platform::Either<C, D>;
    if (e.isLeft()) return detail::TargetFunctor<F>::fmap([](const C& c) { return E::left(c); }, h(e.fromLeft()));
    return detail::TargetFunctor<F>::fmap([](const D& d) { return E::right(d); }, k(e.fromRight()));
  }
};

template <>
struct Bicrosswalk<Davu::Duvar::These_<>> : BicrosswalkDefaults<Bicrosswalk<Davu::Duvar::These_<>>, Davu::Duvar::These_<>> {
  template <class FTag = void, class H, class K, class A, class B>
  static auto bicrosswalk(H h, K k, const Davu::Duvar::These<A, B>& t) {
    using FC = platform::ResultOf<H, A>;
    using F = detail::Target<FTag, FC>;
    using C = platform::Arg<F, FC>;
    using D = platform::Arg<F, platform::ResultOf<K, B>>;
    using T = Davu::Duvar::These<C, D>;
    using Functor = detail::TargetFunctor<F>;
    switch (t.index()) {
      case 0: return Functor::fmap([](const C& c) { return T::this_(c); }, h(t.here()));
      case 1: return Functor::fmap([](const D& d) { return T::that(d); }, k(t.there()));
      default: {
        auto left = h(t.here());
        return Internal::Align<F>::Interlace::align(left, k(t.there()));
      }
    }
  }
};

}  // namespace Data::Interlace::Crosswalk
