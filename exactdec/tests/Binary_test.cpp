// The byte form of decimal numbers.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <limits>

#include "Data/Exactdec.hpp"
#include "TestSupport.hpp"

namespace binary_test {

using namespace Data::Exactdec;
using exactdec_test::fields;
using exactdec_test::number;
using platform::Binary;
using platform::Decoder;

// Gives upper-case pairs with one space between them, the form the expected strings use and
// fromHex reads back. Empty input gives an empty string.
std::string hexBytes(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (char c : bytes) {
    if (!text.empty()) text.push_back(' ');
    // Plain char may be signed. Without the cast a byte such as 0xFF could shift to a negative
    // index into the digits; with it, 0xDC splits into 13 and 12 and prints as "DC".
    const auto byte = static_cast<unsigned char>(c);
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 15]);
  }
  return text;
}

// Expects the layout hexBytes produces: two digits, then one separator, hence the step of three.
// For "0F 00", of size 5, i takes the values 0 and 3, so the last pair needs no trailing space.
std::string fromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 3) bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

// The chunk size must be at least 1, or the loop would not advance. The last piece may be shorter,
// because substr stops at the end of the bytes.
Decoder<Scientific> decodeInChunks(std::string_view bytes, std::size_t chunk) {
  Decoder<Scientific> decoder = platform::runGetIncremental<Scientific>();
  for (std::size_t i = 0; i < bytes.size(); i += chunk) decoder.pushChunk(bytes.substr(i, chunk));
  decoder.pushEndOfInput();
  return decoder;
}

struct Encoding {
  Scientific x;
  std::string hex;
};

// Each row holds a coefficient, then an exponent. A value within 32 signed bits is tag 00 and four
// big-endian bytes; otherwise it is tag 01, a sign byte (01 or FF), an eight-byte big-endian
// length and the magnitude with its lowest byte first. So -2147483648 still takes the short form,
// while 2147483648 becomes length 4 and 00 00 00 80. Other tests pick row 3 by index, so keep its
// position.
const Encoding encodings[] = {
    {number(0, 0), "00 00 00 00 00 00 00 00 00 00"},
    {number(15, -1), "00 00 00 00 0F 00 FF FF FF FF"},
    {number(1500, -3), "00 00 00 05 DC 00 FF FF FF FD"},
    {number(2147483648, 0), "01 01 00 00 00 00 00 00 00 04 00 00 00 80 00 00 00 00 00"},
    {number(-2147483648, 0), "00 80 00 00 00 00 00 00 00 00"},
    {number(-2147483649, 0), "01 FF 00 00 00 00 00 00 00 04 01 00 00 80 00 00 00 00 00"},
    {number(1099511627776, 0), "01 01 00 00 00 00 00 00 00 06 00 00 00 00 00 01 00 00 00 00 00"},
    {number(1, 2147483648), "00 00 00 00 01 01 01 00 00 00 00 00 00 00 04 00 00 00 80"},
    {number(1, std::numeric_limits<Int>::min()), "00 00 00 00 01 01 FF 00 00 00 00 00 00 00 08 00 00 00 00 00 00 00 80"},
};

TEST(Binary, EncodingsAgainstHandMadeBytes) {
  for (const Encoding& e : encodings) {
    const platform::ByteString bytes = platform::encode(e.x);
    EXPECT_EQ(hexBytes(bytes.view()), e.hex);
    const auto decoded = platform::decodeOrFail<Scientific>(bytes.view());
    ASSERT_TRUE(decoded.isRight()) << e.hex;
    // Compares the stored coefficient and exponent, not the numeric value: 1500 with -3 must not
    // come back as 15 with -1.
    EXPECT_EQ(fields(decoded.fromRight().value), fields(e.x));
    EXPECT_EQ(decoded.fromRight().offset, static_cast<Int>(bytes.size()));
  }
}

TEST(Binary, EveryPrefixFailsWithNotEnoughBytes) {
  for (const Encoding& e : encodings) {
    const std::string bytes = fromHex(e.hex);
    // Starts at the empty input and stops one byte short of the full encoding, so cuts inside
    // tags, lengths and magnitudes are all tried.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      const auto decoded = platform::decodeOrFail<Scientific>(std::string_view(bytes).substr(0, length));
      ASSERT_TRUE(decoded.isLeft()) << e.hex << " / " << length;
      EXPECT_EQ(decoded.fromLeft().message, "not enough bytes");
    }
  }
}

