#include "Data/Datestamp/ToText.hpp"

#include <cstdint>
#include <string_view>

#include "Data/Calendshim/Calendar/Month.hpp"
#include "Data/Calendshim/Calendar/Quarter.hpp"
#include "platform/Numbers/Enum.hpp"

namespace Data::Datestamp::ToText {

using platform::Int;

namespace {

constexpr Int picosecondsPerSecond = platform::picosecondsPerSecond;

// The common values are written as ASCII into a local buffer and appended at once; each writer
// below produces exactly the characters that `digit` would append for the same digits.
char* put2(char* p, Int n) {  // 0 to 99
  p[0] = static_cast<char>('0' + n / 10);
  p[1] = static_cast<char>('0' + n % 10);
  return p + 2;
}
char* put3(char* p, Int n) {  // 0 to 999
  *p = static_cast<char>('0' + n / 100);
  return put2(p + 1, n % 100);
}
TextBuilder& appendBuffer(TextBuilder& out, const char* begin, const char* end) {
  return out.appendText(std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

// Three digits of a value from 0 to 999, leading zeros kept.
TextBuilder& digits3(TextBuilder& out, Int n) {
  digit(out, n / 100);
  digit(out, n / 10 % 10);
  return digit(out, n % 10);
}

TextBuilder& buildDate(TextBuilder& out, const platform::Year& year, Int month, Int dayOfMonth) {
  buildYear(out, year).appendChar(U'-');
  digits2(out, month).appendChar(U'-');
  return digits2(out, dayOfMonth);
}

bool fitsTwoDigits(Int n) { return n >= 0 && n <= 99; }

// "yyyy-mm-dd" as `buildDay` writes it, for a year of 0 to 9999.
char* putDate(char* p, Int year, Int month, Int dayOfMonth) {
  p = put2(put2(p, year / 100), year % 100);
  *p++ = '-';
  p = put2(p, month);
  *p++ = '-';
  return put2(p, dayOfMonth);
}

bool hasFourDigitYear(const platform::GregorianDate& date) {
  const auto year = date.year.smallValue();
  return year && *year >= 0 && *year <= 9999;
}

// "hh:mm:ss" and the fraction as `buildTimeOfDay` writes them (at most 21 characters), for hour
// and minute of 0 to 99 and a picosecond count of 0 to 100 seconds.
char* putTimeOfDay(char* p, Int hour, Int minute, Int picoseconds) {
  p = put2(p, hour);
  *p++ = ':';
  p = put2(p, minute);
  *p++ = ':';
  p = put2(p, picoseconds / picosecondsPerSecond);
  Int fraction = picoseconds % picosecondsPerSecond;
  if (fraction != 0) {
    *p++ = '.';
    // Groups of three digits, trailing all-zero groups left out.
    for (Int group = 1'000'000'000; fraction != 0; group /= 1000) {
      p = put3(p, fraction / group);
      fraction %= group;
    }
  }
  return p;
}

// A time of day that `putTimeOfDay` writes.
bool isOrdinaryTimeOfDay(const platform::TimeOfDay& time) {
  const platform::CompactInteger& picoseconds = time.todSec.picoseconds;
  return fitsTwoDigits(time.todHour) && fitsTwoDigits(time.todMin) && picoseconds.sign() >= 0 &&
         picoseconds < platform::CompactInteger(100 * picosecondsPerSecond);
}

// An offset of less than 100 hours either way, whose hours fit two digits.
bool isOrdinaryOffset(Int offsetMinutes) { return offsetMinutes > -100 * 60 && offsetMinutes < 100 * 60; }

// "Z" or the offset as `buildTimeZone` writes it (at most 6 characters), for an ordinary offset.
char* putTimeZone(char* p, Int offsetMinutes) {
  if (offsetMinutes == 0) {
    *p++ = 'Z';
    return p;
  }
  *p++ = offsetMinutes < 0 ? '-' : '+';
  const Int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  p = put2(p, magnitude / 60);
  *p++ = ':';
  return put2(p, magnitude % 60);
}

TextBuilder& buildQuarterDigit(TextBuilder& out, platform::QuarterOfYear quarter) {
  return out.appendChar(U'q').appendChar(U'0' + static_cast<char32_t>(quarter));
}

}  // namespace

TextBuilder& digit(TextBuilder& out, Int d) {
  // The code wraps as the machine word does, so a huge d is a bad code, not an overflow.
  const auto code = static_cast<Int>(static_cast<std::uint64_t>(d) + 48u);
  return out.appendChar(platform::chr(code));
}

TextBuilder& digits2(TextBuilder& out, Int n) {
  digit(out, n / 10);
  return digit(out, n % 10);
}

TextBuilder& buildYear(TextBuilder& out, const platform::Year& year) {
  if (year >= 1000 || year <= -1000) {
    if (auto small = year.smallValue()) return out.appendDecimal(*small);
    return out.appendDecimal(year.toInteger());
  }
  const Int y = *year.smallValue();
  if (y < 0) out.appendChar(U'-');
  out.appendChar(U'0');
  return digits3(out, y < 0 ? -y : y);
}

TextBuilder& buildMonth(TextBuilder& out, const platform::Month& month) {
  const auto [year, monthOfYear] = platform::viewYearMonth(month, Calendshim::Calendar::Month::yearMonthPair);
  buildYear(out, year).appendChar(U'-');
  return digits2(out, monthOfYear);
}

TextBuilder& buildDay(TextBuilder& out, const platform::Day& day) {
  const platform::GregorianDate date = platform::toGregorian(day);
  if (hasFourDigitYear(date)) {
    char buffer[10];
    return appendBuffer(out, buffer, putDate(buffer, *date.year.smallValue(), date.month, date.day));
  }
  return buildDate(out, date.year, date.month, date.day);
}

TextBuilder& buildQuarter(TextBuilder& out, const platform::Quarter& quarter) {
  const auto [year, quarterOfYear] = platform::viewYearQuarter(quarter, Calendshim::Calendar::Quarter::yearQuarterPair);
  buildYear(out, year).appendChar(U'-');
  return buildQuarterDigit(out, quarterOfYear);
}

TextBuilder& buildQuarterOfYear(TextBuilder& out, platform::QuarterOfYear quarter) { return buildQuarterDigit(out, quarter); }

TextBuilder& buildTimeOfDay(TextBuilder& out, const platform::TimeOfDay& time) {
  const platform::CompactInteger& picoseconds = time.todSec.picoseconds;
  if (isOrdinaryTimeOfDay(time)) {
    char buffer[21];
    return appendBuffer(out, buffer, putTimeOfDay(buffer, time.todHour, time.todMin, *picoseconds.smallValue()));
  }
  digits2(out, time.todHour).appendChar(U':');
  digits2(out, time.todMin).appendChar(U':');
  digits2(out, quot(picoseconds, picosecondsPerSecond).wrapToInt());
  const Int fraction = rem(picoseconds, picosecondsPerSecond).wrapToInt();
  if (fraction == 0) return out;
  out.appendChar(U'.');
  // Groups of three digits, trailing all-zero groups left out.
  if (fraction % 1'000'000 == 0) {
    const Int micros = fraction / 1'000'000;
    digits3(out, micros / 1000);
    if (micros % 1000 != 0) digits3(out, micros % 1000);
    return out;
  }
  digits3(out, fraction / 1'000'000'000);
  digits3(out, fraction / 1'000'000 % 1000);
  const Int rest = fraction % 1'000'000;
  digits3(out, rest / 1000);
  if (rest % 1000 != 0) digits3(out, rest % 1000);
  return out;
}

TextBuilder& buildTimeZone(TextBuilder& out, const platform::TimeZone& zone) {
  const Int offset = zone.timeZoneMinutes;
  if (isOrdinaryOffset(offset)) {
    char buffer[6];
    return appendBuffer(out, buffer, putTimeZone(buffer, offset));
  }
  // |offset| in unsigned arithmetic, so the most negative offset has one too.
  const std::uint64_t magnitude = offset < 0 ? 0u - static_cast<std::uint64_t>(offset) : static_cast<std::uint64_t>(offset);
  out.appendChar(offset < 0 ? U'-' : U'+');
  digits2(out, static_cast<Int>(magnitude / 60)).appendChar(U':');
  return digits2(out, static_cast<Int>(magnitude % 60));
}

TextBuilder& dayTime(TextBuilder& out, const platform::Day& day, const platform::TimeOfDay& time) {
  buildDay(out, day).appendText("T");
  return buildTimeOfDay(out, time);
}

TextBuilder& buildLocalTime(TextBuilder& out, const platform::LocalTime& local) {
  return dayTime(out, local.localDay, local.localTimeOfDay);
}

TextBuilder& buildUTCTime(TextBuilder& out, const platform::UTCTime& utc) {
  // A time of day below 24 hours on a day of a four-digit year: written in one piece.
  if (const auto sinceMidnight = utc.utctDayTime.picoseconds.smallValue();
      sinceMidnight && *sinceMidnight >= 0 && *sinceMidnight < platform::secondsPerDay * picosecondsPerSecond) {
    const platform::GregorianDate date = platform::toGregorian(utc.utctDay);
    if (hasFourDigitYear(date)) {
      constexpr Int picosecondsPerMinute = 60 * picosecondsPerSecond;
      const Int minutes = *sinceMidnight / picosecondsPerMinute;
      char buffer[33];
      char* p = putDate(buffer, *date.year.smallValue(), date.month, date.day);
      *p++ = 'T';
      p = putTimeOfDay(p, minutes / 60, minutes % 60, *sinceMidnight % picosecondsPerMinute);
      *p++ = 'Z';
      return appendBuffer(out, buffer, p);
    }
  }
  return dayTime(out, utc.utctDay, platform::timeToTimeOfDay(utc.utctDayTime)).appendText("Z");
}

TextBuilder& buildZonedTime(TextBuilder& out, const platform::ZonedTime& zoned) {
  // An ordinary time of day and offset on a day of a four-digit year: written in one piece.
  const platform::TimeOfDay& time = zoned.zonedTimeToLocalTime.localTimeOfDay;
  const Int offset = zoned.zonedTimeZone.timeZoneMinutes;
  if (isOrdinaryTimeOfDay(time) && isOrdinaryOffset(offset)) {
    const platform::GregorianDate date = platform::toGregorian(zoned.zonedTimeToLocalTime.localDay);
    if (hasFourDigitYear(date)) {
      char buffer[38];
      char* p = putDate(buffer, *date.year.smallValue(), date.month, date.day);
      *p++ = 'T';
      p = putTimeOfDay(p, time.todHour, time.todMin, *time.todSec.picoseconds.smallValue());
      return appendBuffer(out, buffer, putTimeZone(p, offset));
    }
  }
  buildLocalTime(out, zoned.zonedTimeToLocalTime);
  return buildTimeZone(out, zoned.zonedTimeZone);
}

}  // namespace Data::Datestamp::ToText
