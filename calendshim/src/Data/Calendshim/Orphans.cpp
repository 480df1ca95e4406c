/*
 * Computes salted hashes of time values by chaining steps, each taking the last result as its
 * salt. The records share the helpers below, so a day or a time of day inside a larger value
 * hashes by the same rule as on its own. Integers held in compact form take word steps while they
 * fit an Int and go through big integers beyond. Changing the order or number of steps changes the
 * results.
 */
#include "Data/Calendshim/Orphans.hpp"

#include <numeric>

namespace platform {

namespace {

// An unbounded integer: as a word in the Int range, through its limbs beyond.
Int hashBig(Int salt, const CompactInteger& n) {
  if (const Maybe<Int> small = n.smallValue()) return hashWord(salt, static_cast<Word>(*small));
  return hashInteger(salt, n.toInteger());
}

// Picoseconds as seconds in lowest terms: numerator, then denominator.
Int hashSeconds(Int salt, const CompactInteger& picoseconds) {
  if (const Maybe<Int> small = picoseconds.smallValue()) {
    // Subtracting as unsigned words gives the magnitude even of the smallest Int, whose negation
    // would overflow.
    const Word magnitude = *small < 0 ? Word{0} - static_cast<Word>(*small) : static_cast<Word>(*small);
    // For 1.5 s, 1500000000000 and 1000000000000 share 500000000000, which leaves 3 over 2. Zero
    // shares the whole divisor and becomes 0 over 1.
    const Word common = std::gcd(magnitude, static_cast<Word>(picosecondsPerSecond));
    const Int numerator = *small / static_cast<Int>(common);  // common ≥ 1 divides it exactly
    return hashWord(hashWord(salt, static_cast<Word>(numerator)), static_cast<Word>(picosecondsPerSecond) / common);
  }
  // Beyond an Int, ratio reduces the fraction in place of the gcd step.
  const Rational seconds = ratio(picoseconds.toInteger(), Integer(picosecondsPerSecond));
  return hashInteger(hashInteger(salt, seconds.get_num()), seconds.get_den());
}

Int hashTimeOfDay(Int salt, const TimeOfDay& t) {
  salt = hashWord(salt, static_cast<Word>(t.todHour));
  salt = hashWord(salt, static_cast<Word>(t.todMin));
  return hashBig(salt, t.todSec.picoseconds);
}

Int hashZone(Int salt, const TimeZone& zone) {
  salt = hashWord(salt, static_cast<Word>(zone.timeZoneMinutes));
  salt = hashWord(salt, zone.timeZoneSummerOnly ? 1 : 0);
  return hashString(salt, zone.timeZoneName);
}

Int hashTextPair(Int salt, const std::pair<std::string, std::string>& texts) {
  return hashString(hashString(salt, texts.first), texts.second);
}

template <class T, class HashOne>
Int hashList(Int salt, const std::vector<T>& elements, HashOne hashOne) {
  // The first element takes the incoming salt and each later one the result before it.
  for (const T& element : elements) salt = hashOne(salt, element);
  // An empty list still takes this step, with length 0.
  return hashWord(salt, static_cast<Word>(elements.size()));
}

}  // namespace

Int Hashable<UniversalTime>::hashWithSalt(Int salt, const UniversalTime& t) {
  // The fraction is mixed as stored, without reduction here, so equal dates hash alike only if
  // both are in lowest terms.
  return hashInteger(hashInteger(salt, t.modJulianDate.get_num()), t.modJulianDate.get_den());
}

Int Hashable<DiffTime>::hashWithSalt(Int salt, const DiffTime& t) { return hashSeconds(salt, t.picoseconds); }

Int Hashable<NominalDiffTime>::hashWithSalt(Int salt, const NominalDiffTime& t) {
  return hashSeconds(salt, t.picoseconds);
}

Int Hashable<Day>::hashWithSalt(Int salt, const Day& day) { return hashBig(salt, day.modifiedJulianDay); }

Int Hashable<Month>::hashWithSalt(Int salt, const Month& month) { return hashBig(salt, month.monthCount); }

Int Hashable<Quarter>::hashWithSalt(Int salt, const Quarter& quarter) { return hashBig(salt, quarter.quarterCount); }

Int Hashable<UTCTime>::hashWithSalt(Int salt, const UTCTime& t) {
  return hashSeconds(hashBig(salt, t.utctDay.modifiedJulianDay), t.utctDayTime.picoseconds);
}

Int Hashable<TimeZone>::hashWithSalt(Int salt, const TimeZone& zone) { return hashZone(salt, zone); }

Int Hashable<TimeOfDay>::hashWithSalt(Int salt, const TimeOfDay& t) { return hashTimeOfDay(salt, t); }

Int Hashable<LocalTime>::hashWithSalt(Int salt, const LocalTime& t) {
  return hashTimeOfDay(hashBig(salt, t.localDay.modifiedJulianDay), t.localTimeOfDay);
}

Int Hashable<TimeLocale>::hashWithSalt(Int salt, const TimeLocale& locale) {
  // hashTextPair and hashZone take the salt first, so they serve directly as the list's element
  // step.
  salt = hashList(salt, locale.wDays, hashTextPair);
  salt = hashList(salt, locale.months, hashTextPair);
  salt = hashTextPair(salt, locale.amPm);
  salt = hashString(salt, locale.dateTimeFmt);
  salt = hashString(salt, locale.dateFmt);
  salt = hashString(salt, locale.timeFmt);
  salt = hashString(salt, locale.time12Fmt);
  return hashList(salt, locale.knownTimeZones, hashZone);
}

Int Hashable<DayOfWeek>::hashWithSalt(Int salt, DayOfWeek day) { return hashWord(salt, static_cast<Word>(day)); }

Int Hashable<QuarterOfYear>::hashWithSalt(Int salt, QuarterOfYear quarter) {
  return hashWord(salt, static_cast<Word>(quarter));
}

}  // namespace platform
