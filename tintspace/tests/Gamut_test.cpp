// Matrices, chromaticities, gamuts and RGB spaces with their transfer functions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Data/Tintspace/CIE.hpp"
#include "Data/Tintspace/CIE/Chromaticity.hpp"
#include "Data/Tintspace/Matrix.hpp"
#include "Data/Tintspace/Names.hpp"
#include "Data/Tintspace/RGB.hpp"
#include "Data/Tintspace/RGBSpace.hpp"
#include "Data/Tintspace/SRGB.hpp"
#include "Data/Tintspace/SRGB/Linear.hpp"
#include "Support.hpp"
#include "platform/Error.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"

namespace tintspace_test::gamut_test {

namespace M = Data::Tintspace::Matrix;
namespace Space = Data::Tintspace::RGBSpace;
using Data::Tintspace::CIE::Chromaticity::Chroma;
using Data::Tintspace::CIE::Chromaticity::Chromaticity;
using Data::Tintspace::RGB::RGB;
using Data::Tintspace::RGB::RGBGamut;
using Data::Tintspace::SRGB::Linear::rgb;
using Data::Tintspace::SRGB::Linear::sRGBGamut;
using platform::Integer;
using platform::Rational;

// Shows a value at a given precedence. At 11, that of a constructor argument, a compound form has
// to put itself in parentheses.
template <class T>
std::string showAt(int d, const T& x) {
  std::string out;
  platform::Show<T>::showsPrec(d, x, out);
  return out;
}

// Returns the message of a pattern match failure, or a fixed text if f returns normally. Any other
// exception passes through and fails the test that called it.
template <class F>
std::string patternFailure(F f) {
  try {
    f();
  } catch (const platform::PatternMatchFail& e) {
    return e.what();
  }
  return "no failure";
}

TEST(Matrix, DeterminantAndInverse) {
  const M::Matrix<Rational> m{{q(2), q(0), q(1)}, {q(1), q(3), q(2)}, {q(1), q(1), q(2)}};
  // Along the first row this is 2 × (3 × 2 − 2 × 1) + 1 × (1 × 1 − 3 × 1) = 8 − 2 = 6.
  EXPECT_EQ(M::determinant(m), q(6));
  const M::Matrix<Rational> identity{{q(1), q(0), q(0)}, {q(0), q(1), q(0)}, {q(0), q(0), q(1)}};
  // The rational product has to be the identity exactly, with no tolerance.
  EXPECT_EQ(M::matrixMult(m, M::inverse(m)), identity);
  EXPECT_EQ(M::inverse(identity), identity);
  EXPECT_EQ(M::matrixMult(m, identity), m);

  // The negated quotients of zero are negative zeros at double precision.
  const M::Matrix<double> inverse = M::inverse(M::Matrix<double>{{2, 0, 0}, {0, 4, 0}, {0, 0, 8}});
  // Since −0.0 == 0.0, this comparison checks the values but not the signs of the zeros.
  EXPECT_EQ(inverse, (M::Matrix<double>{{0.5, 0, 0}, {0, 0.25, 0}, {0, 0, 0.125}}));
  // These are positions where the row and column indices add up to an odd number, so the cofactor
  // is negated and 0 turns into −0.0.
  for (const auto& [i, j] : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {1, 2}, {2, 1}}) {
    EXPECT_TRUE(std::signbit(inverse[i][j])) << i << j;
  }
  // Here the indices add up to an even number, so nothing is negated and the zero stays positive.
  EXPECT_FALSE(std::signbit(inverse[0][2]));

  // Singular: non-finite entries at double, a zero denominator over rationals.
  const M::Matrix<double> singular = M::inverse(M::Matrix<double>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  // The determinant is −3 + 12 − 9 = 0 without rounding, and this entry divides −3 by it.
  EXPECT_FALSE(std::isfinite(singular[0][0]));
  // The same division by zero throws over rationals, which have no infinity to return.
  EXPECT_THROW(M::inverse(M::Matrix<Rational>{{q(1), q(2), q(3)}, {q(4), q(5), q(6)}, {q(7), q(8), q(9)}}),
               platform::ArithException);
}

TEST(Matrix, ShapeFailures) {
  // The shapes cover a missing row, a row too long, a surplus row, a row too short and no rows;
  // only three rows of three are accepted.
  const std::vector<M::Matrix<double>> badShapes{
      {{1, 2, 3}, {4, 5, 6}},
      {{1, 2, 3}, {4, 5, 6, 7}, {7, 8, 9}},
      {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 1, 1}},
      {{1, 2}, {4, 5, 6}, {7, 8, 9}},
      {},
  };
  for (const auto& m : badShapes) {
    EXPECT_EQ(patternFailure([&] { M::determinant(m); }), "Data/Tintspace/Matrix:(35,1)-(36,41)|function determinant");
    // The message names inverse and not determinant, so inverse has to check the shape itself
    // before asking for the determinant.
    EXPECT_EQ(patternFailure([&] { M::inverse(m); }), "Data/Tintspace/Matrix:(29,1)-(34,21)|function inverse");
  }
}

