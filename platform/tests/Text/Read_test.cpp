/*
 * Checks that readers accept the texts values are printed as, refuse malformed ones, and stay
 * within bounds of stack and work on huge input. Properties build random values from drawn words,
 * print them and read them back; tables pair fixed texts with the printed form or value expected,
 * or with no parse. Test types are declared in read_test, then get their Read and Read1
 * specialisations at global scope, and the tests that use them follow in the reopened namespace.
 * The work tests share the counter countedReads, which has to be set to zero before each
 * measurement. The last tests cover the layers below: the parser combinators, then the lexer and
 * its number conversions.
 */
#include "platform/Text/Read.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include "testing/SameValue.hpp"
#include "testing/SmallStack.hpp"

#include <bit>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Text/Show.hpp"

namespace read_test {

using namespace platform;

// ---------------------------------------------------------------------------------------------
// Printing then reading gives the value back, at the top level and as a constructor argument.

using testing_support::sameValue;

// Tests two paths: read on the plain printed form, and readsPrec at precedence 11 on the form
// printed for a constructor argument, where -3 becomes (-3). The second path must give exactly one
// parse with no text left, so an ambiguous reader fails here too. The comparison goes through
// sameValue because anyDouble can draw a NaN, which is not equal to itself under ==.
template <class T>
bool roundTrips(const T& x) {
  std::string argument;
  Show<T>::showsPrec(11, x, argument);
  const Parses<T> parses = Read<T>::readsPrec(11, argument);
  return sameValue(read<T>(show(x)), x) && parses.size() == 1 && sameValue(parses[0].first, x) &&
         parses[0].second.empty();
}

template <class T>
void checkRoundTrip(const T& x) {
  if (!roundTrips(x)) RC_FAIL("does not read back: " + show(x));
}

// Values are built from words drawn by rapidcheck (one generator type keeps compiling cheap).
std::uint64_t anyWord() { return *rc::gen::arbitrary<std::uint64_t>(); }
// The range is half open: the result runs from 0 to n - 1, so n must be at least 1.
std::uint64_t below(std::uint64_t n) { return *rc::gen::inRange<std::uint64_t>(0, n); }

// A small drawn word is positive after the cast, so the random sign is what makes small negative
// numbers turn up, and with them the parenthesised forms.
Int anyInt() { return static_cast<Int>(anyWord()) * (below(2) == 0 ? 1 : -1); }
// Any bit pattern is a double, so this also draws NaNs, infinities and subnormals.
double anyDouble() { return std::bit_cast<double>(anyWord()); }

// One draw in three covers the whole of Unicode and the others stay in ASCII, where the named
// escapes are. The wide range is 0x800 short because the surrogates are left out: a drawn 0xD800
// becomes 0xE000, and the largest, 0x10F7FF, becomes 0x10FFFF.
char32_t anyChar() {
  const char32_t c = static_cast<char32_t>(below(3) == 0 ? below(0x110000 - 0x800) : below(128));
  return c >= 0xD800 ? c + 0x800 : c;  // skipping the surrogates
}

// The length is drawn once, in the loop's initialiser, and is 0 to 11 characters; the empty string
// is among the cases.
std::string anyString() {
  std::string s;
  for (std::uint64_t n = below(12); n > 0; --n) showChar(anyChar(), s);
  return s;
}

// The leading "0" keeps the text from being empty, which mpz_class refuses with an exception. Base
// 10 has to be given, because GMP's default base would take a leading zero as the sign of an octal
// number. Up to 59 more digits go well past 64 bits.
mpz_class anyInteger() {
  std::string digits = "0";
  for (std::uint64_t n = below(60); n > 0; --n) digits.push_back(static_cast<char>('0' + below(10)));
  const mpz_class magnitude(digits, 10);
  // Negating an mpz_class gives an expression object, so it is converted back to let both branches
  // have one type.
  return below(2) == 0 ? mpz_class(-magnitude) : magnitude;
}

// Calls make for 0 to 7 elements. T is named by the caller, since it cannot be deduced from the
// callable.
template <class T, class Make>
List<T> anyList(Make make) {
  std::vector<T> xs;
  for (std::uint64_t n = below(8); n > 0; --n) xs.push_back(make());
  return fromVector(std::move(xs));
}

RC_GTEST_PROP(ReadShowRoundTrip, MachineIntegers, ()) {
  checkRoundTrip(anyInt());
  checkRoundTrip(static_cast<std::int32_t>(anyInt()));
  checkRoundTrip(static_cast<std::uint8_t>(anyWord()));
  checkRoundTrip(anyWord());
}

RC_GTEST_PROP(ReadShowRoundTrip, BigIntegersAndRationals, ()) {
  checkRoundTrip(anyInteger());
  mpz_class denominator = anyInteger();
  // A zero denominator must go before canonicalize, which would divide by zero.
  if (denominator == 0) denominator = 1;
  mpq_class q(anyInteger(), denominator);
  // GMP expects rationals in lowest terms with a positive denominator, and comparing with the
  // value read back relies on it: 6 over -8 has to become -3 over 4.
  q.canonicalize();
  checkRoundTrip(q);
}

RC_GTEST_PROP(ReadShowRoundTrip, FloatingPoint, ()) {
  checkRoundTrip(anyDouble());
  // Random bit patterns rarely give doubles of everyday size; dividing an integer by 1024 gives
  // such values with a fraction, for example 1536 / 1024 = 1.5.
  checkRoundTrip(static_cast<double>(anyInt()) / 1024);
  checkRoundTrip(std::bit_cast<float>(static_cast<std::uint32_t>(anyWord())));
}

RC_GTEST_PROP(ReadShowRoundTrip, CharactersAndStrings, ()) {
  checkRoundTrip(anyChar());
  checkRoundTrip(anyString());
  checkRoundTrip(anyList<char32_t>(anyChar));
  checkRoundTrip(anyList<std::string>(anyString));
}

RC_GTEST_PROP(ReadShowRoundTrip, SmallTypes, ()) {
  const Int x = anyInt();
  checkRoundTrip(below(2) == 0);
  checkRoundTrip(unit);
  // below(3) gives 0 to 2, shifted to -1, 0 and 1, which have to be the values of Ordering's
  // enumerators.
  checkRoundTrip(static_cast<Ordering>(static_cast<int>(below(3)) - 1));
  checkRoundTrip(Identity<Int>{x});
  checkRoundTrip(Const<Int, std::string>{x});
  checkRoundTrip(Proxy<double>{});
  checkRoundTrip(Sum<Int>{x});
  checkRoundTrip(First<std::string>{anyString()});
  checkRoundTrip(All{below(2) == 0});
}

RC_GTEST_PROP(ReadShowRoundTrip, Containers, ()) {
  const Int x = anyInt();
  const List<Int> xs = anyList<Int>(anyInt);
  checkRoundTrip(xs);
  checkRoundTrip(below(2) == 0 ? Maybe<Int>() : Just(x));
  checkRoundTrip(below(2) == 0 ? Either<Int, std::string>::left(x) : Either<Int, std::string>::right(anyString()));
  checkRoundTrip(std::pair<double, char32_t>(anyDouble(), anyChar()));
  checkRoundTrip(std::tuple<Int, std::string, Maybe<Int>>(x, anyString(), Nothing));
  checkRoundTrip(NonEmpty<Int>{x, xs});
  checkRoundTrip(anyList<Maybe<Int>>([] { return below(2) == 0 ? Maybe<Int>() : Just(anyInt()); }));
  checkRoundTrip(Just(Just(x)));
  // Puts a prefix constructor inside an infix one inside another prefix one. For x = 3 the text is
  // Just (Nothing :| [Just 3]): the infix part needs parentheses as an argument, while the list
  // elements need none.
  checkRoundTrip(Just(NonEmpty<Maybe<Int>>{Nothing, List<Maybe<Int>>{Just(x)}}));
}

// ---------------------------------------------------------------------------------------------
// Accepted texts, compared through the printed form of what they read as.

template <class T>
void expectReads(std::string_view text, std::string_view shown) {
  // The value is compared by its printed form, so one helper serves types of every kind used
  // below. The ASSERT must come before the dereference; it leaves this helper only, so the calling
  // test goes on with its next text.
  const Maybe<T> x = readMaybe<T>(text);
  ASSERT_TRUE(x.has_value()) << text;
  EXPECT_EQ(show(*x), shown) << text;
}

TEST(Read, NumbersInTheHostsForms) {
  expectReads<Int>("42", "42");
  expectReads<Int>("  42  ", "42");
  expectReads<Int>("-3", "-3");
  // The minus sign is a token of its own, so spaces may stand between it and the digits.
  expectReads<Int>("- 3", "-3");
  expectReads<Int>("(-3)", "-3");
  expectReads<Int>(" ( ( 3 ) ) ", "3");
  expectReads<Int>("0x1F", "31");
  expectReads<Int>("0XfF", "255");
  expectReads<Int>("0o17", "15");
  expectReads<Int>("007", "7");
  // Integers wrap to the width of their type.
  expectReads<Int>("9223372036854775808", "-9223372036854775808");
  // Wrapping is modulo 2^64: -(2^63 + 1) plus 2^64 is 2^63 - 1, the largest Int.
  expectReads<Int>("-9223372036854775809", "9223372036854775807");
  // 300 - 256 = 44.
  expectReads<std::uint8_t>("300", "44");
  expectReads<std::uint64_t>("-1", "18446744073709551615");
  expectReads<mpz_class>("-123456789012345678901234567890", "-123456789012345678901234567890");
  expectReads<mpq_class>("6 % 8", "3 % 4");
  expectReads<mpq_class>("(-6) % 8", "(-3) % 4");
  // The result is brought to canonical form, so the sign moves from the denominator to the
  // numerator.
  expectReads<mpq_class>("3 % (-4)", "(-3) % 4");
  expectReads<mpq_class>("((1 % 2))", "1 % 2");

  expectReads<double>("3", "3.0");
  expectReads<double>("1.5e-3", "1.5e-3");
  expectReads<double>("1E2", "100.0");
  expectReads<double>("0x10", "16.0");
  expectReads<double>("-0.0", "-0.0");
  expectReads<double>("(-2.5)", "-2.5");
  expectReads<double>("Infinity", "Infinity");
  expectReads<double>("-Infinity", "-Infinity");
  expectReads<double>("NaN", "NaN");
  expectReads<double>("1e400", "Infinity");
  expectReads<double>("-1e400", "-Infinity");
  expectReads<double>("1e-400", "0.0");
  // The smallest positive double is about 4.94e-324 and half of it about 2.47e-324. So 2e-324
  // rounds down to zero, and 3e-324 on the next line rounds up to that smallest value.
  expectReads<double>("2e-324", "0.0");
  expectReads<double>("3e-324", "5.0e-324");
  // The exponent does not fit a 64-bit integer. The result must follow from its sign and from
  // whether the digits are zero: 1 with this exponent is infinite, while 0 with it is still 0.
  expectReads<double>("1e99999999999999999999999", "Infinity");
  expectReads<double>("0e99999999999999999999999", "0.0");
  expectReads<double>("0.1", "0.1");
  expectReads<float>("0.1", "0.1");
  // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218, and the tie goes to
  // the even one.
  expectReads<float>("16777217", "1.6777216e7");
  expectReads<float>("1e39", "Infinity");
}

// A leading minus is accepted up to precedence 6 and refused from 7 on. Just reads its argument at
// 11 and the operands of % are read above 6, so both need the parentheses, which set the
// precedence back to 0 inside.
TEST(Read, NegativeNumbersNeedParenthesesAsArguments) {
  expectReads<Maybe<Int>>("Just (-3)", "Just (-3)");
  EXPECT_EQ(readMaybe<Maybe<Int>>("Just -3"), Nothing);
  EXPECT_EQ(readMaybe<Maybe<double>>("Just -3.5"), Nothing);
  EXPECT_EQ(readMaybe<mpq_class>("-3 % 4"), Nothing);
  EXPECT_EQ(Read<Int>::readsPrec(6, "-3").size(), 1u);
  EXPECT_TRUE(Read<Int>::readsPrec(7, "-3").empty());
  EXPECT_EQ(Read<Int>::readsPrec(7, "(-3)").size(), 1u);
}

struct CharCase {
  const char* text;
  char32_t value;
};

// Covers named, caret, decimal, octal and hexadecimal escapes. Where one name begins another the
// longer must win: '\SOH' is character 1, although \SO alone is 14. 1114111 is 0x10FFFF, the last
// code point.
TEST(Read, CharacterLiteralsWithEveryEscape) {
  const CharCase cases[] = {
      {R"('a')", U'a'},          {R"('\'')", U'\''},      {R"('\"')", U'"'},       {R"('"')", U'"'},
      {R"('\\')", U'\\'},        {R"('\a')", 7},          {R"('\b')", 8},          {R"('\f')", 12},
      {R"('\n')", 10},           {R"('\r')", 13},         {R"('\t')", 9},          {R"('\v')", 11},
      {R"('\NUL')", 0},          {R"('\SOH')", 1},        {R"('\SO')", 14},        {R"('\US')", 31},
      {R"('\SP')", 32},          {R"('\DEL')", 127},      {R"('\^@')", 0},         {R"('\^A')", 1},
      {R"('\^[')", 27},          {R"('\^_')", 31},        {R"('\65')", 65},        {R"('\x41')", 65},
      {R"('\o101')", 65},        {R"('\1114111')", 0x10FFFF}, {R"('\233')", 233},  {R"('\128512')", 0x1F600},
      {"'\xC3\xA9'", 233},       {R"((('z')))", U'z'},
  };
  for (const CharCase& c : cases) EXPECT_EQ(readMaybe<char32_t>(c.text), Just(c.value)) << c.text;
  // The numeric escapes sit just outside what is allowed: 1114112 is one past the last code point,
  // and 55296 is 0xD800, a surrogate. The twenty-digit one exceeds 64 bits and must not wrap round
  // into the valid range. '\&' stands for no character, so it is fine in a string but not here.
  for (const char* bad : {R"('')", R"(''')", R"('ab')", R"('\&')", R"('\1114112')", R"('\55296')", R"('\xD800')",
                          R"('\q')", R"('a)", R"('\99999999999999999999')"}) {
    EXPECT_EQ(readMaybe<char32_t>(bad), Nothing) << bad;
  }
}

TEST(Read, StringLiteralsAndListsOfCharacters) {
  expectReads<std::string>(R"("")", R"("")");
  expectReads<std::string>(R"("a\nb")", R"("a\nb")");
  // \& stands for nothing and ends the escape before it. Without it \SO followed by H would read
  // as the single character \SOH, and \1234 followed by 5 as \12345.
  expectReads<std::string>(R"("\SO\&H\1234\&5")", R"("\SO\&H\1234\&5")");
  expectReads<std::string>(R"("\SOH")", R"("\SOH")");
  expectReads<std::string>(R"("a\&b")", R"("ab")");
  // A backslash, white space and a second backslash form a gap that adds nothing to the string,
  // even across a line break.
  expectReads<std::string>("\"a\\  \n\t \\b\"", R"("ab")");
  expectReads<std::string>(R"("\x41\o101\65\^A")", R"("AAA\SOH")");
  expectReads<std::string>(R"("'")", R"("'")");
  expectReads<std::string>("\"caf\xC3\xA9\"", R"("caf\233")");
  // A string is also a list of characters, so the bracketed form reads as well, though printing
  // gives the quoted one.
  expectReads<std::string>("['a', 'b']", R"("ab")");
  expectReads<std::string>("(['a'])", R"("a")");
  expectReads<std::string>("[]", R"("")");
  expectReads<List<char32_t>>(R"( ( "ab" ) )", R"("ab")");
  expectReads<List<char32_t>>("['x']", R"("x")");
  expectReads<List<std::string>>(R"(["a", "b"])", R"(["a","b"])");
  // In the fourth text the gap is not closed by a second backslash; in the fifth the last quote is
  // escaped, so the literal has no end.
  for (const char* bad : {R"("abc)", R"("\q")", R"("\55296")", R"("a\ b")", R"("\")", "'a'"}) {
    EXPECT_EQ(readMaybe<std::string>(bad), Nothing) << bad;
  }
}

TEST(Read, ListsTuplesAndConstructors) {
  expectReads<List<Int>>("[1,2,3]", "[1,2,3]");
  expectReads<List<Int>>(" [ 1 , -2 , ( 3 ) ] ", "[1,-2,3]");
  expectReads<List<Int>>("([])", "[]");
  expectReads<List<List<Int>>>("[[1],[]]", "[[1],[]]");
  expectReads<std::pair<Int, char32_t>>("( 1 , 'a' )", "(1,'a')");
  expectReads<std::pair<Int, Int>>("((1,2))", "(1,2)");
  expectReads<std::tuple<Int, bool, Unit>>("(1,True,())", "(1,True,())");
  expectReads<std::pair<std::pair<Int, Int>, Int>>("((1,2),3)", "((1,2),3)");
  expectReads<Unit>("( ( ) )", "()");
  expectReads<Maybe<Int>>("Nothing", "Nothing");
  expectReads<Maybe<Int>>("(Just 3)", "Just 3");
  expectReads<Maybe<Maybe<Int>>>("Just Nothing", "Just Nothing");
  expectReads<Maybe<Maybe<Int>>>("Just (Just 3)", "Just (Just 3)");
  expectReads<Either<Int, std::string>>("Left 1", "Left 1");
  expectReads<Either<Int, std::string>>(R"(Right "x")", R"(Right "x")");
  expectReads<Ordering>("GT", "GT");
  expectReads<bool>("(True)", "True");
  expectReads<Identity<Int>>("Identity (-3)", "Identity (-3)");
  expectReads<Const<Int, bool>>("Const 3", "Const 3");
  expectReads<Proxy<Int>>("Proxy", "Proxy");
  expectReads<NonEmpty<Int>>("1 :| [2,3]", "1 :| [2,3]");
  // The infix constructor has precedence 5 and reads its left side at 6, the highest level that
  // still takes a bare minus sign.
  expectReads<NonEmpty<Int>>("-1 :| []", "-1 :| []");
  expectReads<Maybe<NonEmpty<Int>>>("Just (1 :| [])", "Just (1 :| [])");
  // A field's value stands between = and the closing brace, where a bare minus sign is accepted,
  // unlike after a prefix constructor.
  expectReads<Sum<Int>>("Sum {getSum = -1}", "Sum {getSum = -1}");
  expectReads<Sum<Int>>("Sum{getSum=1}", "Sum {getSum = 1}");
  expectReads<Maybe<Product<Int>>>("Just (Product {getProduct = 2})", "Just (Product {getProduct = 2})");
  expectReads<Any>("Any {getAny = True}", "Any {getAny = True}");
  expectReads<Lazy<Int>>("(7)", "7");
}

TEST(Read, MalformedTextIsNoParse) {
  // Text left over after a number makes the read fail, as in "1 2" or "1)". A token with a
  // fraction or an exponent is no Int even where its value is whole, as with 1e5.
  for (const char* bad : {"", "  ", "x", "1 2", "--3", "-", "1.5", "1e5", "1.", ".5", "0x", "(1", "1)", "((1)",
                          "+3", "3%", "one"}) {
    EXPECT_EQ(readMaybe<Int>(bad), Nothing) << bad;
  }
  // A point or an e without digits after it is not part of the number: "1." gives the token 1 and
  // leaves the point behind, which fails the read. Inf and nan fail because the names are spelled
  // Infinity and NaN.
  for (const char* bad : {"1.", ".5", "1e", "1e+", "Inf", "nan", "1.e3"}) {
    EXPECT_EQ(readMaybe<double>(bad), Nothing) << bad;
  }
  for (const char* bad : {"[1,]", "[,1]", "[,]", "[1 2]", "[1", "1,2]", "[1;2]"}) {
    EXPECT_EQ(readMaybe<List<Int>>(bad), Nothing) << bad;
  }
  EXPECT_EQ(readMaybe<Maybe<Int>>("Just"), Nothing);
  EXPECT_EQ(readMaybe<Maybe<Int>>("Just 1 2"), Nothing);
  EXPECT_EQ(readMaybe<Maybe<Int>>("Jus 1"), Nothing);
  EXPECT_EQ((readMaybe<std::pair<Int, Int>>("(1)")), Nothing);
  EXPECT_EQ((readMaybe<std::pair<Int, Int>>("(1,2,3)")), Nothing);
  EXPECT_EQ(readMaybe<Sum<Int>>("Sum {getSum = 1"), Nothing);
  EXPECT_EQ(readMaybe<Sum<Int>>("Sum {getProduct = 1}"), Nothing);
  EXPECT_EQ(readMaybe<Sum<Int>>("Sum 1"), Nothing);
  // A zero denominator must end as no parse, not as a division by zero inside GMP.
  EXPECT_EQ(readMaybe<mpq_class>("1 % 0"), Nothing);
  EXPECT_EQ(readMaybe<bool>("true"), Nothing);
  EXPECT_EQ(readMaybe<Unit>("("), Nothing);
}

// Checks the highest precedence at which each form reads without parentheses: 10 for a prefix
// constructor with an argument, 11 for a record, 5 for :| and below 8 for %. A constructor without
// arguments reads at 11 too, and parentheses lift the limit.
TEST(Read, PrecedenceDecidesWhereParenthesesAreNeeded) {
  EXPECT_TRUE(Read<Maybe<Int>>::readsPrec(11, "Just 3").empty());
  EXPECT_EQ(Read<Maybe<Int>>::readsPrec(10, "Just 3").size(), 1u);
  EXPECT_EQ(Read<Maybe<Int>>::readsPrec(11, "((Just 3))").size(), 1u);
  EXPECT_EQ(Read<Maybe<Int>>::readsPrec(11, "Nothing").size(), 1u);
  EXPECT_EQ(Read<Sum<Int>>::readsPrec(11, "Sum {getSum = 1}").size(), 1u);
  EXPECT_TRUE(Read<Sum<Int>>::readsPrec(12, "Sum {getSum = 1}").empty());
  EXPECT_EQ(Read<Sum<Int>>::readsPrec(12, "(Sum {getSum = 1})").size(), 1u);
  EXPECT_TRUE(Read<NonEmpty<Int>>::readsPrec(6, "1 :| []").empty());
  EXPECT_EQ(Read<NonEmpty<Int>>::readsPrec(5, "1 :| []").size(), 1u);
  EXPECT_TRUE(Read<mpq_class>::readsPrec(8, "1 % 2").empty());
}

TEST(Read, ReadsReturnsTheRestOfTheText) {
  // Space before the token is consumed, while space after it stays in the rest. Callers that chain
  // readers see it, and readMaybe has to accept it at the end.
  const Parses<Int> parses = reads<Int>("  12 rest");
  ASSERT_EQ(parses.size(), 1u);
  EXPECT_EQ(parses[0].first, 12);
  EXPECT_EQ(parses[0].second, " rest");
  const Parses<List<Int>> lists = Read<Int>::readList("[1, 2] ]");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].second, " ]");
  // At precedence 0 the reader of Maybe stops after its argument and leaves the operator to
  // whoever called it.
  EXPECT_EQ(Read<Maybe<Int>>::readsPrec(0, "Just 1 :| []").at(0).second, " :| []");
}

