// Path splitting on views, shared by normalisation and resolution.
#pragma once

#include <string_view>
#include <utility>

namespace Linkform::internal {

struct Split {
  std::string_view first;
  std::string_view second;
};

// The leading segment with its ending '/' (all of `path` without '/'), and the rest.
constexpr Split splitFirst(std::string_view path) noexcept {
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) return {path, {}};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The directory part up to and including the last '/', and the name after it.
constexpr Split splitAtLast(std::string_view path) noexcept {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {{}, path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

}  // namespace Linkform::internal
