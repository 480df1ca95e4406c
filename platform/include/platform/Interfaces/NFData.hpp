// Deep evaluation: `NFData<T>`, and its lifted forms `NFData1<Tag>` and `NFData2<Tag2>`.
//
// `NFData<T>::rnf(x)` forces every deferred value inside x, to the bottom, and rethrows the
// first failure it meets. `NFData1<Tag>::liftRnf(r, fa)` does it for a layer, running r on each
// element; `NFData2<Tag2>::liftRnf2(r1, r2, x)` with r1 on the first parameter and r2 on the
// second. Parts are forced left to right (a list from its head on, a pair's first component
// before its second); a list is walked in a loop, so its length is not limited by the stack.
//
// Values with nothing deferred inside (numbers, characters, enumerations, std::string, Unit,
// Integer, Rational, Proxy) are already in normal form. A deferred value is forced, then its
// value deeply. Free functions: `rnf(x)`, and `deepseq(x, y)`, which deeply forces x and
// returns y.
#pragma once

#include <concepts>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/Functors/Const.hpp"
#include "platform/Either.hpp"
#include "platform/Integer.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Proxy.hpp"
#include "platform/Tuple.hpp"
#include "platform/Unit.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace platform {

template <class T>
struct NFData;

template <class T>
concept IsNFData = requires(const T& x) { NFData<T>::rnf(x); };

template <class Tag>
struct NFData1;

template <class Tag>
concept IsNFData1 = requires { sizeof(NFData1<Tag>); };

template <class Tag2>
struct NFData2;

template <class Tag2>
concept IsNFData2 = requires { sizeof(NFData2<Tag2>); };

template <IsNFData T>
void rnf(const T& x) {
  NFData<T>::rnf(x);
}

template <IsNFData T, class U>
U&& deepseq(const T& x, U&& y) {
  NFData<T>::rnf(x);
  return std::forward<U>(y);
}

namespace detail {
template <class T>
concept NormalForm = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, std::string> ||
                     std::same_as<T, Unit> || std::same_as<T, Integer> || std::same_as<T, Rational> ||
                     std::same_as<T, All> || std::same_as<T, Any>;
}  // namespace detail

template <detail::NormalForm T>
struct NFData<T> {
  static void rnf(const T&) noexcept {}
};

template <IsNFData T>
struct NFData<Lazy<T>> {
  static void rnf(const Lazy<T>& x) { NFData<T>::rnf(x.force()); }
};

// Lifted records.

template <>
struct NFData2<Either_<>> {
  template <class R1, class R2, class A, class B>
  static void liftRnf2(R1 r1, R2 r2, const Either<A, B>& e) {
    if (e.isLeft()) r1(e.fromLeft());
    else r2(e.fromRight());
  }
};

template <>
struct NFData2<Pair_<>> {
  template <class R1, class R2, class A, class B>
  static void liftRnf2(R1 r1, R2 r2, const std::pair<A, B>& p) {
    r1(p.first);
    r2(p.second);
  }
};

template <>
struct NFData1<Maybe_> {
  template <class R, class A>
  static void liftRnf(R r, const Maybe<A>& m) {
    if (m) r(*m);
  }
};

template <IsNFData L>
struct NFData1<Either_<L>> {
  template <class R, class A>
  static void liftRnf(R r, const Either<L, A>& e) {
    NFData2<Either_<>>::liftRnf2(NFData<L>::rnf, std::move(r), e);
  }
};

template <IsNFData C>
struct NFData1<Pair_<C>> {
  template <class R, class A>
  static void liftRnf(R r, const std::pair<C, A>& p) {
    NFData2<Pair_<>>::liftRnf2(NFData<C>::rnf, std::move(r), p);
  }
};

template <>
struct NFData1<List_> {
  template <class R, class A>
  static void liftRnf(R r, const List<A>& xs) {
    for (const A& x : xs) r(x);
  }
};

template <>
struct NFData1<NonEmpty_> {
  template <class R, class A>
  static void liftRnf(R r, const NonEmpty<A>& xs) {
    r(xs.head);
    NFData1<List_>::liftRnf(std::move(r), xs.tail);
  }
};

template <IsNFData C>
struct NFData1<Const_<C>> {
  template <class R, class A>
  static void liftRnf(R, const Const<C, A>& c) {
    NFData<C>::rnf(c.getConst);
  }
};

template <>
struct NFData1<Proxy_> {
  template <class R, class A>
  static void liftRnf(R, Proxy<A>) {}
};

template <WrapperTag Tag>
struct NFData1<Tag> {
  template <class R, class W>
  static void liftRnf(R r, const W& w) {
    r(unwrap(w));
  }
};

// Containers: their lifted deep evaluation with the elements' own.

template <IsNFData A>
struct NFData<Maybe<A>> {
  static void rnf(const Maybe<A>& m) { NFData1<Maybe_>::liftRnf(NFData<A>::rnf, m); }
};

template <class L, class R>
  requires IsNFData<L> && IsNFData<R>
struct NFData<Either<L, R>> {
  static void rnf(const Either<L, R>& e) { NFData2<Either_<>>::liftRnf2(NFData<L>::rnf, NFData<R>::rnf, e); }
};

template <class A, class B>
  requires IsNFData<A> && IsNFData<B>
struct NFData<std::pair<A, B>> {
  static void rnf(const std::pair<A, B>& p) { NFData2<Pair_<>>::liftRnf2(NFData<A>::rnf, NFData<B>::rnf, p); }
};

template <class... T>
  requires(IsNFData<T> && ...)
struct NFData<std::tuple<T...>> {
  static void rnf(const std::tuple<T...>& t) {
    std::apply([](const T&... component) { (NFData<T>::rnf(component), ...); }, t);
  }
};

template <IsNFData A>
struct NFData<List<A>> {
  static void rnf(const List<A>& xs) { NFData1<List_>::liftRnf(NFData<A>::rnf, xs); }
};

template <IsNFData A>
struct NFData<NonEmpty<A>> {
  static void rnf(const NonEmpty<A>& xs) { NFData1<NonEmpty_>::liftRnf(NFData<A>::rnf, xs); }
};

template <class C, class A>
  requires IsNFData<C>
struct NFData<Const<C, A>> {
  static void rnf(const Const<C, A>& c) { NFData<C>::rnf(c.getConst); }
};

template <class A>
struct NFData<Proxy<A>> {
  static void rnf(Proxy<A>) noexcept {}
};

template <Wrapper W>
  requires IsNFData<typename W::value_type>
struct NFData<W> {
  static void rnf(const W& w) { NFData<typename W::value_type>::rnf(unwrap(w)); }
};

// A function has nothing deferred to force.
template <class A>
struct NFData<Endo<A>> {
  static void rnf(const Endo<A>&) noexcept {}
};

}  // namespace platform
