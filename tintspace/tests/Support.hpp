// Helpers shared by the colour tests.
#pragma once

#include "platform/Numbers/Numeric.hpp"

namespace tintspace_test {

// The exact fraction n/d.
inline platform::Rational q(long n, long d = 1) { return platform::ratio(platform::Integer(n), platform::Integer(d)); }

}  // namespace tintspace_test