TEST(Matrix, RaggedProducts) {
  // Each row pairs with the vector up to the shorter of the two, so the third column is dropped: 1
  // + 2 = 3 and 4 + 5 = 9.
  EXPECT_EQ(M::mult(M::Matrix<double>{{1, 2, 3}, {4, 5, 6}}, {1, 1}), (M::Vector<double>{3, 9}));
  EXPECT_EQ(M::mult(M::Matrix<double>{}, {1, 2}), M::Vector<double>{});
  // A row still yields an entry when nothing pairs with it, the empty sum 0.
  EXPECT_EQ(M::mult(M::Matrix<double>{{1, 2}}, {}), M::Vector<double>{0});
  // Short rows drop out once they are used up, so later entries move forward: 6 stands second in
  // its new row although it came from the third row.
  EXPECT_EQ(M::transpose(M::Matrix<int>{{1, 2, 3}, {4}, {5, 6}}), (M::Matrix<int>{{1, 4, 5}, {2, 6}, {3}}));
  const M::Matrix<Rational> a{{q(1), q(2), q(3)}, {q(4), q(5), q(6)}, {q(7), q(8), q(10)}};
  const M::Matrix<Rational> b{{q(2), q(0), q(1)}, {q(1), q(3), q(2)}, {q(1), q(1), q(1)}};
  // The first entry is 1 × 2 + 2 × 1 + 3 × 1 = 7, a row of the left matrix against a column of the
  // right one.
  EXPECT_EQ(M::matrixMult(a, b), (M::Matrix<Rational>{{q(7), q(9), q(8)}, {q(19), q(21), q(20)}, {q(32), q(34), q(33)}}));
}

TEST(Chromaticity, CoordinatesEqualityAndConversion) {
  const Chromaticity<double> c = Chroma(0.3127, 0.329);
  // The subtractions are written in the order the result uses, since 1 − (x + y) could differ in
  // the last bit.
  EXPECT_EQ(Data::Tintspace::CIE::Chromaticity::chromaZ(c), (1 - 0.3127) - 0.329);
  EXPECT_EQ(std::get<2>(Data::Tintspace::CIE::Chromaticity::chromaCoords(c)), (1 - 0.3127) - 0.329);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // With NaN coordinates a chromaticity differs from itself, and == and != must agree on that.
  EXPECT_FALSE(Chroma(nan, 0.0) == Chroma(nan, 0.0));
  EXPECT_TRUE(Chroma(nan, 0.0) != Chroma(nan, 0.0));
  EXPECT_TRUE(Chroma(0.1, 0.2) != Chroma(0.1, 0.3));
  const Chromaticity<Rational> exact = Data::Tintspace::CIE::Chromaticity::chromaConvert<Rational>(Chroma(0.1, 0.5));
  // The double 0.1 is an odd number over 2^55, so this denominator shows that the conversion added
  // no rounding.
  EXPECT_EQ(exact.x.get_den(), Integer(1) << 55);
  EXPECT_EQ(exact.y, q(1, 2));
}

TEST(Chromaticity, TextForms) {
  EXPECT_EQ(platform::show(Chroma(0.31271, 0.32902)), "mkChromaticity 0.31271 0.32902");
  EXPECT_EQ(showAt(11, Chroma(0.31271, 0.32902)), "(mkChromaticity 0.31271 0.32902)");
  // The coordinates are arguments of a constructor, so a negative number needs its own
  // parentheses.
  EXPECT_EQ(platform::show(Chroma(-0.5, 0.25)), "mkChromaticity (-0.5) 0.25");
  using Reads = platform::Parses<Chromaticity<double>>;
  const Reads withRest = platform::readsPrec<Chromaticity<double>>(0, " mkChromaticity 0.3 0.4 rest");
  ASSERT_EQ(withRest.size(), 1u);
  EXPECT_EQ(withRest[0].first, Chroma(0.3, 0.4));
  // Blanks before the constructor are skipped, but the rest is returned untouched, its leading
  // blank included.
  EXPECT_EQ(withRest[0].second, " rest");
  EXPECT_EQ(platform::readsPrec<Chromaticity<double>>(0, "(mkChromaticity 0.3 0.4)").size(), 1u);
  // At precedence 11 the bare form is refused. Parentheses make it acceptable again, and more than
  // one pair is allowed.
  EXPECT_TRUE(platform::readsPrec<Chromaticity<double>>(11, "mkChromaticity 0.3 0.4").empty());
  EXPECT_EQ(platform::readsPrec<Chromaticity<double>>(11, "((mkChromaticity 0.3 0.4))").size(), 1u);
  // The constructor has to match as a whole word: neither a longer name nor the C++ function's own
  // name is read.
  EXPECT_TRUE(platform::readsPrec<Chromaticity<double>>(0, "mkChromaticityX 0.3 0.4").empty());
  EXPECT_TRUE(platform::readsPrec<Chromaticity<double>>(0, "Chroma 0.3 0.4").empty());
}

