#include "platform/Time/Format.hpp"

#include <algorithm>
#include <variant>

#include "platform/Integer.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Text/Unicode.hpp"
#include "platform/Text/Utf8.hpp"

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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitSpan(std::string_view s, std::size_t most) {
  std::size_t n = 0;
  while (n < s.size() && n < most && isDigit(s[n])) ++n;
  return n;
}

Int digitValue(std::string_view digits) {
  Int n = 0;
  for (const char c : digits) n = n * 10 + (c - '0');
  return n;
}

// The length of the prefix of `s` equal to `name` in any case, if `s` starts with it.
Maybe<std::size_t> caselessPrefix(std::string_view name, std::string_view s) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < name.size()) {
    if (j >= s.size()) return Nothing;
    const DecodedChar a = decodeUtf8(name.substr(i));
    const DecodedChar b = decodeUtf8(s.substr(j));
    if (toLower(a.value) != toLower(b.value)) return Nothing;
    i += a.length;
    j += b.length;
  }
  return j;
}

// The most input bytes a caseless match of `name` reads: one character of at most four bytes
// for each character (at least a byte) of the name.
std::size_t longestCaseless(std::string_view name) { return 4 * name.size(); }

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

constexpr std::size_t longestOffset = 6;
constexpr std::size_t unbounded = std::string_view::npos;

// The readers of format items. Each gives the readings of its item at the front of a text one
// at a time, in their order: `next(s, cursor, out)` starts with `cursor` 0, and each call that
// returns true puts the next reading (its value and the rest of s) in `out` and moves the cursor
// past it. `longest()` is the most bytes a reading takes (`unbounded` when there is no limit).
struct Reading {
  FieldValue value;
  std::string_view rest;
};

// Exactly `text`.
struct Literal {
  std::string text;
  bool next(std::string_view s, std::size_t& cursor, Reading& out) const {
    if (cursor++ > 0 || !s.starts_with(text)) return false;
    out = {Unit{}, s.substr(text.size())};
    return true;
  }
  std::size_t longest() const { return text.size(); }
};

// Any run of white space, none included.
struct Blank {
  bool next(std::string_view s, std::size_t& cursor, Reading& out) const {
    if (cursor++ > 0) return false;
    out = {Unit{}, s.substr(spanOf(readp::isSpace, s))};
    return true;
  }
  std::size_t longest() const { return unbounded; }
};

// Runs of 1 to `most` digits (most <= 18), shortest first, each as its number. The cursor is
// the length of the last run given, so each call checks one more digit.
struct Digits {
  std::size_t most;
  bool next(std::string_view s, std::size_t& cursor, Reading& out) const {
    const std::size_t k = cursor + 1;
    if (k > most || k > s.size() || !isDigit(s[k - 1])) return false;
    cursor = k;
    out = {digitValue(s.substr(0, k)), s.substr(k)};
    return true;
  }
  std::size_t longest() const { return most; }
};

// An optional "-" and every run of one or more digits after it, shortest first, kept as digits.
struct SignedRun {
  bool next(std::string_view s, std::size_t& cursor, Reading& out) const {
    const bool negative = s.starts_with('-');
    const std::string_view body = s.substr(negative ? 1 : 0);
    const std::size_t k = cursor + 1;
    if (k > body.size() || !isDigit(body[k - 1])) return false;
    cursor = k;
    out = {SignedDigits{negative, body.substr(0, k)}, body.substr(k)};
    return true;
  }
  std::size_t longest() const { return unbounded; }
};

// Each of `names` (non-empty ones) that starts the input in any case, as its index plus `base`.
struct Names {
  std::vector<std::string> names;
  Int base;
  bool next(std::string_view s, std::size_t& cursor, Reading& out) const {
    while (cursor < names.size()) {
      const std::size_t i = cursor++;
      if (names[i].empty()) continue;
      if (const Maybe<std::size_t> n = caselessPrefix(names[i], s)) {
        out = {base + Int(i), s.substr(*n)};
        return true;
      }
    }
    return false;
  }
  std::size_t longest() const {
    std::size_t most = 0;
    for (const std::string& name : names) most = std::max(most, longestCaseless(name));
    return most;
  }
};

