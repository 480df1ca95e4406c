// The monoid and semigroup wrappers: one-field structs that choose a combination for a type.
//
// | wrapper      | field        | <>                      | mempty              | stimes n            |
// |--------------|--------------|-------------------------|---------------------|---------------------|
// | `Sum<A>`     | `getSum`     | a + b                   | 0                   | n * a               |
// | `Product<A>` | `getProduct` | a * b                   | 1                   | a ^ n               |
// | `Min<A>`     | `getMin`     | `Ord::min` (first tie)  | the greatest A      | idempotent          |
// | `Max<A>`     | `getMax`     | `Ord::max` (second tie) | the least A         | idempotent          |
// | `First<A>`   | `getFirst`   | the left operand        | (none)              | idempotent          |
// | `Last<A>`    | `getLast`    | the right operand       | (none)              | idempotent          |
// | `Dual<A>`    | `getDual`    | b <> a, flipped         | mempty of A         | stimes of A         |
// | `Endo<A>`    | `appEndo`    | composition f . g       | the identity        | by monoid           |
// | `All`        | `getAll`     | and                     | true                | idempotent monoid   |
// | `Any`        | `getAny`     | or                      | false               | idempotent monoid   |
//
// Sum and Product take the numeric types (integers other than bool and the character types,
// floating types, Integer, Rational); on fixed-width integers they wrap modulo 2^width like the
// host's Int, never overflowing. `stimes` of Product with n < 0 raises "Negative exponent";
// the idempotent ones raise "stimesIdempotent: positive multiplier expected" for n ≤ 0, the
// idempotent monoids "stimesIdempotentMonoid: negative multiplier" for n < 0 and return mempty
// for 0. Min and Max are monoids over the bounded types (the integer types; char32_t up to
// U+10FFFF). First and Last hold a value: they are semigroups only (the monoid First and Last
// of an optional value are in Monoids/FirstLast.hpp). Where the left operand decides, `appendLazy`
// leaves the right one unforced: First always, Any when true, All when false.
//
// The one-field wrappers over any type (Identity and Sum … Dual) are functors, applicatives,
// monads, foldables and traversables like Identity; their tags satisfy `WrapperTag`, and
// the interface headers give one record for all of them.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>

#include "platform/Hkt.hpp"
#include "platform/Identity.hpp"
#include "platform/Integer.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/detail/MachineInteger.hpp"

