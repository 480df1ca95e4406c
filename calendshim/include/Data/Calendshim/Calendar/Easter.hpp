// The day type Easter dates would be given in. (No Easter computations are provided.)
#pragma once

#include "platform/Time/Calendar.hpp"

namespace Data::Calendshim::Calendar::Easter {

using platform::Day;
using platform::Year;

}  // namespace Data::Calendshim::Calendar::Easter
