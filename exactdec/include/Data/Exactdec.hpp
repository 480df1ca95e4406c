// Data.Exactdec: arbitrary-precision decimal numbers, coefficient × 10^base10Exponent.
//
// A `Scientific` keeps the coefficient (a big integer) and the exponent (a 64-bit Int) exactly
// as it was built: construction never normalises, and 1.0 may be (10, -1) as well as (1, 0).
// Equality, ordering, hashing and the integrality tests compare numbers by value, through the
// normal form (no trailing decimal zeros in the coefficient; zero is (0, 0)); the selectors and
// the arithmetic see the stored pair. Nothing is cached in a value.
//
// Guarantees and costs callers rely on:
// - Exponents stay 64-bit Ints. Where exponent arithmetic would leave that range (normalising,
//   `*`, aligning for `+`, the conversions, formatting), an `ErrorCall` is raised instead of
//   wrapping around; such numbers are outside the supported range.
// - `+` and `-` are exact whatever the exponents: they build 10^k for the exponent difference
//   k, so their cost grows with k, and a difference too large for any big integer raises an
//   error. `*` builds no power of ten.
// - `/`, `recip`, `fromRational` and `unsafeFromRational` decide from the reduced denominator's
//   prime factors other than 2 and 5 whether the result has a finite decimal expansion, and
//   raise an error at once when it does not, so their cost is bounded by the result's length.
// - Conversions into fixed-width integers (`truncate`, `round`, `floor`, `ceiling`,
//   `properFraction`, `floatingOrInteger`) wrap modulo 2^width, as the target type's own
//   arithmetic does; `toBoundedInteger` checks the range and gives nothing instead.
// - Numbers with a huge positive or negative exponent are decided from the exponent (and the
//   coefficient's digit count) before any power of ten is built, wherever a conversion's
//   result does not need that power.
// - Formatting and parsing use GMP's digit conversion and factor removal: a coefficient of
//   100,000 digits is normalised, printed and read in well under a second.
#pragma once

#include <compare>
#include <cstddef>
#include <new>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../Utils.hpp"  // relative: no other header of that name can take its place
#include "platform/Text/Binary.hpp"
#include "platform/Reflection/Data.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Either.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Int.hpp"
#include "platform/Integer.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/NFData.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Ordering.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/ReadP.hpp"
#include "platform/Text/Show.hpp"
#include "platform/TH/LiftFwd.hpp"
#include "platform/Text/TextBuilder.hpp"

namespace Data::Exactdec {

using platform::Either;
using platform::FPFormat;
using platform::Int;
using platform::Integer;
using platform::Maybe;
using platform::Rational;

class Scientific {
 public:
  // Zero: coefficient 0, exponent 0.
  Scientific() noexcept { setInline(0); }
  // A coefficient passed as a temporary is moved in, never copied.
  Scientific(const Integer& coefficient, Int base10Exponent);
  Scientific(Integer&& coefficient, Int base10Exponent);
  Scientific(const Scientific& other);
  Scientific(Scientific&& other) noexcept;
  Scientific& operator=(const Scientific& other);
  Scientific& operator=(Scientific&& other) noexcept;
  ~Scientific() {
    if (!isInline()) coefficient_.~Integer();
  }

  // The stored fields, exactly as built.
  const Integer& coefficient() const noexcept { return coefficient_; }
  Int base10Exponent() const noexcept { return base10Exponent_; }

 private:
  // Sums and differences of inline coefficients are computed on their limbs.
  friend Scientific operator+(const Scientific& x, const Scientific& y);
  friend Scientific operator-(const Scientific& x, const Scientific& y);

