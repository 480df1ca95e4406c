// Parsing and printing ISO 8601 timestamps on the same texts, a UTC timestamp with a six-digit
// fraction and a zoned one with a "+05:30" offset, against two peers: the C library
// (strptime/strftime, locale-driven), and a strict fixed-layout parser and printer of the same
// format with the same validation written out by hand (four-digit years only). Our printers
// write into one builder that the caller empties and reuses, as the peers write into one buffer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "Data/Datestamp/FromText.hpp"
#include "Data/Datestamp/ToText.hpp"
#include "common/ratio.hpp"

namespace {

constexpr std::string_view utcText = "2023-06-15T10:20:30.123456Z";
constexpr std::string_view zonedText = "2023-06-15T10:20:30.123456+05:30";

// The text as the compiler cannot see it, so that no parse is worked out at compile time.
std::string_view opaque(std::string_view text) {
  benchmark::DoNotOptimize(text);
  return text;
}

// The C library's reading: whole seconds by strptime, the fraction by strtol, the offset by %z.
struct CInstant {
  std::time_t seconds;
  long micros;
  long offsetSeconds;
};

CInstant cParse(std::string_view view) {
  const char* text = view.data();  // the literals above end in a NUL
  std::tm tm{};
  const char* rest = strptime(text, "%Y-%m-%dT%H:%M:%S", &tm);
  CInstant instant{0, 0, 0};
  if (rest != nullptr && *rest == '.') {
    char* end = nullptr;
    instant.micros = std::strtol(rest + 1, &end, 10);
    rest = end;
  }
  if (rest != nullptr && *rest != 'Z') {
    std::tm zone{};
    if (strptime(rest, "%z", &zone) != nullptr) instant.offsetSeconds = zone.tm_gmtoff;
  }
  instant.seconds = timegm(&tm) - instant.offsetSeconds;
  return instant;
}

// The C library's printing: gmtime_r and strftime, the fraction by snprintf.
std::size_t cPrint(const CInstant& instant, char (&out)[64]) {
  std::tm tm{};
  const std::time_t local = instant.seconds + instant.offsetSeconds;
  gmtime_r(&local, &tm);
  std::size_t length = std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%S", &tm);
  length += static_cast<std::size_t>(std::snprintf(out + length, sizeof out - length, ".%06ld", instant.micros));
  if (instant.offsetSeconds == 0) {
    out[length++] = 'Z';
  } else {
    tm.tm_gmtoff = instant.offsetSeconds;
    length += std::strftime(out + length, sizeof out - length, "%z", &tm);
  }
  return length;
}


// The strict peer: "yyyy-mm-ddThh:mm:ss[.f…]" then "Z" or "±hh:mm", nothing after; the same
// checks as ours (real date, hour below 24, minute below 60, seconds below 61, at most twelve
// decimals, zone below 24 hours).
struct StrictTime {
  std::int64_t days;         // since 1970-01-01
  std::int64_t picoseconds;  // since midnight
  int offsetMinutes;
};

constexpr std::int64_t picosPerSecond = 1'000'000'000'000;

bool digitsAt(std::string_view t, std::size_t at, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    value = value * 10 + (t[i] - '0');
  }
  return true;
}

