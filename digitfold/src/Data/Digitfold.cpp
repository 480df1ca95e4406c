#include "Data/Digitfold.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gmp.h>

#include "platform/Error.hpp"
#include "platform/Numbers/DigitBlocks.hpp"

namespace Data::Digitfold {
namespace {

using platform::digitsValue;
using platform::eightDigitsValue;
using platform::isEightDigits;
using platform::loadEightBytes;

// Limbs start out as signed machine words; `algorithm` moves them to big integers once a pass
// could overflow a word.
using SmallLimb = std::int64_t;
constexpr std::uint64_t kSmallLimbMax = std::numeric_limits<SmallLimb>::max();

// Inputs of this many elements or more take the limb path instead of the digit-by-digit fold.
constexpr std::size_t kLimbPathLength = 40;
// `algorithm` folds straight when it holds at most this many limbs, and combines pairs otherwise.
constexpr std::size_t kStraightFoldLimbs = 40;
// Working storage (word limbs and passes) of up to this many words is kept on the stack.
constexpr std::size_t kStackLimbs = 320;

constexpr char32_t kReplacementCharacter = 0xFFFD;
// The largest code point the lead-byte decoder can produce: 3 + 3 × 6 payload bits.
constexpr char32_t kLargestDecodedCodePoint = 0x1FFFFF;

constexpr std::uint64_t kAsciiHighBits = 0x8080808080808080;

// Elements packed in a word limb before the passes: even the largest code points, 8 at a time,
// stay far below 2^63.
constexpr std::size_t kPackedElements = 8;

// Reads the value of the next eight elements when they are the bytes of eight digits, stepping
// over them.
bool readDigitBlock(const char*& next, const char* end, std::uint64_t& value) {
  if (end - next < static_cast<std::ptrdiff_t>(sizeof value)) return false;
  const std::uint64_t block = loadEightBytes(next);
  if (!isEightDigits(block)) return false;
  value = eightDigitsValue(block);
  next += sizeof block;
  return true;
}

constexpr SmallLimb elementValue(char32_t code) { return static_cast<SmallLimb>(code) - '0'; }

constexpr std::uint64_t powerOf(std::uint64_t base, std::size_t exponent) {
  std::uint64_t power = 1;
  for (std::size_t k = 0; k < exponent; ++k) power *= base;
  return power;
}

constexpr std::uint64_t powerOfTen(std::size_t exponent) { return powerOf(10, exponent); }

std::uint64_t magnitude(SmallLimb limb) { return limb < 0 ? 0 - static_cast<std::uint64_t>(limb) : static_cast<std::uint64_t>(limb); }

// One element per byte.
class ByteReader {
 public:
  // A bound on the magnitude of every element value.
  static constexpr std::uint64_t kValueBound = 255 - '0';

  explicit ByteReader(std::string_view bytes) : next_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  bool atEnd() const { return next_ == end_; }
  SmallLimb next() { return elementValue(static_cast<unsigned char>(*next_++)); }
  bool readDigitBlock(std::uint64_t& value) { return Digitfold::readDigitBlock(next_, end_, value); }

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
  bool readDigitBlock(std::uint64_t& value) { return Digitfold::readDigitBlock(next_, end_, value); }

  // Steps over the next 8 bytes when they are all ASCII, each a code point by itself.
  bool skipAsciiBlock() {
    if (end_ - next_ < static_cast<std::ptrdiff_t>(sizeof(std::uint64_t))) return false;
    if ((loadEightBytes(next_) & kAsciiHighBits) != 0) return false;
    next_ += sizeof(std::uint64_t);
    return true;
  }

  char32_t nextCodePoint() {
    const unsigned char lead = byteAt(next_++);
    if (lead < 0x80) return lead;
    const int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (end_ - next_ < length - 1) {
      next_ = end_;
      return kReplacementCharacter;
    }
    char32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) code = (code << 6) | (byteAt(next_++) & 0x3F);
    return code;
  }

 private:
  static unsigned char byteAt(const char* p) { return static_cast<unsigned char>(*p); }

