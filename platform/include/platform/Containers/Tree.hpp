// Rose trees: `Tree<A>` is a node (the host's `Node`) with a label `rootLabel` and a list of
// subtrees `subForest`, whose tail is built on demand like any list's.
//
// Printed and read in record syntax, "Node {rootLabel = 1, subForest = []}". Equality and
// ordering compare the labels in preorder, a node's subtrees before its later siblings, as
// the host's derived instances do, in a loop (the depth of a tree does not reach the stack).
// Freeing a tree is a loop too: a chain of a million single children frees without recursion.
// Printing, reading, hashing, deep evaluation, `fmap`, `<*>`, `>>=` and `traverse` recurse once
// per level of depth (down the first subtree of each node for the on-demand ones), each level
// through `withStackRoom`, so a tree of any depth takes them.
//
// Records here, for `Tree_`:
// - Functor: the label of every node mapped;
// - Applicative: `pure(a)` is a leaf; `ap(tf, tx)` with tf = Node f ts and tx = Node x us is
//   Node (f x) with the subtrees us, each mapped with f, then each of ts applied to tx
//   (`liftA2`, `then`, `before` have the same shape);
// - Monad: `bind(Node x ts, k)` is k x = Node y vs with the subtrees vs, then each of ts bound
//   with k;
// - Foldable: the labels in preorder (root, then each subtree in order), listed on demand;
// - Foldable1: the same labels, folded as the non-empty list of them;
// - Traversable: f on the labels in preorder, the effects combined in that order; after an
//   effect that decides alone (Nothing, Left), f is called on no later label.
#pragma once

#include <compare>
#include <concepts>
#include <utility>
#include <vector>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Folds/Traversable.hpp"

namespace platform {

template <class A>
class Tree;

namespace detail {

// Drops a forest without recursing into it: the trees freed while it is dropped hand their own
// forests to a per-thread queue instead of dropping them, and the outermost call drains the
// queue in a loop.
template <class A>
void releaseForest(List<Tree<A>> forest) noexcept;

// Compares a and b label by label in preorder, each node's subtrees before its later siblings;
// `labels(x, y)` orders two labels (a value that compares with 0). A tree that runs out of
// subtrees first orders before the other. A loop over a stack of sibling lists.
template <class A, class CompareLabels>
auto compareTrees(const Tree<A>& a, const Tree<A>& b, const CompareLabels& labels)
    -> decltype(labels(a.rootLabel, b.rootLabel)) {
  using Order = decltype(labels(a.rootLabel, b.rootLabel));
  if (Order order = labels(a.rootLabel, b.rootLabel); order != 0) return order;
  std::vector<std::pair<List<Tree<A>>, List<Tree<A>>>> pending{{a.subForest, b.subForest}};
  while (!pending.empty()) {
    auto& [left, right] = pending.back();
    if (left.null() || right.null()) {
      if (!left.null()) return Order(std::strong_ordering::greater);
      if (!right.null()) return Order(std::strong_ordering::less);
      pending.pop_back();
      continue;
    }
    const Tree<A>& x = left.head();
    const Tree<A>& y = right.head();
    if (Order order = labels(x.rootLabel, y.rootLabel); order != 0) return order;
    List<Tree<A>> xs = x.subForest;
    List<Tree<A>> ys = y.subForest;
    left = left.tail();
    right = right.tail();
    pending.emplace_back(std::move(xs), std::move(ys));
  }
  return Order(std::strong_ordering::equal);
}

}  // namespace detail

template <class A>
class Tree {
 public:
  using value_type = A;

  A rootLabel;
  List<Tree> subForest;

  Tree(A label, List<Tree> forest = List<Tree>()) : rootLabel(std::move(label)), subForest(std::move(forest)) {}
  Tree(const Tree&) = default;
  Tree(Tree&&) = default;
  Tree& operator=(const Tree&) = default;
  Tree& operator=(Tree&&) = default;
  ~Tree() {
    if (!subForest.null()) detail::releaseForest(std::move(subForest));
  }

  friend bool operator==(const Tree& a, const Tree& b)
    requires std::equality_comparable<A>
  {
    const auto labels = [](const A& x, const A& y) {
      return x == y ? std::strong_ordering::equal : std::strong_ordering::less;
    };
    return detail::compareTrees(a, b, labels) == 0;
  }

