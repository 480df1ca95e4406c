// The text builder, and the floating-point format selector of the text library.
//
// `TextBuilder` assembles UTF-8 text piece by piece: text, a single character (encoded in
// UTF-8), another builder, or an integer (machine Int or Integer) in decimal. A character that
// is not a Unicode scalar value (a surrogate, or above U+10FFFF) is written as U+FFFD, as the
// host's text does.
// A builder is a value: running it (`toText`, `runInto`) leaves it unchanged, so it can be run
// any number of times with the same result.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Int.hpp"
#include "platform/Integer.hpp"

namespace platform {

// How a number is laid out as text: always with an exponent, always without one, or chosen
// by the number's size. The constructor order is the host's.
enum class FPFormat { Exponent, Fixed, Generic };

class TextBuilder {
 public:
  TextBuilder() = default;

  // Precondition: `text` is valid UTF-8.
  TextBuilder& appendText(std::string_view text) {
    text_.append(text);
    return *this;
  }
  TextBuilder& appendChar(char32_t c);
  TextBuilder& append(const TextBuilder& other) { return appendText(other.text_); }
  // '-' for a negative value, then the digits without leading zeros; never a '+'.
  TextBuilder& appendDecimal(Int n);
  TextBuilder& appendDecimal(const Integer& n);

  // Empties the builder and keeps its storage, so that one builder can serve many texts without
  // allocating again.
  void clear() noexcept { text_.clear(); }

  // Runs the builder: the text appended so far.
  std::string toText() const { return text_; }
  // Runs the builder into `out`, after what `out` holds.
  void runInto(std::string& out) const { out.append(text_); }
  // The length in bytes of the UTF-8 text.
  std::size_t size() const noexcept { return text_.size(); }

  // The builders' monoid: `a <> b` appends b's text after a's.
  friend TextBuilder operator+(TextBuilder a, const TextBuilder& b) {
    a.append(b);
    return a;
  }

 private:
  std::string text_;
};

}  // namespace platform
