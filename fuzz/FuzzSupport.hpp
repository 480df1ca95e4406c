// Shared by the fuzz targets: drawing choices from the fuzzer's bytes, and failing loudly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// The fuzzer's input as a source of small choices (from the front) and a rest of bytes.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) noexcept
      : bytes_(reinterpret_cast<const char*>(data), size) {}

  // A number below n, from the next byte (0 once the bytes run out).
  std::size_t below(std::size_t n) noexcept {
    if (bytes_.empty() || n == 0) return 0;
    const auto byte = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte % n;
  }
  std::string_view rest() const noexcept { return bytes_; }

 private:
  std::string_view bytes_;
};

// Stops the run with a finding: what failed and on which text.
[[noreturn]] inline void finding(const char* what, std::string_view text) {
  std::fprintf(stderr, "fuzz finding: %s\n  on: %s\n", what, std::string(text).c_str());
  std::abort();
}

inline void check(bool holds, const char* what, std::string_view text) {
  if (!holds) finding(what, text);
}

}  // namespace fuzz
