// Numeric interfaces: the records that generic numeric conversions take.
//
// Each interface is a class template specialised per type (the specialisation is the record);
// a superclass record is named first as a member alias. Records here:
// - `Num` (+ `add`, - `sub`, * `mul`, `negate`, `abs`, `signum`, `fromInteger`),
// - `Real` (superclasses Num and Ord; `toRational`, exact),
// - `Integral` (superclass Real; `quot`, `rem`, `div`, `mod`, `toInteger`),
// - `Bounded` (`minBound`, `maxBound`),
// - `Fractional` (superclass Num; / `divide`, `recip`, `fromRational`),
// - `RealFrac` (superclasses Real and Fractional; `properFraction`, `truncate`, `round`,
//   `ceiling`, `floor`, each a template over the integral result type B),
// - `Floating` (superclass Fractional; `pi`, `exp`, `log`, `sqrt`, ** `pow`, `logBase`, `sin`,
//   `cos`, `tan`, `asin`, `acos`, `atan`, `sinh`, `cosh`, `tanh`, `asinh`, `acosh`, `atanh`),
// - `RealFloat` (the floating type's parameters and tests, and its shortest decimal digits).
// Instances: Num, Real, Integral and Bounded for the fixed-width integer types (the host's
// Int and Int64 are both `std::int64_t`, Word and Word64 both `std::uint64_t`); Num, Real and
// Integral for `Integer`; Num, Real, Fractional and RealFrac for `Rational`; Num, Real,
// Fractional, RealFrac, Floating and RealFloat for `double` and `float`; Bounded for `bool`
// (false, true), `char32_t` (U+0000, U+10FFFF), `Unit` and `Ordering` (LT, GT).
//
// Fixed-width arithmetic wraps modulo 2^width as the host's does, `fromInteger` included.
// Integer division by zero throws `ArithException` "divide by zero"; the one quotient that
// does not fit (minBound `quot`/`div` -1) throws "arithmetic overflow". A rational division by
// zero throws "Ratio has zero denominator".
//
// Rounding (`RealFrac`) is exact: the whole part and the fraction are found without rounding
// error, `round` takes the even neighbour of an exact half, and the integer reaches B through
// B's `fromInteger` (so fixed-width results wrap). Infinities and NaNs are read through their
// bit pattern, as `doubleToRational` documents (infinity truncates to 2^1024, or 2^128 for a
// float), so no non-finite value meets a C++ conversion. `properFraction` truncates toward
// zero; its fraction has the value's sign (+0 when the value is whole).
//
// The libraries' floating formulas fix their operand order: their own sources are compiled with
// no contraction or reassociation (`-ffp-contract=off`, no fast-math); a user's code, its own.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <exception>
#include <limits>
#include <numbers>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Int.hpp"
#include "platform/Integer.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Ordering.hpp"
#include "platform/Unit.hpp"

#if defined(__FAST_MATH__)
#error "fast-math reorders floating-point formulas whose operand order is fixed"
#endif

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
template <class T> struct Floating;
template <class T> struct RealFloat;

