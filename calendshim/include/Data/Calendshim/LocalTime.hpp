// Times of day, local times, time zones and zoned times.
//
// `LocalTime` here is the platform's type; the module's namespace carries the same name, so the
// type is reached as `Data::Calendshim::LocalTime::LocalTime`.
#pragma once

#include "platform/Time/LocalTime.hpp"

namespace Data::Calendshim::LocalTime {

using platform::LocalTime;
using platform::localTimeToUTC;
using platform::TimeOfDay;
using platform::timeToTimeOfDay;
using platform::TimeZone;
using platform::utcTimeZone;
using platform::ZonedTime;

}  // namespace Data::Calendshim::LocalTime
