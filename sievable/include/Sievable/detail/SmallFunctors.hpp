// Filtering optional values, proxies, constants and Either (see Sievable.hpp).
#pragma once

#include <utility>

#include "Sievable/detail/Interfaces.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Either.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Proxy.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"
#include "platform/Unit.hpp"
#include "platform/Void.hpp"

namespace Sievable {

// Maybe: a kept element comes back as the input value itself, and `wither` of `Just x` is the
// effect g(x) itself.
template <>
struct Filterable<platform::Maybe_> : FilterableDefaults<Filterable<platform::Maybe_>, platform::Maybe_> {
  // The return type is g's own result type, so g must return a Maybe and that Maybe passes through
  // unchanged. With a g that keeps values above 2 and multiplies them by 10, Just 3 gives Just 30,
  // while Just 1 and Nothing both give Nothing.
  template <class G, class A>
  static platform::ResultOf<G, A> mapMaybe(G g, const platform::Maybe<A>& m) {
    if (!m) return platform::Nothing;
    return g(*m);
  }
  // Removes one layer: Just (Just 4) gives Just 4, while Just Nothing and Nothing both end as
  // Nothing and can't be told apart afterwards.
  template <class A>
  static platform::Maybe<A> catMaybes(const platform::Maybe<platform::Maybe<A>>& m) {
    if (!m) return platform::Nothing;
    return *m;
  }
  template <class P, class A>
  static platform::Maybe<A> filter(P p, const platform::Maybe<A>& m) {
    // The test of m has to stand first: the short circuit keeps p from being called, and m from
    // being dereferenced, when there is no value.
    if (m && p(*m)) return m;
    return platform::Nothing;
  }
};

template <>
struct Sievable<platform::Maybe_> : SievableDefaults<Sievable<platform::Maybe_>, platform::Maybe_> {
  template <class ApTag = void, class G, class A>
  static platform::ResultOf<G, A> wither(G g, const platform::Maybe<A>& m) {
    using Effect = platform::ResultOf<G, A>;
    using E = detail::EffectTag<ApTag, Effect>;
    // Without an element there is no g(x) to return, so Nothing is lifted into the effect with
    // `pure`. `Arg<E, Effect>` is the Maybe inside the effect and its value_type the new element
    // type, which makes this branch agree with the declared return type.
    if (!m) return platform::Applicative<E>::pure(platform::Maybe<typename platform::Arg<E, Effect>::value_type>());
    return g(*m);
  }
  template <class MTag = void, class G, class A>
  static platform::ResultOf<G, A> witherM(G g, const platform::Maybe<A>& m) {
    // The tag goes on as `wither`'s ApTag, so a caller who names the monad keeps that choice, and
    // void leaves it to be worked out from g's result type.
    return wither<MTag>(std::move(g), m);
  }
  template <class ApTag = void, class P, class A>
  static auto filterA(P p, const platform::Maybe<A>& m) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<P, A>>;
    if (!m) return platform::Applicative<E>::pure(platform::Maybe<A>());
    // The predicate's answer exists only inside the effect, so the choice between the whole input
    // and Nothing is made under `fmap`. m is captured by value because the effect may run after
    // this call has returned, when the reference could be dangling.
    return platform::Functor<E>::fmap([m](bool keep) { return keep ? m : platform::Maybe<A>(); }, p(*m));
  }
};

// A Maybe has at most one position, so the index carries no information and Unit, a type with a
// single value, is enough.
template <>
struct FilterableWithIndex<platform::Maybe_>
    : FilterableWithIndexDefaults<FilterableWithIndex<platform::Maybe_>, platform::Maybe_> {
  using Index = platform::Unit;

  // As in `mapMaybe`, k's own Maybe is the result, and k is called only when there is an element,
  // with `unit` as its index.
  template <class K, class A>
  static platform::ResultOf<K, platform::Unit, A> imapMaybe(K k, const platform::Maybe<A>& m) {
    if (!m) return platform::Nothing;
    return k(platform::unit, *m);
  }
  template <class P, class A>
  static platform::Maybe<A> ifilter(P p, const platform::Maybe<A>& m) {
    // The same short circuit as in `filter`: p is asked only about a value that is there.
    if (m && p(platform::unit, *m)) return m;
    return platform::Nothing;
  }
};

// Only the index type is given here, and it must be the same Unit that the filtering instance
// above uses. The methods come from the defaults.
template <>
struct SievableWithIndex<platform::Maybe_>
    : SievableWithIndexDefaults<SievableWithIndex<platform::Maybe_>, platform::Maybe_> {
  using Index = platform::Unit;
};

