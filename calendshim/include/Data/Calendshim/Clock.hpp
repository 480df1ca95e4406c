// Durations and instants.
#pragma once

#include "platform/Time/Clock.hpp"

namespace Data::Calendshim::Clock {

using platform::Pico;
using platform::DiffTime;
using platform::NominalDiffTime;
using platform::UTCTime;
using platform::UniversalTime;
using platform::secondsToPico;
using platform::picosecondsToDiffTime;
using platform::diffTimeToPicoseconds;
using platform::secondsToDiffTime;
using platform::secondsToNominalDiffTime;
using platform::nominalDiffTimeToSeconds;

}  // namespace Data::Calendshim::Clock
