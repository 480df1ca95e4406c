// Total order: the interface record `Ord<T>`.
//
// Superclass: `Eq` (`Eq<T>`). Slots, in order: `compare`, `lt` (`<`), `le` (`<=`), `gt` (`>`),
// `ge` (`>=`), `max`, `min`. A record defines `compare`; `OrdDefaults` gives the others from it:
// `max x y` is `y` when `x <= y`, else `x`, and `min x y` is `x` when `x <= y`, else `y`, so of two
// equal arguments `max` returns the second and `min` the first (unlike std::max/std::min).
//
// Every type with `operator<=>` has a record that uses its operators; an unordered pair (a NaN)
// compares as GT, like the host's `compare` on floating values (Integer and Rational get their
// `<=>` from Integer.hpp). A deferred value compares as its value.
#pragma once

#include <compare>

#include "platform/Interfaces/Eq.hpp"
#include "platform/Integer.hpp"
#include "platform/Lazy.hpp"
#include "platform/Ordering.hpp"

namespace platform {

template <class T>
struct Ord;

template <class T>
concept IsOrd = requires(const T& x) {
  { Ord<T>::compare(x, x) } -> std::same_as<Ordering>;
};

template <class Self, class T>
struct OrdDefaults {
  using Eq = platform::Eq<T>;
  static bool lt(const T& a, const T& b) { return Self::compare(a, b) == Ordering::LT; }
  static bool le(const T& a, const T& b) { return Self::compare(a, b) != Ordering::GT; }
  static bool gt(const T& a, const T& b) { return Self::compare(a, b) == Ordering::GT; }
  static bool ge(const T& a, const T& b) { return Self::compare(a, b) != Ordering::LT; }
  static T max(const T& a, const T& b) { return Self::le(a, b) ? b : a; }
  static T min(const T& a, const T& b) { return Self::le(a, b) ? a : b; }
};

template <class T>
  requires std::three_way_comparable<T>
struct Ord<T> : OrdDefaults<Ord<T>, T> {
  static Ordering compare(const T& a, const T& b) {
    const auto order = a <=> b;
    return order < 0 ? Ordering::LT : order == 0 ? Ordering::EQ : Ordering::GT;
  }
  static bool lt(const T& a, const T& b) { return a < b; }
  static bool le(const T& a, const T& b) { return a <= b; }
  static bool gt(const T& a, const T& b) { return a > b; }
  static bool ge(const T& a, const T& b) { return a >= b; }
};

template <class T>
  requires IsOrd<T>
struct Ord<Lazy<T>> : OrdDefaults<Ord<Lazy<T>>, Lazy<T>> {
  static Ordering compare(const Lazy<T>& a, const Lazy<T>& b) { return Ord<T>::compare(a.force(), b.force()); }
};

template <IsOrd T>
Ordering compare(const T& a, const T& b) {
  return Ord<T>::compare(a, b);
}

}  // namespace platform
