// Text forms: decimal digits, the three formats, show, the builders and parsing.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "Data/ByteString/Builder/Exactdec.hpp"
#include "Data/Exactdec.hpp"
#include "Data/Text/Lazy/Builder/Exactdec.hpp"
#include "TestSupport.hpp"

namespace text_test {

using namespace Data::Exactdec;
using exactdec_test::fields;
using exactdec_test::number;
using platform::FPFormat;
using platform::Nothing;
using platform::show;

namespace bytes = Data::ByteString::Builder::Exactdec;
namespace text = Data::Text::Lazy::Builder::Exactdec;

// The text of one format through all three writers, which must agree.
std::string formatted(FPFormat format, Maybe<Int> decimals, const Scientific& x) {
  // The string writer sets the reference. A builder that differs is recorded with EXPECT, so the
  // text still returns and the caller can compare it too.
  const std::string viaString = formatScientific(format, decimals, x);
  EXPECT_EQ(std::string(bytes::formatScientificBuilder(format, decimals, x).toByteString().view()), viaString);
  EXPECT_EQ(text::formatScientificBuilder(format, decimals, x).toText(), viaString);
  return viaString;
}

// The value is 0.d1d2d3... times ten to the returned exponent: 123.45 gives the digits 1 to 5 and
// exponent 3, while 0.05 gives 5 and -1. Trailing zeros of the coefficient are dropped, so 1200
// and 12e2 have the same result.
TEST(DecimalDigits, SplitsDigitsAndExponent) {
  using Digits = std::vector<Int>;
  EXPECT_EQ(toDecimalDigits(number(12345, -2)), std::pair(Digits{1, 2, 3, 4, 5}, Int{3}));
  EXPECT_EQ(toDecimalDigits(number(1200, 0)), std::pair(Digits{1, 2}, Int{4}));
  EXPECT_EQ(toDecimalDigits(number(12, 2)), std::pair(Digits{1, 2}, Int{4}));
  EXPECT_EQ(toDecimalDigits(number(1, 7)), std::pair(Digits{1}, Int{8}));
  EXPECT_EQ(toDecimalDigits(number(5, -2)), std::pair(Digits{5}, Int{-1}));
  EXPECT_EQ(toDecimalDigits(number(1, -1)), std::pair(Digits{1}, Int{0}));
  // Zero has one digit and exponent 0, whatever exponent is stored.
  EXPECT_EQ(toDecimalDigits(number(0, 9)), std::pair(Digits{0}, Int{0}));
  // The sign of a negative number is carried by its digits, here all three of them.
  EXPECT_EQ(toDecimalDigits(number(-123, 0)), std::pair(Digits{-1, -2, -3}, Int{3}));
}

TEST(Format, TableOfEdges) {
  struct Row {
    Scientific x;
    const char* show;
    const char* exponent;
    const char* fixed;
    const char* exponent2;
    const char* fixed2;
    const char* fixed0;
  };
  // By magnitude, Generic picks the fixed form from 0.1 up to but not including 10^7 and the
  // exponent form outside that, with zero fixed: 0.5 and 1234567.0, but 5.0e-2 and 1.0e7. Ties
  // round to the even digit, so 1.5 and 2.5 both become 2 at no decimals and 0.5 becomes 0. A
  // carry may add a digit before the point, as from 9.96 to 10.
  const Row rows[] = {
      {number(0, 5), "0.0", "0.0e0", "0.0", "0.00e0", "0.00", "0"},
      {number(100, -2), "1.0", "1.0e0", "1.0", "1.00e0", "1.00", "1"},
      {number(15, -1), "1.5", "1.5e0", "1.5", "1.50e0", "1.50", "2"},
      {number(25, -1), "2.5", "2.5e0", "2.5", "2.50e0", "2.50", "2"},
      {number(123456, -3), "123.456", "1.23456e2", "123.456", "1.23e2", "123.46", "123"},
      {number(996, -2), "9.96", "9.96e0", "9.96", "9.96e0", "9.96", "10"},
      {number(999, -3), "0.999", "9.99e-1", "0.999", "9.99e-1", "1.00", "1"},
      {number(5, -1), "0.5", "5.0e-1", "0.5", "5.00e-1", "0.50", "0"},
      {number(5, -2), "5.0e-2", "5.0e-2", "0.05", "5.00e-2", "0.05", "0"},
      {number(1234567, 0), "1234567.0", "1.234567e6", "1234567.0", "1.23e6", "1234567.00", "1234567"},
      {number(1, 7), "1.0e7", "1.0e7", "10000000.0", "1.00e7", "10000000.00", "10000000"},
      {number(-15, -1), "-1.5", "-1.5e0", "-1.5", "-1.50e0", "-1.50", "-2"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(show(r.x), r.show);
    EXPECT_EQ(formatted(FPFormat::Generic, Nothing, r.x), r.show);
    EXPECT_EQ(formatted(FPFormat::Exponent, Nothing, r.x), r.exponent);
    EXPECT_EQ(formatted(FPFormat::Fixed, Nothing, r.x), r.fixed);
    EXPECT_EQ(formatted(FPFormat::Exponent, 2, r.x), r.exponent2);
    EXPECT_EQ(formatted(FPFormat::Fixed, 2, r.x), r.fixed2);
    // A count of 0 drops the point as well, unlike no count, which leaves at least one decimal.
    EXPECT_EQ(formatted(FPFormat::Fixed, 0, r.x), r.fixed0);
  }
}

TEST(Format, MoreEdges) {
  struct Case {
    FPFormat format;
    Maybe<Int> decimals;
    Scientific x;
    std::string text;
  };
  // Exponent form keeps one digit before the point plus the count, and counts below 1 act as 1, so
  // 0 and -5 still print one decimal. Rounding 9.96 to two digits carries to 10, which moves the
  // exponent from 0 to 1: 1.0e1. Fixed form takes negative counts as 0. A negative number keeps
  // its sign when it rounds to zero. Generic chooses its form before rounding: 9999999.6 is below
  // 10^7, so it prints fixed as 10000000.
  const Case cases[] = {
      {FPFormat::Exponent, 1, number(996, -2), "1.0e1"},
      {FPFormat::Exponent, 1, number(123456, -3), "1.2e2"},
      {FPFormat::Exponent, 1, number(0, 0), "0.0e0"},
      {FPFormat::Exponent, 0, number(996, -2), "1.0e1"},
      {FPFormat::Exponent, -5, number(123456, -3), "1.2e2"},
      {FPFormat::Exponent, 3, number(0, 3), "0.000e0"},
      {FPFormat::Exponent, 2, number(995, 0), "9.95e2"},
      {FPFormat::Exponent, 1, number(995, 0), "1.0e3"},
      {FPFormat::Fixed, 1, number(996, -2), "10.0"},
      {FPFormat::Fixed, 1, number(96, -3), "0.1"},
      {FPFormat::Fixed, 1, number(5, -3), "0.0"},
      {FPFormat::Fixed, -3, number(996, -2), "10"},
      {FPFormat::Fixed, 3, number(5, -3), "0.005"},
      {FPFormat::Fixed, 0, number(-96, -3), "-0"},
      {FPFormat::Fixed, 2, number(-1, -9), "-0.00"},
      {FPFormat::Fixed, 0, number(5, -1), "0"},
      {FPFormat::Fixed, 0, number(15, -1), "2"},
      {FPFormat::Generic, 0, number(99999996, -1), "10000000"},
      {FPFormat::Generic, 1, number(999, -3), "1.0"},
      {FPFormat::Generic, Nothing, number(1, -100), "1.0e-100"},
      {FPFormat::Generic, Nothing, number(1, 100), "1.0e100"},
      {FPFormat::Generic, Nothing, number(1, -1), "0.1"},
      {FPFormat::Fixed, Nothing, number(1, -1), "0.1"},
      {FPFormat::Fixed, Nothing, number(1, -100), "0." + std::string(99, '0') + "1"},
      {FPFormat::Fixed, Nothing, number(12, 3), "12000.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatted(c.format, c.decimals, c.x), c.text) << show(c.x);
  // 1001 digits for 10^1000, then the point and one zero.
  EXPECT_EQ(formatScientific(FPFormat::Fixed, Nothing, number(1, 1000)).size(), 1003u);
}

TEST(Format, HugeDecimalCountsNeverOverflow) {
  const Int huge = std::numeric_limits<Int>::max();
  // The digits to keep are the count plus those before the point, one for 1.5 and five for 15000.
  // Added to the largest Int neither sum fits, and the call must raise instead of wrapping to a
  // negative length.
  EXPECT_THROW(formatScientific(FPFormat::Exponent, huge, number(15, -1)), platform::ErrorCall);
  EXPECT_THROW(formatScientific(FPFormat::Fixed, huge, number(15, 3)), platform::ErrorCall);
  // Rounding to a count far beyond the digits after a long run of zeros: only zeros are kept.
  EXPECT_EQ(formatScientific(FPFormat::Fixed, 3, number(7, std::numeric_limits<Int>::min() + 1)), "0.000");
}

TEST(Show, ParenthesesAboveSixOnlyForNegativeNumbers) {
  std::string out;
  // A leading minus binds like subtraction at precedence 6, so it needs parentheses from 7 up; a
  // positive number has none there.
  platform::showsPrec(7, number(-15, -1), out);
  EXPECT_EQ(out, "(-1.5)");
  out.clear();
  platform::showsPrec(7, number(15, -1), out);
  EXPECT_EQ(out, "1.5");
  out.clear();
  platform::showsPrec(6, number(-15, -1), out);
  EXPECT_EQ(out, "-1.5");
  out.clear();
  platform::Show<Scientific>::showList(std::vector{number(15, -1), number(-2, 0)}, out);
  EXPECT_EQ(out, "[1.5,-2.0]");
  EXPECT_EQ(std::string(bytes::scientificBuilder(number(-15, -1)).toByteString().view()), "-1.5");
  EXPECT_EQ(text::scientificBuilder(number(-15, -1)).toText(), "-1.5");
}

TEST(Builders, RunTwiceAndConcatenate) {
  // A builder is not used up by running: two runs append the same text twice to one string.
  const platform::ByteStringBuilder b = bytes::scientificBuilder(number(15, -1));
  std::string out;
  b.runInto(out);
  b.runInto(out);
  EXPECT_EQ(out, "1.51.5");
  EXPECT_EQ(std::string((b + bytes::scientificBuilder(number(1, 7))).toByteString().view()), "1.51.0e7");
  const platform::TextBuilder t = text::scientificBuilder(number(0, 0));
  EXPECT_EQ((t + t).toText(), "0.00.0");
}

RC_GTEST_PROP(Show, TextReadsBackAsAnEqualNumber, ()) {
  const Scientific x = exactdec_test::genScientific();
  for (FPFormat format : {FPFormat::Exponent, FPFormat::Fixed, FPFormat::Generic}) {
    const std::string s = formatScientific(format, Nothing, x);
    // Readings come shortest first, so the last one includes the exponent suffix. For 1.5e3 the
    // first stops before e3 and the last consumes the whole text.
    const auto readings = scientificReadings(s);
    RC_ASSERT(!readings.empty());
    RC_ASSERT(readings.back().second.empty());
    // Equality is by value, since printing loses the stored pair: (100, -2) prints as 1.0 and
    // reads back as (10, -1).
    RC_ASSERT(readings.back().first == x);
    RC_ASSERT(show(readings.back().first) == show(x));
  }
}

RC_GTEST_PROP(Format, RoundedTextIsWithinHalfAUnitOfTheLastPlace, ()) {
  const Scientific x = exactdec_test::genScientific();
  const Int decimals = *rc::gen::inRange<Int>(0, 12);
  const std::string s = formatScientific(FPFormat::Fixed, decimals, x);
  const auto readings = scientificReadings(s);
  RC_ASSERT(!readings.empty());
  const Rational error = ::abs(toRational(readings.back().first) - toRational(x));
  // Scaling by the power of ten makes the last printed place the unit. Equality is allowed for
  // ties: 2.5 at 0 decimals prints 2, an error of exactly one half.
  RC_ASSERT(error * Rational(Utils::magnitude<Integer>(decimals)) <= Rational(1, 2));
}

TEST(Parse, Readings) {
  struct Case {
    std::string input;
    std::vector<std::pair<std::pair<Integer, Int>, std::string>> readings;
  };
  // A number followed by a complete exponent has two readings, without and with it; an incomplete
  // one such as 1e- stays in the rest. The coefficient keeps its trailing zeros, and digits after
  // the point lower the exponent: 1.5E-3 is 15 with -1, then with -1 - 3 = -4. A point needs
  // digits on both sides, and blanks are not skipped here. The sum must fit 64 bits:
  // 1.5e9223372036854775807 fits after subtracting 1, while 1.5e-9223372036854775808 does not.
  const Case cases[] = {
      {"12", {{{12, 0}, ""}}},
      {"+3", {{{3, 0}, ""}}},
      {"-1.50", {{{-150, -2}, ""}}},
      {"007.500", {{{7500, -3}, ""}}},
      {"1.5E-3", {{{15, -1}, "E-3"}, {{15, -4}, ""}}},
      {"1e+2", {{{1, 0}, "e+2"}, {{1, 2}, ""}}},
      {"2.5e10", {{{25, -1}, "e10"}, {{25, 9}, ""}}},
      {"1e5", {{{1, 0}, "e5"}, {{1, 5}, ""}}},
      {"1.e3", {{{1, 0}, ".e3"}}},
      {"1e-", {{{1, 0}, "e-"}}},
      {"0x10", {{{0, 0}, "x10"}}},
      {"-0", {{{0, 0}, ""}}},
      {"12abc", {{{12, 0}, "abc"}}},
      {"1\xd9\xa3", {{{1, 0}, "\xd9\xa3"}}},  // a non-ASCII digit ends the run
      {".5", {}},
      {"-.5", {}},
      {"e5", {}},
      {"+", {}},
      {"-", {}},
      {" 5", {}},
      {"", {}},
      // Exponents beyond the 64-bit range give only the reading without them.
      {"1e99999999999999999999", {{{1, 0}, "e99999999999999999999"}}},
      {"1.5e9223372036854775807", {{{15, -1}, "e9223372036854775807"}, {{15, 9223372036854775806}, ""}}},
      {"1e-9223372036854775808", {{{1, 0}, "e-9223372036854775808"}, {{1, std::numeric_limits<Int>::min()}, ""}}},
      {"1.5e-9223372036854775808", {{{15, -1}, "e-9223372036854775808"}}},
      // Below the range by trailing zeros of the coefficient only: those are dropped, as the
      // printed form of (1, minBound) needs.
      {"1.0e-9223372036854775808", {{{10, -1}, "e-9223372036854775808"}, {{1, std::numeric_limits<Int>::min()}, ""}}},
      {"1.00e-9223372036854775807", {{{100, -2}, "e-9223372036854775807"}, {{10, std::numeric_limits<Int>::min()}, ""}}},
      {"1.10e-9223372036854775808", {{{110, -2}, "e-9223372036854775808"}}},
      {"0.0e-9223372036854775808", {{{0, -1}, "e-9223372036854775808"}}},
      {"1e-99999999999999999999", {{{1, 0}, "e-99999999999999999999"}}},
  };
  for (const Case& c : cases) {
    const auto readings = scientificReadings(c.input);
    ASSERT_EQ(readings.size(), c.readings.size()) << c.input;
    for (std::size_t i = 0; i < readings.size(); ++i) {
      // Stored pairs are compared, because == would accept 1.5 for 1.50.
      EXPECT_EQ(fields(readings[i].first), c.readings[i].first) << c.input;
      EXPECT_EQ(readings[i].second, c.readings[i].second) << c.input;
    }
    EXPECT_EQ(scientificP()(c.input).size(), c.readings.size());
  }
}

// Every printable value reads back from its printed form, at the ends of the exponent range too.
TEST(Read, PrintedFormsAtTheExponentLimits) {
  constexpr Int lowest = std::numeric_limits<Int>::min();
  constexpr Int highest = std::numeric_limits<Int>::max();
  // Coefficients and exponents are chosen so that the printed exponent still fits: (12, highest -
  // 2) prints as 1.2 with highest - 1. (1, lowest) prints as 1.0 with lowest, where the added
  // decimal would take the exponent to lowest - 1 unless the reader drops that zero.
  const std::pair<Integer, Int> values[] = {{1, lowest}, {-7, lowest}, {123, lowest}, {1, lowest + 1},
                                            {1, highest - 1}, {12, highest - 2}, {-1, highest - 1}};
  for (const auto& [coefficient, exponent] : values) {
    const Scientific x(coefficient, exponent);
    const std::string text = show(x);
    const Maybe<Scientific> back = platform::readMaybe<Scientific>(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(*back, x) << text;
  }
}

// Near the ends of the exponent range every form whose printed exponent fits prints (the exponent
// counted from the first digit may not fit) and reads back equal; the rest raise.
TEST(Format, PrintedExponentsAtTheLimitsOfTheRange) {
  constexpr Int lowest = std::numeric_limits<Int>::min();
  constexpr Int highest = std::numeric_limits<Int>::max();
  const std::string outOfRange = "Data.Exactdec.formatScientific: exponent out of the 64-bit range";
  struct Case {
    FPFormat format;
    Maybe<Int> decimals;
    Scientific x;
    std::string text;   // empty where the printed exponent leaves the range
    std::string error;  // the message then
  };
  // (15, highest - 1) is 1.5 with exponent highest, which prints, although the exponent counted
  // from before the first digit is highest + 1. Rounding can still push a fitting exponent out:
  // 9.96 at highest becomes 10, hence 1.0 at highest + 1, whereas 1.49 becomes 1.5 and stays. At
  // the low end a longer coefficient moves the exponent inward: (996, lowest) at one decimal goes
  // from lowest + 2 to lowest + 3.
  const Case cases[] = {
      {FPFormat::Generic, Nothing, number(15, highest - 1), "1.5e9223372036854775807", ""},
      {FPFormat::Exponent, Nothing, number(-15, highest - 1), "-1.5e9223372036854775807", ""},
      {FPFormat::Generic, Nothing, number(1, highest), "1.0e9223372036854775807", ""},
      {FPFormat::Generic, Nothing, number(10, highest - 1), "1.0e9223372036854775807", ""},
      {FPFormat::Generic, Nothing, number(123456789, highest - 8), "1.23456789e9223372036854775807", ""},
      {FPFormat::Exponent, 0, number(149, highest - 2), "1.5e9223372036854775807", ""},
      {FPFormat::Exponent, 2, number(995, highest - 2), "9.95e9223372036854775807", ""},
      {FPFormat::Generic, 1, number(-15, highest - 1), "-1.5e9223372036854775807", ""},
      // Rounding up carries the printed exponent to 2^63.
      {FPFormat::Exponent, 1, number(996, highest - 2), "", outOfRange},
      {FPFormat::Generic, Nothing, number(15, highest), "", outOfRange},
      {FPFormat::Generic, Nothing, number("1" + std::string(30, '7'), highest - 29), "", outOfRange},
      // The printed form "1.0e9223372036854775808": its normal form is already out of range.
      {FPFormat::Generic, Nothing, number(10, highest), "", "Data.Exactdec.normalize: exponent out of the 64-bit range"},
      // The fixed form would have more than 2^63 digits.
      {FPFormat::Fixed, Nothing, number(15, highest - 1), "", outOfRange},
      {FPFormat::Fixed, 2, number(15, highest - 1), "", outOfRange},
      {FPFormat::Generic, Nothing, number(1, lowest), "1.0e-9223372036854775808", ""},
      {FPFormat::Exponent, Nothing, number(-1, lowest), "-1.0e-9223372036854775808", ""},
      {FPFormat::Generic, Nothing, number(15, lowest), "1.5e-9223372036854775807", ""},
      {FPFormat::Generic, 0, number(15, lowest), "1.5e-9223372036854775807", ""},
      {FPFormat::Exponent, 1, number(996, lowest), "1.0e-9223372036854775805", ""},
      {FPFormat::Fixed, 3, number(15, lowest), "0.000", ""},
  };
  for (const Case& c : cases) {
    if (c.text.empty()) {
      // A try block instead of EXPECT_THROW, since the message is compared as well; the failure
      // line is reached when nothing was thrown.
      try {
        formatScientific(c.format, c.decimals, c.x);
        ADD_FAILURE() << c.error;
      } catch (const platform::ErrorCall& e) {
        EXPECT_EQ(e.message(), c.error);
      }
      // The builders raise when they are made, not when they are run, so no toText or toByteString
      // is needed.
      EXPECT_THROW(bytes::formatScientificBuilder(c.format, c.decimals, c.x), platform::ErrorCall);
      EXPECT_THROW(text::formatScientificBuilder(c.format, c.decimals, c.x), platform::ErrorCall);
      if (c.format == FPFormat::Generic && !c.decimals) {
        EXPECT_THROW(show(c.x), platform::ErrorCall);
      }
      continue;
    }
    EXPECT_EQ(formatted(c.format, c.decimals, c.x), c.text);
    if (c.format == FPFormat::Generic && !c.decimals) {
      EXPECT_EQ(show(c.x), c.text);
    }
    // Rounded text can stand for another number, as 1.5 does for 1.49, so reading back is checked
    // just for the forms without a count.
    if (c.decimals) continue;
    const Maybe<Scientific> back = platform::readMaybe<Scientific>(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(*back, c.x) << c.text;
  }
  // The digits' own exponent is one more than the printed one.
  using Digits = std::vector<Int>;
  // highest - 1 plus one digit is highest, the last value that fits; two digits at the same
  // exponent, below, need highest + 1 and raise.
  EXPECT_EQ(toDecimalDigits(number(1, highest - 1)), std::pair(Digits{1}, highest));
  EXPECT_EQ(toDecimalDigits(number(-15, lowest)), std::pair(Digits{-1, -5}, lowest + 2));
  EXPECT_THROW(toDecimalDigits(number(15, highest - 1)), platform::ErrorCall);
}

TEST(Parse, LongCoefficients) {
  const std::string digits(100000, '7');
  const auto readings = scientificReadings(digits + ".25e-3");
  ASSERT_EQ(readings.size(), 2u);
  // Reading 0 leaves e-3 unread; reading 1 includes it, so the exponent is -2 - 3 = -5.
  const Scientific& x = readings[1].first;
  EXPECT_EQ(x.base10Exponent(), -5);
  // The product has exponent 99995 and 100002 digits, so the first digit stands at 99995 + 100001
  // = 199996.
  EXPECT_EQ(show(x * number(1, 100000)), "7." + std::string(99999, '7') + "25e199996");
}

// Long runs are read 19 digits a word and combined in halves around powers of 10^19: lengths
// at and around the word and split boundaries, with the point inside a word, runs of zero
// words, and all nines (every carry), read as GMP reads the same digits.
TEST(Parse, LongRunsAtWordAndSplitBoundaries) {
  std::mt19937_64 random(14);
  const auto randomDigits = [&](std::size_t n) {
    std::string digits;
    for (std::size_t i = 0; i < n; ++i) digits.push_back(static_cast<char>('0' + random() % 10));
    return digits;
  };
  for (std::size_t words : {1, 2, 3, 8, 9, 16, 17, 31, 32, 33, 64, 65, 200, 600}) {
    // One digit short of full words, exactly full, and one over. The smallest length is 18, so the
    // subtractions below cannot wrap.
    for (std::size_t length : {words * 19 - 1, words * 19, words * 19 + 1}) {
      std::vector<std::string> runs{std::string(length, '9'), "1" + std::string(length - 1, '0'),
                                    "1" + std::string(length - 2, '0') + "1", "1" + randomDigits(length - 1)};
      std::string zeroWords = "1" + randomDigits(length - 1);
      // Sixty zeros cover at least two whole 19-digit words wherever the words begin. Shorter runs
      // get a third of their length, which keeps the hole inside the run.
      std::fill_n(zeroWords.begin() + static_cast<std::ptrdiff_t>(length / 3), std::min<std::size_t>(length / 3, 60), '0');
      runs.push_back(zeroWords);
      for (const std::string& run : runs) {
        // After the first digit, just past the middle, before the last digit, and at the end,
        // where no point is written.
        for (std::size_t point : {std::size_t{1}, length / 2 + 1, length - 1, length}) {
          const std::string text = "-" + run.substr(0, point) + (point < length ? "." + run.substr(point) : "");
          const auto readings = scientificReadings(text);
          ASSERT_EQ(readings.size(), 1u) << text;
          // The exponent is minus the number of digits behind the point: 19 digits with the point
          // after the first give -18.
          EXPECT_EQ(fields(readings[0].first), std::pair(Integer("-" + run, 10), -static_cast<Int>(length - point)))
              << text;
        }
      }
    }
  }
}

// Runs of every length, leading zeros included, read as GMP reads the same digits.
RC_GTEST_PROP(Parse, CoefficientIsTheDigitsWithoutThePoint, ()) {
  const auto digit = rc::gen::inRange('0', static_cast<char>('9' + 1));
  const auto zeros = *rc::gen::inRange<std::size_t>(0, 30);
  const auto integerDigits = std::string(zeros, '0') + *rc::gen::nonEmpty(rc::gen::container<std::string>(digit));
  const auto fractionDigits = *rc::gen::container<std::string>(digit);
  const std::string sign = *rc::gen::element<std::string>("", "-", "+");
  // Without fraction digits the point is left out, because 1.e-7 would read as 1 with the rest
  // unread.
  const std::string text = sign + integerDigits + (fractionDigits.empty() ? "" : "." + fractionDigits) + "e-7";
  const auto readings = scientificReadings(text);
  RC_ASSERT(readings.size() == 2u);
  // GMP's string conversion accepts a leading minus but no plus, so a plus is dropped here.
  const Integer expected((sign == "-" ? "-" : "") + integerDigits + fractionDigits, 10);
  const Int exponent = -static_cast<Int>(fractionDigits.size());
  RC_ASSERT(fields(readings[0].first) == std::pair(expected, exponent));
  RC_ASSERT(readings[0].second == "e-7");
  // The suffix lowers the exponent by 7 and leaves the coefficient alone: 12.50e-7 is 1250 with
  // -2, then with -9.
  RC_ASSERT(fields(readings[1].first) == std::pair(expected, exponent - 7));
  RC_ASSERT(readings[1].second.empty());
}

// The reader takes the number's readings directly where no parenthesis opens: the same parses,
// in the same order, as the number parser in `parens` after white space, at every precedence.
RC_GTEST_PROP(Read, SameParsesAsTheCombinatorForm, ()) {
  const std::string text = *rc::gen::container<std::string>(rc::gen::element(' ', '(', ')', '-', '+', '.', 'e', '0', '1', '9'));
  const int d = *rc::gen::inRange(0, 12);
  using namespace platform;
  const ReadPrec<Scientific> combinators = parens(readp::lift(readp::skipSpaces().then(scientificP())));
  const auto expected = combinators(d, text);
  const auto actual = Read<Scientific>::readsPrec(d, text);
  RC_ASSERT(actual.size() == expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    RC_ASSERT(fields(actual[i].first) == fields(expected[i].first));
    // Same address and length: both rests must be views of the same memory, not copies with equal
    // characters.
    RC_ASSERT(actual[i].second.data() == expected[i].second.data());
    RC_ASSERT(actual[i].second.size() == expected[i].second.size());
  }
}

TEST(Read, WholeInputWithBlanksAndParentheses) {
  struct Case {
    std::string input;
    std::pair<Integer, Int> value;
  };
  const Case cases[] = {
      {"1e5", {1, 5}},       {" 5 ", {5, 0}},       {"(-2)", {-2, 0}},     {"((3))", {3, 0}},
      {"-1.50", {-150, -2}}, {"( 2.5e-1 )", {25, -2}}, {"\t7\n", {7, 0}},
  };
  for (const Case& c : cases) {
    const Maybe<Scientific> x = platform::readMaybe<Scientific>(c.input);
    ASSERT_TRUE(x.has_value()) << c.input;
    EXPECT_EQ(fields(*x), c.value) << c.input;
  }
  // Negative numbers need no parentheses at any precedence.
  EXPECT_EQ(platform::readsPrec<Scientific>(11, "-4").size(), 1u);
  // readMaybe needs a parse that uses up the whole input: 1e and 1. have a reading of 1, but the
  // rest is neither empty nor blank.
  for (const char* bad : {"1e", "1.", ".5", "(1", "1 2", "e5", "", "--1"}) {
    EXPECT_EQ(platform::readMaybe<Scientific>(bad), Nothing) << bad;
  }
  EXPECT_EQ(platform::readEither<Scientific>("1.").fromLeft(), "Prelude.read: no parse");
  const auto list = platform::readMaybe<platform::List<Scientific>>("[1.5, -2,3e2]");
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(platform::toVector(*list).size(), 3u);
}

}  // namespace text_test
