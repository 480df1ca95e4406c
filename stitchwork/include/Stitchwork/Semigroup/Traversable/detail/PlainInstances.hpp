// Traversable1 records of the platform's non-empty containers, one-value wrappers, pairs and
// complex numbers (see Stitchwork/Semigroup/Traversable/Class.hpp).
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "Stitchwork/Semigroup/Traversable/detail/Interfaces.hpp"
#include "platform/Numbers/Complex.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Functors/Backwards.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Functors/Tagged.hpp"
#include "platform/Containers/Tree.hpp"
#include "platform/Tuple.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace Stitchwork::Semigroup::Traversable::Class {

namespace detail {

template <class T>
struct IsBackwardsTag : std::false_type {};
template <class F>
struct IsBackwardsTag<platform::Backwards_<F>> : std::true_type {
  using Inner = F;
};

// h over the elements head, tail… front to back, each at most once; the joins nest to the
// right with the head's effect leftmost, built from the last effect back in a loop. After an
// effect that decides alone, h is not called on the rest, whose join could not change the
// result: that effect then ends the chain.
template <class T, class H, class A>
auto traverseNonEmpty(const H& h, const A& head, const platform::List<A>& tail) {
  using FB = platform::ResultOf<H, A>;
  using B = platform::Arg<T, FB>;
  using Result = platform::NonEmpty<B>;
  std::vector<FB> effects;
  effects.push_back(h(head));
  if (!Functor::Bind::Class::decidesAlone<T>(effects.back())) {
    for (const A& x : tail) {
      effects.push_back(h(x));
      if (Functor::Bind::Class::decidesAlone<T>(effects.back())) break;
    }
  }
  const auto singleton = [](const B& b) { return Result{b, platform::List<B>()}; };
  const auto prepend = [](const B& b, const Result& bs) { return Result{b, platform::toList(bs)}; };
  platform::Ap<T, Result> result = mappedOver<T>(singleton, effects.back());
  effects.pop_back();
  while (!effects.empty()) {
    result = joinedWith<T>(prepend, effects.back(), [&result] { return result; });
    effects.pop_back();
  }
  return result;
}

// A one-field wrapper: its constructor mapped over h of the field.
template <class Self, class Tag>
struct WrapperTraversable1 : Traversable1Defaults<Self, Tag> {
  template <class ApTag = void, class H, class W>
  static auto traverse1(H h, const W& w) {
    using T = ApplyTag<ApTag, H, platform::ElementOf<W>>;
    return mappedOver<T>([](const auto& b) { return platform::wrap<Tag>(b); }, h(platform::unwrap(w)));
  }
};

}  // namespace detail

template <>
struct Traversable1<platform::Identity_> : detail::WrapperTraversable1<Traversable1<platform::Identity_>, platform::Identity_> {};

// Dual, Sum, Product, Min, Max and the one-value First and Last.
template <template <class> class W>
struct Traversable1<platform::WrapperTag_<W>>
    : detail::WrapperTraversable1<Traversable1<platform::WrapperTag_<W>>, platform::WrapperTag_<W>> {};

template <class S>
struct Traversable1<platform::Tagged_<S>> : detail::WrapperTraversable1<Traversable1<platform::Tagged_<S>>, platform::Tagged_<S>> {};

// Under the Apply of Backwards the effects run from the last element to the first, so h is
// called in that order, and stops there as it stops front to back elsewhere.
template <>
struct Traversable1<platform::NonEmpty_> : Traversable1Defaults<Traversable1<platform::NonEmpty_>, platform::NonEmpty_> {
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::NonEmpty<A>& xs) {
    using T = detail::ApplyTag<ApTag, H, A>;
    if constexpr (detail::IsBackwardsTag<T>::value) {
      using Inner = typename detail::IsBackwardsTag<T>::Inner;
      using B = platform::Arg<T, platform::ResultOf<H, A>>;
      const auto forwards = [&h](const A& x) { return h(x).forwards; };
      return platform::Backwards<Inner, platform::NonEmpty<B>>{detail::traverse1FromBack<Inner, platform::NonEmpty_>(forwards, xs)};
    } else {
      return detail::traverseNonEmpty<T>(h, xs.head, xs.tail);
    }
  }
};

// Pre-order: the root label's effect, then each subtree's in turn. Each level of depth goes
// through `withStackRoom`, so a deep tree cannot exhaust the stack.
template <>
struct Traversable1<platform::Tree_> : Traversable1Defaults<Traversable1<platform::Tree_>, platform::Tree_> {
  template <class ApTag = void, class H, class A, class T = detail::ApplyTag<ApTag, H, A>>
  static platform::Ap<T, platform::Tree<platform::Arg<T, platform::ResultOf<H, A>>>> traverse1(H h, const platform::Tree<A>& t) {
    using B = platform::Arg<T, platform::ResultOf<H, A>>;
    using Tree = platform::Tree<B>;
    auto label = h(t.rootLabel);
    if (t.subForest.null()) return detail::mappedOver<T>([](const B& b) { return Tree(b); }, label);
    const auto node = [](const B& b, const platform::NonEmpty<Tree>& forest) { return Tree(b, platform::toList(forest)); };
    return detail::joinedWith<T>(node, label, [&h, &t] {
      return platform::withStackRoom([&h, &t] {
        const auto subtree = [&h](const platform::Tree<A>& u) { return traverse1<T>(h, u); };
        return detail::traverseNonEmpty<T>(subtree, t.subForest.head(), t.subForest.tail());
      });
    });
  }
};

// The first component is carried over unchanged and never passed to h.
template <class C>
struct Traversable1<platform::Pair_<C>> : Traversable1Defaults<Traversable1<platform::Pair_<C>>, platform::Pair_<C>> {
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const std::pair<C, A>& p) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = platform::Arg<T, platform::ResultOf<H, A>>;
    return detail::mappedOver<T>([x = p.first](const B& b) { return std::pair<C, B>(x, b); }, h(p.second));
  }
};

// The real part's effect first; the number is rebuilt from both new parts.
template <>
struct Traversable1<platform::Complex_> : Traversable1Defaults<Traversable1<platform::Complex_>, platform::Complex_> {
  template <class ApTag = void, class H, class A>
  static auto traverse1(H h, const platform::Complex<A>& z) {
    using T = detail::ApplyTag<ApTag, H, A>;
    using B = platform::Arg<T, platform::ResultOf<H, A>>;
    const auto complex = [](const B& re, const B& im) { return platform::Complex<B>{re, im}; };
    return detail::joinedWith<T>(complex, h(z.realPart), [&h, &z] { return h(z.imagPart); });
  }
};

}  // namespace Stitchwork::Semigroup::Traversable::Class
