// Stitchwork.Functor.Extend: functors whose every position can see the rest of the value from
// there (a comonad without `extract`).
//
// `Extend<Tag>` (superclass `Functor<Tag>`), slots in order:
//
// | slot         | host       | meaning                                                     |
// |--------------|------------|-------------------------------------------------------------|
// | `duplicated` | duplicated | the value's shape, each position holding the part seen from it |
// | `extended`   | extended   | `extended(k, w)`: k applied at every position to that part   |
//
// A record derives from `ExtendDefaults<Self, Tag>` and defines at least one of the two: the
// default `duplicated` is `extended` of the identity, the default `extended(k, w)` maps k over
// `duplicated(w)` with the superclass fmap; a record that defines neither does not compile.
// `duplicated(w)` and `extended(k, w)` take the tag from the value's type unless it is given
// first (a traced value names its W's tag: `extended<TracedT_<M, W>>(k, t)`). `gduplicated` and
// `gextended` take a type's tag first and go through its generic representation (`Generic1`).
//
// Records here: lists (the non-empty suffixes, longest first, each the argument's own tail,
// built one per demand), NonEmpty_, Seq_, Tree_ (every label the subtree rooted there), Maybe_,
// Either_<L> (a Left kept), Pair_<E> (the first component kept), Function_<M> over a semigroup
// (the outer argument on the left of `<>`), the one-field wrappers (Identity_, Tagged_<S>, Sum_,
// Product_, Dual_, First_, Last_, Min_, Max_, Solo_), Proxy_, the generic representation types
// (Par1_, K1_ (kept), U1_, V1_, M1_ and Rec1_ through the wrapped record, Sum1_ by side),
// IdentityT_<W> and the monoid Alt_<F> through the wrapped record, the functor Sum_<F, G> by
// side, and the comonad transformers EnvT_<E, W>, StoreT_<S, W> and TracedT_<M, W> over an
// Extend W (Stitchwork/Functor/Extend/detail/ComonadTransInstances.hpp). MaybeApply's and
// Static's records sit beside those types.
#pragma once

#include <functional>
#include <utility>

#include "platform/Monoids/Alt.hpp"
#include "platform/Either.hpp"
#include "platform/Functors/Function.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Functors/Sum.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Reflection/GenericRecords.hpp"
#include "platform/Hkt.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Proxy.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Containers/Seq.hpp"
#include "platform/SharedFunction.hpp"
#include "platform/Containers/Tree.hpp"
#include "platform/Tuple.hpp"
#include "platform/Monoids/Wrappers.hpp"
#include "Control/Cofocus.hpp"
#include "Stitchwork/Functor/Bind/detail/Interfaces.hpp"

namespace Stitchwork::Functor::Extend {

namespace detail {

using platform::alwaysFalse;
using platform::FromDefault;
using platform::isFromDefault;

inline constexpr auto identity = [](const auto& x) { return x; };

}  // namespace detail

template <class Tag>
struct Extend;

template <class Tag>
concept IsExtend = requires { sizeof(Extend<Tag>); };

template <class Self, class Tag>
struct ExtendDefaults {
  using Functor = platform::Functor<Tag>;

  template <class WA>
  static auto duplicated(const WA& w) {
    return Self::extended(detail::FromDefault{detail::identity}, w);
  }

  template <class K, class WA>
    requires detail::isFromDefault<K>
  static auto extended(K, const WA&) {
    static_assert(detail::alwaysFalse<K>, "an Extend record defines duplicated or extended");
  }

