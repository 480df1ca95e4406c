/*
 * Turns C++ values into syntax tree expressions wrapped in a Quote action. Each lift builds its
 * expression at once and passes it to pure, so bad input raises at the call to lift, not when the
 * action runs.
 */
#include "platform/TH/Lift.hpp"

#include <cctype>
#include <charconv>

#include "platform/Text/Utf8.hpp"
#include "platform/Error.hpp"

namespace platform::th {

namespace {

// Eight digits hold any 32-bit value. to_chars writes no terminator, so its end pointer sets the
// length, and it writes lower-case letters without padding: 0xD800 comes out as D800.
std::string hexadecimal(char32_t c) {
  char digits[8];
  auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(c), 16).ptr;
  std::string text(digits, end);
  for (char& d : text) d = static_cast<char>(std::toupper(static_cast<unsigned char>(d)));
  return text;
}

Exp characterLiteral(char32_t c) {
  if (!platform::isScalarValue(c)) raise("lift: not a Unicode character: U+" + hexadecimal(c));
  return LitE{CharL{c}};
}

}  // namespace

// Gives one StringL literal without checking the encoding, whereas Lift<std::string> decodes the
// text into a list of characters.
Action<Quote, Exp> liftString(std::string s) { return Action<Quote, Exp>::pure(LitE{StringL{std::move(s)}}); }

Action<Quote, Exp> detail::liftInteger(Integer n) { return Action<Quote, Exp>::pure(LitE{IntegerL{std::move(n)}}); }

Action<Quote, Exp> Lift<Integer>::lift(const Integer& n) { return detail::liftInteger(n); }

Action<Quote, Exp> Lift<char32_t>::lift(char32_t c) { return Action<Quote, Exp>::pure(characterLiteral(c)); }

Action<Quote, Exp> Lift<bool>::lift(bool b) { return Action<Quote, Exp>::pure(ConE{b ? trueName() : falseName()}); }

Action<Quote, Exp> Lift<Unit>::lift(Unit) { return Action<Quote, Exp>::pure(ConE{tupleDataName(0)}); }

Action<Quote, Exp> Lift<std::string>::lift(const std::string& s) {
  std::vector<Exp> characters;
  for (std::size_t i = 0; i < s.size();) {
    platform::DecodedChar c = platform::decodeUtf8(std::string_view(s).substr(i));
    // A replacement character really present in the text takes three bytes in UTF-8, so a length
    // of 1 marks a decoding failure.
    bool malformed = c.value == platform::replacementChar && c.length == 1;
    if (malformed) raise("lift: the string is not valid UTF-8 (byte " + std::to_string(i) + ")");
    characters.push_back(LitE{CharL{c.value}});
    i += c.length;
  }
  return Action<Quote, Exp>::pure(ListE{std::move(characters)});
}

}  // namespace platform::th
