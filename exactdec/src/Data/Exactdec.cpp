/*
 * Implements exact decimal numbers, each a big integer coefficient times ten to a 64-bit exponent.
 * Small coefficients live in the object's own limbs with an Integer as a view over them, larger
 * ones in memory owned by GMP. Arithmetic keeps whatever trailing zeros it produces; comparison,
 * equality and hashing strip them first, so 10e0 and 1e1 count as equal. Sums try a limb-level
 * path and fall back to GMP integers. Division goes through reduced rationals and raises an error
 * when the expansion repeats, while the repetend functions use long division to report where the
 * repetition starts.
 */
#include "Data/Exactdec.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <source_location>

#include "Data/Exactdec/Internal.hpp"
#include "platform/Error.hpp"

namespace Data::Exactdec {

namespace detail {

// Raises the error with a call site attached. A source_location is a single point, so its line and
// column serve as both start and end of the reported range.
void raiseWithCallSite(std::string message, const std::source_location& where) {
  const int line = static_cast<int>(where.line());
  const int column = static_cast<int>(where.column());
  platform::raise(std::move(message), {platform::CallSite{"error", "exactdec", "Data.Exactdec", "src/Data/Exactdec.cpp",
                                                          line, column, line, column}});
}

namespace {
[[noreturn]] void exponentOutOfRange(const char* operation) {
  platform::raise(std::string(operation) + ": exponent out of the 64-bit range");
}
}  // namespace

// The operation name goes only into the error message. A wrapped exponent would silently give a
// number of a wholly different size, so overflow raises instead.
Int addExponents(Int a, Int b, const char* operation) {
  Int sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) exponentOutOfRange(operation);
  return sum;
}

// Subtracts directly rather than adding a negated b, because negating the minimum Int would itself
// overflow even where the difference fits.
Int subtractExponents(Int a, Int b, const char* operation) {
  Int difference = 0;
  if (__builtin_sub_overflow(a, b, &difference)) exponentOutOfRange(operation);
  return difference;
}

// Taking 0 - a through the checked subtraction catches the minimum Int, the one value whose
// negation does not fit.
Int negateExponent(Int a, const char* operation) { return subtractExponents(0, a, operation); }

// The range test has to come before the cast, which would otherwise drop the high bits without
// notice.
Int narrowExponent(WideExponent e, const char* operation) {
  if (e < INT64_MIN || e > INT64_MAX) exponentOutOfRange(operation);
  return static_cast<Int>(e);
}

}  // namespace detail

