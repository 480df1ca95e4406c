// The folding interface: characters, text, lists of characters, lazy text and byte strings.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <utf8proc.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Data/Foldkey.hpp"
#include "platform/Text/ByteString.hpp"
#include "platform/Text/LazyByteString.hpp"
#include "platform/Text/LazyText.hpp"
#include "platform/Containers/List.hpp"
#include "testing/Utf8.hpp"

namespace folding_test {

using Data::Foldkey::FoldCase;
using Data::Foldkey::foldCase;
using Data::Foldkey::foldCaseList;
using Data::Foldkey::Internal::foldCaseBS;
using Data::Foldkey::Internal::toLower8;
using platform::ByteString;
using platform::LazyByteString;
using platform::LazyText;
using platform::List;
using testing_support::utf8;

ByteString bytes(std::string_view s) { return ByteString(s); }

// Each code point becomes one list element, with no UTF-8 step here, so a test can also put in
// values that UTF-8 cannot hold.
List<char32_t> listOf(const std::u32string& chars) { return platform::fromVector(std::vector<char32_t>(chars.begin(), chars.end())); }

// A second opinion on folding from an independent library. The length is passed in, so a zero byte
// inside the text does not end it.
std::string utf8procFold(std::string_view text) {
  utf8proc_uint8_t* folded = nullptr;
  const utf8proc_ssize_t length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                               static_cast<utf8proc_ssize_t>(text.size()), &folded, UTF8PROC_CASEFOLD);
  // A negative length is an error code, and the fixed string returned for it makes the caller's
  // comparison fail instead of sizing a string from it.
  if (length < 0) return "utf8proc error";
  std::string out(reinterpret_cast<const char*>(folded), static_cast<std::size_t>(length));
  // utf8proc_map allocates the result with malloc and hands it to the caller, so it is released
  // with free once the bytes are copied.
  std::free(folded);
  return out;
}

// A character alone must fold to exactly one character, so it cannot expand: U+00DF stays as it is
// alone but becomes "ss" inside a string. U+1E9E shows both rules at once, giving U+00DF alone and
// "ss" in a string.
TEST(FoldCharacters, AloneBySimpleLowerCaseInAStringByFullFolding) {
  struct Case {
    char32_t c;
    char32_t alone;
    std::u32string inString;
  };
  const Case cases[] = {
      {U'A', U'a', U"a"},
      {U'\u00DF', U'\u00DF', U"ss"},                       // sharp s
      {U'\u0130', U'i', U"i\u0307"},                       // capital I with dot above
      {U'\u03C2', U'\u03C2', U"\u03C3"},                   // final sigma
      {U'\u0390', U'\u0390', U"\u03B9\u0308\u0301"},       // three code points, the most
      {U'\uFB01', U'\uFB01', U"fi"},                       // ligature fi
      {U'\u1E9E', U'\u00DF', U"ss"},                       // capital sharp s
      {U'\U00010400', U'\U00010428', U"\U00010428"},       // four-byte letters
      {U'\u0049', U'i', U"i"},                             // no Turkic folding
  };
  for (const Case& k : cases) {
    // The cast makes the trace print the code point as a hexadecimal number.
    SCOPED_TRACE(testing::Message() << std::hex << static_cast<std::uint32_t>(k.c));
    EXPECT_EQ(foldCase(k.c), k.alone);
    EXPECT_EQ(foldCase(utf8({k.c})), utf8(k.inString));
    EXPECT_EQ(foldCase(listOf({k.c})), listOf(k.inString));
    // A vector of characters counts as one text, so its result may be longer than its input, as
    // with the three code points from U+0390.
    EXPECT_EQ(foldCase(std::vector<char32_t>{k.c}), std::vector<char32_t>(k.inString.begin(), k.inString.end()));
    EXPECT_EQ(foldCase(LazyText(platform::fromStrict(utf8({k.c})))), platform::fromStrict(utf8(k.inString)));
  }
}

TEST(FoldText, AsciiChangesOnlyCapitalsAtEveryPositionOfAWord) {
  // Each byte at each of the first 16 positions, so the eight-byte path and the byte path both
  // meet every value.
  for (int b = 0; b < 0x80; ++b) {
    const char expected = static_cast<char>(b >= 'A' && b <= 'Z' ? b + 0x20 : b);
    for (std::size_t at = 0; at < 16; ++at) {
      // The filler is not a capital, so it must come back unchanged. A carry from one byte of the
      // word into its neighbour would show up as a changed dot.
      std::string text(17, '.');
      text[at] = static_cast<char>(b);
      std::string want = text;
      want[at] = expected;
      ASSERT_EQ(foldCase(text), want) << "byte " << b << " at " << at;
    }
  }
  // The first eight bytes form one word with both ends of A-Z and a-z and the characters just
  // outside them. For 'Z' the sum in pastZ is 0x5A + 0x25 = 0x7F, top bit clear, so it is lowered;
  // for '[' it is 0x80, so it is kept.
  EXPECT_EQ(foldCase(std::string("@AZ[`az{ Hello, WORLD 0123456789")), "@az[`az{ hello, world 0123456789");
}

