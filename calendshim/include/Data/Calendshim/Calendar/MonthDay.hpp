// Months and days of the month as days of the year.
#pragma once

#include "platform/Time/Calendar.hpp"

namespace Data::Calendshim::Calendar::MonthDay {

using platform::MonthOfYear;
using platform::DayOfMonth;
using platform::DayOfYear;
using platform::monthAndDayToDayOfYearValid;
using platform::gregorianMonthLength;

}  // namespace Data::Calendshim::Calendar::MonthDay