namespace {

using detail::addExponents;
using detail::negateExponent;
using detail::subtractExponents;

const Integer& ten() {
  static const Integer value(10);
  return value;
}

Integer pow10(Int k) { return Utils::magnitudeInteger(k); }

// The positive comparison of normalised a, b ≥ 1: never EQ (equal numbers were caught before).
// Equal exponents compare the coefficients, and GMP's digit counts (exact or one too many)
// often tell the leading-digit positions apart without the exact decimal logarithms.
platform::Ordering comparePositive(const Integer& a, Int ea, const Integer& b, Int eb) {
  // With equal exponents the coefficients alone decide; a tie is ruled out by the precondition, so
  // "not less" means greater.
  if (ea == eb) return a < b ? platform::Ordering::LT : platform::Ordering::GT;
  const auto estimate = [](const Integer& n, Int e) {
    return addExponents(static_cast<Int>(mpz_sizeinbase(n.get_mpz_t(), 10)) - 1, e, "Data.Exactdec.compare");
  };
  const Int highA = estimate(a, ea);
  const Int highB = estimate(b, eb);
  // Either estimate may be one too high, so only a gap of two or more settles the order: with 5
  // and 7 the true positions are at most 5 and at least 6. The gap is taken in Word because a
  // signed subtraction of far-apart values could overflow.
  const auto apart = [](Int low, Int high) { return low < high && static_cast<platform::Word>(high) - static_cast<platform::Word>(low) >= 2; };
  if (apart(highA, highB)) return platform::Ordering::LT;
  if (apart(highB, highA)) return platform::Ordering::GT;
  const Int la = platform::integerLog10(a);
  const Int lb = platform::integerLog10(b);
  const Int leadA = addExponents(la, ea, "Data.Exactdec.compare");
  const Int leadB = addExponents(lb, eb, "Data.Exactdec.compare");
  if (leadA < leadB) return platform::Ordering::LT;
  if (leadA > leadB) return platform::Ordering::GT;
  // The leading digits now stand at the same decimal position, so d also equals eb - ea, and
  // dividing the longer coefficient by 10^|d| lines the two up without scaling anything upwards.
  const Int d = la - lb;
  bool less = false;
  // The quotient is truncated, and b does not end in 0, so a nonzero part was cut off and a tie
  // means b is larger. For 12e1 against 123e0, d is -1 and 123 / 10 gives 12, so 12 <= 12
  // correctly reports less. In the mirrored case below, a tie means a is larger, hence the strict
  // comparison.
  if (d < 0) less = a <= Integer(b / pow10(-d));
  else if (d == 0) less = a < b;
  else less = b > Integer(a / pow10(d));
  return less ? platform::Ordering::LT : platform::Ordering::GT;
}

// ---- Long division ----

struct Expansion {
  Scientific number;
  Maybe<Int> repetend;          // set when the digits repeat
  Maybe<Rational> remainder;    // set when the limit stopped the division
};

// The two-argument constructor does not reduce, while GMP's rational arithmetic expects lowest
// terms and a positive denominator. The denominator must not be zero.
Rational reducedRatio(const Integer& numerator, const Integer& denominator) {
  Rational q(numerator, denominator);
  q.canonicalize();
  return q;
}

// Digit by digit, remembering each remainder met to detect a repeating expansion.
// Preconditions: num ≥ 0, d > 0.
Expansion divideDigits(const Integer& num, const Integer& d, Maybe<Int> limit) {
  // Throughout the loop num/d equals c * 10^e + n / (d * 10^-e): c holds the digits so far and n
  // the current remainder. For 1/6 the remainder 4 is stored at e = -1 after the digit 1, and
  // comes back after the digit 6, giving 16e-2 with repetend 1.
  Integer c = 0;
  Int e = 0;
  Integer n = num;
  std::map<Integer, Int> seen;
  for (;;) {
    if (sgn(n) == 0) return {Scientific(c, e), platform::Nothing, platform::Nothing};
    // The same remainder produces the same digits from here on, so the cycle began where it was
    // first stored; that exponent negated is the count of fractional digits before the cycle.
    if (const auto found = seen.find(n); found != seen.end()) return {Scientific(c, e), -found->second, platform::Nothing};
    // The limit is tested after the shift but before the next digit is divided out. For 1/8 with
    // limit 2 this returns 10e-2 and the remainder 1/40, which still add up to 1/8. A limit of 0
    // or less returns 0 and the whole nonzero value as remainder.
    if (limit && -e >= *limit) return {Scientific(c, e), platform::Nothing, reducedRatio(n, Integer(d * pow10(-e)))};
    if (n < d) {
      // Only remainders below d are stored, each with the exponent it had before the shift, so the
      // map grows by one entry per fractional digit.
      seen.emplace(n, e);
      c *= 10;
      e -= 1;
      n *= 10;
    } else {
      Integer q;
      // Quotient and new remainder come from one call; GMP allows n to be both input and output.
      // The first pass may take out the whole integer part, while later quotients are single
      // digits.
      mpz_tdiv_qr(q.get_mpz_t(), n.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
      c += q;
    }
  }
}

// A rational's own numerator and denominator in lowest terms; a zero denominator throws the
// divide-by-zero exception.
Rational checkedRational(const Rational& r) {
  // This test must precede canonicalize, since GMP answers a zero denominator there with a
  // division fault and not with a C++ exception.
  if (sgn(r.get_den()) == 0) throw platform::ArithException(platform::ArithException::Kind::DivideByZero);
  Rational reduced(r);
  reduced.canonicalize();
  return reduced;
}

// Long division needs a numerator of at least 0, so a negative input is divided by magnitude and
// the sign is then put back on both the number and the remainder, which keeps their sum equal to
// r. The repetend index does not depend on the sign.
Expansion expand(const Rational& r, Maybe<Int> limit) {
  const Rational q = checkedRational(r);
  if (sgn(q.get_num()) >= 0) return divideDigits(q.get_num(), q.get_den(), limit);
  Expansion result = divideDigits(Integer(-q.get_num()), q.get_den(), limit);
  result.number = negate(result.number);
  if (result.remainder) *result.remainder = -*result.remainder;
  return result;
}

// The number of fractional digits of a reduced rational's decimal expansion, when it is finite:
// the denominator has no prime factors other than 2 and 5.
Maybe<Int> terminatingDigits(const Rational& reduced) {
  Integer rest;
  // mpz_remove returns how often the factor was divided out. Since 10^k supplies k twos and k
  // fives, the larger count is needed: 1/40 has 40 = 2^3 * 5, so it takes 3 digits, 0.025.
  const auto twos = static_cast<Int>(mpz_remove(rest.get_mpz_t(), reduced.get_den().get_mpz_t(), Integer(2).get_mpz_t()));
  const auto fives = static_cast<Int>(mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), Integer(5).get_mpz_t()));
  if (rest != 1) return platform::Nothing;
  return std::max(twos, fives);
}

