// Values tagged with a phantom type: `Tagged<S, A>` holds an A and only carries S in its type.
//
// A one-field wrapper (`Tagged_<S>` satisfies `WrapperTag`), so its Functor, Applicative, Monad,
// Foldable, Foldable1, Traversable, Hashable and NFData records are the wrappers' (as its
// content). Equality and ordering are the content's; printed and read as "Tagged 1".
//
// As a two-parameter type (tag `Tagged_<>`) the tag S is the first parameter, which has no
// value: `Bifunctor`, `Bifoldable`, `Bifoldable1` and `Bitraversable` call the function for the
// second parameter on the content and never the one for the first, which only retypes the tag.
#pragma once

#include <compare>
#include <tuple>

#include "platform/Folds/Bifoldable.hpp"
#include "platform/Folds/Bifoldable1.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Folds/Bitraversable.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Hkt.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace platform {

template <class S, class A>
struct Tagged {
  using tag_type = S;
  using value_type = A;
  A unTagged;
  friend bool operator==(const Tagged&, const Tagged&) = default;
  friend auto operator<=>(const Tagged&, const Tagged&) = default;
};

// Tags: `Tagged_<S>` (the tag fixed) for one-parameter interfaces, `Tagged_<>` (both open) for
// two-parameter ones.
template <class... Fixed>
struct Tagged_;

template <class S>
struct Tagged_<S> {
  template <class A>
  using apply = Tagged<S, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <>
struct Tagged_<> {
  template <class S, class A>
  using apply = Tagged<S, A>;
  template <class FAB>
  using arg1 = typename FAB::tag_type;
  template <class FAB>
  using arg2 = typename FAB::value_type;
};

template <class S, class A>
struct TagOfImpl<Tagged<S, A>> {
  using type = Tagged_<S>;
};

template <class S, class A>
struct Tag2OfImpl<Tagged<S, A>> {
  using type = Tagged_<>;
};

template <class S>
inline constexpr bool isWrapperTag<Tagged_<S>> = true;

template <class S, class A>
struct Declaration<Tagged<S, A>> {
  static constexpr TypeName type{"platform", "platform.Tagged", "Tagged"};
  using Parameters = TypeList<S, A>;
  static constexpr bool newtype = true;
  // Hashing and deep evaluation are the wrappers' records.
  static constexpr Instance instances = Instance::Eq | Instance::Ord | Instance::Show | Instance::Read |
                                        reflectionInstances | Instance::Lift;
  static constexpr auto constructors = std::tuple{prefix<Tagged<S, A>>("Tagged", &Tagged<S, A>::unTagged)};
};

template <>
struct Bifunctor<Tagged_<>> {
  template <class F, class G, class S, class A>
  static Tagged<ResultOf<F, S>, ResultOf<G, A>> bimap(F, G g, const Tagged<S, A>& x) {
    return {g(x.unTagged)};
  }
  template <class F, class S, class A>
  static Tagged<ResultOf<F, S>, A> first(F, const Tagged<S, A>& x) {
    return {x.unTagged};
  }
  template <class G, class S, class A>
  static Tagged<S, ResultOf<G, A>> second(G g, const Tagged<S, A>& x) {
    return {g(x.unTagged)};
  }
};

template <>
struct Bifoldable<Tagged_<>> : BifoldableDefaults<Bifoldable<Tagged_<>>> {
  template <class F, class G, class S, class A>
  static auto bifoldMap(F, G g, const Tagged<S, A>& x) {
    return g(x.unTagged);
  }
  template <class F, class G, class Z, class S, class A>
  static Accumulator<Z> bifoldr(F, G g, Z z, const Tagged<S, A>& x) {
    return g(x.unTagged, deferredInitial(std::move(z)));
  }
  template <class F, class G, class Z, class S, class A>
  static Accumulator<Z> bifoldl(F, G g, Z z, const Tagged<S, A>& x) {
    return g(deferredInitial(std::move(z)), x.unTagged);
  }
};

template <>
struct Bifoldable1<Tagged_<>> : Bifoldable1Defaults<Bifoldable1<Tagged_<>>, Tagged_<>> {
  template <class F, class G, class S, class A>
  static ResultOf<G, A> bifoldMap1(F, G g, const Tagged<S, A>& x) {
    return g(x.unTagged);
  }
};

// The applicative is the tag of g's result (f is never called).
template <>
struct Bitraversable<Tagged_<>> {
  using Bifunctor = platform::Bifunctor<Tagged_<>>;
  using Bifoldable = platform::Bifoldable<Tagged_<>>;

  template <class ApTag = void, class F, class G, class S, class A>
  static auto bitraverse(F, G g, const Tagged<S, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<G, A>>;
    using Result = Tagged<Arg<T, ResultOf<F, S>>, Arg<T, ResultOf<G, A>>>;
    return Functor<T>::fmap([](const auto& b) { return Result{b}; }, g(x.unTagged));
  }
};

}  // namespace platform
