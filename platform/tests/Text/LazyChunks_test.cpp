// Lazy byte strings and lazy text: chunking, on-demand production and the standard records.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Text/LazyByteString.hpp"
#include "platform/Text/LazyText.hpp"
#include "platform/Text/Utf8.hpp"
#include "testing/Errors.hpp"

namespace lazy_chunks_test {

using platform::ByteString;
using platform::Int;
using platform::Lazy;
using platform::LazyByteString;
using platform::LazyText;
using platform::List;
using platform::Ordering;

// A single readable chunk "!" in front of a tail that throws. Reading the head is harmless, while
// a step to the second cell raises, so a test can tell whether an operation looked past the first
// chunk.
template <class Chunk>
List<Chunk> failingList() {
  return List<Chunk>::cons(Chunk(std::string("!")), Lazy<List<Chunk>>::defer([]() -> List<Chunk> {
                             throw std::logic_error("forced too far");
                           }));
}

// The given chunks, followed by a tail that throws when forced.
template <class Chunk>
List<Chunk> chunksThenFailure(const std::vector<std::string>& chunks) {
  // The deferred tail throws only when something forces it, so building the list is free of
  // errors. The vector must hold at least one chunk, because back() is taken next.
  Lazy<List<Chunk>> failure = Lazy<List<Chunk>>::defer([]() -> List<Chunk> { throw std::logic_error("forced too far"); });
  List<Chunk> result = List<Chunk>::cons(Chunk(chunks.back()), failure);
  // A cons list grows at the front, so the chunks go on in reverse. The last one is already in
  // place, hence the + 1: {"a", "b"} gives "b" before the failure, then "a" before that.
  for (auto it = chunks.rbegin() + 1; it != chunks.rend(); ++it) result = List<Chunk>::cons(Chunk(*it), result);
  return result;
}

// Exposes where the chunk borders lie, which comparing whole values would hide. It walks to the
// end of the list, so the argument has to be finite and free of failing tails.
template <class Chunk>
std::vector<std::string> chunkTexts(const platform::LazyChunks<Chunk>& x) {
  std::vector<std::string> out;
  for (const Chunk& chunk : x.chunks()) out.emplace_back(platform::detail::bytesOf(chunk));
  return out;
}

// `content` cut before each position in `cuts` (taken modulo the length); empty pieces stay,
// so that fromChunks has some to drop.
template <class Chunk>
List<Chunk> cutInto(const std::string& content, std::vector<std::size_t> cuts) {
  // The divisor is the length plus one, so a cut may also fall at the very end. For "abc", 7
  // becomes 3 and 4 becomes 0, while a cut already within 0 to 3 keeps its value.
  for (std::size_t& cut : cuts) cut = content.empty() ? 0 : cut % (content.size() + 1);
  // With 0 and the length added, the sorted cuts cover the whole content. Cuts {1, 1} of "abc"
  // become 0, 1, 1, 3 and give "a", "" and "bc"; empty content still gives one empty piece.
  cuts.push_back(0);
  cuts.push_back(content.size());
  std::sort(cuts.begin(), cuts.end());
  std::vector<Chunk> pieces;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) pieces.emplace_back(content.substr(cuts[i], cuts[i + 1] - cuts[i]));
  return platform::fromVector(std::move(pieces));
}

std::string utf8(const std::vector<char32_t>& chars) {
  std::string out;
  for (char32_t c : chars) platform::appendUtf8(c, out);
  return out;
}

// Cuts that fall between characters of `text`.
std::vector<std::size_t> characterBoundaries(const std::string& text, const std::vector<std::size_t>& picks) {
  // Holds the byte offset of each character start plus the end of the text: "é!" gives 0, 2, 3.
  // The initial 0 keeps the list non-empty for empty text, so the modulo below has a divisor.
  std::vector<std::size_t> boundaries{0};
  for (std::string_view rest = text; !rest.empty();) {
    rest.remove_prefix(platform::decodeUtf8(rest).length);
    boundaries.push_back(text.size() - rest.size());
  }
  std::vector<std::size_t> cuts;
  // Picks are reduced to indexes, not offsets. The resulting offsets are at most the text's
  // length, so cutInto leaves them unchanged and no character is split.
  for (std::size_t pick : picks) cuts.push_back(boundaries[pick % boundaries.size()]);
  return cuts;
}

