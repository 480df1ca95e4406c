// Checks shared by the tests of the one-field wrappers over a two-parameter type (Wrapped, Join):
// the calls of the wrapped type each operation makes, the folds of a structure with no element,
// and the record text read back at every precedence.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Helpers.hpp"
#include "Recorded.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Monoids/Wrappers.hpp"
#include "platform/Text/Read.hpp"
#include "testing/EmptyFolds.hpp"

namespace duomorph_test {

using Strings = std::vector<std::string>;

inline const auto single = [](platform::Int x) { return listOf<platform::Int>({x}); };
inline const auto sumOf = [](platform::Int x) { return platform::Sum<platform::Int>{x}; };
inline const auto firstOf = [](platform::Int a, const platform::Lazy<platform::Int>&) { return a; };
inline const auto lastOf = [](const platform::Lazy<platform::Int>&, platform::Int b) { return b; };
inline const auto cons = [](platform::Int x, platform::Lazy<platform::List<platform::Int>> rest) {
  return platform::List<platform::Int>::cons(x, rest);
};
inline const auto snoc = [](platform::Lazy<platform::List<platform::Int>> before, platform::Int x) {
  return platform::append(before.force(), listOf<platform::Int>({x}));
};
inline const auto justOf = [](platform::Int x) { return platform::Maybe<platform::Int>(x); };

// Each call, with the calls of P it must make and no others.
using Route = std::pair<Strings, std::function<void()>>;

inline void checkRoutes(const std::vector<Route>& routes) {
  takeRecordedCalls();
  for (std::size_t i = 0; i < routes.size(); ++i) {
    SCOPED_TRACE("route " + std::to_string(i));
    routes[i].second();
    EXPECT_EQ(takeRecordedCalls(), routes[i].first);
  }
}

// The sixteen folds over a structure, each of which must be one call of P's fold.
template <class T>
std::vector<std::function<void()>> everyFold(const T& x) {
  return {
      [x] { platform::fold(platform::fmap(single, x)); },
      [x] { platform::foldMapP(sumOf, x); },
      [x] { platform::foldr(cons, platform::List<platform::Int>(), x); },
      [x] { platform::foldrP([](platform::Int a, platform::Int acc) { return a + acc; }, platform::Int(0), x); },
      [x] { platform::foldl(snoc, platform::List<platform::Int>(), x); },
      [x] { platform::foldlP([](platform::Int acc, platform::Int a) { return acc + a; }, platform::Int(0), x); },
      [x] { platform::foldr1(firstOf, x); },
      [x] { platform::foldl1(lastOf, x); },
      [x] { platform::toList(x); },
      [x] { platform::null(x); },
      [x] { platform::length(x); },
      [x] { platform::elem(platform::Int(1), x); },
      [x] { platform::maximum(x); },
      [x] { platform::minimum(x); },
      [x] { platform::sum(x); },
      [x] { platform::product(x); },
  };
}

// x holds no element of the last parameter: every fold sees an empty structure.
template <class T>
void expectEmpty(const T& x) {
  EXPECT_TRUE(platform::null(x));
  EXPECT_EQ(platform::length(x), 0);
  EXPECT_EQ(platform::sum(x), 0);
  EXPECT_EQ(platform::product(x), 1);
  EXPECT_EQ(platform::foldlP([](platform::Int acc, platform::Int a) { return acc + a; }, platform::Int(7), x), 7);
  testing_support::expectEmptyStructureErrors<platform::Int>(x);
}

// ---- Texts ----

// The parses that leave nothing but spaces.
template <class T, class Parses>
std::vector<T> whole(Parses parses) {
  std::vector<T> out;
  for (auto& [x, rest] : parses) {
    if (platform::skipSpacesIn(rest).empty()) out.push_back(x);
  }
  return out;
}

struct TextCase {
  int precedence;
  std::string text;
  std::size_t plain, lifted;
};

// Every case through the plain reader and every lifted reader of T.
template <class T, class... LiftedReaders>
void checkReaders(const T& expected, const std::vector<TextCase>& cases, LiftedReaders... lifted) {
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.precedence));
    const std::vector<T> plain = whole<T>(platform::Read<T>::readsPrec(c.precedence, c.text));
    EXPECT_EQ(plain.size(), c.plain);
    if (plain.size() == 1) {
      EXPECT_EQ(plain[0], expected);
    }
    const auto readsLifted = [&](const auto& reader) { EXPECT_EQ(whole<T>(reader(c.precedence, c.text)).size(), c.lifted); };
    (readsLifted(lifted), ...);
  }
}

// The record text `body` at each precedence, bare and in parentheses, and two misspellings.
inline std::vector<TextCase> casesFor(const std::string& body, const std::string& misspelt, const std::string& noEquals) {
  return {
      {0, body, 1, 1},   {10, body, 1, 1},  {11, body, 1, 0},         {12, body, 0, 0},
      {11, "(" + body + ")", 1, 1},         {0, "((" + body + "))", 1, 1},
      {11, " ( (\n" + body + " ) ) ", 1, 1}, {0, misspelt, 0, 0},    {0, noEquals, 0, 0},
  };
}

// A field type whose == and /= are both true shows that /= is the field's own.
struct Odd {
  platform::Int value;
  friend bool operator==(const Odd&, const Odd&) { return true; }
  friend bool operator!=(const Odd&, const Odd&) { return true; }
};
struct OddPair_ {
  template <class A, class B>
  using apply = Odd;
};

}  // namespace duomorph_test
