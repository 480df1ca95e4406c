/*
 * Checks the parsers for years, months, days, quarters, times of day, zones and timestamps by
 * comparing the values and exact error messages they return for fixed texts. Small helpers unpack
 * the Either results, so a table of inputs and messages can be run through one parser. The UTC and
 * zoned tests share one error table, and a property test holds both parsers against the local-time
 * and zone parsers run on the two halves of generated text. The last test reads a counter that the
 * replaced global operator new raises, so it relies on that replacement being linked into the same
 * binary.
 */
#include "Data/Datestamp/FromText.hpp"
#include "Support.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

// Counts the allocations of this test binary, to check that a successful parse makes none.
namespace datestamp_test::from_text_test {
// The constructor is constexpr, so the counter is zero before any dynamic initialization runs.
// That matters because the global strings and tables below may already allocate through operator
// new at that stage. It is atomic so that allocations from several threads can be counted without
// a data race.
std::atomic<long> allocationCount{0};
}  // namespace datestamp_test::from_text_test

// Replaces the allocation function for the whole program. The library's default array and nothrow
// forms forward to it, so their allocations are counted too, while the forms for over-aligned
// types are separate and are not.
void* operator new(std::size_t size) {
  ++datestamp_test::from_text_test::allocationCount;
  // malloc(0) may return null, which here would look like exhausted memory. Asking for one byte
  // gives a zero-size request the non-null pointer that operator new must return.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// GCC cannot see that this pair replaces the global pair, and warns when it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
// The sized form, which the language may call when the size is known. Both forms must release with
// free, because the memory came from malloc.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace datestamp_test::from_text_test {

using namespace Data::Datestamp::FromText;
using platform::Day;
using platform::Int;
using platform::Pico;
using platform::TimeOfDay;
using platform::TimeZone;

// The message is compared as a whole, so any change of wording in a parser must be matched in the
// tables.
struct ErrorCase {
  std::string input;
  std::string error;
};

// A success turns into "<value>", which is no expected message in these tables. An input that
// parses when it should fail therefore shows up as a plain mismatch, and the left side is read
// only when there is one.
template <class T>
std::string errorOf(const platform::Either<std::string, T>& result) {
  return result.isLeft() ? result.fromLeft() : std::string("<value>");
}

// Takes any callable, so one helper serves parsers with different result types. EXPECT_EQ lets the
// loop go on after a mismatch, and the input is printed because every failure is reported from
// this same line.
template <class Parser>
void expectErrors(Parser parse, const std::vector<ErrorCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(errorOf(parse(c.input)), c.error) << "input: " << c.input;
}

// On a Left the check fails and prints the parser's own message. The value is returned by copy
// since the argument is usually a temporary, which lets callers read a member such as localDay
// directly from the result.
template <class T>
T valueOf(const platform::Either<std::string, T>& result) {
  EXPECT_TRUE(result.isRight()) << (result.isLeft() ? result.fromLeft() : "");
  return result.fromRight();
}

// Expected where a non-ASCII byte turns up while the text could still go on with an ASCII
// character, such as another year digit. After a finished month, day or quarter the tables instead
// expect the character quoted in an end-of-input message. These two strings must stay above
// timestampErrors, which is built from them, as globals in one file are initialized in order.
const std::string nonAscii = "Non-ASCII character";
// One character in two UTF-8 bytes, so a message that quotes it must contain both bytes.
const std::string e_acute = "\xC3\xA9";

TEST(FromTextYear, Values) {
  EXPECT_EQ(valueOf(parseYear("2024")), platform::Year(2024));
  EXPECT_EQ(valueOf(parseYear("+2024")), platform::Year(2024));
  EXPECT_EQ(valueOf(parseYear("-2024")), platform::Year(-2024));
  EXPECT_EQ(valueOf(parseYear("-0000")), platform::Year(0));
  EXPECT_EQ(valueOf(parseYear("00001")), platform::Year(1));
  // Any number of 18 digits fits a signed 64-bit integer, whereas the forty digits below do not
  // and need the arbitrary-precision Integer.
  EXPECT_EQ(valueOf(parseYear("123456789012345678")), platform::Year(123456789012345678));
  const std::string forty = "1234567890123456789012345678901234567890";
  EXPECT_EQ(valueOf(parseYear(forty)), platform::Year(platform::Integer(forty)));
  EXPECT_EQ(valueOf(parseYear("-" + forty)), -platform::Year(platform::Integer(forty)));
}

TEST(FromTextYear, Errors) {
  // A sign is accepted once. In "++2024" the second sign ends the digits after none were read, so
  // the complaint is about the digit count and not about the character. In "20" followed by the
  // accented letter, the non-ASCII message takes precedence over the count.
  expectErrors(parseYear, {
      {"", "Unexpected end-of-input, expecting -, +, or a digit"},
      {"x2024", "Unexpected 'x', expecting -, +, or a digit"},
      {e_acute + "2024", nonAscii},
      {"202", "expected year with at least 4 digits"},
      {"+", "expected year with at least 4 digits"},
      {"++2024", "expected year with at least 4 digits"},
      {"+-2024", "expected year with at least 4 digits"},
      {"20" + e_acute, nonAscii},
      {"2024" + e_acute, nonAscii},
      {"2024x", "Unexpected 'x', expecting end-of-input"},
      {"2024 ", "Unexpected ' ', expecting end-of-input"},
  });
}

// Exercises the continuation form, which passes the year to onEnd when the text stops after the
// digits, and otherwise to onNext with the following character and the remainder.
TEST(FromTextYear, Continuations) {
  using R = platform::Either<std::string, std::string>;
  const auto onEnd = [](const platform::Year& y) -> R { return platform::Right(platform::show(y)); };
  // The bars make the split visible: "2024-06" must give "2024|-|06", so the dash is handed over
  // by itself and is no longer part of the rest.
  const auto onNext = [](const platform::Year& y, char c, std::string_view rest) -> R {
    return platform::Right(platform::show(y) + "|" + c + "|" + std::string(rest));
  };
  EXPECT_EQ(valueOf(parseYear_(onEnd, onNext, "-0042")), "-42");
  EXPECT_EQ(valueOf(parseYear_(onEnd, onNext, "2024-06")), "2024|-|06");
  // A year that is too short fails before either continuation can supply the result, even though a
  // next character is there.
  EXPECT_EQ(errorOf(parseYear_(onEnd, onNext, "24-06")), "expected year with at least 4 digits");

  // For empty text unconsAscii takes a ready result, not a function, so a recognisable Left is
  // enough to show that it is returned unchanged.
  const R endResult = platform::Left(std::string("end"));
  const auto onChar = [](char c, std::string_view rest) -> R { return platform::Right(std::string(1, c) + "|" + std::string(rest)); };
  EXPECT_EQ(errorOf(unconsAscii(endResult, onChar, "")), "end");
  EXPECT_EQ(errorOf(unconsAscii(endResult, onChar, e_acute)), nonAscii);
  EXPECT_EQ(valueOf(unconsAscii(endResult, onChar, "ab")), "a|b");
}

TEST(FromTextMonth, ValuesAndErrors) {
  EXPECT_EQ(valueOf(parseMonth("2024-01")), platform::yearMonth(2024, 1));
  EXPECT_EQ(valueOf(parseMonth("2024-12")), platform::yearMonth(2024, 12));
  EXPECT_EQ(valueOf(parseMonth("-0001-06")), platform::yearMonth(-1, 6));
  EXPECT_EQ(valueOf(parseMonth("+12024-06")), platform::yearMonth(12024, 6));
  // The month range is checked as soon as both digits are read: "2024-13x" reports the month and
  // not the trailing x, and the same holds before a non-ASCII character. The message prints the
  // numbers without padding, so -0001 appears as -1.
  expectErrors(parseMonth, {
      {"2024-00", "invalid month:(2024,0)"},
      {"2024-13", "invalid month:(2024,13)"},
      {"2024-13x", "invalid month:(2024,13)"},
      {"2024-99" + e_acute, "invalid month:(2024,99)"},
      {"-0001-13", "invalid month:(-1,13)"},
      {"2024", "Unexpected end-of-input, expecting a dash after a year part"},
      {"2024/01", "Unexpected '/', expecting a dash after a year part"},
      {"2024-", "Unexpected end-of-input, expecting a digit"},
      {"2024-1", "Unexpected end-of-input, expecting a digit"},
      {"2024-1x", "Unexpected 'x', expecting a digit"},
      {"2024-0" + e_acute, nonAscii},
      {"2024-013", "Unexpected '3', expecting end-of-input"},
      {"2024-01" + e_acute, "Unexpected '" + e_acute + "', expecting end-of-input"},
      {"2024-01\xE2\x82\xAC", "Unexpected '\xE2\x82\xAC', expecting end-of-input"},
      {"202-01", "expected year with at least 4 digits"},
      {"2024" + e_acute + "-01", nonAscii},
  });
}

TEST(FromTextMonth, MalformedUtf8AfterMonthShowsReplacementCharacter) {
  // The quoted bytes EF BF BD are the UTF-8 form of U+FFFD. One replacement is expected per
  // message, even for four bad bytes in a row, because only the first unexpected character is
  // shown.
  const std::string replacement = "Unexpected '\xEF\xBF\xBD', expecting end-of-input";
  // The literal with the lone lead byte is split in two because A is a hexadecimal digit and would
  // otherwise be read as part of the \xC3 escape.
  expectErrors(parseMonth, {
      {"2024-01\xC3", replacement},          // truncated two-byte sequence
      {"2024-01\xE2\x82", replacement},      // truncated three-byte sequence
      {"2024-01\x80", replacement},          // lone continuation byte
      {"2024-01\xC3" "A", replacement},      // lead byte without its continuation
      {"2024-01\xFF\xFF\xFF\xFF", replacement},
  });
}

TEST(FromTextDay, ValuesAndErrors) {
  // These cover the Gregorian leap rule: 2024 is divisible by 4, and 2000 and 0 by 400. Among the
  // errors, 1900 is divisible by 100 but not by 400, and year -1 is not divisible by 4.
  EXPECT_EQ(valueOf(parseDay("2024-02-29")), date(2024, 2, 29));
  EXPECT_EQ(valueOf(parseDay("2000-02-29")), date(2000, 2, 29));
  EXPECT_EQ(valueOf(parseDay("0000-02-29")), date(0, 2, 29));
  // A bad month is reported as an invalid day with all three numbers, so the month is not judged
  // until the day has been read. The day is in turn checked before what follows it:
  // "2024-02-30T10:00" reports the day, while the valid "2024-01-01T10:00" reports the T.
  expectErrors(parseDay, {
      {"2023-02-29", "invalid day:(2023,2,29)"},
      {"1900-02-29", "invalid day:(1900,2,29)"},
      {"-0001-02-29", "invalid day:(-1,2,29)"},
      {"2024-04-31", "invalid day:(2024,4,31)"},
      {"2024-01-00", "invalid day:(2024,1,0)"},
      {"2024-13-01", "invalid day:(2024,13,1)"},
      {"2024-00-15", "invalid day:(2024,0,15)"},
      {"2024-01", "Unexpected end-of-input, expecting a dash, -"},
      {"2024-01x", "Unexpected 'x', expecting a dash, -"},
      {"2024-1-01", "Unexpected '-', expecting a digit"},
      {"2024-01-", "Unexpected end-of-input, expecting a digit"},
      {"2024-01-1", "Unexpected end-of-input, expecting a digit"},
      {"2024-02-30T10:00", "invalid day:(2024,2,30)"},
      {"2024-01-01T10:00", "Unexpected 'T', expecting end-of-input"},
      {"2024-01-011", "Unexpected '1', expecting end-of-input"},
      {"2024-01-01 ", "Unexpected ' ', expecting end-of-input"},
      {"2024-01-01" + e_acute, "Unexpected '" + e_acute + "', expecting end-of-input"},
  });
}

TEST(FromTextQuarter, ValuesAndErrors) {
  const platform::QuarterOfYear quarters[] = {platform::QuarterOfYear::Q1, platform::QuarterOfYear::Q2,
                                              platform::QuarterOfYear::Q3, platform::QuarterOfYear::Q4};
  // The array starts at 0 and the quarter digits at 1, so quarters[i] belongs to digit i + 1. Both
  // letter cases must give the same quarter.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(valueOf(parseQuarterOfYear("Q" + std::to_string(i + 1))), quarters[i]);
    EXPECT_EQ(valueOf(parseQuarterOfYear("q" + std::to_string(i + 1))), quarters[i]);
  }
  EXPECT_EQ(valueOf(parseQuarter("2024-Q1")), platform::yearQuarter(2024, platform::QuarterOfYear::Q1));
  EXPECT_EQ(valueOf(parseQuarter("2024-q1")), platform::yearQuarter(2024, platform::QuarterOfYear::Q1));
  EXPECT_EQ(valueOf(parseQuarter("-0001-Q4")), platform::yearQuarter(-1, platform::QuarterOfYear::Q4));
  EXPECT_EQ(valueOf(parseQuarter("+12024-Q2")), platform::yearQuarter(12024, platform::QuarterOfYear::Q2));
  // The wording differs by case: text that ends after the Q asks for a "Quarter digit", while a
  // wrong character there asks for a "QuarterOfYear digit". Both spellings are compared exactly.
  expectErrors(parseQuarterOfYear, {
      {"", "Unexpected end-of-input, expecting QuarterOfYear"},
      {"R1", "Unexpected 'R', expecting QuarterOfYear"},
      {" Q1", "Unexpected ' ', expecting QuarterOfYear"},
      {"Q", "Unexpected end-of-input, expecting Quarter digit"},
      {"Q0", "Unexpected '0', expecting QuarterOfYear digit"},
      {"Q5", "Unexpected '5', expecting QuarterOfYear digit"},
      {"Qx", "Unexpected 'x', expecting QuarterOfYear digit"},
      {"Q12", "Unexpected '2', expecting end-of-input"},
      {"Q1" + e_acute, "Unexpected '" + e_acute + "', expecting end-of-input"},
      {e_acute + "1", nonAscii},
      {"Q" + e_acute, nonAscii},
  });
  expectErrors(parseQuarter, {
      {"2024", "Unexpected end-of-input, expecting a dash after a year part"},
      {"2024Q1", "Unexpected 'Q', expecting a dash after a year part"},
      {"2024-", "Unexpected end-of-input, expecting QuarterOfYear"},
      {"2024-1", "Unexpected '1', expecting QuarterOfYear"},
      {"2024-Q", "Unexpected end-of-input, expecting Quarter digit"},
      {"2024-Q5", "Unexpected '5', expecting QuarterOfYear digit"},
      {"2024-Q12", "Unexpected '2', expecting end-of-input"},
      {"2024-Q1" + e_acute, "Unexpected '" + e_acute + "', expecting end-of-input"},
      {"2024-" + e_acute, nonAscii},
      {"2024-Q" + e_acute, nonAscii},
      {"24-Q1", "expected year with at least 4 digits"},
  });
}

