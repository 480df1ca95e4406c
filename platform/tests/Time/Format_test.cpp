// Reading calendar and clock values by format strings: each directive, the composites, the
// white-space flag, impossible values, readings kept, long years and the entry points' errors.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Allocations.hpp"
#include "platform/Time/Format.hpp"

namespace time_format_test {

using platform::Day;
using platform::LocalTime;
using platform::TimeOfDay;
using platform::TimeZone;
using platform::UTCTime;
using platform::ZonedTime;

// The one value of type T the input reads as, printed, or "none".
template <class T>
std::string parsed(const std::string& format, const std::string& input, bool acceptWS = false,
                   const platform::TimeLocale& locale = platform::defaultTimeLocale()) {
  const platform::Maybe<T> value =
      platform::parseTimeMultipleM<platform::Maybe_, T>(acceptWS, locale, {{format, input}});
  return value ? platform::show(*value) : "none";
}

struct Case {
  std::string format;
  std::string input;
  std::string expected;
};

TEST(TimeFormat, DateDirectives) {
  const std::vector<Case> cases{
      {"%Y", "2024", "2024-01-01"},
      {"%Y", "-44", "-0044-01-01"},
      {"%Y", "0", "0000-01-01"},
      {"%C", "20", "2000-01-01"},
      {"%C/%y", "19/99", "1999-01-01"},
      {"%C/%y", "-1/5", "-0095-01-01"},
      {"%y", "69", "1969-01-01"},
      {"%y", "68", "2068-01-01"},
      {"%y", "5", "2005-01-01"},
      {"%m", "7", "1970-07-01"},
      {"%m", "12", "1970-12-01"},
      {"%d", "31", "1970-01-31"},
      {"%e", " 9", "1970-01-09"},
      {"%e", "19", "1970-01-19"},
      {"%j", "060", "1970-03-01"},
      {"%Y %j", "2024 060", "2024-02-29"},
      {"%B", "September", "1970-09-01"},
      {"%b", "Sep", "1970-09-01"},
      {"%h", "Sep", "1970-09-01"},
      {"%A %F", "Friday 2024-03-08", "2024-03-08"},
      {"%a %F", "Fri 2024-03-08", "2024-03-08"},
      {"%F", "2024-02-29", "2024-02-29"},
      {"%F", "-1-03-01", "-0001-03-01"},
      {"%D", "02/29/24", "2024-02-29"},
      {"%Y%%", "2024%", "2024-01-01"},
      {"%d.%m.%Y", "9.3.2024", "2024-03-09"},
      // A month or day read overrides the day of the year.
      {"%j %m", "100 2", "1970-02-01"},
      // A later directive replaces an earlier one's field.
      {"%m %m", "1 4", "1970-04-01"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parsed<Day>(c.format, c.input), c.expected) << c.format << " on " << c.input;
  }
}

TEST(TimeFormat, TimeDirectives) {
  const std::vector<Case> cases{
      {"%H", "7", "07:00:00"},
      {"%H", "23", "23:00:00"},
      {"%I", "12", "12:00:00"},
      {"%I %p", "12 AM", "00:00:00"},
      {"%I %p", "12 PM", "12:00:00"},
      {"%I %p", "1 pm", "13:00:00"},
      {"%I%p", "11Am", "11:00:00"},
      {"%M", "5", "00:05:00"},
      {"%S", "60", "00:00:60"},
      {"%S%Q", "01", "00:00:01"},
      {"%S%Q", "01.5", "00:00:01.5"},
      {"%Q", ".123456789012", "00:00:00.123456789012"},
      {"%T", "23:59:59", "23:59:59"},
      {"%T%Q", "23:59:60.25", "23:59:60.25"},
      {"%R", "07:05", "07:05:00"},
      {"%H:%M:%S", "7:5:0", "07:05:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parsed<TimeOfDay>(c.format, c.input), c.expected) << c.format << " on " << c.input;
  }
}

TEST(TimeFormat, ZonesAndTimestamps) {
  EXPECT_EQ(parsed<TimeZone>("%z", "+0530"), "+0530");
  EXPECT_EQ(parsed<TimeZone>("%z", "-08:00"), "-0800");
  EXPECT_EQ(parsed<TimeZone>("%Z", "-0800"), "-0800");
  EXPECT_EQ(parsed<TimeZone>("%Z", "pst"), "PST");
  EXPECT_EQ(parsed<TimeZone>("%Y", "2024"), "+0000");
  const TimeZone edt = platform::parseTimeOrError<TimeZone>(false, platform::defaultTimeLocale(), "%Z", "EDT");
  EXPECT_EQ(edt, (TimeZone{-240, true, "EDT"}));

  EXPECT_EQ(parsed<LocalTime>("%a %b %e %H:%M:%S %Y", "Sat Mar  9 07:05:00 2024"), "2024-03-09 07:05:00");
  EXPECT_EQ(parsed<ZonedTime>("%F %T %Z", "2024-03-09 07:05:00 EST"), "2024-03-09 07:05:00 EST");
  EXPECT_EQ(parsed<ZonedTime>("%F %T %z", "2024-03-09 07:05:00 +01:00"), "2024-03-09 07:05:00 +0100");
  EXPECT_EQ(parsed<UTCTime>("%F %T %z", "2024-03-09 00:30:00 +0100"), "2024-03-08 23:30:00 UTC");
  EXPECT_EQ(parsed<UTCTime>("%F %T%Q", "2016-12-31 23:59:60.5"), "2016-12-31 23:59:60.5 UTC");
}

TEST(TimeFormat, ImpossibleValuesGiveNone) {
  const std::vector<std::pair<std::string, std::string>> days{
      {"%F", "2023-02-29"}, {"%F", "2024-13-01"}, {"%F", "2024-00-10"}, {"%F", "2024-04-31"},
      {"%d", "0"},          {"%Y %j", "2023 366"}, {"%j", "0"},         {"%y", "123"},
      {"%X", "1"},          {"%Y%", "2024%"},      {"%m", ""},          {"%Y", "-"},
  };
  for (const auto& [format, input] : days) EXPECT_EQ(parsed<Day>(format, input), "none") << format << " on " << input;

  const std::vector<std::pair<std::string, std::string>> times{
      {"%H", "24"}, {"%M", "60"}, {"%S", "61"}, {"%I", "0"}, {"%I", "13"}, {"%Q", ".1234567890123"}, {"%H", "007"},
  };
  for (const auto& [format, input] : times) {
    EXPECT_EQ(parsed<TimeOfDay>(format, input), "none") << format << " on " << input;
  }
  EXPECT_EQ(parsed<TimeZone>("%z", "+0560"), "none");
  EXPECT_EQ(parsed<TimeZone>("%z", "+530"), "none");
  EXPECT_EQ(parsed<LocalTime>("%F %T", "2024-03-09 24:00:00"), "none");
}

TEST(TimeFormat, WhiteSpace) {
  EXPECT_EQ(parsed<Day>("%F", "  2024-03-09 \n", true), "2024-03-09");
  EXPECT_EQ(parsed<Day>("%F", "  2024-03-09 \n", false), "none");
  EXPECT_EQ(parsed<Day>("%F", " 2024-03-09", false), "none");
  // A blank in the format matches any run of white space, none included, with the flag or not.
  EXPECT_EQ(parsed<TimeOfDay>("%H %M", "07 \t 05"), "07:05:00");
  EXPECT_EQ(parsed<TimeOfDay>("%H %M", "0705"), "07:05:00");
  EXPECT_EQ(parsed<TimeOfDay>("%H:%M", "07 :05", true), "none");
}

TEST(TimeFormat, LocaleNamesInAnyCase) {
  EXPECT_EQ(parsed<Day>("%B %d", "mArCh 9"), "1970-03-09");
  EXPECT_EQ(parsed<Day>("%b %d", "DEC 9"), "1970-12-09");
  EXPECT_EQ(parsed<Day>("%A %Y", "wEdNeSdAy 2024"), "2024-01-01");
  EXPECT_EQ(parsed<Day>("%B", "Mar"), "none");

  platform::TimeLocale french = platform::defaultTimeLocale();
  french.months[1] = {"février", "févr."};
  EXPECT_EQ(parsed<Day>("%B %Y", "FÉVRIER 2024", false, french), "2024-02-01");
  EXPECT_EQ(parsed<Day>("%b %Y", "Févr. 2024", false, french), "2024-02-01");
}

TEST(TimeFormat, AllReadingsKept) {
  // One digit run split two ways: two readings, so no single value.
  const auto readHourMinute = platform::readSTime<TimeOfDay>(false, platform::defaultTimeLocale(), "%H%M");
  const std::string input = "123";
  std::vector<std::string> whole;
  for (const auto& [value, rest] : readHourMinute(input)) {
    if (rest.empty()) whole.push_back(platform::show(value));
  }
  EXPECT_EQ(whole, (std::vector<std::string>{"01:23:00", "12:03:00"}));
  EXPECT_EQ(parsed<TimeOfDay>("%H%M", "123"), "none");

  // Every prefix that reads, with its rest, shortest first.
  const auto readHour = platform::readSTime<TimeOfDay>(false, platform::defaultTimeLocale(), "%H");
  const std::string text = "123x";
  const auto readings = readHour(text);
  ASSERT_EQ(readings.size(), 2u);
  EXPECT_EQ(readings[0].first, (TimeOfDay{1, 0, {}}));
  EXPECT_EQ(readings[0].second, "23x");
  EXPECT_EQ(readings[1].first, (TimeOfDay{12, 0, {}}));
  EXPECT_EQ(readings[1].second, "3x");

  // With the flag, white space after the reading is read too; readings without a value drop out.
  const auto readHourWS = platform::readSTime<TimeOfDay>(true, platform::defaultTimeLocale(), "%H");
  const std::string spaced = "  75 rest";
  const auto spacedReadings = readHourWS(spaced);
  ASSERT_EQ(spacedReadings.size(), 1u);
  EXPECT_EQ(spacedReadings[0].first, (TimeOfDay{7, 0, {}}));
  EXPECT_EQ(spacedReadings[0].second, "5 rest");

  // A century of any length and a two-digit year split a run in several ways.
  EXPECT_EQ(parsed<Day>("%C%y", "1999"), "none");
}

TEST(TimeFormat, LongYears) {
  const std::string year40 = "1234567890123456789012345678901234567890";
  EXPECT_EQ(parsed<Day>("%F", year40 + "-03-09"), year40 + "-03-09");
  EXPECT_EQ(parsed<Day>("%F", "-" + year40 + "-02-29"), "none");  // not a leap year
  EXPECT_EQ(parsed<Day>("%Y-%m-%d", "-" + year40 + "-12-31"), "-" + year40 + "-12-31");
  const Day day = platform::parseTimeOrError<Day>(false, platform::defaultTimeLocale(), "%Y", year40);
  EXPECT_EQ(platform::toGregorian(day).year.toInteger(), platform::Integer(year40, 10));

  // A year of a hundred thousand digits: one reading per prefix, converted only once.
  const std::string huge = "4" + std::string(99'999, '0');
  EXPECT_EQ(parsed<Day>("%Y", huge), huge + "-01-01");
}

// A digit run read by a year and fields of fixed widths: the readings are walked without copying
// one another, and a year that leaves more digits than the fields can read is dropped at once, so
// the work does not grow with the readings a long year offers. Counted as allocations, the same
// for n and 8n digits (they grew with every reading of every prefix, about 17 KB a digit).
TEST(TimeFormat, LongDigitRunsCostTheSameAllocations) {
  const auto& locale = platform::defaultTimeLocale();
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  struct Run {
    std::string format;
    std::string tail;     // after the digits of the year
    std::string outcome;  // the value after its year, or the start of the message
  };
  const std::string none = "parseTimeMultipleM: no parse of ";
  const std::string many = "parseTimeMultipleM: multiple parses of ";
  const std::vector<Run> runs{
      {"%Y%m%d%H%M%S", "", many},
      {"%Y%m%d", "", many},
      {"%Y%m%d", "1300", none},
      {"%Y-%m-%dT%H:%M:%S", "-12-31T23:59:60", "-12-31 23:59:60"},
      {"%F %T", "-02-29 00:00:00", none},  // not a leap year
  };
  for (const Run& run : runs) {
    long allocations[2] = {};
    for (int i = 0; i < 2; ++i) {
      const std::size_t digits = i == 0 ? 2'500 : 20'000;
      const std::string year = "4" + std::string(digits - 1, '1');
      const Pairs pairs{{run.format, year + run.tail}};
      platform::Either<std::string, LocalTime> result = platform::Left(std::string());
      allocations[i] = platform_test::allocationsOf([&] {
        result = platform::parseTimeMultipleM<platform::Either_<std::string>, LocalTime>(false, locale, pairs);
      });
      std::string outcome = result.isLeft() ? result.fromLeft().substr(0, run.outcome.size()) : show(result.fromRight());
      if (result.isRight() && outcome.starts_with(year)) outcome.erase(0, year.size());
      EXPECT_EQ(outcome, run.outcome) << run.format << ", " << digits << " digits";
    }
    EXPECT_LT(allocations[1], allocations[0] + 50) << run.format;
  }
}

TEST(TimeFormat, EntryPoints) {
  const auto& locale = platform::defaultTimeLocale();
  const platform::Either<std::string, LocalTime> both =
      platform::parseTimeMultipleM<platform::Either_<std::string>, LocalTime>(
          false, locale, {{"%F", "2024-03-09"}, {"%T", "07:05:00"}});
  ASSERT_TRUE(both.isRight());
  EXPECT_EQ(platform::show(both.fromRight()), "2024-03-09 07:05:00");

  const auto none = platform::parseTimeMultipleM<platform::Either_<std::string>, Day>(
      false, locale, {{"%F", "2024-03-09"}, {"%F", "2024-13-09"}});
  ASSERT_TRUE(none.isLeft());
  EXPECT_EQ(none.fromLeft(), "parseTimeMultipleM: no parse of \"2024-03-09\", \"2024-13-09\"");
  const auto many = platform::parseTimeMultipleM<platform::Either_<std::string>, TimeOfDay>(false, locale, {{"%H%M", "123"}});
  ASSERT_TRUE(many.isLeft());
  EXPECT_EQ(many.fromLeft(), "parseTimeMultipleM: multiple parses of \"123\"");
  EXPECT_TRUE((platform::parseTimeMultipleM<platform::List_, Day>(false, locale, {{"%F", "x"}}).null()));

  EXPECT_EQ(platform::parseTimeOrError<Day>(true, locale, "%F", " 2024-03-09 "), (platform::fromGregorian(2024, 3, 9)));
  try {
    (void)platform::parseTimeOrError<Day>(false, locale, "%F", "2024-02-30");
    ADD_FAILURE() << "no error raised";
  } catch (const platform::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "parseTimeOrError: no parse of \"2024-02-30\"");
  }
  try {
    (void)platform::parseTimeOrError<TimeOfDay>(false, locale, "%H%M", "123");
    ADD_FAILURE() << "no error raised";
  } catch (const platform::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "parseTimeOrError: multiple parses of \"123\"");
  }
}

}  // namespace time_format_test