// A type with two readings of the same text.
struct Twice {
  friend bool operator==(Twice, Twice) = default;
};

// A record, a prefix constructor with two fields, and a recursive type: Leaf, or Node and a
// subtree.
struct Point {
  Int x;
  Int y;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Pair {
  Int first;
  Maybe<Int> second;
  friend bool operator==(const Pair&, const Pair&) = default;
};

// An Int whose reader counts its runs: the work a parse does, measured without a clock.
struct Counted {
  Int value;
};
// Shared by all readers of Counted and raised once per call, whether or not the call finds a
// number.
std::size_t countedReads = 0;

// A Leaf has a null child; a Node holds its subtree through a shared pointer. Because the
// destructor is declared, the class has no implicit move, so passing a Tree on copies it, which
// shares the subtree and does not walk it.
struct Tree {
  std::shared_ptr<const Tree> child;
  // Lets a chain go one level at a time: the small-stack tests below measure the reader, and a
  // destructor recursing once per level would overflow their stack on its own.
  ~Tree() {
    // Assigning next->child raises that child's count to two before the old node goes, so the old
    // node's own destructor finds a shared child and stops at once. Then the count is one again
    // and the loop takes the next level. A count above one means another owner keeps the rest of
    // the chain, which must stay whole.
    for (std::shared_ptr<const Tree> next = std::move(child); next && next.use_count() == 1;) next = next->child;
  }
  // Counts the Node levels: 0 for Leaf, 2 for Node (Node Leaf).
  Int depth() const {
    Int n = 0;
    for (const Tree* t = this; t->child; t = t->child.get()) ++n;
    return n;
  }
};

// Lists in lists as deep as the text, "[]", "[[]]", "[[[]],[]]": the number of elements and the
// first of them, whose chain goes one level at a time as Tree's does.
struct Brackets {
  Int elements = 0;
  // Null exactly when the list is empty. The later elements are counted but not kept.
  std::shared_ptr<const Brackets> first;
  ~Brackets() {
    for (std::shared_ptr<const Brackets> next = std::move(first); next && next.use_count() == 1;) next = next->first;
  }
  // The number of lists nested in the first ones: 1 for "[]".
  Int depth() const {
    Int n = 1;
    for (const Brackets* b = this; b->first; b = b->first.get()) ++n;
    return n;
  }
};

// A tag for a type constructor: apply<A> names the type that Read1 of this tag builds readers for.
struct Box_ {
  template <class A>
  using apply = Identity<A>;
};

}  // namespace read_test

