// Mapping over both parameters of a two-parameter type constructor: `Bifunctor<Tag2>`.
//
// A two-parameter tag has `template <class A, class B> using apply`; it is the one-parameter
// tag's template with nothing fixed (`Either_<>`, `Pair_<>`), and `Tag2Of` names it from an
// applied type.
//
// Slots, in order: `bimap(f, g, x)` (f on the first parameter, g on the second), `first(f, x)`,
// `second(g, x)`. A record defines `bimap`; `BifunctorDefaults` gives `first` and `second`.
//
// Records here: Either_<> (f on Left, g on Right), Pair_<> (f on the first component, g on the
// second), the tuples' Tuple2_<…> (f on the last but one component, g on the last, the others
// kept) and Const_<> (f on the constant; g is never called).
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "platform/Functors/Const.hpp"
#include "platform/Either.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Tuple.hpp"

namespace platform {

template <class Tag2>
struct Bifunctor;

template <class Tag2>
concept IsBifunctor = requires { sizeof(Bifunctor<Tag2>); };

template <class Self>
struct BifunctorDefaults {
  template <class F, class FAB>
  static auto first(F f, const FAB& x) {
    return Self::bimap(std::move(f), [](const auto& b) { return b; }, x);
  }
  template <class G, class FAB>
  static auto second(G g, const FAB& x) {
    return Self::bimap([](const auto& a) { return a; }, std::move(g), x);
  }
};

template <class F, class G, class FAB>
  requires IsBifunctor<Tag2Of<FAB>>
auto bimap(F f, G g, const FAB& x) {
  return Bifunctor<Tag2Of<FAB>>::bimap(std::move(f), std::move(g), x);
}

template <class F, class FAB>
  requires IsBifunctor<Tag2Of<FAB>>
auto first(F f, const FAB& x) {
  return Bifunctor<Tag2Of<FAB>>::first(std::move(f), x);
}

template <class G, class FAB>
  requires IsBifunctor<Tag2Of<FAB>>
auto second(G g, const FAB& x) {
  return Bifunctor<Tag2Of<FAB>>::second(std::move(g), x);
}

template <>
struct Bifunctor<Either_<>> : BifunctorDefaults<Bifunctor<Either_<>>> {
  template <class F, class G, class A, class B>
  static Either<ResultOf<F, A>, ResultOf<G, B>> bimap(F f, G g, const Either<A, B>& e) {
    using Result = Either<ResultOf<F, A>, ResultOf<G, B>>;
    return e.isLeft() ? Result::left(f(e.fromLeft())) : Result::right(g(e.fromRight()));
  }
};

template <>
struct Bifunctor<Pair_<>> : BifunctorDefaults<Bifunctor<Pair_<>>> {
  template <class F, class G, class A, class B>
  static std::pair<ResultOf<F, A>, ResultOf<G, B>> bimap(F f, G g, const std::pair<A, B>& p) {
    return {f(p.first), g(p.second)};
  }
};

template <class... Fixed>
struct Bifunctor<Tuple2_<Fixed...>> : BifunctorDefaults<Bifunctor<Tuple2_<Fixed...>>> {
  template <class F, class G, class... T>
  static auto bimap(F f, G g, const std::tuple<T...>& t) {
    constexpr std::size_t n = sizeof...(T);
    auto first = f(std::get<n - 2>(t));
    return replaceLastTwo(t, std::move(first), g(std::get<n - 1>(t)));
  }
};

// The second parameter has no value: `second` and `bimap` only retype it.
template <>
struct Bifunctor<Const_<>> {
  template <class F, class G, class A, class B>
  static Const<ResultOf<F, A>, ResultOf<G, B>> bimap(F f, G, const Const<A, B>& c) {
    return {f(c.getConst)};
  }
  template <class F, class A, class B>
  static Const<ResultOf<F, A>, B> first(F f, const Const<A, B>& c) {
    return {f(c.getConst)};
  }
  template <class G, class A, class B>
  static Const<A, ResultOf<G, B>> second(G, const Const<A, B>& c) {
    return {c.getConst};
  }
};

}  // namespace platform