  template <class U = A>
    requires std::three_way_comparable<U>
  friend std::compare_three_way_result_t<U> operator<=>(const Tree& a, const Tree& b) {
    return detail::compareTrees(a, b, [](const A& x, const A& y) { return x <=> y; });
  }
};

template <class A>
void detail::releaseForest(List<Tree<A>> forest) noexcept {
  thread_local std::vector<List<Tree<A>>> queued;
  thread_local bool draining = false;
  if (draining) {
    queued.push_back(std::move(forest));
    return;
  }
  draining = true;
  for (;;) {
    forest = List<Tree<A>>();  // frees the cells nobody else holds; their trees queue their forests
    if (queued.empty()) break;
    forest = std::move(queued.back());
    queued.pop_back();
  }
  draining = false;
}

struct Tree_ {
  template <class A>
  using apply = Tree<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class A>
struct TagOfImpl<Tree<A>> {
  using type = Tree_;
};

template <class A>
struct Declaration<Tree<A>> {
  static constexpr TypeName type{"platform", "platform.Tree", "Tree"};
  using Parameters = TypeList<A>;
  static constexpr auto constructors = std::tuple{record<Tree<A>>(
      "Node", field("rootLabel", &Tree<A>::rootLabel), field("subForest", &Tree<A>::subForest))};
};

namespace detail {

// The labels of the forests on `stack` in preorder, the top forest first; one node per demand.
template <class A>
List<A> preorderLabels(List<List<Tree<A>>> stack) {
  while (!stack.null()) {
    const List<Tree<A>> top = stack.head();
    stack = stack.tail();
    if (top.null()) continue;
    const Tree<A>& node = top.head();
    List<List<Tree<A>>> rest = List<List<Tree<A>>>::cons(node.subForest, List<List<Tree<A>>>::cons(top.tail(), stack));
    return List<A>::cons(node.rootLabel, Lazy<List<A>>::defer([rest] { return preorderLabels(rest); }));
  }
  return List<A>();
}

}  // namespace detail

template <>
struct Functor<Tree_> : FunctorDefaults<Functor<Tree_>> {
  template <class F, class A>
  static Tree<ResultOf<F, A>> fmap(F f, const Tree<A>& t) {
    auto label = f(t.rootLabel);
    return {std::move(label), platform::Functor<List_>::fmap([f](const Tree<A>& u) { return withStackRoom([&] { return fmap(f, u); }); }, t.subForest)};
  }
};

template <>
struct Applicative<Tree_> : ApplicativeDefaults<Applicative<Tree_>, Tree_> {
  template <class A>
  static Tree<A> pure(A a) {
    return Tree<A>(std::move(a));
  }

  template <class F, class A, class B>
  static Tree<ResultOf<F, A, B>> liftA2(F f, const Tree<A>& tx, const Tree<B>& ty) {
    using C = ResultOf<F, A, B>;
    const A& x = tx.rootLabel;
    auto label = f(x, ty.rootLabel);
    const auto withX = [f, x](const Tree<B>& u) {
      return platform::Functor<Tree_>::fmap([f, x](const B& b) { return f(x, b); }, u);
    };
    const auto later = [f, txs = tx.subForest, ty] {
      return platform::Functor<List_>::fmap([f, ty](const Tree<A>& t) { return withStackRoom([&] { return liftA2(f, t, ty); }); }, txs);
    };
    return {std::move(label), append(platform::Functor<List_>::fmap(withX, ty.subForest), Lazy<List<Tree<C>>>::defer(later))};
  }
};

template <>
struct Monad<Tree_> : MonadDefaults<Monad<Tree_>, Tree_> {
  template <class A, class F>
  static ResultOf<F, A> bind(const Tree<A>& t, F f) {
    using B = typename ResultOf<F, A>::value_type;
    ResultOf<F, A> first = f(t.rootLabel);
    const auto later = [f, ts = t.subForest] {
      return platform::Functor<List_>::fmap([f](const Tree<A>& u) { return withStackRoom([&] { return bind(u, f); }); }, ts);
    };
    return {std::move(first.rootLabel), append(first.subForest, Lazy<List<Tree<B>>>::defer(later))};
  }
};

template <>
struct Foldable<Tree_> : FoldableDefaults<Foldable<Tree_>> {
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const Tree<A>& t) {
    return Foldable<List_>::foldr(std::move(f), std::move(z), toList(t));
  }

  template <class A>
  static List<A> toList(const Tree<A>& t) {
    return detail::preorderLabels(List<List<Tree<A>>>{List<Tree<A>>{t}});
  }

  template <class A>
  static bool null(const Tree<A>&) {
    return false;
  }
};

template <>
struct Foldable1<Tree_> : Foldable1Defaults<Foldable1<Tree_>, Tree_> {
  using Of = Foldable1<NonEmpty_>;

  template <class F, class A>
  static auto foldMap1(F f, const Tree<A>& t) {
    return Of::foldMap1(std::move(f), toNonEmpty(t));
  }
  template <class H, class K, class A>
  static ResultOf<H, A> foldrMap1(H h, K k, const Tree<A>& t) {
    return Of::foldrMap1(std::move(h), std::move(k), toNonEmpty(t));
  }
  template <class A>
  static NonEmpty<A> toNonEmpty(const Tree<A>& t) {
    return {t.rootLabel, detail::preorderLabels(List<List<Tree<A>>>{t.subForest})};
  }
  template <class A>
  static A head(const Tree<A>& t) {
    return t.rootLabel;
  }
};

template <>
struct Traversable<Tree_> : TraversableDefaults<Traversable<Tree_>, Tree_> {
  template <class ApTag = void, class F, class A, class T = GivenOrTagOf<ApTag, ResultOf<F, A>>>
  static Ap<T, Tree<Arg<T, ResultOf<F, A>>>> traverse(F f, const Tree<A>& t) {
    using B = Arg<T, ResultOf<F, A>>;
    using Forest = Ap<T, List<Tree<B>>>;
    auto label = f(t.rootLabel);
    // The subtrees are traversed only where the label's effect leaves the result open.
    const auto forest = Lazy<Forest>::defer([f, subForest = t.subForest] {
      return Traversable<List_>::traverse<T>([f](const Tree<A>& u) { return traverse<T>(f, u); }, subForest);
    });
    const auto node = [](const B& b, const List<Tree<B>>& bs) { return Tree<B>(b, bs); };
    return Applicative<T>::liftA2Lazy(node, label, forest);
  }
};

}  // namespace platform
