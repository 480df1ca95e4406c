// The node machinery of `Seq`: 2-3 finger trees annotated with sizes.
//
// A finger tree at level 0 holds the elements themselves in its two digits (prefix and suffix);
// its middle is a finger tree at level 1 whose items are nodes of 2 or 3 elements, whose middle
// holds nodes of 2 or 3 such nodes, and so on. The item type of a level is a template parameter:
// the element type A at level 0 and `NodePtr<A>` at every level above (a node's kind says
// whether its children are elements or nodes), so each walk is instantiated twice, whatever the
// depth.
//
// A finger tree is empty (the null handle), single (one item in the prefix, no suffix, an empty
// middle) or deep (a prefix and a suffix of 1 to 4 items each, and any middle). Nodes and
// spines record the number of elements below them, so lengths are O(1) and a position is found
// by descending one level at a time. Everything is immutable once built and shared by an
// intrusive atomic count.
//
// Depth: a level's items hold at least twice as many elements as the level below, so a tree of
// n elements has at most log2(n) + 1 levels. Every walk here recurses at most that deep, but for
// the walk over all elements, which nests the nodes of a level inside the levels above it: at
// most twice that deep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Int.hpp"
#include "platform/Containers/ArrayStorage.hpp"
#include "platform/Containers/Shared.hpp"

namespace platform::detail::finger {

using arraystorage::Counted;

inline constexpr std::uint8_t elementNodeKind = 1;
inline constexpr std::uint8_t branchNodeKind = 2;
inline constexpr std::uint8_t spineKind = 3;

// Raises "platform.Seq.index: index <i> out of bounds for length <n>".
[[noreturn]] void raiseIndexOutOfBounds(Int i, Int n);

// Up to N items held inline, constructed in order from the first.
template <class T, int N>
class Items {
 public:
  Items() noexcept {}
  // Delegating, so that a copy that throws half way destroys the items it made.
  Items(const Items& other) : Items() {
    for (const T& x : other) push(x);
  }
  Items(Items&& other) noexcept(std::is_nothrow_move_constructible_v<T>) : Items() {
    for (int i = 0; i < other.count_; ++i) push(std::move(other.slots_.items[i]));
  }
  Items& operator=(const Items&) = delete;
  ~Items() { std::destroy_n(slots_.items, count_); }

  // The items of [first, last), at most N of them.
  static Items of(const T* first, const T* last) {
    Items result;
    for (; first != last; ++first) result.push(*first);
    return result;
  }
  template <class... X>
  static Items with(X&&... xs) {
    Items result;
    (result.push(std::forward<X>(xs)), ...);
    return result;
  }

  void push(T x) {
    ::new (static_cast<void*>(slots_.items + count_)) T(std::move(x));
    ++count_;
  }

  int size() const noexcept { return count_; }
  bool empty() const noexcept { return count_ == 0; }
  const T& operator[](int i) const noexcept { return slots_.items[i]; }
  const T& back() const noexcept { return slots_.items[count_ - 1]; }
  const T* begin() const noexcept { return slots_.items; }
  const T* end() const noexcept { return slots_.items + count_; }

 private:
  union Slots {
    Slots() noexcept {}
    ~Slots() {}
    T items[N];
  } slots_;
  std::uint8_t count_ = 0;
};

// The head of a node: its kind, its count and the number of elements below it.
struct NodeHeader : Counted {
  NodeHeader(std::uint8_t kind, Int s) noexcept : Counted(kind), size(s) {}
  Int size;
};

template <class A>
class NodePtr;

// A node of level 1: two or three elements.
template <class A>
struct ElementNode : NodeHeader {
  explicit ElementNode(Items<A, 3> xs) : NodeHeader(elementNodeKind, xs.size()), items(std::move(xs)) {}
  Items<A, 3> items;
};

// A node of a level above 1: two or three nodes of the level below. It keeps the number of
// elements below its first children, so that a descent picks its child without visiting the
// others (64 bytes in all, a cache line when aligned).
template <class A>
struct BranchNode : NodeHeader {
  explicit BranchNode(Items<NodePtr<A>, 3> xs) : NodeHeader(branchNodeKind, 0), items(std::move(xs)) {
    ends[0] = items[0].size();
    ends[1] = ends[0] + items[1].size();
    size = ends[1] + (items.size() == 3 ? items[2].size() : 0);
  }

