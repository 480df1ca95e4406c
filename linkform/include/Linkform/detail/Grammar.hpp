// The URI grammar: every production of RFC 3986 that the parse and test entry points run, on
// the platform's parser combinators, usable in constant evaluation.
//
// Which alternative of a choice runs depends on whether the failing one consumed input, so
// every backtracking attempt stands exactly where the grammar needs one and nowhere else: the
// scheme of a URI, the "//" before an authority, the user information, the IPv4 host, each
// group of an IPv6 address with its colon, each of the nine IPv6 forms and the zone. A '%' that
// is not followed by two hexadecimal digits is consumed before the failure shows, and so fails
// the path, host, query or fragment that holds it.
//
// Every production whose value is text gives the text it consumed, as a view of the input:
// the query production reads its '?' itself, the IP literal its brackets, and so on, so that a
// value is always a slice of the input. Fields become strings once, when a `URI` is built.
// Repetitions are loops that collect nothing (`Discard`), so a path of any length parses in
// constant stack and without allocating.
//
// The entry points run the productions without an error report (`NoReport`): no error value
// leaves the module, and a parse allocates only the record it returns.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "../../Linkform.hpp"  // relative: no other header of that name can take its place
#include "platform/Text/Parser.hpp"

namespace Linkform::detail {

namespace pc = platform::parser;

// ---------------------------------------------------------------------------------------------
// Character sets

// A set of ASCII characters as a 128-bit mask; nothing above U+007F is a member.
struct AsciiSet {
  std::uint64_t low = 0;   // U+0000-U+003F
  std::uint64_t high = 0;  // U+0040-U+007F

  constexpr bool operator()(char32_t c) const noexcept {
    if (c < 64) return ((low >> c) & 1) != 0;
    return c < 128 && ((high >> (c - 64)) & 1) != 0;
  }
  friend constexpr AsciiSet operator|(AsciiSet a, AsciiSet b) noexcept { return {a.low | b.low, a.high | b.high}; }
};

constexpr AsciiSet asciiSet(std::string_view members) noexcept {
  AsciiSet set;
  for (const char c : members) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 64) {
      set.low |= std::uint64_t{1} << code;
    } else {
      set.high |= std::uint64_t{1} << (code - 64);
    }
  }
  return set;
}

// The members of the character classes in `classes` (the table of Linkform.hpp).
constexpr AsciiSet classSet(unsigned classes) noexcept {
  AsciiSet set;
  for (char32_t c = 0; c < 128; ++c) {
    if (!inClasses(c, classes)) continue;
    if (c < 64) {
      set.low |= std::uint64_t{1} << c;
    } else {
      set.high |= std::uint64_t{1} << (c - 64);
    }
  }
  return set;
}

inline constexpr AsciiSet alphaSet = classSet(alphaClass);
inline constexpr AsciiSet digitSet = classSet(digitClass);
inline constexpr AsciiSet hexDigitSet = digitSet | asciiSet("ABCDEFabcdef");
inline constexpr AsciiSet schemeSet = classSet(alphaClass | digitClass | schemeExtraClass);
inline constexpr AsciiSet unreservedSet = classSet(unreservedClasses);
inline constexpr AsciiSet subDelimSet = classSet(subDelimClass);

// ---------------------------------------------------------------------------------------------
// The grammar's own combinators

// `minimum` to `maximum` occurrences of p, greedily, in two phases. While occurrences are
// required, a failure of p is the failure of the whole; once none is, an empty-error of p ends
// the repetition successfully and a consumed-error of p is the failure of the whole. The
// maximum counts down during the required phase too, so when the minimum exceeds it exactly
// the minimum is read; with nothing required and nothing allowed p is not run at all.
template <class Collector, pc::Parser P>
struct BoundedRepeat {
  using value_type = typename Collector::template Result<pc::ValueOf<P>>;
  std::int64_t minimum;
  std::int64_t maximum;
  P p;

  template <class Policy>
  constexpr pc::Reply<value_type, Policy> run(const pc::State<Policy>& s) const {
    using Reply = pc::Reply<value_type, Policy>;
    value_type values{};
    pc::State<Policy> at = s;
    bool consumed = false;
    auto pending = Policy::bare(s.position);  // what an empty outcome from here on merges in
    std::int64_t required = minimum;
    std::int64_t allowed = maximum;
    for (;;) {
      if (required <= 0 && allowed <= 0) {
        return pc::afterStep(consumed, std::move(pending), Reply::success(false, std::move(values), at, Policy::bare(at.position)));
      }
      auto r = p.run(at);
      if (!r.ok()) {
        if (r.consumed || required > 0) {
          return pc::afterStep(consumed, std::move(pending), Reply::failure(r.consumed, std::move(r.error)));
        }
        return pc::afterStep(consumed, std::move(pending),
                             Reply::success(false, std::move(values), at,
                                            Policy::merge(std::move(r.error), Policy::bare(at.position))));
      }
      Collector::add(values, std::move(*r.value));
      at = r.state;
      if (r.consumed || Policy::isBare(pending)) {
        pending = std::move(r.error);
      } else if (!Policy::isBare(r.error)) {
        pending = Policy::merge(std::move(pending), std::move(r.error));
      }
      consumed = consumed || r.consumed;
      if (required > 0) --required;
      if (allowed > 0) --allowed;  // at or below 0 it only needs to stay there
    }
  }
};

