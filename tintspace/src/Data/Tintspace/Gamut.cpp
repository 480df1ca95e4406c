// Gamuts, their exact matrices, RGB spaces and the conversions of the CIE spaces.
#include <cstddef>
#include <string>

#include "Data/Tintspace/CIE.hpp"
#include "Data/Tintspace/CIE/Chromaticity.hpp"
#include "Data/Tintspace/CIE/Illuminant.hpp"
#include "Data/Tintspace/Matrix.hpp"
#include "Data/Tintspace/RGB.hpp"
#include "Data/Tintspace/RGBSpace.hpp"
#include "Data/Tintspace/RGBSpace/HSL.hpp"
#include "Data/Tintspace/RGBSpace/HSV.hpp"
#include "Data/Tintspace/SRGB/Linear.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"

namespace Data::Tintspace {

using platform::Rational;
using RationalMatrix = Matrix::Matrix<Rational>;

namespace RGB {

template Matrix::Matrix<double> primaryMatrix<double>(const RGB<Chromaticity<double>>&);
template Matrix::Matrix<float> primaryMatrix<float>(const RGB<Chromaticity<float>>&);
template Matrix::Matrix<Rational> primaryMatrix<Rational>(const RGB<Chromaticity<Rational>>&);

// Scales the primaries' columns so that they add up to the white point: solving m × scales = white
// gives one factor per primary, and RGB (1, 1, 1) then maps exactly to white.
RationalMatrix rgb2xyz(const RGBGamut& gamut) {
  const RationalMatrix m = primaryMatrix(gamut.primaries);
  const Chromaticity<Rational>& white = gamut.whitePoint;
  // The white point as XYZ with Y = 1, held as the single row of a matrix; white.y must not be
  // zero. White at x = y = 1/3 gives (1, 1, 1).
  const RationalMatrix scaled{{platform::Fractional<Rational>::divide(white.x, white.y), Rational(1),
                               platform::Fractional<Rational>::divide(CIE::Chromaticity::chromaZ(white), white.y)}};
  const Matrix::Vector<Rational> scales = Matrix::mult(Matrix::inverse(m), scaled[0]);
  // Each column of m times its scale (the scale on the left), as rows of the transpose.
  RationalMatrix columns = Matrix::transpose(m);
  // Bounds the loop by the shorter of the two, so neither index can run past its end; surplus
  // columns are dropped.
  const std::size_t n = std::min(columns.size(), scales.size());
  columns.resize(n);
  for (std::size_t j = 0; j < n; ++j) {
    for (Rational& entry : columns[j]) entry = scales[j] * entry;
  }
  return Matrix::transpose(columns);
}

RationalMatrix xyz2rgb(const RGBGamut& gamut) { return Matrix::inverse(rgb2xyz(gamut)); }

}  // namespace RGB

namespace SRGB::Linear {
const RGB::RGBGamut& sRGBGamut() {
  using CIE::Illuminant::detail::d65xDenominator;
  using CIE::Illuminant::detail::d65xNumerator;
  using CIE::Illuminant::detail::d65yDenominator;
  using CIE::Illuminant::detail::d65yNumerator;
  // Built on the first call and shared by reference afterwards, so it is ready even when another
  // static's initialiser asks for it. The rationals hold the decimals exactly, as 16/25 for 0.64.
  static const RGB::RGBGamut gamut{
      {{Rational(16, 25), Rational(33, 100)}, {Rational(3, 10), Rational(3, 5)}, {Rational(3, 20), Rational(3, 50)}},
      {Rational(d65xNumerator, d65xDenominator), Rational(d65yNumerator, d65yDenominator)}};
  return gamut;
}
}  // namespace SRGB::Linear

namespace CIE::detail {
const RationalMatrix& linearToXyzExact() {
  static const RationalMatrix m = RGB::rgb2xyz(SRGB::Linear::sRGBGamut());
  return m;
}
const RationalMatrix& xyzToLinearExact() {
  // Inverts the cached forward matrix in exact arithmetic, so the two undo each other without
  // rounding.
  static const RationalMatrix m = Matrix::inverse(linearToXyzExact());
  return m;
}
}  // namespace CIE::detail

namespace CIE {
TINTSPACE_CIE_INSTANCES(, double)
TINTSPACE_CIE_INSTANCES(, float)
}  // namespace CIE

namespace RGBSpace {

namespace detail {
const RationalMatrix& xyzToLinearSRGB() { return CIE::detail::xyzToLinearExact(); }

const RationalMatrix& linearSRGBToXyzColumns() {
  // Kept transposed because `multiplyColumns` walks its second argument column by column, and a
  // matrix iterates by rows.
  static const RationalMatrix m = Matrix::transpose(CIE::detail::linearToXyzExact());
  return m;
}

namespace {
// transpose (map (mult a) columns).
RationalMatrix multiplyColumns(const RationalMatrix& a, const RationalMatrix& columns) {
  RationalMatrix products;
  // Each product is a column of the result but is stored as a row, which is why the final
  // transpose is needed.
  for (const auto& column : columns) products.push_back(Matrix::mult(a, column));
  return Matrix::transpose(products);
}
}  // namespace

RationalMatrix spaceToLinearSRGB(const RGB::RGBGamut& gamut) {
  // Applies the gamut's RGB to XYZ first, then XYZ to linear sRGB; for the sRGB gamut itself the
  // product is exactly the identity.
  return multiplyColumns(xyzToLinearSRGB(), Matrix::transpose(RGB::rgb2xyz(gamut)));
}

RationalMatrix linearSRGBToSpace(const RGB::RGBGamut& gamut) {
  // The opposite direction, linear sRGB to XYZ and then to the gamut's RGB. The gamut's own matrix
  // is derived and inverted again on each call; only the sRGB side is cached.
  return multiplyColumns(RGB::xyz2rgb(gamut), linearSRGBToXyzColumns());
}
}  // namespace detail

TINTSPACE_RGBSPACE_INSTANCES(, double)
TINTSPACE_RGBSPACE_INSTANCES(, float)

namespace HSL {
// The empty first argument turns the header's `extern template` declarations into the definitions
// that other translation units link against.
TINTSPACE_HSL_INSTANCES(, double)
TINTSPACE_HSL_INSTANCES(, float)
}  // namespace HSL

namespace HSV {
TINTSPACE_HSV_INSTANCES(, double)
TINTSPACE_HSV_INSTANCES(, float)
}  // namespace HSV

}  // namespace RGBSpace

}  // namespace Data::Tintspace

