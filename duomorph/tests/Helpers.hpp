// Small helpers shared by the tests of the two-parameter types: lists from vectors and back,
// deferred values that fail when forced, and the functions the maps apply.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Error.hpp"
#include "platform/Int.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"

namespace duomorph_test {

template <class T>
platform::List<T> listOf(std::vector<T> xs) {
  return platform::fromVector(std::move(xs));
}

template <class T>
std::vector<T> vectorOf(const platform::List<T>& xs) {
  return std::vector<T>(xs.begin(), xs.end());
}

// A deferred value whose evaluation raises `message`.
template <class T>
platform::Lazy<T> failing(std::string message) {
  return platform::Lazy<T>::defer([message]() -> T { throw platform::ErrorCall(message); });
}

inline const auto increment = [](platform::Int x) { return x + 1; };
inline const auto tenfold = [](platform::Int x) { return x * 10; };

}  // namespace duomorph_test
