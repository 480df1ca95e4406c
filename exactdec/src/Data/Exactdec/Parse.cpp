// Reading Data.Exactdec numbers from text.
#include "Data/Exactdec.hpp"

namespace Data::Exactdec {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the run of ASCII digits at the front of `s`.
std::size_t digitRun(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && isDigit(s[n])) ++n;
  return n;
}

// The integer digits and, when a '.' is followed by a digit, the fraction digits, read whole:
// the coefficient of all of them and the exponent -(number of fraction digits).
// Up to 19 digits fit a machine word; longer runs go through GMP's subquadratic reader.
SP readMantissa(std::string_view integerDigits, std::string_view fractionDigits) {
  SP mantissa;
  mantissa.exponent = -static_cast<Int>(fractionDigits.size());
  if (integerDigits.size() + fractionDigits.size() <= 19) {
    unsigned long value = 0;
    for (std::string_view run : {integerDigits, fractionDigits}) {
      for (char c : run) value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    mantissa.coefficient = value;
    return mantissa;
  }
  std::string digits;
  digits.reserve(integerDigits.size() + fractionDigits.size());
  digits.append(integerDigits).append(fractionDigits);
  mpz_set_str(mantissa.coefficient.get_mpz_t(), digits.c_str(), 10);
  return mantissa;
}

__extension__ using Wide = __int128;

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
  SP mantissa = readMantissa(integerDigits, fractionDigits);
  if (negative) mantissa.coefficient = -mantissa.coefficient;

  std::vector<std::pair<Scientific, std::string_view>> readings;
  readings.emplace_back(Scientific(mantissa.coefficient, mantissa.exponent), rest);

  if (rest.empty() || (rest[0] != 'e' && rest[0] != 'E')) return readings;
  std::string_view exponentText = rest.substr(1);
  bool negativeExponent = false;
  if (!exponentText.empty() && (exponentText[0] == '+' || exponentText[0] == '-')) {
    negativeExponent = exponentText[0] == '-';
    exponentText.remove_prefix(1);
  }
  const std::size_t exponentLength = digitRun(exponentText);
  if (exponentLength == 0) return readings;
  // An exponent the 64-bit range cannot hold, even after dropping trailing zeros, gives no reading.
  const Maybe<Int> exponent = exponentInRange(
      mantissa.coefficient, addExponentDigits(mantissa.exponent, negativeExponent, exponentText.substr(0, exponentLength)));
  if (exponent) readings.emplace_back(Scientific(std::move(mantissa.coefficient), *exponent), exponentText.substr(exponentLength));
  return readings;
}

platform::ReadP<Scientific> scientificP() { return platform::ReadP<Scientific>(scientificReadings); }

}  // namespace Data::Exactdec

namespace platform {

ReadPrec<::Data::Exactdec::Scientific> Read<::Data::Exactdec::Scientific>::readPrec() {
  static const ReadPrec<::Data::Exactdec::Scientific> parser =
      parens(readp::lift(readp::skipSpaces().then(::Data::Exactdec::scientificP())));
  return parser;
}

}  // namespace platform
