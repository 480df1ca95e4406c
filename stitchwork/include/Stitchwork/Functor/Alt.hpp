// Stitchwork.Functor.Alt: the alternative interface without an empty element, `Alt<Tag>`.
//
// Superclass: `Functor<Tag>`. Slots, in order:
//
// | slot          | host | meaning                                                       |
// |---------------|------|---------------------------------------------------------------|
// | `alt`         | <!>  | the alternative of a and b; both deferred (`Lazy`)            |
// | `some<ApTag>` | some | one or more results of repeating v                            |
// | `many<ApTag>` | many | zero or more results of repeating v                           |
//
// `alt(a, b)` forces only what the type's choice needs, looking first where the type looks
// first (the left operand, but the right one for the monoid `Last` of optional values), so a
// right fold of `alt` over an endless collection stops at the first success. The free `alt`
// takes each operand as a value or as a `Lazy`. Call it qualified: platform has an `alt`.
//
// `some` and `many` take the Applicative record as the tag `ApTag` (default: the type's own; a
// type with no Applicative record, such as HashMap_<K>, needs the caller to name one).
// `AltDefaults` ties them as two deferred values: some = (x prepended) mapped over v, `apLazy`
// the deferred many; many = some `alt` pure []. The result is forced before it is returned; a
// knot that cannot finish (many of an always-succeeding Maybe) raises `NonTermination`
// ("<<loop>>"). The cells refer to each other only weakly, so an unfinished knot frees itself.
// A computation whose effects run later (a transformer's) reaches the next repetition after
// some/many returned: each such step ties a knot afresh, so the repetitions form a chain.
//
// Also: `optional<ApTag>(v)`, v's result as Just, or Nothing where `alt` falls back; `galt<Tag>`,
// `alt` through a type's generic representation (`Generic1`); `Magic<F, Run>` with
// `runMagic<ApTag>(m)`, a function of the shape of `some` and `many` held as a value (no record
// uses it).
//
// Records, in Alt/detail/ (one header a family, included at the end of this one): Maybe_,
// Either_<L> (a Left falls back; its value dropped), List_ and NonEmpty_ (concatenation, on
// demand), IO_ (every exception of building or running a is caught, and b runs; `some`/`many`
// run v in a loop), Identity_ (a itself; some and many the endless repetition), Proxy_, the
// monoids First_ and Last_ of optional values and the semigroups First_ and Last_ of one value
// (their own `<>`), Seq_ (concatenation), and Map_<K> and IntMap_ (the left-biased union),
// WrappedMonad_<M> over MonadPlus (`mplus`) and WrappedArrow_<A, B> over ArrowPlus (`<+>`)
// (PlainInstances.hpp); HashMap_<K> (the left-biased union; `some`/`many` need the caller's
// Applicative tag) (HashMapInstances.hpp); the generic representation types V1_, U1_,
// K1_<I, C> over a semigroup, Rec1_<F> and M1_<I, Meta, F> (F's own `alt`, `some` and `many`),
// Product1_<F, G> and Comp1_<F, G> (GenericInstances.hpp); the monad transformers and functor
// combinators (IdentityT_, ReaderT_, MaybeT_, ExceptT_, the StateT_s, WriterT_s and RWST_s,
// Backwards_, Reverse_, Lift_, Compose_, functor::Product_) (TransformerInstances.hpp).
#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "Stitchwork/Functor/detail/Magic.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Error.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"

