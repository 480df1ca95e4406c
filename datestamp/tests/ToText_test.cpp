/*
 * Pins down the exact text the date and time printers write into a TextBuilder. Fixed tables come
 * first, covering padding, fraction widths, signs and values beyond the usual ranges. Random
 * properties follow: in-range values are printed, parsed back with FromText and compared, while
 * zoned and UTC times, out-of-range ones included, must equal the joined output of the printers
 * for their parts. Both halves go through small helpers that run a printer on a new builder and
 * return its text, so no output carries over between cases.
 */
#include "Data/Datestamp/ToText.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Data/Datestamp/FromText.hpp"
#include "Support.hpp"
#include "platform/Error.hpp"

namespace datestamp_test::to_text_test {

using namespace Data::Datestamp::ToText;
using platform::Day;
using platform::Int;
using platform::Pico;
using platform::TimeOfDay;
using platform::TimeZone;
using platform::Year;

// Takes a callable that receives only the builder, so the tables can wrap printers with differing
// argument lists in a lambda.
template <class F>
std::string printed(F&& print) {
  TextBuilder out;
  print(out);
  return out.toText();
}

// Goes through Integer because the years used here, such as 10 to the 25th, do not fit in a 64-bit
// integer.
Year bigYear(const std::string& digits) { return Year(platform::Integer(digits)); }

TEST(ToTextDigits, UncheckedArithmetic) {
  // A digit is written as the character with code 48 plus its value, with no range check, and two
  // digits are n / 10 then n % 10, both truncating toward zero. So 123 gives 12 and 3, codes 60
  // and 51, "<3"; -15 gives -1 and -5, codes 47 and 43, "/+".
  const std::vector<std::pair<Int, std::string>> twoDigits = {
      {0, "00"}, {7, "07"}, {99, "99"}, {100, ":0"}, {123, "<3"}, {-5, "0+"}, {-15, "/+"}};
  for (const auto& [n, text] : twoDigits) EXPECT_EQ(printed([&](TextBuilder& b) { digits2(b, n); }), text) << n;
  EXPECT_EQ(printed([](TextBuilder& b) { digit(b, 10); }), ":");
  EXPECT_EQ(printed([](TextBuilder& b) { digit(b, -1); }), "/");
  // A surrogate code is written as U+FFFD.
  EXPECT_EQ(printed([](TextBuilder& b) { digit(b, 0xD800 - 48); }), "\xEF\xBF\xBD");
  // One builder serves all the throwing calls, since its contents are never read.
  TextBuilder out;
  // The edges of the code point range: -49 + 48 is -1, just below the first code, and 0x10FFFF -
  // 47 + 48 is 0x110000, just past the last. The extreme Int values below must raise the same
  // error and not wrap round to a valid code.
  EXPECT_THROW(digit(out, -49), platform::ErrorCall);
  EXPECT_THROW(digit(out, 0x10FFFF - 47), platform::ErrorCall);
  EXPECT_THROW(digit(out, std::numeric_limits<Int>::max()), platform::ErrorCall);
  EXPECT_THROW(digits2(out, std::numeric_limits<Int>::min()), platform::ErrorCall);
}

TEST(ToTextDate, Table) {
  // Years are padded with zeros to four digits and longer ones are kept whole. The minus sign is
  // not counted in the width, so -1 has five characters.
  const std::vector<std::pair<Year, std::string>> years = {
      {0, "0000"},       {7, "0007"},       {999, "0999"},   {1000, "1000"}, {10000, "10000"},
      {-1, "-0001"},     {-999, "-0999"},   {-1000, "-1000"},
      {bigYear("10000000000000000000000000"), "10000000000000000000000000"},
      {-bigYear("10000000000000000000000000"), "-10000000000000000000000000"}};
  for (const auto& [year, text] : years) EXPECT_EQ(printed([&](TextBuilder& b) { buildYear(b, year); }), text);
  EXPECT_EQ(printed([](TextBuilder& b) { buildMonth(b, platform::yearMonth(5, 1)); }), "0005-01");
  EXPECT_EQ(printed([](TextBuilder& b) { buildMonth(b, platform::yearMonth(-44, 3)); }), "-0044-03");
  EXPECT_EQ(printed([](TextBuilder& b) { buildDay(b, date(2024, 2, 29)); }), "2024-02-29");
  EXPECT_EQ(printed([](TextBuilder& b) { buildDay(b, date(0, 1, 1)); }), "0000-01-01");
  EXPECT_EQ(printed([](TextBuilder& b) { buildDay(b, date(12345, 6, 1)); }), "12345-06-01");
  EXPECT_EQ(printed([](TextBuilder& b) { buildQuarter(b, platform::yearQuarter(2024, platform::QuarterOfYear::Q3)); }), "2024-q3");
  EXPECT_EQ(printed([](TextBuilder& b) { buildQuarter(b, platform::yearQuarter(-5, platform::QuarterOfYear::Q1)); }), "-0005-q1");
  EXPECT_EQ(printed([](TextBuilder& b) { buildQuarterOfYear(b, platform::QuarterOfYear::Q4); }), "q4");
}

TEST(ToTextTimeOfDay, Table) {
  // The fraction takes the shortest of 0, 3, 6, 9 or 12 decimals that loses nothing, keeping
  // trailing zeros inside the group. For example 100'000'100'000 picoseconds is 0.1000001 s, which
  // six decimals cannot hold, so nine are written: ".100000100". Hours of 100 and -1 show the
  // unchecked digit arithmetic carried through to this printer.
  const std::vector<std::pair<TimeOfDay, std::string>> times = {
      {{0, 0, seconds(0)}, "00:00:00"},
      {{9, 5, seconds(7)}, "09:05:07"},
      {{12, 30, seconds(0, 500'000'000'000)}, "12:30:00.500"},
      {{12, 30, seconds(0, 120'000'000'000)}, "12:30:00.120"},
      {{10, 0, seconds(1, 1'000'000)}, "10:00:01.000001"},
      {{10, 0, seconds(0, 1000)}, "10:00:00.000000001"},
      {{10, 0, seconds(0, 100'000'100'000)}, "10:00:00.100000100"},
      {{0, 0, seconds(0, 1)}, "00:00:00.000000000001"},
      {{0, 0, seconds(0, 5'000'001'000)}, "00:00:00.005000001"},
      {{23, 59, seconds(59, 999'999'999'999)}, "23:59:59.999999999999"},
      {{23, 59, seconds(60)}, "23:59:60"},
      {{23, 59, seconds(60, 250'000'000'000)}, "23:59:60.250"},
      {{24, 0, seconds(0)}, "24:00:00"},
      {{100, 0, seconds(0)}, ":0:00:00"},
      {{-1, 0, seconds(0)}, "0/:00:00"},
  };
  for (const auto& [time, text] : times) EXPECT_EQ(printed([&](TextBuilder& b) { buildTimeOfDay(b, time); }), text);
}

TEST(ToTextTimeZone, Table) {
  // The sign is written first and the hours and minutes come from the magnitude. Otherwise -30,
  // whose hour part is 0, would lose its minus. An offset of 6000 minutes is 100 hours, and 100 as
  // two digits is ":0".
  const std::vector<std::pair<Int, std::string>> zones = {
      {60, "+01:00"}, {330, "+05:30"}, {-30, "-00:30"}, {30, "+00:30"}, {-600, "-10:00"},
      {1439, "+23:59"}, {1440, "+24:00"}, {-5999, "-99:59"}, {6000, "+:0:00"}};
  for (const auto& [minutes, text] : zones)
    EXPECT_EQ(printed([&](TextBuilder& b) { buildTimeZone(b, TimeZone{minutes, false, {}}); }), text);
  // A zero offset prints as "Z" whatever the summer flag and the name say.
  EXPECT_EQ(printed([](TextBuilder& b) { buildTimeZone(b, TimeZone{0, true, "CEST"}); }), "Z");
  // The most negative offset still has a magnitude; its hours are far beyond two digits.
  TextBuilder out;
  EXPECT_THROW(buildTimeZone(out, TimeZone{std::numeric_limits<Int>::min(), false, {}}), platform::ErrorCall);
}

TEST(ToTextTimestamps, Table) {
  const auto local = [](Day d, TimeOfDay t) { return platform::LocalTime{std::move(d), std::move(t)}; };
  EXPECT_EQ(printed([](TextBuilder& b) { dayTime(b, date(2024, 3, 9), {7, 5, seconds(0)}); }), "2024-03-09T07:05:00");
  EXPECT_EQ(printed([](TextBuilder& b) { dayTime(b, date(1999, 12, 31), {23, 59, seconds(59, 500'000'000'000)}); }),
            "1999-12-31T23:59:59.500");
  EXPECT_EQ(printed([](TextBuilder& b) { dayTime(b, date(2000, 1, 1), {12, 0, seconds(0, 123'456'789'000)}); }),
            "2000-01-01T12:00:00.123456789");
  EXPECT_EQ(printed([](TextBuilder& b) { dayTime(b, date(2016, 12, 31), {23, 59, seconds(60)}); }), "2016-12-31T23:59:60");
  // Only the year and its dash are compared, because the rest of the text is the same for each
  // row.
  for (const auto& [year, prefix] : std::vector<std::pair<Int, std::string>>{
           {999, "0999-"}, {42, "0042-"}, {0, "0000-"}, {-1, "-0001-"}, {-999, "-0999-"}, {-1000, "-1000-"}, {12345, "12345-"}}) {
    EXPECT_EQ(printed([&](TextBuilder& b) { dayTime(b, date(year, 1, 1), {0, 0, seconds(0)}); }).substr(0, prefix.size()), prefix);
  }
  const auto noon = local(date(2000, 1, 1), {12, 0, seconds(0)});
  EXPECT_EQ(printed([&](TextBuilder& b) { buildLocalTime(b, noon); }), "2000-01-01T12:00:00");
  // The argument counts picoseconds from midnight: 3661.25 s is 1 h, 1 min and 1.25 s, hence
  // "01:01:01.250".
  const auto utc = [](Int picoseconds) { return platform::UTCTime{date(2000, 1, 1), platform::DiffTime{picoseconds}}; };
  EXPECT_EQ(printed([&](TextBuilder& b) { buildUTCTime(b, utc(3661'250'000'000'000)); }), "2000-01-01T01:01:01.250Z");
  EXPECT_EQ(printed([&](TextBuilder& b) { buildUTCTime(b, utc(0)); }), "2000-01-01T00:00:00Z");
  // A leap second keeps its own day.
  EXPECT_EQ(printed([&](TextBuilder& b) { buildUTCTime(b, utc(86'400'500'000'000'000)); }).substr(0, 11), "2000-01-01T");
  // The local time is printed as stored and never shifted by the offset, so the same noon appears
  // in each row.
  const std::vector<std::pair<TimeZone, std::string>> zoned = {
      {TimeZone{0, true, "X"}, "2000-01-01T12:00:00Z"},
      {TimeZone{330, false, {}}, "2000-01-01T12:00:00+05:30"},
      {TimeZone{-480, false, {}}, "2000-01-01T12:00:00-08:00"},
      {TimeZone{-30, false, {}}, "2000-01-01T12:00:00-00:30"},
      {TimeZone{1440, false, {}}, "2000-01-01T12:00:00+24:00"}};
  for (const auto& [zone, text] : zoned)
    EXPECT_EQ(printed([&](TextBuilder& b) { buildZonedTime(b, platform::ZonedTime{noon, zone}); }), text);
}

// ---------------------------------------------------------------------------------------------
// Every in-range value prints to text that parses back to it.

namespace FromText = Data::Datestamp::FromText;

rc::Gen<Year> genYear() {
  // The upper bound of inRange is excluded, so 1'000'001 lets the year 1'000'000 be drawn.
  return rc::gen::oneOf(rc::gen::map(rc::gen::inRange<Int>(-1'000'000, 1'000'001), [](Int y) { return Year(y); }),
                        rc::gen::map(rc::gen::inRange<Int>(1'000'000'000, 2'000'000'000), [](Int salt) {
                          // Ten random digits followed by thirty sevens make a 40-digit year; an
                          // even salt gives a positive one, an odd salt a negative one.
                          const std::string digits = std::to_string(salt) + std::string(30, '7');
                          return salt % 2 == 0 ? Year(platform::Integer(digits)) : -Year(platform::Integer(digits));
                        }));
}

// Seconds below 61 with 0 to 12 decimals.
rc::Gen<Pico> genSeconds() {
  return rc::gen::apply(
      [](Int whole, int decimals, Int digits) {
        // Choosing the number of decimals first makes short fractions common; a plain random
        // picosecond count would nearly always need all twelve. With 3 decimals and digits 123456,
        // limit is 1000 and scale is 10^9, so 456 becomes 456'000'000'000 picoseconds, or .456.
        // With 0 decimals limit is 1 and the fraction is zero.
        Int scale = 1;
        for (int i = decimals; i < 12; ++i) scale *= 10;
        Int limit = 1;
        for (int i = 0; i < decimals; ++i) limit *= 10;
        return seconds(whole, (digits % limit) * scale);
      },
      rc::gen::inRange<Int>(0, 61), rc::gen::inRange(0, 13), rc::gen::inRange<Int>(0, 1'000'000'000'000));
}

// Hours stop at 23 and minutes at 59, but the seconds can reach 60.999999999999 in any minute, so
// the parser has to accept second 60 outside 23:59 too.
rc::Gen<TimeOfDay> genTimeOfDay() {
  return rc::gen::apply([](Int h, Int m, Pico s) { return TimeOfDay{h, m, std::move(s)}; }, rc::gen::inRange<Int>(0, 24),
                        rc::gen::inRange<Int>(0, 60), genSeconds());
}

rc::Gen<Day> genDay() {
  // The day number is drawn without regard to the month, so 31 can meet February. The properties
  // compare the resulting Day and not the three numbers drawn.
  return rc::gen::apply([](Year y, Int m, Int d) { return platform::fromGregorian(y, m, d); }, genYear(), rc::gen::inRange<Int>(1, 13),
                        rc::gen::inRange<Int>(1, 32));
}

// Takes the printer as a function of builder and value, so a name such as buildDay can be passed
// directly. That name must not be overloaded, or Print cannot be deduced.
template <class T, class Print>
std::string text(const T& value, Print print) {
  TextBuilder out;
  print(out, value);
  return out.toText();
}

RC_GTEST_PROP(ToTextRoundTrip, DatesReadBack, ()) {
  const Year year = *genYear();
  const Int month = *rc::gen::inRange<Int>(1, 13);
  // The cast relies on the quarters being numbered 1 to 4.
  const auto quarter = static_cast<platform::QuarterOfYear>(*rc::gen::inRange(1, 5));
  const Day day = *genDay();
  RC_ASSERT(FromText::parseYear(text(year, buildYear)).fromRight() == year);
  RC_ASSERT(FromText::parseMonth(text(platform::yearMonth(year, month), buildMonth)).fromRight() == platform::yearMonth(year, month));
  RC_ASSERT(FromText::parseQuarter(text(platform::yearQuarter(year, quarter), buildQuarter)).fromRight() ==
            platform::yearQuarter(year, quarter));
  RC_ASSERT(FromText::parseQuarterOfYear(text(quarter, buildQuarterOfYear)).fromRight() == quarter);
  RC_ASSERT(FromText::parseDay(text(day, buildDay)).fromRight() == day);
}

RC_GTEST_PROP(ToTextRoundTrip, TimesAndZonesReadBack, ()) {
  const TimeOfDay time = *genTimeOfDay();
  // The flag and the name stay at false and empty because the printed text carries neither, so
  // other values could not be read back. The range includes 0, which makes the "Z" form take part
  // in the round trip.
  const TimeZone zone{*rc::gen::inRange<Int>(-1439, 1440), false, {}};
  const platform::LocalTime local{*genDay(), time};
  const platform::ZonedTime zoned{local, zone};
  RC_ASSERT(FromText::parseTimeOfDay(text(time, buildTimeOfDay)).fromRight() == time);
  RC_ASSERT(FromText::parseTimeZone(text(zone, buildTimeZone)).fromRight() == zone);
  RC_ASSERT(FromText::parseLocalTime(text(local, buildLocalTime)).fromRight() == local);
  RC_ASSERT(FromText::parseZonedTime(text(zoned, buildZonedTime)).fromRight() == zoned);
  // Adds the parts up to picoseconds since midnight. 23:59:60.5 becomes 86'400.5 s, a leap second
  // that must survive the round trip, while second 60 of an earlier minute simply becomes the
  // start of the next minute.
  const platform::UTCTime utc{local.localDay, platform::DiffTime{(time.todHour * 3600 + time.todMin * 60) * platform::picosecondsPerSecond +
                                                                  time.todSec.picoseconds.wrapToInt()}};
  RC_ASSERT(FromText::parseUTCTime(text(utc, buildUTCTime)).fromRight() == utc);
}

// Days mostly of four-digit years.
rc::Gen<Day> genOrdinaryDay() {
  // Four draws in five have a year from 0 to 9999; the fifth comes from genDay, which adds
  // negative and 40-digit years.
  return rc::gen::weightedOneOf<Day>(
      {{4, rc::gen::apply([](Int y, Int m, Int d) { return platform::fromGregorian(y, m, d); }, rc::gen::inRange<Int>(0, 10000),
                          rc::gen::inRange<Int>(1, 13), rc::gen::inRange<Int>(1, 32))},
       {1, genDay()}});
}

// Every zoned time, with hours and offsets beyond their ranges too, prints as its local time
// and its zone.
RC_GTEST_PROP(ToTextZonedTime, IsItsLocalTimeAndZone, ()) {
  // About one draw in nine may have hours or minutes from -5 to 119, whose text can hold
  // characters other than digits. Such text is not meant for the parser, so the property compares
  // it with the joined parts instead.
  const TimeOfDay time = *rc::gen::weightedOneOf<TimeOfDay>(
      {{8, genTimeOfDay()},
       {1, rc::gen::apply([](Int h, Int m, Pico s) { return TimeOfDay{h, m, std::move(s)}; }, rc::gen::inRange<Int>(-5, 120),
                          rc::gen::inRange<Int>(-5, 120), genSeconds())}});
  // The rare wide range goes past 99:59, which is 5999 minutes, and so reaches offsets whose hours
  // no longer fit two digits.
  const TimeZone zone{*rc::gen::weightedOneOf<Int>({{8, rc::gen::inRange<Int>(-1440, 1441)}, {1, rc::gen::inRange<Int>(-7000, 7000)}}),
                      false, {}};
  const platform::ZonedTime zoned{platform::LocalTime{*genOrdinaryDay(), time}, zone};
  RC_ASSERT(text(zoned, buildZonedTime) == text(zoned.zonedTimeToLocalTime, buildLocalTime) + text(zone, buildTimeZone));
}

// Every instant, a time of day beyond one day or before midnight included, prints as its day,
// "T", its time of day and "Z".
RC_GTEST_PROP(ToTextUTCTime, IsItsDayTimeOfDayAndZone, ()) {
  constexpr Int picosecondsPerDay = platform::secondsPerDay * platform::picosecondsPerSecond;
  const Day day = *genOrdinaryDay();
  // The rare second range runs from a full day before midnight to just under two days after it.
  // Even twice the day length, about 1.7 * 10^17, fits in 64 bits.
  const Int picoseconds = *rc::gen::weightedOneOf<Int>({{8, rc::gen::inRange<Int>(0, picosecondsPerDay)},
                                                        {1, rc::gen::inRange<Int>(-picosecondsPerDay, 2 * picosecondsPerDay)}});
  const platform::UTCTime utc{day, platform::DiffTime{picoseconds}};
  // The expected time comes from timeToTimeOfDay, so the property leaves the splitting of overlong
  // or negative times to that function and requires that the printed day stays utctDay unchanged.
  RC_ASSERT(text(utc, buildUTCTime) ==
            text(day, buildDay) + "T" + text(platform::timeToTimeOfDay(utc.utctDayTime), buildTimeOfDay) + "Z");
}

}  // namespace datestamp_test::to_text_test