TEST(FoldText, EmptyValuesFoldToEmptyValues) {
  // With no input the loop in foldCaseUtf8 never runs, and the 12 spare bytes are cut away at the
  // end.
  EXPECT_EQ(foldCase(std::string()), "");
  EXPECT_TRUE(foldCase(List<char32_t>()).null());
  EXPECT_TRUE(foldCase(LazyText()).null());
  EXPECT_TRUE(foldCase(ByteString()).empty());
  EXPECT_TRUE(foldCase(LazyByteString()).null());
  EXPECT_TRUE(foldCase(std::vector<char32_t>()).empty());
}

// Two copies already grow the limit twice. It starts at 4; 0 + 12 exceeds that, so it becomes 4 +
// 12 = 16. After six bytes are written, 6 + 12 = 18 exceeds 16, and it becomes 28.
TEST(FoldText, TheLongestFoldingGrowsTheBuffer) {
  // U+0390 is two bytes and folds to six; after the first byte of room the buffer must grow.
  for (std::size_t count : {1, 2, 3, 7, 100, 5000}) {
    std::string text, want;
    for (std::size_t i = 0; i < count; ++i) text += utf8(U"\u0390"), want += utf8(U"\u03B9\u0308\u0301");
    EXPECT_EQ(foldCase(text), want) << count;
    // The capitals around the text check that the read and write positions stay in step although
    // the output grows faster than the input. "CD" has fewer than eight bytes left, so it takes
    // the single-byte path.
    EXPECT_EQ(foldCase("Ab" + text + "CD"), "ab" + want + "cd") << count;
  }
}

// One byte is copied when decoding fails, and decoding starts again at the next byte. That is why
// the 'A' after a lone C3 is still folded.
TEST(FoldText, BytesOutsideUtf8AreCopiedAndNothingPastTheEndIsRead) {
  struct Case {
    std::string_view text;
    std::string_view folded;
  };
  // Literals are split where a hex digit follows an escape, since "\xBFA" would read as a single
  // escape. The views find their length by the terminator, so a row cannot contain a zero byte.
  const Case cases[] = {
      {"\x80", "\x80"},
      {"\xBF" "A", "\xBF" "a"},
      {"\xC3", "\xC3"},                                 // cut short at the end
      {"\xC3" "A", "\xC3" "a"},                         // continuation missing
      {"\xC3\x89", "\xC3\xA9"},                         // well formed: É folds to é
      {"\x80\xC3\x89", "\x80\xC3\xA9"},
      {"\xC0\x81", "\xC0\x81"},                         // overlong
      {"\xC1\xBF", "\xC1\xBF"},
      {"\xE0\x80\x80", "\xE0\x80\x80"},                 // overlong
      {"\xE2\x84", "\xE2\x84"},                         // cut short
      {"\xED\xA0\x80", "\xED\xA0\x80"},                 // surrogate
      {"\xF0\x80\x80\x80", "\xF0\x80\x80\x80"},         // overlong
      {"\xF0\x90\x90", "\xF0\x90\x90"},                 // cut short
      {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},         // U+10400 folds to U+10428
      {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},         // above U+10FFFF
      {"\xF5\x80\x80\x80", "\xF5\x80\x80\x80"},
      {"\xFE\xFF" "Z", "\xFE\xFF" "z"},
      {"\xCE\x90\xCE", "\xCE\xB9\xCC\x88\xCC\x81\xCE"},  // a folding, then a lead byte at the end
  };
  for (const Case& k : cases) {
    // An exact-size heap copy, so that the sanitizer sees any read past the end.
    const std::vector<char> exact(k.text.begin(), k.text.end());
    // Called directly with a view, because a std::string has a readable terminator after its last
    // byte, which would hide a read one byte too far.
    EXPECT_EQ(Data::Foldkey::Internal::detail::foldCaseUtf8(std::string_view(exact.data(), exact.size())), k.folded)
        << testing::PrintToString(std::string(k.text));
  }
}

