// The calendar: the compact integer beneath it, the leap rule, Gregorian conversions over every
// year, day-of-year validity, month, day and quarter builders and views, the two enumerations
// and the printed forms.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <limits>
#include <tuple>
#include <vector>

#include "platform/Time/Calendar.hpp"
#include "testing/Errors.hpp"

// Readable failure messages.
namespace platform {
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must live in the
// namespace of the types they print. They are static to this file, and maybe_unused keeps the
// compiler quiet about one that no assertion needs.
[[maybe_unused]] static void PrintTo(const CompactInteger& n, std::ostream* os) { *os << show(n); }
[[maybe_unused]] static void PrintTo(const Day& d, std::ostream* os) { *os << show(d); }
[[maybe_unused]] static void PrintTo(const Month& m, std::ostream* os) { *os << show(m); }
[[maybe_unused]] static void PrintTo(const GregorianDate& g, std::ostream* os) {
  *os << show(g.year) << "/" << g.month << "/" << g.day;
}
}  // namespace platform

namespace time_calendar_test {

using platform::CompactInteger;
using platform::Day;
using platform::DayOfWeek;
using platform::Enum;
using platform::fromGregorian;
using platform::GregorianDate;
using platform::Int;
using platform::Integer;
using platform::Maybe;
using platform::Month;
using platform::Nothing;
using platform::Quarter;
using platform::QuarterOfYear;
using platform::show;
using platform::toVector;
using platform::Year;

using testing_support::errorText;

constexpr Int maxInt = std::numeric_limits<Int>::max();
constexpr Int minInt = std::numeric_limits<Int>::min();

// Takes decimal text because these values are beyond what an integer literal can hold.
CompactInteger big(const char* digits) { return CompactInteger(Integer(digits)); }

// An integer a × 2^shift + b: spreads random values over small, boundary and huge magnitudes.
Integer spread(Int a, unsigned shift, Int b) {
  Integer n = Integer(a);
  // Shifts in place and keeps the sign. For example, a = 3, shift = 64 and b = -1 give 3 × 2^64 -
  // 1, far outside a word, while a shift of 0 gives just a + b.
  mpz_mul_2exp(n.get_mpz_t(), n.get_mpz_t(), shift);
  return n + Integer(b);
}

rc::Gen<Integer> anyInteger() {
  // The upper bound of inRange is exclusive, so shifts run from 0 to 69.
  return rc::gen::apply([](Int a, unsigned shift, Int b) { return spread(a, shift, b); }, rc::gen::arbitrary<Int>(),
                        rc::gen::inRange(0u, 70u), rc::gen::arbitrary<Int>());
}

// ---------------------------------------------------------------------------------------------
// CompactInteger

TEST(CompactInteger, MovesToIntegerOnlyBeyondTheWordRange) {
  const CompactInteger top = maxInt;
  const CompactInteger beyond = top + 1;
  EXPECT_TRUE(top.isSmall());
  EXPECT_FALSE(beyond.isSmall());
  EXPECT_EQ(beyond.toInteger(), Integer("9223372036854775808"));
  // Coming back into range must restore the small form. Otherwise equal numbers could have two
  // representations, and the equality on the next line would depend on how each was computed.
  EXPECT_TRUE((beyond - 1).isSmall());
  EXPECT_EQ(beyond - 1, top);
  EXPECT_TRUE(CompactInteger(Integer(minInt)).isSmall());
  // The negative range reaches one further than the positive, so negating minInt gives 2^63, which
  // needs the big form.
  EXPECT_FALSE((-CompactInteger(minInt)).isSmall());
  EXPECT_EQ((CompactInteger(minInt) * -1).toInteger(), Integer("9223372036854775808"));
  // Dividing minInt by -1 is the one quotient of two words that overflows. The built-in division
  // is undefined there, so this pair has to be handled before dividing, and the same goes for the
  // remainder below.
  EXPECT_EQ(quot(CompactInteger(minInt), -1).toInteger(), Integer("9223372036854775808"));
  EXPECT_EQ(divFloor(CompactInteger(minInt), -1).toInteger(), Integer("9223372036854775808"));
  EXPECT_EQ(modFloor(CompactInteger(minInt), -1), 0);
  // The value is -(2^64 + 1). Wrapping keeps it modulo 2^64, which leaves -1.
  EXPECT_EQ(big("-18446744073709551617").wrapToInt(), -1);
}

TEST(CompactInteger, OrdersSmallAndBigValuesTogether) {
  // Strictly ascending, with big values at both ends, so comparing positions gives the expected
  // answer for small with small, small with big and big with big.
  const std::vector<CompactInteger> ascending{big("-100000000000000000000"), minInt, -1, 0, 1, maxInt,
                                              big("100000000000000000000")};
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " " << j;
      EXPECT_EQ(ascending[i] == ascending[j], i == j) << i << " " << j;
    }
  }
}