template <class Collector = pc::IntoVector, pc::Parser P>
constexpr BoundedRepeat<Collector, P> boundedRepeat(std::int64_t minimum, std::int64_t maximum, P p) {
  return {minimum, maximum, std::move(p)};
}

// The parsers in order, under the sequencing rule; `combine` of their values.
template <class F, pc::Parser... Ps>
struct Sequenced {
  using value_type = std::invoke_result_t<const F&, pc::ValueOf<Ps>&&...>;
  F combine;
  std::tuple<Ps...> parsers;

  template <class Policy>
  constexpr pc::Reply<value_type, Policy> run(const pc::State<Policy>& s) const {
    return from<0>(s);
  }

 private:
  template <std::size_t i, class Policy, class... Vs>
  constexpr pc::Reply<value_type, Policy> from(const pc::State<Policy>& s, Vs&&... values) const {
    using Reply = pc::Reply<value_type, Policy>;
    if constexpr (i == sizeof...(Ps)) {
      return Reply::success(false, combine(std::forward<Vs>(values)...), s, Policy::bare(s.position));
    } else {
      auto r = std::get<i>(parsers).run(s);
      if (!r.ok()) return Reply::failure(r.consumed, std::move(r.error));
      return pc::afterStep(r.consumed, std::move(r.error),
                           from<i + 1>(r.state, std::forward<Vs>(values)..., std::move(*r.value)));
    }
  }
};

template <class F, pc::Parser... Ps>
constexpr Sequenced<F, Ps...> sequenced(F combine, Ps... parsers) {
  return {std::move(combine), std::tuple<Ps...>(std::move(parsers)...)};
}

// The text the parsers consumed in sequence, as a view of the input.
template <pc::Parser... Ps>
constexpr auto textOf(Ps... parsers) {
  return pc::consumedText(sequenced([](const auto&...) { return platform::unit; }, std::move(parsers)...));
}

// ---------------------------------------------------------------------------------------------
// Terminals

inline constexpr auto percentChar = pc::char_('%');
inline constexpr auto colonChar = pc::char_(':');
inline constexpr auto hexadecimalDigit = pc::satisfy(hexDigitSet);
inline constexpr auto asciiDigit = pc::satisfy(digitSet);
inline constexpr auto hexPair = textOf(hexadecimalDigit, hexadecimalDigit);

// The value of one to three ASCII digits.
constexpr int decimalValue(std::string_view digits) noexcept {
  int value = 0;
  for (const char d : digits) value = value * 10 + (d - '0');
  return value;
}

struct OctetInRange {
  constexpr pc::OneOf<pc::Pure<std::string_view>, pc::Fail<std::string_view>> operator()(std::string_view digits) const {
    if (decimalValue(digits) > 255) return pc::fail<std::string_view>("Decimal octet value too large");
    return pc::pure(digits);
  }
};

// One to three digits whose value is at most 255; leading zeros are allowed ("007").
inline constexpr auto decimalOctet = pc::bind(pc::consumedText(boundedRepeat<pc::Discard>(1, 3, asciiDigit)), OctetInRange{});

// ---------------------------------------------------------------------------------------------
// Characters, paths, query and fragment

inline constexpr auto pctEncoded = textOf(percentChar, hexPair);

// One character of `plain`, or a percent escape (three characters). The classes never hold
// '%', so trying the escape after the plain characters decides exactly as trying it between
// the unreserved characters and the sub-delimiters would.
constexpr auto unitOf(AsciiSet plain) { return pc::consumedText(pc::satisfy(plain)) | pctEncoded; }

inline constexpr auto pchar = unitOf(unreservedSet | subDelimSet | asciiSet(":@"));
inline constexpr auto queryChar = unitOf(unreservedSet | subDelimSet | asciiSet(":@/?"));
inline constexpr auto userInfoChar = unitOf(unreservedSet | subDelimSet | asciiSet(";:&=+$,"));
inline constexpr auto segmentNzNcChar = unitOf(unreservedSet | subDelimSet | asciiSet("@"));
inline constexpr auto regNameChar = pc::label(unitOf(unreservedSet | subDelimSet), "Name character");
inline constexpr auto zoneChar = unitOf(unreservedSet);

