// The types of POSIX time: lengths of time that ignore leap seconds, and UTC instants. (No system-clock reading is provided.)
#pragma once

#include "platform/Time/Clock.hpp"

namespace Data::Calendshim::Clock::POSIX {

using platform::NominalDiffTime;
using platform::UTCTime;

}  // namespace Data::Calendshim::Clock::POSIX
