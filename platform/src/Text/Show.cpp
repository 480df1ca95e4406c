/*
 * Appends the printed form of numbers, characters and strings to a string the caller owns. The
 * argument `d` is the precedence of the surrounding expression: a negative number gets parentheses
 * once `d` exceeds 6, a ratio once it exceeds 7. Floats pass through the sign and special-value
 * checks before their digits are laid out, and string literals are escaped one character at a time
 * with a look at the next one. A per-thread chain of `ShowBound` objects lets printing code ask
 * `showStopped` whether its output has reached a limit in characters.
 */
#include "platform/Text/Show.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>

#include "platform/Text/detail/ShortestDigits.hpp"
#include "platform/Text/Utf8.hpp"

namespace platform {

namespace {

// Names of the control characters 0 to 31, as their escapes spell them.
constexpr std::array<std::string_view, 32> controlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT",  "LF",  "VT",  "FF",  "CR", "SO", "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US"};

bool isAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

template <std::integral N>
void appendDecimal(N n, std::string& out) {
  // A 64-bit value takes at most 20 characters with its sign, so `to_chars` cannot run out of room
  // and its error code is not checked.
  std::array<char, 24> buffer;
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n).ptr;
  out.append(buffer.data(), end);
}

// x finite and positive: fixed notation for 0.1 <= x < 10^7, otherwise d.ddde<n>.
template <class F>
void showPositiveFloat(F x, std::string& out) {
  // The value reads as 0.DIGITS times 10^e: 12.5 has digits "125" and e = 2.
  const detail::ShortestDigits f = detail::shortestDigits(x);
  const std::string_view ds = f.digits();
  const long e = f.exponent;
  if (e < 0 || e > 7) {
    out.push_back(ds[0]);
    out.push_back('.');
    out.append(ds.size() == 1 ? std::string_view("0") : ds.substr(1));
    out.push_back('e');
    // One digit stands before the point, so the printed exponent is e - 1: 0.05 has digits "5" and
    // e = -1, giving "5.0e-2".
    appendDecimal(e - 1, out);
  } else if (e == 0) {
    out.append("0.");
    out.append(ds);
  } else {
    const auto integerDigits = static_cast<std::size_t>(e);
    out.append(ds.substr(0, integerDigits));
    // Digits that end before the point are filled with zeros: 1200 has digits "12" and e = 4,
    // giving "1200.0".
    if (ds.size() < integerDigits) out.append(integerDigits - ds.size(), '0');
    out.push_back('.');
    out.append(ds.size() > integerDigits ? ds.substr(integerDigits) : std::string_view("0"));
  }
}

template <class F>
void showsFloating(int d, F x, std::string& out) {
  // Tested before the sign, since a NaN may carry a sign bit and must not print as negative.
  if (std::isnan(x)) {
    out.append("NaN");
    return;
  }
  // `signbit` also catches -0.0, which x < 0 would miss, so it prints as "-0.0". The negated value
  // has a clear sign bit, so the recursion goes one level deep.
  if (std::signbit(x)) {
    showParen(d > 6, out, [&] {
      out.push_back('-');
      showsFloating(0, -x, out);
    });
    return;
  }
  if (std::isinf(x)) {
    out.append("Infinity");
  } else if (x == 0) {
    out.append("0.0");
  } else {
    showPositiveFloat(x, out);
  }
}

}  // namespace

void showChar(char32_t c, std::string& out) { appendUtf8(c, out); }

void showLitString(std::string_view s, std::string& out) {
  std::size_t i = 0;
  while (i < s.size()) {
    const DecodedChar c = decodeUtf8(s.substr(i));
    i += c.length;
    // After the last character the closing quote stands in as the next one; being neither a digit
    // nor 'H', it adds no "\&".
    const char32_t next = i < s.size() ? decodeUtf8(s.substr(i)).value : U'"';
    detail::showLitChar(c.value, next, U'"', out);
  }
}

void showsSigned(int d, long long n, std::string& out) {
  // Negating in unsigned arithmetic keeps the smallest `long long` defined: its magnitude, 2^63,
  // does not fit the signed type.
  const auto magnitude = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  showParen(n < 0 && d > 6, out, [&] {
    if (n < 0) out.push_back('-');
    appendDecimal(magnitude, out);
  });
}

