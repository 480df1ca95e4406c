// The unit value `()`: the single value of the type that carries no information.
#pragma once

#include <compare>

namespace platform {

struct Unit {
  friend constexpr bool operator==(Unit, Unit) noexcept { return true; }
  friend constexpr std::strong_ordering operator<=>(Unit, Unit) noexcept {
    return std::strong_ordering::equal;
  }
};

inline constexpr Unit unit{};

}  // namespace platform
