// ASCII digits eight at a time: whether eight bytes are all digits, and the value of a run of
// digits, with word arithmetic instead of a step per byte.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

// The eight bytes at `p` as one word, the first byte in the lowest place on any machine.
inline std::uint64_t loadEightBytes(const char* p) noexcept {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// Whether every byte of `word` is an ASCII digit: each byte's high nibble is 3 and stays 3 when 6
// is added (a low nibble of at most 9). Only a byte that fails the first test (0xFA and above)
// can carry into its neighbour, so the carry never changes the answer.
constexpr bool isEightDigits(std::uint64_t word) noexcept {
  constexpr std::uint64_t highNibbles = 0xF0F0F0F0F0F0F0F0;
  return ((word & highNibbles) | (((word + 0x0606060606060606) & highNibbles) >> 4)) == 0x3333333333333333;
}

// The value of the eight ASCII digits of `word` (as loadEightBytes gives them, the first digit
// the most significant): pairs, then quadruples, then the eight, each step in every lane at once.
constexpr std::uint64_t eightDigitsValue(std::uint64_t word) noexcept {
  word -= 0x3030303030303030;
  word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FF;
  word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFF;
  return (word * 10000 + (word >> 32)) & 0xFFFFFFFF;
}

// The value of the `count` ASCII digits at `digits`, count at most 19 (so that it fits a word).
inline std::uint64_t digitsValue(const char* digits, std::size_t count) noexcept {
  std::uint64_t value = 0;
  for (; count >= 8; count -= 8, digits += 8) value = value * 100'000'000 + eightDigitsValue(loadEightBytes(digits));
  for (; count > 0; --count) value = value * 10 + static_cast<std::uint64_t>(*digits++ - '0');
  return value;
}

}  // namespace platform
