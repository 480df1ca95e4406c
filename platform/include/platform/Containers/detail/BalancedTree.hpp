// Weight-balanced search trees: the nodes, balancing and walks behind `Map` and `Set`.
//
// A tree is empty (the null node) or a node holding its size, an entry (a key with its value for
// maps, the element for sets) and two subtrees, the keys of the left one below the entry's and
// those of the right one above. Nodes are immutable and shared by reference counting; every
// operation builds new nodes along the paths it changes and shares the rest.
//
// Balance: at every node with subtrees of sizes a and b, a + b <= 1, or a <= 3b and b <= 3a.
// Every tree here is built through `balance`, `link`, `merge` or `fromSortedEntries`, which keep
// it, or has the shape of such a tree; so the larger subtree of a node of size n holds at most
// about 3n/4 nodes, the depth is at most about 2.4 log2 n, and the walks below (and a node's
// destructor) recurse over the depth only. Sequences of entries (folds, lists, iteration) are
// produced with explicit stacks.
//
// Keys are compared only through `Ord<Key>::compare`, always with the key sought or the entry's
// being placed on the left and the stored key on the right. `KeyOf::of(entry)` gives an entry's key.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Int.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Containers/Shared.hpp"
#include "platform/Containers/detail/StableSort.hpp"

namespace platform::detail {

template <class E>
struct BalancedNode;

// A handle to a tree: the null node for the empty tree.
template <class E>
class BalancedTree {
 public:
  using Node = BalancedNode<E>;

  BalancedTree() noexcept = default;

  // The node of the entry over the two subtrees, its size theirs plus one. Keeping the order
  // and the balance is the caller's part.
  static BalancedTree make(E entry, BalancedTree left, BalancedTree right);

  const Node* node() const noexcept { return node_.get(); }
  bool empty() const noexcept { return !node_; }
  Int size() const noexcept;

  friend bool ptrEq(const BalancedTree& a, const BalancedTree& b) noexcept { return a.node_.get() == b.node_.get(); }

 private:
  explicit BalancedTree(Shared<Node> node) noexcept : node_(std::move(node)) {}
  // Deleted at once: the depth is logarithmic (see the top of this header).
  Shared<Node> node_;
};

template <class E>
struct BalancedNode : RefCounted {
  BalancedNode(E e, BalancedTree<E> l, BalancedTree<E> r)
      : size(l.size() + r.size() + 1), left(std::move(l)), right(std::move(r)), entry(std::move(e)) {}

