// sRGB transfer functions, byte and hexadecimal forms, the named colours and their lookup.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>

#include "Data/Tintspace/Names.hpp"
#include "Data/Tintspace/SRGB.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/MonadFail.hpp"

namespace tintspace_test::srgb_test {

namespace Names = Data::Tintspace::Names;
namespace SRGB = Data::Tintspace::SRGB;
using Data::Tintspace::Internal::Colour;
using Data::Tintspace::RGB::RGB;
using Data::Tintspace::SRGB::Linear::rgb;

// Wraps the triple in a call because commas inside bare braces would split the arguments of
// EXPECT_EQ. The eight-bit parameters also fix the channel type, so the comparison is with what
// toSRGB24 returns.
RGB<std::uint8_t> bytes(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b}; }

// ---- Transfer functions ---------------------------------------------------------------------

TEST(SRGB, TransferFunctionBranches) {
  // At 1.0 the power term is exactly 1, leaving (1 + 0.055) - 0.055. Exact equality demands that
  // this rounds back to 1, so that white gains no error.
  EXPECT_EQ(SRGB::transferFunction(1.0), 1.0);
  // Decoding divides 1.055 by itself before raising to the power, so 1.0 is expected back with no
  // tolerance.
  EXPECT_EQ(SRGB::invTransferFunction(1.0), 1.0);
  // Float is checked on its own because 11/200 rounds differently there, and the cancellation seen
  // at double need not carry over.
  EXPECT_EQ(SRGB::transferFunction(1.0f), 1.0f);
  // Exactly at the threshold: the linear branch, 12.92 × x with the constants correctly rounded.
  const double threshold = 7827.0 / 2500000.0;
  // The expected value repeats the same double operations, so equality holds to the last bit.
  // Writing 12.92 as 323/25 and the threshold as 7827/2500000 (0.0031308) keeps the fractions
  // visible.
  EXPECT_EQ(SRGB::transferFunction(threshold), (323.0 / 25.0) * threshold);
  // An independent decimal check: 12.92 × 0.0031308 = 0.040449936. The line above would still pass
  // if both sides shared a wrong constant.
  EXPECT_NEAR(SRGB::transferFunction(threshold), 0.040449936, 1e-15);
  // The next larger value takes the power branch.
  const double above = std::nextafter(threshold, 1.0);
  // The order of operations matters here. The exponent is 1 / 2.4 rather than 5 / 12, and the
  // offset is subtracted last; an algebraically equal rearrangement could differ in the final bit
  // and fail.
  EXPECT_EQ(SRGB::transferFunction(above), ((1.0 + 11.0 / 200.0) * std::pow(above, 1.0 / (12.0 / 5.0))) - 11.0 / 200.0);
  // Decoding has its own threshold, 0.04045, slightly above the 0.040449936 that encoding yields
  // at its threshold. The two branches therefore do not meet at exactly matching points, and
  // neither constant may be derived from the other.
  const double decodingThreshold = 809.0 / 20000.0;
  // The threshold itself still belongs to the linear branch. The expected value divides by 12.92;
  // multiplying by a rounded reciprocal could change the last bit.
  EXPECT_EQ(SRGB::invTransferFunction(decodingThreshold), decodingThreshold / (323.0 / 25.0));
  // Well inside the power branch: (0.555 / 1.055) to the power 2.4 is about 0.214, so encoded
  // mid-grey holds little more than a fifth of full linear light.
  EXPECT_EQ(SRGB::invTransferFunction(0.5), std::pow((0.5 + 11.0 / 200.0) / (1.0 + 11.0 / 200.0), 12.0 / 5.0));
  // Out-of-range values take the formulas unchanged.
  EXPECT_EQ(SRGB::transferFunction(-0.5), (323.0 / 25.0) * -0.5);
  // Only the direction is pinned. The formula gives about 2.54 for 1.5, so a version that clamped
  // its input to 1 would fail here.
  EXPECT_GT(SRGB::invTransferFunction(1.5), 1.0);
}