  // The child that holds element i (0 <= i < size), with i made relative to that child.
  const NodePtr<A>& childHolding(Int& i) const noexcept {
    // Branches rather than a computed index: the processor runs ahead into the predicted child,
    // which measured faster than waiting for every comparison. With two children ends[1] is the
    // size, which i is below.
    if (i < ends[0]) return items[0];
    if (i < ends[1]) {
      i -= ends[0];
      return items[1];
    }
    i -= ends[1];
    return items[2];
  }

  Int ends[2];  // the elements below the first child, and below the first two
  Items<NodePtr<A>, 3> items;
};

// A shared handle to a node (never null once made).
template <class A>
class NodePtr {
 public:
  explicit NodePtr(const NodeHeader* adopted) noexcept : node_(Shared<NodeHeader, Release>::adopt(adopted)) {}

  const NodeHeader* get() const noexcept { return node_.get(); }
  Int size() const noexcept { return node_->size; }
  bool holdsElements() const noexcept { return node_->kind == elementNodeKind; }
  const Items<A, 3>& elements() const noexcept { return static_cast<const ElementNode<A>*>(node_.get())->items; }
  const Items<NodePtr, 3>& branches() const noexcept { return branch().items; }
  const BranchNode<A>& branch() const noexcept { return *static_cast<const BranchNode<A>*>(node_.get()); }

 private:
  // A node is deleted as the kind its header names.
  struct Release {
    static void release(const NodeHeader* node) noexcept {
      if (node->kind == elementNodeKind) {
        delete static_cast<const ElementNode<A>*>(node);
      } else {
        delete static_cast<const BranchNode<A>*>(node);
      }
    }
  };

  Shared<NodeHeader, Release> node_;
};

template <class A, class Item>
struct Spine;

// A shared handle to a finger tree whose items are of type Item; null for the empty tree.
template <class A, class Item>
class FingerTree {
 public:
  FingerTree() noexcept = default;
  explicit FingerTree(const Spine<A, Item>* adopted) noexcept : spine_(Shared<Spine<A, Item>>::adopt(adopted)) {}

  bool empty() const noexcept { return !spine_; }
  Int size() const noexcept { return spine_ ? spine_->size : 0; }
  // Precondition: not empty.
  const Spine<A, Item>& spine() const noexcept { return *spine_; }

 private:
  Shared<Spine<A, Item>> spine_;
};

// The sizes and the middle come first, so that a descent through the middles reads one cache
// line of each spine.
template <class A, class Item>
struct Spine : Counted {
  template <class Prefix, class Suffix>
  Spine(Int s, Int p, Prefix&& pr, FingerTree<A, NodePtr<A>> m, Suffix&& sf)
      : Counted(spineKind),
        size(s),
        prefixSize(p),
        middle(std::move(m)),
        prefix(std::forward<Prefix>(pr)),
        suffix(std::forward<Suffix>(sf)) {}

  // A single tree has its one item in the prefix.
  bool single() const noexcept { return suffix.empty(); }

  Int size;
  Int prefixSize;  // kept, so that a descent does not visit the prefix's nodes to learn it
  FingerTree<A, NodePtr<A>> middle;
  Items<Item, 4> prefix;
  Items<Item, 4> suffix;
};

// The operations on the finger trees of one level, whose items are of type Item.
template <class A, class Item>
struct Level {
  static constexpr bool holdsElements = std::is_same_v<Item, A>;
  using Tree = FingerTree<A, Item>;
  using Digit = Items<Item, 4>;
  using Middle = FingerTree<A, NodePtr<A>>;
  using Above = Level<A, NodePtr<A>>;
  using Node = std::conditional_t<holdsElements, ElementNode<A>, BranchNode<A>>;

  // ---- Sizes and nodes ----