// A specialisation has to stand in a namespace that encloses platform, which is why read_test is
// closed before it, and it must be seen before the first use of the reader in a test.
template <>
struct platform::Read<read_test::Twice> : ReadDefaults<Read<read_test::Twice>, read_test::Twice> {
  using Twice = read_test::Twice;
  // Both branches accept the same identifier and alt keeps the results of both, so "T" has two
  // complete parses.
  static ReadPrec<Twice> readPrec() { return alt(readNullary("T", Twice{}), readNullary("T", Twice{})); }
};

template <>
struct platform::Read<read_test::Point> : ReadDefaults<Read<read_test::Point>, read_test::Point> {
  using Point = read_test::Point;
  static ReadPrec<Point> readPrec() {
    // The fields are read in the order listed here, and their values go to the callable in that
    // same order.
    return readRecord("Point", [](Int x, Int y) { return Point{x, y}; }, readField<Int>("x"), readField<Int>("y"));
  }
};

template <>
struct platform::Read<read_test::Pair> : ReadDefaults<Read<read_test::Pair>, read_test::Pair> {
  using Pair = read_test::Pair;
  static ReadPrec<Pair> readPrec() {
    // The arguments are read above the level of a constructor application, so Just 2 needs
    // parentheses as the second one. The value itself reads at 10 or below, or at any level once
    // it is in parentheses.
    return readData(readBinaryWith(readPrecOf<Int>(), readPrecOf<Maybe<Int>>(), "Pair",
                                   [](Int a, Maybe<Int> b) { return Pair{a, b}; }));
  }
};

