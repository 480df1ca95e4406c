// Months as a year and a month of the year, days as a month and a day of the month.
//
// The builders are the platform's (which clip a month of the year into 1–12 and a day into its
// month). The views apply the platform's continuation-style views to the pairing continuations
// `yearMonthPair` and `monthDayPair`, which are exported so that code applying the views itself
// gets the same pairs.
//
// `Month` here is the platform's type; the module's namespace carries the same name, so the
// type is reached as `Data::Calendshim::Calendar::Month::Month`.
#pragma once

#include <utility>

#include "platform/Time/Calendar.hpp"

namespace Data::Calendshim::Calendar::Month {

using platform::Day;
using platform::DayOfMonth;
using platform::Month;
using platform::MonthOfYear;
using platform::Year;

// The continuation of `toYearMonth`: (year, month of the year) as a pair.
struct YearMonthPair {
  std::pair<Year, MonthOfYear> operator()(Year year, MonthOfYear monthOfYear) const {
    return {std::move(year), monthOfYear};
  }
};
inline constexpr YearMonthPair yearMonthPair{};

// The continuation of `toMonthDay`: (month, day of the month) as a pair.
struct MonthDayPair {
  std::pair<Month, DayOfMonth> operator()(Month month, DayOfMonth dayOfMonth) const {
    return {std::move(month), dayOfMonth};
  }
};
inline constexpr MonthDayPair monthDayPair{};

inline Month fromYearMonth(const Year& year, MonthOfYear monthOfYear) { return platform::yearMonth(year, monthOfYear); }
inline std::pair<Year, MonthOfYear> toYearMonth(const Month& month) {
  return platform::viewYearMonth(month, yearMonthPair);
}

inline Day fromMonthDay(const Month& month, DayOfMonth dayOfMonth) { return platform::monthDay(month, dayOfMonth); }
inline std::pair<Month, DayOfMonth> toMonthDay(const Day& day) { return platform::viewMonthDay(day, monthDayPair); }

}  // namespace Data::Calendshim::Calendar::Month
