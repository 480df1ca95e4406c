/*
 * Pins the exact text that the Show printers append for numbers, characters, strings, containers
 * and wrappers. Most checks compare a literal with the result of show, or of showsAt, which runs
 * the printer at a chosen precedence into a fresh string. The early tests walk tables of scalar
 * values. The later ones nest those types, where the precedence passed inward decides which parts
 * gain parentheses. The last test drives the lifted and record helpers directly and ends with
 * compile-time checks of which types are printable.
 */
#include "platform/Text/Show.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

namespace show_test {

using namespace platform;

// The precedence d stands for the surrounding context, so a caller can ask how x would look as an
// operand or an argument. Callers name T explicitly when the argument has another type:
// showsAt<Int> converts a long long and showsAt<std::int8_t> converts an int literal, which would
// otherwise select a different printer.
template <class T>
std::string showsAt(int d, const T& x) {
  std::string out;
  Show<T>::showsPrec(d, x, out);
  return out;
}

struct IntCase {
  int precedence;
  long long value;
  const char* text;
};

// The boundary lies between 6 and 7: -3 prints bare at 6 and as (-3) at 7. Values without a sign
// stay bare even at 11.
TEST(Show, SignedIntegersParenthesiseNegativesAbovePrecedenceSix) {
  const IntCase cases[] = {
      {0, 0, "0"},      {0, 42, "42"},     {11, 42, "42"},       {0, -3, "-3"},
      {6, -3, "-3"},    {7, -3, "(-3)"},   {11, -3, "(-3)"},
      {0, std::numeric_limits<long long>::min(), "-9223372036854775808"},
      {0, std::numeric_limits<long long>::max(), "9223372036854775807"},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(showsAt<Int>(c.precedence, c.value), c.text) << c.value << " at " << c.precedence;
  }
  // The eight-bit types are usually aliases of character types, which a stream would write as a
  // character, so these cases require digits. The unsigned 64-bit maximum would come out as -1 if
  // it passed through a signed word.
  EXPECT_EQ(showsAt<std::int8_t>(11, -128), "(-128)");
  EXPECT_EQ(show(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(showsAt<std::uint8_t>(11, 255), "255");
}

TEST(Show, BigIntegersAndRationals) {
  // Built from text because 39 digits fit no built-in integer literal.
  const mpz_class big("-123456789012345678901234567890123456789");
  EXPECT_EQ(show(big), "-123456789012345678901234567890123456789");
  EXPECT_EQ(showsAt(7, big), "(-123456789012345678901234567890123456789)");
  // 2^200 is compared with GMP's own decimal text instead of a typed-out literal.
  const mpz_class power = mpz_class(1) << 200;
  EXPECT_EQ(show(power), power.get_str());

  EXPECT_EQ(show(mpq_class(3, 4)), "3 % 4");
  // The operands of % are printed above precedence 6, so a negative numerator has parentheses even
  // when the whole is shown at 0. The whole ratio is wrapped only from 8 up, and Just therefore
  // wraps it.
  EXPECT_EQ(show(mpq_class(-3, 4)), "(-3) % 4");
  EXPECT_EQ(showsAt(7, mpq_class(3, 4)), "3 % 4");
  EXPECT_EQ(showsAt(8, mpq_class(3, 4)), "(3 % 4)");
  EXPECT_EQ(show(Just(mpq_class(1, 2))), "Just (1 % 2)");
}

struct DoubleCase {
  double value;
  const char* text;
};

// Plain notation covers magnitudes from 0.1 up to, but not including, 10^7. The nextafter cases
// sit one double below each bound: just under 0.1 switches to an exponent, while just under 10^7
// stays plain.
TEST(Show, DoublesUseShortestDigitsAndSwitchNotationAtTheHostsBounds) {
  const DoubleCase cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.0, "1.0"},
      {0.1, "0.1"},
      {std::nextafter(0.1, 0.0), "9.999999999999999e-2"},
      {0.01, "1.0e-2"},
      {1234.5, "1234.5"},
      {100.0, "100.0"},
      {1234567.0, "1234567.0"},
      {9999999.0, "9999999.0"},
      {std::nextafter(1e7, 0.0), "9999999.999999998"},
      {1e7, "1.0e7"},
      {12345678.0, "1.2345678e7"},
      {1e22, "1.0e22"},
      // The shortest digits "1e23" lie exactly half-way to the next double: not strictly inside.
      {1e23, "9.999999999999999e22"},
      {2.0 / 3.0, "0.6666666666666666"},
      {5e-324, "5.0e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e308"},
      {-1.5, "-1.5"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  // Comparing text rather than values lets the table tell -0.0 from 0.0 and include NaN, which is
  // not equal even to itself.
  for (const DoubleCase& c : cases) EXPECT_EQ(show(c.value), c.text);
  EXPECT_EQ(showsAt(6, -1.5), "-1.5");
  EXPECT_EQ(showsAt(7, -1.5), "(-1.5)");
  // The sign bit counts here, not the comparison with zero: -0.0 < 0 is false, yet the text has a
  // minus and needs parentheses.
  EXPECT_EQ(showsAt(7, -0.0), "(-0.0)");
  EXPECT_EQ(showsAt(11, -std::numeric_limits<double>::infinity()), "(-Infinity)");
  EXPECT_EQ(showsAt(11, std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(Show, FloatsUseTheirOwnShortestDigits) {
  // The digits must be chosen among floats. Widened to double first, 0.1f would need
  // 0.10000000149011612 to be told apart from its neighbours.
  EXPECT_EQ(show(0.1f), "0.1");
  EXPECT_EQ(show(1e7f), "1.0e7");
  EXPECT_EQ(show(16777216.0f), "1.6777216e7");
  // Floats just above 2^25 are 4 apart, so the next one is 33554452 and the midpoint is 33554450.
  // The shorter text names that midpoint and is rejected, which leaves all eight digits.
  EXPECT_EQ(show(33554448.0f), "3.3554448e7");  // "3.355445e7" is the half-way point above it
  EXPECT_EQ(show(std::numeric_limits<float>::max()), "3.4028235e38");
  // The smallest float is about 1.4e-45, and 1e-45 is nearer to it than to zero, so a single digit
  // identifies it.
  EXPECT_EQ(show(std::numeric_limits<float>::denorm_min()), "1.0e-45");
  EXPECT_EQ(showsAt(7, -2.5f), "(-2.5)");
}

struct CharCase {
  char32_t value;
  const char* text;
};

// Control codes use their short or named escapes, and code points from 128 up use decimal: U+00E9
// is 233 and 0x1F600 is 128512. A single quote is escaped here but a double quote is not, the
// reverse of strings.
TEST(Show, CharactersUseTheHostsEscapes) {
  const CharCase cases[] = {
      {U'a', "'a'"},        {U' ', "' '"},         {U'"', "'\"'"},        {U'\'', "'\\''"},
      {U'\\', "'\\\\'"},    {U'\a', "'\\a'"},      {U'\b', "'\\b'"},      {U'\f', "'\\f'"},
      {U'\n', "'\\n'"},     {U'\r', "'\\r'"},      {U'\t', "'\\t'"},      {U'\v', "'\\v'"},
      {0, "'\\NUL'"},       {1, "'\\SOH'"},        {14, "'\\SO'"},        {27, "'\\ESC'"},
      {31, "'\\US'"},       {127, "'\\DEL'"},      {128, "'\\128'"},      {U'é', "'\\233'"},
      {0x1F600, "'\\128512'"},
  };
  // The cast makes a failure report the code point as a number; C++20 deletes the insertion of
  // char32_t into a narrow stream.
  for (const CharCase& c : cases) EXPECT_EQ(show(c.value), c.text) << static_cast<unsigned>(c.value);
}

// The value is a std::string so that a case can hold an embedded NUL, which a plain C string would
// end at.
struct StringCase {
  std::string value;
  const char* text;
};

// An empty escape \& is written only where the next character would be read as part of the escape
// before it. U+04D2 is 1234, so a following 5 needs the separator but x does not. Likewise \SO
// needs it before H, since \SOH is another character, but not before I.
TEST(Show, StringsEscapeLikeCharactersAndSeparateAmbiguousEscapes) {
  const StringCase cases[] = {
      {"", "\"\""},
      {"abc", "\"abc\""},
      {"\"", "\"\\\"\""},
      {"'", "\"'\""},
      {"a\nb\tc", "\"a\\nb\\tc\""},
      {"\u04D25", "\"\\1234\\&5\""},
      {"\u04D2x", "\"\\1234x\""},
      {"\u04D2\u04D2", "\"\\1234\\1234\""},
      {"\x0EH", "\"\\SO\\&H\""},
      {"\x0EI", "\"\\SOI\""},
      {"\x01H", "\"\\SOHH\""},
      {std::string("\0", 1) + "1", "\"\\NUL1\""},
      {"\x7F", "\"\\DEL\""},
      {"caf\u00E9", "\"caf\\233\""},
      // Malformed UTF-8: every byte outside a well-formed sequence is U+FFFD.
      {"\xFF", "\"\\65533\""},
      {"a\xE2\x82", "\"a\\65533\\65533\""},
      {"\xC0\xAF", "\"\\65533\\65533\""},
      {"\xED\xA0\x80", "\"\\65533\\65533\\65533\""},
  };
  for (const StringCase& c : cases) EXPECT_EQ(show(c.value), c.text);
  // A list of char32_t prints as a string literal, not in brackets, and does so even when empty.
  // The element type alone decides this.
  EXPECT_EQ(show(List<char32_t>{U'a', 0x4D2, U'5', U'"'}), "\"a\\1234\\&5\\\"\"");
  EXPECT_EQ(show(List<char32_t>()), "\"\"");
}

TEST(Show, ListsAndTuples) {
  EXPECT_EQ(show(List<Int>{1, 2, 3}), "[1,2,3]");
  // Elements are printed at precedence 0 because the brackets and commas already delimit them, so
  // -1 stays bare. The outer precedence has no effect on lists or tuples, as the cases at 11 show.
  EXPECT_EQ(show(List<Int>{-1, -2}), "[-1,-2]");
  EXPECT_EQ(show(List<Int>()), "[]");
  EXPECT_EQ(show(List<List<Int>>{{1}, {}}), "[[1],[]]");
  EXPECT_EQ(show(List<std::string>{"a", "b"}), "[\"a\",\"b\"]");
  EXPECT_EQ(show(List<double>{1.5, -2.0}), "[1.5,-2.0]");
  EXPECT_EQ(showsAt(11, List<Int>{-1}), "[-1]");

  EXPECT_EQ(show(std::pair<Int, char32_t>(1, U'a')), "(1,'a')");
  EXPECT_EQ(showsAt(11, std::pair<Int, Int>(-1, -2)), "(-1,-2)");
  EXPECT_EQ(show(std::tuple<Int, bool>(1, true)), "(1,True)");
  EXPECT_EQ(show(std::tuple<Int, Int, Int, Int, Int, Int, Unit>(1, 2, 3, 4, 5, 6, unit)), "(1,2,3,4,5,6,())");
}

// A constructor with an argument is wrapped from 11 up and prints its argument at 11. So -3 and a
// nested Just gain parentheses, while a list or Nothing does not.
TEST(Show, ConstructorsParenthesiseAbovePrecedenceTen) {
  EXPECT_EQ(show(Maybe<Int>()), "Nothing");
  EXPECT_EQ(showsAt(11, Maybe<Int>()), "Nothing");
  EXPECT_EQ(show(Just(Int{3})), "Just 3");
  EXPECT_EQ(showsAt(10, Just(Int{3})), "Just 3");
  EXPECT_EQ(showsAt(11, Just(Int{3})), "(Just 3)");
  EXPECT_EQ(show(Just(Int{-3})), "Just (-3)");
  EXPECT_EQ(show(Just(Just(Int{3}))), "Just (Just 3)");
  EXPECT_EQ(show(Just(Maybe<Int>())), "Just Nothing");
  EXPECT_EQ(show(Just(List<Int>{-1})), "Just [-1]");

  EXPECT_EQ(show(Either<Int, std::string>::left(-1)), "Left (-1)");
  EXPECT_EQ(showsAt(11, Either<Int, std::string>::right("x")), "(Right \"x\")");
  EXPECT_EQ(show(Identity<Int>{-3}), "Identity (-3)");
  // Only the stored Int is printed; the second type parameter leaves no trace in the text.
  EXPECT_EQ(show(Const<Int, std::string>{3}), "Const 3");
  EXPECT_EQ(showsAt(11, Proxy<Int>{}), "Proxy");
  EXPECT_EQ(show(Ordering::LT) + show(Ordering::EQ) + show(Ordering::GT), "LTEQGT");
  EXPECT_EQ(show(unit), "()");
  EXPECT_EQ(show(true) + show(false), "TrueFalse");
}

TEST(Show, NonEmptyIsInfixAtPrecedenceFive) {
  const NonEmpty<Int> xs{1, {2, 3}};
  EXPECT_EQ(show(xs), "1 :| [2,3]");
  EXPECT_EQ(showsAt(5, xs), "1 :| [2,3]");
  EXPECT_EQ(showsAt(6, xs), "(1 :| [2,3])");
  // The head is printed at 6, the last level at which a negative number stays bare, and below the
  // level that would wrap Just 1. The whole is wrapped from 6 up.
  EXPECT_EQ(show(NonEmpty<Int>{-1, {}}), "-1 :| []");
  EXPECT_EQ(show(NonEmpty<Maybe<Int>>{Just(Int{1}), {}}), "Just 1 :| []");
  EXPECT_EQ(show(Just(NonEmpty<char32_t>{U'a', {U'b'}})), "Just ('a' :| \"b\")");
}

// Field values are printed at 0, since the braces delimit them, so -1 and Just 1 stay bare. The
// whole record is still wrapped at 11, as any applied constructor is.
TEST(Show, WrappersUseRecordSyntax) {
  EXPECT_EQ(show(Sum<Int>{1}), "Sum {getSum = 1}");
  EXPECT_EQ(show(Sum<Int>{-1}), "Sum {getSum = -1}");
  EXPECT_EQ(showsAt(10, Product<Int>{2}), "Product {getProduct = 2}");
  EXPECT_EQ(showsAt(11, Product<Int>{2}), "(Product {getProduct = 2})");
  EXPECT_EQ(show(Min<Int>{1}) + show(Max<Int>{2}), "Min {getMin = 1}Max {getMax = 2}");
  EXPECT_EQ(show(First<std::string>{"a"}) + show(Last<Int>{2}), "First {getFirst = \"a\"}Last {getLast = 2}");
  EXPECT_EQ(show(Dual<Maybe<Int>>{Just(Int{1})}), "Dual {getDual = Just 1}");
  EXPECT_EQ(show(All{true}) + show(Any{false}), "All {getAll = True}Any {getAny = False}");
  EXPECT_EQ(show(Just(Sum<Int>{1})), "Just (Sum {getSum = 1})");
}

TEST(Show, DeferredValuesShowTheirValue) {
  int runs = 0;
  // The closure gives -4 on its first run and would give -3 on a second. Both prints showing -4,
  // with runs at 1, prove that the value is computed once and kept.
  const Lazy<Int> x = Lazy<Int>::defer([&runs] { return Int{++runs - 5}; });
  EXPECT_EQ(showsAt(11, x), "(-4)");
  EXPECT_EQ(show(x), "-4");
  EXPECT_EQ(runs, 1);
}

// Deliberately has no Show instance: the static assertions at the end of the next test rely on
// that.
struct Point {
  Int x;
  Int y;
};

TEST(Show, HelpersForPrefixAndRecordForms) {
  const Point p{1, -2};
  auto record = [&](int d) {
    std::string out;
    showsRecord(d, "Point", out, showField("x", p.x), showField("y", p.y));
    return out;
  };
  EXPECT_EQ(record(0), "Point {x = 1, y = -2}");
  EXPECT_EQ(record(10), "Point {x = 1, y = -2}");
  EXPECT_EQ(record(11), "(Point {x = 1, y = -2})");

  auto binary = [&](int d) {
    std::string out;
    // Both arguments are printed at 11, hence (-2) here, although the same value is bare in the
    // record form.
    showsBinaryWith(showsPrecOf<Int>, showsPrecOf<Int>, "P", d, p.x, p.y, out);
    return out;
  };
  EXPECT_EQ(binary(10), "P 1 (-2)");
  EXPECT_EQ(binary(11), "(P 1 (-2))");

  // A lifted printer receives the element printer it is given, at precedence 11 here.
  std::string out;
  // Writes the precedence it receives next to the value, so the expected text reveals what the
  // lifted code passed down.
  const auto angled = [](int d, const Int& x, std::string& o) {
    o += "<" + std::to_string(d) + ":" + std::to_string(x) + ">";
  };
  Show1<Maybe_>::liftShowsPrec(angled, showListOf<Int>, 0, Just(Int{7}), out);
  EXPECT_EQ(out, "Just <11:7>");
  // Printers append to out, so it must be emptied between checks.
  out.clear();
  // The list prints its elements at 0, so Just 1 is not wrapped, but Just still hands 11 to the
  // element printer.
  Show1<Maybe_>::liftShowList(angled, showListOf<Int>, List<Maybe<Int>>{Just(Int{1}), Nothing}, out);
  EXPECT_EQ(out, "[Just <11:1>,Nothing]");
  out.clear();
  // The first pair of printers serves the left side and the second pair the right, so only angled
  // runs here.
  Show2<Either_<>>::liftShowsPrec2(angled, showListOf<Int>, showsPrecOf<Int>, showListOf<Int>, 11,
                                   Either<Int, Int>::left(4), out);
  EXPECT_EQ(out, "(Left <11:4>)");
  static_assert(IsShow1<Maybe_> && IsShow2<Pair_<>> && !IsShow1<Point>);
  // Proxy<Point> is printable although Point is not, because a Proxy prints no value of its
  // parameter.
  static_assert(IsShow<Maybe<Int>> && IsShow<Proxy<Point>> && !IsShow<Point> && !IsShow<char>);
}

}  // namespace show_test