template <>
struct platform::Read<read_test::Counted> : ReadDefaults<Read<read_test::Counted>, read_test::Counted> {
  using Counted = read_test::Counted;
  // Passes precedence and text on to the reader of Int unchanged, so counting does not alter what
  // is accepted.
  static Parses<Counted> readsPrec(int d, std::string_view s) {
    ++read_test::countedReads;
    Parses<Counted> out;
    for (auto& [x, rest] : Read<Int>::readsPrec(d, s)) out.emplace_back(Counted{x}, rest);
    return out;
  }
};

// A second reader of Identity, written in the list-of-results form: the parser forms follow.
template <>
struct platform::Read1<read_test::Box_> : Read1Defaults<Read1<read_test::Box_>> {
  // Runs the element reader at the precedence it was given and adds no constructor name. So this
  // reader takes "one" where the library's own reader of Identity wants the name in front.
  template <class A>
  static Parses<Identity<A>> liftReadsPrec(ReadPrec<A> rp, ReadP<List<A>>, int d, std::string_view s) {
    Parses<Identity<A>> out;
    for (auto& [x, rest] : rp(d, s)) out.emplace_back(Identity<A>{x}, rest);
    return out;
  }
};

// Written as a list-of-results reader: the precedence-parser slot follows from it.
template <>
struct platform::Read<read_test::Tree> : ReadDefaults<Read<read_test::Tree>, read_test::Tree> {
  using Tree = read_test::Tree;
  static Parses<Tree> readsPrec(int d, std::string_view s) {
    const ReadPrec<Tree> node = readUnaryWith(readPrecOf<Tree>(), "Node", [](Tree t) {
      return Tree{std::make_shared<const Tree>(std::move(t))};
    });
    // Leaf reads at any precedence, but Node only up to 10, and its subtree is read one level
    // above that. So Node (Node Leaf) reads and Node Node Leaf does not; parens resets the
    // precedence inside each pair.
    return parens(alt(readNullary("Leaf", Tree{}), readp::prec(10, node)))(d, s);
  }
};

template <>
struct platform::Read<read_test::Brackets> : ReadDefaults<Read<read_test::Brackets>, read_test::Brackets> {
  using Brackets = read_test::Brackets;
  static ReadPrec<Brackets> readPrec() {
    // The reader refers to itself through readPrecOf, which must put off running this function
    // until text is parsed; otherwise building the parser would not end.
    return list(readPrecOf<Brackets>()).map([](const List<Brackets>& xs) {
      // An empty list has no head, so this case has to be settled first.
      if (xs.null()) return Brackets{};
      return Brackets{length(xs), std::make_shared<const Brackets>(xs.head())};
    });
  }
};

