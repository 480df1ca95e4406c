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
// Records here: Maybe_, Either_<L> (a Left falls back; its value dropped), List_ and NonEmpty_
// (concatenation, on demand), IO_ (every exception of building or running a is caught, and b
// runs; `some`/`many` run v in a loop), Identity_ (a itself; some and many the endless
// repetition), Proxy_, the monoids First_ and Last_ of optional values and the semigroups
// First_ and Last_ of one value (their own `<>`), Seq_ (concatenation), and Map_<K>, IntMap_
// and HashMap_<K> (the left-biased union; `some`/`many` need the caller's Applicative tag), and
// WrappedMonad_<M> over MonadPlus (`mplus`), WrappedArrow_<A, B> over ArrowPlus (`<+>`), and
// the generic representation types V1_, U1_, K1_<I, C> over a semigroup, Rec1_<F> and
// M1_<I, Meta, F> (F's own `alt`, `some` and `many`), Product1_<F, G> and Comp1_<F, G>.
// The monad transformers and functor combinators (IdentityT_, ReaderT_, MaybeT_, ExceptT_, the
// StateT_s, WriterT_s and RWST_s, Backwards_, Reverse_, Lift_, Compose_, functor::Product_)
// have theirs in Alt/detail/TransformerInstances.hpp, included at the end.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Stitchwork/Functor/detail/Magic.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Reflection/GenericRecords.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/IO.hpp"
#include "platform/Identity.hpp"
#include "platform/Containers/IntMap.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/Map.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/MonadPlus.hpp"
#include "platform/Monoids/FirstLast.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Proxy.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Containers/Seq.hpp"
#include "platform/Functors/WrappedArrow.hpp"
#include "platform/Functors/WrappedMonad.hpp"
#include "platform/Monoids/Wrappers.hpp"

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

template <>
struct Alt<platform::Maybe_> : AltDefaults<Alt<platform::Maybe_>, platform::Maybe_> {
  template <class A>
  static platform::Maybe<A> alt(const platform::Lazy<platform::Maybe<A>>& a, const platform::Lazy<platform::Maybe<A>>& b) {
    const auto& x = a.force();
    return x ? x : b.force();
  }
};

template <class L>
struct Alt<platform::Either_<L>> : AltDefaults<Alt<platform::Either_<L>>, platform::Either_<L>> {
  template <class A>
  static platform::Either<L, A> alt(const platform::Lazy<platform::Either<L, A>>& a,
                                    const platform::Lazy<platform::Either<L, A>>& b) {
    const auto& x = a.force();
    return x.isLeft() ? b.force() : x;
  }
};

template <>
struct Alt<platform::List_> : AltDefaults<Alt<platform::List_>, platform::List_> {
  template <class A>
  static platform::List<A> alt(const platform::Lazy<platform::List<A>>& a, const platform::Lazy<platform::List<A>>& b) {
    return platform::append(a.force(), b);
  }
};

// The left operand's head; its tail, then the right operand, taken apart only when reached.
template <>
struct Alt<platform::NonEmpty_> : AltDefaults<Alt<platform::NonEmpty_>, platform::NonEmpty_> {
  template <class A>
  static platform::NonEmpty<A> alt(const platform::Lazy<platform::NonEmpty<A>>& a,
                                   const platform::Lazy<platform::NonEmpty<A>>& b) {
    const auto& x = a.force();
    auto rest = platform::Lazy<platform::List<A>>::defer([b] { return platform::toList(b.force()); });
    return {x.head, platform::append(x.tail, std::move(rest))};
  }
};

// Every exception of building or running a is dropped and b runs; the unwinding of a
// cancelled thread passes through (`catchAny`).
template <>
struct Alt<platform::IO_> : AltDefaults<Alt<platform::IO_>, platform::IO_> {
  template <class A>
  static platform::IO<A> alt(const platform::Lazy<platform::IO<A>>& a, const platform::Lazy<platform::IO<A>>& b) {
    return platform::catchAny(a, [b](const std::exception_ptr&) { return b.force(); });
  }

  // v run until a run fails, in a loop; the results of the runs before it, in order. The
  // Applicative record is not used.
  template <class ApTag = platform::IO_, class A>
  static platform::IO<platform::List<A>> many(const platform::IO<A>& v) {
    return platform::io([v] { return runWhileSucceeding(v, std::vector<A>()); });
  }

