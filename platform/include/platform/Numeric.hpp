// Numeric interfaces: the records that generic numeric conversions take.
//
// Each interface is a class template specialised per type (the specialisation is the record);
// a superclass record is named first as a member alias. Records here:
// - `Num` (+ `add`, - `sub`, * `mul`, `negate`, `abs`, `signum`, `fromInteger`),
// - `Real` (superclass Num; `toRational`),
// - `Integral` (superclass Real; `quot`, `rem`, `div`, `mod`, `toInteger`),
// - `Bounded` (`minBound`, `maxBound`),
// - `Fractional` (superclass Num; / `divide`, `recip`, `fromRational`),
// - `RealFrac` (superclasses Real and Fractional; declared here, given by number types that
//   round to integers),
// - `RealFloat` (the floating type's parameters and tests, and its shortest decimal digits).
// Instances: Num, Real, Integral and Bounded for the fixed-width integer types (the host's
// Int and Int64 are both `std::int64_t`, Word and Word64 both `std::uint64_t`); Num, Real and
// Integral for `Integer`; Num, Fractional and RealFloat for `double` and `float`.
//
// Fixed-width arithmetic wraps modulo 2^width as the host's does, `fromInteger` included.
// Integer division by zero throws `ArithException` "divide by zero"; the one quotient that
// does not fit (minBound `quot`/`div` -1) throws "arithmetic overflow".
#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Int.hpp"
#include "platform/Integer.hpp"

namespace platform {

// The host's arithmetic exceptions that the numeric types raise; `what()` is the host's text.
class ArithException : public std::exception {
 public:
  enum class Kind { Overflow, DivideByZero, RatioZeroDenominator };
  explicit ArithException(Kind kind) noexcept : kind_(kind) {}
  Kind kind() const noexcept { return kind_; }
  const char* what() const noexcept override;

 private:
  Kind kind_;
};

template <class T> struct Num;
template <class T> struct Real;
template <class T> struct Integral;
template <class T> struct Bounded;
template <class T> struct Fractional;
template <class T> struct RealFrac;
template <class T> struct RealFloat;

template <class T>
concept IsNum = requires(const T& x, const Integer& n) {
  { Num<T>::mul(x, x) } -> std::same_as<T>;
  { Num<T>::fromInteger(n) } -> std::same_as<T>;
};
template <class T>
concept IsIntegral = IsNum<T> && requires(const T& x) {
  { Integral<T>::toInteger(x) } -> std::same_as<Integer>;
};
template <class T>
concept IsBounded = requires {
  { Bounded<T>::minBound() } -> std::same_as<T>;
  { Bounded<T>::maxBound() } -> std::same_as<T>;
};
template <class T>
concept IsFractional = IsNum<T> && requires(const Rational& q) {
  { Fractional<T>::fromRational(q) } -> std::same_as<T>;
};
template <class T>
concept IsRealFloat = IsFractional<T> && requires(const T& x) {
  { RealFloat<T>::floatDigits() } -> std::same_as<Int>;
  { RealFloat<T>::isNaN(x) } -> std::same_as<bool>;
};

// The fixed-width integer types.
template <class T>
concept FixedWidthInteger =
    std::same_as<T, std::int8_t> || std::same_as<T, std::int16_t> || std::same_as<T, std::int32_t> ||
    std::same_as<T, std::int64_t> || std::same_as<T, std::uint8_t> || std::same_as<T, std::uint16_t> ||
    std::same_as<T, std::uint32_t> || std::same_as<T, std::uint64_t>;

namespace detail {
// Values of a narrower type are computed in 64 bits and cut back; the conversion to a signed
// type is modular since C++20.
template <FixedWidthInteger T>
constexpr T wrapTo(Word w) noexcept {
  return static_cast<T>(w);
}
[[noreturn]] void throwArith(ArithException::Kind kind);
}  // namespace detail

template <FixedWidthInteger T>
struct Num<T> {
  static constexpr T add(T a, T b) noexcept { return detail::wrapTo<T>(Word(a) + Word(b)); }
  static constexpr T sub(T a, T b) noexcept { return detail::wrapTo<T>(Word(a) - Word(b)); }
  static constexpr T mul(T a, T b) noexcept { return detail::wrapTo<T>(Word(a) * Word(b)); }
  static constexpr T negate(T a) noexcept { return detail::wrapTo<T>(Word{0} - Word(a)); }
  static constexpr T abs(T a) noexcept { return a < T{0} ? negate(a) : a; }
  static constexpr T signum(T a) noexcept { return a > T{0} ? T{1} : a == T{0} ? T{0} : negate(T{1}); }
  static T fromInteger(const Integer& n) noexcept { return detail::wrapTo<T>(integerToWord(n)); }
};

template <FixedWidthInteger T>
struct Real<T> {
  using Num = platform::Num<T>;
  static Rational toRational(T a) { return Rational(Integral<T>::toInteger(a)); }
};

template <FixedWidthInteger T>
struct Integral<T> {
  using Real = platform::Real<T>;
  // Truncating division and its remainder.
  static constexpr T quot(T a, T b) {
    checkDivisor(b);
    if (isMinByMinusOne(a, b)) detail::throwArith(ArithException::Kind::Overflow);
    return T(a / b);
  }
  static constexpr T rem(T a, T b) {
    checkDivisor(b);
    return isMinByMinusOne(a, b) ? T{0} : T(a % b);
  }
  // Division rounding towards minus infinity and its remainder (which takes the divisor's sign).
  static constexpr T div(T a, T b) {
    const T q = quot(a, b);
    return (rem(a, b) != T{0} && ((a < T{0}) != (b < T{0}))) ? T(q - 1) : q;
  }
  static constexpr T mod(T a, T b) {
    const T r = rem(a, b);
    return (r != T{0} && ((r < T{0}) != (b < T{0}))) ? Num<T>::add(r, b) : r;
  }
  static Integer toInteger(T a) {
    if constexpr (std::is_signed_v<T>) return intToInteger(a);
    else return wordToInteger(a);
  }

