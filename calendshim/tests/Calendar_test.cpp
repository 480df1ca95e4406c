// Month and quarter views, format-string entry points, and the hash values of time types.
#include <gtest/gtest.h>

#include "Data/Calendshim.hpp"
#include "Data/Calendshim/Calendar/Types.hpp"
#include "Data/Calendshim/Orphans.hpp"
#include "platform/Interfaces/Hashable.hpp"

namespace calendar_test {

namespace Cal = Data::Calendshim::Calendar;
using platform::CompactInteger;
using platform::Day;
using platform::Int;
using platform::Integer;
using platform::QuarterOfYear;
using platform::Word;

// Thirty digits lie far beyond the Int range, which ends near 9.2 times 10^18, so this value and
// its negative take the big-integer paths.
const CompactInteger beyond64(Integer("123456789012345678901234567890"));

TEST(MonthViews, RoundTripTheirBuilders) {
  // Zero and negative years are here because a split that rounds toward zero would put their
  // months in the wrong year.
  const CompactInteger years[] = {CompactInteger(2024), CompactInteger(0), CompactInteger(-44), CompactInteger(-1),
                                  beyond64, -beyond64};
  for (const CompactInteger& year : years) {
    for (Int m = 1; m <= 12; ++m) {
      const auto month = Cal::fromYearMonth(year, m);
      EXPECT_EQ(Cal::toYearMonth(month), std::make_pair(year, m));
      EXPECT_EQ(platform::viewYearMonth(month, Cal::yearMonthPair), Cal::toYearMonth(month));
      // Day 28 exists in every month, so no length of month can clip these days.
      for (Int d : {1, 15, 28}) {
        const Day day = Cal::fromMonthDay(month, d);
        EXPECT_EQ(Cal::toMonthDay(day), std::make_pair(month, d));
        EXPECT_EQ(platform::viewMonthDay(day, Cal::monthDayPair), Cal::toMonthDay(day));
      }
    }
    for (QuarterOfYear q : {QuarterOfYear::Q1, QuarterOfYear::Q2, QuarterOfYear::Q3, QuarterOfYear::Q4}) {
      const auto quarter = Cal::fromYearQuarter(year, q);
      EXPECT_EQ(Cal::toYearQuarter(quarter), std::make_pair(year, q));
      EXPECT_EQ(platform::viewYearQuarter(quarter, Cal::yearQuarterPair), Cal::toYearQuarter(quarter));
    }
  }
  EXPECT_EQ(Cal::fromYearMonth(2024, 13), Cal::fromYearMonth(2024, 12));  // the platform clips
}

TEST(FormatEntryPoints, AcceptWhiteSpaceAroundTheInput) {
  using namespace Data::Calendshim::Format;
  const auto& locale = defaultTimeLocale();
  const Day expected = platform::fromGregorian(2024, 3, 9);
  EXPECT_EQ(parseTime<Day>(locale, "%Y-%m-%d", "  2024-03-09 \t"), platform::Maybe<Day>(expected));
  // The unread x makes this fail: parseTime accepts only white space after the date.
  EXPECT_EQ(parseTime<Day>(locale, "%Y-%m-%d", "2024-03-09x"), platform::Nothing);
  EXPECT_EQ(readTime<Day>(locale, "%Y-%m-%d", " 2024-03-09 "), expected);
  // The thirteenth month is refused here, not clipped as in fromYearMonth.
  try {
    (void)readTime<Day>(locale, "%Y-%m-%d", "2024-13-09");
    // Reached only if readTime returns without throwing.
    FAIL();
  } catch (const platform::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "parseTimeOrError: no parse of \"2024-13-09\"");
  }
  // Unlike parseTime and readTime, readsTime returns what it did not read. The white space before
  // the date and both spaces after it are used up, so the rest starts at the word.
  const auto parses = readsTime<Day>(locale, "%Y-%m-%d")(" 2024-03-09  rest");
  ASSERT_EQ(parses.size(), 1u);
  EXPECT_EQ(parses[0].first, expected);
  EXPECT_EQ(parses[0].second, "rest");
  EXPECT_TRUE(readsTime<Day>(locale, "%Y-%m-%d")("nope").empty());
}

// The hash is turned into an unsigned word because constants such as 0xf9836e5b0bbd3129 do not fit
// a signed one.
Word hashOf(const auto& x) { return static_cast<Word>(platform::Hashable<std::decay_t<decltype(x)>>::hash(x)); }

TEST(Hashing, EnumerationsAndSmallDays) {
  // base is also the hash of Day{0}. A small positive number only flips low bits of it: f5 at the
  // end becomes f4 for 1.
  const Word base = 0x4d25767f9dce13f5ULL;
  for (Int k = 1; k <= 7; ++k) EXPECT_EQ(hashOf(static_cast<platform::DayOfWeek>(k)), base ^ static_cast<Word>(k));
  for (Int k = 1; k <= 4; ++k) EXPECT_EQ(hashOf(static_cast<QuarterOfYear>(k)), base ^ static_cast<Word>(k));
  EXPECT_EQ(hashOf(QuarterOfYear::Q1), 0x4d25767f9dce13f4ULL);
  EXPECT_EQ(hashOf(Day{0}), base);
  EXPECT_EQ(hashOf(Day{1}), 0x4d25767f9dce13f4ULL);
  // A negative number does not follow that pattern: flipping all bits of base would give another
  // value, so this constant holds the rule for it.
  EXPECT_EQ(hashOf(Day{-1}), 0xf9836e5b0bbd3129ULL);
  // With a zero salt the number itself comes out.
  EXPECT_EQ(platform::Hashable<Day>::hashWithSalt(0, Day{5}), 5);
  // Day, Month and Quarter share one rule.
  EXPECT_EQ(hashOf(platform::Month{1234}), hashOf(Day{1234}));
  EXPECT_EQ(hashOf(platform::Quarter{1234}), hashOf(Day{1234}));
}