  template <class K, class WA>
    requires(!detail::isFromDefault<K>)
  static auto extended(K k, const WA& w) {
    return Functor::fmap(std::move(k), Self::duplicated(w));
  }
};

template <class Tag = void, class WA>
auto duplicated(const WA& w) {
  return Extend<platform::GivenOrTagOf<Tag, WA>>::duplicated(w);
}

template <class Tag = void, class K, class WA>
auto extended(K k, const WA& w) {
  return Extend<platform::GivenOrTagOf<Tag, WA>>::extended(std::move(k), w);
}

// The methods of a type taken over from its generic representation's record: the value goes
// through `from1`, the representation's method, and `to1` (for `gduplicated` at both layers).
template <class Tag, class WA>
  requires platform::IsGeneric1<Tag>
auto gduplicated(const WA& x) {
  using G1 = platform::Generic1<Tag>;
  using Rep = typename G1::Rep1;
  const auto back = [](const auto& r) { return G1::to1(r); };
  return G1::to1(platform::Functor<Rep>::fmap(back, Extend<Rep>::duplicated(G1::from1(x))));
}

template <class Tag, class K, class WA>
  requires platform::IsGeneric1<Tag>
auto gextended(K k, const WA& x) {
  using G1 = platform::Generic1<Tag>;
  using Rep = typename G1::Rep1;
  return G1::to1(Extend<Rep>::extended([k = std::move(k)](const auto& r) { return k(G1::to1(r)); }, G1::from1(x)));
}

// ---------------------------------------------------------------------------------------------
// Containers whose positions see the rest

namespace detail {

// k at each non-empty suffix of xs, longest first; each suffix is xs's own tail, and the next
// result is made when the cell is demanded, so an endless list works.
template <class K, class A>
platform::List<platform::ResultOf<K, platform::List<A>>> suffixesExtended(const K& k, const platform::List<A>& xs) {
  using B = platform::ResultOf<K, platform::List<A>>;
  if (xs.null()) return platform::List<B>();
  return platform::List<B>::cons(k(xs), platform::Lazy<platform::List<B>>::defer([k, rest = xs.lazyTail()] {
                                   return suffixesExtended(k, rest.force());
                                 }));
}

}  // namespace detail

template <>
struct Extend<platform::List_> : ExtendDefaults<Extend<platform::List_>, platform::List_> {
  template <class A>
  static platform::List<platform::List<A>> duplicated(const platform::List<A>& xs) {
    return detail::suffixesExtended(detail::identity, xs);
  }
  template <class K, class A>
  static platform::List<platform::ResultOf<K, platform::List<A>>> extended(K k, const platform::List<A>& xs) {
    return detail::suffixesExtended(k, xs);
  }
};

// The i-th result is k of the suffix starting at the i-th element (the comonad's extension).
template <>
struct Extend<platform::NonEmpty_> : ExtendDefaults<Extend<platform::NonEmpty_>, platform::NonEmpty_> {
  template <class K, class A>
  static platform::NonEmpty<platform::ResultOf<K, platform::NonEmpty<A>>> extended(K k, const platform::NonEmpty<A>& xs) {
    return Control::Cofocus::Comonad<platform::NonEmpty_>::extend(std::move(k), xs);
  }
};

// The non-empty suffixes: the first `length` of the sequence's tails.
template <>
struct Extend<platform::Seq_> : ExtendDefaults<Extend<platform::Seq_>, platform::Seq_> {
  template <class A>
  static platform::Seq<platform::Seq<A>> duplicated(const platform::Seq<A>& xs) {
    return platform::seq::take(xs.length(), platform::seq::tails(xs));
  }
};

// Every label becomes the subtree rooted there, in one pass that keeps a deep tree off the
// stack (the comonad's extension).
template <>
struct Extend<platform::Tree_> : ExtendDefaults<Extend<platform::Tree_>, platform::Tree_> {
  template <class K, class A>
  static platform::Tree<platform::ResultOf<K, platform::Tree<A>>> extended(K k, const platform::Tree<A>& t) {
    return Control::Cofocus::Comonad<platform::Tree_>::extend(std::move(k), t);
  }
};

template <>
struct Extend<platform::Maybe_> : ExtendDefaults<Extend<platform::Maybe_>, platform::Maybe_> {
  template <class K, class A>
  static platform::Maybe<platform::ResultOf<K, platform::Maybe<A>>> extended(K k, const platform::Maybe<A>& m) {
    if (!m) return platform::Nothing;
    return k(m);
  }
};

// A Left is kept and k not called.
template <class L>
struct Extend<platform::Either_<L>> : ExtendDefaults<Extend<platform::Either_<L>>, platform::Either_<L>> {
  template <class K, class A>
  static platform::Either<L, platform::ResultOf<K, platform::Either<L, A>>> extended(K k, const platform::Either<L, A>& e) {
    if (e.isLeft()) return platform::Left(e.fromLeft());
    return platform::Right(k(e));
  }
};

template <class E>
struct Extend<platform::Pair_<E>> : ExtendDefaults<Extend<platform::Pair_<E>>, platform::Pair_<E>> {
  template <class K, class A>
  static std::pair<E, platform::ResultOf<K, std::pair<E, A>>> extended(K k, const std::pair<E, A>& p) {
    return {p.first, k(p)};
  }
};

// Functions from a semigroup M: the part seen from m1 reads w at m1 <> m2, m1 on the left. The
// functions built hold the ones they read shared, so chained extensions stay cheap to copy.
template <class M>
  requires platform::IsSemigroup<M>
struct Extend<platform::Function_<M>> : ExtendDefaults<Extend<platform::Function_<M>>, platform::Function_<M>> {
  template <class A>
  static std::function<std::function<A(M)>(M)> duplicated(const std::function<A(M)>& w) {
    return platform::shareFunction([w](const M& m1) { return shiftedBy(w, m1); });
  }
  template <class K, class A>
  static std::function<platform::ResultOf<K, std::function<A(M)>>(M)> extended(K k, const std::function<A(M)>& w) {
    return platform::shareFunction([k = std::move(k), w](const M& m1) { return k(shiftedBy(w, m1)); });
  }