// Proxy: nothing to filter; the function is never called.
template <>
struct Filterable<platform::Proxy_> : FilterableDefaults<Filterable<platform::Proxy_>, platform::Proxy_> {
  // g is taken only for its type: `JustOf<G, A>` yields the element type of the result, so g must
  // still be callable on an A as far as types go.
  template <class G, class A>
  static platform::Proxy<detail::JustOf<G, A>> mapMaybe(G, platform::Proxy<A>) {
    return {};
  }
  template <class A>
  static platform::Proxy<A> catMaybes(platform::Proxy<platform::Maybe<A>>) {
    return {};
  }
  template <class P, class A>
  static platform::Proxy<A> filter(P, platform::Proxy<A>) {
    return {};
  }
};

template <>
struct Sievable<platform::Proxy_> : SievableDefaults<Sievable<platform::Proxy_>, platform::Proxy_> {
  // g's result type selects the effect E, but since g is never called the result is a bare `pure`,
  // with none of g's effects in it.
  template <class ApTag = void, class G, class A>
  static auto wither(G, platform::Proxy<A>) {
    using Effect = platform::ResultOf<G, A>;
    using E = detail::EffectTag<ApTag, Effect>;
    return platform::Applicative<E>::pure(platform::Proxy<typename platform::Arg<E, Effect>::value_type>());
  }
  template <class MTag = void, class G, class A>
  static auto witherM(G g, platform::Proxy<A> c) {
    return wither<MTag>(std::move(g), c);
  }
  // The predicate fixes only the effect here. The element type stays A, because filtering never
  // changes it.
  template <class ApTag = void, class P, class A>
  static auto filterA(P, platform::Proxy<A>) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<P, A>>;
    return platform::Applicative<E>::pure(platform::Proxy<A>());
  }
};

// Void has no values, which fits a container without positions: no index could ever be handed to a
// function. The function's type must still accept a Void for the result types below to be
// computed.
template <>
struct FilterableWithIndex<platform::Proxy_>
    : FilterableWithIndexDefaults<FilterableWithIndex<platform::Proxy_>, platform::Proxy_> {
  using Index = platform::Void;

  template <class K, class A>
  static platform::Proxy<detail::JustOf<K, platform::Void, A>> imapMaybe(K, platform::Proxy<A>) {
    return {};
  }
  template <class P, class A>
  static platform::Proxy<A> ifilter(P, platform::Proxy<A>) {
    return {};
  }
};

// The indexed effectful methods never look at the container: `catMaybes` mapped over `pure
// Proxy`.
template <>
struct SievableWithIndex<platform::Proxy_>
    : SievableWithIndexDefaults<SievableWithIndex<platform::Proxy_>, platform::Proxy_> {
  using Index = platform::Void;

  template <class ApTag = void, class K, class A>
  static auto iwither(K, platform::Proxy<A>) {
    using Effect = platform::ResultOf<K, platform::Void, A>;
    using E = detail::EffectTag<ApTag, Effect>;
    using B = typename platform::Arg<E, Effect>::value_type;
    // The mapping step ignores its argument and only changes the type, from Proxy of Maybe B to
    // Proxy of B. B is taken from k's result type.
    return platform::Functor<E>::fmap([](platform::Proxy<platform::Maybe<B>>) { return platform::Proxy<B>(); },
                                      platform::Applicative<E>::pure(platform::Proxy<platform::Maybe<B>>()));
  }
  template <class MTag = void, class K, class A>
  static auto iwitherM(K k, platform::Proxy<A> c) {
    return iwither<MTag>(std::move(k), c);
  }
  template <class ApTag = void, class P, class A>
  static auto ifilterA(P, platform::Proxy<A>) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<P, platform::Void, A>>;
    // The intermediate Proxy holds Maybe<A> and the final one A, so the predicate's bool never
    // shows up in the result type.
    return platform::Functor<E>::fmap([](platform::Proxy<platform::Maybe<A>>) { return platform::Proxy<A>(); },
                                      platform::Applicative<E>::pure(platform::Proxy<platform::Maybe<A>>()));
  }
};

