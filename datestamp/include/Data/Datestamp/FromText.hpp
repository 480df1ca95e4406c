// Strict ISO 8601 text to calendar and clock values.
//
// Every parser reads the whole input once, left to right, as ASCII bytes (a byte of 0x80 or
// more is "Non-ASCII character"), never skips blanks, and returns the first problem met as one
// error text. Error texts are built only on the failure path; a successful parse allocates
// nothing unless a year leaves the 64-bit range.
//
// Messages: "Unexpected '<c>', expecting <what>" and "Unexpected end-of-input, expecting
// <what>", plus the value messages "invalid month:(y,m)", "invalid day:(y,m,d)",
// "Invalid time of day:(h,m,s.ssssssssssss)" and "Invalid TimeZone:(h,m)".
//
// The end checks of the month, day, quarter and zone readers show the next character decoded
// from UTF-8; a truncated or malformed sequence is shown as U+FFFD and nothing past the input is
// read.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/Either.hpp"
#include "platform/Time/Calendar.hpp"
#include "platform/Time/Clock.hpp"
#include "platform/Time/LocalTime.hpp"

namespace Data::Datestamp::FromText {

using platform::Either;

platform::Either<std::string, platform::Year> parseYear(std::string_view text);
platform::Either<std::string, platform::Month> parseMonth(std::string_view text);
platform::Either<std::string, platform::Day> parseDay(std::string_view text);
platform::Either<std::string, platform::Quarter> parseQuarter(std::string_view text);
platform::Either<std::string, platform::QuarterOfYear> parseQuarterOfYear(std::string_view text);
platform::Either<std::string, platform::TimeOfDay> parseTimeOfDay(std::string_view text);
platform::Either<std::string, platform::TimeZone> parseTimeZone(std::string_view text);
platform::Either<std::string, platform::LocalTime> parseLocalTime(std::string_view text);
platform::Either<std::string, platform::UTCTime> parseUTCTime(std::string_view text);
platform::Either<std::string, platform::ZonedTime> parseZonedTime(std::string_view text);

inline platform::TimeZone utcTimeZone() { return platform::utcTimeZone(); }

namespace detail {
inline constexpr std::string_view nonAsciiCharacter = "Non-ASCII character";

// A year at the start of a text: the year, or its error, and the index just past its digits.
struct YearRead {
  Either<std::string, platform::Year> year;
  std::size_t end;
};
YearRead readYear(std::string_view text);
}  // namespace detail

// `onEnd` for an empty text; "Non-ASCII character" for a first byte of 0x80 or more; otherwise
// `onChar(c, rest)`.
template <class R, class OnChar>
R unconsAscii(R onEnd, OnChar&& onChar, std::string_view text) {
  if (text.empty()) return onEnd;
  const auto byte = static_cast<unsigned char>(text.front());
  if (byte >= 0x80) return R(platform::Left(std::string(detail::nonAsciiCharacter)));
  return std::forward<OnChar>(onChar)(static_cast<char>(byte), text.substr(1));
}

// Reads a year; then `onEnd(year)` if the text ends after its digits, or
// `onNext(year, c, rest)` with the character that ended them. A malformed year is the result.
template <class OnEnd, class OnNext>
auto parseYear_(OnEnd&& onEnd, OnNext&& onNext, std::string_view text)
    -> decltype(std::forward<OnEnd>(onEnd)(std::declval<platform::Year>())) {
  using R = decltype(std::forward<OnEnd>(onEnd)(std::declval<platform::Year>()));
  detail::YearRead read = detail::readYear(text);
  if (read.year.isLeft()) return R(platform::Left(read.year.fromLeft()));
  const platform::Year& year = read.year.fromRight();
  if (read.end == text.size()) return std::forward<OnEnd>(onEnd)(year);
  return std::forward<OnNext>(onNext)(year, text[read.end], text.substr(read.end + 1));
}

}  // namespace Data::Datestamp::FromText