inline constexpr auto slashedSegment = textOf(pc::char_('/'), pc::many<pc::Discard>(pchar));
inline constexpr auto pathAbempty = pc::consumedText(pc::many<pc::Discard>(slashedSegment));
inline constexpr auto pathRootless = textOf(pc::many1<pc::Discard>(pchar), pc::many<pc::Discard>(slashedSegment));
inline constexpr auto pathAbsolute = textOf(pc::char_('/'), pc::option(std::string_view{}, pathRootless));
// A path without scheme: its first segment holds no ':'.
inline constexpr auto pathNoScheme =
    textOf(pc::many1<pc::Discard>(segmentNzNcChar), pc::many<pc::Discard>(slashedSegment));

// '?' and the query, or nothing; '#' and the fragment, or nothing.
inline constexpr auto queryOption =
    pc::option(std::string_view{}, textOf(pc::char_('?'), pc::many<pc::Discard>(queryChar)));
inline constexpr auto fragmentOption =
    pc::option(std::string_view{}, textOf(pc::char_('#'), pc::many<pc::Discard>(queryChar)));

// ---------------------------------------------------------------------------------------------
// Scheme

// A letter, scheme characters, ':'; the value keeps the ':'.
inline constexpr auto uscheme =
    textOf(pc::satisfy(alphaSet), pc::many<pc::Discard>(pc::satisfy(schemeSet)), pc::char_(':'));

// Succeeds without consuming unless the input begins with a scheme and ':'; then fails after
// consuming them, so that no enclosing choice tries another alternative.
struct RejectScheme {
  using value_type = platform::Unit;

  template <class Policy>
  constexpr pc::Reply<platform::Unit, Policy> run(const pc::State<Policy>& s) const {
    auto r = pc::attempt(uscheme).run(s);
    if (r.ok()) return pc::Reply<platform::Unit, Policy>::failure(true, Policy::unexpectedValue(r.state.position, *r.value));
    return pc::Reply<platform::Unit, Policy>::success(false, platform::unit, s,
                                                      Policy::merge(std::move(r.error), Policy::bare(s.position)));
  }
};

inline constexpr RejectScheme rejectScheme{};

// ---------------------------------------------------------------------------------------------
// IP addresses

// Four octets and no name character after them (a broken escape is none).
inline constexpr auto ipv4address =
    textOf(decimalOctet, pc::char_('.'), decimalOctet, pc::char_('.'), decimalOctet, pc::char_('.'), decimalOctet,
           pc::notFollowedBy(regNameChar));

inline constexpr auto h16 = pc::consumedText(boundedRepeat<pc::Discard>(1, 4, hexadecimalDigit));
// A group and its colon, unless a second colon follows (then the group ends before "::").
inline constexpr auto h16Colon = pc::attempt(textOf(h16, colonChar, pc::notFollowedBy(colonChar)));

// Up to n + 1 groups before an elision, or nothing when no group begins here.
constexpr auto leadingGroups(std::int64_t n) {
  return pc::option(std::string_view{}, textOf(boundedRepeat<pc::Discard>(0, n, h16Colon), h16));
}

inline constexpr auto ls32 = pc::attempt(textOf(h16Colon, h16)) | pc::label(ipv4address, "IPv4 Address");
inline constexpr auto elision = pc::string("::");

// Whatever a sequence of pieces consumed, as a backtracking attempt.
template <pc::Parser... Ps>
constexpr auto ipv6Form(Ps... pieces) {
  return pc::attempt(textOf(std::move(pieces)...));
}

// The nine forms, in order; the first that matches gives the text, the rest stays in the input.
inline constexpr auto ipv6address =
    ipv6Form(pc::count<pc::Discard>(6, h16Colon), ls32) |
    ipv6Form(elision, pc::count<pc::Discard>(5, h16Colon), ls32) |
    ipv6Form(leadingGroups(0), elision, pc::count<pc::Discard>(4, h16Colon), ls32) |
    ipv6Form(leadingGroups(1), elision, pc::count<pc::Discard>(3, h16Colon), ls32) |
    ipv6Form(leadingGroups(2), elision, pc::count<pc::Discard>(2, h16Colon), ls32) |
    ipv6Form(leadingGroups(3), elision, h16Colon, ls32) |  //
    ipv6Form(leadingGroups(4), elision, ls32) |            //
    ipv6Form(leadingGroups(5), elision, h16) |             //
    ipv6Form(leadingGroups(6), elision);

// "%25" and one or more zone characters, or nothing (consuming nothing) when that fails.
inline constexpr auto zoneId = textOf(pc::string("%25"), pc::many1<pc::Discard>(zoneChar));
inline constexpr auto optionalZoneId = pc::option(std::string_view{}, pc::attempt(zoneId));

