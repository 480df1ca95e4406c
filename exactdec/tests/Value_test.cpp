// The value type: normal form, equality, ordering, hashing, integrality, and the shared
// powers of ten and digit rounding.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "Data/Exactdec.hpp"
#include "TestSupport.hpp"
#include "Utils.hpp"

namespace value_test {

using namespace Data::Exactdec;
using exactdec_test::fields;
using exactdec_test::number;
using platform::Ordering;
using platform::hash;
using platform::hashWithSalt;
using platform::show;

TEST(Magnitude, TableCellsAreComputedOnDemandFromHalfTheirIndex) {
  const auto& table = Utils::expts10();
  ASSERT_EQ(table.size(), static_cast<std::size_t>(Utils::maxExpt));
  // Runs first in this file; no earlier test reads these cells.
  if (table[322].isEvaluated()) GTEST_SKIP() << "cell 322 was read by an earlier test";
  // Cell 322 needs 161, which needs 160, then 80, 40, 20, 10, 5 and 4, 2, 1.
  EXPECT_FALSE(table[161].isEvaluated());
  // The expected power comes from GMP directly, so that working it out leaves the table's cells
  // untouched.
  Integer expected;
  mpz_ui_pow_ui(expected.get_mpz_t(), 10, 322);
  EXPECT_EQ(table[322].force(), expected);
  for (int k : {161, 160, 80, 40, 20, 10, 5, 4, 2}) EXPECT_TRUE(table[k].isEvaluated()) << k;
  // 321 is not on the halving path, so forcing 322 must not fill it.
  EXPECT_FALSE(table[321].isEvaluated());
}

TEST(Normalize, StripsTrailingZerosAndCollapsesZero) {
  EXPECT_EQ(fields(normalize(number(-1200, 3))), fields(number(-12, 5)));
  EXPECT_EQ(fields(normalize(number(7, -2))), fields(number(7, -2)));
  EXPECT_EQ(fields(normalize(number(0, 5))), fields(number(0, 0)));
  EXPECT_EQ(fields(normalize(number(0, -3))), fields(number(0, 0)));
  // 100000 zeros move into the exponent: -7 + 100000 = 99993.
  EXPECT_EQ(fields(normalize(number("1" + std::string(100000, '0'), -7))), fields(number(1, 99993)));
}

TEST(Normalize, RaisesInsteadOfWrappingTheExponent) {
  const Int top = std::numeric_limits<Int>::max();
  EXPECT_THROW(normalize(number(10, top)), platform::ErrorCall);
  // Equality works on normal forms, so it raises too when stripping the zero would need exponent
  // top + 1.
  EXPECT_THROW((void)(number(10, top) == number(1, 0)), platform::ErrorCall);
}

TEST(Equality, ComparesByValueWhileSelectorsSeeTheStoredPair) {
  const Scientific tenths = scientific(10, -1);
  EXPECT_TRUE(tenths == number(1, 0));
  EXPECT_EQ(compare(tenths, number(1, 0)), Ordering::EQ);
  // Comparing leaves the operands as they were: the pair is still (10, -1), not (1, 0).
  EXPECT_EQ(tenths.coefficient(), 10);
  EXPECT_EQ(tenths.base10Exponent(), -1);
  EXPECT_TRUE(number(0, 5) == number(0, -3));
  EXPECT_FALSE(number(1, 0) == number(1, 1));
  EXPECT_TRUE(number(1, 0) != number(-1, 0));
}

TEST(Ordering, Cases) {
  struct Case {
    Scientific x, y;
    Ordering expected;
  };
  // Numbers whose leading digits stand at the same position are told apart at one exponent: 123
  // and 123.4 become 1230 and 1234. Zero has no leading digit, so its stored exponent must not
  // count: (0, 9) is above -0.001 and (0, 4) above -10^20.
  const Case cases[] = {
      {number(123, 0), number(1234, -1), Ordering::LT},  // same leading digit position, d < 0
      {number(2, 3), number(1999, 0), Ordering::GT},
      {number(1234, -1), number(123, 0), Ordering::GT},   // d > 0
      {number(-2, 0), number(-15, -1), Ordering::LT},     // negatives reverse by magnitude
      {number(-1, -3), number(0, 9), Ordering::LT},
      {number(0, -9), number(1, -3), Ordering::LT},
      {number(0, 4), number(-1, 20), Ordering::GT},
      {number(1, 100), number(9, 99), Ordering::GT},      // different leading digit positions
      {number(5, -1), number(50, -2), Ordering::EQ},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compare(c.x, c.y), c.expected) << show(c.x) << " vs " << show(c.y);
    EXPECT_EQ(c.x < c.y, c.expected == Ordering::LT);
    EXPECT_EQ(c.x >= c.y, c.expected != Ordering::LT);
  }
}

