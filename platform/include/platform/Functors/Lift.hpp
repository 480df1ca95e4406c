// The lifting applicative: `Lift<F, A>` is a pure value (`Pure`) or an `Ap<F, A>` (`Other`), F a
// tag.
//
// Build one with `liftPure<F>(a)` or `liftOther(fa)`; `x.alternatives` is a `std::variant` of
// the two constructors, `Pure` first. Records for `Lift_<F>`, from F's:
// - Functor, Foldable, Foldable1 and Traversable: a `Pure` holds one element, an `Other` F's;
// - Applicative: `pure` is `Pure`; two `Pure`s combine without F, a `Pure` and an `Other` map
//   the `Other` with F's `fmap`, and only two `Other`s use F's `liftA2`. `decidesAlone` holds
//   for an `Other` whose content decides alone in F; then `liftA2Lazy` leaves its second operand
//   unforced.
#pragma once

#include <compare>
#include <concepts>
#include <source_location>
#include <tuple>
#include <utility>
#include <variant>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Error.hpp"

namespace platform {

template <class F, class A>
struct Lift {
  using value_type = A;

  struct Pure {
    A value;
    friend bool operator==(const Pure&, const Pure&)
      requires std::equality_comparable<A>
    = default;
    friend auto operator<=>(const Pure&, const Pure&)
      requires std::three_way_comparable<A>
    = default;
  };
  struct Other {
    Ap<F, A> value;
    friend bool operator==(const Other&, const Other&)
      requires std::equality_comparable<Ap<F, A>>
    = default;
    friend auto operator<=>(const Other&, const Other&)
      requires std::three_way_comparable<Ap<F, A>>
    = default;
  };

  std::variant<Pure, Other> alternatives;

  bool isPure() const noexcept { return alternatives.index() == 0; }
  // The content of a Pure (of an Other). The other constructor raises ErrorCall
  // "platform.Lift.fromPure: Other" ("platform.Lift.fromOther: Pure") with the caller's call site.
  const A& fromPure(const std::source_location& caller = std::source_location::current()) const {
    if (!isPure()) [[unlikely]] raiseAtCaller("platform.Lift.fromPure: Other", "fromPure", caller);
    return std::get_if<0>(&alternatives)->value;
  }
  const Ap<F, A>& fromOther(const std::source_location& caller = std::source_location::current()) const {
    if (isPure()) [[unlikely]] raiseAtCaller("platform.Lift.fromOther: Pure", "fromOther", caller);
    return std::get_if<1>(&alternatives)->value;
  }