// Runs the real-valued, bounded-integer and byte entry points on channels at the ends of their
// ranges, where exact results can be demanded.
TEST(SRGB, ChannelForms) {
  const Colour<double> c = SRGB::sRGB(0.5, 0.0, 1.0);
  // Each channel is decoded separately. 0 and 1 are fixed points of the curve, so only the 0.5 has
  // to be computed for the expected colour.
  EXPECT_EQ(c, rgb(SRGB::invTransferFunction(0.5), 0.0, 1.0));
  const RGB<double> back = SRGB::toSRGB(c);
  // Red passes through two rounded powers and so gets a tolerance; the other channels sit on the
  // fixed points 0 and 1 and must return exactly.
  EXPECT_NEAR(back.channelRed, 0.5, 1e-15);
  EXPECT_EQ(back.channelGreen, 0.0);
  EXPECT_EQ(back.channelBlue, 1.0);
  // The explicit integer types select the channel type, whose maximum is the scale: 65535 / 65535
  // becomes 1.0. The extra parentheses stop the macro from splitting the template call at its
  // commas.
  EXPECT_EQ((SRGB::sRGBBounded<double>(std::uint16_t{65535}, std::uint16_t{0}, std::uint16_t{65535})), rgb(1.0, 0.0, 1.0));
  // For a signed type the scale is the positive maximum, so 127 becomes 1.0. Only red is compared,
  // which leaves the result for -128 unpinned.
  EXPECT_EQ(SRGB::sRGBBounded<double>(std::int8_t{127}, std::int8_t{-128}, std::int8_t{0}).red.value, 1.0);
  // Here the template argument names the output integer type. Linear 2.0 encodes to about 1.35,
  // above the top of the range, and must saturate at 65535 rather than wrap.
  EXPECT_EQ(SRGB::toSRGBBounded<std::uint16_t>(rgb(1.0, 0.0, 2.0)), (RGB<std::uint16_t>{65535, 0, 65535}));
  EXPECT_EQ(SRGB::sRGB24<float>(255, 0, 255), rgb(1.0f, 0.0f, 1.0f));
}

// Decodes each byte value and encodes it again, which works only if the decoding error stays below
// half a byte step across the whole range.
TEST(SRGB, BytesRoundTripAtDouble) {
  // The counter is wider than a byte on purpose: a uint8_t would wrap from 255 to 0 and the loop
  // would never end.
  for (unsigned b = 0; b < 256; ++b) {
    const auto v = static_cast<std::uint8_t>(b);
    // Equal channels put the same byte through all three positions at once. The failure message
    // streams b, not v, because a uint8_t would print as a character.
    EXPECT_EQ(SRGB::toSRGB24(SRGB::sRGB24<double>(v, v, v)), bytes(v, v, v)) << b;
    // The table and the direct computation agree.
    EXPECT_EQ(SRGB::sRGB24<double>(v, 0, 0), SRGB::sRGBBounded<double>(v, std::uint8_t{0}, std::uint8_t{0})) << b;
    // The float comparison is exact too, so float table entries must equal what the direct float
    // computation produces, not merely come close to it.
    EXPECT_EQ(SRGB::sRGB24<float>(v, 0, 0), SRGB::sRGBBounded<float>(v, std::uint8_t{0}, std::uint8_t{0})) << b;
  }
  // Pins rounding to nearest: linear 0.5 encodes to about 0.7354, and 0.7354 × 255 is about 187.5,
  // just over the half. Truncation would give 187.
  EXPECT_EQ(SRGB::toSRGB24(rgb(0.5, 0.5, 0.5)), bytes(188, 188, 188));
  // Values outside the range saturate at both ends. 1e300 encodes to about 1e125, far beyond any
  // integer type, so the limit has to be applied before the conversion to an integer, which would
  // otherwise be undefined.
  EXPECT_EQ(SRGB::toSRGB24(rgb(1.5, -0.2, 1e300)), bytes(255, 0, 255));
}

// ---- Hexadecimal text -------------------------------------------------------------------------

