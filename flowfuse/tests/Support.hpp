// Test doubles for the stream tests: a writer-pair monad whose log records every step action and
// every call of a caller's function, a scripted stream with skips, and a runner that records the
// kind of each step; and the error an action raises.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Data/Flowfuse/Monadic.hpp"
#include "platform/Error.hpp"
#include "platform/Tuple.hpp"

namespace flowfuse_test {

namespace F = Data::Flowfuse::Monadic;
using platform::Int;

// The writer pair: each action is (log, value); binds concatenate the logs in order.
using W = platform::Pair_<std::string>;
template <class A>
using Logged = std::pair<std::string, A>;

template <class A>
Logged<A> logged(std::string entry, A value) {
  return {std::move(entry), std::move(value)};
}

// A stream over W that follows a script: an entry is an element, or -1 for a Skip. Each step
// action logs "<name><position>" (the Done step too).
inline auto scripted(std::string name, std::vector<Int> script) {
  using R = F::Step<Int, Int>;
  return F::makeStream<W>(
      [name = std::move(name), script = std::move(script)](const Int& i) {
        const std::string entry = name + std::to_string(i) + " ";
        if (i >= static_cast<Int>(script.size())) return logged(entry, R(F::Done{}));
        if (script[static_cast<std::size_t>(i)] < 0) return logged(entry, R(F::Skip<Int>{i + 1}));
        return logged(entry, R(F::Yield<Int, Int>{script[static_cast<std::size_t>(i)], i + 1}));
      },
      Int{0});
}

// What one run of a stream over W shows: the kind of every step ("Y", "S", "D"), the elements,
// and the log of the step actions.
template <class A>
struct Run {
  std::string kinds;
  std::vector<A> elements;
  std::string log;
};

// Steps s until Done, or at most `limit` steps.
template <F::IsStream T>
Run<F::ElementOf<T>> run(const T& s, int limit = 1000) {
  Run<F::ElementOf<T>> result;
  auto state = s.initial;
  for (int n = 0; n < limit; ++n) {
    auto [log, step] = s.step(state);
    result.log += log;
    result.kinds += "YSD"[step.tag() - 1];
    if (step.isDone()) break;
    if (step.isYield()) result.elements.push_back(step.element());
    state = step.next();
  }
  return result;
}

// Printed elements: numbers, characters as numbers, pairs and tuples in parentheses.
inline std::string str(Int x) { return std::to_string(x); }
template <class... A>
std::string str(const std::tuple<A...>& t);
template <class A, class B>
std::string str(const std::pair<A, B>& p) {
  return "(" + str(p.first) + "," + str(p.second) + ")";
}
template <class... A>
std::string str(const std::tuple<A...>& t) {
  std::string out;
  std::apply([&](const auto&... xs) { ((out += (out.empty() ? "(" : ",") + str(xs)), ...); }, t);
  return out + ")";
}

// A run of a stream over W in short: step kinds, printed elements, log.
struct Summary {
  std::string kinds;
  std::string elements;
  std::string log;
  friend bool operator==(const Summary&, const Summary&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Summary& s) {
    return out << "{" << s.kinds << " | " << s.elements << " | " << s.log << "}";
  }
};

template <F::IsStream T>
Summary summarise(const T& s) {
  const auto r = run(s);
  Summary out{r.kinds, "", r.log};
  for (const auto& x : r.elements) out.elements += str(x) + " ";
  return out;
}

// One row of a table of stream runs.
struct Case {
  const char* name;
  std::function<Summary()> run;
  Summary expected;
};

// The elements of a stream over any monad whose actions are one-field boxes (Box, Identity).
template <F::IsStream T, class Unwrap>
std::vector<F::ElementOf<T>> elementsOf(const T& s, Unwrap unwrap) {
  std::vector<F::ElementOf<T>> out;
  auto state = s.initial;
  for (;;) {
    auto step = unwrap(s.step(state));
    if (step.isDone()) return out;
    if (step.isYield()) out.push_back(step.element());
    state = step.next();
  }
}

template <F::IsStream T>
std::vector<F::ElementOf<T>> boxed(const T& s) {
  return elementsOf(s, [](const auto& box) { return box.unBox; });
}

// The error an action raises; a test failure if it raises none.
template <class Action>
platform::ErrorCall raised(Action action) {
  try {
    action();
  } catch (const platform::ErrorCall& e) {
    return e;
  }
  ADD_FAILURE() << "no error";
  return platform::ErrorCall("");
}

}  // namespace flowfuse_test
