// Module Daru.VovoRuz.Ezurezez.List: list comparisons that ignore the order of the elements.
//
// The trie compares the pairs of two Collision nodes with these: such arrays hold the same keys
// in the order of insertion, so two equal maps may list them differently.
//
// - `deleteBy(eq, x, ys)`: ys without its first element y with eq(x, y), or nothing.
// - `isPermutationBy(f, xs, ys)`: for an equivalence f, whether ys rearranges xs.
// - `unorderedCompare(c, xs, ys)`: for a consistent total order c, the comparison of the two
//   lists after sorting each by how many elements of the other it exceeds.
//
// The caller's relation or comparison always gets an element of the first list (x, xs) on the
// left. isPermutationBy costs up to O(n^2) calls and unorderedCompare O(n·m) calls: they are
// meant for the few pairs that share one hash word. Both take any forward ranges (a
// platform::List, a span of an array) and read each range once into a vector of pointers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <ranges>
#include <utility>
#include <vector>

#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Ordering.hpp"

namespace Daru::VovoRuz::Ezurezez::List {

using platform::Maybe;
using platform::Ordering;

// The elements before the first y with eq(x, y), then those after it; the tail after it is
// shared, not copied. Nothing when no element matches. eq is called once per element up to
// the first match.
template <class Eq, class A, class B>
Maybe<platform::List<B>> deleteBy(Eq eq, const A& x, const platform::List<B>& ys) {
  std::vector<const B*> before;
  for (platform::List<B> rest = ys; !rest.null(); rest = rest.tail()) {
    if (eq(x, rest.head())) {
      platform::List<B> result = rest.tail();
      for (auto it = before.rbegin(); it != before.rend(); ++it)
        result = platform::List<B>::cons(**it, std::move(result));
      return result;
    }
    before.push_back(&rest.head());
  }
  return platform::Nothing;
}

namespace detail {

template <std::ranges::forward_range R>
std::vector<const std::ranges::range_value_t<R>*> addressesOf(const R& range) {
  std::vector<const std::ranges::range_value_t<R>*> out;
  for (const auto& x : range) out.push_back(std::addressof(x));
  return out;
}

// Removes the first element e of `items` from position `from` on with matches(*e); false when
// there is none.
template <class T, class Matches>
bool removeFirst(std::vector<const T*>& items, std::size_t from, Matches matches) {
  const auto found = std::find_if(items.begin() + static_cast<std::ptrdiff_t>(from), items.end(),
                                  [&](const T* e) { return bool(matches(*e)); });
  if (found == items.end()) return false;
  items.erase(found);
  return true;
}

}  // namespace detail

// Walks both lists from their heads. Matching heads are dropped together; otherwise the first
// later x2 of xs with f(x2, y) and the first later y2 of ys with f(x, y2) are removed (in that
// order) along with the heads, and a missing one gives false. True when both lists run out
// together.
template <class F, std::ranges::forward_range Xs, std::ranges::forward_range Ys>
bool isPermutationBy(F f, const Xs& xs, const Ys& ys) {
  auto restX = detail::addressesOf(xs);
  auto restY = detail::addressesOf(ys);
  std::size_t head = 0;  // xs and ys are consumed in step from the front
  for (;; ++head) {
    if (head == restX.size()) return head == restY.size();
    if (head == restY.size()) return false;
    const auto& x = *restX[head];
    const auto& y = *restY[head];
    if (f(x, y)) continue;
    if (!detail::removeFirst(restX, head + 1, [&](const auto& x2) { return f(x2, y); })) return false;
    if (!detail::removeFirst(restY, head + 1, [&](const auto& y2) { return f(x, y2); })) return false;
  }
}

namespace detail {

// The sort key of one element: (g, -l) for an element of xs, (l', -g') for one of ys.
struct RankKey {
  platform::Int first;
  platform::Int second;
  friend bool operator<(const RankKey& a, const RankKey& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  }
};

// The elements sorted stably by their keys.
template <class T>
std::vector<const T*> sortedByRank(const std::vector<const T*>& items, const std::vector<RankKey>& keys) {
  std::vector<std::size_t> order(items.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Ties broken by position: a stable order without std::stable_sort, whose buffer libstdc++ 12
  // takes from a function clang reports as deprecated.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return keys[a] < keys[b] || (!(keys[b] < keys[a]) && a < b);
  });
  std::vector<const T*> sorted;
  sorted.reserve(items.size());
  for (std::size_t i : order) sorted.push_back(items[i]);
  return sorted;
}

}  // namespace detail

// Sorts xs by (number of ys it is above, minus the number it is below) and ys by (number of xs
// it is above, minus the number it is below), each stably, then compares the sorted lists
// lexicographically with c (a proper prefix first). c is called on every (x, y) pair once to
// rank them, then on the sorted heads until one pair is not EQ.
template <class C, std::ranges::forward_range Xs, std::ranges::forward_range Ys>
Ordering unorderedCompare(C c, const Xs& xs, const Ys& ys) {
  const auto xItems = detail::addressesOf(xs);
  const auto yItems = detail::addressesOf(ys);
  std::vector<detail::RankKey> xKeys(xItems.size(), {0, 0});
  std::vector<detail::RankKey> yKeys(yItems.size(), {0, 0});
  for (std::size_t i = 0; i < xItems.size(); ++i) {
    for (std::size_t j = 0; j < yItems.size(); ++j) {
      const Ordering order = c(*xItems[i], *yItems[j]);
      if (order == Ordering::GT) {
        ++xKeys[i].first;   // x is above one more y
        --yKeys[j].second;  // y is below one more x
      } else if (order == Ordering::LT) {
        --xKeys[i].second;
        ++yKeys[j].first;
      }
    }
  }
  const auto sortedX = detail::sortedByRank(xItems, xKeys);
  const auto sortedY = detail::sortedByRank(yItems, yKeys);
  for (std::size_t i = 0;; ++i) {
    if (i == sortedX.size()) return i == sortedY.size() ? Ordering::EQ : Ordering::LT;
    if (i == sortedY.size()) return Ordering::GT;
    if (const Ordering order = c(*sortedX[i], *sortedY[i]); order != Ordering::EQ) return order;
  }
}

}  // namespace Daru::VovoRuz::Ezurezez::List