// The number long division gives for a terminating expansion: the fewest fractional digits.
Maybe<Scientific> terminatingExpansion(const Rational& r) {
  const Rational q = checkedRational(r);
  const Maybe<Int> digits = terminatingDigits(q);
  if (!digits) return platform::Nothing;
  Integer c;
  // mpz_divexact is only valid when nothing is left over, which holds because 10^digits contains
  // each 2 and 5 of the denominator. For 1/40 this is 1000 / 40 = 25, giving 25e-3. An integer
  // such as 300 needs no digits and stays 300e0.
  mpz_divexact(c.get_mpz_t(), Integer(q.get_num() * pow10(*digits)).get_mpz_t(), q.get_den().get_mpz_t());
  return Scientific(std::move(c), -*digits);
}

[[noreturn]] void raiseZeroDenominator() {
  throw platform::ArithException(platform::ArithException::Kind::RatioZeroDenominator);
}

const Scientific& oneHalf() {
  static const Scientific half(5, -1);
  return half;
}

}  // namespace

// ---- Representation ----

void Scientific::setInlineFrom(mpz_srcptr z) noexcept {
  ::new (static_cast<void*>(&coefficient_)) Integer();
  assignInlineFrom(z);
}

// Copies the limbs of z into the object and points the view at them, with the sign carried in the
// signed size as GMP does. z must have at most inlineLimbs limbs, and coefficient_ must already be
// a view, as its old value is not freed here.
void Scientific::assignInlineFrom(mpz_srcptr z) noexcept {
  const auto size = static_cast<int>(mpz_size(z));
  for (int i = 0; i < size; ++i) limbs_[i] = mpz_getlimbn(z, i);
  resetInlineView(mpz_sgn(z) < 0 ? -size : size);
}

// For use on raw storage only: coefficient_ is created by placement new, so calling this over a
// live owning coefficient would leak its limbs.
void Scientific::constructFrom(const Scientific& other) {
  base10Exponent_ = other.base10Exponent_;
  if (other.isInline()) setInlineFrom(other.coefficient_.get_mpz_t());
  else ::new (static_cast<void*>(&coefficient_)) Integer(other.coefficient_);
}

// The limb count picks the storage form, so a small coefficient is held inline even when the
// Integer passed in owned heap memory.
Scientific::Scientific(const Integer& coefficient, Int base10Exponent) : base10Exponent_(base10Exponent) {
  if (mpz_size(coefficient.get_mpz_t()) <= inlineLimbs) setInlineFrom(coefficient.get_mpz_t());
  else ::new (static_cast<void*>(&coefficient_)) Integer(coefficient);
}

Scientific::Scientific(Integer&& coefficient, Int base10Exponent) : base10Exponent_(base10Exponent) {
  if (mpz_size(coefficient.get_mpz_t()) <= inlineLimbs) setInlineFrom(coefficient.get_mpz_t());
  else ::new (static_cast<void*>(&coefficient_)) Integer(std::move(coefficient));
}

Scientific::Scientific(const Scientific& other) { constructFrom(other); }

// An inline source is copied limb by limb because its view points into the other object's own
// limbs; taking over the view would leave this object reading them there.
Scientific::Scientific(Scientific&& other) noexcept : base10Exponent_(other.base10Exponent_) {
  if (other.isInline()) setInlineFrom(other.coefficient_.get_mpz_t());
  else ::new (static_cast<void*>(&coefficient_)) Integer(std::move(other.coefficient_));
}

Scientific& Scientific::operator=(const Scientific& other) {
  // The copy is finished in a temporary first, and the move assignment then deals with the
  // combinations of inline and owning storage.
  if (this != &other) *this = Scientific(other);
  return *this;
}

Scientific& Scientific::operator=(Scientific&& other) noexcept {
  if (this == &other) return *this;
  base10Exponent_ = other.base10Exponent_;
  if (other.isInline()) {
    if (isInline()) {
      assignInlineFrom(other.coefficient_.get_mpz_t());
    } else {
      // An owning coefficient must be destroyed before the view takes its place, or its heap limbs
      // leak. In the opposite direction, further down, the view is simply overwritten, as it owns
      // no memory.
      coefficient_.~Integer();
      setInlineFrom(other.coefficient_.get_mpz_t());
    }
  } else if (isInline()) {
    ::new (static_cast<void*>(&coefficient_)) Integer(std::move(other.coefficient_));
  } else {
    coefficient_ = std::move(other.coefficient_);
  }
  return *this;
}

// ---- Normal form, equality, ordering, hashing ----

