// The parse and test entry points, and path-segment normalisation.
#include <optional>
#include <string>
#include <string_view>

#include "Linkform.hpp"
#include "Linkform/detail/Grammar.hpp"

namespace Linkform {

namespace {

using detail::AsciiSet;

// An IPv6 address of hexadecimal groups alone, the most common kind: eight groups, or fewer
// with one "::" standing for the rest. With an IPv4 tail or a zone the grammar decides.
bool hexadecimalIPv6(std::string_view address) {
  std::size_t groups = 0;
  bool elided = address.starts_with("::");
  std::size_t i = elided ? 2 : 0;
  while (i < address.size()) {
    std::size_t digits = 0;
    for (; i < address.size() && detail::hexDigitSet(static_cast<unsigned char>(address[i])); ++i) ++digits;
    if (digits == 0 || digits > 4) return false;
    ++groups;
    if (i == address.size()) break;
    if (address[i] != ':' || ++i == address.size()) return false;
    if (address[i] == ':') {
      if (elided) return false;
      elided = true;
      ++i;
    }
  }
  return elided ? groups <= 7 : groups == 8;
}

// The common shapes of a URI reference read in one left-to-right scan, for speed. The scan
// accepts only text that the grammar reads whole, and splits it exactly as the grammar does;
// for anything else (a broken or non-ASCII character, a text it does not read whole, a first
// segment with ':' and no scheme, an over-long host name) it answers nothing, and the grammar
// decides. An IP literal is checked by the grammar's own production.
class QuickReader {
 public:
  explicit QuickReader(std::string_view text) : text_(text) {}

  std::optional<detail::ReferenceText> reference() {
    if (!wellFormedCharacters()) return std::nullopt;
    detail::ReferenceText r;
    r.scheme = scheme();
    if (text_.substr(pos_).starts_with("//")) {
      pos_ += 2;
      r.authority = authority();
      if (!r.authority) return std::nullopt;
      r.path = slashFirstPath();
    } else if (next('/')) {
      r.path = run(pathSet);
    } else if (!r.scheme.empty()) {
      // Rootless: a first segment (no '/' can begin it here), then more segments; or empty.
      const std::size_t start = pos_;
      skip(pathSet);
      r.path = text_.substr(start, pos_ - start);
    } else {
      // No scheme: the first segment holds no ':'.
      const std::size_t start = pos_;
      skip(segmentNzNcSet);
      if (next(':')) return std::nullopt;
      if (pos_ > start) skip(pathSet);
      r.path = text_.substr(start, pos_ - start);
    }
    if (next('?')) r.query = run(querySet);
    if (next('#')) r.fragment = run(querySet);
    if (pos_ != text_.size()) return std::nullopt;
    return r;
  }

 private:
  static constexpr AsciiSet unitSet = detail::unreservedSet | detail::subDelimSet | detail::asciiSet("%");
  static constexpr AsciiSet pathSet = unitSet | detail::asciiSet(":@/");
  static constexpr AsciiSet querySet = pathSet | detail::asciiSet("?");
  static constexpr AsciiSet segmentNzNcSet = unitSet | detail::asciiSet("@");
  static constexpr AsciiSet userInfoSet = unitSet | detail::asciiSet(";:&=+$,");
  static constexpr std::size_t maxHostUnits = 255;

  // ASCII only, and every '%' begins an escape of two hexadecimal digits.
  bool wellFormedCharacters() const {
    for (std::size_t i = 0; i < text_.size(); ++i) {
      const auto c = static_cast<unsigned char>(text_[i]);
      if (c >= 0x80) return false;
      if (c == '%' && (i + 2 >= text_.size() || !detail::hexDigitSet(static_cast<unsigned char>(text_[i + 1])) ||
                       !detail::hexDigitSet(static_cast<unsigned char>(text_[i + 2])))) {
        return false;
      }
    }
    return true;
  }

