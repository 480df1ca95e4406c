// Equality: the interface record `Eq<T>`.
//
// Slots, in order: `eq` (`==`), `neq` (`/=`). A record defines `eq`; `EqDefaults` gives `neq` as
// its negation.
//
// Every type with `operator==` has a record that calls it, so a type gets its equality by
// defining `==` (defaulted, for plain data). Write a specialisation only for a type whose
// equality is not its `==`. A deferred value compares as its value.
#pragma once

#include <concepts>

#include "platform/Lazy.hpp"

namespace platform {

template <class T>
struct Eq;

template <class T>
concept IsEq = requires(const T& x) {
  { Eq<T>::eq(x, x) } -> std::convertible_to<bool>;
};

template <class Self, class T>
struct EqDefaults {
  static bool neq(const T& a, const T& b) { return !Self::eq(a, b); }
};

template <class T>
  requires std::equality_comparable<T>
struct Eq<T> {
  static bool eq(const T& a, const T& b) { return a == b; }
  static bool neq(const T& a, const T& b) { return a != b; }
};

template <class T>
  requires IsEq<T>
struct Eq<Lazy<T>> : EqDefaults<Eq<Lazy<T>>, Lazy<T>> {
  static bool eq(const Lazy<T>& a, const Lazy<T>& b) { return Eq<T>::eq(a.force(), b.force()); }
};

template <IsEq T>
bool eq(const T& a, const T& b) {
  return Eq<T>::eq(a, b);
}

template <IsEq T>
bool neq(const T& a, const T& b) {
  return Eq<T>::neq(a, b);
}

}  // namespace platform
