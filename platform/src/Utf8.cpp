/*
 * Decodes one character from the front of UTF-8 text and appends one character as UTF-8. Malformed
 * input becomes the replacement character with length 1, so a caller that advances by the length
 * moves on one byte and can find the next good lead. Encoding makes the same substitution for
 * values that are not scalar.
 */
#include "platform/detail/Utf8.hpp"

namespace platform::detail {

namespace {

bool isContinuation(unsigned char byte) noexcept { return (byte & 0xC0) == 0x80; }

}  // namespace

// The text must not be empty, because its first byte is read before any size check.
DecodedChar decodeUtf8(std::string_view text) noexcept {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1};

  std::size_t length;
  char32_t value;
  char32_t smallest;  // below this the sequence is not the shortest form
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
    if (!isContinuation(byte)) return {replacementChar, 1};
    // Each continuation byte adds six bits: E2 82 AC starts at 0x2, becomes 0x82, then 0x20AC.
    value = (value << 6) | (byte & 0x3F);
  }
  // C0 80 has the right shape but yields 0, below 0x80, so it is refused; ED A0 80 yields the
  // surrogate 0xD800 and is refused too.
  if (value < smallest || !isScalarValue(value)) return {replacementChar, 1};
  return {value, length};
}

void appendUtf8(char32_t c, std::string& out) {
  if (!isScalarValue(c)) c = replacementChar;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace platform::detail
