// Reading calendar and clock values by format strings. The first byte picks the value type, the
// second whether blanks around the input are read and whether the format comes from a table of
// common formats (then, as the second byte also says, the input may start with a long run of one
// digit) or from the fuzzer (then short, and the input short: the readings of a format multiply
// with its directives). The entry points agree: one value exactly when one whole reading
// of `readSTime` makes one. A value read is printed (`show`) and read back by a format matching
// that printed form.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.hpp"
#include "platform/Error.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Time/Format.hpp"

namespace {

using namespace platform;

constexpr const char* commonFormats[] = {
    "%F",          "%Y-%m-%d",   "%F %T",      "%F %T%Q",   "%F %T %z",  "%F %T %Z",     "%a %b %e %H:%M:%S %Y",
    "%d.%m.%Y",    "%D",         "%I:%M %p",   "%Y %j",     "%C/%y",     "%B %d, %Y",    "%A %F",
    "%T%Q",        "%R",         "%H%M",       "%Y%m%dT%H%M%S%z",        "%z",           "%Z",
};

// The format that reads the printed form of a value of each type.
template <class T>
constexpr const char* printedFormat = nullptr;
template <>
constexpr const char* printedFormat<Day> = "%Y-%m-%d";
template <>
constexpr const char* printedFormat<TimeOfDay> = "%H:%M:%S%Q";
template <>
constexpr const char* printedFormat<LocalTime> = "%Y-%m-%d %H:%M:%S%Q";
template <>
constexpr const char* printedFormat<ZonedTime> = "%Y-%m-%d %H:%M:%S%Q %Z";
template <>
constexpr const char* printedFormat<UTCTime> = "%Y-%m-%d %H:%M:%S%Q UTC";
template <>
constexpr const char* printedFormat<TimeZone> = "%Z";

template <class T>
void readings(bool acceptWS, const std::string& format, const std::string& input) {
  const TimeLocale& locale = defaultTimeLocale();
  std::vector<T> whole;
  for (const auto& [value, rest] : readSTime<T>(acceptWS, locale, format)(input)) {
    fuzz::check(rest.data() >= input.data() && rest.data() + rest.size() == input.data() + input.size(),
                "a rest that is not a suffix of the input", input);
    if (rest.empty()) whole.push_back(value);
  }
  const Maybe<T> only = parseTimeMultipleM<Maybe_, T>(acceptWS, locale, {{format, input}});
  fuzz::check(only.has_value() == (whole.size() == 1), "parseTimeMultipleM and readSTime disagree", input);
  try {
    const T value = parseTimeOrError<T>(acceptWS, locale, format, input);
    fuzz::check(only && *only == value, "parseTimeOrError and parseTimeMultipleM disagree", input);
  } catch (const ErrorCall&) {
    fuzz::check(!only, "parseTimeOrError fails where parseTimeMultipleM succeeds", input);
  }
  if (!only) return;
  const std::string printed = show(*only);
  const Maybe<T> back = parseTimeMultipleM<Maybe_, T>(false, locale, {{printedFormat<T>, printed}});
  fuzz::check(back.has_value(), "a printed value that does not read back", printed);
  fuzz::check(*back == *only, "a printed value that reads back as another value", printed);
}

using Reader = void (*)(bool, const std::string&, const std::string&);
constexpr Reader readers[] = {readings<Day>,      readings<TimeOfDay>, readings<LocalTime>,
                              readings<ZonedTime>, readings<UTCTime>,   readings<TimeZone>};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const Reader reader = readers[input.below(std::size(readers))];
  const std::size_t mode = input.below(8);
  const bool acceptWS = (mode & 1) != 0;
  if ((mode & 2) == 0) {
    const std::string format = commonFormats[input.below(std::size(commonFormats))];
    std::string text;
    if ((mode & 4) != 0) {
      // A long run of one digit in front: a year of up to 2048 digits.
      const char digit = static_cast<char>('0' + input.below(10));
      text.assign(64 * (1 + input.below(32)), digit);
    }
    text += input.rest();
    reader(acceptWS, format, text);
    return 0;
  }
  // A fuzzer-chosen format: the text up to the first NUL, then the input.
  const std::string_view rest = input.rest();
  const std::size_t end = rest.find('\0');
  if (end == std::string_view::npos || end > 8 || rest.size() - end - 1 > 64) return 0;
  reader(acceptWS, std::string(rest.substr(0, end)), std::string(rest.substr(end + 1)));
  return 0;
}