  Int size;
  BalancedTree<E> left;
  BalancedTree<E> right;
  E entry;
};

template <class E>
BalancedTree<E> BalancedTree<E>::make(E entry, BalancedTree left, BalancedTree right) {
  return BalancedTree(Shared<Node>::adopt(new Node(std::move(entry), std::move(left), std::move(right))));
}

template <class E>
Int BalancedTree<E>::size() const noexcept {
  return node_ ? node_->size : 0;
}

// The balance parameters: a subtree may weigh up to `balanceDelta` times its sibling; a
// rotation is single when the inner grandchild weighs less than `balanceRatio` times the outer.
inline constexpr Int balanceDelta = 3;
inline constexpr Int balanceRatio = 2;

template <class K>
Ordering compareKeys(const K& a, const K& b) {
  return Ord<K>::compare(a, b);
}

template <class E>
BalancedTree<E> leafTree(E entry) {
  return BalancedTree<E>::make(std::move(entry), BalancedTree<E>(), BalancedTree<E>());
}

// The node of the entry over l and r, where r weighs too much: a single or double rotation to
// the left.
template <class E>
BalancedTree<E> rotateLeft(E entry, BalancedTree<E> l, const BalancedTree<E>& r) {
  using Tree = BalancedTree<E>;
  const BalancedNode<E>& rn = *r.node();
  if (rn.left.size() < balanceRatio * rn.right.size()) {
    return Tree::make(rn.entry, Tree::make(std::move(entry), std::move(l), rn.left), rn.right);
  }
  const BalancedNode<E>& rl = *rn.left.node();
  return Tree::make(rl.entry, Tree::make(std::move(entry), std::move(l), rl.left), Tree::make(rn.entry, rl.right, rn.right));
}

template <class E>
BalancedTree<E> rotateRight(E entry, const BalancedTree<E>& l, BalancedTree<E> r) {
  using Tree = BalancedTree<E>;
  const BalancedNode<E>& ln = *l.node();
  if (ln.right.size() < balanceRatio * ln.left.size()) {
    return Tree::make(ln.entry, ln.left, Tree::make(std::move(entry), ln.right, std::move(r)));
  }
  const BalancedNode<E>& lr = *ln.right.node();
  return Tree::make(lr.entry, Tree::make(ln.entry, ln.left, lr.left), Tree::make(std::move(entry), lr.right, std::move(r)));
}

// The node of the entry over l and r (each balanced, keys in order), rotated once when one side
// outweighs the other: enough after one side has gained or lost a few entries, and after the
// steps of `link` and `merge`.
template <class E>
BalancedTree<E> balance(E entry, BalancedTree<E> l, BalancedTree<E> r) {
  const Int sl = l.size(), sr = r.size();
  if (sl + sr > 1) {
    if (sr > balanceDelta * sl) return rotateLeft(std::move(entry), std::move(l), r);
    if (sl > balanceDelta * sr) return rotateRight(std::move(entry), l, std::move(r));
  }
  return BalancedTree<E>::make(std::move(entry), std::move(l), std::move(r));
}

template <class E>
BalancedTree<E> insertMin(E entry, const BalancedTree<E>& t) {
  const BalancedNode<E>* n = t.node();
  if (!n) return leafTree(std::move(entry));
  return balance(n->entry, insertMin(std::move(entry), n->left), n->right);
}

template <class E>
BalancedTree<E> insertMax(E entry, const BalancedTree<E>& t) {
  const BalancedNode<E>* n = t.node();
  if (!n) return leafTree(std::move(entry));
  return balance(n->entry, n->left, insertMax(std::move(entry), n->right));
}

// The entry between l (keys below it) and r (keys above it), however different their sizes.
template <class E>
BalancedTree<E> link(E entry, const BalancedTree<E>& l, const BalancedTree<E>& r) {
  const BalancedNode<E>* ln = l.node();
  const BalancedNode<E>* rn = r.node();
  if (!ln) return insertMin(std::move(entry), r);
  if (!rn) return insertMax(std::move(entry), l);
  if (balanceDelta * ln->size < rn->size) return balance(rn->entry, link(std::move(entry), l, rn->left), rn->right);
  if (balanceDelta * rn->size < ln->size) return balance(ln->entry, ln->left, link(std::move(entry), ln->right, r));
  return BalancedTree<E>::make(std::move(entry), l, r);
}

template <class E>
struct EntryAndTree {
  E entry;
  BalancedTree<E> tree;
};

// The least entry of a non-empty tree and the tree without it.
template <class E>
EntryAndTree<E> minView(const BalancedNode<E>& n) {
  if (!n.left.node()) return {n.entry, n.right};
  EntryAndTree<E> below = minView(*n.left.node());
  return {std::move(below.entry), balance(n.entry, std::move(below.tree), n.right)};
}

template <class E>
EntryAndTree<E> maxView(const BalancedNode<E>& n) {
  if (!n.right.node()) return {n.entry, n.left};
  EntryAndTree<E> above = maxView(*n.right.node());
  return {std::move(above.entry), balance(n.entry, n.left, std::move(above.tree))};
}

// The entries of l then r (every key of l below every key of r), however different their sizes.
template <class E>
BalancedTree<E> merge(const BalancedTree<E>& l, const BalancedTree<E>& r) {
  const BalancedNode<E>* ln = l.node();
  const BalancedNode<E>* rn = r.node();
  if (!ln) return r;
  if (!rn) return l;
  if (balanceDelta * ln->size < rn->size) return balance(rn->entry, merge(l, rn->left), rn->right);
  if (balanceDelta * rn->size < ln->size) return balance(ln->entry, ln->left, merge(ln->right, r));
  if (ln->size > rn->size) {
    EntryAndTree<E> last = maxView(*ln);
    return balance(std::move(last.entry), std::move(last.tree), r);
  }
  EntryAndTree<E> first = minView(*rn);
  return balance(std::move(first.entry), l, std::move(first.tree));
}

// ---- Searching and inserting ---------------------------------------------------------

// The stored entry of the key, or null; valid while the tree lives. Allocates nothing.
template <class KeyOf, class K, class E>
const E* lookupEntry(const K& key, const BalancedTree<E>& t) {
  const BalancedNode<E>* n = t.node();
  while (n) {
    switch (compareKeys(key, KeyOf::of(n->entry))) {
      case Ordering::LT:
        n = n->left.node();
        break;
      case Ordering::GT:
        n = n->right.node();
        break;
      case Ordering::EQ:
        return &n->entry;
    }
  }
  return nullptr;
}

// The tree with the entry; an entry of an equal key is replaced by it.
template <class KeyOf, class E>
BalancedTree<E> insertEntry(E entry, const BalancedTree<E>& t) {
  const BalancedNode<E>* n = t.node();
  if (!n) return leafTree(std::move(entry));
  switch (compareKeys(KeyOf::of(entry), KeyOf::of(n->entry))) {
    case Ordering::LT:
      return balance(n->entry, insertEntry<KeyOf>(std::move(entry), n->left), n->right);
    case Ordering::GT:
      return balance(n->entry, n->left, insertEntry<KeyOf>(std::move(entry), n->right));
    case Ordering::EQ:
      break;
  }
  return BalancedTree<E>::make(std::move(entry), n->left, n->right);
}

// The tree with the entry when no entry has its key (Nothing otherwise): one descent.
template <class KeyOf, class E>
Maybe<BalancedTree<E>> insertAbsentEntry(const E& entry, const BalancedTree<E>& t) {
  const BalancedNode<E>* n = t.node();
  if (!n) return leafTree(entry);
  switch (compareKeys(KeyOf::of(entry), KeyOf::of(n->entry))) {
    case Ordering::LT:
      if (Maybe<BalancedTree<E>> l = insertAbsentEntry<KeyOf>(entry, n->left)) return balance(n->entry, std::move(*l), n->right);
      break;
    case Ordering::GT:
      if (Maybe<BalancedTree<E>> r = insertAbsentEntry<KeyOf>(entry, n->right)) return balance(n->entry, n->left, std::move(*r));
      break;
    case Ordering::EQ:
      break;
  }
  return Nothing;
}

template <class E>
struct SplitTree {
  BalancedTree<E> below;
  const E* found = nullptr;  // the entry of the key, inside the tree that was split
  BalancedTree<E> above;
};

// The entries below the key, the entry of the key (if any) and the entries above it.
template <class KeyOf, class K, class E>
SplitTree<E> splitAt(const K& key, const BalancedTree<E>& t) {
  const BalancedNode<E>* n = t.node();
  if (!n) return {};
  switch (compareKeys(key, KeyOf::of(n->entry))) {
    case Ordering::LT: {
      SplitTree<E> s = splitAt<KeyOf>(key, n->left);
      s.above = link(n->entry, s.above, n->right);
      return s;
    }
    case Ordering::GT: {
      SplitTree<E> s = splitAt<KeyOf>(key, n->right);
      s.below = link(n->entry, n->left, s.below);
      return s;
    }
    case Ordering::EQ:
      break;
  }
  return {n->left, &n->entry, n->right};
}

// ---- Iteration and building from sorted entries -----------------------------------

// Walks the entries in ascending order (descending when `descending`), with a stack of the
// nodes still to visit; valid while the tree lives.
template <class E, bool descending = false>
class BalancedIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = E;
  using difference_type = std::ptrdiff_t;
  using pointer = const E*;
  using reference = const E&;

