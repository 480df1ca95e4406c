// Percent-escaping and unescaping.
#include <cstdint>
#include <string>
#include <string_view>

#include "Linkform.hpp"
#include "platform/Error.hpp"

namespace Linkform {

namespace {

constexpr std::string_view upperHexDigits = "0123456789ABCDEF";

void appendHexByte(std::uint32_t byte, std::string& out) {
  out.push_back('%');
  out.push_back(upperHexDigits[(byte >> 4) & 0xF]);
  out.push_back(upperHexDigits[byte & 0xF]);
}

// "U+" and at least four upper-case hexadecimal digits.
std::string codePointName(char32_t c) {
  std::string digits;
  for (std::uint32_t v = c; v != 0 || digits.size() < 4; v >>= 4) digits.insert(digits.begin(), upperHexDigits[v & 0xF]);
  return "U+" + digits;
}

constexpr char32_t replacementChar = U'\uFFFD';

// The byte value of the escape at `s[i]`, or -1 when no escape ('%' and two hexadecimal digits)
// begins there.
int escapeAt(std::string_view s, std::size_t i) {
  if (i + 3 > s.size() || s[i] != '%') return -1;
  const int high = detail::hexDigitValue(static_cast<unsigned char>(s[i + 1]));
  const int low = detail::hexDigitValue(static_cast<unsigned char>(s[i + 2]));
  if (high < 0 || low < 0) return -1;
  return high * 16 + low;
}

// What a lead byte announces: the number of continuation bytes, the bits of the lead that
// belong to the value, and the smallest value such a sequence may encode.
struct LeadByte {
  int continuations;  // -1: the byte cannot begin a sequence
  std::uint32_t mask;
  std::uint32_t smallest;
};

constexpr LeadByte classifyLead(std::uint32_t b) {
  if (b < 0xC0) return {-1, 0, 0};
  if (b < 0xE0) return {1, 0x1F, 0x80};
  if (b < 0xF0) return {2, 0x0F, 0x800};
  if (b < 0xF8) return {3, 0x07, 0x10000};
  if (b < 0xFC) return {4, 0x03, 0x200000};
  if (b < 0xFE) return {5, 0x01, 0x4000000};
  return {-1, 0, 0};
}

bool acceptable(std::uint32_t v, const LeadByte& lead) {
  if (lead.continuations == 1) return v >= 0x80;
  return v >= lead.smallest && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF) && v != 0xFFFE && v != 0xFFFF;
}

}  // namespace

namespace detail {

void appendEscaped(char32_t c, std::string& out) {
  if (c > 0x10FFFF) unrepresentableCharacter(c);
  const std::uint32_t n = c;
  if (n <= 0x7F) {
    appendHexByte(n, out);
  } else if (n <= 0x7FF) {
    appendHexByte(0xC0 + (n >> 6), out);
    appendHexByte(0x80 | (n & 0x3F), out);
  } else if (n <= 0xFFFF) {
    appendHexByte(0xE0 + (n >> 12), out);
    appendHexByte(0x80 | ((n >> 6) & 0x3F), out);
    appendHexByte(0x80 | (n & 0x3F), out);
  } else {
    appendHexByte(0xF0 + (n >> 18), out);
    appendHexByte(0x80 | ((n >> 12) & 0x3F), out);
    appendHexByte(0x80 | ((n >> 6) & 0x3F), out);
    appendHexByte(0x80 | (n & 0x3F), out);
  }
}

void unrepresentableCharacter(char32_t c) {
  if (c > 0x10FFFF)
    platform::raise("Linkform.escapeURIChar: " + codePointName(c) + " lies above U+10FFFF and has no UTF-8 form");
  platform::raise("Linkform.escapeURIChar: the surrogate " + codePointName(c) +
                  " cannot stand unescaped in UTF-8 text");
}

}  // namespace detail

std::string unEscapeString(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const int first = escapeAt(s, i);
    if (first < 0) {
      out.push_back(s[i++]);
      continue;
    }
    i += 3;
    const auto b = static_cast<std::uint32_t>(first);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      continue;
    }
    const LeadByte lead = classifyLead(b);
    if (lead.continuations < 0) {
      platform::appendUtf8(replacementChar, out);
      continue;
    }
    std::uint32_t value = b & lead.mask;
    bool complete = true;
    for (int k = 0; k < lead.continuations; ++k) {
      const int next = escapeAt(s, i);
      // A sequence cut short: decoding goes on from what cut it.
      if (next < 0 || (next & 0xC0) != 0x80) {
        complete = false;
        break;
      }
      value = (value << 6) | (static_cast<std::uint32_t>(next) & 0x3F);
      i += 3;
    }
    platform::appendUtf8(complete && acceptable(value, lead) ? static_cast<char32_t>(value) : replacementChar,
                                 out);
  }
  return out;
}

}  // namespace Linkform
