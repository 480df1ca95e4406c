// Calendar and clock values as ISO 8601 text, appended to a text builder.
//
// Years have at least four digits, a "-" before a negative year and never a "+"; quarters are
// written "2024-q3"; a time of day always has its seconds, and a fraction only when it is not
// zero, with 3, 6, 9 or 12 digits; a zone is "Z" for offset 0, else "+hh:mm" or "-hh:mm";
// timestamps join the date and the time of day with "T".
//
// The printers check no ranges: an out-of-range field prints what the digit arithmetic gives
// (hour 24 prints "24", hour 100 prints ":0"). A digit whose character code falls outside 0 to
// U+10FFFF raises `ErrorCall` "Prelude.chr: bad argument: <n>" at the call, since the builder
// is filled at once. Printers allocate nothing but their output.
#pragma once

#include "platform/Int.hpp"
#include "platform/Text/TextBuilder.hpp"
#include "platform/Time/Calendar.hpp"
#include "platform/Time/Clock.hpp"
#include "platform/Time/LocalTime.hpp"

namespace Data::Datestamp::ToText {

using platform::TextBuilder;

// The character 48 + d: the digit d for d from 0 to 9.
TextBuilder& digit(TextBuilder& out, platform::Int d);
// The digits of n quot 10 and n rem 10: n with two digits for n from 0 to 99.
TextBuilder& digits2(TextBuilder& out, platform::Int n);

TextBuilder& buildYear(TextBuilder& out, const platform::Year& year);
TextBuilder& buildMonth(TextBuilder& out, const platform::Month& month);
TextBuilder& buildDay(TextBuilder& out, const platform::Day& day);
TextBuilder& buildQuarter(TextBuilder& out, const platform::Quarter& quarter);
TextBuilder& buildQuarterOfYear(TextBuilder& out, platform::QuarterOfYear quarter);

TextBuilder& buildTimeOfDay(TextBuilder& out, const platform::TimeOfDay& time);
TextBuilder& buildTimeZone(TextBuilder& out, const platform::TimeZone& zone);

TextBuilder& dayTime(TextBuilder& out, const platform::Day& day, const platform::TimeOfDay& time);
TextBuilder& buildLocalTime(TextBuilder& out, const platform::LocalTime& local);
TextBuilder& buildUTCTime(TextBuilder& out, const platform::UTCTime& utc);
TextBuilder& buildZonedTime(TextBuilder& out, const platform::ZonedTime& zoned);

}  // namespace Data::Datestamp::ToText
