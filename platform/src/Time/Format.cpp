#include "platform/Time/Format.hpp"

#include <variant>

#include "platform/Integer.hpp"
#include "platform/Show.hpp"
#include "platform/Unicode.hpp"
#include "platform/detail/Utf8.hpp"

namespace platform {

CompactInteger SignedDigits::value() const {
  // Up to 18 digits fit an Int; longer runs go through GMP's conversion, which is subquadratic.
  CompactInteger magnitude;
  if (digits.size() <= 18) {
    Int n = 0;
    for (const char c : digits) n = n * 10 + (c - '0');
    magnitude = n;
  } else {
    magnitude = CompactInteger(Integer(std::string(digits), 10));
  }
  return negative ? -magnitude : magnitude;
}

namespace {

// Which field a directive writes.
enum class Field {
  None,
  Year,
  Century,
  YearOfCentury,
  Month,
  DayOfMonth,
  DayOfYear,
  WeekDay,
  Hour24,
  Hour12,
  Pm,
  Minute,
  Second,
  Picoseconds,
  Zone,
};

using FieldValue = std::variant<Unit, Int, SignedDigits, TimeZone>;

struct Item {
  Field field;
  ReadP<FieldValue> parser;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitSpan(std::string_view s, std::size_t most) {
  std::size_t n = 0;
  while (n < s.size() && n < most && isDigit(s[n])) ++n;
  return n;
}

// Runs of `fewest` to `most` digits (most <= 18), each as its number.
ReadP<FieldValue> digitsBetween(std::size_t fewest, std::size_t most) {
  return ReadP<FieldValue>([fewest, most](std::string_view s) {
    Parses<FieldValue> out;
    Int n = 0;
    const std::size_t span = digitSpan(s, most);
    for (std::size_t k = 1; k <= span; ++k) {
      n = n * 10 + (s[k - 1] - '0');
      if (k >= fewest) out.emplace_back(n, s.substr(k));
    }
    return out;
  });
}

// An optional "-" and every run of one or more digits after it, kept as digits.
ReadP<FieldValue> signedDigitRun() {
  return ReadP<FieldValue>([](std::string_view s) {
    const bool negative = !s.empty() && s[0] == '-';
    const std::string_view body = s.substr(negative ? 1 : 0);
    const std::size_t span = digitSpan(body, body.size());
    Parses<FieldValue> out;
    out.reserve(span);
    for (std::size_t k = 1; k <= span; ++k) out.emplace_back(SignedDigits{negative, body.substr(0, k)}, body.substr(k));
    return out;
  });
}

// The length of the prefix of `s` equal to `name` in any case, if `s` starts with it.
Maybe<std::size_t> caselessPrefix(std::string_view name, std::string_view s) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < name.size()) {
    if (j >= s.size()) return Nothing;
    const detail::DecodedChar a = detail::decodeUtf8(name.substr(i));
    const detail::DecodedChar b = detail::decodeUtf8(s.substr(j));
    if (toLower(a.value) != toLower(b.value)) return Nothing;
    i += a.length;
    j += b.length;
  }
  return j;
}

// Each of `names` (non-empty ones) that starts the input, as its index plus `base`.
ReadP<FieldValue> oneOfNames(std::vector<std::string> names, Int base) {
  return ReadP<FieldValue>([names = std::move(names), base](std::string_view s) {
    Parses<FieldValue> out;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i].empty()) continue;
      if (const Maybe<std::size_t> n = caselessPrefix(names[i], s)) out.emplace_back(base + Int(i), s.substr(*n));
    }
    return out;
  });
}

template <class Pick>
std::vector<std::string> namesOf(const std::vector<std::pair<std::string, std::string>>& pairs, Pick pick) {
  std::vector<std::string> names;
  for (const auto& pair : pairs) names.push_back(pick(pair));
  return names;
}

// "+" or "-", two digits of hours, an optional ":", two digits of minutes below 60.
Maybe<std::pair<TimeZone, std::size_t>> readOffset(std::string_view s) {
  if (s.size() < 5 || (s[0] != '+' && s[0] != '-') || digitSpan(s.substr(1), 2) != 2) return Nothing;
  const std::size_t minutesAt = s[3] == ':' ? 4 : 3;
  if (digitSpan(s.substr(minutesAt), 2) != 2) return Nothing;
  const Int hours = (s[1] - '0') * 10 + (s[2] - '0');
  const Int minutes = (s[minutesAt] - '0') * 10 + (s[minutesAt + 1] - '0');
  if (minutes >= 60) return Nothing;
  const Int offset = hours * 60 + minutes;
  return std::pair{TimeZone{s[0] == '-' ? -offset : offset, false, {}}, minutesAt + 2};
}

