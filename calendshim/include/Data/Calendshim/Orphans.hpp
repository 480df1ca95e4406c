// Hashing of the calendar and clock types: `platform::Hashable` records for `UniversalTime`,
// `DiffTime`, `NominalDiffTime`, `Day`, `Month`, `Quarter`, `UTCTime`, `TimeZone`, `TimeOfDay`,
// `LocalTime`, `TimeLocale`, `DayOfWeek` and `QuarterOfYear`.
//
// The hash values are fixed. Each record mixes the fields into the salt in this order (each
// step's result is the next salt), with the platform's word, integer and string steps:
// - `Day`, `Month`, `Quarter`: the integer they hold (equal numbers hash alike across the three);
// - `DiffTime`, `NominalDiffTime`: the seconds as a fraction in lowest terms (picoseconds over
//   10^12, reduced), numerator then denominator; `UniversalTime`: its day count's numerator,
//   then denominator;
// - `UTCTime`: the day's number, then the time since midnight as a `DiffTime`;
// - `TimeOfDay`: hour, minute, then the seconds as a raw picosecond count (not reduced: 1.5 s
//   hashes differently here and as a `DiffTime`); `LocalTime`: the day's number, then its time
//   of day;
// - `TimeZone`: offset in minutes, summer-only flag (0 or 1), name;
// - `TimeLocale`: its eight fields in order, lists as their elements then their length;
// - `DayOfWeek` (Monday 1 … Sunday 7) and `QuarterOfYear` (1 … 4): their number as a word.
// `hash(x)` is `hashWithSalt(defaultSalt, x)`.
#pragma once

#include "platform/Interfaces/Hashable.hpp"
#include "platform/Int.hpp"
#include "platform/Time/Calendar.hpp"
#include "platform/Time/Clock.hpp"
#include "platform/Time/LocalTime.hpp"
#include "platform/Time/Locale.hpp"

namespace platform {

#define CALENDSHIM_HASHABLE(T, Arg)                                   \
  template <>                                                         \
  struct Hashable<T> : HashableDefaults<Hashable<T>, T> {             \
    static Int hashWithSalt(Int salt, Arg value);                     \
  }

CALENDSHIM_HASHABLE(UniversalTime, const UniversalTime&);
CALENDSHIM_HASHABLE(DiffTime, const DiffTime&);
CALENDSHIM_HASHABLE(NominalDiffTime, const NominalDiffTime&);
CALENDSHIM_HASHABLE(Day, const Day&);
CALENDSHIM_HASHABLE(Month, const Month&);
CALENDSHIM_HASHABLE(Quarter, const Quarter&);
CALENDSHIM_HASHABLE(UTCTime, const UTCTime&);
CALENDSHIM_HASHABLE(TimeZone, const TimeZone&);
CALENDSHIM_HASHABLE(TimeOfDay, const TimeOfDay&);
CALENDSHIM_HASHABLE(LocalTime, const LocalTime&);
CALENDSHIM_HASHABLE(TimeLocale, const TimeLocale&);
CALENDSHIM_HASHABLE(DayOfWeek, DayOfWeek);
CALENDSHIM_HASHABLE(QuarterOfYear, QuarterOfYear);

#undef CALENDSHIM_HASHABLE

}  // namespace platform
