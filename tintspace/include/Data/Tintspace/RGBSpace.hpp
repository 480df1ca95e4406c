// Data.Tintspace.RGBSpace: RGB colour spaces (a gamut and a transfer function) and the
// conversion of colours into and out of them.
//
// `TransferFunction<T>` holds `transfer` (linear to encoded), `transferInverse` and a gamma;
// nothing checks that the two functions are inverse. It is a monoid: t1 <> t2 transfers by t2
// then t1, undoes by t1's inverse then t2's, and multiplies the gammas (t1's on the left);
// `mempty` is the identity with gamma 1. Stack: each `<>` adds one nested call to every later
// application, so a chain built by n explicit `<>` applies n calls deep; `sconcat` and
// `mconcat` instead hold their list and apply it in a loop (constant stack, the same values,
// the gammas multiplied from the right: g1 × (g2 × (… × gn)), and × 1 innermost for `mconcat`).
//
// `rgbUsingSpace` and `toRGBUsingSpace` form the space's matrix to or from the library's linear
// sRGB in exact rationals at each call (S⁻¹ · P, or X · S, with S the sRGB gamut's `rgb2xyz`,
// whose inverse and transpose are computed once per process), then convert it into T by
// `fromRational` and apply it with `mult`. A degenerate gamut throws `ArithException` at the
// call. `inGamut` tests the converted linear channels against [0, 1] exactly (a NaN fails).
//
// `sRGBSpace` is in SRGB.hpp. The library holds the conversions compiled for double and float.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Data/Tintspace/Chan.hpp"
#include "Data/Tintspace/Internal.hpp"
#include "Data/Tintspace/Matrix.hpp"
#include "Data/Tintspace/RGB.hpp"
#include "Data/Tintspace/SRGB/Linear.hpp"
#include "platform/Integer.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Interfaces/Semigroup.hpp"

namespace Data::Tintspace::RGBSpace {

using Internal::Colour;
using RGB::RGBGamut;

template <class T>
struct TransferFunction {
  std::function<T(const T&)> transfer;
  std::function<T(const T&)> transferInverse;
  T transferGamma;
};

template <class T>
struct RGBSpace {
  RGBGamut gamut;
  TransferFunction<T> transferFunction;
};

// The identity, gamma 1.
template <platform::IsNum T>
TransferFunction<T> linearTransferFunction() {
  const auto identity = [](const T& x) { return x; };
  return {identity, identity, Chan::detail::integer<T>(1)};
}

// x ** g and back by x ** (recip g), the reciprocal formed once.
template <platform::IsFloating T>
TransferFunction<T> powerTransferFunction(const T& gamma) {
  using Floating = platform::Floating<T>;
  const T reciprocal = platform::Fractional<T>::recip(gamma);
  return {[gamma](const T& x) { return Floating::pow(x, gamma); },
          [reciprocal](const T& x) { return Floating::pow(x, reciprocal); }, gamma};
}

// The two functions swapped, the gamma's reciprocal.
template <platform::IsFractional T>
TransferFunction<T> inverseTransferFunction(const TransferFunction<T>& t) {
  return {t.transferInverse, t.transfer, platform::Fractional<T>::recip(t.transferGamma)};
}

template <class T>
RGBSpace<T> mkRGBSpace(const RGBGamut& gamut, const TransferFunction<T>& t) {
  return {gamut, t};
}

namespace detail {
// One transfer function running the transfers of ts last to first and their inverses first
// to last, in loops, with the given gamma.
template <class T>
TransferFunction<T> chain(std::vector<TransferFunction<T>> ts, T gamma) {
  const auto shared = std::make_shared<const std::vector<TransferFunction<T>>>(std::move(ts));
  return {[shared](const T& x) {
            T y = x;
            for (std::size_t i = shared->size(); i-- > 0;) y = (*shared)[i].transfer(y);
            return y;
          },
          [shared](const T& x) {
            T y = x;
            for (const TransferFunction<T>& t : *shared) y = t.transferInverse(y);
            return y;
          },
          std::move(gamma)};
}
}  // namespace detail

template <platform::IsNum T>
RGBSpace<T> linearRGBSpace(const RGBGamut& gamut) {
  return {gamut, linearTransferFunction<T>()};
}

namespace detail {
// The exact inverse of the sRGB gamut's `rgb2xyz`, and the transpose of that matrix; each
// computed once per process.
const Matrix::Matrix<platform::Rational>& xyzToLinearSRGB();
const Matrix::Matrix<platform::Rational>& linearSRGBToXyzColumns();

// The exact matrix from the gamut's linear RGB to linear sRGB, and back.
Matrix::Matrix<platform::Rational> spaceToLinearSRGB(const RGBGamut& gamut);
Matrix::Matrix<platform::Rational> linearSRGBToSpace(const RGBGamut& gamut);

template <platform::IsFractional T>
Matrix::Matrix<T> convertMatrix(const Matrix::Matrix<platform::Rational>& m) {
  Matrix::Matrix<T> result;
  result.reserve(m.size());
  for (const auto& row : m) {
    auto& converted = result.emplace_back();
    converted.reserve(row.size());
    for (const auto& q : row) converted.push_back(platform::Fractional<T>::fromRational(q));
  }
  return result;
}

// The colour's linear channels in the gamut's space.
template <platform::IsFractional T>
Matrix::Vector<T> linearInSpace(const RGBGamut& gamut, const Colour<T>& c) {
  return Matrix::mult(convertMatrix<T>(linearSRGBToSpace(gamut)), {c.red.value, c.green.value, c.blue.value});
}
}  // namespace detail

// The colour of the space's encoded channels r, g, b.
template <platform::IsFractional T>
Colour<T> rgbUsingSpace(const RGBSpace<T>& space, const T& r, const T& g, const T& b) {
  const auto& decode = space.transferFunction.transferInverse;
  T r0 = decode(r);
  T g0 = decode(g);
  T b0 = decode(b);
  const Matrix::Vector<T> linear = Matrix::mult(detail::convertMatrix<T>(detail::spaceToLinearSRGB(space.gamut)),
                                                {std::move(r0), std::move(g0), std::move(b0)});
  return SRGB::Linear::rgb(linear[0], linear[1], linear[2]);
}

// The space's encoded channels of a colour.
template <platform::IsFractional T>
RGB::RGB<T> toRGBUsingSpace(const RGBSpace<T>& space, const Colour<T>& c) {
  const Matrix::Vector<T> linear = detail::linearInSpace(space.gamut, c);
  const auto& encode = space.transferFunction.transfer;
  T r = encode(linear[0]);
  T g = encode(linear[1]);
  T b = encode(linear[2]);
  return {std::move(r), std::move(g), std::move(b)};
}

// Whether each of the colour's linear channels in the gamut's space satisfies 0 <= x <= 1.
template <class T>
  requires platform::IsOrd<T> && platform::IsFractional<T>
bool inGamut(const RGBGamut& gamut, const Colour<T>& c) {
  using Ord = platform::Ord<T>;
  const T zero = Chan::detail::integer<T>(0);
  const T one = Chan::detail::integer<T>(1);
  for (const T& x : detail::linearInSpace(gamut, c)) {
    if (!(Ord::le(zero, x) && Ord::le(x, one))) return false;
  }
  return true;
}

#define TINTSPACE_RGBSPACE_INSTANCES(EXTERN, T)                                                \
  EXTERN template Colour<T> rgbUsingSpace<T>(const RGBSpace<T>&, const T&, const T&, const T&); \
  EXTERN template RGB::RGB<T> toRGBUsingSpace<T>(const RGBSpace<T>&, const Colour<T>&);         \
  EXTERN template bool inGamut<T>(const RGBGamut&, const Colour<T>&);
TINTSPACE_RGBSPACE_INSTANCES(extern, double)
TINTSPACE_RGBSPACE_INSTANCES(extern, float)

}  // namespace Data::Tintspace::RGBSpace

