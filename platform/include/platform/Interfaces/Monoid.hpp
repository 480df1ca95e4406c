// Semigroups with a unit: the interface record `Monoid<T>`.
//
// Superclass: `Semigroup` (`Semigroup<T>`). Slots, in order: `mempty`, `mappend`, `mconcat`.
// A record defines `mempty`; `MonoidDefaults` gives
// - `mappend`: the semigroup's `append` (`<>`);
// - `mconcat(xs)`: the combination of all elements, `mempty` for the empty list. It runs as a
//   loop from `mempty` through the list (by associativity and the unit laws this is
//   x1 <> (x2 <> … (xn <> mempty))), so a long list needs no stack, and it stops where the
//   combination so far decides alone (`AppendsLazily`, Semigroup.hpp), so an endless list of
//   Any with a true element ends; lists override it with concatenation on demand.
//
// Records here: Unit, Ordering (EQ), std::string, List, Maybe (over a semigroup), pairs and
// tuples, Identity, Const, Proxy. The wrappers are in Wrappers.hpp.
#pragma once

#include <concepts>
#include <string>
#include <tuple>
#include <utility>

#include "platform/Interfaces/Semigroup.hpp"

namespace platform {

template <class T>
struct Monoid;

template <class T>
concept IsMonoid = requires(const T& x) {
  { Monoid<T>::mempty() } -> std::convertible_to<T>;
  { Monoid<T>::mappend(x, x) } -> std::convertible_to<T>;
};

template <class Self, class T>
struct MonoidDefaults {
  using Semigroup = platform::Semigroup<T>;

  static T mappend(const T& a, const T& b) { return Semigroup::append(a, b); }

  static T mconcat(const List<T>& xs) { return detail::appendMapped(Self::mempty(), xs, detail::unchanged); }
};

template <IsMonoid T>
T mempty() {
  return Monoid<T>::mempty();
}

template <IsMonoid T>
T mappend(const T& a, const T& b) {
  return Monoid<T>::mappend(a, b);
}

template <IsMonoid T>
T mconcat(const List<T>& xs) {
  return Monoid<T>::mconcat(xs);
}

// `stimes` of a monoid: mempty for n = 0, otherwise the semigroup's repetition; n < 0 raises
// "stimesMonoid: negative multiplier".
template <Multiplier N, IsMonoid T>
T stimesMonoid(N n, const T& x) {
  if (n < 0) raise("stimesMonoid: negative multiplier");
  if (n == 0) return Monoid<T>::mempty();
  return SemigroupDefaults<Semigroup<T>, T>::stimes(n, x);
}

// `stimes` of a monoid where x <> x is x: mempty for n = 0, x for n > 0; n < 0 raises
// "stimesIdempotentMonoid: negative multiplier".
template <Multiplier N, IsMonoid T>
T stimesIdempotentMonoid(N n, const T& x) {
  return stimesIdempotentMonoid(n, x, Monoid<T>::mempty());
}

template <>
struct Monoid<Unit> : MonoidDefaults<Monoid<Unit>, Unit> {
  static Unit mempty() { return unit; }
};

template <>
struct Monoid<Ordering> : MonoidDefaults<Monoid<Ordering>, Ordering> {
  static Ordering mempty() { return Ordering::EQ; }
};

template <>
struct Monoid<std::string> : MonoidDefaults<Monoid<std::string>, std::string> {
  static std::string mempty() { return {}; }
  static std::string mconcat(const List<std::string>& xs) {
    std::string result;
    for (const std::string& x : xs) result += x;
    return result;
  }
};

template <class T>
struct Monoid<List<T>> : MonoidDefaults<Monoid<List<T>>, List<T>> {
  static List<T> mempty() { return {}; }

  // The concatenation, built as it is walked: an infinite list of lists gives an infinite
  // list, and runs of empty lists are skipped in a loop.
  static List<T> mconcat(const List<List<T>>& xss) {
    List<List<T>> rest = xss;
    while (!rest.null() && rest.head().null()) rest = rest.tail();
    if (rest.null()) return {};
    return platform::append(rest.head(), Lazy<List<T>>::defer([more = rest.lazyTail()] { return mconcat(more.force()); }));
  }
};

template <class T>
  requires IsSemigroup<T>
struct Monoid<Maybe<T>> : MonoidDefaults<Monoid<Maybe<T>>, Maybe<T>> {
  static Maybe<T> mempty() { return Nothing; }
};

template <class A, class B>
  requires IsMonoid<A> && IsMonoid<B>
struct Monoid<std::pair<A, B>> : MonoidDefaults<Monoid<std::pair<A, B>>, std::pair<A, B>> {
  static std::pair<A, B> mempty() { return {Monoid<A>::mempty(), Monoid<B>::mempty()}; }
};

template <class... T>
  requires(IsMonoid<T> && ...)
struct Monoid<std::tuple<T...>> : MonoidDefaults<Monoid<std::tuple<T...>>, std::tuple<T...>> {
  static std::tuple<T...> mempty() { return {Monoid<T>::mempty()...}; }
};

template <class A>
  requires IsMonoid<A>
struct Monoid<Identity<A>> : MonoidDefaults<Monoid<Identity<A>>, Identity<A>> {
  static Identity<A> mempty() { return {Monoid<A>::mempty()}; }
};

template <class A, class B>
  requires IsMonoid<A>
struct Monoid<Const<A, B>> : MonoidDefaults<Monoid<Const<A, B>>, Const<A, B>> {
  static Const<A, B> mempty() { return {Monoid<A>::mempty()}; }
};

template <class T>
struct Monoid<Proxy<T>> : MonoidDefaults<Monoid<Proxy<T>>, Proxy<T>> {
  static Proxy<T> mempty() { return {}; }
};

}  // namespace platform
