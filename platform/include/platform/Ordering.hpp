// The result of a three-way comparison: LT < EQ < GT.
#pragma once

#include <compare>

namespace platform {

// The enumerators keep the host's constructor order; their values are the sign of the
// comparison, so `static_cast<int>(o)` gives -1, 0 or 1.
enum class Ordering : signed char { LT = -1, EQ = 0, GT = 1 };

constexpr Ordering toOrdering(std::weak_ordering o) noexcept {
  return o < 0 ? Ordering::LT : o > 0 ? Ordering::GT : Ordering::EQ;
}

constexpr std::strong_ordering toStdOrdering(Ordering o) noexcept {
  return static_cast<int>(o) <=> 0;
}

constexpr std::strong_ordering operator<=>(Ordering a, Ordering b) noexcept {
  return static_cast<int>(a) <=> static_cast<int>(b);
}

// The host's `compare` on values with a total order.
template <class T>
constexpr Ordering compareValues(const T& a, const T& b) {
  return a < b ? Ordering::LT : b < a ? Ordering::GT : Ordering::EQ;
}

}  // namespace platform