// Code points drawn mostly from cased scripts, with some from anywhere in the code space.
rc::Gen<std::u32string> cased() {
  // The upper bound of rapidcheck's inRange is exclusive, hence the + 1 that lets callers give the
  // last code point itself.
  const auto inRange = [](char32_t low, char32_t high) { return rc::gen::inRange<char32_t>(low, high + 1); };
  // Surrogates are filtered out because they have no well-formed UTF-8 form.
  const auto anyScalar = rc::gen::suchThat(inRange(1, 0x10FFFF), [](char32_t c) { return c < 0xD800 || c > 0xDFFF; });
  // oneOf picks its generators with equal chance, so about one character in fifteen comes from the
  // whole code space.
  return rc::gen::container<std::u32string>(rc::gen::oneOf(
      inRange(0x20, 0x7E), inRange(0xA0, 0x24F), inRange(0x370, 0x3FF), inRange(0x400, 0x52F), inRange(0x530, 0x58F),
      inRange(0x10A0, 0x10FF), inRange(0x13A0, 0x13FF), inRange(0x1E00, 0x1FFF), inRange(0x2C00, 0x2C7F),
      inRange(0xA640, 0xA7FF), inRange(0xFB00, 0xFB4F), inRange(0xFF21, 0xFF5A), inRange(0x10400, 0x104FF),
      inRange(0x1E900, 0x1E95F), anyScalar));
}

// Only well-formed text can be compared: utf8proc reports an error for other bytes, while foldCase
// copies them.
RC_GTEST_PROP(FoldText, AgreesWithUtf8procOnValidText, ()) {
  const std::string text = utf8(*cased());
  RC_ASSERT(foldCase(text) == utf8procFold(text));
}

RC_GTEST_PROP(FoldText, ListsAndLazyTextFoldAsStrictText, ()) {
  const std::u32string chars = *cased();
  const std::string text = utf8(chars);
  const std::string folded = foldCase(text);
  RC_ASSERT(toVector(foldCase(listOf(chars))) == toVector(platform::unpackLazyText(platform::fromStrict(folded))));
  // Cut the text into chunks at character boundaries, at random.
  std::vector<std::string> chunks{""};
  // Characters are appended whole because each chunk is folded by itself. Cut between its bytes,
  // C3 89 would be two ill-formed pieces and stay unchanged instead of becoming C3 A9. The list
  // starts with one empty chunk so that back() is valid from the first character.
  for (char32_t c : chars) {
    if (*rc::gen::inRange(0, 4) == 0) chunks.emplace_back();
    chunks.back() += utf8({c});
  }
  const LazyText lazy = platform::fromChunks(platform::fromVector(chunks));
  const LazyText lazyFolded = foldCase(lazy);
  // Counted against the lazy text itself rather than the vector, so the check does not depend on
  // what fromChunks does with empty chunks.
  RC_ASSERT(platform::length(lazyFolded.chunks()) == platform::length(lazy.chunks()));
  RC_ASSERT(platform::toStrict(lazyFolded) == folded);
  // Folding is idempotent.
  RC_ASSERT(foldCase(folded) == folded);
}

TEST(FoldText, LazyTextKeepsItsChunks) {
  // The middle chunk grows from two bytes to six and must still remain one chunk.
  const LazyText text = platform::fromChunks(List<std::string>{"AB", utf8(U"\u0390"), "\xC3\x89T\xC3\x9F"});
  EXPECT_EQ(toVector(foldCase(text).chunks()),
            (std::vector<std::string>{"ab", utf8(U"\u03B9\u0308\u0301"), "\xC3\xA9t" "ss"}));
}

// foldCaseUtf8 copies ill-formed bytes and never writes a replacement character itself, so U+FFFD
// comes from the conversion between lists and lazy text.
TEST(FoldList, SurrogatesBecomeTheReplacementCharacter) {
  const List<char32_t> chars{U'A', char32_t{0xD800}, U'\u00DF', char32_t{0xDFFF}};
  EXPECT_EQ(toVector(foldCase(chars)), (std::vector<char32_t>{U'a', U'\uFFFD', U's', U's', U'\uFFFD'}));
}

