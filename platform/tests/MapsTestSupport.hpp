// Keys and values for the property tests of the ordered and integer maps.
#pragma once

#include <rapidcheck.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/Int.hpp"
#include "platform/Lazy.hpp"

namespace maps_test {

using platform::Int;
using platform::Word;

// A key from a seed: small keys of either sign, keys sharing a long prefix (the top 56 bits)
// above and below zero, and keys near the extremes of Int, so that maps meet negative keys,
// long common prefixes and the sign split.
inline Int spreadKey(int seed) {
  const Int small = seed / 4;
  switch (((seed % 4) + 4) % 4) {
    case 0:
      return small;
    case 1:
      return static_cast<Int>(Word{0x1234567890abcd00} | static_cast<Word>(small & 0xff));
    case 2:
      return static_cast<Int>(Word{0xfedcba9876543200} | static_cast<Word>(small & 0xff));
    default:
      return small % 2 == 0 ? INT64_MIN + (small < 0 ? -small : small) : INT64_MAX - (small < 0 ? -small : small);
  }
}

// (key, value) pairs with repeated keys likely.
inline std::vector<std::pair<Int, int>> drawPairs(int maxLength = 60) {
  const auto seeds = *rc::gen::resize(maxLength, rc::gen::container<std::vector<std::pair<int, int>>>(
                                                       rc::gen::pair(rc::gen::inRange(-120, 121), rc::gen::inRange(-1000, 1001))));
  std::vector<std::pair<Int, int>> pairs;
  for (const auto& [k, v] : seeds) pairs.emplace_back(spreadKey(k), v);
  return pairs;
}

inline Int drawKey() { return spreadKey(*rc::gen::inRange(-120, 121)); }

// A deferred value that fails when demanded: operations that must not demand values are given
// these.
inline platform::Lazy<int> poisoned() {
  return platform::Lazy<int>::defer([]() -> int { throw std::runtime_error("value demanded"); });
}

}  // namespace maps_test
