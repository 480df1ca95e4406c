/*
 * Splits the first code point off UTF-8 text and puts a code point in front of text. Malformed
 * input is no error when decoding: it yields U+FFFD and a length of one byte, so a caller stepping
 * by the length always advances. Encoding writes U+FFFD for surrogates and values above U+10FFFF.
 */
#include "platform/Declaration.hpp"

namespace platform::detail {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// Precondition: `text` is not empty, since its first byte is read unchecked.
std::pair<char32_t, std::size_t> firstCodePoint(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t c = 0;
  // The least value that needs this length. It rejects overlong forms: C0 80 decodes to 0, below
  // 0x80.
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, smallest = 0x10000;
  } else {
    return {replacementCharacter, 1};
  }
  // Must come before the loop, which reads up to index `length - 1`.
  if (text.size() < length) return {replacementCharacter, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!isContinuation(byte)) return {replacementCharacter, 1};
    // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    c = (c << 6) | (byte & 0x3F);
  }
  const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  if (c < smallest || c > 0x10FFFF || surrogate) return {replacementCharacter, 1};
  return {c, length};
}

std::string consCodePoint(char32_t c, std::string_view rest) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = replacementCharacter;
  std::string out;
  // Four bytes is the longest encoding, so the appends below never reallocate.
  out.reserve(rest.size() + 4);
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  out += rest;
  return out;
}

void raiseNoConstructorMatches(std::string_view typeName) {
  raise("no declared constructor of " + std::string(typeName) + " matches the value");
}

}  // namespace platform::detail