namespace read_test {

TEST(Read, ReadReportsNoParseAndAmbiguity) {
  EXPECT_EQ(readEither<Int>("x"), (Either<std::string, Int>::left("Prelude.read: no parse")));
  EXPECT_EQ(readEither<Int>(" 7 "), (Either<std::string, Int>::right(7)));
  EXPECT_EQ(readEither<Twice>("T"), (Either<std::string, Twice>::left("Prelude.read: ambiguous parse")));
  // readMaybe gives Nothing both for no parse and for an ambiguous one; readEither and read tell
  // them apart by the message.
  EXPECT_EQ(readMaybe<Twice>("T"), Nothing);
  try {
    read<Int>("7 x");
    // Reached only if read returned instead of throwing, which must count as a failure.
    ADD_FAILURE() << "no exception";
  } catch (const ErrorCall& e) {
    EXPECT_STREQ(e.what(), "Prelude.read: no parse");
  }
  try {
    read<Twice>("T");
    ADD_FAILURE() << "no exception";
  } catch (const ErrorCall& e) {
    EXPECT_STREQ(e.what(), "Prelude.read: ambiguous parse");
  }
}

TEST(Read, RecordHelper) {
  EXPECT_EQ(readMaybe<Point>("Point {x = 1, y = -2}"), Just(Point{1, -2}));
  EXPECT_EQ(readMaybe<Point>(" ( Point{ x=1 ,y= (-2) } ) "), Just(Point{1, -2}));
  EXPECT_EQ(Read<Point>::readsPrec(11, "Point {x = 1, y = 2}").size(), 1u);
  EXPECT_TRUE(Read<Point>::readsPrec(12, "Point {x = 1, y = 2}").empty());
  // The helper is strict: the fields come in declared order, none may be missing, a trailing comma
  // is refused, and the braces, = signs and commas are required.
  for (const char* bad : {"Point {y = 1, x = 2}", "Point {x = 1}", "Point {x = 1, y = 2,}", "Point x = 1, y = 2",
                          "Point {x 1, y = 2}", "Point {x = 1 y = 2}"}) {
    EXPECT_EQ(readMaybe<Point>(bad), Nothing) << bad;
  }
  EXPECT_EQ(readMaybe<Maybe<Point>>("Just (Point {x = 0, y = 0})"), Just(Just(Point{0, 0})));
}

TEST(Read, PrefixConstructorHelpers) {
  EXPECT_EQ(readMaybe<Pair>("Pair 1 (Just 2)"), Just(Pair{1, Just(Int{2})}));
  EXPECT_EQ(readMaybe<Pair>("Pair (-1) Nothing"), Just(Pair{-1, Nothing}));
  // The second argument would be the bare word Just, which is no complete Maybe, and 2 would be
  // left over.
  EXPECT_EQ(readMaybe<Pair>("Pair 1 Just 2"), Nothing);
  EXPECT_EQ(readMaybe<Pair>("Pair -1 Nothing"), Nothing);
  EXPECT_TRUE(Read<Pair>::readsPrec(11, "Pair 1 Nothing").empty());
  EXPECT_EQ(Read<Pair>::readsPrec(11, "(Pair 1 Nothing)").size(), 1u);
  EXPECT_EQ(readMaybe<Tree>("Node (Node Leaf)").value().depth(), 2);
  // This type defines readsPrec alone, so the call checks that the base class derives readPrec
  // from it.
  EXPECT_EQ(Read<Tree>::readPrec()(0, "Leaf").size(), 1u);
}

TEST(Read, LiftedReadersUseTheElementReadersTheyAreGiven) {
  // An element reader that reads the identifier "one" as 1.
  const ReadPrec<Int> one = expectP(Lexeme::ident("one")).map([](Unit) { return Int{1}; });
  const ReadPrec<List<Int>> ones = list(one);
  EXPECT_EQ(Read1<Maybe_>::liftReadPrec(one, ones)(0, "Just one").size(), 1u);
  // The digit 1 would suit the ordinary reader of Int. That it fails shows that the reader passed
  // in is used and not the one found by type.
  EXPECT_TRUE(Read1<Maybe_>::liftReadPrec(one, ones)(0, "Just 1").empty());
  // In this form the list reader is passed without a precedence, so readPrecToS fixes it at 0.
  const Parses<Maybe<Int>> viaReads =
      Read1<Maybe_>::liftReadsPrec(one, readp::readPrecToS(ones, 0), 0, "(Just one)");
  ASSERT_EQ(viaReads.size(), 1u);
  EXPECT_EQ(viaReads[0].first, Just(Int{1}));
  const Parses<List<Maybe<Int>>> listed =
      Read1<Maybe_>::liftReadList(one, readp::readPrecToS(ones, 0), "[Just one, Nothing]");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(show(listed[0].first), "[Just 1,Nothing]");
  EXPECT_EQ(Read1<List_>::liftReadPrec(one, ones)(0, "[one,one]").size(), 1u);
  EXPECT_EQ(Read1<NonEmpty_>::liftReadPrec(one, ones)(0, "one :| [one]").size(), 1u);
  // A constructor of two arguments takes four readers: one for an element and one for a list, for
  // each argument in turn.
  const auto either = Read2<Either_<>>::liftReadPrec2(one, ones, readPrecOf<bool>(), readListPrecOf<bool>());
  EXPECT_EQ(show(either(0, "Left one").at(0).first), "Left 1");
  EXPECT_EQ(show(either(0, "Right True").at(0).first), "Right True");
  const auto pair = Read2<Pair_<>>::liftReadPrec2(one, ones, one, ones);
  EXPECT_EQ(show(pair(0, "(one, one)").at(0).first), "(1,1)");

  EXPECT_EQ(Read1<Box_>::liftReadPrec(one, ones)(0, "one").at(0).first, Identity<Int>{1});
  EXPECT_EQ(show(Read1<Box_>::liftReadListPrec(one, ones)(0, "[one, one]").at(0).first), "[Identity 1,Identity 1]");
  static_assert(IsRead1<Maybe_> && IsRead1<Box_> && IsRead2<Either_<>> && !IsRead1<Tree>);
  // Text characters are char32_t here; char has no reader, and a Maybe of it therefore has none
  // either.
  static_assert(IsRead<Maybe<Int>> && IsRead<Tree> && !IsRead<char> && !IsRead<Maybe<char>>);
}

// ---------------------------------------------------------------------------------------------
// Hostile input: bounded stack, bounded time, no crash.

std::string repeated(std::string_view piece, std::size_t times) {
  std::string s;
  s.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) s.append(piece);
  return s;
}

TEST(Read, ReadParenWithOptionalOrRequiredParentheses) {
  // One identifier, which reads no parentheses of its own.
  const ReadP<std::string> word([](std::string_view s) {
    Parses<std::string> out;
    // lex skips leading space, so the reader accepts " x" as well as "x".
    for (const auto& [token, rest] : lex()(s)) {
      if (token.kind == Lexeme::Kind::Ident) out.emplace_back(token.text, rest);
    }
    return out;
  });
  const auto readings = [](const Parses<std::string>& parses) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [x, rest] : parses) out.emplace_back(x, std::string(rest));
    return out;
  };
  using V = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(readings(readParen(false, word)("w x")), (V{{"w", " x"}}));
  EXPECT_TRUE(readParen(true, word)("w").empty());
  EXPECT_EQ(readings(readParen(true, word)(" ( (w) ) x")), (V{{"w", " x"}}));
  EXPECT_EQ(readings(readParen(false, word)("((w))")), (V{{"w", ""}}));
  EXPECT_TRUE(readParen(false, word)("(w").empty());
  // Fewer parentheses first, where the inner reader reads some itself.
  const ReadP<Int> number([](std::string_view s) { return readsPrec<Int>(11, s); });
  // The inner reader takes parentheses too, so the two pairs can be split in three ways: none, one
  // or both read by readParen and the remainder by the reader of Int.
  EXPECT_EQ(readParen(false, number)("((7))").size(), 3u);
  // One pair more than the limit, all properly matched, so the refusal comes from the limit alone.
  const std::string deep = std::string(maxRedundantParens + 1, '(') + "w" + std::string(maxRedundantParens + 1, ')');
  EXPECT_TRUE(readParen(true, word)(deep).empty());
}