  static Int sizeOf(const Item& x) noexcept {
    if constexpr (holdsElements) {
      return 1;
    } else {
      return x.size();
    }
  }
  template <int N>
  static Int sizeOf(const Items<Item, N>& xs) noexcept {
    if constexpr (holdsElements) {
      return xs.size();
    } else {
      Int total = 0;
      for (const Item& x : xs) total += x.size();
      return total;
    }
  }

  template <class... X>
  static NodePtr<A> node(X&&... xs) {
    return NodePtr<A>(new Node(Items<Item, 3>::with(std::forward<X>(xs)...)));
  }
  // The items of a node of the level above.
  static const Items<Item, 3>& itemsOf(const NodePtr<A>& n) noexcept {
    if constexpr (holdsElements) {
      return n.elements();
    } else {
      return n.branches();
    }
  }
  static Digit digitOf(const NodePtr<A>& n) { return Digit::of(itemsOf(n).begin(), itemsOf(n).end()); }
  template <int N>
  static Digit slice(const Items<Item, N>& xs, int from, int to) {
    return Digit::of(xs.begin() + from, xs.begin() + to);
  }

  // ---- Making trees ----

  static Tree single(Item x) {
    const Int size = sizeOf(x);
    return Tree(new Spine<A, Item>(size, size, Digit::with(std::move(x)), Middle(), Digit()));
  }
  // Precondition: pr and sf hold 1 to 4 items.
  template <class Prefix, class Suffix>
  static Tree deep(Prefix&& pr, Middle m, Suffix&& sf) {
    const Int inPrefix = sizeOf(pr);
    const Int size = inPrefix + m.size() + sizeOf(sf);
    return sized(size, inPrefix, std::forward<Prefix>(pr), std::move(m), std::forward<Suffix>(sf));
  }
  // A deep tree whose size and prefix size the caller knows, so that nothing visits the nodes
  // of its digits to sum them.
  template <class Prefix, class Suffix>
  static Tree sized(Int size, Int inPrefix, Prefix&& pr, Middle m, Suffix&& sf) {
    return Tree(new Spine<A, Item>(size, inPrefix, std::forward<Prefix>(pr), std::move(m), std::forward<Suffix>(sf)));
  }
  // 0 to 4 items.
  static Tree fromDigit(const Digit& d) {
    switch (d.size()) {
      case 0:
        return Tree();
      case 1:
        return single(d[0]);
      case 2:
        return deep(Digit::with(d[0]), Middle(), Digit::with(d[1]));
      case 3:
        return deep(Digit::with(d[0], d[1]), Middle(), Digit::with(d[2]));
      default:
        return deep(Digit::with(d[0], d[1]), Middle(), Digit::with(d[2], d[3]));
    }
  }
  // A prefix of 0 to 4 items: an empty one borrows the first node of the middle.
  static Tree deepLeft(Digit pr, const Middle& m, Digit sf) {
    if (!pr.empty()) return deep(std::move(pr), m, std::move(sf));
    if (m.empty()) return fromDigit(sf);
    auto [first, rest] = Above::viewLeft(m);
    return deep(digitOf(first), std::move(rest), std::move(sf));
  }
  // A suffix of 0 to 4 items: an empty one borrows the last node of the middle.
  static Tree deepRight(Digit pr, const Middle& m, Digit sf) {
    if (!sf.empty()) return deep(std::move(pr), m, std::move(sf));
    if (m.empty()) return fromDigit(pr);
    auto [rest, last] = Above::viewRight(m);
    return deep(std::move(pr), std::move(rest), digitOf(last));
  }

