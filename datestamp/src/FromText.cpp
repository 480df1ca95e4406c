#include "Data/Datestamp/FromText.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "Data/Digitfold.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Text/TextBuilder.hpp"

namespace Data::Datestamp::FromText {

using platform::Day;
using platform::Int;
using platform::Left;
using platform::LocalTime;
using platform::Pico;
using platform::Right;
using platform::TimeOfDay;
using platform::TimeZone;
using platform::Year;

namespace {

constexpr Int picosecondsPerSecond = platform::picosecondsPerSecond;
// The longest digit run folded in a machine word.
constexpr std::size_t wordDigits = 18;
constexpr std::size_t maxFractionDigits = 12;
// The picoseconds of one unit in the last place of a fraction of n digits, by n.
constexpr std::array<Int, maxFractionDigits + 1> fractionScale{
    1'000'000'000'000, 100'000'000'000, 10'000'000'000, 1'000'000'000, 100'000'000, 10'000'000, 1'000'000,
    100'000, 10'000, 1'000, 100, 10, 1};

std::string unexpected(std::string_view shown, std::string_view expecting) {
  std::string message = "Unexpected '";
  message.append(shown).append("', expecting ").append(expecting);
  return message;
}

std::string unexpectedEnd(std::string_view expecting) {
  return std::string("Unexpected end-of-input, expecting ").append(expecting);
}

// The character starting at `pos`, decoded from UTF-8 by its lead byte. A sequence that is
// truncated or malformed shows as U+FFFD; nothing past the text is read.
std::string decodedCharacterAt(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const int length = std::countl_one(lead);
  if (length == 0) return std::string(1, static_cast<char>(lead));
  char32_t code = 0xFFFD;
  if (length >= 2 && length <= 4 && pos + static_cast<std::size_t>(length) <= text.size()) {
    char32_t assembled = lead & (0x7Fu >> length);
    bool wellFormed = true;
    for (int i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
      wellFormed = wellFormed && (next & 0xC0u) == 0x80u;
      assembled = (assembled << 6) | (next & 0x3Fu);
    }
    if (wellFormed) code = assembled;
  }
  return platform::TextBuilder().appendChar(code).toText();
}

bool isDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

// The value of the two bytes at `p` when both are ASCII digits, else -1.
Int twoDigitsAt(const char* p) {
  const unsigned tens = static_cast<unsigned char>(p[0]) - unsigned{'0'};
  const unsigned ones = static_cast<unsigned char>(p[1]) - unsigned{'0'};
  return tens < 10 && ones < 10 ? static_cast<Int>(tens * 10 + ones) : -1;
}

struct Clock {
  Int hour = 0;
  Int minute = 0;
  Int picoseconds = 0;  // below 100 × 10^12, so it fits a word
};

std::string shownTimeOfDay(const Clock& clock) {
  std::string message = "Invalid time of day:(";
  message.append(std::to_string(clock.hour)).append(",").append(std::to_string(clock.minute)).append(",");
  message.append(platform::show(Pico{clock.picoseconds})).append(")");
  return message;
}

// The fields of a timestamp read on machine words: the local date and time and the zone offset.
struct WordTimestamp {
  Int modifiedJulianDay = 0;
  Int hour = 0;
  Int minute = 0;
  Int picoseconds = 0;  // the seconds of the minute
  Int offsetMinutes = 0;
};

// A cursor over the input with the first error met. Each reader returns false after recording
// its error.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  std::string error;

  bool atEnd() const { return pos_ == text_.size(); }
  std::size_t position() const { return pos_; }
  unsigned char peek() const { return static_cast<unsigned char>(text_[pos_]); }

  // The failure paths build their messages out of line, so that the readers below stay small
  // enough to inline.
  [[gnu::noinline]] bool fail(std::string message) {
    error = std::move(message);
    return false;
  }
  [[gnu::noinline]] bool failNonAscii() { return fail(std::string(detail::nonAsciiCharacter)); }
  [[gnu::noinline]] bool failUnexpected(char c, std::string_view expecting) {
    return fail(unexpected(std::string_view(&c, 1), expecting));
  }
  [[gnu::noinline]] bool failAtEnd(std::string_view expecting) { return fail(unexpectedEnd(expecting)); }

  // One ASCII character; the end of input expects `expecting`.
  bool next(char& c, std::string_view expecting) {
    if (atEnd()) return failAtEnd(expecting);
    const unsigned char byte = peek();
    if (byte >= 0x80) return failNonAscii();
    ++pos_;
    c = static_cast<char>(byte);
    return true;
  }

  bool expect(char wanted, std::string_view expecting) {
    char c = 0;
    if (!next(c, expecting)) return false;
    return c == wanted || failUnexpected(c, expecting);
  }

  bool digit(Int& value) {
    char c = 0;
    if (!next(c, "a digit")) return false;
    if (!isDigit(static_cast<unsigned char>(c))) return failUnexpected(c, "a digit");
    value = c - '0';
    return true;
  }

  bool twoDigits(Int& value) {
    Int tens = 0, ones = 0;
    if (!digit(tens) || !digit(ones)) return false;
    value = tens * 10 + ones;
    return true;
  }

  // Sign and at least four digits; stops at the byte after the digits.
  bool year(Year& year) {
    char first = 0;
    if (!next(first, "-, +, or a digit")) return false;
    const bool negative = first == '-';
    if (first != '-' && first != '+') {
      if (!isDigit(static_cast<unsigned char>(first))) return failUnexpected(first, "-, +, or a digit");
      --pos_;
    }
    const std::size_t start = pos_;
    for (; !atEnd(); ++pos_) {
      if (peek() >= 0x80) return failNonAscii();
      if (!isDigit(peek())) break;
    }
    const std::size_t count = pos_ - start;
    if (count < 4) return fail("expected year with at least 4 digits");
    if (count <= wordDigits) {
      Int value = 0;
      for (std::size_t i = start; i < pos_; ++i) value = value * 10 + (text_[i] - '0');
      year = negative ? -value : value;
    } else {
      year = Year(Data::Digitfold::textToInteger(text_, static_cast<Int>(start), static_cast<Int>(count)));
      if (negative) year = -year;
    }
    return true;
  }

  bool dashAfterYear() { return expect('-', "a dash after a year part"); }

  // Year, month and day, tested at once after the last day digit.
  bool date(Day& day) {
    Year y;
    Int month = 0, dayOfMonth = 0;
    if (Int fourDigitYear = 0; fixedDate(fourDigitYear, month, dayOfMonth)) {
      y = fourDigitYear;
    } else if (!year(y) || !dashAfterYear() || !twoDigits(month) || !expect('-', "a dash, -") || !twoDigits(dayOfMonth)) {
      return false;
    }
    if (auto dayOfYear = platform::monthAndDayToDayOfYearValid(platform::isLeapYear(y), month, dayOfMonth)) {
      if (auto valid = platform::fromOrdinalDateValid(y, *dayOfYear)) {
        day = std::move(*valid);
        return true;
      }
    }
    return fail("invalid day:(" + platform::show(y) + "," + std::to_string(month) + "," + std::to_string(dayOfMonth) + ")");
  }

  bool separator() {
    char c = 0;
    if (!next(c, "a day separator, T or space")) return false;
    return c == 'T' || c == ' ' || failUnexpected(c, "a day separator, T or space");
  }

  // hh:mm[:ss[.f…]]. Stops at the end of input or at an ASCII byte that does not continue the
  // time; a byte of 0x80 or more where the time could go on is an error.
  bool clock(Clock& clock) {
    if (Int seconds = 0; fixedClock(clock.hour, clock.minute, seconds)) {
      clock.picoseconds = seconds * picosecondsPerSecond;
    } else {
      if (!twoDigits(clock.hour) || !expect(':', "a colon, :") || !twoDigits(clock.minute)) return false;
      if (!continues(':')) return error.empty();
      if (!twoDigits(seconds)) return false;
      clock.picoseconds = seconds * picosecondsPerSecond;
    }
    if (!continues('.')) return error.empty();
    const std::size_t start = pos_;
    skipDigits();
    if (!atEnd() && peek() >= 0x80) return failNonAscii();
    const std::size_t count = pos_ - start;
    if (count == 0) return fail("Expecting at least one decimal after a dot");
    if (count > maxFractionDigits) return fail("Unexpectedly over twelve decimals");
    clock.picoseconds += fractionPicoseconds(start);
    return true;
  }

  bool inRange(const Clock& clock) {
    if (clock.hour < 24 && clock.minute < 60 && clock.picoseconds < 61 * picosecondsPerSecond) return true;
    return fail(shownTimeOfDay(clock));
  }

  // The end check that reads the next character as ASCII.
  bool endAscii() {
    if (atEnd()) return true;
    char c = 0;
    return next(c, "end-of-input") && failUnexpected(c, "end-of-input");
  }

  // The end check that shows the next character decoded from UTF-8.
  bool endDecoded() {
    return atEnd() || fail(unexpected(decodedCharacterAt(text_, pos_), "end-of-input"));
  }

  // The common layouts, read in place: "yyyy-mm-dd" (a four-digit year), "hh:mm:ss", and "hh:mm"
  // ending the text (a zone offset after its sign). Each reads what the general readers would
  // read from the same text, and consumes nothing when the text does not have that layout at the
  // cursor, so that the general readers take it, with their errors.
  bool fixedDate(Int& year, Int& month, Int& dayOfMonth) {
    if (text_.size() - pos_ < 10) return false;
    const char* p = text_.data() + pos_;
    const Int century = twoDigitsAt(p), yearOfCentury = twoDigitsAt(p + 2);
    month = twoDigitsAt(p + 5);
    dayOfMonth = twoDigitsAt(p + 8);
    if (century < 0 || yearOfCentury < 0 || month < 0 || dayOfMonth < 0 || p[4] != '-' || p[7] != '-') return false;
    year = century * 100 + yearOfCentury;
    pos_ += 10;
    return true;
  }
  bool fixedClock(Int& hour, Int& minute, Int& seconds) {
    if (text_.size() - pos_ < 8) return false;
    const char* p = text_.data() + pos_;
    hour = twoDigitsAt(p);
    minute = twoDigitsAt(p + 3);
    seconds = twoDigitsAt(p + 6);
    if (hour < 0 || minute < 0 || seconds < 0 || p[2] != ':' || p[5] != ':') return false;
    pos_ += 8;
    return true;
  }
  bool fixedOffset(Int& hours, Int& minutes) {
    if (text_.size() - pos_ != 5) return false;
    const char* p = text_.data() + pos_;
    hours = twoDigitsAt(p);
    minutes = twoDigitsAt(p + 3);
    if (hours < 0 || minutes < 0 || p[2] != ':') return false;
    pos_ += 5;
    return true;
  }

  // A whole timestamp of the common layout, read on machine words: "yyyy-mm-dd", "T" or a
  // space, "hh:mm:ss", an optional fraction of one to twelve digits, and "Z" or "±hh:mm" ending
  // the text, every field in range. It accepts only what the general readers accept and yields
  // what they yield; on any other text it consumes nothing, and they take it, with their errors.
  bool fixedTimestamp(WordTimestamp& t) {
    const std::size_t start = pos_;
    if (fixedTimestampFields(t)) return true;
    pos_ = start;
    return false;
  }

 private:
  // Consumes `wanted` when it comes next. False, with no error, at the end or before another
  // ASCII byte; false with "Non-ASCII character" before a byte of 0x80 or more.
  bool continues(char wanted) {
    if (atEnd()) return false;
    if (peek() >= 0x80) return failNonAscii();
    if (peek() != static_cast<unsigned char>(wanted)) return false;
    ++pos_;
    return true;
  }

  void skipDigits() {
    while (!atEnd() && isDigit(peek())) ++pos_;
  }

  // The picoseconds of the fraction digits from `start` to the cursor (one to twelve of them).
  Int fractionPicoseconds(std::size_t start) const {
    Int fraction = 0;
    for (std::size_t i = start; i < pos_; ++i) fraction = fraction * 10 + (text_[i] - '0');
    return fraction * fractionScale[pos_ - start];
  }

  bool fixedTimestampFields(WordTimestamp& t) {
    Int year = 0, month = 0, dayOfMonth = 0, seconds = 0;
    if (!fixedDate(year, month, dayOfMonth) || atEnd() || (peek() != 'T' && peek() != ' ')) return false;
    ++pos_;
    if (!fixedClock(t.hour, t.minute, seconds) || atEnd()) return false;
    t.picoseconds = seconds * picosecondsPerSecond;
    if (peek() == '.') {
      const std::size_t start = ++pos_;
      skipDigits();
      if (pos_ == start || pos_ - start > maxFractionDigits) return false;
      t.picoseconds += fractionPicoseconds(start);
    }
    if (!fixedZone(t.offsetMinutes)) return false;
    if (t.hour >= 24 || t.minute >= 60 || t.picoseconds >= 61 * picosecondsPerSecond) return false;
    if (!platform::monthAndDayToDayOfYearValid(platform::isLeapYear(year), month, dayOfMonth)) return false;
    t.modifiedJulianDay = platform::wordDaysFromCivil(year, month, dayOfMonth);
    return true;
  }

  // "Z" or "±hh:mm", ending the text, the offset in range.
  bool fixedZone(Int& offsetMinutes) {
    if (atEnd()) return false;
    const char sign = static_cast<char>(peek());
    ++pos_;
    if (sign == 'Z') {
      offsetMinutes = 0;
      return atEnd();
    }
    Int hours = 0, minutes = 0;
    if ((sign != '+' && sign != '-') || !fixedOffset(hours, minutes) || hours >= 24 || minutes >= 60) return false;
    offsetMinutes = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

template <class T>
Either<std::string, T> failed(Scanner& scanner) {
  return Left(std::move(scanner.error));
}

TimeOfDay timeOfDay(const Clock& clock) { return TimeOfDay{clock.hour, clock.minute, Pico{clock.picoseconds}}; }

// Range-tests a zone offset and hands the zone to `k`.
template <class K>
auto buildZone(Int sign, Int hours, Int minutes, K&& k) -> decltype(k(std::declval<TimeZone>())) {
  using R = decltype(k(std::declval<TimeZone>()));
  if (hours >= 24 || minutes >= 60)
    return R(Left("Invalid TimeZone:(" + std::to_string(hours) + "," + std::to_string(minutes) + ")"));
  return std::forward<K>(k)(TimeZone{sign * (hours * 60 + minutes), false, {}});
}

// The offset after its sign: HH, HH:MM or HHMM, then the end of input; the zone goes to `k`.
template <class K>
auto hhmm(Scanner& s, Int sign, K&& k) -> decltype(k(std::declval<TimeZone>())) {
  using R = decltype(k(std::declval<TimeZone>()));
  Int hours = 0, minutes = 0;
  if (s.fixedOffset(hours, minutes)) return buildZone(sign, hours, minutes, std::forward<K>(k));
  if (!s.twoDigits(hours)) return R(Left(std::move(s.error)));
  if (s.atEnd()) return buildZone(sign, hours, 0, std::forward<K>(k));
  char c = 0;
  if (!s.next(c, "colon or a digit")) return R(Left(std::move(s.error)));
  if (c == ':') {
    if (!s.twoDigits(minutes)) return R(Left(std::move(s.error)));
  } else if (isDigit(static_cast<unsigned char>(c))) {
    Int ones = 0;
    if (!s.digit(ones)) return R(Left(std::move(s.error)));
    minutes = (c - '0') * 10 + ones;
  } else {
    s.failUnexpected(c, "colon or a digit");
    return R(Left(std::move(s.error)));
  }
  if (!s.endDecoded()) return R(Left(std::move(s.error)));
  return buildZone(sign, hours, minutes, std::forward<K>(k));
}

// The zone that ends a timestamp, after its time of day: "Z" or a signed offset.
template <class K>
auto timestampZone(Scanner& s, K&& k) -> decltype(k(std::declval<TimeZone>())) {
  using R = decltype(k(std::declval<TimeZone>()));
  char c = 0;
  if (!s.next(c, "timezone")) return R(Left(std::move(s.error)));
  if (c == 'Z') {
    if (!s.endDecoded()) return R(Left(std::move(s.error)));
    return std::forward<K>(k)(platform::utcTimeZone());
  }
  if (c == '+' || c == '-') return hhmm(s, c == '-' ? -1 : 1, std::forward<K>(k));
  s.failUnexpected(c, "timezone: Z, +HH:MM or -HH:MM");
  return R(Left(std::move(s.error)));
}

// Date, separator and time of day of a timestamp, the time range-tested.
bool dateTime(Scanner& s, LocalTime& local) {
  Clock clock;
  if (!s.date(local.localDay) || !s.separator() || !s.clock(clock) || !s.inRange(clock)) return false;
  local.localTimeOfDay = timeOfDay(clock);
  return true;
}

}  // namespace

namespace detail {
YearRead readYear(std::string_view text) {
  Scanner s(text);
  Year year;
  if (!s.year(year)) return {Left(std::move(s.error)), s.position()};
  return {Right(std::move(year)), s.position()};
}
}  // namespace detail

Either<std::string, Year> parseYear(std::string_view text) {
  return parseYear_([](const Year& year) -> Either<std::string, Year> { return Right(year); },
                    [](const Year&, char c, std::string_view) -> Either<std::string, Year> {
                      return Left(unexpected(std::string_view(&c, 1), "end-of-input"));
                    },
                    text);
}

Either<std::string, platform::Month> parseMonth(std::string_view text) {
  Scanner s(text);
  Year year;
  Int month;
  if (!s.year(year) || !s.dashAfterYear() || !s.twoDigits(month)) return failed<platform::Month>(s);
  if (month < 1 || month > 12)
    return Left("invalid month:(" + platform::show(year) + "," + std::to_string(month) + ")");
  if (!s.endDecoded()) return failed<platform::Month>(s);
  return Right(platform::yearMonth(year, month));
}

Either<std::string, Day> parseDay(std::string_view text) {
  Scanner s(text);
  Day day;
  if (!s.date(day) || !s.endDecoded()) return failed<Day>(s);
  return Right(std::move(day));
}

namespace {
// "Q" or "q" and a digit from 1 to 4.
bool quarterOfYear(Scanner& s, platform::QuarterOfYear& quarter) {
  char c = 0;
  if (!s.next(c, "QuarterOfYear")) return false;
  if (c != 'Q' && c != 'q') return s.failUnexpected(c, "QuarterOfYear");
  if (!s.next(c, "Quarter digit")) return false;
  if (c < '1' || c > '4') return s.failUnexpected(c, "QuarterOfYear digit");
  quarter = static_cast<platform::QuarterOfYear>(c - '0');
  return true;
}
}  // namespace

Either<std::string, platform::QuarterOfYear> parseQuarterOfYear(std::string_view text) {
  Scanner s(text);
  platform::QuarterOfYear quarter;
  if (!quarterOfYear(s, quarter) || !s.endDecoded()) return failed<platform::QuarterOfYear>(s);
  return Right(quarter);
}

Either<std::string, platform::Quarter> parseQuarter(std::string_view text) {
  Scanner s(text);
  Year year;
  platform::QuarterOfYear quarter;
  if (!s.year(year) || !s.dashAfterYear() || !quarterOfYear(s, quarter) || !s.endDecoded())
    return failed<platform::Quarter>(s);
  return Right(platform::yearQuarter(year, quarter));
}

Either<std::string, TimeOfDay> parseTimeOfDay(std::string_view text) {
  Scanner s(text);
  Clock clock;
  if (!s.clock(clock) || !s.endAscii() || !s.inRange(clock)) return failed<TimeOfDay>(s);
  return Right(timeOfDay(clock));
}

Either<std::string, TimeZone> parseTimeZone(std::string_view text) {
  Scanner s(text);
  const auto found = [](TimeZone zone) -> Either<std::string, TimeZone> { return Right(std::move(zone)); };
  char c = 0;
  if (!s.next(c, "timezone: Z, +HH:MM or -HH:MM")) return failed<TimeZone>(s);
  if (c == 'Z') {
    if (!s.endDecoded()) return failed<TimeZone>(s);
    return Right(platform::utcTimeZone());
  }
  if (c == '+' || c == '-') return hhmm(s, c == '-' ? -1 : 1, found);
  s.failUnexpected(c, "timezone: Z, +HH:MM or -HH:MM");
  return failed<TimeZone>(s);
}

Either<std::string, LocalTime> parseLocalTime(std::string_view text) {
  Scanner s(text);
  LocalTime local;
  if (!dateTime(s, local) || !s.endAscii()) return failed<LocalTime>(s);
  return Right(std::move(local));
}

Either<std::string, platform::UTCTime> parseUTCTime(std::string_view text) {
  Scanner s(text);
  if (WordTimestamp t; s.fixedTimestamp(t)) {
    const auto utc = platform::utcMinute(t.hour, t.minute, t.offsetMinutes);
    return Right(platform::UTCTime{Day{t.modifiedJulianDay + utc.dayShift},
                                   platform::DiffTime{utc.minuteOfDay * 60 * picosecondsPerSecond + t.picoseconds}});
  }
  LocalTime local;
  if (!dateTime(s, local)) return failed<platform::UTCTime>(s);
  return timestampZone(s, [&](const TimeZone& zone) -> Either<std::string, platform::UTCTime> {
    return Right(platform::localTimeToUTC(zone, local));
  });
}

Either<std::string, platform::ZonedTime> parseZonedTime(std::string_view text) {
  Scanner s(text);
  if (WordTimestamp t; s.fixedTimestamp(t)) {
    return Right(platform::ZonedTime{LocalTime{Day{t.modifiedJulianDay}, TimeOfDay{t.hour, t.minute, Pico{t.picoseconds}}},
                                     TimeZone{t.offsetMinutes, false, {}}});
  }
  LocalTime local;
  if (!dateTime(s, local)) return failed<platform::ZonedTime>(s);
  return timestampZone(s, [&](TimeZone zone) -> Either<std::string, platform::ZonedTime> {
    return Right(platform::ZonedTime{std::move(local), std::move(zone)});
  });
}

}  // namespace Data::Datestamp::FromText