TEST(ReadLimits, DeeplyNestedParenthesesFailCleanly) {
  EXPECT_EQ(readMaybe<Int>(repeated("(", 20) + "3" + repeated(")", 20)), Just(Int{3}));
  const std::string deep = repeated("(", 100000) + "3" + repeated(")", 100000);
  EXPECT_EQ(readMaybe<Int>(deep), Nothing);
  EXPECT_EQ(readMaybe<Maybe<Int>>(deep), Nothing);
  using Nested = std::pair<std::pair<Int, Int>, Int>;
  // The parentheses balance: one closes after the 2 and 99999 at the end. Two pairs belong to the
  // value and the other 99998 are redundant, far over the limit.
  EXPECT_EQ(readMaybe<Nested>(repeated("(", 100000) + "1,2),3" + repeated(")", 99999)), Nothing);
  // The type has two list levels, so the third bracket stands where an Int is expected.
  EXPECT_EQ(readMaybe<List<List<Int>>>(repeated("[", 100000) + repeated("]", 100000)), Nothing);
  EXPECT_EQ(readMaybe<Unit>(repeated("(", 100000) + repeated(")", 100000)), Nothing);
}

// Values nest as deep as their text: no limit but the input's length.
TEST(ReadLimits, DeeplyNestedRecursiveValuesReadAsDeepAsTheirText) {
  auto nested = [](std::size_t depth) { return repeated("Node (", depth) + "Leaf" + repeated(")", depth); };
  EXPECT_EQ(readMaybe<Tree>(nested(400)).value().depth(), 400);
  EXPECT_EQ(readMaybe<Tree>(nested(5000)).value().depth(), 5000);
  EXPECT_EQ(readMaybe<Tree>(nested(5000) + ")"), Nothing);
  // Without parentheses the first subtree already fails, since Node is not accepted at an
  // argument's precedence; the length of the text must not matter.
  EXPECT_EQ(readMaybe<Tree>(repeated("Node ", 100000) + "Leaf"), Nothing);
}

// Redundant parentheses at the front of nested pairs: every split of the run between the
// levels is a candidate, but each type is read at each position once.
TEST(ReadLimits, RedundantParenthesesAroundNestedPairsCostPolynomialWork) {
  using P1 = std::pair<Counted, Counted>;
  using P2 = std::pair<P1, Counted>;
  using P3 = std::pair<P2, Counted>;
  using P4 = std::pair<P3, Counted>;
  using P5 = std::pair<P4, Counted>;
  using P6 = std::pair<P5, Counted>;
  using P7 = std::pair<P6, Counted>;
  const std::string extra = repeated("(", 24);
  // With 24 redundant and 7 real opening parentheses there are C(31,7) = 2629575 ways to pick the
  // real ones. The limit of 20000 reads below holds only if results at one position are reused.
  const std::string text = extra + "(((((((1,2),3),4),5),6),7),8)" + repeated(")", 24);
  countedReads = 0;
  const Maybe<P7> x = readMaybe<P7>(text);
  ASSERT_TRUE(x.has_value());
  EXPECT_EQ(x->first.first.first.first.first.first.first.value, 1);
  EXPECT_EQ(x->second.value, 8);
  EXPECT_LT(countedReads, 20000u);

  // A list of such values: the work grows with the list, not with the splits of each element.
  using Q = std::pair<std::pair<std::pair<std::pair<Counted, Counted>, Counted>, Counted>, Counted>;
  // Here 29 redundant and 4 real ones give C(33,4) = 40920 choices per element, against an
  // allowance of 2000 reads per element.
  const std::string element = repeated("(", 29) + "((((1,2),3),4),5)" + repeated(")", 29);
  std::string list = "[" + element;
  for (int i = 1; i < 200; ++i) list += "," + element;
  list += "]";
  countedReads = 0;
  const Maybe<List<Q>> xs = readMaybe<List<Q>>(list);
  ASSERT_TRUE(xs.has_value());
  EXPECT_EQ(length(*xs), 200);
  EXPECT_LT(countedReads, 200u * 2000u);
}

// Sharing readings changes none: parentheses spread at random over the levels read back the
// same value, up to the limit of parentheses around one value, and no further.
RC_GTEST_PROP(ReadLimits, SharedReadingsAgreeWithTheValue, ()) {
  using Q = std::pair<std::pair<std::pair<Int, Int>, Int>, Int>;
  // Redundant pairs around the outer, middle and inner pair, and around the number 1. The first
  // three can be up to 33; the last is at most 2, which is within the limit, so withinLimit does
  // not test it.
  const std::size_t around[4] = {below(34), below(34), below(34), below(3)};
  // Closing parentheses follow in the reverse order of the opening ones. With one redundant pair
  // outside and none elsewhere the text is ((((1,2),3),4)).
  const std::string text = repeated("(", around[0]) + "(" + repeated("(", around[1]) + "(" +
                           repeated("(", around[2]) + "(" + repeated("(", around[3]) + "1" + repeated(")", around[3]) +
                           ",2)" + repeated(")", around[2]) + ",3)" + repeated(")", around[1]) + ",4)" +
                           repeated(")", around[0]);
  const bool withinLimit = around[0] <= maxRedundantParens && around[1] <= maxRedundantParens &&
                           around[2] <= maxRedundantParens;
  const Maybe<Q> x = readMaybe<Q>(text);
  // Checked in both directions: a count over the limit must fail, and one within it must read.
  RC_ASSERT(x.has_value() == withinLimit);
  if (x) RC_ASSERT((*x == Q{{{1, 2}, 3}, 4}));
}

// Deep reading needs more stack than a small thread has: the levels go through the
// deep-recursion facility.
TEST(ReadLimits, DeepReadingFitsASmallStack) {
  testing_support::runOnSmallStack([] {
    auto nested = [](std::size_t depth) { return repeated("Node (", depth) + "Leaf" + repeated(")", depth); };
    EXPECT_EQ(readMaybe<Tree>(nested(499)).value().depth(), 499);
    EXPECT_EQ(readMaybe<Tree>(nested(5000)).value().depth(), 5000);
    // Recursion_test reads 10^5 levels of them on a small stack.
    const Maybe<Brackets> deep = readMaybe<Brackets>(repeated("[", 5000) + repeated("]", 5000));
    // ASSERT leaves the lambda by a plain return, so the lambda must return void.
    ASSERT_TRUE(deep.has_value());
    EXPECT_EQ(deep->depth(), 5000);
    EXPECT_EQ(deep->elements, 1);
    // The missing bracket belongs to the outermost list, so it is noticed after the other 4999
    // levels have been read.
    EXPECT_EQ(readMaybe<Brackets>(repeated("[", 5000) + repeated("]", 4999)), Nothing);
    EXPECT_EQ(readMaybe<Brackets>("[[[]],[],[[]]]").value().elements, 3);
    EXPECT_EQ(readMaybe<List<List<List<Int>>>>(repeated("[", 3) + "1" + repeated("]", 3)).has_value(), true);
    // Of these pairs 998 are redundant around (), so this tests the limit on parentheses, not the
    // depth of a value.
    EXPECT_EQ(readMaybe<Unit>(repeated("(", 999) + repeated(")", 999)), Nothing);
    using Nested = std::pair<std::pair<Int, Int>, Int>;
    EXPECT_EQ(readMaybe<Nested>(repeated("(", 990) + "1,2),3" + repeated(")", 989)), Nothing);
  });
}