  // A coefficient of at most inlineLimbs limbs (57 decimal digits) is held in the number itself,
  // and `coefficient_` is a read-only GMP view of those limbs (GMP never writes to or frees it),
  // so such numbers are made, copied and dropped without allocating. A larger coefficient owns
  // its GMP block as usual. Which one holds follows from the coefficient's size alone.
  static constexpr std::size_t inlineLimbs = 3;
  bool isInline() const noexcept { return mpz_size(coefficient_.get_mpz_t()) <= inlineLimbs; }
  // Starts `coefficient_` as a view of the first |size| limbs of `limbs_` (the top one nonzero),
  // negative for a negative size. A default Integer holds no block (GMP 6.2 on), so nothing leaks.
  void setInline(int size) noexcept {
    ::new (static_cast<void*>(&coefficient_)) Integer();
    resetInlineView(size);
  }
  // Points the view of an inline coefficient at a new size of `limbs_`.
  void resetInlineView(int size) noexcept {
    const mpz_t view = MPZ_ROINIT_N(limbs_, size);
    *coefficient_.get_mpz_t() = *view;
  }
  // Starts (set) or replaces (assign) an inline coefficient with a copy of z, which fits.
  void setInlineFrom(mpz_srcptr z) noexcept;
  void assignInlineFrom(mpz_srcptr z) noexcept;
  // x ± y into `result` (zero as made by default) when both coefficients are inline and the
  // exponents at most 19 apart; false, with `result` untouched, otherwise.
  static bool inlineSum(Scientific& result, const Scientific& x, const Scientific& y, bool subtract);
  void constructFrom(const Scientific& other);

