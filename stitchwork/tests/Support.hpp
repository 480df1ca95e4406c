// Small helpers several test sources share: lists and non-empty lists from vectors, a list's
// first elements, a lazy value that fails when forced, plain int functions, and a function that
// shows whether a consumer called it, and with what.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Void.hpp"

namespace stitchwork_test {

template <class T>
platform::List<T> listOf(std::vector<T> xs) {
  return platform::fromVector(std::move(xs));
}

// A list of ints from a braced list.
inline platform::List<int> list(std::vector<int> xs) { return listOf(std::move(xs)); }

inline platform::NonEmpty<int> nonEmpty(int x, std::vector<int> xs) { return {x, platform::fromVector(std::move(xs))}; }

// The first n elements of xs (all of them if it has fewer).
template <class T>
std::vector<T> take(platform::List<T> xs, std::size_t n) {
  std::vector<T> out;
  for (; out.size() < n && !xs.null(); xs = xs.tail()) out.push_back(xs.head());
  return out;
}

// x, x, … one cell per demand, counted in `*built`; a cell past `limit` throws, so a walk that
// should have stopped fails instead of running on.
template <class T>
platform::List<T> countedRepeat(T x, std::shared_ptr<int> built, int limit) {
  return platform::List<T>::cons(x, platform::Lazy<platform::List<T>>::defer([x, built, limit] {
    if (++*built > limit) throw std::runtime_error("walked past the limit");
    return countedRepeat(x, built, limit);
  }));
}

// A value that throws when forced: an operation that must not force it shows it does not.
template <class T>
platform::Lazy<T> failing() {
  return platform::Lazy<T>::defer([]() -> T { throw std::runtime_error("undefined"); });
}

inline constexpr auto inc = [](int x) { return x + 1; };
inline constexpr auto plus = [](int a, int b) { return a + b; };
inline constexpr auto pairUp = [](int a, int b) { return std::pair{a, b}; };

// f proves no int can arise: it throws the value it was given.
struct Reached {
  int value;
};
inline platform::Void unreachable(const int& a) {
  throw Reached{a};
}

// The value run's consumer gave unreachable.
template <class Run>
int reachedWith(Run run) {
  try {
    run();
  } catch (const Reached& r) {
    return r.value;
  }
  ADD_FAILURE() << "the consumer did not call f";
  return 0;
}

}  // namespace stitchwork_test