TEST(SRGB, HexShowAndReads) {
  // The form is a hash and six lower-case digits, with each channel padded to two: 5 becomes 05,
  // not 5.
  EXPECT_EQ(SRGB::sRGB24show(SRGB::sRGB24<double>(5, 255, 0)), "#05ff00");
  std::string out = "colour: ";
  // The text is appended to the caller's string, so whatever out already holds must survive. 171,
  // 205 and 239 are ab, cd and ef.
  SRGB::sRGB24shows(SRGB::sRGB24<double>(171, 205, 239), out);
  EXPECT_EQ(out, "colour: #abcdef");

  // 128 is hexadecimal 80, so this is the colour that the accepted spellings below must produce.
  const Colour<double> orange = SRGB::sRGB24<double>(255, 128, 0);
  // The first two texts show that the hash is optional and upper-case digits are accepted. The
  // third is a rejected case kept in the same list.
  for (const char* text : {"#FF8000xyz", "FF8000xyz", "#fF80 00"}) {
    const auto read = SRGB::sRGB24reads<double>(text);
    // The text is turned into a std::string because comparing two char pointers would compare
    // addresses. This input fails since a space falls among the six characters after the hash.
    if (std::string(text) == "#fF80 00") {
      EXPECT_FALSE(read) << text;
      continue;
    }
    ASSERT_TRUE(read) << text;
    // A successful read yields the colour together with the unread remainder, and trailing text is
    // handed back instead of causing a failure.
    EXPECT_EQ(read->first, orange);
    EXPECT_EQ(read->second, "xyz");
  }
  // Exactly six digits are taken even when more hexadecimal digits follow, so the last two stay in
  // the remainder.
  EXPECT_EQ(SRGB::sRGB24reads<double>("#ff8000ab")->second, "ab");
  // Covers missing digits, a doubled hash, leading and inner spaces, a 0x prefix and a bad final
  // digit. Unlike many number readers, this one does not skip leading white space.
  for (const char* text : {"", "#", "#ff80", "##ff8000", " #ff8000", "#f f8000", "0xff8000", "#ff800g"}) {
    // The quotes in the message make an empty text or a leading space visible when a case fails.
    EXPECT_FALSE(SRGB::sRGB24reads<double>(text)) << '"' << text << '"';
  }
}

// The strict form needs the whole text to be consumed and reports failure by throwing, whereas
// sRGB24reads returns an empty result.
TEST(SRGB, StrictReadRaisesWithItsCallSite) {
  EXPECT_EQ(SRGB::sRGB24read<double>("#FF8000"), SRGB::sRGB24<double>(255, 128, 0));
  EXPECT_EQ(SRGB::sRGB24read<double>("ff8000"), SRGB::sRGB24<double>(255, 128, 0));
  // The first two texts begin with a valid colour and fail only because something is left over,
  // even a single space; the last two never parse at all.
  for (const char* text : {"#ff8000ab", "#ff8000 ", "", "#ff80"}) {
    try {
      SRGB::sRGB24read<double>(text);
      // Reached only when nothing was thrown. It records the failure without leaving the test, so
      // the remaining texts are still tried.
      ADD_FAILURE() << text;
    } catch (const platform::ErrorCall& e) {
      // The message is the same for all four inputs and does not quote the text that failed.
      EXPECT_STREQ(e.what(), "Data.Tintspace.SRGB.sRGB24read: no parse");
      // A fatal check, because the next line indexes the first entry and would read out of bounds
      // on an empty stack.
      ASSERT_EQ(e.callStack().size(), 1u);
      // The entry is compared as a whole, so a change to any field of the reported call site
      // breaks this test.
      EXPECT_EQ(e.callStack()[0], (platform::CallSite{"error", "tintspace", "Data.Tintspace.SRGB", "./Data/Tintspace/SRGB",
                                                      128, 3, 128, 8}));
    }
  }
}

// ---- Named colours ---------------------------------------------------------------------------

struct NamedCase {
  // Serves both as the key passed to readColourName and as the label in failure messages.
  const char* name;
  // The expected encoded channels, written out by hand so that the library's colours are checked
  // against data that does not come from them.
  std::uint8_t red, green, blue;
  // A row cannot hold a function template, so it stores a pointer to one instantiation. The colour
  // is made only when the loop calls it.
  Colour<double> (*atDouble)();
  // The float instantiation has its own pointer because its channels are checked against float
  // decoding, not against narrowed doubles.
  Colour<float> (*atFloat)();
};

