// CIE XYZ and L*a*b*, the standard illuminants, HSL and HSV.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "Data/Tintspace/CIE.hpp"
#include "Data/Tintspace/CIE/Chromaticity.hpp"
#include "Data/Tintspace/CIE/Illuminant.hpp"
#include "Data/Tintspace/RGB.hpp"
#include "Data/Tintspace/RGBSpace/HSL.hpp"
#include "Data/Tintspace/RGBSpace/HSV.hpp"
#include "Data/Tintspace/SRGB/Linear.hpp"
#include "Support.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Text/Show.hpp"

namespace tintspace_test::cie_test {

namespace CIE = Data::Tintspace::CIE;
namespace Illuminant = Data::Tintspace::CIE::Illuminant;
namespace HSL = Data::Tintspace::RGBSpace::HSL;
namespace HSV = Data::Tintspace::RGBSpace::HSV;
using Data::Tintspace::CIE::Chromaticity::Chroma;
using Data::Tintspace::RGB::RGB;
using Data::Tintspace::SRGB::Linear::rgb;
using platform::Rational;

TEST(CIE, ExactXYZOfWhite) {
  const auto xyz = CIE::cieXYZView(rgb(q(1), q(1), q(1)));
  // At Y = 1 the white point gives X = x / y and Z = (1 − x − y) / y. With x = 0.31271 and y =
  // 0.32902 these are 31271/32902 and 35827/32902, and rationals allow an exact comparison.
  EXPECT_EQ(xyz, std::tuple(q(31271, 32902), q(1), q(35827, 32902)));
  EXPECT_EQ(CIE::cieXYZ(q(31271, 32902), q(1), q(35827, 32902)), rgb(q(1), q(1), q(1)));
  EXPECT_EQ(CIE::chromaColour(Illuminant::d65<Rational>(), q(1)), rgb(q(1), q(1), q(1)));
}

TEST(CIE, LuminanceAndChromaColour) {
  // The expected weights carry six decimals, so the tolerance is half a unit of the last one.
  EXPECT_NEAR(CIE::luminance(rgb(1.0, 0.0, 0.0)), 0.212637, 5e-7);
  EXPECT_NEAR(CIE::luminance(rgb(0.0, 1.0, 0.0)), 0.715183, 5e-7);
  EXPECT_EQ(CIE::toCIEXYZ(rgb(0.2, 0.5, 0.9)), CIE::cieXYZView(rgb(0.2, 0.5, 0.9)));
  // White is rebuilt from its chromaticity through division and a matrix, so at double each
  // channel may miss 1 by a few rounding steps.
  const auto white = CIE::chromaColour(Illuminant::d65<double>(), 1.0);
  for (const double channel : {white.red.value, white.green.value, white.blue.value}) EXPECT_NEAR(channel, 1.0, 1e-12);
}

TEST(CIE, Lightness) {
  const auto d65 = Illuminant::d65<double>();
  EXPECT_EQ(CIE::lightness(d65, rgb(0.0, 0.0, 0.0)), 0.0);
  // Relative luminance 1 gives 116 × 1 − 16 = 100, and the comparison leaves no room for rounding.
  EXPECT_EQ(CIE::lightness(d65, CIE::chromaColour(d65, 1.0)), 100.0);
  // A negative luminance has to stay on the linear branch, where −0.1 gives about −90.3 instead of
  // being clamped to 0.
  EXPECT_LT(CIE::lightness(d65, rgb(-0.1, -0.1, -0.1)), 0.0);
  // Near t = K the linear branch gives 8 up to rounding.
  const double t = (6.0 / 29.0) * (6.0 / 29.0) * (6.0 / 29.0);
  // In exact arithmetic this is (29/3 × 6/29)³ = 2³ = 8. The cube root branch meets it there, 116
  // × 6/29 − 16 = 8, so the tolerance below accepts either branch.
  const double linear = ((29.0 / 3.0) * (29.0 / 3.0) * (29.0 / 3.0)) * t;
  EXPECT_EQ(linear, 7.999999999999998);
  EXPECT_NEAR(CIE::lightness(d65, CIE::chromaColour(d65, t)), 8.0, 1e-12);
}

TEST(CIE, LabOfWhiteAndBack) {
  const auto d65 = Illuminant::d65<double>();
  // This white has the chromaticity of D65, so all three ratios to the reference are 1. That makes
  // L* 100, and a* and b*, being differences of equal terms, vanish up to rounding.
  const auto [l, a, b] = CIE::cieLABView(d65, rgb(1.0, 1.0, 1.0));
  EXPECT_NEAR(l, 100.0, 1e-9);
  EXPECT_NEAR(a, 0.0, 1e-9);
  EXPECT_NEAR(b, 0.0, 1e-9);
  const auto back = CIE::cieLAB(d65, l, a, b);
  EXPECT_NEAR(back.red.value, 1.0, 1e-12);
  EXPECT_NEAR(back.green.value, 1.0, 1e-12);
  EXPECT_NEAR(back.blue.value, 1.0, 1e-12);
  // fy exactly 6/29 (L* = 8) takes the linear branch of the inverse: Y = Yn × 3 (6/29 − 16/116)(6/29)².
  const auto dark = CIE::cieLAB(d65, 8.0, 0.0, 0.0);
  // The luminance of L* = 8 is 8 × 27 / 29³ = 216/24389, about 0.008856.
  EXPECT_NEAR(CIE::luminance(dark), 8.0 / (29.0 * 29.0 * 29.0 / 27.0), 1e-12);
}

RC_GTEST_PROP(CIE, LabRoundTrip, ()) {
  // The upper bound of inRange is exclusive, so channels run from 0 to 1 in steps of 1e-6 with
  // both ends possible.
  const auto channel = [] { return *rc::gen::inRange(0, 1000001) / 1e6; };
  const auto colour = rgb(channel(), channel(), channel());
  // The same white must serve both directions. Whites other than D65 give even a grey nonzero a*
  // and b*, which exercises more than the neutral axis.
  for (const auto& white : {Illuminant::d65<double>(), Illuminant::d50<double>(), Illuminant::a<double>()}) {
    const auto [l, a, b] = CIE::cieLABView(white, colour);
    const auto back = CIE::cieLAB(white, l, a, b);
    RC_ASSERT(std::fabs(back.red.value - colour.red.value) < 1e-9);
    RC_ASSERT(std::fabs(back.green.value - colour.green.value) < 1e-9);
    RC_ASSERT(std::fabs(back.blue.value - colour.blue.value) < 1e-9);
  }
}

// L* of `cieLABView` is `lightness`, dark colours (the linear branch) included; the reference
// kept for D65 is the one computed from its coordinates, at both floating types.
RC_GTEST_PROP(CIE, LabLightnessIsLightness, ()) {
  // Starting at −1000 lets channels go down to −0.001, so negative luminances are generated along
  // with dark ones.
  const auto channel = [] { return *rc::gen::inRange(-1000, 1000001) / 1e6; };
  const auto colour = rgb(channel(), channel(), channel());
  // The last white differs from D65 by 1e-6 in y alone, so using the kept D65 reference for it
  // would be wrong.
  for (const auto& white : {Illuminant::d65<double>(), Illuminant::d50<double>(), Chroma(0.31271, 0.329021)}) {
    // Equality is exact, so both functions have to round alike and pick the same branch for every
    // generated colour.
    RC_ASSERT(std::get<0>(CIE::cieLABView(white, colour)) == CIE::lightness(white, colour));
  }
}

TEST(CIE, KeptD65Reference) {
  EXPECT_EQ(CIE::detail::whiteReference(Illuminant::d65<double>()),
            CIE::detail::computeWhiteReference(Illuminant::d65<double>()));
  EXPECT_EQ(CIE::detail::whiteReference(Illuminant::d65<float>()),
            CIE::detail::computeWhiteReference(Illuminant::d65<float>()));
  // This y is only a step or two of double precision away from 0.32902, so D65 has to be
  // recognised by exact coordinates and not by closeness.
  EXPECT_EQ(CIE::detail::whiteReference(Chroma(0.31271, 0.3290200000000001)),
            CIE::detail::computeWhiteReference(Chroma(0.31271, 0.3290200000000001)));
}

TEST(Illuminant, ExactPairs) {
  EXPECT_EQ(Illuminant::d65<double>(), Chroma(0.31271, 0.32902));
  EXPECT_EQ(platform::show(Illuminant::d65<double>()), "mkChromaticity 0.31271 0.32902");
  // The rational form is the decimal itself, 16451/50000 = 0.32902, and not the binary value of
  // the double nearest to it.
  EXPECT_EQ(Illuminant::d65<Rational>(), Chroma(q(31271, 100000), q(16451, 50000)));
  EXPECT_EQ(Illuminant::e<Rational>(), Chroma(q(1, 3), q(1, 3)));
  EXPECT_EQ(Illuminant::e<double>(), Chroma(1.0 / 3.0, 1.0 / 3.0));
  // z is derived as 1 − x − y, which over rationals is exactly 0.14498.
  EXPECT_EQ(Data::Tintspace::CIE::Chromaticity::chromaZ(Illuminant::a<Rational>()), q(7249, 50000));
  EXPECT_EQ(Illuminant::c<Rational>(), Chroma(q(15503, 50000), q(988, 3125)));
  EXPECT_EQ(Illuminant::f8<Rational>(), Chroma(q(8647, 25000), q(287, 800)));
  EXPECT_EQ(Illuminant::f12<double>(), Chroma(0.43695, 0.40441));
}

TEST(HSL, BuildersAndViews) {
  struct Case {
    double h, s, l;
    RGB<double> expected;
  };
  // Hue 30 lies halfway from red to yellow, so green is 0.5. The last two cases have saturation 0,
  // where any hue, negative ones too, must give a grey equal to the lightness.
  for (const Case& c : {Case{0, 1, 0.5, {1, 0, 0}}, Case{120, 1, 0.5, {0, 1, 0}}, Case{240, 1, 0.5, {0, 0, 1}},
                        Case{30, 1, 0.5, {1, 0.5, 0}}, Case{200, 0, 0.3, {0.3, 0.3, 0.3}},
                        Case{-75, 0, 0.8, {0.8, 0.8, 0.8}}}) {
    EXPECT_EQ(HSL::hsl(c.h, c.s, c.l), c.expected) << c.h;
  }
  // Hues count modulo 360, so a full turn is the same as 0 and −120 the same as 240, down to the
  // last bit.
  EXPECT_EQ(HSL::hsl(360.0, 1.0, 0.5), HSL::hsl(0.0, 1.0, 0.5));
  EXPECT_EQ(HSL::hsl(-120.0, 1.0, 0.5), HSL::hsl(240.0, 1.0, 0.5));
  EXPECT_EQ(HSL::hsl(q(-120), q(1), q(1, 2)), (RGB<Rational>{q(0), q(0), q(1)}));
  // Lightness exactly 1/2 takes (l + s) − (l × s); below it l × (1 + s).
  EXPECT_EQ(HSL::hsl(q(0), q(1, 2), q(1, 2)), (RGB<Rational>{q(3, 4), q(1, 4), q(1, 4)}));
  // Here the larger bound is 1/4 × 3/2 = 3/8 and the smaller 2 × 1/4 − 3/8 = 1/8. In the case
  // above they are 1 − 1/4 = 3/4 and 1/4.
  EXPECT_EQ(HSL::hsl(q(0), q(1, 2), q(1, 4)), (RGB<Rational>{q(3, 8), q(1, 8), q(1, 8)}));

  // A grey has no hue and no spread between its channels; both are reported as 0.
  EXPECT_EQ(HSL::hslView(RGB<double>{0.4, 0.4, 0.4}), std::tuple(0.0, 0.0, 0.4));
  // The largest channel is 3/4 and the smallest 1/4, so lightness is their mean 1/2 and saturation
  // (3/4 − 1/4) / (3/4 + 1/4) = 1/2.
  EXPECT_EQ(HSL::hslView(RGB<Rational>{q(3, 4), q(1, 4), q(1, 4)}), std::tuple(q(0), q(1, 2), q(1, 2)));
  EXPECT_EQ(HSL::saturation(RGB<Rational>{q(3, 4), q(1, 4), q(1, 4)}), q(1, 2));
  EXPECT_EQ(HSL::lightness(RGB<Rational>{q(3, 4), q(1, 4), q(1, 4)}), q(1, 2));
}

TEST(HSV, BuildersAndViews) {
  EXPECT_EQ(HSV::hsv(0.0, 1.0, 1.0), (RGB<double>{1, 0, 0}));
  EXPECT_EQ(HSV::hsv(60.0, 1.0, 1.0), (RGB<double>{1, 1, 0}));
  EXPECT_EQ(HSV::hsv(360.0, 1.0, 1.0), HSV::hsv(0.0, 1.0, 1.0));
  // A hue of −60 wraps to 300, which is magenta, and −300 below wraps to 60, which is yellow.
  EXPECT_EQ(HSV::hsv(-60.0, 1.0, 1.0), (RGB<double>{1, 0, 1}));
  EXPECT_EQ(HSV::hsv(q(-300), q(1), q(1)), (RGB<Rational>{q(1), q(1), q(0)}));
  // 725 is two turns and 5 degrees, but with saturation 0 the sector has no effect and only the
  // value remains.
  EXPECT_EQ(HSV::hsv(725.0, 0.0, 0.6), (RGB<double>{0.6, 0.6, 0.6}));
  // A tiny negative hue: sector 5 with f rounded to one, the colour of hue 0.
  EXPECT_EQ(HSV::hsv(-1e-300, 1.0, 1.0), HSV::hsv(0.0, 1.0, 1.0));
  // Sectors over a whole turn, with a far hue reduced the same way.
  for (int sector = 0; sector < 6; ++sector) {
    // The middle of a sector, 30, 90 and so on to 330, keeps clear of the edges. Adding 360000 to
    // it is exact in double, so a mismatch can only come from the reduction.
    const double h = 60.0 * sector + 30.0;
    EXPECT_EQ(HSV::hsv(h + 360.0 * 1000, 0.5, 0.8), HSV::hsv(h, 0.5, 0.8)) << sector;
  }
  // Non-finite hues give some triple and do not fail.
  (void)HSV::hsv(std::numeric_limits<double>::infinity(), 1.0, 1.0);
  (void)HSV::hsv(std::numeric_limits<double>::quiet_NaN(), 1.0, 1.0);

  EXPECT_EQ(HSV::hsvView(RGB<double>{0.4, 0.4, 0.4}), std::tuple(0.0, 0.0, 0.4));
  // Red is largest and blue smallest, so the hue is 60 × (1/2 − 0) / (1 − 0) = 30.
  EXPECT_EQ(HSV::hsvView(RGB<Rational>{q(1), q(1, 2), q(0)}), std::tuple(q(30), q(1), q(1)));
  // HSV saturation divides by the maximum, (1/2 − 1/4) / (1/2) = 1/2, where HSL divides by a term
  // built from the lightness.
  EXPECT_EQ(HSV::saturation(RGB<Rational>{q(1, 2), q(1, 4), q(1, 4)}), q(1, 2));
  EXPECT_EQ(HSV::value(RGB<Rational>{q(1, 2), q(1, 4), q(1, 4)}), q(1, 2));
}

}  // namespace tintspace_test::cie_test
