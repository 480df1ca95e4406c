/*
 * Converts between day numbers and Gregorian years, months, quarters and days, and prints and
 * enumerates the calendar types. Both directions of the day conversion count years from March and
 * split them into 400-year eras, using machine words for ordinary values and `CompactInteger` for
 * huge ones. Months and quarters are single running counts, which floor division splits into a
 * year and a part. Building a date from parts clips values out of range, whereas
 * `fromOrdinalDateValid` rejects them.
 */
#include "platform/Time/Calendar.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace platform {

namespace {

using detail::daysPer400Years;
using detail::marchZeroToEpoch;

constexpr Int clip(Int lo, Int hi, Int x) noexcept { return std::clamp(x, lo, hi); }

using detail::monthLength;

// The civil date of a day, by the era formulas on days counted from 0000-03-01 (which puts the
// leap day at the end of the counted year). The years and days inside a 400-year era are small;
// only the era may be large, and `CompactInteger` moves it to `Integer` when it must.
// Day numbers this far from 0 convert on machine words.
constexpr Int wordArithmeticDays = Int{1} << 60;

GregorianDate civilFromDays(const CompactInteger& mjd) {
  CompactInteger era;
  Int doe = 0;  // 0 … 146096
  // The limit leaves ample room in the word for adding `marchZeroToEpoch`.
  if (const Maybe<Int> d = mjd.smallValue(); d && *d > -wordArithmeticDays && *d < wordArithmeticDays) {
    // The same formula on machine words, without building intermediate `CompactInteger`s.
    const Int marchDays = *d + marchZeroToEpoch;
    era = Integral<Int>::div(marchDays, daysPer400Years);
    doe = Integral<Int>::mod(marchDays, daysPer400Years);
  } else {
    const CompactInteger marchDays = mjd + marchZeroToEpoch;
    era = divFloor(marchDays, daysPer400Years);
    // The remainder is below `daysPer400Years`, so it has a small value and the dereference holds.
    doe = *modFloor(marchDays, daysPer400Years).smallValue();
  }
  // Takes out the leap days before dividing by 365. For doe = 1460, the leap day closing the first
  // four years, (1460 - 1) / 365 gives 3, where a plain division would give 4.
  const Int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0 … 399
  const Int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                 // 0 … 365, from March
  // From March the month lengths follow a pattern that 153 days per five months reproduces.
  // Continuing with doe = 1460: doy = 365, mp = 1827 / 153 = 11, day = 365 - 337 + 1 = 29, so
  // February 29.
  const Int mp = (5 * doy + 2) / 153;                                      // 0 … 11, March first
  const DayOfMonth day = doy - (153 * mp + 2) / 5 + 1;
  const MonthOfYear month = mp < 10 ? mp + 3 : mp - 9;
  // January and February end the counted year but belong to the next civil one, hence the 1:
  // counted year 3 gives February of year 4.
  return {era * 400 + (yoe + (month <= 2 ? 1 : 0)), month, day};
}


// The day of a valid civil date: the inverse of civilFromDays.
Day daysFromCivil(const Year& year, MonthOfYear month, DayOfMonth day) {
  if (const Maybe<Int> y = year.smallValue(); y && *y > -wordArithmeticYears && *y < wordArithmeticYears) {
    // The same formula on machine words, without building intermediate `CompactInteger`s.
    return Day{wordDaysFromCivil(*y, month, day)};
  }
  // (153 * m + 2) / 5 is the number of days before month m, counted from March as 0: for May, m =
  // 2 gives 61, the 31 of March plus the 30 of April.
  const Int doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;  // 0 … 365
  const auto dayOfEra = [doy](Int yoe) { return yoe * 365 + yoe / 4 - yoe / 100 + doy; };  // 0 … 146096
  const CompactInteger marchYear = year - (month <= 2 ? 1 : 0);
  // Floor division keeps the year of the era in 0 … 399 for negative years too: marchYear -1 is
  // year 399 of era -1.
  const CompactInteger era = divFloor(marchYear, 400);
  return Day{era * daysPer400Years + (dayOfEra(*modFloor(marchYear, 400).smallValue()) - marchZeroToEpoch)};
}

constexpr std::array<std::string_view, 7> dayNames{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                   "Friday", "Saturday", "Sunday"};

}  // namespace

namespace detail {
bool isLeapBigYear(const Year& year) {
  const Integer y = year.toInteger();
  // Divisibility ignores the sign, so negative years follow the same rule, and year 0 is a leap
  // year.
  const auto divisible = [&](unsigned long d) { return mpz_divisible_ui_p(y.get_mpz_t(), d) != 0; };
  return divisible(4) && (!divisible(100) || divisible(400));
}
}  // namespace detail

Int gregorianMonthLength(const Year& year, MonthOfYear month) {
  return monthLength(isLeapYear(year), clip(1, 12, month));
}

// Unlike the clipping functions, gives `Nothing` for a day the year lacks, such as 366 in 2023.
Maybe<Day> fromOrdinalDateValid(const Year& year, DayOfYear dayOfYear) {
  if (dayOfYear < 1 || dayOfYear > (isLeapYear(year) ? 366 : 365)) return Nothing;
  return addDays(dayOfYear - 1, daysFromCivil(year, 1, 1));
}

GregorianDate toGregorian(const Day& day) { return civilFromDays(day.modifiedJulianDay); }

Day fromGregorian(const Year& year, MonthOfYear month, DayOfMonth day) {
  // The month is clipped first because the limit for the day depends on it: month 2, day 30 of
  // 2023 becomes February 28, and month 14, day 40 becomes December 31.
  const MonthOfYear m = clip(1, 12, month);
  return daysFromCivil(year, m, clip(1, monthLength(isLeapYear(year), m), day));
}

