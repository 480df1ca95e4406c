// Words, fields, text, byte, serialised and memory forms of UUIDs.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Data/Idblock.hpp"
#include "platform/Text/Binary.hpp"
#include "platform/Error.hpp"
#include "platform/Text/LazyByteString.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Interfaces/Storable.hpp"

namespace forms_test {

using namespace Data::Idblock;
using platform::ByteString;
using platform::LazyByteString;
using platform::List;

constexpr UUID example{0x0123456789abcdefULL, 0xfedcba9876543210ULL};
// The sixteen bytes of example in order, two digits each, with dashes after bytes 4, 6, 8 and 10.
constexpr std::string_view exampleText = "01234567-89ab-cdef-fedc-ba9876543210";

// Draws both words in full with no version or variant stamped, so the properties also cover values
// the builders would not give. The draws work only inside a running RapidCheck property.
UUID arbitraryUUID() { return UUID{*rc::gen::arbitrary<std::uint64_t>(), *rc::gen::arbitrary<std::uint64_t>()}; }

// Walks the pieces from last to first, because cons puts each one in front of the list built so
// far.
LazyByteString chunked(const std::vector<std::string>& chunks) {
  List<ByteString> list;
  for (auto chunk = chunks.rbegin(); chunk != chunks.rend(); ++chunk) list = List<ByteString>::cons(ByteString(*chunk), list);
  return platform::fromChunks(list);
}

// The chunks, then a tail that fails when a walk forces it.
LazyByteString chunkedThenFailing(const std::vector<std::string>& chunks) {
  // The last chunk is placed first, with a deferred tail that raises when forced. The vector must
  // hold at least one piece, since back() on an empty one is undefined.
  List<ByteString> list = List<ByteString>::cons(
      ByteString(chunks.back()),
      platform::Lazy<List<ByteString>>::defer([]() -> List<ByteString> { platform::raise("forced too far"); }));
  // Starts one past rbegin() because the last piece is already in the list.
  for (auto chunk = chunks.rbegin() + 1; chunk != chunks.rend(); ++chunk) {
    list = List<ByteString>::cons(ByteString(*chunk), list);
  }
  return platform::fromChunks(list);
}

// ---- Words and fields ----

TEST(Words, TheExampleValue) {
  EXPECT_EQ(toWords(example), std::make_tuple(0x01234567U, 0x89abcdefU, 0xfedcba98U, 0x76543210U));
  EXPECT_EQ(toWords64(example), (std::pair<std::uint64_t, std::uint64_t>{0x0123456789abcdefULL, 0xfedcba9876543210ULL}));
  // The fields are 32, 16 and 16 bits wide, then eight single bytes, which makes 128 bits in the
  // order of the text form.
  const UnpackedUUID expected{0x01234567, 0x89ab, 0xcdef, 0xfe, 0xdc, 0xba, 0x98, 0x76, 0x54, 0x32, 0x10};
  EXPECT_EQ(unpack(example), expected);
  EXPECT_EQ(unpack(nil), UnpackedUUID{});
  EXPECT_TRUE(null(nil));
  // Sets each of the 128 bits alone, so a null check that overlooked part of either word would be
  // caught.
  for (int bit = 0; bit < 64; ++bit) {
    EXPECT_FALSE(null(UUID{std::uint64_t{1} << bit, 0}));
    EXPECT_FALSE(null(UUID{0, std::uint64_t{1} << bit}));
  }
}

TEST(Words, OrderIsUnsignedHighWordFirst) {
  // The high word decides although the left low word is larger. Compared as signed,
  // 0x8000000000000000 would be negative and the order would turn round.
  EXPECT_LT((UUID{0x7fffffffffffffffULL, 0xffffffffffffffffULL}), (UUID{0x8000000000000000ULL, 0}));
  EXPECT_LT((UUID{5, 0x7fffffffffffffffULL}), (UUID{5, 0xffffffffffffffffULL}));
  EXPECT_EQ(platform::Ord<UUID>::compare(UUID{1, 2}, UUID{1, 2}), platform::Ordering::EQ);
}

RC_GTEST_PROP(Words, WordAndFieldFormsAreInverse, ()) {
  const UUID u = arbitraryUUID();
  RC_ASSERT(pack(unpack(u)) == u);
  const auto [w1, w2, w3, w4] = toWords(u);
  RC_ASSERT(fromWords(w1, w2, w3, w4) == u);
  RC_ASSERT(fromWords64(toWords64(u).first, toWords64(u).second) == u);

  const auto [a, b, c, d] = *rc::gen::tuple(rc::gen::arbitrary<std::uint32_t>(), rc::gen::arbitrary<std::uint32_t>(),
                                           rc::gen::arbitrary<std::uint32_t>(), rc::gen::arbitrary<std::uint32_t>());
  // The way back from arbitrary words, and from arbitrary fields below, shows that these forms
  // neither lose bits nor map two inputs to one UUID.
  RC_ASSERT(toWords(fromWords(a, b, c, d)) == std::make_tuple(a, b, c, d));
  const UnpackedUUID fields{*rc::gen::arbitrary<std::uint32_t>(), *rc::gen::arbitrary<std::uint16_t>(),
                            *rc::gen::arbitrary<std::uint16_t>(), *rc::gen::arbitrary<std::uint8_t>(),
                            *rc::gen::arbitrary<std::uint8_t>(),  *rc::gen::arbitrary<std::uint8_t>(),
                            *rc::gen::arbitrary<std::uint8_t>(),  *rc::gen::arbitrary<std::uint8_t>(),
                            *rc::gen::arbitrary<std::uint8_t>(),  *rc::gen::arbitrary<std::uint8_t>(),
                            *rc::gen::arbitrary<std::uint8_t>()};
  RC_ASSERT(unpack(pack(fields)) == fields);
}

RC_GTEST_PROP(Words, OrderIsTheOrderOfBytesAndText, ()) {
  const UUID u = arbitraryUUID(), v = arbitraryUUID();
  const auto order = u <=> v;
  RC_ASSERT((toList(u) <=> toList(v)) == order);
  // Text sorts like the value because the digits 0 to 9 come before a to f in ASCII and the dashes
  // stand at the same places in every text.
  RC_ASSERT((toString(u) <=> toString(v)) == order);
}

// ---- Text forms ----

TEST(Text, PrintsLowerCaseAndReadsEitherCase) {
  EXPECT_EQ(toString(nil), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(toString(example), exampleText);
  EXPECT_EQ(toText(example), exampleText);
  EXPECT_EQ(toASCIIBytes(example).view(), exampleText);
  const LazyByteString lazy = toLazyASCIIBytes(example);
  EXPECT_EQ(platform::length(lazy.chunks()), 1);
  EXPECT_EQ(platform::toStrict(lazy).view(), exampleText);
  const std::string upper = "01234567-89AB-CDEF-FEDC-BA9876543210";
  EXPECT_EQ(fromString(upper), example);
  EXPECT_EQ(fromASCIIBytes(ByteString(upper)), example);
  // The case of the input is not kept: text read in upper case prints in lower case.
  EXPECT_EQ(toString(*fromString(upper)), exampleText);
}

RC_GTEST_PROP(Text, EveryFormReadsBackWhatItsPrinterWrites, ()) {
  const UUID u = arbitraryUUID();
  RC_ASSERT(fromString(toString(u)) == u);
  RC_ASSERT(fromText(toText(u)) == u);
  RC_ASSERT(fromASCIIBytes(toASCIIBytes(u)) == u);
  RC_ASSERT(fromLazyASCIIBytes(toLazyASCIIBytes(u)) == u);
  // Any chunking of the 36 bytes.
  const std::string text = toString(u);
  // cut1 is 1 to 34 and cut2 is cut1 to 35, so the first and last pieces hold at least one byte,
  // while the middle one is empty when the cuts are equal.
  const std::size_t cut1 = *rc::gen::inRange<std::size_t>(1, 35);
  const std::size_t cut2 = *rc::gen::inRange<std::size_t>(cut1, 36);
  RC_ASSERT(fromLazyASCIIBytes(chunked({text.substr(0, cut1), text.substr(cut1, cut2 - cut1), text.substr(cut2)})) == u);
}

TEST(Text, EveryParserRefusesMalformedText) {
  const std::string good(exampleText);
  std::vector<std::string> malformed = {
      "",
      good.substr(0, 35),
      good + "0",
      good.substr(0, 8) + "a-" + good.substr(10),   // the dash at 9 instead of 8
      good.substr(0, 30) + "-" + good.substr(31),   // a fifth dash
      " " + good.substr(0, 35),
      good.substr(1) + " ",
      "{" + good + "}",
      "0123456789abcdeffedcba9876543210",           // no dashes
      "0123456789abcdeffedcba9876543210----",       // dashes at the end
      good.substr(0, 34) + "\xc3\xa9",              // 36 bytes, 35 characters
      good.substr(0, 35) + "\xc3\xa9",              // 36 characters, one outside ASCII
      std::string(36, '-'),
  };
  for (std::size_t at = 0; at < good.size(); ++at) {
    // Only digit places are spoiled here; misplaced and missing dashes are in the list above.
    if (good[at] == '-') continue;
    // These sit just outside the digit ranges in ASCII: '/' and ':' around 0 to 9, '@' and 'G'
    // around A to F, '`' and 'g' around a to f. The space and the zero byte are added to them.
    for (const char bad : {'g', 'G', ':', '@', '`', '/', ' ', '\0'}) {
      std::string text = good;
      text[at] = bad;
      malformed.push_back(text);
    }
  }
  for (const std::string& text : malformed) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(fromString(text));
    EXPECT_FALSE(fromText(text));
    EXPECT_FALSE(fromASCIIBytes(ByteString(text)));
    EXPECT_FALSE(fromLazyASCIIBytes(chunked({text})));
    // Keeps out the empty text, for which substr(1) would throw.
    if (text.size() > 1) {
      // Two chunks take the path that joins the bytes before parsing; the single chunk above is
      // parsed in place.
      EXPECT_FALSE(fromLazyASCIIBytes(chunked({text.substr(0, 1), text.substr(1)})));
    }
  }
}

TEST(Text, LazyParserReadsNoChunkPastTheOneHoldingByte37) {
  const std::string good(exampleText);
  EXPECT_EQ(fromLazyASCIIBytes(chunked({good.substr(0, 10), good.substr(10, 20), good.substr(30)})), example);
  // The second chunk brings the total to 37 bytes, enough to refuse the input, so the failing tail
  // behind it must stay unforced.
  EXPECT_FALSE(fromLazyASCIIBytes(chunkedThenFailing({good.substr(0, 20), good.substr(20) + "x"})));
  // Here the first chunk is a complete UUID, and the parser has to look one chunk further to find
  // that more follows.
  EXPECT_FALSE(fromLazyASCIIBytes(chunkedThenFailing({good, "x"})));
}

TEST(Text, ShowIgnoresPrecedenceAndReadSkipsLeadingSpaceOnly) {
  std::string shown;
  platform::Show<UUID>::showsPrec(11, example, shown);
  EXPECT_EQ(shown, exampleText);
  EXPECT_EQ(platform::show(example), exampleText);
  EXPECT_EQ(platform::show(List<UUID>{nil, example}),
            "[00000000-0000-0000-0000-000000000000," + std::string(exampleText) + "]");

  const std::string good(exampleText);
  using Read = platform::Read<UUID>;
  const std::string followed = "  " + good + ",more";  // the rests are views into it
  const auto parses = Read::readsPrec(11, followed);
  ASSERT_EQ(parses.size(), 1u);
  EXPECT_EQ(parses[0].first, example);
  EXPECT_EQ(parses[0].second, ",more");
  // The no-break space and the ideographic space take several bytes each in UTF-8, so skipping has
  // to work on characters, not single bytes.
  const std::string spaced = "\t\n\u00a0\u3000" + good + " ";
  const auto unicodeSpaced = Read::readsPrec(0, spaced);
  ASSERT_EQ(unicodeSpaced.size(), 1u);
  EXPECT_EQ(unicodeSpaced[0].second, " ");
  EXPECT_TRUE(Read::readsPrec(0, " x" + good).empty());
  // One character short: readsPrec returns no parse before it tries to cut out 36 bytes.
  EXPECT_TRUE(Read::readsPrec(0, good.substr(0, 35)).empty());
  EXPECT_EQ(platform::read<List<UUID>>(" [ " + good + " , " + toString(nil) + " ] "),
            (List<UUID>{example, nil}));
  // Parentheses are refused because reading expects the first digit right after the leading
  // spaces.
  EXPECT_EQ(platform::readMaybe<UUID>("(" + good + ")"), platform::Nothing);
}

// ---- Byte forms ----

TEST(Bytes, BigEndianFormOfTheExample) {
  const std::array<std::uint8_t, 16> expected{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef,
                                              0xfe, 0xdc, 0xba, 0x98, 0x76, 0x54, 0x32, 0x10};
  EXPECT_EQ(toList(example), expected);
  const std::string bytes(expected.begin(), expected.end());
  EXPECT_EQ(platform::toStrict(toByteString(example)).view(), bytes);
  EXPECT_EQ(fromByteString(chunked({bytes})), example);
  // Pieces of 3, 8 and 5 bytes: the middle one covers bytes 3 to 10 and so crosses from the high
  // word to the low word at byte 8.
  EXPECT_EQ(fromByteString(chunked({bytes.substr(0, 3), bytes.substr(3, 8), bytes.substr(11)})), example);
  EXPECT_FALSE(fromByteString(LazyByteString()));
  EXPECT_FALSE(fromByteString(chunked({bytes.substr(0, 15)})));
  EXPECT_FALSE(fromByteString(chunked({bytes + "x"})));
  // The first chunk fills both words, and the x is a seventeenth byte, so the walk ends before the
  // failing tail is forced.
  EXPECT_FALSE(fromByteString(chunkedThenFailing({bytes, "x"})));
  // The surplus starts inside a chunk this time: 9 and 7 bytes complete the value, and x ends the
  // walk.
  EXPECT_FALSE(fromByteString(chunkedThenFailing({bytes.substr(0, 9), bytes.substr(9) + "xy"})));
}

RC_GTEST_PROP(Bytes, ByteAndSerialisedFormsAreInverse, ()) {
  const UUID u = arbitraryUUID();
  RC_ASSERT(fromByteString(toByteString(u)) == u);
  const ByteString encoded = platform::encode(u);
  RC_ASSERT(encoded.view() == platform::toStrict(toByteString(u)).view());
  const auto decoded = platform::decodeOrFail<UUID>(encoded.view());
  RC_ASSERT(decoded.isRight());
  RC_ASSERT(decoded.fromRight().value == u);
}

TEST(Bytes, SerialisedForm) {
  EXPECT_EQ(platform::encode(nil).view(), std::string(16, '\0'));
  // The bytes are copied into a string because the strict form they are viewed in is a temporary
  // that ends with this statement.
  const std::string bytes(platform::toStrict(toByteString(example)).view());
  const auto shortInput = platform::decodeOrFail<UUID>(std::string_view(bytes).substr(0, 15));
  ASSERT_TRUE(shortInput.isLeft());
  EXPECT_EQ(shortInput.fromLeft().message, "not enough bytes");
  // Unlike fromByteString, decoding accepts surplus input and hands it back as the remainder, with
  // the offset counting the 16 bytes used.
  const auto longInput = platform::decodeOrFail<UUID>(bytes + "z");
  ASSERT_TRUE(longInput.isRight());
  EXPECT_EQ(longInput.fromRight().value, example);
  EXPECT_EQ(longInput.fromRight().remaining.view(), "z");
  EXPECT_EQ(longInput.fromRight().offset, 16);
  const ByteString list = platform::encode(std::vector<UUID>{nil, example});
  // A list starts with its element count as eight big-endian bytes, here 2. The explicit length 8
  // is needed because the literal would otherwise end at its first zero byte.
  EXPECT_EQ(list.view().substr(0, 8), std::string("\0\0\0\0\0\0\0\2", 8));
  EXPECT_EQ(list.view().substr(8), std::string(16, '\0') + bytes);
}

TEST(Bytes, MemoryLayoutInHostOrder) {
  using Storable = platform::Storable<UUID>;
  EXPECT_EQ(Storable::sizeOf(), 16);
  EXPECT_EQ(Storable::alignment(), 4);
  std::array<std::uint8_t, 64> memory{};
  Storable::poke(memory.data() + 1, example);  // at any alignment
  if constexpr (std::endian::native == std::endian::little) {
    // The first three fields are each stored in host order, so 0x01234567 becomes 67 45 23 01 and
    // 0x89ab becomes ab 89. The last eight are single bytes and keep their order.
    const std::array<std::uint8_t, 16> expected{0x67, 0x45, 0x23, 0x01, 0xab, 0x89, 0xef, 0xcd,
                                                0xfe, 0xdc, 0xba, 0x98, 0x76, 0x54, 0x32, 0x10};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), memory.begin() + 1));
  }
  EXPECT_EQ(Storable::peek(memory.data() + 1), example);
  memory.fill(0);
  // Element 2 starts at byte 2 * 16 = 32, so the 32 bytes before it must stay zero, and reading at
  // byte offset 32 finds the same value.
  Storable::pokeElemOff(memory.data(), 2, example);
  EXPECT_TRUE(std::all_of(memory.begin(), memory.begin() + 32, [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(Storable::peekByteOff(memory.data(), 32), example);
  EXPECT_EQ(Storable::peekElemOff(memory.data(), 2), example);
}

RC_GTEST_PROP(Bytes, MemoryFormReadsBackWhatIsWritten, ()) {
  const UUID u = arbitraryUUID();
  std::array<std::uint8_t, 40> memory{};
  // Offsets run from 0 to 23, and 23 + 16 = 39 stays within the 40 bytes. Odd offsets are
  // included, so unaligned access is covered too.
  const auto offset = *rc::gen::inRange<platform::Int>(0, 24);
  platform::Storable<UUID>::pokeByteOff(memory.data(), offset, u);
  RC_ASSERT(platform::Storable<UUID>::peekByteOff(memory.data(), offset) == u);
}

}  // namespace forms_test