TEST(Chromaticity, AffineCombination) {
  const Chromaticity<double> c0 = Chroma(0.2, 0.4);
  const Chromaticity<double> c1 = Chroma(0.6, 0.2);
  const std::vector<std::pair<double, Chromaticity<double>>> none;
  // Without pairs the base point keeps weight 1 and comes back unchanged.
  EXPECT_EQ(Data::Tintspace::CIE::affineCombo(none, c0), c0);
  const std::vector<std::pair<double, Chromaticity<double>>> half{{0.5, c1}};
  // The expected value is left as an expression with the base term first, so that it rounds just
  // as the result does.
  EXPECT_EQ(Data::Tintspace::CIE::affineCombo(half, c0), Chroma(0.5 * 0.2 + 0.5 * 0.6, 0.5 * 0.4 + 0.5 * 0.2));
  // Blending is the affine combination of one pair, with the second argument as the base.
  EXPECT_EQ(Data::Tintspace::Internal::blend(0.5, c1, c0), Chroma(0.5 * 0.2 + 0.5 * 0.6, 0.5 * 0.4 + 0.5 * 0.2));
}

TEST(Gamut, ExactSRGBMatrices) {
  const RGBGamut& g = sRGBGamut();
  const M::Matrix<Rational> primaries = Data::Tintspace::RGB::primaryMatrix(g.primaries);
  // Each column is a primary and the rows are x, y and z, the last derived: red has 1 − 0.64 −
  // 0.33 = 0.03.
  EXPECT_EQ(primaries, (M::Matrix<Rational>{{q(16, 25), q(3, 10), q(3, 20)},
                                             {q(33, 100), q(3, 5), q(3, 50)},
                                             {q(3, 100), q(1, 10), q(79, 100)}}));
  EXPECT_EQ(M::determinant(primaries), q(2241, 10000));

  const M::Matrix<Rational> toXyz = Data::Tintspace::RGB::rgb2xyz(g);
  // The columns are scaled so that equal full channels give the white point at Y = 1, which fixes
  // the brightness of the primaries relative to each other.
  EXPECT_EQ(M::mult(toXyz, {q(1), q(1), q(1)}), (M::Vector<Rational>{q(31271, 32902), q(1), q(35827, 32902)}));
  // These decimals are rounded to six places, hence the tolerance of 5e-7 below; the exact checks
  // stand before and after them.
  const std::vector<std::vector<double>> expected{
      {0.412387, 0.357591, 0.180450}, {0.212637, 0.715183, 0.072180}, {0.019331, 0.119197, 0.950373}};
  const M::Matrix<Rational> fromXyz = Data::Tintspace::RGB::xyz2rgb(g);
  const std::vector<std::vector<double>> expectedInverse{
      {3.241003, -1.537399, -0.498616}, {-0.969224, 1.875930, 0.041554}, {0.055639, -0.204011, 1.057149}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(toXyz[i][j].get_d(), expected[i][j], 5e-7);
      EXPECT_NEAR(fromXyz[i][j].get_d(), expectedInverse[i][j], 5e-7);
    }
  }
  const M::Matrix<Rational> identity{{q(1), q(0), q(0)}, {q(0), q(1), q(0)}, {q(0), q(0), q(1)}};
  // The two conversions undo each other without any remainder.
  EXPECT_EQ(M::matrixMult(toXyz, fromXyz), identity);
}