// This ends only if packing, folding and unpacking all work on demand. Each round of three
// characters folds to five, so nine results are one full round and four from the next.
TEST(FoldList, AnUnendingListFoldsFromTheFront) {
  const List<char32_t> chars = platform::cycle(listOf(U"A\u00DF\u0130"));
  const List<char32_t> folded = foldCase(chars);
  EXPECT_EQ(toVector(platform::take(10'000, folded)).size(), 10'000u);
  EXPECT_EQ(toVector(platform::take(9, folded)),
            (std::vector<char32_t>{U'a', U's', U's', U'i', U'\u0307', U'a', U's', U's', U'i'}));
}

TEST(FoldList, ListsOfStringsFoldEachString) {
  const List<std::string> strings{"ABC", utf8(U"STRASSE \u00DF"), ""};
  EXPECT_EQ(toVector(foldCase(strings)), (std::vector<std::string>{"abc", "strasse ss", ""}));
  const List<List<char32_t>> lists{listOf(U"\u00DF"), listOf(U"Q")};
  const auto foldedLists = toVector(foldCase(lists));
  ASSERT_EQ(foldedLists.size(), 2u);
  EXPECT_EQ(toVector(foldedLists[0]), (std::vector<char32_t>{U's', U's'}));
  EXPECT_EQ(toVector(foldedLists[1]), (std::vector<char32_t>{U'q'}));
  // The default foldCaseList: foldCase of each element.
  EXPECT_EQ(toVector(foldCaseList(List<std::string>{"A", "B"})), (std::vector<std::string>{"a", "b"}));
  // Byte strings use the one-byte rule, so C9 becomes E9. As text, C9 followed by 'X' is
  // ill-formed and would be copied.
  EXPECT_EQ(toVector(foldCaseList(List<ByteString>{bytes("\xC9X")})), std::vector<ByteString>{bytes("\xE9x")});
  // A list of characters in a std::vector folds as text; a vector of texts folds each.
  EXPECT_EQ(foldCase(std::vector<std::string>{"Ab", "\xC3\x9F"}), (std::vector<std::string>{"ab", "ss"}));
}

TEST(FoldList, TheDefaultListFoldIsOnDemand) {
  const List<std::string> strings = platform::repeat(std::string("ABC"));
  EXPECT_EQ(toVector(platform::take(3, foldCaseList(strings))), (std::vector<std::string>{"abc", "abc", "abc"}));
}

TEST(FoldBytes, TheLatin1Rule) {
  for (int b = 0; b < 256; ++b) {
    // The gap at 0xD7 matters: it is the multiplication sign, and adding 0x20 would turn it into
    // the division sign, 0xF7.
    const bool capital = (b >= 0x41 && b <= 0x5A) || (b >= 0xC0 && b <= 0xD6) || (b >= 0xD8 && b <= 0xDE);
    EXPECT_EQ(toLower8(static_cast<std::uint8_t>(b)), capital ? b + 0x20 : b) << b;
  }
  struct Case {
    std::uint8_t byte;
    std::uint8_t folded;
  };
  // Written out as literals, so the ends of the ranges are checked without relying on the formula
  // above.
  const Case edges[] = {{0x40, 0x40}, {0x41, 0x61}, {0x5A, 0x7A}, {0x5B, 0x5B}, {0xBF, 0xBF}, {0xC0, 0xE0},
                        {0xD6, 0xF6}, {0xD7, 0xD7}, {0xD8, 0xF8}, {0xDE, 0xFE}, {0xDF, 0xDF}, {0xFF, 0xFF}};
  for (const Case& k : edges) EXPECT_EQ(toLower8(k.byte), k.folded) << int{k.byte};
}

TEST(FoldBytes, StrictAndLazyByteStrings) {
  // UTF-8 is folded byte by byte too: the lead byte of É (C3 89) becomes E3.
  const ByteString text = bytes("Caf\xC3\x89 \xD7\xDF\xFF");
  const ByteString folded = bytes("caf\xE3\x89 \xD7\xDF\xFF");
  EXPECT_EQ(foldCaseBS(text), folded);
  EXPECT_EQ(foldCase(text), folded);
  // The folded ranges 61-7A, E0-F6 and F8-FE contain no capital, so a second folding changes
  // nothing.
  EXPECT_EQ(foldCase(folded), folded);
  const LazyByteString lazy = platform::fromChunks(List<ByteString>{bytes("AbC"), bytes("\xC0"), bytes("xYz\xDE\xD7")});
  std::vector<std::size_t> sizes;
  // One byte gives one byte under this rule, so chunk sizes must survive as well as the number of
  // chunks.
  for (const ByteString& chunk : foldCase(lazy).chunks()) sizes.push_back(chunk.size());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 1, 5}));
  EXPECT_EQ(platform::toStrict(foldCase(lazy)), bytes("abc\xE0xyz\xFE\xD7"));
}

// The source never ends, so the test finishes only if chunks are folded as they are asked for.
TEST(FoldBytes, AnUnendingLazyByteStringFoldsOnDemand) {
  const LazyByteString lazy = platform::fromChunks(platform::repeat(bytes("AB")));
  EXPECT_EQ(toVector(platform::take(2, foldCase(lazy).chunks())), (std::vector<ByteString>{bytes("ab"), bytes("ab")}));
}

}  // namespace folding_test
