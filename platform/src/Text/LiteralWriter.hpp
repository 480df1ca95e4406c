// Writes a string literal one character at a time, for texts that arrive in pieces (bytes read
// as Latin-1, chunks of lazy text). A character's escape depends on the character after it
// ("\1234\&5"), so the writer holds one character back until the next arrives or the end.
#pragma once

#include <string>

#include "platform/Text/Show.hpp"

namespace platform::detail {

class LiteralWriter {
 public:
  explicit LiteralWriter(std::string& out) : out_(out) { out_.push_back('"'); }

  void put(char32_t c) {
    if (held_ != nothingHeld) showLitChar(held_, c, U'"', out_);
    held_ = c;
  }

  // Writes the held character and the closing quote.
  void finish() {
    if (held_ != nothingHeld) showLitChar(held_, U'"', U'"', out_);
    out_.push_back('"');
  }

 private:
  static constexpr char32_t nothingHeld = 0xFFFFFFFF;  // above every character

  std::string& out_;
  char32_t held_ = nothingHeld;
};

}  // namespace platform::detail
