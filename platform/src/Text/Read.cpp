/*
 * Reads numbers, characters, strings and fractions on top of the lexer, and keeps parses for reuse
 * during one read. readNumber and readLexeme turn a function on lexemes into a parser that also
 * accepts parentheses. SharedReadings objects share one table per thread: the outermost object
 * opens it, inner ones look up and store parses in it, and the outermost one empties it when
 * destroyed. The functions afterIdent, afterPunc and afterSymbol match one token directly, without
 * a parser object.
 */
#include "platform/Text/Read.hpp"

#include <cstdint>
#include <limits>
#include <unordered_map>

#include "platform/Text/Utf8.hpp"

namespace platform {

namespace {

bool isSymbol(const Lexeme& l, std::string_view text) { return l.kind == Lexeme::Kind::Symbol && l.text == text; }

// A number read by the host's rules: a literal that `convert` accepts, or "-" and such a
// literal where a negative number may stand, in up to maxRedundantParens pairs of parentheses.
template <class T, class Convert>
ReadPrec<T> readNumber(Convert convert) {
  const ReadP<Lexeme> token = lex();
  return parens(ReadPrec<T>([token, convert](int d, std::string_view s) {
    Parses<T> out;
    for (auto& [first, rest] : token(s)) {
      if (!isSymbol(first, "-")) {
        // A lexeme that convert rejects adds no parse, so a wrong token is an ordinary failure.
        if (Maybe<T> x = convert(first)) out.emplace_back(std::move(*x), rest);
      } else if (d <= 6) {
        // Sign and literal are two tokens, so "- 5" reads as -5. A second sign is not accepted,
        // because "--" lexes as one symbol.
        for (auto& [second, after] : token(rest)) {
          if (Maybe<T> x = convert(second)) out.emplace_back(-*x, after);
        }
      }
    }
    return out;
  }));
}

Maybe<mpz_class> integerLiteral(const Lexeme& l) {
  if (l.kind != Lexeme::Kind::Number) return Nothing;
  return numberToInteger(l.number);
}

template <class F>
Maybe<F> fractionalLiteral(const Lexeme& l) {
  // The lexer sees these two names as identifiers, so they are recognised before the test for a
  // number. The sign is left to readNumber, which makes "-Infinity" work.
  if (l.kind == Lexeme::Kind::Ident && l.text == "NaN") return std::numeric_limits<F>::quiet_NaN();
  if (l.kind == Lexeme::Kind::Ident && l.text == "Infinity") return std::numeric_limits<F>::infinity();
  if (l.kind != Lexeme::Kind::Number) return Nothing;
  if constexpr (std::is_same_v<F, double>) {
    return numberToDouble(l.number);
  } else {
    return numberToFloat(l.number);
  }
}

// The lexemes of one kind, in up to maxRedundantParens pairs of parentheses.
template <class T, class Select>
ReadPrec<T> readLexeme(Select select) {
  return parens(lexP().bind([select](const Lexeme& l) {
    Maybe<T> x = select(l);
    return x ? ReadPrec<T>::pure(std::move(*x)) : ReadPrec<T>::fail();
  }));
}

Maybe<std::string> stringLexeme(const Lexeme& l) {
  if (l.kind != Lexeme::Kind::String) return Nothing;
  return l.text;
}

List<char32_t> decodeString(const std::string& s) {
  std::vector<char32_t> chars;
  for (std::size_t i = 0; i < s.size();) {
    const DecodedChar c = decodeUtf8(std::string_view(s).substr(i));
    chars.push_back(c.value);
    i += c.length;
  }
  return fromVector(std::move(chars));
}

std::string encodeString(const List<char32_t>& chars) {
  std::string s;
  for (char32_t c : chars) appendUtf8(c, s);
  return s;
}

}  // namespace

std::string_view skipSpacesIn(std::string_view s) {
  s.remove_prefix(spanOf(readp::isSpace, s));
  return s;
}

namespace detail {

namespace {

// A type whose tag object exists twice (in two shared libraries) only shares less.
struct ReadingsKey {
  const void* type;
  int precedence;
  // The address of the text and not its contents. Equal text elsewhere is a different key, and the
  // input must stay in place while the table is open.
  const char* at;
  // Two views can start at the same place and end at different ones, and their parses may then
  // differ.
  std::size_t size;
  bool operator==(const ReadingsKey&) const = default;
};

struct ReadingsKeyHash {
  std::size_t operator()(const ReadingsKey& k) const noexcept {
    std::size_t h = reinterpret_cast<std::size_t>(k.type);
    for (std::size_t part : {static_cast<std::size_t>(k.precedence), reinterpret_cast<std::size_t>(k.at), k.size}) {
      h = (h ^ part) * 0x100000001b3u;
    }
    // The multiplications carry differences upwards only; the shift brings high bits back into the
    // low ones.
    return h ^ (h >> 29);
  }
};

using ReadingsEntries = std::unordered_map<ReadingsKey, std::shared_ptr<const void>, ReadingsKeyHash>;

struct ReadingsTable {
  bool open = false;
  // The bounds of the text whose read opened the table. They are integers because ordering
  // pointers into unrelated objects has no specified result.
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
  ReadingsEntries entries;
};

// The most buckets a closed table keeps. clear() zero-fills the whole bucket array, and the array
// never shrinks: a table that grew past this is dropped instead, so that closing a table costs
// what its own read stored, whatever an earlier read on the thread stored.
constexpr std::size_t keptBuckets = 64;

thread_local ReadingsTable readingsTable;

}  // namespace

SharedReadings::SharedReadings(const void* type, int d, std::string_view s) noexcept
    : type_(type), precedence_(d), at_(s) {
  ReadingsTable& table = readingsTable;
  const auto begin = reinterpret_cast<std::uintptr_t>(s.data());
  const std::uintptr_t end = begin + s.size();
  // The object that finds the table closed opens it and must close it again, so nested objects
  // have to be destroyed before it, as scoped ones are.
  opensTable_ = !table.open;
  if (opensTable_) {
    table.open = true;
    table.begin = begin;
    table.end = end;
  }
  // Text outside the opening read, such as a string built while parsing, is not shared. Its memory
  // may be freed and reused while the table is open, and an old address would then find parses of
  // other text.
  shared_ = begin >= table.begin && end <= table.end;
  if (!shared_) return;
  const auto found = table.entries.find(ReadingsKey{type_, precedence_, at_.data(), at_.size()});
  // known_ does not own the parses; the table's entry keeps them alive.
  if (found != table.entries.end()) known_ = found->second.get();
}

SharedReadings::~SharedReadings() {
  if (opensTable_) {
    ReadingsTable& table = readingsTable;
    if (table.entries.bucket_count() > keptBuckets) {
      // The temporary takes over the large bucket array and frees it at the end of this statement.
      ReadingsEntries().swap(table.entries);
    } else {
      table.entries.clear();
    }
    table.open = false;
  }
}

std::size_t sharedReadingsBuckets() noexcept { return readingsTable.entries.bucket_count(); }

void SharedReadings::remember(std::shared_ptr<const void> parses) {
  if (!shared_) return;
  readingsTable.entries.insert_or_assign(ReadingsKey{type_, precedence_, at_.data(), at_.size()}, std::move(parses));
}

// Element i is the text after i opening parentheses, without leading white space: "((x" gives
// "((x", "(x" and "x". The first element is there even if no parenthesis is.
std::vector<std::string_view> openingParens(std::string_view s) {
  std::vector<std::string_view> starts{skipSpacesIn(s)};
  // The list has one element more than the parentheses passed, so this comparison allows exactly
  // maxRedundantParens of them.
  while (starts.size() <= maxRedundantParens && starts.back().starts_with('(')) {
    starts.push_back(skipSpacesIn(starts.back().substr(1)));
  }
  return starts;
}

// Passes over count closing parentheses, each with white space before it allowed. With a count of
// 0 the text comes back unchanged, leading white space included.
Maybe<std::string_view> closingParens(std::string_view s, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    s = skipSpacesIn(s);
    if (!s.starts_with(')')) return Nothing;
    s.remove_prefix(1);
  }
  return s;
}

}  // namespace detail