  union {
    Integer coefficient_;
  };
  Int base10Exponent_ = 0;
  mp_limb_t limbs_[inlineLimbs];
};
static_assert(__GNU_MP_RELEASE >= 60200, "an inline coefficient needs mpz_init not to allocate");

// The accumulator of the text parser: the coefficient read so far and the exponent so far.
struct SP {
  Integer coefficient;
  Int exponent = 0;
};

// The constructor as a function: stores both arguments unchanged.
inline Scientific scientific(Integer coefficient, Int base10Exponent) {
  return Scientific(std::move(coefficient), base10Exponent);
}

// ---- Normal form, equality, ordering, hashing -------------------------------------------

// The pair without trailing decimal zeros in the coefficient; zero becomes (0, 0).
Scientific normalize(const Scientific& x);

namespace detail {
// compare of two numbers of one nonzero sign and different stored exponents.
platform::Ordering compareApart(const Scientific& x, const Scientific& y);
}  // namespace detail

// Signs first, and equal exponents compare the coefficients as they are: neither needs the
// normal form, which may strip zeros into a new number. Inline, so that these cases cost no
// call, and coefficients whose lengths or top limbs differ (or of one limb) not even one into
// GMP: the magnitudes are ordered by limb count, then by the top limb.
inline platform::Ordering compare(const Scientific& x, const Scientific& y) {
  const mpz_srcptr a = x.coefficient().get_mpz_t();
  const mpz_srcptr b = y.coefficient().get_mpz_t();
  const int sx = mpz_sgn(a);
  const int sy = mpz_sgn(b);
  if (sx != sy) return sx < sy ? platform::Ordering::LT : platform::Ordering::GT;
  if (sx == 0) return platform::Ordering::EQ;
  if (x.base10Exponent() != y.base10Exponent()) return detail::compareApart(x, y);
  const std::size_t na = mpz_size(a);
  const std::size_t nb = mpz_size(b);
  const mp_limb_t topA = mpz_getlimbn(a, static_cast<mp_size_t>(na - 1));
  const mp_limb_t topB = mpz_getlimbn(b, static_cast<mp_size_t>(nb - 1));
  int c = 0;
  if (na != nb) c = sx * (na < nb ? -1 : 1);
  else if (topA != topB || na == 1) c = sx * ((topA > topB) - (topA < topB));
  else c = mpz_cmp(a, b);
  return c < 0 ? platform::Ordering::LT : c > 0 ? platform::Ordering::GT : platform::Ordering::EQ;
}

bool operator==(const Scientific& x, const Scientific& y);

// Weak: equal numbers may differ in their stored representation.
inline std::weak_ordering operator<=>(const Scientific& x, const Scientific& y) {
  switch (compare(x, y)) {
    case platform::Ordering::LT:
      return std::weak_ordering::less;
    case platform::Ordering::EQ:
      return std::weak_ordering::equivalent;
    case platform::Ordering::GT:
      break;
  }
  return std::weak_ordering::greater;
}
// Return one of the arguments unchanged: of two equal numbers `max` the second, `min` the first.
Scientific max(const Scientific& x, const Scientific& y);
Scientific min(const Scientific& x, const Scientific& y);

// Whether the number is a whole number, and its negation. Zero is an integer.
bool isInteger(const Scientific& x);
bool isFloating(const Scientific& x);

// ---- Arithmetic (results are not normalised) --------------------------------------------

Scientific operator+(const Scientific& x, const Scientific& y);
Scientific operator-(const Scientific& x, const Scientific& y);
Scientific operator*(const Scientific& x, const Scientific& y);
// Raises an error when the quotient has no finite decimal expansion, and the arithmetic
// exception "Ratio has zero denominator" for a zero divisor.
Scientific operator/(const Scientific& x, const Scientific& y);
Scientific operator-(const Scientific& x);

Scientific negate(const Scientific& x);
Scientific abs(const Scientific& x);
Scientific signum(const Scientific& x);
Scientific fromInteger(const Integer& i);
Scientific recip(const Scientific& x);

// ---- Rational conversion ----------------------------------------------------------------

// The exact value.
Rational toRational(const Scientific& x);
// Raises an error for a rational with a repeating decimal expansion.
Scientific fromRational(const Rational& r);
// For rationals with a terminating expansion; any other raises an error.
Scientific unsafeFromRational(const Rational& r);
// The number and, for a repeating expansion, the index of the first repeating fractional digit.
// The time grows with the length of the repeating period.
std::pair<Scientific, Maybe<Int>> fromRationalRepetendUnlimited(const Rational& r);
// As above, but stops after `limit` fractional digits with the number so far and the rest of
// the input (left); the two add up to the input.
Either<std::pair<Scientific, Rational>, std::pair<Scientific, Maybe<Int>>> fromRationalRepetendLimited(Int limit,
                                                                                                      const Rational& r);
Either<std::pair<Scientific, Rational>, std::pair<Scientific, Maybe<Int>>> fromRationalRepetend(Maybe<Int> limit,
                                                                                               const Rational& r);
// The rational of a number whose fractional digits from index `repetend` on repeat forever.
Rational toRationalRepetend(const Scientific& x, Int repetend);

namespace detail {
// c × 10^e exactly, for a non-negative stored exponent.
Integer wholeValue(const Scientific& x);
// For a negative exponent: whether x is so small (below 0.1 in magnitude) that its integer
// part is 0, decided without a power of ten of the exponent's size.
bool isDangerouslySmall(const Scientific& x);
// For a negative exponent: the truncated quotient and remainder of c by 10^(-e).
std::pair<Integer, Integer> splitAtPoint(const Scientific& x);
// The sign of |fraction| - 1/2, for the fraction (r, e) of a number with exponent e < 0.
int compareWithHalf(const Integer& r, Int e);
}  // namespace detail

// ---- Rounding to integral types (b's own arithmetic: wrapping for fixed-width types) ----

namespace detail {
// c × 10^e in B's arithmetic, for a non-negative stored exponent.
template <platform::IsIntegral B>
B wholeValueIn(const Scientific& x) {
  using N = platform::Num<B>;
  return N::mul(N::fromInteger(x.coefficient()), Utils::magnitude<B>(x.base10Exponent()));
}
}  // namespace detail

template <platform::IsIntegral B>
std::pair<B, Scientific> properFraction(const Scientific& x) {
  using N = platform::Num<B>;
  if (x.base10Exponent() >= 0) return {detail::wholeValueIn<B>(x), Scientific()};
  if (detail::isDangerouslySmall(x)) return {N::fromInteger(Integer(0)), x};
  auto [q, r] = detail::splitAtPoint(x);
  return {N::fromInteger(q), Scientific(std::move(r), x.base10Exponent())};
}

template <platform::IsIntegral B>
B truncate(const Scientific& x) {
  return properFraction<B>(x).first;
}

// To nearest, ties to even.
template <platform::IsIntegral B>
B round(const Scientific& x) {
  using N = platform::Num<B>;
  if (x.base10Exponent() >= 0) return detail::wholeValueIn<B>(x);
  if (detail::isDangerouslySmall(x)) return N::fromInteger(Integer(0));
  const auto [q, r] = detail::splitAtPoint(x);
  const B n = N::fromInteger(q);
  const B one = N::fromInteger(Integer(1));
  const B m = sgn(r) < 0 ? N::sub(n, one) : N::add(n, one);
  const int half = detail::compareWithHalf(r, x.base10Exponent());
  if (half < 0) return n;
  if (half > 0) return m;
  return platform::even(n) ? n : m;
}

template <platform::IsIntegral B>
B ceiling(const Scientific& x) {
  using N = platform::Num<B>;
  if (x.base10Exponent() >= 0) return detail::wholeValueIn<B>(x);
  if (detail::isDangerouslySmall(x)) return N::fromInteger(Integer(sgn(x.coefficient()) > 0 ? 1 : 0));
  const auto [q, r] = detail::splitAtPoint(x);
  return N::fromInteger(sgn(r) > 0 ? Integer(q + 1) : q);
}

template <platform::IsIntegral B>
B floor(const Scientific& x) {
  using N = platform::Num<B>;
  if (x.base10Exponent() >= 0) return detail::wholeValueIn<B>(x);
  if (detail::isDangerouslySmall(x)) {
    return sgn(x.coefficient()) < 0 ? N::negate(N::fromInteger(Integer(1))) : N::fromInteger(Integer(0));
  }
  const auto [q, r] = detail::splitAtPoint(x);
  return N::fromInteger(sgn(r) < 0 ? Integer(q - 1) : q);
}

// ---- Bounded integers ---------------------------------------------------------------------

namespace detail {
// The decimal logarithm of a type's larger bound magnitude, from its bounds.
Int boundsLog10(const Integer& minBound, const Integer& maxBound);
// The whole number x denotes, when it is one and its stored exponent does not exceed
// max(324, boundsLog10); the caller checks the range.
template <class BoundsLog10>
Maybe<Integer> boundedCandidate(const Scientific& x, BoundsLog10 boundsLog10) {
  if (x.base10Exponent() < 0) {
    const Scientific n = normalize(x);
    if (n.base10Exponent() < 0) return platform::Nothing;
    return Integer(n.coefficient() * Utils::magnitudeInteger(n.base10Exponent()));
  }
  if (x.base10Exponent() > Utils::maxExpt && x.base10Exponent() > boundsLog10()) return platform::Nothing;
  const Scientific n = normalize(x);
  return Integer(n.coefficient() * Utils::magnitudeInteger(n.base10Exponent()));
}
}  // namespace detail

// The integer when x is a whole number within T's range; nothing otherwise. Never wraps.
template <class T>
  requires platform::IsIntegral<T> && platform::IsBounded<T>
Maybe<T> toBoundedInteger(const Scientific& x) {
  using I = platform::Integral<T>;
  if (platform::FixedWidthInteger<T> && sgn(x.coefficient()) == 0) return T{0};
  // Each bound is taken from T's records at most once, and only on a path that needs it.
  Maybe<Integer> low;
  Maybe<Integer> high;
  const auto minBound = [&]() -> const Integer& {
    if (!low) low = I::toInteger(platform::Bounded<T>::minBound());
    return *low;
  };
  const auto maxBound = [&]() -> const Integer& {
    if (!high) high = I::toInteger(platform::Bounded<T>::maxBound());
    return *high;
  };
  const Maybe<Integer> n = sgn(x.coefficient()) == 0
                               ? Maybe<Integer>(Integer(0))
                               : detail::boundedCandidate(x, [&] { return detail::boundsLog10(minBound(), maxBound()); });
  if (!n || *n < minBound() || *n > maxBound()) return platform::Nothing;
  return platform::Num<T>::fromInteger(*n);
}

// ---- Floating point -------------------------------------------------------------------------

namespace detail {
// The decimal exponents beyond which a floating type surely overflows (Eo) or underflows (Eu).
struct FloatLimits {
  Int overflow;
  Int underflow;
};
FloatLimits floatLimits(double radix, Int digits, Int lowExponent, Int highExponent);
// Computed once per type for double and float, per call for other types.
template <platform::IsRealFloat T>
FloatLimits floatLimitsOf() {
  using F = platform::RealFloat<T>;
  const auto compute = [] {
    const auto [lo, hi] = F::floatRange();
    return floatLimits(platform::integerToDouble(F::floatRadix()), F::floatDigits(), lo, hi);
  };
  if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
    static const FloatLimits limits = compute();
    return limits;
  } else {
    return compute();
  }
}
// c / 10^(-e) for a negative exponent, reduced.
Rational fractionValue(const Scientific& x);
}  // namespace detail

