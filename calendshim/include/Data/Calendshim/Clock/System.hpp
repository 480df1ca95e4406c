// The instant type of the system clock. (No system-clock reading is provided.)
#pragma once

#include "platform/Time/Clock.hpp"

namespace Data::Calendshim::Clock::System {

using platform::UTCTime;

}  // namespace Data::Calendshim::Clock::System
