// Data.Tintspace.RGBSpace.HSV: RGB triples as hue (degrees), saturation and value.
//
// The views select from `hslsv` (RGB.hpp), forcing only what they return. `hsv` finds the
// sector as `floor(h / 60)` taken into a big integer by T's `RealFrac::floor` and reduced
// modulo 6 (sign of the divisor, so always 0 to 5, whatever the hue), and the position in it
// by `mod1`; saturation and value are not clamped. For a NaN or infinite hue the sector and
// position are whatever T's `floor` and `properFraction` give (for double and float: the
// value's exact rational, see platform Numeric). The library holds these compiled for double
// and float.
#pragma once

#include <tuple>

#include "Data/Tintspace/Chan.hpp"
#include "Data/Tintspace/RGB.hpp"
#include "platform/Integer.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Interfaces/Ord.hpp"

namespace Data::Tintspace::RGBSpace::HSV {

using RGB::RGB;

// (hue, HSV saturation, value).
template <platform::IsFractional T>
  requires platform::IsOrd<T>
std::tuple<T, T, T> hsvView(const RGB<T>& t) {
  const auto parts = Tintspace::RGB::hslsv(t);
  return {std::get<0>(parts).force(), std::get<3>(parts).force(), std::get<4>(parts).force()};
}

template <platform::IsFractional T>
  requires platform::IsOrd<T>
T saturation(const RGB<T>& t) {
  return std::get<3>(Tintspace::RGB::hslsv(t)).force();
}

template <platform::IsFractional T>
  requires platform::IsOrd<T>
T value(const RGB<T>& t) {
  return std::get<4>(Tintspace::RGB::hslsv(t)).force();
}

// The triple of hue h (degrees), saturation s and value v.
template <platform::IsRealFrac T>
  requires platform::IsOrd<T>
RGB<T> hsv(const T& h, const T& s, const T& v) {
  using Num = platform::Num<T>;
  using Chan::detail::integer;
  const T h60 = platform::Fractional<T>::divide(h, integer<T>(60));
  const platform::Integer whole = platform::RealFrac<T>::template floor<platform::Integer>(h60);
  const long sector = platform::Integral<platform::Integer>::mod(whole, platform::Integer(6)).get_si();
  const T f = Tintspace::RGB::mod1(h60);
  const T one = integer<T>(1);
  const T p = Num::mul(v, Num::sub(one, s));
  const T q = Num::mul(v, Num::sub(one, Num::mul(f, s)));
  const T t = Num::mul(v, Num::sub(one, Num::mul(Num::sub(one, f), s)));
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};  // sector 5
  }
}

#define TINTSPACE_HSV_INSTANCES(EXTERN, T)                            \
  EXTERN template std::tuple<T, T, T> hsvView<T>(const RGB<T>&);      \
  EXTERN template RGB<T> hsv<T>(const T&, const T&, const T&);
TINTSPACE_HSV_INSTANCES(extern, double)
TINTSPACE_HSV_INSTANCES(extern, float)

}  // namespace Data::Tintspace::RGBSpace::HSV
