// The reversed order: `Down<A>` holds an A and compares in the opposite order of A's.
//
// Its field is `getDown`. Equality is the content's; the ordering is the content's reversed
// (`compare(Down x, Down y)` is `compare(y, x)`, and `max`/`min` of two Downs are the Downs of
// A's `min`/`max` of the contents, the second argument first). Printed as "Down 1".
//
// Records for `Down_`, as for Identity: Functor (f applied to the content), Applicative
// (`pure` wraps, `liftA2` applies f to the two contents) and Monad (`bind` is f of the
// content).
#pragma once

#include <compare>
#include <concepts>
#include <tuple>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/Ord.hpp"

namespace platform {

template <class A>
struct Down {
  using value_type = A;

  A getDown;

  friend bool operator==(const Down&, const Down&) = default;

  template <class U = A>
    requires std::three_way_comparable<U>
  friend std::compare_three_way_result_t<U> operator<=>(const Down& x, const Down& y) {
    return y.getDown <=> x.getDown;
  }
};

struct Down_ {
  template <class A>
  using apply = Down<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class A>
struct TagOfImpl<Down<A>> {
  using type = Down_;
};

template <class A>
  requires IsOrd<A>
struct Ord<Down<A>> : OrdDefaults<Ord<Down<A>>, Down<A>> {
  static Ordering compare(const Down<A>& x, const Down<A>& y) { return Ord<A>::compare(y.getDown, x.getDown); }
  static bool lt(const Down<A>& x, const Down<A>& y) { return Ord<A>::lt(y.getDown, x.getDown); }
  static bool le(const Down<A>& x, const Down<A>& y) { return Ord<A>::le(y.getDown, x.getDown); }
  static bool gt(const Down<A>& x, const Down<A>& y) { return Ord<A>::gt(y.getDown, x.getDown); }
  static bool ge(const Down<A>& x, const Down<A>& y) { return Ord<A>::ge(y.getDown, x.getDown); }
  static Down<A> max(const Down<A>& x, const Down<A>& y) { return {Ord<A>::min(y.getDown, x.getDown)}; }
  static Down<A> min(const Down<A>& x, const Down<A>& y) { return {Ord<A>::max(y.getDown, x.getDown)}; }
};

template <class A>
struct Declaration<Down<A>> {
  static constexpr TypeName type{"platform", "platform.Ord", "Down"};
  using Parameters = TypeList<A>;
  static constexpr bool newtype = true;
  static constexpr Instance instances = Instance::Eq | Instance::Ord | Instance::Show;
  static constexpr auto constructors = std::tuple{prefix<Down<A>>("Down", &Down<A>::getDown)};
};

template <>
struct Functor<Down_> : FunctorDefaults<Functor<Down_>> {
  template <class F, class A>
  static Down<ResultOf<F, A>> fmap(F f, const Down<A>& x) {
    return {f(x.getDown)};
  }
};

template <>
struct Applicative<Down_> : ApplicativeDefaults<Applicative<Down_>, Down_> {
  template <class A>
  static Down<A> pure(A a) {
    return {std::move(a)};
  }
  template <class F, class A, class B>
  static Down<ResultOf<F, A, B>> liftA2(F f, const Down<A>& x, const Down<B>& y) {
    return {f(x.getDown, y.getDown)};
  }
};

template <>
struct Monad<Down_> : MonadDefaults<Monad<Down_>, Down_> {
  template <class A, class F>
  static ResultOf<F, A> bind(const Down<A>& x, F f) {
    return withStackRoom([&] { return f(x.getDown); });
  }
};

}  // namespace platform