  // The items of xs in order: three to a node, the last two or four in nodes of two.
  static Tree build(std::vector<Item>& xs, std::size_t first, std::size_t count) {
    if (count == 0) return Tree();
    if (count == 1) return single(std::move(xs[first]));
    const auto take = [&](std::size_t from, std::size_t n) {
      Digit d;
      for (std::size_t i = 0; i < n; ++i) d.push(std::move(xs[from + i]));
      return d;
    };
    if (count <= 8) return deep(take(first, count / 2), Middle(), take(first + count / 2, count - count / 2));
    std::vector<NodePtr<A>> nodes;
    nodes.reserve((count - 6) / 3 + 1);
    std::size_t i = first + 3;
    const std::size_t middleEnd = first + count - 3;
    for (; middleEnd - i > 4; i += 3) nodes.push_back(node(std::move(xs[i]), std::move(xs[i + 1]), std::move(xs[i + 2])));
    if (middleEnd - i == 3) {
      nodes.push_back(node(std::move(xs[i]), std::move(xs[i + 1]), std::move(xs[i + 2])));
    } else {
      nodes.push_back(node(std::move(xs[i]), std::move(xs[i + 1])));
      if (middleEnd - i == 4) nodes.push_back(node(std::move(xs[i + 2]), std::move(xs[i + 3])));
    }
    Digit pr = take(first, 3);
    Digit sf = take(middleEnd, 3);
    return deep(std::move(pr), Above::build(nodes, 0, nodes.size()), std::move(sf));
  }

  // ---- Ends ----

  static Tree cons(Item x, const Tree& t) {
    if (t.empty()) return single(std::move(x));
    const Spine<A, Item>& s = t.spine();
    const Int added = sizeOf(x);
    const Int size = s.size + added;
    if (s.single()) return sized(size, added, Digit::with(std::move(x)), Middle(), s.prefix);
    const Digit& p = s.prefix;
    const Int inPrefix = s.prefixSize + added;
    switch (p.size()) {
      case 1:
        return sized(size, inPrefix, Digit::with(std::move(x), p[0]), s.middle, s.suffix);
      case 2:
        return sized(size, inPrefix, Digit::with(std::move(x), p[0], p[1]), s.middle, s.suffix);
      case 3:
        return sized(size, inPrefix, Digit::with(std::move(x), p[0], p[1], p[2]), s.middle, s.suffix);
      default:
        return sized(size, added + sizeOf(p[0]), Digit::with(std::move(x), p[0]), Above::cons(node(p[1], p[2], p[3]), s.middle),
                     s.suffix);
    }
  }

  static Tree snoc(const Tree& t, Item x) {
    if (t.empty()) return single(std::move(x));
    const Spine<A, Item>& s = t.spine();
    const Int size = s.size + sizeOf(x);
    if (s.single()) return sized(size, s.prefixSize, s.prefix, Middle(), Digit::with(std::move(x)));
    const Digit& p = s.suffix;
    switch (p.size()) {
      case 1:
        return sized(size, s.prefixSize, s.prefix, s.middle, Digit::with(p[0], std::move(x)));
      case 2:
        return sized(size, s.prefixSize, s.prefix, s.middle, Digit::with(p[0], p[1], std::move(x)));
      case 3:
        return sized(size, s.prefixSize, s.prefix, s.middle, Digit::with(p[0], p[1], p[2], std::move(x)));
      default:
        return sized(size, s.prefixSize, s.prefix, Above::snoc(s.middle, node(p[0], p[1], p[2])), Digit::with(p[3], std::move(x)));
    }
  }

  struct ViewLeft {
    Item first;
    Tree rest;
  };
  struct ViewRight {
    Tree rest;
    Item last;
  };

  // Precondition: t is not empty.
  static ViewLeft viewLeft(const Tree& t) {
    const Spine<A, Item>& s = t.spine();
    if (s.single()) return {s.prefix[0], Tree()};
    return {s.prefix[0], deepLeft(slice(s.prefix, 1, s.prefix.size()), s.middle, s.suffix)};
  }
  static ViewRight viewRight(const Tree& t) {
    const Spine<A, Item>& s = t.spine();
    if (s.single()) return {Tree(), s.prefix[0]};
    return {deepRight(s.prefix, s.middle, slice(s.suffix, 0, s.suffix.size() - 1)), s.suffix.back()};
  }

  // ---- Concatenation ----

  // a, then the 0 to 4 items of between, then b.
  static Tree concat(const Tree& a, const Digit& between, const Tree& b) {
    if (a.empty()) {
      Tree result = b;
      for (int i = between.size(); i-- > 0;) result = cons(between[i], result);
      return result;
    }
    if (b.empty()) {
      Tree result = a;
      for (const Item& x : between) result = snoc(result, x);
      return result;
    }
    const Spine<A, Item>& x = a.spine();
    const Spine<A, Item>& y = b.spine();
    if (x.single()) return cons(x.prefix[0], concat(Tree(), between, b));
    if (y.single()) return snoc(concat(a, between, Tree()), y.prefix[0]);
    return deep(x.prefix, Above::concat(x.middle, nodes(x.suffix, between, y.prefix), y.middle), y.suffix);
  }