ReadP<FieldValue> zoneOffset() {
  return ReadP<FieldValue>([](std::string_view s) {
    Parses<FieldValue> out;
    if (auto offset = readOffset(s)) out.emplace_back(std::move(offset->first), s.substr(offset->second));
    return out;
  });
}

// A known zone of the locale by name, in any case, or an offset.
ReadP<FieldValue> zoneNameOrOffset(std::vector<TimeZone> zones) {
  const ReadP<FieldValue> byName([zones = std::move(zones)](std::string_view s) {
    Parses<FieldValue> out;
    for (const TimeZone& zone : zones) {
      if (zone.timeZoneName.empty()) continue;
      if (const Maybe<std::size_t> n = caselessPrefix(zone.timeZoneName, s)) out.emplace_back(zone, s.substr(*n));
    }
    return out;
  });
  return alt(byName, zoneOffset());
}

// Nothing, or "." and 1 to 12 digits, as picoseconds.
ReadP<FieldValue> secondFraction() {
  return ReadP<FieldValue>([](std::string_view s) {
    Parses<FieldValue> out;
    out.emplace_back(Unit{}, s);
    if (s.empty() || s[0] != '.') return out;
    const std::size_t span = digitSpan(s.substr(1), 12);
    Int n = 0;
    Int scale = picosecondsPerSecond;
    for (std::size_t k = 1; k <= span; ++k) {
      scale /= 10;
      n += (s[k] - '0') * scale;
      out.emplace_back(n, s.substr(k + 1));
    }
    return out;
  });
}

ReadP<FieldValue> ignored(ReadP<std::string_view> p) {
  return p.map([](std::string_view) { return FieldValue(Unit{}); });
}

// An optional space, then 1 or 2 digits.
ReadP<FieldValue> spacePaddedDay() {
  return alt(digitsBetween(1, 2), readp::char_(U' ').then(digitsBetween(1, 2)));
}

// The items of a format string, composites expanded; none when it has an unknown directive.
Maybe<std::vector<Item>> compileFormat(std::string_view format, const TimeLocale& locale) {
  std::vector<Item> items;
  const auto literal = [&](std::string text) { items.push_back({Field::None, ignored(readp::string(std::move(text)))}); };
  const auto number = [&](Field field, std::size_t most) { items.push_back({field, digitsBetween(1, most)}); };
  const auto full = [](const auto& pair) { return pair.first; };
  const auto abbreviated = [](const auto& pair) { return pair.second; };
  std::size_t i = 0;
  while (i < format.size()) {
    const detail::DecodedChar c = detail::decodeUtf8(format.substr(i));
    if (c.value != U'%') {
      if (readp::isSpace(c.value)) {
        items.push_back({Field::None, ignored(readp::munch(readp::isSpace))});
      } else {
        literal(std::string(format.substr(i, c.length)));
      }
      i += c.length;
      continue;
    }
    if (i + 1 >= format.size()) return Nothing;
    const char directive = format[i + 1];
    i += 2;
    switch (directive) {
      case '%': literal("%"); break;
      case 'Y': items.push_back({Field::Year, signedDigitRun()}); break;
      case 'C': items.push_back({Field::Century, signedDigitRun()}); break;
      case 'y': number(Field::YearOfCentury, 2); break;
      case 'm': number(Field::Month, 2); break;
      case 'd': number(Field::DayOfMonth, 2); break;
      case 'e': items.push_back({Field::DayOfMonth, spacePaddedDay()}); break;
      case 'j': number(Field::DayOfYear, 3); break;
      case 'B': items.push_back({Field::Month, oneOfNames(namesOf(locale.months, full), 1)}); break;
      case 'b':
      case 'h': items.push_back({Field::Month, oneOfNames(namesOf(locale.months, abbreviated), 1)}); break;
      case 'A': items.push_back({Field::WeekDay, oneOfNames(namesOf(locale.wDays, full), 0)}); break;
      case 'a': items.push_back({Field::WeekDay, oneOfNames(namesOf(locale.wDays, abbreviated), 0)}); break;
      case 'H': number(Field::Hour24, 2); break;
      case 'I': number(Field::Hour12, 2); break;
      case 'p': items.push_back({Field::Pm, oneOfNames({locale.amPm.first, locale.amPm.second}, 0)}); break;
      case 'M': number(Field::Minute, 2); break;
      case 'S': number(Field::Second, 2); break;
      case 'Q': items.push_back({Field::Picoseconds, secondFraction()}); break;
      case 'z': items.push_back({Field::Zone, zoneOffset()}); break;
      case 'Z': items.push_back({Field::Zone, zoneNameOrOffset(locale.knownTimeZones)}); break;
      case 'T':
        number(Field::Hour24, 2);
        literal(":");
        number(Field::Minute, 2);
        literal(":");
        number(Field::Second, 2);
        break;
      case 'R':
        number(Field::Hour24, 2);
        literal(":");
        number(Field::Minute, 2);
        break;
      case 'D':
        number(Field::Month, 2);
        literal("/");
        number(Field::DayOfMonth, 2);
        literal("/");
        number(Field::YearOfCentury, 2);
        break;
      case 'F':
        items.push_back({Field::Year, signedDigitRun()});
        literal("-");
        number(Field::Month, 2);
        literal("-");
        number(Field::DayOfMonth, 2);
        break;
      default: return Nothing;
    }
  }
  return items;
}