namespace Stitchwork::Functor::Alt {

template <class Tag>
struct Alt;

template <class Tag>
concept IsAlt = requires { sizeof(Alt<Tag>); };

namespace detail {

template <class FA>
using Deferred = platform::Lazy<FA>;

// A value or a deferred value, as a `Lazy`.
template <class FA, class X>
Deferred<FA> deferred(X&& x) {
  return Deferred<FA>(std::forward<X>(x));
}

// The two deferred results of the `some`/`many` knot. Each cell reaches the other through the
// knot only weakly: nothing owns its own cell.
template <class FL>
struct Knot {
  std::optional<platform::Lazy<FL>> some;
  std::optional<platform::Lazy<FL>> many;
};

template <class FL>
std::shared_ptr<Knot<FL>> lockKnot(const std::weak_ptr<Knot<FL>>& weak) {
  auto knot = weak.lock();
  // Only a deferred operand kept past the call can come back here: the knot is gone and the
  // value can never be finished.
  if (!knot) throw platform::NonTermination();
  return knot;
}

template <class ApTag, class FA>
using KnotOf = Knot<platform::Ap<ApTag, platform::List<platform::ElementOf<FA>>>>;

template <class Self, class ApTag, class FA>
std::shared_ptr<KnotOf<ApTag, FA>> tieSomeMany(const FA& v);

// The `many` that `some`'s result goes on to: the knot's own cell while the knot is tied (so a
// repetition that cannot finish is caught), or, when a computation whose effects run later
// demands it after some/many has returned, the `many` of a knot tied afresh. A result thus
// holds the repetitions as a chain built one per demand, never as a cycle.
template <class Self, class ApTag, class FA>
auto nextMany(const std::weak_ptr<KnotOf<ApTag, FA>>& weak, const FA& v) {
  using FL = platform::Ap<ApTag, platform::List<platform::ElementOf<FA>>>;
  return platform::Lazy<FL>::defer([weak, v] {
    if (auto knot = weak.lock()) return knot->many->force();
    return tieSomeMany<Self, ApTag>(v)->many->force();
  });
}

// Ties some and many of v through Self's `alt` and ApTag's `apLazy`.
template <class Self, class ApTag, class FA>
std::shared_ptr<KnotOf<ApTag, FA>> tieSomeMany(const FA& v) {
  using A = platform::ElementOf<FA>;
  using FL = platform::Ap<ApTag, platform::List<A>>;
  using Applicative = platform::Applicative<ApTag>;
  const auto prepend = [](const A& x) {
    return [x](const platform::List<A>& xs) { return platform::List<A>::cons(x, xs); };
  };
  auto prepended = platform::Functor<typename Self::Tag>::fmap(prepend, v);
  auto knot = std::make_shared<Knot<FL>>();
  std::weak_ptr<Knot<FL>> weak = knot;
  knot->some = platform::Lazy<FL>::defer(
      [weak, v, prepended] { return Applicative::apLazy(prepended, nextMany<Self, ApTag>(weak, v)); });
  knot->many = platform::Lazy<FL>::defer([weak] {
    auto k = lockKnot(weak);
    return Self::alt(*k->some, platform::Lazy<FL>(Applicative::pure(platform::List<A>())));
  });
  return knot;
}

}  // namespace detail

template <class Self, class T>
struct AltDefaults {
  using Tag = T;
  using Functor = platform::Functor<T>;

  template <class ApTag = T, class FA>
  static auto some(const FA& v) {
    auto knot = detail::tieSomeMany<Self, ApTag>(v);
    return knot->some->force();
  }

  template <class ApTag = T, class FA>
  static auto many(const FA& v) {
    auto knot = detail::tieSomeMany<Self, ApTag>(v);
    return knot->many->force();
  }
};

// The record's operations; the tag comes from the operand's type unless given.
template <class Tag = void, class X, class Y>
auto alt(X&& a, Y&& b) {
  using FA = platform::Undeferred<std::remove_cvref_t<X>>;
  using T = platform::GivenOrTagOf<Tag, FA>;
  return Alt<T>::alt(detail::deferred<FA>(std::forward<X>(a)), detail::deferred<FA>(std::forward<Y>(b)));
}

template <class ApTag = void, class Tag = void, class FA>
auto some(const FA& v) {
  using T = platform::GivenOrTagOf<Tag, FA>;
  return Alt<T>::template some<std::conditional_t<std::is_void_v<ApTag>, T, ApTag>>(v);
}

template <class ApTag = void, class Tag = void, class FA>
auto many(const FA& v) {
  using T = platform::GivenOrTagOf<Tag, FA>;
  return Alt<T>::template many<std::conditional_t<std::is_void_v<ApTag>, T, ApTag>>(v);
}

// v's result as Just, `alt` pure Nothing.
template <class ApTag = void, class Tag = void, class FA>
auto optional(const FA& v) {
  using T = platform::GivenOrTagOf<Tag, FA>;
  using P = std::conditional_t<std::is_void_v<ApTag>, T, ApTag>;
  using A = platform::ElementOf<FA>;
  using FM = platform::Ap<T, platform::Maybe<A>>;
  FM justs = platform::Functor<T>::fmap([](const A& x) { return platform::Maybe<A>(x); }, v);
  return Alt<T>::alt(platform::Lazy<FM>(std::move(justs)), platform::Lazy<FM>(platform::Applicative<P>::pure(platform::Maybe<A>())));
}

// `alt` of a type through its generic representation's record.
template <class Tag, class X, class Y>
  requires platform::IsGeneric1<Tag>
auto galt(X&& a, Y&& b) {
  using FA = platform::Undeferred<std::remove_cvref_t<X>>;
  using G1 = platform::Generic1<Tag>;
  using Rep = typename G1::Rep1;
  using RA = decltype(G1::from1(std::declval<const FA&>()));
  const auto represented = [](platform::Lazy<FA> x) { return platform::Lazy<RA>::defer([x] { return G1::from1(x.force()); }); };
  return G1::to1(Alt<Rep>::alt(represented(detail::deferred<FA>(std::forward<X>(a))), represented(detail::deferred<FA>(std::forward<Y>(b)))));
}

}  // namespace Stitchwork::Functor::Alt

#include "Stitchwork/Functor/Alt/detail/PlainInstances.hpp"
#include "Stitchwork/Functor/Alt/detail/HashMapInstances.hpp"
#include "Stitchwork/Functor/Alt/detail/GenericInstances.hpp"
#include "Stitchwork/Functor/Alt/detail/TransformerInstances.hpp"
// The choice records of WrappedApplicative, which need the interface above.
#include "Stitchwork/Functor/detail/WrappedApplicativeAlt.hpp"
