// Digit strings to big integers: each input form against GMP's own reader, mpz_set_str, on the
// same random digits. Every iteration yields a fresh integer on both sides. The code-point runs
// put U+00E9 before the digits, so that text and lists are decoded code point by code point.
#include <benchmark/benchmark.h>

#include <gmp.h>

#include <random>
#include <string>

#include "Data/Digitfold.hpp"
#include "common/ratio.hpp"

namespace {

// Seeding with the length gives each benchmark the same digits at a given size, so both sides of a
// ratio convert the same number. `length` must be at least 1, because the first digit is
// overwritten with 7, which rules out a leading zero and keeps the number at full length.
std::string randomDigits(std::size_t length) {
  std::mt19937_64 rng(length);
  std::string digits(length, '0');
  for (char& c : digits) c = static_cast<char>('0' + rng() % 10);
  digits[0] = '7';
  return digits;
}

// Shared by subjects and peer because a ratio line is printed only for argument lists both were
// run with. The unit affects the table alone; ratios are taken from accumulated seconds.
void registerSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(10)->Arg(100)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
}

void GmpSetStr(benchmark::State& state) {
  const std::string digits = randomDigits(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    // Init and clear stay inside the loop so that allocating and freeing the limbs is timed, as it
    // is for the `mpz_class` built and destroyed per iteration in Digitfold.
    mpz_t value;
    mpz_init(value);
    mpz_set_str(value, digits.c_str(), 10);
    benchmark::DoNotOptimize(value[0]._mp_d);
    mpz_clear(value);
  }
}
BENCHMARK(GmpSetStr)->Apply(registerSizes);

// The converter is a template argument, so each instantiation calls it directly and not through a
// runtime pointer.
template <mpz_class (*convert)(std::string_view)>
void Digitfold(benchmark::State& state, const std::string& prefix = "") {
  // The argument counts digits only; a prefix comes on top, and GmpSetStr never reads one.
  const std::string input = prefix + randomDigits(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    mpz_class value = convert(input);
    benchmark::DoNotOptimize(value.get_mpz_t()->_mp_d);
  }
}

void ByteStringToInteger(benchmark::State& state) { Digitfold<Data::Digitfold::byteStringToInteger>(state); }
void TextToInteger(benchmark::State& state) { Digitfold<Data::Digitfold::textToInteger>(state); }
void StringToInteger(benchmark::State& state) { Digitfold<Data::Digitfold::stringToInteger>(state); }
BENCHMARK(ByteStringToInteger)->Apply(registerSizes);
BENCHMARK(TextToInteger)->Apply(registerSizes);
BENCHMARK(StringToInteger)->Apply(registerSizes);

const std::string kNonAscii = "\xC3\xA9";  // U+00E9
void CodePointTextToInteger(benchmark::State& state) { Digitfold<Data::Digitfold::textToInteger>(state, kNonAscii); }
void CodePointStringToInteger(benchmark::State& state) { Digitfold<Data::Digitfold::stringToInteger>(state, kNonAscii); }
BENCHMARK(CodePointTextToInteger)->Apply(registerSizes);
BENCHMARK(CodePointStringToInteger)->Apply(registerSizes);

}  // namespace

// Names must match the registered functions exactly, since a pair with an unknown name is skipped
// silently.
int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv,
                              {{"ByteStringToInteger", "GmpSetStr"},
                               {"TextToInteger", "GmpSetStr"},
                               {"StringToInteger", "GmpSetStr"},
                               {"CodePointTextToInteger", "GmpSetStr"},
                               {"CodePointStringToInteger", "GmpSetStr"}});
}