int monthLength(int y, int m) {
  static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
  return m == 2 && leap ? 29 : lengths[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (the civil-date formula, March-based years).
std::int64_t daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return static_cast<std::int64_t>(era) * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

bool strictParse(std::string_view t, StrictTime& out) {
  int y, mo, d, h, mi, s;
  if (t.size() < 20 || !digitsAt(t, 0, 4, y) || t[4] != '-' || !digitsAt(t, 5, 2, mo) || t[7] != '-' ||
      !digitsAt(t, 8, 2, d) || (t[10] != 'T' && t[10] != ' ') || !digitsAt(t, 11, 2, h) || t[13] != ':' ||
      !digitsAt(t, 14, 2, mi) || t[16] != ':' || !digitsAt(t, 17, 2, s))
    return false;
  if (mo < 1 || mo > 12 || d < 1 || d > monthLength(y, mo) || h >= 24 || mi >= 60 || s >= 61) return false;
  std::size_t i = 19;
  static constexpr std::int64_t scales[] = {1'000'000'000'000, 100'000'000'000, 10'000'000'000, 1'000'000'000,
                                           100'000'000, 10'000'000, 1'000'000, 100'000, 10'000, 1'000, 100, 10, 1};
  std::int64_t fraction = 0, scale = picosPerSecond;
  if (t[i] == '.') {
    const std::size_t start = ++i;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) fraction = fraction * 10 + (t[i] - '0');
    if (i == start || i - start > 12) return false;
    scale = scales[i - start];
  }
  int offset = 0;
  if (i < t.size() && t[i] == 'Z') {
    ++i;
  } else if (i + 6 <= t.size() && (t[i] == '+' || t[i] == '-')) {
    int oh, om;
    if (!digitsAt(t, i + 1, 2, oh) || t[i + 3] != ':' || !digitsAt(t, i + 4, 2, om) || oh >= 24 || om >= 60) return false;
    offset = (t[i] == '-' ? -1 : 1) * (oh * 60 + om);
    i += 6;
  } else {
    return false;
  }
  if (i != t.size()) return false;
  out = {daysFromCivil(y, mo, d), ((h * 60 + mi) * 60 + s) * picosPerSecond + fraction * scale, offset};
  return true;
}

// The UTC instant of a zoned time: hours and minutes moved by the offset, the seconds kept.
StrictTime strictToUTC(StrictTime local) {
  const std::int64_t minutes = local.picoseconds / (60 * picosPerSecond) - local.offsetMinutes;
  const std::int64_t dayShift = minutes >= 0 ? minutes / 1440 : -((1439 - minutes) / 1440);
  return {local.days + dayShift, (minutes - dayShift * 1440) * 60 * picosPerSecond + local.picoseconds % (60 * picosPerSecond), 0};
}

char* put2(char* p, std::int64_t n) {
  p[0] = static_cast<char>('0' + n / 10);
  p[1] = static_cast<char>('0' + n % 10);
  return p + 2;
}

// The date of a day count since 1970-01-01 (the inverse civil-date formula).
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(yoe + era * 400) + (m <= 2);
}

// "yyyy-mm-ddThh:mm:ss", the fraction in groups of three without trailing zero groups, and "Z"
// or the offset. The length written.
std::size_t strictPrint(const StrictTime& time, char (&out)[64]) {
  int y, m, d;
  civilFromDays(time.days, y, m, d);
  char* p = put2(put2(out, y / 100), y % 100);
  *p++ = '-';
  p = put2(p, m);
  *p++ = '-';
  p = put2(p, d);
  *p++ = 'T';
  const std::int64_t seconds = time.picoseconds / picosPerSecond;
  p = put2(p, seconds / 3600);
  *p++ = ':';
  p = put2(p, seconds / 60 % 60);
  *p++ = ':';
  p = put2(p, seconds % 60);
  std::int64_t fraction = time.picoseconds % picosPerSecond;
  if (fraction != 0) {
    *p++ = '.';
    for (std::int64_t group = 1'000'000'000; fraction != 0; group /= 1000) {
      const std::int64_t digits = fraction / group;
      fraction %= group;
      *p++ = static_cast<char>('0' + digits / 100);
      p = put2(p, digits % 100);
    }
  }
  if (time.offsetMinutes == 0) {
    *p++ = 'Z';
  } else {
    const int magnitude = time.offsetMinutes < 0 ? -time.offsetMinutes : time.offsetMinutes;
    *p++ = time.offsetMinutes < 0 ? '-' : '+';
    p = put2(p, magnitude / 60);
    *p++ = ':';
    p = put2(p, magnitude % 60);
  }
  return static_cast<std::size_t>(p - out);
}

void ParseUTCTime(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Data::Datestamp::FromText::parseUTCTime(opaque(utcText)));
}
void CParseUTCTime(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(cParse(opaque(utcText)));
}
void StrictParseUTCTime(benchmark::State& state) {
  for (auto _ : state) {
    StrictTime time{};
    benchmark::DoNotOptimize(strictParse(opaque(utcText), time));
    benchmark::DoNotOptimize(strictToUTC(time));
  }
}
void ParseZonedTime(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Data::Datestamp::FromText::parseZonedTime(opaque(zonedText)));
}
void CParseZonedTime(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(cParse(opaque(zonedText)));
}

