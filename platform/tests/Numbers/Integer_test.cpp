/*
 * Checks the conversions between 64-bit machine integers, GMP big integers, exact rationals and
 * floating point, plus decimal logarithms and powers of ten. Expected values come from tables of
 * worked edge cases or from exact GMP computations that the random properties compare against. The
 * rounding generator and the nearest-value search belong together: the generator stays inside the
 * finite range that the search needs.
 */
#include "platform/Integer.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/Int.hpp"

namespace integer_test {

using platform::Int;
using platform::Integer;
using platform::Rational;
using platform::Word;

constexpr Int intMin = std::numeric_limits<Int>::min();
constexpr Int intMax = std::numeric_limits<Int>::max();
constexpr Word wordMax = std::numeric_limits<Word>::max();

// 2^e for any e, exactly.
Rational twoTo(long e) {
  Rational r(1);
  // GMP's bit counts are unsigned, so a negative e is negated and divides instead: twoTo(-3) is
  // 1/8.
  if (e >= 0) mpq_mul_2exp(r.get_mpq_t(), r.get_mpq_t(), static_cast<mp_bitcnt_t>(e));
  else mpq_div_2exp(r.get_mpq_t(), r.get_mpq_t(), static_cast<mp_bitcnt_t>(-e));
  return r;
}

Integer twoToInteger(unsigned long e) {
  Integer r;
  mpz_setbit(r.get_mpz_t(), e);
  return r;
}

std::string text(const Rational& q) { return q.get_str(); }

// ---------------------------------------------------------------------------------------------
// Machine integers

static_assert(platform::wrapAdd(intMax, 1) == intMin);
static_assert(platform::wrapSub(intMin, 1) == intMax);
static_assert(platform::wrapMul(intMax, 2) == -2);
static_assert(platform::wrapNegate(intMin) == intMin);
static_assert(platform::shiftL(Int{1}, 63) == intMin);
static_assert(platform::shiftR(Int{-8}, 1) == -4);
static_assert(platform::popCount(Int{-1}) == 64);

// C++ leaves a shift of a 64-bit operand by 64 or more undefined, so these results need an
// explicit check of the count.
TEST(Int, ShiftsByAWordOrMoreShiftEverythingOut) {
  struct Case {
    Int value;
    Int count;
    Int left;
    Int right;
  };
  // Left shifts run out to 0, right shifts to the sign: 3 >> 64 is 0 but -5 >> 64 is -1. A count
  // of 63 is the last one that keeps a bit.
  const Case cases[] = {
      {1, 0, 1, 1},        {1, 63, intMin, 0},  {3, 64, 0, 0},        {-5, 64, 0, -1},
      {-5, 1000, 0, -1},   {intMax, 65, 0, 0},  {-1, 63, intMin, -1}, {intMin, 63, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::shiftL(c.value, c.count), c.left) << c.value << " << " << c.count;
    EXPECT_EQ(platform::shiftR(c.value, c.count), c.right) << c.value << " >> " << c.count;
  }
  EXPECT_EQ(platform::shiftRL(wordMax, 63), 1u);
  EXPECT_EQ(platform::shiftRL(wordMax, 64), 0u);
  // A count cut down to its low 32 bits, or to its low 6, would be 0 here and return wordMax
  // unchanged.
  EXPECT_EQ(platform::shiftRL(wordMax, Int{1} << 40), 0u);
}

TEST(Int, NegativeShiftCountsAreAnError) {
  for (auto shift : {+[] { return platform::shiftL(Int{1}, -1); }, +[] { return platform::shiftR(Int{1}, -1); },
                     +[] { return static_cast<Int>(platform::shiftRL(Word{1}, -1)); }}) {
    try {
      shift();
      FAIL() << "expected ErrorCall";
    } catch (const platform::ErrorCall& e) {
      EXPECT_STREQ(e.what(), "arithmetic overflow");
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Wrapping conversions

TEST(IntegerConversion, WrapsModuloTwoToTheSixtyFour) {
  struct Case {
    Integer n;
    Int asInt;
    Word asWord;
  };
  const Integer two64 = twoToInteger(64);
  // Each pair of results is one 64-bit pattern read as signed and as unsigned. In the last row
  // 2^100 is a multiple of 2^64 and vanishes, leaving -7, which as a Word is 2^64 - 7, or wordMax
  // - 6.
  const Case cases[] = {
      {Integer(0), 0, 0},
      {Integer(-1), -1, wordMax},
      {Integer(twoToInteger(63) - 1), intMax, static_cast<Word>(intMax)},
      {twoToInteger(63), intMin, Word{1} << 63},
      {Integer(-twoToInteger(63)), intMin, Word{1} << 63},
      {Integer(-twoToInteger(63) - 1), intMax, static_cast<Word>(intMax)},
      {Integer(two64 - 1), -1, wordMax},
      {two64, 0, 0},
      {Integer(two64 + 5), 5, 5},
      {Integer(-two64), 0, 0},
      {Integer(-two64 - 1), -1, wordMax},
      {Integer(twoToInteger(65) + twoToInteger(63)), intMin, Word{1} << 63},
      {Integer(-(twoToInteger(100) + 7)), -7, wordMax - 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::integerToInt(c.n), c.asInt) << c.n.get_str();
    EXPECT_EQ(platform::integerToWord(c.n), c.asWord) << c.n.get_str();
  }
  EXPECT_EQ(platform::intToInteger(intMin), Integer(-twoToInteger(63)));
  EXPECT_EQ(platform::wordToInteger(wordMax), Integer(two64 - 1));
}

// A big integer of up to `maxBits` bits with a random sign.
rc::Gen<Integer> genInteger(int maxBits) {
  return rc::gen::exec([maxBits] {
    // inRange excludes its upper end, hence the + 1. Drawing the length first gives short numbers
    // a real share; full-length random bits would rarely produce them.
    const int bits = *rc::gen::inRange(0, maxBits + 1);
    Integer n;
    for (int i = 0; i < bits; i += 32) {
      mpz_mul_2exp(n.get_mpz_t(), n.get_mpz_t(), 32);
      n += *rc::gen::arbitrary<std::uint32_t>();
    }
    // The loop appends whole 32-bit words, so it can overshoot: for 40 bits it draws 64, and this
    // keeps the low 40. With 0 bits the loop does not run and n stays 0.
    mpz_fdiv_r_2exp(n.get_mpz_t(), n.get_mpz_t(), static_cast<mp_bitcnt_t>(bits));
    return *rc::gen::arbitrary<bool>() ? Integer(-n) : n;
  });
}

RC_GTEST_PROP(IntegerConversion, MachineIntegersRoundTrip, (Int i, Word w)) {
  RC_ASSERT(platform::integerToInt(platform::intToInteger(i)) == i);
  RC_ASSERT(platform::integerToWord(platform::wordToInteger(w)) == w);
  RC_ASSERT(platform::intToInteger(i).get_str() == std::to_string(i));
  RC_ASSERT(platform::wordToInteger(w).get_str() == std::to_string(w));
}

RC_GTEST_PROP(IntegerConversion, WrappingAgreesWithTheRemainderModuloTwoToTheSixtyFour, ()) {
  const Integer n = *genInteger(300);
  Integer remainder;  // in [0, 2^64)
  // Rounds the quotient down, so the remainder is never negative: n = -1 gives 2^64 - 1, the value
  // the Word conversion has to wrap to.
  mpz_fdiv_r_2exp(remainder.get_mpz_t(), n.get_mpz_t(), 64);
  RC_ASSERT(platform::wordToInteger(platform::integerToWord(n)) == remainder);
  RC_ASSERT(platform::integerToInt(n) == static_cast<Int>(platform::integerToWord(n)));
}

// ---------------------------------------------------------------------------------------------
// Correctly rounded conversions to floating point

template <class F>
bool evenMantissa(F x) {
  using Bits = std::conditional_t<sizeof(F) == 8, std::uint64_t, std::uint32_t>;
  // The lowest bit of the pattern is the last mantissa bit, for subnormals and zero too. bit_cast
  // needs a type of equal size, hence the choice of Bits.
  return (std::bit_cast<Bits>(x) & 1) == 0;
}

Rational exactValue(double x) { return platform::doubleToRational(x); }
Rational exactValue(float x) { return platform::floatToRational(x); }

// The finite F nearest to q, ties to even, found by exact comparison among the neighbours of
// a guess that is off by at most two units. Only for q within the finite range of F.
template <class F>
F nearestByExactDistance(const Rational& q) {
  // get_d cuts towards zero instead of rounding, so this is only a starting point; the search
  // below decides.
  const F guess = static_cast<F>(q.get_d());
  F candidate = guess;
  for (int i = 0; i < 2; ++i) candidate = std::nextafter(candidate, -std::numeric_limits<F>::infinity());
  F best = candidate;
  Rational bestDistance = abs(q - exactValue(candidate));
  // After two steps down, four steps up cover the guess and two neighbours on each side.
  for (int i = 0; i < 4; ++i) {
    candidate = std::nextafter(candidate, std::numeric_limits<F>::infinity());
    // Infinity must not compete: exactValue reads a double infinity as the plain number 2^1024.
    if (!std::isfinite(candidate)) break;
    const Rational distance = abs(q - exactValue(candidate));
    // Candidates come in ascending order, so at equal distance the lower one is kept unless the
    // new one is even. For 2^53 + 1 both 2^53 and 2^53 + 2 are 1 away; 2^53 + 2 has an odd
    // mantissa, so 2^53 stays.
    if (distance < bestDistance || (distance == bestDistance && evenMantissa(candidate))) {
      best = candidate;
      bestDistance = distance;
    }
  }
  if (best == 0 && q < 0) best = -best;
  return best;
}

template <class F>
F roundRational(const Rational& q) {
  if constexpr (sizeof(F) == 8) return platform::rationalToDouble(q);
  else return platform::rationalToFloat(q);
}

template <class F>
F roundInteger(const Integer& n) {
  if constexpr (sizeof(F) == 8) return platform::integerToDouble(n);
  else return platform::integerToFloat(n);
}

template <class F>
void expectSameFloat(F actual, F expected, const Rational& q) {
  EXPECT_EQ(actual, expected) << text(q);
  // == treats 0.0 and -0.0 as equal, so the sign needs its own check, as for -2^-1075, which must
  // become -0.0.
  EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << text(q);
}

template <class F>
struct RoundingCase {
  Rational value;
  F expected;
};

template <class F>
void checkRoundingTable(const std::vector<RoundingCase<F>>& cases) {
  for (const RoundingCase<F>& c : cases) {
    expectSameFloat(roundRational<F>(c.value), c.expected, c.value);
    // Whole values take the integer route too, so 2^53 + 1 is checked twice and 1/3 once.
    if (c.value.get_den() == 1) expectSameFloat(roundInteger<F>(c.value.get_num()), c.expected, c.value);
  }
}

TEST(FloatingConversion, DoubleRoundsToNearestWithTiesToEven) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double max = std::numeric_limits<double>::max();
  // Doubles just above 2^53 are 2 apart, so odd integers there are ties. The largest double is
  // 2^1024 - 2^971, and the next step would be 2^1024; their midpoint 2^1024 - 2^970 goes to
  // infinity, while a value 2^-5 below it still rounds to the largest double.
  checkRoundingTable<double>({
      {twoTo(53) + 1, 0x1p53},                       // tie, down to even
      {twoTo(53) + 3, 0x1p53 + 4},                   // tie, up to even
      {-(twoTo(53) + 3), -(0x1p53 + 4)},
      {twoTo(53) + 1 + twoTo(-20), 0x1p53 + 2},      // just above a tie
      {twoTo(54) - 1, 0x1p54},                       // up into the next binade
      {twoTo(53) - Rational(1, 2), 0x1p53},          // tie below a power of two, up to even
      {twoTo(53) - Rational(3, 2), 0x1p53 - 2},      // tie below a power of two, down to even
      {1 + twoTo(-53), 1.0},
      {1 + 3 * twoTo(-53), 1 + 0x1p-51},
      {1 - twoTo(-54), 1.0},
      {Rational(1, 3), 1.0 / 3.0},
      {Rational(-2, 3), -2.0 / 3.0},
      {twoTo(-1074), 0x1p-1074},                     // smallest subnormal
      {twoTo(-1075), 0.0},                           // half of it: tie to even zero
      {-twoTo(-1075), -0.0},
      {twoTo(-1075) + twoTo(-1200), 0x1p-1074},
      {3 * twoTo(-1075), 0x1p-1073},                 // 1.5 units: tie, up to 2
      {5 * twoTo(-1075), 0x1p-1073},                 // 2.5 units: tie, down to 2
      {twoTo(-1022) - twoTo(-1075), 0x1p-1022},      // tie between largest subnormal and smallest normal
      {twoTo(-1022) - 3 * twoTo(-1075), 0x1p-1022 - 0x1p-1073},
      {Rational(Integer(1), Integer("1" + std::string(400, '0'))), 0.0},
      {exactValue(max), max},
      {twoTo(1024) - twoTo(970) - twoTo(-5), max},
      {twoTo(1024) - twoTo(970), inf},               // tie above the largest double: to infinity
      {twoTo(1024), inf},
      {Rational(Integer("-1" + std::string(400, '0'))), -inf},
      {Rational(Integer("1" + std::string(2000, '0')), Integer(3)), inf},
  });
}

TEST(FloatingConversion, FloatRoundsToNearestWithTiesToEvenWithoutPassingThroughDouble) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float max = std::numeric_limits<float>::max();
  // Floats just above 1 are 2^-23 apart, so 1 + 2^-24 is a tie and the extra 2^-60 must push it
  // up. A double cannot hold that term and would leave a bare tie that goes down to 1. In the 2^60
  // row the spacing is 2^37 and the deciding term is 1.
  checkRoundingTable<float>({
      {twoTo(24) + 1, 0x1p24f},
      {twoTo(24) + 3, 0x1p24f + 4},
      {-(twoTo(24) + 1), -0x1p24f},
      {twoTo(25) - 1, 0x1p25f},
      {1 + twoTo(-24) + twoTo(-60), 1 + 0x1p-23f},   // a double would round this to a tie first
      {twoTo(60) + twoTo(36) + 1, 0x1p60f + 0x1p37f},
      {Rational(1, 3), 1.0f / 3.0f},
      {twoTo(-149), 0x1p-149f},
      {twoTo(-150), 0.0f},
      {-twoTo(-150), -0.0f},
      {3 * twoTo(-150), 0x1p-148f},
      {twoTo(-126) - twoTo(-150), 0x1p-126f},
      {exactValue(max), max},
      {twoTo(128) - twoTo(103) - 1, max},
      {twoTo(128) - twoTo(103), inf},
      {-twoTo(200), -inf},
  });
}

// Values that land on or next to ties, in the normal and subnormal ranges of F, as well as
// arbitrary quotients.
template <class F>
rc::Gen<Rational> genRoundingCase() {
  using Limits = std::numeric_limits<F>;
  constexpr int precision = Limits::digits;
  // Exponent of the smallest subnormal: -1021 - 53 = -1074 for double and -125 - 24 = -149 for
  // float.
  constexpr int lowestUnit = Limits::min_exponent - Limits::digits;
  return rc::gen::exec([]() -> Rational {
    // An odd number of at most one bit more than the mantissa holds. At full length its last bit
    // is worth half a unit, which makes an exact tie.
    const Integer odd = Integer(2) * abs(*genInteger(precision)) + 1;
    // -1, 0 or 1 times an amount far below the smallest unit: enough to decide a tie, too small to
    // matter otherwise.
    const Rational nudge = twoTo(lowestUnit - 200) * *rc::gen::inRange(-1, 2);
    switch (*rc::gen::inRange(0, 3)) {
      case 0: {  // a tie (or next to one) among normal numbers
        // odd is below 2^(precision + 1) and the upper end is excluded, so the product stays under
        // 2^(max_exponent - 2), well inside the finite range.
        const long exponent = *rc::gen::inRange<long>(lowestUnit, Limits::max_exponent - precision - 2);
        return Rational(odd) * twoTo(exponent) + nudge;
      }
      case 1:  // a tie (or next to one) among subnormal numbers
        // Odd multiples of half the smallest unit: 3 * 2^-1075 is 1.5 units for a double, halfway
        // between 1 and 2.
        return Rational(odd) * twoTo(lowestUnit - 1) + nudge;
      default: {
        Integer denominator = abs(*genInteger(2 * precision));
        if (denominator == 0) denominator = 1;
        Rational q(*genInteger(Limits::max_exponent - 1), denominator);
        // The constructor from two integers does not reduce, and GMP's rational arithmetic expects
        // lowest terms with a positive denominator.
        q.canonicalize();
        return q;
      }
    }
  });
}

RC_GTEST_PROP(FloatingConversion, DoubleIsTheNearestByExactComparison, ()) {
  const Rational q = *genRoundingCase<double>();
  RC_ASSERT(platform::rationalToDouble(q) == nearestByExactDistance<double>(q));
}

RC_GTEST_PROP(FloatingConversion, FloatIsTheNearestByExactComparison, ()) {
  const Rational q = *genRoundingCase<float>();
  RC_ASSERT(platform::rationalToFloat(q) == nearestByExactDistance<float>(q));
}

RC_GTEST_PROP(FloatingConversion, BigIntegersRoundToTheNearest, ()) {
  // 1000 bits stay below 2^1024 and 120 bits below 2^128, inside the finite range the
  // nearest-value search requires.
  const Integer n = *genInteger(1000);
  RC_ASSERT(platform::integerToDouble(n) == nearestByExactDistance<double>(Rational(n)));
  const Integer m = *genInteger(120);
  RC_ASSERT(platform::integerToFloat(m) == nearestByExactDistance<float>(Rational(m)));
}

// The hardware rounds machine integers and quotients of small integers correctly.
RC_GTEST_PROP(FloatingConversion, AgreesWithHardwareRounding, (Int i, std::int32_t n, std::int32_t d)) {
  RC_PRE(d != 0);
  RC_ASSERT(platform::integerToDouble(platform::intToInteger(i)) == static_cast<double>(i));
  RC_ASSERT(platform::integerToFloat(platform::intToInteger(i)) == static_cast<float>(i));
  Rational q(n, d);
  q.canonicalize();
  // Both operands are exact as doubles, so the hardware rounds only once, in the division.
  RC_ASSERT(platform::rationalToDouble(q) == static_cast<double>(n) / static_cast<double>(d));
}

TEST(FloatingConversion, ExactRationalsOfFloatingValues) {
  struct Case {
    Rational actual;
    Rational expected;
  };
  // The exponent field at face value puts infinity one step past the largest finite value. The NaN
  // pattern has its sign bit and top mantissa bit set, so it reads as -1.5 * 2^1024 = -3 * 2^1023.
  // A rational has no negative zero, so -0.0 becomes plain 0.
  const Case cases[] = {
      {platform::doubleToRational(0.1), Rational(3602879701896397) / twoTo(55)},
      {platform::doubleToRational(-2.5), Rational(-5, 2)},
      {platform::doubleToRational(-0.0), Rational(0)},
      {platform::doubleToRational(0x1p-1074), twoTo(-1074)},
      {platform::doubleToRational(std::numeric_limits<double>::max()), twoTo(1024) - twoTo(971)},
      {platform::floatToRational(0.1f), Rational(13421773) / twoTo(27)},
      {platform::floatToRational(0x1p-149f), twoTo(-149)},
      // non-finite values read as their bit patterns with the exponent field at face value
      {platform::doubleToRational(std::numeric_limits<double>::infinity()), twoTo(1024)},
      {platform::doubleToRational(-std::numeric_limits<double>::infinity()), -twoTo(1024)},
      {platform::doubleToRational(std::bit_cast<double>(std::uint64_t{0xFFF8000000000000})), -3 * twoTo(1023)},
      {platform::floatToRational(std::numeric_limits<float>::infinity()), twoTo(128)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << text(c.actual);
  EXPECT_EQ(platform::rationalToDouble(platform::doubleToRational(std::numeric_limits<double>::infinity())),
            std::numeric_limits<double>::infinity());
}

RC_GTEST_PROP(FloatingConversion, FiniteValuesRoundTripThroughRationals, (std::uint64_t doubleBits, std::uint32_t floatBits)) {
  const double d = std::bit_cast<double>(doubleBits);
  const float f = std::bit_cast<float>(floatBits);
  if (std::isfinite(d)) RC_ASSERT(platform::rationalToDouble(platform::doubleToRational(d)) == d);
  if (std::isfinite(f)) RC_ASSERT(platform::rationalToFloat(platform::floatToRational(f)) == f);
}

// ---------------------------------------------------------------------------------------------
// Decimal logarithm and powers of ten

TEST(IntegerLog10, IsExactAtAndJustBelowPowersOfTen) {
  // For k = 2 the values 100, 101 and 999 all have logarithm 2, and 99 has logarithm 1.
  for (Int k : {0, 1, 2, 9, 18, 19, 20, 126, 127, 128, 129, 300, 1000, 5000}) {
    const Integer power = platform::integerPow10(k);
    EXPECT_EQ(platform::integerLog10(power), k);
    EXPECT_EQ(platform::integerLog10(Integer(power + 1)), k);
    EXPECT_EQ(platform::integerLog10(Integer(power * 10 - 1)), k);
    // For k = 0, power - 1 is 0, which integerLog10 rejects.
    if (k > 0) {
      EXPECT_EQ(platform::integerLog10(Integer(power - 1)), k - 1);
    }
  }
  // 3000 nines are 10^3000 - 1, so close to the next power that a floating-point estimate alone
  // would round up to 3000.
  EXPECT_EQ(platform::integerLog10(Integer(std::string(3000, '9'))), 2999);
  EXPECT_EQ(platform::integerLog10(twoToInteger(10000)), 3010);  // 2^10000 ≈ 1.995 · 10^3010
}

TEST(IntegerLog10, RejectsNonPositiveArguments) {
  for (const Integer& n : {Integer(0), Integer(-10)}) {
    try {
      platform::integerLog10(n);
      FAIL() << "expected ErrorCall";
    } catch (const platform::ErrorCall& e) {
      EXPECT_STREQ(e.what(), "integerLog10: argument must be positive");
    }
  }
  EXPECT_THROW(platform::integerPow10(-1), platform::ErrorCall);
}

TEST(IntegerPow10, MatchesGmpPowers) {
  for (Int k : {0, 1, 127, 128, 700}) {
    Integer expected;
    mpz_ui_pow_ui(expected.get_mpz_t(), 10, static_cast<unsigned long>(k));
    EXPECT_EQ(platform::integerPow10(k), expected) << k;
  }
}

TEST(IntegerOrder, ContainersOfBigNumbersOrderByValue) {
  const platform::Integer big("123456789012345678901234567890");
  const std::vector<platform::Integer> smaller{big, platform::Integer(-1)};
  const std::vector<platform::Integer> larger{big, platform::Integer(2)};
  EXPECT_TRUE(smaller < larger);
  EXPECT_EQ(platform::Rational(1, 3) <=> platform::Rational(2, 6), std::strong_ordering::equal);
}

}  // namespace integer_test