// x in floating type T; left reports a result decided from the exponent alone: ±infinity for
// a number far above T's range, ±0 for one far below it. Every other result is right.
template <platform::IsRealFloat T>
Either<T, T> toBoundedRealFloat(const Scientific& x) {
  using N = platform::Num<T>;
  using F = platform::Fractional<T>;
  const Int e = x.base10Exponent();
  const int sign = sgn(x.coefficient());
  if (sign == 0) return platform::Right(N::fromInteger(Integer(0)));
  if (e > Utils::maxExpt) {
    if (e > detail::floatLimitsOf<T>().overflow) {
      const T infinity = F::divide(N::fromInteger(Integer(1)), N::fromInteger(Integer(0)));
      return platform::Left(sign < 0 ? N::negate(infinity) : infinity);
    }
    return platform::Right(F::fromRational(Rational(detail::wholeValue(x))));
  }
  if (e < -Utils::maxExpt) {
    const Int underflow = detail::floatLimitsOf<T>().underflow;
    if (e < underflow && e + platform::integerLog10(::abs(x.coefficient())) < underflow) {
      const T zero = N::fromInteger(Integer(0));
      return platform::Left(sign < 0 ? N::negate(zero) : zero);
    }
    return platform::Right(F::fromRational(detail::fractionValue(x)));
  }
  return platform::Right(F::fromRational(toRational(x)));
}

