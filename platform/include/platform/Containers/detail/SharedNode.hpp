// The reference count of the immutable nodes of persistent trees (Map, Set, IntMap).
//
// A node starts with one reference, owned by the handle that made it. While the process has had
// only one thread the count is updated with plain loads and stores, as deferred values do
// (Lazy.hpp); afterwards with atomic operations.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/Lazy.hpp"

namespace platform::detail {

struct SharedNode {
  mutable std::atomic<std::uint32_t> references{1};
};

inline void retainNode(const SharedNode* node) noexcept {
  if (singleThreaded()) {
    node->references.store(node->references.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  } else {
    node->references.fetch_add(1, std::memory_order_relaxed);
  }
}

// Drops one reference; true when it was the last, and the caller must destroy the node.
inline bool dropNode(const SharedNode* node) noexcept {
  const std::uint32_t count = node->references.load(std::memory_order_acquire);
  if (count == 1) return true;  // the caller holds the only reference: nobody can take another
  if (singleThreaded()) {
    node->references.store(count - 1, std::memory_order_relaxed);
    return false;
  }
  return node->references.fetch_sub(1, std::memory_order_acq_rel) == 1;
}

}  // namespace platform::detail