 private:
  static constexpr bool isMinByMinusOne(T a, T b) noexcept {
    if constexpr (std::is_signed_v<T>) return a == std::numeric_limits<T>::min() && b == T{-1};
    else return false;
  }
  static constexpr void checkDivisor(T b) {
    if (b == T{0}) detail::throwArith(ArithException::Kind::DivideByZero);
  }
};

template <FixedWidthInteger T>
struct Bounded<T> {
  static constexpr T minBound() noexcept { return std::numeric_limits<T>::min(); }
  static constexpr T maxBound() noexcept { return std::numeric_limits<T>::max(); }
};

template <>
struct Num<Integer> {
  static Integer add(const Integer& a, const Integer& b) { return a + b; }
  static Integer sub(const Integer& a, const Integer& b) { return a - b; }
  static Integer mul(const Integer& a, const Integer& b) { return a * b; }
  static Integer negate(const Integer& a) { return -a; }
  static Integer abs(const Integer& a) { return ::abs(a); }
  static Integer signum(const Integer& a) { return Integer(sgn(a)); }
  static Integer fromInteger(const Integer& n) { return n; }
};

template <>
struct Real<Integer> {
  using Num = platform::Num<Integer>;
  static Rational toRational(const Integer& a) { return Rational(a); }
};

template <>
struct Integral<Integer> {
  using Real = platform::Real<Integer>;
  static Integer quot(const Integer& a, const Integer& b);
  static Integer rem(const Integer& a, const Integer& b);
  static Integer div(const Integer& a, const Integer& b);
  static Integer mod(const Integer& a, const Integer& b);
  static Integer toInteger(const Integer& a) { return a; }
};

template <class T>
  requires std::same_as<T, double> || std::same_as<T, float>
struct Num<T> {
  static T add(T a, T b) noexcept { return a + b; }
  static T sub(T a, T b) noexcept { return a - b; }
  static T mul(T a, T b) noexcept { return a * b; }
  static T negate(T a) noexcept { return -a; }
  static T abs(T a) noexcept { return a < T{0} ? -a : a == T{0} ? T{0} : a; }
  // ±1 for non-zero values, the value itself for ±0 and NaN.
  static T signum(T a) noexcept { return a > T{0} ? T{1} : a < T{0} ? T{-1} : a; }
  static T fromInteger(const Integer& n) {
    if constexpr (std::same_as<T, double>) return integerToDouble(n);
    else return integerToFloat(n);
  }
};

template <class T>
  requires std::same_as<T, double> || std::same_as<T, float>
struct Fractional<T> {
  using Num = platform::Num<T>;
  static T divide(T a, T b) noexcept { return a / b; }
  static T recip(T a) noexcept { return T{1} / a; }
  // Rounded to nearest, ties to even.
  static T fromRational(const Rational& q) {
    if constexpr (std::same_as<T, double>) return rationalToDouble(q);
    else return rationalToFloat(q);
  }
};

// The shortest decimal digits of a positive finite value x: digits d1 … dn (n ≥ 1, no trailing
// zero) and an exponent e with x = 0.d1…dn × 10^e, the shortest sequence that reads back as x.
struct FloatDigits {
  std::vector<Int> digits;
  Int exponent = 0;
};

FloatDigits shortestDigits(double x);
FloatDigits shortestDigits(float x);

template <class T>
  requires std::same_as<T, double> || std::same_as<T, float>
struct RealFloat<T> {
  static Integer floatRadix() { return Integer(std::numeric_limits<T>::radix); }
  static constexpr Int floatDigits() noexcept { return std::numeric_limits<T>::digits; }
  // The exponent range (lo, hi) of the normalised significand in [1/radix, 1).
  static constexpr std::pair<Int, Int> floatRange() noexcept {
    return {std::numeric_limits<T>::min_exponent, std::numeric_limits<T>::max_exponent};
  }
  static bool isNaN(T x) noexcept { return x != x; }
  static bool isInfinite(T x) noexcept { return x == std::numeric_limits<T>::infinity() || x == -std::numeric_limits<T>::infinity(); }
  // Precondition: x is positive and finite.
  static FloatDigits floatToDigits(T x) { return shortestDigits(x); }
};

// The host's `^`: x raised to a non-negative power by repeated squaring, in T's own arithmetic.
// A negative exponent raises "Negative exponent".
template <IsNum T>
T power(T x, Int n) {
  if (n < 0) raise("Negative exponent");
  T result = Num<T>::fromInteger(Integer(1));
  while (n > 0) {
    if (n & 1) result = Num<T>::mul(result, x);
    n >>= 1;
    if (n > 0) x = Num<T>::mul(x, x);
  }
  return result;
}

// n rem 2 == 0.
template <IsIntegral T>
bool even(const T& n) {
  return Integral<T>::rem(n, Num<T>::fromInteger(Integer(2))) == Num<T>::fromInteger(Integer(0));
}

}  // namespace platform