// divFloor rounds down and modFloor takes the sign of the divisor; quot rounds toward zero and rem
// takes the sign of the dividend. For -7 and 2 this gives -4 and 1 against -3 and -1, and both
// pairs rebuild -7: -4 × 2 + 1 and -3 × 2 - 1.
TEST(CompactInteger, DivisionRoundsAsItsNameSays) {
  struct Case {
    Int a, b, div, mod, quot, rem;
  };
  for (const Case& c : std::vector<Case>{{7, 2, 3, 1, 3, 1}, {-7, 2, -4, 1, -3, -1}, {7, -2, -4, -1, -3, 1},
                                         {-7, -2, 3, -1, 3, -1}}) {
    EXPECT_EQ(divFloor(CompactInteger(c.a), c.b), c.div);
    EXPECT_EQ(modFloor(CompactInteger(c.a), c.b), c.mod);
    EXPECT_EQ(quot(CompactInteger(c.a), c.b), c.quot);
    EXPECT_EQ(rem(CompactInteger(c.a), c.b), c.rem);
  }
  // A zero divisor must raise the error for a small dividend and for a big one alike.
  EXPECT_EQ(errorText([] { return divFloor(CompactInteger(1), 0); }), "divide by zero");
  EXPECT_EQ(errorText([] { return modFloor(big("100000000000000000000"), 0); }), "divide by zero");
}

// Compares each operation with the same one on plain Integers, over operands that may be small,
// big or one of each.
RC_GTEST_PROP(CompactInteger, AgreesWithInteger, ()) {
  const Integer a = *anyInteger(), b = *anyInteger();
  const CompactInteger x(a), y(b);
  const auto same = [](const CompactInteger& c, const Integer& n) {
    RC_ASSERT(c.toInteger() == n);
    // Checks the representation as well as the value: the small form must be used exactly when the
    // number fits a signed word. A correct result left in the big form fails here.
    RC_ASSERT(c.isSmall() == (mpz_fits_slong_p(n.get_mpz_t()) != 0));
  };
  same(x + y, a + b);
  same(x - y, a - b);
  same(x * y, a * b);
  // Negating a GMP integer yields an expression object, so it is converted to an Integer before
  // being passed on.
  same(-x, Integer(-a));
  RC_ASSERT((x < y) == (a < b));
  RC_ASSERT((x == y) == (a == b));
  // Division by zero raises an error, which the table test above covers, so only non-zero divisors
  // are compared.
  if (b != 0) {
    same(divFloor(x, y), platform::Integral<Integer>::div(a, b));
    same(modFloor(x, y), platform::Integral<Integer>::mod(a, b));
    same(quot(x, y), platform::Integral<Integer>::quot(a, b));
    same(rem(x, y), platform::Integral<Integer>::rem(a, b));
  }
  RC_ASSERT(show(x) == platform::show(a));
}

TEST(CompactInteger, ShowsAsAnInteger) {
  EXPECT_EQ(show(CompactInteger(-5)), "-5");
  EXPECT_EQ(show(big("-100000000000000000000")), "-100000000000000000000");
  std::string out;
  platform::showsPrec(11, CompactInteger(-5), out);
  EXPECT_EQ(out, "(-5)");
}