  friend bool operator==(const Lift&, const Lift&)
    requires std::equality_comparable<A> && std::equality_comparable<Ap<F, A>>
  = default;
  friend auto operator<=>(const Lift&, const Lift&)
    requires std::three_way_comparable<A> && std::three_way_comparable<Ap<F, A>>
  = default;
};

template <class F, class A>
Lift<F, A> liftPure(A a) {
  return {typename Lift<F, A>::Pure{std::move(a)}};
}

template <class FA>
Lift<TagOf<FA>, ElementOf<FA>> liftOther(FA fa) {
  return {typename Lift<TagOf<FA>, ElementOf<FA>>::Other{std::move(fa)}};
}

template <class F>
struct Lift_ {
  template <class A>
  using apply = Lift<F, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class F, class A>
struct TagOfImpl<Lift<F, A>> {
  using type = Lift_<F>;
};

template <class F, class A>
struct Declaration<Lift<F, A>> {
  using Value = Lift<F, A>;
  static constexpr TypeName type{"platform", "platform.Lift", "Lift"};
  using Parameters = TypeList<F, A>;
  static constexpr auto cases = &Value::alternatives;
  static constexpr auto constructors = std::tuple{prefix<typename Value::Pure>("Pure", &Value::Pure::value),
                                                  prefix<typename Value::Other>("Other", &Value::Other::value)};
};

template <class F>
  requires IsFunctor<F>
struct Functor<Lift_<F>> : FunctorDefaults<Functor<Lift_<F>>> {
  template <class H, class A>
  static Lift<F, ResultOf<H, A>> fmap(H h, const Lift<F, A>& x) {
    if (x.isPure()) return liftPure<F>(h(x.fromPure()));
    return liftOther(Functor<F>::fmap(std::move(h), x.fromOther()));
  }
};

template <class F>
  requires IsApplicative<F>
struct Applicative<Lift_<F>> : ApplicativeDefaults<Applicative<Lift_<F>>, Lift_<F>> {
  template <class A>
  static Lift<F, A> pure(A a) {
    return liftPure<F>(std::move(a));
  }
  template <class H, class A, class B>
  static Lift<F, ResultOf<H, A, B>> liftA2(H h, const Lift<F, A>& x, const Lift<F, B>& y) {
    if (x.isPure()) {
      if (y.isPure()) return liftPure<F>(h(x.fromPure(), y.fromPure()));
      return liftOther(Functor<F>::fmap([h, a = x.fromPure()](const B& b) { return h(a, b); }, y.fromOther()));
    }
    if (y.isPure()) return liftOther(Functor<F>::fmap([h, b = y.fromPure()](const A& a) { return h(a, b); }, x.fromOther()));
    return liftOther(Applicative<F>::liftA2(std::move(h), x.fromOther(), y.fromOther()));
  }
  template <class A>
  static bool decidesAlone(const Lift<F, A>& x) {
    return !x.isPure() && platform::decidesAlone<F>(x.fromOther());
  }
  // An `Other` that decides alone in F gives the same result whatever y is (a `Pure` y acting as
  // F's `pure`), so y stays unforced.
  template <class H, class A, class B>
  static Lift<F, ResultOf<H, A, B>> liftA2Lazy(H h, const Lift<F, A>& x, const Lazy<Lift<F, B>>& y) {
    if (decidesAlone(x)) {
      const auto lowered = Lazy<Ap<F, B>>::defer([y] {
        const Lift<F, B>& b = y.force();
        return b.isPure() ? Applicative<F>::pure(b.fromPure()) : b.fromOther();
      });
      return liftOther(Applicative<F>::liftA2Lazy(std::move(h), x.fromOther(), lowered));
    }
    return liftA2(std::move(h), x, y.force());
  }
};

template <class F>
  requires IsFoldable<F>
struct Foldable<Lift_<F>> : FoldableDefaults<Foldable<Lift_<F>>> {
  template <class H, class Z, class A>
  static Accumulator<Z> foldr(H h, Z z, const Lift<F, A>& x) {
    if (x.isPure()) return h(x.fromPure(), deferredInitial(std::move(z)));
    return Foldable<F>::foldr(std::move(h), std::move(z), x.fromOther());
  }
  template <class H, class A>
  static auto foldMap(H h, const Lift<F, A>& x) {
    if (x.isPure()) return h(x.fromPure());
    return Foldable<F>::foldMap(std::move(h), x.fromOther());
  }
  template <class A>
  static bool null(const Lift<F, A>& x) {
    return !x.isPure() && Foldable<F>::null(x.fromOther());
  }
  template <class A>
  static Int length(const Lift<F, A>& x) {
    return x.isPure() ? 1 : Foldable<F>::length(x.fromOther());
  }
};

template <class F>
  requires IsFoldable1<F>
struct Foldable1<Lift_<F>> : Foldable1Defaults<Foldable1<Lift_<F>>, Lift_<F>> {
  template <class H, class A>
  static auto foldMap1(H h, const Lift<F, A>& x) {
    if (x.isPure()) return h(x.fromPure());
    return Foldable1<F>::foldMap1(std::move(h), x.fromOther());
  }
  template <class H, class K, class A>
  static ResultOf<H, A> foldrMap1(H h, K k, const Lift<F, A>& x) {
    if (x.isPure()) return h(x.fromPure());
    return Foldable1<F>::foldrMap1(std::move(h), std::move(k), x.fromOther());
  }
};

template <class F>
  requires IsTraversable<F>
struct Traversable<Lift_<F>> : TraversableDefaults<Traversable<Lift_<F>>, Lift_<F>> {
  template <class ApTag = void, class H, class A>
  static auto traverse(H h, const Lift<F, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, A>>;
    using B = Arg<T, ResultOf<H, A>>;
    if (x.isPure()) return platform::Functor<T>::fmap([](const B& b) { return liftPure<F>(b); }, h(x.fromPure()));
    return platform::Functor<T>::fmap([](const Ap<F, B>& fb) { return liftOther(fb); },
                                      Traversable<F>::template traverse<T>(std::move(h), x.fromOther()));
  }
};

}  // namespace platform
