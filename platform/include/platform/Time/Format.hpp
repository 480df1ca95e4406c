// Reading calendar and clock values by format strings.
//
// A format string is read left to right against the input. Every way of reading it is kept, as
// `ReadP` keeps its alternatives: each directive that reads a run of digits offers every
// length it allows, shortest first, and the readings that fail further on drop out.
//
// The format string:
//   a blank (any white space)   any run of white space in the input, none included;
//   any other character          itself, exactly;
//   %%        a "%";
//   %Y        the year: an optional "-" and one or more digits (years without bound);
//   %C        the century: an optional "-" and one or more digits;
//   %y        the year of the century: 1 or 2 digits;
//   %m        the month of the year: 1 or 2 digits;
//   %d        the day of the month: 1 or 2 digits;
//   %e        the day of the month: an optional space (" "), then 1 or 2 digits;
//   %j        the day of the year: 1 to 3 digits;
//   %B        a full month name of the locale, in any case;
//   %b, %h    an abbreviated month name of the locale, in any case;
//   %A        a full weekday name of the locale, in any case;
//   %a        an abbreviated weekday name of the locale, in any case;
//   %H        the hour of the day (0-23): 1 or 2 digits;
//   %I        the hour on a 12-hour clock (1-12): 1 or 2 digits;
//   %p        the locale's AM or PM designator, in any case;
//   %M        the minute: 1 or 2 digits;
//   %S        the whole seconds (0-60, 60 being a leap second): 1 or 2 digits;
//   %Q        the fraction of a second: nothing, or "." and 1 to 12 digits;
//   %z        a zone offset: "+" or "-", two digits of hours, an optional ":", two digits of
//             minutes (below 60);
//   %Z        a zone name of the locale's `knownTimeZones` (in any case; the zone as listed
//             there), or an offset as %z;
//   %T = %H:%M:%S   %R = %H:%M   %D = %m/%d/%y   %F = %Y-%m-%d.
// Nothing else: a "%" followed by any other character (or by nothing) matches no input, and
// there are no padding or width modifiers. Digits are ASCII "0"-"9"; white space is what
// `readp::isSpace` accepts.
//
// A directive records a field (`TimeFields`); a directive read again replaces its field. The
// record `ParseTime<T>` then makes a value of type T from the fields, or none:
// - the year is %Y when read; otherwise the century times 100 plus the year of the century,
//   where a missing century is 19 for a year of the century 69-99 and 20 for 0-68, and a
//   missing year of the century is 0; with none of the three, 1970;
// - the date is the year with the month and day of the month when either is read (a missing
//   one is 1), else the year with the day of the year (%j) when read, else the 1st of January
//   of the year; a month, day or day of the year outside the calendar gives no value;
// - the weekday (%A, %a) is read and not checked against the date;
// - the hour is %H when read, otherwise %I: as read without %p, with %p taken modulo 12 (plus
//   12 for PM); hours outside 0-23 (%H) or 1-12 (%I), minutes outside 0-59 and whole seconds
//   above 60 give no value; missing fields are 0;
// - the zone is the last %z or %Z read, otherwise `utcTimeZone()`; a `UTCTime` is the local
//   time read in that zone (`localTimeToUTC`).
//
// Entry points (failing context, value type, white-space flag, locale, format and input):
// - `parseTimeMultipleM<Tag, T>(acceptWS, locale, pairs)` reads every (format, input) pair
//   whole and combines their fields (a later pair's fields replace an earlier one's; each
//   reading of one pair meets each reading of the next). It succeeds only when exactly one
//   combination makes a value, and otherwise fails in the context `Tag` (`MonadFail`) with
//   "parseTimeMultipleM: no parse of " or "parseTimeMultipleM: multiple parses of ", followed
//   by the inputs, each as a string literal, separated by ", ".
// - `parseTimeOrError<T>(acceptWS, locale, format, input)`: the one value the input reads as,
//   or `ErrorCall` "parseTimeOrError: no parse of " / "parseTimeOrError: multiple parses of "
//   followed by the input as a string literal.
// - `readSTime<T>(acceptWS, locale, format)`: a parser giving every reading of a prefix of its
//   input that makes a value, with the rest of the input (views into it), in reading order.
// With `acceptWS` set, white space before the input and after it (after the prefix, for
// `readSTime`) is read too.
//
// Cost: the readings are walked depth first, holding only the one being read (memory grows
// with the format, not with the readings). Years and centuries stay digit runs in the fields
// and are converted only when a value is made, after the checks that need no year. The first two
// entry points want whole readings only, and drop a partial reading as soon as the items after
// it cannot read to the end of the input: "%Y%m%d%H%M%S" over a million digits tries each length
// of the year once and keeps the few that leave at most ten digits, in linear time and constant
// memory. Two directives of unbounded length with nothing bounded between them ("%Y%C") still
// try every split of a run, in time quadratic in its length. `readSTime` makes a value for every
// reading it gives.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Error.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/MonadFail.hpp"
#include "platform/Text/ReadP.hpp"
#include "platform/Time/Calendar.hpp"
#include "platform/Time/Clock.hpp"
#include "platform/Time/LocalTime.hpp"
#include "platform/Time/Locale.hpp"

namespace platform {

// An optional "-" and a run of ASCII digits, viewed in the input.
struct SignedDigits {
  bool negative;
  std::string_view digits;

