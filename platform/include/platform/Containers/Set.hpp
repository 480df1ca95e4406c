// Ordered sets: the persistent, size-balanced search tree `Set<A>` (the host's Data.Set).
//
// Elements are ordered by A's `Ord` record and held evaluated. The tree is the one of `Map`
// (platform/Containers/detail/BalancedTree.hpp) with the element as the whole entry: persistent (updates
// share every subtree off the changed path), weight-balanced (logarithmic depth), immutable once
// published, so sets may be read from any number of threads.
//
// Costs (n elements): member, insert and insertIfAbsent O(log n), a search allocating nothing;
// `fromList` O(n log n) (sorted, then built at once); `size` O(1). Iteration, lists and folds go
// in ascending order without stack proportional to the size.
//
// Elements are compared only through `Ord<A>::compare`, the element sought or inserted on the
// left. The operations are free functions in namespace `platform::ordset`; the records
// (Foldable, Show, Read) are at the end, and `==` and `<=>` give the Eq and Ord records. Tag:
// `Set_`.
#pragma once

#include <compare>
#include <initializer_list>
#include <memory>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Folds/Foldable.hpp"
#include "platform/Hkt.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Containers/detail/BalancedTree.hpp"

namespace platform {

namespace detail {
// A set's entry is its element.
struct SetEntryKey {
  template <class A>
  static const A& of(const A& element) noexcept {
    return element;
  }
};
}  // namespace detail

// A persistent set: a handle to the root of a tree; copying shares it. Iterating gives the
// elements in ascending order.
template <class A>
class Set {
 public:
  using value_type = A;
  using BalancedTree = detail::BalancedTree<A>;
  using const_iterator = detail::BalancedIterator<A>;
  using iterator = const_iterator;

  // The empty set.
  Set() noexcept = default;
  // A set of the tree, which must be ordered and balanced (for the operations here).
  explicit Set(BalancedTree tree) noexcept : tree_(std::move(tree)) {}

  const BalancedTree& tree() const noexcept { return tree_; }

  const_iterator begin() const { return const_iterator(tree_.node()); }
  const_iterator end() const { return const_iterator(); }

  friend bool ptrEq(const Set& a, const Set& b) noexcept { return ptrEq(a.tree_, b.tree_); }

  // Equal sizes and equal elements in order, by A's Eq record.
  friend bool operator==(const Set& a, const Set& b)
    requires IsEq<A>
  {
    if (a.tree_.size() != b.tree_.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
      if (!Eq<A>::eq(*x, *y)) return false;
    }
    return true;
  }

  // The element lists compared lexicographically by A's Ord record; a proper prefix first.
  friend std::weak_ordering operator<=>(const Set& a, const Set& b)
    requires IsOrd<A>
  {
    auto x = a.begin(), y = b.begin();
    for (; x != a.end() && y != b.end(); ++x, ++y) {
      const Ordering order = Ord<A>::compare(*x, *y);
      if (order != Ordering::EQ) return order == Ordering::LT ? std::weak_ordering::less : std::weak_ordering::greater;
    }
    if (x == a.end()) return y == b.end() ? std::weak_ordering::equivalent : std::weak_ordering::less;
    return std::weak_ordering::greater;
  }