// The upper bounds are exclusive, so the ranges leave out the surrogates 0xD800 to 0xDFFF, which
// have no valid UTF-8 form. ASCII has a range of its own; otherwise it would hardly turn up among
// so many code points.
rc::Gen<std::string> genText() {
  return rc::gen::map(rc::gen::container<std::vector<char32_t>>(rc::gen::oneOf(
                          rc::gen::inRange<char32_t>(0, 0x80), rc::gen::inRange<char32_t>(0x80, 0xD800),
                          rc::gen::inRange<char32_t>(0xE000, 0x110000))),
                      utf8);
}

// ---------------------------------------------------------------------------------------------
// Chunks

TEST(LazyChunks, FromChunksDropsEmptyChunksAndKeepsTheOthersAsGiven) {
  const LazyByteString x = platform::fromChunks(List<ByteString>{ByteString(std::string("ab")), ByteString(),
                                                                 ByteString(std::string("c")), ByteString()});
  EXPECT_EQ(chunkTexts(x), (std::vector<std::string>{"ab", "c"}));
  EXPECT_EQ(platform::toStrict(x), ByteString(std::string("abc")));
  // An empty strict value must give no chunk at all rather than one empty chunk, since null() is
  // expected to hold for it. The same goes for a list made only of empty chunks.
  EXPECT_TRUE(platform::fromStrict(ByteString()).null());
  EXPECT_TRUE(platform::fromChunks(List<std::string>{"", ""}).null());
  EXPECT_EQ(chunkTexts(platform::fromStrict(std::string("xyz"))), (std::vector<std::string>{"xyz"}));
  EXPECT_EQ(platform::toStrict(LazyText()), "");
}

TEST(LazyChunks, TextChunksAreMadeWellFormed) {
  // A character split over two chunks is two malformed bytes, one U+FFFD each.
  const LazyText x = platform::fromChunks(List<std::string>{"a\xff", "\xc3", "\xa9", "\xef\xbf\xbd"});
  // Each chunk is repaired on its own, so "\xc3" and "\xa9" don't join into é. The last chunk is
  // already an encoded U+FFFD and passes through as it is.
  EXPECT_EQ(chunkTexts(x), (std::vector<std::string>{"a\uFFFD", "\uFFFD", "\uFFFD", "\uFFFD"}));
  // Within one chunk the pair \xc3\xa9 is a whole character and stays. Only the lone \xc3 at the
  // end is replaced.
  EXPECT_EQ(platform::toStrict(platform::fromStrict(std::string("\xc3\xa9\xc3"))), "\u00e9\uFFFD");
}

