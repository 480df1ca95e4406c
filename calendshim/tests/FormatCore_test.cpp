/*
 * Checks formats in both directions: the text a value prints as and the values a text reads as.
 * Many tests build a small format, print through formatShow or formatShowM and read through parse,
 * which demands the whole input and exactly one reading; formatReadP is used where partial or
 * several readings matter. Counted is a number type made to measure the cost of reading: its
 * reader adds to countedDigits, which the long-run test sets to zero before each measured parse.
 */
#include "Data/Calendshim/FormatCore.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Time/Clock.hpp"

namespace format_core_test {
// A number type whose reader counts the digits it is given.
struct Counted {
  platform::Integer value;
  bool operator==(const Counted&) const = default;
};
// Shared by all readings of a Counted, so a test must clear it just before what it measures.
std::size_t countedDigits = 0;
}  // namespace format_core_test

// Printing goes through Integer, so a Counted shows as its bare digits and can be compared with
// the run it was read from.
template <>
struct platform::Show<format_core_test::Counted>
    : ShowDefaults<Show<format_core_test::Counted>, format_core_test::Counted> {
  static void showsPrec(int d, const format_core_test::Counted& x, std::string& out) {
    Show<Integer>::showsPrec(d, x.value, out);
  }
};
template <>
struct platform::Read<format_core_test::Counted>
    : ReadDefaults<Read<format_core_test::Counted>, format_core_test::Counted> {
  static Parses<format_core_test::Counted> readsPrec(int d, std::string_view s) {
    // The whole length offered is added before reading starts, so an attempt that fails counts
    // too.
    format_core_test::countedDigits += s.size();
    Parses<format_core_test::Counted> out;
    for (auto& [x, rest] : Read<Integer>::readsPrec(d, s))
      out.emplace_back(format_core_test::Counted{std::move(x)}, rest);
    return out;
  }
};
template <>
struct platform::Num<format_core_test::Counted> {
  static format_core_test::Counted add(const format_core_test::Counted& a, const format_core_test::Counted& b) {
    return {a.value + b.value};
  }
  static format_core_test::Counted sub(const format_core_test::Counted& a, const format_core_test::Counted& b) {
    return {a.value - b.value};
  }
  static format_core_test::Counted mul(const format_core_test::Counted& a, const format_core_test::Counted& b) {
    return {a.value * b.value};
  }
  static format_core_test::Counted negate(const format_core_test::Counted& a) { return {-a.value}; }
  // The leading colons are needed: inside this struct a plain abs would find the member itself.
  static format_core_test::Counted abs(const format_core_test::Counted& a) { return {::abs(a.value)}; }
  static format_core_test::Counted signum(const format_core_test::Counted& a) { return {Integer(sgn(a.value))}; }
  static format_core_test::Counted fromInteger(const Integer& n) { return {n}; }
};

