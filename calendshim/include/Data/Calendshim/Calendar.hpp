// The calendar: days, months, quarters, the Gregorian calendar and this library's month and
// quarter conversions.
//
// The types `Month` and `Quarter` share their names with the modules `Calendar.Month` and
// `Calendar.Quarter`, whose namespaces live here; C++ cannot hold both in one scope, so the
// types are reached through those modules (`Calendar::Month::Month`) or `Calendar::Types`.
#pragma once

#include "Data/Calendshim/Calendar/Month.hpp"
#include "Data/Calendshim/Calendar/Quarter.hpp"
#include "platform/Time/Calendar.hpp"

namespace Data::Calendshim::Calendar {

using platform::addDays;
using platform::Day;
using platform::DayOfMonth;
using platform::DayOfWeek;
using platform::DayOfYear;
using platform::fromGregorian;
using platform::GregorianDate;
using platform::gregorianMonthLength;
using platform::isLeapYear;
using platform::MonthOfYear;
using platform::QuarterOfYear;
using platform::toGregorian;
using platform::Year;

using Month::fromMonthDay;
using Month::fromYearMonth;
using Month::monthDayPair;
using Month::toMonthDay;
using Month::toYearMonth;
using Month::yearMonthPair;
using Quarter::fromYearQuarter;
using Quarter::toYearQuarter;
using Quarter::yearQuarterPair;

}  // namespace Data::Calendshim::Calendar
