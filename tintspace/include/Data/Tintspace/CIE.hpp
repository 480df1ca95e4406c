// Data.Tintspace.CIE: colours to and from CIE XYZ, colours from a chromaticity and a luminance,
// CIE 1976 lightness L* and L*a*b* relative to a white point, and the weighted combination of
// chromaticities.
//
// A colour's linear sRGB channels and XYZ are related by one fixed pair of matrices: M, the
// sRGB gamut's exact `rgb2xyz`, and its exact inverse, both computed once per process. Each
// operation applies the matrix converted into T by `fromRational`; for double, float and
// `Rational` (where that conversion is pure) the converted matrix is kept per type after its
// first use, for any other T it is converted at each call. The product is `mult`'s, in its
// order: ((0 + v1 × r1) + v2 × r2) + v3 × r3.
//
// The white reference of a white point w is `chromaColour(w, 1)`, and its XYZ that colour's
// view (so at a rounding T, Yn is one only up to rounding); at double and float the reference
// of D65 is computed once and kept. Constants are formed in T as
// quotients of small integers (c = 6/29, K = c³, k = 29/3, 1/3, 841/108, 4/29, 16/116). The
// triples are computed at once (no component can fail). Nothing is checked: a white point or
// chromaticity with y = 0 gives whatever T's division by zero gives.
//
// The library holds the conversions compiled for double and float.
#pragma once

#include <array>
#include <concepts>
#include <tuple>
#include <utility>

#include "Data/Tintspace/CIE/Chromaticity.hpp"
#include "Data/Tintspace/CIE/Illuminant.hpp"
#include "Data/Tintspace/Chan.hpp"
#include "Data/Tintspace/Internal.hpp"
#include "Data/Tintspace/Matrix.hpp"
#include "Data/Tintspace/SRGB/Linear.hpp"
#include "platform/Integer.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Interfaces/Ord.hpp"

namespace Data::Tintspace::CIE::Chromaticity {

// ((1 − W) × c0 + w1 × c1) + … coordinate by coordinate, W the sum of the weights from 0.
template <platform::IsNum T, class Pairs>
  requires Internal::WeightedValues<Pairs, T, Chromaticity<T>>
Chromaticity<T> affineCombo(const Pairs& pairs, const Chromaticity<T>& base) {
  using Num = platform::Num<T>;
  const auto scaleBy = [](const T& w, const Chromaticity<T>& c) {
    T x = Num::mul(w, c.x);
    T y = Num::mul(w, c.y);
    return Chromaticity<T>{std::move(x), std::move(y)};
  };
  const auto plus = [](const Chromaticity<T>& a, const Chromaticity<T>& b) {
    T x = Num::add(a.x, b.x);
    T y = Num::add(a.y, b.y);
    return Chromaticity<T>{std::move(x), std::move(y)};
  };
  return Internal::detail::affineCombination<T>(pairs, base, scaleBy, plus);
}

}  // namespace Data::Tintspace::CIE::Chromaticity

namespace Data::Tintspace::CIE {

using Chromaticity::affineCombo;
using Internal::Colour;

namespace detail {
using Chan::detail::integer;

template <class T>
using Matrix3 = std::array<std::array<T, 3>, 3>;

// The exact M and M⁻¹, each computed once per process.
const Matrix::Matrix<platform::Rational>& linearToXyzExact();
const Matrix::Matrix<platform::Rational>& xyzToLinearExact();

template <platform::IsFractional T>
Matrix3<T> convert(const Matrix::Matrix<platform::Rational>& m) {
  Matrix3<T> result;
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) result[i][j] = platform::Fractional<T>::fromRational(m[i][j]);
  }
  return result;
}

// The exact matrix that `Exact` returns, in T.
template <platform::IsFractional T, const Matrix::Matrix<platform::Rational>& (*Exact)()>
Matrix3<T> inT() {
  if constexpr (platform::FloatingPoint<T> || std::same_as<T, platform::Rational>) {
    static const Matrix3<T> kept = convert<T>(Exact());
    return kept;
  } else {
    return convert<T>(Exact());
  }
}

