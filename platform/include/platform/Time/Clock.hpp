// Clock values: fixed-point seconds, durations and instants.
//
// - `Pico`: a number of seconds with twelve decimals, held as its count of picoseconds
//   (10^12 to the second). `Num` (multiplication and `fromInteger` rescale: a × b is the
//   product's picoseconds floored to a whole picosecond), `Real`, `Eq`, `Ord`, `Show` (the
//   whole part, "." and exactly twelve decimals, "-" in front of a negative value, which is
//   parenthesised above precedence 6: "1.500000000000", "-0.000000000001") and `Read` (a
//   decimal literal, "-" in front where a negative number may stand; decimals beyond the
//   twelfth are cut off, so "0.1234567890129" reads as 0.123456789012 and "-0.0000000000009"
//   as 0; a literal with an exponent does not read).
// - `DiffTime` (a length of time, which may count leap seconds) and `NominalDiffTime` (a
//   length of time between UTC instants, ignoring leap seconds): picosecond counts. Printed as
//   the seconds with trailing zero decimals removed (no "." when whole) and "s": "1.5s", "0s",
//   "-0.25s".
// - `UTCTime`: a day and the time since its midnight (a `DiffTime`, one day or more during a
//   leap second). Printed as its date and time of day and " UTC": "2024-03-09 12:30:00 UTC".
// - `UniversalTime`: a count of days since the Modified Julian Day epoch as an exact rational
//   number. Printed as the date and time of day at longitude 0, the seconds cut off at the
//   picosecond: "1858-11-17 12:00:00".
// In-range values (picosecond counts below 2^63, about 106 days, and 64-bit day numbers) never
// allocate.
#pragma once

#include <string>

#include "platform/Int.hpp"
#include "platform/Integer.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Time/Calendar.hpp"
#include "platform/Time/CompactInteger.hpp"

namespace platform {

inline constexpr Int picosecondsPerSecond = 1'000'000'000'000;
inline constexpr Int secondsPerDay = 86'400;

struct Pico {
  CompactInteger picoseconds;

  friend bool operator==(const Pico&, const Pico&) = default;
  friend auto operator<=>(const Pico&, const Pico&) = default;
};

// Whole seconds as a Pico.
inline Pico secondsToPico(const CompactInteger& seconds) { return Pico{seconds * picosecondsPerSecond}; }

struct DiffTime {
  CompactInteger picoseconds;

  friend bool operator==(const DiffTime&, const DiffTime&) = default;
  friend auto operator<=>(const DiffTime&, const DiffTime&) = default;
};

inline DiffTime picosecondsToDiffTime(const CompactInteger& picoseconds) { return DiffTime{picoseconds}; }
inline CompactInteger diffTimeToPicoseconds(const DiffTime& t) { return t.picoseconds; }
inline DiffTime secondsToDiffTime(const CompactInteger& seconds) { return DiffTime{seconds * picosecondsPerSecond}; }

struct NominalDiffTime {
  CompactInteger picoseconds;

  friend bool operator==(const NominalDiffTime&, const NominalDiffTime&) = default;
  friend auto operator<=>(const NominalDiffTime&, const NominalDiffTime&) = default;
};

inline NominalDiffTime secondsToNominalDiffTime(const Pico& seconds) { return NominalDiffTime{seconds.picoseconds}; }
inline Pico nominalDiffTimeToSeconds(const NominalDiffTime& t) { return Pico{t.picoseconds}; }

struct UTCTime {
  Day utctDay;
  DiffTime utctDayTime;  // since midnight

  friend bool operator==(const UTCTime&, const UTCTime&) = default;
  friend auto operator<=>(const UTCTime&, const UTCTime&) = default;
};

struct UniversalTime {
  Rational modJulianDate;  // days since 1858-11-17 00:00 at longitude 0

  friend bool operator==(const UniversalTime&, const UniversalTime&) = default;
  friend auto operator<=>(const UniversalTime& a, const UniversalTime& b) { return a.modJulianDate <=> b.modJulianDate; }
};

// ---------------------------------------------------------------------------------------------
// Numeric records of Pico

template <>
struct Num<Pico> {
  static Pico add(const Pico& a, const Pico& b) { return Pico{a.picoseconds + b.picoseconds}; }
  static Pico sub(const Pico& a, const Pico& b) { return Pico{a.picoseconds - b.picoseconds}; }
  // The product's picoseconds, floored.
  static Pico mul(const Pico& a, const Pico& b) {
    return Pico{divFloor(a.picoseconds * b.picoseconds, picosecondsPerSecond)};
  }
  static Pico negate(const Pico& a) { return Pico{-a.picoseconds}; }
  static Pico abs(const Pico& a) { return a.picoseconds.sign() < 0 ? negate(a) : a; }
  static Pico signum(const Pico& a) { return secondsToPico(a.picoseconds.sign()); }
  static Pico fromInteger(const Integer& n) { return secondsToPico(CompactInteger(n)); }
};

template <>
struct Real<Pico> {
  using Num = platform::Num<Pico>;
  using Ord = platform::Ord<Pico>;
  // The picoseconds over 10^12, in lowest terms.
  static Rational toRational(const Pico& a);
};

// ---------------------------------------------------------------------------------------------
// Printing and reading

// The seconds of a picosecond count: sign, whole part padded to `wholeWidth` digits, and the
// decimals: all twelve, or (chopZeros) without trailing zeros and without "." when whole.
void appendSeconds(const CompactInteger& picoseconds, int wholeWidth, bool chopZeros, std::string& out);

template <>
struct Show<Pico> : ShowDefaults<Show<Pico>, Pico> {
  static void showsPrec(int d, const Pico& x, std::string& out);
};
template <>
struct Read<Pico> : ReadDefaults<Read<Pico>, Pico> {
  static ReadPrec<Pico> readPrec();
};
template <>
struct Show<DiffTime> : ShowDefaults<Show<DiffTime>, DiffTime> {
  static void showsPrec(int d, const DiffTime& t, std::string& out);
};
template <>
struct Show<NominalDiffTime> : ShowDefaults<Show<NominalDiffTime>, NominalDiffTime> {
  static void showsPrec(int d, const NominalDiffTime& t, std::string& out);
};
template <>
struct Show<UTCTime> : ShowDefaults<Show<UTCTime>, UTCTime> {
  static void showsPrec(int d, const UTCTime& t, std::string& out);
};
template <>
struct Show<UniversalTime> : ShowDefaults<Show<UniversalTime>, UniversalTime> {
  static void showsPrec(int d, const UniversalTime& t, std::string& out);
};

}  // namespace platform
