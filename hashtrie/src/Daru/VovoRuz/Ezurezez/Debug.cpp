/*
 * Writes a hash path in record syntax and turns an error tag into its constructor name, for the
 * printed form of validation results.
 */
#include "Daru/VovoRuz/Ezurezez/Debug.hpp"

#include <array>

namespace Daru::VovoRuz::Ezurezez::Debug::detail {

// The length is shown at precedence 0, so -5 appears without parentheses of its own.
void showSubHashPath(int d, const SubHashPath& path, std::string& out) {
  platform::showParen(d >= 11, out, [&] {
    out.append("SubHashPath {partialHash = ");
    platform::showsUnsigned(path.partialHash, out);
    out.append(", lengthInBits = ");
    platform::showsSigned(0, path.lengthInBits, out);
    out.push_back('}');
  });
}

// Tags count from 1, so tag 1 reads entry 0. Tag 0 wraps to the largest size_t and, like a tag
// above 10, makes at() throw std::out_of_range.
const char* errorName(std::uint8_t tag) {
  static constexpr std::array<const char*, 10> names = {
      "INV1_internal_Empty",
      "INV2_Bitmap_unexpected_1_bits",
      "INV3_bad_BitmapIndexed_size",
      "INV4_bitmap_array_size_mismatch",
      "INV5_BitmapIndexed_invalid_single_subtree",
      "INV6_misplaced_hash",
      "INV7_key_hash_mismatch",
      "INV8_bad_Full_size",
      "INV9_Collision_size",
      "INV10_Collision_duplicate_key",
  };
  return names.at(static_cast<std::size_t>(tag) - 1);
}

}  // namespace Daru::VovoRuz::Ezurezez::Debug::detail
