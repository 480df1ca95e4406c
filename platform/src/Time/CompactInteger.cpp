/*
 * Holds an integer as a machine word when it fits and as a GMP `Integer` otherwise. The
 * constructors from `Integer` set up this normal form, and the slow arithmetic goes back through
 * them, so a result that has shrunk returns to a word. Comparison depends on the form being kept.
 */
#include "platform/Time/CompactInteger.hpp"

#include <charconv>

namespace platform {

namespace {

bool fitsInt(const Integer& n) { return mpz_fits_slong_p(n.get_mpz_t()) != 0; }

}  // namespace

CompactInteger::CompactInteger(const Integer& n) : value_(Int{0}) {
  if (fitsInt(n)) {
    value_ = static_cast<Int>(n.get_si());
  } else {
    value_ = n;
  }
}

CompactInteger::CompactInteger(Integer&& n) : value_(Int{0}) {
  if (fitsInt(n)) {
    value_ = static_cast<Int>(n.get_si());
  } else {
    // Taking over the argument's storage spares a copy of a number that may be long.
    value_ = std::move(n);
  }
}

Integer CompactInteger::toInteger() const {
  if (const Int* n = std::get_if<Int>(&value_)) return intToInteger(*n);
  return *std::get_if<Integer>(&value_);
}

Int CompactInteger::wrapToInt() const noexcept {
  if (const Int* n = std::get_if<Int>(&value_)) return *n;
  return integerToInt(*std::get_if<Integer>(&value_));
}

int CompactInteger::sign() const noexcept {
  if (const Int* n = std::get_if<Int>(&value_)) return (*n > 0) - (*n < 0);
  return sgn(*std::get_if<Integer>(&value_));
}

CompactInteger CompactInteger::slowAdd(const CompactInteger& a, const CompactInteger& b) {
  // The inner `Integer` evaluates GMP's expression object to a number; the constructor then
  // narrows it if it can, as with 2^63 + (-1).
  return CompactInteger(Integer(a.toInteger() + b.toInteger()));
}

CompactInteger CompactInteger::slowSub(const CompactInteger& a, const CompactInteger& b) {
  return CompactInteger(Integer(a.toInteger() - b.toInteger()));
}

CompactInteger CompactInteger::slowMul(const CompactInteger& a, const CompactInteger& b) {
  return CompactInteger(Integer(a.toInteger() * b.toInteger()));
}

// `kind` matters only when the division is inexact and the signs differ: -7 by 2 gives -4
// remainder 1 with `Floor`, otherwise -3 remainder -1.
CompactInteger CompactInteger::slowDivide(const CompactInteger& a, const CompactInteger& b, Division kind,
                                          bool remainder) {
  const Integer n = a.toInteger(), d = b.toInteger();
  if (kind == Division::Floor) {
    return CompactInteger(remainder ? Integral<Integer>::mod(n, d) : Integral<Integer>::div(n, d));
  }
  return CompactInteger(remainder ? Integral<Integer>::rem(n, d) : Integral<Integer>::quot(n, d));
}

// Precondition: at least one operand is big. With two small ones the first test would look at b's
// sign alone and ignore a.
std::strong_ordering CompactInteger::slowCompare(const CompactInteger& a, const CompactInteger& b) {
  // In normal form a big value lies beyond every small one, on the side of its sign.
  if (a.isSmall()) return 0 <=> b.sign();
  // Here a is big, so its sign settles the order: 2^70 against 5 compares 1 with 0, and -2^70
  // compares -1 with 0.
  if (b.isSmall()) return a.sign() <=> 0;
  return a.toInteger() <=> b.toInteger();
}

void CompactInteger::appendDecimal(std::string& out) const {
  if (const Int* n = std::get_if<Int>(&value_)) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, *n).ptr;
    out.append(digits, end);
    return;
  }
  out += std::get_if<Integer>(&value_)->get_str();
}

void Show<CompactInteger>::showsPrec(int d, const CompactInteger& n, std::string& out) {
  // A minus sign binds at level 6, so a negative number is wrapped only in a tighter context.
  const bool parenthesise = d > 6 && n.sign() < 0;
  if (parenthesise) out.push_back('(');
  n.appendDecimal(out);
  if (parenthesise) out.push_back(')');
}

}  // namespace platform
