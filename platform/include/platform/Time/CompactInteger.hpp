// An unbounded integer that keeps values of the machine-word range inline.
//
// `CompactInteger` holds an `Int` while its value fits 64 bits and an `Integer` beyond. Every
// operation returns the normal form (a value in the `Int` range is always held as an `Int`), so
// arithmetic, comparison and printing of in-range values never allocate, and a result moves to
// `Integer` only when it leaves the word range. The calendar and clock types hold their day
// numbers, years, month and quarter counts and picosecond counts in it.
//
// API:
// - made from an `Int` (implicitly) or an `Integer` (explicitly; normalised);
// - `+`, `-` (binary and unary), `*`; `divFloor`/`modFloor` (rounding toward minus infinity,
//   the remainder takes the divisor's sign) and `quot`/`rem` (truncating); a zero divisor
//   throws `ArithException` "divide by zero";
// - `==` and `<=>` by value, also against an `Int`;
// - `smallValue()` (the `Int`, when the value fits), `toInteger()`, `wrapToInt()` (modulo 2^64);
// - `Show`: plain decimal, a negative value parenthesised above precedence 6, as `Integer`.
// The fast paths (both operands in range, no overflow) are inline; the rest is out of line.
#pragma once

#include <compare>
#include <limits>
#include <string>
#include <utility>
#include <variant>

#include "platform/Int.hpp"
#include "platform/Integer.hpp"
#include "platform/Maybe.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Text/Show.hpp"

namespace platform {

class CompactInteger {
 public:
  CompactInteger() noexcept : value_(Int{0}) {}
  CompactInteger(Int n) noexcept : value_(n) {}  // implicit: every Int is a CompactInteger
  explicit CompactInteger(const Integer& n);
  explicit CompactInteger(Integer&& n);

  // The value as an Int when it lies in the Int range.
  Maybe<Int> smallValue() const noexcept {
    if (const Int* n = std::get_if<Int>(&value_)) return *n;
    return Nothing;
  }
  bool isSmall() const noexcept { return std::holds_alternative<Int>(value_); }
  Integer toInteger() const;
  // The value modulo 2^64 in two's complement, as the host's `fromInteger` into `Int`.
  Int wrapToInt() const noexcept;
  // -1, 0 or 1.
  int sign() const noexcept;

  friend CompactInteger operator+(const CompactInteger& a, const CompactInteger& b) {
    Int r;
    if (a.isSmall() && b.isSmall() && !__builtin_add_overflow(a.small(), b.small(), &r)) return r;
    return slowAdd(a, b);
  }
  friend CompactInteger operator-(const CompactInteger& a, const CompactInteger& b) {
    Int r;
    if (a.isSmall() && b.isSmall() && !__builtin_sub_overflow(a.small(), b.small(), &r)) return r;
    return slowSub(a, b);
  }
  friend CompactInteger operator*(const CompactInteger& a, const CompactInteger& b) {
    Int r;
    if (a.isSmall() && b.isSmall() && !__builtin_mul_overflow(a.small(), b.small(), &r)) return r;
    return slowMul(a, b);
  }
  friend CompactInteger operator-(const CompactInteger& a) { return CompactInteger(0) - a; }

  // Floored division and its remainder (the remainder has the divisor's sign).
  friend CompactInteger divFloor(const CompactInteger& a, const CompactInteger& b) {
    if (fastDivision(a, b)) return Integral<Int>::div(a.small(), b.small());
    return slowDivide(a, b, Division::Floor, false);
  }
  friend CompactInteger modFloor(const CompactInteger& a, const CompactInteger& b) {
    if (fastDivision(a, b)) return Integral<Int>::mod(a.small(), b.small());
    return slowDivide(a, b, Division::Floor, true);
  }
  // Truncating division and its remainder (the remainder has the dividend's sign).
  friend CompactInteger quot(const CompactInteger& a, const CompactInteger& b) {
    if (fastDivision(a, b)) return Integral<Int>::quot(a.small(), b.small());
    return slowDivide(a, b, Division::Truncate, false);
  }
  friend CompactInteger rem(const CompactInteger& a, const CompactInteger& b) {
    if (fastDivision(a, b)) return Integral<Int>::rem(a.small(), b.small());
    return slowDivide(a, b, Division::Truncate, true);
  }

  friend bool operator==(const CompactInteger& a, const CompactInteger& b) {
    if (a.isSmall() && b.isSmall()) return a.small() == b.small();
    return a.value_ == b.value_;  // normal form: a big value never equals a small one
  }
  friend std::strong_ordering operator<=>(const CompactInteger& a, const CompactInteger& b) {
    if (a.isSmall() && b.isSmall()) return a.small() <=> b.small();
    return slowCompare(a, b);
  }

  // Appends the decimal digits, with "-" in front of a negative value.
  void appendDecimal(std::string& out) const;

 private:
  enum class Division { Floor, Truncate };

  Int small() const noexcept { return *std::get_if<Int>(&value_); }
  // Both in range, a non-zero divisor, and not the one quotient that overflows.
  static bool fastDivision(const CompactInteger& a, const CompactInteger& b) noexcept {
    return a.isSmall() && b.isSmall() && b.small() != 0 && !(b.small() == -1 && a.small() == std::numeric_limits<Int>::min());
  }
  static CompactInteger slowAdd(const CompactInteger& a, const CompactInteger& b);
  static CompactInteger slowSub(const CompactInteger& a, const CompactInteger& b);
  static CompactInteger slowMul(const CompactInteger& a, const CompactInteger& b);
  static CompactInteger slowDivide(const CompactInteger& a, const CompactInteger& b, Division kind, bool remainder);
  static std::strong_ordering slowCompare(const CompactInteger& a, const CompactInteger& b);

  std::variant<Int, Integer> value_;
};

template <>
struct Show<CompactInteger> : ShowDefaults<Show<CompactInteger>, CompactInteger> {
  static void showsPrec(int d, const CompactInteger& n, std::string& out);
};

}  // namespace platform
