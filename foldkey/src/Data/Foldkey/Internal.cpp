#include "Data/Foldkey/Internal.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Text/Unicode.hpp"

namespace Data::Foldkey::Internal {

namespace {

// The most bytes one character folds to: three code points of four bytes each.
constexpr std::size_t maxFoldedBytes = 12;

constexpr std::uint64_t everyByte(std::uint8_t b) noexcept { return 0x0101010101010101ULL * b; }

// Eight ASCII bytes (all below 0x80) with A-Z lowered. Adding 0x80 - c to a byte below 0x80
// sets its top bit exactly when the byte is at least c, and never carries into the next byte.
constexpr std::uint64_t lowerAsciiWord(std::uint64_t word) noexcept {
  const std::uint64_t atLeastA = word + everyByte(0x80 - 'A');
  const std::uint64_t pastZ = word + everyByte(0x80 - 'Z' - 1);
  const std::uint64_t capitals = atLeastA & ~pastZ & everyByte(0x80);
  return word | (capitals >> 2);  // 0x80 >> 2 is 0x20
}

constexpr char lowerAscii(unsigned char b) noexcept {
  return static_cast<char>(static_cast<unsigned>(b - 'A') < 26u ? b + 0x20 : b);
}

constexpr bool isContinuation(unsigned char b) noexcept { return (b & 0xC0) == 0x80; }

struct Sequence {
  char32_t value;
  std::size_t length;  // 0 when the bytes do not start a well-formed sequence
};

// The multi-byte sequence at the front of `in[0, size)`, whose lead byte is 0x80 or above: well
// formed means shortest form, a scalar value (no surrogate, at most U+10FFFF) and complete.
Sequence decodeSequence(const unsigned char* in, std::size_t size) noexcept {
  const unsigned char lead = in[0];
  if (lead >= 0xC2 && lead <= 0xDF) {
    if (size < 2 || !isContinuation(in[1])) return {0, 0};
    return {static_cast<char32_t>((lead & 0x1F) << 6 | (in[1] & 0x3F)), 2};
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (size < 3 || !isContinuation(in[1]) || !isContinuation(in[2])) return {0, 0};
    if ((lead == 0xE0 && in[1] < 0xA0) || (lead == 0xED && in[1] > 0x9F)) return {0, 0};
    return {static_cast<char32_t>((lead & 0x0F) << 12 | (in[1] & 0x3F) << 6 | (in[2] & 0x3F)), 3};
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (size < 4 || !isContinuation(in[1]) || !isContinuation(in[2]) || !isContinuation(in[3])) return {0, 0};
    if ((lead == 0xF0 && in[1] < 0x90) || (lead == 0xF4 && in[1] > 0x8F)) return {0, 0};
    return {static_cast<char32_t>((lead & 0x07) << 18 | (in[1] & 0x3F) << 12 | (in[2] & 0x3F) << 6 | (in[3] & 0x3F)),
            4};
  }
  return {0, 0};
}

// Writes the UTF-8 form of a scalar value at `out`; returns the bytes written.
std::size_t writeUtf8(char32_t c, char* out) noexcept {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

}  // namespace

namespace detail {

// The output starts at n + 12 bytes with a limit of n; before each character (or ASCII word)
// the write position plus 12 must stay within the limit, which otherwise grows by the larger of
// 12 and the input left. The buffer is cut to the bytes written once, at the end.
std::string foldCaseUtf8(std::string_view text) {
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::string out(size + maxFoldedBytes, '\0');
  std::size_t limit = size;
  std::size_t read = 0, written = 0;
  while (read < size) {
    if (written + maxFoldedBytes > limit) {
      limit += std::max(maxFoldedBytes, size - read);
      out.resize(limit);
    }
    char* const dst = out.data() + written;
    const unsigned char lead = in[read];
    if (lead < 0x80) {
      std::uint64_t word;
      if (size - read >= sizeof word) {
        std::memcpy(&word, in + read, sizeof word);
        if ((word & everyByte(0x80)) == 0) {  // eight ASCII bytes at once
          word = lowerAsciiWord(word);
          std::memcpy(dst, &word, sizeof word);
          read += sizeof word, written += sizeof word;
          continue;
        }
      }
      *dst = lowerAscii(lead);
      ++read, ++written;
      continue;
    }
    const Sequence sequence = decodeSequence(in + read, size - read);
    if (sequence.length == 0) {  // not UTF-8: the byte as it is
      *dst = static_cast<char>(lead);
      ++read, ++written;
      continue;
    }
    std::uint64_t folding = platform::caseFold(sequence.value);
    if (folding == 0) {
      std::memcpy(dst, in + read, sequence.length);
      written += sequence.length;
    } else {
      std::size_t n = 0;
      for (; folding != 0; folding = platform::caseFoldRest(folding)) n += writeUtf8(platform::caseFoldFirst(folding), dst + n);
      written += n;
    }
    read += sequence.length;
  }
  out.resize(written);
  return out;
}

}  // namespace detail

platform::ByteString foldCaseBS(const platform::ByteString& bytes) {
  const std::string_view in = bytes.view();
  std::string out(in.size(), '\0');
  std::transform(in.begin(), in.end(), out.begin(),
                 [](char b) { return static_cast<char>(toLower8(static_cast<std::uint8_t>(b))); });
  return platform::ByteString(std::move(out));
}

platform::List<char32_t> FoldCase<char32_t>::foldCaseList(const platform::List<char32_t>& chars) {
  return platform::unpackLazyText(FoldCase<platform::LazyText>::foldCase(platform::packLazyText(chars)));
}

platform::LazyText FoldCase<platform::LazyText>::foldCase(const platform::LazyText& text) {
  return text.mapChunks([](const std::string& chunk) { return detail::foldCaseUtf8(chunk); });
}

platform::LazyByteString FoldCase<platform::LazyByteString>::foldCase(const platform::LazyByteString& bytes) {
  return bytes.mapChunks([](const platform::ByteString& chunk) { return foldCaseBS(chunk); });
}

}  // namespace Data::Foldkey::Internal
