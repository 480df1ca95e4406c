// Printed and read forms of colours, alpha colours and RGB triples.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Data/Tintspace.hpp"
#include "Data/Tintspace/RGB.hpp"
#include "Data/Tintspace/SRGB/Linear.hpp"
#include "Support.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"

namespace tintspace_test::text_forms_test {

using Data::Tintspace::AlphaColour;
using Data::Tintspace::Colour;
using Data::Tintspace::RGB::RGB;
using Data::Tintspace::SRGB::Linear::rgb;
using platform::Rational;

// Prints x as it would appear inside an expression of precedence d. showsPrec writes into the
// string it is given, so each call starts from an empty one.
template <class T>
std::string showsAt(int d, const T& x) {
  std::string out;
  platform::Show<T>::showsPrec(d, x, out);
  return out;
}

// Returns each parse whose unread remainder equals rest. Comparing the whole vector tells no
// parse, one parse and an ambiguous result apart.
template <class T>
std::vector<T> readsAt(int d, std::string_view text, std::string_view rest = "") {
  std::vector<T> values;
  for (auto& [x, after] : platform::Read<T>::readsPrec(d, text)) {
    if (after == rest) values.push_back(x);
  }
  return values;
}

// ---- Printing -----------------------------------------------------------------------------

TEST(TextForms, ColoursPrintAsTheLinearConstructor) {
  // The negative channel is there to show that constructor arguments get parentheses when they
  // start with a minus sign.
  const Colour<double> c = rgb(1.0, 0.5, -3.0);
  EXPECT_EQ(platform::show(c), "Data.Tintspace.SRGB.Linear.rgb 1.0 0.5 (-3.0)");
  EXPECT_EQ(showsAt(10, c), "Data.Tintspace.SRGB.Linear.rgb 1.0 0.5 (-3.0)");
  // The constructor form counts as an application at precedence 10, so parentheses appear from 11
  // upwards.
  EXPECT_EQ(showsAt(11, c), "(Data.Tintspace.SRGB.Linear.rgb 1.0 0.5 (-3.0))");
  // A fraction is an operator expression and is wrapped as an argument; its negative numerator is
  // wrapped again inside. Whole numbers keep the denominator 1.
  EXPECT_EQ(platform::show(rgb(q(1, 2), q(-1), q(0))), "Data.Tintspace.SRGB.Linear.rgb (1 % 2) ((-1) % 1) (0 % 1)");
  EXPECT_EQ(platform::show(rgb(0.25f, 0.0f, 1e-3f)), "Data.Tintspace.SRGB.Linear.rgb 0.25 0.0 1.0e-3");
  std::string list;
  // List elements are separated by a comma with no space and need no parentheses, since the
  // brackets already delimit them.
  platform::Show<Colour<double>>::showList(std::vector<Colour<double>>{rgb(1.0, 2.0, 3.0), rgb(0.0, 0.0, 0.0)}, list);
  EXPECT_EQ(list, "[Data.Tintspace.SRGB.Linear.rgb 1.0 2.0 3.0,Data.Tintspace.SRGB.Linear.rgb 0.0 0.0 0.0]");
  std::string empty;
  platform::Show<Colour<double>>::showList(std::vector<Colour<double>>{}, empty);
  EXPECT_EQ(empty, "[]");
}

TEST(TextForms, AlphaColoursPrintWithOpacityOrTransparent) {
  const AlphaColour<double> halfRed = Data::Tintspace::withOpacity(rgb(1.0, 0.0, 0.0), 0.5);
  EXPECT_EQ(platform::show(halfRed), "Data.Tintspace.SRGB.Linear.rgb 1.0 0.0 0.0 `withOpacity` 0.5");
  EXPECT_EQ(showsAt(9, halfRed), "Data.Tintspace.SRGB.Linear.rgb 1.0 0.0 0.0 `withOpacity` 0.5");
  // withOpacity is an infix operator that binds less tightly than application, so its parentheses
  // start at 10, one level earlier than for a plain colour.
  EXPECT_EQ(showsAt(10, halfRed), "(Data.Tintspace.SRGB.Linear.rgb 1.0 0.0 0.0 `withOpacity` 0.5)");
  EXPECT_EQ(platform::show(Data::Tintspace::withOpacity(rgb(1.0, -1.0, 0.0), -0.5)),
            "Data.Tintspace.SRGB.Linear.rgb 1.0 (-1.0) 0.0 `withOpacity` (-0.5)");
  // Alpha zero prints "transparent" whatever the stored channels and the precedence; the
  // reciprocal is never formed (it would fail over rationals).
  const AlphaColour<Rational> stored{rgb(q(1), q(2), q(3)), {q(0)}};
  EXPECT_EQ(showsAt(11, stored), "transparent");
  EXPECT_EQ(platform::show(Data::Tintspace::opaque(rgb(q(1, 3), q(0), q(1)))),
            "Data.Tintspace.SRGB.Linear.rgb (1 % 3) (0 % 1) (1 % 1) `withOpacity` (1 % 1)");
}

TEST(TextForms, TriplesPrintInRecordSyntax) {
  // Fields are delimited by commas and braces, so the negative value stays bare here, unlike a
  // negative constructor argument.
  const RGB<double> t{1.0, 2.5, -3.0};
  EXPECT_EQ(platform::show(t), "RGB {channelRed = 1.0, channelGreen = 2.5, channelBlue = -3.0}");
  EXPECT_EQ(showsAt(10, t), "RGB {channelRed = 1.0, channelGreen = 2.5, channelBlue = -3.0}");
  EXPECT_EQ(showsAt(11, t), "(RGB {channelRed = 1.0, channelGreen = 2.5, channelBlue = -3.0})");
}

// ---- Reading --------------------------------------------------------------------------------

TEST(TextForms, ColoursReadBack) {
  const Colour<double> c = rgb(1.0, 2.0, 3.0);
  // Equality with this one-element vector also proves that the text has a single reading.
  const std::vector<Colour<double>> one{c};
  const std::vector<Colour<double>> none;
  EXPECT_EQ(readsAt<Colour<double>>(0, "rgb 1 2 3"), one);
  // Leading spaces, the fully qualified constructor and integer or exponent spellings of the
  // channels are all accepted.
  EXPECT_EQ(readsAt<Colour<double>>(0, "  Data.Tintspace.SRGB.Linear.rgb 1.0 2 3e0"), one);
  EXPECT_EQ(readsAt<Colour<double>>(0, "( (rgb 1 2 3) )"), one);
  EXPECT_EQ(readsAt<Colour<double>>(10, "rgb 1 2 3"), one);
  // Mirrors printing: at 11 a bare constructor form is refused, and the parenthesised texts below
  // are accepted because parentheses reset the precedence.
  EXPECT_EQ(readsAt<Colour<double>>(11, "rgb 1 2 3"), none);
  EXPECT_EQ(readsAt<Colour<double>>(11, "(rgb 1 2 3)"), one);
  EXPECT_EQ(readsAt<Colour<double>>(11, "((rgb 1 2 3))"), one);
  EXPECT_EQ(readsAt<Colour<double>>(0, "rgb (-1) 2 3"), (std::vector<Colour<double>>{rgb(-1.0, 2.0, 3.0)}));
  EXPECT_EQ(readsAt<Colour<double>>(0, "rgb 1 2 3 tail", " tail"), one);
  // Several of these fail because the extra character joins the name: rgb1, rgb' and rgb_ are
  // single identifiers, as are the forms with a letter or digit outside ASCII. Partly qualified
  // names are refused as well.
  for (const char* text : {"rgb -1 2 3", "rgb. 1 2 3", "rgb1 2 3", "rgb' 1 2 3", "rgb_ 1 2 3", "RGB 1 2 3",
                           "Data.Tintspace.rgb 1 2 3", "Linear.rgb 1 2 3", "rgb\u00e9 1 2 3", "rgb\u0663 1 2 3",
                           " 1 2 3", "rgb 1 2", "(rgb 1 2 3"}) {
    // Stricter than readsAt, which drops parses with a different remainder: here no prefix of the
    // text may parse either.
    EXPECT_TRUE(platform::Read<Colour<double>>::readsPrec(0, text).empty()) << text;
  }
  EXPECT_EQ(readsAt<Colour<Rational>>(0, "rgb (1 % 3) ((-2) % 1) (0 % 1)"), (std::vector<Colour<Rational>>{rgb(q(1, 3), q(-2), q(0))}));
  // A white space that is not ASCII still separates the constructor from its channels.
  EXPECT_EQ(readsAt<Colour<double>>(0, "rgb\u00a01 2 3"), one);
}

TEST(TextForms, AlphaColoursReadBack) {
  using Alphas = std::vector<AlphaColour<double>>;
  const Alphas transparent{Data::Tintspace::transparent<double>()};
  const Alphas halfRed{Data::Tintspace::withOpacity(rgb(1.0, 0.0, 0.0), 0.5)};
  // The word is accepted at each of these precedences, matching the printer, which never wraps it.
  for (int d : {0, 9, 10, 11}) EXPECT_EQ(readsAt<AlphaColour<double>>(d, " transparent"), transparent) << d;
  EXPECT_EQ(readsAt<AlphaColour<double>>(0, "(transparent)"), Alphas{});
  EXPECT_EQ(readsAt<AlphaColour<double>>(0, "transparent1"), Alphas{});
  EXPECT_EQ(readsAt<AlphaColour<double>>(0, "rgb 1 0 0 `withOpacity` 0.5"), halfRed);
  // Backquotes are tokens of their own, so spaces around them, or inside them as in the next case,
  // make no difference.
  EXPECT_EQ(readsAt<AlphaColour<double>>(9, "rgb 1 0 0`withOpacity`0.5"), halfRed);
  EXPECT_EQ(readsAt<AlphaColour<double>>(0, "(rgb 1 0 0) ` withOpacity ` 0.5"), halfRed);
  EXPECT_EQ(readsAt<AlphaColour<double>>(10, "rgb 1 0 0 `withOpacity` 0.5"), Alphas{});
  EXPECT_EQ(readsAt<AlphaColour<double>>(11, "(rgb 1 0 0 `withOpacity` 0.5)"), halfRed);
  // Precedence 10 rules out the bare operator form, but the outer parentheses start afresh and let
  // it through.
  EXPECT_EQ(readsAt<AlphaColour<double>>(10, "((rgb 1 0 0) `withOpacity` 0.5)"), halfRed);
  // The alpha is read at precedence 10, where a negative number needs its parentheses.
  EXPECT_EQ(readsAt<AlphaColour<double>>(0, "rgb 1 0 0 `withOpacity` (-0.5)"),
            (Alphas{Data::Tintspace::withOpacity(rgb(1.0, 0.0, 0.0), -0.5)}));
  EXPECT_EQ(readsAt<AlphaColour<double>>(0, "rgb 1 0 0 `withOpacity` -0.5"), Alphas{});
  EXPECT_EQ(readsAt<AlphaColour<double>>(0, "rgb 1 0 0 `withopacity` 0.5"), Alphas{});
  EXPECT_EQ(readsAt<AlphaColour<double>>(0, "rgb 1 0 0 withOpacity 0.5"), Alphas{});
}

TEST(TextForms, PrintedFormsReadBackExactly) {
  // These values have long or extreme decimal forms, such as 1/3 and 1e300. Exact equality
  // requires the printer to emit enough digits to identify each double.
  for (const Colour<double>& c : {rgb(0.1, -2.5, 1e300), rgb(0.0, 1.0 / 3.0, -1e-300)}) {
    EXPECT_EQ(platform::read<Colour<double>>(platform::show(c)), c);
  }
  // Channels and alpha are exact binary fractions, with alpha a power of two, so multiplying or
  // dividing by it causes no rounding that could upset the comparison.
  const AlphaColour<double> x = Data::Tintspace::withOpacity(rgb(0.75, -1.0, 2.0), 0.25);
  EXPECT_EQ(platform::read<AlphaColour<double>>(platform::show(x)), x);
  EXPECT_EQ(platform::read<AlphaColour<float>>("transparent"), Data::Tintspace::transparent<float>());
  // Rationals do not round, so an alpha of 2/7 can be used and still return exactly.
  const AlphaColour<Rational> r = Data::Tintspace::withOpacity(rgb(q(1, 3), q(-1), q(2)), q(2, 7));
  EXPECT_EQ(platform::read<AlphaColour<Rational>>(platform::show(r)), r);
  // Reading is looser than printing: a space after the comma and parentheses around an element are
  // both allowed.
  EXPECT_EQ(platform::read<platform::List<Colour<float>>>("[rgb 1 2 3, (rgb 4 5 6)]"),
            (platform::List<Colour<float>>{rgb(1.0f, 2.0f, 3.0f), rgb(4.0f, 5.0f, 6.0f)}));
}

TEST(TextForms, TriplesReadInRecordSyntax) {
  using Triples = std::vector<RGB<int>>;
  const Triples one{{1, 2, 3}};
  const std::string shown = platform::show(RGB<int>{1, 2, 3});
  EXPECT_EQ(readsAt<RGB<int>>(0, shown), one);
  EXPECT_EQ(readsAt<RGB<int>>(0, "RGB{channelRed=1,channelGreen=2,channelBlue=3}"), one);
  EXPECT_EQ(readsAt<RGB<int>>(0, "((" + shown + "))"), one);
  // The record form still reads at 11, although the printer already adds parentheses there; bare
  // text is refused only from 12.
  EXPECT_EQ(readsAt<RGB<int>>(11, shown), one);
  EXPECT_EQ(readsAt<RGB<int>>(12, shown), Triples{});
  EXPECT_EQ(readsAt<RGB<int>>(12, "(" + shown + ")"), one);
  EXPECT_EQ(readsAt<RGB<int>>(0, "RGB {channelRed = -1, channelGreen = 2, channelBlue = 3}"), (Triples{{-1, 2, 3}}));
  // Fields must be complete and in declaration order, without a trailing comma, and the positional
  // form is not an alternative.
  for (const char* text : {"RGB {channelGreen = 2, channelRed = 1, channelBlue = 3}", "RGB {channelRed = 1, channelGreen = 2}",
                           "RGB {channelRed = 1, channelGreen = 2, channelBlue = 3,}", "RGB 1 2 3"}) {
    EXPECT_TRUE(platform::Read<RGB<int>>::readsPrec(0, text).empty()) << text;
  }
  EXPECT_EQ(platform::read<RGB<double>>(platform::show(RGB<double>{1.0, 2.5, -3.0})), (RGB<double>{1.0, 2.5, -3.0}));
}

}  // namespace tintspace_test::text_forms_test
