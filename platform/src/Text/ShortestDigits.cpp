#include "platform/Text/detail/ShortestDigits.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/Integer.hpp"

namespace platform::detail {

namespace {

// The scientific form "d.ddde±x" that to_chars writes, as digits and exponent.
template <class F>
ShortestDigits fromToChars(F x) {
  std::array<char, 64> text;
  const char* end = std::to_chars(text.data(), text.data() + text.size(), x, std::chars_format::scientific).ptr;
  ShortestDigits result;
  const char* p = text.data();
  for (; *p != 'e'; ++p) {
    if (*p != '.') result.buffer[result.length++] = *p;
  }
  ++p;
  if (*p == '+') ++p;
  std::from_chars(p, end, result.exponent);
  ++result.exponent;
  return result;
}

Rational exactValue(double x) { return doubleToRational(x); }
Rational exactValue(float x) { return floatToRational(x); }

Rational decimalValue(const Integer& significand, long power) {
  Rational value(significand);
  Integer scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(power < 0 ? -power : power));
  if (power < 0) {
    value /= Rational(scale);
  } else {
    value *= Rational(scale);
  }
  value.canonicalize();
  return value;
}

// The half-way points between x and its neighbours; beyond the largest finite value the upper
// one is as far above x as the lower one is below.
template <class F>
struct RoundingInterval {
  Rational low;
  Rational high;
};

template <class F>
RoundingInterval<F> roundingInterval(F x) {
  const Rational value = exactValue(x);
  const F below = std::nextafter(x, F(0));
  const F above = std::nextafter(x, std::numeric_limits<F>::infinity());
  const Rational low = (value + exactValue(below)) / 2;
  if (std::isinf(above)) return {low, Rational(value + (value - low))};
  return {low, Rational((value + exactValue(above)) / 2)};
}

// A cheap necessary condition for to_chars' digits to sit on a half-way point: the point has a
// finite binary expansion, so a fractional decimal needs its significand divisible by 5^-power,
// and an integral one needs neighbours at least 2 apart.
template <class F>
bool mayLieOnHalfWay(const ShortestDigits& d, F x) {
  const long power = d.exponent - static_cast<long>(d.length);
  if (power >= 0) return x >= std::ldexp(F(1), std::numeric_limits<F>::digits);
  if (power < -27) return false;  // 5^28 exceeds every 17-digit significand
  std::uint64_t significand = 0;
  std::from_chars(d.buffer.data(), d.buffer.data() + d.length, significand);
  std::uint64_t five = 1;
  for (long i = 0; i < -power; ++i) five *= 5;
  return significand % five == 0;
}

ShortestDigits fromSignificand(const Integer& significand, long power) {
  const std::string text = significand.get_str();
  ShortestDigits result;
  std::size_t length = text.size();
  while (length > 1 && text[length - 1] == '0') --length;
  text.copy(result.buffer.data(), length);
  result.length = length;
  result.exponent = power + static_cast<long>(text.size());
  return result;
}

// The shortest digits strictly inside the rounding interval, by trying each length: of the two
// decimals of that length around x, those strictly inside qualify, and the nearer one wins.
template <class F>
ShortestDigits strictlyInside(F x, std::size_t fromLength) {
  const Rational value = exactValue(x);
  const RoundingInterval<F> interval = roundingInterval(x);
  const long magnitude = fromToChars(x).exponent;  // x < 10^magnitude
  for (std::size_t length = fromLength;; ++length) {
    const long power = magnitude - static_cast<long>(length);
    const Rational scaled = value / decimalValue(Integer(1), power);
    Integer lowSignificand;
    mpz_fdiv_q(lowSignificand.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    const Integer highSignificand = lowSignificand + 1;
    const Rational low = decimalValue(lowSignificand, power);
    const Rational high = decimalValue(highSignificand, power);
    const bool lowInside = low > interval.low;
    const bool highInside = high < interval.high;
    if (lowInside && highInside) {
      return value - low < high - value ? fromSignificand(lowSignificand, power) : fromSignificand(highSignificand, power);
    }
    if (lowInside) return fromSignificand(lowSignificand, power);
    if (highInside) return fromSignificand(highSignificand, power);
  }
}

template <class F>
ShortestDigits hostShortest(F x) {
  ShortestDigits d = fromToChars(x);
  if (!mayLieOnHalfWay(d, x)) return d;
  Integer significand;
  significand.set_str(std::string(d.digits()), 10);
  const Rational candidate = decimalValue(significand, d.exponent - static_cast<long>(d.length));
  const RoundingInterval<F> interval = roundingInterval(x);
  if (candidate != interval.low && candidate != interval.high) return d;
  return strictlyInside(x, d.length);
}

}  // namespace

ShortestDigits shortestDigits(double x) { return hostShortest(x); }
ShortestDigits shortestDigits(float x) { return hostShortest(x); }

}  // namespace platform::detail
