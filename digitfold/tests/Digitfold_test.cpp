/*
 * Checks decimal conversion of byte strings, texts and lists by comparing each result with an
 * independently computed big integer. Pure digit strings are measured against GMP's own parser.
 * Input with other characters is measured against a plain positional sum in which an element
 * counts its code minus 48, so it may be negative or above 9. Random cases come from generators
 * with fixed seeds and from rapidcheck properties. The remaining tests pin down slices, malformed
 * UTF-8 and the exact error messages for bad ranges and lengths.
 */
#include "Data/Digitfold.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/Error.hpp"
#include "testing/Utf8.hpp"

namespace digitfold_test {

using Data::Digitfold::byteStringToInteger;
using Data::Digitfold::fromChar;
using Data::Digitfold::stringToInteger;
using Data::Digitfold::stringToIntegerWithLen;
using Data::Digitfold::textToInteger;

std::string utf8(const std::vector<char32_t>& codePoints) {
  return testing_support::utf8(std::u32string(codePoints.begin(), codePoints.end()));
}

// GMP's own reading of a run of ASCII digits, the reference for digit strings.
mpz_class gmpValue(const std::string& digits) {
  // The explicit base 10 matters, since base 0 would read a leading zero as an octal prefix. GMP
  // rejects an empty string, so callers with empty input pass the expected 0 themselves.
  mpz_class value;
  EXPECT_EQ(mpz_set_str(value.get_mpz_t(), digits.c_str(), 10), 0) << digits;
  return value;
}

// The positional sum, one element at a time: the model for elements that are not digits.
mpz_class positionalSum(const std::vector<std::int64_t>& elementCodes) {
  // Starts at zero, so an empty list gives 0. Codes below 48 subtract: "-5" is (45 - 48) * 10 + 5
  // = -25.
  mpz_class value;
  for (std::int64_t code : elementCodes) value = value * 10 + (code - 48);
  return value;
}

std::vector<std::int64_t> byteCodes(const std::string& bytes) {
  std::vector<std::int64_t> codes;
  // Plain char may be signed. Without the cast, byte 0xFF could arrive as -1 and count -49 instead
  // of 207.
  for (char byte : bytes) codes.push_back(static_cast<unsigned char>(byte));
  return codes;
}

std::string randomDigits(std::mt19937_64& rng, std::size_t length) {
  std::uniform_int_distribution<int> digit(0, 9);
  std::string digits(length, '0');
  for (char& c : digits) c = static_cast<char>('0' + digit(rng));
  return digits;
}

// One expected value serves all three forms only while the input is ASCII, where a byte and a code
// point are the same element.
void expectAllFormsGive(const std::string& digits, const mpz_class& expected) {
  EXPECT_EQ(byteStringToInteger(digits), expected) << "byte string of " << digits.size();
  EXPECT_EQ(textToInteger(digits), expected) << "text of " << digits.size();
  EXPECT_EQ(stringToInteger(digits), expected) << "list of " << digits.size();
}

TEST(Digitfold, AgreesWithGmpOnDigitStringsOfEveryLengthUpTo2000) {
  std::mt19937_64 rng(20240611);
  for (std::size_t length = 1; length <= 2000; ++length) {
    const std::string digits = randomDigits(rng, length);
    expectAllFormsGive(digits, gmpValue(digits));
  }
}

// A leading U+00E9 (counting 185) keeps text and lists off their ASCII fast paths.
TEST(Digitfold, NonAsciiTextAndListsAgreeWithGmpAtEveryLengthUpTo2000) {
  std::mt19937_64 rng(99);
  for (std::size_t length = 1; length <= 2000; ++length) {
    const std::string digits = randomDigits(rng, length);
    // Two bytes but one code point, so the digits still fill the lowest length places and the
    // prefix adds 185 * 10^length. The byte-string form is left out because it would count two
    // elements here.
    const std::string text = "\xC3\xA9" + digits;
    mpz_class expected;
    mpz_ui_pow_ui(expected.get_mpz_t(), 10, length);
    expected = expected * 185 + gmpValue(digits);
    EXPECT_EQ(textToInteger(text), expected) << "text of " << length + 1;
    EXPECT_EQ(stringToInteger(text), expected) << "list of " << length + 1;
  }
}

TEST(Digitfold, AgreesWithGmpOnVeryLongDigitStrings) {
  std::mt19937_64 rng(7);
  for (std::size_t length : {100'000, 100'001, 1'000'000}) {
    const std::string digits = randomDigits(rng, length);
    expectAllFormsGive(digits, gmpValue(digits));
  }
}

TEST(Digitfold, LeadingZerosAddNothing) {
  std::mt19937_64 rng(3);
  for (std::size_t zeros : {1, 3, 39, 40, 41, 700, 5000}) {
    // The digit count varies with the zeros: 40 zeros precede 41 digits, 700 precede 22. The
    // random digits may start with zeros too, which changes neither side.
    const std::string digits = randomDigits(rng, 1 + zeros % 97);
    expectAllFormsGive(std::string(zeros, '0') + digits, gmpValue(digits));
  }
  for (std::size_t length : {1, 40, 81, 3000}) expectAllFormsGive(std::string(length, '0'), 0);
}

TEST(Digitfold, EmptyInputGivesZero) {
  expectAllFormsGive("", 0);
  EXPECT_EQ(stringToIntegerWithLen("", 0), 0);
}

struct Example {
  std::string input;
  long expected;
};

TEST(Digitfold, ElementsCountTheirCodeMinus48) {
  // "12a" is 1 * 100 + 2 * 10 + (97 - 48) = 169, and " 7" is (32 - 48) * 10 + 7 = -153.
  const Example examples[] = {
      {"0007", 7}, {"12a", 169}, {"-5", -25}, {" 7", -153}, {"\xFF", 207}, {"9", 9},
  };
  for (const Example& example : examples) {
    EXPECT_EQ(byteStringToInteger(example.input), example.expected) << example.input;
  }
  EXPECT_EQ(textToInteger("\xC3\xA9"), 185);  // U+00E9
  EXPECT_EQ(stringToInteger("\xC3\xA9"), 185);
  EXPECT_EQ(textToInteger("12a"), 169);
  EXPECT_EQ(stringToInteger("-5"), -25);
}

TEST(Digitfold, FromCharIsTheCodeMinus48) {
  EXPECT_EQ(fromChar(U'0'), 0);
  EXPECT_EQ(fromChar(U'9'), 9);
  EXPECT_EQ(fromChar(U'a'), 49);
  EXPECT_EQ(fromChar(U' '), -16);
  EXPECT_EQ(fromChar(U'\u00E9'), 185);
  EXPECT_EQ(fromChar(U'\U0010FFFF'), 0x10FFFF - 48);
}

// Lengths where the path, the packing or the number of passes changes.
TEST(Digitfold, ThresholdLengthsGiveExactValues) {
  std::mt19937_64 rng(11);
  // Most lengths lie at or next to 40 and its doublings, such as 80, 81, 160, 161, 320 and 321,
  // where an off-by-one in splitting the input would show.
  for (std::size_t length : {39, 40, 41, 79, 80, 81, 82, 160, 161, 162, 320, 321, 641, 642, 1281}) {
    const std::string digits = randomDigits(rng, length);
    expectAllFormsGive(digits, gmpValue(digits));
  }
}

TEST(Digitfold, PathsAgreeOn45Digits) {
  const std::string digits = "123456789012345678901234567890123456789012345";
  const mpz_class direct = positionalSum(byteCodes(digits));
  EXPECT_EQ(textToInteger(digits), direct);
  EXPECT_EQ(byteStringToInteger(digits), direct);
  EXPECT_EQ(stringToInteger(digits), direct);
  EXPECT_EQ(stringToIntegerWithLen(digits, 45), direct);
}

// Uniform runs of the extreme element values test the machine-word bounds of every pass.
TEST(Digitfold, ExtremeElementValuesAtEveryPassDepth) {
  // Includes the last code points that UTF-8 encodes in one, three and four bytes, and 0x80, the
  // first that needs two. Per element they range from -48 for U+0000 to 1114063 for U+10FFFF.
  const std::vector<char32_t> extremes = {0, U'0', U'9', 0x7F, 0x80, 0xFFFF, 0x10FFFF};
  for (std::size_t length : {39, 40, 41, 81, 700, 2001, 20000}) {
    for (char32_t extreme : extremes) {
      const std::vector<char32_t> codePoints(length, extreme);
      const mpz_class expected = positionalSum({codePoints.begin(), codePoints.end()});
      EXPECT_EQ(textToInteger(utf8(codePoints)), expected) << length << " of U+" << std::hex << static_cast<std::uint32_t>(extreme);
      EXPECT_EQ(stringToInteger(utf8(codePoints)), expected) << length << " of U+" << std::hex << static_cast<std::uint32_t>(extreme);
    }
    // The lowest and highest byte values, counting -48 and 207. The string is built with an
    // explicit length, so zero bytes are ordinary elements and do not end it.
    for (char byte : {'\0', '\xFF'}) {
      const std::string bytes(length, byte);
      EXPECT_EQ(byteStringToInteger(bytes), positionalSum(byteCodes(bytes))) << length;
    }
  }
}

RC_GTEST_PROP(Digitfold, ByteStringIsThePositionalSumOfItsBytes, ()) {
  const auto length = *rc::gen::inRange<std::size_t>(0, 3000);
  const auto bytes = *rc::gen::container<std::string>(length, rc::gen::arbitrary<char>());
  RC_ASSERT(byteStringToInteger(bytes) == positionalSum(byteCodes(bytes)));
}

RC_GTEST_PROP(Digitfold, TextAndListAreThePositionalSumOfTheirCodePoints, ()) {
  const auto length = *rc::gen::inRange<std::size_t>(0, 1500);
  // Upper bounds are exclusive. The gap from 0xD800 to 0xDFFF skips the surrogates, which have no
  // valid UTF-8 encoding. Digits get a range of their own, as they would be rare in the wide ones.
  const auto codePoints = *rc::gen::container<std::vector<char32_t>>(
      length, rc::gen::oneOf(rc::gen::inRange<char32_t>(U'0', U'9' + 1), rc::gen::inRange<char32_t>(0, 0xD800),
                             rc::gen::inRange<char32_t>(0xE000, 0x110000)));
  const std::string text = utf8(codePoints);
  const mpz_class expected = positionalSum({codePoints.begin(), codePoints.end()});
  RC_ASSERT(textToInteger(text) == expected);
  RC_ASSERT(stringToInteger(text) == expected);
  // The stated length counts code points, not the bytes of the encoded text.
  RC_ASSERT(stringToIntegerWithLen(text, static_cast<std::int64_t>(codePoints.size())) == expected);
}

TEST(Digitfold, TextSliceReadsOnlyItsBytes) {
  const std::string array = "xx2024-06-11";
  // Arguments are a byte offset and a byte length. An empty slice at the very end, offset 12 of
  // 12, is still valid and gives 0.
  EXPECT_EQ(textToInteger(array, 2, 4), 2024);
  EXPECT_EQ(textToInteger(array, 10, 2), 11);
  EXPECT_EQ(textToInteger(array, 12, 0), 0);
  const std::string longArray = "#" + std::string(60, '7') + "#";
  EXPECT_EQ(textToInteger(longArray, 1, 60), gmpValue(std::string(60, '7')));
}

TEST(Digitfold, TextSliceOutsideTheArrayIsAnError) {
  const std::string array = "12345";
  // An offset past the end fails even with length 0. In the last pair, offset plus length
  // overflows a signed 64-bit integer, so a bounds check must not rely on that sum.
  const std::int64_t ranges[][2] = {{-1, 2}, {0, -1}, {4, 2}, {6, 0}, {std::numeric_limits<std::int64_t>::max(), 1}};
  for (const auto& range : ranges) {
    try {
      textToInteger(array, range[0], range[1]);
      // Reached only if the call returned without throwing.
      ADD_FAILURE() << range[0] << ", " << range[1];
    } catch (const platform::ErrorCall& error) {
      EXPECT_EQ(std::string(error.what()), "Data.Digitfold.textToInteger: byte offset " + std::to_string(range[0]) +
                                               " and length " + std::to_string(range[1]) +
                                               " lie outside a text of 5 bytes");
    }
  }
}

// A multi-byte sequence cut short by the end of the input counts as U+FFFD, and nothing past the
// end is read, even when the bytes after a slice would complete the sequence.
TEST(Digitfold, TruncatedSequenceAtTheEndCountsAsReplacementCharacter) {
  // The whole cut sequence counts once, not once per byte: "1\xE2\x82" gives 10 + 65485 = 65495.
  const long replacement = 0xFFFD - 48;
  const Example examples[] = {
      {"1\xC3", 10 + replacement},
      {"1\xE2\x82", 10 + replacement},
      {"1\xF0\x9F\x98", 10 + replacement},
      {"\xF0", replacement},
  };
  for (const Example& example : examples) {
    EXPECT_EQ(textToInteger(example.input), example.expected);
    EXPECT_EQ(stringToInteger(example.input), example.expected);
  }
  // The slice stops before 0xAC, which would complete U+20AC. Reading on would give 10 + 8316
  // instead.
  EXPECT_EQ(textToInteger("1\xE2\x82\xAC", 0, 3), 10 + replacement);
  const std::string longText = std::string(45, '1') + "\xE2\x82";
  const mpz_class expected = gmpValue(std::string(45, '1')) * 10 + replacement;
  EXPECT_EQ(textToInteger(longText), expected);
  EXPECT_EQ(stringToInteger(longText), expected);
  EXPECT_EQ(stringToIntegerWithLen(longText, 46), expected);
}

TEST(Digitfold, DecodesByTheLeadByteWithoutCheckingContinuationBytes) {
  // The first pair decodes to 3 * 64 + 1 = 193 and counts 145; the second decodes to 48 and counts
  // 0. The literals are split because a hex escape would otherwise swallow the following 'A' or
  // '0' as another hex digit.
  const Example examples[] = {
      {"\xC3" "A", ((0xC3 & 0x1F) << 6 | (0x41 & 0x3F)) - 48},  // 'A' taken as a continuation byte
      {"\x80" "0", ((0x80 & 0x1F) << 6 | (0x30 & 0x3F)) - 48},  // a lone continuation byte leads a pair
      {"\xFF\xBF\xBF\xBF", 0x1FFFFF - 48},                       // five or more leading ones: four bytes
  };
  for (const Example& example : examples) {
    EXPECT_EQ(textToInteger(example.input), example.expected);
    EXPECT_EQ(stringToInteger(example.input), example.expected);
  }
}

TEST(Digitfold, StatedLengthMustBeTheListsLength) {
  const std::string digits38(38, '4');
  // The message must report the true element count whether the stated length is too small, too
  // large or negative. In the two-character case the stated 4 matches the bytes but not the 2 code
  // points, so it is refused.
  const struct {
    std::string list;
    std::int64_t length;
    std::size_t actual;
  } cases[] = {
      {"12345", 3, 5},
      {digits38, 40, 38},
      {"", 5, 0},
      {"7", -1, 1},
      {"\xC3\xA9\xC3\xA9", 4, 2},
      {"1", std::numeric_limits<std::int64_t>::max(), 1},
  };
  for (const auto& c : cases) {
    try {
      stringToIntegerWithLen(c.list, c.length);
      ADD_FAILURE() << c.list << " with length " << c.length;
    } catch (const platform::ErrorCall& error) {
      EXPECT_EQ(std::string(error.what()), "Data.Digitfold.stringToIntegerWithLen: stated length " +
                                               std::to_string(c.length) + " differs from the list's length " +
                                               std::to_string(c.actual));
    }
  }
  EXPECT_EQ(stringToIntegerWithLen("12345", 5), 12345);
  EXPECT_EQ(stringToIntegerWithLen(digits38, 38), gmpValue(digits38));
}

}  // namespace digitfold_test
