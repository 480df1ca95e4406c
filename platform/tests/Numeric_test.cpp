// The numeric records: wrapping fixed-width arithmetic, integer division, bounds, floating
// parameters and shortest digits.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Numeric.hpp"
#include "testing/Errors.hpp"

namespace {

using platform::ArithException;
using platform::Int;
using platform::Integer;
using platform::Integral;
using platform::Num;

using testing_support::errorText;

// Results are reduced modulo 2 to the width and read back in the type's own range.
TEST(Num, FixedWidthArithmeticWraps) {
  constexpr Int maxInt = std::numeric_limits<Int>::max();
  EXPECT_EQ(Num<Int>::add(maxInt, 1), std::numeric_limits<Int>::min());
  // The minimum has no positive counterpart in two's complement, so negate and abs both give it
  // back.
  EXPECT_EQ(Num<Int>::negate(std::numeric_limits<Int>::min()), std::numeric_limits<Int>::min());
  EXPECT_EQ(Num<Int>::abs(std::numeric_limits<Int>::min()), std::numeric_limits<Int>::min());
  // 300 - 256 = 44.
  EXPECT_EQ(Num<std::int8_t>::mul(100, 3), 44);
  // 65535 is -1 modulo 65536, hence 1. The plain C++ product would be computed in int after
  // promotion and overflow it, which is undefined, so the record can't simply multiply the
  // operands.
  EXPECT_EQ(Num<std::uint16_t>::mul(65535, 65535), 1);
  EXPECT_EQ(Num<std::uint8_t>::sub(0, 1), 255);
  EXPECT_EQ(Num<std::int16_t>::signum(-5), -1);
  // 2^32 + 1 keeps its low 32 bits, 1; the next line does the same with -(2^64 + 1), leaving -1.
  EXPECT_EQ(Num<std::int32_t>::fromInteger(Integer("4294967297")), 1);
  EXPECT_EQ(Num<Int>::fromInteger(Integer("-18446744073709551617")), -1);
  EXPECT_EQ(Num<std::uint64_t>::fromInteger(Integer(-1)), std::numeric_limits<std::uint64_t>::max());
}

// quot truncates toward zero and rem takes the dividend's sign; div rounds down and mod takes the
// divisor's sign. For -7 and 2: -3 * 2 - 1 and -4 * 2 + 1 both give -7.
TEST(Integral, DivisionRoundsAsTheHostDoes) {
  struct Case {
    Int a, b, quot, rem, div, mod;
  };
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
  // The remainder 0 fits although the quotient, 128, lies outside int8_t; only quot raises for
  // this pair.
  EXPECT_EQ(Integral<std::int8_t>::rem(-128, -1), 0);
  EXPECT_EQ(errorText([] { Integral<std::int8_t>::quot(-128, -1); }), "arithmetic overflow");
  EXPECT_EQ(errorText([] { Integral<Int>::div(1, 0); }), "divide by zero");
  EXPECT_EQ(errorText([] { Integral<Integer>::mod(Integer(1), Integer(0)); }), "divide by zero");
  EXPECT_EQ(Integral<std::uint32_t>::toInteger(4294967295u), Integer("4294967295"));
  EXPECT_TRUE(platform::even(Int{-4}));
  EXPECT_FALSE(platform::even(Integer(7)));
}

TEST(Bounded, FixedWidthBounds) {
  EXPECT_EQ(platform::Bounded<std::int8_t>::minBound(), -128);
  EXPECT_EQ(platform::Bounded<std::uint64_t>::maxBound(), std::numeric_limits<std::uint64_t>::max());
}

TEST(Power, RepeatedSquaringInTheTypesArithmetic) {
  EXPECT_EQ(platform::power(Integer(10), 30), Integer("1000000000000000000000000000000"));
  // 10^20 - 5 * 2^64, the wrapped value, which still fits a signed 64-bit Int.
  EXPECT_EQ(platform::power(Int{10}, 20), static_cast<Int>(7766279631452241920));
  EXPECT_EQ(platform::power(Int{3}, 0), 1);
  EXPECT_THROW(platform::power(Int{3}, -1), platform::ErrorCall);
}

TEST(RealFloat, ParametersAndConversions) {
  using D = platform::RealFloat<double>;
  using F = platform::RealFloat<float>;
  EXPECT_EQ(D::floatRadix(), 2);
  EXPECT_EQ(D::floatDigits(), 53);
  // The exponents belong to a mantissa in [0.5, 1), as in std::numeric_limits, so 1.0 counts as
  // 0.5 * 2^1.
  EXPECT_EQ(D::floatRange(), std::pair(Int{-1021}, Int{1024}));
  EXPECT_EQ(F::floatDigits(), 24);
  EXPECT_EQ(F::floatRange(), std::pair(Int{-125}, Int{128}));
  EXPECT_TRUE(D::isNaN(std::nan("")));
  EXPECT_TRUE(F::isInfinite(-std::numeric_limits<float>::infinity()));
  EXPECT_EQ(platform::Fractional<double>::fromRational(platform::Rational(1, 10)), 0.1);
  EXPECT_EQ(Num<double>::fromInteger(Integer("9007199254740993")), 9007199254740992.0);  // ties to even
  // Tests the sign bit because -0.0 == 0.0 would hide a lost sign.
  EXPECT_TRUE(std::signbit(Num<double>::signum(-0.0)));
}

TEST(RealFloat, ShortestDigits) {
  struct Case {
    double x;
    std::vector<Int> digits;
    Int exponent;
  };
  // Digits d1 d2 ... with exponent e stand for 0.d1d2... * 10^e: 123.456 is 0.123456 * 10^3, and
  // 1.0 is 0.1 * 10^1.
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
  // The search must run at float precision: 0.1f widened to double is about 0.10000000149 and
  // would need more digits.
  EXPECT_EQ(platform::RealFloat<float>::floatToDigits(0.1f).digits, std::vector<Int>{1});
}

RC_GTEST_PROP(RealFloat, ShortestDigitsReadBack, (double x)) {
  // The text built below has no sign, and the last check needs a nonzero digit, so only positive
  // finite values qualify.
  RC_PRE(std::isfinite(x) && x > 0);
  const platform::FloatDigits d = platform::RealFloat<double>::floatToDigits(x);
  std::string text = "0.";
  for (Int digit : d.digits) text.push_back(static_cast<char>('0' + digit));
  text += "e" + std::to_string(d.exponent);
  RC_ASSERT(std::stod(text) == x);
  // A trailing zero could be dropped without changing the value, so the digits would not be the
  // shortest.
  RC_ASSERT(d.digits.back() != 0);
}

}  // namespace
