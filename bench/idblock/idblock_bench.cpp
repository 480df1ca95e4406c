// UUID text and byte forms against libuuid in the same binary: parsing the 36-character form
// from a std::string and from a byte string (peer: uuid_parse), printing it (peer:
// uuid_unparse_lower into a caller's buffer), and the 16-byte form read and written as a lazy
// byte string and through raw memory (peer: uuid_copy, libuuid's 16-byte form being the value
// itself). Each run walks 256 different values, so no branch learns one input.
#include <benchmark/benchmark.h>
#include <uuid/uuid.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Data/Idblock.hpp"
#include "common/ratio.hpp"
#include "platform/Text/ByteString.hpp"
#include "platform/Text/LazyByteString.hpp"
#include "platform/Numbers/Random.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Interfaces/Storable.hpp"

namespace {

using Data::Idblock::UUID;

// Indexes into the samples are taken modulo this count, so after entry 255 the walk returns to
// entry 0. values(), texts() and rawValues() must each hold at least this many entries, because
// operator[] on a vector does not check its index.
constexpr std::size_t sampleCount = 256;

// The static local is filled by the lambda on the first call and then shared, so the reference
// stays valid for the whole run. Both sides of a comparison therefore read the same values.
const std::vector<UUID>& values() {
  static const std::vector<UUID> all = [] {
    std::vector<UUID> out;
    // The fixed seed 7 makes each run draw the same values, which keeps results comparable between
    // runs; take bounds how many are drawn.
    const platform::List<UUID> drawn = platform::Random<UUID>::randoms(platform::SplitMix64(7));
    for (const UUID& u : platform::take(sampleCount, drawn)) out.push_back(u);
    return out;
  }();
  return all;
}

// Entry i is the printed form of values()[i], so the parsers are fed text from this library's own
// printer.
const std::vector<std::string>& texts() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> out;
    for (const UUID& u : values()) out.push_back(Data::Idblock::toString(u));
    return out;
  }();
  return all;
}

// Builds a new vector at each call, so callers keep the result in a local before their timed loop.
std::vector<std::array<unsigned char, 16>> rawValues() {
  std::vector<std::array<unsigned char, 16>> out;
  for (const UUID& u : values()) {
    std::array<unsigned char, 16> raw{};
    const auto bytes = Data::Idblock::toList(u);
    // std::copy does not check the destination, so toList must give no more than 16 elements here.
    std::copy(bytes.begin(), bytes.end(), raw.begin());
    out.push_back(raw);
  }
  return out;
}

void ParseString(benchmark::State& state) {
  const std::vector<std::string>& input = texts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Data::Idblock::fromString(input[i++ % sampleCount]));
  }
}

void ParseBytes(benchmark::State& state) {
  // The byte strings are made before the loop, which leaves only the parse in the measured time.
  std::vector<platform::ByteString> input;
  for (const std::string& text : texts()) input.emplace_back(text);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Data::Idblock::fromASCIIBytes(input[i++ % sampleCount]));
  }
}

void LibuuidParse(benchmark::State& state) {
  const std::vector<std::string>& input = texts();
  uuid_t out;
  std::size_t i = 0;
  for (auto _ : state) {
    // uuid_parse returns a status and writes the value through out. DoNotOptimize keeps the
    // status, and the ClobberMemory call after it makes the compiler treat the stored bytes as
    // observed.
    benchmark::DoNotOptimize(uuid_parse(input[i++ % sampleCount].c_str(), out));
    benchmark::ClobberMemory();
  }
}

void PrintString(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Data::Idblock::toString(values()[i++ % sampleCount]));
}

// Printing into a buffer the caller keeps, as uuid_unparse_lower does.
void PrintAppend(benchmark::State& state) {
  // The string lives outside the loop so that its storage can be reused from one iteration to the
  // next.
  std::string out;
  std::size_t i = 0;
  for (auto _ : state) {
    // Emptied before each print, so that out does not carry over the text of the previous
    // iteration.
    out.clear();
    platform::Show<UUID>::showsPrec(0, values()[i++ % sampleCount], out);
    benchmark::DoNotOptimize(out.data());
  }
}

void PrintBytes(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Data::Idblock::toASCIIBytes(values()[i++ % sampleCount]));
}

void LibuuidUnparse(benchmark::State& state) {
  const auto raw = rawValues();
  // 36 characters plus the terminating zero that uuid_unparse_lower writes.
  char out[37];
  std::size_t i = 0;
  for (auto _ : state) {
    uuid_unparse_lower(raw[i++ % sampleCount].data(), out);
    benchmark::DoNotOptimize(out);
  }
}

void FromByteString16(benchmark::State& state) {
  std::vector<platform::LazyByteString> input;
  // Input i is written by toByteString from values()[i], outside the timed loop, so only reading
  // is measured.
  for (const UUID& u : values()) input.push_back(Data::Idblock::toByteString(u));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Data::Idblock::fromByteString(input[i++ % sampleCount]));
}

void ToByteString16(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Data::Idblock::toByteString(values()[i++ % sampleCount]));
}

void PeekPoke16(benchmark::State& state) {
  const auto raw = rawValues();
  unsigned char out[16];
  std::size_t i = 0;
  for (auto _ : state) {
    // Only a raw address is passed, without a length; each array in raw and the out buffer hold
    // exactly the 16 bytes of one value.
    const UUID u = platform::Storable<UUID>::peek(raw[i++ % sampleCount].data());
    platform::Storable<UUID>::poke(out, u);
    benchmark::DoNotOptimize(out);
  }
}

void LibuuidCopy16(benchmark::State& state) {
  const auto raw = rawValues();
  uuid_t out;
  std::size_t i = 0;
  for (auto _ : state) {
    uuid_copy(out, raw[i++ % sampleCount].data());
    benchmark::DoNotOptimize(out);
  }
}

// BENCHMARK registers a function under its own name before main runs, and the pairs in main refer
// to these names. Renaming a function means changing its pair too.
BENCHMARK(ParseString);
BENCHMARK(ParseBytes);
BENCHMARK(LibuuidParse);
BENCHMARK(PrintString);
BENCHMARK(PrintAppend);
BENCHMARK(PrintBytes);
BENCHMARK(LibuuidUnparse);
BENCHMARK(FromByteString16);
BENCHMARK(ToByteString16);
BENCHMARK(PeekPoke16);
BENCHMARK(LibuuidCopy16);

}  // namespace

int main(int argc, char** argv) {
  // Each pair names the measured benchmark first and its peer second; one libuuid benchmark serves
  // as peer for several of ours.
  return bench::runWithRatios(argc, argv,
                              {{"ParseString", "LibuuidParse"},
                               {"ParseBytes", "LibuuidParse"},
                               {"PrintString", "LibuuidUnparse"},
                               {"PrintAppend", "LibuuidUnparse"},
                               {"PrintBytes", "LibuuidUnparse"},
                               {"FromByteString16", "LibuuidCopy16"},
                               {"ToByteString16", "LibuuidCopy16"},
                               {"PeekPoke16", "LibuuidCopy16"}});
}
