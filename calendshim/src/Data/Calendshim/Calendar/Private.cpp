/*
 * Pads numbers and other text on the left to a width counted in characters. showPaddedNum writes a
 * number through showPaddedSigned, which leaves the filling to showPadded and puts a minus sign
 * outside the padding.
 */
#include "Data/Calendshim/Calendar/Private.hpp"

#include <limits>
#include <stdexcept>

#include "platform/Text/Utf8.hpp"

namespace Data::Calendshim::Calendar::Private {

namespace {

// The number of characters of UTF-8 text, each malformed byte counting as one.
Int characterCount(std::string_view text) {
  Int count = 0;
  while (!text.empty()) {
    text.remove_prefix(platform::decodeUtf8(text).length);
    ++count;
  }
  return count;
}

template <class T>
std::string showPaddedSigned(const PadOption& pad, const T& x) {
  // A negative number is padded by its magnitude, so the sign adds to the width: -5 with width 4
  // and fill 0 gives -0005.
  if (std::holds_alternative<NoPad>(pad) || x >= 0) return showPadded(pad, platform::show(x));
  return "-" + showPadded(pad, platform::show(T(-x)));
}

}  // namespace

std::string showPadded(const PadOption& pad, std::string text) {
  const Pad* padding = std::get_if<Pad>(&pad);
  if (padding == nullptr) return text;
  const Int missing = padding->width - characterCount(text);
  if (missing <= 0) return text;
  std::string fill;
  platform::appendUtf8(padding->fill, fill);
  std::string out;
  // Dividing keeps the check itself from overflowing where fill.size() times missing would.
  if (static_cast<std::size_t>(missing) > (out.max_size() - text.size()) / fill.size())
    throw std::length_error("showPadded: width too large");
  out.reserve(fill.size() * static_cast<std::size_t>(missing) + text.size());
  for (Int i = 0; i < missing; ++i) out += fill;
  return out += text;
}

std::string ShowPadded<Integer>::showPaddedNum(const PadOption& pad, const Integer& x) {
  return showPaddedSigned(pad, x);
}

std::string ShowPadded<Int>::showPaddedNum(const PadOption& pad, Int x) {
  // The smallest Int has no positive counterpart, so it must not reach the negation.
  if (x == std::numeric_limits<Int>::min()) return platform::show(x);
  return showPaddedSigned(pad, x);
}

std::string show2Fixed(const platform::Pico& seconds) {
  std::string out;
  if (seconds.picoseconds < 10 * platform::picosecondsPerSecond) out.push_back('0');
  platform::appendSeconds(seconds.picoseconds, 1, true, out);
  return out;
}

}  // namespace Data::Calendshim::Calendar::Private
