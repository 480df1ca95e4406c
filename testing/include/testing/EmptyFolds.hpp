// The folds that need an element, run on a structure that holds none: each must raise the error
// "<fold>: empty structure".
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Error.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Lazy.hpp"

namespace testing_support {

// The platform's free folds, as a type with static members like a Foldable record's.
struct PlatformFolds {
  template <class T>
  static auto maximum(const T& x) {
    return platform::maximum(x);
  }
  template <class T>
  static auto minimum(const T& x) {
    return platform::minimum(x);
  }
  template <class F, class T>
  static auto foldr1(F f, const T& x) {
    return platform::foldr1(std::move(f), x);
  }
  template <class F, class T>
  static auto foldl1(F f, const T& x) {
    return platform::foldl1(std::move(f), x);
  }
};

// `maximum`, `minimum`, `foldr1` and `foldl1` of x, each with the text of the error it must
// raise. `Folds` gives the four as static members (a Foldable record, or `PlatformFolds`); A is
// the element type.
template <class A, class Folds = PlatformFolds, class T>
std::vector<std::pair<std::string, std::function<void()>>> emptyStructureFolds(const T& x) {
  return {
      {"maximum: empty structure", [x] { Folds::maximum(x); }},
      {"minimum: empty structure", [x] { Folds::minimum(x); }},
      {"foldr1: empty structure", [x] { Folds::foldr1([](A a, const platform::Lazy<A>&) { return a; }, x); }},
      {"foldl1: empty structure", [x] { Folds::foldl1([](const platform::Lazy<A>&, A a) { return a; }, x); }},
  };
}

// Each of those raises an `ErrorCall` with exactly its text.
template <class A, class Folds = PlatformFolds, class T>
void expectEmptyStructureErrors(const T& x) {
  for (const auto& [text, call] : emptyStructureFolds<A, Folds>(x)) {
    try {
      call();
      ADD_FAILURE() << text << ": nothing raised";
    } catch (const platform::ErrorCall& e) {
      EXPECT_EQ(std::string(e.what()), text);
    }
  }
}

}  // namespace testing_support
