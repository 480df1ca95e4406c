// The functor of an arrow's results: `WrappedArrow<Tag, B, C>` wraps an arrow `Ap<Tag, B, C>`
// (Tag an arrow's two-parameter tag, Arrow.hpp), seen as an effect that gives a C from a B.
//
// Its constructor is `WrapArrow` (`WrapArrow(arrow)` takes the tag from the arrow's type,
// `Tag2Of`) and its field `unwrapArrow`, whose representation it shares (`Representation`,
// Coercion.hpp): it costs nothing to wrap or unwrap. Records for `WrappedArrow_<Tag, B>`, built
// from the arrow's records:
// - Functor (from `Arrow`): `fmap(f, w)` runs the arrow, then `arr` of f;
// - Applicative (from `Arrow`): `pure(x)` is `arr` of the function that gives x; `liftA2(h, u,
//   v)` feeds each input to both arrows (`fanout`) and combines their results with h;
// - Alternative (from `ArrowPlus`): `empty` is `zeroArrow`, `alt` is `plus` (`<+>`) of the two
//   arrows; the right operand is forced to build it.
#pragma once

#include <utility>

#include "platform/Interfaces/Alternative.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Arrow.hpp"
#include "platform/Reflection/Coercion.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"

namespace platform {

template <class Tag, class B, class C>
struct WrappedArrow {
  using value_type = C;
  Ap<Tag, B, C> unwrapArrow;
};

template <class AB>
WrappedArrow<Tag2Of<AB>, Arg1<Tag2Of<AB>, AB>, Arg2<Tag2Of<AB>, AB>> WrapArrow(AB arrow) {
  return {std::move(arrow)};
}

template <class Tag, class B>
struct WrappedArrow_ {
  template <class C>
  using apply = WrappedArrow<Tag, B, C>;
  template <class FC>
  using arg = typename FC::value_type;
};

template <class Tag, class B, class C>
struct TagOfImpl<WrappedArrow<Tag, B, C>> {
  using type = WrappedArrow_<Tag, B>;
};

template <class Tag, class B, class C>
struct Representation<WrappedArrow<Tag, B, C>> {
  using type = Ap<Tag, B, C>;
};

template <class Tag, class B>
  requires IsArrow<Tag>
struct Functor<WrappedArrow_<Tag, B>> : FunctorDefaults<Functor<WrappedArrow_<Tag, B>>> {
  template <class F, class C>
  static WrappedArrow<Tag, B, ResultOf<F, C>> fmap(F f, const WrappedArrow<Tag, B, C>& w) {
    return {Arrow<Tag>::Category::compose(Arrow<Tag>::template arr<C>(std::move(f)), w.unwrapArrow)};
  }
};

template <class Tag, class B>
  requires IsArrow<Tag>
struct Applicative<WrappedArrow_<Tag, B>> : ApplicativeDefaults<Applicative<WrappedArrow_<Tag, B>>, WrappedArrow_<Tag, B>> {
  template <class C>
  static WrappedArrow<Tag, B, C> pure(C x) {
    return {Arrow<Tag>::template arr<B>([x = std::move(x)](const B&) { return x; })};
  }
  template <class H, class C1, class C2>
  static WrappedArrow<Tag, B, ResultOf<H, C1, C2>> liftA2(H h, const WrappedArrow<Tag, B, C1>& u,
                                                           const WrappedArrow<Tag, B, C2>& v) {
    using Results = std::pair<C1, C2>;
    const auto combine = [h = std::move(h)](const Results& r) { return h(r.first, r.second); };
    return {Arrow<Tag>::Category::compose(Arrow<Tag>::template arr<Results>(combine),
                                          Arrow<Tag>::fanout(u.unwrapArrow, v.unwrapArrow))};
  }
};

template <class Tag, class B>
  requires IsArrowPlus<Tag>
struct Alternative<WrappedArrow_<Tag, B>> {
  using Applicative = platform::Applicative<WrappedArrow_<Tag, B>>;

  template <class C>
  static WrappedArrow<Tag, B, C> empty() {
    return {ArrowPlus<Tag>::ArrowZero::template zeroArrow<B, C>()};
  }
  template <class C>
  static WrappedArrow<Tag, B, C> alt(const WrappedArrow<Tag, B, C>& u,
                                     const std::type_identity_t<Lazy<WrappedArrow<Tag, B, C>>>& v) {
    return {ArrowPlus<Tag>::plus(u.unwrapArrow, v.force().unwrapArrow)};
  }
};

}  // namespace platform