namespace detail {

// Finds the form without trailing zeros, copying the coefficient only when there are zeros to
// strip: 1200e3 becomes 12e5. Zero takes exponent 0 whatever was stored, so all zeros agree.
// Otherwise a pointer to x's coefficient is kept, so x must outlive this object.
NormalForm::NormalForm(const Scientific& x) : original_(&x.coefficient()), exponent_(x.base10Exponent()) {
  const Integer& c = x.coefficient();
  if (sgn(c) == 0) {
    exponent_ = 0;
  } else if (mpz_even_p(c.get_mpz_t()) && mpz_divisible_ui_p(c.get_mpz_t(), 10)) {  // parity is one bit
    stripped_.emplace();
    const auto zeros = static_cast<Int>(mpz_remove(stripped_->get_mpz_t(), c.get_mpz_t(), ten().get_mpz_t()));
    exponent_ = addExponents(exponent_, zeros, "Data.Exactdec.normalize");
  }
}

}  // namespace detail

Scientific normalize(const Scientific& x) {
  const detail::NormalForm n(x);
  return Scientific(n.coefficient(), n.exponent());
}

namespace detail {

// Needs operands of the same sign, and nonzero unless they are equal, because comparePositive
// accepts only coefficients of at least 1. For negatives the magnitudes are compared in swapped
// order: -3 against -2 becomes 2 against 3, which is LT.
platform::Ordering compareApart(const Scientific& x, const Scientific& y) {
  const detail::NormalForm nx(x);
  const detail::NormalForm ny(y);
  const Integer& cx = nx.coefficient();
  const Integer& cy = ny.coefficient();
  if (cx == cy && nx.exponent() == ny.exponent()) return platform::Ordering::EQ;
  if (sgn(cx) < 0) return comparePositive(Integer(-cy), ny.exponent(), Integer(-cx), nx.exponent());
  return comparePositive(cx, nx.exponent(), cy, ny.exponent());
}

}  // namespace detail

// Comparing normal forms decides equality without building a power of ten, however far apart the
// stored exponents are.
bool operator==(const Scientific& x, const Scientific& y) {
  const detail::NormalForm nx(x);
  const detail::NormalForm ny(y);
  return nx.exponent() == ny.exponent() && nx.coefficient() == ny.coefficient();
}

// Equal numbers can be stored differently, so ties matter: max returns y and min returns x. Thus
// max of 10e0 and 1e1 is 1e1, and min is 10e0.
Scientific max(const Scientific& x, const Scientific& y) { return compare(x, y) == platform::Ordering::GT ? x : y; }
Scientific min(const Scientific& x, const Scientific& y) { return compare(x, y) == platform::Ordering::GT ? y : x; }

// A negative stored exponent may still hide an integer, as 1500e-2 normalises to 15e0. The first
// test avoids the normalisation when the exponent alone decides.
bool isInteger(const Scientific& x) { return x.base10Exponent() >= 0 || detail::NormalForm(x).exponent() >= 0; }
bool isFloating(const Scientific& x) { return !isInteger(x); }

// ---- Arithmetic ----

namespace {

// Writes into `sum` the coefficient of x ± y at the smaller exponent: the one at the larger
// exponent scaled by 10^k (the cached power used in place), then the other added or subtracted.
void alignedSum(Integer& sum, const Scientific& x, const Scientific& y, bool subtract, const char* operation) {
  const Int e1 = x.base10Exponent();
  const Int e2 = y.base10Exponent();
  const auto combine = subtract ? mpz_sub : mpz_add;
  if (e1 == e2) {
    combine(sum.get_mpz_t(), x.coefficient().get_mpz_t(), y.coefficient().get_mpz_t());
    return;
  }
  const bool yScaled = e1 < e2;
  const Int k = yScaled ? subtractExponents(e2, e1, operation) : subtractExponents(e1, e2, operation);
  const Integer& scaled = yScaled ? y.coefficient() : x.coefficient();
  if (k < Utils::maxExpt) {
    mpz_mul(sum.get_mpz_t(), scaled.get_mpz_t(), Utils::expts10()[static_cast<std::size_t>(k)].force().get_mpz_t());
  } else {
    mpz_mul(sum.get_mpz_t(), scaled.get_mpz_t(), pow10(k).get_mpz_t());
  }
  // The operands keep their order because combine may be a subtraction: for 3e2 - 5e0, sum holds
  // 300 and becomes 300 - 5. Since sum is overwritten by the scaling first, it must not be the
  // coefficient of x or y.
  if (yScaled) combine(sum.get_mpz_t(), x.coefficient().get_mpz_t(), sum.get_mpz_t());
  else combine(sum.get_mpz_t(), sum.get_mpz_t(), y.coefficient().get_mpz_t());
}

}  // namespace

