/*
 * Implements the shared handle behind the syntax trees: `make` moves an alternative, passed as an
 * index and an untyped pointer, into a new heap node, and `equals` compares two trees.
 */
#include "platform/TH/Syntax.hpp"

#include "platform/DeepRecursion.hpp"

namespace platform::th::detail {

namespace {

// Builds a table with one maker per alternative and calls the one at `index`. The index must be
// within the variant, and `alternative` must point to an object of exactly that type, which is
// moved from.
template <class Node, std::size_t... Index>
const Node* makeAt(std::size_t index, void* alternative, std::index_sequence<Index...>) {
  using Variant = typename Node::Variant;
  using Maker = const Node* (*)(void*);
  static constexpr Maker makers[] = {+[](void* p) {
    using A = std::variant_alternative_t<Index, Variant>;
    return static_cast<const Node*>(new Node{{}, Variant(std::in_place_index<Index>, std::move(*static_cast<A*>(p)))});
  }...};
  return makers[index](alternative);
}

}  // namespace

template <class Node>
typename Tree<Node>::Handle Tree<Node>::make(std::size_t index, void* alternative) {
  // `adopt` receives the raw pointer fresh from `new`.
  return Handle::adopt(makeAt<Node>(index, alternative, std::make_index_sequence<std::variant_size_v<typename Node::Variant>>{}));
}

template <class Node>
Tree<Node>::Tree(Tree&& other) noexcept : node_(std::move(other.node_)) {}

template <class Node>
Tree<Node>::~Tree() = default;

template <class Node>
bool Tree<Node>::equals(const Tree& other) const {
  // Handles to the same node skip the deep comparison. Otherwise nested trees come back through
  // here, each level under `withStackRoom`.
  return sameNode(other) || withStackRoom([&] { return node_->value == other.node_->value; });
}

template class Tree<TypeNode>;
template class Tree<PatNode>;
template class Tree<ExpNode>;
template class Tree<DecNode>;
template class Tree<ConNode>;

}  // namespace platform::th::detail
