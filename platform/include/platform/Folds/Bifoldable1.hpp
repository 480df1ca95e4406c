// Folding a two-parameter structure that holds at least one element: `Bifoldable1<Tag2>`.
//
// Superclass: `Bifoldable` (`Bifoldable<Tag2>`). Slots, in order: `bifold1`,
// `bifoldMap1(f, g, x)`. The elements of the first parameter go through f, those of the second
// through g, and the results combine with the `Semigroup` record of their type, a first
// element's before a second's where both occur (f is called before g). A record defines
// `bifoldMap1`; `Bifoldable1Defaults` gives `bifold1`, `bifoldMap1` of the identity twice.
//
// Records here: Either_<> (f of a Left, g of a Right), Pair_<> and the tuples' Tuple2_<…>
// (f of the last but one component, then g of the last) and Const_<> (f of the constant).
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "platform/Folds/Bifoldable.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Either.hpp"
#include "platform/Hkt.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Tuple.hpp"

namespace platform {

template <class Tag2>
struct Bifoldable1;

template <class Tag2>
concept IsBifoldable1 = requires { sizeof(Bifoldable1<Tag2>); };

template <class Self, class Tag2>
struct Bifoldable1Defaults {
  using Bifoldable = platform::Bifoldable<Tag2>;

  template <class FAB>
  static auto bifold1(const FAB& x) {
    const auto id = [](const auto& m) { return m; };
    return Self::bifoldMap1(id, id, x);
  }
};

template <class FAB>
  requires IsBifoldable1<Tag2Of<FAB>>
auto bifold1(const FAB& x) {
  return Bifoldable1<Tag2Of<FAB>>::bifold1(x);
}

template <class F, class G, class FAB>
  requires IsBifoldable1<Tag2Of<FAB>>
auto bifoldMap1(F f, G g, const FAB& x) {
  return Bifoldable1<Tag2Of<FAB>>::bifoldMap1(std::move(f), std::move(g), x);
}

// f(a) <> g(b), f called first: the `bifoldMap1` of a value holding both sides.
template <class F, class G, class A, class B>
ResultOf<F, A> bifoldMap1Both(const F& f, const G& g, const A& a, const B& b) {
  ResultOf<F, A> first = f(a);
  return Semigroup<ResultOf<F, A>>::append(first, g(b));
}

template <>
struct Bifoldable1<Either_<>> : Bifoldable1Defaults<Bifoldable1<Either_<>>, Either_<>> {
  template <class F, class G, class A, class B>
  static ResultOf<F, A> bifoldMap1(F f, G g, const Either<A, B>& e) {
    return e.isLeft() ? f(e.fromLeft()) : g(e.fromRight());
  }
};

template <>
struct Bifoldable1<Pair_<>> : Bifoldable1Defaults<Bifoldable1<Pair_<>>, Pair_<>> {
  template <class F, class G, class A, class B>
  static ResultOf<F, A> bifoldMap1(F f, G g, const std::pair<A, B>& p) {
    return bifoldMap1Both(f, g, p.first, p.second);
  }
};

template <class... Fixed>
struct Bifoldable1<Tuple2_<Fixed...>> : Bifoldable1Defaults<Bifoldable1<Tuple2_<Fixed...>>, Tuple2_<Fixed...>> {
  template <class F, class G, class... T>
  static auto bifoldMap1(F f, G g, const std::tuple<T...>& t) {
    constexpr std::size_t n = sizeof...(T);
    return bifoldMap1Both(f, g, std::get<n - 2>(t), std::get<n - 1>(t));
  }
};

template <>
struct Bifoldable1<Const_<>> : Bifoldable1Defaults<Bifoldable1<Const_<>>, Const_<>> {
  template <class F, class G, class A, class B>
  static ResultOf<F, A> bifoldMap1(F f, G, const Const<A, B>& c) {
    return f(c.getConst);
  }
};

}  // namespace platform