void showsUnsigned(unsigned long long n, std::string& out) { appendDecimal(n, out); }

namespace detail {

namespace {
// Head of this thread's chain of live bounds, linked through `outer_`.
constinit thread_local ShowBound* innermostShowBound = nullptr;

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }
}  // namespace

// Keeps the address of `out`, so the string must outlive the bound. Bounds must be destroyed on
// their own thread in reverse order of creation, because the destructor simply puts `outer_` back
// at the head.
ShowBound::ShowBound(const std::string& out, std::size_t limit) noexcept
    : out_(&out), limit_(limit), outer_(innermostShowBound) {
  innermostShowBound = this;
}

ShowBound::~ShowBound() { innermostShowBound = outer_; }

void truncateCharacters(std::string& text, std::size_t limit) noexcept {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cut falls on the first byte of character number limit + 1, so no multi-byte character is
    // split: "aéb" with limit 2 keeps three bytes.
    if (startsCharacter(text[i]) && characters++ == limit) {
      text.resize(i);
      return;
    }
  }
}


void showLitChar(char32_t c, char32_t next, char32_t quote, std::string& out) {
  if (c > 127) {
    out.push_back('\\');
    appendDecimal(static_cast<std::uint32_t>(c), out);
    // The empty escape "\&" ends the number: 200 followed by '5' gives "\200\&5", as "\2005" would
    // read as a single character.
    if (isAsciiDigit(next)) out.append("\\&");
    return;
  }
  if (c == 127) {
    out.append("\\DEL");
    return;
  }
  if (c == U'\\' || c == quote) {
    out.push_back('\\');
    out.push_back(static_cast<char>(c));
    return;
  }
  if (c >= U' ') {
    out.push_back(static_cast<char>(c));
    return;
  }
  switch (c) {
    case U'\a': out.append("\\a"); return;
    case U'\b': out.append("\\b"); return;
    case U'\f': out.append("\\f"); return;
    case U'\n': out.append("\\n"); return;
    case U'\r': out.append("\\r"); return;
    case U'\t': out.append("\\t"); return;
    case U'\v': out.append("\\v"); return;
    default: break;
  }
  // Only codes below 32 get here, so the index stays inside `controlNames`.
  out.push_back('\\');
  out.append(controlNames[c]);
  if (c == 14 && next == U'H') out.append("\\&");  // "\SOH" would read as one character
}

void showsInteger(int d, const mpz_class& n, std::string& out) {
  showParen(sgn(n) < 0 && d > 6, out, [&] {
    const std::size_t start = out.size();
    // mpz_sizeinbase may overstate the length by one; room for the sign and the terminator.
    out.resize(start + mpz_sizeinbase(n.get_mpz_t(), 10) + 2);
    // GMP writes the minus sign itself, along with a terminator that the last resize drops.
    mpz_get_str(out.data() + start, 10, n.get_mpz_t());
    out.resize(start + std::char_traits<char>::length(out.data() + start));
  });
}

void showsDouble(int d, double x, std::string& out) { showsFloating(d, x, out); }
void showsFloat(int d, float x, std::string& out) { showsFloating(d, x, out); }

}  // namespace detail

// Both parts print at precedence 8, so a negative numerator has its own parentheses: -1/2 gives
// "(-1) % 2".
void Show<mpq_class>::showsPrec(int d, const mpq_class& q, std::string& out) {
  showParen(d > 7, out, [&] {
    detail::showsInteger(8, q.get_num(), out);
    out.append(" % ");
    detail::showsInteger(8, q.get_den(), out);
  });
}

// Looks for the innermost bound on this very string and counts only the bytes added since the last
// call, so repeated calls during a long print do not rescan it. With no bound on `out` the answer
// is false.
bool showStopped(const std::string& out) noexcept {
  for (detail::ShowBound* bound = detail::innermostShowBound; bound; bound = bound->outer_) {
    if (bound->out_ != &out) continue;
    // A string now shorter than the counted part makes the tally stale, so counting starts again
    // from the front.
    if (bound->counted_ > out.size()) bound->counted_ = bound->characters_ = 0;
    for (; bound->counted_ < out.size(); ++bound->counted_) {
      if (detail::startsCharacter(out[bound->counted_])) ++bound->characters_;
    }
    return bound->characters_ >= bound->limit_;
  }
  return false;
}

}  // namespace platform
