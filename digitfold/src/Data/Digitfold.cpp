#include "Data/Digitfold.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gmp.h>

#include "platform/Error.hpp"

namespace Data::Digitfold {
namespace {

// Limbs start out as signed machine words; `algorithm` moves them to big integers once a pass
// could overflow a word.
using SmallLimb = std::int64_t;
constexpr std::uint64_t kSmallLimbMax = std::numeric_limits<SmallLimb>::max();

// Inputs of this many elements or more take the limb path instead of the digit-by-digit fold.
constexpr std::size_t kLimbPathLength = 40;
// `algorithm` folds straight when it holds at most this many limbs, and combines pairs otherwise.
constexpr std::size_t kStraightFoldLimbs = 40;

constexpr char32_t kReplacementCharacter = 0xFFFD;
// The largest code point the lead-byte decoder can produce: 3 + 3 × 6 payload bits.
constexpr char32_t kLargestDecodedCodePoint = 0x1FFFFF;

constexpr SmallLimb elementValue(char32_t code) { return static_cast<SmallLimb>(code) - '0'; }

std::uint64_t powerOfTen(int exponent) {
  std::uint64_t power = 1;
  for (int k = 0; k < exponent; ++k) power *= 10;
  return power;
}

// One element per byte.
class ByteReader {
 public:
  // A bound on the magnitude of every element value.
  static constexpr std::uint64_t kValueBound = 255 - '0';

  explicit ByteReader(std::string_view bytes) : next_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  bool atEnd() const { return next_ == end_; }
  SmallLimb next() { return elementValue(static_cast<unsigned char>(*next_++)); }
  // A bound on the magnitude of the element values read so far.
  std::uint64_t valueBound() const { return kValueBound; }

 private:
  const char* next_;
  const char* end_;
};

// One element per code point, decoded by the lead byte as the header describes.
class CodePointReader {
 public:
  static constexpr std::uint64_t kValueBound = kLargestDecodedCodePoint - '0';

  explicit CodePointReader(std::string_view text) : next_(text.data()), end_(text.data() + text.size()) {}
  bool atEnd() const { return next_ == end_; }
  SmallLimb next() { return elementValue(nextCodePoint()); }
  std::uint64_t valueBound() const { return largestCode_ - '0'; }

  char32_t nextCodePoint() {
    const unsigned char lead = byteAt(next_++);
    if (lead < 0x80) return lead;
    const int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (end_ - next_ < length - 1) {
      next_ = end_;
      largestCode_ = std::max(largestCode_, kReplacementCharacter);
      return kReplacementCharacter;
    }
    char32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) code = (code << 6) | (byteAt(next_++) & 0x3F);
    largestCode_ = std::max(largestCode_, code);
    return code;
  }

 private:
  static unsigned char byteAt(const char* p) { return static_cast<unsigned char>(*p); }

  const char* next_;
  const char* end_;
  char32_t largestCode_ = 0x7F;  // every ASCII value is within the bound from the start
};

bool isAscii(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::size_t k = 0;
  for (std::uint64_t block; k + sizeof block <= text.size(); k += sizeof block) {
    std::memcpy(&block, text.data() + k, sizeof block);
    if ((block & kHighBits) != 0) return false;
  }
  for (; k < text.size(); ++k) {
    if (static_cast<unsigned char>(text[k]) >= 0x80) return false;
  }
  return true;
}

std::size_t countCodePoints(std::string_view text) {
  if (isAscii(text)) return text.size();
  CodePointReader reader(text);
  std::size_t count = 0;
  for (; !reader.atEnd(); reader.nextCodePoint()) ++count;
  return count;
}

// How Horner's rule over limbs of a known magnitude bound fits a machine word: `limbsPerWord`
// limbs can be gathered in one word without overflow.
struct WordShape {
  constexpr WordShape(std::uint64_t base, std::uint64_t limbBound) : base(base), limbBound(limbBound) {
    std::uint64_t scale = 1;
    std::uint64_t bound = 0;
    while (scale <= std::numeric_limits<std::uint64_t>::max() / base && bound <= (kSmallLimbMax - limbBound) / base) {
      scale *= base;
      bound = bound * base + limbBound;
      ++limbsPerWord;
    }
  }

