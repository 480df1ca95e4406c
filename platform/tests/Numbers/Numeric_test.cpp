// The numeric records: wrapping fixed-width arithmetic, integer division, bounds, floating
// parameters and shortest digits, exact rationals, exact rounding and the floating functions.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

#include "platform/Numbers/Enum.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Numbers/DigitBlocks.hpp"
#include "testing/Errors.hpp"

namespace numeric_test {

using platform::ArithException;
using platform::Int;
using platform::Integer;
using platform::Integral;
using platform::Num;
using platform::Rational;
using platform::RealFrac;

using testing_support::errorText;

TEST(Num, FixedWidthArithmeticWraps) {
  constexpr Int maxInt = std::numeric_limits<Int>::max();
  EXPECT_EQ(Num<Int>::add(maxInt, 1), std::numeric_limits<Int>::min());
  EXPECT_EQ(Num<Int>::negate(std::numeric_limits<Int>::min()), std::numeric_limits<Int>::min());
  EXPECT_EQ(Num<Int>::abs(std::numeric_limits<Int>::min()), std::numeric_limits<Int>::min());
  EXPECT_EQ(Num<std::int8_t>::mul(100, 3), 44);
  // Both operands would promote to int, where 65535 * 65535 overflows, which is undefined; the
  // product has to be formed in an unsigned type. Modulo 2^16 it is (-1) * (-1) = 1.
  EXPECT_EQ(Num<std::uint16_t>::mul(65535, 65535), 1);
  EXPECT_EQ(Num<std::uint8_t>::sub(0, 1), 255);
  EXPECT_EQ(Num<std::int16_t>::signum(-5), -1);
  EXPECT_EQ(Num<std::int32_t>::fromInteger(Integer("4294967297")), 1);
  // The value is -(2^64 + 1); dropping the multiple of 2^64 leaves -1.
  EXPECT_EQ(Num<Int>::fromInteger(Integer("-18446744073709551617")), -1);
  EXPECT_EQ(Num<std::uint64_t>::fromInteger(Integer(-1)), std::numeric_limits<std::uint64_t>::max());
}

TEST(Integral, DivisionRoundsAsTheHostDoes) {
  struct Case {
    Int a, b, quot, rem, div, mod;
  };
  // quot cuts towards zero and rem takes the sign of the dividend; div rounds down and mod takes
  // the sign of the divisor. So -7 by 2 gives -3 with -1 left over, or -4 with 1, and in both
  // pairs quotient * divisor + remainder restores -7.
  const Case cases[] = {
      {7, 2, 3, 1, 3, 1}, {-7, 2, -3, -1, -4, 1}, {7, -2, -3, 1, -4, -1}, {-7, -2, 3, -1, 3, -1}, {6, 3, 2, 0, 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Integral<Int>::quot(c.a, c.b), c.quot);
    EXPECT_EQ(Integral<Int>::rem(c.a, c.b), c.rem);
    EXPECT_EQ(Integral<Int>::div(c.a, c.b), c.div);
    EXPECT_EQ(Integral<Int>::mod(c.a, c.b), c.mod);
    EXPECT_EQ(Integral<Integer>::quot(c.a, c.b), c.quot);
    EXPECT_EQ(Integral<Integer>::rem(c.a, c.b), c.rem);
    EXPECT_EQ(Integral<Integer>::div(c.a, c.b), c.div);
    EXPECT_EQ(Integral<Integer>::mod(c.a, c.b), c.mod);
  }
  // 128 does not fit in eight signed bits, so quot has to throw, but the remainder is exactly 0
  // and rem returns it.
  EXPECT_EQ(Integral<std::int8_t>::rem(-128, -1), 0);
  EXPECT_EQ(errorText([] { Integral<std::int8_t>::quot(-128, -1); }), "arithmetic overflow");
  EXPECT_EQ(errorText([] { Integral<Int>::div(1, 0); }), "divide by zero");
  // Passing a zero divisor on to GMP would stop the process instead of throwing, so the
  // big-integer version needs a check as well.
  EXPECT_EQ(errorText([] { Integral<Integer>::mod(Integer(1), Integer(0)); }), "divide by zero");
  EXPECT_EQ(Integral<std::uint32_t>::toInteger(4294967295u), Integer("4294967295"));
  EXPECT_TRUE(platform::even(Int{-4}));
  EXPECT_FALSE(platform::even(Integer(7)));
}

TEST(Bounded, FixedWidthBounds) {
  EXPECT_EQ(platform::Bounded<std::int8_t>::minBound(), -128);
  EXPECT_EQ(platform::Bounded<std::uint64_t>::maxBound(), std::numeric_limits<std::uint64_t>::max());
}

// The bounds of the small enumerations are the ends of their Enum ranges: nothing lies before
// minBound or after maxBound, and counting up from minBound ends at maxBound.
template <class T>
void expectBoundsEndTheEnumeration(Int count) {
  using platform::Bounded;
  using platform::Enum;
  // Walks the whole list only for the tiny types; for char32_t that would be over a million
  // elements. The check below covers those by position alone.
  if (count <= 3) {
    EXPECT_EQ(platform::length(Enum<T>::enumFrom(Bounded<T>::minBound())), count);
  }
  // The last position is count - 1 past the first, wherever the numbering starts: with three
  // values and a first position p, the last must be p + 2.
  EXPECT_EQ(Enum<T>::fromEnum(Bounded<T>::maxBound()), count - 1 + Enum<T>::fromEnum(Bounded<T>::minBound()));
  EXPECT_THROW(Enum<T>::pred(Bounded<T>::minBound()), platform::ErrorCall);
  EXPECT_THROW(Enum<T>::succ(Bounded<T>::maxBound()), platform::ErrorCall);
}

TEST(Bounded, SmallEnumerationsEndTheirRanges) {
  static_assert(platform::IsBounded<bool> && platform::IsBounded<char32_t> && platform::IsBounded<platform::Unit> &&
                platform::IsBounded<platform::Ordering>);
  EXPECT_FALSE(platform::Bounded<bool>::minBound());
  EXPECT_EQ(platform::Bounded<platform::Ordering>::minBound(), platform::Ordering::LT);
  EXPECT_EQ(platform::Bounded<platform::Ordering>::maxBound(), platform::Ordering::GT);
  EXPECT_EQ(platform::Bounded<char32_t>::minBound(), U'\0');
  EXPECT_EQ(platform::Bounded<char32_t>::maxBound(), U'\U0010FFFF');
  expectBoundsEndTheEnumeration<bool>(2);
  expectBoundsEndTheEnumeration<platform::Unit>(1);
  expectBoundsEndTheEnumeration<platform::Ordering>(3);
  // 0x110000 counts every value from 0 to 0x10FFFF, so the surrogate range is included.
  expectBoundsEndTheEnumeration<char32_t>(0x110000);
}

TEST(Power, RepeatedSquaringInTheTypesArithmetic) {
  EXPECT_EQ(platform::power(Integer(10), 30), Integer("1000000000000000000000000000000"));
  // 10^20 does not fit in 64 bits; less 5 * 2^64 it leaves 7766279631452241920, which is below
  // 2^63 and so still positive.
  EXPECT_EQ(platform::power(Int{10}, 20), static_cast<Int>(7766279631452241920));
  EXPECT_EQ(platform::power(Int{3}, 0), 1);
  EXPECT_THROW(platform::power(Int{3}, -1), platform::ErrorCall);
}

TEST(RealFloat, ParametersAndConversions) {
  using D = platform::RealFloat<double>;
  using F = platform::RealFloat<float>;
  EXPECT_EQ(D::floatRadix(), 2);
  EXPECT_EQ(D::floatDigits(), 53);
  // The exponents go with a mantissa in [1/2, 1): the largest double lies just below 1 * 2^1024,
  // and the smallest normal one, 2^-1022, is 1/2 * 2^-1021.
  EXPECT_EQ(D::floatRange(), std::pair(Int{-1021}, Int{1024}));
  EXPECT_EQ(F::floatDigits(), 24);
  EXPECT_EQ(F::floatRange(), std::pair(Int{-125}, Int{128}));
  EXPECT_TRUE(D::isNaN(std::nan("")));
  EXPECT_TRUE(F::isInfinite(-std::numeric_limits<float>::infinity()));
  EXPECT_EQ(platform::Fractional<double>::fromRational(platform::Rational(1, 10)), 0.1);
  EXPECT_EQ(Num<double>::fromInteger(Integer("9007199254740993")), 9007199254740992.0);  // ties to even
  EXPECT_TRUE(std::signbit(Num<double>::signum(-0.0)));
}

TEST(RealFloat, ShortestDigits) {
  struct Case {
    double x;
    std::vector<Int> digits;
    Int exponent;
  };
  // Digits d1 d2 ... with exponent e stand for 0.d1d2... * 10^e, so 123.456 is 0.123456 * 10^3 and
  // its exponent is 3. 1e23 lies exactly halfway between two doubles and is read as the lower,
  // even one; the expected nines show that a decimal on that boundary is not accepted as the
  // shortest form.
  const Case cases[] = {
      {1.0, {1}, 1},
      {0.1, {1}, 0},
      {123.456, {1, 2, 3, 4, 5, 6}, 3},
      {1e-5, {1}, -4},
      {std::numeric_limits<double>::max(), {1, 7, 9, 7, 6, 9, 3, 1, 3, 4, 8, 6, 2, 3, 1, 5, 7}, 309},
      {5e-324, {5}, -323},
      {1e23, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 23},
  };
  for (const Case& c : cases) {
    const platform::FloatDigits d = platform::RealFloat<double>::floatToDigits(c.x);
    EXPECT_EQ(d.digits, c.digits) << c.x;
    EXPECT_EQ(d.exponent, c.exponent) << c.x;
  }
  // Shortest is judged among floats: 0.1f widened to a double is about 0.10000000149 and would
  // need many more digits.
  EXPECT_EQ(platform::RealFloat<float>::floatToDigits(0.1f).digits, std::vector<Int>{1});
}

RC_GTEST_PROP(RealFloat, ShortestDigitsReadBack, (double x)) {
  RC_PRE(std::isfinite(x) && x > 0);
  const platform::FloatDigits d = platform::RealFloat<double>::floatToDigits(x);
  std::string text = "0.";
  for (Int digit : d.digits) text.push_back(static_cast<char>('0' + digit));
  text += "e" + std::to_string(d.exponent);
  RC_ASSERT(std::stod(text) == x);
  RC_ASSERT(d.digits.back() != 0);
}

// ---- Exact rationals ------------------------------------------------------------------

// A rational from machine integers, the denominator kept away from zero.
Rational rationalOf(Int n, Int d) { return platform::ratio(Integer(n), Integer(d == 0 ? 1 : d)); }

bool isCanonical(const Rational& q) {
  // GMP compares and computes correctly only on fractions in this form. gcd(0, d) is d, so zero
  // passes only as 0/1.
  return sgn(q.get_den()) > 0 && gcd(q.get_num(), q.get_den()) == 1;
}

TEST(Rational, RatioReducesAndRejectsZero) {
  // 6/-4 is divided by the common factor 2 and the sign moves to the numerator, giving -3/2.
  const Rational q = platform::ratio(Integer(6), Integer(-4));
  EXPECT_EQ(q.get_num(), -3);
  EXPECT_EQ(q.get_den(), 2);
  EXPECT_EQ(errorText([] { platform::ratio(Integer(1), Integer(0)); }), "Ratio has zero denominator");
  using F = platform::Fractional<Rational>;
  EXPECT_EQ(errorText([] { F::divide(Rational(1), Rational(0)); }), "Ratio has zero denominator");
  EXPECT_EQ(errorText([] { F::recip(Rational(0)); }), "Ratio has zero denominator");
  EXPECT_EQ(F::recip(rationalOf(-2, 3)), rationalOf(-3, 2));
  // Swapping -2/3 gives 3/-2, so recip must also move the sign, or later comparisons would go
  // wrong.
  EXPECT_TRUE(isCanonical(F::recip(rationalOf(-2, 3))));
  EXPECT_EQ(Num<Rational>::signum(rationalOf(-7, 3)), Rational(-1));
  EXPECT_EQ(Num<Rational>::abs(rationalOf(-7, 3)), rationalOf(7, 3));
  static_assert(std::is_same_v<platform::Real<Rational>::Ord, platform::Ord<Rational>>);
  static_assert(platform::IsRealFrac<Rational> && platform::IsRealFrac<double> && platform::IsRealFrac<float>);
  static_assert(platform::IsReal<Int> && platform::IsReal<std::uint8_t> && platform::IsReal<Integer>);
}

RC_GTEST_PROP(Rational, FieldLaws, (Int a, Int b, Int c, Int d, Int e, Int f)) {
  using N = Num<Rational>;
  using F = platform::Fractional<Rational>;
  const Rational x = rationalOf(a, b), y = rationalOf(c, d), z = rationalOf(e, f);
  // Rational arithmetic is exact, so the laws hold with plain ==; with floating point even
  // associativity would fail.
  RC_ASSERT(N::add(N::add(x, y), z) == N::add(x, N::add(y, z)));
  RC_ASSERT(N::mul(N::mul(x, y), z) == N::mul(x, N::mul(y, z)));
  RC_ASSERT(N::add(x, y) == N::add(y, x));
  RC_ASSERT(N::mul(x, y) == N::mul(y, x));
  RC_ASSERT(N::mul(x, N::add(y, z)) == N::add(N::mul(x, y), N::mul(x, z)));
  RC_ASSERT(N::add(x, N::negate(x)) == N::fromInteger(Integer(0)));
  RC_ASSERT(N::sub(x, y) == N::add(x, N::negate(y)));
  RC_ASSERT(N::mul(N::abs(x), N::signum(x)) == x);
  // Equal values are sure to compare equal only in lowest terms, so add, mul and sub must each
  // hand back a reduced result.
  for (const Rational& r : {N::add(x, y), N::mul(x, y), N::sub(x, z)}) RC_ASSERT(isCanonical(r));
  // rationalOf guards the denominator only; c may be 0, and then y has no reciprocal.
  if (sgn(y) != 0) {
    RC_ASSERT(N::mul(y, F::recip(y)) == Rational(1));
    RC_ASSERT(N::mul(F::divide(x, y), y) == x);
    RC_ASSERT(isCanonical(F::divide(x, y)));
  }
}

// ---- Rounding ---------------------------------------------------------------------------

// The model: floor first, then the distance to it decides; an exact half goes to the even one.
Integer modelRound(const Rational& q) {
  Integer below;
  // Rounds down for negative values too, so distance is in [0, 1). For -5/2, below is -3 and the
  // distance is exactly 1/2; -3 is odd, so the result is -2.
  mpz_fdiv_q(below.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  const Rational distance = q - Rational(below);
  const int order = cmp(distance, Rational(1, 2));
  if (order < 0) return below;
  if (order > 0) return below + 1;
  return mpz_even_p(below.get_mpz_t()) ? below : Integer(below + 1);
}

Integer modelFloor(const Rational& q) {
  Integer r;
  mpz_fdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  return r;
}

// Rounds up where modelFloor rounds down: -7/2 gives -3 here and -4 there. Working on numerator
// and denominator keeps floating point out of the expected value.
Integer modelCeiling(const Rational& q) {
  Integer r;
  mpz_cdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  return r;
}

template <class T>
void checkAgainstModel(T x) {
  using R = RealFrac<T>;
  const Rational q = platform::Real<T>::toRational(x);
  RC_ASSERT(R::template round<Integer>(x) == modelRound(q));
  RC_ASSERT(R::template floor<Integer>(x) == modelFloor(q));
  RC_ASSERT(R::template ceiling<Integer>(x) == modelCeiling(q));
  const auto [whole, fraction] = R::template properFraction<Integer>(x);
  RC_ASSERT(Rational(whole) + platform::Real<T>::toRational(fraction) == q);
  RC_ASSERT(::abs(platform::Real<T>::toRational(fraction)) < 1);
  // A zero fraction is exempt because a whole negative value such as -2.0 yields +0.
  RC_ASSERT(fraction == T{0} || std::signbit(fraction) == std::signbit(x));
  RC_ASSERT(R::template truncate<Integer>(x) == whole);
  // Fixed-width results are the Integer result wrapped.
  RC_ASSERT(R::template round<Int>(x) == platform::integerToInt(modelRound(q)));
  // For x = -0.5 the floor is -1, which wraps to 255.
  RC_ASSERT(R::template floor<std::uint8_t>(x) == Num<std::uint8_t>::fromInteger(modelFloor(q)));
}

RC_GTEST_PROP(RealFrac, DoubleAgainstTheRationalModel, (double x)) {
  // An infinity or NaN would still convert to some rational, so it has to be discarded here; those
  // values have a test of their own.
  RC_PRE(std::isfinite(x));
  checkAgainstModel(x);
}

RC_GTEST_PROP(RealFrac, FloatAgainstTheRationalModel, (float x)) {
  RC_PRE(std::isfinite(x));
  checkAgainstModel(x);
}

RC_GTEST_PROP(RealFrac, HalvesGoToTheEvenNeighbour, (std::int32_t k)) {
  // k + 1/2 and -(k + 1/2): exact in a double, and as rationals.
  for (const double x : {k + 0.5, -(k + 0.5)}) {
    checkAgainstModel(x);
    const Integer rounded = RealFrac<double>::round<Integer>(x);
    RC_ASSERT(mpz_even_p(rounded.get_mpz_t()) != 0);
  }
  // k is widened before doubling, because 2 * k + 1 overflows 32 bits from k = 2^30 on. For k = 2
  // the value is 5/2 and rounds to 2.
  const Rational half = rationalOf(2 * Int{k} + 1, 2);
  const Integer rounded = RealFrac<Rational>::round<Integer>(half);
  RC_ASSERT(rounded == modelRound(half));
  RC_ASSERT(mpz_even_p(rounded.get_mpz_t()) != 0);
}

RC_GTEST_PROP(RealFrac, RationalAgainstTheModel, (Int n, Int d)) {
  const Rational q = rationalOf(n, d);
  using R = RealFrac<Rational>;
  RC_ASSERT(R::round<Integer>(q) == modelRound(q));
  RC_ASSERT(R::floor<Integer>(q) == modelFloor(q));
  RC_ASSERT(R::ceiling<Integer>(q) == modelCeiling(q));
  const auto [whole, fraction] = R::properFraction<Integer>(q);
  RC_ASSERT(Rational(whole) + fraction == q);
  RC_ASSERT(isCanonical(fraction));
  RC_ASSERT(sgn(fraction) == 0 || sgn(fraction) == sgn(q));
  // The quotient can leave the Int range: the smallest Int over -1 is 2^63, which wraps back to
  // the smallest Int.
  RC_ASSERT(R::truncate<Int>(q) == platform::integerToInt(whole));
}

TEST(RealFrac, Table) {
  struct Case {
    double x;
    Int truncate, round, ceiling, floor;
  };
  // Halves tell the functions apart: 2.5 rounds down to 2 and 3.5 up to 4, while -2.5 gives -2 for
  // all but floor. The last value is 2^52 - 0.5, the largest double with a fractional part; it
  // lies between 2^52 - 1, which is odd, and 2^52, so it rounds up.
  const Case cases[] = {
      {2.5, 2, 2, 3, 2},     {3.5, 3, 4, 4, 3},     {-2.5, -2, -2, -2, -3}, {-3.5, -3, -4, -3, -4},
      {-0.5, 0, 0, 0, -1},   {0.5, 0, 0, 1, 0},     {1.5, 1, 2, 2, 1},      {-1.5, -1, -2, -1, -2},
      {-0.2, 0, 0, 0, -1},   {-7.0, -7, -7, -7, -7}, {2.500000001, 2, 3, 3, 2}, {-0.0, 0, 0, 0, 0},
      {4503599627370495.5, 4503599627370495, 4503599627370496, 4503599627370496, 4503599627370495},
  };
  for (const Case& c : cases) {
    using R = RealFrac<double>;
    EXPECT_EQ(R::truncate<Int>(c.x), c.truncate) << c.x;
    EXPECT_EQ(R::round<Int>(c.x), c.round) << c.x;
    EXPECT_EQ(R::ceiling<Int>(c.x), c.ceiling) << c.x;
    EXPECT_EQ(R::floor<Int>(c.x), c.floor) << c.x;
  }
  // The fraction keeps the sign; a whole value's fraction is +0.
  const auto [w, f] = RealFrac<double>::properFraction<Int>(-3.75);
  EXPECT_EQ(w, -3);
  EXPECT_EQ(f, -0.75);
  EXPECT_FALSE(std::signbit(RealFrac<double>::properFraction<Int>(-2.0).second));
  // The tie lies between -128 and -127; the even one is also the smallest value the type holds.
  EXPECT_EQ(RealFrac<float>::round<std::int8_t>(-127.5f), -128);
  EXPECT_EQ(RealFrac<float>::round<std::uint8_t>(254.5f), 254);
}

TEST(RealFrac, NearTheLimitsOfInt) {
  using R = RealFrac<double>;
  const double twoTo63 = 0x1p63;
  EXPECT_EQ(R::truncate<Integer>(twoTo63), Integer("9223372036854775808"));
  EXPECT_EQ(R::round<Int>(twoTo63), std::numeric_limits<Int>::min());  // wraps
  EXPECT_EQ(R::round<Int>(-twoTo63), std::numeric_limits<Int>::min());
  // Doubles just below 2^63 are 1024 apart, so this is 2^63 - 1024.
  EXPECT_EQ(R::floor<Int>(std::nextafter(twoTo63, 0.0)), 9223372036854774784);
  EXPECT_EQ(R::ceiling<Integer>(-0x1p64), Integer("-18446744073709551616"));
  // At 2^64 doubles are 2^12 apart, so the sum is exact, and dropping 2^64 leaves 4096.
  EXPECT_EQ(R::round<std::uint64_t>(0x1p64 + 0x1p12), 4096u);
  EXPECT_EQ(R::properFraction<Integer>(1e300).second, 0.0);
}

TEST(RealFrac, NonFiniteValuesReadTheirBitPattern) {
  const double infinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Integer twoTo1024 = platform::power(Integer(2), 1024);
  EXPECT_EQ(RealFrac<double>::truncate<Integer>(infinity), twoTo1024);
  EXPECT_EQ(RealFrac<double>::round<Integer>(-infinity), Integer(-twoTo1024));
  // A quiet NaN has the top mantissa bit set, so with the exponent at face value it reads as 1.5 *
  // 2^1024.
  EXPECT_EQ(RealFrac<double>::truncate<Integer>(nan), Integer(twoTo1024 + twoTo1024 / 2));
  EXPECT_EQ(RealFrac<float>::floor<Integer>(std::numeric_limits<float>::infinity()), platform::power(Integer(2), 128));
  // Into fixed widths the huge integers wrap to 0; the fraction of a non-finite value is 0.
  EXPECT_EQ(RealFrac<double>::round<Int>(infinity), 0);
  EXPECT_EQ(RealFrac<double>::ceiling<std::int8_t>(nan), 0);
  EXPECT_EQ(RealFrac<float>::truncate<std::uint32_t>(-std::numeric_limits<float>::infinity()), 0u);
  EXPECT_EQ(RealFrac<double>::properFraction<Int>(nan).second, 0.0);
}

RC_GTEST_PROP(Real, FromRationalOfToRationalIsTheIdentity, (double x, float y)) {
  RC_PRE(std::isfinite(x) && std::isfinite(y));
  RC_ASSERT(platform::Fractional<double>::fromRational(platform::Real<double>::toRational(x)) == x);
  RC_ASSERT(platform::Fractional<float>::fromRational(platform::Real<float>::toRational(y)) == y);
}

// ---- Floating -----------------------------------------------------------------------------

TEST(Floating, TheStandardFunctions) {
  using D = platform::Floating<double>;
  using F = platform::Floating<float>;
  static_assert(platform::IsFloating<double> && platform::IsFloating<float>);
  EXPECT_EQ(D::pi(), 3.141592653589793);
  EXPECT_EQ(F::pi(), 3.14159265f);
  EXPECT_EQ(D::pow(2.0, 10.0), 1024.0);
  EXPECT_EQ(D::pow(0.5, 1 / 2.4), std::pow(0.5, 1 / 2.4));
  EXPECT_EQ(D::logBase(2.0, 1024.0), 10.0);
  // logBase is held to the plain quotient of two logarithms: here that comes out just below 3, and
  // the test pins it instead of a corrected 3.
  EXPECT_EQ(D::logBase(10.0, 1000.0), std::log(1000.0) / std::log(10.0));
  EXPECT_EQ(D::sqrt(2.0), std::sqrt(2.0));
  EXPECT_EQ(F::sqrt(2.0f), std::sqrt(2.0f));
  EXPECT_EQ(D::exp(0.0), 1.0);
  EXPECT_EQ(D::log(1.0), 0.0);
  EXPECT_EQ(D::atanh(0.5), std::atanh(0.5));
  EXPECT_TRUE(std::isnan(D::sqrt(-1.0)));
  // 0.5 lies in the range where each inverse undoes its function; a negative start, say, would
  // come back positive from acos and acosh.
  const std::tuple<double (*)(double), double (*)(double)> inverses[] = {
      {D::sin, D::asin}, {D::cos, D::acos}, {D::tan, D::atan}, {D::sinh, D::asinh}, {D::cosh, D::acosh}, {D::tanh, D::atanh}};
  for (const auto& [forward, inverse] : inverses) EXPECT_NEAR(inverse(forward(0.5)), 0.5, 1e-12);
}

// Digit text eight bytes at a time: every byte that is not a digit, at every position, fails the
// block test (the bytes either side of '0'..'9' and those whose +6 carries into a neighbour),
// and values agree with a digit-by-digit reading.
TEST(DigitBlocks, TestAndValuesAgreeWithOneDigitAtATime) {
  using platform::eightDigitsValue, platform::isEightDigits, platform::loadEightBytes, platform::digitsValue;
  const std::string digits = "9081726354";
  EXPECT_TRUE(isEightDigits(loadEightBytes("00000000")));
  EXPECT_TRUE(isEightDigits(loadEightBytes("99999999")));
  EXPECT_EQ(eightDigitsValue(loadEightBytes("12345678")), 12345678u);
  EXPECT_EQ(eightDigitsValue(loadEightBytes("99999999")), 99999999u);
  // '/' is 0x2F, just before '0', and ':' is 0x3A, just after '9'. 0xFA + 6 is 0x100, which no
  // longer fits its byte, and 0xB9 is '9' with the top bit set.
  for (const char bad : {'/', ':', '\0', ' ', 'a', '\xFA', '\xFF', '\xB9'}) {
    for (std::size_t position = 0; position < 8; ++position) {
      std::string block = "12345678";
      block[position] = bad;
      EXPECT_FALSE(isEightDigits(loadEightBytes(block.data()))) << int(static_cast<unsigned char>(bad)) << " at " << position;
    }
  }
  // 19 is the longest run whose value is sure to fit in 64 bits, as 10^19 - 1 is below 2^64. The
  // lengths cover the empty run, runs shorter than a block, and one or two blocks with digits left
  // over.
  for (std::size_t count = 0; count <= 19; ++count) {
    const std::string run = (digits + digits).substr(0, count);
    std::uint64_t expected = 0;
    for (char c : run) expected = expected * 10 + static_cast<std::uint64_t>(c - '0');
    EXPECT_EQ(digitsValue(run.data(), count), expected) << run;
  }
}

}  // namespace numeric_test
