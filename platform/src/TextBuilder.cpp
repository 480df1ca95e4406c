/*
 * Appends UTF-8 characters and machine-word decimals to the builder's string, returning the
 * builder for chaining.
 */
#include "platform/TextBuilder.hpp"

#include <charconv>

#include "platform/detail/Utf8.hpp"

namespace platform {

TextBuilder& TextBuilder::appendChar(char32_t c) {
  detail::appendUtf8(c, text_);
  return *this;
}

TextBuilder& TextBuilder::appendDecimal(Int n) {
  char digits[24];
  // 24 bytes hold any 64-bit number with its sign.
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  return appendText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace platform
