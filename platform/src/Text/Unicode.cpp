#include "platform/Text/Unicode.hpp"

#include <cstddef>
#include <map>
#include <vector>

#include <utf8proc.h>

namespace platform {

namespace {

constexpr char32_t codePointLimit = 0x110000;

// A value for every code point, stored as blocks of 128 consecutive code points: an index gives
// each block's number, and blocks with the same values are stored once (of the 8704 blocks,
// about 40 differ per mapping), so the tables stay near 100 KB.
template <class Entry>
class BlockTable {
 public:
  template <class EntryOf>
  explicit BlockTable(EntryOf entryOf) : blockNumbers_(codePointLimit >> blockBits) {
    std::map<std::vector<Entry>, std::uint16_t> numbers;
    std::vector<Entry> block(blockSize);
    for (std::size_t b = 0; b < blockNumbers_.size(); ++b) {
      for (char32_t i = 0; i < blockSize; ++i) block[i] = entryOf(static_cast<char32_t>(b << blockBits) | i);
      const auto [found, fresh] = numbers.try_emplace(block, static_cast<std::uint16_t>(numbers.size()));
      if (fresh) entries_.insert(entries_.end(), block.begin(), block.end());
      blockNumbers_[b] = found->second;
    }
  }

  // Precondition: c < codePointLimit.
  Entry operator[](char32_t c) const noexcept {
    return entries_[(std::size_t{blockNumbers_[c >> blockBits]} << blockBits) | (c & (blockSize - 1))];
  }

 private:
  static constexpr unsigned blockBits = 7;
  static constexpr char32_t blockSize = char32_t{1} << blockBits;

  std::vector<std::uint16_t> blockNumbers_;
  std::vector<Entry> entries_;
};

// Simple mappings are stored as the difference to the character, so that runs of letters
// with the same offset (A-Z, the Greek and Cyrillic alphabets …) share blocks.
std::int32_t offset(char32_t from, utf8proc_int32_t to) { return to - static_cast<std::int32_t>(from); }

std::uint64_t packedCaseFolding(char32_t c) {
  utf8proc_int32_t folded[4];
  utf8proc_int32_t boundaryClass = 0;
  const utf8proc_ssize_t count = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), folded, 4,
                                                         UTF8PROC_CASEFOLD, &boundaryClass);
  // No folding is longer than three code points; anything else counts as none.
  if (count < 1 || count > 3 || (count == 1 && folded[0] == static_cast<utf8proc_int32_t>(c))) return 0;
  std::uint64_t packed = 0;
  for (utf8proc_ssize_t i = count; i-- > 0;) packed = (packed << caseFoldBits) | static_cast<std::uint64_t>(folded[i]);
  return packed;
}

struct CaseTables {
  BlockTable<std::int32_t> lowerOffsets{[](char32_t c) { return offset(c, utf8proc_tolower(static_cast<utf8proc_int32_t>(c))); }};
  // utf8proc upper-cases sharp s to U+1E9E; its simple upper-case mapping is itself.
  BlockTable<std::int32_t> upperOffsets{[](char32_t c) {
    return c == U'\u00DF' ? 0 : offset(c, utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
  }};
  BlockTable<std::uint64_t> foldings{packedCaseFolding};
};

const CaseTables& caseTables() {
  static const CaseTables tables;
  return tables;
}

char32_t shifted(char32_t c, std::int32_t offset) noexcept { return c + static_cast<char32_t>(offset); }

}  // namespace

char32_t toLower(char32_t c) {
  return c < codePointLimit ? shifted(c, caseTables().lowerOffsets[c]) : c;
}

char32_t toUpper(char32_t c) {
  return c < codePointLimit ? shifted(c, caseTables().upperOffsets[c]) : c;
}

std::uint64_t caseFold(char32_t c) { return c < codePointLimit ? caseTables().foldings[c] : 0; }

bool isAlphaNum(char32_t c) {
  if (c >= codePointLimit) return false;
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
      return true;
    default:
      return false;
  }
}

}  // namespace platform