// x in floating type T: ±infinity above its range, ±0 far below it.
template <platform::IsRealFloat T>
T toRealFloat(const Scientific& x) {
  const Either<T, T> result = toBoundedRealFloat<T>(x);
  return result.isLeft() ? result.fromLeft() : result.fromRight();
}

// Right of the integer (in I's own arithmetic, wrapping for fixed-width types) for a whole
// number, left of the floating value otherwise.
template <platform::IsRealFloat F, platform::IsIntegral I>
Either<F, I> floatingOrInteger(const Scientific& x) {
  using N = platform::Num<I>;
  const Scientific n = x.base10Exponent() < 0 ? normalize(x) : x;
  if (n.base10Exponent() < 0) return platform::Left(toRealFloat<F>(n));
  return platform::Right(N::mul(N::fromInteger(n.coefficient()), Utils::magnitude<I>(n.base10Exponent())));
}

namespace detail {
Scientific fromShortestDigits(const platform::FloatDigits& digits);
[[noreturn]] void nonFiniteFloatDigits();
}  // namespace detail

// The number written by the shortest decimal digits that read back as x. Raises an error for
// an infinity or NaN, which have no decimal digits.
template <platform::IsRealFloat T>
Scientific fromFloatDigits(T x) {
  using R = platform::RealFloat<T>;
  using N = platform::Num<T>;
  if (R::isNaN(x) || R::isInfinite(x)) detail::nonFiniteFloatDigits();
  const T zero = N::fromInteger(Integer(0));
  if (x == zero) return Scientific();
  if (x < zero) return negate(detail::fromShortestDigits(R::floatToDigits(N::negate(x))));
  return detail::fromShortestDigits(R::floatToDigits(x));
}

