// Reading Data.Exactdec numbers from text.
#include "Data/Exactdec.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Data/Exactdec/Internal.hpp"

namespace Data::Exactdec {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the 8 bytes at `p` are all ASCII digits: each byte's high nibble is 3 and stays 3 when
// 6 is added (a low nibble of at most 9). Only a byte that fails the first test (0xFA and above)
// can carry into its neighbour, so the carry never changes the answer.
bool eightDigits(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  constexpr std::uint64_t highNibbles = 0xF0F0F0F0F0F0F0F0;
  return ((word & highNibbles) | (((word + 0x0606060606060606) & highNibbles) >> 4)) == 0x3333333333333333;
}

// The length of the run of ASCII digits at the front of `s`, eight bytes at a time while it lasts.
std::size_t digitRun(std::string_view s) {
  std::size_t n = 0;
  while (s.size() - n >= 8 && eightDigits(s.data() + n)) n += 8;
  while (n < s.size() && isDigit(s[n])) ++n;
  return n;
}

std::string_view withoutLeadingZeros(std::string_view digits) {
  return digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
}

// The coefficient of a run of digits written as two pieces (integer and fraction digits).
// Up to 19 significant digits fit a machine word; longer runs go to GMP's conversion of digit
// values, which needs neither a copy of the text nor a terminator.
Integer readCoefficient(std::string_view integerDigits, std::string_view fractionDigits, bool negative) {
  const std::string_view high = withoutLeadingZeros(integerDigits);
  const std::string_view low = high.empty() ? withoutLeadingZeros(fractionDigits) : fractionDigits;
  const std::size_t length = high.size() + low.size();
  if (length <= 19) {
    unsigned long value = 0;
    for (std::string_view run : {high, low}) {
      for (char c : run) value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    Integer coefficient(value);
    if (negative) mpz_neg(coefficient.get_mpz_t(), coefficient.get_mpz_t());
    return coefficient;
  }
  // GMP's conversion takes digit values, most significant first; its size estimate holds for a
  // nonzero first digit.
  constexpr std::size_t localDigits = 256;
  unsigned char local[localDigits];
  std::unique_ptr<unsigned char[]> allocated;
  unsigned char* const digits =
      length <= localDigits ? local : (allocated = std::make_unique_for_overwrite<unsigned char[]>(length)).get();
  const auto value = [](char c) { return static_cast<unsigned char>(c - '0'); };
  std::transform(low.begin(), low.end(), std::transform(high.begin(), high.end(), digits, value), value);
  // n digits take at most n·log2(10) < n·10/3 bits; GMP asks for one limb more than the largest
  // n-digit number needs.
  Integer coefficient;
  const auto room = static_cast<mp_size_t>(length * 10 / 3 / GMP_NUMB_BITS + 3);
  mp_limb_t* const limbs = mpz_limbs_write(coefficient.get_mpz_t(), room);
  const mp_size_t size = mpn_set_str(limbs, digits, length, 10);
  mpz_limbs_finish(coefficient.get_mpz_t(), negative ? -size : size);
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
  const std::string_view start = detail::skipSpacesIn(s);
  if (!start.starts_with('(')) return ::Data::Exactdec::scientificReadings(start);
  static const ReadPrec<::Data::Exactdec::Scientific> parser =
      parens(readp::lift(readp::skipSpaces().then(::Data::Exactdec::scientificP())));
  return parser(d, s);
}

}  // namespace platform
