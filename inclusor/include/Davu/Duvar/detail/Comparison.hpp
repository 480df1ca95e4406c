// Equality and ordering of `These`: Eq2, Eq1, Eq, Ord2, Ord1, Ord and the operators `==` and
// `<=>` (see Davu/Duvar.hpp).
#pragma once

#include "Davu/Duvar.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Interfaces/Eq1.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Ordering.hpp"

namespace platform {

// Different constructors are unequal without a look at the parts; These compares the left parts
// first and the right ones only when those are equal.
template <>
struct Eq2<Davu::Duvar::These_<>> {
  template <class A>
  using Eq1 = platform::Eq1<Davu::Duvar::These_<A>>;

  template <class F, class G, class A, class B, class C, class D>
  static bool liftEq2(F f, G g, const Davu::Duvar::These<A, B>& x, const Davu::Duvar::These<C, D>& y) {
    if (x.index() != y.index()) return false;
    switch (x.index()) {
      case 0: return f(x.here(), y.here());
      case 1: return g(x.there(), y.there());
      case 2: return f(x.here(), y.here()) && g(x.there(), y.there());
      default: Davu::Duvar::detail::raiseEqualityFallback();
    }
  }
};

template <IsEq A>
struct Eq1<Davu::Duvar::These_<A>> {
  template <class F, class B, class D>
  static bool liftEq(F eq, const Davu::Duvar::These<A, B>& x, const Davu::Duvar::These<A, D>& y) {
    return Eq2<Davu::Duvar::These_<>>::liftEq2(Eq<A>::eq, std::move(eq), x, y);
  }
};

template <class A, class B>
  requires IsEq<A> && IsEq<B>
struct Eq<Davu::Duvar::These<A, B>> : EqDefaults<Eq<Davu::Duvar::These<A, B>>, Davu::Duvar::These<A, B>> {
  static bool eq(const Davu::Duvar::These<A, B>& x, const Davu::Duvar::These<A, B>& y) {
    return Eq2<Davu::Duvar::These_<>>::liftEq2(Eq<A>::eq, Eq<B>::eq, x, y);
  }
};

// Constructors in order (This < That < These), then the parts, left first.
template <>
struct Ord2<Davu::Duvar::These_<>> {
  using Eq2 = platform::Eq2<Davu::Duvar::These_<>>;
  template <class A>
  using Ord1 = platform::Ord1<Davu::Duvar::These_<A>>;

  template <class F, class G, class A, class B, class C, class D>
  static Ordering liftCompare2(F f, G g, const Davu::Duvar::These<A, B>& x, const Davu::Duvar::These<C, D>& y) {
    if (x.index() != y.index()) return x.index() < y.index() ? Ordering::LT : Ordering::GT;
    switch (x.index()) {
      case 0: return f(x.here(), y.here());
      case 1: return g(x.there(), y.there());
      default: {
        const Ordering left = f(x.here(), y.here());
        return left != Ordering::EQ ? left : g(x.there(), y.there());
      }
    }
  }
};

template <IsOrd A>
struct Ord1<Davu::Duvar::These_<A>> {
  using Eq1 = platform::Eq1<Davu::Duvar::These_<A>>;

  template <class F, class B, class D>
  static Ordering liftCompare(F cmp, const Davu::Duvar::These<A, B>& x, const Davu::Duvar::These<A, D>& y) {
    return Ord2<Davu::Duvar::These_<>>::liftCompare2(Ord<A>::compare, std::move(cmp), x, y);
  }
};

// `compare` and `<` look at x first; `<=`, `>`, `max` and `min` are `<` with the operands
// exchanged, so they look at y first.
template <class A, class B>
  requires IsOrd<A> && IsOrd<B>
struct Ord<Davu::Duvar::These<A, B>> {
  using T = Davu::Duvar::These<A, B>;
  using Eq = platform::Eq<T>;

  static Ordering compare(const T& x, const T& y) {
    return Ord2<Davu::Duvar::These_<>>::liftCompare2(Ord<A>::compare, Ord<B>::compare, x, y);
  }
  static bool lt(const T& x, const T& y) {
    if (x.index() != y.index()) return x.index() < y.index();
    switch (x.index()) {
      case 0: return Ord<A>::lt(x.here(), y.here());
      case 1: return Ord<B>::lt(x.there(), y.there());
      default: {
        const Ordering left = Ord<A>::compare(x.here(), y.here());
        return left == Ordering::EQ ? Ord<B>::lt(x.there(), y.there()) : left == Ordering::LT;
      }
    }
  }
  static bool le(const T& x, const T& y) { return !lt(y, x); }
  static bool gt(const T& x, const T& y) { return lt(y, x); }
  static bool ge(const T& x, const T& y) { return !lt(x, y); }
  static T max(const T& x, const T& y) { return lt(y, x) ? x : y; }
  static T min(const T& x, const T& y) { return lt(y, x) ? y : x; }
};

}  // namespace platform

namespace Davu::Duvar {

// Equality and ordering as operators, through the records above.
template <class A, class B>
  requires platform::IsEq<A> && platform::IsEq<B>
bool operator==(const These<A, B>& x, const These<A, B>& y) {
  return platform::Eq<These<A, B>>::eq(x, y);
}

template <class A, class B>
  requires platform::IsOrd<A> && platform::IsOrd<B>
std::weak_ordering operator<=>(const These<A, B>& x, const These<A, B>& y) {
  switch (platform::Ord<These<A, B>>::compare(x, y)) {
    case platform::Ordering::LT: return std::weak_ordering::less;
    case platform::Ordering::EQ: return std::weak_ordering::equivalent;
    default: return std::weak_ordering::greater;
  }
}

}  // namespace Davu::Duvar
