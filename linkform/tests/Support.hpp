// Building references from text in tests (the library's own parser comes later): the
// component split of RFC 3986 appendix B, the authority split at its last '@' and at a ':'
// followed only by digits. Every field keeps its delimiter, as the records hold it.
#pragma once

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

#include "Linkform.hpp"

namespace linkform_test {

inline Linkform::URIAuth authorityOf(std::string_view text) {
  Linkform::URIAuth a;
  if (const std::size_t at = text.rfind('@'); at != std::string_view::npos) {
    a.uriUserInfo = std::string(text.substr(0, at + 1));
    text.remove_prefix(at + 1);
  }
  const std::size_t colon = text.rfind(':');
  if (colon != std::string_view::npos && text.find(']', colon) == std::string_view::npos &&
      std::all_of(text.begin() + colon + 1, text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    a.uriPort = std::string(text.substr(colon));
    text = text.substr(0, colon);
  }
  a.uriRegName = std::string(text);
  return a;
}

inline Linkform::URI uriOf(std::string_view text) {
  Linkform::URI u;
  const std::size_t schemeEnd = text.find_first_of(":/?#");
  if (schemeEnd != std::string_view::npos && schemeEnd > 0 && text[schemeEnd] == ':') {
    u.uriScheme = std::string(text.substr(0, schemeEnd + 1));
    text.remove_prefix(schemeEnd + 1);
  }
  if (text.starts_with("//")) {
    text.remove_prefix(2);
    const std::size_t end = std::min(text.find_first_of("/?#"), text.size());
    u.uriAuthority = authorityOf(text.substr(0, end));
    text.remove_prefix(end);
  }
  const std::size_t fragmentStart = std::min(text.find('#'), text.size());
  u.uriFragment = std::string(text.substr(fragmentStart));
  text = text.substr(0, fragmentStart);
  const std::size_t queryStart = std::min(text.find('?'), text.size());
  u.uriQuery = std::string(text.substr(queryStart));
  u.uriPath = std::string(text.substr(0, queryStart));
  return u;
}

// The reference text, user information unmasked.
inline std::string text(const Linkform::URI& u) {
  std::string out;
  Linkform::uriToString([](const std::string& userInfo) { return userInfo; }, u, out);
  return out;
}

}  // namespace linkform_test

namespace Linkform {

// How rapidcheck and GoogleTest print a reference: its fields one by one.
inline void PrintTo(const URI& u, std::ostream* os) {
  *os << "URI{\"" << u.uriScheme << "\", ";
  if (u.uriAuthority) {
    *os << "{\"" << u.uriAuthority->uriUserInfo << "\", \"" << u.uriAuthority->uriRegName << "\", \""
        << u.uriAuthority->uriPort << "\"}";
  } else {
    *os << "none";
  }
  *os << ", \"" << u.uriPath << "\", \"" << u.uriQuery << "\", \"" << u.uriFragment << "\"}";
}
inline void showValue(const URI& u, std::ostream& os) { PrintTo(u, &os); }

}  // namespace Linkform
