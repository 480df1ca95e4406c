// The names the finger tree (detail/FingerTree.hpp) counts its nodes with, until it holds them
// in the counted handle of Shared.hpp as the other containers do.
#pragma once

#include "platform/Containers/ArrayStorage.hpp"

namespace platform::detail::storage {

using arraystorage::Counted;

inline void retain(const Counted* owner) noexcept {
  if (owner) retainReference(*owner);
}

inline bool dropReference(const Counted* owner) noexcept { return owner && platform::dropReference(*owner); }

}  // namespace platform::detail::storage
