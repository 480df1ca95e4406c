// Aligning optional, identity, tagged, proxy and function values (see
// Data/Interlace/Internal.hpp).
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "Data/Interlace/detail/Interfaces.hpp"
#include "Data/Keyedwalk/Instances.hpp"
#include "platform/Functors/Function.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Identity.hpp"
#include "platform/Maybe.hpp"
#include "platform/Proxy.hpp"
#include "platform/Functors/Tagged.hpp"
#include "platform/Unit.hpp"
#include "platform/Void.hpp"

namespace Data::Interlace::Internal {

// ---------------------------------------------------------------------------------------------
// Maybe (index Unit): the one position is there or not

template <>
struct Interlace<platform::Maybe_> : InterlaceDefaults<Interlace<platform::Maybe_>, platform::Maybe_> {
  template <class G, class A, class B>
  static auto alignWith(G g, const platform::Maybe<A>& m, const platform::Maybe<B>& n) {
    using T = These<A, B>;
    using C = platform::ResultOf<G, T>;
    if (m && n) return platform::Maybe<C>(g(T(*m, *n)));
    if (m) return platform::Maybe<C>(g(T::this_(*m)));
    if (n) return platform::Maybe<C>(g(T::that(*n)));
    return platform::Maybe<C>();
  }
};

template <>
struct Align<platform::Maybe_> {
  using Interlace = Internal::Interlace<platform::Maybe_>;
  template <class A>
  static platform::Maybe<A> nil() {
    return platform::Nothing;
  }
};

template <>
struct Unalign<platform::Maybe_> : UnalignDefaults<Unalign<platform::Maybe_>, platform::Maybe_> {
  template <class G, class C>
  static auto unalignWith(G g, const platform::Maybe<C>& m) {
    using T = platform::ResultOf<G, C>;
    using A = typename T::here_type;
    using B = typename T::there_type;
    using Result = std::pair<platform::Maybe<A>, platform::Maybe<B>>;
    if (!m) return Result();
    const T t = g(*m);
    switch (t.index()) {
      case 0: return Result(t.here(), platform::Nothing);
      case 1: return Result(platform::Nothing, t.there());
      default: return Result(t.here(), t.there());
    }
  }
};

template <>
struct Zip<platform::Maybe_> : ZipDefaults<Zip<platform::Maybe_>, platform::Maybe_> {
  template <class G, class A, class B>
  static platform::Maybe<platform::ResultOf<G, A, B>> zipWith(G g, const platform::Maybe<A>& m, const platform::Maybe<B>& n) {
    if (!m || !n) return platform::Nothing;
    return g(*m, *n);
  }
};

template <>
struct Repeat<platform::Maybe_> {
  using Zip = Internal::Zip<platform::Maybe_>;
  template <class A>
  static platform::Maybe<A> repeat(A a) {
    return platform::Maybe<A>(std::move(a));
  }
};

template <>
struct Unzip<platform::Maybe_> : UnzipDefaults<Unzip<platform::Maybe_>, platform::Maybe_> {
  template <class G, class C>
  static auto unzipWith(G g, const platform::Maybe<C>& m) {
    using P = platform::ResultOf<G, C>;
    using Result = std::pair<platform::Maybe<typename P::first_type>, platform::Maybe<typename P::second_type>>;
    if (!m) return Result();
    P p = g(*m);
    return Result(std::move(p.first), std::move(p.second));
  }
};

template <>
struct InterlaceWithIndex<platform::Maybe_> : InterlaceWithIndexDefaults<InterlaceWithIndex<platform::Maybe_>, platform::Maybe_> {
  using Index = platform::Unit;
};

template <>
struct ZipWithIndex<platform::Maybe_> : ZipWithIndexDefaults<ZipWithIndex<platform::Maybe_>, platform::Maybe_> {};

template <>
struct RepeatWithIndex<platform::Maybe_> : RepeatWithIndexDefaults<RepeatWithIndex<platform::Maybe_>, platform::Maybe_> {};

// ---------------------------------------------------------------------------------------------
// Identity and Tagged (index Unit): the one position is always there

namespace detail {

// The methods of a one-value wrapper W, which `W::wrap(x)` builds and `W::unwrap(w)` opens.
template <class W>
struct SingleValue {
  template <class G, class WA, class WB>
  static auto alignWith(G g, const WA& a, const WB& b) {
    using T = These<std::decay_t<decltype(W::unwrap(a))>, std::decay_t<decltype(W::unwrap(b))>>;
    return W::wrap(g(T(W::unwrap(a), W::unwrap(b))));
  }
  template <class G, class WA, class WB>
  static auto zipWith(G g, const WA& a, const WB& b) {
    return W::wrap(g(W::unwrap(a), W::unwrap(b)));
  }
  template <class G, class WC>
  static auto unzipWith(G g, const WC& c) {
    auto p = g(W::unwrap(c));
    return std::pair(W::wrap(std::move(p.first)), W::wrap(std::move(p.second)));
  }
};

struct IdentityShape {
  template <class A>
  static platform::Identity<A> wrap(A a) {
    return {std::move(a)};
  }
  template <class A>
  static const A& unwrap(const platform::Identity<A>& x) {
    return x.runIdentity;
  }
};

template <class S>
struct TaggedShape {
  template <class A>
  static platform::Tagged<S, A> wrap(A a) {
    return {std::move(a)};
  }
  template <class A>
  static const A& unwrap(const platform::Tagged<S, A>& x) {
    return x.unTagged;
  }
};

}  // namespace detail

template <>
struct Interlace<platform::Identity_> : InterlaceDefaults<Interlace<platform::Identity_>, platform::Identity_> {
  template <class G, class A, class B>
  static auto alignWith(G g, const platform::Identity<A>& a, const platform::Identity<B>& b) {
    return detail::SingleValue<detail::IdentityShape>::alignWith(std::move(g), a, b);
  }
};

template <>
struct Zip<platform::Identity_> : ZipDefaults<Zip<platform::Identity_>, platform::Identity_> {
  template <class G, class A, class B>
  static auto zipWith(G g, const platform::Identity<A>& a, const platform::Identity<B>& b) {
    return detail::SingleValue<detail::IdentityShape>::zipWith(std::move(g), a, b);
  }
};

template <>
struct Repeat<platform::Identity_> {
  using Zip = Internal::Zip<platform::Identity_>;
  template <class A>
  static platform::Identity<A> repeat(A a) {
    return {std::move(a)};
  }
};

template <>
struct Unzip<platform::Identity_> : UnzipDefaults<Unzip<platform::Identity_>, platform::Identity_> {
  template <class G, class C>
  static auto unzipWith(G g, const platform::Identity<C>& c) {
    return detail::SingleValue<detail::IdentityShape>::unzipWith(std::move(g), c);
  }
};

template <>
struct InterlaceWithIndex<platform::Identity_>
    : InterlaceWithIndexDefaults<InterlaceWithIndex<platform::Identity_>, platform::Identity_> {
  using Index = platform::Unit;
};

template <>
struct ZipWithIndex<platform::Identity_> : ZipWithIndexDefaults<ZipWithIndex<platform::Identity_>, platform::Identity_> {};

template <>
struct RepeatWithIndex<platform::Identity_>
    : RepeatWithIndexDefaults<RepeatWithIndex<platform::Identity_>, platform::Identity_> {};

template <class S>
struct Interlace<platform::Tagged_<S>> : InterlaceDefaults<Interlace<platform::Tagged_<S>>, platform::Tagged_<S>> {
  template <class G, class A, class B>
  static auto alignWith(G g, const platform::Tagged<S, A>& a, const platform::Tagged<S, B>& b) {
    return detail::SingleValue<detail::TaggedShape<S>>::alignWith(std::move(g), a, b);
  }
};

template <class S>
struct Zip<platform::Tagged_<S>> : ZipDefaults<Zip<platform::Tagged_<S>>, platform::Tagged_<S>> {
  template <class G, class A, class B>
  static auto zipWith(G g, const platform::Tagged<S, A>& a, const platform::Tagged<S, B>& b) {
    return detail::SingleValue<detail::TaggedShape<S>>::zipWith(std::move(g), a, b);
  }
};

template <class S>
struct Repeat<platform::Tagged_<S>> {
  using Zip = Internal::Zip<platform::Tagged_<S>>;
  template <class A>
  static platform::Tagged<S, A> repeat(A a) {
    return {std::move(a)};
  }
};

template <class S>
struct Unzip<platform::Tagged_<S>> : UnzipDefaults<Unzip<platform::Tagged_<S>>, platform::Tagged_<S>> {
  template <class G, class C>
  static auto unzipWith(G g, const platform::Tagged<S, C>& c) {
    return detail::SingleValue<detail::TaggedShape<S>>::unzipWith(std::move(g), c);
  }
};

template <class S>
struct InterlaceWithIndex<platform::Tagged_<S>>
    : InterlaceWithIndexDefaults<InterlaceWithIndex<platform::Tagged_<S>>, platform::Tagged_<S>> {
  using Index = platform::Unit;
};

template <class S>
struct ZipWithIndex<platform::Tagged_<S>> : ZipWithIndexDefaults<ZipWithIndex<platform::Tagged_<S>>, platform::Tagged_<S>> {};

template <class S>
struct RepeatWithIndex<platform::Tagged_<S>>
    : RepeatWithIndexDefaults<RepeatWithIndex<platform::Tagged_<S>>, platform::Tagged_<S>> {};

// ---------------------------------------------------------------------------------------------
// Proxy (index Void): no position; nothing is looked at

template <>
struct Interlace<platform::Proxy_> : InterlaceDefaults<Interlace<platform::Proxy_>, platform::Proxy_> {
  template <class G, class A, class B>
  static platform::Proxy<platform::ResultOf<G, These<A, B>>> alignWith(G, platform::Proxy<A>, platform::Proxy<B>) {
    return {};
  }
};

template <>
struct Align<platform::Proxy_> {
  using Interlace = Internal::Interlace<platform::Proxy_>;
  template <class A>
  static platform::Proxy<A> nil() {
    return {};
  }
};

template <>
struct Unalign<platform::Proxy_> : UnalignDefaults<Unalign<platform::Proxy_>, platform::Proxy_> {
  template <class G, class C>
  static auto unalignWith(G, platform::Proxy<C>) {
    using T = platform::ResultOf<G, C>;
    return std::pair<platform::Proxy<typename T::here_type>, platform::Proxy<typename T::there_type>>();
  }
};

template <>
struct Zip<platform::Proxy_> : ZipDefaults<Zip<platform::Proxy_>, platform::Proxy_> {
  template <class G, class A, class B>
  static platform::Proxy<platform::ResultOf<G, A, B>> zipWith(G, platform::Proxy<A>, platform::Proxy<B>) {
    return {};
  }
};

template <>
struct Repeat<platform::Proxy_> {
  using Zip = Internal::Zip<platform::Proxy_>;
  template <class A>
  static platform::Proxy<A> repeat(const A&) {
    return {};
  }
};

template <>
struct Unzip<platform::Proxy_> : UnzipDefaults<Unzip<platform::Proxy_>, platform::Proxy_> {
  template <class G, class C>
  static auto unzipWith(G, platform::Proxy<C>) {
    using P = platform::ResultOf<G, C>;
    return std::pair<platform::Proxy<typename P::first_type>, platform::Proxy<typename P::second_type>>();
  }
};

template <>
struct InterlaceWithIndex<platform::Proxy_> : InterlaceWithIndexDefaults<InterlaceWithIndex<platform::Proxy_>, platform::Proxy_> {
  using Index = platform::Void;
  template <class G, class A, class B>
  static auto ialignWith(G, platform::Proxy<A>, platform::Proxy<B>) {
    return platform::Proxy<platform::ResultOf<G, platform::Void, These<A, B>>>();
  }
};

template <>
struct ZipWithIndex<platform::Proxy_> : ZipWithIndexDefaults<ZipWithIndex<platform::Proxy_>, platform::Proxy_> {
  template <class G, class A, class B>
  static auto izipWith(G, platform::Proxy<A>, platform::Proxy<B>) {
    return platform::Proxy<platform::ResultOf<G, platform::Void, A, B>>();
  }
};

template <>
struct RepeatWithIndex<platform::Proxy_> : RepeatWithIndexDefaults<RepeatWithIndex<platform::Proxy_>, platform::Proxy_> {
  template <class G>
  static auto irepeat(G) {
    return platform::Proxy<platform::ResultOf<G, platform::Void>>();
  }
};

// ---------------------------------------------------------------------------------------------
// Functions from R (index R, the argument): combined at each argument

template <class R>
struct Interlace<platform::Function_<R>> : InterlaceDefaults<Interlace<platform::Function_<R>>, platform::Function_<R>> {
  template <class G, class A, class B>
  static std::function<platform::ResultOf<G, These<A, B>>(R)> alignWith(G g, std::function<A(R)> f, std::function<B(R)> h) {
    return [g = std::move(g), f = std::move(f), h = std::move(h)](R x) { return g(These<A, B>(f(x), h(x))); };
  }
};

template <class R>
struct Zip<platform::Function_<R>> : ZipDefaults<Zip<platform::Function_<R>>, platform::Function_<R>> {
  template <class G, class A, class B>
  static std::function<platform::ResultOf<G, A, B>(R)> zipWith(G g, std::function<A(R)> f, std::function<B(R)> h) {
    return [g = std::move(g), f = std::move(f), h = std::move(h)](R x) { return g(f(x), h(x)); };
  }
};

template <class R>
struct Repeat<platform::Function_<R>> {
  using Zip = Internal::Zip<platform::Function_<R>>;
  template <class A>
  static std::function<A(R)> repeat(A a) {
    return [a = std::move(a)](const R&) { return a; };
  }
};

template <class R>
struct InterlaceWithIndex<platform::Function_<R>>
    : InterlaceWithIndexDefaults<InterlaceWithIndex<platform::Function_<R>>, platform::Function_<R>> {
  using Index = R;
};

template <class R>
struct ZipWithIndex<platform::Function_<R>> : ZipWithIndexDefaults<ZipWithIndex<platform::Function_<R>>, platform::Function_<R>> {};

// The index of a function's position is its argument: `irepeat(g)` is g itself.
template <class R>
struct RepeatWithIndex<platform::Function_<R>>
    : RepeatWithIndexDefaults<RepeatWithIndex<platform::Function_<R>>, platform::Function_<R>> {
  template <class G>
  static std::function<platform::ResultOf<G, R>(R)> irepeat(G g) {
    return g;
  }
};

}  // namespace Data::Interlace::Internal
