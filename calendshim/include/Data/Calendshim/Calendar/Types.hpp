// The calendar's value types.
#pragma once

#include "platform/Time/Calendar.hpp"

namespace Data::Calendshim::Calendar::Types {

using platform::Year;
using platform::MonthOfYear;
using platform::DayOfMonth;
using platform::DayOfYear;
using platform::Day;
using platform::DayOfWeek;
using platform::QuarterOfYear;
using platform::GregorianDate;
using platform::Month;
using platform::Quarter;

}  // namespace Data::Calendshim::Calendar::Types