TEST(Hashing, DurationsReduceTimesOfDayDoNot) {
  const Int second = platform::picosecondsPerSecond;
  // 1.5 s is reduced to 3 over 2 before it is mixed, for both duration types.
  EXPECT_EQ(hashOf(platform::DiffTime{second + second / 2}), 0x48c2a43a7e4ff654ULL);
  EXPECT_EQ(hashOf(platform::NominalDiffTime{second + second / 2}), 0x48c2a43a7e4ff654ULL);
  EXPECT_EQ(hashOf(platform::TimeOfDay{12, 30, platform::Pico{0}}), 0x90083572ffbddd07ULL);
  EXPECT_EQ(hashOf(platform::TimeOfDay{0, 0, platform::Pico{second + second / 2}}), 0x520f79da1b36ac65ULL);
  // A UTC time at midnight mixes the day, then 0 over 1.
  const Int salt = platform::defaultSalt;
  EXPECT_EQ(platform::Hashable<platform::UTCTime>::hash(platform::UTCTime{Day{7}, platform::DiffTime{0}}),
            platform::hashWord(platform::hashWord(platform::hashWord(salt, 7), 0), 1));
  // Negative and huge durations reduce the same way as the rational type does.
  for (const CompactInteger& ps : {CompactInteger(-3 * second / 4), CompactInteger(std::numeric_limits<Int>::min()),
                                   beyond64, -beyond64}) {
    // The rational type serves as an independent answer: -750000000000 reduces to -3 over 4, and
    // the smallest Int to -2^51 over 244140625.
    const platform::Rational r = platform::ratio(ps.toInteger(), Integer(static_cast<long>(second)));
    EXPECT_EQ(platform::Hashable<platform::DiffTime>::hash(platform::DiffTime{ps}),
              platform::hashInteger(platform::hashInteger(salt, r.get_num()), r.get_den()));
    // Both types mix numerator, then denominator, so the same fraction hashes alike.
    EXPECT_EQ(platform::Hashable<platform::UniversalTime>::hash(platform::UniversalTime{r}),
              platform::Hashable<platform::DiffTime>::hash(platform::DiffTime{ps}));
  }
}

TEST(Hashing, DaysBeyondSixtyFourBitsNegateWithTheirSign) {
  const Int positive = platform::Hashable<Day>::hash(Day{beyond64});
  EXPECT_EQ(positive, platform::hashInteger(platform::defaultSalt, beyond64.toInteger()));
  // The subtraction is done on unsigned words, where wrapping is defined.
  EXPECT_EQ(platform::Hashable<Day>::hash(Day{-beyond64}), static_cast<Int>(Word{0} - static_cast<Word>(positive)));
}

TEST(Hashing, RecordsMixFieldsInOrder) {
  const Int salt = 42;
  // A negative offset and a set flag make both word steps count: the offset is widened with its
  // sign, and the flag is mixed as 1.
  const platform::TimeZone zone{-330, true, "XST"};
  EXPECT_EQ(platform::Hashable<platform::TimeZone>::hashWithSalt(salt, zone),
            platform::hashString(platform::hashWord(platform::hashWord(salt, static_cast<Word>(Int{-330})), 1), "XST"));
  const platform::LocalTime local{Day{3}, platform::TimeOfDay{1, 2, platform::Pico{3}}};
  EXPECT_EQ(platform::Hashable<platform::LocalTime>::hashWithSalt(salt, local),
            platform::Hashable<platform::TimeOfDay>::hashWithSalt(platform::hashWord(salt, 3), local.localTimeOfDay));
  // One list has an entry, the next is empty, and the texts all differ, so swapped or skipped
  // fields can show in the result.
  const platform::TimeLocale locale{{{"a", "b"}}, {}, {"AM", "PM"}, "d", "e", "f", "g", {zone}};
  Int expected = platform::hashWord(platform::hashString(platform::hashString(salt, "a"), "b"), 1);
  // The empty month list contributes its length alone.
  expected = platform::hashWord(expected, 0);
  expected = platform::hashString(platform::hashString(expected, "AM"), "PM");
  for (const char* field : {"d", "e", "f", "g"}) expected = platform::hashString(expected, field);
  expected = platform::hashWord(platform::Hashable<platform::TimeZone>::hashWithSalt(expected, zone), 1);
  EXPECT_EQ(platform::Hashable<platform::TimeLocale>::hashWithSalt(salt, locale), expected);
}

}  // namespace calendar_test
