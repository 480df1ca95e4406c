// Small routines for calendar code: padded numbers, two-digit seconds, floored division by 100,
// clamping, and division of real numbers truncated toward zero.
//
// - `showPadded(pad, text)`: `Pad{width, fill}` puts (width − length) fills in front of the text
//   (length in characters); a text already that long is returned as it is, never cut. `NoPad`
//   returns the text.
// - `ShowPadded<T>` (records for `Integer` and `Int`): superclasses `Num`, `Ord`, `Show`, then
//   `showPaddedNum(pad, x)`. A negative number is "-" followed by the padded magnitude, so the
//   sign goes in front of the fill and is not counted in the width; the minimum `Int`, which has
//   no magnitude in `Int`, prints plainly under any `Pad`. `show2`, `show3`, `show4` pad with
//   "0" to 2, 3 and 4.
// - `show2Fixed(seconds)`: the seconds without trailing zero decimals (no "." when whole),
//   with a "0" in front of any value below 10, negative ones included ("0-1.5").
// - `mod100`, `div100`: floored remainder and quotient by 100, in the value's own type.
// - `clip(lo, hi, x)`: lo when x < lo, else hi when x > hi, else x; the tests run in that order,
//   so with lo above hi a value below lo still gives lo (unlike std::clamp, whose behaviour is
//   undefined there). `clipValid` gives nothing instead of a bound.
// - `quotBy<B>(d, n)`, `remBy(d, n)`, `quotRemBy<B>(d, n)`: the divisor comes FIRST. n / d is
//   computed exactly on rationals and truncated toward zero into B; the remainder n − q × d has
//   the sign of n. A zero divisor throws `ArithException` "Ratio has zero denominator" at the
//   call (C++ has no result to defer the failure into).
#pragma once

#include <string>
#include <utility>
#include <variant>

#include "platform/Int.hpp"
#include "platform/Integer.hpp"
#include "platform/Maybe.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Time/Clock.hpp"

namespace Data::Calendshim::Calendar::Private {

using platform::Int;
using platform::Integer;
using platform::Maybe;

struct Pad {
  Int width;
  char32_t fill;

  friend bool operator==(const Pad&, const Pad&) = default;
};
struct NoPad {
  friend bool operator==(const NoPad&, const NoPad&) = default;
};
using PadOption = std::variant<Pad, NoPad>;

std::string showPadded(const PadOption& pad, std::string text);

template <class T>
struct ShowPadded;

template <>
struct ShowPadded<Integer> {
  using Num = platform::Num<Integer>;
  using Ord = platform::Ord<Integer>;
  using Show = platform::Show<Integer>;
  static std::string showPaddedNum(const PadOption& pad, const Integer& x);
};

template <>
struct ShowPadded<Int> {
  using Num = platform::Num<Int>;
  using Ord = platform::Ord<Int>;
  using Show = platform::Show<Int>;
  static std::string showPaddedNum(const PadOption& pad, Int x);
};

template <class T>
concept IsShowPadded = requires(const PadOption& pad, const T& x) {
  { ShowPadded<T>::showPaddedNum(pad, x) } -> std::same_as<std::string>;
};

template <IsShowPadded T>
std::string showPaddedNum(const PadOption& pad, const T& x) {
  return ShowPadded<T>::showPaddedNum(pad, x);
}
template <IsShowPadded T>
std::string show2(const T& x) {
  return showPaddedNum(Pad{2, U'0'}, x);
}
template <IsShowPadded T>
std::string show3(const T& x) {
  return showPaddedNum(Pad{3, U'0'}, x);
}
template <IsShowPadded T>
std::string show4(const T& x) {
  return showPaddedNum(Pad{4, U'0'}, x);
}

std::string show2Fixed(const platform::Pico& seconds);

template <platform::IsIntegral T>
T mod100(const T& x) {
  return platform::Integral<T>::mod(x, platform::Num<T>::fromInteger(Integer(100)));
}
template <platform::IsIntegral T>
T div100(const T& x) {
  return platform::Integral<T>::div(x, platform::Num<T>::fromInteger(Integer(100)));
}

template <class T>
T clip(const T& lo, const T& hi, const T& x) {
  if (platform::Ord<T>::lt(x, lo)) return lo;
  if (platform::Ord<T>::gt(x, hi)) return hi;
  return x;
}

template <class T>
Maybe<T> clipValid(const T& lo, const T& hi, const T& x) {
  if (platform::Ord<T>::lt(x, lo)) return platform::Nothing;
  if (platform::Ord<T>::gt(x, hi)) return platform::Nothing;
  return x;
}

// n / d, exact, truncated toward zero into B. Note the order: divisor first.
template <platform::IsIntegral B, platform::IsReal A>
B quotBy(const A& d, const A& n) {
  const platform::Rational numerator = platform::Real<A>::toRational(n);
  const platform::Rational denominator = platform::Real<A>::toRational(d);
  return platform::RealFrac<platform::Rational>::truncate<B>(
      platform::Fractional<platform::Rational>::divide(numerator, denominator));
}

// n − quotBy(d, n) × d: the sign of n, smaller in magnitude than d. Divisor first.
template <platform::IsReal A>
A remBy(const A& d, const A& n) {
  const A whole = platform::Num<A>::fromInteger(quotBy<Integer>(d, n));
  return platform::Num<A>::sub(n, platform::Num<A>::mul(whole, d));
}

// (quotBy(d, n), its remainder), dividing once. Divisor first.
template <platform::IsIntegral B, platform::IsReal A>
std::pair<B, A> quotRemBy(const A& d, const A& n) {
  B q = quotBy<B>(d, n);
  const A whole = platform::Num<A>::fromInteger(platform::Integral<B>::toInteger(q));
  return {std::move(q), platform::Num<A>::sub(n, platform::Num<A>::mul(whole, d))};
}

}  // namespace Data::Calendshim::Calendar::Private