// After the 'v' of a future-version literal: one hexadecimal digit, '.', and unreserved
// characters or sub-delimiters (no ':').
inline constexpr auto ipvFutureTail =
    textOf(hexadecimalDigit, pc::char_('.'), pc::many1<pc::Discard>(pc::satisfy(unreservedSet | subDelimSet)));

inline constexpr auto ipLiteral =
    textOf(pc::char_('['),
           textOf(pc::label(ipv6address, "IPv6 address"), optionalZoneId) | textOf(pc::char_('v'), ipvFutureTail),
           pc::char_(']'));

// ---------------------------------------------------------------------------------------------
// Authority

// The parts of a reference as views of the input.
struct AuthorityText {
  std::string_view userInfo;
  std::string_view regName;
  std::string_view port;
};

struct ReferenceText {
  std::string_view scheme;
  std::optional<AuthorityText> authority;
  std::string_view path;
  std::string_view query;
  std::string_view fragment;
};

// A hierarchical or relative part: the authority, when "//" began it, and the path.
struct PartText {
  std::optional<AuthorityText> authority;
  std::string_view path;
};

inline constexpr auto userInformation =
    pc::option(std::string_view{}, pc::attempt(textOf(pc::many<pc::Discard>(userInfoChar), pc::char_('@'))));

inline constexpr auto host = pc::label(ipLiteral, "IP address literal") |
                             pc::attempt(pc::label(ipv4address, "IPv4 Address")) |
                             pc::label(pc::consumedText(boundedRepeat<pc::Discard>(0, 255, regNameChar)), "Registered name");

inline constexpr auto portOption =
    pc::option(std::string_view{}, textOf(pc::char_(':'), pc::many<pc::Discard>(asciiDigit)));

inline constexpr auto authority = sequenced(
    [](std::string_view userInfo, std::string_view regName, std::string_view port) {
      return AuthorityText{userInfo, regName, port};
    },
    userInformation, host, portOption);

struct PathOnly {
  constexpr PartText operator()(std::string_view path) const noexcept { return {std::nullopt, path}; }
};

// "//", the authority and the path after it; then the forms without an authority.
constexpr auto partWithAuthority() {
  return sequenced([](std::string_view, AuthorityText a, std::string_view path) { return PartText{a, path}; },
                   pc::attempt(pc::string("//")), authority, pathAbempty);
}

inline constexpr auto hierPart = partWithAuthority() | pc::map(PathOnly{}, pathAbsolute) |
                                 pc::map(PathOnly{}, pathRootless) | pc::pure(PartText{});
inline constexpr auto relativePart = partWithAuthority() | pc::map(PathOnly{}, pathAbsolute) |
                                     pc::map(PathOnly{}, pathNoScheme) | pc::pure(PartText{});

// ---------------------------------------------------------------------------------------------
// References

struct WithScheme {
  constexpr ReferenceText operator()(std::string_view scheme, PartText part, std::string_view query,
                                     std::string_view fragment = {}) const noexcept {
    return {scheme, part.authority, part.path, query, fragment};
  }
};

inline constexpr auto uri = sequenced(WithScheme{}, pc::attempt(uscheme), hierPart, queryOption, fragmentOption);
inline constexpr auto absoluteURI = sequenced(WithScheme{}, uscheme, hierPart, queryOption);
inline constexpr auto relativeRef = sequenced(
    [](PartText part, std::string_view query, std::string_view fragment) {
      return ReferenceText{{}, part.authority, part.path, query, fragment};
    },
    relativePart, queryOption, fragmentOption);

// The relative-reference form: no scheme and ':' at the start, then a relative reference.
inline constexpr auto relativeReference = sequenced([](platform::Unit, ReferenceText r) { return r; }, rejectScheme, relativeRef);
// A URI, or (when the input does not begin with a scheme and ':') a relative reference.
inline constexpr auto uriReference = uri | relativeReference;

// p's value when p reads the whole input.
template <pc::Parser P>
constexpr std::optional<pc::ValueOf<P>> parseWhole(const P& p, std::string_view input) {
  auto r = pc::parse(p, input);  // the grammar is run where it stands, never copied
  if (!r.ok() || !r.state.input.empty()) return std::nullopt;  // the end-of-input step
  return std::move(r.value);
}

constexpr URI toURI(const ReferenceText& r) {
  URI u{std::string(r.scheme), std::nullopt, std::string(r.path), std::string(r.query), std::string(r.fragment)};
  if (r.authority) {
    u.uriAuthority = URIAuth{std::string(r.authority->userInfo), std::string(r.authority->regName),
                             std::string(r.authority->port)};
  }
  return u;
}

template <pc::Parser P>
constexpr platform::Maybe<URI> parseReference(const P& p, std::string_view input) {
  const std::optional<ReferenceText> r = parseWhole(p, input);
  if (!r) return std::nullopt;
  return toURI(*r);
}

}  // namespace Linkform::detail
