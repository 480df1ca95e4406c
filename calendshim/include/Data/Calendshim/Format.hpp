// Format-string reading that accepts white space before and after the input.
//
// The platform's three entry points with their white-space flag set; T is any value type the
// platform's format-string reader builds (`platform::ParseTime<T>`), and what a format string
// accepts is that reader's (platform/Time/Format.hpp):
// - `parseTime<T>(locale, format, input)`: the one value the input reads as, or nothing;
// - `readTime<T>(locale, format, input)`: the value, or `ErrorCall` "parseTimeOrError: no parse
//   of …" / "…: multiple parses of …";
// - `readsTime<T>(locale, format)`: a parser giving every reading of a prefix of its input with
//   the rest (none when nothing reads).
#pragma once

#include <string>

#include "platform/Maybe.hpp"
#include "platform/Text/ReadP.hpp"
#include "platform/Time/Format.hpp"
#include "platform/Time/Locale.hpp"

namespace Data::Calendshim::Format {

using platform::defaultTimeLocale;
using platform::TimeLocale;

template <platform::IsParseTime T>
platform::Maybe<T> parseTime(const TimeLocale& locale, const std::string& format, const std::string& input) {
  return platform::parseTimeMultipleM<platform::Maybe_, T>(true, locale, {{format, input}});
}

template <platform::IsParseTime T>
T readTime(const TimeLocale& locale, const std::string& format, const std::string& input) {
  return platform::parseTimeOrError<T>(true, locale, format, input);
}

template <platform::IsParseTime T>
platform::ReadP<T> readsTime(const TimeLocale& locale, std::string format) {
  return platform::readSTime<T>(true, locale, std::move(format));
}

}  // namespace Data::Calendshim::Format