TEST(LazyChunks, AppendAndConcatKeepTheChunksAndReadOnDemand) {
  const LazyText ab = platform::fromChunks(List<std::string>{"a", "b"});
  const LazyText c = platform::fromStrict(std::string("c"));
  // Comparing chunk lists rather than text shows that append neither merges nor recuts its
  // operands.
  EXPECT_EQ(chunkTexts(platform::Semigroup<LazyText>::append(ab, c)), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(platform::mempty<LazyText>().null());

  // An unending list of values concatenates, and is read only as far as it is walked.
  const LazyText all = platform::mconcat(platform::cycle(List<LazyText>{LazyText(), ab}));
  // The cycle repeats an empty text and "a", "b". Empty texts add no chunk, so five chunks run a,
  // b, a, b, a; take has to come first, because walking the unending list would not finish.
  EXPECT_EQ(chunkTexts(platform::fromChunks(platform::take(5, all.chunks()))),
            (std::vector<std::string>{"a", "b", "a", "b", "a"}));
  EXPECT_EQ(platform::toStrict(platform::mconcat(List<LazyText>{ab, LazyText(), c})), "abc");

  // Appending does not walk its right operand.
  const LazyText failing = platform::fromChunks(failingList<std::string>());
  // The left operand supplies the head, so the deferred throw behind the right one must stay
  // untouched. An append that ran through its right operand would end in the logic_error here.
  EXPECT_EQ(platform::Semigroup<LazyText>::append(ab, failing).chunks().head(), "a");
}

TEST(LazyChunks, MapChunksMakesOneChunkPerChunkOnDemand) {
  const LazyByteString x = platform::fromChunks(List<ByteString>{ByteString(std::string("abc")), ByteString(std::string("d")),
                                                                 ByteString(std::string("efghi"))});
  const LazyByteString upper = platform::mapChunks(
      [](const ByteString& chunk) {
        std::string out(chunk.view());
        // Lowercase ASCII letters lie 32 above their capitals, so 'a' (97) becomes 'A' (65). This
        // holds only because the chunks above contain nothing but lowercase letters.
        for (char& b : out) b = static_cast<char>(b - 32);
        return ByteString(std::move(out));
      },
      x);
  EXPECT_EQ(chunkTexts(upper), (std::vector<std::string>{"ABC", "D", "EFGHI"}));

  // The source never ends, so this test finishes only if both packing and mapping work chunk by
  // chunk.
  const LazyText unending = platform::packLazyText(platform::repeat(U'a'));
  const LazyText doubled = platform::mapChunks([](const std::string& chunk) { return chunk + chunk; }, unending);
  // 'a' takes one byte, so a full chunk has as many bytes as characters, and the mapping function
  // doubles that.
  EXPECT_EQ(doubled.chunks().head().size(), 2 * static_cast<std::size_t>(platform::packChunkCharacters));
}

TEST(LazyChunks, DeepEvaluationMakesEveryChunk) {
  // Constructing the value doesn't raise; rnf does when it reaches the deferred tail. Getting the
  // exception's text back therefore shows that the evaluation went past the first chunk.
  EXPECT_EQ(testing_support::errorText([] { platform::rnf(platform::fromChunks(failingList<ByteString>())); }),
            "forced too far");
  platform::rnf(platform::fromChunks(List<std::string>{"a", "b"}));
}

// ---------------------------------------------------------------------------------------------
// Lazy byte strings

TEST(LazyByteString, CompareLengthMakesNoChunkPastTheBound) {
  // Each row passes its bound within the listed chunks, so the answer is known before the failing
  // tail is needed. In the second row 10 + 30 = 40 exceeds 36 only with the second chunk.
  const struct {
    std::vector<std::string> chunks;
    Int bound;
    Ordering expected;
  } beyond[] = {
      {{std::string(37, 'x')}, 36, Ordering::GT},
      {{std::string(10, 'x'), std::string(30, 'x')}, 36, Ordering::GT},
      {{std::string(36, 'x')}, 35, Ordering::GT},
      {{"x"}, 0, Ordering::GT},
      {{"x"}, -1, Ordering::GT},
  };
  for (const auto& c : beyond) {
    // A comparison that went on to measure the full length would force the tail and throw
    // logic_error, failing the test even if its answer were right.
    EXPECT_EQ(platform::compareLength(platform::fromChunks(chunksThenFailure<ByteString>(c.chunks)), c.bound), c.expected);
  }

  // Builds values with a proper end. EQ and LT can be decided only once the list is known to stop,
  // so a failing tail can't be used for them.
  const auto chunked = [](std::vector<std::string> chunks) {
    std::vector<ByteString> pieces(chunks.begin(), chunks.end());
    return platform::fromChunks(platform::fromVector(std::move(pieces)));
  };
  // 20 + 16 is exactly 36, and one byte less in the second chunk turns the answer to LT. The sum
  // over chunks counts, not the size of a single chunk.
  EXPECT_EQ(platform::compareLength(chunked({std::string(20, 'x'), std::string(16, 'x')}), 36), Ordering::EQ);
  EXPECT_EQ(platform::compareLength(chunked({std::string(20, 'x'), std::string(15, 'x')}), 36), Ordering::LT);
  EXPECT_EQ(platform::compareLength(LazyByteString(), 0), Ordering::EQ);
  // A negative bound lies below even the empty length 0, so the answer is GT without a chunk to
  // look at.
  EXPECT_EQ(platform::compareLength(LazyByteString(), -1), Ordering::GT);
}

TEST(LazyByteString, PrintsReadsAndMakesFromStringsAsOneChunk) {
  const LazyByteString x = platform::fromChunks(List<ByteString>{ByteString(std::string("caf\xe9")), ByteString(std::string("5"))});
  // Byte 0xE9 prints as the decimal escape \233. The \& after it ends the escape; without it the
  // following "5" would be read as a further digit.
  EXPECT_EQ(platform::show(x), R"("caf\233\&5")");
  const LazyByteString back = platform::read<LazyByteString>(R"("caf\233\&5")");
  // The two chunks of x come back as one. The literal is written in two parts because C++ would
  // otherwise take the 5 as another hex digit of \xe9.
  EXPECT_EQ(chunkTexts(back), (std::vector<std::string>{"caf\xe9" "5"}));
  EXPECT_EQ(platform::show(LazyByteString()), R"("")");
  // 256 doesn't fit in a byte, so the read is refused instead of being cut down to 0.
  EXPECT_EQ(platform::readMaybe<LazyByteString>(R"("\256")"), platform::Nothing);
  // fromString turns characters into bytes by code point, not by UTF-8 encoding: U+00E9 becomes
  // the single byte 0xE9, and three characters give three bytes.
  EXPECT_EQ(chunkTexts(platform::fromString<LazyByteString>("\u00e9t\u00e9")), (std::vector<std::string>{"\xe9t\xe9"}));
  EXPECT_TRUE(platform::fromString<LazyByteString>("").null());
}

// The same content a is cut in two independent ways, and results must not depend on the cuts.
// Bytes may be cut anywhere, unlike the text property below, which keeps to character borders.
RC_GTEST_PROP(LazyByteString, EveryChunkingComparesHashesAndPrintsAsItsContent,
              (const std::string& a, const std::string& b, const std::vector<std::size_t>& cutsA,
               const std::vector<std::size_t>& cutsB, const std::vector<std::size_t>& cutsA2)) {
  const LazyByteString x = platform::fromChunks(cutInto<ByteString>(a, cutsA));
  const LazyByteString x2 = platform::fromChunks(cutInto<ByteString>(a, cutsA2));
  const LazyByteString y = platform::fromChunks(cutInto<ByteString>(b, cutsB));
  const ByteString strictA(a), strictB(b);
  RC_ASSERT(x == x2);
  RC_ASSERT((x <=> y) == (strictA <=> strictB));
  RC_ASSERT((x == y) == (a == b));
  // The salted hash is compared only between two chunkings, while the plain hash below must also
  // equal that of the strict value.
  RC_ASSERT(platform::hashWithSalt(7, x) == platform::hashWithSalt(7, x2));
  RC_ASSERT(platform::hash(x) == platform::hash(strictA));
  RC_ASSERT(platform::show(x) == platform::show(strictA));
  RC_ASSERT(platform::toStrict(x) == strictA);
  RC_ASSERT(platform::toStrict(platform::Semigroup<LazyByteString>::append(x, y)) ==
            platform::Semigroup<ByteString>::append(strictA, strictB));
  const auto length = static_cast<Int>(a.size());
  RC_ASSERT(platform::compareLength(x, length) == Ordering::EQ);
  // For an empty a the bound here is -1, and GT is still right, since 0 is greater than -1.
  RC_ASSERT(platform::compareLength(x, length - 1) == Ordering::GT);
  RC_ASSERT(platform::compareLength(x, length + 1) == Ordering::LT);
}

// ---------------------------------------------------------------------------------------------
// Lazy text

TEST(LazyText, PacksCharactersIntoChunksOnDemand) {
  const LazyText x = platform::packLazyText(platform::replicate(10000, U'\u00e9'));
  std::vector<std::size_t> sizes;
  for (const std::string& chunk : x.chunks()) sizes.push_back(chunk.size());
  // Chunks are measured in characters, not bytes. é takes two bytes, so 8192 bytes are 4096
  // characters, and 10000 - 2 * 4096 leaves 1808 for the last chunk.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{8192, 8192, 2 * 1808}));

  // The list is not read past the chunk that is walked to.
  List<char32_t> exactlyOneChunk = platform::append(
      platform::replicate(platform::packChunkCharacters, U'a'),
      Lazy<List<char32_t>>::defer([]() -> List<char32_t> { throw std::logic_error("forced too far"); }));
  // The character list throws right after a full chunk's worth. Reading the head must succeed
  // without a peek at what follows; only asking for the tail forces the list further and raises.
  const LazyText first = platform::packLazyText(exactlyOneChunk);
  EXPECT_EQ(first.chunks().head().size(), static_cast<std::size_t>(platform::packChunkCharacters));
  EXPECT_EQ(testing_support::errorText([&] { first.chunks().tail(); }), "forced too far");

  EXPECT_TRUE(platform::packLazyText(List<char32_t>()).null());
  // A lone surrogate and a value above 0x10FFFF can't be encoded, so each becomes one U+FFFD while
  // its neighbours stay.
  EXPECT_EQ(platform::toStrict(platform::packLazyText(List<char32_t>{U'a', char32_t{0xD800}, char32_t{0x110000}, U'b'})),
            "a\uFFFD\uFFFDb");
}

TEST(LazyText, AnUnendingTextIsReadFromTheFront) {
  const LazyText digits = platform::packLazyText(
      platform::iterate([](char32_t c) { return c == U'9' ? U'0' : char32_t(c + 1); }, U'0'));
  // 5000 characters are more than the 4096 a chunk holds, so this read crosses into the second
  // chunk and checks that no digit is lost or repeated at the border.
  const List<char32_t> chars = platform::take(5000, platform::unpackLazyText(digits));
  std::string expected;
  for (int i = 0; i < 5000; ++i) expected.push_back(static_cast<char>('0' + i % 10));
  EXPECT_EQ(utf8(platform::toVector(chars)), expected);
  // Printing the unending text would not finish, so only its first chunk is printed. The six
  // characters kept are the opening quote and five digits.
  EXPECT_EQ(platform::show(platform::fromChunks(platform::take(1, digits.chunks()))).substr(0, 6), "\"01234");
  // Comparison has to stop at the first difference for an unending operand: here at the fifth
  // character, '4' against 'x', and in the next line at the second, '1' against '2'.
  EXPECT_NE(digits, platform::fromStrict(std::string("0123x")));
  EXPECT_LT(digits, platform::fromStrict(std::string("02")));
}

TEST(LazyText, UnpackingReadsOneChunkAtATime) {
  const List<char32_t> chars = platform::unpackLazyText(platform::fromChunks(chunksThenFailure<std::string>({"h\u00e9", "\U0001F600"})));
  // "hé" and the emoji are three characters in two chunks, so taking three uses up both without
  // touching the tail. The full walk below needs a fourth and meets the throw.
  EXPECT_EQ(utf8(platform::toVector(platform::take(3, chars))), "h\u00e9\U0001F600");
  EXPECT_EQ(testing_support::errorText([&] { platform::toVector(chars); }), "forced too far");
}

TEST(LazyText, PrintsAndReadsAsItsContent) {
  // The escape of a character at the end of one chunk depends on the first of the next.
  const LazyText x = platform::fromChunks(List<std::string>{"caf\u00e9", "5", "\x0e", "H\""});
  // \& appears for two reasons: after \233 it keeps the 5 out of the number, and after \SO it
  // keeps the H from turning the escape into \SOH. Both fall on chunk borders.
  EXPECT_EQ(platform::show(x), R"("caf\233\&5\SO\&H\"")");
  EXPECT_EQ(platform::show(x), platform::show(platform::toStrict(x)));
  EXPECT_EQ(chunkTexts(platform::read<LazyText>(R"("caf\233\&5")")), (std::vector<std::string>{"caf\u00e9" "5"}));
  EXPECT_TRUE(platform::read<LazyText>(R"("")").null());
  EXPECT_EQ(chunkTexts(platform::fromString<LazyText>("a\xff")), (std::vector<std::string>{"a\uFFFD"}));
}

TEST(LazyText, DecodesLatin1BytesChunkByChunk) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string text = platform::decodeLatin1(ByteString(all));
  std::vector<char32_t> expected;
  for (char32_t c = 0; c < 256; ++c) expected.push_back(c);
  // Latin-1 bytes equal the first 256 code points, so byte b must decode to code point b. Those
  // from 128 up take two bytes in the UTF-8 result.
  EXPECT_EQ(text, utf8(expected));
  EXPECT_EQ(platform::decodeLatin1(ByteString()), "");

  const LazyText lazy = platform::decodeLatin1(platform::fromChunks(chunksThenFailure<ByteString>({"caf\xe9", "!"})));
  EXPECT_EQ(lazy.chunks().head(), "caf\u00e9");
  // take(2) gives access to the second chunk while the failing tail behind it stays unforced, so
  // decoding has to follow the source chunk by chunk.
  EXPECT_EQ(platform::take(2, lazy.chunks()).tail().head(), "!");
}

