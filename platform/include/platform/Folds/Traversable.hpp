// Mapping with effects: the interface record `Traversable<Tag>`.
//
// Superclasses: `Functor` (`Functor<Tag>`) and `Foldable` (`Foldable<Tag>`). Slots, in order:
// `traverse`, `sequenceA`, `mapM`, `sequence`.
//
// `traverse<ApTag>(f, t)` applies f to every element and combines the effects in the
// applicative named by ApTag, giving the structure of the results inside it; the tag may be
// left out, and is then the tag of f's result type (`traverse(f, xs)` with an f returning
// Maybe traverses in Maybe_). `sequenceA(t)` combines a structure of effects; `mapM` and
// `sequence` are the same two for monads. A record defines `traverse` or `sequenceA`;
// `TraversableDefaults` gives the rest.
//
// Order: f is applied to the elements from first to last, and the effects are combined in that
// order (for a list, right-nested with `liftA2`, ending in `pure` of the empty list, as the
// host does), so the first failing element decides a Maybe or Either traversal. After an effect
// that decides the combination alone (`decidesAlone` of the applicative: Nothing, Left), f is
// not called on the remaining elements, which the host never demands either. The list
// traversal combines in a loop over the elements, not by recursion.
//
// Records here: Maybe_, Either_<L>, Pair_<A>, List_, NonEmpty_, Const_<A>, Proxy_ and the
// one-field wrappers.
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"

namespace platform {

template <class Tag>
struct Traversable;

template <class Tag>
concept IsTraversable = requires { sizeof(Traversable<Tag>); };

template <class Self, class Tag>
struct TraversableDefaults {
  using Functor = platform::Functor<Tag>;
  using Foldable = platform::Foldable<Tag>;

  template <class ApTag = void, class F, class TA>
    requires(!isFromDefault<F>)
  static auto traverse(F f, const TA& t) {
    return Self::template sequenceA<ApTag>(Functor::fmap(std::move(f), t));
  }

  template <class ApTag = void, class F, class TA>
    requires isFromDefault<F>
  static auto traverse(F, const TA&) {
    static_assert(alwaysFalse<F>, "a Traversable record defines traverse or sequenceA");
  }

  template <class ApTag = void, class TFA>
  static auto sequenceA(const TFA& t) {
    const auto identity = [](const auto& fa) { return fa; };
    return Self::template traverse<ApTag>(FromDefault{identity}, t);
  }

  template <class ApTag = void, class F, class TA>
  static auto mapM(F f, const TA& t) {
    return Self::template traverse<ApTag>(std::move(f), t);
  }

  template <class ApTag = void, class TFA>
  static auto sequence(const TFA& t) {
    return Self::template sequenceA<ApTag>(t);
  }
};

template <class ApTag = void, class F, class TA>
  requires IsTraversable<TagOf<TA>>
auto traverse(F f, const TA& t) {
  return Traversable<TagOf<TA>>::template traverse<ApTag>(std::move(f), t);
}

template <class ApTag = void, class TFA>
  requires IsTraversable<TagOf<TFA>>
auto sequenceA(const TFA& t) {
  return Traversable<TagOf<TFA>>::template sequenceA<ApTag>(t);
}

template <class ApTag = void, class F, class TA>
  requires IsTraversable<TagOf<TA>>
auto mapM(F f, const TA& t) {
  return Traversable<TagOf<TA>>::template mapM<ApTag>(std::move(f), t);
}

template <class ApTag = void, class TFA>
  requires IsTraversable<TagOf<TFA>>
auto sequence(const TFA& t) {
  return Traversable<TagOf<TFA>>::template sequence<ApTag>(t);
}

template <>
struct Traversable<Maybe_> : TraversableDefaults<Traversable<Maybe_>, Maybe_> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const Maybe<A>& m) {
    using FB = ResultOf<F, A>;
    using T = GivenOrTagOf<ApTag, FB>;
    using B = Arg<T, FB>;
    if (!m) return Applicative<T>::pure(Maybe<B>());
    return platform::Functor<T>::fmap([](const B& b) { return Maybe<B>(b); }, f(*m));
  }
};

