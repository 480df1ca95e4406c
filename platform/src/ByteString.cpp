/*
 * Formats an integer in decimal on the stack, then appends the characters to the builder.
 */
#include "platform/ByteString.hpp"

#include <charconv>

namespace platform {

ByteStringBuilder& ByteStringBuilder::appendIntDec(Int n) {
  // A 64-bit value needs at most 20 characters, sign included.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  return appendBytes(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace platform