namespace {
Maybe<std::string_view> afterToken(std::string_view s, Lexeme::Kind kind, std::string_view text) {
  const Maybe<std::pair<Lexeme, std::string_view>> token = lexToken(skipSpacesIn(s));
  // The whole token is compared and not a prefix, so the name "Just" does not match the text
  // "Justice".
  if (!token || token->first.kind != kind || token->first.text != text) return Nothing;
  return token->second;
}
}  // namespace

Maybe<std::string_view> afterIdent(std::string_view s, std::string_view name) {
  return afterToken(s, Lexeme::Kind::Ident, name);
}
Maybe<std::string_view> afterPunc(std::string_view s, std::string_view text) {
  return afterToken(s, Lexeme::Kind::Punc, text);
}
Maybe<std::string_view> afterSymbol(std::string_view s, std::string_view text) {
  return afterToken(s, Lexeme::Kind::Symbol, text);
}

namespace detail {

const std::string& readFailureMessage(bool ambiguous) {
  static const std::string noParse = "Prelude.read: no parse";
  static const std::string severalParses = "Prelude.read: ambiguous parse";
  return ambiguous ? severalParses : noParse;
}

ReadPrec<mpz_class> readIntegerLiteral() { return readNumber<mpz_class>(integerLiteral); }
ReadPrec<double> readDoubleLiteral() { return readNumber<double>(fractionalLiteral<double>); }
ReadPrec<float> readFloatLiteral() { return readNumber<float>(fractionalLiteral<float>); }

// Reads a decimal as a whole number of units of 10^-decimals. With decimals = 2, "1.5" gives 150
// and "1.239" gives 123. readNumber applies the sign afterwards, so "-1.239" gives -123 and
// surplus digits are cut towards zero.
ReadPrec<mpz_class> readScaledLiteral(int decimals) {
  return readNumber<mpz_class>([decimals](const Lexeme& l) -> Maybe<mpz_class> {
    if (l.kind != Lexeme::Kind::Number || l.number.exponent) return Nothing;
    const Number& n = l.number;
    // Literals in base 8 or 16 have no fraction and end here, which is why the digits below can be
    // taken as base 10.
    if (!n.fraction) return *numberToInteger(n) * integerPow10(decimals);
    std::string digits = n.digits + n.fraction->substr(0, static_cast<std::size_t>(decimals));
    // Pads the fraction to its full width. For "1.5" with decimals = 2, digits is "15" with one
    // fraction digit, so 2 - (2 - 1) = 1 zero is added.
    digits.append(static_cast<std::size_t>(decimals) - (digits.size() - n.digits.size()), '0');
    return mpz_class(digits, 10);
  });
}

ReadPrec<char32_t> readCharLiteral() {
  return readLexeme<char32_t>([](const Lexeme& l) -> Maybe<char32_t> {
    if (l.kind != Lexeme::Kind::Char) return Nothing;
    return l.character;
  });
}

ReadPrec<std::string> readStringLiteral() {
  // A string may also be written as a list of characters, so "ab" and ['a','b'] read as the same
  // value.
  return alt(readLexeme<std::string>(stringLexeme), list(readCharLiteral()).map(encodeString));
}

}  // namespace detail

ReadPrec<mpq_class> Read<mpq_class>::readPrec() {
  // The parts are read at a precedence above 6, where readNumber takes no bare sign: a negative
  // numerator has to be written as (-3) % 4.
  const ReadPrec<mpz_class> part = readp::step(detail::readIntegerLiteral());
  const ReadPrec<mpz_class> denominator = expectP(Lexeme::symbol("%")).then(part);
  return parens(readp::prec(7, part.bind([denominator](const mpz_class& n) {
    return denominator.bind([n](const mpz_class& d) {
      // GMP cannot canonicalize a fraction with denominator 0, so "1 % 0" fails as a parse before
      // one is built.
      if (d == 0) return ReadPrec<mpq_class>::fail();
      mpq_class q(n, d);
      // GMP arithmetic and comparison expect lowest terms and a positive denominator: 2 % 4
      // becomes 1/2.
      q.canonicalize();
      return ReadPrec<mpq_class>::pure(std::move(q));
    });
  })));
}

ReadPrec<List<char32_t>> Read<char32_t>::readListPrec() {
  return alt(readLexeme<std::string>(stringLexeme).map(decodeString), list(detail::readCharLiteral()));
}

}  // namespace platform
