// Mapping over a type constructor: the interface record `Functor<Tag>`.
//
// Slots, in order: `fmap`, `replace` (`<$`). A record defines `fmap`; `FunctorDefaults` gives
// `replace(b, fa)` as the map of the function that returns b.
//
// Records here: Maybe_, Either_<L> (the Right side), Pair_<A> and Tuple_<…> (the last
// component), List_ (on demand: a cell's head is mapped when the cell is reached), NonEmpty_,
// Const_<A> and Proxy_ (nothing to map), and every one-field wrapper (Identity_, Sum_ …).
#pragma once

#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/Functors/Const.hpp"
#include "platform/Either.hpp"
#include "platform/Hkt.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Proxy.hpp"
#include "platform/Tuple.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace platform {

// The decayed result type of calling f with const arguments of the given types.
template <class F, class... A>
using ResultOf = std::decay_t<std::invoke_result_t<F&, const A&...>>;

// The element type of an applied type, through its tag (ElementOf<List<int>> is int).
template <class FA>
using ElementOf = Arg<TagOf<FA>, FA>;

// Interfaces with a pair of slots defined by each other (foldr and foldMap …) hand this wrapper
// of a function from the one default to the other. The other default's guard overload takes
// it and fails to compile: the record defines neither slot of the pair, and the two defaults
// would otherwise call each other without end. Other libraries' interfaces with such pairs
// use it the same way: the default of one slot wraps its function in `FromDefault`, and the
// other slot has an overload requiring `isFromDefault<F>` that fails with `alwaysFalse<F>`.
template <class F>
struct FromDefault {
  F f;
  template <class... A>
  decltype(auto) operator()(A&&... a) const {
    return f(std::forward<A>(a)...);
  }
};

template <class F>
inline constexpr bool isFromDefault = false;
template <class F>
inline constexpr bool isFromDefault<FromDefault<F>> = true;

// False for every F, but only when instantiated: a `static_assert` on it fails in a branch or
// an overload that is chosen, not where it is written.
template <class F>
inline constexpr bool alwaysFalse = false;

template <class Tag>
struct Functor;

// A record exists when its type is complete: `IsFunctor<Tag>`, like every `Is…` of an interface,
// asks whether `Functor<Tag>` has been specialised where the check is first made. Include order
// therefore matters: a record must be declared before the first check that concerns it; one
// declared after that point makes the program ill-formed, with no diagnostic required (the
// compiler may keep the first answer).
template <class Tag>
concept IsFunctor = requires { sizeof(Functor<Tag>); };

template <class Self>
struct FunctorDefaults {
  template <class B, class FA>
  static auto replace(const B& b, const FA& fa) {
    return Self::fmap([b](const auto&) { return b; }, fa);
  }
};

template <class F, class FA>
  requires IsFunctor<TagOf<FA>>
auto fmap(F f, const FA& fa) {
  return Functor<TagOf<FA>>::fmap(std::move(f), fa);
}

template <class B, class FA>
  requires IsFunctor<TagOf<FA>>
auto replace(const B& b, const FA& fa) {
  return Functor<TagOf<FA>>::replace(b, fa);
}

template <>
struct Functor<Maybe_> : FunctorDefaults<Functor<Maybe_>> {
  template <class F, class A>
  static Maybe<ResultOf<F, A>> fmap(F f, const Maybe<A>& m) {
    if (!m) return Nothing;
    return f(*m);
  }
};

template <class L>
struct Functor<Either_<L>> : FunctorDefaults<Functor<Either_<L>>> {
  template <class F, class A>
  static Either<L, ResultOf<F, A>> fmap(F f, const Either<L, A>& e) {
    if (e.isLeft()) return Left(e.fromLeft());
    return Right(f(e.fromRight()));
  }
};

template <class A>
struct Functor<Pair_<A>> : FunctorDefaults<Functor<Pair_<A>>> {
  template <class F, class B>
  static std::pair<A, ResultOf<F, B>> fmap(F f, const std::pair<A, B>& p) {
    return {p.first, f(p.second)};
  }
};

template <class... Fixed>
struct Functor<Tuple_<Fixed...>> : FunctorDefaults<Functor<Tuple_<Fixed...>>> {
  template <class F, class T>
  static auto fmap(F f, const T& t) {
    return replaceLast(t, f(std::get<sizeof...(Fixed)>(t)));
  }
};

template <>
struct Functor<List_> : FunctorDefaults<Functor<List_>> {
  template <class F, class A>
  static List<ResultOf<F, A>> fmap(F f, const List<A>& xs) {
    using B = ResultOf<F, A>;
    if (xs.null()) return List<B>();
    return List<B>::cons(f(xs.head()), Lazy<List<B>>::defer([f, rest = xs.lazyTail()] { return fmap(f, rest.force()); }));
  }
};

template <>
struct Functor<NonEmpty_> : FunctorDefaults<Functor<NonEmpty_>> {
  template <class F, class A>
  static NonEmpty<ResultOf<F, A>> fmap(F f, const NonEmpty<A>& xs) {
    auto head = f(xs.head);
    return {std::move(head), Functor<List_>::fmap(std::move(f), xs.tail)};
  }
};

template <class C>
struct Functor<Const_<C>> : FunctorDefaults<Functor<Const_<C>>> {
  template <class F, class A>
  static Const<C, ResultOf<F, A>> fmap(F, const Const<C, A>& c) {
    return {c.getConst};
  }
};

template <>
struct Functor<Proxy_> : FunctorDefaults<Functor<Proxy_>> {
  template <class F, class A>
  static Proxy<ResultOf<F, A>> fmap(F, Proxy<A>) {
    return {};
  }
};

template <WrapperTag Tag>
struct Functor<Tag> : FunctorDefaults<Functor<Tag>> {
  template <class F, class W>
  static auto fmap(F f, const W& w) {
    return wrap<Tag>(f(unwrap(w)));
  }
};

}  // namespace platform
