// Reading Data.Exactdec numbers from text.
#include "Data/Exactdec.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "Data/Exactdec/Internal.hpp"
#include "platform/Lazy.hpp"
#include "platform/Numbers/DigitBlocks.hpp"

namespace Data::Exactdec {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the run of ASCII digits at the front of `s`, eight bytes at a time while it lasts.
std::size_t digitRun(std::string_view s) {
  std::size_t n = 0;
  while (s.size() - n >= 8 && platform::isEightDigits(platform::loadEightBytes(s.data() + n))) n += 8;
  while (n < s.size() && isDigit(s[n])) ++n;
  return n;
}

std::string_view withoutLeadingZeros(std::string_view digits) {
  return digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
}

// ---- Long digit runs ----
//
// A long run is read as words of 19 digits (base 10^19, the first word taking what is left),
// eight digits at a time, and the words are combined with GMP's multiplication: short blocks
// by Horner's rule, longer ones split in two around a cached power 10^(19·2^k), so the
// conversion is as fast as GMP's multiplication makes it (GMP's own conversion is quadratic up
// to thousands of digits and builds its powers on every call).

static_assert(GMP_NUMB_BITS == 64 && sizeof(mp_limb_t) == sizeof(std::uint64_t), "words of 19 digits are GMP limbs");
constexpr std::size_t wordDigits = 19;
constexpr mp_limb_t wordBase = 10'000'000'000'000'000'000ULL;
// Blocks of at most this many words are combined by Horner's rule (measured: 8 to 32 words
// are within a few percent of each other at 1,000 and 10,000 digits).
constexpr std::size_t hornerWords = 16;

// The value of exactly 19 ASCII digits, its three parts computed side by side.
mp_limb_t fullWordValue(const char* p) {
  using platform::eightDigitsValue;
  using platform::loadEightBytes;
  const auto digit = [p](std::size_t i) { return static_cast<mp_limb_t>(p[i] - '0'); };
  return eightDigitsValue(loadEightBytes(p)) * 100'000'000'000 + eightDigitsValue(loadEightBytes(p + 8)) * 1000 +
         digit(16) * 100 + digit(17) * 10 + digit(18);
}

// The limbs of zeros at the bottom of 10^(19·2^k), which has 19·2^k factors of two.
constexpr std::size_t powerZeroLimbs(std::size_t k) { return (wordDigits << k) / GMP_NUMB_BITS; }

// Cell k holds 10^(19·2^k) = (10^19)^(2^k), the base of a split of 2^k words, without its
// powerZeroLimbs(k) zero limbs (products skip them: about a third of the base's limbs). Made on
// first use, each cell squared from the one below.
const platform::Lazy<Integer>& strippedWordBasePower(std::size_t k) {
  static const std::vector<platform::Lazy<Integer>> table = [] {
    std::vector<platform::Lazy<Integer>> cells;
    constexpr std::size_t count = 48;  // 2^47 words is beyond any addressable text
    cells.reserve(count);
    cells.emplace_back(Integer(wordBase));
    for (std::size_t i = 1; i < count; ++i) {
      cells.push_back(platform::defer([i] {
        const Integer& half = strippedWordBasePower(i - 1).force();
        Integer square = half * half;
        const mp_bitcnt_t dropped = (powerZeroLimbs(i) - 2 * powerZeroLimbs(i - 1)) * GMP_NUMB_BITS;
        mpz_tdiv_q_2exp(square.get_mpz_t(), square.get_mpz_t(), dropped);
        return square;
      }));
    }
    return cells;
  }();
  return table[k];
}

// Writes the value of words[0..n) (base 10^19, most significant first) into r and returns its
// limb count; the value is below 10^(19n) < 2^(64n), so n limbs hold it.
mp_size_t hornerCombine(mp_limb_t* r, const mp_limb_t* words, std::size_t n) {
  r[0] = words[0];
  mp_size_t size = 1;
  for (std::size_t i = 1; i < n; ++i) {
    mp_limb_t carry = mpn_mul_1(r, r, size, wordBase);
    carry += mpn_add_1(r, r, size, words[i]);
    if (carry != 0) r[size++] = carry;
  }
  while (size > 0 && r[size - 1] == 0) --size;
  return size;
}

// The scratch combineWords needs for n words: the two parts (one limb more each) and, after
// them, the scratch of the larger part (the low one).
constexpr std::size_t scratchLimbs(std::size_t n) {
  std::size_t limbs = 0;
  for (; n > hornerWords; n = std::bit_floor(n - 1)) limbs += n + 2;
  return limbs;
}

// As hornerCombine, splitting blocks longer than hornerWords: the low 2^k words (2^k < n ≤
// 2^(k+1)) and the high rest are combined apart in `scratch`, then r = high · 10^(19·2^k) + low.
// The product may take one limb more than the value, so r needs n + 1 limbs, and the scratch
// scratchLimbs(n).
mp_size_t combineWords(mp_limb_t* r, const mp_limb_t* words, std::size_t n, mp_limb_t* scratch) {
  if (n <= hornerWords) return hornerCombine(r, words, n);
  const std::size_t k = static_cast<std::size_t>(std::bit_width(n - 1)) - 1;
  const std::size_t lowWords = std::size_t{1} << k;
  const std::size_t highWords = n - lowWords;
  mp_limb_t* const high = scratch;
  mp_limb_t* const low = high + highWords + 1;
  mp_limb_t* const rest = low + lowWords + 1;
  const mp_size_t highSize = combineWords(high, words, highWords, rest);
  const mp_size_t lowSize = combineWords(low, words + highWords, lowWords, rest);
  if (highSize == 0) {
    std::copy_n(low, lowSize, r);
    return lowSize;
  }
  // The product goes above the power's zero limbs. The power has at least as many limbs as the
  // high part and more than the low part (both are below it), so it is GMP's longer operand,
  // and the low part adds without a carry out of the product.
  const mpz_srcptr power = strippedWordBasePower(k).force().get_mpz_t();
  const auto zeros = static_cast<mp_size_t>(powerZeroLimbs(k));
  const auto powerSize = static_cast<mp_size_t>(mpz_size(power));
  if (powerSize >= highSize) mpn_mul(r + zeros, mpz_limbs_read(power), powerSize, high, highSize);
  else mpn_mul(r + zeros, high, highSize, mpz_limbs_read(power), powerSize);
  std::fill_n(r, zeros, mp_limb_t{0});
  mp_size_t size = zeros + powerSize + highSize;
  if (lowSize > 0) mpn_add(r, r, size, low, lowSize);
  while (r[size - 1] == 0) --size;
  return size;
}

// The value of a run of more than 19 digits whose first digit is not 0, written as two pieces.
Integer readLongCoefficient(std::string_view high, std::string_view low, bool negative) {
  const std::size_t length = high.size() + low.size();
  const std::size_t words = (length + wordDigits - 1) / wordDigits;
  // The count digits from `offset` on, side by side: in place unless they straddle the pieces.
  char straddling[wordDigits];
  const auto digitsAt = [&](std::size_t offset, std::size_t count) -> const char* {
    if (offset + count <= high.size()) return high.data() + offset;
    if (offset >= high.size()) return low.data() + (offset - high.size());
    const std::size_t inHigh = high.size() - offset;
    std::copy_n(low.data(), count - inHigh, std::copy_n(high.data() + offset, inHigh, straddling));
    return straddling;
  };
  // The word values and, after them, the scratch of the splits.
  constexpr std::size_t localLimbs = 512;
  mp_limb_t local[localLimbs];
  const std::size_t limbCount = words + scratchLimbs(words);
  std::unique_ptr<mp_limb_t[]> allocated;
  mp_limb_t* const wordValues =
      limbCount <= localLimbs ? local : (allocated = std::make_unique_for_overwrite<mp_limb_t[]>(limbCount)).get();
  std::size_t offset = length - (words - 1) * wordDigits;
  wordValues[0] = platform::digitsValue(digitsAt(0, offset), offset);
  for (std::size_t i = 1; i < words; ++i, offset += wordDigits) wordValues[i] = fullWordValue(digitsAt(offset, wordDigits));
  Integer coefficient;
  mp_limb_t* const limbs = mpz_limbs_write(coefficient.get_mpz_t(), static_cast<mp_size_t>(words + 1));
  const mp_size_t size = combineWords(limbs, wordValues, words, wordValues + words);
  mpz_limbs_finish(coefficient.get_mpz_t(), negative ? -size : size);
  return coefficient;
}

// The coefficient of a run of digits written as two pieces (integer and fraction digits).
// Up to 19 significant digits fit a machine word.
Integer readCoefficient(std::string_view integerDigits, std::string_view fractionDigits, bool negative) {
  const std::string_view high = withoutLeadingZeros(integerDigits);
  const std::string_view low = high.empty() ? withoutLeadingZeros(fractionDigits) : fractionDigits;
  if (high.size() + low.size() > wordDigits) return readLongCoefficient(high, low, negative);
  unsigned long value = 0;
  for (std::string_view run : {high, low}) {
    for (char c : run) value = value * 10 + static_cast<unsigned long>(c - '0');
  }
  Integer coefficient(value);
  if (negative) mpz_neg(coefficient.get_mpz_t(), coefficient.get_mpz_t());
  return coefficient;
}

using Wide = detail::WideExponent;

// The exponent of a reading: `base` plus the signed run of exponent digits, in a type wide enough
// for any sum (a run beyond 2^64 saturates, which leaves the 64-bit range whatever `base` is).
Wide addExponentDigits(Int base, bool negative, std::string_view digits) {
  platform::Word value = 0;
  for (char c : digits) {
    if (__builtin_mul_overflow(value, platform::Word{10}, &value) ||
        __builtin_add_overflow(value, static_cast<platform::Word>(c - '0'), &value)) {
      value = UINT64_MAX;
      break;
    }
  }
  return negative ? Wide{base} - value : Wide{base} + value;
}

// The exponent of `coefficient` × 10^exponent brought into the 64-bit range, if it can be without
// changing the value: an exponent below the range takes trailing zeros off the coefficient (the
// fraction digit a printed "1.0e-9223372036854775808" carries, say). Nothing is ever added.
Maybe<Int> exponentInRange(Integer& coefficient, Wide exponent) {
  if (exponent > INT64_MAX) return platform::Nothing;
  if (exponent >= INT64_MIN) return static_cast<Int>(exponent);
  const Wide missing = Wide{INT64_MIN} - exponent;
  if (sgn(coefficient) == 0 || missing > static_cast<Wide>(mpz_sizeinbase(coefficient.get_mpz_t(), 10))) {
    return platform::Nothing;
  }
  Integer reduced = coefficient;
  for (Wide i = 0; i < missing; ++i) {
    if (!mpz_divisible_ui_p(reduced.get_mpz_t(), 10)) return platform::Nothing;
    mpz_divexact_ui(reduced.get_mpz_t(), reduced.get_mpz_t(), 10);
  }
  coefficient = std::move(reduced);
  return INT64_MIN;
}

}  // namespace

