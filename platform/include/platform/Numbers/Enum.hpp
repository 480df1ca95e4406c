// Enumerations: the interface record `Enum<T>`.
//
// Slots, in order:
//
// | slot             | host              | meaning                                            |
// |------------------|-------------------|----------------------------------------------------|
// | `succ`, `pred`   | succ, pred        | the next and the previous value                    |
// | `toEnum`         | toEnum            | the value at an `Int` position                     |
// | `fromEnum`       | fromEnum          | the `Int` position of a value                      |
// | `enumFrom`       | [x ..]            | x and every later value                            |
// | `enumFromThen`   | [x, y ..]         | x, y and on with the step y - x                    |
// | `enumFromTo`     | [x .. z]          | x up to z                                          |
// | `enumFromThenTo` | [x, y .. z]       | x, y and on with the step y - x, not beyond z      |
//
// Records: the fixed-width integer types, `Integer`, `char32_t` (U+0000 … U+10FFFF), `bool`,
// `Ordering`, `Unit`, `double` and `float`. Lists are built on demand, one cell at a time:
// `enumFrom` of an `Integer` never ends, and a step of zero repeats its value for ever. Bounded
// types stop at their bounds and never overflow; a step y - x < 0 counts down.
//
// Floating ranges (`double`, `float`) are x + k × step for k = 0, 1, 2, … counted in the type
// itself (step 1 without a second value), not by repeated addition. A range with a last value z
// runs while the element is at most z + step / 2 (at least, when counting down). Once k + 1 == k
// (k = 2^24 for a float, 2^53 for a double) the list ends after the element at k, instead of
// repeating that element for ever.
//
// Errors are the host's texts, e.g. "Enum.succ{Int8}: tried to take `succ' of maxBound",
// "Enum.toEnum{Word8}: tag (256) is outside of bounds (0,255)",
// "Prelude.Enum.Bool.toEnum: bad argument", "Prelude.chr: bad argument: (-1)". `Int` and
// `Int64` are one type here and use the host's `Int` texts ("Prelude.Enum.succ{Int}: …");
// `Word` and `Word64` use `Word`'s.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/Int.hpp"
#include "platform/Integer.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Ordering.hpp"
#include "platform/Unit.hpp"

namespace platform {

template <class T>
struct Enum;

template <class T>
concept IsEnum = requires(const T& x, Int n) {
  { Enum<T>::succ(x) } -> std::same_as<T>;
  { Enum<T>::toEnum(n) } -> std::same_as<T>;
  { Enum<T>::fromEnum(x) } -> std::same_as<Int>;
  { Enum<T>::enumFromThenTo(x, x, x) } -> std::same_as<List<T>>;
};

namespace detail {

// "Prelude.Enum.<type>.<slot>: bad argument".
[[noreturn]] void raiseEnumBadArgument(std::string_view type, std::string_view slot);
// "Prelude.chr: bad argument: <n>", a negative n in parentheses.
[[noreturn]] void raiseChrBadArgument(Int n);
// "Enum.succ{<type>}: tried to take `succ' of maxBound" (the host's Int: "Prelude.Enum.succ{Int}…").
[[noreturn]] void raiseSuccOfMaxBound(std::string_view type);
[[noreturn]] void raisePredOfMinBound(std::string_view type);
// "Enum.toEnum{<type>}: tag (<n>) is outside of bounds (<lo>,<hi>)".
[[noreturn]] void raiseTagOutsideBounds(std::string_view type, Int tag, const Integer& lo, const Integer& hi);
// "Enum.fromEnum{<type>}: value (<x>) is outside of Int's bounds (<minInt>,<maxInt>)".
[[noreturn]] void raiseValueOutsideIntBounds(std::string_view type, Word value);

}  // namespace detail

// The character with code point `n`; "Prelude.chr: bad argument: <n>" (an ErrorCall) outside
// 0 to U+10FFFF.
inline char32_t chr(Int n) {
  if (n < 0 || n > 0x10FFFF) detail::raiseChrBadArgument(n);
  return static_cast<char32_t>(n);
}

namespace detail {

// Positions first, first ± step, … up to and including last, each turned into a value; none
// when first is already beyond last. Positions never wrap around.
template <class T, class ValueAt>
List<T> positionRange(Word first, Word step, bool up, Word last, ValueAt valueAt) {
  if (up ? first > last : first < last) return List<T>();
  return unfoldr(
      [=](const Maybe<Word>& position) -> Maybe<std::pair<T, Maybe<Word>>> {
        if (!position) return Nothing;
        const Word room = up ? last - *position : *position - last;
        Maybe<Word> next;
        if (room >= step) next = up ? *position + step : *position - step;
        return std::pair<T, Maybe<Word>>(valueAt(*position), next);
      },
      Maybe<Word>(first));
}

// The list slots of a type whose values sit at the positions 0 … Positions::lastPosition,
// given `Positions::position(x)` and `Positions::at(p)`. As the host's bounded enumerations:
// open ranges end at the last value counting up and at the first counting down.
template <class T, class Positions>
struct PositionalRanges {
  static List<T> enumFrom(T x) { return range(Positions::position(x), 1, true, Positions::lastPosition); }
  static List<T> enumFromThen(T x, T y) {
    const Word first = Positions::position(x), second = Positions::position(y);
    return second >= first ? range(first, second - first, true, Positions::lastPosition)
                           : range(first, first - second, false, 0);
  }
  static List<T> enumFromTo(T x, T z) { return range(Positions::position(x), 1, true, Positions::position(z)); }
  static List<T> enumFromThenTo(T x, T y, T z) {
    const Word first = Positions::position(x), second = Positions::position(y), last = Positions::position(z);
    return second >= first ? range(first, second - first, true, last) : range(first, first - second, false, last);
  }

