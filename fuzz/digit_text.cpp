// Digit text to integers, against the stated positional sum computed digit by digit.
#include <cstdint>
#include <string>
#include <vector>

#include "Data/Digitfold.hpp"
#include "FuzzSupport.hpp"

namespace {

// The code points of UTF-8 text as the library decodes it: by the lead byte alone, a sequence
// cut short by the end counting as U+FFFD.
std::vector<long> codePoints(std::string_view text) {
  std::vector<long> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    // A stray continuation byte (0x80 to 0xBF) counts as the lead of a two-byte sequence. The
    // bytes E2 82 AC have length 3 and give 0x20AC.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xC0 ? 2 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // All bytes left over at the end become a single U+FFFD, not one for each byte.
    if (i + length > text.size()) {
      out.push_back(0xFFFD);
      break;
    }
    long value = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    // Following bytes are not checked for being continuations; their low six bits are taken as
    // they are.
    for (std::size_t k = 1; k < length; ++k) value = (value << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3F);
    out.push_back(value);
    i += length;
  }
  return out;
}

// Elements need not be digits: each adds its code minus 48, even when that is negative. "12" gives
// 12, "1/" gives 10 - 1 = 9, and no elements give 0.
platform::Integer positionalSum(const std::vector<long>& elements) {
  platform::Integer sum = 0;
  for (long e : elements) sum = sum * 10 + (e - 48);
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<long> bytes;
  // The cast keeps bytes from 0x80 up positive where char is signed: 0xFF counts as 255, not -1.
  for (char c : text) bytes.push_back(static_cast<std::uint8_t>(c));
  fuzz::check(Data::Digitfold::byteStringToInteger(text) == positionalSum(bytes), "bytes", text);
  const std::vector<long> points = codePoints(text);
  const platform::Integer expected = positionalSum(points);
  fuzz::check(Data::Digitfold::textToInteger(text) == expected, "text", text);
  fuzz::check(Data::Digitfold::stringToInteger(text) == expected, "string", text);
  // The length passed counts code points, not bytes.
  fuzz::check(Data::Digitfold::stringToIntegerWithLen(text, static_cast<platform::Int>(points.size())) == expected,
              "string with its length", text);
  if (!text.empty()) {
    // Offset and length count bytes, so the slice may cut a sequence at either end; the model
    // decodes the slice as a text of its own. Size 7 gives bytes 2 to 4, and size 1 an empty slice
    // with sum 0.
    const auto offset = static_cast<platform::Int>(text.size() / 3);
    const auto length = static_cast<platform::Int>(text.size() / 2);
    const std::vector<long> slice = codePoints(text.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)));
    fuzz::check(Data::Digitfold::textToInteger(text, offset, length) == positionalSum(slice), "a slice of text", text);
  }
  return 0;
}