namespace {

// 10^k for k < 20: the scales of an alignment that one limb multiplies.
constexpr auto limbPowersOfTen = [] {
  // Twenty entries, as 10^19 is the largest power of ten that fits in a 64-bit limb.
  std::array<mp_limb_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();

// A signed magnitude: limbs, least significant first, with no zero top limb.
struct LimbSpan {
  const mp_limb_t* limbs;
  mp_size_t size;
  bool negative;
};

// Writes a ± b (b's sign already applied) into r, which has room for max(size) + 1 limbs, and
// returns the signed size of the result.
mp_size_t signedSum(mp_limb_t* r, LimbSpan a, LimbSpan b) {
  // The size is compared first because mpn_cmp needs equal lengths. Putting the larger magnitude
  // in a also meets the demands of mpn_add and mpn_sub, which want the longer operand first and,
  // for the subtraction, no final borrow.
  if (a.size < b.size || (a.size == b.size && mpn_cmp(a.limbs, b.limbs, a.size) < 0)) std::swap(a, b);
  // Now |a| ≥ |b|: the result takes a's sign.
  if (b.size == 0) {
    std::copy_n(a.limbs, a.size, r);
    return a.negative ? -a.size : a.size;
  }
  mp_size_t size = a.size;
  // b is neither empty nor longer than a here, so it has exactly one limb too.
  if (size == 1) {  // one word each: no call into GMP
    if (a.negative == b.negative) {
      r[1] = __builtin_add_overflow(a.limbs[0], b.limbs[0], &r[0]) ? 1 : 0;
      size += static_cast<mp_size_t>(r[1]);
    } else {
      r[0] = a.limbs[0] - b.limbs[0];
      size = r[0] != 0 ? 1 : 0;
    }
  } else if (a.negative == b.negative) {
    // The carry limb is always written, which is why r needs one limb more than the longer
    // operand, but it counts towards the size only when nonzero.
    r[size] = mpn_add(r, a.limbs, a.size, b.limbs, b.size);
    size += r[size] != 0 ? 1 : 0;
  } else {
    // Cancellation can clear high limbs, and they must be dropped to keep the top limb nonzero;
    // equal magnitudes of opposite sign end at size 0.
    mpn_sub(r, a.limbs, a.size, b.limbs, b.size);
    while (size > 0 && r[size - 1] == 0) --size;
  }
  return a.negative ? -size : size;
}

// x ± y through GMP's integers, for coefficients that are not both inline.
Scientific bigSum(const Scientific& x, const Scientific& y, bool subtract, const char* operation) {
  Integer sum;
  alignedSum(sum, x, y, subtract, operation);
  return Scientific(std::move(sum), std::min(x.base10Exponent(), y.base10Exponent()));
}

}  // namespace

// Adds or subtracts on stack limbs without building big integers for the operands. It returns
// false with result untouched when an operand is not inline or the exponents differ by more than
// 19, and the caller then uses bigSum. For 7e2 + 5e0, k is 2, 7 is scaled to 700 and the result is
// 705e0. result must be freshly default-constructed.
bool Scientific::inlineSum(Scientific& result, const Scientific& x, const Scientific& y, bool subtract) {
  if (!x.isInline() || !y.isInline()) return false;
  Int k = 0;
  if (__builtin_sub_overflow(x.base10Exponent_, y.base10Exponent_, &k) || k < -19 || k > 19) return false;
  // An inline coefficient's limbs are `limbs_` (its view's own).
  const auto span = [](const Scientific& s, bool negate) {
    const mpz_srcptr z = s.coefficient_.get_mpz_t();
    return LimbSpan{s.limbs_, static_cast<mp_size_t>(mpz_size(z)), (mpz_sgn(z) < 0) != negate};
  };
  LimbSpan a = span(x, false);
  LimbSpan b = span(y, subtract);
  // The operand at the larger exponent is scaled into `scaled` (one limb more than inline).
  mp_limb_t scaled[inlineLimbs + 1];
  LimbSpan& high = k > 0 ? a : b;
  // A zero operand is left unscaled: it stays zero anyway, and mpn_mul_1 requires at least one
  // limb.
  if (k != 0 && high.size > 0) {
    const mp_limb_t carry = mpn_mul_1(scaled, high.limbs, high.size, limbPowersOfTen[static_cast<std::size_t>(k < 0 ? -k : k)]);
    scaled[high.size] = carry;
    high = {scaled, high.size + (carry != 0 ? 1 : 0), high.negative};
  }
  // One limb more than scaled, because signedSum may write a carry above the longer operand.
  mp_limb_t sum[inlineLimbs + 2];
  const mp_size_t size = signedSum(sum, a, b);
  result.base10Exponent_ = std::min(x.base10Exponent_, y.base10Exponent_);
  const auto magnitude = static_cast<std::size_t>(size < 0 ? -size : size);
  // The final size decides the storage, so a scaled operand that outgrew the inline limbs can
  // still give an inline result after cancellation.
  if (magnitude <= inlineLimbs) {
    std::copy_n(sum, magnitude, result.limbs_);
    result.resetInlineView(static_cast<int>(size));
  } else {
    // The default result is inline zero: its view is replaced by an owning coefficient.
    ::new (static_cast<void*>(&result.coefficient_)) Integer();
    mpz_ptr z = result.coefficient_.get_mpz_t();
    std::copy_n(sum, magnitude, mpz_limbs_write(z, static_cast<mp_size_t>(magnitude)));
    // mpz_limbs_finish must follow the write: it sets the size and, through the sign of size, the
    // sign of the number.
    mpz_limbs_finish(z, size);
  }
  return true;
}

// The result keeps the smaller exponent and is not normalised: 5e-1 + 5e-1 gives 10e-1.
Scientific operator+(const Scientific& x, const Scientific& y) {
  Scientific sum;
  if (!Scientific::inlineSum(sum, x, y, false)) sum = bigSum(x, y, false, "Data.Exactdec.(+)");
  return sum;
}

Scientific operator-(const Scientific& x, const Scientific& y) {
  Scientific difference;
  if (!Scientific::inlineSum(difference, x, y, true)) difference = bigSum(x, y, true, "Data.Exactdec.(-)");
  return difference;
}

Scientific operator*(const Scientific& x, const Scientific& y) {
  return Scientific(x.coefficient() * y.coefficient(),
                    addExponents(x.base10Exponent(), y.base10Exponent(), "Data.Exactdec.(*)"));
}

// Divides the coefficients as a reduced ratio and then applies the exponent difference to one side
// of it. For 1e0 / 8e2 the ratio is 1/8 and d is -2, so 1/800 becomes 125e-5. If the ratio
// repeats, fromRational is called for the error it raises.
Scientific operator/(const Scientific& x, const Scientific& y) {
  if (sgn(y.coefficient()) == 0) raiseZeroDenominator();
  const Rational ratio = reducedRatio(x.coefficient(), y.coefficient());
  // Powers of ten never change whether the expansion terminates: decide before building one.
  if (!terminatingDigits(ratio)) return fromRational(ratio);
  const Int d = subtractExponents(x.base10Exponent(), y.base10Exponent(), "Data.Exactdec.(/)");
  if (d < 0) return fromRational(reducedRatio(ratio.get_num(), Integer(ratio.get_den() * pow10(-d))));
  return fromRational(reducedRatio(Integer(ratio.get_num() * pow10(d)), ratio.get_den()));
}

Scientific operator-(const Scientific& x) { return negate(x); }

Scientific negate(const Scientific& x) { return Scientific(-x.coefficient(), x.base10Exponent()); }
Scientific abs(const Scientific& x) { return Scientific(::abs(x.coefficient()), x.base10Exponent()); }
Scientific signum(const Scientific& x) { return Scientific(sgn(x.coefficient()), 0); }
Scientific fromInteger(const Integer& i) { return Scientific(i, 0); }

Scientific recip(const Scientific& x) {
  const Rational r = toRational(x);
  // Tested before the division because GMP faults on 1 / 0. A reciprocal that repeats, such as
  // that of 3, raises in fromRational.
  if (sgn(r.get_num()) == 0) raiseZeroDenominator();
  return fromRational(1 / r);
}

// ---- Rational conversion ----

Rational toRational(const Scientific& x) {
  // The power of ten is built in full, so the cost grows with the size of the exponent. A negative
  // exponent becomes a denominator: 25e-2 reduces to 1/4.
  const Int e = x.base10Exponent();
  if (e < 0) return reducedRatio(x.coefficient(), pow10(negateExponent(e, "Data.Exactdec.toRational")));
  return Rational(x.coefficient() * pow10(e));
}

Scientific fromRational(const Rational& r) {
  if (Maybe<Scientific> number = terminatingExpansion(r)) return std::move(*number);
  detail::raiseWithCallSite(
      "fromRational has been applied to a repeating decimal which can't be represented as a Scientific! "
      "It's better to avoid performing fractional operations on Scientifics and convert them to other "
      "fractional types like Double as early as possible.");
}

// Makes the same check as fromRational, so a repeating expansion raises here too; only the message
// differs and no call site is attached.
Scientific unsafeFromRational(const Rational& r) {
  if (Maybe<Scientific> number = terminatingExpansion(r)) return std::move(*number);
  platform::raise("Data.Exactdec.unsafeFromRational: the rational has a repeating decimal expansion");
}

std::pair<Scientific, Maybe<Int>> fromRationalRepetendUnlimited(const Rational& r) {
  // Finite expansions are computed directly from the factors of the denominator. Only repeating
  // ones reach the digit loop, which ends without a limit because there are finitely many
  // remainders below the denominator.
  if (Maybe<Scientific> number = terminatingExpansion(r)) return {std::move(*number), platform::Nothing};
  Expansion expansion = expand(r, platform::Nothing);
  return {std::move(expansion.number), expansion.repetend};
}

Either<std::pair<Scientific, Rational>, std::pair<Scientific, Maybe<Int>>> fromRationalRepetendLimited(Int limit,
                                                                                                      const Rational& r) {
  // There is no shortcut for finite expansions, since the limit applies to them as well. Left
  // carries the part found plus the exact rest; Right means the expansion ended or its cycle was
  // found.
  Expansion expansion = expand(r, limit);
  if (expansion.remainder) return platform::Left(std::pair(std::move(expansion.number), std::move(*expansion.remainder)));
  return platform::Right(std::pair(std::move(expansion.number), expansion.repetend));
}

Either<std::pair<Scientific, Rational>, std::pair<Scientific, Maybe<Int>>> fromRationalRepetend(Maybe<Int> limit,
                                                                                               const Rational& r) {
  if (limit) return fromRationalRepetendLimited(*limit, r);
  return platform::Right(fromRationalRepetendUnlimited(r));
}

// Rebuilds the fraction from digits whose last part repeats from index repetend on. For 16e-2 and
// index 1, m is 10, the split gives p = 1 and q = 6, and (1 + 6/9) / 10 is 1/6.
Rational toRationalRepetend(const Scientific& x, Int repetend) {
  if (repetend < 0) detail::raiseWithCallSite("toRationalRepetend: Negative repetend index!");
  const Int e = x.base10Exponent();
  // The number of stored fractional digits is -e; as a Word it also holds -(minimum Int).
  const auto fractionalDigits = e < 0 ? platform::Word{0} - static_cast<platform::Word>(e) : platform::Word{0};
  if (static_cast<platform::Word>(repetend) >= fractionalDigits) {
    detail::raiseWithCallSite("toRationalRepetend: Repetend index >= than number of digits in the fractional part!");
  }
  // The checks above leave at least one repeating digit, so m is at least 10 and the denominator m
  // - 1 below cannot be zero.
  const Integer m = Utils::magnitudeInteger(static_cast<Int>(fractionalDigits - static_cast<platform::Word>(repetend)));
  Integer p;
  Integer q;
  mpz_tdiv_qr(p.get_mpz_t(), q.get_mpz_t(), Integer(::abs(x.coefficient())).get_mpz_t(), m.get_mpz_t());
  Rational result = (Rational(p) + reducedRatio(q, Integer(m - 1))) / Rational(pow10(repetend));
  result.canonicalize();
  return sgn(x.coefficient()) < 0 ? Rational(-result) : result;
}

// ---- Rounding, bounded and floating conversions ----

namespace detail {

// Needs an exponent of at least 0, since pow10 raises an error for a negative one.
Integer wholeValue(const Scientific& x) { return x.coefficient() * pow10(x.base10Exponent()); }

// True means |x| is below 0.1, found without building 10^-e. With c = 5 and e = -400 the test is
// -400 < -1, so true; a coefficient of 401 digits at the same exponent gives -400 < -401, so
// false.
bool isDangerouslySmall(const Scientific& x) {
  const Int e = x.base10Exponent();
  if (e >= -Utils::maxExpt) return false;
  // A zero coefficient has no decimal logarithm; its integer part is 0 all the same.
  if (sgn(x.coefficient()) == 0) return true;
  return e < -platform::integerLog10(::abs(x.coefficient())) - 1;
}

// Truncates towards zero, and both parts take the sign of x: -275e-2 splits into -2 and -75, the
// latter still at exponent -2. The exponent must not be positive.
std::pair<Integer, Integer> splitAtPoint(const Scientific& x) {
  const Integer p = pow10(negateExponent(x.base10Exponent(), "Data.Exactdec.properFraction"));
  Integer q;
  Integer r;
  mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), x.coefficient().get_mpz_t(), p.get_mpz_t());
  return {std::move(q), std::move(r)};
}

