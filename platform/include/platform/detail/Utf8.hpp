// UTF-8 decoding and encoding shared by the printers and the lexer.
//
// Text is UTF-8 in a std::string; malformed input is never an error here. A byte that does not
// start a well-formed sequence (shortest form, encoding a Unicode scalar value, complete before
// the end of the text) decodes as U+FFFD and is consumed alone, so decoding always advances
// and never reads past the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::detail {

inline constexpr char32_t replacementChar = U'\uFFFD';

struct DecodedChar {
  char32_t value;
  std::size_t length;  // bytes consumed, 1 to 4
};

// The character at the front of `text`. Precondition: `text` is not empty.
DecodedChar decodeUtf8(std::string_view text) noexcept;

// True for the code points UTF-8 can encode: up to U+10FFFF, surrogates excluded.
constexpr bool isScalarValue(char32_t c) noexcept { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Appends the UTF-8 form of `c`; a non-scalar value is written as U+FFFD.
void appendUtf8(char32_t c, std::string& out);

}  // namespace platform::detail
