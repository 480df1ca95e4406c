// Calendar values: days, months, quarters and the Gregorian calendar over every year.
//
// Representations (fixed: other libraries hash the numbers these types hold):
// - `Day`: the Modified Julian Day number, day 0 being 1858-11-17 (Gregorian);
// - `Month`: year × 12 + month − 1 (month 1 is January), so month 0 is January of year 0;
// - `Quarter`: year × 4 + quarter − 1.
// Years are unbounded (year 0 and negative years are ordinary years of the proleptic Gregorian
// calendar) and, like the day, month and quarter numbers, held in a `CompactInteger`: values
// in the 64-bit range cost no allocation. Conversions run the constant-time civil-date
// formulas on machine words while the numbers allow and the same formulas on `Integer` beyond.
//
// Builders clip: a month of the year below 1 is 1 and above 12 is 12, a day of the month below
// 1 is 1 and beyond the month's length is its last day. Views hand their two parts to a
// callable of the caller and return what it returns.
//
// Printed forms (`Show`): a year has at least four digits, with "-" in front of a negative one
// ("0005", "-0044", "12345"); `Day` is year-month-day ("2024-02-29"), `Month` year-month
// ("2024-02"), `Quarter` year-"Q"-quarter ("2024-Q3"), `QuarterOfYear` "Q1" … "Q4", `DayOfWeek`
// its English name ("Monday").
//
// Enumerations: `DayOfWeek` counts Monday as 1 … Sunday as 7 and `QuarterOfYear` Q1 as 1 … Q4
// as 4 (`fromEnum`); both are cyclic: `toEnum` takes its argument modulo 7 (0 is Sunday) or 4
// (0 is Q4), `succ` of the last value is the first and `pred` of the first the last. The week's
// ranges run forward through the week end to their last value (`[Friday .. Monday]` has four
// days; `[x ..]` never ends); the quarters' ranges count positions as numbers, each taken
// modulo 4 (`[Q3 .. Q1]` is empty, `[Q1 ..]` never ends). `QuarterOfYear` is `Bounded` (Q1, Q4).
#pragma once

#include <array>
#include <string>
#include <utility>

#include "platform/Numbers/Enum.hpp"
#include "platform/Int.hpp"
#include "platform/Maybe.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Time/CompactInteger.hpp"

namespace platform {

using Year = CompactInteger;
using MonthOfYear = Int;  // 1 is January
using DayOfMonth = Int;
using DayOfYear = Int;    // 1 is the 1st of January

struct Day {
  CompactInteger modifiedJulianDay;

  friend bool operator==(const Day&, const Day&) = default;
  friend auto operator<=>(const Day&, const Day&) = default;
};

struct Month {
  CompactInteger monthCount;  // year × 12 + month − 1

  friend bool operator==(const Month&, const Month&) = default;
  friend auto operator<=>(const Month&, const Month&) = default;
};

enum class QuarterOfYear { Q1 = 1, Q2, Q3, Q4 };

struct Quarter {
  CompactInteger quarterCount;  // year × 4 + quarter − 1

