// Decimal numbers against Boost.Multiprecision's cpp_dec_float at 10, 40 and 1,000 digits
// (parse, print, add, multiply, compare; parsing also at 100 and 10,000), the whole reader
// against the core parse, and parsing and printing 17-digit numbers against std::from_chars /
// std::to_chars of double, the floor of what a text conversion can cost.
// Each peer uses a cpp_dec_float whose precision matches the digit count.
#include <benchmark/benchmark.h>

#include <boost/multiprecision/cpp_dec_float.hpp>

#include <charconv>
#include <random>
#include <string>
#include <type_traits>
#include <utility>

#include "Data/Exactdec.hpp"
#include "common/ratio.hpp"

namespace {

using Data::Exactdec::Scientific;

// `Digits` is a decimal precision fixed at compile time. Without an allocator argument,
// cpp_dec_float keeps its digits inside the object, so a DecFloat<10000> takes kilobytes of stack.
template <unsigned Digits>
using DecFloat = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<Digits>>;

// Random digits with the decimal point in the middle, e.g. "48213.90571".
std::string decimalText(std::size_t digits, unsigned seed) {
  // The seed depends on both the size and `seed`, so a subject and its peer get identical text,
  // while seeds 1 and 2 give two different operands of one size.
  std::mt19937_64 rng(digits * 7919 + seed);
  std::string text;
  for (std::size_t i = 0; i < digits; ++i) {
    if (i == digits / 2) text.push_back('.');
    // Digits run from 1 to 9, so there are no leading or trailing zeros to drop and each number
    // really has the requested number of significant digits. With 10 digits, the point is inserted
    // before index 5, giving 11 characters.
    text.push_back(static_cast<char>('1' + rng() % 9));
  }
  return text;
}

// Takes the first reading without checking that there is one, so the text must begin with a valid
// number, as decimalText's output does from two digits up. The number is moved out before the
// temporary list of readings is destroyed at the end of the statement.
Scientific parseScientific(const std::string& text) {
  return std::move(Data::Exactdec::scientificReadings(text).front().first);
}

// Runs `body.template operator()<DecFloat<N>>()` with N the smallest of 10, 40, 100, 1000,
// 10000 that holds the benchmark's digit count.
template <class Body>
void withDecFloat(benchmark::State& state, Body body) {
  // The digit count is known only at run time but the precision is a template argument, so `body`
  // is instantiated for all five types and one is picked here. For 40 digits the first test fails
  // and the second selects DecFloat<40>. The choice falls outside the timing, because `body`
  // contains the benchmark loop. Counts above 10,000 would still get DecFloat<10000>.
  const auto digits = state.range(0);
  if (digits <= 10) body.template operator()<DecFloat<10>>();
  else if (digits <= 40) body.template operator()<DecFloat<40>>();
  else if (digits <= 100) body.template operator()<DecFloat<100>>();
  else if (digits <= 1000) body.template operator()<DecFloat<1000>>();
  else body.template operator()<DecFloat<10000>>();
}

void ParseScientific(benchmark::State& state) {
  const std::string text = decimalText(static_cast<std::size_t>(state.range(0)), 1);
  for (auto _ : state) benchmark::DoNotOptimize(parseScientific(text));
}

// The whole reader: white space, parentheses, exactly one reading of the whole text.
void ReadScientific(benchmark::State& state) {
  const std::string text = decimalText(static_cast<std::size_t>(state.range(0)), 1);
  for (auto _ : state) benchmark::DoNotOptimize(platform::read<Scientific>(text));
}

void ParseDecFloat(benchmark::State& state) {
  const std::string text = decimalText(static_cast<std::size_t>(state.range(0)), 1);
  // The type appears in no parameter, so it cannot be deduced; that is why withDecFloat names it
  // explicitly in the call.
  withDecFloat(state, [&]<class D>() {
    for (auto _ : state) benchmark::DoNotOptimize(D(text));
  });
}

void PrintScientific(benchmark::State& state) {
  // Parsed once before the loop, so only printing is timed; PrintDecFloat does the same with its
  // own type.
  const Scientific x = parseScientific(decimalText(static_cast<std::size_t>(state.range(0)), 1));
  for (auto _ : state) benchmark::DoNotOptimize(platform::show(x));
}

void PrintDecFloat(benchmark::State& state) {
  const std::string text = decimalText(static_cast<std::size_t>(state.range(0)), 1);
  withDecFloat(state, [&]<class D>() {
    const D x(text);
    for (auto _ : state) benchmark::DoNotOptimize(x.str());
  });
}

template <class Operation>
void scientificBinary(benchmark::State& state, Operation operation) {
  // Both operands have the same digit count, hence the point in the same place, and decFloatBinary
  // builds its operands from the same two texts.
  const Scientific x = parseScientific(decimalText(static_cast<std::size_t>(state.range(0)), 1));
  const Scientific y = parseScientific(decimalText(static_cast<std::size_t>(state.range(0)), 2));
  for (auto _ : state) benchmark::DoNotOptimize(operation(x, y));
}

template <class Operation>
void decFloatBinary(benchmark::State& state, Operation operation) {
  // The precision fits the operands, not every result. The exact product of two 1,000-digit
  // numbers has 1,999 or 2,000 digits, more than DecFloat<1000> keeps, so cpp_dec_float drops the
  // low ones.
  withDecFloat(state, [&]<class D>() {
    const D x(decimalText(static_cast<std::size_t>(state.range(0)), 1));
    const D y(decimalText(static_cast<std::size_t>(state.range(0)), 2));
    for (auto _ : state) benchmark::DoNotOptimize(operation(x, y));
  });
}

// The result as a number (cpp_dec_float's operators return expression templates).
const auto add = [](const auto& x, const auto& y) { return std::remove_cvref_t<decltype(x)>(x + y); };
// `decltype(x)` is a const reference, so it is stripped to name the plain number type.
// Constructing that type forces the multiplication to happen inside the timed loop.
const auto multiply = [](const auto& x, const auto& y) { return std::remove_cvref_t<decltype(x)>(x * y); };
// A comparison already yields a plain bool, so nothing needs converting.
const auto less = [](const auto& x, const auto& y) { return x < y; };

void AddScientific(benchmark::State& state) { scientificBinary(state, add); }
void AddDecFloat(benchmark::State& state) { decFloatBinary(state, add); }
void MultiplyScientific(benchmark::State& state) { scientificBinary(state, multiply); }
void MultiplyDecFloat(benchmark::State& state) { decFloatBinary(state, multiply); }
void CompareScientific(benchmark::State& state) { scientificBinary(state, less); }
void CompareDecFloat(benchmark::State& state) { decFloatBinary(state, less); }

// Parsing also at 100 and 10,000 digits, around the sizes where long digit runs change method.
BENCHMARK(ParseScientific)->Arg(10)->Arg(40)->Arg(100)->Arg(1000)->Arg(10000);
// These sizes must match those of ParseScientific, or the ratio lines for the missing ones
// disappear.
BENCHMARK(ParseDecFloat)->Arg(10)->Arg(40)->Arg(100)->Arg(1000)->Arg(10000);
// Has the same five sizes because its peer is ParseScientific, not a DecFloat benchmark.
BENCHMARK(ReadScientific)->Arg(10)->Arg(40)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(PrintScientific)->Arg(10)->Arg(40)->Arg(1000);
BENCHMARK(PrintDecFloat)->Arg(10)->Arg(40)->Arg(1000);
BENCHMARK(AddScientific)->Arg(10)->Arg(40)->Arg(1000);
BENCHMARK(AddDecFloat)->Arg(10)->Arg(40)->Arg(1000);
BENCHMARK(MultiplyScientific)->Arg(10)->Arg(40)->Arg(1000);
BENCHMARK(MultiplyDecFloat)->Arg(10)->Arg(40)->Arg(1000);
BENCHMARK(CompareScientific)->Arg(10)->Arg(40)->Arg(1000);
BENCHMARK(CompareDecFloat)->Arg(10)->Arg(40)->Arg(1000);

// 17 significant digits: as many as a double carries.
const std::string seventeenDigits = "1234.5678901234567";

void ParseScientific17(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(parseScientific(seventeenDigits));
}

// from_chars takes a pointer range, ignores the locale and allocates nothing. Its result is a
// binary double, rounded from the decimal text.
void ParseDoubleFromChars(benchmark::State& state) {
  for (auto _ : state) {
    double x = 0;
    std::from_chars(seventeenDigits.data(), seventeenDigits.data() + seventeenDigits.size(), x);
    benchmark::DoNotOptimize(x);
  }
}

void PrintScientific17(benchmark::State& state) {
  const Scientific x = parseScientific(seventeenDigits);
  for (auto _ : state) benchmark::DoNotOptimize(platform::show(x));
}

void PrintDoubleToChars(benchmark::State& state) {
  const double x = 1234.5678901234567;
  for (auto _ : state) {
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // at most 24 characters, so 32 are enough. It adds no terminating NUL, hence the string is
    // built from the returned end pointer.
    const auto end = std::to_chars(text, text + sizeof text, x).ptr;
    benchmark::DoNotOptimize(std::string(text, end));
  }
}

BENCHMARK(ParseScientific17);
BENCHMARK(ParseDoubleFromChars);
BENCHMARK(PrintScientific17);
BENCHMARK(PrintDoubleToChars);

}  // namespace

// ReadScientific over ParseScientific compares two of our own paths and shows what the full reader
// adds to the core parse. The last two pairs take no arguments, so their lines carry no size.
int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv,
                              {{"ParseScientific", "ParseDecFloat"},
                               {"ReadScientific", "ParseScientific"},
                               {"PrintScientific", "PrintDecFloat"},
                               {"AddScientific", "AddDecFloat"},
                               {"MultiplyScientific", "MultiplyDecFloat"},
                               {"CompareScientific", "CompareDecFloat"},
                               {"ParseScientific17", "ParseDoubleFromChars"},
                               {"PrintScientific17", "PrintDoubleToChars"}});
}