TEST(Ordering, MaxReturnsTheSecondOfEqualNumbersAndMinTheFirst) {
  const Scientific first = number(10, -1);
  const Scientific second = number(1, 0);
  // The two are equal by ==, so the stored fields are what tells which one was returned.
  EXPECT_EQ(fields(max(first, second)), fields(second));
  EXPECT_EQ(fields(min(first, second)), fields(first));
  EXPECT_EQ(fields(max(number(3, 0), number(2, 0))), fields(number(3, 0)));
  EXPECT_EQ(fields(min(number(3, 0), number(2, 0))), fields(number(2, 0)));
}

TEST(Hashing, EqualNumbersHashAlikeUnderEverySalt) {
  // Thirty digits exceed 64 bits, so the last pair tests coefficients that do not fit one word.
  const std::string big = "123456789012345678901234567890";
  const std::pair<Scientific, Scientific> equalPairs[] = {
      {number(0, 5), number(0, -3)},
      {number(10, -1), number(1, 0)},
      {number(-1200, 3), number(-12, 5)},
      {number(big + "000", -3), number(big, 0)},
  };
  for (const auto& [x, y] : equalPairs) {
    for (Int salt : {Int{0}, Int{1}, Int{-7}, std::numeric_limits<Int>::min()}) {
      // Equal values with different stored pairs must hash alike, or hashed containers would miss
      // them; the hash has to go by the normal form.
      EXPECT_EQ(hashWithSalt(salt, x), hashWithSalt(salt, y)) << show(x);
    }
    EXPECT_EQ(hash(x), hash(y));
  }
}

TEST(Hashing, HashIsTheSaltedHashWithTheFnvOffsetBasis) {
  // The constant is above the largest Int; the cast keeps its 64 bits and makes it negative.
  const Int basis = static_cast<Int>(0xcbf29ce484222325);
  for (const Scientific& x : {number(0, 0), number(15, -1), number("-98765432109876543210", 4)}) {
    EXPECT_EQ(hash(x), hashWithSalt(basis, x));
  }
}

TEST(Hashing, MixesEachSixteenBitChunkOfSmallCoefficientAndExponent) {
  // M(h, v): four FNV-1 steps over v's 16-bit chunks, most significant first.
  const auto mix = [](platform::Word h, platform::Word v) {
    // Multiplies before the xor, the FNV-1 order; FNV-1a does it the other way round. Shifts 48,
    // 32, 16 and 0 give the four steps.
    for (int shift = 48; shift >= 0; shift -= 16) h = (h * 0x100000001b3) ^ ((v >> shift) & 0xffff);
    return h;
  };
  // -1.50 is hashed in normal form (-15, -1), coefficient first and exponent on top of that
  // result. The casts keep the two's complement bits, so the upper three chunks of both are
  // 0xffff.
  const platform::Word expected = mix(mix(42, static_cast<platform::Word>(Int{-15})), static_cast<platform::Word>(Int{-1}));
  EXPECT_EQ(hashWithSalt(42, number(-150, -2)), static_cast<Int>(expected));
}

TEST(Hashing, SaltAndValueChangeTheHash) {
  EXPECT_NE(hashWithSalt(1, number(15, -1)), hashWithSalt(2, number(15, -1)));
  EXPECT_NE(hash(number(15, -1)), hash(number(-15, -1)));
  // At 41 digits the coefficient exceeds one word, and its sign must still reach the hash.
  EXPECT_NE(hash(number("1" + std::string(40, '3'), 0)), hash(number("-1" + std::string(40, '3'), 0)));
}

TEST(Integrality, Cases) {
  EXPECT_TRUE(isInteger(number(1200, -2)));
  EXPECT_FALSE(isInteger(number(5, -1)));
  EXPECT_TRUE(isFloating(number(5, -1)));
  EXPECT_TRUE(isInteger(number(3, 400)));
  // Zero is an integer even with a negative exponent.
  EXPECT_TRUE(isInteger(number(0, -9)));
  EXPECT_FALSE(isFloating(number(0, -9)));
}

RC_GTEST_PROP(Ordering, AgreesWithExactRationals, ()) {
  const Scientific x = exactdec_test::genScientific();
  const Scientific y = exactdec_test::genScientific();
  const Rational qx = toRational(x);
  const Rational qy = toRational(y);
  const Ordering expected = qx < qy ? Ordering::LT : qx > qy ? Ordering::GT : Ordering::EQ;
  RC_ASSERT(compare(x, y) == expected);
  RC_ASSERT((x == y) == (qx == qy));
  // Random pairs are rarely equal, so this seldom runs; the fixed pairs in the hashing test cover
  // it.
  if (x == y) RC_ASSERT(hash(x) == hash(y));
}

