#include "platform/TH/Syntax.hpp"

#include "platform/DeepRecursion.hpp"

namespace platform::th::detail {

namespace {

template <class Node, std::size_t... Index>
std::shared_ptr<const Node> makeAt(std::size_t index, void* alternative, std::index_sequence<Index...>) {
  using Variant = typename Node::Variant;
  using Maker = std::shared_ptr<const Node> (*)(void*);
  static constexpr Maker makers[] = {+[](void* p) {
    using A = std::variant_alternative_t<Index, Variant>;
    return std::make_shared<const Node>(Node{Variant(std::in_place_index<Index>, std::move(*static_cast<A*>(p)))});
  }...};
  return makers[index](alternative);
}

}  // namespace

template <class Node>
std::shared_ptr<const Node> Tree<Node>::make(std::size_t index, void* alternative) {
  return makeAt<Node>(index, alternative, std::make_index_sequence<std::variant_size_v<typename Node::Variant>>{});
}

template <class Node>
Tree<Node>::Tree(Tree&& other) noexcept : node_(std::move(other.node_)) {}

template <class Node>
Tree<Node>::~Tree() {
  releaseShared(std::move(node_));
}

template <class Node>
bool Tree<Node>::equals(const Tree& other) const {
  return node_ == other.node_ || withStackRoom([&] { return node_->value == other.node_->value; });
}

template class Tree<TypeNode>;
template class Tree<PatNode>;
template class Tree<ExpNode>;
template class Tree<DecNode>;
template class Tree<ConNode>;

}  // namespace platform::th::detail