void StrictParseZonedTime(benchmark::State& state) {
  for (auto _ : state) {
    StrictTime time{};
    benchmark::DoNotOptimize(strictParse(opaque(zonedText), time));
    benchmark::DoNotOptimize(time);
  }
}

void PrintUTCTime(benchmark::State& state) {
  const auto value = Data::Datestamp::FromText::parseUTCTime(opaque(utcText)).fromRight();
  platform::TextBuilder out;
  for (auto _ : state) {
    out.clear();
    Data::Datestamp::ToText::buildUTCTime(out, value);
    benchmark::DoNotOptimize(out.size());
  }
}
void CPrintUTCTime(benchmark::State& state) {
  const CInstant instant = cParse(opaque(utcText));
  char out[64];
  for (auto _ : state) benchmark::DoNotOptimize(cPrint(instant, out));
}
void StrictPrintUTCTime(benchmark::State& state) {
  StrictTime time{};
  strictParse(opaque(utcText), time);
  const StrictTime utc = strictToUTC(time);
  char out[64];
  for (auto _ : state) benchmark::DoNotOptimize(strictPrint(utc, out));
}
void PrintZonedTime(benchmark::State& state) {
  const auto value = Data::Datestamp::FromText::parseZonedTime(opaque(zonedText)).fromRight();
  platform::TextBuilder out;
  for (auto _ : state) {
    out.clear();
    Data::Datestamp::ToText::buildZonedTime(out, value);
    benchmark::DoNotOptimize(out.size());
  }
}
void CPrintZonedTime(benchmark::State& state) {
  const CInstant instant = cParse(opaque(zonedText));
  char out[64];
  for (auto _ : state) benchmark::DoNotOptimize(cPrint(instant, out));
}
void StrictPrintZonedTime(benchmark::State& state) {
  StrictTime time{};
  strictParse(opaque(zonedText), time);
  char out[64];
  for (auto _ : state) benchmark::DoNotOptimize(strictPrint(time, out));
}

}  // namespace

BENCHMARK(ParseUTCTime);
BENCHMARK(CParseUTCTime);
BENCHMARK(ParseZonedTime);
BENCHMARK(CParseZonedTime);
BENCHMARK(PrintUTCTime);
BENCHMARK(CPrintUTCTime);
BENCHMARK(PrintZonedTime);
BENCHMARK(CPrintZonedTime);
BENCHMARK(StrictParseUTCTime);
BENCHMARK(StrictParseZonedTime);
BENCHMARK(StrictPrintUTCTime);
BENCHMARK(StrictPrintZonedTime);

int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv,
                              {{"ParseUTCTime", "CParseUTCTime"},
                               {"ParseZonedTime", "CParseZonedTime"},
                               {"PrintUTCTime", "CPrintUTCTime"},
                               {"PrintZonedTime", "CPrintZonedTime"},
                               {"ParseUTCTime", "StrictParseUTCTime"},
                               {"ParseZonedTime", "StrictParseZonedTime"},
                               {"PrintUTCTime", "StrictPrintUTCTime"},
                               {"PrintZonedTime", "StrictPrintZonedTime"}});
}
