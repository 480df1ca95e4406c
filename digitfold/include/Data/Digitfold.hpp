// Decimal digit text to big integers.
//
// Each function reads a run of elements (bytes, or code points of UTF-8 text) and returns the
// positional sum of their values: element k of N counts (code − 48) × 10^(N − 1 − k). Nothing is
// validated: "0" to "9" count 0 to 9 and any other element counts what the same subtraction
// gives, so "12a" is 169 and "-5" is −25. Callers that need real digits match them first.
//
// Cost: inputs shorter than 40 elements are folded digit by digit in machine words. Longer ones
// are packed into limbs and combined pairwise, pass after pass, each pass squaring the base, so a
// long input costs a few multiplications of equal-sized big integers instead of one step per digit.
//
// UTF-8 is decoded by its lead byte alone: below 0x80 a byte is a code point by itself; otherwise
// its leading one bits give the sequence length, taken as 2 for a lone continuation byte
// (0x80–0xBF) and as 4 for 0xF8–0xFF, and the code point is the lead byte's low bits followed by
// six bits of each following byte, which is not checked to be a continuation byte. A sequence cut
// short by the end of the input is never read past that end: it counts as U+FFFD.
#pragma once

#include <string_view>

#include "platform/Int.hpp"
#include "platform/Integer.hpp"

namespace Data::Digitfold {

// `bytes` holds one element per byte (0 to 255).
platform::Integer byteStringToInteger(std::string_view bytes);

// `text` is UTF-8; one element per code point.
platform::Integer textToInteger(std::string_view text);

// The `byteLength` bytes of `array` starting at `byteOffset`, read as UTF-8 text. Throws
// platform::ErrorCall when that range does not lie within `array`.
platform::Integer textToInteger(std::string_view array, platform::Int byteOffset, platform::Int byteLength);

// `string` is a character list held as UTF-8: one element per code point.
platform::Integer stringToInteger(std::string_view string);

// As stringToInteger, with the caller's count of the code points in `string`. Throws
// platform::ErrorCall when `length` differs from the real count, which is checked (in one pass over
// `string`) before anything is allocated.
platform::Integer stringToIntegerWithLen(std::string_view string, platform::Int length);

// The value of one element: `character` − 48.
platform::Integer fromChar(char32_t character);

}  // namespace Data::Digitfold
