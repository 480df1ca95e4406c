// Local clock values: times of day, local times, time zones and zoned times.
//
// - `TimeOfDay`: hour and minute (`Int`) and seconds (`Pico`); 0–23, 0–59 and below 61 in a
//   valid value (a leap second is 60.x), though nothing enforces the ranges.
// - `LocalTime`: a day and a time of day, without a zone.
// - `TimeZone`: the offset from UTC in minutes (east positive), whether it is a summer-only
//   zone, and a name (possibly empty). `utcTimeZone` is offset 0, not summer-only, no name.
// - `ZonedTime`: a local time and the zone it is read in.
//
// Conversions:
// - `localTimeToUTC(zone, local)` moves the hours, minutes and date by the offset (the date
//   crossing midnight as needed) and keeps the seconds as they are: a leap second 23:59:60.5 at
//   offset 0 is 86400.5 s after midnight of its own day.
// - `timeToTimeOfDay(t)` splits a time since midnight by floored division into hours, minutes
//   and seconds. From one day on it gives 23:59 and 60 seconds plus the excess (86400 s is
//   23:59:60, 86400.5 s 23:59:60.5); a negative time gives a negative hour (−1 s is −1:59:59),
//   taken modulo 2^64 should it lie beyond the `Int` range.
//
// Printed forms (`Show`): hours and minutes as two digits (a negative value with "-" in front),
// seconds as two whole digits with the decimals that are not trailing zeros: "07:05:00",
// "00:00:01.5"; `LocalTime` "2024-03-09 07:05:00"; `TimeZone` its name, or when the name is
// empty its offset as sign and four digits ("+0530", "-0800", "+0000"); `ZonedTime` the local
// time, a blank and the zone: "2024-03-09 07:05:00 +0530".
#pragma once

#include <string>

#include "platform/Int.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Time/Calendar.hpp"
#include "platform/Time/Clock.hpp"

namespace platform {

struct TimeOfDay {
  Int todHour;
  Int todMin;
  Pico todSec;

  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
  friend auto operator<=>(const TimeOfDay&, const TimeOfDay&) = default;
};

struct LocalTime {
  Day localDay;
  TimeOfDay localTimeOfDay;

  friend bool operator==(const LocalTime&, const LocalTime&) = default;
  friend auto operator<=>(const LocalTime&, const LocalTime&) = default;
};

struct TimeZone {
  Int timeZoneMinutes;  // east of UTC
  bool timeZoneSummerOnly;
  std::string timeZoneName;

  friend bool operator==(const TimeZone&, const TimeZone&) = default;
  friend auto operator<=>(const TimeZone&, const TimeZone&) = default;
};

// Offset 0, not summer-only, no name. Holds no allocation (an empty name is inline).
inline TimeZone utcTimeZone() { return TimeZone{0, false, {}}; }

struct ZonedTime {
  LocalTime zonedTimeToLocalTime;
  TimeZone zonedTimeZone;

  friend bool operator==(const ZonedTime&, const ZonedTime&) = default;
  friend auto operator<=>(const ZonedTime&, const ZonedTime&) = default;
};

UTCTime localTimeToUTC(const TimeZone& zone, const LocalTime& local);

// A local hour and minute read at a zone's offset: the days the date moves by and the minute of
// the UTC day, as `localTimeToUTC` takes them. Inline for parsers that hold the fields in words.
struct UTCMinute {
  Int dayShift;
  Int minuteOfDay;  // 0 … 1439
};
constexpr UTCMinute utcMinute(Int hour, Int minute, Int offsetMinutes) noexcept {
  constexpr Int minutesPerDay = 1440;
  // Machine integers: the sum wraps as the host's Int arithmetic does.
  const Int minutes = wrapSub(wrapAdd(wrapMul(hour, 60), minute), offsetMinutes);
  return {Integral<Int>::div(minutes, minutesPerDay), Integral<Int>::mod(minutes, minutesPerDay)};
}
TimeOfDay timeToTimeOfDay(const DiffTime& sinceMidnight);

template <>
struct Show<TimeOfDay> : ShowDefaults<Show<TimeOfDay>, TimeOfDay> {
  static void showsPrec(int d, const TimeOfDay& t, std::string& out);
};
template <>
struct Show<LocalTime> : ShowDefaults<Show<LocalTime>, LocalTime> {
  static void showsPrec(int d, const LocalTime& t, std::string& out);
};
template <>
struct Show<TimeZone> : ShowDefaults<Show<TimeZone>, TimeZone> {
  static void showsPrec(int d, const TimeZone& zone, std::string& out);
};
template <>
struct Show<ZonedTime> : ShowDefaults<Show<ZonedTime>, ZonedTime> {
  static void showsPrec(int d, const ZonedTime& t, std::string& out);
};

}  // namespace platform