// Each row must repeat one name three times: as text, as the double function and as the float
// function. A mismatch compiles and shows up only in the loop below. Names that share a colour,
// such as aqua and cyan, keep separate rows.
const NamedCase namedColours[] = {
    {"aliceblue", 240, 248, 255, &Names::aliceblue<double>, &Names::aliceblue<float>},
    {"antiquewhite", 250, 235, 215, &Names::antiquewhite<double>, &Names::antiquewhite<float>},
    {"aqua", 0, 255, 255, &Names::aqua<double>, &Names::aqua<float>},
    {"aquamarine", 127, 255, 212, &Names::aquamarine<double>, &Names::aquamarine<float>},
    {"azure", 240, 255, 255, &Names::azure<double>, &Names::azure<float>},
    {"beige", 245, 245, 220, &Names::beige<double>, &Names::beige<float>},
    {"bisque", 255, 228, 196, &Names::bisque<double>, &Names::bisque<float>},
    {"black", 0, 0, 0, &Names::black<double>, &Names::black<float>},
    {"blanchedalmond", 255, 235, 205, &Names::blanchedalmond<double>, &Names::blanchedalmond<float>},
    {"blue", 0, 0, 255, &Names::blue<double>, &Names::blue<float>},
    {"blueviolet", 138, 43, 226, &Names::blueviolet<double>, &Names::blueviolet<float>},
    {"brown", 165, 42, 42, &Names::brown<double>, &Names::brown<float>},
    {"burlywood", 222, 184, 135, &Names::burlywood<double>, &Names::burlywood<float>},
    {"cadetblue", 95, 158, 160, &Names::cadetblue<double>, &Names::cadetblue<float>},
    {"chartreuse", 127, 255, 0, &Names::chartreuse<double>, &Names::chartreuse<float>},
    {"chocolate", 210, 105, 30, &Names::chocolate<double>, &Names::chocolate<float>},
    {"coral", 255, 127, 80, &Names::coral<double>, &Names::coral<float>},
    {"cornflowerblue", 100, 149, 237, &Names::cornflowerblue<double>, &Names::cornflowerblue<float>},
    {"cornsilk", 255, 248, 220, &Names::cornsilk<double>, &Names::cornsilk<float>},
    {"crimson", 220, 20, 60, &Names::crimson<double>, &Names::crimson<float>},
    {"cyan", 0, 255, 255, &Names::cyan<double>, &Names::cyan<float>},
    {"darkblue", 0, 0, 139, &Names::darkblue<double>, &Names::darkblue<float>},
    {"darkcyan", 0, 139, 139, &Names::darkcyan<double>, &Names::darkcyan<float>},
    {"darkgoldenrod", 184, 134, 11, &Names::darkgoldenrod<double>, &Names::darkgoldenrod<float>},
    {"darkgray", 169, 169, 169, &Names::darkgray<double>, &Names::darkgray<float>},
    {"darkgreen", 0, 100, 0, &Names::darkgreen<double>, &Names::darkgreen<float>},
    {"darkgrey", 169, 169, 169, &Names::darkgrey<double>, &Names::darkgrey<float>},
    {"darkkhaki", 189, 183, 107, &Names::darkkhaki<double>, &Names::darkkhaki<float>},
    {"darkmagenta", 139, 0, 139, &Names::darkmagenta<double>, &Names::darkmagenta<float>},
    {"darkolivegreen", 85, 107, 47, &Names::darkolivegreen<double>, &Names::darkolivegreen<float>},
    {"darkorange", 255, 140, 0, &Names::darkorange<double>, &Names::darkorange<float>},
    {"darkorchid", 153, 50, 204, &Names::darkorchid<double>, &Names::darkorchid<float>},
    {"darkred", 139, 0, 0, &Names::darkred<double>, &Names::darkred<float>},
    {"darksalmon", 233, 150, 122, &Names::darksalmon<double>, &Names::darksalmon<float>},
    {"darkseagreen", 143, 188, 143, &Names::darkseagreen<double>, &Names::darkseagreen<float>},
    {"darkslateblue", 72, 61, 139, &Names::darkslateblue<double>, &Names::darkslateblue<float>},
    {"darkslategray", 47, 79, 79, &Names::darkslategray<double>, &Names::darkslategray<float>},
    {"darkslategrey", 47, 79, 79, &Names::darkslategrey<double>, &Names::darkslategrey<float>},
    {"darkturquoise", 0, 206, 209, &Names::darkturquoise<double>, &Names::darkturquoise<float>},
    {"darkviolet", 148, 0, 211, &Names::darkviolet<double>, &Names::darkviolet<float>},
    {"deeppink", 255, 20, 147, &Names::deeppink<double>, &Names::deeppink<float>},
    {"deepskyblue", 0, 191, 255, &Names::deepskyblue<double>, &Names::deepskyblue<float>},
    {"dimgray", 105, 105, 105, &Names::dimgray<double>, &Names::dimgray<float>},
    {"dimgrey", 105, 105, 105, &Names::dimgrey<double>, &Names::dimgrey<float>},
    {"dodgerblue", 30, 144, 255, &Names::dodgerblue<double>, &Names::dodgerblue<float>},
    {"firebrick", 178, 34, 34, &Names::firebrick<double>, &Names::firebrick<float>},
    {"floralwhite", 255, 250, 240, &Names::floralwhite<double>, &Names::floralwhite<float>},
    {"forestgreen", 34, 139, 34, &Names::forestgreen<double>, &Names::forestgreen<float>},
    {"fuchsia", 255, 0, 255, &Names::fuchsia<double>, &Names::fuchsia<float>},
    {"gainsboro", 220, 220, 220, &Names::gainsboro<double>, &Names::gainsboro<float>},
    {"ghostwhite", 248, 248, 255, &Names::ghostwhite<double>, &Names::ghostwhite<float>},
    {"gold", 255, 215, 0, &Names::gold<double>, &Names::gold<float>},
    {"goldenrod", 218, 165, 32, &Names::goldenrod<double>, &Names::goldenrod<float>},
    {"gray", 128, 128, 128, &Names::gray<double>, &Names::gray<float>},
    {"green", 0, 128, 0, &Names::green<double>, &Names::green<float>},
    {"greenyellow", 173, 255, 47, &Names::greenyellow<double>, &Names::greenyellow<float>},
    {"grey", 128, 128, 128, &Names::grey<double>, &Names::grey<float>},
    {"honeydew", 240, 255, 240, &Names::honeydew<double>, &Names::honeydew<float>},
    {"hotpink", 255, 105, 180, &Names::hotpink<double>, &Names::hotpink<float>},
    {"indianred", 205, 92, 92, &Names::indianred<double>, &Names::indianred<float>},
    {"indigo", 75, 0, 130, &Names::indigo<double>, &Names::indigo<float>},
    {"ivory", 255, 255, 240, &Names::ivory<double>, &Names::ivory<float>},
    {"khaki", 240, 230, 140, &Names::khaki<double>, &Names::khaki<float>},
    {"lavender", 230, 230, 250, &Names::lavender<double>, &Names::lavender<float>},
    {"lavenderblush", 255, 240, 245, &Names::lavenderblush<double>, &Names::lavenderblush<float>},
    {"lawngreen", 124, 252, 0, &Names::lawngreen<double>, &Names::lawngreen<float>},
    {"lemonchiffon", 255, 250, 205, &Names::lemonchiffon<double>, &Names::lemonchiffon<float>},
    {"lightblue", 173, 216, 230, &Names::lightblue<double>, &Names::lightblue<float>},
    {"lightcoral", 240, 128, 128, &Names::lightcoral<double>, &Names::lightcoral<float>},
    {"lightcyan", 224, 255, 255, &Names::lightcyan<double>, &Names::lightcyan<float>},
    {"lightgoldenrodyellow", 250, 250, 210, &Names::lightgoldenrodyellow<double>, &Names::lightgoldenrodyellow<float>},
    {"lightgray", 211, 211, 211, &Names::lightgray<double>, &Names::lightgray<float>},
    {"lightgreen", 144, 238, 144, &Names::lightgreen<double>, &Names::lightgreen<float>},
    {"lightgrey", 211, 211, 211, &Names::lightgrey<double>, &Names::lightgrey<float>},
    {"lightpink", 255, 182, 193, &Names::lightpink<double>, &Names::lightpink<float>},
    {"lightsalmon", 255, 160, 122, &Names::lightsalmon<double>, &Names::lightsalmon<float>},
    {"lightseagreen", 32, 178, 170, &Names::lightseagreen<double>, &Names::lightseagreen<float>},
    {"lightskyblue", 135, 206, 250, &Names::lightskyblue<double>, &Names::lightskyblue<float>},
    {"lightslategray", 119, 136, 153, &Names::lightslategray<double>, &Names::lightslategray<float>},
    {"lightslategrey", 119, 136, 153, &Names::lightslategrey<double>, &Names::lightslategrey<float>},
    {"lightsteelblue", 176, 196, 222, &Names::lightsteelblue<double>, &Names::lightsteelblue<float>},
    {"lightyellow", 255, 255, 224, &Names::lightyellow<double>, &Names::lightyellow<float>},
    {"lime", 0, 255, 0, &Names::lime<double>, &Names::lime<float>},
    {"limegreen", 50, 205, 50, &Names::limegreen<double>, &Names::limegreen<float>},
    {"linen", 250, 240, 230, &Names::linen<double>, &Names::linen<float>},
    {"magenta", 255, 0, 255, &Names::magenta<double>, &Names::magenta<float>},
    {"maroon", 128, 0, 0, &Names::maroon<double>, &Names::maroon<float>},
    {"mediumaquamarine", 102, 205, 170, &Names::mediumaquamarine<double>, &Names::mediumaquamarine<float>},
    {"mediumblue", 0, 0, 205, &Names::mediumblue<double>, &Names::mediumblue<float>},
    {"mediumorchid", 186, 85, 211, &Names::mediumorchid<double>, &Names::mediumorchid<float>},
    {"mediumpurple", 147, 112, 219, &Names::mediumpurple<double>, &Names::mediumpurple<float>},
    {"mediumseagreen", 60, 179, 113, &Names::mediumseagreen<double>, &Names::mediumseagreen<float>},
    {"mediumslateblue", 123, 104, 238, &Names::mediumslateblue<double>, &Names::mediumslateblue<float>},
    {"mediumspringgreen", 0, 250, 154, &Names::mediumspringgreen<double>, &Names::mediumspringgreen<float>},
    {"mediumturquoise", 72, 209, 204, &Names::mediumturquoise<double>, &Names::mediumturquoise<float>},
    {"mediumvioletred", 199, 21, 133, &Names::mediumvioletred<double>, &Names::mediumvioletred<float>},
    {"midnightblue", 25, 25, 112, &Names::midnightblue<double>, &Names::midnightblue<float>},
    {"mintcream", 245, 255, 250, &Names::mintcream<double>, &Names::mintcream<float>},
    {"mistyrose", 255, 228, 225, &Names::mistyrose<double>, &Names::mistyrose<float>},
    {"moccasin", 255, 228, 181, &Names::moccasin<double>, &Names::moccasin<float>},
    {"navajowhite", 255, 222, 173, &Names::navajowhite<double>, &Names::navajowhite<float>},
    {"navy", 0, 0, 128, &Names::navy<double>, &Names::navy<float>},
    {"oldlace", 253, 245, 230, &Names::oldlace<double>, &Names::oldlace<float>},
    {"olive", 128, 128, 0, &Names::olive<double>, &Names::olive<float>},
    {"olivedrab", 107, 142, 35, &Names::olivedrab<double>, &Names::olivedrab<float>},
    {"orange", 255, 165, 0, &Names::orange<double>, &Names::orange<float>},
    {"orangered", 255, 69, 0, &Names::orangered<double>, &Names::orangered<float>},
    {"orchid", 218, 112, 214, &Names::orchid<double>, &Names::orchid<float>},
    {"palegoldenrod", 238, 232, 170, &Names::palegoldenrod<double>, &Names::palegoldenrod<float>},
    {"palegreen", 152, 251, 152, &Names::palegreen<double>, &Names::palegreen<float>},
    {"paleturquoise", 175, 238, 238, &Names::paleturquoise<double>, &Names::paleturquoise<float>},
    {"palevioletred", 219, 112, 147, &Names::palevioletred<double>, &Names::palevioletred<float>},
    {"papayawhip", 255, 239, 213, &Names::papayawhip<double>, &Names::papayawhip<float>},
    {"peachpuff", 255, 218, 185, &Names::peachpuff<double>, &Names::peachpuff<float>},
    {"peru", 205, 133, 63, &Names::peru<double>, &Names::peru<float>},
    {"pink", 255, 192, 203, &Names::pink<double>, &Names::pink<float>},
    {"plum", 221, 160, 221, &Names::plum<double>, &Names::plum<float>},
    {"powderblue", 176, 224, 230, &Names::powderblue<double>, &Names::powderblue<float>},
    {"purple", 128, 0, 128, &Names::purple<double>, &Names::purple<float>},
    {"red", 255, 0, 0, &Names::red<double>, &Names::red<float>},
    {"rosybrown", 188, 143, 143, &Names::rosybrown<double>, &Names::rosybrown<float>},
    {"royalblue", 65, 105, 225, &Names::royalblue<double>, &Names::royalblue<float>},
    {"saddlebrown", 139, 69, 19, &Names::saddlebrown<double>, &Names::saddlebrown<float>},
    {"salmon", 250, 128, 114, &Names::salmon<double>, &Names::salmon<float>},
    {"sandybrown", 244, 164, 96, &Names::sandybrown<double>, &Names::sandybrown<float>},
    {"seagreen", 46, 139, 87, &Names::seagreen<double>, &Names::seagreen<float>},
    {"seashell", 255, 245, 238, &Names::seashell<double>, &Names::seashell<float>},
    {"sienna", 160, 82, 45, &Names::sienna<double>, &Names::sienna<float>},
    {"silver", 192, 192, 192, &Names::silver<double>, &Names::silver<float>},
    {"skyblue", 135, 206, 235, &Names::skyblue<double>, &Names::skyblue<float>},
    {"slateblue", 106, 90, 205, &Names::slateblue<double>, &Names::slateblue<float>},
    {"slategray", 112, 128, 144, &Names::slategray<double>, &Names::slategray<float>},
    {"slategrey", 112, 128, 144, &Names::slategrey<double>, &Names::slategrey<float>},
    {"snow", 255, 250, 250, &Names::snow<double>, &Names::snow<float>},
    {"springgreen", 0, 255, 127, &Names::springgreen<double>, &Names::springgreen<float>},
    {"steelblue", 70, 130, 180, &Names::steelblue<double>, &Names::steelblue<float>},
    {"tan", 210, 180, 140, &Names::tan<double>, &Names::tan<float>},
    {"teal", 0, 128, 128, &Names::teal<double>, &Names::teal<float>},
    {"thistle", 216, 191, 216, &Names::thistle<double>, &Names::thistle<float>},
    {"tomato", 255, 99, 71, &Names::tomato<double>, &Names::tomato<float>},
    {"turquoise", 64, 224, 208, &Names::turquoise<double>, &Names::turquoise<float>},
    {"violet", 238, 130, 238, &Names::violet<double>, &Names::violet<float>},
    {"wheat", 245, 222, 179, &Names::wheat<double>, &Names::wheat<float>},
    {"white", 255, 255, 255, &Names::white<double>, &Names::white<float>},
    {"whitesmoke", 245, 245, 245, &Names::whitesmoke<double>, &Names::whitesmoke<float>},
    {"yellow", 255, 255, 0, &Names::yellow<double>, &Names::yellow<float>},
    {"yellowgreen", 154, 205, 50, &Names::yellowgreen<double>, &Names::yellowgreen<float>}
};

