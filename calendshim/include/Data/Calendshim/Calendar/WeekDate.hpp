// Days of the week. (No week-date conversions: only the day-of-week type exists.)
#pragma once

#include "platform/Time/Calendar.hpp"

namespace Data::Calendshim::Calendar::WeekDate {

using platform::Day;
using platform::DayOfWeek;

}  // namespace Data::Calendshim::Calendar::WeekDate