// `mult` of a three-by-three matrix and [a, b, c].
template <platform::IsNum T>
std::tuple<T, T, T> apply(const Matrix3<T>& m, const T& a, const T& b, const T& c) {
  using Num = platform::Num<T>;
  const auto row = [&](const std::array<T, 3>& r) {
    T sum = Num::add(integer<T>(0), Num::mul(a, r[0]));
    sum = Num::add(sum, Num::mul(b, r[1]));
    return Num::add(sum, Num::mul(c, r[2]));
  };
  return {row(m[0]), row(m[1]), row(m[2])};
}

// n / d formed in T.
template <platform::IsFractional T>
T quotient(long n, long d) {
  return platform::Fractional<T>::divide(integer<T>(n), integer<T>(d));
}

// c = 6 / 29 and K = (c × c) × c.
template <platform::IsFractional T>
T linearLimit() {
  return quotient<T>(6, 29);
}
template <platform::IsFractional T>
T cubeLimit() {
  const T c = linearLimit<T>();
  return platform::Num<T>::mul(platform::Num<T>::mul(c, c), c);
}
}  // namespace detail

// The colour of the tristimulus values X, Y, Z.
template <platform::IsFractional T>
Colour<T> cieXYZ(const T& x, const T& y, const T& z) {
  auto [r, g, b] = detail::apply(detail::inT<T, detail::xyzToLinearExact>(), x, y, z);
  return SRGB::Linear::rgb(r, g, b);
}

// (X, Y, Z) of a colour.
template <platform::IsFractional T>
std::tuple<T, T, T> cieXYZView(const Colour<T>& c) {
  return detail::apply(detail::inT<T, detail::linearToXyzExact>(), c.red.value, c.green.value, c.blue.value);
}

template <platform::IsFractional T>
std::tuple<T, T, T> toCIEXYZ(const Colour<T>& c) {
  return cieXYZView(c);
}

// The Y of a colour.
template <platform::IsFractional T>
T luminance(const Colour<T>& c) {
  return std::get<1>(cieXYZView(c));
}

// The colour of chromaticity (x, y) at luminance Y: `cieXYZ` (s × x) Y (s × z), s = Y / y.
template <platform::IsFractional T>
Colour<T> chromaColour(const Chromaticity::Chromaticity<T>& w, const T& luminanceY) {
  using Num = platform::Num<T>;
  const auto [x, y, z] = Chromaticity::chromaCoords(w);
  const T s = platform::Fractional<T>::divide(luminanceY, y);
  return cieXYZ(Num::mul(s, x), luminanceY, Num::mul(s, z));
}

namespace detail {
template <class T>
concept OrdFloating = platform::IsOrd<T> && platform::IsFloating<T>;

// (Xn, Yn, Zn) of the white point's colour at luminance 1.
template <platform::IsFractional T>
std::tuple<T, T, T> computeWhiteReference(const Chromaticity::Chromaticity<T>& w) {
  return cieXYZView(chromaColour(w, Internal::detail::exactConstant<T, 1, 1>()));
}

// `computeWhiteReference` w. D65, the sRGB white and the white point of most conversions, has
// its reference computed once per floating type and reused: the same values, since a white
// point equal to D65 has D65's very coordinates.
template <platform::IsFractional T>
std::tuple<T, T, T> whiteReference(const Chromaticity::Chromaticity<T>& w) {
  if constexpr (platform::FloatingPoint<T>) {
    struct KeptWhite {
      Chromaticity::Chromaticity<T> white;
      std::tuple<T, T, T> reference;
    };
    static const KeptWhite d65 = [] {
      const Chromaticity::Chromaticity<T> white = Illuminant::d65<T>();
      return KeptWhite{white, computeWhiteReference(white)};
    }();
    if (w.x == d65.white.x && w.y == d65.white.y) return d65.reference;
  }
  return computeWhiteReference(w);
}

// t ** (1/3) above K, (841/108 × t) + 4/29 otherwise.
template <OrdFloating T>
T compand(const T& t) {
  using Num = platform::Num<T>;
  if (platform::Ord<T>::lt(cubeLimit<T>(), t)) return platform::Floating<T>::pow(t, quotient<T>(1, 3));
  return Num::add(Num::mul(quotient<T>(841, 108), t), quotient<T>(4, 29));
}

// (t × t) × t above c, ((t − 16/116) × 3) × (c × c) otherwise.
template <OrdFloating T>
T expand(const T& t) {
  using Num = platform::Num<T>;
  const T c = linearLimit<T>();
  if (platform::Ord<T>::gt(t, c)) return Num::mul(Num::mul(t, t), t);
  return Num::mul(Num::mul(Num::sub(t, quotient<T>(16, 116)), integer<T>(3)), Num::mul(c, c));
}
}  // namespace detail