// A zone offset (readOffset).
struct Offset {
  bool next(std::string_view s, std::size_t& cursor, Reading& out) const {
    if (cursor++ > 0) return false;
    Maybe<std::pair<TimeZone, std::size_t>> offset = readOffset(s);
    if (!offset) return false;
    out = {std::move(offset->first), s.substr(offset->second)};
    return true;
  }
  std::size_t longest() const { return longestOffset; }
};

// A known zone of the locale by name, in any case (each that matches, in the locale's order),
// then an offset.
struct ZoneName {
  std::vector<TimeZone> zones;
  bool next(std::string_view s, std::size_t& cursor, Reading& out) const {
    while (cursor < zones.size()) {
      const TimeZone& zone = zones[cursor++];
      if (zone.timeZoneName.empty()) continue;
      if (const Maybe<std::size_t> n = caselessPrefix(zone.timeZoneName, s)) {
        out = {zone, s.substr(*n)};
        return true;
      }
    }
    std::size_t offsetCursor = cursor - zones.size();
    const bool found = Offset{}.next(s, offsetCursor, out);
    cursor = zones.size() + offsetCursor;
    return found;
  }
  std::size_t longest() const {
    std::size_t most = longestOffset;
    for (const TimeZone& zone : zones) most = std::max(most, longestCaseless(zone.timeZoneName));
    return most;
  }
};

// Nothing, then "." and 1 to 12 digits, as picoseconds.
struct Fraction {
  bool next(std::string_view s, std::size_t& cursor, Reading& out) const {
    const std::size_t k = cursor++;
    if (k == 0) {
      out = {Unit{}, s};
      return true;
    }
    if (k > 12 || !s.starts_with('.') || k >= s.size() || !isDigit(s[k])) return false;
    Int n = digitValue(s.substr(1, k));
    for (std::size_t scale = k; scale < 12; ++scale) n *= 10;
    out = {n, s.substr(k + 1)};
    return true;
  }
  std::size_t longest() const { return 13; }
};

// The readings of 1 or 2 digits, then those of a space and 1 or 2 digits. Cursors 0-2 are the
// first choice's, the rest the second's.
struct SpacePadded {
  bool next(std::string_view s, std::size_t& cursor, Reading& out) const {
    constexpr Digits day{2};
    if (cursor <= day.most && day.next(s, cursor, out)) return true;
    if (cursor <= day.most) cursor = day.most + 1;
    if (!s.starts_with(' ')) return false;
    std::size_t second = cursor - (day.most + 1);
    const bool found = day.next(s.substr(1), second, out);
    cursor = day.most + 1 + second;
    return found;
  }
  std::size_t longest() const { return 3; }
};

using Reader = std::variant<Literal, Blank, Digits, SignedRun, Names, Offset, ZoneName, Fraction, SpacePadded>;

struct Item {
  Field field = Field::None;
  Reader reader;
};

bool nextReading(const Item& item, std::string_view s, std::size_t& cursor, Reading& out) {
  return std::visit([&](const auto& reader) { return reader.next(s, cursor, out); }, item.reader);
}

std::size_t longestReading(const Item& item) {
  return std::visit([](const auto& reader) { return reader.longest(); }, item.reader);
}

template <class Pick>
std::vector<std::string> namesOf(const std::vector<std::pair<std::string, std::string>>& pairs, Pick pick) {
  std::vector<std::string> names;
  for (const auto& pair : pairs) names.push_back(pick(pair));
  return names;
}