  friend bool operator==(const Quarter&, const Quarter&) = default;
  friend auto operator<=>(const Quarter&, const Quarter&) = default;
};

enum class DayOfWeek { Monday = 1, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

namespace detail {
bool isLeapBigYear(const Year& year);

inline constexpr std::array<Int, 12> monthLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The length of a month of 1 to 12.
constexpr Int monthLength(bool isLeap, MonthOfYear month) noexcept {
  return month == 2 && isLeap ? 29 : monthLengths[static_cast<std::size_t>(month - 1)];
}

// Days from 0000-03-01 to the Modified Julian Day epoch 1858-11-17.
inline constexpr Int marchZeroToEpoch = 678881;
inline constexpr Int daysPer400Years = 146097;
}  // namespace detail

// Years this far from 0 have day numbers well inside the machine word.
inline constexpr Int wordArithmeticYears = Int{1} << 50;

// The Modified Julian Day number of a valid date whose year lies strictly within
// ±wordArithmeticYears, by the civil-date formula on machine words (years counted from March,
// which puts the leap day at the end of the year). Inline: parsers convert one date per value.
constexpr Int wordDaysFromCivil(Int year, MonthOfYear month, DayOfMonth day) noexcept {
  const Int doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;  // 0 … 365
  const Int marchYear = year - (month <= 2 ? 1 : 0);
  const Int era = Integral<Int>::div(marchYear, 400);
  const Int yoe = marchYear - era * 400;  // 0 … 399
  return era * detail::daysPer400Years + (yoe * 365 + yoe / 4 - yoe / 100 + doy) - detail::marchZeroToEpoch;
}

// Divisible by 4 and not by 100, or by 400; for every year, 0 and negative years included.
// Inline for years of the machine word, which parsers test once per date.
inline bool isLeapYear(const Year& year) {
  if (const Maybe<Int> y = year.smallValue()) return *y % 4 == 0 && (*y % 100 != 0 || *y % 400 == 0);
  return detail::isLeapBigYear(year);
}

// The length of a month in the year: 31, 28 or 29, 31, 30, … (the month clipped into 1–12).
Int gregorianMonthLength(const Year& year, MonthOfYear month);

// The day of the year of a month and day, in a leap year or not; nothing unless the month is 1
// to 12 and the day 1 to that month's length.
inline Maybe<DayOfYear> monthAndDayToDayOfYearValid(bool isLeap, MonthOfYear month, DayOfMonth day) noexcept {
  if (month < 1 || month > 12 || day < 1 || day > detail::monthLength(isLeap, month)) return Nothing;
  // Days before the month (with February counted as 30 days, then corrected).
  const Int before = (367 * month - 362) / 12;
  const Int correction = month <= 2 ? 0 : isLeap ? -1 : -2;
  return before + correction + day;
}

// The day of a year and a day of that year; nothing unless the day is 1 to 365 (366).
Maybe<Day> fromOrdinalDateValid(const Year& year, DayOfYear dayOfYear);

struct GregorianDate {
  Year year;
  MonthOfYear month;  // 1 to 12
  DayOfMonth day;     // 1 to 31