void setField(TimeFields& fields, Field field, FieldValue&& value) {
  switch (field) {
    case Field::None: break;
    case Field::Year: fields.year = std::get<SignedDigits>(value); break;
    case Field::Century: fields.century = std::get<SignedDigits>(value); break;
    case Field::YearOfCentury: fields.yearOfCentury = std::get<Int>(value); break;
    case Field::Month: fields.month = std::get<Int>(value); break;
    case Field::DayOfMonth: fields.dayOfMonth = std::get<Int>(value); break;
    case Field::DayOfYear: fields.dayOfYear = std::get<Int>(value); break;
    case Field::WeekDay: fields.weekDay = std::get<Int>(value); break;
    case Field::Hour24: fields.hour24 = std::get<Int>(value); break;
    case Field::Hour12: fields.hour12 = std::get<Int>(value); break;
    case Field::Pm: fields.pm = std::get<Int>(value) == 1; break;
    case Field::Minute: fields.minute = std::get<Int>(value); break;
    case Field::Second: fields.second = std::get<Int>(value); break;
    case Field::Picoseconds:
      // An empty %Q reads no fraction.
      if (const Int* n = std::get_if<Int>(&value)) fields.picoseconds = *n;
      break;
    case Field::Zone: fields.zone = std::move(std::get<TimeZone>(value)); break;
  }
}

std::string_view skipSpaces(std::string_view s) { return s.substr(detail::spanOf(readp::isSpace, s)); }

// `later`'s fields over `earlier`'s.
TimeFields overlay(TimeFields earlier, const TimeFields& later) {
  const auto over = [](auto& field, const auto& newer) {
    if (newer) field = newer;
  };
  over(earlier.year, later.year);
  over(earlier.century, later.century);
  over(earlier.yearOfCentury, later.yearOfCentury);
  over(earlier.month, later.month);
  over(earlier.dayOfMonth, later.dayOfMonth);
  over(earlier.dayOfYear, later.dayOfYear);
  over(earlier.weekDay, later.weekDay);
  over(earlier.hour24, later.hour24);
  over(earlier.hour12, later.hour12);
  over(earlier.pm, later.pm);
  over(earlier.minute, later.minute);
  over(earlier.second, later.second);
  over(earlier.picoseconds, later.picoseconds);
  over(earlier.zone, later.zone);
  return earlier;
}

Year yearOf(const TimeFields& fields) {
  if (fields.year) return fields.year->value();
  if (!fields.century && !fields.yearOfCentury) return 1970;
  const Int ofCentury = fields.yearOfCentury.value_or(0);
  const CompactInteger century = fields.century ? fields.century->value() : CompactInteger(ofCentury >= 69 ? 19 : 20);
  return century * 100 + ofCentury;
}

}  // namespace

