#include "platform/TextBuilder.hpp"

#include <charconv>

namespace platform {

namespace {

bool isScalarValue(char32_t c) { return c < 0xd800 || (c > 0xdfff && c <= 0x10ffff); }

}  // namespace

TextBuilder& TextBuilder::appendChar(char32_t c) {
  if (!isScalarValue(c)) c = 0xfffd;
  if (c < 0x80) {
    text_.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    text_.push_back(static_cast<char>(0xc0 | (c >> 6)));
    text_.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else if (c < 0x10000) {
    text_.push_back(static_cast<char>(0xe0 | (c >> 12)));
    text_.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    text_.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else {
    text_.push_back(static_cast<char>(0xf0 | (c >> 18)));
    text_.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
    text_.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    text_.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  }
  return *this;
}

TextBuilder& TextBuilder::appendDecimal(Int n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  return appendText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace platform
