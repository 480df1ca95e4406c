// The records: accessors, delimiters, printing and the printed forms.
#include "Linkform.hpp"

#include <string>
#include <string_view>

namespace Linkform {

namespace {

// The length in bytes of the first character of non-empty UTF-8 text (a malformed byte is one
// character on its own).
std::size_t firstCharacterLength(std::string_view s) { return platform::decodeUtf8(s).length; }

// The length in bytes of the last character of non-empty UTF-8 text.
std::size_t lastCharacterLength(std::string_view s) {
  std::size_t start = s.size() - 1;
  // A sequence is at most four bytes: step back over at most three continuation bytes.
  while (start > 0 && s.size() - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
  const std::string_view tail = s.substr(start);
  return platform::decodeUtf8(tail).length == tail.size() ? tail.size() : 1;
}

// `field` unchanged when empty or beginning with `delimiter`, else with `delimiter` in front.
std::string withLeadingDelimiter(char delimiter, const std::string& field) {
  if (field.empty() || field.front() == delimiter) return field;
  std::string out;
  out.reserve(field.size() + 1);
  out.push_back(delimiter);
  out.append(field);
  return out;
}

}  // namespace

std::string scheme(const URI& u) {
  const std::string_view s = u.uriScheme;
  if (s.empty()) return {};
  return std::string(s.substr(0, s.size() - lastCharacterLength(s)));
}

std::string query(const URI& u) {
  const std::string_view q = u.uriQuery;
  if (q.empty()) return {};
  return std::string(q.substr(firstCharacterLength(q)));
}

std::string fragment(const URI& u) {
  const std::string_view f = u.uriFragment;
  if (f.empty()) return {};
  return std::string(f.substr(firstCharacterLength(f)));
}

std::string authority(const URI& u) {
  std::string out;
  uriAuthToString([](const std::string& userInfo) -> const std::string& { return userInfo; }, u.uriAuthority, out);
  if (out.starts_with("//")) out.erase(0, 2);
  return out;
}

std::string ensureSuffix(std::string_view suffix, std::string_view s) {
  std::string out(s);
  if (!s.ends_with(suffix)) out.append(suffix);
  return out;
}

URI rectify(const URI& u) {
  URI out;
  out.uriScheme = ensureSuffix(":", u.uriScheme);
  if (u.uriAuthority) out.uriAuthority = rectifyAuth(*u.uriAuthority);
  out.uriPath = u.uriPath;
  out.uriQuery = withLeadingDelimiter('?', u.uriQuery);
  out.uriFragment = withLeadingDelimiter('#', u.uriFragment);
  return out;
}

URIAuth rectifyAuth(const URIAuth& a) {
  URIAuth out;
  out.uriUserInfo = a.uriUserInfo.empty() ? std::string() : ensureSuffix("@", a.uriUserInfo);
  out.uriRegName = a.uriRegName;
  out.uriPort = withLeadingDelimiter(':', a.uriPort);
  return out;
}

std::string defaultUserInfoMap(std::string_view userInfo) {
  const std::size_t colon = userInfo.find(':');
  if (colon == std::string_view::npos) return std::string(userInfo);
  const std::string_view password = userInfo.substr(colon);
  if (password == ":@") return std::string(userInfo);
  std::string out(userInfo.substr(0, colon));
  out.append(":...@");
  return out;
}

}  // namespace Linkform

namespace platform {

void Show<::Linkform::URI>::showsPrec(int, const ::Linkform::URI& u, std::string& out) {
  ::Linkform::uriToString(::Linkform::defaultUserInfoMap, u, out);
}

void Show<::Linkform::URIAuth>::showsPrec(int d, const ::Linkform::URIAuth& a, std::string& out) {
  const std::string maskedUserInfo = ::Linkform::defaultUserInfoMap(a.uriUserInfo);
  showsRecord(d, "URIAuth", out, showField("uriUserInfo", maskedUserInfo), showField("uriRegName", a.uriRegName),
              showField("uriPort", a.uriPort));
}

}  // namespace platform
