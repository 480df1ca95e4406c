// Alt records of the platform's own types (see Stitchwork/Functor/Alt.hpp).
#pragma once

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "Stitchwork/Functor/Alt.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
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

}  // namespace Stitchwork::Functor::Alt