// At one exponent the coefficients are ordered by limb count and top limb before GMP is asked:
// pairs that share their top limbs, or only their length, or differ in length, in both signs.
RC_GTEST_PROP(Ordering, EqualExponentsAgreeWithExactRationals, ()) {
  const auto limbs = *rc::gen::container<std::vector<std::uint64_t>>(*rc::gen::inRange<std::size_t>(1, 4),
                                                                       rc::gen::arbitrary<std::uint64_t>());
  Integer a = 0;
  // The first limb drawn becomes the most significant; leading zero limbs make the number shorter
  // than the list.
  for (std::uint64_t limb : limbs) a = (a << 64) + Integer(static_cast<unsigned long>(limb));
  // An offset of 1 acts on the lowest limb, 2^64 on the next one, 2^130 on the third limb or the
  // length, a doubles the number, and 0 gives equal magnitudes.
  const std::vector<Integer> offsets = {0, 1, -1, Integer(1) << 64, -(Integer(1) << 64), Integer(1) << 130, a};
  const Integer b = a + *rc::gen::elementOf(offsets);
  const Int exponent = *rc::gen::inRange<Int>(-5, 6);
  const int signA = *rc::gen::element(1, -1);
  const int signB = *rc::gen::element(1, -1);
  const Scientific x(Integer(signA * a), exponent);
  const Scientific y(Integer(signB * b), exponent);
  const Rational qx = toRational(x);
  const Rational qy = toRational(y);
  RC_ASSERT(compare(x, y) == (qx < qy ? Ordering::LT : qx > qy ? Ordering::GT : Ordering::EQ));
}

RC_GTEST_PROP(Normalize, KeepsTheValueAndLeavesNoTrailingZero, ()) {
  const Scientific x = exactdec_test::genScientific();
  const Scientific n = normalize(x);
  RC_ASSERT(toRational(n) == toRational(x));
  // Normal means exponent 0 for zero, and otherwise a coefficient that ten does not divide, since
  // its last digit would be 0.
  const bool normal =
      sgn(n.coefficient()) == 0 ? n.base10Exponent() == 0 : mpz_divisible_ui_p(n.coefficient().get_mpz_t(), 10) == 0;
  RC_ASSERT(normal);
}

TEST(Magnitude, PowersOfTenInAndBeyondTheTable) {
  EXPECT_EQ(Utils::magnitude<Integer>(0), 1);
  Integer expected = 1;
  for (Int k = 1; k <= 400; ++k) {
    expected *= 10;
    if (k == 323 || k == 324 || k == 400) {
      EXPECT_EQ(Utils::magnitude<Integer>(k), expected) << k;
    }
  }
  // In a fixed-width type the power follows the type's wrapping arithmetic.
  EXPECT_EQ(Utils::magnitude<Int>(20), static_cast<Int>(7766279631452241920));
  // 10^400 is a multiple of 2^400, so its low 64 bits are all zero.
  EXPECT_EQ(Utils::magnitude<Int>(400), 0);
  EXPECT_EQ(Utils::magnitude<std::uint8_t>(2), 100);
  EXPECT_THROW(Utils::magnitude<Integer>(-1), platform::ErrorCall);
  // Must raise, not start on a number that no memory could hold.
  EXPECT_THROW(Utils::magnitude<Integer>(std::numeric_limits<Int>::max()), platform::ErrorCall);
}

TEST(RoundTo, HalfToEvenWithCarry) {
  using Digits = std::vector<Int>;
  struct Case {
    Int d;
    Digits input;
    Int carry;
    Digits output;
  };
  // The carry is 1 when rounding adds a leading digit, and the output is then one longer: 9, 5 to
  // one digit gives 1, 0. On a tie the last kept digit decides: 1, 2, 5 stays at 1, 2 while 1, 3,
  // 5 goes to 1, 4, and a nonzero digit after the 5 rounds up. With no digits kept a lone 5 goes
  // to nothing, as if after an even 0. Short input is padded with zeros, and -1 returns it
  // unchanged.
  const Case cases[] = {
      {2, {1, 2, 5}, 0, {1, 2}},       {2, {1, 3, 5}, 0, {1, 4}},       {2, {1, 2, 5, 0, 1}, 0, {1, 3}},
      {1, {9, 5}, 1, {1, 0}},          {1, {9, 9}, 1, {1, 0}},          {3, {4, 2}, 0, {4, 2, 0}},
      {0, {5}, 0, {}},                 {0, {5, 0, 0}, 0, {}},           {0, {5, 1}, 1, {1}},
      {0, {6}, 1, {1}},                {0, {4, 9}, 0, {}},              {2, {}, 0, {0, 0}},
      {-1, {1, 2, 3}, 0, {1, 2, 3}},   {2, {9, 9, 5}, 1, {1, 0, 0}},    {1, {2, 5}, 0, {2}},
  };
  for (const Case& c : cases) {
    const auto [carry, digits] = Utils::roundTo(c.d, c.input);
    EXPECT_EQ(carry, c.carry) << c.d;
    EXPECT_EQ(digits, c.output) << c.d;
  }
  EXPECT_EQ(Utils::i2d(7), '7');
}

}  // namespace value_test
