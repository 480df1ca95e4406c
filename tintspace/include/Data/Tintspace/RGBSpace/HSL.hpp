// Data.Tintspace.RGBSpace.HSL: RGB triples as hue (degrees), saturation and lightness.
//
// The views select from `hslsv` (RGB.hpp), forcing only what they return. `hsl` reduces any
// finite hue modulo 360 through `mod1`; saturation and lightness are not clamped. Constants are
// T's integers and quotients of them (1/3, 1/6, 1/2, 2/3); the lightness threshold is the exact
// 1/2 by `fromRational`. The channel-type rules of Chan.hpp hold. The library holds these
// compiled for double and float.
#pragma once

#include <tuple>

#include "Data/Tintspace/Chan.hpp"
#include "Data/Tintspace/Internal.hpp"
#include "Data/Tintspace/RGB.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Interfaces/Ord.hpp"

namespace Data::Tintspace::RGBSpace::HSL {

using RGB::RGB;

// (hue, HSL saturation, lightness).
template <platform::IsFractional T>
  requires platform::IsOrd<T>
std::tuple<T, T, T> hslView(const RGB<T>& t) {
  const auto parts = Tintspace::RGB::hslsv(t);
  return {std::get<0>(parts).force(), std::get<1>(parts).force(), std::get<2>(parts).force()};
}

template <platform::IsFractional T>
  requires platform::IsOrd<T>
T saturation(const RGB<T>& t) {
  return std::get<1>(Tintspace::RGB::hslsv(t)).force();
}

template <platform::IsFractional T>
  requires platform::IsOrd<T>
T lightness(const RGB<T>& t) {
  return std::get<2>(Tintspace::RGB::hslsv(t)).force();
}

// The triple of hue h (degrees), saturation s and lightness l.
template <platform::IsRealFrac T>
  requires platform::IsOrd<T>
RGB<T> hsl(const T& h, const T& s, const T& l) {
  using Num = platform::Num<T>;
  using Fractional = platform::Fractional<T>;
  using Ord = platform::Ord<T>;
  using Chan::detail::integer;
  const auto quotient = [](long n, long d) { return Fractional::divide(integer<T>(n), integer<T>(d)); };
  const T third = quotient(1, 3);
  const T hk = Fractional::divide(h, integer<T>(360));
  const T tr = Tintspace::RGB::mod1(Num::add(hk, third));
  const T tg = Tintspace::RGB::mod1(hk);
  const T tb = Tintspace::RGB::mod1(Num::sub(hk, third));
  const T one = integer<T>(1);
  const T q = Ord::lt(l, Internal::detail::exactConstant<T, 1, 2>()) ? Num::mul(l, Num::add(one, s))
                                                                     : Num::sub(Num::add(l, s), Num::mul(l, s));
  const T p = Num::sub(Num::mul(integer<T>(2), l), q);
  const T slope = Num::mul(Num::sub(q, p), integer<T>(6));
  const T sixth = quotient(1, 6);
  const T half = quotient(1, 2);
  const T twoThirds = quotient(2, 3);
  const auto channel = [&](const T& t) {
    if (Ord::lt(t, sixth)) return Num::add(p, Num::mul(slope, t));
    if (Ord::lt(t, half)) return q;
    if (Ord::lt(t, twoThirds)) return Num::add(p, Num::mul(slope, Num::sub(twoThirds, t)));
    return p;
  };
  return {channel(tr), channel(tg), channel(tb)};
}

#define TINTSPACE_HSL_INSTANCES(EXTERN, T)                            \
  EXTERN template std::tuple<T, T, T> hslView<T>(const RGB<T>&);      \
  EXTERN template RGB<T> hsl<T>(const T&, const T&, const T&);
TINTSPACE_HSL_INSTANCES(extern, double)
TINTSPACE_HSL_INSTANCES(extern, float)

}  // namespace Data::Tintspace::RGBSpace::HSL