TEST(Gamut, EqualityTextAndDegenerateGamuts) {
  const RGBGamut& g = sRGBGamut();
  const RGBGamut same = Data::Tintspace::RGB::mkRGBGamut(
      {Chroma(q(16, 25), q(33, 100)), Chroma(q(3, 10), q(3, 5)), Chroma(q(3, 20), q(3, 50))},
      Chroma(q(31271, 100000), q(16451, 50000)));
  EXPECT_EQ(g, same);
  RGBGamut other = same;
  // Changing one coordinate of one primary from 3/50 to 3/49 is enough to make gamuts unequal.
  other.primaries.channelBlue.y = q(3, 49);
  EXPECT_NE(g, other);

  const std::string text = platform::show(g);
  EXPECT_EQ(text,
            "mkRGBGamut (RGB {channelRed = mkChromaticity (16 % 25) (33 % 100), channelGreen = mkChromaticity (3 % 10) "
            "(3 % 5), channelBlue = mkChromaticity (3 % 20) (3 % 50)}) (mkChromaticity (31271 % 100000) (16451 % 50000))");
  // The reader has to accept blanks on both sides and redundant parentheses, and still find
  // exactly one parse.
  for (const std::string& variant : {text, "  " + text + " ", "(" + text + ")"}) {
    const auto parses = platform::readsPrec<RGBGamut>(0, variant);
    ASSERT_EQ(parses.size(), 1u) << variant;
    EXPECT_EQ(parses[0].first, g);
  }
  // As an argument the text needs parentheses, just as a chromaticity does.
  EXPECT_TRUE(platform::readsPrec<RGBGamut>(11, text).empty());
  EXPECT_EQ(platform::readsPrec<RGBGamut>(11, "(" + text + ")").size(), 1u);

  RGBGamut flatWhite = same;
  // The y of the white point is a divisor in its XYZ coordinates. With y = 0 the gamut can still
  // be built and shown; only the matrices fail.
  flatWhite.whitePoint = Chroma(q(1, 3), q(0));
  EXPECT_EQ(platform::show(flatWhite).substr(0, 11), "mkRGBGamut ");
  EXPECT_THROW(Data::Tintspace::RGB::rgb2xyz(flatWhite), platform::ArithException);
  EXPECT_THROW(Data::Tintspace::RGB::xyz2rgb(flatWhite), platform::ArithException);
  const RGBGamut collinear = Data::Tintspace::RGB::mkRGBGamut(
      {Chroma(q(1, 10), q(1, 10)), Chroma(q(2, 10), q(2, 10)), Chroma(q(3, 10), q(3, 10))}, same.whitePoint);
  // The primaries lie on the line x = y, so the matrix of primaries has determinant 0 and can't be
  // inverted.
  EXPECT_THROW(Data::Tintspace::RGB::rgb2xyz(collinear), platform::ArithException);
}

TEST(TransferFunction, PowersInversesAndComposition) {
  const auto square = Space::powerTransferFunction(2.0);
  EXPECT_EQ(square.transfer(3.0), 9.0);
  EXPECT_EQ(square.transferInverse(9.0), 3.0);
  const auto root = Space::inverseTransferFunction(square);
  EXPECT_EQ(root.transfer(9.0), 3.0);
  // Inverting swaps the two functions and takes the reciprocal of the gamma, 1/2.
  EXPECT_EQ(root.transferGamma, 0.5);

  using Monoid = platform::Monoid<Space::TransferFunction<double>>;
  using Semigroup = platform::Semigroup<Space::TransferFunction<double>>;
  const auto cube = Space::powerTransferFunction(3.0);
  const auto both = Semigroup::append(square, cube);
  // Composition applies the right operand first: 2 is cubed to 8 and then squared to 64.
  EXPECT_EQ(both.transfer(2.0), std::pow(std::pow(2.0, 3.0), 2.0));
  EXPECT_EQ(both.transferGamma, 6.0);
  // The inverse runs the other way round, the square root first: 64 goes to 8 and then to 2.
  EXPECT_EQ(both.transferInverse(64.0), std::pow(std::pow(64.0, 0.5), 1.0 / 3.0));

  const auto empty = Monoid::mconcat(platform::List<Space::TransferFunction<double>>());
  // The empty composition is the identity function with gamma 1.
  EXPECT_EQ(empty.transferGamma, 1.0);
  EXPECT_EQ(empty.transfer(0.7), 0.7);
  const auto three = Monoid::mconcat(platform::fromVector(std::vector{square, cube, square}));
  // The last list element is applied first. The nested calls repeat that order, because a single
  // combined power could round differently.
  EXPECT_EQ(three.transfer(1.5), square.transfer(cube.transfer(square.transfer(1.5))));
  // The list reads the same in both directions, so this checks that the inverses are chained but
  // can't show their order.
  EXPECT_EQ(three.transferInverse(5.0), square.transferInverse(cube.transferInverse(square.transferInverse(5.0))));
  // Gammas multiply: 2 × 3 × 2 = 12.
  EXPECT_EQ(three.transferGamma, 12.0);
  const auto chained = Semigroup::sconcat(platform::NonEmpty<Space::TransferFunction<double>>{square, platform::fromVector(std::vector{cube})});
  EXPECT_EQ(chained.transfer(1.5), both.transfer(1.5));

  // A long list applies in a loop.
  const std::vector<Space::TransferFunction<double>> many(200000, Space::linearTransferFunction<double>());
  // One nested call for each of the 200000 elements could exhaust the stack; the identity function
  // keeps the expected value exact.
  EXPECT_EQ(Monoid::mconcat(platform::fromVector(many)).transfer(0.25), 0.25);
}

