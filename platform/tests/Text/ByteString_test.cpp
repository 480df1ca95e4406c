// Byte strings and the byte-string and text builders.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <limits>
#include <string>

#include "platform/Text/ByteString.hpp"
#include "platform/Text/TextBuilder.hpp"

namespace byte_string_test {

using platform::ByteString;
using platform::ByteStringBuilder;
using platform::Int;
using platform::TextBuilder;

// Takes a std::string so that content with zero bytes can be passed with an explicit length; a
// bare literal would be cut at its first zero.
ByteString bytes(std::string s) { return ByteString(std::move(s)); }

TEST(ByteString, ComparesBytesAsUnsigned) {
  const ByteString low(std::string("\x01"));
  const ByteString high(std::string("\xff"));
  // Where char is signed, 0xff is negative and would sort below 0x01, so this fails if bytes are
  // compared as plain chars.
  EXPECT_LT(low, high);
  EXPECT_LT(ByteString(std::string("ab")), ByteString(std::string("abc")));
  EXPECT_EQ(ByteString::replicate(3, '0'), ByteString(std::string("000")));
  EXPECT_EQ(high[0], 0xff);
  EXPECT_TRUE(ByteString().empty());
}

TEST(ByteStringBuilder, AppendsEveryKindOfPieceInOrder) {
  ByteStringBuilder b;
  // appendChar8 keeps only the low eight bits, so U+0141 comes out as 0x41.
  b.appendByte('-').appendChar8(U'\u0141').appendBytes("ab").appendByteString(ByteString::replicate(2, '0'));
  // The smallest Int has no positive counterpart, so printing it by negating first would overflow.
  b.appendIntDec(0).appendByte(' ').appendIntDec(-42).appendByte(' ').appendIntDec(std::numeric_limits<Int>::min());
  // The literal is split after \x41 because a hex escape would otherwise take in the following a
  // and b as digits.
  EXPECT_EQ(b.toByteString().view(), "-\x41" "ab000 -42 -9223372036854775808");
}

TEST(ByteStringBuilder, RunsAgainWithTheSameBytesAndConcatenates) {
  ByteStringBuilder a;
  a.appendBytes("x=").appendIntDec(7);
  std::string out = "> ";
  // runInto appends to what the string already holds and leaves the builder unchanged, so a second
  // run adds the same bytes again.
  a.runInto(out);
  a.runInto(out);
  EXPECT_EQ(out, "> x=7x=7");
  ByteStringBuilder b;
  b.appendByte(';');
  EXPECT_EQ((a + b + a).toByteString().view(), "x=7;x=7");
  EXPECT_EQ(a.toByteString().view(), "x=7");
}

TEST(TextBuilder, EncodesCharactersAsUtf8) {
  TextBuilder t;
  t.appendChar(U'a').appendChar(U'\u00e9').appendChar(U'\u20ac').appendChar(U'\U0001F600');
  // A surrogate and a value beyond U+10FFFF have no UTF-8 form. Each is written as U+FFFD, the
  // bytes ef bf bd.
  t.appendChar(0xd800).appendChar(0x110000).appendText(" n=").appendDecimal(-12);
  EXPECT_EQ(t.toText(), "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xef\xbf\xbd\xef\xbf\xbd n=-12");
  EXPECT_EQ((t + TextBuilder().appendText("!")).toText().back(), '!');
}

TEST(TextBuilder, AppendsIntegersInDecimal) {
  const platform::Integer big("-123456789012345678901234567890");
  // The value exceeds 64 bits. The last 0 of the expected text is the separately appended zero,
  // not a digit of the big number.
  EXPECT_EQ(TextBuilder().appendText("x").appendDecimal(big).appendDecimal(platform::Integer(0)).toText(),
            "x-1234567890123456789012345678900");
  EXPECT_EQ(TextBuilder().appendDecimal(platform::Integer("98765432109876543210")).toText(), "98765432109876543210");
}

TEST(TextBuilder, ClearedBuilderStartsAnewAndLeavesCopiesAlone) {
  TextBuilder t;
  t.appendText("a long first text, beyond any inline buffer");
  // The copy is taken before the clear and must keep its text while the original is emptied and
  // refilled.
  const TextBuilder copy = t;
  t.clear();
  EXPECT_EQ(t.size(), 0u);
  EXPECT_EQ(t.appendText("b").appendChar(U'\u00e9').toText(), "b\xc3\xa9");
  EXPECT_EQ(copy.toText(), "a long first text, beyond any inline buffer");
}

TEST(ByteString, ShowsItsBytesAsLatin1Characters) {
  // Bytes outside printable ASCII appear as decimal or named escapes, so 0xe9 becomes \233. The \&
  // after \SO is needed because \SO followed by H would read back as the single character \SOH.
  // The last case gives its length, as it begins with a zero byte.
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"", R"("")"},
      {"caf\xe9", R"("caf\233")"},
      {"\xe9" "5", R"("\233\&5")"},  // the escape must not absorb the digit after it
      {"\x0eH", R"("\SO\&H")"},
      {std::string("\0\xff\"\\", 4), R"("\NUL\255\"\\")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::show(bytes(c.bytes)), c.shown);
    EXPECT_EQ(platform::read<ByteString>(c.shown), bytes(c.bytes));
  }
  EXPECT_EQ(platform::show(platform::List<ByteString>{bytes("a"), bytes("")}), R"(["a",""])");
}

