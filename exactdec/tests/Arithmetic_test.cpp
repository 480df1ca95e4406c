// Arithmetic, rational conversion, rounding to integers, bounded and floating conversions.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "Data/Exactdec.hpp"
#include "TestSupport.hpp"
#include "testing/Errors.hpp"

namespace arithmetic_test {

using namespace Data::Exactdec;
using exactdec_test::fields;
using exactdec_test::number;

constexpr Int minInt = std::numeric_limits<Int>::min();
constexpr Int maxInt = std::numeric_limits<Int>::max();

// GMP compares rationals correctly only in lowest terms with a positive denominator, hence the
// canonicalize. It divides by the common factor, so d must not be zero.
Rational ratio(long n, long d) {
  Rational q(n, d);
  q.canonicalize();
  return q;
}

// The whole text is compared, because fromRational, division and recip must all fail with the same
// words on a repeating decimal.
std::string repeatingMessage() {
  return "fromRational has been applied to a repeating decimal which can't be represented as a Scientific! "
         "It's better to avoid performing fractional operations on Scientifics and convert them to other "
         "fractional types like Double as early as possible.";
}

using testing_support::errorText;

TEST(Arithmetic, ResultsKeepTheComputedRepresentation) {
  // The fields are the coefficient and exponent as stored, so these checks also fix the
  // representation. Addition aligns to the smaller exponent: 1 + 0.5 becomes 10e-1 + 5e-1 = 15e-1,
  // in either order.
  EXPECT_EQ(fields(number(1, 0) + number(5, -1)), fields(number(15, -1)));
  EXPECT_EQ(fields(number(5, -1) + number(1, 0)), fields(number(15, -1)));
  // Trailing zeros stay in the result: 12e3 - 2e3 is 10e3, not 1e4, and the product below is 10e2,
  // not 1e3.
  EXPECT_EQ(fields(number(12, 3) - number(2, 3)), fields(number(10, 3)));
  EXPECT_EQ(fields(number(2, 3) * number(5, -1)), fields(number(10, 2)));
  EXPECT_EQ(fields(signum(number(-7, 4))), fields(number(-1, 0)));
  // The sign of a zero is 0e0; the exponent 9 is not carried over.
  EXPECT_EQ(fields(signum(number(0, 9))), fields(number(0, 0)));
  EXPECT_EQ(fields(-number(3, -2)), fields(number(-3, -2)));
  EXPECT_EQ(fields(abs(number(-3, -2))), fields(number(3, -2)));
  EXPECT_EQ(fields(fromInteger(Integer(42))), fields(number(42, 0)));
}

TEST(Arithmetic, ExponentOverflowRaisesInsteadOfWrapping) {
  // The exponents of a product are added, so these two lines step one past each end of the range,
  // to maxInt + 1 and minInt - 1.
  EXPECT_THROW(number(1, maxInt) * number(1, 1), platform::ErrorCall);
  EXPECT_THROW(number(1, minInt) * number(1, -1), platform::ErrorCall);
  // Aligning these two would need an exponent difference of 2^64 - 1, which an Int cannot hold.
  EXPECT_THROW(number(1, minInt) + number(1, maxInt), platform::ErrorCall);
  // The exponent maxInt - 1 is still in range, so a factor at the very edge is no error in itself.
  EXPECT_EQ(fields(number(3, maxInt) * number(2, -1)), fields(number(6, maxInt - 1)));
}

TEST(Arithmetic, AdditionWithALargeExponentDifferenceIsExact) {
  // The exact sum is (10^10000 + 1) × 10^-5000. No digit may be dropped, although the terms lie
  // 10000 decimal places apart.
  const Scientific sum = number(1, 5000) + number(1, -5000);
  EXPECT_EQ(sum.base10Exponent(), -5000);
  EXPECT_EQ(toRational(sum), Rational(Utils::magnitude<Integer>(5000)) + Rational(Integer(1), Utils::magnitude<Integer>(5000)));
}

// Rationals serve as the reference because they hold any decimal number exactly, so equality is
// required here, not closeness.
RC_GTEST_PROP(Arithmetic, AgreesWithExactRationals, ()) {
  const Scientific x = exactdec_test::genScientific();
  const Scientific y = exactdec_test::genScientific();
  RC_ASSERT(toRational(x + y) == toRational(x) + toRational(y));
  RC_ASSERT(toRational(x - y) == toRational(x) - toRational(y));
  RC_ASSERT(toRational(x * y) == toRational(x) * toRational(y));
}

TEST(Rational, ToRational) {
  // The result must be in lowest terms to compare equal: 25e-2 is 25/100 and is expected as 1/4.
  EXPECT_EQ(toRational(number(25, -2)), ratio(1, 4));
  EXPECT_EQ(toRational(number(3, 2)), ratio(300, 1));
  EXPECT_EQ(toRational(number(-5, -1)), ratio(-1, 2));
}

TEST(Rational, RepetendUnlimited) {
  struct Case {
    Rational input;
    Scientific number;
    // The zero-based place after the decimal point where the repeating part starts, or Nothing
    // when the expansion ends. 1/12 = 0.08333… gives 83e-3 and 2: the digits 0 and 8 come once,
    // and 3 repeats.
    Maybe<Int> repetend;
  };
  // Digits before the point do not count towards the index: 22/7 = 3.142857… repeats from index 0.
  // Only one period is kept in the coefficient, and 10/1 stays 10e0 rather than 1e1.
  const Case cases[] = {
      {ratio(7, 4), number(175, -2), platform::Nothing}, {ratio(1, 3), number(3, -1), 0},
      {ratio(1, 6), number(16, -2), 1},                  {ratio(1, 7), number(142857, -6), 0},
      {ratio(-1, 3), number(-3, -1), 0},                 {ratio(10, 1), number(10, 0), platform::Nothing},
      {ratio(0, 1), number(0, 0), platform::Nothing},    {ratio(1, 8), number(125, -3), platform::Nothing},
      {ratio(22, 7), number(3142857, -6), 0},            {ratio(1, 12), number(83, -3), 2},
  };
  for (const Case& c : cases) {
    const auto [result, repetend] = fromRationalRepetendUnlimited(c.input);
    EXPECT_EQ(fields(result), fields(c.number)) << c.input;
    EXPECT_EQ(repetend, c.repetend) << c.input;
    // Passing Nothing as the limit must behave as the unlimited function does, so the result is a
    // Right with the same index.
    EXPECT_EQ(fromRationalRepetend(platform::Nothing, c.input).fromRight().second, c.repetend);
  }
}

TEST(Rational, RepetendLimited) {
  // One digit is enough to see 1/3 repeat, so a limit of 2 is not reached and the answer is
  // complete.
  const auto third = fromRationalRepetendLimited(2, ratio(1, 3));
  ASSERT_TRUE(third.isRight());
  EXPECT_EQ(fields(third.fromRight().first), fields(number(3, -1)));
  EXPECT_EQ(third.fromRight().second, Maybe<Int>(0));

  // When the limit stops the expansion, the Left holds the part found and the exact rest. Here
  // that is 10e-2 and 1/7 - 1/10 = 3/70, which add up to the input.
  const auto seventh = fromRationalRepetendLimited(2, ratio(1, 7));
  ASSERT_TRUE(seventh.isLeft());
  EXPECT_EQ(fields(seventh.fromLeft().first), fields(number(10, -2)));
  EXPECT_EQ(seventh.fromLeft().second, ratio(3, 70));

  // For a negative input both the part found and the rest are negative.
  const auto minusSeventh = fromRationalRepetendLimited(2, ratio(-1, 7));
  EXPECT_EQ(fields(minusSeventh.fromLeft().first), fields(number(-10, -2)));
  EXPECT_EQ(minusSeventh.fromLeft().second, ratio(-3, 70));

  // A limit of 0 allows no digits at all, not even those of a whole number, so the entire 5 is
  // left as the rest.
  const auto five = fromRationalRepetendLimited(0, ratio(5, 1));
  ASSERT_TRUE(five.isLeft());
  EXPECT_EQ(fields(five.fromLeft().first), fields(number(0, 0)));
  EXPECT_EQ(five.fromLeft().second, ratio(5, 1));

  // Zero needs no digits, so it succeeds even under a limit of 0.
  const auto zero = fromRationalRepetendLimited(0, ratio(0, 1));
  ASSERT_TRUE(zero.isRight());
  EXPECT_EQ(fields(zero.fromRight().first), fields(number(0, 0)));
  EXPECT_EQ(zero.fromRight().second, platform::Nothing);

  // A negative limit counts as reached at once; the lowest Int checks that the comparison does not
  // wrap.
  EXPECT_TRUE(fromRationalRepetendLimited(minInt, ratio(1, 3)).isLeft());
  // The limit is tested before the division that would give the last digit.
  EXPECT_TRUE(fromRationalRepetend(Maybe<Int>(3), ratio(1, 8)).isLeft());
  // The three digits of 0.125 need a limit of 4, one more than their count.
  EXPECT_EQ(fields(fromRationalRepetend(Maybe<Int>(4), ratio(1, 8)).fromRight().first), fields(number(125, -3)));
}

// Whatever the limit, nothing of the input may be lost. The three branches rebuild it from a
// cut-off expansion, a repeating one and a finite one.
RC_GTEST_PROP(Rational, LimitedExpansionAddsUpToItsInput, ()) {
  const Rational q = ratio(*rc::gen::inRange<long>(-100000, 100000), *rc::gen::inRange<long>(1, 5000));
  // The range includes negative limits and zero, so expansions cut off before their first digit
  // are covered too.
  const Int limit = *rc::gen::inRange<Int>(-2, 12);
  const auto result = fromRationalRepetendLimited(limit, q);
  if (result.isLeft()) {
    RC_ASSERT(toRational(result.fromLeft().first) + result.fromLeft().second == q);
  } else if (const Maybe<Int> repetend = result.fromRight().second) {
    // The coefficient holds a single period, so plain toRational would give too small a magnitude;
    // the index is needed to restore the endless digits.
    RC_ASSERT(toRationalRepetend(result.fromRight().first, *repetend) == q);
  } else {
    RC_ASSERT(toRational(result.fromRight().first) == q);
  }
}

TEST(Rational, FromRationalAndDivision) {
  EXPECT_EQ(fields(fromRational(ratio(1, 8))), fields(number(125, -3)));
  EXPECT_EQ(fields(unsafeFromRational(ratio(3, 8))), fields(number(375, -3)));
  EXPECT_EQ(fields(number(1, 0) / number(8, 0)), fields(number(125, -3)));
  // 300 / 4 comes back as 75e0: the quotient is expanded afresh and does not inherit the exponent
  // 2 of the dividend.
  EXPECT_EQ(fields(number(3, 2) / number(4, 0)), fields(number(75, 0)));
  EXPECT_EQ(fields(recip(number(-8, 0))), fields(number(-125, -3)));
  EXPECT_EQ(errorText([] { fromRational(ratio(1, 3)); }), repeatingMessage());
  EXPECT_EQ(errorText([] { (void)(number(1, 0) / number(3, 0)); }), repeatingMessage());
  EXPECT_EQ(errorText([] { recip(number(3, 0)); }), repeatingMessage());
  // Dividing by a zero number fails while the ratio is formed, with a message unlike the "divide
  // by zero" for a Rational that already has a zero denominator. The exponent 5 does not hide the
  // zero.
  EXPECT_EQ(errorText([] { (void)(number(1, 0) / number(0, 5)); }), "Ratio has zero denominator");
  EXPECT_EQ(errorText([] { recip(number(0, 5)); }), "Ratio has zero denominator");
  // Besides its text, the error must carry a call stack with exactly one entry, which names the
  // library's module and not this test.
  try {
    fromRational(ratio(1, 3));
  } catch (const platform::ErrorCall& e) {
    ASSERT_EQ(e.callStack().size(), 1u);
    EXPECT_EQ(e.callStack()[0].function, "error");
    EXPECT_EQ(e.callStack()[0].package, "exactdec");
    EXPECT_EQ(e.callStack()[0].module, "Data.Exactdec");
  }
}

TEST(Rational, RepeatingExpansionsFailAtOnceWithoutExpanding) {
  // A period of about 10^30 digits: decided from the denominator's factors, not by dividing.
  Rational huge(Integer(1), Integer("1000000000000000000000000000057"));
  EXPECT_THROW(fromRational(huge), platform::ErrorCall);
  EXPECT_THROW(unsafeFromRational(huge), platform::ErrorCall);
  EXPECT_THROW(unsafeFromRational(ratio(1, 3)), platform::ErrorCall);
  // Here the quotient repeats and the exponents also differ by 2^64 - 1, so the call must raise
  // without trying to build a power of ten.
  EXPECT_THROW((void)(number(1, maxInt) / number(3, minInt)), platform::ErrorCall);
}

TEST(Rational, ZeroDenominatorIsDivideByZero) {
  // The parts are set directly because ratio() would canonicalize, and GMP itself divides by zero
  // when it canonicalizes such a value.
  mpq_class raw;
  mpz_set_ui(mpq_numref(raw.get_mpq_t()), 1);
  mpz_set_ui(mpq_denref(raw.get_mpq_t()), 0);
  EXPECT_EQ(errorText([&] { fromRational(raw); }), "divide by zero");
  EXPECT_EQ(errorText([&] { unsafeFromRational(raw); }), "divide by zero");
  EXPECT_EQ(errorText([&] { fromRationalRepetendUnlimited(raw); }), "divide by zero");
  EXPECT_EQ(errorText([&] { fromRationalRepetendLimited(3, raw); }), "divide by zero");
}

TEST(Rational, ToRationalRepetend) {
  // With the index 1, the digits 16 mean 0.1666…: (16 - 1) / 90 = 15/90 = 1/6.
  EXPECT_EQ(toRationalRepetend(number(16, -2), 1), ratio(1, 6));
  EXPECT_EQ(toRationalRepetend(number(3, -1), 0), ratio(1, 3));
  EXPECT_EQ(toRationalRepetend(number(142857, -6), 0), ratio(1, 7));
  EXPECT_EQ(toRationalRepetend(number(-3, -1), 0), ratio(-1, 3));
  // A valid index is at least 0 and below the number of fraction digits. 5e0 has none, so even 0
  // is too large; 5e-3 has three, so 2 would be the last valid one and 3 is refused.
  EXPECT_EQ(errorText([] { toRationalRepetend(number(5, 0), 0); }),
            "toRationalRepetend: Repetend index >= than number of digits in the fractional part!");
  EXPECT_EQ(errorText([] { toRationalRepetend(number(5, -3), -1); }), "toRationalRepetend: Negative repetend index!");
  EXPECT_EQ(errorText([] { toRationalRepetend(number(5, -3), 3); }),
            "toRationalRepetend: Repetend index >= than number of digits in the fractional part!");
}

// The round trip cannot fail, since the denominator of a decimal number divides a power of ten.
// The comparison is by ==, not by fields, because the result need not keep the exponent of x.
RC_GTEST_PROP(Rational, FromRationalOfToRationalIsTheSameNumber, ()) {
  const Scientific x = exactdec_test::genScientific();
  RC_ASSERT(fromRational(toRational(x)) == x);
}

TEST(Rounding, ProperFractionAndTheFourDirections) {
  static_assert(platform::IsRealFrac<Scientific>);
  // The whole part is cut towards zero and the fraction keeps the sign, so -3.5 splits into -3 and
  // -0.5, not -4 and 0.5.
  const auto [whole, fraction] = properFraction<Integer>(number(-35, -1));
  EXPECT_EQ(whole, -3);
  EXPECT_EQ(fields(fraction), fields(number(-5, -1)));
  // A number without a negative exponent is whole, and its fraction is then 0e0.
  const auto [hundreds, none] = properFraction<Int>(number(3, 2));
  EXPECT_EQ(hundreds, 300);
  EXPECT_EQ(fields(none), fields(number(0, 0)));
  EXPECT_EQ(truncate<Int>(number(-35, -1)), -3);
  EXPECT_EQ(ceiling<Int>(number(-35, -1)), -3);
  EXPECT_EQ(floor<Int>(number(-35, -1)), -4);
  EXPECT_EQ(ceiling<Int>(number(35, -1)), 4);
  EXPECT_EQ(floor<Int>(number(35, -1)), 3);
}

TEST(Rounding, RoundHalfToEven) {
  // An exact half goes to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2. Trailing zeros must
  // not hide the tie, so 2500e-3 also gives 2, while 2501e-3 lies just above it and gives 3.
  const std::pair<Scientific, Int> cases[] = {
      {number(25, -1), 2},  {number(35, -1), 4},  {number(-25, -1), -2}, {number(-35, -1), -4},
      {number(26, -1), 3},  {number(-26, -1), -3}, {number(24, -1), 2},  {number(2500, -3), 2},
      {number(2501, -3), 3}, {number(5, -1), 0},   {number(-5, -1), 0},  {number(15, -1), 2},
  };
  for (const auto& [x, expected] : cases) {
    EXPECT_EQ(round<Int>(x), expected) << platform::show(x);
    EXPECT_EQ(round<Integer>(x), expected) << platform::show(x);
  }
}

TEST(Rounding, TinyNumbersAreDecidedWithoutAHugePower) {
  // A number this far below one in magnitude needs only its sign: ceiling lifts a positive one to
  // 1, floor takes a negative one to -1, and the other results are 0.
  const Scientific tiny = number(1, -400);
  EXPECT_EQ(truncate<Int>(tiny), 0);
  EXPECT_EQ(round<Int>(tiny), 0);
  EXPECT_EQ(floor<Int>(tiny), 0);
  EXPECT_EQ(ceiling<Int>(tiny), 1);
  // With a whole part of 0, the fraction is the number itself in its original representation.
  EXPECT_EQ(fields(properFraction<Int>(tiny).second), fields(tiny));
  EXPECT_EQ(floor<Int>(number(-1, -400)), -1);
  EXPECT_EQ(ceiling<Int>(number(-1, -400)), 0);
  // An exponent of -10^15 would need a power of ten with 10^15 digits.
  EXPECT_EQ(floor<Integer>(number(-7, -1000000000000000)), -1);
  // Zero has no sign to decide by, so even at the lowest exponent its ceiling is 0, not 1.
  EXPECT_EQ(ceiling<Integer>(number(0, minInt)), 0);

  // 10^400 × 10^-400 is exactly 1. Its exponent equals that of the tiny number above, so the
  // exponent alone must not settle the result; the size of the coefficient counts too.
  const Scientific one = number("1" + std::string(400, '0'), -400);
  for (Int value : {truncate<Int>(one), round<Int>(one), floor<Int>(one), ceiling<Int>(one)}) EXPECT_EQ(value, 1);
  EXPECT_EQ(fields(properFraction<Int>(one).second), fields(number(0, -400)));
}

TEST(Rounding, FixedWidthTargetsWrap) {
  // Conversion to a fixed width keeps the value modulo 2^width: 10^20 - 5 · 2^64 =
  // 7766279631452241920, and 300 - 256 = 44 for eight bits.
  EXPECT_EQ(truncate<Int>(number(1, 20)), static_cast<Int>(7766279631452241920));
  EXPECT_EQ(truncate<std::uint8_t>(number(300, 0)), 44);
  // Rounding comes before wrapping: 128.5 is a tie that goes to the even 128, which as a signed
  // byte is -128.
  EXPECT_EQ(round<std::int8_t>(number(1285, -1)), -128);
}

// GMP's three integer divisions of numerator by denominator give the expected floor, ceiling and
// truncation. Rounding is checked by its definition instead: at most 1/2 away, and even when
// exactly 1/2 away.
RC_GTEST_PROP(Rounding, AgreesWithIntegerDivisionOfTheExactValue, ()) {
  const Scientific x = exactdec_test::genScientific();
  const Rational q = toRational(x);
  Integer fl;
  Integer ce;
  Integer tr;
  mpz_fdiv_q(fl.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  mpz_cdiv_q(ce.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  mpz_tdiv_q(tr.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  RC_ASSERT(floor<Integer>(x) == fl);
  RC_ASSERT(ceiling<Integer>(x) == ce);
  RC_ASSERT(truncate<Integer>(x) == tr);
  const Integer r = round<Integer>(x);
  // The leading :: selects GMP's abs for rationals over the one from Data::Exactdec.
  const Rational distance = ::abs(q - Rational(r));
  RC_ASSERT(distance <= Rational(1, 2));
  if (distance == Rational(1, 2)) RC_ASSERT(mpz_even_p(r.get_mpz_t()) != 0);
}

TEST(Bounded, ZeroAndFractions) {
  // Zero fits every type at any exponent, so the extreme exponents must be neither rejected as too
  // large nor turned into a power of ten.
  for (Int e : {Int{0}, Int{-1000000000}, Int{1000000000}, minInt, maxInt}) {
    EXPECT_EQ(toBoundedInteger<std::int8_t>(number(0, e)), std::int8_t{0});
    EXPECT_EQ(toBoundedInteger<std::uint64_t>(number(0, e)), std::uint64_t{0});
  }
  // A fraction gives Nothing rather than a rounded value. What counts is the value, not the sign
  // of the exponent: 10e-1 and 100e-2 are both the integer 1.
  EXPECT_EQ(toBoundedInteger<Int>(number(15, -1)), platform::Nothing);
  EXPECT_EQ(toBoundedInteger<Int>(number(10, -1)), Int{1});
  EXPECT_EQ(toBoundedInteger<Int>(number(100, -2)), Int{1});
  EXPECT_EQ(toBoundedInteger<std::uint16_t>(number(5, 1)), std::uint16_t{50});
}

TEST(Bounded, RangeEdges) {
  // Each type is tried at its last value and one step beyond. Out of range means Nothing here,
  // unlike truncate, which wraps; so -1 is refused for an unsigned type.
  EXPECT_EQ(toBoundedInteger<std::int8_t>(number(127, 0)), std::int8_t{127});
  EXPECT_EQ(toBoundedInteger<std::int8_t>(number(128, 0)), platform::Nothing);
  EXPECT_EQ(toBoundedInteger<std::int8_t>(number(-128, 0)), std::int8_t{-128});
  EXPECT_EQ(toBoundedInteger<std::int8_t>(number(-129, 0)), platform::Nothing);
  EXPECT_EQ(toBoundedInteger<std::uint8_t>(number(255, 0)), std::uint8_t{255});
  EXPECT_EQ(toBoundedInteger<std::uint8_t>(number(256, 0)), platform::Nothing);
  EXPECT_EQ(toBoundedInteger<std::uint8_t>(number(-1, 0)), platform::Nothing);
  EXPECT_EQ(toBoundedInteger<Int>(number("9223372036854775807", 0)), maxInt);
  EXPECT_EQ(toBoundedInteger<Int>(number("9223372036854775808", 0)), platform::Nothing);
  EXPECT_EQ(toBoundedInteger<Int>(number("-9223372036854775808", 0)), minInt);
  EXPECT_EQ(toBoundedInteger<Int>(number("-9223372036854775809", 0)), platform::Nothing);
  EXPECT_EQ(toBoundedInteger<std::uint64_t>(number("18446744073709551615", 0)), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(toBoundedInteger<std::uint64_t>(number("18446744073709551616", 0)), platform::Nothing);
  EXPECT_EQ(toBoundedInteger<std::int32_t>(number(-2147483648, 0)), std::int32_t{-2147483647 - 1});
  EXPECT_EQ(toBoundedInteger<std::uint32_t>(number(4294967296, 0)), platform::Nothing);
}

TEST(Bounded, LargeExponentsAreDecidedWithoutBuildingThePower) {
  // No nonzero coefficient can bring such exponents back into 64 bits, so the answer must come
  // without computing the power, which for maxInt could not be stored.
  EXPECT_EQ(toBoundedInteger<Int>(number(1, 324)), platform::Nothing);
  EXPECT_EQ(toBoundedInteger<Int>(number(1, 325)), platform::Nothing);
  EXPECT_EQ(toBoundedInteger<Int>(number(1, 1000000000)), platform::Nothing);
  EXPECT_EQ(toBoundedInteger<Int>(number(1, maxInt)), platform::Nothing);
  // The exponent is negative, yet the value is 10^399: a long coefficient can exceed the range as
  // well.
  EXPECT_EQ(toBoundedInteger<Int>(number("1" + std::string(400, '0'), -1)), platform::Nothing);
}

TEST(Floating, BoundedConversionAtDoublePrecision) {
  struct Case {
    Scientific x;
    // True when the conversion is expected as a Left, which marks a number settled by its
    // magnitude as out of bounds; value is then the infinity or signed zero that stands in for it.
    bool left;
    double value;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Left is not the same as overflow: 1e309 and 1e324 are infinite as doubles yet come as a Right,
  // and only 1e325 is a Left. Likewise 1e-324 rounds to zero as a Right while 1e-325 is a Left.
  // With a long coefficient the magnitude decides, so 10^400 × 10^-700 is the ordinary 1e-300.
  const Case cases[] = {
      {number(0, 1000000000), false, 0.0},
      {number(0, -1000000000), false, 0.0},
      {number(1, 325), true, inf},
      {number(-1, 325), true, -inf},
      {number(1, 1000000000), true, inf},
      {number(1, maxInt), true, inf},
      {number(1, 324), false, inf},
      {number(1, 309), false, inf},
      {number(1, 308), false, 1.0e308},
      {number(1, -325), true, 0.0},
      {number(-1, -325), true, -0.0},
      {number(1, minInt), true, 0.0},
      {number(50, -325), false, 5e-324},
      {number(1, -324), false, 0.0},
      {number("1" + std::string(400, '0'), -700), false, 1.0e-300},
      {number("1" + std::string(400, '0'), -330), false, 1.0e70},
      {number(15, -1), false, 1.5},
      {number(1, -1), false, 0.1},
  };
  for (const Case& c : cases) {
    const Either<double, double> result = toBoundedRealFloat<double>(c.x);
    EXPECT_EQ(result.isLeft(), c.left) << platform::show(c.x);
    const double value = result.isLeft() ? result.fromLeft() : result.fromRight();
    EXPECT_EQ(value, c.value) << platform::show(c.x);
    // -0.0 and 0.0 compare equal, so the sign of an underflowed negative number needs its own
    // check.
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << platform::show(c.x);
    EXPECT_EQ(toRealFloat<double>(c.x), c.value);
  }
}

TEST(Floating, BoundedConversionAtSinglePrecision) {
  // 1e40 is already too large for a float but still gives a Right holding infinity; the Left
  // begins at 1e325, as it does for double.
  EXPECT_EQ(toBoundedRealFloat<float>(number(1, 40)).fromRight(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(toBoundedRealFloat<float>(number(1, 325)).fromLeft(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(toBoundedRealFloat<float>(number(1, -325)).fromLeft(), 0.0f);
  EXPECT_EQ(toBoundedRealFloat<float>(number("1" + std::string(300, '0'), -325)).fromRight(), 1.0e-25f);
  EXPECT_EQ(toRealFloat<float>(number(1, -1)), 0.1f);
}

// Whole values come as the Right and others as the Left. The value decides, not its form: 120e-1
// is the integer 12.
TEST(Floating, FloatingOrInteger) {
  const auto a = floatingOrInteger<double, Int>(number(125, -1));
  EXPECT_EQ(a.fromLeft(), 12.5);
  EXPECT_EQ((floatingOrInteger<double, Int>(number(120, -1)).fromRight()), 12);
  EXPECT_EQ((floatingOrInteger<double, Int>(number(1, 2)).fromRight()), 100);
  EXPECT_EQ((floatingOrInteger<double, Int>(number(-5, -1)).fromLeft()), -0.5);
  // The integer wraps to the target's width: 10^64 is a multiple of 2^64, so an Int gets 0, while
  // an Integer keeps the full value.
  EXPECT_EQ((floatingOrInteger<double, Int>(number(1, 64)).fromRight()), 0);
  EXPECT_EQ((floatingOrInteger<double, Integer>(number(1, 64)).fromRight()), Utils::magnitude<Integer>(64));
  EXPECT_EQ((floatingOrInteger<double, Int>(number(3, 0)).fromRight()), 3);
}

TEST(Floating, FromFloatDigitsGivesTheShortestDigits) {
  // Trailing zeros go into the exponent, so 100.0 is 1e2, and negative zero loses its sign. The
  // largest and the smallest positive double test both ends of the exponent range.
  const std::pair<double, Scientific> cases[] = {
      {0.0, number(0, 0)},
      {-0.0, number(0, 0)},
      {1.0, number(1, 0)},
      {0.1, number(1, -1)},
      {100.0, number(1, 2)},
      {-2.5, number(-25, -1)},
      {std::numeric_limits<double>::max(), number(17976931348623157, 292)},
      {std::numeric_limits<double>::denorm_min(), number(5, -324)},
  };
  for (const auto& [x, expected] : cases) EXPECT_EQ(fields(fromFloatDigits(x)), fields(expected)) << x;
  // The digits are the shortest for a float. Widened to double first, 0.1f would show the longer
  // digits of 0.100000001490….
  EXPECT_EQ(fields(fromFloatDigits(0.1f)), fields(number(1, -1)));
  EXPECT_EQ(fields(fromFloatDigits(-3.25f)), fields(number(-325, -2)));
}

// Infinities and NaN have no decimal digits, so they must raise instead of yielding some number.
TEST(Floating, FromFloatDigitsRejectsInfinitiesAndNaN) {
  EXPECT_THROW(fromFloatDigits(std::numeric_limits<double>::infinity()), platform::ErrorCall);
  EXPECT_THROW(fromFloatDigits(-std::numeric_limits<double>::infinity()), platform::ErrorCall);
  EXPECT_THROW(fromFloatDigits(std::numeric_limits<double>::quiet_NaN()), platform::ErrorCall);
  EXPECT_THROW(fromFloatDigits(std::numeric_limits<float>::quiet_NaN()), platform::ErrorCall);
}

RC_GTEST_PROP(Floating, ShortestDigitsReadBackAsTheSameDouble, (double x)) {
  // Infinities and NaN are discarded because fromFloatDigits raises on them. Negative zero may
  // stay: it comes back as 0.0, which compares equal.
  RC_PRE(std::isfinite(x));
  RC_ASSERT(toRealFloat<double>(fromFloatDigits(x)) == x);
}

// Coefficients of up to three limbs are held inline and summed on their limbs: sums and
// differences at and around that limit (2^192), of both signs, with carries and borrows that
// cross it, word edges (2^63, 2^64), and exponents 19 and 20 apart, against GMP's integers.
TEST(Representation, SumsAroundTheInlineLimit) {
  const Integer limit = Integer(1) << 192;
  const Integer word = Integer(1) << 64;
  std::vector<Integer> magnitudes{0, 1, 9, Integer(1) << 63, word - 1, word, word + 1, (word << 64) - 1,
                                  limit / 10, limit - 1, limit, limit + 1, limit * 7 - 3, Integer("99999999999999999999", 10)};
  std::vector<Integer> values;
  for (const Integer& m : magnitudes) {
    values.push_back(m);
    values.push_back(-m);
  }
  // The expected sum, computed on plain integers at the smaller exponent. With exponents -3 and 16
  // the second coefficient is multiplied by 10^19 and the result keeps exponent -3, as the
  // operators must.
  const auto exact = [](const Scientific& x, const Scientific& y, bool subtract) {
    const Int e = std::min(x.base10Exponent(), y.base10Exponent());
    const Integer a = x.coefficient() * Utils::magnitudeInteger(x.base10Exponent() - e);
    const Integer b = y.coefficient() * Utils::magnitudeInteger(y.base10Exponent() - e);
    return std::pair(subtract ? Integer(a - b) : Integer(a + b), e);
  };
  for (const Integer& a : values) {
    for (const Integer& b : values) {
      for (const auto& [ea, eb] : {std::pair<Int, Int>{0, 0}, {-3, 16}, {19, 0}, {0, 19}, {-20, 0}, {5, -15}}) {
        const Scientific x(a, ea);
        const Scientific y(b, eb);
        EXPECT_EQ(fields(x + y), exact(x, y, false)) << a << "e" << ea << " + " << b << "e" << eb;
        EXPECT_EQ(fields(x - y), exact(x, y, true)) << a << "e" << ea << " - " << b << "e" << eb;
      }
    }
  }
  // Exponents at the ends of the range: the inline path leaves the error to the general one.
  const Int lowest = std::numeric_limits<Int>::min();
  const Int highest = std::numeric_limits<Int>::max();
  // Equal exponents need no scaling, so even the lowest one is no obstacle to a sum.
  EXPECT_EQ(fields(number(1, lowest) + number(2, lowest)), std::pair(Integer(3), lowest));
  // Scaling by 10^19 gives 10^19 - 3 at exponent highest - 19.
  EXPECT_EQ(fields(number(1, highest) - number(3, highest - 19)), std::pair(Integer("9999999999999999997", 10), highest - 19));
  EXPECT_THROW(number(1, highest) + number(1, lowest), platform::ErrorCall);
}

// Copies, moves and assignments between inline and owning coefficients keep the value.
TEST(Representation, CopiesAndMovesAcrossTheInlineLimit) {
  // This needs a fourth limb, so it cannot be held inline, while 2^192 - 1 below is the largest
  // magnitude that still can.
  const Integer big = (Integer(1) << 192) + 5;
  const std::vector<Scientific> originals{Scientific(), number(-7, 2), Scientific(Integer((Integer(1) << 192) - 1), -1),
                                          Scientific(big, 3), Scientific(Integer(-big), -4)};
  for (const Scientific& a : originals) {
    for (const Scientific& b : originals) {
      // Each pair overwrites a value made from a with b, by copy and by move, so every change
      // between inline and owning storage occurs in both directions.
      Scientific copy = a;
      EXPECT_EQ(fields(copy), fields(a));
      copy = b;
      EXPECT_EQ(fields(copy), fields(b));
      Scientific moved = std::move(copy);
      EXPECT_EQ(fields(moved), fields(b));
      Scientific target = a;
      target = std::move(moved);
      EXPECT_EQ(fields(target), fields(b));
      // Assigning through a reference to the same object makes this a self-assignment, which must
      // leave the coefficient intact.
      const Scientific& alias = target;
      target = alias;
      EXPECT_EQ(fields(target), fields(b));
    }
  }
  // A coefficient moved in as a temporary keeps its value, inline or not.
  Integer temporary = big;
  EXPECT_EQ(fields(Scientific(std::move(temporary), 1)), std::pair(big, Int{1}));
  EXPECT_EQ(fields(Scientific(Integer(-12), 1)), std::pair(Integer(-12), Int{1}));
}

}  // namespace arithmetic_test
