/*
 * Wraps GMP integer and rational arithmetic with zero checks, and turns the shortest decimal
 * digits of a floating-point number into digit values with an exponent. The integer operations
 * test their divisor and the ratio operations their denominator before calling GMP, because GMP
 * answers a division by zero with a hardware-style trap rather than a C++ exception. Failures
 * leave through throwArith, and the kind it is given selects the message.
 */
#include "platform/Numbers/Numeric.hpp"

#include "platform/Text/detail/ShortestDigits.hpp"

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

// The host's shortest digits as a list of digit values.
template <class T>
FloatDigits shortestDigitsOf(T x) {
  const detail::ShortestDigits shortest = detail::shortestDigits(x);
  FloatDigits result;
  // The digits arrive as characters, so '7' is stored as the number 7.
  for (char c : shortest.digits()) result.digits.push_back(c - '0');
  result.exponent = shortest.exponent;
  return result;
}

}  // namespace

// Truncates toward zero and pairs with rem: -7 by 2 gives quotient -3 and remainder -1, so the
// remainder takes the sign of a.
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

// Rounds toward negative infinity and pairs with mod: -7 by 2 gives -4 and 1, so the result of mod
// takes the sign of b.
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

Rational ratio(const Integer& n, const Integer& d) {
  if (sgn(d) == 0) detail::throwArith(ArithException::Kind::RatioZeroDenominator);
  Rational q(n, d);
  // GMP rational functions need lowest terms and a positive denominator, so 6/-4 must become -3/2
  // before q is used.
  q.canonicalize();
  return q;
}

Rational Fractional<Rational>::divide(const Rational& a, const Rational& b) {
  if (sgn(b) == 0) detail::throwArith(ArithException::Kind::RatioZeroDenominator);
  return a / b;
}

Rational Fractional<Rational>::recip(const Rational& a) {
  if (sgn(a) == 0) detail::throwArith(ArithException::Kind::RatioZeroDenominator);
  Rational inverse;
  mpq_inv(inverse.get_mpq_t(), a.get_mpq_t());
  return inverse;
}

// For -7/4 the whole part is -1 and the remainder -3, so fractionSign is -1; doubling 3 gives 6,
// which exceeds 4, so fractionAgainstHalf is 1.
detail::WholeAndFraction<Integer> detail::splitRational(const Rational& q) {
  WholeAndFraction<Integer> split;
  Integer remainder;
  mpz_tdiv_qr(split.whole.get_mpz_t(), remainder.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  split.fractionSign = sgn(remainder);
  // |remainder| / den against 1/2 is 2 |remainder| against den.
  mpz_abs(remainder.get_mpz_t(), remainder.get_mpz_t());
  mpz_mul_2exp(remainder.get_mpz_t(), remainder.get_mpz_t(), 1);
  const int order = cmp(remainder, q.get_den());
  // cmp promises only the sign of its result, so this reduces it to -1, 0 or 1.
  split.fractionAgainstHalf = (order > 0) - (order < 0);
  return split;
}

FloatDigits shortestDigits(double x) { return shortestDigitsOf(x); }
FloatDigits shortestDigits(float x) { return shortestDigitsOf(x); }

}  // namespace platform
