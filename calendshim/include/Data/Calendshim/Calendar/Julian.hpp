// The day and year types Julian-calendar dates would use. (No Julian-calendar conversions are provided.)
#pragma once

#include "platform/Time/Calendar.hpp"

namespace Data::Calendshim::Calendar::Julian {

using platform::Day;
using platform::Year;
using platform::MonthOfYear;
using platform::DayOfMonth;

}  // namespace Data::Calendshim::Calendar::Julian