// Const holds no element: the input comes back retyped, the function never called.
template <class C>
struct Filterable<platform::Const_<C>> : FilterableDefaults<Filterable<platform::Const_<C>>, platform::Const_<C>> {
  // Const<C, A> and Const<C, B> are different types even though they store the same C, so a new
  // value has to be built around a copy of `getConst`.
  template <class G, class A>
  static platform::Const<C, detail::JustOf<G, A>> mapMaybe(G, const platform::Const<C, A>& c) {
    return {c.getConst};
  }
  template <class A>
  static platform::Const<C, A> catMaybes(const platform::Const<C, platform::Maybe<A>>& c) {
    return {c.getConst};
  }
  // The element type stays A, so the input can be returned as it is, without the rebuilding that
  // `mapMaybe` needs.
  template <class P, class A>
  static platform::Const<C, A> filter(P, const platform::Const<C, A>& c) {
    return c;
  }
};

template <class C>
struct Sievable<platform::Const_<C>> : SievableDefaults<Sievable<platform::Const_<C>>, platform::Const_<C>> {
  template <class ApTag = void, class G, class A>
  static auto wither(G, const platform::Const<C, A>& c) {
    using Effect = platform::ResultOf<G, A>;
    using E = detail::EffectTag<ApTag, Effect>;
    // The stored C travels inside `pure` unchanged. It is never combined with anything, so C needs
    // no monoid here.
    return platform::Applicative<E>::pure(platform::Const<C, typename platform::Arg<E, Effect>::value_type>{c.getConst});
  }
  template <class MTag = void, class G, class A>
  static auto witherM(G g, const platform::Const<C, A>& c) {
    return wither<MTag>(std::move(g), c);
  }
  template <class ApTag = void, class P, class A>
  static auto filterA(P, const platform::Const<C, A>& c) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<P, A>>;
    return platform::Applicative<E>::pure(c);
  }
};

// Either e, over a monoid e. Intended: a dropped `Right` becomes `Left mempty`, since an Either
// has no empty `Right`; a `Left` comes back as it was, and the function is not called on it.
template <class L>
  requires platform::IsMonoid<L>
struct Filterable<platform::Either_<L>> : FilterableDefaults<Filterable<platform::Either_<L>>, platform::Either_<L>> {
  // The side must be tested before `fromRight` is read. A Left is built anew because Either<L, A>
  // and Either<L, B> are different types. With lists as L, Right 3 becomes Left [] when g gives
  // Nothing, while Left [7] stays Left [7].
  template <class G, class A>
  static auto mapMaybe(G g, const platform::Either<L, A>& e) {
    using B = detail::JustOf<G, A>;
    if (e.isLeft()) return platform::Either<L, B>::left(e.fromLeft());
    return fromMaybe(g(e.fromRight()));
  }
  template <class A>
  static platform::Either<L, A> catMaybes(const platform::Either<L, platform::Maybe<A>>& e) {
    if (e.isLeft()) return platform::Either<L, A>::left(e.fromLeft());
    return fromMaybe(e.fromRight());
  }
  template <class P, class A>
  static platform::Either<L, A> filter(P p, const platform::Either<L, A>& e) {
    // The order matters: a Left satisfies the first test, so p only ever sees a Right's value.
    // Both a Left and an accepted Right return the input itself.
    if (e.isLeft() || p(e.fromRight())) return e;
    return platform::Either<L, A>::left(platform::Monoid<L>::mempty());
  }

 private:
  // Shared last step of `mapMaybe` and `catMaybes`, and the place where their dropped elements
  // turn into Left `mempty`.
  template <class B>
  static platform::Either<L, B> fromMaybe(const platform::Maybe<B>& y) {
    if (y) return platform::Either<L, B>::right(*y);
    return platform::Either<L, B>::left(platform::Monoid<L>::mempty());
  }
};

// The monoid is required here as well, because `wither` also needs a `mempty` for a dropped Right.
template <class L>
  requires platform::IsMonoid<L>
struct Sievable<platform::Either_<L>> : SievableDefaults<Sievable<platform::Either_<L>>, platform::Either_<L>> {
  template <class ApTag = void, class G, class A>
  static auto wither(G g, const platform::Either<L, A>& e) {
    using Effect = platform::ResultOf<G, A>;
    using E = detail::EffectTag<ApTag, Effect>;
    using B = typename platform::Arg<E, Effect>::value_type;
    using Result = platform::Either<L, B>;
    // A Left has no element to run g on, so it is lifted with `pure` and adds no effect.
    if (e.isLeft()) return platform::Applicative<E>::pure(Result::left(e.fromLeft()));
    // Whether the element is kept is known only inside g's effect, so the Either is chosen under
    // `fmap`. The effect itself stays in the result even when its element is dropped.
    return platform::Functor<E>::fmap(
        [](const platform::Maybe<B>& y) { return y ? Result::right(*y) : Result::left(platform::Monoid<L>::mempty()); },
        g(e.fromRight()));
  }
};

}  // namespace Sievable
