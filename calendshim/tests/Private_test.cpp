/*
 * Checks the calendar's formatting, clipping and division helpers against worked values. Integer
 * padding runs as a typed suite over the machine Int and the unbounded Integer; the other tests
 * are plain. No state is shared, so the tests may run in any order.
 */
#include "Data/Calendshim/Calendar/Private.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "platform/Numbers/Numeric.hpp"

namespace private_test {

using namespace Data::Calendshim::Calendar::Private;
using platform::Int;
using platform::Integer;
using platform::Pico;

template <class T>
class PaddedNumbers : public ::testing::Test {};
using NumberTypes = ::testing::Types<Int, Integer>;
TYPED_TEST_SUITE(PaddedNumbers, NumberTypes);

TYPED_TEST(PaddedNumbers, WidthsAndSignBeforeFill) {
  using T = TypeParam;
  EXPECT_EQ(show2(T(5)), "05");
  EXPECT_EQ(show2(T(123)), "123");
  // The width counts digits only: 5 is filled to 05 and the sign goes in front, giving three
  // characters.
  EXPECT_EQ(show2(T(-5)), "-05");
  EXPECT_EQ(show3(T(7)), "007");
  EXPECT_EQ(show4(T(2024)), "2024");
  EXPECT_EQ(show4(T(-12)), "-0012");
  EXPECT_EQ(showPaddedNum(NoPad{}, T(-5)), "-5");
  EXPECT_EQ(showPaddedNum(Pad{3, U'*'}, T(-5)), "-**5");
}

TEST(PaddedNumbers, MinimumIntPrintsPlainlyButIntegerPads) {
  const Int least = std::numeric_limits<Int>::min();
  // The magnitude of the least Int does not fit in an Int, so this value is expected without fill
  // even at width 25.
  EXPECT_EQ(showPaddedNum(Pad{25, U'0'}, least), "-9223372036854775808");
  // Integer can hold the magnitude, so its 19 digits get six zeros to reach 25, after the sign.
  EXPECT_EQ(showPaddedNum(Pad{25, U'0'}, Integer(static_cast<long>(least))), "-0000009223372036854775808");
}

TEST(ShowPadded, FillsByCharactersAndNeverCuts) {
  EXPECT_EQ(showPadded(Pad{5, U'*'}, "ab"), "***ab");
  EXPECT_EQ(showPadded(Pad{1, U'0'}, "123"), "123");
  // A negative width adds no fill.
  EXPECT_EQ(showPadded(Pad{-3, U'0'}, "1"), "1");
  EXPECT_EQ(showPadded(NoPad{}, "x"), "x");
  EXPECT_EQ(showPadded(Pad{3, U'é'}, "ü"), "ééü");  // widths count characters, not bytes
}

// Takes a raw count of picoseconds, so callers scale by picosecondsPerSecond: 5 * second + second
// / 4 is 5.25 s.
Pico seconds(Int picoseconds) { return Pico{picoseconds}; }

TEST(Show2Fixed, TwoWholeDigitsTrimmedFraction) {
  const Int second = platform::picosecondsPerSecond;
  // Trailing zeros of the fraction are dropped, along with the point when nothing is left. The
  // leading zero stops at exactly 10, and for -1.5 it lands before the sign, unlike in show2.
  const std::pair<Pico, std::string> cases[] = {
      {seconds(5 * second + second / 4), "05.25"}, {seconds(12 * second), "12"},
      {seconds(0), "00"},                          {seconds(59 * second + 999 * second / 1000), "59.999"},
      {seconds(9 * second + second / 2), "09.5"},  {seconds(-(second + second / 2)), "0-1.5"},
      {seconds(10 * second), "10"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(show2Fixed(x), text);
}

TEST(Hundreds, FlooredInEveryIntegralType) {
  EXPECT_EQ(mod100(Int{-1}), 99);
  EXPECT_EQ(div100(Int{-1}), -1);
  EXPECT_EQ(mod100(Int{2024}), 24);
  EXPECT_EQ(div100(Int{2024}), 20);
  EXPECT_EQ(mod100(Integer(-101)), 99);
  // Flooring rounds towards minus infinity: -101 = -2 * 100 + 99, so the remainder stays within 0
  // to 99.
  EXPECT_EQ(div100(Integer(-101)), -2);
  EXPECT_EQ(div100(Integer("-100000000000000000000000001")), Integer("-1000000000000000000000001"));
}

TEST(Clip, TestsLowThenHigh) {
  EXPECT_EQ(clip(1, 12, 0), 1);
  EXPECT_EQ(clip(1, 12, 13), 12);
  EXPECT_EQ(clip(1, 12, 7), 7);
  // lo above hi: below lo gives lo, above lo gives hi.
  EXPECT_EQ(clip(10, 5, 3), 10);
  EXPECT_EQ(clip(10, 5, 12), 5);
  // Out-of-range input gives Nothing here where clip would give the nearer bound; both bounds
  // count as inside.
  EXPECT_EQ(clipValid(1, 12, 13), platform::Nothing);
  EXPECT_EQ(clipValid(1, 12, 0), platform::Nothing);
  EXPECT_EQ(clipValid(1, 12, 12), platform::Maybe<int>(12));
}

TEST(Division, DivisorFirstTruncatingExact) {
  EXPECT_EQ((quotBy<Int>(Int{3}, Int{-7})), -2);
  EXPECT_EQ(remBy(Int{3}, Int{-7}), -1);
  // 1.75 = 3 * 0.5 + 0.25, and these values are exact in binary, so exact equality holds.
  EXPECT_EQ((quotBy<Int>(0.5, 1.75)), 3);
  EXPECT_EQ(remBy(0.5, 1.75), 0.25);
  EXPECT_EQ((quotRemBy<Int>(Int{60}, Int{125})), (std::pair<Int, Int>(2, 5)));
  EXPECT_EQ((quotRemBy<Integer>(Integer(-60), Integer(125))), (std::pair<Integer, Integer>(-2, 5)));
  // Remainder has the dividend's sign, unlike the floored mod.
  EXPECT_EQ((quotRemBy<Int>(Int{-60}, Int{-125})), (std::pair<Int, Int>(2, -5)));
  const Int second = platform::picosecondsPerSecond;
  // The quotient is a plain Int while the remainder stays a Pico: 125.5 s = 2 * 60 s + 5.5 s.
  EXPECT_EQ((quotRemBy<Int>(seconds(60 * second), seconds(125 * second + second / 2))),
            (std::pair<Int, Pico>(2, seconds(5 * second + second / 2))));
}

TEST(Division, ZeroDivisorRaisesRatioError) {
  try {
    (void)quotBy<Int>(Int{0}, Int{7});
    FAIL();
  } catch (const platform::ArithException& e) {
    EXPECT_STREQ(e.what(), "Ratio has zero denominator");
  }
  // Floating-point division raises too, instead of yielding a NaN.
  EXPECT_THROW((void)remBy(0.0, 1.0), platform::ArithException);
}

}  // namespace private_test