namespace format_core_test {

using namespace Data::Calendshim::FormatCore;
using platform::Either;
using platform::Int;
using platform::Integer;
using platform::Pico;
using Result = Either<std::string, Int>;

// Reading into Either keeps the message of a failed parse, which a Maybe would drop.
template <class T>
Either<std::string, T> parse(const Format<T>& f, std::string_view input) {
  return formatParseM<platform::Either_<std::string>>(f, input);
}

const Format<Unit> ab = literalFormat("ab");

TEST(Framework, LiteralsAndRunners) {
  EXPECT_EQ(formatShow(ab, Unit{}), "ab");
  EXPECT_EQ(parse(ab, "ab"), (Either<std::string, Unit>(platform::Right(Unit{}))));
  // The literal reads ab and leaves c, and an unread rest counts as no parse.
  EXPECT_EQ(parse(ab, "abc"), (Either<std::string, Unit>(platform::Left(std::string("no parse of \"abc\"")))));
  const Format<Unit> a = literalFormat("a");
  // Both sides of the sum read the text, one as Left and one as Right, so there are two results.
  EXPECT_EQ(parse(sum(a, a), "a"), (Either<std::string, Either<Unit, Unit>>(
                                       platform::Left(std::string("multiple parses of \"a\"")))));
  // The message shows the input escaped: the newline and quote with a backslash, and é by its code
  // point, 233.
  EXPECT_EQ(parse(ab, "a\n\"é"), (Either<std::string, Unit>(platform::Left(std::string("no parse of \"a\\n\\\"\\233\"")))));
  // pUnit reads the empty text once, while pVoid below has no reading even of that.
  EXPECT_EQ(formatParseM<platform::Maybe_>(pUnit(), ""), platform::Maybe<Unit>(Unit{}));
  EXPECT_EQ(formatShow(pUnit(), Unit{}), "");
  EXPECT_TRUE(pVoid().formatReadP("").empty());
}

TEST(Framework, FormatShowRaisesWithItsCallSite) {
  // The filter refuses every value, so printing has no text to return and formatShow must raise.
  const Format<Int> none = filterFormat([](Int) { return false; }, integerFormat<Int>(SignOption::NegSign, platform::Nothing));
  try {
    (void)formatShow(none, Int{1});
    FAIL();
  } catch (const platform::ErrorCall& e) {
    EXPECT_STREQ(e.what(), "formatShow: bad value");
    ASSERT_EQ(e.callStack().size(), 1u);
    EXPECT_EQ(e.callStack()[0], (platform::CallSite{"error", "calendshim", "Data.Calendshim.FormatCore",
                                                    "src/Data/Calendshim/FormatCore", 89, 16, 89, 21}));
  }
}

TEST(Framework, ProductsAndTheirDefaults) {
  const Format<Int> two = integerFormat<Int>(SignOption::NoSign, Int{2});
  // productLeft drops the unit value of the colon, so the pair holds the two numbers alone.
  const Format<std::pair<Int, Int>> clock = product(productLeft(two, literalFormat(":")), two);
  EXPECT_EQ(formatShow(clock, {7, 5}), "07:05");
  EXPECT_EQ(parse(clock, "07:05"), (Either<std::string, std::pair<Int, Int>>(platform::Right(std::pair<Int, Int>(7, 5)))));
  const Format<Int> dashed = productRight(literalFormat("-"), two);
  EXPECT_EQ(formatShow(dashed, Int{3}), "-03");
  EXPECT_EQ(parse(dashed, "-03"), Result(platform::Right(Int{3})));
  // The defaults through isoMap give the same texts and values.
  using Defaults = ProductishDefaults<Productish<Format_>, Format_>;
  // Naming the defaults directly reaches them even where Format_ has versions of its own.
  EXPECT_EQ(formatShow(Defaults::productRight(literalFormat("-"), two), Int{3}), "-03");
  EXPECT_EQ(parse(Defaults::productLeft(two, literalFormat("h")), "12h"), Result(platform::Right(Int{12})));
  // Unprintable parts make the whole unprintable, left first.
  EXPECT_EQ(clock.formatShowM({-1, 5}), platform::Nothing);
  EXPECT_EQ(clock.formatShowM({5, -1}), platform::Nothing);
}

TEST(Framework, SumsIsoMapAndEnumMap) {
  const Format<Int> n = integerFormat<Int>(SignOption::NoSign, platform::Nothing);
  const Format<Either<Unit, Int>> either = sum(literalFormat("none"), n);
  // The side of the Either selects the format: Right prints through n, Left through the literal.
  EXPECT_EQ(formatShow(either, Either<Unit, Int>(platform::Right(Int{4}))), "4");
  EXPECT_EQ(formatShow(either, Either<Unit, Int>(platform::Left(Unit{}))), "none");
  // The first function is applied to what was read, 4 to 8, and the second to what is printed, 8
  // to 4.
  const auto doubled = isoMap<Format_, Int>([](Int x) { return 2 * x; }, [](Int y) { return y / 2; }, n);
  EXPECT_EQ(formatShow(doubled, Int{8}), "4");
  EXPECT_EQ(parse(doubled, "4"), Result(platform::Right(Int{8})));
  const Format<platform::Ordering> ordering = enumMap<Format_, platform::Ordering>(n);
  EXPECT_EQ(formatShow(ordering, platform::Ordering::GT), "2");
  EXPECT_EQ(formatParseM<platform::Maybe_>(ordering, "0"), platform::Maybe<platform::Ordering>(platform::Ordering::LT));
}

TEST(Framework, CasesAreLeftBiasedAndPrintTheFirstMatch) {
  const Format<Int> cases = casesFormat<Int>({{1, "a"}, {2, "ab"}});
  // The text a matches first and leaves b unread; the longer ab is then not tried. A case whose
  // text begins with an earlier case's text can be printed but not read.
  EXPECT_EQ(parse(cases, "ab"), Result(platform::Left(std::string("no parse of \"ab\""))));
  EXPECT_EQ(parse(cases, "a"), Result(platform::Right(Int{1})));
  EXPECT_EQ(formatShow(cases, Int{2}), "ab");
  // With equal texts the earlier case wins in reading, so 2 prints as x and comes back as 1.
  const Format<Int> same = casesFormat<Int>({{1, "x"}, {2, "x"}});
  EXPECT_EQ(formatShow(same, Int{2}), "x");
  EXPECT_EQ(parse(same, "x"), Result(platform::Right(Int{1})));
  // Without cases there is nothing to print or read, not even the empty text.
  const Format<Int> empty = casesFormat<Int>({});
  EXPECT_EQ(empty.formatShowM(Int{1}), platform::Nothing);
  EXPECT_TRUE(empty.formatReadP("").empty());
}

TEST(Framework, SpecialCasesOptionalAndRestrictions) {
  const Format<Int> n = integerFormat<Int>(SignOption::NegSign, platform::Nothing);
  const Format<Int> special = specialCaseFormat<Int>({0, "zero"}, n);
  EXPECT_EQ(formatShow(special, Int{0}), "zero");
  EXPECT_EQ(formatShow(special, Int{5}), "5");
  EXPECT_EQ(parse(special, "zero"), Result(platform::Right(Int{0})));
  // The form for showing alone does not add the text to what is read.
  EXPECT_EQ(parse(specialCaseShowFormat<Int>({0, "zero"}, n), "zero"), Result(platform::Left(std::string("no parse of \"zero\""))));
  // optionalFormat reads the empty input as v besides f's own readings of it.
  const Format<Int> optional = optionalFormat<Int>(7, casesFormat<Int>({{3, ""}}));
  EXPECT_EQ(formatShow(optional, Int{7}), "");
  const auto readings = optional.formatReadP("");
  // Both readings are kept, the default first, so a whole parse of the empty text would be
  // ambiguous.
  ASSERT_EQ(readings.size(), 2u);
  EXPECT_EQ(readings[0].first, 7);
  EXPECT_EQ(readings[1].first, 3);
  // The bounds are inclusive and hold for printing and reading alike.
  const Format<Int> month = clipFormat<Int>({1, 12}, integerFormat<Int>(SignOption::NoSign, platform::Nothing));
  for (Int ok : {1, 12}) {
    EXPECT_EQ(formatShow(month, ok), std::to_string(ok));
    EXPECT_EQ(parse(month, std::to_string(ok)), Result(platform::Right(ok)));
  }
  for (Int bad : {0, 13}) {
    EXPECT_EQ(month.formatShowM(bad), platform::Nothing);
    EXPECT_TRUE(parse(month, std::to_string(bad)).isLeft());
  }
  // Each direction can refuse a value. Reading halves, so the odd 7 is turned away; printing
  // doubles, and refuses negatives.
  const auto halves = mapMFormat<Int>(
      [](Int x) { return x % 2 == 0 ? platform::Maybe<Int>(x / 2) : platform::Nothing; },
      [](Int y) { return y < 0 ? platform::Nothing : platform::Maybe<Int>(2 * y); }, n);
  EXPECT_EQ(formatShow(halves, Int{3}), "6");
  EXPECT_EQ(halves.formatShowM(Int{-1}), platform::Nothing);
  EXPECT_EQ(parse(halves, "6"), Result(platform::Right(Int{3})));
  EXPECT_TRUE(parse(halves, "7").isLeft());
}

TEST(Signs, MandatoryAndOptional) {
  // Zero prints as a plus but a plus reads as 1, so zero does not survive the round trip.
  const Format<Int> mandatory = mandatorySignFormat<Int>();
  EXPECT_EQ(formatShow(mandatory, Int{0}), "+");
  EXPECT_EQ(formatShow(mandatory, Int{1}), "+");
  EXPECT_EQ(formatShow(mandatory, Int{-1}), "-");
  EXPECT_EQ(mandatory.formatShowM(Int{2}), platform::Nothing);
  EXPECT_EQ(parse(mandatory, "+"), Result(platform::Right(Int{1})));
  EXPECT_TRUE(parse(mandatory, "").isLeft());
  const Format<Int> optional = optionalSignFormat<Int>();
  EXPECT_EQ(formatShow(optional, Int{1}), "");
  EXPECT_EQ(formatShow(optional, Int{0}), "");
  EXPECT_EQ(formatShow(optional, Int{-1}), "-");
  EXPECT_EQ(parse(optional, "-"), Result(platform::Right(Int{-1})));
  EXPECT_EQ(parse(optional, "+"), Result(platform::Right(Int{1})));
  EXPECT_EQ(parse(optional, ""), Result(platform::Right(Int{1})));
  // Before a digit the sign reads as absent and leaves the digit for the format that follows.
  // There is no second reading, so a signed number stays unambiguous.
  const auto beforeDigit = optional.formatReadP("5");
  ASSERT_EQ(beforeDigit.size(), 1u);
  EXPECT_EQ(beforeDigit[0].second, "5");
}

TEST(Numbers, Printing) {
  using platform::Nothing;
  // A text of Nothing means that the value cannot be printed with that sign option.
  struct Case {
    SignOption sign;
    platform::Maybe<Int> width;
    Int value;
    platform::Maybe<std::string> text;
  };
  // The width is a minimum for the digits: -5 becomes -05, the sign not counted, and 123 stays
  // whole. PosNegSign gives zero a plus.
  const Case cases[] = {
      {SignOption::NegSign, 2, 5, std::string("05")},     {SignOption::NegSign, 2, -5, std::string("-05")},
      {SignOption::NegSign, 2, 123, std::string("123")},  {SignOption::NegSign, 2, 0, std::string("00")},
      {SignOption::NoSign, 4, 7, std::string("0007")},    {SignOption::NoSign, 4, -7, Nothing},
      {SignOption::PosNegSign, Nothing, 0, std::string("+0")}, {SignOption::PosNegSign, Nothing, 12, std::string("+12")},
      {SignOption::PosNegSign, Nothing, -12, std::string("-12")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(integerFormat<Int>(c.sign, c.width).formatShowM(c.value), c.text);
    EXPECT_EQ(integerFormat<Integer>(c.sign, c.width).formatShowM(Integer(static_cast<long>(c.value))), c.text);
  }
  const Int second = platform::picosecondsPerSecond;
  const Format<Pico> seconds = decimalFormat<Pico>(SignOption::NoSign, Nothing);
  // Trailing zeros of the fraction are cut, and the point goes with them when nothing is left, as
  // for 2 s.
  EXPECT_EQ(formatShow(seconds, Pico{second + second / 2}), "1.5");
  EXPECT_EQ(formatShow(seconds, Pico{2 * second}), "2");
  EXPECT_EQ(formatShow(seconds, Pico{second / 4}), "0.25");
  EXPECT_EQ(formatShow(decimalFormat<Pico>(SignOption::NoSign, Int{2}), Pico{second + second / 2}), "01.5");
  EXPECT_EQ(formatShow(decimalFormat<Pico>(SignOption::NegSign, Int{2}), Pico{-(second + second / 2)}), "-01.5");
}

TEST(Numbers, Reading) {
  const auto twoDigits = integerFormat<Int>(SignOption::NoSign, Int{2});
  EXPECT_EQ(parse(twoDigits, "05"), Result(platform::Right(Int{5})));
  EXPECT_TRUE(parse(twoDigits, "5").isLeft());
  // For reading the width is exact: 12 is taken and 3 stays unread.
  EXPECT_TRUE(parse(twoDigits, "123").isLeft());
  const auto negative = integerFormat<Int>(SignOption::NegSign, platform::Nothing);
  EXPECT_EQ(parse(negative, "-12"), Result(platform::Right(Int{-12})));
  EXPECT_EQ(parse(negative, "12"), Result(platform::Right(Int{12})));
  EXPECT_TRUE(parse(negative, "+12").isLeft());
  const auto signed_ = integerFormat<Int>(SignOption::PosNegSign, platform::Nothing);
  EXPECT_EQ(parse(signed_, "+12"), Result(platform::Right(Int{12})));
  EXPECT_EQ(parse(signed_, "-12"), Result(platform::Right(Int{-12})));
  EXPECT_TRUE(parse(signed_, "12").isLeft());
  // Every length of a digit run is a reading of its own.
  EXPECT_EQ(negative.formatReadP("123").size(), 3u);
  const auto big = integerFormat<Integer>(SignOption::NegSign, platform::Nothing);
  EXPECT_EQ(parse(big, "-123456789012345678901234567890"),
            (Either<std::string, Integer>(platform::Right(Integer("-123456789012345678901234567890")))));

  const Int second = platform::picosecondsPerSecond;
  using PicoResult = Either<std::string, Pico>;
  const auto seconds = decimalFormat<Pico>(SignOption::NoSign, platform::Nothing);
  EXPECT_EQ(parse(seconds, "1,5"), PicoResult(platform::Right(Pico{second + second / 2})));
  EXPECT_EQ(parse(seconds, "1.25"), PicoResult(platform::Right(Pico{second + second / 4})));
  EXPECT_EQ(parse(seconds, "12"), PicoResult(platform::Right(Pico{12 * second})));
  // The point needs a digit after it; the reading 1 leaves it over.
  EXPECT_TRUE(parse(seconds, "1.").isLeft());
  // A fraction for an integer type, or no digit at all, is no reading.
  EXPECT_EQ(parse(decimalFormat<Int>(SignOption::NoSign, platform::Nothing), "1.5"),
            Result(platform::Left(std::string("no parse of \"1.5\""))));
  EXPECT_TRUE(parse(integerFormat<Int>(SignOption::NoSign, Int{0}), "").isLeft());
  EXPECT_TRUE(parse(integerFormat<Int>(SignOption::NoSign, Int{-3}), "").isLeft());
}

// A run of n digits read at every length: only the readings kept are converted, so the digits
// the number type reads grow with n (each length was converted: n²/2 digits).
TEST(Numbers, LongDigitRunsAreConvertedOnce) {
  using platform::Nothing;
  const auto whole = integerFormat<Counted>(SignOption::NoSign, Nothing);
  const auto signed_ = integerFormat<Counted>(SignOption::NegSign, Nothing);
  const auto decimal = decimalFormat<Counted>(SignOption::NoSign, Nothing);  // reads no fraction
  const auto two = integerFormat<Counted>(SignOption::NoSign, Int{2});
  // An input made from a run of nines, how it is read (the value printed) and the value.
  struct Case {
    std::function<std::string(const std::string& run)> input;
    std::function<Maybe<std::string>(std::string_view input)> parse;
    std::function<std::string(const std::string& run)> expected;
  };
  // Results of different types are compared as shown text, which lets one table hold them all.
  const auto shown = [](const auto& result) -> Maybe<std::string> {
    if (!result) return Nothing;
    return platform::show(*result);
  };
  const auto same = [](const std::string& run) { return run; };
  // Each case puts a long run in another setting: alone, behind a sign or literal, before a
  // literal, split between two numbers, inside a sum or beside a default. In each, just one
  // reading uses the whole input.
  const Case cases[] = {
      {same, [&](std::string_view in) { return shown(formatParseM<platform::Maybe_>(whole, in)); }, same},
      {[](const std::string& run) { return "-" + run; },
       [&](std::string_view in) { return shown(formatParseM<platform::Maybe_>(signed_, in)); },
       [](const std::string& run) { return "-" + run; }},
      {same, [&](std::string_view in) { return shown(formatParseM<platform::Maybe_>(decimal, in)); }, same},
      {[](const std::string& run) { return run + "s"; },
       [&](std::string_view in) { return shown(formatParseM<platform::Maybe_>(productLeft(whole, literalFormat("s")), in)); },
       same},
      {[](const std::string& run) { return "x" + run; },
       [&](std::string_view in) { return shown(formatParseM<platform::Maybe_>(productRight(literalFormat("x"), whole), in)); },
       same},
      {same, [&](std::string_view in) { return shown(formatParseM<platform::Maybe_>(product(whole, two), in)); },
       [](const std::string& run) { return "(" + run.substr(0, run.size() - 2) + ",99)"; }},
      {same, [&](std::string_view in) { return shown(formatParseM<platform::Maybe_>(sum(whole, literalFormat("x")), in)); },
       [](const std::string& run) { return "Left " + run; }},
      {same,
       [&](std::string_view in) {
         // The default 1 reads nothing and leaves the run over, so it drops out without being a
         // second parse.
         return shown(formatParseM<platform::Maybe_>(optionalFormat(Counted{Integer(1)}, whole), in));
       },
       same},
  };
  (void)formatParseM<platform::Maybe_>(decimal, "1");  // the shapes the type reads, once
  for (std::size_t c = 0; c < std::size(cases); ++c) {
    // Two lengths show the growth: the larger run has eight times the digits and eight times the
    // allowance.
    for (const std::size_t digits : {2'000u, 16'000u}) {
      const std::string run(digits, '9');
      const std::string input = cases[c].input(run);
      // Cleared here so that digits read by earlier cases do not count.
      countedDigits = 0;
      EXPECT_EQ(cases[c].parse(input), Maybe<std::string>(cases[c].expected(run))) << c << ", " << digits;
      // For 2000 digits the limit is 4000; reading every length from 1 up would take 2001000.
      EXPECT_LE(countedDigits, 2 * digits) << c << ", " << digits;
    }
  }
}

TEST(Numbers, TrimTrailing) {
  // 5. and 0.0 keep their point, since a point is cleared only when it stands alone.
  const std::pair<std::string, std::string> cases[] = {{"", ""},     {".", ""},       {".0", ""},   {".50", ".5"},
                                                       {".000", ""}, {"5.", "5."},    {"100", "1"}, {"0.0", "0."}};
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(trimTrailing(text), trimmed) << text;
}

}  // namespace format_core_test
