/*
 * Prepends one code point to UTF-8 text, reserving the 4 bytes it can need at most, and raises
 * when no constructor matches.
 */
#include "platform/Reflection/Declaration.hpp"

namespace platform::detail {

std::string consCodePoint(char32_t c, std::string_view rest) {
  std::string out;
  out.reserve(rest.size() + 4);
  appendUtf8(c, out);
  out += rest;
  return out;
}

void raiseNoConstructorMatches(std::string_view typeName) {
  raise("no declared constructor of " + std::string(typeName) + " matches the value");
}

}  // namespace platform::detail
