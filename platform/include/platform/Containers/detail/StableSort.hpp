// A stable sort that stays within its vector whatever the comparison answers.
//
// The maps sort the pairs they are built from by a caller's `Ord` record, which need not be a
// strict weak order (the automatic `compare` answers GT both ways for a NaN). The standard
// library's sorts may then read past the ends of their range, and libstdc++ 12's stable sort
// draws a deprecation warning from Clang 19 (its temporary buffer). This bottom-up merge sort
// only ever reads the positions its loops bound: an inconsistent comparison gives some order,
// never undefined behaviour. Elements that compare equal keep their order (the earlier one is
// taken first on a tie). O(n log n) comparisons and moves, a second vector of n elements.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform::detail {

template <class T, class Less>
void sortStably(std::vector<T>& elements, const Less& less) {
  constexpr std::size_t run = 16;  // sorted by insertion first
  const std::size_t n = elements.size();
  for (std::size_t start = 0; start < n; start += run) {
    const std::size_t end = std::min(n, start + run);
    for (std::size_t i = start + 1; i < end; ++i) {
      T x = std::move(elements[i]);
      std::size_t j = i;
      for (; j > start && less(x, elements[j - 1]); --j) elements[j] = std::move(elements[j - 1]);
      elements[j] = std::move(x);
    }
  }
  if (n <= run) return;
  std::vector<T> from = std::move(elements), to;
  to.reserve(n);
  for (std::size_t width = run; width < n; width *= 2) {
    to.clear();
    for (std::size_t low = 0; low < n; low += 2 * width) {
      const std::size_t middle = std::min(n, low + width), high = std::min(n, low + 2 * width);
      std::size_t i = low, j = middle;
      while (i < middle && j < high) to.push_back(std::move(less(from[j], from[i]) ? from[j++] : from[i++]));
      while (i < middle) to.push_back(std::move(from[i++]));
      while (j < high) to.push_back(std::move(from[j++]));
    }
    std::swap(from, to);
  }
  elements = std::move(from);
}

}  // namespace platform::detail
