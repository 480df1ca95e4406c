#include "platform/Integer.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace platform {

static_assert(GMP_NAIL_BITS == 0, "limbs are read as plain binary words");

namespace {

// The low 64 bits of |n|.
Word lowWordOfMagnitude(mpz_srcptr n) noexcept {
  Word word = 0;
  const std::size_t limbs = mpz_size(n);
  for (std::size_t i = 0; i < limbs && i * GMP_NUMB_BITS < 64; ++i) {
    word |= static_cast<Word>(mpz_getlimbn(n, static_cast<mp_size_t>(i))) << (i * GMP_NUMB_BITS);
  }
  return word;
}

// floor(|a| / (b · 2^shift)), and whether that dropped a non-zero remainder. A null b stands
// for 1, which turns the division into a shift.
struct ScaledQuotient {
  Integer quotient;
  bool inexact = false;
};

ScaledQuotient divideScaled(mpz_srcptr a, mpz_srcptr b, long long shift) {
  ScaledQuotient result;
  mpz_ptr q = result.quotient.get_mpz_t();
  if (b == nullptr && shift >= 0) {
    const auto bits = static_cast<mp_bitcnt_t>(shift);
    mpz_tdiv_q_2exp(q, a, bits);
    result.inexact = mpz_scan1(a, 0) < bits;  // the lowest set bit of a is the same for -a
  } else {
    Integer numerator(a), remainder;
    Integer denominator = b == nullptr ? Integer(1) : Integer(b);
    if (shift >= 0) {
      mpz_mul_2exp(denominator.get_mpz_t(), denominator.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
    } else {
      mpz_mul_2exp(numerator.get_mpz_t(), numerator.get_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
    }
    mpz_tdiv_qr(q, remainder.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    result.inexact = remainder != 0;
  }
  mpz_abs(q, q);
  return result;
}

// |a| / b (b > 0; a null b stands for 1) rounded to F: to nearest, ties to even, with
// subnormal results and overflow to infinity. a ≠ 0.
//
// With P the precision of F, the quotient is scaled by a power of two so that its integer part
// has P + 1 bits (P kept and one rounding bit); the remainder and the bits shifted out decide
// ties. Below the normal range the scale is pinned at the smallest subnormal's, so fewer bits
// are kept, exactly as the format holds them.
template <class F>
F roundQuotientMagnitude(mpz_srcptr a, mpz_srcptr b) {
  using Limits = std::numeric_limits<F>;
  constexpr long long precision = Limits::digits;
  constexpr long long lowestUnitExponent = Limits::min_exponent - Limits::digits;  // 2^this is the smallest subnormal
  constexpr long long overflowExponent = Limits::max_exponent;                    // 2^this is beyond every finite F

  const auto aBits = static_cast<long long>(mpz_sizeinbase(a, 2));
  const auto bBits = b == nullptr ? 1LL : static_cast<long long>(mpz_sizeinbase(b, 2));
  // 2^(aBits - bBits - 1) < |a| / b < 2^(aBits - bBits + 1)
  const long long magnitude = aBits - bBits;
  if (magnitude - 1 >= overflowExponent) return Limits::infinity();
  if (magnitude + 1 <= lowestUnitExponent - 1) return F(0);  // below half the smallest subnormal
  if (b == nullptr && aBits <= precision) return static_cast<F>(std::fabs(mpz_get_d(a)));  // exact

  long long shift = std::max(magnitude - (precision + 1), lowestUnitExponent - 1);
  ScaledQuotient scaled = divideScaled(a, b, shift);
  if (mpz_sizeinbase(scaled.quotient.get_mpz_t(), 2) > static_cast<std::size_t>(precision + 1)) {
    scaled.inexact = scaled.inexact || mpz_odd_p(scaled.quotient.get_mpz_t());
    mpz_tdiv_q_2exp(scaled.quotient.get_mpz_t(), scaled.quotient.get_mpz_t(), 1);
    ++shift;
  }
  const Word withRoundingBit = lowWordOfMagnitude(scaled.quotient.get_mpz_t());
  Word mantissa = withRoundingBit >> 1;
  const bool roundingBit = (withRoundingBit & 1) != 0;
  if (roundingBit && (scaled.inexact || (mantissa & 1) != 0)) ++mantissa;
  // mantissa ≤ 2^P is exact in F; ldexp is exact here and overflows to infinity.
  return std::ldexp(static_cast<F>(mantissa), static_cast<int>(shift + 1));
}

template <class F>
F roundQuotient(mpz_srcptr a, mpz_srcptr b) {
  const int sign = mpz_sgn(a);
  if (sign == 0) return F(0);
  const F magnitude = roundQuotientMagnitude<F>(a, b);
  return sign < 0 ? -magnitude : magnitude;
}

// The exact value of an IEEE binary value. The exponent field is taken at face value also when
// it is all ones, so infinities and NaNs become numbers just beyond the finite range.
template <class F, class Bits>
Rational floatingToRational(F x) {
  static_assert(sizeof(F) == sizeof(Bits) && std::numeric_limits<F>::is_iec559);
  constexpr int totalBits = sizeof(Bits) * CHAR_BIT;
  constexpr int fractionBits = std::numeric_limits<F>::digits - 1;
  constexpr int exponentBits = totalBits - 1 - fractionBits;
  constexpr int bias = std::numeric_limits<F>::max_exponent - 1;

  const auto bits = std::bit_cast<Bits>(x);
  const bool negative = (bits >> (totalBits - 1)) != 0;
  const Word fraction = bits & ((Bits{1} << fractionBits) - 1);
  const int field = static_cast<int>((bits >> fractionBits) & ((Bits{1} << exponentBits) - 1));
  const Word mantissa = field == 0 ? fraction : fraction | (Word{1} << fractionBits);
  const long exponent = (field == 0 ? 1 : field) - bias - fractionBits;

  Rational result(wordToInteger(mantissa));
  if (exponent >= 0) {
    mpq_mul_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<mp_bitcnt_t>(exponent));
  } else {
    mpq_div_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<mp_bitcnt_t>(-exponent));
  }
  return negative ? Rational(-result) : result;
}

constexpr Int cachedPowersOfTen = 128;

const std::array<Integer, cachedPowersOfTen>& smallPowersOfTen() {
  static const std::array<Integer, cachedPowersOfTen> table = [] {
    std::array<Integer, cachedPowersOfTen> powers;
    powers[0] = 1;
    for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
    return powers;
  }();
  return table;
}

}  // namespace

Word integerToWord(const Integer& n) noexcept {
  const Word low = lowWordOfMagnitude(n.get_mpz_t());
  return sgn(n) < 0 ? Word{0} - low : low;
}

Int integerToInt(const Integer& n) noexcept { return static_cast<Int>(integerToWord(n)); }

Integer wordToInteger(Word n) {
  if constexpr (sizeof(unsigned long) >= sizeof(Word)) {
    return Integer(static_cast<unsigned long>(n));
  } else {
    Integer result;
    mpz_import(result.get_mpz_t(), 1, -1, sizeof n, 0, 0, &n);
    return result;
  }
}

Integer intToInteger(Int n) {
  if constexpr (sizeof(long) >= sizeof(Int)) {
    return Integer(static_cast<long>(n));
  } else {
    const Word magnitude = n < 0 ? Word{0} - static_cast<Word>(n) : static_cast<Word>(n);
    Integer result = wordToInteger(magnitude);
    return n < 0 ? Integer(-result) : result;
  }
}

double integerToDouble(const Integer& n) { return roundQuotient<double>(n.get_mpz_t(), nullptr); }
float integerToFloat(const Integer& n) { return roundQuotient<float>(n.get_mpz_t(), nullptr); }

double rationalToDouble(const Rational& q) {
  return roundQuotient<double>(q.get_num_mpz_t(), q.get_den_mpz_t());
}
float rationalToFloat(const Rational& q) { return roundQuotient<float>(q.get_num_mpz_t(), q.get_den_mpz_t()); }

Rational doubleToRational(double x) { return floatingToRational<double, std::uint64_t>(x); }
Rational floatToRational(float x) { return floatingToRational<float, std::uint32_t>(x); }

Integer integerPow10(Int k) {
  if (k < 0) raise("integerPow10: negative exponent");
  if (k < cachedPowersOfTen) return smallPowersOfTen()[static_cast<std::size_t>(k)];
  Integer result;
  mpz_ui_pow_ui(result.get_mpz_t(), 10, static_cast<unsigned long>(k));
  return result;
}

Int integerLog10(const Integer& n) {
  if (sgn(n) <= 0) raise("integerLog10: argument must be positive");
  // GMP's digit count is exact or one too large, so n decides between the two candidates.
  const auto candidate = static_cast<Int>(mpz_sizeinbase(n.get_mpz_t(), 10)) - 1;
  const bool below = candidate < cachedPowersOfTen ? n < smallPowersOfTen()[static_cast<std::size_t>(candidate)]
                                                   : n < integerPow10(candidate);
  return below ? candidate - 1 : candidate;
}

}  // namespace platform