namespace platform {

using Data::Tintspace::CIE::Chromaticity::Chromaticity;
using Data::Tintspace::RGB::RGBGamut;

template struct Show<Chromaticity<double>>;
template struct Show<Chromaticity<float>>;
template struct Show<Chromaticity<Rational>>;
template struct Read<Chromaticity<double>>;
template struct Read<Chromaticity<float>>;
template struct Read<Chromaticity<Rational>>;

void Show<RGBGamut>::showsPrec(int d, const RGBGamut& g, std::string& out) {
  // Parentheses appear only above precedence 10, that is, where the gamut is itself an argument.
  // Both fields are shown at 11 for the same reason.
  showParen(d > 10, out, [&] {
    out.append("mkRGBGamut ");
    Show<Data::Tintspace::RGB::RGB<Chromaticity<Rational>>>::showsPrec(11, g.primaries, out);
    out.push_back(' ');
    Show<Chromaticity<Rational>>::showsPrec(11, g.whitePoint, out);
  });
}

ReadPrec<RGBGamut> Read<RGBGamut>::readPrec() {
  // Must accept what `showsPrec` writes: the same constructor word, then the primaries, then the
  // white point.
  return readData(readBinaryWith(readPrecOf<Data::Tintspace::RGB::RGB<Chromaticity<Rational>>>(),
                                 readPrecOf<Chromaticity<Rational>>(), "mkRGBGamut",
                                 [](const auto& primaries, const auto& white) { return RGBGamut{primaries, white}; }));
}

}  // namespace platform
