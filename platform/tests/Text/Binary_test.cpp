// Binary serialisation: machine integers, big integers, lists and the incremental decoder.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <limits>

#include "platform/Text/Binary.hpp"

namespace binary_test {

using platform::Binary;
using platform::Decoder;
using platform::GetInput;
using platform::Int;
using platform::Integer;

// Taking ints lets callers write 0xff without a narrowing error where char is signed. Building the
// string byte by byte also keeps zero bytes, at which a C string would end.
std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

TEST(Binary, IntegerEncodingForms) {
  struct Case {
    Integer n;
    std::string encoding;
  };
  // A value that fits 32 bits is a 0 tag and four big-endian bytes. A larger one is a 1 tag, a
  // sign byte (1 or 0xff), an eight-byte big-endian count and the magnitude with its lowest byte
  // first. So -2147483649 has the magnitude 2^31 + 1, written as 1, 0, 0, 0x80.
  const Case cases[] = {
      {Integer(0), bytes({0, 0, 0, 0, 0})},
      {Integer(-1), bytes({0, 0xff, 0xff, 0xff, 0xff})},
      {Integer(2147483647), bytes({0, 0x7f, 0xff, 0xff, 0xff})},
      {Integer("2147483648"), bytes({1, 1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x80})},
      {Integer("-2147483649"), bytes({1, 0xff, 0, 0, 0, 0, 0, 0, 0, 4, 1, 0, 0, 0x80})},
      {Integer("-18446744073709551616"), bytes({1, 0xff, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 1})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::encode(c.n).view(), c.encoding) << c.n;
    // Decoding starts from the literal bytes and not from encode's output, so a matching mistake
    // in both directions cannot hide.
    const auto decoded = platform::decodeOrFail<Integer>(c.encoding);
    ASSERT_TRUE(decoded.isRight());
    EXPECT_EQ(decoded.fromRight().value, c.n);
  }
}

TEST(Binary, IntIsEightBytesBigEndian) {
  EXPECT_EQ(platform::encode(Int{-2}).view(), bytes({0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe}));
  EXPECT_EQ(platform::encode(Int{258}).view(), bytes({0, 0, 0, 0, 0, 0, 1, 2}));
  EXPECT_EQ(platform::decodeOrFail<Int>(bytes({0x80, 0, 0, 0, 0, 0, 0, 0})).fromRight().value, std::numeric_limits<Int>::min());
}

TEST(Binary, DecodeLeavesTheRestAndReportsTheOffset) {
  // A one-byte read takes just the 7. Leftover input is no error: it is handed back, and the
  // offset counts the bytes consumed.
  const auto decoded = platform::decodeOrFail<std::uint8_t>(bytes({7, 8, 9}));
  ASSERT_TRUE(decoded.isRight());
  EXPECT_EQ(decoded.fromRight().value, 7);
  EXPECT_EQ(decoded.fromRight().offset, 1);
  EXPECT_EQ(decoded.fromRight().remaining.view(), bytes({8, 9}));
}

TEST(Binary, FailureChannelAndLengths) {
  const auto shortInput = platform::decodeOrFail<Int>(bytes({1, 2, 3}));
  ASSERT_TRUE(shortInput.isLeft());
  EXPECT_EQ(shortInput.fromLeft().message, "not enough bytes");
  // The three bytes present are not consumed by the failed eight-byte read, so the offset stays
  // where that read began.
  EXPECT_EQ(shortInput.fromLeft().offset, 0);
  // A list claiming 2^60 elements with one present: fails, and allocates only for what is there.
  const auto longList = platform::decodeOrFail<std::vector<std::uint8_t>>(bytes({0x10, 0, 0, 0, 0, 0, 0, 0, 5}));
  ASSERT_TRUE(longList.isLeft());
  EXPECT_EQ(longList.fromLeft().message, "not enough bytes");
  // Eight 0xff bytes are the length -1, which is rejected with its own message instead of being
  // taken as a huge count.
  const auto negative = platform::decodeOrFail<std::vector<std::uint8_t>>(bytes({0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}));
  EXPECT_EQ(negative.fromLeft().message, "negative length");
  const Decoder<Int> custom([](GetInput& in) -> Int {
    // fail ends the Get at once. If it returned, the following getInt64be would find no input and
    // leave the decoder Partial instead of failed.
    if (in.getWord8() != 42) in.fail("bad magic");
    return in.getInt64be();
  });
  Decoder<Int> copy = custom;
  copy.pushChunk(bytes({41}));
  EXPECT_EQ(copy.state(), Decoder<Int>::State::Fail);
  EXPECT_EQ(copy.message(), "bad magic");
}

TEST(Binary, IncrementalDecoderWaitsForInput) {
  Decoder<Int> decoder = platform::runGetIncremental<Int>();
  EXPECT_EQ(decoder.state(), Decoder<Int>::State::Partial);
  decoder.pushChunk(bytes({0, 0, 0}));
  EXPECT_EQ(decoder.state(), Decoder<Int>::State::Partial);
  // The first three bytes are kept, so this push makes nine. The first eight read as 256 and the
  // 99 is left over.
  decoder.pushChunk(bytes({0, 0, 0, 1, 0, 99}));
  ASSERT_EQ(decoder.state(), Decoder<Int>::State::Done);
  EXPECT_EQ(decoder.value(), 256);
  EXPECT_EQ(decoder.remaining().view(), bytes({99}));
  Decoder<Int> starved = platform::runGetIncremental<Int>();
  // One byte leaves the decoder Partial; only the end of input turns waiting into failure.
  starved.pushChunk(bytes({1})).pushEndOfInput();
  EXPECT_EQ(starved.state(), Decoder<Int>::State::Fail);
  EXPECT_EQ(starved.message(), "not enough bytes");
}

// Feeding is linear: the Get starts once (after the constructor's attempt on no input) and reads
// on where it waited, however finely the input is chunked; views it took stay valid.
TEST(Binary, IncrementalDecoderResumesWhereItWaited) {
  // The Get holds this counter by reference, so it has to be declared before the decoder and
  // outlive it.
  int starts = 0;
  Decoder<Int> decoder([&starts](GetInput& in) -> Int {
    ++starts;
    // This view is taken while later chunks are still to come and is read again only after the
    // whole list, so input arriving in between must not move the bytes under it.
    const std::string_view head = in.getBytes(5);
    Int sum = 0;
    for (const std::uint8_t x : platform::getList<std::uint8_t>(in)) sum += x;
    return sum + static_cast<std::uint8_t>(head[0]) + static_cast<std::uint8_t>(head[4]);
  });
  platform::Put out;
  out.appendBytes(bytes({7, 0, 0, 0, 9}));
  const std::size_t count = 100000;
  platform::putInt64be(static_cast<Int>(count), out);
  for (std::size_t i = 0; i < count; ++i) out.appendByte(static_cast<std::uint8_t>(i));
  // One byte more than the Get reads, which is why the final offset is one short of the size and a
  // 1 remains.
  out.appendByte(1);
  const platform::ByteString encoded = out.toByteString();
  // The input is 5 + 8 + 100000 + 1 = 100014 bytes, hence 33338 pushes. Steps of three also split
  // both the five-byte head and the eight-byte count across chunks.
  for (std::size_t i = 0; i < encoded.size(); i += 3) decoder.pushChunk(encoded.view().substr(i, 3));
  ASSERT_EQ(decoder.state(), Decoder<Int>::State::Done);
  // Starts from the two non-zero head bytes, 7 + 9.
  Int expected = 16;
  for (std::size_t i = 0; i < count; ++i) expected += static_cast<std::uint8_t>(i);
  EXPECT_EQ(decoder.value(), expected);
  EXPECT_EQ(decoder.offset(), static_cast<Int>(encoded.size() - 1));
  EXPECT_EQ(decoder.remaining().view(), bytes({1}));
  EXPECT_EQ(starts, 2);
}

// A decoder dropped or copied while its Get waits: the Get unwinds (nothing it holds leaks), and
// the copy decodes the same input again from the start.
TEST(Binary, IncrementalDecoderWaitingWhenDroppedOrCopied) {
  auto get = [](GetInput& in) {
    const std::vector<Integer> xs = platform::getList<Integer>(in);
    return Int(xs.size());
  };
  // The encoding is 54 bytes: 8 for the list length, 36 for 2^200 (18 of tag, sign and count, then
  // 26 of magnitude) and 5 for each small number. Cutting at 20 or at 30 therefore stops inside
  // the first element's magnitude.
  const platform::ByteString encoded = platform::encode(std::vector<Integer>{Integer(1) << 200, 5, -7});
  {
    Decoder<Int> dropped(get);
    dropped.pushChunk(encoded.view().substr(0, 20));
    EXPECT_EQ(dropped.state(), Decoder<Int>::State::Partial);
  }
  Decoder<Int> original(get);
  original.pushChunk(encoded.view().substr(0, 20));
  // The copy is made while the original waits in the middle of an element. Both then receive the
  // same rest, and each must finish by itself.
  Decoder<Int> copy = original;
  original.pushChunk(encoded.view().substr(20));
  copy.pushChunk(encoded.view().substr(20));
  ASSERT_EQ(original.state(), Decoder<Int>::State::Done);
  ASSERT_EQ(copy.state(), Decoder<Int>::State::Done);
  EXPECT_EQ(copy.value(), 3);
  EXPECT_EQ(copy.offset(), original.offset());
  Decoder<Int> starved(get);
  starved.pushChunk(encoded.view().substr(0, 30)).pushEndOfInput();
  EXPECT_EQ(starved.state(), Decoder<Int>::State::Fail);
  EXPECT_EQ(starved.message(), "not enough bytes");
  // After a failure the unread input starts at the reported offset, so the 30 bytes supplied split
  // exactly into consumed and remaining.
  EXPECT_EQ(starved.remaining().view(), encoded.view().substr(starved.offset(), 30 - starved.offset()));
}

RC_GTEST_PROP(Binary, IntegerRoundTripsInAnyChunking, ()) {
  // The upper bounds of inRange are exclusive, so there are 1 to 79 digits. '9' + 1 is an int and
  // is cast back so that both bounds have one type.
  const auto digits = *rc::gen::container<std::string>(*rc::gen::inRange<std::size_t>(1, 80), rc::gen::inRange('0', static_cast<char>('9' + 1)));
  const Integer n(((*rc::gen::arbitrary<bool>()) ? "-" : "") + digits, 10);
  const platform::ByteString encoded = platform::encode(n);
  // The smallest chunk is 1, because a chunk of 0 would never advance the loop below.
  const std::size_t chunk = *rc::gen::inRange<std::size_t>(1, 12);
  Decoder<Integer> decoder = platform::runGetIncremental<Integer>();
  for (std::size_t i = 0; i < encoded.size(); i += chunk) decoder.pushChunk(encoded.view().substr(i, chunk));
  // Ending the input after the decoder has finished must leave it Done with its value intact.
  decoder.pushEndOfInput();
  RC_ASSERT(decoder.state() == Decoder<Integer>::State::Done);
  RC_ASSERT(decoder.value() == n);
  RC_ASSERT(decoder.offset() == static_cast<Int>(encoded.size()));
}

}  // namespace binary_test
