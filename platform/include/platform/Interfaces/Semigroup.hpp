// Associative combination: the interface record `Semigroup<T>`.
//
// Slots, in order:
//
// | slot         | host    | meaning                                                  |
// |--------------|---------|----------------------------------------------------------|
// | `append`     | <>      | a combined with b                                        |
// | `appendLazy` | <>      | a combined with a deferred b, forced only if it is needed |
// | `sconcat`    | sconcat | x1 <> x2 <> … <> xn of a non-empty list                  |
// | `stimes`     | stimes  | x combined with itself n times                           |
//
// A record defines `append`; `SemigroupDefaults` gives
// - `appendLazy(a, b)`: b forced, then `append`. A record overrides it where its `<>` can be
//   decided by the left operand alone, as the host's is lazy in its right operand there (Unit,
//   Proxy: always; Ordering: LT and GT; Either: a Right; the semigroup First: always; Any: true;
//   All: false; Maybe: as its content decides). An override forces b before it returns or gives
//   a result that does not depend on b: it never keeps b unforced inside its result (Maybe's
//   relies on that of its content);
// - `sconcat(xs)`: x1 <> x2 <> … <> xn, combined in a loop (by associativity the nesting does not
//   matter), without recursion over the list;
// - `stimes(n, x)`: x combined with itself n times by repeated doubling; n ≤ 0 raises
//   "stimes: positive multiplier expected".
// The repetition helpers `stimesIdempotent` and (in Monoid.hpp) `stimesMonoid` and
// `stimesIdempotentMonoid` are the other common `stimes` of records.
//
// Folds stop where the host's do: `sconcat`, the default `mconcat` (Monoid.hpp) and the folds
// of Foldable.hpp offer each next element deferred to a semigroup whose record has its own
// `appendLazy` (`AppendsLazily`), and end the walk once the combination so far leaves it
// unforced: `foldMap` into Any over an endless list returns at the first true element, without
// computing the next one.
//
// Records here: Unit, Ordering, std::string, List, Maybe (lifting a semigroup; Nothing is the
// unit), Either (the first Right, else the last Left), pairs and tuples (componentwise),
// Identity, Const, Proxy. The monoid wrappers (Sum, Min, First …) are in Wrappers.hpp.
#pragma once

#include <concepts>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/Functors/Const.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Identity.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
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

namespace detail {

// first <> f(x1) <> f(x2) <> … over the elements of xs, in a loop (defined below).
template <class T, class F, class A>
T appendMapped(T first, List<A> xs, const F& f);

// The function that gives its argument back.
inline constexpr auto unchanged = [](const auto& x) -> const auto& { return x; };

}  // namespace detail

template <class Self, class T>
struct SemigroupDefaults {
  static T appendLazy(const T& a, const Lazy<T>& b) { return Self::append(a, b.force()); }