 private:
  template <class A>
  static std::function<A(M)> shiftedBy(const std::function<A(M)>& w, const M& m1) {
    return platform::shareFunction([w, m1](const M& m2) { return w(platform::Semigroup<M>::append(m1, m2)); });
  }
};

// ---------------------------------------------------------------------------------------------
// One-value wrappers and values without elements

// Identity, Tagged, the monoid and semigroup wrappers: the value wrapped once more.
template <platform::WrapperTag Tag>
struct Extend<Tag> : ExtendDefaults<Extend<Tag>, Tag> {
  template <class K, class WA>
  static auto extended(K k, const WA& w) {
    return platform::wrap<Tag>(k(w));
  }
};

template <>
struct Extend<platform::Proxy_> : ExtendDefaults<Extend<platform::Proxy_>, platform::Proxy_> {
  template <class K, class A>
  static platform::Proxy<platform::ResultOf<K, platform::Proxy<A>>> extended(K, platform::Proxy<A>) {
    return {};
  }
};

template <>
struct Extend<platform::Par1_> : ExtendDefaults<Extend<platform::Par1_>, platform::Par1_> {
  template <class K, class A>
  static platform::Par1<platform::ResultOf<K, platform::Par1<A>>> extended(K k, const platform::Par1<A>& w) {
    return {k(w)};
  }
};

// A constant: the content kept, k not called.
template <class I, class C>
struct Extend<platform::K1_<I, C>> : ExtendDefaults<Extend<platform::K1_<I, C>>, platform::K1_<I, C>> {
  template <class K, class A>
  static platform::K1<I, C, platform::ResultOf<K, platform::K1<I, C, A>>> extended(K, const platform::K1<I, C, A>& w) {
    return {w.unK1};
  }
};

template <>
struct Extend<platform::U1_> : ExtendDefaults<Extend<platform::U1_>, platform::U1_> {
  template <class K, class A>
  static platform::U1<platform::ResultOf<K, platform::U1<A>>> extended(K, platform::U1<A>) {
    return {};
  }
};

// No V1 value exists, so neither method can be reached.
template <>
struct Extend<platform::V1_> : ExtendDefaults<Extend<platform::V1_>, platform::V1_> {
  template <class K, class A>
  static platform::V1<platform::ResultOf<K, platform::V1<A>>> extended(K, const platform::V1<A>& w) {
    return platform::absurd<platform::V1<platform::ResultOf<K, platform::V1<A>>>>(w);
  }
};

// ---------------------------------------------------------------------------------------------
// Wrappers around another Extend: unwrap, the wrapped record's `extended` of (rewrap, then k),
// rewrap.

namespace detail {

template <class Self, class Tag, class Inner, class Wrapping>
struct ExtendThrough : ExtendDefaults<Self, Tag> {
  template <class K, class WA>
  static auto extended(K k, const WA& w) {
    using A = platform::Arg<Tag, WA>;
    const auto rewrapped = [k = std::move(k)](const platform::Ap<Inner, A>& inner) { return k(Wrapping::wrap(inner)); };
    return Wrapping::wrap(Extend<Inner>::extended(rewrapped, Wrapping::inner(w)));
  }
};

template <class W>
struct IdentityTWrapping {
  template <class A>
  static const platform::Ap<W, A>& inner(const platform::IdentityT<W, A>& x) {
    return x.runIdentityT;
  }
  template <class WA>
  static platform::IdentityT<W, platform::Arg<W, WA>> wrap(WA inner) {
    return {std::move(inner)};
  }
};

template <class F>
struct AltWrapping {
  template <class A>
  static const platform::Ap<F, A>& inner(const platform::Alt<F, A>& x) {
    return x.getAlt;
  }
  template <class FA>
  static platform::Alt<F, platform::Arg<F, FA>> wrap(FA inner) {
    return {std::move(inner)};
  }
};

template <class F>
struct Rec1Wrapping {
  template <class A>
  static const platform::Ap<F, A>& inner(const platform::Rec1<F, A>& x) {
    return x.unRec1;
  }
  template <class FA>
  static platform::Rec1<F, platform::Arg<F, FA>> wrap(FA inner) {
    return {std::move(inner)};
  }
};

template <class I, class Meta, class F>
struct M1Wrapping {
  template <class A>
  static const platform::Ap<F, A>& inner(const platform::M1<I, Meta, F, A>& x) {
    return x.unM1;
  }
  template <class FA>
  static platform::M1<I, Meta, F, platform::Arg<F, FA>> wrap(FA inner) {
    return {std::move(inner)};
  }
};

}  // namespace detail

template <class W>
  requires IsExtend<W>
struct Extend<platform::IdentityT_<W>>
    : detail::ExtendThrough<Extend<platform::IdentityT_<W>>, platform::IdentityT_<W>, W, detail::IdentityTWrapping<W>> {};

template <class F>
  requires IsExtend<F>
struct Extend<platform::Alt_<F>> : detail::ExtendThrough<Extend<platform::Alt_<F>>, platform::Alt_<F>, F, detail::AltWrapping<F>> {};

template <class F>
  requires IsExtend<F>
struct Extend<platform::Rec1_<F>> : detail::ExtendThrough<Extend<platform::Rec1_<F>>, platform::Rec1_<F>, F, detail::Rec1Wrapping<F>> {};

template <class I, class Meta, class F>
  requires IsExtend<F>
struct Extend<platform::M1_<I, Meta, F>>
    : detail::ExtendThrough<Extend<platform::M1_<I, Meta, F>>, platform::M1_<I, Meta, F>, F, detail::M1Wrapping<I, Meta, F>> {};

// ---------------------------------------------------------------------------------------------
// Sums of two Extend functors: the side's own `extended`, each part put back on its side before
// k sees it.

template <class F, class G>
  requires IsExtend<F> && IsExtend<G>
struct Extend<platform::functor::Sum_<F, G>> : ExtendDefaults<Extend<platform::functor::Sum_<F, G>>, platform::functor::Sum_<F, G>> {
  template <class K, class A>
  static auto extended(K k, const platform::functor::Sum<F, G, A>& s) {
    using B = platform::ResultOf<K, platform::functor::Sum<F, G, A>>;
    if (s.isInL()) {
      const auto onLeft = [k](const platform::Ap<F, A>& x) { return k(platform::functor::inL<G>(x)); };
      return platform::functor::Sum<F, G, B>(platform::functor::inL<G>(Extend<F>::extended(onLeft, s.fromInL())));
    }
    const auto onRight = [k](const platform::Ap<G, A>& y) { return k(platform::functor::inR<F>(y)); };
    return platform::functor::Sum<F, G, B>(platform::functor::inR<F>(Extend<G>::extended(onRight, s.fromInR())));
  }
};

template <class F, class G>
  requires IsExtend<F> && IsExtend<G>
struct Extend<platform::Sum1_<F, G>> : ExtendDefaults<Extend<platform::Sum1_<F, G>>, platform::Sum1_<F, G>> {
  template <class K, class A>
  static auto extended(K k, const platform::Sum1<F, G, A>& s) {
    using Arg = platform::Sum1<F, G, A>;
    using Result = platform::Sum1<F, G, platform::ResultOf<K, Arg>>;
    if (s.isL1()) return Result(platform::L1(Extend<F>::extended([k](const platform::Ap<F, A>& x) { return k(Arg(platform::L1(x))); }, s.fromL1())));
    return Result(platform::R1(Extend<G>::extended([k](const platform::Ap<G, A>& y) { return k(Arg(platform::R1(y))); }, s.fromR1())));
  }
};

}  // namespace Stitchwork::Functor::Extend

#include "Stitchwork/Functor/Extend/detail/ComonadTransInstances.hpp"