  friend bool operator==(const GregorianDate&, const GregorianDate&) = default;
};

GregorianDate toGregorian(const Day& day);
// The month clipped into 1–12, then the day into the month.
Day fromGregorian(const Year& year, MonthOfYear month, DayOfMonth day);

// Builders (clipping as fromGregorian) and their splits.
Month yearMonth(const Year& year, MonthOfYear month);
std::pair<Year, MonthOfYear> splitYearMonth(const Month& month);
Day monthDay(const Month& month, DayOfMonth day);
std::pair<Month, DayOfMonth> splitMonthDay(const Day& day);
Quarter yearQuarter(const Year& year, QuarterOfYear quarter);
std::pair<Year, QuarterOfYear> splitYearQuarter(const Quarter& quarter);

// Views: `k(year, monthOfYear)`, `k(month, dayOfMonth)`, `k(year, quarterOfYear)`.
template <class K>
decltype(auto) viewYearMonth(const Month& month, K&& k) {
  auto [year, monthOfYear] = splitYearMonth(month);
  return std::forward<K>(k)(std::move(year), monthOfYear);
}
template <class K>
decltype(auto) viewMonthDay(const Day& day, K&& k) {
  auto [month, dayOfMonth] = splitMonthDay(day);
  return std::forward<K>(k)(std::move(month), dayOfMonth);
}
template <class K>
decltype(auto) viewYearQuarter(const Quarter& quarter, K&& k) {
  auto [year, quarterOfYear] = splitYearQuarter(quarter);
  return std::forward<K>(k)(std::move(year), quarterOfYear);
}

// The day so many days later (earlier for a negative count).
inline Day addDays(const CompactInteger& days, const Day& day) { return Day{day.modifiedJulianDay + days}; }

// ---------------------------------------------------------------------------------------------
// Printing

namespace detail {
// The sign of n and at least `width` digits of its magnitude ("-0044").
void appendPadded(const CompactInteger& n, int width, std::string& out);
}  // namespace detail

template <>
struct Show<Day> : ShowDefaults<Show<Day>, Day> {
  static void showsPrec(int d, const Day& day, std::string& out);
};
template <>
struct Show<Month> : ShowDefaults<Show<Month>, Month> {
  static void showsPrec(int d, const Month& month, std::string& out);
};
template <>
struct Show<Quarter> : ShowDefaults<Show<Quarter>, Quarter> {
  static void showsPrec(int d, const Quarter& quarter, std::string& out);
};
template <>
struct Show<QuarterOfYear> : ShowDefaults<Show<QuarterOfYear>, QuarterOfYear> {
  static void showsPrec(int d, QuarterOfYear quarter, std::string& out);
};
template <>
struct Show<DayOfWeek> : ShowDefaults<Show<DayOfWeek>, DayOfWeek> {
  static void showsPrec(int d, DayOfWeek day, std::string& out);
};

// ---------------------------------------------------------------------------------------------
// Enumerations

namespace detail {
// A cyclic enumeration of `Cycle::size` values at the numbers 1 … size.
template <class T, class Cycle>
struct CyclicEnum {
  static T toEnum(Int n) noexcept {
    const Int r = Integral<Int>::mod(n, Cycle::size);
    return static_cast<T>(r == 0 ? Cycle::size : r);
  }
  static Int fromEnum(T x) noexcept { return static_cast<Int>(x); }
  static T succ(T x) noexcept { return toEnum(fromEnum(x) + 1); }
  static T pred(T x) noexcept { return toEnum(fromEnum(x) - 1); }
  // x, x + step, x + 2 × step, … without end.
  static List<T> stepping(T x, Int step) {
    return unfoldr([step](Int n) -> Maybe<std::pair<T, Int>> { return std::pair<T, Int>(toEnum(n), wrapAdd(n, step)); },
                   fromEnum(x));
  }
};
}  // namespace detail

// The week wraps: ranges run forward to their last value, crossing the week's end.
template <>
struct Enum<DayOfWeek> : detail::CyclicEnum<DayOfWeek, Enum<DayOfWeek>> {
  static constexpr Int size = 7;
  static List<DayOfWeek> enumFrom(DayOfWeek x) { return stepping(x, 1); }
  static List<DayOfWeek> enumFromThen(DayOfWeek x, DayOfWeek y) { return stepping(x, fromEnum(y) - fromEnum(x)); }
  // x, succ x, … up to z: one to seven days.
  static List<DayOfWeek> enumFromTo(DayOfWeek x, DayOfWeek z);
  // x, y, then on by the step y − x up to the first value after x that equals z: with y == z
  // the list is [x, y]. A step that never meets z (a zero step) gives an endless list.
  static List<DayOfWeek> enumFromThenTo(DayOfWeek x, DayOfWeek y, DayOfWeek z);
};

// The quarters count as the numbers 1 … 4: ranges are those of the numbers, each taken back
// to a quarter modulo 4.
template <>
struct Enum<QuarterOfYear> : detail::CyclicEnum<QuarterOfYear, Enum<QuarterOfYear>> {
  static constexpr Int size = 4;
  static List<QuarterOfYear> enumFrom(QuarterOfYear x) { return stepping(x, 1); }
  static List<QuarterOfYear> enumFromThen(QuarterOfYear x, QuarterOfYear y) {
    return stepping(x, fromEnum(y) - fromEnum(x));
  }
  static List<QuarterOfYear> enumFromTo(QuarterOfYear x, QuarterOfYear z) {
    return fromNumbers(Enum<Int>::enumFromTo(fromEnum(x), fromEnum(z)));
  }
  static List<QuarterOfYear> enumFromThenTo(QuarterOfYear x, QuarterOfYear y, QuarterOfYear z) {
    return fromNumbers(Enum<Int>::enumFromThenTo(fromEnum(x), fromEnum(y), fromEnum(z)));
  }

 private:
  static List<QuarterOfYear> fromNumbers(const List<Int>& numbers);
};

template <>
struct Bounded<QuarterOfYear> {
  static constexpr QuarterOfYear minBound() noexcept { return QuarterOfYear::Q1; }
  static constexpr QuarterOfYear maxBound() noexcept { return QuarterOfYear::Q4; }
};

}  // namespace platform