 private:
  BalancedTree tree_;
};

struct Set_ {
  template <class A>
  using apply = Set<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class A>
struct TagOfImpl<Set<A>> {
  using type = Set_;
};

namespace ordset {

template <class A>
Set<A> empty() noexcept {
  return Set<A>();
}

template <class A>
Set<A> singleton(A x) {
  return Set<A>(detail::leafTree(std::move(x)));
}

template <class A>
bool null(const Set<A>& s) noexcept {
  return s.tree().empty();
}

template <class A>
Int size(const Set<A>& s) noexcept {
  return s.tree().size();
}

template <class A>
bool member(const std::type_identity_t<A>& x, const Set<A>& s) {
  return detail::lookupEntry<detail::SetEntryKey>(x, s.tree()) != nullptr;
}

// The set with x; an equal element is replaced by x.
template <class A>
Set<A> insert(const std::type_identity_t<A>& x, const Set<A>& s) {
  return Set<A>(detail::insertEntry<detail::SetEntryKey>(A(x), s.tree()));
}

// Search and insertion in one descent: Nothing when an element equal to x is present (the set
// stays as it is), otherwise the set with x inserted.
template <class A>
Maybe<Set<A>> insertIfAbsent(const std::type_identity_t<A>& x, const Set<A>& s) {
  Maybe<detail::BalancedTree<A>> inserted = detail::insertAbsentEntry<detail::SetEntryKey>(A(x), s.tree());
  if (!inserted) return Nothing;
  return Set<A>(std::move(*inserted));
}

// The set of the elements, in any order; of equal elements the last one is kept.
template <std::ranges::input_range Elements, class A = std::remove_cvref_t<std::ranges::range_reference_t<Elements>>>
Set<A> fromList(Elements&& elements) {
  std::vector<A> entries;
  for (const auto& x : elements) entries.push_back(x);
  return Set<A>(detail::fromEntries<detail::SetEntryKey>(std::move(entries)));
}

template <class A>
Set<A> fromList(std::initializer_list<A> elements) {
  return fromList<std::initializer_list<A>>(std::move(elements));
}

// The elements in ascending order, one list cell per demand.
template <class A>
List<A> toList(const Set<A>& s) {
  return detail::listTree<A>(s.tree(), [](const A& x) { return x; });
}

}  // namespace ordset

// Foldable over the elements in ascending order: `foldr` and `toList` go on demand, `foldMap`
// nests each element's part between those of the elements below and above it, the strict folds
// walk the tree with a stack, `length` is the stored size.
template <>
struct Foldable<Set_> : FoldableDefaults<Foldable<Set_>> {
  template <class F, class A>
  static auto foldMap(F f, const Set<A>& s) {
    using M = ResultOf<F, A>;
    return detail::foldMapTree<M>(f, s.tree());
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const Set<A>& s) {
    using B = Accumulator<Z>;
    auto step = [f = std::move(f)](const A& x, Lazy<B> rest) { return B(f(x, std::move(rest))); };
    return detail::foldrTree<B>(std::make_shared<decltype(step)>(std::move(step)), s.tree(), deferredInitial(std::move(z)));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldl(F f, Z z, const Set<A>& s) {
    using B = Accumulator<Z>;
    auto step = [f = std::move(f)](Lazy<B> before, const A& x) { return B(f(std::move(before), x)); };
    return detail::foldlTree<B>(std::make_shared<decltype(step)>(std::move(step)), s.tree(), deferredInitial(std::move(z)));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldlP(F f, Z z, const Set<A>& s) {
    Accumulator<Z> acc = evaluatedInitial(std::move(z));
    for (const A& x : s) acc = f(std::move(acc), x);
    return acc;
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldrP(F f, Z z, const Set<A>& s) {
    Accumulator<Z> acc = evaluatedInitial(std::move(z));
    using Descending = detail::BalancedIterator<A, true>;
    for (Descending x(s.tree().node()); x != Descending(); ++x) acc = f(*x, std::move(acc));
    return acc;
  }
  template <class A>
  static List<A> toList(const Set<A>& s) {
    return ordset::toList(s);
  }
  template <class A>
  static bool null(const Set<A>& s) {
    return ordset::null(s);
  }
  template <class A>
  static Int length(const Set<A>& s) {
    return ordset::size(s);
  }
};

// "fromList [x,…]" in ascending order, the elements as A's list printer prints them (a set of
// characters as a string literal); parenthesised from precedence 11.
template <IsShow A>
struct Show<Set<A>> : ShowDefaults<Show<Set<A>>, Set<A>> {
  static void showsPrec(int d, const Set<A>& s, std::string& out) {
    showsUnaryWith([](int, const Set<A>& set, std::string& o) { Show<A>::showList(set, o); }, "fromList", d, s, out);
  }
};

// The printed form (in up to maxRedundantParens pairs of parentheses; more are no parse),
// rebuilt by ordset::fromList.
template <class A>
  requires IsOrd<A> && IsRead<A>
struct Read<Set<A>> : ReadDefaults<Read<Set<A>>, Set<A>> {
  static ReadPrec<Set<A>> readPrec() {
    return readData(readUnaryWith(readPrecOf<List<A>>(), "fromList", [](const List<A>& xs) { return ordset::fromList(xs); }));
  }
};

}  // namespace platform
