/*
 * Supplies one fixed set of English day and month names, format strings and time zones, and prints
 * any such locale as a record. The set is built once and handed out by reference. The printer
 * passes the precedence to the record and gives the name pairs and the zones list printers of
 * their own.
 */
#include "platform/Time/Locale.hpp"

namespace platform {

const TimeLocale& defaultTimeLocale() {
  // Built on the first call, by a single thread even if several arrive together, and the same
  // object is returned each time. Zone offsets are minutes: -5 * 60 is -300, which EST and CDT
  // share, so only the flag and the name tell them apart.
  static const TimeLocale locale{
      {{"Sunday", "Sun"},
       {"Monday", "Mon"},
       {"Tuesday", "Tue"},
       {"Wednesday", "Wed"},
       {"Thursday", "Thu"},
       {"Friday", "Fri"},
       {"Saturday", "Sat"}},
      {{"January", "Jan"},
       {"February", "Feb"},
       {"March", "Mar"},
       {"April", "Apr"},
       {"May", "May"},
       {"June", "Jun"},
       {"July", "Jul"},
       {"August", "Aug"},
       {"September", "Sep"},
       {"October", "Oct"},
       {"November", "Nov"},
       {"December", "Dec"}},
      {"AM", "PM"},
      "%a %b %e %H:%M:%S %Z %Y",
      "%m/%d/%y",
      "%H:%M:%S",
      "%I:%M:%S %p",
      {{0, false, "UT"},
       {0, false, "GMT"},
       {-5 * 60, false, "EST"},
       {-4 * 60, true, "EDT"},
       {-6 * 60, false, "CST"},
       {-5 * 60, true, "CDT"},
       {-7 * 60, false, "MST"},
       {-6 * 60, true, "MDT"},
       {-8 * 60, false, "PST"},
       {-7 * 60, true, "PDT"}}};
  return locale;
}

void Show<TimeLocale>::showsPrec(int d, const TimeLocale& locale, std::string& out) {
  const auto showNamePairs = [](int, const std::vector<std::pair<std::string, std::string>>& names, std::string& o) {
    Show<std::pair<std::string, std::string>>::showList(names, o);
  };
  const auto showZones = [](int, const std::vector<TimeZone>& zones, std::string& o) {
    Show<TimeZone>::showList(zones, o);
  };
  showsRecord(d, "TimeLocale", out, showFieldWith("wDays", showNamePairs, locale.wDays),
              showFieldWith("months", showNamePairs, locale.months), showField("amPm", locale.amPm),
              showField("dateTimeFmt", locale.dateTimeFmt), showField("dateFmt", locale.dateFmt),
              showField("timeFmt", locale.timeFmt), showField("time12Fmt", locale.time12Fmt),
              showFieldWith("knownTimeZones", showZones, locale.knownTimeZones));
}

}  // namespace platform
