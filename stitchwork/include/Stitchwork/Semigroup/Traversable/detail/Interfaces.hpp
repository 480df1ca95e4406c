// The records `Traversable1<Tag>` and `Bitraversable1<Tag2>` with their defaults, and the two
// ways instances combine effects (see Stitchwork/Semigroup/Traversable/Class.hpp).
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "Stitchwork/Functor/Bind/Class.hpp"
#include "platform/Folds/Bifoldable1.hpp"
#include "platform/Folds/Bitraversable.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Functors/Reverse.hpp"
#include "platform/Reflection/GenericRecords.hpp"
#include "platform/Hkt.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Stitchwork::Semigroup::Traversable::Class {

namespace detail {

using platform::alwaysFalse;
using platform::FromDefault;
using platform::isFromDefault;

template <class T>
using Apply = Functor::Bind::Class::Apply<T>;

// The Apply tag of a traversal: ApTag when given, else the tag of h's result type.
template <class ApTag, class H, class A>
using ApplyTag = platform::GivenOrTagOf<ApTag, platform::ResultOf<H, A>>;

inline constexpr auto identity = [](const auto& fa) { return fa; };

// c mapped over fa, with the `fmap` of the Apply record's Functor.
template <class T, class C, class FA>
auto mappedOver(C c, const FA& fa) {
  static_assert(Functor::Bind::Class::IsApply<T>, "a non-empty traversal needs an Apply record of its effects");
  return Apply<T>::Functor::fmap(std::move(c), fa);
}

// build mapped over left, joined with right() by `ap`, left's effects first. right() is not run
// when left's effect decides the combination alone (Nothing, Left): the rest of the container
// is not visited, as the platform's traversals stop.
template <class T, class Build, class FA, class Right>
auto joinedWith(Build build, const FA& left, Right right) {
  using A = platform::Arg<T, FA>;
  using B = platform::Arg<T, std::invoke_result_t<Right&>>;
  using R = platform::ResultOf<Build, A, B>;
  if (Functor::Bind::Class::decidesAlone<T>(left)) return platform::asDecided<T, R>(left);
  const auto curried = [build](const A& a) { return [build, a](const B& b) { return build(a, b); }; };
  return platform::Ap<T, R>(Apply<T>::ap(mappedOver<T>(curried, left), right()));
}

// The traversal of `shape` (an F of A) with its effects run from the last element to the first,
// each value kept in its place: the order of the Apply of Backwards over T. h is called on the
// elements in that order, and on none before one whose effect, joined with the later ones,
// decides the combination alone; the values are put back through F's traversal at Identity.
template <class T, class F, class H, class A>
auto traverse1FromBack(const H& h, const platform::Ap<F, A>& shape) {
  using B = platform::Arg<T, platform::ResultOf<H, A>>;
  const platform::NonEmpty<A> all = platform::Foldable1<F>::toNonEmpty(shape);
  std::vector<const A*> elements{&all.head};
  for (const A& x : all.tail) elements.push_back(&x);
  auto x = elements.rbegin();
  platform::Ap<T, platform::List<B>> later = mappedOver<T>([](const B& b) { return platform::List<B>{b}; }, h(**x));
  const auto prependEarlier = [](const platform::List<B>& bs, const B& b) { return platform::List<B>::cons(b, bs); };
  for (++x; x != elements.rend() && !Functor::Bind::Class::decidesAlone<T>(later); ++x) {
    later = joinedWith<T>(prependEarlier, later, [&h, x] { return h(**x); });
  }
  return mappedOver<T>([shape](const platform::List<B>& bs) { return platform::refilled<F>(shape, bs); }, later);
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Traversable1

template <class Tag>
struct Traversable1;

template <class Tag>
concept IsTraversable1 = requires { sizeof(Traversable1<Tag>); };

// `traverse1` and `sequence1` are each other's default; a record that defines neither does not
// compile. `traverse1` through `sequence1` maps h with the Traversable superclass's Functor.
template <class Self, class Tag>
struct Traversable1Defaults {
  static_assert(platform::IsFoldable1<Tag>, "a Traversable1 record needs the type's Foldable1 record");
  static_assert(platform::IsTraversable<Tag>, "a Traversable1 record needs the type's Traversable record");

  using Foldable1 = platform::Foldable1<Tag>;
  using Traversable = platform::Traversable<Tag>;

  template <class ApTag = void, class H, class TA>
    requires(!detail::isFromDefault<H>)
  static auto traverse1(H h, const TA& t) {
    return Self::template sequence1<ApTag>(Traversable::Functor::fmap(std::move(h), t));
  }

  template <class ApTag = void, class H, class TA>
    requires detail::isFromDefault<H>
  static auto traverse1(H, const TA&) {
    static_assert(detail::alwaysFalse<H>, "a Traversable1 record defines traverse1 or sequence1");
  }

  template <class ApTag = void, class TFA>
  static auto sequence1(const TFA& t) {
    return Self::template traverse1<ApTag>(detail::FromDefault{detail::identity}, t);
  }
};

// The record found from the container's type; the Apply tag from h's result unless given.
template <class ApTag = void, class H, class TA>
  requires IsTraversable1<platform::TagOf<TA>>
auto traverse1(H h, const TA& t) {
  return Traversable1<platform::TagOf<TA>>::template traverse1<ApTag>(std::move(h), t);
}

template <class ApTag = void, class TFA>
  requires IsTraversable1<platform::TagOf<TFA>>
auto sequence1(const TFA& t) {
  return Traversable1<platform::TagOf<TFA>>::template sequence1<ApTag>(t);
}

// ---------------------------------------------------------------------------------------------
// Bitraversable1

template <class Tag2>
struct Bitraversable1;

template <class Tag2>
concept IsBitraversable1 = requires { sizeof(Bitraversable1<Tag2>); };

// `bitraverse1` and `bisequence1` are each other's default; `bitraverse1` through
// `bisequence1` maps h and k with the `bimap` of the Bitraversable superclass's Bifunctor.
template <class Self, class Tag2>
struct Bitraversable1Defaults {
  static_assert(platform::IsBifoldable1<Tag2>, "a Bitraversable1 record needs the type's Bifoldable1 record");
  static_assert(platform::IsBitraversable<Tag2>, "a Bitraversable1 record needs the type's Bitraversable record");

  using Bifoldable1 = platform::Bifoldable1<Tag2>;
  using Bitraversable = platform::Bitraversable<Tag2>;

  template <class ApTag = void, class H, class K, class TAB>
    requires(!detail::isFromDefault<H>)
  static auto bitraverse1(H h, K k, const TAB& t) {
    return Self::template bisequence1<ApTag>(Bitraversable::Bifunctor::bimap(std::move(h), std::move(k), t));
  }

  template <class ApTag = void, class H, class K, class TAB>
    requires detail::isFromDefault<H>
  static auto bitraverse1(H, K, const TAB&) {
    static_assert(detail::alwaysFalse<H>, "a Bitraversable1 record defines bitraverse1 or bisequence1");
  }

  template <class ApTag = void, class TFAB>
  static auto bisequence1(const TFAB& t) {
    return Self::template bitraverse1<ApTag>(detail::FromDefault{detail::identity}, detail::identity, t);
  }
};

template <class ApTag = void, class H, class K, class TAB>
  requires IsBitraversable1<platform::Tag2Of<TAB>>
auto bitraverse1(H h, K k, const TAB& t) {
  return Bitraversable1<platform::Tag2Of<TAB>>::template bitraverse1<ApTag>(std::move(h), std::move(k), t);
}

template <class ApTag = void, class TFAB>
  requires IsBitraversable1<platform::Tag2Of<TFAB>>
auto bisequence1(const TFAB& t) {
  return Bitraversable1<platform::Tag2Of<TFAB>>::template bisequence1<ApTag>(t);
}

}  // namespace Stitchwork::Semigroup::Traversable::Class
