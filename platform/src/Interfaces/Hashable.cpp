#include "platform/Interfaces/Hashable.hpp"

#include "platform/Text/Utf8.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace platform {

Int hashBytes(Int salt, const void* bytes, std::size_t length) noexcept {
  const auto* p = static_cast<const unsigned char*>(bytes);
  Word h = static_cast<Word>(salt);
  for (std::size_t i = 0; i < length; ++i) h = (h * fnvPrime) ^ p[i];
  return static_cast<Int>(h);
}

Int hashInteger(Int salt, const Integer& n) {
  const int sign = sgn(n);
  std::vector<Word> limbs((mpz_sizeinbase(n.get_mpz_t(), 2) + 63) / 64);
  std::size_t count = 0;
  mpz_export(limbs.data(), &count, -1, sizeof(Word), 0, 0, n.get_mpz_t());
  limbs.resize(count);

  constexpr Word intMax = static_cast<Word>(std::numeric_limits<Int>::max());
  if (count == 0) return hashWord(salt, 0);
  if (count == 1 && (sign > 0 ? limbs[0] <= intMax : limbs[0] <= intMax + 1)) {
    return hashWord(salt, sign > 0 ? limbs[0] : Word{0} - limbs[0]);
  }

  std::vector<unsigned char> bytes;
  bytes.reserve(count * sizeof(Word));
  for (Word limb : limbs) {
    for (std::size_t k = 0; k < sizeof(Word); ++k) bytes.push_back(static_cast<unsigned char>(limb >> (8 * k)));
  }
  const Int h = hashWord(hashBytes(salt, bytes.data(), bytes.size()), count);
  return sign < 0 ? wrapNegate(h) : h;
}

namespace {

constexpr Word fnvPrimePower(int k) noexcept {
  Word p = 1;
  for (int i = 0; i < k; ++i) p *= fnvPrime;
  return p;
}

// A code point (at most 0x10FFFF) as `hashWord` mixes it: its two upper chunks are zero, so
// their steps and the next step's multiply fold into one multiply by the prime cubed.
constexpr Word fnvPrime3 = fnvPrimePower(3);
constexpr Word fnvPrime4 = fnvPrimePower(4);

Word mixCodePoint(Word h, char32_t c) noexcept { return (((h * fnvPrime3) ^ (c >> 16)) * fnvPrime) ^ (c & 0xffff); }

}  // namespace

// The list of the text's code points, hashed as `hashWord` of each and then of their number.
// ASCII bytes are their own code points and skip the decoder; their third chunk is zero as
// well, so one multiply by the prime's fourth power mixes each.
Int hashString(Int salt, const std::string& s) noexcept {
  Word h = static_cast<Word>(salt);
  Word count = 0;
  const char* p = s.data();
  const char* const end = p + s.size();
  while (p != end) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < 0x80) {
      h = (h * fnvPrime4) ^ byte;
      ++p;
    } else {
      const DecodedChar c = decodeUtf8(std::string_view(p, static_cast<std::size_t>(end - p)));
      h = mixCodePoint(h, c.value);
      p += c.length;
    }
    ++count;
  }
  return hashWord(static_cast<Int>(h), count);
}

Int hashDouble(Int salt, double x) noexcept {
  constexpr Word canonicalNaN = 0x7FF8000000000000ULL;
  const Word bits = x == 0 ? 0 : std::isnan(x) ? canonicalNaN : std::bit_cast<Word>(x);
  return hashWord(salt, bits);
}

Int hashFloat(Int salt, float x) noexcept {
  constexpr std::uint32_t canonicalNaN = 0x7FC00000U;
  const std::uint32_t bits = x == 0 ? 0 : std::isnan(x) ? canonicalNaN : std::bit_cast<std::uint32_t>(x);
  return hashWord(salt, bits);
}

}  // namespace platform
