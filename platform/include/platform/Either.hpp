// A value of one of two types: `Left e` or `Right a`.
//
// Either works when both sides have the same type (the side is the variant's index, never the
// type). Every `Left` orders before every `Right`, as the host's derived ordering does.
#pragma once

#include <compare>
#include <concepts>
#include <source_location>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/Error.hpp"
#include "platform/Hkt.hpp"

namespace platform {

namespace detail {
template <class L>
struct LeftValue {
  L value;
};
template <class R>
struct RightValue {
  R value;
};
}  // namespace detail

template <class L, class R>
class Either {
 public:
  using left_type = L;
  using right_type = R;

  // `Left(x)` and `Right(y)` below make side-tagged values that convert to any Either with a
  // matching side, so the other type need not be spelled.
  template <class X>
    requires std::is_convertible_v<X, L>
  constexpr Either(detail::LeftValue<X> l) : v_(std::in_place_index<0>, std::move(l.value)) {}
  template <class Y>
    requires std::is_convertible_v<Y, R>
  constexpr Either(detail::RightValue<Y> r) : v_(std::in_place_index<1>, std::move(r.value)) {}

  static constexpr Either left(L l) { return Either(std::in_place_index<0>, std::move(l)); }
  static constexpr Either right(R r) { return Either(std::in_place_index<1>, std::move(r)); }

  constexpr bool isLeft() const noexcept { return v_.index() == 0; }
  constexpr bool isRight() const noexcept { return v_.index() == 1; }

  // The value on the asked side. The other side raises ErrorCall "platform.Either.fromLeft:
  // Right" ("platform.Either.fromRight: Left") with the caller's call site.
  constexpr const L& fromLeft(const std::source_location& caller = std::source_location::current()) const {
    if (!isLeft()) [[unlikely]] raiseAtCaller("platform.Either.fromLeft: Right", "fromLeft", caller);
    return *std::get_if<0>(&v_);
  }
  constexpr const R& fromRight(const std::source_location& caller = std::source_location::current()) const {
    if (!isRight()) [[unlikely]] raiseAtCaller("platform.Either.fromRight: Left", "fromRight", caller);
    return *std::get_if<1>(&v_);
  }

  // Comparable exactly when both sides are: std::variant's own operators are unconstrained.
  friend constexpr bool operator==(const Either&, const Either&)
    requires std::equality_comparable<L> && std::equality_comparable<R>
  = default;
  friend constexpr auto operator<=>(const Either& a, const Either& b)
    requires std::three_way_comparable<L> && std::three_way_comparable<R>
  {
    return a.v_ <=> b.v_;
  }

 private:
  template <std::size_t I, class X>
  constexpr Either(std::in_place_index_t<I> i, X&& x) : v_(i, std::forward<X>(x)) {}

  std::variant<L, R> v_;
};

template <class L>
constexpr detail::LeftValue<std::decay_t<L>> Left(L&& l) {
  return {std::forward<L>(l)};
}
template <class R>
constexpr detail::RightValue<std::decay_t<R>> Right(R&& r) {
  return {std::forward<R>(r)};
}

// The host's `either`: `onLeft` of a Left, `onRight` of a Right.
template <class FL, class FR, class L, class R>
constexpr auto either(FL&& onLeft, FR&& onRight, const Either<L, R>& e) {
  return e.isLeft() ? std::forward<FL>(onLeft)(e.fromLeft()) : std::forward<FR>(onRight)(e.fromRight());
}

// Either_<L>: Either with its left type fixed, for one-parameter interfaces (Functor …);
// Either_<>: both types open, for two-parameter interfaces (Bifunctor …).
template <class... Fixed>
struct Either_;

template <class L>
struct Either_<L> {
  template <class R>
  using apply = Either<L, R>;
  template <class FA>
  using arg = typename FA::right_type;
};

template <>
struct Either_<> {
  template <class L, class R>
  using apply = Either<L, R>;
  template <class FAB>
  using arg1 = typename FAB::left_type;
  template <class FAB>
  using arg2 = typename FAB::right_type;
};

template <class L, class R>
struct TagOfImpl<Either<L, R>> {
  using type = Either_<L>;
};

template <class L, class R>
struct Tag2OfImpl<Either<L, R>> {
  using type = Either_<>;
};

}  // namespace platform
