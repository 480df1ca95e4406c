// Shared by the decimal number tests: short constructors and a generator of numbers.
#pragma once

#include <rapidcheck.h>

#include <string>
#include <utility>

#include "Data/Exactdec.hpp"

namespace exactdec_test {

using Data::Exactdec::Scientific;
using platform::Int;
using platform::Integer;

inline Scientific number(long coefficient, Int exponent) { return Scientific(Integer(coefficient), exponent); }
inline Scientific number(const std::string& coefficient, Int exponent) { return Scientific(Integer(coefficient, 10), exponent); }

// The stored pair, for comparing representations rather than values.
inline std::pair<Integer, Int> fields(const Scientific& x) { return {x.coefficient(), x.base10Exponent()}; }

// A number with up to 60 digits (often with trailing zeros) and an exponent in [-40, 40].
inline Scientific genScientific() {
  const auto digits = *rc::gen::container<std::string>(*rc::gen::inRange<std::size_t>(1, 61), rc::gen::inRange('0', static_cast<char>('9' + 1)));
  const auto zeros = *rc::gen::inRange<std::size_t>(0, 4);
  const bool negative = *rc::gen::arbitrary<bool>();
  const Int exponent = *rc::gen::inRange<Int>(-40, 41);
  return Scientific(Integer((negative ? "-" : "") + digits + std::string(zeros, '0'), 10), exponent);
}

}  // namespace exactdec_test