TEST(RGBSpace, SRGBSpaceMatchesSRGB) {
  const auto space = Data::Tintspace::SRGB::sRGBSpace<double>();
  // The gamma is the nominal 1/2.2, although the sRGB curve itself is a linear piece joined to a
  // power.
  EXPECT_DOUBLE_EQ(space.transferFunction.transferGamma, 1 / 2.2);
  // The values fall on both the linear and the power piece of the curve, and 1.2 goes beyond the
  // unit range.
  for (const double r : {0.0, 0.02, 0.3, 0.5, 1.0}) {
    for (const double b : {0.0, 0.7, 1.2}) {
      // Exact equality means the general route through a space may not round differently from the
      // direct sRGB functions.
      EXPECT_EQ(Space::rgbUsingSpace(space, r, 0.25, b), Data::Tintspace::SRGB::sRGB(r, 0.25, b));
      const auto colour = rgb(r, 0.25, b);
      EXPECT_EQ(Space::toRGBUsingSpace(space, colour), Data::Tintspace::SRGB::toSRGB(colour));
    }
  }
  const auto linear = Space::linearRGBSpace<double>(sRGBGamut());
  // A linear space on the sRGB gamut has to be an exact identity, so no matrix rounding may reach
  // the channels.
  EXPECT_EQ(Space::rgbUsingSpace(linear, 0.2, 0.4, 0.6), rgb(0.2, 0.4, 0.6));
  EXPECT_EQ(Space::toRGBUsingSpace(linear, rgb(0.2, 0.4, 0.6)), (RGB<double>{0.2, 0.4, 0.6}));
}

TEST(RGBSpace, InGamut) {
  const RGBGamut& g = sRGBGamut();
  EXPECT_TRUE(Space::inGamut(g, Data::Tintspace::Internal::black<double>()));
  // Both bounds belong to the gamut: black is all 0 and white all 1.
  EXPECT_TRUE(Space::inGamut(g, rgb(1.0, 1.0, 1.0)));
  EXPECT_TRUE(Space::inGamut(g, rgb(q(1), q(0), q(1, 2))));
  // There is no tolerance at the edges: the smallest step below 0 or above 1 that is tried here
  // counts as outside.
  EXPECT_FALSE(Space::inGamut(g, rgb(-1e-300, 0.5, 0.5)));
  EXPECT_FALSE(Space::inGamut(g, rgb(0.5, std::nextafter(1.0, 2.0), 0.5)));
  // NaN fails every ordered comparison, so it can't count as inside.
  EXPECT_FALSE(Space::inGamut(g, rgb(0.5, 0.5, std::numeric_limits<double>::quiet_NaN())));
  // Another gamut: the sRGB red lies outside a narrower one.
  const RGBGamut narrow = Data::Tintspace::RGB::mkRGBGamut(
      {Chroma(q(3, 5), q(1, 3)), Chroma(q(3, 10), q(3, 5)), Chroma(q(3, 20), q(3, 50))}, g.whitePoint);
  // The red primary moves from (0.64, 0.33) to (0.6, 1/3), which leaves the full sRGB red outside
  // the triangle.
  EXPECT_FALSE(Space::inGamut(narrow, rgb(q(1), q(0), q(0))));
  const auto space = Space::mkRGBSpace(narrow, Space::linearTransferFunction<Rational>());
  const auto colour = rgb(q(1, 5), q(2, 5), q(3, 5));
  // The gamuts differ here, so the colour really passes through a matrix each way; over rationals
  // it must still return exactly.
  EXPECT_EQ(Space::rgbUsingSpace(space, Space::toRGBUsingSpace(space, colour).channelRed,
                                 Space::toRGBUsingSpace(space, colour).channelGreen,
                                 Space::toRGBUsingSpace(space, colour).channelBlue),
            colour);
}

}  // namespace tintspace_test::gamut_test