  CompactInteger value() const;
};

// The fields the directives of a format string read. Digit runs view the input they came from.
struct TimeFields {
  Maybe<SignedDigits> year;      // %Y
  Maybe<SignedDigits> century;   // %C
  Maybe<Int> yearOfCentury;      // %y
  Maybe<Int> month;              // %m %B %b %h
  Maybe<Int> dayOfMonth;         // %d %e
  Maybe<Int> dayOfYear;          // %j
  Maybe<Int> weekDay;            // %A %a: 0 is Sunday
  Maybe<Int> hour24;             // %H
  Maybe<Int> hour12;             // %I
  Maybe<bool> pm;                // %p
  Maybe<Int> minute;             // %M
  Maybe<Int> second;             // %S
  Maybe<Int> picoseconds;        // %Q
  Maybe<TimeZone> zone;          // %z %Z
};

// Every reading of `input` by `format`: the fields read and the rest of the input. With
// `acceptWS`, white space before the input and after the reading is read too.
Parses<TimeFields> readTimeFields(bool acceptWS, const TimeLocale& locale, std::string_view format,
                                  std::string_view input);

// The value a type makes from the fields (one slot, `buildTime`); none when they name an
// impossible date or a time out of range.
template <class T>
struct ParseTime;

template <class T>
concept IsParseTime = requires(const TimeFields& fields) {
  { ParseTime<T>::buildTime(fields) } -> std::same_as<Maybe<T>>;
};

template <>
struct ParseTime<Day> {
  static Maybe<Day> buildTime(const TimeFields& fields);
};
template <>
struct ParseTime<TimeOfDay> {
  static Maybe<TimeOfDay> buildTime(const TimeFields& fields);
};
template <>
struct ParseTime<LocalTime> {
  static Maybe<LocalTime> buildTime(const TimeFields& fields);
};
template <>
struct ParseTime<TimeZone> {
  static Maybe<TimeZone> buildTime(const TimeFields& fields);
};
template <>
struct ParseTime<UTCTime> {
  static Maybe<UTCTime> buildTime(const TimeFields& fields);
};
template <>
struct ParseTime<ZonedTime> {
  static Maybe<ZonedTime> buildTime(const TimeFields& fields);
};

namespace detail {
// Calls `visit(fields, rest)` for each reading of `input` by `format`, in order, until it returns
// false (what `readTimeFields` lists).
void forEachTimeReading(bool acceptWS, const TimeLocale& locale, std::string_view format, std::string_view input,
                        const std::function<bool(const TimeFields&, std::string_view)>& visit);
// Calls `visit` with the fields of each whole reading of every pair, combined across the pairs,
// in order, until it returns false.
void forEachWholeReading(bool acceptWS, const TimeLocale& locale,
                         const std::vector<std::pair<std::string, std::string>>& pairs,
                         const std::function<bool(const TimeFields&)>& visit);
// "<operation>: no parse of <inputs>" or "…: multiple parses of <inputs>".
std::string timeParseMessage(std::string_view operation, bool none,
                             const std::vector<std::pair<std::string, std::string>>& pairs);

// The value that exactly one of the whole readings makes, if one does; `count` is 0, 1 or 2 (two
// or more). The readings after a second value are not read.
template <class T>
struct OnlyTimeValue {
  Maybe<T> value;
  int count = 0;
};

template <class T>
OnlyTimeValue<T> onlyTimeValue(bool acceptWS, const TimeLocale& locale,
                               const std::vector<std::pair<std::string, std::string>>& pairs) {
  OnlyTimeValue<T> only;
  forEachWholeReading(acceptWS, locale, pairs, [&only](const TimeFields& fields) {
    Maybe<T> value = ParseTime<T>::buildTime(fields);
    if (!value) return true;
    if (++only.count > 1) return false;
    only.value = std::move(value);
    return true;
  });
  return only;
}
}  // namespace detail

template <class Tag, class T>
  requires IsMonadFail<Tag> && IsParseTime<T>
Ap<Tag, T> parseTimeMultipleM(bool acceptWS, const TimeLocale& locale,
                              const std::vector<std::pair<std::string, std::string>>& pairs) {
  auto only = detail::onlyTimeValue<T>(acceptWS, locale, pairs);
  if (only.count == 1) return Monad<Tag>::return_(std::move(*only.value));
  return MonadFail<Tag>::template fail<T>(detail::timeParseMessage("parseTimeMultipleM", only.count == 0, pairs));
}

template <class T>
  requires IsParseTime<T>
T parseTimeOrError(bool acceptWS, const TimeLocale& locale, const std::string& format, const std::string& input) {
  const std::vector<std::pair<std::string, std::string>> pairs{{format, input}};
  auto only = detail::onlyTimeValue<T>(acceptWS, locale, pairs);
  if (only.count == 1) return std::move(*only.value);
  throw ErrorCall(detail::timeParseMessage("parseTimeOrError", only.count == 0, pairs));
}

template <class T>
  requires IsParseTime<T>
ReadP<T> readSTime(bool acceptWS, const TimeLocale& locale, std::string format) {
  return ReadP<T>([acceptWS, locale, format = std::move(format)](std::string_view input) {
    Parses<T> out;
    detail::forEachTimeReading(acceptWS, locale, format, input, [&out](const TimeFields& fields, std::string_view rest) {
      if (Maybe<T> value = ParseTime<T>::buildTime(fields)) out.emplace_back(std::move(*value), rest);
      return true;
    });
    return out;
  });
}

}  // namespace platform