  BalancedIterator() = default;
  explicit BalancedIterator(const BalancedNode<E>* root) { descend(root); }

  reference operator*() const { return pending_.back()->entry; }
  pointer operator->() const { return &pending_.back()->entry; }
  BalancedIterator& operator++() {
    const BalancedNode<E>* n = pending_.back();
    pending_.pop_back();
    descend(descending ? n->left.node() : n->right.node());
    return *this;
  }
  BalancedIterator operator++(int) {
    BalancedIterator before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const BalancedIterator& a, const BalancedIterator& b) noexcept {
    if (a.pending_.empty() || b.pending_.empty()) return a.pending_.empty() == b.pending_.empty();
    return a.pending_.back() == b.pending_.back();
  }

 private:
  void descend(const BalancedNode<E>* n) {
    for (; n; n = descending ? n->right.node() : n->left.node()) pending_.push_back(n);
  }
  std::vector<const BalancedNode<E>*> pending_;
};

// A tree of entries[first, last), which hold distinct keys in ascending order, halved at every
// level. The entries are moved out.
template <class E>
BalancedTree<E> fromSortedEntries(std::vector<E>& entries, std::size_t first, std::size_t last) {
  if (first == last) return BalancedTree<E>();
  const std::size_t middle = first + (last - first) / 2;
  BalancedTree<E> l = fromSortedEntries(entries, first, middle);
  BalancedTree<E> r = fromSortedEntries(entries, middle + 1, last);
  return BalancedTree<E>::make(std::move(entries[middle]), std::move(l), std::move(r));
}

