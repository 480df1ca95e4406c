// The host's lexer: the tokens that printed values are made of.
//
// `lex()` skips white space and reads one token:
// - a character literal 'c' or a string literal "…", with every escape of the host:
//   \a \b \f \n \r \t \v \\ \" \', decimal \65, octal \o101, hexadecimal \x41, control \^A,
//   names \NUL … \US, \SP, \DEL; in strings also the empty escape \& and gaps (a backslash,
//   white space, a backslash). An escape must name a Unicode scalar value (no surrogates).
// - punctuation: one of , ; ( ) [ ] { } `
// - a symbol: a run of !#$%&*+./<=>?@\^|-~: ; the reserved ones (.. :: = \ | <- -> @ ~ =>)
//   are punctuation.
// - an identifier: a letter or _ followed by letters, digits, _ and '.
// - a number: decimal digits with an optional fraction (.digits) and exponent (e or E, an
//   optional sign, digits), or 0x/0X hexadecimal and 0o/0O octal digits. A fraction or
//   exponent without digits is not part of the number ("1.e3" is the number 1 before ".e3").
// - at the end of the input, the end-of-input token.
// Letters and digits are those of ASCII; any other character outside a literal is no token.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <gmpxx.h>

#include "platform/Maybe.hpp"
#include "platform/Text/ReadP.hpp"

namespace platform {

// A numeric literal as written.
struct Number {
  int base = 10;                // 8, 10 or 16
  std::string digits;           // the integer part's digits in `base`
  Maybe<std::string> fraction;  // decimal only: the digits after the point
  Maybe<mpz_class> exponent;    // decimal only: the power of ten

  friend bool operator==(const Number&, const Number&) = default;
};

struct Lexeme {
  enum class Kind { Char, String, Punc, Ident, Symbol, Number, EndOfInput };

  Kind kind = Kind::EndOfInput;
  std::string text;         // String: the contents as UTF-8; Punc, Ident, Symbol: the token
  char32_t character = 0;   // Char
  platform::Number number;  // Number

  static Lexeme ofChar(char32_t c) { return {Kind::Char, {}, c, {}}; }
  static Lexeme ofString(std::string s) { return {Kind::String, std::move(s), 0, {}}; }
  static Lexeme punc(std::string s) { return {Kind::Punc, std::move(s), 0, {}}; }
  static Lexeme ident(std::string s) { return {Kind::Ident, std::move(s), 0, {}}; }
  static Lexeme symbol(std::string s) { return {Kind::Symbol, std::move(s), 0, {}}; }
  static Lexeme ofNumber(platform::Number n) { return {Kind::Number, {}, 0, std::move(n)}; }
  static Lexeme endOfInput() { return {}; }

  friend bool operator==(const Lexeme&, const Lexeme&) = default;
};

// The token at the very front of `s` (no white space skipped) and the text after it.
Maybe<std::pair<Lexeme, std::string_view>> lexToken(std::string_view s);

// Skips white space, then reads one token.
ReadP<Lexeme> lex();

// `lex` as a precedence parser.
ReadPrec<Lexeme> lexP();

// Reads one token and succeeds when it equals `expected`.
ReadPrec<Unit> expectP(Lexeme expected);

// The value of an integer literal; nothing when it has a fraction or an exponent.
Maybe<mpz_class> numberToInteger(const Number& n);

// The value of a literal rounded to the nearest double (float), ties to even; too large a
// value gives infinity and too small a one zero, whatever the number of digits or the size of
// the exponent.
double numberToDouble(const Number& n);
float numberToFloat(const Number& n);

}  // namespace platform