// ---------------------------------------------------------------------------------------------
// The leap rule and the Gregorian calendar

bool modelLeap(const Integer& y) {
  // Divisibility ignores the sign, so negative years need no special case, and 0 is divisible by
  // everything, which makes year 0 a leap year.
  const auto divisible = [&](int d) { return mpz_divisible_ui_p(y.get_mpz_t(), static_cast<unsigned long>(d)) != 0; };
  return divisible(4) && (!divisible(100) || divisible(400));
}

// An independent model for the tests to compare against. The month must be 1 to 12, because it
// indexes the table directly.
Int modelMonthLength(const Integer& year, Int month) {
  static constexpr Int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && modelLeap(year) ? 29 : lengths[month - 1];
}

TEST(Calendar, LeapYearsByDivisibilityForEveryYear) {
  struct Case {
    Year year;
    bool leap;
  };
  // The huge years are chosen by their remainders. 10^20 is a multiple of 400, so it is leap.
  // Adding 100 leaves a multiple of 100 only, which is not. -(10^20 + 4) is a multiple of 4 but
  // not of 100, so it is leap again.
  for (const Case& c : std::vector<Case>{{2024, true},
                                         {2023, false},
                                         {2000, true},
                                         {1900, false},
                                         {0, true},
                                         {-1, false},
                                         {-4, true},
                                         {-100, false},
                                         {-400, true},
                                         {-2000, true},
                                         {big("100000000000000000000"), true},
                                         {big("100000000000000000100"), false},
                                         {big("-100000000000000000004"), true},
                                         {big("-100000000000000000200"), false}}) {
    EXPECT_EQ(isLeapYear(c.year), c.leap) << show(c.year);
  }
}

// Day 0 is 1858-11-17. Year 0 exists and is leap: its first day is -678941, and 59 days later, at
// -678882, comes 29 February. The day before its start belongs to year -1.
TEST(Calendar, DayNumbersAreModifiedJulianDays) {
  struct Case {
    Int mjd;
    Int year, month, day;
  };
  for (const Case& c : std::vector<Case>{{0, 1858, 11, 17},
                                         {40587, 1970, 1, 1},
                                         {51544, 2000, 1, 1},
                                         {-678941, 0, 1, 1},
                                         {-678882, 0, 2, 29},
                                         {-678942, -1, 12, 31}}) {
    EXPECT_EQ(toGregorian(Day{c.mjd}), (GregorianDate{c.year, c.month, c.day})) << c.mjd;
    EXPECT_EQ(fromGregorian(c.year, c.month, c.day), Day{c.mjd});
  }
}

// Walks `count` consecutive days from `first`, checking that each is the calendar successor of
// the one before and converts back to its own number.
void walkDays(const CompactInteger& first, Int count) {
  GregorianDate previous = toGregorian(Day{first});
  // Anchors the walk: the loop only compares neighbours, so the first day's round trip has to be
  // checked separately.
  ASSERT_EQ(fromGregorian(previous.year, previous.month, previous.day), Day{first});
  // Starts at 1 because the first day counts towards count, so the last day visited is first +
  // count - 1.
  for (Int i = 1; i < count; ++i) {
    const Day day{first + i};
    const GregorianDate date = toGregorian(day);
    GregorianDate expected = previous;
    const Integer year = previous.year.toInteger();
    // The increments happen inside the conditions: the day is advanced first, then carried into
    // the month and from there into the year. 28 February 2023 becomes day 29, exceeds 28, and
    // turns into 1 March.
    if (++expected.day > modelMonthLength(year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        expected.year = expected.year + 1;
      }
    }
    // A failed ASSERT returns from this helper only; the calling test goes on with its next
    // statement.
    ASSERT_EQ(date, expected) << show(day.modifiedJulianDay);
    ASSERT_EQ(fromGregorian(date.year, date.month, date.day), day);
    previous = date;
  }
}