// For each row, ties together the colour function, the expected bytes and the lookup by text, at
// both precisions.
TEST(Names, EveryNameHasItsBytesAndIsFoundByName) {
  // Guards against a dropped row, which the loop could not notice. Adding a row means raising this
  // count, and also the distinct count below if its colour is new.
  ASSERT_EQ(std::size(namedColours), 147u);
  // Tuples of the linear channels provide the ordering that std::set needs, so equal colours
  // collapse into one element.
  std::set<std::tuple<double, double, double>> distinct;
  for (const NamedCase& k : namedColours) {
    const Colour<double> colour = k.atDouble();
    // Encoding rounds to bytes and would hide a small error in the linear channels; the next check
    // compares those channels exactly.
    EXPECT_EQ(SRGB::toSRGB24(colour), bytes(k.red, k.green, k.blue)) << k.name;
    EXPECT_EQ(colour, SRGB::sRGB24<double>(k.red, k.green, k.blue)) << k.name;
    EXPECT_EQ(k.atFloat(), SRGB::sRGB24<float>(k.red, k.green, k.blue)) << k.name;
    // Maybe_ chooses how the lookup reports failure: here an unknown name would give an empty
    // value.
    const platform::Maybe<Colour<double>> found = Names::readColourName<platform::Maybe_, double>(k.name);
    // Fatal, since the following check dereferences the result.
    ASSERT_TRUE(found) << k.name;
    EXPECT_EQ(*found, colour) << k.name;
    EXPECT_EQ((Names::readColourName<platform::Maybe_, float>(k.name)), k.atFloat()) << k.name;
    distinct.insert({colour.red.value, colour.green.value, colour.blue.value});
  }
  // 147 names less nine that repeat another name's colour leaves 138. Two different colours given
  // the same bytes by mistake would lower this number.
  EXPECT_EQ(distinct.size(), 138u);
  // The count alone cannot tell which names coincide, so the nine pairs are spelled out: cyan with
  // aqua, magenta with fuchsia, and seven grey spellings with their gray counterparts.
  const std::pair<Colour<double> (*)(), Colour<double> (*)()> aliases[] = {
      {Names::cyan<double>, Names::aqua<double>},           {Names::magenta<double>, Names::fuchsia<double>},
      {Names::darkgrey<double>, Names::darkgray<double>},   {Names::darkslategrey<double>, Names::darkslategray<double>},
      {Names::dimgrey<double>, Names::dimgray<double>},     {Names::grey<double>, Names::gray<double>},
      {Names::lightgrey<double>, Names::lightgray<double>}, {Names::lightslategrey<double>, Names::lightslategray<double>},
      {Names::slategrey<double>, Names::slategray<double>}};
  for (const auto& [alias, partner] : aliases) EXPECT_EQ(alias(), partner());
}

