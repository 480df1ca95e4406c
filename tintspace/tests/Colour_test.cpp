// Channels, colours, compositing, blending, conversions, quantisation, RGB triples and
// hue/saturation/lightness/value, at double, float and exact rationals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Data/Tintspace.hpp"
#include "Data/Tintspace/Chan.hpp"
#include "Data/Tintspace/Internal.hpp"
#include "Data/Tintspace/RGB.hpp"
#include "Data/Tintspace/SRGB/Linear.hpp"
#include "Support.hpp"
#include "platform/Error.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Numbers/Numeric.hpp"

namespace tintspace_test::colour_test {

namespace Chan = Data::Tintspace::Chan;
namespace Internal = Data::Tintspace::Internal;
namespace Tint = Data::Tintspace;
using Data::Tintspace::RGB::RGB;
using Data::Tintspace::SRGB::Linear::rgb;
using Data::Tintspace::SRGB::Linear::toRGB;
using Internal::Alpha;
using Internal::AlphaColour;
using Internal::Colour;
using Internal::Red;
using platform::Integer;
using platform::Rational;

// The channels are stored as given, that is already multiplied by alpha: red at half opacity is
// written rgba(0.5, 0, 0, 0.5).
template <class T>
AlphaColour<T> rgba(T r, T g, T b, T a) {
  return Internal::RGBA(rgb(r, g, b), Chan::Chan<Alpha, T>{a});
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// ---- Channels ---------------------------------------------------------------------------

static_assert(std::is_empty_v<Red> && std::is_empty_v<Alpha>);
// The channel names are empty tag types, so a tagged channel takes no more room than its bare
// number.
static_assert(sizeof(Chan::Chan<Red, double>) == sizeof(double));
// The tag also keeps channels apart at compile time: a red value can't silently be passed where an
// alpha is wanted.
static_assert(!std::is_convertible_v<Chan::Chan<Red, double>, Chan::Chan<Alpha, double>>);
// The next assertions pin how generic code takes a colour type apart: Arg recovers the number type
// and TagOf the type constructor.
static_assert(std::is_same_v<platform::Arg<Internal::Colour_, Colour<float>>, float>);
static_assert(std::is_same_v<platform::Arg<Internal::AlphaColour_, AlphaColour<Rational>>, Rational>);
static_assert(std::is_same_v<platform::TagOf<AlphaColour<double>>, Internal::AlphaColour_>);

// The formulas are checked over rationals, where equality is exact; doubles come in only where
// rounding shows the order of summation.
TEST(Chan, OperationsFollowTheirFormulas) {
  using C = Chan::Chan<Red, Rational>;
  EXPECT_EQ((Chan::empty<Red, Rational>()), C{q(0)});
  EXPECT_EQ((Chan::full<Red, Rational>()), C{q(1)});
  EXPECT_EQ(Chan::invert(Chan::full<Red, Rational>()), (Chan::empty<Red, Rational>()));
  EXPECT_EQ(Chan::scale(q(1, 3), C{q(3, 4)}), C{q(1, 4)});
  EXPECT_EQ(Chan::add(C{q(1, 3)}, C{q(1, 6)}), C{q(1, 2)});
  // top + ((1 − alpha) × bottom)
  EXPECT_EQ(Chan::over(C{q(1, 5)}, q(1, 4), C{q(2, 3)}), C{q(1, 5) + q(3, 4) * q(2, 3)});
  EXPECT_EQ(Chan::sum(std::vector<C>{}), C{q(0)});
  // Summed from the left: ((0 + 1) + 1e16) + −1e16 loses the 1.
  using D = Chan::Chan<Red, double>;
  // Doubles near 1e16 lie 2 apart, so 1 + 1e16 rounds back to 1e16. Summing from the right would
  // give 1 instead of 0.
  EXPECT_EQ(Chan::sum(std::vector<D>{{1.0}, {1e16}, {-1e16}}).value, 0.0);
  EXPECT_EQ(Chan::sum(platform::List<D>{{1.0}, {2.0}}).value, 3.0);
}

// ---- Colours and alpha colours ----------------------------------------------------------------

TEST(Colour, ConstantsAndOpacity) {
  EXPECT_EQ(Internal::black<double>(), rgb(0.0, 0.0, 0.0));
  EXPECT_EQ(Internal::transparent<Rational>(), rgba(q(0), q(0), q(0), q(0)));
  // Adding an opacity multiplies the channels by it, so full red at 0.5 is stored as 0.5 with
  // alpha 0.5.
  const AlphaColour<double> halfRed = Internal::withOpacity(rgb(1.0, 0.0, 0.0), 0.5);
  EXPECT_EQ(halfRed, rgba(0.5, 0.0, 0.0, 0.5));
  // The plain colour comes back by scaling with the reciprocal of alpha, 0.5 × (1 / 0.5) = 1.
  EXPECT_EQ(Internal::colourChannel(halfRed), rgb(1.0, 0.0, 0.0));
  EXPECT_EQ(Internal::alphaChannel(halfRed), 0.5);
  // At opacity 0 the colour is lost. The green channel may be −2 × 0 = −0.0, which still compares
  // equal to 0.
  EXPECT_EQ(Internal::withOpacity(rgb(0.3, -2.0, 7.0), 0.0), Internal::transparent<double>());
  EXPECT_EQ(Internal::opaque(rgb(q(1, 3), q(2), q(-1))), rgba(q(1, 3), q(2), q(-1), q(1)));
  // Dissolving scales the alpha as well as the colour channels, unlike darken.
  EXPECT_EQ(Internal::dissolve(0.5, Internal::opaque(rgb(1.0, 1.0, 1.0))), rgba(0.5, 0.5, 0.5, 0.5));
  // The sum isn't clamped, so the alpha may exceed 1.
  EXPECT_EQ(Internal::rgbaAdd(rgba(0.1, 0.2, 0.3, 0.6), rgba(0.1, 0.2, 0.3, 0.6)), rgba(0.2, 0.4, 0.6, 1.2));
  // Fully transparent values compare by their stored channels.
  EXPECT_NE(rgba(1.0, 0.0, 0.0, 0.0), Internal::transparent<double>());
}

TEST(Colour, ColourChannelOfAlphaZeroIsTheReciprocalOfZero) {
  // Only red is tested: 1 × ∞ is infinite, but the zero channels give 0 × ∞, which is NaN.
  EXPECT_TRUE(std::isinf(Internal::colourChannel(rgba(1.0, 0.0, 0.0, 0.0)).red.value));
  // Rationals have no infinity, so the same reciprocal throws.
  EXPECT_THROW(Internal::colourChannel(rgba(q(1), q(0), q(0), q(0))), platform::ArithException);
}

TEST(Colour, Compositing) {
  const AlphaColour<Rational> top = rgba(q(1, 5), q(1, 10), q(0), q(1, 4));
  const AlphaColour<Rational> bottom = rgba(q(1, 3), q(2, 3), q(1), q(1, 2));
  // Porter–Duff over on premultiplied channels, the alpha like a channel.
  EXPECT_EQ(Tint::over(top, bottom), rgba(q(9, 20), q(3, 5), q(3, 4), q(5, 8)));
  // Over a plain colour the result is a plain colour. The channels match the line above because
  // bottom.colour holds the stored, premultiplied values.
  EXPECT_EQ(Tint::over(top, bottom.colour), rgb(q(9, 20), q(3, 5), q(3, 4)));
  // atop keeps the bottom's alpha: ((a1 × r0) + ((1 − a0) × r1), …; a1).
  EXPECT_EQ(Internal::atop(top, bottom), rgba(q(7, 20), q(11, 20), q(3, 4), q(1, 2)));
  // Nothing can be painted atop a transparent bottom, since the result takes its alpha from there.
  EXPECT_EQ(Internal::atop(top, Internal::transparent<Rational>()).alpha.value, q(0));
  // darken scales the colour channels only.
  EXPECT_EQ(Tint::darken(q(1, 2), bottom), rgba(q(1, 6), q(1, 3), q(1, 2), q(1, 2)));
  EXPECT_EQ(Tint::darken(q(1, 2), bottom.colour), rgb(q(1, 6), q(1, 3), q(1, 2)));
  // Identities.
  const Colour<double> c = rgb(0.2, -0.5, 1.5);
  const AlphaColour<double> x = rgba(0.1, 0.2, 0.3, 0.4);
  // An opaque top multiplies the finite bottom by 1 − 1 = 0, so even channels far out of range
  // leave no trace, and those of the top pass without clamping.
  EXPECT_EQ(Tint::over(Internal::opaque(c), rgb(9.0, 8.0, -7.0)), c);
  // A transparent top computes 0 + 1 × bottom, which is exact at double.
  EXPECT_EQ(Tint::over(Internal::transparent<double>(), c), c);
  EXPECT_EQ(Tint::over(Internal::transparent<double>(), x), x);
}

TEST(Colour, BlendAndAffineCombinations) {
  const Colour<double> white = rgb(1.0, 1.0, 1.0);
  const Colour<double> black = Internal::black<double>();
  // The weight belongs to the first colour and the rest to the second: 0.25 × 1 + 0.75 × 0.
  EXPECT_EQ(Tint::blend(0.25, white, black), rgb(0.25, 0.25, 0.25));
  // At the weights 0 and 1 the ends must come back exactly, with no rounding left over from the
  // other colour.
  EXPECT_EQ(Tint::blend(0.0, white, rgb(0.3, 0.6, 0.9)), rgb(0.3, 0.6, 0.9));
  EXPECT_EQ(Tint::blend(1.0, rgb(0.3, 0.6, 0.9), white), rgb(0.3, 0.6, 0.9));
  // Alpha colours blend the alpha with the same weights; weights outside [0, 1] extrapolate.
  EXPECT_EQ(Tint::blend(q(2), rgba(q(1), q(0), q(0), q(1)), Internal::transparent<Rational>()),
            rgba(q(2), q(0), q(0), q(2)));
  // The alpha is 1/3 × 1 + 2/3 × 1/2 = 2/3, and blue is 1/3 × 0 + 2/3 × 1 = 2/3.
  EXPECT_EQ(Tint::blend(q(1, 3), rgba(q(1), q(1), q(0), q(1)), rgba(q(0), q(1), q(1), q(1, 2))),
            rgba(q(1, 3), q(1), q(2, 3), q(2, 3)));

  using Pairs = std::vector<std::pair<Rational, Colour<Rational>>>;
  const Colour<Rational> base = rgb(q(5), q(6), q(7));
  // With no pairs the base keeps the whole weight 1.
  EXPECT_EQ(Tint::affineCombo(Pairs{}, base), base);
  // These weights add up to 1, so the base gets weight 0 and none of its 5, 6, 7 shows.
  EXPECT_EQ(Tint::affineCombo(Pairs{{q(1, 2), rgb(q(1), q(0), q(0))}, {q(1, 2), rgb(q(0), q(1), q(0))}}, base),
            rgb(q(1, 2), q(1, 2), q(0)));

  // The weights summed from 0, left to right, before the base takes 1 − W and stands first.
  const std::vector<std::pair<double, Colour<double>>> pairs{
      {0.1, rgb(0.7, 0.0, 3.0)}, {0.2, rgb(0.3, 1.0, -1.0)}, {0.3, rgb(0.9, 0.5, 0.25)}};
  const Colour<double> z = rgb(0.11, 0.13, 0.17);
  // The grouping matters at double: (0.1 + 0.2) + 0.3 is 0.6000000000000001, while 0.1 + (0.2 +
  // 0.3) is 0.6.
  const double w = ((0.0 + 0.1) + 0.2) + 0.3;
  const auto channel = [&](double zc, double c1, double c2, double c3) {
    // The parentheses repeat the order of additions the result is held to; another order could
    // differ in the last bit and fail the exact comparison.
    return ((((1.0 - w) * zc) + (0.1 * c1)) + (0.2 * c2)) + (0.3 * c3);
  };
  EXPECT_EQ(Tint::affineCombo(pairs, z),
            rgb(channel(0.11, 0.7, 0.3, 0.9), channel(0.13, 0.0, 1.0, 0.5), channel(0.17, 3.0, -1.0, 0.25)));
}

TEST(Colour, SemigroupAndMonoid) {
  using platform::List;
  using platform::Monoid;
  using platform::NonEmpty;
  using platform::Semigroup;
  // Colours add; sconcat nests to the right, mconcat sums each channel from the left.
  const Colour<double> one = rgb(1.0, 0.0, 0.0);
  // The size is chosen so that adding 1 is lost to rounding, which lets the next checks see how a
  // fold is nested.
  const Colour<double> big = rgb(1e16, 0.0, 0.0);
  const Colour<double> minusBig = rgb(-1e16, 0.0, 0.0);
  EXPECT_EQ(Semigroup<Colour<double>>::append(one, big), rgb(1.0 + 1e16, 0.0, 0.0));
  // Nested to the right, 1e16 and −1e16 cancel first and the 1 survives.
  EXPECT_EQ(platform::sconcat(NonEmpty<Colour<double>>{one, {big, minusBig}}).red.value, 1.0);
  // From the left the 1 is absorbed before the large values cancel, leaving 0.
  EXPECT_EQ(platform::mconcat(List<Colour<double>>{one, big, minusBig}).red.value, 0.0);
  // A single element is returned as it is.
  EXPECT_EQ(platform::sconcat(NonEmpty<Colour<double>>{one, {}}), one);
  EXPECT_EQ(platform::mconcat(List<Colour<Rational>>{}), Internal::black<Rational>());
  EXPECT_EQ(platform::mempty<Colour<Rational>>(), Internal::black<Rational>());
  // Repeating a sum three times multiplies each channel by 3, so 1/3 becomes 1 and −2 becomes −6.
  EXPECT_EQ(platform::stimes(3, rgb(q(1, 3), q(1), q(-2))), rgb(q(1), q(3), q(-6)));

  // Alpha colours composite, the left on top; mconcat also composites the last over transparent.
  const AlphaColour<double> x = rgba(0.25, 0.0, 0.0, 0.5);
  const AlphaColour<double> y = rgba(0.0, 0.0, 0.0, inf);  // y over transparent has NaN channels
  EXPECT_EQ(platform::sconcat(NonEmpty<AlphaColour<double>>{x, {}}), x);
  // Without a closing transparent layer the red stays finite, 0.25 + 0.5 × 0 = 0.25.
  const AlphaColour<double> xy = platform::sconcat(NonEmpty<AlphaColour<double>>{x, {y}});
  EXPECT_EQ(xy.colour, Tint::over(x, y).colour);
  // Here y is first laid over transparent, (1 − ∞) × 0 = NaN, and x on top can't remove it. The
  // NaN is the evidence of that extra step.
  EXPECT_TRUE(std::isnan(platform::mconcat(List<AlphaColour<double>>{x, y}).colour.red.value));
  const AlphaColour<Rational> a = rgba(q(1, 4), q(0), q(1, 8), q(1, 2));
  const AlphaColour<Rational> b = rgba(q(1, 3), q(1, 3), q(0), q(1, 3));
  const AlphaColour<Rational> c = rgba(q(0), q(1, 5), q(1, 5), q(2, 5));
  EXPECT_EQ(platform::sconcat(NonEmpty<AlphaColour<Rational>>{a, {b, c}}), Tint::over(a, Tint::over(b, c)));
  // The identity for compositing is transparent, whereas for plain colours, which add, it is
  // black.
  EXPECT_EQ(platform::mconcat(List<AlphaColour<Rational>>{}), Internal::transparent<Rational>());
  EXPECT_EQ(Monoid<AlphaColour<Rational>>::mappend(a, b), Tint::over(a, b));
}

// ---- Conversions and quantisation ------------------------------------------------------------

TEST(Colour, ConversionsGoThroughExactRationals) {
  const Colour<Rational> exact = Tint::colourConvert<Rational>(rgb(0.5, 0.1, -2.0));
  EXPECT_EQ(exact.red.value, q(1, 2));
  // The double nearest to 0.1 is exactly 3602879701896397 / 2^55, so the conversion must give this
  // fraction and not 1/10.
  EXPECT_EQ(exact.green.value, platform::ratio(Integer(3602879701896397L), Integer(36028797018963968L)));
  EXPECT_EQ(exact.blue.value, q(-2));
  // The exact third is rounded to the nearest double, which is also what 1.0 / 3.0 yields.
  EXPECT_EQ(Tint::colourConvert<double>(rgb(q(1, 3), q(0), q(1))), rgb(1.0 / 3.0, 0.0, 1.0));
  // Going to a narrower type rounds, and values beyond its range become infinity or 0 without an
  // error.
  EXPECT_EQ(Tint::colourConvert<float>(rgb(0.1, 1e300, 1e-300)), rgb(0.1f, std::numeric_limits<float>::infinity(), 0.0f));
  // Just above the largest float: rounds down to it below the half-way point, to infinity above.
  const double floatMax = std::numeric_limits<float>::max();
  // The largest float is 2^128 − 2^104 and the step there is 2^104, so half a step is 2^103.
  const double halfUlp = std::ldexp(1.0, 103);
  // A quarter step above the maximum rounds back to it. Exactly half a step is a tie, which goes
  // to the even neighbour and so to infinity; a full step below the negative maximum overflows as
  // well.
  EXPECT_EQ(Tint::colourConvert<float>(rgb(floatMax + halfUlp / 2, floatMax + halfUlp, -(floatMax + 2 * halfUlp))),
            rgb(std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                -std::numeric_limits<float>::infinity()));
  // The stored channels are converted as they stand, with no division by alpha on the way.
  EXPECT_EQ(Tint::alphaColourConvert<Rational>(rgba(0.25, 0.5, 0.0, 0.5)), rgba(q(1, 4), q(1, 2), q(0), q(1, 2)));
  // Between floating types NaN and infinities carry over; −0.0 becomes +0.0 like the rational 0.
  const Colour<float> odd = Tint::colourConvert<float>(rgb(nan, -inf, -0.0));
  EXPECT_TRUE(std::isnan(odd.red.value));
  EXPECT_EQ(odd.green.value, -std::numeric_limits<float>::infinity());
  // −0.0 == 0.0 holds, so only the sign bit can tell the two zeros apart.
  EXPECT_FALSE(std::signbit(odd.blue.value));
  EXPECT_TRUE(std::isinf(Tint::alphaColourConvert<double>(rgba(0.0f, 0.0f, 0.0f, std::numeric_limits<float>::infinity())).alpha.value));
  // Converting changes the number type and keeps the channel's tag.
  EXPECT_EQ((Chan::convert<Rational>(Chan::Chan<Red, float>{0.75f})), (Chan::Chan<Red, Rational>{q(3, 4)}));
}

TEST(Colour, QuantizeClampsAndRoundsHalfToEven) {
  // Halves go to the even neighbour: 1.5 and 2.5 both give 2, and 253.5 and 254.5 both give 254.
  // Values outside the range, infinities included, stop at its ends, and NaN gives 0.
  const std::pair<double, std::uint8_t> cases[] = {{-0.3, 0},     {0.0, 0},      {0.5, 0},   {1.5, 2},   {2.5, 2},
                                                    {253.5, 254}, {254.5, 254},  {254.6, 255}, {255.0, 255}, {300.0, 255},
                                                    {inf, 255},   {-inf, 0},     {nan, 0}};
  for (const auto& [x, expected] : cases) EXPECT_EQ(Internal::quantize<std::uint8_t>(x), expected) << x;
  EXPECT_EQ(Internal::quantize<std::uint8_t>(0.5f), 0);
  // The bounds come from the target type, so a signed byte stops at −128.
  EXPECT_EQ(Internal::quantize<std::int8_t>(-200.0), -128);
  EXPECT_EQ(Internal::quantize<std::int8_t>(-2.5), -2);
  // Rationals round the same way as doubles: 7/2 goes up to 4 and 5/2 down to 2.
  EXPECT_EQ(Internal::quantize<std::uint8_t>(q(7, 2)), 4);
  EXPECT_EQ(Internal::quantize<std::uint8_t>(q(5, 2)), 2);
  EXPECT_EQ(Internal::quantize<std::uint16_t>(q(1000000)), 65535);
  // The limit has to be applied before the cast, because casting a double that doesn't fit the
  // integer type is undefined in C++.
  EXPECT_EQ(Internal::quantize<std::int64_t>(1e300), std::numeric_limits<std::int64_t>::max());
}

// ---- RGB triples --------------------------------------------------------------------------------

TEST(RGB, EqualityFunctorAndApplicative) {
  using Data::Tintspace::RGB::RGB_;
  EXPECT_EQ((RGB<int>{1, 2, 3}), (RGB<int>{1, 2, 3}));
  EXPECT_NE((RGB<int>{1, 2, 3}), (RGB<int>{1, 2, 4}));
  // Triples compare channel by channel, so one NaN makes a triple unequal even to an identical
  // one.
  EXPECT_NE((RGB<double>{nan, 0.0, 0.0}), (RGB<double>{nan, 0.0, 0.0}));
  EXPECT_EQ(platform::fmap([](int x) { return x * 10; }, RGB<int>{1, 2, 3}), (RGB<int>{10, 20, 30}));
  EXPECT_EQ(platform::replace(std::string("x"), RGB<int>{1, 2, 3}), (RGB<std::string>{"x", "x", "x"}));
  using A = platform::Applicative<RGB_>;
  EXPECT_EQ(A::pure(7), (RGB<int>{7, 7, 7}));
  const auto plus = [](int k) { return [k](int x) { return x + k; }; };
  using F = decltype(plus(0));
  // Functions and values are paired by channel, giving 10 + 1, 20 + 2 and 30 + 3, and not every
  // function with every value.
  EXPECT_EQ(A::ap(RGB<F>{plus(1), plus(2), plus(3)}, RGB<int>{10, 20, 30}), (RGB<int>{11, 22, 33}));
  EXPECT_EQ(A::liftA2([](int a, int b) { return a - b; }, RGB<int>{5, 5, 5}, RGB<int>{1, 2, 3}), (RGB<int>{4, 3, 2}));
  // Sequencing keeps the second triple with then and the first with before; the two may have
  // different element types.
  EXPECT_EQ(A::then(RGB<int>{1, 2, 3}, RGB<char>{'a', 'b', 'c'}), (RGB<char>{'a', 'b', 'c'}));
  EXPECT_EQ(A::before(RGB<int>{1, 2, 3}, RGB<char>{'a', 'b', 'c'}), (RGB<int>{1, 2, 3}));
  // fmap calls f on red, then green, then blue.
  std::string order;
  // The comma expression records the channel and returns 0. The mapped triple is dropped, since
  // only the order of calls matters here.
  platform::fmap([&](char c) { return order += c, 0; }, RGB<char>{'r', 'g', 'b'});
  EXPECT_EQ(order, "rgb");
}

TEST(RGB, CurryAndUncurry) {
  using Data::Tintspace::RGB::curryRGB;
  using Data::Tintspace::RGB::uncurryRGB;
  // The triple arrives unevaluated, and the channels are computed when it is forced.
  const auto sum = [](const platform::Lazy<RGB<int>>& t) {
    return t.force().channelRed + t.force().channelGreen + t.force().channelBlue;
  };
  EXPECT_EQ(curryRGB(sum, 1, 2, 3), 6);
  // A function that ignores its triple never computes the channels.
  const auto failing = platform::Lazy<int>::defer([]() -> int { throw std::logic_error("demanded"); });
  EXPECT_EQ(curryRGB([](const platform::Lazy<RGB<int>>&) { return 42; }, failing, 2, failing), 42);
  // Adding the channels demands red, so the stored exception comes out of the call.
  EXPECT_THROW(curryRGB(sum, failing, 2, 3), std::logic_error);
  EXPECT_EQ(uncurryRGB([](int r, int g, int b) { return r * 100 + g * 10 + b; }, RGB<int>{1, 2, 3}), 123);
}

TEST(RGB, LinearChannelsPassUnchanged) {
  // Linear channels are stored as given: negative values and values above 1 are neither clamped
  // nor curved.
  EXPECT_EQ(toRGB(rgb(q(-1, 2), q(3), q(0))), (RGB<Rational>{q(-1, 2), q(3), q(0)}));
  const Colour<double> c = rgb(2.0, -0.5, 0.25);
  EXPECT_EQ(c.red.value, 2.0);
  EXPECT_EQ(c.green.value, -0.5);
  EXPECT_EQ(c.blue.value, 0.25);
}

struct HslsvCase {
  RGB<Rational> triple;
  std::array<Rational, 5> expected;  // hue, HSL saturation, lightness, HSV saturation, value
};

TEST(RGB, HslsvOverRationals) {
  // For (1/5, 3/5, 2/5) the maximum is green and the spread 2/5, so the hue is 120 + 60 × (1/5) /
  // (2/5) = 150. HSL saturation is (2/5) / (4/5) = 1/2, and HSV saturation (2/5) / (3/5) = 2/3.
  const HslsvCase cases[] = {
      {{q(1), q(0), q(0)}, {q(0), q(1), q(1, 2), q(1), q(1)}},
      {{q(0), q(1), q(0)}, {q(120), q(1), q(1, 2), q(1), q(1)}},
      {{q(0), q(0), q(1)}, {q(240), q(1), q(1, 2), q(1), q(1)}},
      {{q(1), q(1), q(0)}, {q(60), q(1), q(1, 2), q(1), q(1)}},
      {{q(0), q(1), q(1)}, {q(180), q(1), q(1, 2), q(1), q(1)}},
      {{q(1), q(0), q(1)}, {q(300), q(1), q(1, 2), q(1), q(1)}},
      {{q(1, 2), q(1, 2), q(1, 2)}, {q(0), q(0), q(1, 2), q(0), q(1, 2)}},
      {{q(0), q(0), q(0)}, {q(0), q(0), q(0), q(0), q(0)}},
      {{q(1), q(1, 2), q(1, 2)}, {q(0), q(1), q(3, 4), q(1, 2), q(1)}},
      {{q(1, 5), q(3, 5), q(2, 5)}, {q(150), q(1, 2), q(2, 5), q(2, 3), q(3, 5)}},
      {{q(1, 2), q(1, 4), q(0)}, {q(30), q(1), q(1, 4), q(1), q(1, 2)}},
  };
  for (const HslsvCase& k : cases) {
    // The five components are deferred values and must be forced before they can be compared.
    const auto [h, s, l, s0, v] = Data::Tintspace::RGB::hslsv(k.triple);
    EXPECT_EQ((std::array<Rational, 5>{h.force(), s.force(), l.force(), s0.force(), v.force()}), k.expected)
        << platform::show(k.triple);
    EXPECT_EQ(Data::Tintspace::RGB::hue(k.triple), k.expected[0]);
  }
}

TEST(RGB, HslsvDefersEachComponent) {
  // Maximum 0: only the HSV saturation divides by zero.
  {
    // The maximum is 0 and the minimum −1. Lightness −1/2 selects the low formula, 1 / (0 − 1) =
    // −1, while the HSV saturation is 1 / 0.
    const auto [h, s, l, s0, v] = Data::Tintspace::RGB::hslsv(RGB<Rational>{q(0), q(-1), q(-1)});
    EXPECT_EQ(h.force(), q(0));
    EXPECT_EQ(s.force(), q(-1));
    EXPECT_EQ(l.force(), q(-1, 2));
    EXPECT_EQ(v.force(), q(0));
    EXPECT_THROW(s0.force(), platform::ArithException);
  }
  // mx + mn = 0: only the HSL saturation divides by zero.
  {
    // Red is largest, so the hue is 60 × (−1 − 0) / 2 = −30, wrapped to 330. The HSV saturation is
    // 2 / 1 = 2, above 1 because of the negative channel.
    const auto [h, s, l, s0, v] = Data::Tintspace::RGB::hslsv(RGB<Rational>{q(1), q(-1), q(0)});
    EXPECT_EQ(h.force(), q(330));
    EXPECT_THROW(s.force(), platform::ArithException);
    EXPECT_EQ(l.force(), q(0));
    EXPECT_EQ(s0.force(), q(2));
    EXPECT_EQ(v.force(), q(1));
  }
  // At double the division gives an infinity in that component alone.
  const auto [h, s, l, s0, v] = Data::Tintspace::RGB::hslsv(RGB<double>{0.0, -1.0, -1.0});
  // The spread 1 divided by the maximum 0 is infinite at double; no exception is raised.
  EXPECT_TRUE(std::isinf(s0.force()));
  EXPECT_EQ(s.force(), -1.0);
  // A tiny negative h₀ wraps to exactly 360 in double precision.
  EXPECT_EQ(Data::Tintspace::RGB::hue(RGB<double>{1.0, 0.0, 1e-16}), 360.0);
  EXPECT_EQ(Data::Tintspace::RGB::hue(RGB<float>{0.0f, 1.0f, 0.0f}), 120.0f);
}

TEST(RGB, Mod1) {
  using Data::Tintspace::RGB::mod1;
  // The result is the distance up from the next lower integer, so −2.75 gives −2.75 + 3 = 0.25.
  // For −1e-20 the sum rounds to 1, so at double the upper end can be reached.
  const std::pair<double, double> cases[] = {{1.25, 0.25}, {-0.25, 0.75}, {-2.75, 0.25}, {3.0, 0.0},
                                             {-1.0, 0.0},  {0.5, 0.5},    {-1e-20, 1.0}, {1e300, 0.0}};
  for (const auto& [x, expected] : cases) EXPECT_EQ(mod1(x), expected) << x;
  // Over rationals nothing rounds and the result stays below 1: −11/4 + 3 = 1/4.
  EXPECT_EQ(mod1(q(-11, 4)), q(1, 4));
  EXPECT_EQ(mod1(q(7, 3)), q(1, 3));
  EXPECT_EQ(mod1(q(-3)), q(0));
}

}  // namespace tintspace_test::colour_test