  bool at(AsciiSet set) const { return pos_ < text_.size() && set(static_cast<unsigned char>(text_[pos_])); }
  bool next(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  void skip(AsciiSet set) {
    while (at(set)) ++pos_;
  }
  std::string_view run(AsciiSet set) {
    const std::size_t start = pos_;
    ++pos_;  // the delimiter
    skip(set);
    return text_.substr(start, pos_ - start);
  }

  // A letter, scheme characters and ':', or nothing (consuming nothing).
  std::string_view scheme() {
    if (!at(detail::alphaSet)) return {};
    std::size_t end = pos_;
    while (end < text_.size() && detail::schemeSet(static_cast<unsigned char>(text_[end]))) ++end;
    if (end == text_.size() || text_[end] != ':') return {};
    pos_ = end + 1;
    return text_.substr(0, pos_);
  }

  std::optional<detail::AuthorityText> authority() {
    detail::AuthorityText a;
    std::size_t end = pos_;
    while (end < text_.size() && userInfoSet(static_cast<unsigned char>(text_[end]))) ++end;
    if (end < text_.size() && text_[end] == '@') {
      a.userInfo = text_.substr(pos_, end + 1 - pos_);
      pos_ = end + 1;
    }
    const std::size_t hostStart = pos_;
    if (next('[')) {
      const std::size_t close = text_.find(']', pos_);
      if (close == std::string_view::npos) return std::nullopt;
      if (!hexadecimalIPv6(text_.substr(pos_ + 1, close - pos_ - 1)) &&
          !detail::parseWhole(detail::ipLiteral, text_.substr(pos_, close + 1 - pos_))) {
        return std::nullopt;
      }
      pos_ = close + 1;
    } else {
      // An IPv4 address reads as the same text as a name would.
      std::size_t units = 0;
      for (; at(unitSet); ++units) pos_ += text_[pos_] == '%' ? 3 : 1;
      if (units > maxHostUnits) return std::nullopt;
    }
    a.regName = text_.substr(hostStart, pos_ - hostStart);
    if (next(':')) a.port = run(detail::digitSet);
    return a;
  }

  // Segments each after a '/', or nothing.
  std::string_view slashFirstPath() { return next('/') ? run(pathSet) : std::string_view{}; }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// A text read whole by a production of the grammar.
template <const auto& production>
std::optional<detail::ReferenceText> readByGrammar(std::string_view text) {
  return detail::parseWhole(production, text);
}

// The form of reference an entry point reads: its production, and which of the quick scan's
// readings (always of a URI reference) are in it. A reading with a scheme is the URI
// production's reading, one without the relative reference production's, and an absolute URI
// is a URI without a fragment.
struct Form {
  std::optional<detail::ReferenceText> (*grammar)(std::string_view);
  bool (*holds)(const detail::ReferenceText&);
};

constexpr Form uriForm{readByGrammar<detail::uri>, [](const detail::ReferenceText& r) { return !r.scheme.empty(); }};
constexpr Form absoluteURIForm{readByGrammar<detail::absoluteURI>, [](const detail::ReferenceText& r) {
                                 return !r.scheme.empty() && r.fragment.empty();
                               }};
constexpr Form relativeReferenceForm{readByGrammar<detail::relativeReference>,
                                     [](const detail::ReferenceText& r) { return r.scheme.empty(); }};
constexpr Form uriReferenceForm{readByGrammar<detail::uriReference>, [](const detail::ReferenceText&) { return true; }};

// The text read as a reference of `form`: the quick scan decides when it reads the text whole,
// the form's production when it does not. One function for every form, so that the scan is
// compiled once.
std::optional<detail::ReferenceText> read(const Form& form, std::string_view text) {
  if (const std::optional<detail::ReferenceText> quick = QuickReader(text).reference()) {
    if (form.holds(*quick)) return quick;
    return std::nullopt;
  }
  return form.grammar(text);
}

platform::Maybe<URI> parse(const Form& form, std::string_view text) {
  const std::optional<detail::ReferenceText> r = read(form, text);
  if (!r) return std::nullopt;
  return detail::toURI(*r);
}

}  // namespace

platform::Maybe<URI> parseURI(std::string_view text) { return parse(uriForm, text); }
platform::Maybe<URI> parseURIReference(std::string_view text) { return parse(uriReferenceForm, text); }
platform::Maybe<URI> parseRelativeReference(std::string_view text) { return parse(relativeReferenceForm, text); }
platform::Maybe<URI> parseAbsoluteURI(std::string_view text) { return parse(absoluteURIForm, text); }

bool isURI(std::string_view text) { return read(uriForm, text).has_value(); }
bool isURIReference(std::string_view text) { return read(uriReferenceForm, text).has_value(); }
bool isRelativeReference(std::string_view text) { return read(relativeReferenceForm, text).has_value(); }
bool isAbsoluteURI(std::string_view text) { return read(absoluteURIForm, text).has_value(); }
bool isIPv6address(std::string_view text) {
  return hexadecimalIPv6(text) || detail::parseWhole(detail::ipv6address, text).has_value();
}
bool isIPv4address(std::string_view text) { return detail::parseWhole(detail::ipv4address, text).has_value(); }

std::string normalizePathSegments(std::string_view text) {
  platform::Maybe<URI> u = parseURI(text);
  if (!u) return std::string(text);
  u->uriPath = removeDotSegments(u->uriPath);
  // "s:/.//x" would otherwise print as "s://x", whose "x" reads as a host.
  if (!u->uriAuthority && u->uriPath.starts_with("//")) u->uriPath.insert(0, "/.");
  std::string out;
  uriToString(defaultUserInfoMap, *u, out);
  return out;
}

}  // namespace Linkform
