// Mapping over both parameters with effects: the interface record `Bitraversable<Tag2>`.
//
// Superclasses: `Bifunctor` and `Bifoldable` of the same tag. Slot: `bitraverse<ApTag>(f, g, x)`
// applies f to the first parameter's elements and g to the second's, first to last, and
// combines the effects in the applicative ApTag (by default the tag of f's result type).
//
// Records here: Either_<>, Pair_<> and the tuples' Tuple2_<…> (f's effect before g's; g is not
// called after an effect of f that decides the combination alone, `decidesAlone`) and Const_<>
// (f's effect alone).
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Folds/Bifoldable.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Lazy.hpp"
#include "platform/Folds/Traversable.hpp"

namespace platform {

template <class Tag2>
struct Bitraversable;

template <class Tag2>
concept IsBitraversable = requires { sizeof(Bitraversable<Tag2>); };

template <class ApTag = void, class F, class G, class FAB>
  requires IsBitraversable<Tag2Of<FAB>>
auto bitraverse(F f, G g, const FAB& x) {
  return Bitraversable<Tag2Of<FAB>>::template bitraverse<ApTag>(std::move(f), std::move(g), x);
}

template <>
struct Bitraversable<Either_<>> {
  using Bifunctor = platform::Bifunctor<Either_<>>;
  using Bifoldable = platform::Bifoldable<Either_<>>;

  template <class ApTag = void, class F, class G, class A, class B>
  static auto bitraverse(F f, G g, const Either<A, B>& e) {
    using FC = ResultOf<F, A>;
    using T = GivenOrTagOf<ApTag, FC>;
    using Result = Either<Arg<T, FC>, Arg<T, ResultOf<G, B>>>;
    if (e.isLeft()) return Functor<T>::fmap([](const auto& c) { return Result::left(c); }, f(e.fromLeft()));
    return Functor<T>::fmap([](const auto& d) { return Result::right(d); }, g(e.fromRight()));
  }
};

template <>
struct Bitraversable<Pair_<>> {
  using Bifunctor = platform::Bifunctor<Pair_<>>;
  using Bifoldable = platform::Bifoldable<Pair_<>>;

  template <class ApTag = void, class F, class G, class A, class B>
  static auto bitraverse(F f, G g, const std::pair<A, B>& p) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    using FD = ResultOf<G, B>;
    auto first = f(p.first);
    const auto second = Lazy<FD>::defer([g, b = p.second] { return g(b); });
    return Applicative<T>::liftA2Lazy([](const auto& c, const auto& d) { return std::make_pair(c, d); }, first, second);
  }
};

template <class... Fixed>
struct Bitraversable<Tuple2_<Fixed...>> {
  using Bifunctor = platform::Bifunctor<Tuple2_<Fixed...>>;
  using Bifoldable = platform::Bifoldable<Tuple2_<Fixed...>>;

  template <class ApTag = void, class F, class G, class... T>
  static auto bitraverse(F f, G g, const std::tuple<T...>& t) {
    constexpr std::size_t n = sizeof...(T);
    using Tag = GivenOrTagOf<ApTag, ResultOf<F, std::tuple_element_t<n - 2, std::tuple<T...>>>>;
    const auto rebuild = [t](const auto& c, const auto& d) { return replaceLastTwo(t, c, d); };
    using Last = std::tuple_element_t<n - 1, std::tuple<T...>>;
    const auto last = Lazy<ResultOf<G, Last>>::defer([g, b = std::get<n - 1>(t)] { return g(b); });
    return Applicative<Tag>::liftA2Lazy(rebuild, f(std::get<n - 2>(t)), last);
  }
};

template <>
struct Bitraversable<Const_<>> {
  using Bifunctor = platform::Bifunctor<Const_<>>;
  using Bifoldable = platform::Bifoldable<Const_<>>;

  template <class ApTag = void, class F, class G, class A, class B>
  static auto bitraverse(F f, G, const Const<A, B>& c) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    using Result = Const<Arg<T, ResultOf<F, A>>, Arg<T, ResultOf<G, B>>>;
    return Functor<T>::fmap([](const auto& x) { return Result{x}; }, f(c.getConst));
  }
};

}  // namespace platform
