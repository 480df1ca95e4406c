// The monoids of the first and the last present value: `monoid::First<A>` and
// `monoid::Last<A>` (the host's `First a` and `Last a` over `Maybe a`).
//
// In their own namespace: `platform::First` and `platform::Last` are the semigroup wrappers of
// one value (Wrappers.hpp).
//
// | wrapper    | field      | <>                                | mempty  | stimes n                 |
// |------------|------------|-----------------------------------|---------|--------------------------|
// | `First<A>` | `getFirst` | a unless it holds Nothing, else b | Nothing | idempotent monoid        |
// | `Last<A>`  | `getLast`  | b unless it holds Nothing, else a | Nothing | idempotent monoid        |
//
// `appendLazy` of First leaves b unforced where a holds a value, so a fold into First stops at
// the first present value. `stimes` with n < 0 raises "stimesIdempotentMonoid: negative
// multiplier", and gives Nothing for 0.
//
// Equality and ordering are the field's (Nothing first); printed and read in record syntax,
// "First {getFirst = Just 1}"; hashed and deeply evaluated as the field. The tags `First_` and
// `Last_` have the Functor, Applicative, Monad, Foldable and Traversable records of `Maybe_`
// under the wrapper (the Applicative's `decidesAlone` and `liftA2Lazy` included).
#pragma once

#include <compare>
#include <tuple>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Folds/Traversable.hpp"

namespace platform {

namespace monoid {

template <class A>
struct First {
  using value_type = A;
  Maybe<A> getFirst;
  friend bool operator==(const First&, const First&) = default;
  friend auto operator<=>(const First&, const First&) = default;
};

template <class A>
struct Last {
  using value_type = A;
  Maybe<A> getLast;
  friend bool operator==(const Last&, const Last&) = default;
  friend auto operator<=>(const Last&, const Last&) = default;
};

// The tag of either wrapper template as a type constructor.
template <template <class> class W>
struct OptionalWrapper_ {
  template <class A>
  using apply = W<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

using First_ = OptionalWrapper_<First>;
using Last_ = OptionalWrapper_<Last>;

}  // namespace monoid

// The optional value a monoid First or Last holds.
template <template <class> class W, class A>
const Maybe<A>& optionalContents(const W<A>& w) {
  const auto& [field] = w;
  return field;
}

template <class A>
struct TagOfImpl<monoid::First<A>> {
  using type = monoid::First_;
};

template <class A>
struct TagOfImpl<monoid::Last<A>> {
  using type = monoid::Last_;
};

template <class A>
struct Declaration<monoid::First<A>> {
  static constexpr TypeName type{"platform", "platform.Monoid", "First"};
  using Parameters = TypeList<A>;
  static constexpr bool newtype = true;
  static constexpr auto constructors =
      std::tuple{record<monoid::First<A>>("First", field("getFirst", &monoid::First<A>::getFirst))};
};

template <class A>
struct Declaration<monoid::Last<A>> {
  static constexpr TypeName type{"platform", "platform.Monoid", "Last"};
  using Parameters = TypeList<A>;
  static constexpr bool newtype = true;
  static constexpr auto constructors =
      std::tuple{record<monoid::Last<A>>("Last", field("getLast", &monoid::Last<A>::getLast))};
};

template <class A>
struct Semigroup<monoid::First<A>> : SemigroupDefaults<Semigroup<monoid::First<A>>, monoid::First<A>> {
  static monoid::First<A> append(const monoid::First<A>& a, const monoid::First<A>& b) { return a.getFirst ? a : b; }
  static monoid::First<A> appendLazy(const monoid::First<A>& a, const Lazy<monoid::First<A>>& b) {
    return a.getFirst ? a : b.force();
  }
  template <Multiplier N>
  static monoid::First<A> stimes(N n, const monoid::First<A>& x) {
    return stimesIdempotentMonoid(n, x);
  }
};

template <class A>
struct Monoid<monoid::First<A>> : MonoidDefaults<Monoid<monoid::First<A>>, monoid::First<A>> {
  static monoid::First<A> mempty() { return {Nothing}; }
};

template <class A>
struct Semigroup<monoid::Last<A>> : SemigroupDefaults<Semigroup<monoid::Last<A>>, monoid::Last<A>> {
  static monoid::Last<A> append(const monoid::Last<A>& a, const monoid::Last<A>& b) { return b.getLast ? b : a; }
  template <Multiplier N>
  static monoid::Last<A> stimes(N n, const monoid::Last<A>& x) {
    return stimesIdempotentMonoid(n, x);
  }
};

template <class A>
struct Monoid<monoid::Last<A>> : MonoidDefaults<Monoid<monoid::Last<A>>, monoid::Last<A>> {
  static monoid::Last<A> mempty() { return {Nothing}; }
};

template <template <class> class W>
struct Functor<monoid::OptionalWrapper_<W>> : FunctorDefaults<Functor<monoid::OptionalWrapper_<W>>> {
  template <class F, class A>
  static W<ResultOf<F, A>> fmap(F f, const W<A>& w) {
    return {Functor<Maybe_>::fmap(std::move(f), optionalContents(w))};
  }
};

template <template <class> class W>
struct Applicative<monoid::OptionalWrapper_<W>>
    : ApplicativeDefaults<Applicative<monoid::OptionalWrapper_<W>>, monoid::OptionalWrapper_<W>> {
  using Of = Applicative<Maybe_>;

  template <class A>
  static W<A> pure(A a) {
    return {Of::pure(std::move(a))};
  }
  template <class A>
  static bool decidesAlone(const W<A>& a) {
    return Of::decidesAlone(optionalContents(a));
  }
  template <class F, class A, class B>
  static W<ResultOf<F, A, B>> liftA2(F f, const W<A>& a, const W<B>& b) {
    return {Of::liftA2(std::move(f), optionalContents(a), optionalContents(b))};
  }
  template <class F, class A, class B>
  static W<ResultOf<F, A, B>> liftA2Lazy(F f, const W<A>& a, const Lazy<W<B>>& b) {
    if (decidesAlone(a)) return {Nothing};
    return liftA2(std::move(f), a, b.force());
  }
};

template <template <class> class W>
struct Monad<monoid::OptionalWrapper_<W>> : MonadDefaults<Monad<monoid::OptionalWrapper_<W>>, monoid::OptionalWrapper_<W>> {
  template <class A, class F>
  static ResultOf<F, A> bind(const W<A>& w, F f) {
    const Maybe<A>& m = optionalContents(w);
    if (!m) return {Nothing};
    return withStackRoom([&] { return f(*m); });
  }
};

template <template <class> class W>
struct Foldable<monoid::OptionalWrapper_<W>> : FoldableDefaults<Foldable<monoid::OptionalWrapper_<W>>> {
  template <class F, class A>
  static auto foldMap(F f, const W<A>& w) {
    return Foldable<Maybe_>::foldMap(std::move(f), optionalContents(w));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const W<A>& w) {
    return Foldable<Maybe_>::foldr(std::move(f), std::move(z), optionalContents(w));
  }
};

template <template <class> class W>
struct Traversable<monoid::OptionalWrapper_<W>>
    : TraversableDefaults<Traversable<monoid::OptionalWrapper_<W>>, monoid::OptionalWrapper_<W>> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const W<A>& w) {
    using FB = ResultOf<F, A>;
    using T = GivenOrTagOf<ApTag, FB>;
    using B = Arg<T, FB>;
    return Functor<T>::fmap([](const Maybe<B>& m) { return W<B>{m}; },
                            Traversable<Maybe_>::traverse<T>(std::move(f), optionalContents(w)));
  }
};

}  // namespace platform
