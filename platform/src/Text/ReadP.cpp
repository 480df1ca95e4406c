/*
 * Supplies the basic parsers for single characters, fixed text and white space. A parser maps the
 * input to its parses, pairs of a result and the remaining text, and an empty list means failure.
 */
#include "platform/Text/ReadP.hpp"

namespace platform {

namespace readp {

bool isSpace(char32_t c) noexcept {
  switch (c) {
    case U' ': case U'\t': case U'\n': case U'\v': case U'\f': case U'\r':
    case 0xA0: case 0x1680: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

ReadP<char32_t> get() {
  return satisfy([](char32_t) { return true; });
}

ReadP<std::string_view> look() {
  // The rest is the whole input, so looking consumes nothing.
  return ReadP<std::string_view>([](std::string_view s) { return Parses<std::string_view>{{s, s}}; });
}

ReadP<char32_t> char_(char32_t c) {
  return satisfy([c](char32_t x) { return x == c; });
}

ReadP<std::string_view> string(std::string text) {
  return ReadP<std::string_view>([text = std::move(text)](std::string_view s) {
    if (!s.starts_with(text)) return Parses<std::string_view>{};
    // The result is a view of the input and not of text, so it does not depend on this parser's
    // lifetime.
    return Parses<std::string_view>{{s.substr(0, text.size()), s.substr(text.size())}};
  });
}

ReadP<Unit> skipSpaces() {
  return munch(isSpace).map([](std::string_view) { return unit; });
}

}  // namespace readp

}  // namespace platform
