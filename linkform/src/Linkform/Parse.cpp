// The parse and test entry points, and path-segment normalisation.
#include <string>
#include <string_view>

#include "Linkform.hpp"
#include "Linkform/detail/Grammar.hpp"

namespace Linkform {

platform::Maybe<URI> parseURI(std::string_view text) { return detail::parseReference(detail::uri, text); }

platform::Maybe<URI> parseURIReference(std::string_view text) {
  return detail::parseReference(detail::uriReference, text);
}

platform::Maybe<URI> parseRelativeReference(std::string_view text) {
  return detail::parseReference(detail::relativeReference, text);
}

platform::Maybe<URI> parseAbsoluteURI(std::string_view text) {
  return detail::parseReference(detail::absoluteURI, text);
}

bool isURI(std::string_view text) { return detail::parseWhole(detail::uri, text).has_value(); }
bool isURIReference(std::string_view text) { return detail::parseWhole(detail::uriReference, text).has_value(); }
bool isRelativeReference(std::string_view text) {
  return detail::parseWhole(detail::relativeReference, text).has_value();
}
bool isAbsoluteURI(std::string_view text) { return detail::parseWhole(detail::absoluteURI, text).has_value(); }
bool isIPv6address(std::string_view text) { return detail::parseWhole(detail::ipv6address, text).has_value(); }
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
