// Associative combination: the interface record `Semigroup<T>`.
//
// Slots, in order: `append` (`<>`), `sconcat`, `stimes`. A record defines `append`;
// `SemigroupDefaults` gives
// - `sconcat(xs)`: x1 <> x2 <> … <> xn, combined in a loop (by associativity the nesting does not
//   matter), without recursion over the list;
// - `stimes(n, x)`: x combined with itself n times by repeated doubling; n ≤ 0 raises
//   "stimes: positive multiplier expected".
// The repetition helpers `stimesIdempotent` and (in Monoid.hpp) `stimesMonoid` and
// `stimesIdempotentMonoid` are the other common `stimes` of records.
//
// Records here: Unit, Ordering, std::string, List, Maybe (lifting a semigroup; Nothing is the
// unit), Either (the first Right, else the last Left), pairs and tuples (componentwise),
// Identity, Const, Proxy. The monoid wrappers (Sum, Min, First …) are in Wrappers.hpp.
#pragma once

#include <concepts>
#include <string>
#include <tuple>
#include <utility>

#include "platform/Const.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Identity.hpp"
#include "platform/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/NonEmpty.hpp"
#include "platform/Ordering.hpp"
#include "platform/Proxy.hpp"
#include "platform/Unit.hpp"

namespace platform {

template <class T>
struct Semigroup;

template <class T>
concept IsSemigroup = requires(const T& x) {
  { Semigroup<T>::append(x, x) } -> std::convertible_to<T>;
};

// Repetition counts: the host takes any integral type.
template <class N>
concept Multiplier = std::integral<N> && !std::same_as<N, bool>;

template <class Self, class T>
struct SemigroupDefaults {
  static T sconcat(const NonEmpty<T>& xs) {
    T result = xs.head;
    for (const T& x : xs.tail) result = Self::append(result, x);
    return result;
  }