// The conversions at the fixed-width integer and IEEE types are compiled into the library.
extern template Maybe<std::int8_t> toBoundedInteger<std::int8_t>(const Scientific&);
extern template Maybe<std::int16_t> toBoundedInteger<std::int16_t>(const Scientific&);
extern template Maybe<std::int32_t> toBoundedInteger<std::int32_t>(const Scientific&);
extern template Maybe<std::int64_t> toBoundedInteger<std::int64_t>(const Scientific&);
extern template Maybe<std::uint8_t> toBoundedInteger<std::uint8_t>(const Scientific&);
extern template Maybe<std::uint16_t> toBoundedInteger<std::uint16_t>(const Scientific&);
extern template Maybe<std::uint32_t> toBoundedInteger<std::uint32_t>(const Scientific&);
extern template Maybe<std::uint64_t> toBoundedInteger<std::uint64_t>(const Scientific&);
extern template Either<double, double> toBoundedRealFloat<double>(const Scientific&);
extern template double toRealFloat<double>(const Scientific&);
extern template Scientific fromFloatDigits<double>(double);
extern template Either<float, float> toBoundedRealFloat<float>(const Scientific&);
extern template float toRealFloat<float>(const Scientific&);
extern template Scientific fromFloatDigits<float>(float);

// ---- Text -----------------------------------------------------------------------------------

// The significant digits of x (most significant first, no trailing zero; [0] for zero) and the
// decimal exponent n with x = 0.d1d2…dk × 10^n. A negative x gives its digits negated.
std::pair<std::vector<Int>, Int> toDecimalDigits(const Scientific& x);

// x as text in exponent, fixed or generic notation; `decimals` digits after the point
// (rounded half to even), or all significant digits when absent.
std::string formatScientific(FPFormat format, Maybe<Int> decimals, const Scientific& x);

// Every reading of a prefix of `input` as a number, each with the rest of the input, the
// reading that consumes less first: an optional sign, digits, optionally '.' and digits, and
// optionally 'e' or 'E', an optional sign and digits. A number with an exponent is offered both
// with and without it; one whose exponent leaves the 64-bit range only without it. No blanks
// are skipped.
std::vector<std::pair<Scientific, std::string_view>> scientificReadings(std::string_view input);
// `scientificReadings` as a parser.
platform::ReadP<Scientific> scientificP();

}  // namespace Data::Exactdec

