// The calendar and clock values that ISO 8601 text describes.
#pragma once

#include "platform/Time/Calendar.hpp"
#include "platform/Time/Clock.hpp"
#include "platform/Time/LocalTime.hpp"

namespace Data::Calendshim::Format::ISO8601 {

using platform::Day;
using platform::TimeOfDay;
using platform::LocalTime;
using platform::TimeZone;
using platform::ZonedTime;
using platform::UTCTime;

}  // namespace Data::Calendshim::Format::ISO8601