TEST(ByteString, ReadsOnlyLatin1Characters) {
  // A character above 255 does not fit a byte, so reading fails instead of cutting it down as
  // fromString does. The same holds for an unescaped U+0100.
  EXPECT_EQ(platform::readMaybe<ByteString>(R"("\256")"), platform::Nothing);
  EXPECT_EQ(platform::readMaybe<ByteString>("\"\u0100\""), platform::Nothing);
  // Besides a string literal, a list of character literals is accepted, as are surrounding spaces
  // and parentheses.
  EXPECT_EQ(platform::readMaybe<ByteString>(R"(['a','\255'])"), bytes("a\xff"));
  EXPECT_EQ(platform::readMaybe<ByteString>(R"( ("ab") )"), bytes("ab"));
}

RC_GTEST_PROP(ByteString, ReadsBackWhatItShows, (const std::string& content)) {
  RC_ASSERT(platform::read<ByteString>(platform::show(bytes(content))) == bytes(content));
}

TEST(ByteString, HashesItsBytesThenItsLength) {
  const ByteString b = bytes("ab\xff");
  const Int salt = 12345;
  // The bytes are hashed from the salt first, and the length 3 is then mixed into that result;
  // swapping the steps would change the hashes.
  EXPECT_EQ(platform::hashWithSalt(salt, b), platform::hashWord(platform::hashBytes(salt, "ab\xff", 3), 3));
  EXPECT_EQ(platform::hash(b), platform::hashWithSalt(platform::defaultSalt, b));
  EXPECT_NE(platform::hash(bytes("")), platform::hash(bytes(std::string(1, '\0'))));
}

TEST(ByteString, ConcatenatesAsAMonoid) {
  EXPECT_EQ(platform::Semigroup<ByteString>::append(bytes("ab"), bytes("c")), bytes("abc"));
  EXPECT_EQ(platform::mempty<ByteString>(), ByteString());
  // The pieces join in list order, and the empty one adds nothing.
  EXPECT_EQ(platform::mconcat(platform::List<ByteString>{bytes("a"), bytes(""), bytes("bc")}), bytes("abc"));
  EXPECT_EQ(platform::Semigroup<ByteString>::stimes(3, bytes("xy")), bytes("xyxyxy"));
  // Yields nothing to compare, so this line checks only that forcing a byte string compiles and
  // returns.
  platform::rnf(bytes("x"));
}

TEST(ByteString, FromStringKeepsTheLowEightBitsOfEachCharacter) {
  EXPECT_EQ(platform::fromString<ByteString>("ab"), bytes("ab"));
  // The three characters are cut to e9, 41 and 00. The explicit length 3 keeps the final zero byte
  // in the expected value.
  EXPECT_EQ(platform::fromString<ByteString>("\u00e9\u0141\U0001F600"), bytes(std::string("\xe9\x41\x00", 3)));
  EXPECT_EQ(platform::fromString<ByteString>("a\xff"), bytes("a\xfd"));  // a malformed byte reads as U+FFFD
  // For std::string nothing is cut, and the character stays in its two-byte UTF-8 form.
  EXPECT_EQ(platform::fromString<std::string>("\u00e9"), "\u00e9");
}

}  // namespace byte_string_test
