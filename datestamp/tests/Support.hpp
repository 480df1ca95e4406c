// Dates and times written as numbers, for the reader and printer tests.
#pragma once

#include "platform/Int.hpp"
#include "platform/Time/Calendar.hpp"
#include "platform/Time/Clock.hpp"

namespace datestamp_test {

inline platform::Day date(platform::Int y, platform::Int m, platform::Int d) { return platform::fromGregorian(y, m, d); }
inline platform::Pico seconds(platform::Int whole, platform::Int picos = 0) {
  return platform::Pico{whole * platform::picosecondsPerSecond + picos};
}

}  // namespace datestamp_test
