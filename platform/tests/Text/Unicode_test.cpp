// Case mappings of one character, against utf8proc itself over every code point.
#include "platform/Text/Unicode.hpp"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <cstdint>
#include <vector>

namespace unicode_test {

using platform::caseFold;
using platform::toLower;
using platform::toUpper;

// One past the last code point, so the loops below also cover the surrogates.
constexpr char32_t codePointLimit = 0x110000;

// Unpacks a folding from its first character onward. Zero ends the loop, so a character that folds
// to itself gives an empty vector, and callers must handle that case first.
std::vector<char32_t> unpacked(std::uint64_t folding) {
  std::vector<char32_t> out;
  for (; folding != 0; folding = platform::caseFoldRest(folding)) out.push_back(platform::caseFoldFirst(folding));
  return out;
}

std::vector<char32_t> utf8procFolding(char32_t c) {
  utf8proc_int32_t folded[8];
  utf8proc_int32_t boundaryClass = 0;
  // Case folding is the only option passed, so accented letters are not decomposed as well.
  const auto count = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), folded, 8, UTF8PROC_CASEFOLD,
                                             &boundaryClass);
  return std::vector<char32_t>(folded, folded + count);
}

TEST(Unicode, SimpleMappingsAgreeWithUtf8procAtEveryCodePoint) {
  for (char32_t c = 0; c < codePointLimit; ++c) {
    // ASSERT stops at the first mismatch; EXPECT could report over a million code points.
    ASSERT_EQ(toLower(c), static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)))) << std::hex << static_cast<std::uint32_t>(c);
    // Sharp s is skipped for upper case only, after its lower case has been compared;
    // SharpSHasNoSimpleUpperCase pins the expected result.
    if (c == U'\u00DF') continue;
    ASSERT_EQ(toUpper(c), static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)))) << std::hex << static_cast<std::uint32_t>(c);
  }
}

TEST(Unicode, CaseFoldingAgreesWithUtf8procAtEveryCodePoint) {
  for (char32_t c = 0; c < codePointLimit; ++c) {
    const std::uint64_t folding = caseFold(c);
    const std::vector<char32_t> expected = utf8procFolding(c);
    // utf8proc returns an unchanged character as itself, whereas caseFold reports it as 0, so the
    // two forms are matched separately.
    if (expected == std::vector<char32_t>{c}) {
      ASSERT_EQ(folding, 0u) << std::hex << static_cast<std::uint32_t>(c);
    } else {
      ASSERT_EQ(unpacked(folding), expected) << std::hex << static_cast<std::uint32_t>(c);
    }
  }
}

// The pair is not symmetric: the capital U+1E9E lowers to U+00DF, but U+00DF stays as it is when
// raised.
TEST(Unicode, SharpSHasNoSimpleUpperCase) {
  EXPECT_EQ(toUpper(U'\u00DF'), U'\u00DF');
  EXPECT_EQ(toLower(U'\u1E9E'), U'\u00DF');
  EXPECT_EQ(toUpper(U'\u00E9'), U'\u00C9');
}

TEST(Unicode, SampleCharacters) {
  struct Case {
    char32_t c;
    char32_t lower;
    std::vector<char32_t> folded;
  };
  const Case cases[] = {
      {U'A', U'a', {U'a'}},
      {U'@', U'@', {U'@'}},
      {U'[', U'[', {U'['}},
      {U'\u00DF', U'\u00DF', {U's', U's'}},
      {U'\u0130', U'i', {U'i', U'\u0307'}},
      {U'\u03C2', U'\u03C2', {U'\u03C3'}},
      {U'\u0390', U'\u0390', {U'\u03B9', U'\u0308', U'\u0301'}},
      {U'\uFB01', U'\uFB01', {U'f', U'i'}},
      {U'\u01C5', U'\u01C6', {U'\u01C6'}},
      {U'\U00010400', U'\U00010428', {U'\U00010428'}},
      {char32_t{0xD800}, char32_t{0xD800}, {char32_t{0xD800}}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(toLower(k.c), k.lower) << std::hex << static_cast<std::uint32_t>(k.c);
    const std::uint64_t folding = caseFold(k.c);
    // A zero folding is turned back into the character itself before comparing.
    EXPECT_EQ(folding == 0 ? std::vector<char32_t>{k.c} : unpacked(folding), k.folded) << std::hex << static_cast<std::uint32_t>(k.c);
  }
  EXPECT_EQ(caseFold(U'a'), 0u);
  // Code points are packed 21 bits apiece, the first one lowest. 21 bits hold 0x10FFFF, and three
  // of them take 63 bits, so the longest folding fits one word.
  EXPECT_EQ(caseFold(U'\u0390'), 0x3B9u | (std::uint64_t{0x308} << 21) | (std::uint64_t{0x301} << 42));
}

TEST(Unicode, LettersAndNumbersOfEveryScript) {
  // Includes a titlecase letter, a modifier letter, a Roman numeral and a fraction, not just plain
  // letters and decimal digits.
  for (char32_t c : {U'a', U'Z', U'0', U'9', U'\u00E9', U'\u01C5', U'\u02B0', U'\u05D0', U'\u0663', U'\u2167',
                     U'\u00BD', U'\U0001D7CE'}) {
    EXPECT_TRUE(platform::isAlphaNum(c)) << std::hex << static_cast<std::uint32_t>(c);
  }
  // A combining accent is neither letter nor number, and a surrogate or a value past the code
  // space must answer false.
  for (char32_t c : {U' ', U'_', U'.', U'\'', U'-', U'\u0301', U'\u00A0', U'\u2028', char32_t{0xD800},
                     char32_t{0x110000}}) {
    EXPECT_FALSE(platform::isAlphaNum(c)) << std::hex << static_cast<std::uint32_t>(c);
  }
}

// A char32_t can hold values above 0x10FFFF, so a lookup has to check the range first.
TEST(Unicode, ValuesBeyondTheCodeSpaceMapToThemselves) {
  for (char32_t c : {char32_t{0x110000}, char32_t{0x7FFFFFFF}, char32_t{0xFFFFFFFF}}) {
    EXPECT_EQ(toLower(c), c);
    EXPECT_EQ(toUpper(c), c);
    EXPECT_EQ(caseFold(c), 0u);
  }
}

}  // namespace unicode_test