  // The first run's failure passes through; then as `many`.
  template <class ApTag = platform::IO_, class A>
  static platform::IO<platform::List<A>> some(const platform::IO<A>& v) {
    return platform::io([v] {
      std::vector<A> results;
      results.push_back(v.run());
      return runWhileSucceeding(v, std::move(results));
    });
  }

 private:
  template <class A>
  static platform::List<A> runWhileSucceeding(const platform::IO<A>& v, std::vector<A> results) {
    for (;;) {
      try {
        results.push_back(v.run());
      } catch (...) {
        if (platform::isForeignException()) throw;
        break;
      }
    }
    platform::List<A> list;
    for (auto it = results.rbegin(); it != results.rend(); ++it) list = platform::List<A>::cons(std::move(*it), list);
    return list;
  }
};

// Identity: the left operand; some and many repeat its value without end.
template <>
struct Alt<platform::Identity_> {
  using Functor = platform::Functor<platform::Identity_>;
  template <class A>
  static platform::Identity<A> alt(const platform::Lazy<platform::Identity<A>>& a, const platform::Lazy<platform::Identity<A>>&) {
    return a.force();
  }
  template <class ApTag = platform::Identity_, class A>
  static platform::Identity<platform::List<A>> some(const platform::Identity<A>& v) {
    return {platform::repeat(v.runIdentity)};
  }
  template <class ApTag = platform::Identity_, class A>
  static platform::Identity<platform::List<A>> many(const platform::Identity<A>& v) {
    return {platform::repeat(v.runIdentity)};
  }
};

template <>
struct Alt<platform::Proxy_> {
  using Functor = platform::Functor<platform::Proxy_>;
  template <class A>
  static platform::Proxy<A> alt(const platform::Lazy<platform::Proxy<A>>&, const platform::Lazy<platform::Proxy<A>>&) {
    return {};
  }
  template <class ApTag = platform::Proxy_, class A>
  static platform::Proxy<platform::List<A>> some(platform::Proxy<A>) {
    return {};
  }
  template <class ApTag = platform::Proxy_, class A>
  static platform::Proxy<platform::List<A>> many(platform::Proxy<A>) {
    return {};
  }
};

// The monoid First of optional values: a unless it holds Nothing.
template <>
struct Alt<platform::monoid::First_> : AltDefaults<Alt<platform::monoid::First_>, platform::monoid::First_> {
  template <class A>
  static platform::monoid::First<A> alt(const platform::Lazy<platform::monoid::First<A>>& a,
                                        const platform::Lazy<platform::monoid::First<A>>& b) {
    const auto& x = a.force();
    return x.getFirst ? x : b.force();
  }
};

// The monoid Last of optional values: b unless it holds Nothing; b is looked at first.
template <>
struct Alt<platform::monoid::Last_> : AltDefaults<Alt<platform::monoid::Last_>, platform::monoid::Last_> {
  template <class A>
  static platform::monoid::Last<A> alt(const platform::Lazy<platform::monoid::Last<A>>& a,
                                       const platform::Lazy<platform::monoid::Last<A>>& b) {
    const auto& y = b.force();
    return y.getLast ? y : a.force();
  }
};

// The semigroup First of one value: a; some and many repeat its value without end.
template <>
struct Alt<platform::First_> {
  using Functor = platform::Functor<platform::First_>;
  template <class A>
  static platform::First<A> alt(const platform::Lazy<platform::First<A>>& a, const platform::Lazy<platform::First<A>>&) {
    return a.force();
  }
  template <class ApTag = platform::First_, class A>
  static platform::First<platform::List<A>> some(const platform::First<A>& v) {
    return {platform::repeat(v.getFirst)};
  }
  template <class ApTag = platform::First_, class A>
  static platform::First<platform::List<A>> many(const platform::First<A>& v) {
    return {platform::repeat(v.getFirst)};
  }
};

// The semigroup Last of one value: b, a never looked at.
template <>
struct Alt<platform::Last_> : AltDefaults<Alt<platform::Last_>, platform::Last_> {
  template <class A>
  static platform::Last<A> alt(const platform::Lazy<platform::Last<A>>&, const platform::Lazy<platform::Last<A>>& b) {
    return b.force();
  }
};

template <>
struct Alt<platform::Seq_> : AltDefaults<Alt<platform::Seq_>, platform::Seq_> {
  template <class A>
  static platform::Seq<A> alt(const platform::Lazy<platform::Seq<A>>& a, const platform::Lazy<platform::Seq<A>>& b) {
    return platform::seq::append(a.force(), b.force());
  }
};