// A read leaves the thread's table of shared readings small, however large its value: the next
// read's closing of the table zero-fills a few buckets, not as many as the largest earlier value
// needed.
TEST(ReadLimits, ALargeReadLeavesNoWorkToTheNextOnes) {
  constexpr std::size_t fewBuckets = 64;
  // The first pair of the list opens a table and fills it with the readings of its long list.
  std::string text = "[([";
  for (int i = 0; i < 50000; ++i) text += "(" + std::to_string(i) + ",1),";
  // The long list ends here at 50001 pairs. The second element of the outer list is tiny, so the
  // large table must have shrunk again by the time the whole read ends.
  text += "(0,0)],0),([],1)]";
  using Large = List<std::pair<List<std::pair<Int, Int>>, Int>>;
  const Large large = read<Large>(text);
  ASSERT_EQ(length(large), 2);
  EXPECT_EQ(length(large.head().first), 50001);
  EXPECT_LE(detail::sharedReadingsBuckets(), fewBuckets);
  // A small read after the large one must give the right value and also leave the table small.
  EXPECT_EQ((read<Maybe<std::pair<Int, Int>>>("Just (1,2)")), Just(std::pair<Int, Int>(1, 2)));
  EXPECT_LE(detail::sharedReadingsBuckets(), fewBuckets);
}

TEST(ReadLimits, LongInputs) {
  const std::string digits = repeated("7", 1000000);
  EXPECT_EQ(read<mpz_class>(digits), mpz_class(digits));
  // Int wraps, so the expected value is the remainder modulo 2^64. It is compared as unsigned
  // because the Int itself may come out negative.
  const mpz_class low = mpz_class(digits) % (mpz_class(1) << 64);
  EXPECT_EQ(static_cast<std::uint64_t>(read<Int>(digits)), low.get_ui());
  EXPECT_EQ(read<double>(digits), std::numeric_limits<double>::infinity());
  EXPECT_EQ(read<double>("0." + repeated("0", 1000000) + "1"), 0.0);
  // A million sevens are about 7.78e999999, beyond any double. The exponent has to be applied to
  // the digits before the conversion, or the result would be infinite.
  EXPECT_EQ(read<double>(digits + "e-999999"), 7.777777777777778);
  // Each piece is three characters once \n is decoded, so 300000 pieces make 900000.
  EXPECT_EQ(read<std::string>("\"" + repeated("ab\\n", 300000) + "\"").size(), 900000u);

  std::string numbers = "[";
  for (int i = 0; i < 100000; ++i) numbers += std::to_string(i) + ", ";
  numbers += "0]";
  EXPECT_EQ(length(read<List<Int>>(numbers)), 100001);
  EXPECT_EQ(readMaybe<Int>(repeated(" ", 1000000) + "1" + repeated(" ", 1000000)), Just(Int{1}));
  EXPECT_EQ(readMaybe<Int>(repeated("-", 1000000) + "1"), Nothing);
}

// Arbitrary text, and text made of the tokens values are printed with, never crashes a reader.
void readAsManyTypes(const std::string& text) {
  // The results are dropped on purpose: whether the text parses does not matter, and the property
  // fails on a crash or an exception.
  readMaybe<Int>(text);
  readMaybe<double>(text);
  readMaybe<std::string>(text);
  readMaybe<List<Maybe<Int>>>(text);
  readMaybe<NonEmpty<Sum<Int>>>(text);
  readMaybe<std::pair<mpq_class, char32_t>>(text);
}

RC_GTEST_PROP(ReadLimits, ArbitraryTextNeverCrashes, ()) {
  std::string text;
  // Draws raw bytes, among them zero bytes and sequences that are not valid UTF-8.
  for (std::uint64_t n = below(40); n > 0; --n) text.push_back(static_cast<char>(below(256)));
  readAsManyTypes(text);
}

RC_GTEST_PROP(ReadLimits, TokenSoupNeverCrashes, ()) {
  // Several pieces are unfinished on purpose: lone quotes and backslashes open literals that may
  // not close, 0x has no digits, and the last two are a byte that is invalid in UTF-8 and a
  // three-byte sequence cut short.
  const std::vector<std::string> pieces = {"(", ")", "[", "]", ",", "-", " ", "1", "0x", "e5", ".5", "'a'", "'",
                                           "\"", "\\", "\\&", "Just", "Nothing", "{", "}", "getSum", "=", "Sum",
                                           ":|", "%", "\xFF", "\xE2\x82"};
  std::string text;
  for (std::uint64_t n = below(40); n > 0; --n) text += pieces[below(pieces.size())];
  readAsManyTypes(text);
}

// ---------------------------------------------------------------------------------------------
// The parser combinators.

template <class T>
std::vector<std::pair<T, std::string>> results(const Parses<T>& parses) {
  // The rest of each parse is copied into a string, so that expected results can be written as
  // plain pairs.
  std::vector<std::pair<T, std::string>> out;
  for (const auto& [x, rest] : parses) out.emplace_back(x, std::string(rest));
  return out;
}

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

TEST(ReadP, SymmetricChoiceKeepsEveryParseAndLeftBiasedChoiceTheFirstThatSucceeds) {
  using Texts = std::vector<std::pair<std::string_view, std::string>>;
  const ReadP<std::string_view> digits = readp::munch1(isDigit);
  const ReadP<std::string_view> nothing = ReadP<std::string_view>::pure("");
  // The parses come in the order of the branches, not by length, as swapping the branches on the
  // next line shows.
  EXPECT_EQ(results(alt(digits, nothing)("12x")), (Texts{{"12", "x"}, {"", "12x"}}));
  EXPECT_EQ(results(alt(nothing, digits)("12x")), (Texts{{"", "12x"}, {"12", "x"}}));
  // The second parser counts only where the first has no parse at all, so the empty reading is
  // missing here and present for "x".
  EXPECT_EQ(results(orElse(digits, nothing)("12x")), (Texts{{"12", "x"}}));
  EXPECT_EQ(results(orElse(digits, nothing)("x")), (Texts{{"", "x"}}));
  EXPECT_TRUE(ReadP<Int>::fail()("x").empty());
}

TEST(ReadP, CharacterParsersReadCodePoints) {
  using Chars = std::vector<std::pair<char32_t, std::string>>;
  EXPECT_EQ(results(readp::get()("\xC3\xA9!")), (Chars{{U'\u00E9', "!"}}));
  // An invalid byte reads as the replacement character and is consumed, so a loop over the input
  // still moves on.
  EXPECT_EQ(results(readp::get()("\xFF!")), (Chars{{0xFFFD, "!"}}));
  EXPECT_TRUE(readp::get()("").empty());
  EXPECT_EQ(results(readp::char_(U'a')("ab")), (Chars{{U'a', "b"}}));
  EXPECT_TRUE(readp::char_(U'a')("ba").empty());
  EXPECT_EQ(results(readp::satisfy(isDigit)("7x")), (Chars{{U'7', "x"}}));
  EXPECT_EQ(readp::look()("abc").at(0).second, "abc");
  EXPECT_EQ(readp::string("ab")("abc").at(0).second, "c");
  EXPECT_TRUE(readp::string("ab")("a").empty());
  // munch accepts a run of no characters and gives an empty text; munch1 on the next line needs at
  // least one.
  EXPECT_EQ(readp::munch(isDigit)("x").at(0).first, "");
  EXPECT_TRUE(readp::munch1(isDigit)("x").empty());
  // Space here is wider than ASCII: the text also holds a no-break space and an ideographic space.
  EXPECT_EQ(readp::skipSpaces()(" \t\n\xC2\xA0\xE3\x80\x80x").at(0).second, "x");
}