TEST(FromTextTimeOfDay, ValuesAndErrors) {
  EXPECT_EQ(valueOf(parseTimeOfDay("12:34")), (TimeOfDay{12, 34, seconds(0)}));
  EXPECT_EQ(valueOf(parseTimeOfDay("12:34:56")), (TimeOfDay{12, 34, seconds(56)}));
  // The second argument of seconds counts picoseconds, so half a second is 500'000'000'000. The
  // last of the twelve allowed decimals is worth 1.
  EXPECT_EQ(valueOf(parseTimeOfDay("12:34:56.5")), (TimeOfDay{12, 34, seconds(56, 500'000'000'000)}));
  EXPECT_EQ(valueOf(parseTimeOfDay("00:00:00.000000000001")), (TimeOfDay{0, 0, seconds(0, 1)}));
  // Second 60 is accepted for leap seconds together with its whole fraction. The limit lies just
  // below 61, which the first error case rejects.
  EXPECT_EQ(valueOf(parseTimeOfDay("23:59:60")), (TimeOfDay{23, 59, seconds(60)}));
  EXPECT_EQ(valueOf(parseTimeOfDay("23:59:60.999999999999")), (TimeOfDay{23, 59, seconds(60, 999'999'999'999)}));
  // Here trailing text is reported before the range: "25:00x" complains about the x, not the hour.
  // Thirteen decimals are rejected whatever comes after them. The range message prints seconds
  // with all twelve decimals, so 30.25 becomes 30.250000000000.
  expectErrors(parseTimeOfDay, {
      {"23:59:61", "Invalid time of day:(23,59,61.000000000000)"},
      {"24:00", "Invalid time of day:(24,0,0.000000000000)"},
      {"12:60:00", "Invalid time of day:(12,60,0.000000000000)"},
      {"99:99", "Invalid time of day:(99,99,0.000000000000)"},
      {"07:60:30.25", "Invalid time of day:(7,60,30.250000000000)"},
      {"", "Unexpected end-of-input, expecting a digit"},
      {"1", "Unexpected end-of-input, expecting a digit"},
      {"12:3", "Unexpected end-of-input, expecting a digit"},
      {"12", "Unexpected end-of-input, expecting a colon, :"},
      {"12-34", "Unexpected '-', expecting a colon, :"},
      {"1:23", "Unexpected ':', expecting a digit"},
      {"T12:34", "Unexpected 'T', expecting a digit"},
      {"12:34x", "Unexpected 'x', expecting end-of-input"},
      {"12:34 ", "Unexpected ' ', expecting end-of-input"},
      {"12:34:56Z", "Unexpected 'Z', expecting end-of-input"},
      {"12:34:56,5", "Unexpected ',', expecting end-of-input"},
      {"12:34:56.", "Expecting at least one decimal after a dot"},
      {"12:34:56.x", "Expecting at least one decimal after a dot"},
      {"12:34:56.1234567890123", "Unexpectedly over twelve decimals"},
      {"12:34:56.1234567890123x", "Unexpectedly over twelve decimals"},
      {"12:34:56.5x", "Unexpected 'x', expecting end-of-input"},
      {"12:34" + e_acute, nonAscii},
      {"12:34:56" + e_acute, nonAscii},
      {"12:34:56.5" + e_acute, nonAscii},
      {"12:34:56." + e_acute, nonAscii},
      {"25:00x", "Unexpected 'x', expecting end-of-input"},
  });
}

TEST(FromTextTimeZone, ValuesAndErrors) {
  EXPECT_EQ(valueOf(parseTimeZone("Z")), utcTimeZone());
  // Every spelling of a zero offset must equal the zone read from Z, including the negative one.
  for (const char* zero : {"+00:00", "+0000", "+00", "-00:00"}) EXPECT_EQ(valueOf(parseTimeZone(zero)), utcTimeZone());
  const std::vector<std::pair<std::string, Int>> offsets = {
      {"+05", 300}, {"+05:30", 330}, {"+0530", 330}, {"-08:00", -480}, {"-0800", -480}, {"+23:59", 1439}, {"-23:59", -1439}};
  // The sign applies to hours and minutes together: "-23:59" is -(23 * 60 + 59) = -1439, not -1380
  // + 59.
  for (const auto& [text, minutes] : offsets) EXPECT_EQ(valueOf(parseTimeZone(text)), (TimeZone{minutes, false, {}})) << text;
  // The range message leaves out the sign and fills in absent minutes with 0, so "-25" gives
  // (25,0). Trailing text comes first once the offset is complete, as in "+25:00x", but after the
  // hours alone a colon or digit is still possible, and "+25x" says so.
  expectErrors(parseTimeZone, {
      {"", "Unexpected end-of-input, expecting timezone: Z, +HH:MM or -HH:MM"},
      {"z", "Unexpected 'z', expecting timezone: Z, +HH:MM or -HH:MM"},
      {"UTC", "Unexpected 'U', expecting timezone: Z, +HH:MM or -HH:MM"},
      {e_acute, nonAscii},
      {"+", "Unexpected end-of-input, expecting a digit"},
      {"+5", "Unexpected end-of-input, expecting a digit"},
      {"+05:3", "Unexpected end-of-input, expecting a digit"},
      {"+5:30", "Unexpected ':', expecting a digit"},
      {"+05-30", "Unexpected '-', expecting colon or a digit"},
      {"+05:x0", "Unexpected 'x', expecting a digit"},
      {"Zx", "Unexpected 'x', expecting end-of-input"},
      {"+05:30x", "Unexpected 'x', expecting end-of-input"},
      {"+0530x", "Unexpected 'x', expecting end-of-input"},
      {"+05:30:00", "Unexpected ':', expecting end-of-input"},
      {"+05:30" + e_acute, "Unexpected '" + e_acute + "', expecting end-of-input"},
      {"Z" + e_acute, "Unexpected '" + e_acute + "', expecting end-of-input"},
      {"+05" + e_acute, nonAscii},
      {"+24:00", "Invalid TimeZone:(24,0)"},
      {"+2400", "Invalid TimeZone:(24,0)"},
      {"+24", "Invalid TimeZone:(24,0)"},
      {"-25", "Invalid TimeZone:(25,0)"},
      {"+23:60", "Invalid TimeZone:(23,60)"},
      {"-99:99", "Invalid TimeZone:(99,99)"},
      {"+25:00x", "Unexpected 'x', expecting end-of-input"},
      {"+25x", "Unexpected 'x', expecting colon or a digit"},
  });
}

TEST(FromTextLocalTime, ValuesAndErrors) {
  using platform::LocalTime;
  EXPECT_EQ(valueOf(parseLocalTime("2023-06-15T10:20")), (LocalTime{date(2023, 6, 15), {10, 20, seconds(0)}}));
  EXPECT_EQ(valueOf(parseLocalTime("2023-06-15 10:20:30.5")), (LocalTime{date(2023, 6, 15), {10, 20, seconds(30, 500'000'000'000)}}));
  EXPECT_EQ(valueOf(parseLocalTime("2023-06-15T10:20:30.123456789012")),
            (LocalTime{date(2023, 6, 15), {10, 20, seconds(30, 123'456'789'012)}}));
  EXPECT_EQ(valueOf(parseLocalTime("+2023-06-15T00:00")).localDay, date(2023, 6, 15));
  EXPECT_EQ(valueOf(parseLocalTime("-0001-01-01T00:00")).localDay, date(-1, 1, 1));
  EXPECT_EQ(valueOf(parseLocalTime("12345-01-01T00:00")).localDay, date(12345, 1, 1));
  EXPECT_EQ(valueOf(parseLocalTime("2024-02-29T00:00")).localDay, date(2024, 2, 29));
  EXPECT_EQ(valueOf(parseLocalTime("2023-06-15T23:59:60.999999999999")).localTimeOfDay.todSec, seconds(60, 999'999'999'999));
  // Each part is checked before the next one is looked at: "2023-02-29" reports the day and not
  // the absent separator, and "T25:00Z" reports the time and not the Z. This differs from
  // parseTimeOfDay on its own, where trailing text wins. A fraction may follow only seconds, so
  // the dot in "T10:20.5" is unexpected.
  expectErrors(parseLocalTime, {
      {"2023-06-15t10:20", "Unexpected 't', expecting a day separator, T or space"},
      {"2023-06-15\t10:20", "Unexpected '\t', expecting a day separator, T or space"},
      {"2023-06-15", "Unexpected end-of-input, expecting a day separator, T or space"},
      {"2023-06-15T", "Unexpected end-of-input, expecting a digit"},
      {"2023-02-29T10:00", "invalid day:(2023,2,29)"},
      {"2023-02-29", "invalid day:(2023,2,29)"},
      {"2023-13-01T00:00", "invalid day:(2023,13,1)"},
      {"2023-06-15T24:00", "Invalid time of day:(24,0,0.000000000000)"},
      {"2023-06-15T23:59:61", "Invalid time of day:(23,59,61.000000000000)"},
      {"2023-06-15T10:00Z", "Unexpected 'Z', expecting end-of-input"},
      {"2023-06-15T10:20.5", "Unexpected '.', expecting end-of-input"},
      {"2023-06-15T07:60", "Invalid time of day:(7,60,0.000000000000)"},
      {"2023-06-15T25:00Z", "Invalid time of day:(25,0,0.000000000000)"},
      {"2023-06-15T10:00:00,5", "Unexpected ',', expecting end-of-input"},
      {"2023-06-15T10:00:00.", "Expecting at least one decimal after a dot"},
      {"2023-06-15T10:00:00.x", "Expecting at least one decimal after a dot"},
      {"2023-06-15T10:00:00.1234567890123", "Unexpectedly over twelve decimals"},
      {"2023-06-15T10", "Unexpected end-of-input, expecting a colon, :"},
      {"2023-06-15T1:00", "Unexpected ':', expecting a digit"},
      {"2023-06-15T10:00:", "Unexpected end-of-input, expecting a digit"},
      {"2023-06-15" + e_acute + "10:00", nonAscii},
      {"2023-06-15T10:00" + e_acute, nonAscii},
      {"2023-06-15T10:00:00" + e_acute, nonAscii},
      {"2023-06-15T10:00:00.1" + e_acute + "2", nonAscii},
      {"202-06-15T10:00", "expected year with at least 4 digits"},
      {"", "Unexpected end-of-input, expecting -, +, or a digit"},
  });
}

// The UTC and zoned readers accept and reject the same texts with the same messages.
const std::vector<ErrorCase> timestampErrors = {
    {"2023-06-15T23:59:61Z", "Invalid time of day:(23,59,61.000000000000)"},
    {"2023-06-15T10:20", "Unexpected end-of-input, expecting timezone"},
    {"2023-06-15T10:20:30", "Unexpected end-of-input, expecting timezone"},
    {"2023-06-15T10:20:30.5", "Unexpected end-of-input, expecting timezone"},
    {"2023-06-15T24:00", "Invalid time of day:(24,0,0.000000000000)"},
    {"2023-06-15T10:20x", "Unexpected 'x', expecting timezone: Z, +HH:MM or -HH:MM"},
    {"2023-06-15T10:20z", "Unexpected 'z', expecting timezone: Z, +HH:MM or -HH:MM"},
    {"2023-06-15T10:20 Z", "Unexpected ' ', expecting timezone: Z, +HH:MM or -HH:MM"},
    {"2023-06-15T10:20.5Z", "Unexpected '.', expecting timezone: Z, +HH:MM or -HH:MM"},
    {"2023-06-15T10:20:30:00Z", "Unexpected ':', expecting timezone: Z, +HH:MM or -HH:MM"},
    {"2023-06-15T25:00Z", "Invalid time of day:(25,0,0.000000000000)"},
    {"2023-06-15T25:00x", "Invalid time of day:(25,0,0.000000000000)"},
    {"2023-06-15T25:00", "Invalid time of day:(25,0,0.000000000000)"},
    {"2023-06-15T07:60+01:00", "Invalid time of day:(7,60,0.000000000000)"},
    {"2023-06-15T10:20" + e_acute, nonAscii},
    {"2023-06-15T25:00" + e_acute, nonAscii},
    {"2023-06-15T10:20Zx", "Unexpected 'x', expecting end-of-input"},
    {"2023-06-15T10:20Z" + e_acute, "Unexpected '" + e_acute + "', expecting end-of-input"},
    {"2023-06-15T10:20+05:30" + e_acute, "Unexpected '" + e_acute + "', expecting end-of-input"},
    {"2023-06-15T10:20+05" + e_acute, nonAscii},
    {"2023-06-15T10:20+", "Unexpected end-of-input, expecting a digit"},
    {"2023-06-15T10:20+5", "Unexpected end-of-input, expecting a digit"},
    {"2023-06-15T10:20+05:3", "Unexpected end-of-input, expecting a digit"},
    {"2023-06-15T10:20+05-30", "Unexpected '-', expecting colon or a digit"},
    {"2023-06-15T10:20+24:00", "Invalid TimeZone:(24,0)"},
    {"2023-06-15T10:20+2400", "Invalid TimeZone:(24,0)"},
    {"2023-06-15T10:20-24", "Invalid TimeZone:(24,0)"},
    {"2023-06-15T10:20-05:60", "Invalid TimeZone:(5,60)"},
    {"2023-06-15T10:20+25:00x", "Unexpected 'x', expecting end-of-input"},
    {"2023-02-29T10:20Z", "invalid day:(2023,2,29)"},
    {"2023-06-15t10:20Z", "Unexpected 't', expecting a day separator, T or space"},
    {"", "Unexpected end-of-input, expecting -, +, or a digit"},
};

TEST(FromTextUTCTime, ValuesAndErrors) {
  using platform::UTCTime;
  // Builds the expected value from UTC fields, with the time of day as picoseconds since midnight.
  // For 8:20:30.5 that is 30,000 seconds plus 30.5, or 30'030'500'000'000'000 picoseconds. The
  // largest case here, just under 86,401 seconds, stays far below the 64-bit limit.
  const auto at = [](Int y, Int m, Int d, Int h, Int mi, Pico s) {
    return UTCTime{date(y, m, d), platform::DiffTime{(h * 3600 + mi * 60) * platform::picosecondsPerSecond + s.picoseconds.wrapToInt()}};
  };
  EXPECT_EQ(valueOf(parseUTCTime("2023-06-15T10:20Z")), at(2023, 6, 15, 10, 20, seconds(0)));
  // The offset is subtracted from the local time: 10:20 at +02:00 is 08:20 UTC. The next two cases
  // cross midnight in each direction: 01:00 at +05 falls on the day before at 20:00, and 23:00 at
  // -01:30 on the day after at 00:30.
  EXPECT_EQ(valueOf(parseUTCTime("2023-06-15 10:20:30.5+02:00")), at(2023, 6, 15, 8, 20, seconds(30, 500'000'000'000)));
  EXPECT_EQ(valueOf(parseUTCTime("2023-06-15T01:00+05")), at(2023, 6, 14, 20, 0, seconds(0)));
  EXPECT_EQ(valueOf(parseUTCTime("2023-06-15T23:00-0130")), at(2023, 6, 16, 0, 30, seconds(0)));
  EXPECT_EQ(valueOf(parseUTCTime("2023-06-15T10:20-00:00")), at(2023, 6, 15, 10, 20, seconds(0)));
  // A leap second must stay on its own day, with a time since midnight above 24 hours, and must
  // not roll over to 1 January.
  EXPECT_EQ(valueOf(parseUTCTime("2016-12-31T23:59:60.999999999999Z")), at(2016, 12, 31, 23, 59, seconds(60, 999'999'999'999)));
  EXPECT_EQ(valueOf(parseUTCTime("-0001-01-01T00:00Z")).utctDay, date(-1, 1, 1));
  // In this table the time is checked before the zone, so "T25:00x" and even "T25:00" with no zone
  // report the time. A non-ASCII character straight after the time still takes precedence.
  expectErrors(parseUTCTime, timestampErrors);
}

TEST(FromTextZonedTime, ValuesAndErrors) {
  using platform::LocalTime;
  using platform::ZonedTime;
  // Unlike the UTC reader, this one keeps the local fields as written and stores the offset next
  // to them, with no conversion.
  EXPECT_EQ(valueOf(parseZonedTime("2023-06-15T10:20Z")), (ZonedTime{LocalTime{date(2023, 6, 15), {10, 20, seconds(0)}}, utcTimeZone()}));
  EXPECT_EQ(valueOf(parseZonedTime("2023-06-15 10:20:30.5+05:30")),
            (ZonedTime{LocalTime{date(2023, 6, 15), {10, 20, seconds(30, 500'000'000'000)}}, TimeZone{330, false, {}}}));
  EXPECT_EQ(valueOf(parseZonedTime("2023-06-15T10:20:30-0800")).zonedTimeZone, (TimeZone{-480, false, {}}));
  EXPECT_EQ(valueOf(parseZonedTime("2023-06-15T10:20+05")).zonedTimeZone, (TimeZone{300, false, {}}));
  EXPECT_EQ(valueOf(parseZonedTime("2023-06-15T10:20-00:00")).zonedTimeZone, utcTimeZone());
  EXPECT_EQ(valueOf(parseZonedTime("2023-06-15T23:59:60.999999999999Z")).zonedTimeToLocalTime.localTimeOfDay.todSec,
            seconds(60, 999'999'999'999));
  expectErrors(parseZonedTime, timestampErrors);
}

// Two digits of a number below 100.
std::string twoDigits(Int n) {
  // Room for two digits and the terminating null. A value of 100 or more would be cut off by
  // snprintf, so callers must stay within 0 to 99.
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(n));
  return digits;
}

// A number mostly from lo to hi, sometimes just outside that range or any of two digits.
rc::Gen<Int> field(Int lo, Int hi) {
  // Out of 14 draws, about 12 lie in range, one just outside and one anywhere from 0 to 99.
  // inRange excludes its upper bound, hence the hi + 1. When lo is 0 both outside choices are hi +
  // 1, since -1 cannot be written as two digits: field(0, 23) gives 24, while field(1, 12) gives 0
  // or 13.
  return rc::gen::weightedOneOf<Int>({{12, rc::gen::inRange(lo, hi + 1)},
                                      {1, rc::gen::element(lo == 0 ? hi + 1 : lo - 1, hi + 1)},
                                      {1, rc::gen::inRange<Int>(0, 100)}});
}

// Timestamps written field by field, each field sometimes out of range: the UTC and zoned
// readers give what the local-time and zone readers give on the two parts, values and errors.
RC_GTEST_PROP(FromTextTimestamp, AgreesWithItsLocalTimeAndZone, ()) {
  const Int year = *rc::gen::weightedOneOf<Int>({{6, rc::gen::inRange<Int>(0, 10000)}, {1, rc::gen::inRange<Int>(-99999, 100000)}});
  const std::string yearDigits = std::to_string(year < 0 ? -year : year);
  // The zeros go between the sign and the digits, so -42 becomes "-0042". The size test also keeps
  // the unsigned subtraction from wrapping for years of five digits.
  std::string dateTime = (year < 0 ? "-" : "") + std::string(yearDigits.size() < 4 ? 4 - yearDigits.size() : 0, '0') + yearDigits;
  // Month and day are drawn independently, so dates such as 31 February occur as well and exercise
  // the day check.
  dateTime += "-" + twoDigits(*field(1, 12)) + "-" + twoDigits(*field(1, 31));
  dateTime += *rc::gen::element(std::string("T"), std::string(" "));
  dateTime += twoDigits(*field(0, 23)) + ":" + twoDigits(*field(0, 59)) + ":" + twoDigits(*field(0, 60));
  if (*rc::gen::arbitrary<bool>()) {
    // The length may come out as 0 or above 12, which produces a bare dot or too many decimals, so
    // both fraction errors are reached.
    const auto fractionLength = static_cast<std::size_t>(*field(1, 12));
    // The range excludes its end, so '9' + 1 is needed to include the digit 9. The cast is there
    // because the sum is an int and both bounds must have the same type.
    dateTime += "." + *rc::gen::container<std::string>(fractionLength, rc::gen::inRange('0', static_cast<char>('9' + 1)));
  }
  std::string zoneText = "Z";
  if (*rc::gen::arbitrary<bool>()) {
    zoneText = *rc::gen::element(std::string("+"), std::string("-")) + twoDigits(*field(0, 23)) + ":" + twoDigits(*field(0, 59));
  }
  const std::string text = dateTime + zoneText;
  const auto local = parseLocalTime(dateTime);
  const auto zone = parseTimeZone(zoneText);
  // When both halves are wrong, the local-time error is the expected one, since that half stands
  // first in the text. Comparing the halves with the whole works because the generated shape is
  // always complete: seconds are always written and the zone is Z or a full offset, so neither
  // half stops where the joined text would go on.
  if (local.isLeft() || zone.isLeft()) {
    const std::string& error = local.isLeft() ? local.fromLeft() : zone.fromLeft();
    RC_ASSERT(errorOf(parseUTCTime(text)) == error);
    RC_ASSERT(errorOf(parseZonedTime(text)) == error);
  } else {
    // The expected instant comes from converting the separately parsed halves, so no second
    // calculation of offsets is needed here.
    RC_ASSERT(valueOf(parseUTCTime(text)) == platform::localTimeToUTC(zone.fromRight(), local.fromRight()));
    RC_ASSERT(valueOf(parseZonedTime(text)) == (platform::ZonedTime{local.fromRight(), zone.fromRight()}));
  }
}

TEST(FromText, SuccessfulParsesOfOrdinaryValuesDoNotAllocate) {
  // No test assertion stands between the two counter readings, because one could allocate and
  // spoil the difference. The parses are checked only with isRight, and the results are tested
  // after the second reading.
  const long before = allocationCount.load();
  bool allRight = parseYear("-2024").isRight() && parseMonth("2024-06").isRight() && parseDay("2024-02-29").isRight();
  // The && skips the remaining parsers once one has failed, and a zero count would then prove
  // nothing about them. The check of allRight below rules that out.
  allRight = allRight && parseQuarter("2024-Q3").isRight() && parseQuarterOfYear("q2").isRight();
  allRight = allRight && parseTimeOfDay("23:59:60.123456").isRight() && parseTimeZone("+05:30").isRight();
  allRight = allRight && parseLocalTime("2023-06-15T10:20:30.5").isRight();
  allRight = allRight && parseUTCTime("2023-06-15T10:20:30.123456Z").isRight();
  allRight = allRight && parseZonedTime("2023-06-15T10:20:30.123456+05:30").isRight();
  const long after = allocationCount.load();
  EXPECT_TRUE(allRight);
  EXPECT_EQ(after - before, 0);
}

}  // namespace datestamp_test::from_text_test
