/*
 * Writes and parses constructor names in prefix and infix position. isOperatorName decides for
 * both directions, so what the show functions print is what the expect functions look for: ":|"
 * appears as (:|) in prefix position, and "Pair" as `Pair` between operands.
 */
#include "platform/Reflection/Derive.hpp"

namespace platform::detail {

bool isOperatorName(std::string_view name) noexcept {
  if (name.empty()) return false;
  // Where char is signed, a non-ASCII byte would be negative and fail the 0x80 test, which counts
  // such a byte as the start of an identifier.
  const auto first = static_cast<unsigned char>(name.front());
  return !(first == '_' || first >= 0x80 || (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'));
}

void showPrefixName(std::string_view name, std::string& out) {
  if (isOperatorName(name)) {
    out.push_back('(');
    out.append(name);
    out.push_back(')');
  } else {
    out.append(name);
  }
}

void showInfixName(std::string_view name, std::string& out) {
  if (isOperatorName(name)) {
    out.append(name);
  } else {
    out.push_back('`');
    out.append(name);
    out.push_back('`');
  }
}

ReadPrec<Unit> expectPrefixName(std::string_view name) {
  if (!isOperatorName(name)) return expectP(Lexeme::ident(std::string(name)));
  return expectP(Lexeme::punc("(")).then(expectP(Lexeme::symbol(std::string(name)))).then(expectP(Lexeme::punc(")")));
}

ReadPrec<Unit> expectInfixName(std::string_view name) {
  if (isOperatorName(name)) return expectP(Lexeme::symbol(std::string(name)));
  return expectP(Lexeme::punc("`")).then(expectP(Lexeme::ident(std::string(name)))).then(expectP(Lexeme::punc("`")));
}

}  // namespace platform::detail
