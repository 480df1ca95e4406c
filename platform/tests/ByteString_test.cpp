// Byte strings and the byte-string and text builders.
#include <gtest/gtest.h>

#include <limits>

#include "platform/ByteString.hpp"
#include "platform/TextBuilder.hpp"

namespace {

using platform::ByteString;
using platform::ByteStringBuilder;
using platform::Int;
using platform::TextBuilder;

TEST(ByteString, ComparesBytesAsUnsigned) {
  const ByteString low(std::string("\x01"));
  // As a signed char 0xff would be -1 and sort below 1; as an unsigned byte it is 255 and sorts
  // above.
  const ByteString high(std::string("\xff"));
  EXPECT_LT(low, high);
  EXPECT_LT(ByteString(std::string("ab")), ByteString(std::string("abc")));
  EXPECT_EQ(ByteString::replicate(3, '0'), ByteString(std::string("000")));
  EXPECT_EQ(high[0], 0xff);
  EXPECT_TRUE(ByteString().empty());
}

TEST(ByteStringBuilder, AppendsEveryKindOfPieceInOrder) {
  ByteStringBuilder b;
  // U+0141 does not fit in a byte, and only its low eight bits, 0x41, are kept.
  b.appendByte('-').appendChar8(U'\u0141').appendBytes("ab").appendByteString(ByteString::replicate(2, '0'));
  // The smallest Int is included because negating it to print its digits would overflow.
  b.appendIntDec(0).appendByte(' ').appendIntDec(-42).appendByte(' ').appendIntDec(std::numeric_limits<Int>::min());
  // The literal is split because a hex escape takes every hex digit after it, and would swallow
  // the a and b.
  EXPECT_EQ(b.toByteString().view(), "-\x41" "ab000 -42 -9223372036854775808");
}

TEST(ByteStringBuilder, RunsAgainWithTheSameBytesAndConcatenates) {
  ByteStringBuilder a;
  a.appendBytes("x=").appendIntDec(7);
  std::string out = "> ";
  a.runInto(out);
  // A second run appends the same bytes again, showing that running neither clears the target nor
  // uses up the builder.
  a.runInto(out);
  EXPECT_EQ(out, "> x=7x=7");
  ByteStringBuilder b;
  b.appendByte(';');
  EXPECT_EQ((a + b + a).toByteString().view(), "x=7;x=7");
  // Concatenation has left its operand unchanged.
  EXPECT_EQ(a.toByteString().view(), "x=7");
}

TEST(TextBuilder, EncodesCharactersAsUtf8) {
  TextBuilder t;
  // These four characters take one, two, three and four bytes.
  t.appendChar(U'a').appendChar(U'\u00e9').appendChar(U'\u20ac').appendChar(U'\U0001F600');
  // A surrogate and a value past 0x10FFFF each come out as EF BF BD, the replacement character.
  t.appendChar(0xd800).appendChar(0x110000).appendText(" n=").appendDecimal(-12);
  EXPECT_EQ(t.toText(), "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xef\xbf\xbd\xef\xbf\xbd n=-12");
  EXPECT_EQ((t + TextBuilder().appendText("!")).toText().back(), '!');
}

}  // namespace
