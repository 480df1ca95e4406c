// Tags of the host's tuples, which are std::pair (two components) and std::tuple (any number).
//
// As a type constructor a tuple is one in its last component: `Pair_<A>` applies to B giving
// std::pair<A, B>, `Tuple_<A, B>` applies to C giving std::tuple<A, B, C>. For two-parameter
// interfaces (Bifunctor …) the last two components are open: `Pair_<>` applies to A and B giving
// std::pair<A, B>, `Tuple2_<X>` applies to A and B giving std::tuple<X, A, B>.
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "platform/Hkt.hpp"

namespace platform {

template <class... Fixed>
struct Pair_;

template <class A>
struct Pair_<A> {
  template <class B>
  using apply = std::pair<A, B>;
  template <class FA>
  using arg = typename FA::second_type;
};

template <>
struct Pair_<> {
  template <class A, class B>
  using apply = std::pair<A, B>;
  template <class FAB>
  using arg1 = typename FAB::first_type;
  template <class FAB>
  using arg2 = typename FAB::second_type;
};

template <class A, class B>
struct TagOfImpl<std::pair<A, B>> {
  using type = Pair_<A>;
};

template <class A, class B>
struct Tag2OfImpl<std::pair<A, B>> {
  using type = Pair_<>;
};

// Tuple_<Fixed...>: a tuple whose components but the last are fixed.
template <class... Fixed>
struct Tuple_ {
  template <class Last>
  using apply = std::tuple<Fixed..., Last>;
  template <class FA>
  using arg = std::tuple_element_t<std::tuple_size_v<FA> - 1, FA>;
};

namespace detail {

template <class Fixed, class Rest>
struct TupleTagOf;

template <class... Fixed, class Last>
struct TupleTagOf<std::tuple<Fixed...>, std::tuple<Last>> {
  using type = Tuple_<Fixed...>;
};

template <class... Fixed, class Next, class Second, class... Rest>
struct TupleTagOf<std::tuple<Fixed...>, std::tuple<Next, Second, Rest...>>
    : TupleTagOf<std::tuple<Fixed..., Next>, std::tuple<Second, Rest...>> {};

}  // namespace detail

template <class First, class... Rest>
struct TagOfImpl<std::tuple<First, Rest...>> : detail::TupleTagOf<std::tuple<>, std::tuple<First, Rest...>> {};

// Tuple2_<Fixed...>: a tuple whose components but the last two are fixed.
template <class... Fixed>
struct Tuple2_ {
  template <class A, class B>
  using apply = std::tuple<Fixed..., A, B>;
  template <class FAB>
  using arg1 = std::tuple_element_t<std::tuple_size_v<FAB> - 2, FAB>;
  template <class FAB>
  using arg2 = std::tuple_element_t<std::tuple_size_v<FAB> - 1, FAB>;
};

namespace detail {

template <class Fixed, class Rest>
struct Tuple2TagOf;

template <class... Fixed, class A, class B>
struct Tuple2TagOf<std::tuple<Fixed...>, std::tuple<A, B>> {
  using type = Tuple2_<Fixed...>;
};

template <class... Fixed, class Next, class A, class B, class... Rest>
struct Tuple2TagOf<std::tuple<Fixed...>, std::tuple<Next, A, B, Rest...>>
    : Tuple2TagOf<std::tuple<Fixed..., Next>, std::tuple<A, B, Rest...>> {};

}  // namespace detail

template <class First, class Second, class... Rest>
struct Tag2OfImpl<std::tuple<First, Second, Rest...>>
    : detail::Tuple2TagOf<std::tuple<>, std::tuple<First, Second, Rest...>> {};

// The tuple with its last component replaced.
template <class B, class... T>
auto replaceLast(const std::tuple<T...>& t, B last) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::tuple<std::tuple_element_t<I, std::tuple<T...>>..., B>(std::get<I>(t)..., std::move(last));
  }(std::make_index_sequence<sizeof...(T) - 1>());
}

// The tuple with its last two components replaced.
template <class A, class B, class... T>
auto replaceLastTwo(const std::tuple<T...>& t, A first, B second) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::tuple<std::tuple_element_t<I, std::tuple<T...>>..., A, B>(std::get<I>(t)..., std::move(first),
                                                                           std::move(second));
  }(std::make_index_sequence<sizeof...(T) - 2>());
}

}  // namespace platform
