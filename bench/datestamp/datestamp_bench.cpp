// Parsing and printing ISO 8601 timestamps against the C library on the same texts: a UTC
// timestamp with a six-digit fraction and a zoned one with a "+05:30" offset.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "Data/Datestamp/FromText.hpp"
#include "Data/Datestamp/ToText.hpp"
#include "common/ratio.hpp"

namespace {

constexpr const char* utcText = "2023-06-15T10:20:30.123456Z";
constexpr const char* zonedText = "2023-06-15T10:20:30.123456+05:30";

// The C library's reading: whole seconds by strptime, the fraction by strtol, the offset by %z.
struct CInstant {
  std::time_t seconds;
  long micros;
  long offsetSeconds;
};

CInstant cParse(const char* text) {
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

void ParseUTCTime(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Data::Datestamp::FromText::parseUTCTime(utcText));
}
void CParseUTCTime(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(cParse(utcText));
}
void ParseZonedTime(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Data::Datestamp::FromText::parseZonedTime(zonedText));
}
void CParseZonedTime(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(cParse(zonedText));
}

void PrintUTCTime(benchmark::State& state) {
  const auto value = Data::Datestamp::FromText::parseUTCTime(utcText).fromRight();
  for (auto _ : state) {
    platform::TextBuilder out;
    Data::Datestamp::ToText::buildUTCTime(out, value);
    benchmark::DoNotOptimize(out.size());
  }
}
void CPrintUTCTime(benchmark::State& state) {
  const CInstant instant = cParse(utcText);
  char out[64];
  for (auto _ : state) benchmark::DoNotOptimize(cPrint(instant, out));
}
void PrintZonedTime(benchmark::State& state) {
  const auto value = Data::Datestamp::FromText::parseZonedTime(zonedText).fromRight();
  for (auto _ : state) {
    platform::TextBuilder out;
    Data::Datestamp::ToText::buildZonedTime(out, value);
    benchmark::DoNotOptimize(out.size());
  }
}
void CPrintZonedTime(benchmark::State& state) {
  const CInstant instant = cParse(zonedText);
  char out[64];
  for (auto _ : state) benchmark::DoNotOptimize(cPrint(instant, out));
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

int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv,
                              {{"ParseUTCTime", "CParseUTCTime"},
                               {"ParseZonedTime", "CParseZonedTime"},
                               {"PrintUTCTime", "CPrintUTCTime"},
                               {"PrintZonedTime", "CPrintZonedTime"}});
}