// Ordered and integer maps: the left-biased union.
template <class K>
struct Alt<platform::Map_<K>> : AltDefaults<Alt<platform::Map_<K>>, platform::Map_<K>> {
  template <class A>
  static platform::Map<K, A> alt(const platform::Lazy<platform::Map<K, A>>& a, const platform::Lazy<platform::Map<K, A>>& b) {
    return platform::ordmap::union_(a.force(), b.force());
  }
};

template <>
struct Alt<platform::IntMap_> : AltDefaults<Alt<platform::IntMap_>, platform::IntMap_> {
  template <class A>
  static platform::IntMap<A> alt(const platform::Lazy<platform::IntMap<A>>& a, const platform::Lazy<platform::IntMap<A>>& b) {
    return platform::intmap::union_(a.force(), b.force());
  }
};

// WrappedMonad m over MonadPlus m: `mplus` of the two computations.
template <class M>
  requires platform::IsMonadPlus<M>
struct Alt<platform::WrappedMonad_<M>> : AltDefaults<Alt<platform::WrappedMonad_<M>>, platform::WrappedMonad_<M>> {
  template <class A>
  static platform::WrappedMonad<M, A> alt(const platform::Lazy<platform::WrappedMonad<M, A>>& a,
                                          const platform::Lazy<platform::WrappedMonad<M, A>>& b) {
    using Inner = platform::Ap<M, A>;
    return {platform::MonadPlus<M>::mplus(a.force().unwrapMonad, platform::Lazy<Inner>::defer([b] { return b.force().unwrapMonad; }))};
  }
};

// WrappedArrow a b over ArrowPlus a: `<+>` of the two arrows.
template <class Tag, class B>
  requires platform::IsArrowPlus<Tag>
struct Alt<platform::WrappedArrow_<Tag, B>> : AltDefaults<Alt<platform::WrappedArrow_<Tag, B>>, platform::WrappedArrow_<Tag, B>> {
  template <class C>
  static platform::WrappedArrow<Tag, B, C> alt(const platform::Lazy<platform::WrappedArrow<Tag, B, C>>& a,
                                               const platform::Lazy<platform::WrappedArrow<Tag, B, C>>& b) {
    return {platform::ArrowPlus<Tag>::plus(a.force().unwrapArrow, b.force().unwrapArrow)};
  }
};

// Hash trie maps: the left-biased union. `some` and `many` need the caller's Applicative tag.
template <class K>
struct Alt<Daru::VovoRuz::Ezurezez::HashMap_<K>> : AltDefaults<Alt<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  template <class A>
  static Daru::VovoRuz::Ezurezez::HashMap<K, A> alt(const platform::Lazy<Daru::VovoRuz::Ezurezez::HashMap<K, A>>& a,
                                                    const platform::Lazy<Daru::VovoRuz::Ezurezez::HashMap<K, A>>& b) {
    return Daru::VovoRuz::Ezurezez::union_(a.force(), b.force());
  }
};

// ---------------------------------------------------------------------------------------------
// Generic representation types

namespace detail {

// The ApTag a wrapper hands its wrapped functor F: F itself for the wrapper's own tag.
template <class ApTag, class Wrapper, class F>
using InnerApTag = std::conditional_t<std::is_same_v<ApTag, Wrapper>, F, ApTag>;

// Rec1 f and M1 i c f: f's `alt` on the fields, each taken out of its deferred wrapper only when
// f's `alt` demands it; f's own `some` and `many` under the wrapper.
template <class Tag, class F>
struct DelegatingAlt {
  using Functor = platform::Functor<Tag>;

  template <class W>
  static W alt(const platform::Lazy<W>& a, const platform::Lazy<W>& b) {
    using Inner = std::decay_t<decltype(field(a.force()))>;
    const auto unwrapped = [](const platform::Lazy<W>& w) { return platform::Lazy<Inner>::defer([w] { return field(w.force()); }); };
    return W{Alt<F>::alt(unwrapped(a), unwrapped(b))};
  }
  template <class ApTag = Tag, class W>
  static auto some(const W& v) {
    auto inner = Alt<F>::template some<InnerApTag<ApTag, Tag, F>>(field(v));
    return platform::Ap<Tag, platform::Arg<F, decltype(inner)>>{std::move(inner)};
  }
  template <class ApTag = Tag, class W>
  static auto many(const W& v) {
    auto inner = Alt<F>::template many<InnerApTag<ApTag, Tag, F>>(field(v));
    return platform::Ap<Tag, platform::Arg<F, decltype(inner)>>{std::move(inner)};
  }