  // 2 to 12 items in 1 to 4 nodes: three to a node, the last two or four in nodes of two.
  static Items<NodePtr<A>, 4> nodes(const Digit& a, const Digit& b, const Digit& c) {
    const Item* all[12];
    int n = 0;
    for (const Digit* d : {&a, &b, &c}) {
      for (const Item& x : *d) all[n++] = &x;
    }
    Items<NodePtr<A>, 4> result;
    int i = 0;
    for (; n - i > 4; i += 3) result.push(node(*all[i], *all[i + 1], *all[i + 2]));
    if (n - i == 3) {
      result.push(node(*all[i], *all[i + 1], *all[i + 2]));
    } else {
      result.push(node(*all[i], *all[i + 1]));
      if (n - i == 4) result.push(node(*all[i + 2], *all[i + 3]));
    }
    return result;
  }

  // ---- Positions ----

  // The position k of the item of xs that holds element i (0 <= i < size of xs), with i made
  // relative to that item.
  template <int N>
  static int locate(Int& i, const Items<Item, N>& xs) noexcept {
    if constexpr (holdsElements) {
      return static_cast<int>(std::exchange(i, 0));
    } else {
      int k = 0;
      while (i >= xs[k].size()) i -= xs[k++].size();
      return k;
    }
  }

  struct Split {
    Tree left;
    Item item;
    Tree right;
  };
  // The items before the one that holds element i, that item, and the items after it.
  // Precondition: 0 <= i < t.size().
  static Split split(Int i, const Tree& t) {
    const Spine<A, Item>& s = t.spine();
    if (s.single()) return {Tree(), s.prefix[0], Tree()};
    if (const Int inPrefix = s.prefixSize; i < inPrefix) {
      const int k = locate(i, s.prefix);
      return {fromDigit(slice(s.prefix, 0, k)), s.prefix[k], deepLeft(slice(s.prefix, k + 1, s.prefix.size()), s.middle, s.suffix)};
    } else {
      i -= inPrefix;
    }
    if (i < s.middle.size()) {
      auto [before, node, after] = Above::split(i, s.middle);
      i -= before.size();
      const Items<Item, 3>& children = itemsOf(node);
      const int k = locate(i, children);
      return {deepRight(s.prefix, before, slice(children, 0, k)), children[k],
              deepLeft(slice(children, k + 1, children.size()), after, s.suffix)};
    }
    i -= s.middle.size();
    const int k = locate(i, s.suffix);
    return {deepRight(s.prefix, s.middle, slice(s.suffix, 0, k)), s.suffix[k], fromDigit(slice(s.suffix, k + 1, s.suffix.size()))};
  }

  // The elements before position i and those from i on (0 < i < t.size()). The cut falls
  // between two elements of a digit, so neither part is put back together afterwards.
  static std::pair<Tree, Tree> splitBefore(Int i, const Tree& t)
    requires holdsElements
  {
    const Spine<A, Item>& s = t.spine();
    if (i < s.prefixSize) {
      const int k = static_cast<int>(i);
      return {fromDigit(slice(s.prefix, 0, k)), deepLeft(slice(s.prefix, k, s.prefix.size()), s.middle, s.suffix)};
    }
    i -= s.prefixSize;
    if (i < s.middle.size()) {
      auto [before, holder, after] = Above::split(i, s.middle);
      const int k = static_cast<int>(i - before.size());
      const Items<Item, 3>& children = itemsOf(holder);
      return {deepRight(s.prefix, before, slice(children, 0, k)), deep(slice(children, k, children.size()), std::move(after), s.suffix)};
    }
    const int k = static_cast<int>(i - s.middle.size());
    return {deepRight(s.prefix, s.middle, slice(s.suffix, 0, k)), fromDigit(slice(s.suffix, k, s.suffix.size()))};
  }