  std::uint64_t base;
  std::uint64_t limbBound;
  int limbsPerWord = 0;
};

// Horner's rule, value = value × base + limb for every limb in order. As many limbs as the shape
// allows are gathered in a machine word before each step on the big value.
platform::Integer foldStraight(std::span<const SmallLimb> limbs, const WordShape& shape) {
  const auto perWord = static_cast<std::size_t>(shape.limbsPerWord);
  platform::Integer value;
  if (limbs.size() > perWord) {
    // The last carry asks for one word above the value's size.
    const std::size_t bits = limbs.size() * std::bit_width(shape.base) + std::bit_width(shape.limbBound) + GMP_NUMB_BITS;
    mpz_realloc2(value.get_mpz_t(), static_cast<mp_bitcnt_t>(bits));
  }
  const auto base = static_cast<SmallLimb>(shape.base);
  for (std::size_t start = 0; start < limbs.size(); start += perWord) {
    SmallLimb word = 0;
    std::uint64_t scale = 1;
    for (SmallLimb limb : limbs.subspan(start, std::min(perWord, limbs.size() - start))) {
      word = word * base + limb;
      scale *= shape.base;
    }
    if (start == 0) {
      value = word;
    } else {
      value = value * scale + word;
    }
  }
  return value;
}

// The digit-by-digit fold of an input of fewer than 40 elements.
template <class Reader>
platform::Integer foldDirectly(Reader reader) {
  static constexpr WordShape kShape(10, Reader::kValueBound);
  std::array<SmallLimb, kLimbPathLength> values;
  std::size_t count = 0;
  while (count < values.size() && !reader.atEnd()) values[count++] = reader.next();
  return foldStraight(std::span(values.data(), count), kShape);
}

// A limb array in machine words: limb k weighs 10^(baseExponent × (count − 1 − k)), and every
// limb's magnitude is at most `bound`.
struct WordLimbs {
  std::vector<SmallLimb> limbs;
  int baseExponent;
  std::uint64_t bound;
};

// Two elements a limb, base 100; with an odd count the first element is a limb by itself.
template <class Reader>
WordLimbs packTwoPerLimb(Reader reader, std::size_t elementCount) {
  WordLimbs packed{std::vector<SmallLimb>((elementCount + 1) / 2), 2, 0};
  std::size_t slot = 0;
  if (elementCount % 2 == 1) packed.limbs[slot++] = reader.next();
  for (; slot < packed.limbs.size(); ++slot) {
    const SmallLimb high = reader.next();
    packed.limbs[slot] = 10 * high + reader.next();
  }
  packed.bound = 11 * reader.valueBound();
  return packed;
}

// One code point a limb, base 10. The array has a slot per byte, of which the first k are used
// for the k code points.
WordLimbs packOnePerLimb(CodePointReader reader, std::size_t byteLength) {
  WordLimbs packed{std::vector<SmallLimb>(byteLength), 1, 0};
  std::size_t count = 0;
  while (!reader.atEnd()) packed.limbs[count++] = reader.next();
  packed.limbs.resize(count);
  packed.bound = reader.valueBound();
  return packed;
}

// A word pass must keep |high × base + low| and the squared base within a machine word.
bool wordPassFits(int baseExponent, std::uint64_t bound) {
  if (baseExponent > 9) return false;
  const std::uint64_t base = powerOfTen(baseExponent);
  return bound <= kSmallLimbMax / (base + 1);
}

// One pairwise pass in machine words: limbs 2k and 2k+1 (counted so that an odd count leaves slot 0
// alone) become high × base + low, written from the front. Returns the new limb count.
std::size_t combineWordPairs(std::span<SmallLimb> limbs, SmallLimb base) {
  std::size_t read = limbs.size() % 2;
  std::size_t write = read;
  for (; read < limbs.size(); read += 2, ++write) limbs[write] = limbs[read] * base + limbs[read + 1];
  return write;
}

// The limbs of one pass once they outgrow a machine word: `count` non-negative big integers of
// `stride` words each (least significant word first, as GMP's low-level functions take them),
// held in one block so that a pass costs no allocation per limb.
class LimbBlock {
 public:
  LimbBlock(std::size_t count, std::size_t stride) : words_(count * stride), count_(count), stride_(stride) {}

  std::size_t count() const { return count_; }
  std::size_t stride() const { return stride_; }
  mp_limb_t* limb(std::size_t k) { return words_.data() + k * stride_; }
  const mp_limb_t* limb(std::size_t k) const { return words_.data() + k * stride_; }

 private:
  std::vector<mp_limb_t> words_;
  std::size_t count_;
  std::size_t stride_;
};

std::size_t significantWords(const mp_limb_t* words, std::size_t size) {
  while (size > 0 && words[size - 1] == 0) --size;
  return size;
}

// The base of a pass over big limbs, 10^exponent, held as 5^exponent and a shift: multiplying by
// the odd factor alone makes every product about 30% smaller.
class PowerOfTen {
 public:
  explicit PowerOfTen(int exponent)
      : fives_{static_cast<mp_limb_t>(powerOfTen(exponent) >> exponent)}, exponent_(static_cast<std::size_t>(exponent)) {}

