// Names and formats of a locale, for format strings.
//
// `TimeLocale` holds, in this order: the weekdays' full and abbreviated names from Sunday, the
// months' from January, the AM and PM designators, the date-and-time, date, time and 12-hour
// time formats, and the zones known by name. `defaultTimeLocale()` is the English locale, built
// on first use. Printed as a record: `TimeLocale {wDays = [("Sunday","Sun"),…], …}`.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Text/Show.hpp"
#include "platform/Time/LocalTime.hpp"

namespace platform {

struct TimeLocale {
  std::vector<std::pair<std::string, std::string>> wDays;   // (full, abbreviated), Sunday first
  std::vector<std::pair<std::string, std::string>> months;  // (full, abbreviated), January first
  std::pair<std::string, std::string> amPm;
  std::string dateTimeFmt;
  std::string dateFmt;
  std::string timeFmt;
  std::string time12Fmt;
  std::vector<TimeZone> knownTimeZones;

  friend bool operator==(const TimeLocale&, const TimeLocale&) = default;
  friend auto operator<=>(const TimeLocale&, const TimeLocale&) = default;
};

const TimeLocale& defaultTimeLocale();

template <>
struct Show<TimeLocale> : ShowDefaults<Show<TimeLocale>, TimeLocale> {
  static void showsPrec(int d, const TimeLocale& locale, std::string& out);
};

}  // namespace platform
