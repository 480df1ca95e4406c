// The clock: fixed-point seconds, durations, times of day, zones, the conversions between local
// and UTC times, printed forms, and that in-range timestamps never allocate.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <vector>

#include "Allocations.hpp"
#include "platform/Time/Calendar.hpp"
#include "platform/Time/Clock.hpp"
#include "platform/Time/LocalTime.hpp"
#include "platform/Time/Locale.hpp"

// Readable failure messages.
namespace platform {
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads have to stay in the
// namespace of the types they print. Moved into the test namespace, they would not be found for
// failure messages.
[[maybe_unused]] static void PrintTo(const Pico& x, std::ostream* os) { *os << show(x); }
// The day time is printed a second time as a plain duration, so a failure shows the stored count
// next to the clock reading: 86400 s on 2016-12-31 appears as 23:59:60 and as 86400s.
[[maybe_unused]] static void PrintTo(const UTCTime& t, std::ostream* os) { *os << show(t) << " + " << show(t.utctDayTime); }
[[maybe_unused]] static void PrintTo(const TimeOfDay& t, std::ostream* os) { *os << show(t); }
[[maybe_unused]] static void PrintTo(const TimeZone& z, std::ostream* os) { *os << show(z); }
}  // namespace platform

namespace time_clock_test {

using platform::CompactInteger;
using platform::Day;
using platform::DiffTime;
using platform::fromGregorian;
using platform::Int;
using platform::Integer;
using platform::LocalTime;
using platform::Pico;
using platform::show;
using platform::TimeOfDay;
using platform::TimeZone;
using platform::UTCTime;

constexpr Int ps = 1'000'000'000'000;  // one second

// Widens to CompactInteger before multiplying, so the product is not bound by the range of Int.
// The second argument is added with its own sign: seconds(-1, 5) is five picoseconds above minus
// one second, and seconds(0, -7) is minus seven picoseconds.
Pico seconds(Int whole, Int picoseconds = 0) { return Pico{CompactInteger(whole) * ps + picoseconds}; }

// ---------------------------------------------------------------------------------------------
// Pico

TEST(Pico, ShowsTwelveDecimals) {
  struct Case {
    Int picoseconds;
    const char* text;
  };
  // Negative rows pin sign and magnitude separately: -1 has a zero whole part yet keeps its minus
  // sign, and -12.5 must not come out as the floored -13 with a fraction of .5.
  for (const Case& c : std::vector<Case>{{0, "0.000000000000"},
                                         {1, "0.000000000001"},
                                         {-1, "-0.000000000001"},
                                         {1'500'000'000'000, "1.500000000000"},
                                         {-12'500'000'000'000, "-12.500000000000"},
                                         {-ps, "-1.000000000000"},
                                         {86'400 * ps, "86400.000000000000"}}) {
    EXPECT_EQ(show(Pico{c.picoseconds}), c.text);
  }
  // A count of 27 digits, too large for a 64-bit word: the last twelve digits become the decimals
  // and the fifteen before them the whole seconds.
  EXPECT_EQ(show(Pico{CompactInteger(Integer("-123456789012345678901234567"))}), "-123456789012345.678901234567");
  std::string out;
  // At precedence 7 a negative value is put in parentheses, a form the reading test below accepts
  // as well.
  platform::showsPrec(7, Pico{-1}, out);
  EXPECT_EQ(out, "(-0.000000000001)");
}

TEST(Pico, ReadsDecimalsAndCutsBeyondTheTwelfth) {
  struct Case {
    const char* text;
    platform::Maybe<Int> picoseconds;
  };
  // Digits past the twelfth are dropped, not rounded: 0.1234567890129 ends in 012 although a 9
  // follows. The cut works on the magnitude, so -0.0000000000009 becomes 0, where flooring would
  // give -1. Hexadecimal whole numbers are read, but exponents are refused even when the value
  // would be a whole number, as in 1e3.
  for (const Case& c : std::vector<Case>{{"1.5", 1'500'000'000'000},
                                         {" 2 ", 2 * ps},
                                         {"-0.25", -250'000'000'000},
                                         {"(-0.25)", -250'000'000'000},
                                         {"0.000000000001", 1},
                                         {"0.1234567890129", 123'456'789'012},
                                         {"-0.0000000000009", 0},
                                         {"0x10", 16 * ps},
                                         {"1e3", platform::Nothing},
                                         {"1.5e-3", platform::Nothing},
                                         {"abc", platform::Nothing}}) {
    const platform::Maybe<Pico> read = platform::readMaybe<Pico>(c.text);
    if (c.picoseconds) {
      // ASSERT rather than EXPECT: it leaves the test on failure, so the next line never
      // dereferences an empty result.
      ASSERT_TRUE(read) << c.text;
      EXPECT_EQ(read->picoseconds, *c.picoseconds) << c.text;
    } else {
      EXPECT_FALSE(read) << c.text;
    }
  }
}

RC_GTEST_PROP(Pico, ShowReadsBack, (Int a, unsigned shift)) {
  // The value becomes an Integer before the shift, so no bits are lost. The remainder keeps the
  // shift between 0 and 39, which mixes small counts with ones beyond a machine word.
  const Pico x{CompactInteger(Integer(a) << (shift % 40))};
  RC_ASSERT(platform::readMaybe<Pico>(show(x)) == platform::Maybe<Pico>(x));
}

TEST(Pico, NumAndReal) {
  using N = platform::Num<Pico>;
  // Multiplying two counts scales by ps twice, so one factor has to be divided out: 1.5e12 times
  // 1.5e12 is 2.25e24, which no 64-bit word holds, and the result is 2.25e12.
  EXPECT_EQ(N::mul(seconds(1, 500'000'000'000), seconds(1, 500'000'000'000)), seconds(2, 250'000'000'000));
  // Half a picosecond cannot be stored. -0.5 goes down to -1 here, while +0.5 on the next line
  // goes down to 0; truncation would give 0 for both.
  EXPECT_EQ(N::mul(Pico{-1}, seconds(0, 500'000'000'000)), Pico{-1});  // floored
  EXPECT_EQ(N::mul(Pico{1}, seconds(0, 500'000'000'000)), Pico{0});
  EXPECT_EQ(N::fromInteger(Integer(3)), seconds(3));
  EXPECT_EQ(N::add(seconds(1), Pico{-1}), seconds(0, ps - 1));
  EXPECT_EQ(N::negate(seconds(2)), seconds(-2));
  EXPECT_EQ(N::abs(seconds(-2)), seconds(2));
  // The sign is one whole second, not one picosecond, so that abs times signum gives the value
  // back under the scaled multiplication.
  EXPECT_EQ(N::signum(seconds(0, -7)), seconds(-1));
  EXPECT_EQ(platform::Real<Pico>::toRational(seconds(1, 500'000'000'000)), platform::Rational(3, 2));
  EXPECT_LT(seconds(-1), Pico{0});
}

// ---------------------------------------------------------------------------------------------
// Local time to UTC and back to a time of day

LocalTime local(Int year, Int month, Int day, Int hour, Int minute, Pico sec = Pico{0}) {
  return LocalTime{fromGregorian(year, month, day), TimeOfDay{hour, minute, sec}};
}

UTCTime utc(Int year, Int month, Int day, Pico sinceMidnight) {
  // The count is passed on unnormalised, so 86400 seconds or more stays on the given date. The
  // leap second rows rely on this.
  return UTCTime{fromGregorian(year, month, day), DiffTime{sinceMidnight.picoseconds}};
}

TEST(LocalTime, ToUTCMovesHoursMinutesAndDateByTheOffset) {
  struct Case {
    Int offset;
    LocalTime local;
    UTCTime expected;
  };
  // Offsets are minutes to subtract from local time, with any borrow or carry moving the date.
  // 00:30 on 1 March 2024 at +60 gives minus 30 minutes, hence 23:30 on 29 February. Seconds take
  // no part in the carry: 23:59:60.5 at offset 0 stays on its date as 86400.5. Year 0 lies between
  // -1 and 1.
  for (const Case& c : std::vector<Case>{
           {120, local(2024, 6, 15, 10, 20), utc(2024, 6, 15, seconds(8 * 3600 + 20 * 60))},
           {60, local(2024, 3, 1, 0, 30), utc(2024, 2, 29, seconds(23 * 3600 + 30 * 60))},
           {-60, local(2023, 12, 31, 23, 30), utc(2024, 1, 1, seconds(30 * 60))},
           {-180, local(2024, 1, 31, 22, 0, seconds(5, 25)), utc(2024, 2, 1, seconds(3600 + 5, 25))},
           {840, local(2000, 1, 1, 0, 0), utc(1999, 12, 31, seconds(10 * 3600))},
           {-30, local(0, 12, 31, 23, 45), utc(1, 1, 1, seconds(15 * 60))},
           {330, local(-1, 1, 1, 5, 29), utc(-2, 12, 31, seconds(23 * 3600 + 59 * 60))},
           {0, local(2016, 12, 31, 23, 59, seconds(60, 500'000'000'000)), utc(2016, 12, 31, seconds(86400, 500'000'000'000))},
           {60, local(2017, 1, 1, 0, 59, seconds(60)), utc(2016, 12, 31, seconds(86400))},
           {1439, local(2024, 12, 31, 0, 1), utc(2024, 12, 30, seconds(120))},
           {-1439, local(2024, 12, 31, 0, 1), utc(2025, 1, 1, seconds(0))},
       }) {
    const UTCTime got = platform::localTimeToUTC(TimeZone{c.offset, false, ""}, c.local);
    EXPECT_EQ(got, c.expected) << c.offset << " " << show(c.local) << ": " << show(got);
  }
  EXPECT_EQ(platform::localTimeToUTC(platform::utcTimeZone(), local(2024, 1, 1, 12, 0)),
            utc(2024, 1, 1, seconds(12 * 3600)));
}

TEST(LocalTime, TimeToTimeOfDaySplitsByFlooredDivision) {
  struct Case {
    Pico since;
    TimeOfDay expected;
  };
  // From 86400 seconds on, hour and minute stop at 23:59 and the remainder goes into the seconds:
  // 90000 - 86340 = 3660. Below zero the hour is floored and the rest stays non-negative: -1 is
  // hour -1, minute 59, second 59, since -3600 + 3540 + 59 = -1.
  for (const Case& c : std::vector<Case>{
           {seconds(0), {0, 0, seconds(0)}},
           {seconds(3661, 250'000'000'000), {1, 1, seconds(1, 250'000'000'000)}},
           {seconds(86399, ps - 1), {23, 59, seconds(59, ps - 1)}},
           {seconds(86400), {23, 59, seconds(60)}},
           {seconds(86400, 500'000'000'000), {23, 59, seconds(60, 500'000'000'000)}},
           {seconds(90000), {23, 59, seconds(3660)}},
           {seconds(-1), {-1, 59, seconds(59)}},
           {Pico{-1}, {-1, 59, seconds(59, ps - 1)}},
           {seconds(-86400), {-24, 0, seconds(0)}},
       }) {
    EXPECT_EQ(platform::timeToTimeOfDay(DiffTime{c.since.picoseconds}), c.expected) << show(c.since);
  }
}

// ---------------------------------------------------------------------------------------------
// Printed forms

TEST(Clock, PrintedForms) {
  struct Case {
    std::string shown, expected;
  };
  const TimeZone india{330, false, ""};
  // Durations and times of day drop trailing zeros, unlike Pico. A zone prints its name if it has
  // one, otherwise sign, hours and minutes: 330 is 5 * 60 + 30, so +0530. UniversalTime counts
  // days from midnight on 1858-11-17, so -1/3 is eight hours earlier, 16:00 the day before.
  for (const Case& c : std::vector<Case>{
           {show(DiffTime{1'500'000'000'000}), "1.5s"},
           {show(DiffTime{0}), "0s"},
           {show(DiffTime{-250'000'000'000}), "-0.25s"},
           {show(DiffTime{1}), "0.000000000001s"},
           {show(platform::NominalDiffTime{86400 * ps}), "86400s"},
           {show(TimeOfDay{7, 5, seconds(0)}), "07:05:00"},
           {show(TimeOfDay{0, 0, seconds(1, 500'000'000'000)}), "00:00:01.5"},
           {show(TimeOfDay{23, 59, seconds(60, 5)}), "23:59:60.000000000005"},
           {show(local(2024, 3, 9, 7, 5)), "2024-03-09 07:05:00"},
           {show(india), "+0530"},
           {show(TimeZone{-480, false, ""}), "-0800"},
           {show(platform::utcTimeZone()), "+0000"},
           {show(TimeZone{-300, false, "EST"}), "EST"},
           {show(platform::ZonedTime{local(2024, 3, 9, 7, 5), india}), "2024-03-09 07:05:00 +0530"},
           {show(utc(2000, 1, 1, seconds(3661, 250'000'000'000))), "2000-01-01 01:01:01.25 UTC"},
           {show(utc(2016, 12, 31, seconds(86400))), "2016-12-31 23:59:60 UTC"},
           {show(platform::UniversalTime{platform::Rational(1, 2)}), "1858-11-17 12:00:00"},
           {show(platform::UniversalTime{platform::Rational(-1, 3)}), "1858-11-16 16:00:00"},
       }) {
    EXPECT_EQ(c.shown, c.expected);
  }
  const std::string locale = show(platform::defaultTimeLocale());
  EXPECT_TRUE(locale.starts_with("TimeLocale {wDays = [(\"Sunday\",\"Sun\"),(\"Monday\",\"Mon\")")) << locale;
  EXPECT_TRUE(locale.ends_with("time12Fmt = \"%I:%M:%S %p\", knownTimeZones = [UT,GMT,EST,EDT,CST,CDT,MST,MDT,PST,PDT]}"))
      << locale;
  EXPECT_EQ(platform::defaultTimeLocale().months.size(), 12u);
  // The printed locale lists zones by name alone, so offset and summer flag need this separate
  // check, which also fixes the order of the list.
  EXPECT_EQ(platform::defaultTimeLocale().knownTimeZones[3], (TimeZone{-240, true, "EDT"}));
}

TEST(Clock, OrderIsFieldByField) {
  // The day decides before the time does. Compared as elapsed seconds from a common start, these
  // two would be equal.
  EXPECT_LT(utc(2024, 1, 1, seconds(86400)), utc(2024, 1, 2, seconds(0)));
  EXPECT_LT(local(2024, 1, 1, 1, 59), local(2024, 1, 1, 2, 0));
  // The flag is compared before the name: false sorts below true although "B" sorts above "A".
  EXPECT_LT((TimeZone{60, false, "B"}), (TimeZone{60, true, "A"}));
}

// ---------------------------------------------------------------------------------------------
// No allocation for in-range values

using platform_test::allocationsOf;

TEST(Clock, InRangeTimestampsDoNotAllocate) {
  std::string text;
  // Reserved outside the counted call, so that appending the 36 or so characters of the timestamp
  // needs no new buffer.
  text.reserve(256);
  bool consistent = false;
  const long count = allocationsOf([&] {
    const TimeZone zone{-300, false, {}};
    const LocalTime when = local(2024, 2, 29, 23, 30, seconds(59, 123'456'789'012));
    const UTCTime instant = platform::localTimeToUTC(zone, when);
    const platform::GregorianDate date = platform::toGregorian(instant.utctDay);
    const TimeOfDay time = platform::timeToTimeOfDay(instant.utctDayTime);
    const auto [year, month] = platform::viewYearMonth(platform::yearMonth(date.year, date.month),
                                                       [](auto y, auto m) { return std::pair(y, m); });
    // Results are gathered in a bool and asserted after the count, keeping GoogleTest's own work
    // out of it. 23:30 at -300 becomes 04:30 the next day, and day 61 of a leap year is 31 + 29 +
    // 1, the first of March.
    consistent = date == platform::GregorianDate{2024, 3, 1} && time == TimeOfDay{4, 30, seconds(59, 123'456'789'012)} &&
                 year == 2024 && month == 3 && platform::isLeapYear(date.year) &&
                 platform::fromOrdinalDateValid(date.year, 61) == platform::Maybe<Day>(instant.utctDay);
    // Appends to the reserved buffer, whereas show would return a string of its own that could
    // allocate.
    platform::Show<UTCTime>::showsPrec(0, instant, text);
  });
  EXPECT_TRUE(consistent);
  EXPECT_EQ(text, "2024-03-01 04:30:59.123456789012 UTC");
  EXPECT_EQ(count, 0);
  // The counter does see values beyond the word range.
  EXPECT_GT(allocationsOf([] { (void)platform::toGregorian(Day{CompactInteger(Integer("100000000000000000000000"))}); }), 0);
}

}  // namespace time_clock_test