TEST(Calendar, EveryDayOfSixteenCenturiesAroundYearZero) {
  const Day first = fromGregorian(-800, 1, 1);
  const Day end = fromGregorian(800, 1, 1);
  ASSERT_EQ(toGregorian(first), (GregorianDate{-800, 1, 1}));
  // The span is four whole 400-year cycles of 146097 days, 584388 in all. Adding 1 makes the walk
  // include the end date itself. The difference fits a word, so smallValue holds a value to
  // dereference.
  walkDays(first.modifiedJulianDay, *(end.modifiedJulianDay - first.modifiedJulianDay).smallValue() + 1);
}

TEST(Calendar, WordAndIntegerPathsAgreeAcrossTheWordLimit) {
  // Starts 1000 days before the largest word and ends 999 past it, so the walk crosses from the
  // small to the big form. The next line does the same at the lower limit, from below.
  walkDays(CompactInteger(maxInt) - 1000, 2000);
  walkDays(CompactInteger(minInt) - 1000, 2000);
  // Years whose eras no longer fit a word once multiplied out.
  for (const Integer& year : {Integer("9223372036854775807"), Integer("-9223372036854775808"),
                              Integer("25252734927766555"), Integer("-25252734927766555")}) {
    for (Int offset = -3; offset <= 3; ++offset) {
      const Year y(year + offset);
      // The first two base years are themselves at the word limits. The other two, multiplied by
      // 365.2425 days, come to about 9.22 × 10^18, so there it is the day number that approaches
      // the limit.
      const Day jan1 = fromGregorian(y, 1, 1);
      EXPECT_EQ(toGregorian(jan1), (GregorianDate{y, 1, 1}));
      // The distance between two New Years must match the leap rule. The round trip alone would
      // not notice an error that both conversions share.
      EXPECT_EQ(fromGregorian(y + 1, 1, 1).modifiedJulianDay - jan1.modifiedJulianDay, isLeapYear(y) ? 366 : 365);
    }
  }
}

// Years near 2^50 and day numbers near 2^60 in magnitude, where the conversions between dates
// and days leave machine words for `CompactInteger` arithmetic: both sides agree with the
// inverse, with the calendar's succession of days and with year lengths.
TEST(Calendar, DaysFromDatesAcrossTheWordArithmeticLimit) {
  walkDays(CompactInteger(Int{1} << 60) - 1000, 2000);
  walkDays(CompactInteger(-(Int{1} << 60)) - 1000, 2000);
  const Int limit = Int{1} << 50;
  for (const Int base : {limit, -limit}) {
    for (Int offset = -3; offset <= 3; ++offset) {
      const Year y = base + offset;
      // January and February come before a possible leap day, March and December after it, so both
      // sides of that boundary are tested.
      for (const Int month : {1, 2, 3, 12}) {
        const Day first = fromGregorian(y, month, 1);
        EXPECT_EQ(toGregorian(first), (GregorianDate{y, month, 1}));
        // Day 28 exists in every month, so it is not clipped and the distance from day 1 is always
        // 27.
        EXPECT_EQ(fromGregorian(y, month, 28).modifiedJulianDay - first.modifiedJulianDay, 27);
      }
      EXPECT_EQ(fromGregorian(y + 1, 1, 1).modifiedJulianDay - fromGregorian(y, 1, 1).modifiedJulianDay,
                isLeapYear(y) ? 366 : 365);
    }
  }
}

