// Days as a year and a day of the year.
#pragma once

#include "platform/Time/Calendar.hpp"

namespace Data::Calendshim::Calendar::OrdinalDate {

using platform::Year;
using platform::DayOfYear;
using platform::Day;
using platform::fromOrdinalDateValid;
using platform::isLeapYear;

}  // namespace Data::Calendshim::Calendar::OrdinalDate
