/*
 * Converts between three colour bytes and their hexadecimal text. Writing appends "#" and six
 * lowercase digits to the caller's string; reading takes six digits of either case after an
 * optional "#" and hands back the unread rest with the bytes. Reading reports bad text as an empty
 * result, and raising the no-parse error is a separate call.
 */
#include "Data/Tintspace/SRGB.hpp"

#include "platform/Error.hpp"

namespace Data::Tintspace::SRGB {

namespace detail {

namespace {
constexpr char hexDigits[] = "0123456789abcdef";

// The value of a hexadecimal digit of either case, or -1.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void showHexBytes(const std::array<std::uint8_t, 3>& bytes, std::string& out) {
  out.push_back('#');
  for (const std::uint8_t b : bytes) {
    out.push_back(hexDigits[b >> 4]);
    out.push_back(hexDigits[b & 0xF]);
  }
}

platform::Maybe<std::pair<std::array<std::uint8_t, 3>, std::string_view>> readHexBytes(std::string_view text) {
  if (text.empty()) return platform::Nothing;
  if (text.front() == '#') text.remove_prefix(1);
  std::array<std::uint8_t, 3> bytes{};
  // Each pass needs two digits, so short text fails before it is indexed. "#ff8000!" gives 255,
  // 128, 0 and leaves "!" for the caller.
  for (std::uint8_t& b : bytes) {
    if (text.size() < 2) return platform::Nothing;
    const int high = hexValue(text[0]);
    const int low = hexValue(text[1]);
    if (high < 0 || low < 0) return platform::Nothing;
    b = static_cast<std::uint8_t>(16 * high + low);
    text.remove_prefix(2);
  }
  return std::pair{bytes, text};
}

void raiseNoParse() {
  platform::raise("Data.Tintspace.SRGB.sRGB24read: no parse",
                  {platform::CallSite{"error", "tintspace", "Data.Tintspace.SRGB", "./Data/Tintspace/SRGB", 128, 3, 128, 8}});
}

}  // namespace detail

TINTSPACE_SRGB_INSTANCES(, double)
TINTSPACE_SRGB_INSTANCES(, float)

}  // namespace Data::Tintspace::SRGB
