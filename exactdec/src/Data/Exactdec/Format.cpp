// The text forms of Data.Exactdec: decimal digits, formatScientific and show.
#include "Data/Exactdec.hpp"
#include "Data/Exactdec/Internal.hpp"

namespace Data::Exactdec {

namespace detail {

// Trailing zeros move into the exponent before the digits are counted: 1500e-2 has the normal form
// 15e0, so the result is "15" with exponent 0 + 2, read as 0.15 × 10^2. Zero returns early with
// exponent 0, whatever exponent it was stored with.
DecimalDigits decimalDigits(const Scientific& nonNegative) {
  if (sgn(nonNegative.coefficient()) == 0) return {"0", 0};
  const NormalForm n(nonNegative);
  std::string digits = n.coefficient().get_str();
  const auto length = static_cast<Int>(digits.size());
  // The exponent is widened before the addition, so one near the top of the 64-bit range cannot
  // wrap.
  return {std::move(digits), WideExponent{n.exponent()} + length};
}

}  // namespace detail

namespace {

struct StringSink {
  std::string& text;

  void byte(char c) { text.push_back(c); }
  void chars(std::string_view s) { text.append(s); }
  void zeros(Int m) {
    if (m > 0) text.append(static_cast<std::size_t>(m), '0');
  }
  void decimal(Int n) { platform::showsPrec(0, n, text); }
};

}  // namespace

std::pair<std::vector<Int>, Int> toDecimalDigits(const Scientific& x) {
  const int sign = sgn(x.coefficient());
  const detail::DecimalDigits d = detail::decimalDigits(abs(x));
  std::vector<Int> digits;
  digits.reserve(d.digits.size());
  // Every digit carries the number's sign: -25 gives -2 and -5.
  for (char c : d.digits) digits.push_back(sign < 0 ? '0' - c : c - '0');
  return {std::move(digits), detail::narrowExponent(d.exponent, detail::formatOperation)};
}

std::string formatScientific(FPFormat format, Maybe<Int> decimals, const Scientific& x) {
  std::string text;
  StringSink sink{text};
  detail::writeScientific(sink, format, decimals, x);
  return text;
}

}  // namespace Data::Exactdec

namespace platform {

void Show<::Data::Exactdec::Scientific>::showsPrec(int d, const ::Data::Exactdec::Scientific& x, std::string& out) {
  ::Data::Exactdec::StringSink sink{out};
  // Only a negative number in a context tighter than precedence 6 needs parentheses, as in a
  // function argument: "(-1.5)".
  const bool parenthesise = d > 6 && sgn(x.coefficient()) < 0;
  if (parenthesise) out.push_back('(');
  ::Data::Exactdec::detail::writeScientific(sink, FPFormat::Generic, Nothing, x);
  if (parenthesise) out.push_back(')');
}

}  // namespace platform
