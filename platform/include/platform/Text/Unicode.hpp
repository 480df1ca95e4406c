// Unicode case mappings of one character.
//
//   char32_t      toLower(char32_t c)    the simple lower-case mapping
//   char32_t      toUpper(char32_t c)    the simple upper-case mapping
//   std::uint64_t caseFold(char32_t c)   full case folding (statuses C and F, no Turkic T),
//                                        packed as below; 0 when c folds to itself
//   bool          isAlphaNum(char32_t c) the host's letter-or-number test: general category
//                                        Lu, Ll, Lt, Lm, Lo, Nd, Nl or No
//
// A character without a mapping maps to itself; so does every value that is not a code point
// (above U+10FFFF). Surrogate code points have no mapping.
//
// A case folding is one to three code points packed into one 64-bit word: the first in bits
// 0-20, the second in bits 21-41, the third in bits 42-62. Read it by taking the low 21 bits
// (`caseFoldFirst`) and shifting right by 21 (`caseFoldRest`) until the word is 0.
//
// The data is Unicode 15.0, taken from utf8proc 2.8: its lower-case mapping and case folding
// are exactly the simple lower-case mapping and the full case folding; its upper-case mapping
// gives U+00DF (sharp s) the capital U+1E9E, which the simple mapping does not, so that one is
// kept as U+00DF. The tables are built from utf8proc once, on the first lookup (thread-safe);
// a lookup is then a bounds test and two array loads.
#pragma once

#include <cstdint>

namespace platform {

char32_t toLower(char32_t c);
char32_t toUpper(char32_t c);
std::uint64_t caseFold(char32_t c);
bool isAlphaNum(char32_t c);

inline constexpr unsigned caseFoldBits = 21;

// The next code point of a packed case folding that is not 0.
constexpr char32_t caseFoldFirst(std::uint64_t folding) noexcept {
  return static_cast<char32_t>(folding & ((std::uint64_t{1} << caseFoldBits) - 1));
}

// The code points after the first; 0 when there are none.
constexpr std::uint64_t caseFoldRest(std::uint64_t folding) noexcept { return folding >> caseFoldBits; }

}  // namespace platform
