#include "Data/Digitfold.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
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
// Word limb arrays up to this many limbs are kept on the stack.
constexpr std::size_t kStackLimbs = 320;

constexpr char32_t kReplacementCharacter = 0xFFFD;
// The largest code point the lead-byte decoder can produce: 3 + 3 × 6 payload bits.
constexpr char32_t kLargestDecodedCodePoint = 0x1FFFFF;

constexpr std::uint64_t kAsciiHighBits = 0x8080808080808080;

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

  // Steps over the next 8 bytes when they are all ASCII, each a code point by itself.
  bool skipAsciiBlock() {
    std::uint64_t block;
    if (end_ - next_ < static_cast<std::ptrdiff_t>(sizeof block)) return false;
    std::memcpy(&block, next_, sizeof block);
    if ((block & kAsciiHighBits) != 0) return false;
    next_ += sizeof block;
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
  for (std::uint64_t block; k + sizeof block <= text.size(); k += sizeof block) {
    std::memcpy(&block, text.data() + k, sizeof block);
    if (!blockPasses(block)) return false;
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

// Digits are 0x30 to 0x39: a high nibble of 3, and a low nibble that stays below 0x10 when 6 is
// added (no byte carries into the next while every high nibble is 3).
bool isDigits(std::string_view text) {
  constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0;
  return everyByte(
      text,
      [](std::uint64_t block) {
        return ((block & kHighNibbles) | (((block + 0x0606060606060606) & kHighNibbles) >> 4)) == 0x3333333333333333;
      },
      [](unsigned char byte) { return byte >= '0' && byte <= '9'; });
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

// Horner's rule over non-negative words, each with the scale its predecessors are multiplied by
// (the first word's is unused): the value's words are GMP's, with room for `capacityWords`.
platform::Integer foldWords(std::span<const std::uint64_t> words, std::span<const std::uint64_t> scales,
                            std::size_t capacityWords) {
  platform::Integer value;
  mp_limb_t* const out = mpz_limbs_write(value.get_mpz_t(), static_cast<mp_size_t>(capacityWords));
  out[0] = words[0];
  std::size_t size = 1;
  for (std::size_t k = 1; k < words.size(); ++k) {
    mp_limb_t carry = mpn_mul_1(out, out, static_cast<mp_size_t>(size), scales[k]);
    carry += mpn_add_1(out, out, static_cast<mp_size_t>(size), words[k]);
    if (carry != 0) out[size++] = carry;
  }
  mpz_limbs_finish(value.get_mpz_t(), static_cast<mp_size_t>(size));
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

// Two elements a limb, base 100; with an odd count the first element is a limb by itself.
// `limbs` has (elementCount + 1) / 2 slots. Returns the largest magnitude of a limb.
template <class Reader>
std::uint64_t packTwoPerLimb(Reader reader, std::size_t elementCount, std::span<SmallLimb> limbs) {
  std::uint64_t largest = 0;
  std::size_t slot = 0;
  if (elementCount % 2 == 1) {
    limbs[slot++] = reader.next();
    largest = magnitude(limbs[0]);
  }
  for (; slot < limbs.size(); ++slot) {
    const SmallLimb high = reader.next();
    limbs[slot] = 10 * high + reader.next();
    largest = std::max(largest, magnitude(limbs[slot]));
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

// The base of a pass over big limbs, 10^exponent, held as 5^exponent and a shift of `exponent`
// bits: the odd factor alone makes every product about 30% smaller, and from 10^64 on the shift is
// a whole number of words, which costs nothing.
struct PowerOfTen {
  const mp_limb_t* fives;  // without a zero top word
  std::size_t fiveWords;
  std::size_t exponent;

  // out = high × 10^exponent + low, where `out` has combinedWords(stride, exponent) words and
  // `scratch` has stride + fiveWords words.
  void multiplyAdd(const mp_limb_t* high, const mp_limb_t* low, std::size_t stride, mp_limb_t* out, std::size_t outWords,
                   mp_limb_t* scratch) const {
    const std::size_t highSize = significantWords(high, stride);
    const std::size_t lowSize = significantWords(low, stride);
    const std::size_t wordShift = highSize == 0 ? 0 : exponent / GMP_NUMB_BITS;
    std::size_t productEnd = wordShift;
    if (highSize > 0) productEnd += multiply(high, highSize, out + wordShift, scratch);
    std::fill(out + productEnd, out + outWords, mp_limb_t{0});
    const std::size_t lowBelow = std::min(lowSize, wordShift);
    std::copy_n(low, lowBelow, out);
    std::fill(out + lowBelow, out + wordShift, mp_limb_t{0});
    if (lowSize > wordShift) {
      mpn_add(out + wordShift, out + wordShift, static_cast<mp_size_t>(outWords - wordShift), low + wordShift,
              static_cast<mp_size_t>(lowSize - wordShift));
    }
  }

 private:
  // out = value × 5^exponent × 2^(exponent mod 64); returns the words written.
  std::size_t multiply(const mp_limb_t* value, std::size_t size, mp_limb_t* out, mp_limb_t* scratch) const {
    const auto bitShift = static_cast<unsigned>(exponent % GMP_NUMB_BITS);
    mp_limb_t* product = bitShift == 0 ? out : scratch;
    if (size >= fiveWords) {
      mpn_mul(product, value, static_cast<mp_size_t>(size), fives, static_cast<mp_size_t>(fiveWords));
    } else {
      mpn_mul(product, fives, static_cast<mp_size_t>(fiveWords), value, static_cast<mp_size_t>(size));
    }
    const std::size_t productSize = size + fiveWords;
    if (bitShift == 0) return productSize;
    const mp_limb_t carry = mpn_lshift(out, scratch, static_cast<mp_size_t>(productSize), bitShift);
    if (carry == 0) return productSize;
    out[productSize] = carry;
    return productSize + 1;
  }
};

// One pairwise pass over big limbs, as combineWordPairs, into `combined`.
void combinePairs(const LimbBlock& limbs, const PowerOfTen& base, const LimbBlock& combined, mp_limb_t* scratch) {
  std::size_t read = limbs.count % 2;
  std::size_t write = read;
  if (read == 1) {
    std::copy_n(limbs.limb(0), limbs.stride, combined.limb(0));
    std::fill(combined.limb(0) + limbs.stride, combined.limb(1), mp_limb_t{0});
  }
  for (; read < limbs.count; read += 2, ++write) {
    base.multiplyAdd(limbs.limb(read), limbs.limb(read + 1), limbs.stride, combined.limb(write), combined.stride, scratch);
  }
}

// The working storage of combineToOne over `count` word limbs of base 10^baseExponent: the powers
// 5^e of the pass bases, two blocks of limbs the passes write in turn, and a scratch for products
// that need a bit shift.
struct PassStorage {
  PassStorage(std::size_t count, std::size_t baseExponent) {
    for (std::size_t stride = 1, exponent = baseExponent; count > 1; exponent *= 2) {
      if (exponent % GMP_NUMB_BITS != 0) scratchWords = std::max(scratchWords, stride + fiveWordsBound(exponent));
      stride = combinedWords(stride, exponent);
      count = (count + 1) / 2;
      if (count > 1) {
        blockWords = std::max(blockWords, count * stride);
        powerWords += 2 * fiveWordsBound(exponent);
      }
    }
  }
  std::size_t words() const { return powerWords + 2 * blockWords + scratchWords; }

  std::size_t powerWords = 1;
  std::size_t blockWords = 0;
  std::size_t scratchWords = 0;
};

// Pairwise passes over non-negative word limbs of base 10^baseExponent (baseExponent at most 18)
// until one limb remains, working in `storage` (PassStorage(words.size(), baseExponent).words()
// words). The last pass writes into the result.
platform::Integer combineToOne(std::span<const SmallLimb> words, std::size_t baseExponent, mp_limb_t* storage) {
  const PassStorage layout(words.size(), baseExponent);
  mp_limb_t* const blocks[2] = {storage + layout.powerWords, storage + layout.powerWords + layout.blockWords};
  mp_limb_t* const scratch = blocks[1] + layout.blockWords;

  mp_limb_t* nextPower = storage;
  *nextPower = powerOfTen(baseExponent) >> baseExponent;
  PowerOfTen base{nextPower++, 1, baseExponent};
  // Word limbs are read in place: a non-negative int64_t has the same words as a one-word limb.
  LimbBlock limbs{const_cast<mp_limb_t*>(reinterpret_cast<const mp_limb_t*>(words.data())), words.size(), 1};
  for (int block = 0;; block ^= 1) {
    const std::size_t stride = combinedWords(limbs.stride, base.exponent);
    const std::size_t count = (limbs.count + 1) / 2;
    platform::Integer value;
    mp_limb_t* const out = count == 1 ? mpz_limbs_write(value.get_mpz_t(), static_cast<mp_size_t>(stride)) : blocks[block];
    combinePairs(limbs, base, LimbBlock{out, count, stride}, scratch);
    if (count == 1) {
      mpz_limbs_finish(value.get_mpz_t(), static_cast<mp_size_t>(stride));
      return value;
    }
    limbs = LimbBlock{out, count, stride};
    mpn_sqr(nextPower, base.fives, static_cast<mp_size_t>(base.fiveWords));
    base = PowerOfTen{nextPower, significantWords(nextPower, 2 * base.fiveWords), 2 * base.exponent};
    nextPower += 2 * fiveWordsBound(base.exponent / 2);
  }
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
    // A non-negative int64_t has the same words as a one-word big limb, so the passes read word
    // limbs in place.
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
    words = std::max(words, PassStorage(count, exponent).words());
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
// passes also go on until a single limb remains instead of folding the last (up to 40) straight:
// the value is the same, but a straight fold multiplies an ever longer value by the base up to 39
// times, which costs several times the whole balanced combination on long inputs. Those passes
// work in `storage`, of passWordsAfterWordPasses(words.size(), exponent) words.
platform::Integer algorithm(std::span<SmallLimb> words, std::size_t exponent, std::uint64_t bound, mp_limb_t* storage) {
  while (words.size() > kStraightFoldLimbs && wordPassFits(exponent, bound)) {
    words = words.first(combineWordPairs(words, static_cast<SmallLimb>(powerOfTen(exponent)), bound));
    exponent *= 2;
  }
  if (words.size() <= kStraightFoldLimbs) {
    return foldStraight(words, WordShape(powerOfTen(exponent), bound));
  }
  if (std::none_of(words.begin(), words.end(), [](SmallLimb limb) { return limb < 0; })) {
    return combineToOne(words, exponent, storage);
  }
  std::vector<SmallLimb> negativeParts(words.size());
  for (std::size_t k = 0; k < words.size(); ++k) {
    negativeParts[k] = words[k] < 0 ? -words[k] : 0;
    words[k] = std::max<SmallLimb>(words[k], 0);
  }
  return combineToOne(words, exponent, storage) - combineToOne(negativeParts, exponent, storage);
}

// The value of `count` ASCII digits, count at most 19.
std::uint64_t digitsValue(const char* digits, std::size_t count) {
  std::uint64_t value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight digits at once: pairs, then quadruples, then the eight, each step within the word.
    for (; count >= 8; count -= 8, digits += 8) {
      std::uint64_t block;
      std::memcpy(&block, digits, sizeof block);
      block -= 0x3030303030303030;
      block = (block * 10 + (block >> 8)) & 0x00FF00FF00FF00FF;
      block = (block * 100 + (block >> 16)) & 0x0000FFFF0000FFFF;
      block = (block * 10000 + (block >> 32)) & 0x00000000FFFFFFFF;
      value = value * 100'000'000 + block;
    }
  }
  for (; count > 0; --count) value = value * 10 + static_cast<std::uint64_t>(*digits++ - '0');
  return value;
}

// Horner's rule over a run of the digits "0" to "9" (fewer than 800), gathered in words: the
// first word takes `firstWordDigits` digits and every later one `wordDigits` (at most 19), the
// last what is left.
platform::Integer foldDigitWords(std::string_view digits, std::size_t firstWordDigits, std::size_t wordDigits) {
  constexpr std::size_t kMostWords = 800 / 16 + 1;
  std::array<std::uint64_t, kMostWords> words;
  std::array<std::uint64_t, kMostWords> scales;
  std::size_t count = 0;
  for (std::size_t start = 0, length = std::min(firstWordDigits, digits.size()); start < digits.size();
       start += length, length = std::min(wordDigits, digits.size() - start), ++count) {
    words[count] = digitsValue(digits.data() + start, length);
    scales[count] = powerOfTen(length);
  }
  // A value of one word (or none) is set directly.
  if (count <= 1) return platform::Integer(count == 0 ? 0 : words[0]);
  // 10^n < 2^(3.33 n): the value's words, and one more for the last carry.
  const std::size_t capacity = digits.size() * 333 / 100 / GMP_NUMB_BITS + 2;
  return foldWords(std::span(words.data(), count), std::span(scales.data(), count), capacity);
}

// The digit-by-digit fold of fewer than 40 digits, 18 at a time from the front.
platform::Integer foldDigitsDirectly(std::string_view digits) {
  constexpr auto kWordDigits = static_cast<std::size_t>(WordShape(10, 9).limbsPerWord);
  return foldDigitWords(digits, kWordDigits, kWordDigits);
}

// A run of the digits "0" to "9" on the limb path. Pairing digits gives limbs below 100, and each
// word pass squares the base and keeps every limb below it, so the passes run in words up to
// limbs of 16 digits (10^32 would not fit) or until at most 40 limbs remain. The limbs of that
// pass are the digits in groups of its size counted from the end (the first group takes what is
// left), so they are read straight from the text, and so are the words of the straight fold,
// which gathers whole limbs.
platform::Integer convertDigits(std::string_view digits) {
  const std::size_t n = digits.size();
  std::size_t limbDigits = 2;
  while (limbDigits < 16 && (n + limbDigits - 1) / limbDigits > kStraightFoldLimbs) limbDigits *= 2;
  const std::size_t count = (n + limbDigits - 1) / limbDigits;
  const std::size_t firstDigits = n - (count - 1) * limbDigits;
  if (count <= kStraightFoldLimbs) {
    const std::uint64_t base = powerOfTen(limbDigits);
    const auto wordDigits = static_cast<std::size_t>(WordShape(base, base - 1).limbsPerWord) * limbDigits;
    return foldDigitWords(digits, firstDigits + wordDigits - limbDigits, wordDigits);
  }
  const LimbStorage storage(count, PassStorage(count, limbDigits).words());
  const std::span<SmallLimb> limbs = storage.limbs();
  limbs[0] = static_cast<SmallLimb>(digitsValue(digits.data(), firstDigits));
  for (std::size_t k = 1; k < count; ++k) {
    limbs[k] = static_cast<SmallLimb>(digitsValue(digits.data() + firstDigits + (k - 1) * limbDigits, limbDigits));
  }
  return combineToOne(limbs, limbDigits, storage.passes());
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
  const std::size_t count = (elementCount + 1) / 2;
  // Two elements a limb: 10 × high + low.
  const LimbStorage storage(count, passWordsAfterWordPasses(count, 2, 11 * Reader::kValueBound));
  const std::uint64_t bound = packTwoPerLimb(reader, elementCount, storage.limbs());
  return algorithm(storage.limbs(), 2, bound, storage.passes());
}

// Bytes, and ASCII text and lists, whose elements are their bytes.
platform::Integer convertBytes(std::string_view bytes) {
  if (!isDigits(bytes)) return convertTwoPerLimb(ByteReader(bytes), bytes.size());
  if (bytes.size() < kLimbPathLength) return foldDigitsDirectly(bytes);
  return convertDigits(bytes);
}

// A character list of `count` code points: the path is chosen by the count.
platform::Integer convertString(std::string_view string, std::size_t count) {
  if (isAscii(string)) return convertBytes(string);
  return convertTwoPerLimb(CodePointReader(string), count);
}

}  // namespace

platform::Integer byteStringToInteger(std::string_view bytes) { return convertBytes(bytes); }

// Text of 40 bytes or more holds one code point a limb. While there are at most 40 they are folded
// straight, as the direct fold does; otherwise the first pass pairs them exactly as a list of as
// many code points is packed (an odd count leaving the first alone), so the list's path starts
// where that pass ends. The code points of ASCII text are its bytes. (At exactly 40 ASCII bytes,
// where no pass runs, the straight fold then goes over 20 limbs of base 100 instead of 40 of base
// 10.)
platform::Integer textToInteger(std::string_view text) {
  if (isAscii(text)) return convertBytes(text);
  if (text.size() >= kLimbPathLength) {
    const std::size_t count = countCodePoints(text);
    if (count > kStraightFoldLimbs) return convertTwoPerLimb(CodePointReader(text), count);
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
