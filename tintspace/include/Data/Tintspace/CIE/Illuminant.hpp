// Data.Tintspace.CIE.Illuminant: white points of the CIE standard illuminants (1931 observer).
//
// Each is a function template building a fresh `Chromaticity<T>` from two exact rationals taken
// into T by `fromRational` (see Chan.hpp: a floating type converts each constant once); `e` is
// 1 / 3 formed in T, for both coordinates.
#pragma once

#include "Data/Tintspace/CIE/Chromaticity.hpp"
#include "Data/Tintspace/Internal.hpp"
#include "platform/Numbers/Numeric.hpp"

namespace Data::Tintspace::CIE::Illuminant {

using Chromaticity::Chromaticity;

namespace detail {
// The D65 white point, shared with the sRGB gamut.
inline constexpr long d65xNumerator = 31271, d65xDenominator = 100000;
inline constexpr long d65yNumerator = 16451, d65yDenominator = 50000;

template <platform::IsFractional T, long XN, long XD, long YN, long YD>
Chromaticity<T> exactWhite() {
  T x = Internal::detail::exactConstant<T, XN, XD>();
  T y = Internal::detail::exactConstant<T, YN, YD>();
  return {std::move(x), std::move(y)};
}
}  // namespace detail

#define TINTSPACE_ILLUMINANT(NAME, XN, XD, YN, YD)     \
  template <platform::IsFractional T>                 \
  Chromaticity<T> NAME() {                            \
    return detail::exactWhite<T, XN, XD, YN, YD>();   \
  }
TINTSPACE_ILLUMINANT(a, 44757, 100000, 8149, 20000)
TINTSPACE_ILLUMINANT(b, 17421, 50000, 35161, 100000)
TINTSPACE_ILLUMINANT(c, 15503, 50000, 988, 3125)
TINTSPACE_ILLUMINANT(d50, 34567, 100000, 717, 2000)
TINTSPACE_ILLUMINANT(d55, 16621, 50000, 34743, 100000)
TINTSPACE_ILLUMINANT(d65, detail::d65xNumerator, detail::d65xDenominator, detail::d65yNumerator, detail::d65yDenominator)
TINTSPACE_ILLUMINANT(d75, 14951, 50000, 6297, 20000)
TINTSPACE_ILLUMINANT(f1, 3131, 10000, 33727, 100000)
TINTSPACE_ILLUMINANT(f2, 4651, 12500, 37529, 100000)
TINTSPACE_ILLUMINANT(f3, 4091, 10000, 3943, 10000)
TINTSPACE_ILLUMINANT(f4, 22009, 50000, 40329, 100000)
TINTSPACE_ILLUMINANT(f5, 31379, 100000, 34531, 100000)
TINTSPACE_ILLUMINANT(f6, 3779, 10000, 7767, 20000)
TINTSPACE_ILLUMINANT(f7, 7823, 25000, 32933, 100000)
TINTSPACE_ILLUMINANT(f8, 8647, 25000, 287, 800)
TINTSPACE_ILLUMINANT(f9, 37417, 100000, 37281, 100000)
TINTSPACE_ILLUMINANT(f10, 34609, 100000, 17993, 50000)
TINTSPACE_ILLUMINANT(f11, 9513, 25000, 37713, 100000)
TINTSPACE_ILLUMINANT(f12, 8739, 20000, 40441, 100000)
#undef TINTSPACE_ILLUMINANT

// The equal-energy white: x = y = 1 / 3 in T.
template <platform::IsFractional T>
Chromaticity<T> e() {
  const T third = platform::Fractional<T>::divide(Chan::detail::integer<T>(1), Chan::detail::integer<T>(3));
  return {third, third};
}

}  // namespace Data::Tintspace::CIE::Illuminant