namespace detail {
// L* from t = Y / Yn and ft = `compand` t: (116 × t^(1/3)) − 16 above K, where ft is t^(1/3),
// ((k × k) × k) × t otherwise, k = 29 / 3.
template <OrdFloating T>
T lightnessOfRatio(const T& t, const T& ft) {
  using Num = platform::Num<T>;
  if (platform::Ord<T>::lt(cubeLimit<T>(), t)) return Num::sub(Num::mul(integer<T>(116), ft), integer<T>(16));
  const T k = quotient<T>(29, 3);
  return Num::mul(Num::mul(Num::mul(k, k), k), t);
}
}  // namespace detail

// L* of a colour relative to the white point w, with t = Y / Yn.
template <detail::OrdFloating T>
T lightness(const Chromaticity::Chromaticity<T>& w, const Colour<T>& c) {
  const T t = platform::Fractional<T>::divide(luminance(c), std::get<1>(detail::whiteReference(w)));
  return detail::lightnessOfRatio(t, detail::compand(t));
}

// (L*, a*, b*) of a colour relative to the white point w.
// Flattened: the per-colour work is a few dozen operations, so calls would cost as much.
template <detail::OrdFloating T>
[[gnu::flatten]] std::tuple<T, T, T> cieLABView(const Chromaticity::Chromaticity<T>& w, const Colour<T>& c) {
  using Num = platform::Num<T>;
  using Fractional = platform::Fractional<T>;
  using detail::compand;
  using detail::integer;
  const auto [x, y, z] = cieXYZView(c);
  const auto [xn, yn, zn] = detail::whiteReference(w);
  // L* is `lightness` of the same Y / Yn and its companded value: each cube root is taken once.
  const T ty = Fractional::divide(y, yn);
  const T fy = compand(ty);
  T l = detail::lightnessOfRatio(ty, fy);
  T a = Num::mul(integer<T>(500), Num::sub(compand(Fractional::divide(x, xn)), fy));
  T b = Num::mul(integer<T>(200), Num::sub(fy, compand(Fractional::divide(z, zn))));
  return {std::move(l), std::move(a), std::move(b)};
}

// The colour of L*, a*, b* relative to the white point w.
template <detail::OrdFloating T>
Colour<T> cieLAB(const Chromaticity::Chromaticity<T>& w, const T& l, const T& a, const T& b) {
  using Num = platform::Num<T>;
  using Fractional = platform::Fractional<T>;
  using detail::expand;
  using detail::integer;
  const auto [xn, yn, zn] = detail::whiteReference(w);
  const T fy = Fractional::divide(Num::add(l, integer<T>(16)), integer<T>(116));
  const T x = Num::mul(xn, expand(Num::add(fy, Fractional::divide(a, integer<T>(500)))));
  const T y = Num::mul(yn, expand(fy));
  const T z = Num::mul(zn, expand(Num::sub(fy, Fractional::divide(b, integer<T>(200)))));
  return cieXYZ(x, y, z);
}

#define TINTSPACE_CIE_INSTANCES(EXTERN, T)                                                   \
  EXTERN template Colour<T> cieXYZ<T>(const T&, const T&, const T&);                         \
  EXTERN template std::tuple<T, T, T> cieXYZView<T>(const Colour<T>&);                       \
  EXTERN template Colour<T> chromaColour<T>(const Chromaticity::Chromaticity<T>&, const T&);               \
  EXTERN template T lightness<T>(const Chromaticity::Chromaticity<T>&, const Colour<T>&);                  \
  EXTERN template std::tuple<T, T, T> cieLABView<T>(const Chromaticity::Chromaticity<T>&, const Colour<T>&); \
  EXTERN template Colour<T> cieLAB<T>(const Chromaticity::Chromaticity<T>&, const T&, const T&, const T&);
TINTSPACE_CIE_INSTANCES(extern, double)
TINTSPACE_CIE_INSTANCES(extern, float)

}  // namespace Data::Tintspace::CIE