namespace platform {

// The constructor `Scientific` with its fields `coefficient` and `base10Exponent`, for the type
// representation and generic data (data type "Data.Exactdec.Scientific"). Generic traversals
// see the stored fields and rebuild numbers through `scientific`; nothing is normalised.
template <>
struct Declaration<::Data::Exactdec::Scientific> {
  static constexpr TypeName type{"exactdec", "Data.Exactdec", "Scientific"};
  static constexpr auto constructors = std::tuple{
      record<::Data::Exactdec::Scientific>(
          "Scientific", field("coefficient", [](const ::Data::Exactdec::Scientific& x) { return x.coefficient(); }),
          field("base10Exponent", [](const ::Data::Exactdec::Scientific& x) { return x.base10Exponent(); }))
          .builtBy([](Integer coefficient, Int base10Exponent) {
            return ::Data::Exactdec::scientific(std::move(coefficient), base10Exponent);
          })};
  static constexpr Instance instances = Instance::Typeable | Instance::Data;
};

// The order of values, as `::Data::Exactdec::compare` decides it; `max` and `min` return one of
// their arguments unchanged, the second (`max`) or first (`min`) of two equal numbers.
template <>
struct Ord<::Data::Exactdec::Scientific> : OrdDefaults<Ord<::Data::Exactdec::Scientific>, ::Data::Exactdec::Scientific> {
  static Ordering compare(const ::Data::Exactdec::Scientific& x, const ::Data::Exactdec::Scientific& y) {
    return ::Data::Exactdec::compare(x, y);
  }
};

// By value: the normal form's coefficient (as the platform hashes an Integer), then its
// exponent as a word. Equal numbers hash alike under every salt.
template <>
struct Hashable<::Data::Exactdec::Scientific> : HashableDefaults<Hashable<::Data::Exactdec::Scientific>, ::Data::Exactdec::Scientific> {
  static Int hashWithSalt(Int salt, const ::Data::Exactdec::Scientific& x);
};

// Both fields are always evaluated.
template <>
struct NFData<::Data::Exactdec::Scientific> {
  static void rnf(const ::Data::Exactdec::Scientific&) noexcept {}
};

template <>
struct Num<::Data::Exactdec::Scientific> {
  using S = ::Data::Exactdec::Scientific;
  static S add(const S& x, const S& y) { return x + y; }
  static S sub(const S& x, const S& y) { return x - y; }
  static S mul(const S& x, const S& y) { return x * y; }
  static S negate(const S& x) { return ::Data::Exactdec::negate(x); }
  static S abs(const S& x) { return ::Data::Exactdec::abs(x); }
  static S signum(const S& x) { return ::Data::Exactdec::signum(x); }
  static S fromInteger(const Integer& i) { return ::Data::Exactdec::fromInteger(i); }
};

template <>
struct Real<::Data::Exactdec::Scientific> {
  using Num = platform::Num<::Data::Exactdec::Scientific>;
  using Ord = platform::Ord<::Data::Exactdec::Scientific>;
  static Rational toRational(const ::Data::Exactdec::Scientific& x) { return ::Data::Exactdec::toRational(x); }
};

template <>
struct Fractional<::Data::Exactdec::Scientific> {
  using S = ::Data::Exactdec::Scientific;
  using Num = platform::Num<S>;
  static S divide(const S& x, const S& y) { return x / y; }
  static S recip(const S& x) { return ::Data::Exactdec::recip(x); }
  static S fromRational(const Rational& r) { return ::Data::Exactdec::fromRational(r); }
};

template <>
struct RealFrac<::Data::Exactdec::Scientific> {
  using S = ::Data::Exactdec::Scientific;
  using Real = platform::Real<S>;
  using Fractional = platform::Fractional<S>;
  template <IsIntegral B>
  static std::pair<B, S> properFraction(const S& x) { return ::Data::Exactdec::properFraction<B>(x); }
  template <IsIntegral B>
  static B truncate(const S& x) { return ::Data::Exactdec::truncate<B>(x); }
  template <IsIntegral B>
  static B round(const S& x) { return ::Data::Exactdec::round<B>(x); }
  template <IsIntegral B>
  static B ceiling(const S& x) { return ::Data::Exactdec::ceiling<B>(x); }
  template <IsIntegral B>
  static B floor(const S& x) { return ::Data::Exactdec::floor<B>(x); }
};

// The generic notation of `formatScientific`, in parentheses when negative and d > 6.
template <>
struct Show<::Data::Exactdec::Scientific> : ShowDefaults<Show<::Data::Exactdec::Scientific>, ::Data::Exactdec::Scientific> {
  static void showsPrec(int d, const ::Data::Exactdec::Scientific& x, std::string& out);
};

// `scientificP` after white space, in any number of parentheses; the precedence is ignored,
// so a negative number needs no parentheses.
template <>
struct Read<::Data::Exactdec::Scientific> : ReadDefaults<Read<::Data::Exactdec::Scientific>, ::Data::Exactdec::Scientific> {
  static Parses<::Data::Exactdec::Scientific> readsPrec(int d, std::string_view s);
};

// Coefficient then exponent, each in the big-integer encoding, as stored. A decoded exponent
// outside the 64-bit range fails the decoding.
template <>
struct Binary<::Data::Exactdec::Scientific> : BinaryDefaults<Binary<::Data::Exactdec::Scientific>, ::Data::Exactdec::Scientific> {
  static void put(const ::Data::Exactdec::Scientific& x, Put& out);
  static ::Data::Exactdec::Scientific get(GetInput& in);
};

}  // namespace platform

namespace platform::th {

// The constructor `Scientific` (a global data-constructor name: package "exactdec", module
// "Data.Exactdec") applied to the integer literal of the stored coefficient, then to that of
// the stored exponent; splicing it rebuilds exactly these fields (1500e-3 stays 1500e-3).
// `liftTyped` gives the same expression, built from the typed lifts of the two fields. Both lift
// the coefficient first. Calling them needs platform/TH/Lift.hpp.
template <>
struct Lift<::Data::Exactdec::Scientific> {
  static Action<Quote, Exp> lift(const ::Data::Exactdec::Scientific& x);
  static Code<Quote, ::Data::Exactdec::Scientific> liftTyped(const ::Data::Exactdec::Scientific& x);
};

}  // namespace platform::th