Parses<TimeFields> readTimeFields(bool acceptWS, const TimeLocale& locale, std::string_view format,
                                  std::string_view input) {
  const Maybe<std::vector<Item>> items = compileFormat(format, locale);
  if (!items) return {};
  // The readings so far, advanced one item at a time: breadth first keeps ReadP's order of
  // readings (each reading's continuations in the order its item gives them) without a stack
  // frame per item.
  Parses<TimeFields> readings{{TimeFields{}, acceptWS ? skipSpaces(input) : input}};
  for (const Item& item : *items) {
    Parses<TimeFields> next;
    for (const auto& [fields, rest] : readings) {
      for (auto& [value, after] : item.parser(rest)) {
        TimeFields advanced = fields;
        setField(advanced, item.field, std::move(value));
        next.emplace_back(std::move(advanced), after);
      }
    }
    readings = std::move(next);
  }
  if (acceptWS) {
    for (auto& reading : readings) reading.second = skipSpaces(reading.second);
  }
  return readings;
}

namespace detail {

std::vector<TimeFields> readTimeFieldPairs(bool acceptWS, const TimeLocale& locale,
                                           const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::vector<TimeFields> combined{TimeFields{}};
  for (const auto& [format, input] : pairs) {
    std::vector<TimeFields> whole;
    for (auto& [fields, rest] : readTimeFields(acceptWS, locale, format, input)) {
      if (rest.empty()) whole.push_back(std::move(fields));
    }
    std::vector<TimeFields> next;
    for (const TimeFields& earlier : combined) {
      for (const TimeFields& later : whole) next.push_back(overlay(earlier, later));
    }
    combined = std::move(next);
  }
  return combined;
}

std::string timeParseMessage(std::string_view operation, bool none,
                             const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out(operation);
  out += none ? ": no parse of " : ": multiple parses of ";
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (i > 0) out += ", ";
    out += '"';
    showLitString(pairs[i].second, out);
    out += '"';
  }
  return out;
}

}  // namespace detail

Maybe<Day> ParseTime<Day>::buildTime(const TimeFields& fields) {
  const Year year = yearOf(fields);
  if (fields.month || fields.dayOfMonth) {
    const Maybe<DayOfYear> dayOfYear =
        monthAndDayToDayOfYearValid(isLeapYear(year), fields.month.value_or(1), fields.dayOfMonth.value_or(1));
    if (!dayOfYear) return Nothing;
    return fromOrdinalDateValid(year, *dayOfYear);
  }
  return fromOrdinalDateValid(year, fields.dayOfYear.value_or(1));
}

Maybe<TimeOfDay> ParseTime<TimeOfDay>::buildTime(const TimeFields& fields) {
  Int hour = 0;
  if (fields.hour24) {
    hour = *fields.hour24;
    if (hour > 23) return Nothing;
  } else if (fields.hour12) {
    hour = *fields.hour12;
    if (hour < 1 || hour > 12) return Nothing;
    if (fields.pm) hour = hour % 12 + (*fields.pm ? 12 : 0);
  }
  const Int minute = fields.minute.value_or(0);
  const Int second = fields.second.value_or(0);
  if (minute > 59 || second > 60) return Nothing;
  return TimeOfDay{hour, minute, Pico{CompactInteger(second * picosecondsPerSecond + fields.picoseconds.value_or(0))}};
}

Maybe<LocalTime> ParseTime<LocalTime>::buildTime(const TimeFields& fields) {
  Maybe<Day> day = ParseTime<Day>::buildTime(fields);
  Maybe<TimeOfDay> time = ParseTime<TimeOfDay>::buildTime(fields);
  if (!day || !time) return Nothing;
  return LocalTime{std::move(*day), std::move(*time)};
}

Maybe<TimeZone> ParseTime<TimeZone>::buildTime(const TimeFields& fields) {
  return fields.zone ? *fields.zone : utcTimeZone();
}

Maybe<UTCTime> ParseTime<UTCTime>::buildTime(const TimeFields& fields) {
  const Maybe<LocalTime> local = ParseTime<LocalTime>::buildTime(fields);
  if (!local) return Nothing;
  return localTimeToUTC(fields.zone ? *fields.zone : utcTimeZone(), *local);
}

Maybe<ZonedTime> ParseTime<ZonedTime>::buildTime(const TimeFields& fields) {
  Maybe<LocalTime> local = ParseTime<LocalTime>::buildTime(fields);
  if (!local) return Nothing;
  return ZonedTime{std::move(*local), fields.zone ? *fields.zone : utcTimeZone()};
}

}  // namespace platform
