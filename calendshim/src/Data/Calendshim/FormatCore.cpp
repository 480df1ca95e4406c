/*
 * Turns numbers and literal texts into strings and lists the ways an input can be read back.
 * Printing takes a finished number text and reshapes its sign, whole digits and fraction. Reading
 * goes the other way: forEachNumberText takes the sign's readings, then the digit runs, and hands
 * each candidate with its unread rest to a visitor. Failures in either direction get their error
 * or message here.
 */
#include "Data/Calendshim/FormatCore.hpp"

#include <algorithm>

#include "platform/Error.hpp"

namespace Data::Calendshim::FormatCore {

Format<Unit> literalFormat(std::string text) {
  return Format<Unit>{[text](const Unit&) -> Maybe<std::string> { return text; },
                      platform::readp::string(text).map([](std::string_view) { return Unit{}; })};
}

// Zeros before a point go too, so 100 becomes 1; showNumberText therefore passes in the fraction
// alone.
std::string trimTrailing(std::string text) {
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (text == ".") text.clear();
  return text;
}

namespace detail {

// The call site is a constant and does not follow the place of this call.
void raiseBadValue() {
  platform::raise("formatShow: bad value", {platform::CallSite{"error", "calendshim", "Data.Calendshim.FormatCore",
                                                               "src/Data/Calendshim/FormatCore", 89, 16, 89, 21}});
}

std::string parseMessage(bool none, std::string_view input) {
  std::string message = none ? "no parse of " : "multiple parses of ";
  message.push_back('"');
  platform::showLitString(input, message);
  message.push_back('"');
  return message;
}

Maybe<std::string> showNumberText(std::string text, SignOption sign, Maybe<Int> width) {
  std::string out;
  std::string_view number = text;
  if (number.starts_with('-')) {
    if (sign == SignOption::NoSign) return platform::Nothing;
    out.push_back('-');
    number.remove_prefix(1);
  } else if (sign == SignOption::PosNegSign) {
    out.push_back('+');
  }
  // Without a point find gives npos, and the clamp makes the fraction empty instead of letting
  // substr throw.
  const std::size_t point = std::min(number.find('.'), number.size());
  const std::string_view whole = number.substr(0, point);
  // The width counts whole digits, not sign or fraction: 1.5 with width 2 becomes 01.5. Comparing
  // first keeps the subtraction from wrapping.
  if (width && *width > static_cast<Int>(whole.size())) out.append(static_cast<std::size_t>(*width) - whole.size(), '0');
  out.append(whole);
  out.append(trimTrailing(std::string(number.substr(point))));
  return out;
}

namespace {

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

std::size_t digitRun(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && isDigit(s[n])) ++n;
  return n;
}

// The sign's readings: whether it negates, and the rest.
std::vector<std::pair<bool, std::string_view>> readSign(SignOption sign, std::string_view s) {
  const bool minus = s.starts_with('-');
  switch (sign) {
    case SignOption::NoSign:
      return {{false, s}};
    case SignOption::NegSign:
      // The second reading leaves the minus unread; it has no digits, so it gets through only for
      // a width of zero or less.
      if (minus) return {{true, s.substr(1)}, {false, s}};
      return {{false, s}};
    case SignOption::PosNegSign:
      if (minus) return {{true, s.substr(1)}};
      if (s.starts_with('+')) return {{false, s.substr(1)}};
      return {};
  }
  return {};
}

}  // namespace

// The sign is left out, and a fraction read after a comma is joined with a point.
std::string NumberText::literal() const {
  std::string text(whole);
  if (!fraction.empty()) {
    text.push_back('.');
    text.append(fraction);
  }
  return text;
}

void forEachNumberText(SignOption sign, Maybe<Int> width, bool decimal, std::string_view input,
                       const std::function<void(const NumberText&, std::string_view)>& visit) {
  for (const auto& [negative, afterSign] : readSign(sign, input)) {
    // The whole part: exactly `width` digits, or every run of one or more.
    const std::size_t run = digitRun(afterSign);
    std::size_t shortest = 1;
    std::size_t longest = run;
    if (width) {
      // A width of zero or less selects one empty whole part.
      shortest = longest = *width <= 0 ? 0 : static_cast<std::size_t>(*width);
      if (run < shortest) continue;
    }
    for (std::size_t wholeLength = shortest; wholeLength <= longest; ++wholeLength) {
      const std::string_view whole = afterSign.substr(0, wholeLength);
      const std::string_view afterWhole = afterSign.substr(wholeLength);
      visit(NumberText{negative, whole, {}}, afterWhole);
      // For 1.25 the visits are 1, 1.2 and 1.25; a separator without digits adds none.
      if (!decimal || !(afterWhole.starts_with('.') || afterWhole.starts_with(','))) continue;
      const std::string_view digits = afterWhole.substr(1);
      const std::size_t fractionRun = digitRun(digits);
      for (std::size_t n = 1; n <= fractionRun; ++n) visit(NumberText{negative, whole, digits.substr(0, n)}, digits.substr(n));
    }
  }
}

}  // namespace detail

}  // namespace Data::Calendshim::FormatCore