// Months are counted from January of year 0: March 2024 is 2024 * 12 + 2 = 24290.
Month yearMonth(const Year& year, MonthOfYear month) { return Month{year * 12 + (clip(1, 12, month) - 1)}; }

std::pair<Year, MonthOfYear> splitYearMonth(const Month& month) {
  // Flooring keeps the month in 1 … 12 before year 0 as well: count -1 is December of year -1.
  return {divFloor(month.monthCount, 12), *modFloor(month.monthCount, 12).smallValue() + 1};
}

Day monthDay(const Month& month, DayOfMonth day) {
  const auto [year, monthOfYear] = splitYearMonth(month);
  return fromGregorian(year, monthOfYear, day);
}

std::pair<Month, DayOfMonth> splitMonthDay(const Day& day) {
  GregorianDate date = toGregorian(day);
  return {yearMonth(date.year, date.month), date.day};
}

Quarter yearQuarter(const Year& year, QuarterOfYear quarter) {
  // Quarters are numbered from 1 but counted from 0, so the second quarter of 2024 is 8097.
  return Quarter{year * 4 + (static_cast<Int>(quarter) - 1)};
}

std::pair<Year, QuarterOfYear> splitYearQuarter(const Quarter& quarter) {
  return {divFloor(quarter.quarterCount, 4),
          static_cast<QuarterOfYear>(*modFloor(quarter.quarterCount, 4).smallValue() + 1)};
}

// ---------------------------------------------------------------------------------------------
// Printing

void detail::appendPadded(const CompactInteger& n, int width, std::string& out) {
  // The sign is written ahead of the zeros and does not count towards `width`: -5 at width 4 gives
  // "-0005".
  if (n.sign() < 0) out.push_back('-');
  if (const Maybe<Int> small = n.smallValue()) {
    char buffer[24];
    // Unsigned negation also covers the smallest `Int`, whose magnitude has no signed form.
    const Word magnitude = *small < 0 ? Word{0} - static_cast<Word>(*small) : static_cast<Word>(*small);
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    const auto length = static_cast<int>(end - buffer);
    if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
    out.append(buffer, end);
    return;
  }
  out += Integer(abs(n.toInteger())).get_str();  // beyond 2^63: longer than any width asked for
}

void Show<Day>::showsPrec(int, const Day& day, std::string& out) {
  const GregorianDate date = toGregorian(day);
  detail::appendPadded(date.year, 4, out);
  out.push_back('-');
  detail::appendPadded(date.month, 2, out);
  out.push_back('-');
  detail::appendPadded(date.day, 2, out);
}

void Show<Month>::showsPrec(int, const Month& month, std::string& out) {
  const auto [year, monthOfYear] = splitYearMonth(month);
  detail::appendPadded(year, 4, out);
  out.push_back('-');
  detail::appendPadded(monthOfYear, 2, out);
}

void Show<Quarter>::showsPrec(int, const Quarter& quarter, std::string& out) {
  const auto [year, quarterOfYear] = splitYearQuarter(quarter);
  detail::appendPadded(year, 4, out);
  out.push_back('-');
  Show<QuarterOfYear>::showsPrec(0, quarterOfYear, out);
}

void Show<QuarterOfYear>::showsPrec(int, QuarterOfYear quarter, std::string& out) {
  out.push_back('Q');
  out.push_back(static_cast<char>('0' + static_cast<int>(quarter)));
}

void Show<DayOfWeek>::showsPrec(int, DayOfWeek day, std::string& out) {
  // Day values start at 1 for Monday, while the table starts at 0.
  out += dayNames[static_cast<std::size_t>(static_cast<int>(day) - 1)];
}

// ---------------------------------------------------------------------------------------------
// Enumerations

List<DayOfWeek> Enum<DayOfWeek>::enumFromTo(DayOfWeek x, DayOfWeek z) {
  // The modulus lets a range run over the end of the week: Saturday (6) to Monday (1) gives
  // mod(-5, 7) + 1 = 3 days. Equal ends give one day.
  const Int count = Integral<Int>::mod(fromEnum(z) - fromEnum(x), size) + 1;
  return take(count, enumFrom(x));
}

// x comes first unconditionally, even when it equals z; the test for the end begins with y.
List<DayOfWeek> Enum<DayOfWeek>::enumFromThenTo(DayOfWeek x, DayOfWeek y, DayOfWeek z) {
  const Int step = fromEnum(y) - fromEnum(x);
  // The elements after x: y, y + step, … up to and including the first equal to z.
  const List<DayOfWeek> rest = unfoldr(
      [step, z](const Maybe<DayOfWeek>& next) -> Maybe<std::pair<DayOfWeek, Maybe<DayOfWeek>>> {
        if (!next) return Nothing;
        Maybe<DayOfWeek> after;
        // Once z is reached `after` stays empty, so z is still emitted and the following call ends
        // the list.
        if (*next != z) after = toEnum(fromEnum(*next) + step);
        return std::pair<DayOfWeek, Maybe<DayOfWeek>>(*next, after);
      },
      Maybe<DayOfWeek>(y));
  return List<DayOfWeek>::cons(x, rest);
}

List<QuarterOfYear> Enum<QuarterOfYear>::fromNumbers(const List<Int>& numbers) {
  // The unread numbers are the state of the unfold, so each step converts one head and passes on
  // the tail.
  return unfoldr(
      [](const List<Int>& ns) -> Maybe<std::pair<QuarterOfYear, List<Int>>> {
        if (ns.null()) return Nothing;
        return std::pair<QuarterOfYear, List<Int>>(toEnum(ns.head()), ns.tail());
      },
      numbers);
}

}  // namespace platform