// Returns -1, 0 or 1 as |r * 10^e| is below, equal to or above one half, exactly: 75 at exponent
// -2 leaves 25e-2, so 1.
int compareWithHalf(const Integer& r, Int e) {
  return sgn((abs(Scientific(r, e)) - oneHalf()).coefficient());
}

// Uses the bound of larger magnitude, so for -128 and 127 it takes 128 and returns 2.
Int boundsLog10(const Integer& minBound, const Integer& maxBound) {
  const Integer low = ::abs(minBound);
  const Integer high = ::abs(maxBound);
  const Integer& larger = low <= high ? high : low;
  // A type holding only 0 has no number with a stored exponent above 324.
  if (sgn(larger) == 0) return -1;
  return platform::integerLog10(larger);
}

// Turns a binary format's range into decimal exponent limits, rounded outwards. With radix 2, 53
// digits and exponents -1021 to 1024, the upper limit is the ceiling of 308.25, 309, and the lower
// is -308 - 16 = -324.
FloatLimits floatLimits(double radix, Int digits, Int lowExponent, Int highExponent) {
  static const double log10 = std::log(10.0);
  const double r = std::log(radix) / log10;
  // The cast truncates towards zero, so ceiling corrects only positive fractions and the floor
  // below only negative ones.
  const auto ceiling = [](double v) {
    const auto t = static_cast<Int>(v);
    return v > static_cast<double>(t) ? t + 1 : t;
  };
  const auto floor = [](double v) {
    const auto t = static_cast<Int>(v);
    return static_cast<double>(t) > v ? t - 1 : t;
  };
  return {ceiling(static_cast<double>(highExponent) * r),
          floor(static_cast<double>(lowExponent) * r) - ceiling(static_cast<double>(digits) * r)};
}