namespace platform {

template <class A>
struct Sum {
  using value_type = A;
  A getSum;
  friend bool operator==(const Sum&, const Sum&) = default;
  friend auto operator<=>(const Sum&, const Sum&) = default;
};

template <class A>
struct Product {
  using value_type = A;
  A getProduct;
  friend bool operator==(const Product&, const Product&) = default;
  friend auto operator<=>(const Product&, const Product&) = default;
};

template <class A>
struct Min {
  using value_type = A;
  A getMin;
  friend bool operator==(const Min&, const Min&) = default;
  friend auto operator<=>(const Min&, const Min&) = default;
};

template <class A>
struct Max {
  using value_type = A;
  A getMax;
  friend bool operator==(const Max&, const Max&) = default;
  friend auto operator<=>(const Max&, const Max&) = default;
};

template <class A>
struct First {
  using value_type = A;
  A getFirst;
  friend bool operator==(const First&, const First&) = default;
  friend auto operator<=>(const First&, const First&) = default;
};

template <class A>
struct Last {
  using value_type = A;
  A getLast;
  friend bool operator==(const Last&, const Last&) = default;
  friend auto operator<=>(const Last&, const Last&) = default;
};

template <class A>
struct Dual {
  using value_type = A;
  A getDual;
  friend bool operator==(const Dual&, const Dual&) = default;
  friend auto operator<=>(const Dual&, const Dual&) = default;
};

template <class A>
struct Endo {
  std::function<A(A)> appEndo;
};

struct All {
  bool getAll;
  friend bool operator==(All, All) = default;
  friend auto operator<=>(All, All) = default;
};

struct Any {
  bool getAny;
  friend bool operator==(Any, Any) = default;
  friend auto operator<=>(Any, Any) = default;
};

// The tag of a one-field wrapper template as a type constructor.
template <template <class> class W>
struct WrapperTag_ {
  template <class A>
  using apply = W<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

using Sum_ = WrapperTag_<Sum>;
using Product_ = WrapperTag_<Product>;
using Min_ = WrapperTag_<Min>;
using Max_ = WrapperTag_<Max>;
using First_ = WrapperTag_<First>;
using Last_ = WrapperTag_<Last>;
using Dual_ = WrapperTag_<Dual>;

template <class A>
struct TagOfImpl<Sum<A>> {
  using type = Sum_;
};
template <class A>
struct TagOfImpl<Product<A>> {
  using type = Product_;
};
template <class A>
struct TagOfImpl<Min<A>> {
  using type = Min_;
};
template <class A>
struct TagOfImpl<Max<A>> {
  using type = Max_;
};
template <class A>
struct TagOfImpl<First<A>> {
  using type = First_;
};
template <class A>
struct TagOfImpl<Last<A>> {
  using type = Last_;
};
template <class A>
struct TagOfImpl<Dual<A>> {
  using type = Dual_;
};

// Tags of one-field wrappers whose functor, foldable … records all follow from wrapping and
// unwrapping their field.
template <class Tag>
inline constexpr bool isWrapperTag = false;
template <>
inline constexpr bool isWrapperTag<Identity_> = true;
template <template <class> class W>
inline constexpr bool isWrapperTag<WrapperTag_<W>> = true;

template <class Tag>
concept WrapperTag = isWrapperTag<Tag>;

// A value of such a wrapper type (Identity<A>, Sum<A> …).
template <class W>
concept Wrapper = requires { typename TagOf<W>; } && WrapperTag<TagOf<W>>;

template <Wrapper W>
const auto& unwrap(const W& w) {
  const auto& [field] = w;
  return field;
}

template <WrapperTag Tag, class A>
Ap<Tag, A> wrap(A a) {
  return Ap<Tag, A>{std::move(a)};
}

// The host's numeric types, and their arithmetic without overflow.
template <class T>
concept Numeric = detail::MachineInteger<T> || std::floating_point<T> || std::same_as<T, Integer> ||
                  std::same_as<T, Rational>;

namespace detail {

// Fixed-width integers compute in 64-bit unsigned arithmetic (no promotion to a signed int can
// overflow there) and wrap back to their width.
template <Numeric T>
T numericPlus(const T& a, const T& b) {
  if constexpr (std::integral<T>) return static_cast<T>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
  else return T(a + b);
}

template <Numeric T>
T numericTimes(const T& a, const T& b) {
  if constexpr (std::integral<T>) return static_cast<T>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
  else return T(a * b);
}

// The host's `fromIntegral` from a machine integer: wraps into a narrower integer type.
template <Numeric T, std::integral N>
T fromIntegral(N n) {
  if constexpr (std::integral<T> || std::floating_point<T>) return static_cast<T>(n);
  else if constexpr (std::signed_integral<N>) return T(static_cast<long>(n));
  else return T(static_cast<unsigned long>(n));
}

template <class T>
concept Bounded = std::integral<T>;

template <Bounded T>
constexpr T minBound() {
  return std::numeric_limits<T>::min();
}

template <Bounded T>
constexpr T maxBound() {
  if constexpr (std::same_as<T, char32_t>) return U'\U0010FFFF';
  else return std::numeric_limits<T>::max();
}

}  // namespace detail

template <Numeric A>
struct Semigroup<Sum<A>> : SemigroupDefaults<Semigroup<Sum<A>>, Sum<A>> {
  static Sum<A> append(const Sum<A>& a, const Sum<A>& b) { return {detail::numericPlus(a.getSum, b.getSum)}; }
  template <Multiplier N>
  static Sum<A> stimes(N n, const Sum<A>& x) {
    return {detail::numericTimes(detail::fromIntegral<A>(n), x.getSum)};
  }
};

template <Numeric A>
struct Monoid<Sum<A>> : MonoidDefaults<Monoid<Sum<A>>, Sum<A>> {
  static Sum<A> mempty() { return {A(0)}; }
};

template <Numeric A>
struct Semigroup<Product<A>> : SemigroupDefaults<Semigroup<Product<A>>, Product<A>> {
  static Product<A> append(const Product<A>& a, const Product<A>& b) {
    return {detail::numericTimes(a.getProduct, b.getProduct)};
  }
  // a ^ n, multiplied in the order of the host's power by squaring.
  template <Multiplier N>
  static Product<A> stimes(N n, const Product<A>& x) {
    if (n < 0) raise("Negative exponent");
    if (n == 0) return {A(1)};
    return SemigroupDefaults<Semigroup<Product<A>>, Product<A>>::stimes(n, x);
  }
};

template <Numeric A>
struct Monoid<Product<A>> : MonoidDefaults<Monoid<Product<A>>, Product<A>> {
  static Product<A> mempty() { return {A(1)}; }
};

template <IsOrd A>
struct Semigroup<Min<A>> : SemigroupDefaults<Semigroup<Min<A>>, Min<A>> {
  static Min<A> append(const Min<A>& a, const Min<A>& b) { return {Ord<A>::min(a.getMin, b.getMin)}; }
  template <Multiplier N>
  static Min<A> stimes(N n, const Min<A>& x) {
    return stimesIdempotent(n, x);
  }
};

template <class A>
  requires IsOrd<A> && detail::Bounded<A>
struct Monoid<Min<A>> : MonoidDefaults<Monoid<Min<A>>, Min<A>> {
  static Min<A> mempty() { return {detail::maxBound<A>()}; }
};

template <IsOrd A>
struct Semigroup<Max<A>> : SemigroupDefaults<Semigroup<Max<A>>, Max<A>> {
  static Max<A> append(const Max<A>& a, const Max<A>& b) { return {Ord<A>::max(a.getMax, b.getMax)}; }
  template <Multiplier N>
  static Max<A> stimes(N n, const Max<A>& x) {
    return stimesIdempotent(n, x);
  }
};

template <class A>
  requires IsOrd<A> && detail::Bounded<A>
struct Monoid<Max<A>> : MonoidDefaults<Monoid<Max<A>>, Max<A>> {
  static Max<A> mempty() { return {detail::minBound<A>()}; }
};

template <class A>
struct Semigroup<First<A>> : SemigroupDefaults<Semigroup<First<A>>, First<A>> {
  static First<A> append(const First<A>& a, const First<A>&) { return a; }
  static First<A> appendLazy(const First<A>& a, const Lazy<First<A>>&) { return a; }
  template <Multiplier N>
  static First<A> stimes(N n, const First<A>& x) {
    return stimesIdempotent(n, x);
  }
};

template <class A>
struct Semigroup<Last<A>> : SemigroupDefaults<Semigroup<Last<A>>, Last<A>> {
  static Last<A> append(const Last<A>&, const Last<A>& b) { return b; }
  template <Multiplier N>
  static Last<A> stimes(N n, const Last<A>& x) {
    return stimesIdempotent(n, x);
  }
};

template <IsSemigroup A>
struct Semigroup<Dual<A>> : SemigroupDefaults<Semigroup<Dual<A>>, Dual<A>> {
  static Dual<A> append(const Dual<A>& a, const Dual<A>& b) { return {Semigroup<A>::append(b.getDual, a.getDual)}; }
  template <Multiplier N>
  static Dual<A> stimes(N n, const Dual<A>& x) {
    return {Semigroup<A>::stimes(n, x.getDual)};
  }
};

template <IsMonoid A>
struct Monoid<Dual<A>> : MonoidDefaults<Monoid<Dual<A>>, Dual<A>> {
  static Dual<A> mempty() { return {Monoid<A>::mempty()}; }
};

// (f <> g)(x) is f(g(x)).
template <class A>
struct Semigroup<Endo<A>> : SemigroupDefaults<Semigroup<Endo<A>>, Endo<A>> {
  static Endo<A> append(const Endo<A>& f, const Endo<A>& g) {
    return {[f = f.appEndo, g = g.appEndo](A x) { return f(g(std::move(x))); }};
  }
  template <Multiplier N>
  static Endo<A> stimes(N n, const Endo<A>& x) {
    return stimesMonoid(n, x);
  }
};

template <class A>
struct Monoid<Endo<A>> : MonoidDefaults<Monoid<Endo<A>>, Endo<A>> {
  static Endo<A> mempty() {
    return {[](A x) { return x; }};
  }
};

template <>
struct Semigroup<All> : SemigroupDefaults<Semigroup<All>, All> {
  static All append(All a, All b) { return {a.getAll && b.getAll}; }
  static All appendLazy(All a, const Lazy<All>& b) { return a.getAll ? b.force() : a; }
  template <Multiplier N>
  static All stimes(N n, All x) {
    return stimesIdempotentMonoid(n, x, All{true});
  }
};

template <>
struct Monoid<All> : MonoidDefaults<Monoid<All>, All> {
  static All mempty() { return {true}; }
};

template <>
struct Semigroup<Any> : SemigroupDefaults<Semigroup<Any>, Any> {
  static Any append(Any a, Any b) { return {a.getAny || b.getAny}; }
  static Any appendLazy(Any a, const Lazy<Any>& b) { return a.getAny ? a : b.force(); }
  template <Multiplier N>
  static Any stimes(N n, Any x) {
    return stimesIdempotentMonoid(n, x, Any{false});
  }
};

template <>
struct Monoid<Any> : MonoidDefaults<Monoid<Any>, Any> {
  static Any mempty() { return {false}; }
};

}  // namespace platform