TEST(ReadP, SequencingAndPrecedence) {
  const ReadP<Int> digitCount =
      readp::char_(U'#').then(readp::munch(isDigit)).map([](std::string_view ds) { return Int(ds.size()); });
  EXPECT_EQ(results(digitCount("#123!")), (std::vector<std::pair<Int, std::string>>{{3, "!"}}));
  // bind picks the next parser from the value just read: two digits give 2, and the pure parser
  // gives 4 without reading more.
  const ReadP<Int> twice = digitCount.bind([](Int n) { return ReadP<Int>::pure(2 * n); });
  EXPECT_EQ(twice("#12").at(0).first, 4);

  // A parser that reads nothing and gives the precedence it runs at.
  const ReadPrec<int> precedence([](int d, std::string_view s) { return Parses<int>{{d, s}}; });
  // prec runs the parser at the given level, 5, and not at the caller's 3; from a caller above 5
  // it fails.
  EXPECT_EQ(readp::prec(5, precedence)(3, "").at(0).first, 5);
  EXPECT_TRUE(readp::prec(5, precedence)(6, "").empty());
  EXPECT_EQ(readp::step(precedence)(3, "").at(0).first, 4);
  EXPECT_EQ(readp::reset(precedence)(9, "").at(0).first, 0);
  EXPECT_EQ(readp::lift(digitCount)(11, "#1").at(0).first, 1);
  EXPECT_EQ(readp::readPrecToS(precedence, 7)("").at(0).first, 7);
  // Every number of enclosing parentheses is tried; inside them the precedence is 0.
  EXPECT_EQ(results(parens(precedence)(9, "(( ))")), (std::vector<std::pair<int, std::string>>{{9, "(( ))"}, {0, ""}}));
  // Neither parenthesis is closed, so the one reading left is the one that takes none of them.
  EXPECT_EQ(parens(precedence)(9, "  ( (x").size(), 1u);
}

// A parser gives back the callable it was built from, by its type: a library recognises the
// parsers it built.
struct ReadsOneDigit {
  // Carries a value, so the test can tell that target gives back the stored object and not a fresh
  // one.
  char tag;
  Parses<Int> operator()(std::string_view s) const {
    if (s.empty() || !isDigit(static_cast<char32_t>(s[0]))) return {};
    return {{Int(s[0] - '0'), s.substr(1)}};
  }
};

TEST(ReadP, TargetIsTheCallableAParserWasBuiltFrom) {
  const ReadP<Int> digit(ReadsOneDigit{'d'});
  ASSERT_NE(digit.target<ReadsOneDigit>(), nullptr);
  EXPECT_EQ(digit.target<ReadsOneDigit>()->tag, 'd');
  EXPECT_EQ(results(digit("7x")), (std::vector<std::pair<Int, std::string>>{{7, "x"}}));
  // map wraps the parser in a new callable of another type, even when the function changes
  // nothing, so the original type is no longer found.
  EXPECT_EQ(digit.map([](Int n) { return n; }).target<ReadsOneDigit>(), nullptr);
  EXPECT_EQ(ReadP<Int>::pure(1).target<ReadsOneDigit>(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The lexer.

struct TokenCase {
  const char* text;
  Lexeme token;
  const char* rest;
};

TEST(Lex, Tokens) {
  Number hex;
  hex.base = 16;
  hex.digits = "1F";
  Number decimal;
  decimal.digits = "1";
  // A number keeps its digits as written: the 0 at the end of 1.50 stays, and the exponent is held
  // apart as an integer.
  decimal.fraction = "50";
  decimal.exponent = mpz_class(-3);
  Number one;
  one.digits = "1";
  // The rest column shows where a token ends. In 1.e3, 1e+ and 1E the point or the e has no digits
  // to go with it, so the number stops at 1. A reserved operator such as => is punctuation, while
  // == is an ordinary symbol.
  const TokenCase cases[] = {
      {"", Lexeme::endOfInput(), ""},
      {"'a' x", Lexeme::ofChar(U'a'), " x"},
      {R"("a\&b")", Lexeme::ofString("ab"), ""},
      {"(x", Lexeme::punc("("), "x"},
      {"`", Lexeme::punc("`"), ""},
      {"=> x", Lexeme::punc("=>"), " x"},
      {"->", Lexeme::punc("->"), ""},
      {"==", Lexeme::symbol("=="), ""},
      {":| [", Lexeme::symbol(":|"), " ["},
      {"-3", Lexeme::symbol("-"), "3"},
      {"Just(", Lexeme::ident("Just"), "("},
      {"x'_1 y", Lexeme::ident("x'_1"), " y"},
      {"_a", Lexeme::ident("_a"), ""},
      {"0x1Fg", Lexeme::ofNumber(hex), "g"},
      {"1.50e-3x", Lexeme::ofNumber(decimal), "x"},
      {"1.e3", Lexeme::ofNumber(one), ".e3"},
      {"1e+", Lexeme::ofNumber(one), "e+"},
      {"1E", Lexeme::ofNumber(one), "E"},
  };
  for (const TokenCase& c : cases) {
    const auto token = lexToken(c.text);
    ASSERT_TRUE(token.has_value()) << c.text;
    EXPECT_TRUE(token->first == c.token) << c.text;
    EXPECT_EQ(token->second, c.rest) << c.text;
  }
  // lexToken does not skip leading space, so " x" fails here, while lex on the next line does skip
  // it.
  for (const char* bad : {" x", "\xC3\xA9", "'ab'", "\"abc", R"('\&')"}) EXPECT_FALSE(lexToken(bad).has_value()) << bad;
  EXPECT_EQ(lex()("   Just 1").at(0).second, " 1");
}

TEST(Lex, NumbersConvertExactly) {
  Number n;
  n.digits = "12";
  EXPECT_EQ(numberToInteger(n), Just(mpz_class(12)));
  n.fraction = "0";
  // A fraction rules out an integer even when it is zero, so 12.0 is not taken as 12, although the
  // conversion to double accepts it.
  EXPECT_EQ(numberToInteger(n), Nothing);
  EXPECT_EQ(numberToDouble(n), 12.0);
  Number octal;
  octal.base = 8;
  octal.digits = "777";
  // 7 * 64 + 7 * 8 + 7 = 511.
  EXPECT_EQ(numberToInteger(octal), Just(mpz_class(511)));
  // 2^53 + 1 lies halfway between two doubles and rounds to the even one.
  Number halfway;
  halfway.digits = "9007199254740993";
  EXPECT_EQ(numberToDouble(halfway), 9007199254740992.0);
  halfway.base = 16;
  // The same number, 2^53 + 1, in hexadecimal: the tie must go to the even double in this base as
  // well.
  halfway.digits = "20000000000001";
  EXPECT_EQ(numberToDouble(halfway), 9007199254740992.0);
}

}  // namespace read_test
