// Case, escape and dot-segment normalisation.
#include <string>
#include <string_view>
#include <vector>

#include "Linkform.hpp"
#include "Segments.hpp"
#include "platform/Text/Unicode.hpp"

namespace Linkform {

namespace {

// The simple upper-case mapping; on ASCII it is the ASCII one, which needs no table.
char32_t upperCase(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
  return platform::toUpper(c);
}

// The simple lower-case mapping of an ASCII character.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// Appends the character `decoded` read from `bytes`, upper-cased; a character the mapping
// leaves alone is copied byte for byte.
void appendUpperCased(std::string_view bytes, platform::DecodedChar decoded, std::string& out) {
  const char32_t upper = upperCase(decoded.value);
  if (upper == decoded.value) {
    out.append(bytes.substr(0, decoded.length));
  } else {
    platform::appendUtf8(upper, out);
  }
}

// Upper-cases the two characters after each '%' without asking whether they are hexadecimal
// digits: "a%3a%zz" becomes "a%3A%ZZ".
void appendNcEscaped(std::string_view text, std::string& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '%') {
      out.push_back(text[i++]);
      continue;
    }
    const std::string_view after = text.substr(i + 1);
    if (after.empty()) {
      out.push_back('%');
      return;
    }
    const platform::DecodedChar first = platform::decodeUtf8(after);
    if (first.length == after.size()) {  // fewer than two characters follow: copy them
      out.append(text.substr(i));
      return;
    }
    const std::string_view rest = after.substr(first.length);
    const platform::DecodedChar second = platform::decodeUtf8(rest);
    out.push_back('%');
    appendUpperCased(after, first, out);
    appendUpperCased(rest, second, out);
    // Both characters are consumed, even if one is itself a '%': "%%3a" stays as it is, because
    // the pair is "%3" and the 'a' is then ordinary text.
    i += 1 + first.length + second.length;
  }
}

void appendRetained(const std::vector<std::string_view>& retained, std::string& out) {
  for (std::string_view segment : retained) out.append(segment);
}

// The removal loop: `retained` is the stack of kept segments, the most recent at the back.
void eliminateDots(std::string_view rest, std::vector<std::string_view>& retained) {
  // With nothing left to drop, a ".." simply disappears: "../../g" gives "g".
  auto dropMostRecent = [&retained] {
    if (!retained.empty()) retained.pop_back();
  };
  // Each pass shortens `rest`, so the loop ends. For "a/b/../c" the stack grows to "a/", "b/",
  // loses "b/" and gains "c", giving "a/c".
  while (!rest.empty()) {
    if (rest.starts_with("./")) {
      rest.remove_prefix(2);
    } else if (rest == ".") {
      rest = {};
    } else if (rest.starts_with("../")) {
      rest.remove_prefix(3);
      dropMostRecent();
    } else if (rest == "..") {
      rest = {};
      dropMostRecent();
    } else {
      // A kept segment carries its ending '/', so plain concatenation rebuilds the path, and an
      // empty segment is stored as "/", which a later ".." can drop like any other.
      const internal::Split split = internal::splitFirst(rest);
      retained.push_back(split.first);
      rest = split.second;
    }
  }
}

}  // namespace

std::string normalizeCase(std::string_view text) {
  std::size_t run = 0;
  while (run < text.size() && isSchemeCharacter(static_cast<unsigned char>(text[run]))) ++run;
  std::string out;
  out.reserve(text.size());
  // Only a run ended by ':' is lower-cased; otherwise the text may be a relative path, whose case
  // matters.
  if (run < text.size() && text[run] == ':') {
    for (char c : text.substr(0, run)) out.push_back(lowerAscii(c));
    out.push_back(':');
    appendNcEscaped(text.substr(run + 1), out);
  } else {
    appendNcEscaped(text, out);
  }
  return out;
}

std::string ncEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendNcEscaped(text, out);
  return out;
}

std::string normalizeEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = detail::hexDigitValue(static_cast<unsigned char>(text[i + 1]));
      const int low = detail::hexDigitValue(static_cast<unsigned char>(text[i + 2]));
      const int octet = high * 16 + low;
      // The sign tests come first, so an octet computed from a failed digit (-1) is never used.
      // "%7E" gives 7 * 16 + 14 = 126, '~', and is decoded; "%2F" gives '/', which is reserved,
      // and stays.
      if (high >= 0 && low >= 0 && isUnreserved(static_cast<char32_t>(octet))) {
        out.push_back(static_cast<char>(octet));
        i += 3;
        continue;
      }
    }
    // Output is not scanned again: in "%2541" the "%25" stays escaped and "41" follows as plain
    // text.
    out.push_back(text[i++]);
  }
  return out;
}

std::string removeDotSegments(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  // The leading '/' is kept off the stack so that no ".." can remove it: "/../a" gives "/a".
  if (path.starts_with('/')) {
    out.push_back('/');
    path.remove_prefix(1);
  }
  std::vector<std::string_view> retained;
  eliminateDots(path, retained);
  appendRetained(retained, out);
  return out;
}

std::string elimDots(std::string_view rest, const std::vector<std::string>& retained) {
  // The stack holds views into the caller's strings, oldest segment first. With "a/", "b/"
  // retained, the rest "../c" gives "a/c".
  std::vector<std::string_view> stack(retained.begin(), retained.end());
  eliminateDots(rest, stack);
  std::string out;
  appendRetained(stack, out);
  return out;
}

std::pair<std::string, std::string> splitFirstSegment(std::string_view path) {
  const internal::Split split = internal::splitFirst(path);
  return {std::string(split.first), std::string(split.second)};
}

}  // namespace Linkform