 private:
  template <class G, class P>
  static const auto& field(const platform::Rec1<G, P>& x) {
    return x.unRec1;
  }
  template <class I, class Meta, class G, class P>
  static const auto& field(const platform::M1<I, Meta, G, P>& x) {
    return x.unM1;
  }
};

}  // namespace detail

// V1 has no values: its alternative and repetitions are unreachable.
template <>
struct Alt<platform::V1_> {
  using Functor = platform::Functor<platform::V1_>;
  template <class A>
  static platform::V1<A> alt(const platform::Lazy<platform::V1<A>>& a, const platform::Lazy<platform::V1<A>>&) {
    return platform::absurd<platform::V1<A>>(a.force());
  }
  template <class ApTag = platform::V1_, class A>
  static platform::V1<platform::List<A>> some(const platform::V1<A>& v) {
    return platform::absurd<platform::V1<platform::List<A>>>(v);
  }
  template <class ApTag = platform::V1_, class A>
  static platform::V1<platform::List<A>> many(const platform::V1<A>& v) {
    return platform::absurd<platform::V1<platform::List<A>>>(v);
  }
};

template <>
struct Alt<platform::U1_> {
  using Functor = platform::Functor<platform::U1_>;
  template <class A>
  static platform::U1<A> alt(const platform::Lazy<platform::U1<A>>&, const platform::Lazy<platform::U1<A>>&) {
    return {};
  }
  template <class ApTag = platform::U1_, class A>
  static platform::U1<platform::List<A>> some(const platform::U1<A>&) {
    return {};
  }
  template <class ApTag = platform::U1_, class A>
  static platform::U1<platform::List<A>> many(const platform::U1<A>&) {
    return {};
  }
};

// K1 over a semigroup c: the constants combined, the left one first.
template <class I, class C>
  requires platform::IsSemigroup<C>
struct Alt<platform::K1_<I, C>> : AltDefaults<Alt<platform::K1_<I, C>>, platform::K1_<I, C>> {
  template <class A>
  static platform::K1<I, C, A> alt(const platform::Lazy<platform::K1<I, C, A>>& a, const platform::Lazy<platform::K1<I, C, A>>& b) {
    return {platform::Semigroup<C>::append(a.force().unK1, b.force().unK1)};
  }
};

template <class F>
  requires IsAlt<F>
struct Alt<platform::Rec1_<F>> : detail::DelegatingAlt<platform::Rec1_<F>, F> {};

template <class I, class Meta, class F>
  requires IsAlt<F>
struct Alt<platform::M1_<I, Meta, F>> : detail::DelegatingAlt<platform::M1_<I, Meta, F>, F> {};

// f :*: g: both operands evaluated, the left first; each side's `alt`.
template <class F, class G>
  requires IsAlt<F> && IsAlt<G>
struct Alt<platform::Product1_<F, G>> : AltDefaults<Alt<platform::Product1_<F, G>>, platform::Product1_<F, G>> {
  template <class A>
  static platform::Product1<F, G, A> alt(const platform::Lazy<platform::Product1<F, G, A>>& a,
                                         const platform::Lazy<platform::Product1<F, G, A>>& b) {
    const auto& x = a.force();
    const auto& y = b.force();
    return {Alt<F>::alt(platform::Lazy<platform::Ap<F, A>>(x.left), platform::Lazy<platform::Ap<F, A>>(y.left)),
            Alt<G>::alt(platform::Lazy<platform::Ap<G, A>>(x.right), platform::Lazy<platform::Ap<G, A>>(y.right))};
  }
};

// f :.: g: f's `alt` on the composed values; g is not involved.
template <class F, class G>
  requires IsAlt<F> && platform::IsFunctor<G>
struct Alt<platform::Comp1_<F, G>> : AltDefaults<Alt<platform::Comp1_<F, G>>, platform::Comp1_<F, G>> {
  template <class A>
  static platform::Comp1<F, G, A> alt(const platform::Lazy<platform::Comp1<F, G, A>>& a, const platform::Lazy<platform::Comp1<F, G, A>>& b) {
    using Inner = platform::Ap<F, platform::Ap<G, A>>;
    return {Alt<F>::alt(platform::Lazy<Inner>::defer([a] { return a.force().unComp1; }),
                        platform::Lazy<Inner>::defer([b] { return b.force().unComp1; }))};
  }
};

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

#include "Stitchwork/Functor/Alt/detail/TransformerInstances.hpp"
// The choice records of WrappedApplicative, which need the interface above.
#include "Stitchwork/Functor/detail/WrappedApplicativeAlt.hpp"