  // ---- The structural invariant ----

  // Empty when t is a well-formed finger tree whose items are of height `height` (elements 0,
  // nodes of elements 1, …); otherwise what is wrong with it.
  static std::string violation(const Tree& t, int height) {
    if (t.empty()) return {};
    const Spine<A, Item>& s = t.spine();
    if (s.single()) {
      if (s.prefix.size() != 1 || !s.middle.empty()) return "a single tree holds one item and no middle";
    } else if (s.prefix.empty() || s.suffix.empty()) {
      return "a digit of a deep tree is empty";
    }
    if (s.prefixSize != sizeOf(s.prefix) || s.size != s.prefixSize + s.middle.size() + sizeOf(s.suffix)) {
      return "a tree's size is not its items' sum";
    }
    for (const Digit* d : {&s.prefix, &s.suffix}) {
      for (const Item& x : *d) {
        if (std::string wrong = itemViolation(x, height); !wrong.empty()) return wrong;
      }
    }
    return Above::violation(s.middle, height + 1);
  }

  static std::string itemViolation(const Item& x, int height) {
    if constexpr (holdsElements) {
      return height == 0 ? std::string() : "an element stands where a node belongs";
    } else {
      return nodeViolation(x, height);
    }
  }

  static std::string nodeViolation(const NodePtr<A>& n, int height) {
    if (height < 1) return "a node stands where an element belongs";
    if (n.holdsElements() != (height == 1)) return "a node's kind does not match its height";
    if (height == 1) {
      const Items<A, 3>& xs = n.elements();
      if (xs.size() < 2) return "a node has fewer than two children";
      return n.size() == xs.size() ? std::string() : "a node's size is not its children's sum";
    }
    const Items<NodePtr<A>, 3>& xs = n.branches();
    if (xs.size() < 2) return "a node has fewer than two children";
    Int total = 0;
    for (const NodePtr<A>& child : xs) {
      if (std::string wrong = nodeViolation(child, height - 1); !wrong.empty()) return wrong;
      total += child.size();
    }
    return n.size() == total ? std::string() : "a node's size is not its children's sum";
  }
};

// ---- Reading one element ----

// The element at position i below n, a node of the given height (0 <= i < n.size()): one step
// per level, as many as the height says, so that the loop's end is known in advance.
template <class A>
const A& elementBelow(const NodePtr<A>* n, Int i, int height) noexcept {
  for (; height > 1; --height) n = &n->branch().childHolding(i);
  return n->elements()[static_cast<int>(i)];
}

// Element i of t (0 <= i < t.size()): a loop down the middles to the digit that holds it, then
// down its node.
template <class A>
const A& elementAt(const FingerTree<A, A>& t, Int i) noexcept {
  const Spine<A, A>& top = t.spine();
  if (i < top.prefixSize) return top.prefix[static_cast<int>(i)];
  i -= top.prefixSize;
  if (const Int inMiddle = top.middle.size(); i >= inMiddle) return top.suffix[static_cast<int>(i - inMiddle)];
  using Nodes = Level<A, NodePtr<A>>;
  const Spine<A, NodePtr<A>>* s = &top.middle.spine();
  for (int height = 1;; ++height, s = &s->middle.spine()) {
    if (i < s->prefixSize) {
      const int k = Nodes::locate(i, s->prefix);
      return elementBelow(&s->prefix[k], i, height);
    }
    i -= s->prefixSize;
    if (const Int inMiddle = s->middle.size(); i >= inMiddle) {
      i -= inMiddle;
      const int k = Nodes::locate(i, s->suffix);
      return elementBelow(&s->suffix[k], i, height);
    }
  }
}

// ---- Walking the elements in order ----

// Calls f on the elements below n in order; recurses once per level of nodes.
template <class A, class F>
void forEachBelow(const NodePtr<A>& n, F& f) {
  if (n.holdsElements()) {
    for (const A& x : n.elements()) f(x);
    return;
  }
  for (const NodePtr<A>& child : n.branches()) forEachBelow(child, f);
}

// Calls f on the elements of t in order; recurses once per level of the tree and of its nodes.
template <class A, class Item, class F>
void forEachElement(const FingerTree<A, Item>& t, F& f) {
  if (t.empty()) return;
  const Spine<A, Item>& s = t.spine();
  const auto walkDigit = [&f](const Items<Item, 4>& digit) {
    for (const Item& x : digit) {
      if constexpr (std::is_same_v<Item, A>) {
        f(x);
      } else {
        forEachBelow(x, f);
      }
    }
  };
  walkDigit(s.prefix);
  forEachElement(s.middle, f);
  walkDigit(s.suffix);
}

// A part of a tree still to be walked: a run of elements, a node, or a tree of nodes.
template <class A>
struct Piece {
  enum class Kind : std::uint8_t { Elements, Node, Tree };
  Kind kind;
  int count;        // Elements: the number of elements
  const void* ptr;  // Elements: the first; Node: the NodeHeader; Tree: the Spine of nodes
};

template <class A>
Piece<A> elementsPiece(const A* first, int count) {
  return {Piece<A>::Kind::Elements, count, first};
}
template <class A>
Piece<A> nodePiece(const NodePtr<A>& n) {
  return n.holdsElements() ? elementsPiece(n.elements().begin(), n.elements().size())
                           : Piece<A>{Piece<A>::Kind::Node, 0, n.get()};
}

// Calls push with the pieces of the top-level tree t, the last first.
template <class A, class Push>
void pushPieces(const FingerTree<A, A>& t, Push&& push) {
  if (t.empty()) return;
  const Spine<A, A>& s = t.spine();
  if (!s.suffix.empty()) push(elementsPiece(s.suffix.begin(), s.suffix.size()));
  if (!s.middle.empty()) push(Piece<A>{Piece<A>::Kind::Tree, 0, &s.middle.spine()});
  push(elementsPiece(s.prefix.begin(), s.prefix.size()));
}

// Calls push with the parts of a Node or Tree piece, the last first.
template <class A, class Push>
void expand(const Piece<A>& p, Push&& push) {
  const auto pushNodes = [&](const Items<NodePtr<A>, 4>& xs) {
    for (int i = xs.size(); i-- > 0;) push(nodePiece(xs[i]));
  };
  if (p.kind == Piece<A>::Kind::Node) {
    const auto& children = static_cast<const BranchNode<A>*>(p.ptr)->items;
    for (int i = children.size(); i-- > 0;) push(nodePiece(children[i]));
    return;
  }
  const auto& s = *static_cast<const Spine<A, NodePtr<A>>*>(p.ptr);
  pushNodes(s.suffix);
  if (!s.middle.empty()) push(Piece<A>{Piece<A>::Kind::Tree, 0, &s.middle.spine()});
  pushNodes(s.prefix);
}

// A forward iterator over the elements of a tree, valid while the tree lives. It keeps a stack
// of the pieces still to walk (a few per level).
template <class A>
class Iterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = A;
  using difference_type = std::ptrdiff_t;
  using pointer = const A*;
  using reference = const A&;

  Iterator() = default;
  explicit Iterator(const FingerTree<A, A>& t) {
    pushPieces(t, [this](const Piece<A>& p) { pending_.push_back(p); });
    nextRun();
  }

  reference operator*() const noexcept { return *current_; }
  pointer operator->() const noexcept { return current_; }
  Iterator& operator++() {
    if (++current_ == runEnd_) nextRun();
    return *this;
  }
  Iterator operator++(int) {
    Iterator before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const Iterator& a, const Iterator& b) noexcept { return a.current_ == b.current_; }

 private:
  void nextRun() {
    while (!pending_.empty()) {
      const Piece<A> p = pending_.back();
      pending_.pop_back();
      if (p.kind == Piece<A>::Kind::Elements) {
        current_ = static_cast<const A*>(p.ptr);
        runEnd_ = current_ + p.count;
        return;
      }
      expand(p, [this](const Piece<A>& q) { pending_.push_back(q); });
    }
    current_ = runEnd_ = nullptr;
  }

  std::vector<Piece<A>> pending_;
  const A* current_ = nullptr;
  const A* runEnd_ = nullptr;
};

}  // namespace platform::detail::finger