 private:
  static List<T> range(Word first, Word step, bool up, Word last) {
    return positionRange<T>(first, step, up, last, [](Word p) { return Positions::at(p); });
  }
};

// A type with few values, each named by the host's messages as `Positions::name`.
template <class T, class Positions>
struct FiniteEnum : PositionalRanges<T, Positions> {
  static T succ(T x) {
    const Word p = Positions::position(x);
    if (p == Positions::lastPosition) raiseEnumBadArgument(Positions::name, "succ");
    return Positions::at(p + 1);
  }
  static T pred(T x) {
    const Word p = Positions::position(x);
    if (p == 0) raiseEnumBadArgument(Positions::name, "pred");
    return Positions::at(p - 1);
  }
  static T toEnum(Int n) {
    if (n < 0 || static_cast<Word>(n) > Positions::lastPosition) raiseEnumBadArgument(Positions::name, "toEnum");
    return Positions::at(static_cast<Word>(n));
  }
  static Int fromEnum(T x) { return static_cast<Int>(Positions::position(x)); }
};

// Fixed-width integers sit at their distance from minBound.
template <FixedWidthInteger T>
struct FixedWidthPositions {
  static constexpr Word lowest = static_cast<Word>(std::numeric_limits<T>::min());
  static constexpr Word position(T x) noexcept { return static_cast<Word>(x) - lowest; }
  static constexpr T at(Word p) noexcept { return wrapTo<T>(p + lowest); }
  static constexpr Word lastPosition = position(std::numeric_limits<T>::max());
};

template <FixedWidthInteger T>
constexpr std::string_view hostIntegerName() noexcept {
  if constexpr (std::same_as<T, std::int8_t>) return "Int8";
  else if constexpr (std::same_as<T, std::int16_t>) return "Int16";
  else if constexpr (std::same_as<T, std::int32_t>) return "Int32";
  else if constexpr (std::same_as<T, std::int64_t>) return "Int";
  else if constexpr (std::same_as<T, std::uint8_t>) return "Word8";
  else if constexpr (std::same_as<T, std::uint16_t>) return "Word16";
  else if constexpr (std::same_as<T, std::uint32_t>) return "Word32";
  else return "Word";
}

struct CharPositions {
  static constexpr std::string_view name = "Char";
  static constexpr Word lastPosition = 0x10FFFF;
  static constexpr Word position(char32_t c) noexcept { return c; }
  static constexpr char32_t at(Word p) noexcept { return static_cast<char32_t>(p); }
};

struct BoolPositions {
  static constexpr std::string_view name = "Bool";
  static constexpr Word lastPosition = 1;
  static constexpr Word position(bool b) noexcept { return b ? 1 : 0; }
  static constexpr bool at(Word p) noexcept { return p != 0; }
};

struct OrderingPositions {
  static constexpr std::string_view name = "Ordering";
  static constexpr Word lastPosition = 2;
  static constexpr Word position(Ordering o) noexcept { return static_cast<Word>(static_cast<int>(o) + 1); }
  static constexpr Ordering at(Word p) noexcept { return static_cast<Ordering>(static_cast<int>(p) - 1); }
};

struct UnitPositions {
  static constexpr std::string_view name = "()";
  static constexpr Word lastPosition = 0;
  static constexpr Word position(Unit) noexcept { return 0; }
  static constexpr Unit at(Word) noexcept { return unit; }
};

// How far a floating range runs: without end, while at most a limit, or while at least one.
enum class RangeEnd { Open, AtMost, AtLeast };

// first + k × step for k = 0, 1, … (counted in the type) while the end allows, ending once k
// stops growing.
List<double> floatingRange(double first, double step, RangeEnd end, double limit);
List<float> floatingRange(float first, float step, RangeEnd end, float limit);

// first, first + delta, … while not beyond the limit (at most it for delta ≥ 0, at least it
// otherwise), or without end when there is no limit.
List<Integer> integerRange(const Integer& first, const Integer& delta, const Maybe<Integer>& limit);

}  // namespace detail

template <FixedWidthInteger T>
struct Enum<T> : detail::PositionalRanges<T, detail::FixedWidthPositions<T>> {
  static T succ(T x) {
    if (x == std::numeric_limits<T>::max()) detail::raiseSuccOfMaxBound(detail::hostIntegerName<T>());
    return static_cast<T>(x + 1);
  }
  static T pred(T x) {
    if (x == std::numeric_limits<T>::min()) detail::raisePredOfMinBound(detail::hostIntegerName<T>());
    return static_cast<T>(x - 1);
  }
  static T toEnum(Int n) {
    bool inside = true;
    if constexpr (sizeof(T) < sizeof(Int)) {
      inside = n >= static_cast<Int>(std::numeric_limits<T>::min()) && n <= static_cast<Int>(std::numeric_limits<T>::max());
    } else if constexpr (std::is_unsigned_v<T>) {
      inside = n >= 0;
    }
    if (!inside) {
      detail::raiseTagOutsideBounds(detail::hostIntegerName<T>(), n, Integral<T>::toInteger(std::numeric_limits<T>::min()),
                                    Integral<T>::toInteger(std::numeric_limits<T>::max()));
    }
    return static_cast<T>(n);
  }
  static Int fromEnum(T x) {
    if constexpr (std::same_as<T, Word>) {
      if (x > static_cast<Word>(std::numeric_limits<Int>::max())) detail::raiseValueOutsideIntBounds("Word", x);
    }
    return static_cast<Int>(x);
  }
};

template <>
struct Enum<Integer> {
  static Integer succ(const Integer& x) { return x + 1; }
  static Integer pred(const Integer& x) { return x - 1; }
  static Integer toEnum(Int n) { return intToInteger(n); }
  // Wraps modulo 2^64, as the host's does.
  static Int fromEnum(const Integer& x) noexcept { return integerToInt(x); }
  static List<Integer> enumFrom(const Integer& x) { return detail::integerRange(x, Integer(1), Nothing); }
  static List<Integer> enumFromThen(const Integer& x, const Integer& y) {
    return detail::integerRange(x, Integer(y - x), Nothing);
  }
  static List<Integer> enumFromTo(const Integer& x, const Integer& z) { return detail::integerRange(x, Integer(1), z); }
  static List<Integer> enumFromThenTo(const Integer& x, const Integer& y, const Integer& z) {
    return detail::integerRange(x, Integer(y - x), z);
  }
};

// Code points U+0000 … U+10FFFF; surrogate code points are values like any other.
template <>
struct Enum<char32_t> : detail::FiniteEnum<char32_t, detail::CharPositions> {
  static char32_t toEnum(Int n) {
    if (n < 0 || n > 0x10FFFF) detail::raiseChrBadArgument(n);
    return static_cast<char32_t>(n);
  }
};

template <>
struct Enum<bool> : detail::FiniteEnum<bool, detail::BoolPositions> {};

template <>
struct Enum<Ordering> : detail::FiniteEnum<Ordering, detail::OrderingPositions> {};

// `enumFromThen(unit, unit)` and `enumFromThenTo(unit, unit, unit)` repeat the unit for ever.
template <>
struct Enum<Unit> : detail::FiniteEnum<Unit, detail::UnitPositions> {};

template <FloatingPoint T>
struct Enum<T> {
  static T succ(T x) noexcept { return x + T{1}; }
  static T pred(T x) noexcept { return x - T{1}; }
  static T toEnum(Int n) noexcept { return static_cast<T>(n); }
  // Truncated toward zero and wrapped into an Int; infinities and NaNs through their bit pattern.
  static Int fromEnum(T x) { return RealFrac<T>::template truncate<Int>(x); }
  static List<T> enumFrom(T x) { return detail::floatingRange(x, T{1}, detail::RangeEnd::Open, T{0}); }
  static List<T> enumFromThen(T x, T y) { return detail::floatingRange(x, y - x, detail::RangeEnd::Open, T{0}); }
  static List<T> enumFromTo(T x, T z) { return detail::floatingRange(x, T{1}, detail::RangeEnd::AtMost, z + T{0.5}); }
  static List<T> enumFromThenTo(T x, T y, T z) {
    const T halfStep = (y - x) / T{2};
    return detail::floatingRange(x, y - x, y >= x ? detail::RangeEnd::AtMost : detail::RangeEnd::AtLeast, z + halfStep);
  }
};

}  // namespace platform