  const char* next_;
  const char* end_;
};

// Whether every 8-byte block of `text` (and then every remaining byte) passes the given tests.
template <class BlockTest, class ByteTest>
bool everyByte(std::string_view text, BlockTest blockPasses, ByteTest bytePasses) {
  std::size_t k = 0;
  for (; k + sizeof(std::uint64_t) <= text.size(); k += sizeof(std::uint64_t)) {
    if (!blockPasses(loadEightBytes(text.data() + k))) return false;
  }
  for (; k < text.size(); ++k) {
    if (!bytePasses(static_cast<unsigned char>(text[k]))) return false;
  }
  return true;
}

bool isAscii(std::string_view text) {
  return everyByte(
      text, [](std::uint64_t block) { return (block & kAsciiHighBits) == 0; },
      [](unsigned char byte) { return byte < 0x80; });
}

bool isDigits(std::string_view text) {
  return everyByte(text, isEightDigits, [](unsigned char byte) { return byte >= '0' && byte <= '9'; });
}

std::size_t countCodePoints(std::string_view text) {
  if (isAscii(text)) return text.size();
  CodePointReader reader(text);
  std::size_t count = 0;
  while (!reader.atEnd()) count += reader.skipAsciiBlock() ? 8 : (reader.nextCodePoint(), 1);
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

// Horner's rule on GMP words, in place: value = value × scale + word, with room for the value's
// words and one more for the last carry.
class WordHorner {
 public:
  WordHorner(mp_limb_t* out, std::uint64_t first) : out_(out) { out_[0] = first; }

  void push(std::uint64_t scale, std::uint64_t word) {
    mp_limb_t carry = mpn_mul_1(out_, out_, static_cast<mp_size_t>(size_), scale);
    carry += mpn_add_1(out_, out_, static_cast<mp_size_t>(size_), word);
    if (carry != 0) out_[size_++] = carry;
  }
  std::size_t size() const { return size_; }

 private:
  mp_limb_t* out_;
  std::size_t size_ = 1;
};

// Horner's rule over non-negative words, each with the scale its predecessors are multiplied by
// (the first word's is unused): the value's words are GMP's, with room for `capacityWords`.
platform::Integer foldWords(std::span<const std::uint64_t> words, std::span<const std::uint64_t> scales,
                            std::size_t capacityWords) {
  platform::Integer value;
  WordHorner horner(mpz_limbs_write(value.get_mpz_t(), static_cast<mp_size_t>(capacityWords)), words[0]);
  for (std::size_t k = 1; k < words.size(); ++k) horner.push(scales[k], words[k]);
  mpz_limbs_finish(value.get_mpz_t(), static_cast<mp_size_t>(horner.size()));
  return value;
}

// Horner's rule, value = value × base + limb for every limb in order. As many limbs as the shape
// allows are gathered in a machine word before each step on the big value; when some word is
// negative, the positive and the negative words are folded apart and subtracted.
platform::Integer foldStraight(std::span<const SmallLimb> limbs, const WordShape& shape) {
  const auto perWord = static_cast<std::size_t>(shape.limbsPerWord);
  const auto base = static_cast<SmallLimb>(shape.base);
  const auto gather = [base](std::span<const SmallLimb> group) {
    SmallLimb word = 0;
    for (SmallLimb limb : group) word = word * base + limb;
    return word;
  };
  // A value of one word is set directly.
  if (limbs.size() <= perWord) return platform::Integer(gather(limbs));
  std::array<std::uint64_t, kStraightFoldLimbs> positive;
  std::array<std::uint64_t, kStraightFoldLimbs> negative;
  std::array<std::uint64_t, kStraightFoldLimbs> scales;
  bool anyNegative = false;
  std::size_t count = 0;
  for (std::size_t start = 0; start < limbs.size(); start += perWord, ++count) {
    const std::size_t length = std::min(perWord, limbs.size() - start);
    const SmallLimb word = gather(limbs.subspan(start, length));
    positive[count] = word > 0 ? static_cast<std::uint64_t>(word) : 0;
    negative[count] = word < 0 ? magnitude(word) : 0;
    anyNegative = anyNegative || word < 0;
    scales[count] = powerOf(shape.base, length);
  }
  // The value's words, and one more for the last carry.
  const std::size_t bits = limbs.size() * std::bit_width(shape.base) + std::bit_width(shape.limbBound);
  const std::size_t capacity = bits / GMP_NUMB_BITS + 2;
  const std::span scaleSpan(scales.data(), count);
  platform::Integer value = foldWords(std::span(positive.data(), count), scaleSpan, capacity);
  if (anyNegative) value -= foldWords(std::span(negative.data(), count), scaleSpan, capacity);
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

// Eight elements a limb, base 10^8, counted from the end: the first limb takes what is left.
// `limbs` has (elementCount + 7) / 8 slots. Runs of eight digits are read at once. Returns the
// largest magnitude of a limb.
template <class Reader>
std::uint64_t packLimbs(Reader reader, std::size_t elementCount, std::span<SmallLimb> limbs) {
  std::uint64_t largest = 0;
  std::size_t length = elementCount - (limbs.size() - 1) * kPackedElements;
  for (SmallLimb& limb : limbs) {
    std::uint64_t digits;
    if (length == kPackedElements && reader.readDigitBlock(digits)) {
      limb = static_cast<SmallLimb>(digits);
    } else {
      limb = 0;
      for (std::size_t k = 0; k < length; ++k) limb = limb * 10 + reader.next();
    }
    largest = std::max(largest, magnitude(limb));
    length = kPackedElements;
  }
  return largest;
}

// A word pass must keep |high × base + low| and the squared base within a machine word, where
// `bound` is the largest limb magnitude.
bool wordPassFits(std::size_t baseExponent, std::uint64_t bound) {
  if (baseExponent > 9) return false;
  return bound <= kSmallLimbMax / (powerOfTen(baseExponent) + 1);
}

// One pairwise pass in machine words: limbs 2k and 2k+1 (counted so that an odd count leaves slot 0
// alone) become high × base + low, written from the front. Returns the new limb count, and sets
// `bound` to the largest magnitude of a new limb.
std::size_t combineWordPairs(std::span<SmallLimb> limbs, SmallLimb base, std::uint64_t& bound) {
  std::size_t read = limbs.size() % 2;
  std::size_t write = read;
  bound = read == 1 ? magnitude(limbs[0]) : 0;
  for (; read < limbs.size(); read += 2, ++write) {
    limbs[write] = limbs[read] * base + limbs[read + 1];
    bound = std::max(bound, magnitude(limbs[write]));
  }
  return write;
}

std::size_t significantWords(const mp_limb_t* words, std::size_t size) {
  while (size > 0 && words[size - 1] == 0) --size;
  return size;
}

// Words enough for 5^exponent (log2 5 < 2.3219281), and for any product of a `size`-word number and
// 10^exponent plus a number below 2^(64 × size).
std::size_t fiveBitsBound(std::size_t exponent) { return static_cast<std::size_t>(static_cast<double>(exponent) * 2.3219281) + 1; }
std::size_t fiveWordsBound(std::size_t exponent) { return (fiveBitsBound(exponent) + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS; }
std::size_t combinedWords(std::size_t size, std::size_t exponent) {
  return size + (fiveBitsBound(exponent) + exponent + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
}

// `count` non-negative big integers of `stride` words each (least significant word first, as GMP's
// low-level functions take them), held one after another.
struct LimbBlock {
  mp_limb_t* words;
  std::size_t count;
  std::size_t stride;

  mp_limb_t* limb(std::size_t k) const { return words + k * stride; }
};

// Passes over big limbs start from leaves of this many digits, each folded straight from the
// digits or from word limbs: up to that size a straight fold on words costs less than passes
// over limbs of a few words. Every pass base, 10^(kLeafDigits × 2^k), is then a whole number of
// words of shift times a power of five.
constexpr std::size_t kLeafDigits = 256;
static_assert(kLeafDigits % GMP_NUMB_BITS == 0 && kLeafDigits % 16 == 0);
// Words enough for a leaf. Word limbs of base 10^e, e ≥ 8, each below 2^63, fold to less than
// 2^64 × 10^(kLeafDigits − 8) (log2 10 < 3.322); digits fold to less than 10^kLeafDigits.
constexpr std::size_t kLeafWords = (GMP_NUMB_BITS + (kLeafDigits - kPackedElements) * 3322 / 1000 + 1 + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
// The power of five the pass bases are squared from: 5^16 is one word.
constexpr std::size_t kFirstPowerExponent = 16;

std::size_t leafCountOf(std::size_t units, std::size_t unitsPerLeaf) { return (units + unitsPerLeaf - 1) / unitsPerLeaf; }

// The base of a pass over big limbs, 10^exponent (exponent a multiple of 64 for a pass), held as
// 5^exponent and a shift of exponent / 64 words: the odd factor alone makes every product about
// 30% smaller, and the shift costs nothing.
struct PowerOfTen {
  const mp_limb_t* fives;  // without a zero top word
  std::size_t fiveWords;
  std::size_t exponent;

  // out = high × 10^exponent + low, where `out` has combinedWords(stride, exponent) words.
  void multiplyAdd(const mp_limb_t* high, const mp_limb_t* low, std::size_t stride, mp_limb_t* out, std::size_t outWords) const {
    const std::size_t highSize = significantWords(high, stride);
    const std::size_t lowSize = significantWords(low, stride);
    const std::size_t wordShift = highSize == 0 ? 0 : exponent / GMP_NUMB_BITS;
    std::size_t productEnd = wordShift;
    if (highSize > 0) productEnd += multiply(high, highSize, out + wordShift);
    std::fill(out + productEnd, out + outWords, mp_limb_t{0});
    const std::size_t lowBelow = std::min(lowSize, wordShift);
    std::copy_n(low, lowBelow, out);
    std::fill(out + lowBelow, out + wordShift, mp_limb_t{0});
    if (lowSize > wordShift) {
      mpn_add(out + wordShift, out + wordShift, static_cast<mp_size_t>(outWords - wordShift), low + wordShift,
              static_cast<mp_size_t>(lowSize - wordShift));
    }
  }

  // The base of the next pass, 10^(2 × exponent), with its power of five written at `next`, which
  // moves past the 2 × fiveWordsBound(exponent) words set aside for it.
  PowerOfTen squared(mp_limb_t*& next) const {
    mpn_sqr(next, fives, static_cast<mp_size_t>(fiveWords));
    const PowerOfTen square{next, significantWords(next, 2 * fiveWords), 2 * exponent};
    next += 2 * fiveWordsBound(exponent);
    return square;
  }

 private:
  // out = value × 5^exponent; returns the words written.
  std::size_t multiply(const mp_limb_t* value, std::size_t size, mp_limb_t* out) const {
    if (size >= fiveWords) {
      mpn_mul(out, value, static_cast<mp_size_t>(size), fives, static_cast<mp_size_t>(fiveWords));
    } else {
      mpn_mul(out, fives, static_cast<mp_size_t>(fiveWords), value, static_cast<mp_size_t>(size));
    }
    return size + fiveWords;
  }
};

// One pairwise pass over big limbs, as combineWordPairs, into `combined`.
void combinePairs(const LimbBlock& limbs, const PowerOfTen& base, const LimbBlock& combined) {
  std::size_t read = limbs.count % 2;
  std::size_t write = read;
  if (read == 1) {
    std::copy_n(limbs.limb(0), limbs.stride, combined.limb(0));
    std::fill(combined.limb(0) + limbs.stride, combined.limb(1), mp_limb_t{0});
  }
  for (; read < limbs.count; read += 2, ++write) {
    base.multiplyAdd(limbs.limb(read), limbs.limb(read + 1), limbs.stride, combined.limb(write), combined.stride);
  }
}

// The working storage of combineLeaves over `leafCount` leaves: the powers 5^e of the pass bases
// (and of those they are squared from), and two blocks of limbs the passes write in turn, the
// second holding the leaves at first.
struct PassStorage {
  explicit PassStorage(std::size_t leafCount) : blockWords(leafCount * kLeafWords) {
    for (std::size_t exponent = kFirstPowerExponent; exponent < kLeafDigits; exponent *= 2) {
      powerWords += 2 * fiveWordsBound(exponent);
    }
    for (std::size_t count = leafCount, stride = kLeafWords, exponent = kLeafDigits;; exponent *= 2) {
      stride = combinedWords(stride, exponent);
      count = (count + 1) / 2;
      if (count == 1) break;
      blockWords = std::max(blockWords, count * stride);
      powerWords += 2 * fiveWordsBound(exponent);
    }
  }
  std::size_t words() const { return powerWords + 2 * blockWords; }
  mp_limb_t* block(mp_limb_t* storage, int which) const { return storage + powerWords + static_cast<std::size_t>(which) * blockWords; }
  LimbBlock leaves(mp_limb_t* storage, std::size_t leafCount) const { return LimbBlock{block(storage, 1), leafCount, kLeafWords}; }

  std::size_t powerWords = 1;
  std::size_t blockWords;
};

// Pairwise passes over the leaves that `storage` (laid out by `layout`) holds, from base
// 10^kLeafDigits until one limb remains. The last pass writes into the result.
platform::Integer combineLeaves(const PassStorage& layout, std::size_t leafCount, mp_limb_t* storage) {
  mp_limb_t* nextPower = storage;
  *nextPower = powerOf(5, kFirstPowerExponent);
  PowerOfTen base{nextPower++, 1, kFirstPowerExponent};
  while (base.exponent < kLeafDigits) base = base.squared(nextPower);
  LimbBlock limbs = layout.leaves(storage, leafCount);
  for (int block = 0;; block ^= 1) {
    const std::size_t stride = combinedWords(limbs.stride, base.exponent);
    const std::size_t count = (limbs.count + 1) / 2;
    platform::Integer value;
    mp_limb_t* const out = count == 1 ? mpz_limbs_write(value.get_mpz_t(), static_cast<mp_size_t>(stride)) : layout.block(storage, block);
    combinePairs(limbs, base, LimbBlock{out, count, stride});
    if (count == 1) {
      mpz_limbs_finish(value.get_mpz_t(), static_cast<mp_size_t>(stride));
      return value;
    }
    limbs = LimbBlock{out, count, stride};
    base = base.squared(nextPower);
  }
}

// Leaves from non-negative word limbs of base 10^exponent (8 or 16): kLeafDigits / exponent limbs a
// leaf, counted from the end, each folded straight.
void foldLimbLeaves(std::span<const SmallLimb> limbs, std::size_t exponent, const LimbBlock& leaves) {
  const std::size_t perLeaf = kLeafDigits / exponent;
  const std::uint64_t base = powerOfTen(exponent);
  std::size_t start = 0;
  std::size_t length = limbs.size() - (leaves.count - 1) * perLeaf;
  for (std::size_t k = 0; k < leaves.count; ++k, start += length, length = perLeaf) {
    WordHorner horner(leaves.limb(k), static_cast<std::uint64_t>(limbs[start]));
    for (std::size_t j = 1; j < length; ++j) horner.push(base, static_cast<std::uint64_t>(limbs[start + j]));
    std::fill(leaves.limb(k) + horner.size(), leaves.limb(k + 1), mp_limb_t{0});
  }
}

// Non-negative word limbs of base 10^exponent, more than kStraightFoldLimbs of them, in leaves
// and then pairwise passes, working in `storage` (PassStorage(leafCountOf(limbs.size(),
// kLeafDigits / exponent)).words() words).
platform::Integer combineLimbs(std::span<const SmallLimb> limbs, std::size_t exponent, mp_limb_t* storage) {
  const std::size_t leafCount = leafCountOf(limbs.size(), kLeafDigits / exponent);
  const PassStorage layout(leafCount);
  foldLimbLeaves(limbs, exponent, layout.leaves(storage, leafCount));
  return combineLeaves(layout, leafCount, storage);
}

// Uninitialised storage for `count` word limbs followed by `passWords` words for the passes over
// big limbs, on the stack when it is small. A single block serves the whole conversion: besides
// costing one allocation, it leaves the allocator no run of freed blocks to hand back to the
// system between calls, which made long inputs pay for fresh pages on every call.
class LimbStorage {
 public:
  LimbStorage(std::size_t count, std::size_t passWords) {
    mp_limb_t* words = local_.data();
    if (count + passWords > local_.size()) {
      heap_ = std::make_unique_for_overwrite<mp_limb_t[]>(count + passWords);
      words = heap_.get();
    }
    limbs_ = std::span(reinterpret_cast<SmallLimb*>(words), count);
    passes_ = words + count;
  }
  LimbStorage(const LimbStorage&) = delete;
  LimbStorage& operator=(const LimbStorage&) = delete;

  std::span<SmallLimb> limbs() const { return limbs_; }
  mp_limb_t* passes() const { return passes_; }

 private:
  std::array<mp_limb_t, kStackLimbs> local_;
  std::unique_ptr<mp_limb_t[]> heap_;
  std::span<SmallLimb> limbs_;
  mp_limb_t* passes_;
};

// Words for the passes over big limbs that may follow `count` word limbs of base 10^exponent and
// magnitude at most `limbBound`. Word passes run first while the largest limb allows: those that
// fit even the bound are sure to run, and every later point where they may stop is provided for.
std::size_t passWordsAfterWordPasses(std::size_t count, std::size_t exponent, std::uint64_t limbBound) {
  std::size_t words = 0;
  bool passesCertain = true;
  for (; count > kStraightFoldLimbs; count = (count + 1) / 2, exponent *= 2) {
    if (passesCertain && wordPassFits(exponent, limbBound)) {
      limbBound *= powerOfTen(exponent) + 1;
      continue;
    }
    passesCertain = false;
    words = std::max(words, PassStorage(leafCountOf(count, kLeafDigits / exponent)).words());
    if (!wordPassFits(exponent, 0)) break;
  }
  return words;
}

// Combines limbs pairwise until at most 40 remain, then folds them straight. The passes run in
// machine words while the largest limb allows; their limbs hold the same values a pass over big
// integers would.
//
// Beyond machine words, each limb is held as the difference of two non-negative big integers, and
// the two sides are combined separately (the second only when some limb is negative). There the
// word limbs are folded straight into leaves of kLeafDigits digits and passes go on until a single
// limb remains instead of folding the last (up to 40) straight: the value is the same, but a
// straight fold multiplies an ever longer value by the base up to 39 times, which costs several
// times the whole balanced combination on long inputs. Those passes work in `storage`, of
// passWordsAfterWordPasses(words.size(), exponent, bound) words.
platform::Integer algorithm(std::span<SmallLimb> words, std::size_t exponent, std::uint64_t bound, mp_limb_t* storage) {
  while (words.size() > kStraightFoldLimbs && wordPassFits(exponent, bound)) {
    words = words.first(combineWordPairs(words, static_cast<SmallLimb>(powerOfTen(exponent)), bound));
    exponent *= 2;
  }
  if (words.size() <= kStraightFoldLimbs) {
    return foldStraight(words, WordShape(powerOfTen(exponent), bound));
  }
  if (std::none_of(words.begin(), words.end(), [](SmallLimb limb) { return limb < 0; })) {
    return combineLimbs(words, exponent, storage);
  }
  std::vector<SmallLimb> negativeParts(words.size());
  for (std::size_t k = 0; k < words.size(); ++k) {
    negativeParts[k] = words[k] < 0 ? -words[k] : 0;
    words[k] = std::max<SmallLimb>(words[k], 0);
  }
  return combineLimbs(words, exponent, storage) - combineLimbs(negativeParts, exponent, storage);
}

// Horner's rule over a run of the digits "0" to "9", 19 a word (the first word takes what is left),
// into `out`, with room for the value's words and one more. Returns the value's words.
std::size_t foldDigitsInto(std::string_view digits, mp_limb_t* out) {
  constexpr std::size_t kWordDigits = 19;
  constexpr std::uint64_t kWordScale = powerOfTen(kWordDigits);
  std::size_t start = (digits.size() - 1) % kWordDigits + 1;
  WordHorner horner(out, digitsValue(digits.data(), start));
  for (; start < digits.size(); start += kWordDigits) horner.push(kWordScale, digitsValue(digits.data() + start, kWordDigits));
  return horner.size();
}

// A run of the digits "0" to "9". Up to kLeafDigits it is folded straight (a value of one word is
// set directly); beyond, leaves of kLeafDigits digits counted from the end (the first takes what
// is left) are folded straight and combined pairwise.
platform::Integer convertDigits(std::string_view digits) {
  constexpr std::size_t kOneWordDigits = 19;
  if (digits.size() <= kOneWordDigits) return platform::Integer(digitsValue(digits.data(), digits.size()));
  if (digits.size() <= kLeafDigits) {
    platform::Integer value;
    // 10^n < 2^(3.33 n): the value's words, and one more for the last carry.
    const std::size_t capacity = digits.size() * 333 / 100 / GMP_NUMB_BITS + 2;
    const std::size_t size = foldDigitsInto(digits, mpz_limbs_write(value.get_mpz_t(), static_cast<mp_size_t>(capacity)));
    mpz_limbs_finish(value.get_mpz_t(), static_cast<mp_size_t>(size));
    return value;
  }
  const std::size_t leafCount = leafCountOf(digits.size(), kLeafDigits);
  const PassStorage layout(leafCount);
  const LimbStorage storage(0, layout.words());
  const LimbBlock leaves = layout.leaves(storage.passes(), leafCount);
  std::size_t start = 0;
  std::size_t length = digits.size() - (leafCount - 1) * kLeafDigits;
  for (std::size_t k = 0; k < leafCount; ++k, start += length, length = kLeafDigits) {
    const std::size_t size = foldDigitsInto(digits.substr(start, length), leaves.limb(k));
    std::fill(leaves.limb(k) + size, leaves.limb(k + 1), mp_limb_t{0});
  }
  return combineLeaves(layout, leafCount, storage.passes());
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
platform::Integer convertPacked(Reader reader, std::size_t elementCount) {
  if (elementCount < kLimbPathLength) return foldDirectly(reader);
  const std::size_t count = leafCountOf(elementCount, kPackedElements);
  constexpr std::uint64_t kLimbBound = Reader::kValueBound * (powerOfTen(kPackedElements) - 1) / 9;
  const LimbStorage storage(count, passWordsAfterWordPasses(count, kPackedElements, kLimbBound));
  const std::uint64_t bound = packLimbs(reader, elementCount, storage.limbs());
  return algorithm(storage.limbs(), kPackedElements, bound, storage.passes());
}

// Bytes, and ASCII text and lists, whose elements are their bytes.
platform::Integer convertBytes(std::string_view bytes) {
  if (!isDigits(bytes)) return convertPacked(ByteReader(bytes), bytes.size());
  return convertDigits(bytes);
}

// A character list of `count` code points: the path is chosen by the count.
platform::Integer convertString(std::string_view string, std::size_t count) {
  if (isAscii(string)) return convertBytes(string);
  return convertPacked(CodePointReader(string), count);
}

}  // namespace

platform::Integer byteStringToInteger(std::string_view bytes) { return convertBytes(bytes); }

// The code points of ASCII text are its bytes. Other text takes the list's path once it holds more
// than 40 code points (counted only from 40 bytes on), and is folded code point by code point
// otherwise.
platform::Integer textToInteger(std::string_view text) {
  if (isAscii(text)) return convertBytes(text);
  if (text.size() >= kLimbPathLength) {
    const std::size_t count = countCodePoints(text);
    if (count > kStraightFoldLimbs) return convertPacked(CodePointReader(text), count);
  }
  return foldDirectly(CodePointReader(text));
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