RC_GTEST_PROP(Calendar, RoundTripsAtHugeDayNumbers, ()) {
  const Integer limit("1000000000000000000000000000000");  // 10^30
  Integer n = *anyInteger();
  // The remainder keeps the sign of n, so day numbers stay within 10^30 on either side of zero.
  // Without this step the generator could reach about 2^132.
  n = n % limit;
  const Day day{CompactInteger(n)};
  const GregorianDate date = toGregorian(day);
  // Checks that the fields are in range before the round trip: fromGregorian clips bad months and
  // days, so it would not reject them itself.
  RC_ASSERT(date.month >= 1 && date.month <= 12);
  RC_ASSERT(date.day >= 1 && date.day <= modelMonthLength(date.year.toInteger(), date.month));
  RC_ASSERT(fromGregorian(date.year, date.month, date.day) == day);
  // The next day is the calendar successor.
  const GregorianDate next = toGregorian(Day{day.modifiedJulianDay + 1});
  const bool lastOfMonth = date.day == modelMonthLength(date.year.toInteger(), date.month);
  // Only the day field of the successor is compared: 1 after the last day of a month, otherwise
  // one more than before.
  RC_ASSERT(next.day == (lastOfMonth ? 1 : date.day + 1));
}

// Unlike the builders, this check refuses an impossible date instead of clipping it, so 29
// February gives Nothing in a common year and 60 in a leap year. From March on a leap year runs
// one ahead: 1 March is day 60 or 61.
TEST(Calendar, DayOfYearValidityAtMonthAndYearEnds) {
  struct Case {
    bool leap;
    Int month, day;
    Maybe<Int> dayOfYear;
  };
  for (const Case& c : std::vector<Case>{{false, 1, 1, 1},
                                         {false, 1, 31, 31},
                                         {false, 1, 32, Nothing},
                                         {false, 2, 28, 59},
                                         {false, 2, 29, Nothing},
                                         {true, 2, 29, 60},
                                         {true, 2, 30, Nothing},
                                         {false, 3, 1, 60},
                                         {true, 3, 1, 61},
                                         {false, 4, 30, 120},
                                         {false, 4, 31, Nothing},
                                         {false, 12, 31, 365},
                                         {true, 12, 31, 366},
                                         {false, 12, 32, Nothing},
                                         {false, 0, 1, Nothing},
                                         {false, 13, 1, Nothing},
                                         {false, 6, 0, Nothing},
                                         {false, 99, 99, Nothing},
                                         {false, -1, 5, Nothing}}) {
    EXPECT_EQ(platform::monthAndDayToDayOfYearValid(c.leap, c.month, c.day), c.dayOfYear)
        << c.leap << " " << c.month << " " << c.day;
  }
  EXPECT_EQ(platform::fromOrdinalDateValid(2023, 365), fromGregorian(2023, 12, 31));
  EXPECT_EQ(platform::fromOrdinalDateValid(2023, 366), Nothing);
  EXPECT_EQ(platform::fromOrdinalDateValid(2024, 366), fromGregorian(2024, 12, 31));
  // Year 0 is leap and so has a day 366, while year -1 has not. Day 0 is refused, since ordinal
  // days count from 1.
  EXPECT_EQ(platform::fromOrdinalDateValid(0, 366), fromGregorian(0, 12, 31));
  EXPECT_EQ(platform::fromOrdinalDateValid(-1, 366), Nothing);
  EXPECT_EQ(platform::fromOrdinalDateValid(2024, 0), Nothing);
  EXPECT_EQ(platform::fromOrdinalDateValid(2024, 60), fromGregorian(2024, 2, 29));
}

// ---------------------------------------------------------------------------------------------
// Months, quarters, builders and views

const auto pairUp = [](auto a, auto b) { return std::pair(std::move(a), b); };

