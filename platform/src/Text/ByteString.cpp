/*
 * Converts byte strings to and from text and joins them. Showing writes a byte as the character
 * with the same code, and reading accepts a string literal only if its characters are all at most
 * 0xFF, so reading reverses showing. fromString decodes UTF-8 too, but keeps the low byte of a
 * larger character instead of failing. Both concatenations add up the sizes first, so that the
 * result is allocated once.
 */
#include "platform/Text/ByteString.hpp"

#include <charconv>

#include "LiteralWriter.hpp"
#include "platform/Error.hpp"
#include "platform/Text/Utf8.hpp"

namespace platform {

namespace detail {

void raiseByteIndex(std::size_t i, std::size_t n) {
  raise("Data.ByteString.index: index too large: " + std::to_string(i) + ", length = " + std::to_string(n));
}

}  // namespace detail

ByteStringBuilder& ByteStringBuilder::appendIntDec(Int n) {
  char digits[24];
  // to_chars writes no terminating zero, so the length comes from the end pointer it returns.
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  return appendBytes(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void Show<ByteString>::showsPrec(int, const ByteString& bytes, std::string& out) {
  detail::LiteralWriter literal(out);
  for (const char byte : bytes.view()) literal.put(static_cast<unsigned char>(byte));
  literal.finish();
}

ReadPrec<ByteString> Read<ByteString>::readPrec() {
  return Read<std::string>::readPrec().bind([](const std::string& text) {
    std::string bytes;
    for (std::string_view rest = text; !rest.empty();) {
      const DecodedChar c = decodeUtf8(rest);
      // Without this test the cast below would drop the high bits and U+0141 would be read as the
      // byte 0x41.
      if (c.value > 0xFF) return ReadPrec<ByteString>::fail();
      bytes.push_back(static_cast<char>(c.value));
      rest.remove_prefix(c.length);
    }
    return ReadPrec<ByteString>::pure(ByteString(std::move(bytes)));
  });
}

ByteString Semigroup<ByteString>::append(const ByteString& a, const ByteString& b) {
  std::string bytes;
  bytes.reserve(a.size() + b.size());
  bytes.append(a.view()).append(b.view());
  return ByteString(std::move(bytes));
}

ByteString Monoid<ByteString>::mconcat(const List<ByteString>& xs) {
  std::size_t size = 0;
  for (const ByteString& x : xs) size += x.size();
  std::string bytes;
  bytes.reserve(size);
  for (const ByteString& x : xs) bytes.append(x.view());
  return ByteString(std::move(bytes));
}

ByteString IsString<ByteString>::fromString(std::string_view s) {
  std::string bytes;
  while (!s.empty()) {
    const DecodedChar c = decodeUtf8(s);
    bytes.push_back(static_cast<char>(c.value & 0xFF));
    s.remove_prefix(c.length);
  }
  return ByteString(std::move(bytes));
}

}  // namespace platform