  void square() {
    std::vector<mp_limb_t> squared(2 * fives_.size());
    mpn_sqr(squared.data(), fives_.data(), static_cast<mp_size_t>(fives_.size()));
    squared.resize(significantWords(squared.data(), squared.size()));
    fives_ = std::move(squared);
    exponent_ *= 2;
  }

  // Words that hold any product of a `size`-word number and this power.
  std::size_t productWords(std::size_t size) const {
    const std::size_t fiveBits = (fives_.size() - 1) * GMP_NUMB_BITS + std::bit_width(fives_.back());
    return size + (fiveBits + exponent_ + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
  }

  // out = value × 10^exponent, where `out` is zeroed, has productWords(size) words, and `scratch`
  // has size + fives_.size() words.
  void multiply(const mp_limb_t* value, std::size_t size, mp_limb_t* out, mp_limb_t* scratch) const {
    if (size == 0) return;
    if (size >= fives_.size()) {
      mpn_mul(scratch, value, static_cast<mp_size_t>(size), fives_.data(), static_cast<mp_size_t>(fives_.size()));
    } else {
      mpn_mul(scratch, fives_.data(), static_cast<mp_size_t>(fives_.size()), value, static_cast<mp_size_t>(size));
    }
    const std::size_t productSize = significantWords(scratch, size + fives_.size());
    mp_limb_t* shifted = out + exponent_ / GMP_NUMB_BITS;
    const auto bitShift = static_cast<unsigned>(exponent_ % GMP_NUMB_BITS);
    if (bitShift == 0) {
      std::copy_n(scratch, productSize, shifted);
    } else if (const mp_limb_t carry = mpn_lshift(shifted, scratch, static_cast<mp_size_t>(productSize), bitShift)) {
      shifted[productSize] = carry;
    }
  }

  std::size_t fiveWords() const { return fives_.size(); }

 private:
  std::vector<mp_limb_t> fives_;  // 5^exponent_, without a zero top word
  std::size_t exponent_;
};

// One pairwise pass over big limbs, as combineWordPairs.
LimbBlock combinePairs(const LimbBlock& limbs, const PowerOfTen& base) {
  LimbBlock combined((limbs.count() + 1) / 2, base.productWords(limbs.stride()));
  std::vector<mp_limb_t> scratch(limbs.stride() + base.fiveWords());
  std::size_t read = limbs.count() % 2;
  std::size_t write = read;
  if (read == 1) std::copy_n(limbs.limb(0), limbs.stride(), combined.limb(0));
  for (; read < limbs.count(); read += 2, ++write) {
    mp_limb_t* out = combined.limb(write);
    const mp_limb_t* high = limbs.limb(read);
    const mp_limb_t* low = limbs.limb(read + 1);
    base.multiply(high, significantWords(high, limbs.stride()), out, scratch.data());
    const std::size_t lowSize = significantWords(low, limbs.stride());
    if (lowSize > 0) {
      mpn_add(out, out, static_cast<mp_size_t>(combined.stride()), low, static_cast<mp_size_t>(lowSize));
    }
  }
  return combined;
}

platform::Integer toInteger(const mp_limb_t* words, std::size_t size) {
  platform::Integer value;
  std::copy_n(words, size, mpz_limbs_write(value.get_mpz_t(), static_cast<mp_size_t>(size)));
  mpz_limbs_finish(value.get_mpz_t(), static_cast<mp_size_t>(size));
  return value;
}

// Pairwise passes over non-negative word limbs of base 10^baseExponent (at most 10^18) until one
// limb remains.
platform::Integer combineToOne(std::span<const SmallLimb> words, int baseExponent) {
  LimbBlock limbs(words.size(), 1);
  for (std::size_t k = 0; k < words.size(); ++k) *limbs.limb(k) = static_cast<mp_limb_t>(words[k]);
  PowerOfTen base(baseExponent);
  while (true) {
    limbs = combinePairs(limbs, base);
    if (limbs.count() == 1) return toInteger(limbs.limb(0), limbs.stride());
    base.square();
  }
}

// Combines limbs pairwise until at most 40 remain, then folds them straight. The passes run in
// machine words while the bound allows; their limbs hold the same values a pass over big integers
// would.
//
// Beyond machine words, each limb is held as the difference of two non-negative big integers, and
// the two sides are combined separately (the second only when some limb is negative). There the
// passes also go on until a single limb remains instead of folding the last (up to 40) straight:
// the value is the same, but a straight fold multiplies an ever longer value by the base up to 39
// times, which costs several times the whole balanced combination on long inputs.
platform::Integer algorithm(WordLimbs packed) {
  std::span<SmallLimb> words(packed.limbs);
  int exponent = packed.baseExponent;
  std::uint64_t bound = packed.bound;
  while (words.size() > kStraightFoldLimbs && wordPassFits(exponent, bound)) {
    const SmallLimb base = static_cast<SmallLimb>(powerOfTen(exponent));
    words = words.first(combineWordPairs(words, base));
    bound *= base + 1;
    exponent *= 2;
  }
  if (words.size() <= kStraightFoldLimbs) {
    return foldStraight(words, WordShape(powerOfTen(exponent), bound));
  }
  if (std::none_of(words.begin(), words.end(), [](SmallLimb limb) { return limb < 0; })) {
    return combineToOne(words, exponent);
  }
  std::vector<SmallLimb> negativeParts(words.size());
  for (std::size_t k = 0; k < words.size(); ++k) {
    negativeParts[k] = words[k] < 0 ? -words[k] : 0;
    words[k] = std::max<SmallLimb>(words[k], 0);
  }
  return combineToOne(words, exponent) - combineToOne(negativeParts, exponent);
}

[[noreturn]] void raiseLengthMismatch(platform::Int stated, std::size_t actual) {
  platform::raise("Data.Digitfold.stringToIntegerWithLen: stated length " + std::to_string(stated) +
                  " differs from the list's length " + std::to_string(actual));
}

[[noreturn]] void raiseRangeOutside(platform::Int offset, platform::Int length, std::size_t size) {
  platform::raise("Data.Digitfold.textToInteger: byte offset " + std::to_string(offset) + " and length " +
                  std::to_string(length) + " lie outside a text of " + std::to_string(size) + " bytes");
}

// Byte strings and character lists: the path is chosen by the element count.
template <class Reader>
platform::Integer convertTwoPerLimb(Reader reader, std::size_t elementCount) {
  if (elementCount < kLimbPathLength) return foldDirectly(reader);
  return algorithm(packTwoPerLimb(reader, elementCount));
}

// A character list of `count` code points: the path is chosen by the count. An ASCII list's
// characters are its bytes.
platform::Integer convertString(std::string_view string, std::size_t count) {
  if (isAscii(string)) return convertTwoPerLimb(ByteReader(string), count);
  return convertTwoPerLimb(CodePointReader(string), count);
}

// Text: the path is chosen by the byte length.
platform::Integer convertOnePerLimb(CodePointReader reader, std::size_t byteLength) {
  if (byteLength < kLimbPathLength) return foldDirectly(reader);
  return algorithm(packOnePerLimb(reader, byteLength));
}

}  // namespace

platform::Integer byteStringToInteger(std::string_view bytes) { return convertTwoPerLimb(ByteReader(bytes), bytes.size()); }

// The code points of ASCII text are its bytes, and the first pass over one code point a limb pairs
// them exactly as a byte string is packed (an odd count leaving the first alone): such text takes
// the byte-string path, which starts where that pass ends. (At exactly 40 bytes, where no pass
// runs, the straight fold then goes over 20 limbs of base 100 instead of 40 of base 10.)
platform::Integer textToInteger(std::string_view text) {
  if (isAscii(text)) return convertTwoPerLimb(ByteReader(text), text.size());
  return convertOnePerLimb(CodePointReader(text), text.size());
}

platform::Integer textToInteger(std::string_view array, platform::Int byteOffset, platform::Int byteLength) {
  const auto offset = static_cast<std::uint64_t>(byteOffset);
  const auto length = static_cast<std::uint64_t>(byteLength);
  if (byteOffset < 0 || byteLength < 0 || offset > array.size() || length > array.size() - offset) {
    raiseRangeOutside(byteOffset, byteLength, array.size());
  }
  return textToInteger(array.substr(offset, length));
}

platform::Integer stringToInteger(std::string_view string) { return convertString(string, countCodePoints(string)); }

platform::Integer stringToIntegerWithLen(std::string_view string, platform::Int length) {
  const std::size_t actual = countCodePoints(string);
  if (length < 0 || static_cast<std::uint64_t>(length) != actual) raiseLengthMismatch(length, actual);
  return convertString(string, actual);
}

platform::Integer fromChar(char32_t character) { return platform::Integer(elementValue(character)); }

}  // namespace Data::Digitfold
