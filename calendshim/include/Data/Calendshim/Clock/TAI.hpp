// The duration and instant types atomic time would use. (No TAI conversions are provided.)
#pragma once

#include "platform/Time/Clock.hpp"

namespace Data::Calendshim::Clock::TAI {

using platform::DiffTime;
using platform::UTCTime;

}  // namespace Data::Calendshim::Clock::TAI