  static T sconcat(const NonEmpty<T>& xs) { return detail::appendMapped(xs.head, xs.tail, detail::unchanged); }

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

namespace detail {

// Whether T's record has an `appendLazy` of its own rather than the default one.
template <class T>
constexpr bool hasOwnAppendLazy() {
  using Default = SemigroupDefaults<Semigroup<T>, T>;
  if constexpr (!requires { &Semigroup<T>::appendLazy; }) {
    return false;
  } else if constexpr (std::is_same_v<decltype(&Semigroup<T>::appendLazy), decltype(&Default::appendLazy)>) {
    return &Semigroup<T>::appendLazy != &Default::appendLazy;
  } else {
    return true;
  }
}

template <class T>
inline constexpr bool appendsLazily = hasOwnAppendLazy<T>();
// Maybe's record leaves its right operand unforced exactly where its content's does.
template <class T>
inline constexpr bool appendsLazily<Maybe<T>> = appendsLazily<T>;

}  // namespace detail

// A semigroup whose `<>` may be decided by its left operand without forcing the right one: its
// record overrides `appendLazy`.
template <class T>
concept AppendsLazily = IsSemigroup<T> && detail::appendsLazily<T>;

// a <> b with b deferred: the record's `appendLazy`; for a record without that slot (one not
// built on `SemigroupDefaults`), `append` of b forced.
template <IsSemigroup T>
T appendLazy(const T& a, const std::type_identity_t<Lazy<T>>& b) {
  if constexpr (requires { Semigroup<T>::appendLazy(a, b); }) {
    return Semigroup<T>::appendLazy(a, b);
  } else {
    return Semigroup<T>::append(a, b.force());
  }
}

// The fold of sconcat, mconcat and foldMap. Left-nested, which gives the host's right-nested
// value by associativity, and runs in constant stack. Where T appends lazily, each f(x) is
// offered deferred; an append that leaves it unforced was decided by the left operand, so the
// walk ends there: f is called on no later element and xs is forced no further, as the host's
// fold stops there. The rest of the fold is then offered in that operand's place, as one
// deferred value, so that a record that keeps its operand for later (against the rule above)
// still gets every element.
template <class T, class F, class A>
T detail::appendMapped(T first, List<A> xs, const F& f) {
  if constexpr (AppendsLazily<T>) {
    for (; !xs.null(); xs = xs.tail()) {
      const Lazy<T> next = Lazy<T>::defer([f, xs] { return T(f(xs.head())); });
      T combined = Semigroup<T>::appendLazy(first, next);
      if (!next.isEvaluated()) {
        const auto rest = [f, xs] { return appendMapped(T(f(xs.head())), xs.tail(), f); };
        return Semigroup<T>::appendLazy(first, Lazy<T>::defer(rest));
      }
      first = std::move(combined);
    }
  } else {
    for (; !xs.null(); xs = xs.tail()) first = Semigroup<T>::append(first, f(xs.head()));
  }
  return first;
}

// `stimes` of a semigroup where x <> x is x: x itself; n ≤ 0 raises
// "stimesIdempotent: positive multiplier expected".
template <Multiplier N, class T>
T stimesIdempotent(N n, const T& x) {
  if (n <= 0) raise("stimesIdempotent: positive multiplier expected");
  return x;
}

// `stimesIdempotentMonoid` (Monoid.hpp) given the monoid's unit, for records that have it at
// hand: n < 0 raises "stimesIdempotentMonoid: negative multiplier", 0 gives the unit, more x.
template <Multiplier N, class T>
T stimesIdempotentMonoid(N n, const T& x, const T& unitValue) {
  if (n < 0) raise("stimesIdempotentMonoid: negative multiplier");
  return n == 0 ? unitValue : x;
}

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
  static Unit appendLazy(Unit, const Lazy<Unit>&) { return unit; }
  template <Multiplier N>
  static Unit stimes(N, Unit) {
    return unit;
  }
};

// The first comparison that is not EQ decides: the lexicographic combination.
template <>
struct Semigroup<Ordering> : SemigroupDefaults<Semigroup<Ordering>, Ordering> {
  static Ordering append(Ordering a, Ordering b) { return a == Ordering::EQ ? b : a; }
  static Ordering appendLazy(Ordering a, const Lazy<Ordering>& b) { return a == Ordering::EQ ? b.force() : a; }
  template <Multiplier N>
  static Ordering stimes(N n, Ordering x) {
    return stimesIdempotentMonoid(n, x, Ordering::EQ);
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
  // Just x with a content that appends lazily: x's own deferred combination decides whether b is
  // forced at all (Just (Any True) <> b is Just (Any True) whatever b is). The content offered
  // is b's, or x itself where b proves Nothing, and then the result is a.
  static Maybe<T> appendLazy(const Maybe<T>& a, const Lazy<Maybe<T>>& b) {
    if constexpr (AppendsLazily<T>) {
      if (a) {
        const Lazy<T> content = Lazy<T>::defer([a, b] {
          const Maybe<T>& right = b.force();
          return right ? *right : *a;
        });
        T combined = Semigroup<T>::appendLazy(*a, content);
        if (content.isEvaluated() && !b.force()) return a;
        return combined;
      }
    }
    return append(a, b.force());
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
  static Either<L, R> appendLazy(const Either<L, R>& a, const Lazy<Either<L, R>>& b) {
    return a.isLeft() ? b.force() : a;
  }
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
  static Proxy<T> appendLazy(Proxy<T>, const Lazy<Proxy<T>>&) { return {}; }
  template <Multiplier N>
  static Proxy<T> stimes(N, Proxy<T>) {
    return {};
  }
};

}  // namespace platform
