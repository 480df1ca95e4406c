// UUID text: every parser of the 36-character form against a simple model (8-4-4-4-12 hex digits
// of either case with dashes between), the lazy form fed in fuzzer-chosen chunks; a parsed value
// prints as the text in lower case.
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "Data/Idblock.hpp"
#include "FuzzSupport.hpp"
#include "platform/Text/ByteString.hpp"
#include "platform/Text/LazyByteString.hpp"
#include "platform/Containers/List.hpp"

namespace {

using Data::Idblock::UUID;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

platform::Maybe<UUID> model(std::string_view text) {
  if (text.size() != 36) return platform::Nothing;
  std::uint64_t words[2] = {0, 0};
  int digits = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return platform::Nothing;
      continue;
    }
    const int value = hexValue(text[i]);
    if (value < 0) return platform::Nothing;
    std::uint64_t& word = words[digits++ / 16];
    word = (word << 4) | static_cast<std::uint64_t>(value);
  }
  return Data::Idblock::fromWords64(words[0], words[1]);
}

platform::LazyByteString inChunks(std::string_view text, fuzz::Input& input) {
  std::vector<platform::ByteString> chunks;
  while (!text.empty()) {
    const std::size_t n = std::min(text.size(), input.below(40) + 1);
    chunks.emplace_back(text.substr(0, n));
    text.remove_prefix(n);
  }
  return platform::LazyByteString::fromChunks(platform::fromVector(std::move(chunks)));
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The chunk sizes come from the front; the text is the whole input, so seeds are plain texts.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz::Input chunkSizes(data, size);
  const platform::Maybe<UUID> expected = model(text);
  fuzz::check(Data::Idblock::fromString(text) == expected, "fromString", text);
  fuzz::check(Data::Idblock::fromText(text) == expected, "fromText", text);
  fuzz::check(Data::Idblock::fromASCIIBytes(platform::ByteString(text)) == expected, "fromASCIIBytes", text);
  fuzz::check(Data::Idblock::fromLazyASCIIBytes(inChunks(text, chunkSizes)) == expected, "fromLazyASCIIBytes", text);
  if (expected) fuzz::check(Data::Idblock::toString(*expected) == lowerCase(text), "toString", text);
  return 0;
}
