/*
 * Prints and converts clock values, which are held as whole numbers of picoseconds.
 * `appendSeconds` does the decimal layout for `Pico` and both time differences, while the two time
 * stamps are turned into a `LocalTime` and printed as that.
 */
#include "platform/Time/Clock.hpp"

#include "platform/Time/LocalTime.hpp"

namespace platform {

Rational Real<Pico>::toRational(const Pico& a) { return ratio(a.picoseconds.toInteger(), Integer(picosecondsPerSecond)); }

void appendSeconds(const CompactInteger& picoseconds, int wholeWidth, bool chopZeros, std::string& out) {
  const CompactInteger magnitude = picoseconds.sign() < 0 ? -picoseconds : picoseconds;
  // The sign is written separately because the whole part may be zero: for -0.5 seconds the
  // quotient alone would lose it.
  if (picoseconds.sign() < 0) out.push_back('-');
  detail::appendPadded(quot(magnitude, picosecondsPerSecond), wholeWidth, out);
  Int fraction = *rem(magnitude, picosecondsPerSecond).smallValue();
  int digits = 12;
  if (chopZeros) {
    // Zero must leave here, since the loop below would divide it by 10 forever.
    if (fraction == 0) return;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
  }
  out.push_back('.');
  // The width keeps leading zeros: 1.05 seconds has fraction 50000000000, which ten divisions
  // reduce to 5 with 2 digits left, giving ".05".
  detail::appendPadded(fraction, digits, out);
}

void Show<Pico>::showsPrec(int d, const Pico& x, std::string& out) {
  showParen(d > 6 && x.picoseconds.sign() < 0, out, [&] { appendSeconds(x.picoseconds, 1, false, out); });
}

ReadPrec<Pico> Read<Pico>::readPrec() {
  return detail::readScaledLiteral(12).map([](const Integer& picoseconds) { return Pico{CompactInteger(picoseconds)}; });
}

void Show<DiffTime>::showsPrec(int, const DiffTime& t, std::string& out) {
  appendSeconds(t.picoseconds, 1, true, out);
  out.push_back('s');
}

void Show<NominalDiffTime>::showsPrec(int, const NominalDiffTime& t, std::string& out) {
  appendSeconds(t.picoseconds, 1, true, out);
  out.push_back('s');
}

void Show<UTCTime>::showsPrec(int, const UTCTime& t, std::string& out) {
  Show<LocalTime>::showsPrec(0, LocalTime{t.utctDay, timeToTimeOfDay(t.utctDayTime)}, out);
  out.append(" UTC");
}

void Show<UniversalTime>::showsPrec(int, const UniversalTime& t, std::string& out) {
  const Rational& days = t.modJulianDate;
  Integer day, picoseconds;
  // Flooring keeps the fraction in [0, 1) for dates before day 0: -0.25 becomes day -1 and 0.75 of
  // a day, 18:00.
  mpz_fdiv_q(day.get_mpz_t(), days.get_num_mpz_t(), days.get_den_mpz_t());
  const Rational fraction = days - Rational(day);
  const Rational scaled = fraction * Rational(Integer(secondsPerDay) * Integer(picosecondsPerSecond));
  // Anything finer than a picosecond is dropped by rounding down.
  mpz_fdiv_q(picoseconds.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
  const TimeOfDay time = timeToTimeOfDay(DiffTime{CompactInteger(picoseconds)});
  Show<LocalTime>::showsPrec(0, LocalTime{Day{CompactInteger(day)}, time}, out);
}

}  // namespace platform
