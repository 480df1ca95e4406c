// Index-walking models of alignment over vectors, and small helpers several tests share: a
// one-node tree, the printed form of a These, a stored value that fails when forced.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Davu/Duvar.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/Tree.hpp"

namespace interlace_test {

// Test arithmetic on generated ints, done in 64 bits and brought back modulo 2^32, so that no
// generated value overflows it.
inline int wrapping(long long v) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<unsigned long long>(v))); }

using Davu::Duvar::These;

// Position i of the result holds what position i of either input holds.
template <class A, class B>
std::vector<These<A, B>> modelAlign(const std::vector<A>& xs, const std::vector<B>& ys) {
  std::vector<These<A, B>> result;
  for (std::size_t i = 0; i < std::max(xs.size(), ys.size()); ++i) {
    if (i >= ys.size()) result.push_back(These<A, B>::this_(xs[i]));
    else if (i >= xs.size()) result.push_back(These<A, B>::that(ys[i]));
    else result.push_back(These<A, B>(xs[i], ys[i]));
  }
  return result;
}

template <class A, class B>
std::vector<std::pair<A, B>> modelZip(const std::vector<A>& xs, const std::vector<B>& ys) {
  std::vector<std::pair<A, B>> result;
  for (std::size_t i = 0; i < std::min(xs.size(), ys.size()); ++i) result.emplace_back(xs[i], ys[i]);
  return result;
}

// The first n elements of a list that may be endless.
template <class T>
std::vector<T> prefix(std::size_t n, const platform::List<T>& xs) {
  std::vector<T> result;
  for (auto it = xs.begin(); it != xs.end() && result.size() < n; ++it) result.push_back(*it);
  return result;
}

// A tree of one node.
inline platform::Tree<int> leaf(int x) { return platform::Tree<int>(x); }

// A These of two numbers, forced, as "This 1", "That 2", "These 1 2".
template <class T>
std::string shown(const T& t) {
  switch (t.index()) {
    case 0: return "This " + std::to_string(t.here());
    case 1: return "That " + std::to_string(t.there());
    default: return "These " + std::to_string(t.here()) + " " + std::to_string(t.there());
  }
}

// A stored value whose computation fails when it is forced.
inline platform::Lazy<int> failing() {
  return platform::Lazy<int>::defer([]() -> int { throw std::runtime_error("stored value"); });
}

}  // namespace interlace_test