// The items of a format string, composites expanded; none when it has an unknown directive.
Maybe<std::vector<Item>> compileFormat(std::string_view format, const TimeLocale& locale) {
  std::vector<Item> items;
  // Built in place: GCC 12 takes a moved variant holding containers for uninitialised.
  const auto add = [&]<class R>(Field field, R reader) {
    Item& item = items.emplace_back();
    item.field = field;
    item.reader.template emplace<R>(std::move(reader));
  };
  const auto literal = [&](std::string text) { add(Field::None, Literal{std::move(text)}); };
  const auto number = [&](Field field, std::size_t most) { add(field, Digits{most}); };
  const auto full = [](const auto& pair) { return pair.first; };
  const auto abbreviated = [](const auto& pair) { return pair.second; };
  std::size_t i = 0;
  while (i < format.size()) {
    const DecodedChar c = decodeUtf8(format.substr(i));
    if (c.value != U'%') {
      if (readp::isSpace(c.value)) {
        add(Field::None, Blank{});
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
      case 'Y': add(Field::Year, SignedRun{}); break;
      case 'C': add(Field::Century, SignedRun{}); break;
      case 'y': number(Field::YearOfCentury, 2); break;
      case 'm': number(Field::Month, 2); break;
      case 'd': number(Field::DayOfMonth, 2); break;
      case 'e': add(Field::DayOfMonth, SpacePadded{}); break;
      case 'j': number(Field::DayOfYear, 3); break;
      case 'B': add(Field::Month, Names{namesOf(locale.months, full), 1}); break;
      case 'b':
      case 'h': add(Field::Month, Names{namesOf(locale.months, abbreviated), 1}); break;
      case 'A': add(Field::WeekDay, Names{namesOf(locale.wDays, full), 0}); break;
      case 'a': add(Field::WeekDay, Names{namesOf(locale.wDays, abbreviated), 0}); break;
      case 'H': number(Field::Hour24, 2); break;
      case 'I': number(Field::Hour12, 2); break;
      case 'p': add(Field::Pm, Names{{locale.amPm.first, locale.amPm.second}, 0}); break;
      case 'M': number(Field::Minute, 2); break;
      case 'S': number(Field::Second, 2); break;
      case 'Q': add(Field::Picoseconds, Fraction{}); break;
      case 'z': add(Field::Zone, Offset{}); break;
      case 'Z': add(Field::Zone, ZoneName{locale.knownTimeZones}); break;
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
        add(Field::Year, SignedRun{});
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

void setField(TimeFields& fields, Field field, const FieldValue& value) {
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
    case Field::Zone: fields.zone = std::get<TimeZone>(value); break;
  }
}

std::string_view skipSpaces(std::string_view s) { return s.substr(spanOf(readp::isSpace, s)); }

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

namespace {

TimeFields fieldsOf(const std::vector<Item>& items, const std::vector<Reading>& chosen) {
  TimeFields fields;
  for (std::size_t i = 0; i < items.size(); ++i) setField(fields, items[i].field, chosen[i].value);
  return fields;
}

// Every reading of `items` from `start`, depth first with one cursor per item, so that the
// readings come in the order of the alternatives (as ReadP gives them) and only the path being
// read is held: memory grows with the format, not with the number of readings. Each complete
// reading goes to `visit(fields, rest)`, which returns false to end the walk; a partial reading
// is dropped at once when `canFinish(next item, rest)` is false.
template <class CanFinish, class Visit>
void walkReadings(const std::vector<Item>& items, std::string_view start, const CanFinish& canFinish,
                  const Visit& visit) {
  const std::size_t count = items.size();
  if (count == 0) {
    visit(TimeFields{}, start);
    return;
  }
  std::vector<std::string_view> at(count);
  std::vector<std::size_t> cursor(count, 0);
  std::vector<Reading> chosen(count);
  at[0] = start;
  std::size_t i = 0;
  while (true) {
    if (!nextReading(items[i], at[i], cursor[i], chosen[i])) {
      if (i == 0) return;
      --i;
      continue;
    }
    const std::string_view rest = chosen[i].rest;
    if (!canFinish(i + 1, rest)) continue;
    if (i + 1 < count) {
      ++i;
      at[i] = rest;
      cursor[i] = 0;
      continue;
    }
    if (!visit(fieldsOf(items, chosen), rest)) return;
  }
}

// The length of `s` without the white space at its end.
std::size_t contentLength(std::string_view s) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < s.size();) {
    const DecodedChar c = decodeUtf8(s.substr(i));
    i += c.length;
    if (!readp::isSpace(c.value)) end = i;
  }
  return end;
}

// The readings that consume the whole input (with `acceptWS`, up to white space). A partial
// reading is dropped as soon as the items after it cannot read as far as the input's last
// character that is not white space: a year of a million digits followed by "%m%d" is read to at
// most four digits before the end, not to each of its lengths.
void walkWholeReadings(bool acceptWS, const std::vector<Item>& items, std::string_view input,
                       const std::function<bool(const TimeFields&)>& visit) {
  // longest[i]: the most bytes items i, i + 1, … read together.
  std::vector<std::size_t> longest(items.size() + 1, 0);
  for (std::size_t i = items.size(); i-- > 0;) {
    const std::size_t own = longestReading(items[i]);
    longest[i] = own == unbounded || longest[i + 1] == unbounded ? unbounded : own + longest[i + 1];
  }
  const std::size_t content = acceptWS ? contentLength(input) : input.size();
  const auto canFinish = [&](std::size_t next, std::string_view rest) {
    const auto offset = static_cast<std::size_t>(rest.data() - input.data());
    return content <= offset || content - offset <= longest[next];
  };
  walkReadings(items, acceptWS ? skipSpaces(input) : input, canFinish,
               [&](const TimeFields& fields, std::string_view rest) {
                 return !(acceptWS ? skipSpaces(rest) : rest).empty() || visit(fields);
               });
}

}  // namespace

Parses<TimeFields> readTimeFields(bool acceptWS, const TimeLocale& locale, std::string_view format,
                                  std::string_view input) {
  Parses<TimeFields> readings;
  detail::forEachTimeReading(acceptWS, locale, format, input, [&readings](const TimeFields& fields, std::string_view rest) {
    readings.emplace_back(fields, rest);
    return true;
  });
  return readings;
}

namespace detail {

void forEachTimeReading(bool acceptWS, const TimeLocale& locale, std::string_view format, std::string_view input,
                        const std::function<bool(const TimeFields&, std::string_view)>& visit) {
  const Maybe<std::vector<Item>> items = compileFormat(format, locale);
  if (!items) return;
  walkReadings(*items, acceptWS ? skipSpaces(input) : input, [](std::size_t, std::string_view) { return true; },
               [&](const TimeFields& fields, std::string_view rest) {
                 return visit(fields, acceptWS ? skipSpaces(rest) : rest);
               });
}

void forEachWholeReading(bool acceptWS, const TimeLocale& locale,
                         const std::vector<std::pair<std::string, std::string>>& pairs,
                         const std::function<bool(const TimeFields&)>& visit) {
  std::vector<std::vector<Item>> formats;
  for (const auto& [format, input] : pairs) {
    Maybe<std::vector<Item>> items = compileFormat(format, locale);
    if (!items) return;
    formats.push_back(std::move(*items));
  }
  if (pairs.size() == 1) {
    walkWholeReadings(acceptWS, formats[0], pairs[0].second, visit);
    return;
  }
  // Each reading of one pair meets each reading of the next, the later pair's fields over the
  // earlier one's.
  std::vector<TimeFields> combined{TimeFields{}};
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    std::vector<TimeFields> whole;
    walkWholeReadings(acceptWS, formats[p], pairs[p].second, [&whole](const TimeFields& fields) {
      whole.push_back(fields);
      return true;
    });
    std::vector<TimeFields> next;
    for (const TimeFields& earlier : combined) {
      for (const TimeFields& later : whole) next.push_back(overlay(earlier, later));
    }
    combined = std::move(next);
  }
  for (const TimeFields& fields : combined) {
    if (!visit(fields)) return;
  }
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

// The checks that need no year come first: a year of many digits is converted only for a month
// and day that some year has.
Maybe<Day> ParseTime<Day>::buildTime(const TimeFields& fields) {
  if (fields.month || fields.dayOfMonth) {
    const MonthOfYear month = fields.month.value_or(1);
    const DayOfMonth day = fields.dayOfMonth.value_or(1);
    if (!monthAndDayToDayOfYearValid(true, month, day)) return Nothing;
    const Year year = yearOf(fields);
    const Maybe<DayOfYear> dayOfYear = monthAndDayToDayOfYearValid(isLeapYear(year), month, day);
    if (!dayOfYear) return Nothing;
    return fromOrdinalDateValid(year, *dayOfYear);
  }
  const DayOfYear dayOfYear = fields.dayOfYear.value_or(1);
  if (dayOfYear < 1 || dayOfYear > 366) return Nothing;
  return fromOrdinalDateValid(yearOf(fields), dayOfYear);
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
  Maybe<TimeOfDay> time = ParseTime<TimeOfDay>::buildTime(fields);
  if (!time) return Nothing;
  Maybe<Day> day = ParseTime<Day>::buildTime(fields);
  if (!day) return Nothing;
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
