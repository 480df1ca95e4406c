// Shared by the decimal number modules' sources: checked exponent arithmetic, errors with a
// call site, and the layout of a number's text for any output that takes its pieces.
#pragma once

#include <algorithm>
#include <source_location>
#include <string>
#include <string_view>

#include "Data/Exactdec.hpp"

namespace Data::Exactdec::detail {

// Raises an ErrorCall whose call-site chain names the raising line of the library.
[[noreturn]] void raiseWithCallSite(std::string message,
                                    const std::source_location& where = std::source_location::current());

// Exponent arithmetic that raises "<operation>: exponent out of the 64-bit range" instead of
// wrapping around.
Int addExponents(Int a, Int b, const char* operation);
Int subtractExponents(Int a, Int b, const char* operation);
Int negateExponent(Int a, const char* operation);

// Wide enough for an exponent plus or minus any digit count, so an intermediate exponent near
// the ends of the range never wraps; only a result that must be an Int is checked.
__extension__ using WideExponent = __int128;
Int narrowExponent(WideExponent e, const char* operation);

// The normal form of a number, without copying a coefficient that has no trailing zero.
class NormalForm {
 public:
  explicit NormalForm(const Scientific& x);
  NormalForm(const NormalForm&) = delete;
  NormalForm& operator=(const NormalForm&) = delete;

  const Integer& coefficient() const noexcept { return stripped_ ? *stripped_ : *original_; }
  Int exponent() const noexcept { return exponent_; }

 private:
  const Integer* original_;
  Maybe<Integer> stripped_;
  Int exponent_;
};

// The digit characters of a non-negative number (no trailing zero; "0" for zero) and its
// decimal exponent n: the number is 0.d1d2…dk × 10^n. n may leave the 64-bit range where the
// printed exponent n - 1 does not (1.5e9223372036854775807).
struct DecimalDigits {
  std::string digits;
  WideExponent exponent;
};
DecimalDigits decimalDigits(const Scientific& nonNegative);

inline constexpr const char* formatOperation = "Data.Exactdec.formatScientific";

// The text of a number, written as pieces into `out`, which provides:
//   byte(char)               one character
//   chars(std::string_view)  a run of characters
//   zeros(Int m)             m characters '0' (none when m ≤ 0)
//   decimal(Int n)           n in decimal, '-' when negative
template <class Sink>
class TextLayout {
 public:
  explicit TextLayout(Sink& out) : out_(out) {}

  void write(FPFormat format, const Maybe<Int>& decimals, const Scientific& x) {
    if (sgn(x.coefficient()) < 0) {
      // The sign goes first, before any rounding: -0.01 rounded to no decimals is "-0".
      out_.byte('-');
      writeNonNegative(format, decimals, negate(x));
    } else {
      writeNonNegative(format, decimals, x);
    }
  }

 private:
  void writeNonNegative(FPFormat format, const Maybe<Int>& decimals, const Scientific& x) {
    const DecimalDigits d = decimalDigits(x);
    const bool exponentForm =
        format == FPFormat::Exponent || (format == FPFormat::Generic && (d.exponent < 0 || d.exponent > 7));
    if (exponentForm) {
      if (decimals) writeExponentRounded(d, std::max<Int>(*decimals, 1));
      else writeExponent(d);
    } else {
      if (decimals) writeFixedRounded(d, std::max<Int>(*decimals, 0));
      else writeFixed(d);
    }
  }

  void writeExponent(const DecimalDigits& d) {
    const std::string_view s = d.digits;
    if (s == "0") return out_.chars("0.0e0");
    const Int printedExponent = narrowExponent(d.exponent - 1, formatOperation);
    out_.byte(s[0]);
    if (s.size() == 1) {
      out_.chars(".0e");
    } else {
      out_.byte('.');
      out_.chars(s.substr(1));
      out_.byte('e');
    }
    out_.decimal(printedExponent);
  }

  void writeExponentRounded(const DecimalDigits& d, Int k) {
    if (d.digits == "0") {
      out_.chars("0.");
      out_.zeros(k);
      return out_.chars("e0");
    }
    auto [carry, r] = round(addExponents(k, 1, formatOperation), d.digits);
    if (carry == 1) r.pop_back();
    const Int printedExponent = narrowExponent(d.exponent - 1 + carry, formatOperation);
    const std::string_view s(r.data(), r.size());
    out_.byte(s[0]);
    out_.byte('.');
    out_.chars(s.substr(1));
    out_.byte('e');
    out_.decimal(printedExponent);
  }

  void writeFixed(const DecimalDigits& d) {
    const std::string_view s = d.digits;
    const Int n = narrowExponent(d.exponent, formatOperation);
    if (n <= 0) {
      out_.chars("0.");
      out_.zeros(negateExponent(n, formatOperation));
      return out_.chars(s);
    }
    const auto size = static_cast<Int>(s.size());
    out_.chars(s.substr(0, static_cast<std::size_t>(std::min(n, size))));
    out_.zeros(n - size);
    out_.byte('.');
    if (n < size) out_.chars(s.substr(static_cast<std::size_t>(n)));
    else out_.byte('0');
  }

  void writeFixedRounded(const DecimalDigits& d, Int k) {
    const Int n = narrowExponent(d.exponent, formatOperation);
    if (n >= 0) {
      auto [carry, r] = round(addExponents(k, n, formatOperation), d.digits);
      const std::string_view s(r.data(), r.size());
      const auto split = static_cast<std::size_t>(n + carry);
      if (split == 0) out_.byte('0');
      else out_.chars(s.substr(0, split));
      if (split < s.size()) {
        out_.byte('.');
        out_.chars(s.substr(split));
      }
      return;
    }
    // The digits sit behind -n zeros after the point. When k does not reach the first
    // significant digit, every digit kept is one of those zeros and nothing rounds up.
    const Int leadingZeros = negateExponent(n, formatOperation);
    std::string kept;
    if (k < leadingZeros) {
      kept.assign(static_cast<std::size_t>(k), '0');
    } else {
      std::string padded(static_cast<std::size_t>(leadingZeros), '0');
      padded += d.digits;
      auto [carry, r] = round(k, padded);
      if (carry == 1) {
        out_.byte(r[0]);
        return writePointAndRest(std::string_view(r.data(), r.size()).substr(1));
      }
      kept.assign(r.begin(), r.end());
    }
    out_.byte('0');
    writePointAndRest(kept);
  }

  void writePointAndRest(std::string_view rest) {
    if (rest.empty()) return;
    out_.byte('.');
    out_.chars(rest);
  }

  static std::pair<Int, std::vector<char>> round(Int d, std::string_view digits) {
    return Utils::detail::roundDigits<char>(d, digits.data(), digits.data() + digits.size(), '0');
  }

  Sink& out_;
};

template <class Sink>
void writeScientific(Sink& out, FPFormat format, const Maybe<Int>& decimals, const Scientific& x) {
  TextLayout<Sink>(out).write(format, decimals, x);
}

}  // namespace Data::Exactdec::detail