template <class T>
concept IsNum = requires(const T& x, const Integer& n) {
  { Num<T>::mul(x, x) } -> std::same_as<T>;
  { Num<T>::fromInteger(n) } -> std::same_as<T>;
};
template <class T>
concept IsReal = IsNum<T> && requires(const T& x) {
  typename Real<T>::Num;
  typename Real<T>::Ord;
  { Real<T>::toRational(x) } -> std::same_as<Rational>;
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
concept IsRealFrac = IsReal<T> && IsFractional<T> && requires(const T& x) {
  { RealFrac<T>::template truncate<Integer>(x) } -> std::same_as<Integer>;
};
template <class T>
concept IsFloating = IsFractional<T> && requires(const T& x) {
  { Floating<T>::pi() } -> std::same_as<T>;
  { Floating<T>::pow(x, x) } -> std::same_as<T>;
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

// The IEEE binary types.
template <class T>
concept FloatingPoint = std::same_as<T, double> || std::same_as<T, float>;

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
  using Ord = platform::Ord<T>;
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
struct Bounded<bool> {
  static constexpr bool minBound() noexcept { return false; }
  static constexpr bool maxBound() noexcept { return true; }
};

// The characters are the Unicode code points.
template <>
struct Bounded<char32_t> {
  static constexpr char32_t minBound() noexcept { return U'\0'; }
  static constexpr char32_t maxBound() noexcept { return U'\U0010FFFF'; }
};

template <>
struct Bounded<Unit> {
  static constexpr Unit minBound() noexcept { return unit; }
  static constexpr Unit maxBound() noexcept { return unit; }
};

template <>
struct Bounded<Ordering> {
  static constexpr Ordering minBound() noexcept { return Ordering::LT; }
  static constexpr Ordering maxBound() noexcept { return Ordering::GT; }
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
  using Ord = platform::Ord<Integer>;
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

template <FloatingPoint T>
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

template <FloatingPoint T>
struct Real<T> {
  using Num = platform::Num<T>;
  using Ord = platform::Ord<T>;
  // The exact value; infinities and NaNs by their bit pattern (see doubleToRational).
  static Rational toRational(T x) {
    if constexpr (std::same_as<T, double>) return doubleToRational(x);
    else return floatToRational(x);
  }
};

template <FloatingPoint T>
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

template <FloatingPoint T>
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

template <FloatingPoint T>
struct Floating<T> {
  using Fractional = platform::Fractional<T>;
  static constexpr T pi() noexcept { return std::numbers::pi_v<T>; }
  static T exp(T x) noexcept { return std::exp(x); }
  static T log(T x) noexcept { return std::log(x); }
  static T sqrt(T x) noexcept { return std::sqrt(x); }
  // x ** y.
  static T pow(T x, T y) noexcept { return std::pow(x, y); }
  // The logarithm of x to base b: log x / log b.
  static T logBase(T b, T x) noexcept { return std::log(x) / std::log(b); }
  static T sin(T x) noexcept { return std::sin(x); }
  static T cos(T x) noexcept { return std::cos(x); }
  static T tan(T x) noexcept { return std::tan(x); }
  static T asin(T x) noexcept { return std::asin(x); }
  static T acos(T x) noexcept { return std::acos(x); }
  static T atan(T x) noexcept { return std::atan(x); }
  static T sinh(T x) noexcept { return std::sinh(x); }
  static T cosh(T x) noexcept { return std::cosh(x); }
  static T tanh(T x) noexcept { return std::tanh(x); }
  static T asinh(T x) noexcept { return std::asinh(x); }
  static T acosh(T x) noexcept { return std::acosh(x); }
  static T atanh(T x) noexcept { return std::atanh(x); }
};

// The host's `%`: n / d in lowest terms with a positive denominator. A zero d throws
// `ArithException` "Ratio has zero denominator".
Rational ratio(const Integer& n, const Integer& d);

template <>
struct Num<Rational> {
  static Rational add(const Rational& a, const Rational& b) { return a + b; }
  static Rational sub(const Rational& a, const Rational& b) { return a - b; }
  static Rational mul(const Rational& a, const Rational& b) { return a * b; }
  static Rational negate(const Rational& a) { return -a; }
  static Rational abs(const Rational& a) { return ::abs(a); }
  static Rational signum(const Rational& a) { return Rational(sgn(a)); }
  static Rational fromInteger(const Integer& n) { return Rational(n); }
};

template <>
struct Real<Rational> {
  using Num = platform::Num<Rational>;
  using Ord = platform::Ord<Rational>;
  static Rational toRational(const Rational& a) { return a; }
};

template <>
struct Fractional<Rational> {
  using Num = platform::Num<Rational>;
  // A zero divisor throws "Ratio has zero denominator".
  static Rational divide(const Rational& a, const Rational& b);
  static Rational recip(const Rational& a);
  static Rational fromRational(const Rational& q) { return q; }
};

namespace detail {

// A number split at its whole part (truncated toward zero): the sign of what is left over
// and how the magnitude of that fraction compares with one half (-1, 0 or 1 each). W is
// `Int` (for floating values below 2^63 in magnitude) or `Integer`.
template <class W>
struct WholeAndFraction {
  W whole;
  int fractionSign = 0;
  int fractionAgainstHalf = -1;
};

WholeAndFraction<Integer> splitRational(const Rational& q);

// Exact split of a floating value with |x| < 2^63: trunc and the subtraction are exact.
template <FloatingPoint T>
WholeAndFraction<Int> splitSmallFloating(T x) noexcept {
  const T whole = std::trunc(x);
  const T fraction = x - whole;
  const T magnitude = fraction < T{0} ? -fraction : fraction;
  return {static_cast<Int>(whole), (fraction > T{0}) - (fraction < T{0}),
          (magnitude > T{0.5}) - (magnitude < T{0.5})};
}

// Whether a floating value converts to Int exactly after truncation: false for NaN.
template <FloatingPoint T>
constexpr bool belowTwoTo63(T x) noexcept {
  return x >= T{-0x1p63} && x < T{0x1p63};
}

enum class Rounding { Truncate, Floor, Ceiling, HalfEven };

inline bool isEvenWhole(Int w) noexcept { return (w & 1) == 0; }
inline bool isEvenWhole(const Integer& w) noexcept { return mpz_even_p(w.get_mpz_t()) != 0; }

// The whole part moved to the integer the rounding mode picks. For W = Int a non-zero fraction
// means |whole| < 2^53, so the step never overflows.
template <class W>
W roundWhole(const WholeAndFraction<W>& split, Rounding mode) {
  const W& whole = split.whole;
  const auto away = [&] { return split.fractionSign < 0 ? W(whole - 1) : W(whole + 1); };
  switch (mode) {
    case Rounding::Truncate:
      return whole;
    case Rounding::Floor:
      return split.fractionSign < 0 ? W(whole - 1) : whole;
    case Rounding::Ceiling:
      return split.fractionSign > 0 ? W(whole + 1) : whole;
    case Rounding::HalfEven:
      if (split.fractionSign == 0 || split.fractionAgainstHalf < 0) return whole;
      if (split.fractionAgainstHalf > 0) return away();
      return isEvenWhole(whole) ? whole : away();
  }
  return whole;
}

// An integer into the integral type B, as B's `fromInteger` (wrapping for fixed widths).
template <IsIntegral B>
B integralFrom(const Integer& n) {
  return Num<B>::fromInteger(n);
}
template <IsIntegral B>
B integralFrom(Int n) {
  if constexpr (FixedWidthInteger<B>) return wrapTo<B>(static_cast<Word>(n));
  else return Num<B>::fromInteger(intToInteger(n));
}

}  // namespace detail

template <>
struct RealFrac<Rational> {
  using Real = platform::Real<Rational>;
  using Fractional = platform::Fractional<Rational>;
  template <IsIntegral B>
  static std::pair<B, Rational> properFraction(const Rational& q) {
    Integer whole;
    Rational fraction;  // num - whole × den over den: already in lowest terms
    mpz_tdiv_qr(whole.get_mpz_t(), fraction.get_num_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    fraction.get_den() = q.get_den();
    return {detail::integralFrom<B>(whole), std::move(fraction)};
  }
  template <IsIntegral B>
  static B truncate(const Rational& q) { return rounded<B>(q, detail::Rounding::Truncate); }
  // To the nearest integer; an exact half goes to the even one.
  template <IsIntegral B>
  static B round(const Rational& q) { return rounded<B>(q, detail::Rounding::HalfEven); }
  template <IsIntegral B>
  static B ceiling(const Rational& q) { return rounded<B>(q, detail::Rounding::Ceiling); }
  template <IsIntegral B>
  static B floor(const Rational& q) { return rounded<B>(q, detail::Rounding::Floor); }

 private:
  template <IsIntegral B>
  static B rounded(const Rational& q, detail::Rounding mode) {
    return detail::integralFrom<B>(detail::roundWhole(detail::splitRational(q), mode));
  }
};

template <FloatingPoint T>
struct RealFrac<T> {
  using Real = platform::Real<T>;
  using Fractional = platform::Fractional<T>;
  template <IsIntegral B>
  static std::pair<B, T> properFraction(T x) {
    if (detail::belowTwoTo63(x)) {
      const T whole = std::trunc(x);
      return {detail::integralFrom<B>(static_cast<Int>(whole)), x - whole};
    }
    // Whole already (large, infinite or NaN): the fraction is zero.
    return {detail::integralFrom<B>(detail::splitRational(Real::toRational(x)).whole), T{0}};
  }
  template <IsIntegral B>
  static B truncate(T x) { return rounded<B>(x, detail::Rounding::Truncate); }
  // To the nearest integer; an exact half goes to the even one.
  template <IsIntegral B>
  static B round(T x) { return rounded<B>(x, detail::Rounding::HalfEven); }
  template <IsIntegral B>
  static B ceiling(T x) { return rounded<B>(x, detail::Rounding::Ceiling); }
  template <IsIntegral B>
  static B floor(T x) { return rounded<B>(x, detail::Rounding::Floor); }

 private:
  template <IsIntegral B>
  static B rounded(T x, detail::Rounding mode) {
    if (detail::belowTwoTo63(x)) return detail::integralFrom<B>(detail::roundWhole(detail::splitSmallFloating(x), mode));
    return detail::integralFrom<B>(detail::roundWhole(detail::splitRational(Real::toRational(x)), mode));
  }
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
