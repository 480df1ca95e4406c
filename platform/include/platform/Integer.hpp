// Big integers and exact rationals, and their conversions to machine and floating types.
//
// `Integer` is GMP's `mpz_class` and `Rational` its `mpq_class`. The conversions follow the
// host rather than GMP's own getters:
// - to `Int`/`Word` they wrap: the result is the integer modulo 2^64 in two's complement
//   (GMP's mpz_get_si keeps the sign and low bits of the magnitude instead);
// - to `double`/`float` they round to nearest, ties to even, with subnormal results and
//   overflow to infinity (GMP's mpz_get_d and mpq_get_d truncate);
// - from `double`/`float` they are exact. A non-finite value is read as its bit pattern with
//   the exponent field taken at face value, as the host does: ±infinity becomes ±2^1024
//   (±2^128 for float), which converts back to ±infinity, and a NaN a number of that size.
#pragma once

#include <compare>

#include <gmpxx.h>

#include "platform/Int.hpp"

namespace platform {

using Integer = mpz_class;
using Rational = mpq_class;

Int integerToInt(const Integer& n) noexcept;
Word integerToWord(const Integer& n) noexcept;
Integer intToInteger(Int n);
Integer wordToInteger(Word n);

double integerToDouble(const Integer& n);
float integerToFloat(const Integer& n);
double rationalToDouble(const Rational& q);
float rationalToFloat(const Rational& q);

Rational doubleToRational(double x);
Rational floatToRational(float x);

// floor(log10 n): the largest k with 10^k ≤ n. Costs one power of ten of n's size at most.
// Raises an error for n ≤ 0.
Int integerLog10(const Integer& n);

// 10^k for k ≥ 0 (raises an error for k < 0); small powers come from a table built on first use.
Integer integerPow10(Int k);

}  // namespace platform

// GMP's classes have the relational operators but no `<=>`; with these, containers of big
// integers and rationals order like any other.
inline std::strong_ordering operator<=>(const mpz_class& a, const mpz_class& b) { return cmp(a, b) <=> 0; }
inline std::strong_ordering operator<=>(const mpq_class& a, const mpq_class& b) { return cmp(a, b) <=> 0; }