std::vector<std::pair<Scientific, std::string_view>> scientificReadings(std::string_view input) {
  std::string_view rest = input;
  bool negative = false;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  const std::size_t integerLength = digitRun(rest);
  if (integerLength == 0) return {};
  const std::string_view integerDigits = rest.substr(0, integerLength);
  rest.remove_prefix(integerLength);

  std::string_view fractionDigits;
  if (rest.size() >= 2 && rest[0] == '.' && isDigit(rest[1])) {
    fractionDigits = rest.substr(1, digitRun(rest.substr(1)));
    rest.remove_prefix(1 + fractionDigits.size());
  }
  SP mantissa{readCoefficient(integerDigits, fractionDigits, negative), -static_cast<Int>(fractionDigits.size())};

  std::string_view exponentDigits;
  std::string_view afterExponent;
  bool negativeExponent = false;
  if (!rest.empty() && (rest[0] == 'e' || rest[0] == 'E')) {
    std::string_view exponentText = rest.substr(1);
    if (!exponentText.empty() && (exponentText[0] == '+' || exponentText[0] == '-')) {
      negativeExponent = exponentText[0] == '-';
      exponentText.remove_prefix(1);
    }
    exponentDigits = exponentText.substr(0, digitRun(exponentText));
    afterExponent = exponentText.substr(exponentDigits.size());
  }

  // The reading without the exponent first; it keeps the coefficient unless the other needs it.
  std::vector<std::pair<Scientific, std::string_view>> readings;
  readings.reserve(exponentDigits.empty() ? 1 : 2);
  const auto add = [&readings](Integer&& coefficient, Int exponent, std::string_view after) {
    readings.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(coefficient), exponent),
                          std::forward_as_tuple(after));
  };
  if (exponentDigits.empty()) {
    add(std::move(mantissa.coefficient), mantissa.exponent, rest);
    return readings;
  }
  add(Integer(mantissa.coefficient), mantissa.exponent, rest);
  // An exponent the 64-bit range cannot hold, even after dropping trailing zeros, gives no reading.
  const Maybe<Int> exponent =
      exponentInRange(mantissa.coefficient, addExponentDigits(mantissa.exponent, negativeExponent, exponentDigits));
  if (exponent) add(std::move(mantissa.coefficient), *exponent, afterExponent);
  return readings;
}

platform::ReadP<Scientific> scientificP() { return platform::ReadP<Scientific>(scientificReadings); }

}  // namespace Data::Exactdec

namespace platform {

Parses<::Data::Exactdec::Scientific> Read<::Data::Exactdec::Scientific>::readsPrec(int d, std::string_view s) {
  // Without an opening parenthesis `parens` tries the one start after the white space, and the
  // readings there are the number's own: read them directly.
  const std::string_view start = skipSpacesIn(s);
  if (!start.starts_with('(')) return ::Data::Exactdec::scientificReadings(start);
  static const ReadPrec<::Data::Exactdec::Scientific> parser =
      parens(readp::lift(readp::skipSpaces().then(::Data::Exactdec::scientificP())));
  return parser(d, s);
}

}  // namespace platform