// The entries in any order (of any keys), the last of equal keys kept: sorted stably, then built
// at once. Keys are compared only by `Ord<Key>::compare`; one that is no strict weak order gives
// some tree, never undefined behaviour.
template <class KeyOf, class E>
BalancedTree<E> fromEntries(std::vector<E> entries) {
  sortStably(entries, [](const E& a, const E& b) { return compareKeys(KeyOf::of(a), KeyOf::of(b)) == Ordering::LT; });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const bool lastOfItsKey =
        i + 1 == entries.size() || compareKeys(KeyOf::of(entries[i]), KeyOf::of(entries[i + 1])) != Ordering::EQ;
    if (lastOfItsKey) {
      if (kept != i) entries[kept] = std::move(entries[i]);
      ++kept;
    }
  }
  return fromSortedEntries(entries, 0, kept);
}

// ---- Whole-tree operations -----------------------------------------------------------

// The entries of a and those of b whose keys a lacks. A tree that gains nothing is returned
// itself.
template <class KeyOf, class E>
BalancedTree<E> unionLeft(const BalancedTree<E>& a, const BalancedTree<E>& b) {
  const BalancedNode<E>* n = a.node();
  if (!n) return b;
  if (b.empty()) return a;
  // A single entry on either side is an insertion (which keeps a's entry of a shared key).
  if (b.size() == 1) {
    Maybe<BalancedTree<E>> inserted = insertAbsentEntry<KeyOf>(b.node()->entry, a);
    return inserted ? std::move(*inserted) : a;
  }
  if (n->size == 1) return insertEntry<KeyOf>(n->entry, b);
  SplitTree<E> s = splitAt<KeyOf>(KeyOf::of(n->entry), b);
  BalancedTree<E> l = unionLeft<KeyOf>(n->left, s.below);
  BalancedTree<E> r = unionLeft<KeyOf>(n->right, s.above);
  if (ptrEq(l, n->left) && ptrEq(r, n->right)) return a;
  return link(n->entry, l, r);
}