Rational fractionValue(const Scientific& x) {
  return reducedRatio(x.coefficient(), pow10(negateExponent(x.base10Exponent(), "Data.Exactdec.toRealFloat")));
}

// The digits are read as a fraction 0.d1d2... times ten to the exponent, so digits 1, 2, 5 with
// exponent 0 give 125e-3.
Scientific fromShortestDigits(const platform::FloatDigits& digits) {
  Integer c = 0;
  for (Int d : digits.digits) c = c * 10 + d;
  return Scientific(std::move(c),
                    subtractExponents(digits.exponent, static_cast<Int>(digits.digits.size()), "Data.Exactdec.fromFloatDigits"));
}

void nonFiniteFloatDigits() {
  platform::raise("Data.Exactdec.fromFloatDigits: an infinity or NaN has no decimal digits");
}

}  // namespace detail

template Maybe<std::int8_t> toBoundedInteger<std::int8_t>(const Scientific&);
template Maybe<std::int16_t> toBoundedInteger<std::int16_t>(const Scientific&);
template Maybe<std::int32_t> toBoundedInteger<std::int32_t>(const Scientific&);
template Maybe<std::int64_t> toBoundedInteger<std::int64_t>(const Scientific&);
template Maybe<std::uint8_t> toBoundedInteger<std::uint8_t>(const Scientific&);
template Maybe<std::uint16_t> toBoundedInteger<std::uint16_t>(const Scientific&);
template Maybe<std::uint32_t> toBoundedInteger<std::uint32_t>(const Scientific&);
template Maybe<std::uint64_t> toBoundedInteger<std::uint64_t>(const Scientific&);
template Either<double, double> toBoundedRealFloat<double>(const Scientific&);
template double toRealFloat<double>(const Scientific&);
template Scientific fromFloatDigits<double>(double);
template Either<float, float> toBoundedRealFloat<float>(const Scientific&);
template float toRealFloat<float>(const Scientific&);
template Scientific fromFloatDigits<float>(float);

}  // namespace Data::Exactdec