template <class L>
struct Traversable<Either_<L>> : TraversableDefaults<Traversable<Either_<L>>, Either_<L>> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const Either<L, A>& e) {
    using FB = ResultOf<F, A>;
    using T = GivenOrTagOf<ApTag, FB>;
    using B = Arg<T, FB>;
    if (e.isLeft()) return Applicative<T>::pure(Either<L, B>::left(e.fromLeft()));
    return platform::Functor<T>::fmap([](const B& b) { return Either<L, B>::right(b); }, f(e.fromRight()));
  }
};

template <class C>
struct Traversable<Pair_<C>> : TraversableDefaults<Traversable<Pair_<C>>, Pair_<C>> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const std::pair<C, A>& p) {
    using FB = ResultOf<F, A>;
    using T = GivenOrTagOf<ApTag, FB>;
    using B = Arg<T, FB>;
    return platform::Functor<T>::fmap([c = p.first](const B& b) { return std::pair<C, B>(c, b); }, f(p.second));
  }
};

namespace detail {

// The effects effectOf(x) of the elements in order, up to and with the first that decides the
// combination in T alone (`decidesAlone`): the rest cannot change the result, so effectOf is
// not called for them.
template <class T, class FB, class Elements, class EffectOf>
std::vector<FB> effectsUntilDecided(const Elements& xs, EffectOf&& effectOf) {
  std::vector<FB> effects;
  for (const auto& x : xs) {
    effects.push_back(effectOf(x));
    if (platform::decidesAlone<T>(effects.back())) break;
  }
  return effects;
}

// The effects of a traversal, made in order, combined right-nested with `liftA2` from `pure` of
// the empty list into one effect of the list of their results.
template <class T, class FB>
Ap<T, List<Arg<T, FB>>> combineEffects(const std::vector<FB>& effects) {
  using B = Arg<T, FB>;
  const auto prepend = [](const B& b, const List<B>& bs) { return List<B>::cons(b, bs); };
  Ap<T, List<B>> result = Applicative<T>::pure(List<B>());
  for (auto effect = effects.rbegin(); effect != effects.rend(); ++effect) {
    result = Applicative<T>::liftA2(prepend, *effect, result);
  }
  return result;
}

}  // namespace detail

template <>
struct Traversable<List_> : TraversableDefaults<Traversable<List_>, List_> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const List<A>& xs) {
    using FB = ResultOf<F, A>;
    using T = GivenOrTagOf<ApTag, FB>;
    return detail::combineEffects<T>(detail::effectsUntilDecided<T, FB>(xs, f));
  }
};

template <>
struct Traversable<NonEmpty_> : TraversableDefaults<Traversable<NonEmpty_>, NonEmpty_> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const NonEmpty<A>& xs) {
    using FB = ResultOf<F, A>;
    using T = GivenOrTagOf<ApTag, FB>;
    using B = Arg<T, FB>;
    auto head = f(xs.head);
    const auto build = [](const B& b, const List<B>& bs) { return NonEmpty<B>{b, bs}; };
    if (platform::decidesAlone<T>(head)) return Applicative<T>::liftA2(build, head, Applicative<T>::pure(List<B>()));
    return Applicative<T>::liftA2(build, head, Traversable<List_>::traverse<T>(std::move(f), xs.tail));
  }
};

template <class C>
struct Traversable<Const_<C>> : TraversableDefaults<Traversable<Const_<C>>, Const_<C>> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F, const Const<C, A>& c) {
    using FB = ResultOf<F, A>;
    using T = GivenOrTagOf<ApTag, FB>;
    return Applicative<T>::pure(Const<C, Arg<T, FB>>{c.getConst});
  }
};

template <>
struct Traversable<Proxy_> : TraversableDefaults<Traversable<Proxy_>, Proxy_> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F, Proxy<A>) {
    using FB = ResultOf<F, A>;
    using T = GivenOrTagOf<ApTag, FB>;
    return Applicative<T>::pure(Proxy<Arg<T, FB>>{});
  }
};

template <WrapperTag Tag>
struct Traversable<Tag> : TraversableDefaults<Traversable<Tag>, Tag> {
  template <class ApTag = void, class F, class W>
  static auto traverse(F f, const W& w) {
    using FB = ResultOf<F, ElementOf<W>>;
    using T = GivenOrTagOf<ApTag, FB>;
    return platform::Functor<T>::fmap([](const auto& b) { return wrap<Tag>(b); }, f(unwrap(w)));
  }
};

}  // namespace platform