// For every key of a that b has: combine(entry of a, entry of b), in a tree of the results. The
// smaller tree's keys are sought by splitting the other at each of them: O(m log(n/m + 1)).
template <class E3, class KeyOf, class E1, class E2, class Combine>
BalancedTree<E3> intersectBySplitting(Combine& combine, const BalancedTree<E1>& a, const BalancedTree<E2>& b) {
  const BalancedNode<E1>* n = a.node();
  if (!n || b.empty()) return BalancedTree<E3>();
  // A single entry on either side is a lookup in the other.
  if (n->size == 1) {
    const E2* other = lookupEntry<KeyOf>(KeyOf::of(n->entry), b);
    return other ? leafTree(E3(combine(n->entry, *other))) : BalancedTree<E3>();
  }
  if (b.size() == 1) {
    const E1* other = lookupEntry<KeyOf>(KeyOf::of(b.node()->entry), a);
    return other ? leafTree(E3(combine(*other, b.node()->entry))) : BalancedTree<E3>();
  }
  SplitTree<E2> s = splitAt<KeyOf>(KeyOf::of(n->entry), b);
  BalancedTree<E3> l = intersectBySplitting<E3, KeyOf>(combine, n->left, s.below);
  BalancedTree<E3> r = intersectBySplitting<E3, KeyOf>(combine, n->right, s.above);
  if (!s.found) return merge(l, r);
  return link(E3(combine(n->entry, *s.found)), l, r);
}

// The intersection. Trees of comparable sizes are walked together in ascending order (a's key on
// the left of each comparison) and the common entries built into a tree at once, O(n + m); a
// much smaller tree goes by splitting.
template <class E3, class KeyOf, class E1, class E2, class Combine>
BalancedTree<E3> intersectTrees(Combine& combine, const BalancedTree<E1>& a, const BalancedTree<E2>& b) {
  const Int smaller = std::min(a.size(), b.size()), larger = std::max(a.size(), b.size());
  if (smaller * 8 < larger) return intersectBySplitting<E3, KeyOf>(combine, a, b);
  std::vector<E3> common;
  BalancedIterator<E1> x(a.node());
  BalancedIterator<E2> y(b.node());
  while (x != BalancedIterator<E1>() && y != BalancedIterator<E2>()) {
    switch (compareKeys(KeyOf::of(*x), KeyOf::of(*y))) {
      case Ordering::LT:
        ++x;
        break;
      case Ordering::GT:
        ++y;
        break;
      case Ordering::EQ:
        common.push_back(E3(combine(*x, *y)));
        ++x;
        ++y;
        break;
    }
  }
  return fromSortedEntries(common, 0, common.size());
}

// The entries for which keep(entry) holds, asked in ascending order. A tree that loses nothing
// is returned itself.
template <class E, class Keep>
BalancedTree<E> filterTree(Keep& keep, const BalancedTree<E>& t) {
  const BalancedNode<E>* n = t.node();
  if (!n) return t;
  BalancedTree<E> l = filterTree(keep, n->left);
  const bool kept = keep(n->entry);
  BalancedTree<E> r = filterTree(keep, n->right);
  if (!kept) return merge(l, r);
  if (ptrEq(l, n->left) && ptrEq(r, n->right)) return t;
  return link(n->entry, l, r);
}

// The entries f(entry) for which f gives Just, f called in ascending order.
template <class E2, class E, class F>
BalancedTree<E2> mapMaybeTree(F& f, const BalancedTree<E>& t) {
  const BalancedNode<E>* n = t.node();
  if (!n) return BalancedTree<E2>();
  BalancedTree<E2> l = mapMaybeTree<E2>(f, n->left);
  Maybe<E2> y = f(n->entry);
  BalancedTree<E2> r = mapMaybeTree<E2>(f, n->right);
  if (!y) return merge(l, r);
  return link(std::move(*y), l, r);
}

// The same shape with f(entry) in place of each entry, f called in ascending order.
template <class E2, class E, class F>
BalancedTree<E2> mapTree(F& f, const BalancedTree<E>& t) {
  const BalancedNode<E>* n = t.node();
  if (!n) return BalancedTree<E2>();
  BalancedTree<E2> l = mapTree<E2>(f, n->left);
  E2 y = f(n->entry);
  return BalancedTree<E2>::make(std::move(y), std::move(l), mapTree<E2>(f, n->right));
}

