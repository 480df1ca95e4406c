// The constant functor: `Constant<C, A>` holds a C and no A.
//
// Its field is `getConstant`. Records for `Constant_<C>`: Functor (the constant kept), Foldable
// (no element) and Traversable (the constant in the applicative's `pure`; the function is never
// called).
#pragma once

#include <compare>
#include <tuple>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Folds/Traversable.hpp"

namespace platform {

// Carries a single C through the functor interfaces while A exists only as a type parameter.
// Constant_<C> is the tag the records are keyed on, and its arg reads value_type, since no stored
// field could reveal A. Mapping and traversing therefore only change the type, while the folds
// answer without looking at the stored value.
template <class C, class A>
struct Constant {
  using value_type = A;
  C getConstant;
  friend bool operator==(const Constant&, const Constant&) = default;
  friend auto operator<=>(const Constant&, const Constant&) = default;
};

template <class C>
struct Constant_ {
  template <class A>
  using apply = Constant<C, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class C, class A>
struct TagOfImpl<Constant<C, A>> {
  using type = Constant_<C>;
};

template <class C, class A>
struct Declaration<Constant<C, A>> {
  static constexpr TypeName type{"platform", "platform.Constant", "Constant"};
  using Parameters = TypeList<C, A>;
  static constexpr bool newtype = true;
  static constexpr auto constructors =
      std::tuple{prefix<Constant<C, A>>("Constant", &Constant<C, A>::getConstant)};
};

template <class C>
struct Functor<Constant_<C>> : FunctorDefaults<Functor<Constant_<C>>> {
  // The function is left unnamed because only its result type matters: a Constant<int, A> holding
  // 7 becomes a Constant<int, B> still holding 7.
  template <class F, class A>
  static Constant<C, ResultOf<F, A>> fmap(F, const Constant<C, A>& x) {
    return {x.getConstant};
  }
};

template <class C>
struct Foldable<Constant_<C>> : FoldableDefaults<Foldable<Constant_<C>>> {
  // With no element to combine, the start value is the whole result.
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F, Z z, const Constant<C, A>&) {
    return evaluatedInitial(std::move(z));
  }
  // The result type of F must have a Monoid record, because the empty value is all there is to
  // return.
  template <class F, class A>
  static auto foldMap(F, const Constant<C, A>&) {
    return Monoid<ResultOf<F, A>>::mempty();
  }
  // True even when C is itself a container with elements, since a C is never counted as an
  // element.
  template <class A>
  static bool null(const Constant<C, A>&) {
    return true;
  }
  template <class A>
  static Int length(const Constant<C, A>&) {
    return 0;
  }
};

template <class C>
struct Traversable<Constant_<C>> : TraversableDefaults<Traversable<Constant_<C>>, Constant_<C>> {
  // FB is computed from the function's type alone. It supplies the element type of the result and,
  // unless ApTag is given, the applicative too.
  template <class ApTag = void, class F, class A>
  static auto traverse(F, const Constant<C, A>& x) {
    using FB = ResultOf<F, A>;
    using T = GivenOrTagOf<ApTag, FB>;
    return Applicative<T>::pure(Constant<C, Arg<T, FB>>{x.getConstant});
  }
};

}  // namespace platform
