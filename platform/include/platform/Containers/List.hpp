// The host's list: persistent cons cells with a deferred tail.
//
// A `List<T>` is evaluated: it is empty or points to a cell holding an evaluated head and a
// tail `Lazy<List<T>>`, which is computed on first demand and then kept. Cells are immutable
// and shared by an atomic reference count, so copying a list is O(1) and `cons` shares the
// whole tail. Deferred tails make infinite lists (`repeat`, `iterate`, `cycle`) and on-demand
// results (`take`, `append`) possible; they are unrolled one cell per demand and never form
// reference cycles, so the cells a caller no longer holds are freed.
//
// Costs: `cons`, `head`, `tail` (once forced), `null` and copying are O(1); `length`,
// `reverse`, `toVector`, `==` and `<=>` walk the list (and do not return on an infinite one).
// Destroying a list frees uniquely owned cells in a loop, also through evaluated deferred
// tails, so the length of a list is not limited by the stack; elements that hold lists in turn
// are freed one after another once the stack runs low, so neither is the depth of such nesting.
//
// Iterators force tails as they advance and stay valid while the list they came from lives.
#pragma once

#include <atomic>
#include <compare>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/DeepRecursion.hpp"
#include "platform/Hkt.hpp"
#include "platform/Int.hpp"
#include "platform/Lazy.hpp"

namespace platform {

template <class T>
class List;

namespace detail {

template <class T>
struct ListCell {
  ListCell(T h, Lazy<List<T>> t) : head(std::move(h)), tail(std::move(t)) {}

  std::atomic<std::size_t> references{1};
  T head;
  Lazy<List<T>> tail;
};

// Raises "Prelude.<function>: empty list".
[[noreturn]] void raiseEmptyList(const char* function);

}  // namespace detail

template <class T>
class List {
  using Cell = detail::ListCell<T>;

 public:
  using value_type = T;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    reference operator*() const { return cell_->head; }
    pointer operator->() const { return &cell_->head; }
    const_iterator& operator++() {
      cell_ = cell_->tail.force().cell_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const_iterator a, const_iterator b) noexcept { return a.cell_ == b.cell_; }

   private:
    friend class List;
    explicit const_iterator(const Cell* cell) : cell_(cell) {}
    const Cell* cell_ = nullptr;
  };
  using iterator = const_iterator;

  // The empty list.
  List() noexcept = default;
  List(std::initializer_list<T> elements) : List(fromReversible(elements.begin(), elements.end())) {}

  List(const List& other) noexcept : cell_(other.cell_) { retain(); }
  List(List&& other) noexcept : cell_(std::exchange(other.cell_, nullptr)) {}
  List& operator=(List other) noexcept {
    std::swap(cell_, other.cell_);
    return *this;
  }
  ~List() { release(cell_); }

  static List cons(T head, List tail) { return List(new Cell(std::move(head), Lazy<List>(std::move(tail)))); }
  static List cons(T head, Lazy<List> tail) { return List(new Cell(std::move(head), std::move(tail))); }

  bool null() const noexcept { return cell_ == nullptr; }

  // Raises "Prelude.head: empty list" on the empty list.
  const T& head() const {
    if (null()) detail::raiseEmptyList("head");
    return cell_->head;
  }

  // Forces the tail. Raises "Prelude.tail: empty list" on the empty list.
  const List& tail() const { return lazyTail().force(); }

  // The tail unforced. Raises "Prelude.tail: empty list" on the empty list.
  const Lazy<List>& lazyTail() const {
    if (null()) detail::raiseEmptyList("tail");
    return cell_->tail;
  }

  const_iterator begin() const noexcept { return const_iterator(cell_); }
  const_iterator end() const noexcept { return const_iterator(); }

  // Two lists are ptrEq when they are the same cell; every empty list is the same value.
  friend bool ptrEq(const List& a, const List& b) noexcept { return a.cell_ == b.cell_; }

  // Element by element; never shortcut on shared cells, since T's == need not be reflexive.
  friend bool operator==(const List& a, const List& b)
    requires std::equality_comparable<T>
  {
    const_iterator x = a.begin(), y = b.begin();
    for (; x != const_iterator() && y != const_iterator(); ++x, ++y) {
      if (!(*x == *y)) return false;
    }
    return x == y;
  }

  // Lexicographic: the first differing element decides; a proper prefix orders first.
  // A template so that List<T> stays usable for element types without <=>.
  template <class U = T>
    requires std::three_way_comparable<U>
  friend std::compare_three_way_result_t<U> operator<=>(const List& a, const List& b) {
    const_iterator x = a.begin(), y = b.begin();
    for (; x != const_iterator() && y != const_iterator(); ++x, ++y) {
      if (auto order = *x <=> *y; order != 0) return order;
    }
    if (x == y) return std::strong_ordering::equal;
    return x == const_iterator() ? std::strong_ordering::less : std::strong_ordering::greater;
  }

 private:
  explicit List(Cell* cell) noexcept : cell_(cell) {}

  // The elements of [first, last), which It must be able to walk backwards.
  template <class It>
  static List fromReversible(It first, It last) {
    List result;
    while (last != first) result = cons(*--last, std::move(result));
    return result;
  }

  template <class U>
  friend List<U> fromVector(std::vector<U> elements);

  void retain() const noexcept {
    if (cell_) cell_->references.fetch_add(1, std::memory_order_relaxed);
  }

