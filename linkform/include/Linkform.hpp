// URI references: the records, character classes, parsing and tests, percent-escaping,
// printing, normalisation, resolution against a base and relative references.
//
// A reference is held in two plain records, `URI` and `URIAuth`, whose text fields keep the
// delimiter that introduced or ended them in the written form: the scheme its ':', the user
// information its '@', the port its leading ':', the query its '?', the fragment its '#'. A
// field holding only its delimiter is present and empty ("?" is an empty query); an empty field
// is absent. Nothing checks this convention: `rectify` puts missing delimiters back.
//
// Text is UTF-8 in `std::string`; a character is a `char32_t`. Equality and ordering compare
// the stored fields byte by byte, which for UTF-8 is code-point order; nothing is normalised
// first (compare `normalizeCase`/`normalizeEscape`/`removeDotSegments` results for that).
//
// The character classes are `constexpr` and read a 128-entry table: every character above
// U+007F is outside every class, and nothing depends on the locale.
//
// Every operation is pure and total: nothing here fails on any text. The one exception is
// `escapeURIChar` (and so `escapeURIString`) given a `char32_t` that no UTF-8 string can
// hold as a character (see there).
//
// Instances: `==`/`<=>` (so `Eq`, `Ord`; an absent authority sorts first), `NFData`,
// `Typeable`, `Data` and `Generic` (from the declarations below: data types "Linkform.URI" and
// "Linkform.URIAuth" of package "linkform"), `Show` (the reference text with the password
// masked; `URIAuth` in record form, likewise masked) and the compile-time `Lift` (defined in
// the library; calling it needs platform/TH/Lift.hpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Maybe.hpp"
#include "platform/Text/Show.hpp"
#include "platform/TH/LiftFwd.hpp"
#include "platform/Text/Utf8.hpp"

namespace Linkform {

// ---------------------------------------------------------------------------------------------
// Records

// The authority: user information with its '@', the host as written (an IP literal keeps its
// brackets), and ':' followed by the port digits.
struct URIAuth {
  std::string uriUserInfo;
  std::string uriRegName;
  std::string uriPort;

  friend bool operator==(const URIAuth&, const URIAuth&) = default;
  friend auto operator<=>(const URIAuth&, const URIAuth&) = default;
};

// A URI reference: the scheme with its ':', the authority when the reference has a "//" part,
// the path exactly as written, '?' and the query, '#' and the fragment.
struct URI {
  std::string uriScheme;
  platform::Maybe<URIAuth> uriAuthority;
  std::string uriPath;
  std::string uriQuery;
  std::string uriFragment;

