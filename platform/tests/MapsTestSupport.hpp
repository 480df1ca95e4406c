// Keys and values for the property tests of the ordered and integer maps.
#pragma once

#include <rapidcheck.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/Int.hpp"
#include "platform/Lazy.hpp"
#include "platform/Maybe.hpp"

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

// A number in [low, high]. Properties draw only these and lists of them (cheap to compile).
inline int drawInt(int low, int high) { return *rc::gen::inRange(low, high + 1); }

// (key, value) pairs with repeated keys likely: up to maxLength of them, from a list of seeds.
inline std::vector<std::pair<Int, int>> drawPairs(int maxLength = 60) {
  const auto seeds = *rc::gen::resize(2 * maxLength, rc::gen::container<std::vector<int>>(rc::gen::inRange(-1000, 1001)));
  std::vector<std::pair<Int, int>> pairs;
  for (std::size_t i = 0; i + 1 < seeds.size(); i += 2) pairs.emplace_back(spreadKey(seeds[i] % 121), seeds[i + 1]);
  return pairs;
}

inline Int drawKey() { return spreadKey(drawInt(-120, 120)); }

// The map of the pairs, the last of equal keys winning.
inline std::map<Int, int> modelOf(const std::vector<std::pair<Int, int>>& pairs) {
  std::map<Int, int> model;
  for (const auto& [k, v] : pairs) model[k] = v;
  return model;
}

// The entries of a map of int values (demanded), as a std::map.
template <class Map>
std::map<Int, int> modelOf(const Map& m) {
  std::map<Int, int> model;
  for (const auto& [k, v] : m) model.emplace(k, v.force());
  return model;
}

// A model of up to 60 drawn pairs, or now and then one of some thousands of keys, so that maps of
// like and of very different sizes meet.
inline std::map<Int, int> drawModel() {
  if (drawInt(0, 3) != 0) return modelOf(drawPairs());
  std::map<Int, int> large;
  const int step = drawInt(1, 3);
  for (int seed = -2000; seed <= 2000; seed += step) {
    large[platform::wrapAdd(platform::wrapMul(spreadKey(seed % 121), 3), seed)] = seed;
  }
  return large;
}

// The caller's functions in the tests are std::function values, so that each walk is instantiated
// once per kind of function rather than once per lambda (compile time).
using ValueFunction = std::function<int(int)>;
using KeyValueFunction = std::function<int(Int, int)>;
using Combining = std::function<int(int, int)>;
using KeyCombining = std::function<int(Int, int, int)>;
using ValuePredicate = std::function<bool(int)>;
using KeyPredicate = std::function<bool(Int, int)>;
using ValueToMaybe = std::function<platform::Maybe<int>(int)>;
using KeyValueToMaybe = std::function<platform::Maybe<int>(Int, int)>;

// A deferred value that fails when demanded: operations that must not demand values are given
// these.
inline platform::Lazy<int> poisoned() {
  return platform::Lazy<int>::defer([]() -> int { throw std::runtime_error("value demanded"); });
}

}  // namespace maps_test
