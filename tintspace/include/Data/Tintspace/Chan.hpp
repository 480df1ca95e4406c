// Data.Tintspace.Chan: one channel of a colour, tagged by the channel it belongs to.
//
// `Chan<Tag, T>` holds one value of the channel type T and nothing else (its size is T's); the
// tag (`Red`, `Green`, `Blue`, `Alpha` of Internal.hpp) exists only for the type checker, so
// that a red channel cannot stand where a green one is expected.
//
// Channel-type rules of the whole library (Internal.hpp, RGB.hpp, SRGB.hpp …):
// - Every operation is a template over the channel type T, constrained by exactly the
//   platform's numeric records it uses (`IsNum`, `IsFractional`, `IsReal`, `IsRealFrac`,
//   `IsFloating`, `IsOrd`, `IsEq`, …, never `std::floating_point`), so exact `Rational`
//   channels work wherever no more than `Num`, `Fractional` or `RealFrac` is asked.
// - Formulas run in T's own operations (`Num<T>::add`, `mul` …) exactly as written, the left
//   operand as given, nothing reordered or fused (the platform compiles without contraction).
// - 0, 1 and other small integers are T's `fromInteger` of them (`detail::integer` below);
//   other constants are exact rationals taken into T by its correctly rounded `fromRational`
//   (`detail::exactConstant` in Internal.hpp), unless a formula forms a quotient in T. A
//   floating T converts each constant once; the values are those of a conversion at each use.
// - Nothing checks or clamps channel values; out-of-gamut and negative channels pass through.
#pragma once

#include <cmath>
#include <limits>
#include <ranges>

#include "platform/Interfaces/Eq.hpp"
#include "platform/Integer.hpp"
#include "platform/Numbers/Numeric.hpp"

namespace Data::Tintspace::Chan {

template <class Tag, class T>
struct Chan {
  T value;

  // The equality of the values held.
  friend bool operator==(const Chan& a, const Chan& b)
    requires platform::IsEq<T>
  {
    return platform::Eq<T>::eq(a.value, b.value);
  }
};

namespace detail {
// T's conversion of a small integer: its `fromInteger`, taken directly for the platform's
// floating types (where it is the same value) so that no big integer is built.
template <platform::IsNum T>
T integer(long k) {
  if constexpr (platform::FloatingPoint<T>) {
    return static_cast<T>(k);
  } else {
    return platform::Num<T>::fromInteger(platform::Integer(k));
  }
}

// The value `x` of a source type converted into a target type through its exact rational. For
// two of the platform's floating types a finite value within the target's range takes the same
// route as a cast (correctly rounded; -0.0 becomes +0.0 as the rational 0 does), and a NaN or
// an infinity, which no rational holds, is carried over unchanged.
template <platform::IsFractional U, platform::IsReal T>
U convertValue(const T& x) {
  if constexpr (platform::FloatingPoint<T> && platform::FloatingPoint<U>) {
    if (!std::isfinite(x)) return static_cast<U>(x);
    if (x == T{0}) return U{0};
    if (std::fabs(x) <= std::numeric_limits<U>::max()) return static_cast<U>(x);
  }
  return platform::Fractional<U>::fromRational(platform::Real<T>::toRational(x));
}
}  // namespace detail

// The channel 0.
template <class Tag, platform::IsNum T>
Chan<Tag, T> empty() {
  return {detail::integer<T>(0)};
}

// The channel 1.
template <class Tag, platform::IsNum T>
Chan<Tag, T> full() {
  return {detail::integer<T>(1)};
}

// factor × channel.
template <class Tag, platform::IsNum T>
Chan<Tag, T> scale(const T& factor, const Chan<Tag, T>& c) {
  return {platform::Num<T>::mul(factor, c.value)};
}

// first + second.
template <class Tag, platform::IsNum T>
Chan<Tag, T> add(const Chan<Tag, T>& a, const Chan<Tag, T>& b) {
  return {platform::Num<T>::add(a.value, b.value)};
}

// Compositing one channel: top + ((1 − alpha) × bottom).
template <class Tag, platform::IsNum T>
Chan<Tag, T> over(const Chan<Tag, T>& top, const T& alpha, const Chan<Tag, T>& bottom) {
  using Num = platform::Num<T>;
  return {Num::add(top.value, Num::mul(Num::sub(detail::integer<T>(1), alpha), bottom.value))};
}

// 1 − channel.
template <class Tag, platform::IsNum T>
Chan<Tag, T> invert(const Chan<Tag, T>& c) {
  return {platform::Num<T>::sub(detail::integer<T>(1), c.value)};
}

// The same channel in another channel type, through its exact rational value (NaN and
// infinities are carried over between floating types). Call as `convert<U>(c)`.
template <platform::IsFractional U, class Tag, platform::IsReal T>
Chan<Tag, U> convert(const Chan<Tag, T>& c) {
  return {detail::convertValue<U>(c.value)};
}

namespace detail {
template <class C>
struct ChanParts {};
template <class Tag, class T>
struct ChanParts<Chan<Tag, T>> {
  using tag = Tag;
  using type = T;
};
}  // namespace detail

// (…((0 + x1) + x2) + …) + xn over a range of channels of one tag, each partial sum computed
// before the next is added; 0 for an empty range.
template <std::ranges::input_range Channels, class C = std::ranges::range_value_t<Channels>>
  requires platform::IsNum<typename detail::ChanParts<C>::type>
C sum(const Channels& channels) {
  C total = empty<typename detail::ChanParts<C>::tag, typename detail::ChanParts<C>::type>();
  for (const C& c : channels) total = add(total, c);
  return total;
}

}  // namespace Data::Tintspace::Chan