  template <Multiplier N>
  static T stimes(N n, const T& x) {
    if (n <= 0) raise("stimes: positive multiplier expected");
    // x^n by doubling: `square` runs through x^(2^k); `result` collects the powers of the set
    // bits of n below the current one.
    T square = x;
    while (n % 2 == 0) {
      square = Self::append(square, square);
      n /= 2;
    }
    T result = square;
    while (n > 1) {
      n /= 2;
      square = Self::append(square, square);
      if (n % 2 == 1) result = Self::append(square, result);
    }
    return result;
  }
};

// `stimes` of a semigroup where x <> x is x: x itself; n ≤ 0 raises
// "stimesIdempotent: positive multiplier expected".
template <Multiplier N, class T>
T stimesIdempotent(N n, const T& x) {
  if (n <= 0) raise("stimesIdempotent: positive multiplier expected");
  return x;
}

namespace detail {
// `stimesIdempotentMonoid` (Monoid.hpp) given the monoid's unit.
template <Multiplier N, class T>
T stimesIdempotentMonoid(N n, const T& x, const T& unitValue) {
  if (n < 0) raise("stimesIdempotentMonoid: negative multiplier");
  return n == 0 ? unitValue : x;
}
}  // namespace detail

template <IsSemigroup T>
T sconcat(const NonEmpty<T>& xs) {
  return Semigroup<T>::sconcat(xs);
}

template <Multiplier N, IsSemigroup T>
T stimes(N n, const T& x) {
  return Semigroup<T>::stimes(n, x);
}

template <>
struct Semigroup<Unit> : SemigroupDefaults<Semigroup<Unit>, Unit> {
  static Unit append(Unit, Unit) { return unit; }
  template <Multiplier N>
  static Unit stimes(N, Unit) {
    return unit;
  }
};

// The first comparison that is not EQ decides: the lexicographic combination.
template <>
struct Semigroup<Ordering> : SemigroupDefaults<Semigroup<Ordering>, Ordering> {
  static Ordering append(Ordering a, Ordering b) { return a == Ordering::EQ ? b : a; }
  template <Multiplier N>
  static Ordering stimes(N n, Ordering x) {
    return detail::stimesIdempotentMonoid(n, x, Ordering::EQ);
  }
};

namespace detail {
[[noreturn]] inline void raiseNegativeListMultiplier() { raise("stimes: [], negative multiplier"); }
}  // namespace detail

template <>
struct Semigroup<std::string> : SemigroupDefaults<Semigroup<std::string>, std::string> {
  static std::string append(const std::string& a, const std::string& b) { return a + b; }
  template <Multiplier N>
  static std::string stimes(N n, const std::string& x) {
    if (n < 0) detail::raiseNegativeListMultiplier();
    std::string result;
    if (x.empty()) return result;
    result.reserve(x.size() * static_cast<std::size_t>(n));
    for (N i = 0; i < n; ++i) result += x;
    return result;
  }
};

// Concatenation, on demand: the right operand is not walked until the left one is used up.
template <class T>
struct Semigroup<List<T>> : SemigroupDefaults<Semigroup<List<T>>, List<T>> {
  static List<T> append(const List<T>& a, const List<T>& b) { return platform::append(a, b); }
  template <Multiplier N>
  static List<T> stimes(N n, const List<T>& x) {
    if (n < 0) detail::raiseNegativeListMultiplier();
    if (n == 0) return List<T>();
    return platform::append(x, Lazy<List<T>>::defer([n, x] { return stimes(N(n - 1), x); }));
  }
};

template <class T>
  requires IsSemigroup<T>
struct Semigroup<Maybe<T>> : SemigroupDefaults<Semigroup<Maybe<T>>, Maybe<T>> {
  static Maybe<T> append(const Maybe<T>& a, const Maybe<T>& b) {
    if (!a) return b;
    if (!b) return a;
    return Semigroup<T>::append(*a, *b);
  }
  template <Multiplier N>
  static Maybe<T> stimes(N n, const Maybe<T>& x) {
    if (!x) return Nothing;
    if (n < 0) raise("stimes: Maybe, negative multiplier");
    if (n == 0) return Nothing;
    return Semigroup<T>::stimes(n, *x);
  }
};

template <class L, class R>
struct Semigroup<Either<L, R>> : SemigroupDefaults<Semigroup<Either<L, R>>, Either<L, R>> {
  static Either<L, R> append(const Either<L, R>& a, const Either<L, R>& b) { return a.isLeft() ? b : a; }
  template <Multiplier N>
  static Either<L, R> stimes(N n, const Either<L, R>& x) {
    return stimesIdempotent(n, x);
  }
};

template <class A, class B>
  requires IsSemigroup<A> && IsSemigroup<B>
struct Semigroup<std::pair<A, B>> : SemigroupDefaults<Semigroup<std::pair<A, B>>, std::pair<A, B>> {
  static std::pair<A, B> append(const std::pair<A, B>& x, const std::pair<A, B>& y) {
    return {Semigroup<A>::append(x.first, y.first), Semigroup<B>::append(x.second, y.second)};
  }
  template <Multiplier N>
  static std::pair<A, B> stimes(N n, const std::pair<A, B>& x) {
    return {Semigroup<A>::stimes(n, x.first), Semigroup<B>::stimes(n, x.second)};
  }
};

template <class... T>
  requires(IsSemigroup<T> && ...)
struct Semigroup<std::tuple<T...>> : SemigroupDefaults<Semigroup<std::tuple<T...>>, std::tuple<T...>> {
  static std::tuple<T...> append(const std::tuple<T...>& x, const std::tuple<T...>& y) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return std::tuple<T...>(Semigroup<T>::append(std::get<I>(x), std::get<I>(y))...);
    }(std::index_sequence_for<T...>());
  }
  template <Multiplier N>
  static std::tuple<T...> stimes(N n, const std::tuple<T...>& x) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return std::tuple<T...>(Semigroup<T>::stimes(n, std::get<I>(x))...);
    }(std::index_sequence_for<T...>());
  }
};

template <class A>
  requires IsSemigroup<A>
struct Semigroup<Identity<A>> : SemigroupDefaults<Semigroup<Identity<A>>, Identity<A>> {
  static Identity<A> append(const Identity<A>& a, const Identity<A>& b) {
    return {Semigroup<A>::append(a.runIdentity, b.runIdentity)};
  }
  template <Multiplier N>
  static Identity<A> stimes(N n, const Identity<A>& x) {
    return {Semigroup<A>::stimes(n, x.runIdentity)};
  }
};

template <class A, class B>
  requires IsSemigroup<A>
struct Semigroup<Const<A, B>> : SemigroupDefaults<Semigroup<Const<A, B>>, Const<A, B>> {
  static Const<A, B> append(const Const<A, B>& a, const Const<A, B>& b) {
    return {Semigroup<A>::append(a.getConst, b.getConst)};
  }
  template <Multiplier N>
  static Const<A, B> stimes(N n, const Const<A, B>& x) {
    return {Semigroup<A>::stimes(n, x.getConst)};
  }
};

template <class T>
struct Semigroup<Proxy<T>> : SemigroupDefaults<Semigroup<Proxy<T>>, Proxy<T>> {
  static Proxy<T> append(Proxy<T>, Proxy<T>) { return {}; }
  template <Multiplier N>
  static Proxy<T> stimes(N, Proxy<T>) {
    return {};
  }
};

}  // namespace platform