namespace platform {

// Hashes the normal form so that it agrees with operator==: 10e0 and 1e1 both hash coefficient 1
// with exponent 1.
Int Hashable<::Data::Exactdec::Scientific>::hashWithSalt(Int salt, const ::Data::Exactdec::Scientific& x) {
  const ::Data::Exactdec::detail::NormalForm n(x);
  return hashWord(hashInteger(salt, n.coefficient()), static_cast<Word>(n.exponent()));
}

// Writes the stored form, so trailing zeros survive a round trip. The reader must take the
// coefficient and then the exponent in this same order.
void Binary<::Data::Exactdec::Scientific>::put(const ::Data::Exactdec::Scientific& x, Put& out) {
  Binary<Integer>::put(x.coefficient(), out);
  Binary<Integer>::put(intToInteger(x.base10Exponent()), out);
}

::Data::Exactdec::Scientific Binary<::Data::Exactdec::Scientific>::get(GetInput& in) {
  Integer coefficient = Binary<Integer>::get(in);
  const Integer exponent = Binary<Integer>::get(in);
  // The exponent arrives as an integer of any size, and get_si would silently truncate one that
  // does not fit, so the range is tested first.
  if (!mpz_fits_slong_p(exponent.get_mpz_t())) in.fail("Data.Exactdec.get: exponent out of the 64-bit range");
  return ::Data::Exactdec::Scientific(std::move(coefficient), exponent.get_si());
}

}  // namespace platform
