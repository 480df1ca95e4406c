// The shortest decimal digits of a binary floating value, as the host's printer and its
// digit-conversion functions produce them.
//
// For a positive finite x the digits d1 … dn (no trailing zero) and exponent e with
// x ≈ 0.d1…dn × 10^e are the shortest sequence lying strictly inside x's rounding interval
// (the half-way points to its neighbours excluded), the nearest to x among those. This differs
// from `std::to_chars`' shortest form only when that form lies exactly on a half-way point
// (which reads back as x under ties-to-even): the double nearest 1e23 is
// 9.999999999999999e22 here and 1e23 there.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace platform::detail {

struct ShortestDigits {
  std::array<char, 24> buffer;  // ASCII digits
  std::size_t length = 0;
  long exponent = 0;
  std::string_view digits() const { return {buffer.data(), length}; }
};

// Preconditions: x is finite and positive.
ShortestDigits shortestDigits(double x);
ShortestDigits shortestDigits(float x);

}  // namespace platform::detail
