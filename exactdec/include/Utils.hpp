// Utils: powers of ten and decimal digit rounding shared by the decimal number modules.
//
// - `expts10()` is the table of 10^0 … 10^(maxExpt-1) as big integers. It is made on first use
//   with every cell deferred: a cell is computed the first time it is read (an even cell from
//   the cell of half its index, an odd one from the cell below it), then kept. Thread-safe.
// - `magnitude<T>(k)` is 10^k in any type with a `Num` record: from the table for k < maxExpt,
//   otherwise 10^323 times 10^(k-323) by repeated squaring in T's own arithmetic (exact for
//   `Integer`, wrapping for fixed-width types). At `Integer`, a power too large for a big
//   integer to hold raises an error instead of exhausting memory.
// - `roundTo(d, digits)` rounds a digit list (most significant first) to d digits, half to
//   even, and reports the carry; a negative d returns the list unchanged.
// - `i2d(d)` is the character of digit d.
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Int.hpp"
#include "platform/Integer.hpp"
#include "platform/Lazy.hpp"
#include "platform/Numbers/Numeric.hpp"

namespace Utils {

using platform::Int;
using platform::Integer;

inline constexpr Int maxExpt = 324;

// maxExpt cells; cell k holds 10^k.
const std::vector<platform::Lazy<Integer>>& expts10();

// 10^k for k ≥ 0 as a big integer. Raises an error for k < 0.
Integer magnitudeInteger(Int k);

template <platform::IsNum T>
T magnitude(Int k) {
  if constexpr (std::is_same_v<T, Integer>) {
    return magnitudeInteger(k);
  } else {
    using N = platform::Num<T>;
    if (k < 0) platform::raise("Utils.magnitude: negative exponent");
    if (k < maxExpt) return N::fromInteger(expts10()[static_cast<std::size_t>(k)].force());
    return N::mul(N::fromInteger(expts10()[maxExpt - 1].force()),
                  platform::power(N::fromInteger(Integer(10)), k - (maxExpt - 1)));
  }
}

// The host's `even` on machine integers.
constexpr bool even(Int n) noexcept { return n % 2 == 0; }

constexpr char i2d(Int d) noexcept { return static_cast<char>(48 + d); }

namespace detail {

// roundTo over digits stored as values offset by `zero` (0 for digit values, '0' for
// characters), so the formatters round their digit characters without converting them.
template <class Digit>
std::pair<Int, std::vector<Digit>> roundDigits(Int d, const Digit* first, const Digit* last, Digit zero) {
  const auto value = [zero](Digit x) { return static_cast<Int>(x) - static_cast<Int>(zero); };
  const auto length = static_cast<Int>(last - first);
  if (d < 0) return {0, std::vector<Digit>(first, last)};
  std::vector<Digit> kept(first, first + std::min(d, length));
  if (length <= d) {
    kept.resize(static_cast<std::size_t>(d), zero);
    return {0, std::move(kept)};
  }
  // The first dropped digit decides, and the rest only to tell an exact half.
  const Int dropped = value(first[d]);
  const bool keptEven = d == 0 || even(value(first[d - 1]));
  const auto restZero = [&] { return std::all_of(first + d + 1, last, [&](Digit x) { return value(x) == 0; }); };
  Int carry = (dropped == 5 && keptEven && restZero()) ? 0 : dropped >= 5 ? 1 : 0;
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    const Int digit = carry + value(*it);
    carry = digit == 10 ? 1 : 0;
    *it = static_cast<Digit>(static_cast<Int>(zero) + (digit == 10 ? 0 : digit));
  }
  if (carry == 1) kept.insert(kept.begin(), static_cast<Digit>(static_cast<Int>(zero) + 1));
  return {carry, std::move(kept)};
}

}  // namespace detail

std::pair<Int, std::vector<Int>> roundTo(Int d, const std::vector<Int>& digits);

}  // namespace Utils
