/*
 * Wraps GMP integer division with a zero check and extracts the shortest round-trip digits of a
 * floating-point number by parsing what to_chars writes. The divisor is tested before GMP is
 * called, and throwArith turns a zero into an ArithException. Both shortestDigits overloads share
 * one template, so a float gets the digits that suffice for float rather than those of its double
 * value.
 */
#include "platform/Numeric.hpp"

#include <charconv>
#include <system_error>

namespace platform {

const char* ArithException::what() const noexcept {
  switch (kind_) {
    case Kind::Overflow:
      return "arithmetic overflow";
    case Kind::DivideByZero:
      return "divide by zero";
    case Kind::RatioZeroDenominator:
      return "Ratio has zero denominator";
  }
  return "arithmetic exception";
}

void detail::throwArith(ArithException::Kind kind) { throw ArithException(kind); }

namespace {

void checkDivisor(const Integer& b) {
  if (sgn(b) == 0) detail::throwArith(ArithException::Kind::DivideByZero);
}

// Shortest round-trip digits from the scientific form "d.ddde±x" that to_chars writes.
template <class T>
FloatDigits shortestDigitsOf(T x) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
  (void)error;  // 64 bytes hold every float and double in scientific form
  FloatDigits result;
  const char* p = text;
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') result.digits.push_back(*p - '0');
  }
  Int exponent10 = 0;
  // from_chars rejects a leading '+', so that sign is skipped along with the 'e', while a '-' is
  // left for it to parse.
  if (p != end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent10);
  // The digits are read as 0.d1d2..., one place left of the scientific form: "1.5e+02" gives
  // digits 1, 5 and exponent 3.
  result.exponent = exponent10 + 1;
  return result;
}

}  // namespace

Integer Integral<Integer>::quot(const Integer& a, const Integer& b) {
  checkDivisor(b);
  Integer q;
  mpz_tdiv_q(q.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
  return q;
}

Integer Integral<Integer>::rem(const Integer& a, const Integer& b) {
  checkDivisor(b);
  Integer r;
  mpz_tdiv_r(r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
  return r;
}

Integer Integral<Integer>::div(const Integer& a, const Integer& b) {
  checkDivisor(b);
  Integer q;
  mpz_fdiv_q(q.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
  return q;
}

Integer Integral<Integer>::mod(const Integer& a, const Integer& b) {
  checkDivisor(b);
  Integer r;
  mpz_fdiv_r(r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
  return r;
}

FloatDigits shortestDigits(double x) { return shortestDigitsOf(x); }
FloatDigits shortestDigits(float x) { return shortestDigitsOf(x); }

}  // namespace platform
