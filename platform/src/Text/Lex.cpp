/*
 * Splits source text into lexemes and turns number lexemes into values. lexToken chooses a lexer
 * by the first character, and that lexer returns a lexeme with the text left after it, or Nothing
 * if none can be formed. lexToken expects white space to be gone already; lex removes it and wraps
 * the result as a parser with at most one parse. Number lexemes keep their digits as text, and the
 * numberTo functions convert them later, so no precision is lost in lexing.
 */
#include "platform/Text/Lex.hpp"

#include <array>
#include <charconv>
#include <limits>
#include <system_error>

#include "platform/Integer.hpp"
#include "platform/Text/Utf8.hpp"

namespace platform {

namespace {

using LexResult = Maybe<std::pair<Lexeme, std::string_view>>;

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentifierStart(char c) { return isAsciiLetter(c) || c == '_'; }
// A quote may continue an identifier but not start one: x' is one identifier, while a leading
// quote opens a character literal.
bool isIdentifierChar(char c) { return isAsciiLetter(c) || isDecimalDigit(c) || c == '_' || c == '\''; }
bool isPunctuation(char c) { return std::string_view(",;()[]{}`").find(c) != std::string_view::npos; }
bool isSymbolChar(char c) { return std::string_view("!#$%&*+./<=>?@\\^|-~:").find(c) != std::string_view::npos; }

bool isReservedOperator(std::string_view s) {
  for (std::string_view op : {"..", "::", "=", "\\", "|", "<-", "->", "@", "~", "=>"}) {
    if (s == op) return true;
  }
  return false;
}

int digitValue(char c) {
  if (isDecimalDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Larger than every base in use, so the comparison in digitRun ends the run here.
  return 99;
}

// The length of the run of digits of `base` at the front of s.
std::size_t digitRun(std::string_view s, int base) {
  std::size_t n = 0;
  while (n < s.size() && digitValue(s[n]) < base) ++n;
  return n;
}

// Control characters by the names their escapes use; \SP is a name for the blank.
struct AsciiName {
  std::string_view name;
  char32_t code;
};
constexpr std::array<AsciiName, 34> asciiNames = {{
    {"NUL", 0},   {"SOH", 1},   {"STX", 2},   {"ETX", 3},   {"EOT", 4},   {"ENQ", 5},  {"ACK", 6},
    {"BEL", 7},   {"BS", 8},    {"HT", 9},    {"LF", 10},   {"VT", 11},   {"FF", 12},  {"CR", 13},
    {"SO", 14},   {"SI", 15},   {"DLE", 16},  {"DC1", 17},  {"DC2", 18},  {"DC3", 19}, {"DC4", 20},
    {"NAK", 21},  {"SYN", 22},  {"ETB", 23},  {"CAN", 24},  {"EM", 25},   {"SUB", 26}, {"ESC", 27},
    {"FS", 28},   {"GS", 29},   {"RS", 30},   {"US", 31},   {"SP", 32},   {"DEL", 127},
}};

struct Escaped {
  char32_t value;
  std::string_view rest;
};

// The escape after a backslash (`s` starts after it). Where names overlap (\SO, \SOH) the
// longest is taken.
Maybe<Escaped> lexEscape(std::string_view s) {
  if (s.empty()) return Nothing;
  switch (s[0]) {
    case 'a': return Escaped{U'\a', s.substr(1)};
    case 'b': return Escaped{U'\b', s.substr(1)};
    case 'f': return Escaped{U'\f', s.substr(1)};
    case 'n': return Escaped{U'\n', s.substr(1)};
    case 'r': return Escaped{U'\r', s.substr(1)};
    case 't': return Escaped{U'\t', s.substr(1)};
    case 'v': return Escaped{U'\v', s.substr(1)};
    case '\\': return Escaped{U'\\', s.substr(1)};
    case '"': return Escaped{U'"', s.substr(1)};
    case '\'': return Escaped{U'\'', s.substr(1)};
    default: break;
  }
  // The escapes \65, \o101 and \x41 all give 'A'. An o or x with no digit after it goes on to the
  // names below and fails there, as they are all in upper case.
  const int base = s[0] == 'o' ? 8 : s[0] == 'x' ? 16 : 10;
  const std::string_view digits = base == 10 ? s : s.substr(1);
  if (const std::size_t n = digitRun(digits, base); n > 0) {
    char32_t value = 0;
    for (char c : digits.substr(0, n)) {
      value = value * base + digitValue(c);
      // Testing after each digit keeps value from overflowing however long the run is: it is at
      // most 0x10FFFF before the next multiplication.
      if (value > 0x10FFFF) return Nothing;
    }
    // Surrogate codes such as 0xD800 are within the range above but are no characters.
    if (!isScalarValue(value)) return Nothing;
    return Escaped{value, digits.substr(n)};
  }
  // The caret form covers the codes 0 to 31: \^A is 65 - 64 = 1, and \^_ is 95 - 64 = 31.
  if (s[0] == '^' && s.size() > 1 && s[1] >= '@' && s[1] <= '_') return Escaped{char32_t(s[1] - '@'), s.substr(2)};
  const AsciiName* best = nullptr;
  for (const AsciiName& a : asciiNames) {
    if (s.starts_with(a.name) && (!best || a.name.size() > best->name.size())) best = &a;
  }
  if (best) return Escaped{best->code, s.substr(best->name.size())};
  return Nothing;
}

struct LiteralChar {
  char32_t value;
  // Lets lexCharLiteral tell an escaped quote from a bare one, which have the same value.
  bool escaped;
  std::string_view rest;
};

// One character of a literal, plain or escaped.
Maybe<LiteralChar> lexLiteralChar(std::string_view s) {
  if (s.empty()) return Nothing;
  if (s[0] != '\\') {
    const DecodedChar c = decodeUtf8(s);
    return LiteralChar{c.value, false, s.substr(c.length)};
  }
  const Maybe<Escaped> e = lexEscape(s.substr(1));
  if (!e) return Nothing;
  return LiteralChar{e->value, true, e->rest};
}

// `s` starts after the opening quote.
LexResult lexCharLiteral(std::string_view s) {
  const Maybe<LiteralChar> c = lexLiteralChar(s);
  // A bare quote cannot be the character itself, so '' is rejected while '\'' is accepted. The
  // closing quote must follow at once, which rejects 'ab'.
  if (!c || (!c->escaped && c->value == U'\'') || !c->rest.starts_with('\'')) return Nothing;
  return std::pair{Lexeme::ofChar(c->value), c->rest.substr(1)};
}

// After a backslash in a string: the empty escape \& or a gap of white space closed by a
// backslash. Returns the text after it.
Maybe<std::string_view> lexStringEmpty(std::string_view s) {
  if (s.starts_with('&')) return s.substr(1);
  // A gap needs at least one white space character. Two backslashes in a row are therefore no gap
  // and are left to lexEscape, which reads them as one backslash.
  if (s.empty() || !readp::isSpace(decodeUtf8(s).value)) return Nothing;
  while (!s.empty()) {
    const DecodedChar c = decodeUtf8(s);
    if (!readp::isSpace(c.value)) break;
    s.remove_prefix(c.length);
  }
  if (!s.starts_with('\\')) return Nothing;
  return s.substr(1);
}

// `s` starts after the opening quote.
LexResult lexStringLiteral(std::string_view s) {
  std::string contents;
  for (;;) {
    if (s.starts_with('"')) return std::pair{Lexeme::ofString(std::move(contents)), s.substr(1)};
    if (s.starts_with('\\')) {
      // This has to come before lexLiteralChar, because lexEscape knows neither \& nor gaps and
      // would fail the whole literal. Both add nothing to the contents, so the loop starts again
      // at the text after them.
      if (const Maybe<std::string_view> rest = lexStringEmpty(s.substr(1))) {
        s = *rest;
        continue;
      }
    }
    const Maybe<LiteralChar> c = lexLiteralChar(s);
    // Input that ends before the closing quote also comes here, since lexLiteralChar fails on
    // empty text.
    if (!c) return Nothing;
    appendUtf8(c->value, contents);
    s = c->rest;
  }
}

LexResult lexNumber(std::string_view s) {
  Number n;
  if (s.size() > 2 && s[0] == '0') {
    const char marker = s[1];
    const int base = (marker == 'x' || marker == 'X') ? 16 : (marker == 'o' || marker == 'O') ? 8 : 0;
    if (base != 0) {
      // The text "0x1F" gives base 16 and digits "1F". Without a digit after the marker the
      // decimal path below takes over, so "0xg" is the number 0 with "xg" left.
      if (const std::size_t count = digitRun(s.substr(2), base); count > 0) {
        n.base = base;
        n.digits = s.substr(2, count);
        return std::pair{Lexeme::ofNumber(std::move(n)), s.substr(2 + count)};
      }
    }
  }
  const std::size_t integerDigits = digitRun(s, 10);
  n.digits = s.substr(0, integerDigits);
  s.remove_prefix(integerDigits);
  if (s.size() > 1 && s[0] == '.') {
    // The point belongs to the number only if a digit follows. In "1..5" the number is 1, and the
    // points are left for the next token.
    if (const std::size_t count = digitRun(s.substr(1), 10); count > 0) {
      n.fraction = std::string(s.substr(1, count));
      s.remove_prefix(1 + count);
    }
  }
  if (!s.empty() && (s[0] == 'e' || s[0] == 'E')) {
    const bool sign = s.size() > 1 && (s[1] == '+' || s[1] == '-');
    const std::string_view digits = s.substr(sign ? 2 : 1);
    // Without digits the e is not consumed either: "2em" is the number 2 with "em" left, which
    // lexes as an identifier.
    if (const std::size_t count = digitRun(digits, 10); count > 0) {
      // The exponent may have any number of digits, so it is held as a big integer and its size is
      // judged only in numberToFloating.
      mpz_class exponent(std::string(digits.substr(0, count)), 10);
      if (sign && s[1] == '-') exponent = -exponent;
      n.exponent = std::move(exponent);
      s = digits.substr(count);
    }
  }
  return std::pair{Lexeme::ofNumber(std::move(n)), s};
}

// Whether the decimal literal is zero: all its digits are.
bool allZero(const Number& n) {
  const auto zero = [](std::string_view ds) { return ds.find_first_not_of('0') == std::string_view::npos; };
  return zero(n.digits) && (!n.fraction || zero(*n.fraction));
}

// The power of ten of the first non-zero digit of a non-zero decimal literal, without its
// exponent: 0 for "1.5", 2 for "123", -1 for "0.05".
long leadingDigitPower(const Number& n) {
  // The literal must be non-zero, otherwise neither search finds a digit. For "0123" the first one
  // is at index 1 of 4, giving 4 - 1 - 1 = 2.
  const std::size_t first = n.digits.find_first_not_of('0');
  if (first != std::string::npos) return static_cast<long>(n.digits.size() - first) - 1;
  // For "0.05" the 5 is at index 1 of the fraction, giving -1 - 1 = -2.
  return -static_cast<long>(n.fraction->find_first_not_of('0')) - 1;
}

template <class F>
F numberToFloating(const Number& n) {
  constexpr F infinity = std::numeric_limits<F>::infinity();
  if (n.base != 10) {
    const mpz_class value(n.digits, n.base);
    if constexpr (std::is_same_v<F, double>) {
      return integerToDouble(value);
    } else {
      return integerToFloat(value);
    }
  }
  // Zero has to be settled before the exponent is looked at, or 0e9999999999999999 would become
  // infinity. leadingDigitPower below also relies on a non-zero digit.
  if (allZero(n)) return 0;
  // Far beyond the range of any floating type, also with the digits' own power of ten added.
  constexpr long exponentLimit = 1'000'000'000'000'000;
  const mpz_class exponent = n.exponent ? *n.exponent : mpz_class(0);
  // After these two tests the exponent fits in a long, which get_si and the sum below need.
  if (exponent > exponentLimit) return infinity;
  if (exponent < -exponentLimit) return 0;
  std::string text = n.digits;
  if (n.fraction) text.append(".").append(*n.fraction);
  text.append("e").append(exponent.get_str());
  F value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports the same error for values too large and too small and leaves value
  // unchanged, so the power of the leading digit decides. For "0.001e400" it is -3 + 400 = 397,
  // giving infinity; for "1e-400" it is -400, giving 0.
  if (error == std::errc::result_out_of_range) {
    return leadingDigitPower(n) + exponent.get_si() > 0 ? infinity : 0;
  }
  return value;
}

}  // namespace

LexResult lexToken(std::string_view s) {
  // The end of the input is a lexeme of its own and not a failure, so a parser can ask for it.
  if (s.empty()) return std::pair{Lexeme::endOfInput(), s};
  const char c = s[0];
  if (c == '\'') return lexCharLiteral(s.substr(1));
  if (c == '"') return lexStringLiteral(s.substr(1));
  if (isPunctuation(c)) return std::pair{Lexeme::punc(std::string(1, c)), s.substr(1)};
  if (isSymbolChar(c)) {
    std::size_t n = 1;
    while (n < s.size() && isSymbolChar(s[n])) ++n;
    std::string token(s.substr(0, n));
    // The whole run of symbol characters is taken before this test, so "=" is punctuation while
    // "==" is a symbol.
    const bool reserved = isReservedOperator(token);
    return std::pair{reserved ? Lexeme::punc(std::move(token)) : Lexeme::symbol(std::move(token)), s.substr(n)};
  }
  if (isIdentifierStart(c)) {
    std::size_t n = 1;
    while (n < s.size() && isIdentifierChar(s[n])) ++n;
    return std::pair{Lexeme::ident(std::string(s.substr(0, n))), s.substr(n)};
  }
  // A number has no sign of its own: "-5" lexes as the symbol "-" and then the number 5.
  if (isDecimalDigit(c)) return lexNumber(s);
  return Nothing;
}

ReadP<Lexeme> lex() {
  return ReadP<Lexeme>([](std::string_view s) {
    // Only white space in front is removed; what follows the token stays in the rest.
    s.remove_prefix(spanOf(readp::isSpace, s));
    Parses<Lexeme> out;
    if (LexResult token = lexToken(s)) out.push_back(std::move(*token));
    return out;
  });
}

ReadPrec<Lexeme> lexP() { return readp::lift(lex()); }

ReadPrec<Unit> expectP(Lexeme expected) {
  const ReadP<Lexeme> token = lex();
  return ReadPrec<Unit>([token, expected = std::move(expected)](int, std::string_view s) {
    Parses<Unit> out;
    for (auto& [lexeme, rest] : token(s)) {
      // A different token leaves the list empty, which is how this parser fails.
      if (lexeme == expected) out.emplace_back(unit, rest);
    }
    return out;
  });
}

Maybe<mpz_class> numberToInteger(const Number& n) {
  // The form decides and not the value, so 1.0 and 1e3 give Nothing although they are whole.
  if (n.fraction || n.exponent) return Nothing;
  return mpz_class(n.digits, n.base);
}

double numberToDouble(const Number& n) { return numberToFloating<double>(n); }
float numberToFloat(const Number& n) { return numberToFloating<float>(n); }

}  // namespace platform