  // Drops one reference; frees each cell whose last reference it was, then goes on to its tail
  // when that tail is evaluated and owned by the cell alone. A loop, not a recursion. A head
  // with a destructor goes through `destroyNested`, so that elements holding lists of their own
  // type (a user's rose tree) nested deeper than the stack allows are freed one after another.
  static void release(Cell* cell) noexcept {
    while (cell && cell->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      List rest;
      cell->tail.takeIfSoleOwner(rest);
      if constexpr (std::is_trivially_destructible_v<T>) {
        delete cell;
      } else {
        destroyNested(cell, [](void* freed) noexcept { delete static_cast<Cell*>(freed); });
      }
      cell = std::exchange(rest.cell_, nullptr);
    }
  }

  Cell* cell_ = nullptr;
};

template <class T>
List<T> cons(std::type_identity_t<T> head, List<T> tail) {
  return List<T>::cons(std::move(head), std::move(tail));
}

template <class T>
List<T> cons(std::type_identity_t<T> head, Lazy<List<T>> tail) {
  return List<T>::cons(std::move(head), std::move(tail));
}

template <class T>
List<T> fromVector(std::vector<T> elements) {
  return List<T>::fromReversible(std::make_move_iterator(elements.begin()), std::make_move_iterator(elements.end()));
}

// Forces the whole list; does not return on an infinite one.
template <class T>
std::vector<T> toVector(const List<T>& xs) {
  return std::vector<T>(xs.begin(), xs.end());
}

template <class T>
Int length(const List<T>& xs) {
  Int n = 0;
  for (auto it = xs.begin(); it != xs.end(); ++it) ++n;
  return n;
}

// The first n elements (none when n ≤ 0), taken from xs one cell per demand; the tail of the
// n-th cell of xs is never forced.
template <class T>
List<T> take(Int n, const List<T>& xs) {
  if (n <= 0 || xs.null()) return List<T>();
  return List<T>::cons(xs.head(), Lazy<List<T>>::defer([n, xs] { return n == 1 ? List<T>() : take(n - 1, xs.tail()); }));
}

// x, x, x, … without end.
template <class T>
List<T> repeat(T x) {
  return List<T>::cons(x, Lazy<List<T>>::defer([x] { return repeat(x); }));
}

// x, f(x), f(f(x)), … without end; each element is computed when the tail before it is forced.
template <class F, class T>
  requires std::convertible_to<std::invoke_result_t<F&, const T&>, T>
List<T> iterate(F f, T x) {
  return List<T>::cons(x, Lazy<List<T>>::defer([f, x]() mutable { return iterate(f, T(f(x))); }));
}

// n copies of x (none when n ≤ 0), built on demand.
template <class T>
List<T> replicate(Int n, T x) {
  if (n <= 0) return List<T>();
  return List<T>::cons(x, Lazy<List<T>>::defer([n, x] { return replicate(n - 1, x); }));
}

template <class T>
List<T> reverse(const List<T>& xs) {
  List<T> result;
  for (const T& x : xs) result = List<T>::cons(x, std::move(result));
  return result;
}

// xs followed by ys. Built on demand, so xs may be infinite; ys is forced only once the
// result is walked past the end of xs.
template <class T>
List<T> append(const List<T>& xs, std::type_identity_t<Lazy<List<T>>> ys) {
  if (xs.null()) return ys.force();
  return List<T>::cons(xs.head(), Lazy<List<T>>::defer([xs, ys] { return append(xs.tail(), ys); }));
}

// f applied to the elements of xs and ys at the same positions, as many as the shorter list
// has; built on demand, so either list may be infinite. Where xs ends, ys is not looked at.
template <class F, class A, class B>
auto zipWith(F f, const List<A>& xs, const List<B>& ys) {
  using C = std::decay_t<std::invoke_result_t<F&, const A&, const B&>>;
  if (xs.null() || ys.null()) return List<C>();
  C first = f(xs.head(), ys.head());
  return List<C>::cons(std::move(first), Lazy<List<C>>::defer([f, xs = xs.lazyTail(), ys = ys.lazyTail()] {
                         const List<A>& restOfXs = xs.force();
                         if (restOfXs.null()) return List<C>();
                         return zipWith(f, restOfXs, ys.force());
                       }));
}

// xs repeated without end, one copy at a time. Raises "Prelude.cycle: empty list" when xs is
// empty.
template <class T>
List<T> cycle(const List<T>& xs) {
  if (xs.null()) detail::raiseEmptyList("cycle");
  return append(xs, Lazy<List<T>>::defer([xs] { return cycle(xs); }));
}

namespace detail {
// The step is shared by every cell of the list rather than copied into each.
template <class F, class B>
auto unfoldrShared(std::shared_ptr<const F> step, const B& seed) {
  using Result = std::invoke_result_t<const F&, const B&>;  // Maybe<std::pair<A, B>>
  using A = typename Result::value_type::first_type;
  Result next = (*step)(seed);
  if (!next) return List<A>();
  auto& [element, rest] = *next;
  return List<A>::cons(std::move(element), Lazy<List<A>>::defer([step = std::move(step), rest = std::move(rest)] {
                         return unfoldrShared(step, rest);
                       }));
}
}  // namespace detail

// The host's `unfoldr`: from the seed b, while step(b) gives Just (a, b'), a then the
// unfolding of b'; the list ends at the first Nothing. Built on demand, one step per cell, so
// the list may be infinite; step(seed) runs at once, each later step when the tail before its
// element is forced.
template <class F, class B>
auto unfoldr(F step, B seed) {
  return detail::unfoldrShared(std::make_shared<const F>(std::move(step)), seed);
}

struct List_ {
  template <class A>
  using apply = List<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class T>
struct TagOfImpl<List<T>> {
  using type = List_;
};

}  // namespace platform
