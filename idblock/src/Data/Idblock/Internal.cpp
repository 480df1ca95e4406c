#include "Data/Idblock/Internal.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Error.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Ordering.hpp"

namespace Data::Idblock::Internal {

namespace {

// The eight lower-case hexadecimal digits of w, most significant first, as they lie in memory.
std::uint64_t hexDigits(std::uint32_t w) noexcept {
  // One nibble per byte, the most significant nibble in the most significant byte.
  std::uint64_t x = w;
  x = (x | x << 16) & 0x0000ffff0000ffffULL;
  x = (x | x << 8) & 0x00ff00ff00ff00ffULL;
  x = (x | x << 4) & 0x0f0f0f0f0f0f0f0fULL;
  // '0' + v, and 'a' - '0' - 10 more for the nibbles 10 to 15.
  const std::uint64_t letters = ((x + 0x0606060606060606ULL) >> 4) & 0x0101010101010101ULL;
  x += 0x3030303030303030ULL + letters * ('a' - '0' - 10);
  if constexpr (std::endian::native == std::endian::little) x = __builtin_bswap64(x);
  return x;
}

// The value of every hexadecimal digit of either case; 0xff for every other byte.
constexpr std::array<std::uint8_t, 256> digitValues = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(0xff);
  for (int d = 0; d < 10; ++d) values['0' + d] = static_cast<std::uint8_t>(d);
  for (int d = 0; d < 6; ++d) {
    values['a' + d] = static_cast<std::uint8_t>(10 + d);
    values['A' + d] = static_cast<std::uint8_t>(10 + d);
  }
  return values;
}();

// Where the two digits of byte i of the big-endian form stand in the text form.
constexpr std::array<std::uint8_t, 16> digitPositions{0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
constexpr std::array<std::uint8_t, 4> dashPositions{8, 13, 18, 23};

std::string bigEndianBytes(const UUID& u) {
  const std::array<std::uint8_t, 16> bytes = toList(u);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

namespace detail {

void writeCanonical(const UUID& u, char* out) noexcept {
  const auto [w1, w2, w3, w4] = toWords(u);
  const std::uint64_t digits[4] = {hexDigits(w1), hexDigits(w2), hexDigits(w3), hexDigits(w4)};
  const char* d = reinterpret_cast<const char*>(digits);
  std::memcpy(out, d, 8);
  std::memcpy(out + 9, d + 8, 4);
  std::memcpy(out + 14, d + 12, 4);
  std::memcpy(out + 19, d + 16, 4);
  std::memcpy(out + 24, d + 20, 8);
  std::memcpy(out + 32, d + 28, 4);
  for (std::uint8_t dash : dashPositions) out[dash] = '-';
}

platform::Maybe<UUID> parseCanonical(std::string_view text) noexcept {
  if (text.size() != textLength) return platform::Nothing;
  for (std::uint8_t dash : dashPositions) {
    if (text[dash] != '-') return platform::Nothing;
  }
  const auto digit = [text](std::size_t at) { return digitValues[static_cast<unsigned char>(text[at])]; };
  std::uint64_t words[2] = {0, 0};
  unsigned invalid = 0;  // collects every digit value; above 15 when any was not a digit
  for (std::size_t i = 0; i < 16; ++i) {
    const unsigned high = digit(digitPositions[i]), low = digit(digitPositions[i] + 1u);
    invalid |= high | low;
    words[i / 8] = words[i / 8] << 8 | (high << 4 | low);
  }
  if (invalid > 0xf) return platform::Nothing;
  return UUID{words[0], words[1]};
}

[[noreturn]] void raiseGunfold() {
  platform::raise("gunfold", {platform::CallSite{"error", "idblock", "Data.Idblock.Internal",
                                                 "src/Data/Idblock/Internal", 619, 20, 619, 25}});
}

}  // namespace detail

// ---- Text forms ----
//
// Every parser accepts exactly the 36 ASCII bytes of the canonical form. For strings and text
// that is the same as reading characters: a character outside ASCII is never a digit or a
// dash, so any string holding one gives nothing either way, and 36 ASCII characters are 36
// bytes.

std::string toString(const UUID& u) {
  std::string text(textLength, '\0');
  detail::writeCanonical(u, text.data());
  return text;
}

platform::Maybe<UUID> fromString(std::string_view s) noexcept { return detail::parseCanonical(s); }

// The Latin-1 decoding of the ASCII bytes is the same 36 characters.
std::string toText(const UUID& u) { return toString(u); }

platform::Maybe<UUID> fromText(std::string_view text) noexcept { return detail::parseCanonical(text); }

platform::ByteString toASCIIBytes(const UUID& u) { return platform::ByteString(toString(u)); }

platform::Maybe<UUID> fromASCIIBytes(const platform::ByteString& bytes) noexcept {
  return detail::parseCanonical(bytes.view());
}

platform::LazyByteString toLazyASCIIBytes(const UUID& u) { return platform::fromStrict(toASCIIBytes(u)); }

platform::Maybe<UUID> fromLazyASCIIBytes(const platform::LazyByteString& bytes) {
  if (platform::compareLength(bytes, static_cast<platform::Int>(textLength)) != platform::Ordering::EQ) {
    return platform::Nothing;
  }
  const platform::List<platform::ByteString> chunks = bytes.chunks();
  if (chunks.tail().null()) return detail::parseCanonical(chunks.head().view());
  return detail::parseCanonical(platform::toStrict(bytes).view());
}

// ---- Byte forms ----

platform::LazyByteString toByteString(const UUID& u) {
  return platform::fromStrict(platform::ByteString(bigEndianBytes(u)));
}

platform::Maybe<UUID> fromByteString(const platform::LazyByteString& bytes) {
  std::uint64_t words[2] = {0, 0};
  std::size_t count = 0;
  // Chunks are never empty, so reaching a chunk after the sixteenth byte means a seventeenth.
  for (platform::List<platform::ByteString> chunks = bytes.chunks(); !chunks.null();
       chunks = platform::List<platform::ByteString>(chunks.tail())) {
    for (const char byte : chunks.head().view()) {
      if (count == 16) return platform::Nothing;
      words[count / 8] = words[count / 8] << 8 | static_cast<std::uint8_t>(byte);
      ++count;
    }
  }
  if (count != 16) return platform::Nothing;
  return UUID{words[0], words[1]};
}

// ---- Generic data ----

const platform::DataType& uuidType() {
  static const platform::DataType type = platform::DataType::abstract("Data.Idblock.UUID");
  return type;
}

}  // namespace Data::Idblock::Internal

namespace platform {

using ::Data::Idblock::Internal::UUID;

void Show<UUID>::showsPrec(int, const UUID& u, std::string& out) {
  const std::size_t at = out.size();
  out.resize(at + ::Data::Idblock::Internal::textLength);
  ::Data::Idblock::Internal::detail::writeCanonical(u, out.data() + at);
}

Parses<UUID> Read<UUID>::readsPrec(int, std::string_view s) {
  s = skipSpacesIn(s);
  // Only 36 ASCII characters can parse, and they are the first 36 bytes.
  constexpr std::size_t length = ::Data::Idblock::Internal::textLength;
  if (s.size() < length) return {};
  const Maybe<UUID> u = ::Data::Idblock::Internal::detail::parseCanonical(s.substr(0, length));
  if (!u) return {};
  return {{*u, s.substr(length)}};
}

void Binary<UUID>::put(const UUID& u, Put& out) {
  const std::array<std::uint8_t, 16> bytes = ::Data::Idblock::Internal::toList(u);
  out.appendBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TypeRep Typeable<UUID>::typeRep() { return applyTyCon(TyCon("idblock", "Data.Idblock.Internal", "UUID", 0)); }

Constr Data<UUID>::toConstr(const UUID& u) {
  return ::Data::Idblock::Internal::uuidType().abstractConstr(
      ::Data::Idblock::Internal::toString(u), {}, defer([]() -> Fixity {
        raise("fixity", {CallSite{"error", "idblock", "Data.Idblock.Internal", "src/Data/Idblock/Internal", 618, 52,
                                  618, 57}});
      }));
}

}  // namespace platform