// The monoidal fold of f(entry) in ascending order, f called in that order: each node's part
// between its subtrees', `mempty` only for the empty tree.
template <class M, class E, class F>
M foldMapTree(F& f, const BalancedTree<E>& t) {
  using Monoid = platform::Monoid<M>;
  const BalancedNode<E>* n = t.node();
  if (!n) return Monoid::mempty();
  if (n->left.empty()) {
    M here = M(f(n->entry));
    return n->right.empty() ? here : Monoid::mappend(here, foldMapTree<M>(f, n->right));
  }
  M below = foldMapTree<M>(f, n->left);
  M here = M(f(n->entry));
  if (n->right.empty()) return Monoid::mappend(below, here);
  M above = foldMapTree<M>(f, n->right);
  return Monoid::mappend(below, Monoid::mappend(here, above));
}

// ---- Lazy folds ------------------------------------------------------------------------

// The nodes still to visit by a lazy fold, the next on top.
template <class E>
using NodeStack = List<const BalancedNode<E>*>;

template <bool descending, class E>
NodeStack<E> pushSpine(const BalancedNode<E>* n, NodeStack<E> stack) {
  for (; n; n = descending ? n->right.node() : n->left.node()) stack = NodeStack<E>::cons(n, std::move(stack));
  return stack;
}

// The lazy right fold from the top of the stack: f(entry, Lazy<B> rest) -> B in ascending order,
// the rest deferred, so f may stop early; each step holds the root, which keeps the nodes alive.
template <class B, class E, class F>
B foldrFrom(const std::shared_ptr<F>& f, const BalancedTree<E>& root, const NodeStack<E>& stack, const Lazy<B>& z) {
  if (stack.null()) return z.force();
  const BalancedNode<E>* n = stack.head();
  Lazy<B> rest = Lazy<B>::defer([f, root, n, below = stack.tail(), z] {
    return foldrFrom<B>(f, root, pushSpine<false>(n->right.node(), below), z);
  });
  return B((*f)(n->entry, std::move(rest)));
}

template <class B, class E, class F>
B foldrTree(std::shared_ptr<F> f, const BalancedTree<E>& t, const Lazy<B>& z) {
  return foldrFrom<B>(f, t, pushSpine<false>(t.node(), NodeStack<E>()), z);
}

// The lazy left fold from the top of a descending stack: f(Lazy<B> before, entry) -> B, the
// fold of the earlier entries deferred; the last entry is reached first.
template <class B, class E, class F>
B foldlFrom(const std::shared_ptr<F>& f, const BalancedTree<E>& root, const NodeStack<E>& stack, const Lazy<B>& z) {
  if (stack.null()) return z.force();
  const BalancedNode<E>* n = stack.head();
  Lazy<B> before = Lazy<B>::defer([f, root, n, above = stack.tail(), z] {
    return foldlFrom<B>(f, root, pushSpine<true>(n->left.node(), above), z);
  });
  return B((*f)(std::move(before), n->entry));
}

template <class B, class E, class F>
B foldlTree(std::shared_ptr<F> f, const BalancedTree<E>& t, const Lazy<B>& z) {
  return foldlFrom<B>(f, t, pushSpine<true>(t.node(), NodeStack<E>()), z);
}

// The entries f(entry) in ascending order as a list built on demand.
template <class T, class E, class Cell>
List<T> listTree(const BalancedTree<E>& t, Cell cell) {
  auto cons = [cell = std::move(cell)](const E& e, Lazy<List<T>> rest) { return List<T>::cons(cell(e), std::move(rest)); };
  return foldrTree<List<T>>(std::make_shared<decltype(cons)>(std::move(cons)), t, Lazy<List<T>>(List<T>()));
}

}  // namespace platform::detail