// Spot checks written directly as linear values, independent of the table and of the byte decoder
// used to verify it.
TEST(Names, PrimariesAndGreys) {
  EXPECT_EQ(Names::white<double>(), rgb(1.0, 1.0, 1.0));
  EXPECT_EQ(Names::red<double>(), rgb(1.0, 0.0, 0.0));
  // Full green is called lime. The name green stands for bytes 0, 128, 0, which is why a later
  // line expects its channel to be below 1; it decodes to about 0.216.
  EXPECT_EQ(Names::lime<double>(), rgb(0.0, 1.0, 0.0));
  EXPECT_EQ(Names::blue<float>(), rgb(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(Names::black<double>(), rgb(0.0, 0.0, 0.0));
  EXPECT_EQ((*Names::readColourName<platform::Maybe_, double>("black")), rgb(0.0, 0.0, 0.0));
  EXPECT_LT(Names::green<double>().green.value, 1.0);
  // The order may surprise: gray is 128, darkgray 169 and lightgray 211, so darkgray is lighter
  // than gray. Decoding is increasing, so the linear values keep that order.
  EXPECT_LT(Names::gray<double>().red.value, Names::darkgray<double>().red.value);
  EXPECT_LT(Names::darkgray<double>().red.value, Names::lightgray<double>().red.value);
}

// Names must match exactly: case is not folded, outer spaces are not trimmed, and inner spaces or
// hyphens are not removed. How the failure appears depends on the context the caller picks.
TEST(Names, UnknownNamesFailInTheCallersContext) {
  const std::string prefix = "Data.Tintspace.Names.readColourName: Unknown colour name ";
  // Each name is paired with its quoted form in the message. A quote gains a backslash, é (U+00E9)
  // becomes its decimal code 233, and a zero character becomes NUL. That last name is built with
  // an explicit length of 4, because construction from a plain literal would stop at the zero.
  const std::pair<std::string, std::string> cases[] = {
      {"Black", "\"Black\""},     {"BLACK", "\"BLACK\""},           {"AliceBlue", "\"AliceBlue\""},
      {" red", "\" red\""},       {"red ", "\"red \""},             {"alice blue", "\"alice blue\""},
      {"alice-blue", "\"alice-blue\""}, {"", "\"\""},               {"transparent", "\"transparent\""},
      {"Red", "\"Red\""},         {"a\"b", "\"a\\\"b\""},           {"gr\u00e9y", "\"gr\\233y\""},
      {std::string("re\0d", 4), "\"re\\NULd\""}};
  using Result = platform::Either<std::string, Colour<double>>;
  for (const auto& [name, quoted] : cases) {
    // In the Either context the failure carries its message on the left, which lets the full text
    // be compared.
    const Result result = Names::readColourName<platform::Either_<std::string>, double>(name);
    // Fatal, so that fromLeft is not called on a result that holds a colour.
    ASSERT_TRUE(result.isLeft()) << name;
    EXPECT_EQ(result.fromLeft(), prefix + quoted);
    // The same failure in the Maybe context is just an empty value; the message is lost.
    EXPECT_FALSE((Names::readColourName<platform::Maybe_, double>(name)));
  }
  // In the list context a hit is a list of exactly one colour, hence the empty tail, and a miss is
  // the empty list. The capital in Teal is enough to miss.
  EXPECT_TRUE((Names::readColourName<platform::List_, double>("teal").tail().null()));
  EXPECT_EQ((Names::readColourName<platform::List_, double>("teal").head()), Names::teal<double>());
  EXPECT_TRUE((Names::readColourName<platform::List_, double>("Teal").null()));
}

}  // namespace tintspace_test::srgb_test