// Builds each month, day and quarter and takes it apart again, for years on both sides of zero and
// for years far beyond a word.
TEST(Calendar, BuildersAndViewsRoundTrip) {
  for (const Year& year : {Year(-401), Year(-1), Year(0), Year(1), Year(2024), big("10000000000000000000000000"),
                           big("-10000000000000000000000000")}) {
    for (Int m = 1; m <= 12; ++m) {
      const Month month = platform::yearMonth(year, m);
      // Months are numbered through from January of year 0, so January 2024 is 2024 × 12 + 0 =
      // 24288 and December of year -1 is -12 + 11 = -1. The view must therefore round down:
      // truncating -1 / 12 would give year 0.
      EXPECT_EQ(month.monthCount, year * 12 + (m - 1));
      EXPECT_EQ(platform::viewYearMonth(month, pairUp), std::pair(year, m));
      // Uses the library's own month length as the bound, so a wrong length would also change
      // which days are visited.
      for (Int d = 1; d <= platform::gregorianMonthLength(year, m); ++d) {
        const Day day = platform::monthDay(month, d);
        ASSERT_EQ(day, fromGregorian(year, m, d));
        ASSERT_EQ(platform::viewMonthDay(day, pairUp), std::pair(month, d));
      }
    }
    for (const QuarterOfYear q : {QuarterOfYear::Q1, QuarterOfYear::Q2, QuarterOfYear::Q3, QuarterOfYear::Q4}) {
      const Quarter quarter = platform::yearQuarter(year, q);
      // The enumeration counts from 1 but the running number from 0, hence the subtraction: the
      // third quarter of 2024 is 8096 + 2 = 8098.
      EXPECT_EQ(quarter.quarterCount, year * 4 + (static_cast<Int>(q) - 1));
      EXPECT_EQ(platform::viewYearQuarter(quarter, pairUp), std::pair(year, q));
    }
  }
}

TEST(Calendar, BuildersClip) {
  EXPECT_EQ(platform::yearMonth(2024, 13), platform::yearMonth(2024, 12));
  EXPECT_EQ(platform::yearMonth(2024, 0), platform::yearMonth(2024, 1));
  // The month has to be clipped before 1 is subtracted from it, because minInt - 1 would overflow.
  EXPECT_EQ(platform::yearMonth(2024, minInt), platform::yearMonth(2024, 1));
  EXPECT_EQ(platform::monthDay(platform::yearMonth(2023, 2), 30), fromGregorian(2023, 2, 28));
  EXPECT_EQ(platform::monthDay(platform::yearMonth(2024, 2), 30), fromGregorian(2024, 2, 29));
  EXPECT_EQ(platform::monthDay(platform::yearMonth(2024, 4), 0), fromGregorian(2024, 4, 1));
  // The month is clipped before the day, since the day's upper limit depends on it: month 99
  // becomes 12, and day 99 then becomes 31.
  EXPECT_EQ(fromGregorian(2024, 99, 99), fromGregorian(2024, 12, 31));
  EXPECT_EQ(fromGregorian(-1, 2, 29), fromGregorian(-1, 2, 28));
  EXPECT_EQ(fromGregorian(0, -5, -5), fromGregorian(0, 1, 1));
}

// ---------------------------------------------------------------------------------------------
// Enumerations

TEST(Calendar, WeekDaysAreACycleFromMonday) {
  using E = Enum<DayOfWeek>;
  EXPECT_EQ(E::fromEnum(DayOfWeek::Monday), 1);
  EXPECT_EQ(E::fromEnum(DayOfWeek::Sunday), 7);
  // Numbers outside 1 to 7 wrap around the week: 0 and 7 both mean Sunday, 8 is Monday again, and
  // -1 is congruent to 6, which is Saturday.
  EXPECT_EQ(E::toEnum(0), DayOfWeek::Sunday);
  EXPECT_EQ(E::toEnum(8), DayOfWeek::Monday);
  EXPECT_EQ(E::toEnum(-1), DayOfWeek::Saturday);
  EXPECT_EQ(E::succ(DayOfWeek::Sunday), DayOfWeek::Monday);
  EXPECT_EQ(E::pred(DayOfWeek::Monday), DayOfWeek::Sunday);
  using enum DayOfWeek;
  // A range whose end comes earlier in the week runs on through Sunday instead of being empty.
  EXPECT_EQ(toVector(E::enumFromTo(Friday, Monday)), (std::vector{Friday, Saturday, Sunday, Monday}));
  EXPECT_EQ(toVector(E::enumFromTo(Tuesday, Tuesday)), (std::vector{Tuesday}));
  // The first two days fix the step, here 2, and the end day itself is included when the steps
  // land on it.
  EXPECT_EQ(toVector(E::enumFromThenTo(Monday, Wednesday, Sunday)), (std::vector{Monday, Wednesday, Friday, Sunday}));
  EXPECT_EQ(toVector(E::enumFromThenTo(Monday, Wednesday, Wednesday)), (std::vector{Monday, Wednesday}));
  // The open-ended enumeration keeps cycling, so it must be cut with take before it is turned into
  // a vector.
  EXPECT_EQ(toVector(platform::take(9, E::enumFrom(Saturday))),
            (std::vector{Saturday, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday}));
  // Stepping from Monday to Sunday goes one day back, or equally six forward, so the sequence runs
  // backwards through the week.
  EXPECT_EQ(toVector(platform::take(4, E::enumFromThen(Monday, Sunday))),
            (std::vector{Monday, Sunday, Saturday, Friday}));
}

