// Reference resolution and relative references.
#include <string>
#include <string_view>
#include <vector>

#include "Linkform.hpp"
#include "Segments.hpp"

namespace Linkform {

namespace {

std::string concat(std::string_view a, std::string_view b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out.append(a);
  out.append(b);
  return out;
}

// `ref` with the scheme and authority of `base` and the given path.
URI withBaseAuthority(const URI& ref, const URI& base, std::string path) {
  return URI{base.uriScheme, base.uriAuthority, std::move(path), ref.uriQuery, ref.uriFragment};
}

// A relative path that would read back as something else gets "./" in front, which resolves
// to the same: one whose first segment holds ':' (a scheme), and one that begins with an
// empty segment (an absolute path) unless it is the target's own path (or stands for an
// empty one).
std::string guardRelativePath(std::string path, std::string_view targetPath) {
  if (path.empty()) return path;
  const bool readsAsScheme =
      path.front() != '/' && internal::splitFirst(path).first.find(':') != std::string_view::npos;
  const bool readsAsAbsolute = path.front() == '/' && !targetPath.empty() && path != targetPath;
  return readsAsScheme || readsAsAbsolute ? concat("./", path) : path;
}

// The reference to a target whose path equals the base path (after dot-segment removal) but
// which, unlike the base, has no query: the last segment of the path, since an empty path would resolve with the base's
// query. An empty path under an authority is reached through the authority.
URI sameDocumentWithoutQuery(const URI& target) {
  if (target.uriPath.empty() && target.uriAuthority)
    return URI{"", target.uriAuthority, "", "", target.uriFragment};
  const std::string_view name = internal::splitAtLast(target.uriPath).second;
  std::string path = name.empty() ? std::string("./") : guardRelativePath(std::string(name), target.uriPath);
  return URI{"", platform::Nothing, std::move(path), "", target.uriFragment};
}

}  // namespace

URI relativeTo(const URI& ref, const URI& base) {
  if (!ref.uriScheme.empty()) {
    URI out = ref;
    out.uriPath = removeDotSegments(ref.uriPath);
    return out;
  }
  if (ref.uriAuthority) {
    URI out = ref;
    out.uriScheme = base.uriScheme;
    out.uriPath = removeDotSegments(ref.uriPath);
    return out;
  }
  if (ref.uriPath.starts_with('/')) return withBaseAuthority(ref, base, removeDotSegments(ref.uriPath));
  if (!ref.uriPath.empty()) {
    const std::string merged = base.uriAuthority && base.uriPath.empty()
                                   ? concat("/", ref.uriPath)
                                   : concat(internal::splitAtLast(base.uriPath).first, ref.uriPath);
    return withBaseAuthority(ref, base, removeDotSegments(merged));
  }
  if (!ref.uriQuery.empty()) return withBaseAuthority(ref, base, removeDotSegments(base.uriPath));
  return URI{base.uriScheme, base.uriAuthority, removeDotSegments(base.uriPath), base.uriQuery, ref.uriFragment};
}

URI nonStrictRelativeTo(const URI& ref, const URI& base) {
  if (ref.uriScheme != base.uriScheme) return relativeTo(ref, base);
  URI schemeless = ref;
  schemeless.uriScheme.clear();
  return relativeTo(schemeless, base);
}

URI relativeFrom(const URI& target, const URI& base) {
  if (target.uriScheme != base.uriScheme) return target;
  if (target.uriAuthority != base.uriAuthority) {
    // No reference drops the base's authority: only the target itself leads there.
    if (!target.uriAuthority) return target;
    URI out = target;
    out.uriScheme.clear();
    return out;
  }
  if (target.uriPath != base.uriPath) {
    const std::string targetPath = removeDirectoryDotSegments(target.uriPath);
    const std::string basePath = removeDirectoryDotSegments(base.uriPath);
    // A path without '/' at its start resolves under the base's directory, so one that does
    // not begin with the base's first segment is reached only by the target itself.
    if (!target.uriPath.empty() && !target.uriPath.starts_with('/') &&
        (targetPath.empty() || internal::splitFirst(targetPath).first != internal::splitFirst(basePath).first))
      return target;
    std::string path = guardRelativePath(relativePathFrom(targetPath, basePath), targetPath);
    if (path.empty() && target.uriQuery.empty() && !base.uriQuery.empty()) return sameDocumentWithoutQuery(target);
    return URI{"", platform::Nothing, std::move(path), target.uriQuery, target.uriFragment};
  }
  if (target.uriQuery != base.uriQuery) {
    if (target.uriQuery.empty()) return sameDocumentWithoutQuery(target);
    return URI{"", platform::Nothing, "", target.uriQuery, target.uriFragment};
  }
  return URI{"", platform::Nothing, "", "", target.uriFragment};
}

std::vector<std::string> pathSegments(const URI& u) {
  const std::string_view path = u.uriPath;
  std::vector<std::string> segments;
  std::size_t start = 0;
  for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', start)) {
    segments.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  if (start < path.size()) segments.emplace_back(path.substr(start));
  if (!segments.empty() && segments.front().empty()) segments.erase(segments.begin());
  return segments;
}

std::pair<std::string, std::string> splitLast(std::string_view path) {
  const internal::Split split = internal::splitAtLast(path);
  return {std::string(split.first), std::string(split.second)};
}

std::string removeDirectoryDotSegments(std::string_view path) {
  const internal::Split split = internal::splitAtLast(path);
  return concat(removeDotSegments(split.first), split.second);
}

std::string relativePathFrom(std::string_view target, std::string_view base) {
  if (target.empty()) return "/";
  if (base.empty()) return std::string(target);
  const internal::Split t = internal::splitFirst(target);
  const internal::Split b = internal::splitFirst(base);
  if (t.first != b.first) return std::string(target);
  if (t.first != "/") return relativeNameFrom(t.second, b.second);
  const internal::Split t2 = internal::splitFirst(t.second);
  const internal::Split b2 = internal::splitFirst(b.second);
  if (t2.first != b2.first) return std::string(target);
  return relativeNameFrom(t2.second, b2.second);
}

std::string relativeNameFrom(std::string_view target, std::string_view base) {
  const internal::Split t = internal::splitAtLast(target);
  const internal::Split b = internal::splitAtLast(base);
  std::string steps = dropCommonSegments(t.first, b.first);
  if (!steps.empty()) return steps.append(t.second);
  if (t.second == b.second) return {};
  if (t.second.empty() || t.second.find(':') != std::string_view::npos) return concat("./", t.second);
  return std::string(t.second);
}

std::string dropCommonSegments(std::string_view target, std::string_view base) {
  while (!(target.empty() && base.empty())) {
    const internal::Split t = internal::splitFirst(target);
    const internal::Split b = internal::splitFirst(base);
    if (t.first != b.first) return climbSegments(target, base);
    target = t.second;
    base = b.second;
  }
  return {};
}

std::string climbSegments(std::string_view prefix, std::string_view base) {
  std::size_t climbs = 0;
  for (; !base.empty(); base = internal::splitFirst(base).second) ++climbs;
  std::string out;
  out.reserve(3 * climbs + prefix.size());
  for (std::size_t i = 0; i < climbs; ++i) out.append("../");
  out.append(prefix);
  return out;
}

}  // namespace Linkform
