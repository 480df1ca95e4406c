// Equality of values read back from their printed form: as ==, except that a NaN equals a NaN
// and -0.0 differs from 0.0.
#pragma once

#include <cmath>
#include <type_traits>

namespace testing_support {

template <class T>
bool sameValue(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
  } else {
    return a == b;
  }
}

}  // namespace testing_support