// Conversion, successor and predecessor wrap around four quarters, so both 0 and 4 give Q4 and the
// successor of Q4 is Q1.
TEST(Calendar, QuartersCountOneToFour) {
  using E = Enum<QuarterOfYear>;
  using enum QuarterOfYear;
  EXPECT_EQ(E::fromEnum(Q1), 1);
  EXPECT_EQ(E::toEnum(4), Q4);
  EXPECT_EQ(E::toEnum(0), Q4);
  EXPECT_EQ(E::toEnum(5), Q1);
  EXPECT_EQ(E::succ(Q4), Q1);
  EXPECT_EQ(E::pred(Q1), Q4);
  EXPECT_EQ(toVector(E::enumFromTo(Q1, Q3)), (std::vector{Q1, Q2, Q3}));
  // Bounded ranges do not wrap here, unlike those of the week days: Q3 to Q1 is empty.
  EXPECT_TRUE(E::enumFromTo(Q3, Q1).null());
  // The step is -2, so after Q2 the next number would be 0, past the end at 1, and the sequence
  // stops without wrapping or reaching Q1.
  EXPECT_EQ(toVector(E::enumFromThenTo(Q4, Q2, Q1)), (std::vector{Q4, Q2}));
  // Without an end the quarters do cycle, so take is needed here too.
  EXPECT_EQ(toVector(platform::take(6, E::enumFrom(Q3))), (std::vector{Q3, Q4, Q1, Q2, Q3, Q4}));
  EXPECT_EQ(platform::Bounded<QuarterOfYear>::maxBound(), Q4);
}

// ---------------------------------------------------------------------------------------------
// Printed forms

TEST(Calendar, PrintedForms) {
  // Holds finished text, so one table can mix days, months, quarters and week days, which are
  // printed by different overloads.
  struct Case {
    std::string shown, expected;
  };
  // Years are padded with zeros to four digits, and the minus sign stands in front of the padding,
  // as in -0044. Longer years are printed in full, so the width is a minimum and not a limit.
  for (const Case& c : std::vector<Case>{
           {show(Day{0}), "1858-11-17"},
           {show(fromGregorian(2024, 2, 29)), "2024-02-29"},
           {show(fromGregorian(0, 1, 1)), "0000-01-01"},
           {show(fromGregorian(-1, 12, 31)), "-0001-12-31"},
           {show(fromGregorian(12345, 6, 1)), "12345-06-01"},
           {show(fromGregorian(big("-10000000000000000000000000"), 3, 4)), "-10000000000000000000000000-03-04"},
           {show(platform::yearMonth(5, 1)), "0005-01"},
           {show(platform::yearMonth(-44, 3)), "-0044-03"},
           {show(platform::yearQuarter(2024, QuarterOfYear::Q3)), "2024-Q3"},
           {show(platform::yearQuarter(-5, QuarterOfYear::Q1)), "-0005-Q1"},
           {show(QuarterOfYear::Q4), "Q4"},
           {show(DayOfWeek::Wednesday), "Wednesday"},
       }) {
    EXPECT_EQ(c.shown, c.expected);
  }
}

}  // namespace time_calendar_test
