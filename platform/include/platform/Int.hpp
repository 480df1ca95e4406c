// Machine integers: the host's `Int` (signed 64-bit) and `Word` (unsigned 64-bit).
//
// Arithmetic on `Int` wraps modulo 2^64 like the host's. Signed overflow is undefined in C++,
// so the wrapping helpers compute in `Word` and convert back (well defined since C++20).
// Shifts by 64 or more bits are defined here as the host defines them (all bits shifted out)
// instead of being undefined; a negative shift count raises "arithmetic overflow", as the
// host's does.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/Error.hpp"

namespace platform {

using Int = std::int64_t;
using Word = std::uint64_t;

inline constexpr int wordBits = 64;

constexpr Int wrapAdd(Int a, Int b) noexcept { return static_cast<Int>(static_cast<Word>(a) + static_cast<Word>(b)); }
constexpr Int wrapSub(Int a, Int b) noexcept { return static_cast<Int>(static_cast<Word>(a) - static_cast<Word>(b)); }
constexpr Int wrapMul(Int a, Int b) noexcept { return static_cast<Int>(static_cast<Word>(a) * static_cast<Word>(b)); }
constexpr Int wrapNegate(Int a) noexcept { return static_cast<Int>(Word{0} - static_cast<Word>(a)); }

namespace detail {
constexpr void checkShiftCount(Int n) {
  if (n < 0) raise("arithmetic overflow");
}
}  // namespace detail

// x * 2^n modulo 2^64; 0 once n ≥ 64.
constexpr Int shiftL(Int x, Int n) {
  detail::checkShiftCount(n);
  return n >= wordBits ? 0 : static_cast<Int>(static_cast<Word>(x) << n);
}

// Arithmetic shift right (rounds towards minus infinity); 0 or -1 once n ≥ 64.
constexpr Int shiftR(Int x, Int n) {
  detail::checkShiftCount(n);
  return n >= wordBits ? (x < 0 ? -1 : 0) : x >> n;
}

// Logical shift right of a word; 0 once n ≥ 64.
constexpr Word shiftRL(Word x, Int n) {
  detail::checkShiftCount(n);
  return n >= wordBits ? 0 : x >> n;
}

// The number of set bits (of the two's complement form, for an Int). Without the
// population-count instruction in the target, std::popcount is a library call; the inline
// bit-parallel count below is several times faster (the hash trie counts once per level).
constexpr Int popCount(Word x) noexcept {
#if defined(__POPCNT__)
  return std::popcount(x);
#else
  x = x - ((x >> 1) & 0x5555555555555555u);
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  return static_cast<Int>((x * 0x0101010101010101u) >> 56);
#endif
}
constexpr Int popCount(Int x) noexcept { return popCount(static_cast<Word>(x)); }

}  // namespace platform
