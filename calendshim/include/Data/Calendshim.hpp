// The whole compatibility layer: the calendar, the clock, local times and format-string
// reading, under one name.
//
// The type `LocalTime` shares its name with the module `LocalTime`, whose namespace lives here,
// so it is reached as `Data::Calendshim::LocalTime::LocalTime`; likewise `Month` and `Quarter`
// (see Calendar.hpp).
#pragma once

#include "Data/Calendshim/Calendar.hpp"
#include "Data/Calendshim/Clock.hpp"
#include "Data/Calendshim/Format.hpp"
#include "Data/Calendshim/LocalTime.hpp"

namespace Data::Calendshim {

using Calendar::addDays;
using Calendar::Day;
using Calendar::DayOfMonth;
using Calendar::DayOfWeek;
using Calendar::DayOfYear;
using Calendar::fromGregorian;
using Calendar::GregorianDate;
using Calendar::gregorianMonthLength;
using Calendar::isLeapYear;
using Calendar::MonthOfYear;
using Calendar::QuarterOfYear;
using Calendar::toGregorian;
using Calendar::Year;
using Calendar::fromMonthDay;
using Calendar::fromYearMonth;
using Calendar::monthDayPair;
using Calendar::toMonthDay;
using Calendar::toYearMonth;
using Calendar::yearMonthPair;
using Calendar::fromYearQuarter;
using Calendar::toYearQuarter;
using Calendar::yearQuarterPair;

using Clock::Pico;
using Clock::DiffTime;
using Clock::NominalDiffTime;
using Clock::UTCTime;
using Clock::UniversalTime;
using Clock::secondsToPico;
using Clock::picosecondsToDiffTime;
using Clock::diffTimeToPicoseconds;
using Clock::secondsToDiffTime;
using Clock::secondsToNominalDiffTime;
using Clock::nominalDiffTimeToSeconds;

using LocalTime::localTimeToUTC;
using LocalTime::TimeOfDay;
using LocalTime::timeToTimeOfDay;
using LocalTime::TimeZone;
using LocalTime::utcTimeZone;
using LocalTime::ZonedTime;

using Format::defaultTimeLocale;
using Format::TimeLocale;
using Format::parseTime;
using Format::readTime;
using Format::readsTime;

}  // namespace Data::Calendshim