namespace platform {

template <IsNum T>
struct Semigroup<::Data::Tintspace::RGBSpace::TransferFunction<T>>
    : SemigroupDefaults<Semigroup<::Data::Tintspace::RGBSpace::TransferFunction<T>>,
                        ::Data::Tintspace::RGBSpace::TransferFunction<T>> {
  using TransferFunction = ::Data::Tintspace::RGBSpace::TransferFunction<T>;

  static TransferFunction append(const TransferFunction& t1, const TransferFunction& t2) {
    return {[f1 = t1.transfer, f2 = t2.transfer](const T& x) { return f1(f2(x)); },
            [g1 = t1.transferInverse, g2 = t2.transferInverse](const T& x) { return g2(g1(x)); },
            Num<T>::mul(t1.transferGamma, t2.transferGamma)};
  }

  // t1 <> (t2 <> (… <> tn)) applied in loops; a single function comes back unchanged.
  static TransferFunction sconcat(const NonEmpty<TransferFunction>& ts) {
    if (ts.tail.null()) return ts.head;
    std::vector<TransferFunction> all{ts.head};
    for (const TransferFunction& t : ts.tail) all.push_back(t);
    T gamma = all.back().transferGamma;
    for (std::size_t i = all.size() - 1; i-- > 0;) gamma = Num<T>::mul(all[i].transferGamma, gamma);
    return ::Data::Tintspace::RGBSpace::detail::chain(std::move(all), std::move(gamma));
  }

};

template <IsNum T>
struct Monoid<::Data::Tintspace::RGBSpace::TransferFunction<T>>
    : MonoidDefaults<Monoid<::Data::Tintspace::RGBSpace::TransferFunction<T>>,
                     ::Data::Tintspace::RGBSpace::TransferFunction<T>> {
  using TransferFunction = ::Data::Tintspace::RGBSpace::TransferFunction<T>;

  static TransferFunction mempty() { return ::Data::Tintspace::RGBSpace::linearTransferFunction<T>(); }

  // t1 <> (t2 <> (… <> (tn <> mempty))): the identity adds nothing to the maps, and its gamma 1
  // is the innermost factor.
  static TransferFunction mconcat(const List<TransferFunction>& ts) {
    std::vector<TransferFunction> all = toVector(ts);
    T gamma = ::Data::Tintspace::Chan::detail::integer<T>(1);
    for (std::size_t i = all.size(); i-- > 0;) gamma = Num<T>::mul(all[i].transferGamma, gamma);
    return ::Data::Tintspace::RGBSpace::detail::chain(std::move(all), std::move(gamma));
  }
};

}  // namespace platform
