/*
 * Converts between clock readings and picoseconds since midnight, and prints days, times and
 * zones. On the way to UTC, hour and minute are shifted by the zone's offset first and the seconds
 * added afterwards; on the way back, a time since midnight is split by floored division. The
 * printers nest, so a zoned time is its local time, a space and its zone.
 */
#include "platform/Time/LocalTime.hpp"

namespace platform {

namespace {

constexpr Int picosecondsPerMinute = 60 * picosecondsPerSecond;
constexpr Int picosecondsPerHour = 60 * picosecondsPerMinute;
constexpr Int picosecondsPerDay = secondsPerDay * picosecondsPerSecond;

}  // namespace

UTCTime localTimeToUTC(const TimeZone& zone, const LocalTime& local) {
  const TimeOfDay& time = local.localTimeOfDay;
  const UTCMinute utc = utcMinute(time.todHour, time.todMin, zone.timeZoneMinutes);
  // Seconds are added without reduction, so 23:59:60 at offset 0 becomes 86400 s on the same day.
  return UTCTime{addDays(utc.dayShift, local.localDay),
                 DiffTime{CompactInteger(utc.minuteOfDay * picosecondsPerMinute) + time.todSec.picoseconds}};
}

TimeOfDay timeToTimeOfDay(const DiffTime& sinceMidnight) {
  const CompactInteger& t = sinceMidnight.picoseconds;
  if (t >= CompactInteger(picosecondsPerDay)) {
    // Everything past 23:59 stays in the seconds: 86400 s gives 23:59:60 and 86401 s gives
    // 23:59:61.
    return TimeOfDay{23, 59, Pico{t - (picosecondsPerDay - picosecondsPerMinute)}};
  }
  // Below one day: a non-negative time's hour and minute fit; a negative one may be far out.
  const CompactInteger hours = divFloor(t, picosecondsPerHour);
  const CompactInteger withinHour = modFloor(t, picosecondsPerHour);
  const CompactInteger minutes = divFloor(withinHour, picosecondsPerMinute);
  // One picosecond before midnight gives hour -1, minute 59 and seconds just under 60. The minute
  // is within 0 to 59, so its small value is present.
  return TimeOfDay{hours.wrapToInt(), *minutes.smallValue(), Pico{modFloor(withinHour, picosecondsPerMinute)}};
}

void Show<TimeOfDay>::showsPrec(int, const TimeOfDay& t, std::string& out) {
  detail::appendPadded(t.todHour, 2, out);
  out.push_back(':');
  detail::appendPadded(t.todMin, 2, out);
  out.push_back(':');
  appendSeconds(t.todSec.picoseconds, 2, true, out);
}

void Show<LocalTime>::showsPrec(int, const LocalTime& t, std::string& out) {
  Show<Day>::showsPrec(0, t.localDay, out);
  out.push_back(' ');
  Show<TimeOfDay>::showsPrec(0, t.localTimeOfDay, out);
}

void Show<TimeZone>::showsPrec(int, const TimeZone& zone, std::string& out) {
  if (!zone.timeZoneName.empty()) {
    out += zone.timeZoneName;
    return;
  }
  const Int offset = zone.timeZoneMinutes;
  out.push_back(offset < 0 ? '-' : '+');
  // Widened before negating, since the smallest Int has no positive counterpart. Splitting the
  // magnitude prints -330 as -0530; flooring the signed offset would give hour -6.
  const CompactInteger magnitude = offset < 0 ? -CompactInteger(offset) : CompactInteger(offset);
  detail::appendPadded(divFloor(magnitude, 60), 2, out);
  detail::appendPadded(modFloor(magnitude, 60), 2, out);
}

void Show<ZonedTime>::showsPrec(int, const ZonedTime& t, std::string& out) {
  Show<LocalTime>::showsPrec(0, t.zonedTimeToLocalTime, out);
  out.push_back(' ');
  Show<TimeZone>::showsPrec(0, t.zonedTimeZone, out);
}

}  // namespace platform