RC_GTEST_PROP(LazyText, EveryChunkingComparesHashesAndPrintsAsItsContent, ()) {
  const std::string a = *genText();
  const std::string b = *genText();
  const auto picks = *rc::gen::container<std::vector<std::size_t>>(rc::gen::arbitrary<std::size_t>());
  const auto picks2 = *rc::gen::container<std::vector<std::size_t>>(rc::gen::arbitrary<std::size_t>());
  // Cuts must fall between characters here: fromChunks repairs each chunk alone, so a split
  // character would turn into U+FFFD and x would no longer equal a.
  const LazyText x = platform::fromChunks(cutInto<std::string>(a, characterBoundaries(a, picks)));
  const LazyText x2 = platform::fromChunks(cutInto<std::string>(a, characterBoundaries(a, picks2)));
  const LazyText y = platform::fromChunks(cutInto<std::string>(b, characterBoundaries(b, picks)));
  RC_ASSERT(x == x2);
  RC_ASSERT((x == y) == (a == b));
  // Plain string comparison serves as the reference because UTF-8 bytes, compared as unsigned
  // values, sort in the same order as the code points they encode.
  RC_ASSERT((x <=> y) == (a <=> b));
  RC_ASSERT(platform::hashWithSalt(-3, x) == platform::hashWithSalt(-3, x2));
  RC_ASSERT(platform::hash(x) == platform::hash(a));
  RC_ASSERT(platform::show(x) == platform::show(a));
  RC_ASSERT(platform::read<LazyText>(platform::show(x)) == x);
  RC_ASSERT(utf8(platform::toVector(platform::unpackLazyText(x))) == a);
  // Repacking may place the chunk borders elsewhere than x has them, so only the joined content is
  // compared.
  RC_ASSERT(platform::toStrict(platform::packLazyText(platform::unpackLazyText(x))) == a);
}

}  // namespace lazy_chunks_test
