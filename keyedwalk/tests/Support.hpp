// Shared by the keyedwalk tests: a monoid that records how its values were grouped, a key whose
// hash word the test sets, and the writer applicative that records effects.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Data/Keyedwalk/Instances.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace keyedwalk_test {

using namespace platform;

// A deliberately unlawful monoid whose values spell out their grouping: a <> b is "(a b)" and
// mempty is "e". Each mempty computed is counted.
struct Shape {
  std::string text;
  friend bool operator==(const Shape&, const Shape&) = default;
};

inline int& memptyCount() {
  static int count = 0;
  return count;
}

// The grouping of names right-nested and closed by "e": "(a (b (c e)))"; "e" when there are none.
inline std::string rightNested(const std::vector<std::string>& names) {
  std::string text = "e";
  for (auto name = names.rbegin(); name != names.rend(); ++name) text = "(" + *name + " " + text + ")";
  return text;
}

// The grouping of a strict left fold from "e": "(((e a) b) c)".
inline std::string leftNested(const std::vector<std::string>& names) {
  std::string text = "e";
  for (const std::string& name : names) text = "(" + text + " " + name + ")";
  return text;
}

// A key whose hash word the test sets; equal when the ids are.
struct Key {
  int id;
  Word hash;
};

// The writer applicative: (what the effects said, the result).
template <class A>
using Logged = std::pair<std::string, A>;

}  // namespace keyedwalk_test

template <>
struct platform::Semigroup<keyedwalk_test::Shape>
    : platform::SemigroupDefaults<platform::Semigroup<keyedwalk_test::Shape>, keyedwalk_test::Shape> {
  static keyedwalk_test::Shape append(const keyedwalk_test::Shape& a, const keyedwalk_test::Shape& b) {
    return {"(" + a.text + " " + b.text + ")"};
  }
};

template <>
struct platform::Monoid<keyedwalk_test::Shape>
    : platform::MonoidDefaults<platform::Monoid<keyedwalk_test::Shape>, keyedwalk_test::Shape> {
  static keyedwalk_test::Shape mempty() {
    ++keyedwalk_test::memptyCount();
    return {"e"};
  }
};

template <>
struct platform::Eq<keyedwalk_test::Key> {
  static bool eq(const keyedwalk_test::Key& a, const keyedwalk_test::Key& b) { return a.id == b.id; }
  static bool neq(const keyedwalk_test::Key& a, const keyedwalk_test::Key& b) { return a.id != b.id; }
};

template <>
struct platform::Hashable<keyedwalk_test::Key> {
  using Eq = platform::Eq<keyedwalk_test::Key>;
  static Int hashWithSalt(Int, const keyedwalk_test::Key& k) { return hash(k); }
  static Int hash(const keyedwalk_test::Key& k) { return static_cast<Int>(k.hash); }
};