  friend bool operator==(const URI&, const URI&) = default;
  friend auto operator<=>(const URI&, const URI&) = default;
};

// All fields empty, no authority. (clang cannot run libstdc++ 12's std::string constructor in
// a constant expression; there they are constants made at start-up.)
#if defined(__clang__) && defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE < 13
inline const URI nullURI{};
inline const URIAuth nullURIAuth{};
#else
inline constexpr URI nullURI{};
inline constexpr URIAuth nullURIAuth{};
#endif

// A second name of the field `uriPath`.
inline const std::string& path(const URI& u) noexcept { return u.uriPath; }

// `uriScheme` without its last character, whatever it is ("" stays "").
std::string scheme(const URI& u);
// `uriQuery` without its first character, whatever it is ("" stays "").
std::string query(const URI& u);
// `uriFragment` without its first character, whatever it is ("" stays "").
std::string fragment(const URI& u);
// The authority as text without "//": user information (unmasked), host and port as stored;
// empty when there is no authority.
std::string authority(const URI& u);

// True exactly when the scheme field is not empty (a fragment does not matter).
constexpr bool uriIsAbsolute(const URI& u) noexcept { return !u.uriScheme.empty(); }
constexpr bool uriIsRelative(const URI& u) noexcept { return u.uriScheme.empty(); }

// `s` unchanged when it ends with `suffix` (the empty suffix always does), else `s` + `suffix`.
std::string ensureSuffix(std::string_view suffix, std::string_view s);

// Puts missing delimiters back: ':' after the scheme (an empty scheme becomes ":"), '?' before
// a non-empty query and '#' before a non-empty fragment that lack them; the authority through
// `rectifyAuth`. The path is unchanged. Idempotent.
URI rectify(const URI& u);
// '@' after a non-empty user information and ':' before a non-empty port that lack them; the
// host is unchanged.
URIAuth rectifyAuth(const URIAuth& a);

// ---------------------------------------------------------------------------------------------
// Character classes

namespace detail {

enum CharClass : std::uint8_t {
  alphaClass = 1 << 0,            // 'A'-'Z', 'a'-'z'
  digitClass = 1 << 1,            // '0'-'9'
  unreservedExtraClass = 1 << 2,  // "-_.~"
  generalDelimClass = 1 << 3,     // ":/?#[]@"
  subDelimClass = 1 << 4,         // "!$&'()*+,;="
  percentClass = 1 << 5,          // '%'
  schemeExtraClass = 1 << 6,      // "+-."
};

inline constexpr std::array<std::uint8_t, 128> charClasses = [] {
  std::array<std::uint8_t, 128> table{};
  auto mark = [&table](std::string_view members, std::uint8_t cls) {
    for (char c : members) table[static_cast<unsigned char>(c)] |= cls;
  };
  for (char c = 'A'; c <= 'Z'; ++c) table[static_cast<unsigned char>(c)] |= alphaClass;
  for (char c = 'a'; c <= 'z'; ++c) table[static_cast<unsigned char>(c)] |= alphaClass;
  for (char c = '0'; c <= '9'; ++c) table[static_cast<unsigned char>(c)] |= digitClass;
  mark("-_.~", unreservedExtraClass);
  mark(":/?#[]@", generalDelimClass);
  mark("!$&'()*+,;=", subDelimClass);
  mark("%", percentClass);
  mark("+-.", schemeExtraClass);
  return table;
}();

// True when `c` is ASCII and belongs to one of the classes in `classes`.
constexpr bool inClasses(char32_t c, unsigned classes) noexcept { return c < 128 && (charClasses[c] & classes) != 0; }

inline constexpr unsigned unreservedClasses = alphaClass | digitClass | unreservedExtraClass;
inline constexpr unsigned reservedClasses = generalDelimClass | subDelimClass;

// The value of a hexadecimal digit ('0'-'9', 'A'-'F', 'a'-'f'), or -1 for any other character.
constexpr int hexDigitValue(char32_t c) noexcept {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  return -1;
}

}  // namespace detail

constexpr bool isAlphaChar(char32_t c) noexcept { return detail::inClasses(c, detail::alphaClass); }
constexpr bool isDigitChar(char32_t c) noexcept { return detail::inClasses(c, detail::digitClass); }
constexpr bool isAlphaNumChar(char32_t c) noexcept {
  return detail::inClasses(c, detail::alphaClass | detail::digitClass);
}
// Letters, digits and "-_.~" (66 characters).
constexpr bool isUnreserved(char32_t c) noexcept { return detail::inClasses(c, detail::unreservedClasses); }
// The general delimiters ":/?#[]@" and the sub-delimiters "!$&'()*+,;=" (18 characters).
constexpr bool isReserved(char32_t c) noexcept { return detail::inClasses(c, detail::reservedClasses); }
constexpr bool isUnreservedOrSubDelim(char32_t c) noexcept {
  return detail::inClasses(c, detail::unreservedClasses | detail::subDelimClass);
}
// Everything that may stand in a URI as it is (84 characters).
constexpr bool isUnescapedInURI(char32_t c) noexcept {
  return detail::inClasses(c, detail::unreservedClasses | detail::reservedClasses);
}
// What may stand inside one component: the delimiters are escaped too. Equals `isUnreserved`.
constexpr bool isUnescapedInURIComponent(char32_t c) noexcept { return !isReserved(c) && isUnescapedInURI(c); }
// As `isUnescapedInURI`, and '%' (for text that already holds escapes; 85 characters).
constexpr bool isAllowedInURI(char32_t c) noexcept {
  return detail::inClasses(c, detail::unreservedClasses | detail::reservedClasses | detail::percentClass);
}
// Second names.
constexpr bool unreserved(char32_t c) noexcept { return isUnreserved(c); }
constexpr bool reserved(char32_t c) noexcept { return isReserved(c); }

// The characters after the first of a scheme: letters, digits and "+-.".
constexpr bool isSchemeCharacter(char32_t c) noexcept {
  return detail::inClasses(c, detail::alphaClass | detail::digitClass | detail::schemeExtraClass);
}

// ---------------------------------------------------------------------------------------------
// Parsing and tests
//
// Each entry reads the whole text by the grammar of RFC 3986 and gives nothing (or false) when
// the grammar rejects it or leaves a character over; it never fails otherwise. The text is used
// as it is: no blank is trimmed, no case changed, no escape decoded. Fields keep the characters
// as written (see the records). Beyond RFC 3986: a host holds at most 255 name units, an IPv4
// octet may have leading zeros ("010" is an octet), an IPv6 literal may carry a zone "%25…"
// (RFC 6874), and a future-version literal has exactly one digit before its '.' and no ':'.
// The productions themselves, usable in constant evaluation, are in Linkform/detail/Grammar.hpp.

// An absolute URI with an optional fragment.
platform::Maybe<URI> parseURI(std::string_view text);
// A URI, or else (when the text does not begin with a scheme and ':') a relative reference.
platform::Maybe<URI> parseURIReference(std::string_view text);
// A reference without a scheme; a text that begins with a scheme and ':' is none ("./a:b" is).
platform::Maybe<URI> parseRelativeReference(std::string_view text);
// An absolute URI without a fragment.
platform::Maybe<URI> parseAbsoluteURI(std::string_view text);
// A second name of `parseAbsoluteURI`.
inline platform::Maybe<URI> parseabsoluteURI(std::string_view text) { return parseAbsoluteURI(text); }

bool isURI(std::string_view text);
bool isURIReference(std::string_view text);
bool isRelativeReference(std::string_view text);
bool isAbsoluteURI(std::string_view text);
// The address alone: no brackets, no zone.
bool isIPv6address(std::string_view text);
bool isIPv4address(std::string_view text);

// The text of a URI (`parseURI`) with "." and ".." segments removed from its path, printed
// again with `uriToString` and `defaultUserInfoMap` (so a password comes back masked). Any
// other text comes back unchanged. A URI without an authority whose path would then begin with
// "//" gets "/." in front of that path, so that the path is not read as an authority.
std::string normalizePathSegments(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Percent-escaping
//
// A predicate is any callable from `char32_t` to bool (the classes above are the usual ones);
// it is called once per character, in order. A character it rejects is written as the UTF-8
// bytes of its code point, each as '%' and two upper-case hexadecimal digits. Text is decoded
// as the platform decodes UTF-8: a byte outside a well-formed sequence is one U+FFFD.

namespace detail {
// Appends "%XX" per UTF-8 byte of `c`; a surrogate is encoded by the three-byte rule.
void appendEscaped(char32_t c, std::string& out);
// Raises ErrorCall for a `char32_t` above U+10FFFF, and for a surrogate that would stand
// unescaped; text cannot hold either.
[[noreturn]] void unrepresentableCharacter(char32_t c);
}  // namespace detail

// The one-character string of `c` when `isUnescaped(c)`, else its escapes. A value above
// U+10FFFF raises `platform::ErrorCall` (no escape exists for it), and so does a surrogate that
// the predicate accepts (no UTF-8 string holds one); an escaped surrogate is three escapes.
template <class Predicate>
std::string escapeURIChar(Predicate&& isUnescaped, char32_t c) {
  if (c > 0x10FFFF) detail::unrepresentableCharacter(c);
  std::string out;
  if (isUnescaped(c)) {
    if (!platform::isScalarValue(c)) detail::unrepresentableCharacter(c);
    platform::appendUtf8(c, out);
  } else {
    detail::appendEscaped(c, out);
  }
  return out;
}

// `escapeURIChar` of each character of `s`, concatenated.
template <class Predicate>
std::string escapeURIString(Predicate&& isUnescaped, std::string_view s) {
  std::string out;
  out.reserve(s.size());
  while (!s.empty()) {
    const platform::DecodedChar next = platform::decodeUtf8(s);
    if (!isUnescaped(next.value)) {
      detail::appendEscaped(next.value, out);
    } else if (next.value < 0x80) {
      out.push_back(static_cast<char>(next.value));
    } else {
      platform::appendUtf8(next.value, out);
    }
    s.remove_prefix(next.length);
  }
  return out;
}

// `escapeURIString` with the string first.
template <class Predicate>
std::string escapeString(std::string_view s, Predicate&& isUnescaped) {
  return escapeURIString(std::forward<Predicate>(isUnescaped), s);
}

// Decodes every escape and the UTF-8 the escaped bytes spell. A '%' that does not begin an
// escape, and every character that is not part of an escape, is copied as it is. A sequence of
// escaped bytes that is not the UTF-8 of a code point becomes U+FFFD: one for a byte that
// cannot begin a sequence (0x80-0xBF, 0xFE, 0xFF), one for a sequence cut short (the text is
// read again from the escape or character that cut it), and one for a complete sequence whose
// value is overlong, a surrogate, U+FFFE, U+FFFF or above U+10FFFF (five- and six-byte
// sequences always). A decoded character is never examined again ("%2541" gives "%41").
std::string unEscapeString(std::string_view s);

// ---------------------------------------------------------------------------------------------
// Printing
//
// Printers append to `out`: the host's string-prepending functions with `out` holding what
// came before. Fields are emitted exactly as stored; nothing is added, escaped or checked. A
// user-information mapping is any callable from `const std::string&` to text appendable to a
// `std::string`; it receives the stored user information, '@' included, and is called only when
// the authority is present and its user information is not empty.

// "//", the mapped user information, host and port; nothing for an absent authority.
template <class UserInfoMap>
void uriAuthToString(UserInfoMap&& mapUserInfo, const platform::Maybe<URIAuth>& a, std::string& out) {
  if (!a) return;
  out.append("//");
  if (!a->uriUserInfo.empty()) out.append(mapUserInfo(a->uriUserInfo));
  out.append(a->uriRegName);
  out.append(a->uriPort);
}

// Scheme, authority, path, query and fragment.
template <class UserInfoMap>
void uriToString(UserInfoMap&& mapUserInfo, const URI& u, std::string& out) {
  out.append(u.uriScheme);
  uriAuthToString(mapUserInfo, u.uriAuthority, out);
  out.append(u.uriPath);
  out.append(u.uriQuery);
  out.append(u.uriFragment);
}

// The password mask: the text from the first ':' on is kept when it is empty or exactly ":@"
// and replaced by ":...@" otherwise ("user:secret@" gives "user:...@").
std::string defaultUserInfoMap(std::string_view userInfo);

// ---------------------------------------------------------------------------------------------
// Normalisation (each one pass over plain text; no parsing)

// Lower-cases the leading run of scheme characters when ':' follows it, and applies
// `ncEscape` to the rest (to the whole text when no ':' follows the run).
std::string normalizeCase(std::string_view text);
// Upper-cases (simple Unicode mapping) the two characters after each '%' that has two
// characters after it, whatever they are; they are not examined again.
std::string ncEscape(std::string_view text);
// Decodes the escapes of unreserved characters; every other escape stays as written.
std::string normalizeEscape(std::string_view text);

// Removes "." and ".." segments; a leading '/' is kept. A ".." with nothing to remove
// disappears, so "a/../../b" gives "b".
std::string removeDotSegments(std::string_view path);
// The removal loop over `rest` (which starts at a segment boundary), after the segments already
// retained: `retained` is a stack, its most recent segment at the back (each segment with the
// '/' that ends it). Returns the retained segments concatenated, oldest first.
std::string elimDots(std::string_view rest, const std::vector<std::string>& retained = {});
// The leading segment with the '/' that ends it (the whole path when it has no '/'), and the
// text after it: "/x" gives ("/", "x"), "" gives ("", "").
std::pair<std::string, std::string> splitFirstSegment(std::string_view path);

// ---------------------------------------------------------------------------------------------
// Resolution and relative references
//
// A component is defined when its field is not empty (for the authority: when present).

// Resolves `ref` against `base` (RFC 3986 section 5.2.2, with dot segments removed from the
// base path too and "defined" meaning non-empty). The base fragment is never used.
URI relativeTo(const URI& ref, const URI& base);
// As `relativeTo`, after dropping a scheme of `ref` equal (as text) to the scheme of `base`.
URI nonStrictRelativeTo(const URI& ref, const URI& base);
// The reference that leads from `base` to `target`: resolving it against `base` gives
// `target` (with dot segments removed from its directories) whenever both paths are non-empty.
URI relativeFrom(const URI& target, const URI& base);

// The segments of the path: cut at each '/', the text after the last '/' only when non-empty,
// and a first empty segment (a leading '/') dropped.
std::vector<std::string> pathSegments(const URI& u);
// The directory part (up to and including the last '/') and the name after it.
std::pair<std::string, std::string> splitLast(std::string_view path);

// The path steps of `relativeFrom`.
std::string removeDirectoryDotSegments(std::string_view path);
std::string relativePathFrom(std::string_view target, std::string_view base);
std::string relativeNameFrom(std::string_view target, std::string_view base);
std::string dropCommonSegments(std::string_view target, std::string_view base);
std::string climbSegments(std::string_view prefix, std::string_view base);

}  // namespace Linkform

namespace platform {

template <>
struct Declaration<::Linkform::URIAuth> {
  static constexpr TypeName type{"linkform", "Linkform", "URIAuth"};
  static constexpr auto constructors = std::tuple{record<::Linkform::URIAuth>(
      "URIAuth", field("uriUserInfo", &::Linkform::URIAuth::uriUserInfo),
      field("uriRegName", &::Linkform::URIAuth::uriRegName), field("uriPort", &::Linkform::URIAuth::uriPort))};
  static constexpr Instance instances =
      Instance::Eq | Instance::Ord | Instance::NFData | Instance::Typeable | Instance::Data | Instance::Generic;
};

template <>
struct Declaration<::Linkform::URI> {
  static constexpr TypeName type{"linkform", "Linkform", "URI"};
  static constexpr auto constructors = std::tuple{record<::Linkform::URI>(
      "URI", field("uriScheme", &::Linkform::URI::uriScheme), field("uriAuthority", &::Linkform::URI::uriAuthority),
      field("uriPath", &::Linkform::URI::uriPath), field("uriQuery", &::Linkform::URI::uriQuery),
      field("uriFragment", &::Linkform::URI::uriFragment))};
  static constexpr Instance instances =
      Instance::Eq | Instance::Ord | Instance::NFData | Instance::Typeable | Instance::Data | Instance::Generic;
};

// The reference text with `defaultUserInfoMap`; the precedence is ignored (never parenthesised).
template <>
struct Show<::Linkform::URI> : ShowDefaults<Show<::Linkform::URI>, ::Linkform::URI> {
  static void showsPrec(int d, const ::Linkform::URI& u, std::string& out);
};

// "URIAuth {uriUserInfo = \"…\", uriRegName = \"…\", uriPort = \"…\"}" with the user
// information through `defaultUserInfoMap`; parenthesised above precedence 10.
template <>
struct Show<::Linkform::URIAuth> : ShowDefaults<Show<::Linkform::URIAuth>, ::Linkform::URIAuth> {
  static void showsPrec(int d, const ::Linkform::URIAuth& a, std::string& out);
};

}  // namespace platform

namespace platform::th {

// The constructor `URIAuth` (a global data-constructor name: package "linkform", module
// "Linkform") applied, nested to the left, to the string literals (`LitE (StringL …)`) of user
// information, host and port. `liftTyped` builds the same application with each text lifted
// as a character list.
template <>
struct Lift<::Linkform::URIAuth> {
  static Action<Quote, Exp> lift(const ::Linkform::URIAuth& a);
  static Code<Quote, ::Linkform::URIAuth> liftTyped(const ::Linkform::URIAuth& a);
};

// The constructor `URI` applied, nested to the left, to the string literal of the scheme, the
// lifted optional authority (`Nothing`, or `Just` applied to the lifted `URIAuth`), and the
// string literals of path, query and fragment, lifted in that order. `liftTyped` lifts the four
// texts as character lists and the authority as `lift` does.
template <>
struct Lift<::Linkform::URI> {
  static Action<Quote, Exp> lift(const ::Linkform::URI& u);
  static Code<Quote, ::Linkform::URI> liftTyped(const ::Linkform::URI& u);
};

}  // namespace platform::th
