// UTF-8 decoding and encoding: how the printers, the lexer, the parser combinators and other
// libraries' text scanners read and write text.
//
// Text is UTF-8 in a std::string; malformed input is never an error here. A byte that does not
// start a well-formed sequence (shortest form, encoding a Unicode scalar value, complete before
// the end of the text) decodes as U+FFFD and is consumed alone, so decoding always advances
// and never reads past the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr char32_t replacementChar = U'\uFFFD';

struct DecodedChar {
  char32_t value;
  std::size_t length;  // bytes consumed, 1 to 4
};

// True for the code points UTF-8 can encode: up to U+10FFFF, surrogates excluded.
constexpr bool isScalarValue(char32_t c) noexcept { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// The character at the front of `text`. Precondition: `text` is not empty. Usable in constant
// evaluation, so that parsers run at compile time read text exactly as they do at run time.
constexpr DecodedChar decodeUtf8(std::string_view text) noexcept {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1};

  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;  // below this the sequence is not the shortest form
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return {replacementChar, 1};
  }
  if (text.size() < length) return {replacementChar, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) return {replacementChar, 1};  // not a continuation byte
    value = (value << 6) | (byte & 0x3F);
  }
  if (value < smallest || !isScalarValue(value)) return {replacementChar, 1};
  return {value, length};
}

// Appends the UTF-8 form of `c`; a non-scalar value is written as U+FFFD.
void appendUtf8(char32_t c, std::string& out);

}  // namespace platform
