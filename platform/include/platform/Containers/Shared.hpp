// Immutable nodes shared by reference counting, and the counted handle to them.
//
// `RefCounted` is the head of such a node: its count of references, one when the node is made
// (the handle that made it owns that one). While the process has had only one thread the count
// is updated with plain loads and stores, as deferred values' cells are (Lazy.hpp); afterwards
// with atomic operations. A count of one is dropped without an update: its holder is the only
// one, so no other thread can take a reference meanwhile.
//
// `Shared<Node, Release>` is a handle to such a node, or to none (the null handle, which
// default-constructed and moved-from handles are). Copying it adds a reference; the last handle
// to go hands the node to `Release::release(node)`, which frees it:
//   DeleteNode    deletes it at once. For nodes whose own nesting is bounded (balanced trees,
//                 tries of bounded depth), so that the destructor's recursion is too.
//   DeleteInLoop  deletes it after the release already running on this thread, if any
//                 (`releaseLastReference`, DeepRecursion.hpp): a chain of nodes each holding the
//                 next, of any length, is then freed one node after another, not nested.
//   DeleteNested  deletes it at once while the stack has room, else as DeleteInLoop
//                 (`destroyNested`): shallow destructions keep their order and memory.
// A node type with a kind of its own supplies its own `Release` (a struct with a static
// `release(const Node*) noexcept`).
//
// Code that keeps a counted node in a handle of another shape (a pointer with tag bits, a union
// with an inline state) counts with `retainReference` and `dropReference` directly.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "platform/DeepRecursion.hpp"
#include "platform/detail/SingleThreaded.hpp"

namespace platform {

class RefCounted {
 public:
  RefCounted() noexcept = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

 private:
  friend void retainReference(const RefCounted& node) noexcept;
  friend bool dropReference(const RefCounted& node) noexcept;

  mutable std::atomic<std::uint32_t> references_{1};
};

// Adds a reference to the node. Always inlined, as the hand-written counts before it were: an
// out-of-line call per copied child measured 12 % slower on the hash trie's inserts.
[[gnu::always_inline]] inline void retainReference(const RefCounted& node) noexcept {
  if (detail::singleThreaded()) {
    node.references_.store(node.references_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  } else {
    node.references_.fetch_add(1, std::memory_order_relaxed);
  }
}

// Drops one reference; true when it was the last, and the caller must free the node.
[[gnu::always_inline]] inline bool dropReference(const RefCounted& node) noexcept {
  const std::uint32_t count = node.references_.load(std::memory_order_acquire);
  if (count == 1) return true;
  if (detail::singleThreaded()) {
    node.references_.store(count - 1, std::memory_order_relaxed);
    return false;
  }
  return node.references_.fetch_sub(1, std::memory_order_acq_rel) == 1;
}

struct DeleteNode {
  template <class Node>
  static void release(const Node* node) noexcept {
    delete node;
  }
};

struct DeleteInLoop {
  template <class Node>
  static void release(const Node* node) noexcept {
    releaseLastReference(const_cast<Node*>(node), [](void* n) noexcept { delete static_cast<Node*>(n); });
  }
};

struct DeleteNested {
  template <class Node>
  static void release(const Node* node) noexcept {
    destroyNested(const_cast<Node*>(node), [](void* n) noexcept { delete static_cast<Node*>(n); });
  }
};

template <class Node, class Release = DeleteNode>
class Shared {
 public:
  // The null handle.
  Shared() noexcept = default;

  // A handle owning the reference a fresh node starts with.
  static Shared adopt(const Node* fresh) noexcept { return Shared(fresh); }
  // One more handle to a node that another handle keeps alive.
  static Shared share(const Node* node) noexcept {
    if (node) retainReference(*node);
    return Shared(node);
  }

  Shared(const Shared& other) noexcept : node_(other.node_) {
    if (node_) retainReference(*node_);
  }
  Shared(Shared&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
  // The node replaced goes as the destructor of `other` lets it go.
  Shared& operator=(Shared other) noexcept {
    std::swap(node_, other.node_);
    return *this;
  }
  ~Shared() {
    if (node_ && dropReference(*node_)) Release::release(node_);
  }

  // Exchanges the nodes without releasing either (for a handle whose release is out of line).
  void swap(Shared& other) noexcept { std::swap(node_, other.node_); }

  const Node* get() const noexcept { return node_; }
  const Node& operator*() const noexcept { return *node_; }
  const Node* operator->() const noexcept { return node_; }
  explicit operator bool() const noexcept { return node_ != nullptr; }

  // True when both hold the same node (or none).
  friend bool ptrEq(const Shared& a, const Shared& b) noexcept { return a.node_ == b.node_; }

 private:
  explicit Shared(const Node* adopted) noexcept : node_(adopted) {}

  const Node* node_ = nullptr;
};

}  // namespace platform