TEST(Binary, ChunkedInputAsksForMoreBeforeFailing) {
  const std::string bytes = fromHex(encodings[3].hex);
  Decoder<Scientific> decoder = platform::runGetIncremental<Scientific>();
  // The encoding has 19 bytes. The first 7 end inside the coefficient's length field; the next 10
  // reach byte 17, two bytes into the four of the exponent. Both stops must leave the decoder
  // waiting, and only the end of input turns that into a failure.
  decoder.pushChunk(std::string_view(bytes).substr(0, 7));
  EXPECT_EQ(decoder.state(), Decoder<Scientific>::State::Partial);
  decoder.pushChunk(std::string_view(bytes).substr(7, 10));
  EXPECT_EQ(decoder.state(), Decoder<Scientific>::State::Partial);
  decoder.pushEndOfInput();
  ASSERT_EQ(decoder.state(), Decoder<Scientific>::State::Fail);
  EXPECT_EQ(decoder.message(), "not enough bytes");
  for (std::size_t chunk : {1u, 2u, 5u, 64u}) {
    const Decoder<Scientific> whole = decodeInChunks(bytes, chunk);
    ASSERT_EQ(whole.state(), Decoder<Scientific>::State::Done);
    EXPECT_EQ(fields(whole.value()), fields(encodings[3].x));
  }
}

TEST(Binary, LenientTagAndSignBytes) {
  // Tag 0x07 selects the large form; sign 0x02 means negative; high zero bytes are accepted.
  const std::string bytes = fromHex("07 02 00 00 00 00 00 00 00 03 2A 00 00 00 00 00 00 01");
  // The length is 3 and the magnitude 2A 00 00 is 42 with the lowest byte first; the last five
  // bytes are a short-form exponent of 1.
  const auto decoded = platform::decodeOrFail<Scientific>(bytes);
  ASSERT_TRUE(decoded.isRight());
  EXPECT_EQ(fields(decoded.fromRight().value), fields(number(-42, 1)));
}

TEST(Binary, HostileLengthsAndExponentsFailCleanly) {
  // A length of 2^62 bytes with three bytes present: no allocation, "not enough bytes".
  const auto huge = platform::decodeOrFail<Scientific>(fromHex("01 01 40 00 00 00 00 00 00 00 01 02 03"));
  ASSERT_TRUE(huge.isLeft());
  EXPECT_EQ(huge.fromLeft().message, "not enough bytes");
  const auto negative = platform::decodeOrFail<Scientific>(fromHex("01 01 FF FF FF FF FF FF FF FF"));
  // Eight FF bytes read as a signed length of -1. Nothing follows them, so the message also shows
  // that the sign of the length is checked before any data is requested.
  ASSERT_TRUE(negative.isLeft());
  EXPECT_EQ(negative.fromLeft().message, "negative length");
  // An exponent of 2^64 does not fit the 64-bit exponent.
  const auto wide = platform::decodeOrFail<Scientific>(fromHex("00 00 00 00 01 01 01 00 00 00 00 00 00 00 09 00 00 00 00 00 00 00 00 01"));
  ASSERT_TRUE(wide.isLeft());
  EXPECT_EQ(wide.fromLeft().message, "Data.Exactdec.get: exponent out of the 64-bit range");
}

TEST(Binary, Lists) {
  platform::Put out;
  // An empty list is just its eight-byte count of zero.
  Binary<Scientific>::putList(std::vector<Scientific>{}, out);
  EXPECT_EQ(hexBytes(out.toByteString().view()), "00 00 00 00 00 00 00 00");
  const std::vector<Scientific> xs = {number(15, -1), number(2147483648, 0)};
  const platform::ByteString bytes = platform::encode(xs);
  // Eight bytes print as 16 digits and 7 spaces, so 23 characters cover exactly the count.
  EXPECT_EQ(hexBytes(bytes.view()).substr(0, 23), "00 00 00 00 00 00 00 02");
  const auto decoded = platform::decodeOrFail<std::vector<Scientific>>(bytes.view());
  ASSERT_TRUE(decoded.isRight());
  ASSERT_EQ(decoded.fromRight().value.size(), 2u);
  // The second element is read correctly only if the first consumed exactly its own ten bytes.
  EXPECT_EQ(fields(decoded.fromRight().value[1]), fields(xs[1]));
}

// The exponent is drawn from the whole Int range, so it can take either the short or the long
// form. Chunk sizes run from 1 to 39, as the upper limit of inRange is excluded.
RC_GTEST_PROP(Binary, BytesToNumberToBytes, ()) {
  const Scientific x = exactdec_test::genScientific();
  const Int exponent = *rc::gen::arbitrary<Int>();
  const platform::ByteString bytes = platform::encode(Scientific(x.coefficient(), exponent));
  const std::size_t chunk = *rc::gen::inRange<std::size_t>(1, 40);
  const Decoder<Scientific> decoder = decodeInChunks(bytes.view(), chunk);
  RC_ASSERT(decoder.state() == Decoder<Scientific>::State::Done);
  RC_ASSERT(fields(decoder.value()) == std::pair(x.coefficient(), exponent));
  // Encoding the decoded number again must give identical bytes, which a comparison of fields
  // alone would not show.
  RC_ASSERT(platform::encode(decoder.value()) == bytes);
}

}  // namespace binary_test
