// Case folding of text against utf8proc's `utf8proc_map(…, UTF8PROC_CASEFOLD)` in the same
// binary: folding ASCII and mixed-script text of 16 bytes and of 4 KiB, and comparing two
// strings without regard to case (both wrapped and compared, against both folded by utf8proc and
// compared). Arguments: the kind of text (0 ASCII, 1 mixed scripts) and its size in bytes.
#include <benchmark/benchmark.h>
#include <utf8proc.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "Data/Foldkey.hpp"
#include "common/ratio.hpp"

namespace {

// Samples repeated and cut at a character boundary to at most `size` bytes.
std::string sampleText(std::int64_t kind, std::int64_t size) {
  const std::string_view ascii = "The Quick Brown Fox Jumps Over The Lazy Dog, 1234567890! ";
  const std::string_view mixed =
      "Stra\xC3\x9F" "e M\xC3\x9CNCHEN \xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 "
      "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2 \xE6\x9D\xB1\xE4\xBA\xAC \xEF\xAC\x81le Caf\xC3\x89 ";
  const std::string_view sample = kind == 0 ? ascii : mixed;
  std::string text;
  while (text.size() < static_cast<std::size_t>(size)) text += sample;
  std::size_t cut = static_cast<std::size_t>(size);
  while ((static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text;
}

// The same text with the case of its ASCII letters swapped.
std::string swappedCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
  }
  return text;
}

struct Utf8procFolded {
  utf8proc_uint8_t* bytes = nullptr;
  utf8proc_ssize_t length = 0;

  explicit Utf8procFolded(std::string_view text)
      : length(utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                            static_cast<utf8proc_ssize_t>(text.size()), &bytes, UTF8PROC_CASEFOLD)) {}
  ~Utf8procFolded() { std::free(bytes); }
  Utf8procFolded(const Utf8procFolded&) = delete;
  Utf8procFolded& operator=(const Utf8procFolded&) = delete;

  friend bool operator==(const Utf8procFolded& a, const Utf8procFolded& b) {
    return a.length == b.length && std::memcmp(a.bytes, b.bytes, static_cast<std::size_t>(a.length)) == 0;
  }
};

void FoldText(benchmark::State& state) {
  const std::string text = sampleText(state.range(0), state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(Data::Foldkey::foldCase(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void Utf8procFoldText(benchmark::State& state) {
  const std::string text = sampleText(state.range(0), state.range(1));
  for (auto _ : state) {
    Utf8procFolded folded(text);
    benchmark::DoNotOptimize(folded.bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void CompareKeys(benchmark::State& state) {
  const std::string a = sampleText(state.range(0), state.range(1));
  const std::string b = swappedCase(a);
  for (auto _ : state) benchmark::DoNotOptimize(Data::Foldkey::mk(a) == Data::Foldkey::mk(b));
}

void Utf8procCompare(benchmark::State& state) {
  const std::string a = sampleText(state.range(0), state.range(1));
  const std::string b = swappedCase(a);
  for (auto _ : state) benchmark::DoNotOptimize(Utf8procFolded(a) == Utf8procFolded(b));
}

void textArguments(benchmark::internal::Benchmark* b) {
  for (std::int64_t kind : {0, 1}) {
    for (std::int64_t size : {16, 4096}) b->Args({kind, size});
  }
}

BENCHMARK(FoldText)->Apply(textArguments);
BENCHMARK(Utf8procFoldText)->Apply(textArguments);
BENCHMARK(CompareKeys)->Apply(textArguments);
BENCHMARK(Utf8procCompare)->Apply(textArguments);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv, {{"FoldText", "Utf8procFoldText"}, {"CompareKeys", "Utf8procCompare"}});
}
