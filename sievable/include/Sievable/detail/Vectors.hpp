// Filtering boxed vectors (see Sievable.hpp).
#pragma once

#include <utility>

#include "Data/Flowfuse/detail/Filtering.hpp"
#include "Data/Flowfuse/detail/Folds.hpp"
#include "Data/Flowfuse/detail/Producers.hpp"
#include "Data/Keyedwalk/detail/ArrayInstances.hpp"
#include "Sievable/detail/Interfaces.hpp"
#include "Sievable/detail/Lists.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Containers/Vector.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monad.hpp"

namespace Sievable {

namespace detail {

// One pass over v into one fresh array of v's length: keep(i, x, out) pushes what element i at
// position i leaves behind (nothing, the element, or a new value). The result views the filled
// front of the array.
template <class B, class A, class Keep>
platform::Vector<B> keepInOnePass(const platform::Vector<A>& v, Keep keep) {
  const platform::Int n = v.length();
  platform::VectorBuilder<B> out(n);
  const A* elements = v.begin();
  for (platform::Int i = 0; i < n; ++i) keep(i, elements[i], out);
  return std::move(out).freeze();
}

}  // namespace detail

// Vector: the pure methods are one pass into one array of the input's length; kept values are
// stored as they are.
template <>
struct Filterable<platform::Vector_> : FilterableDefaults<Filterable<platform::Vector_>, platform::Vector_> {
  template <class G, class A>
  static auto mapMaybe(G g, const platform::Vector<A>& v) {
    using B = detail::JustOf<G, A>;
    return detail::keepInOnePass<B>(v, [&g](platform::Int, const A& x, platform::VectorBuilder<B>& out) {
      if (auto y = g(x)) out.push(std::move(*y));
    });
  }
  template <class A>
  static platform::Vector<A> catMaybes(const platform::Vector<platform::Maybe<A>>& v) {
    return detail::keepInOnePass<A>(v, [](platform::Int, const platform::Maybe<A>& x, platform::VectorBuilder<A>& out) {
      if (x) out.push(*x);
    });
  }
  template <class P, class A>
  static platform::Vector<A> filter(P p, const platform::Vector<A>& v) {
    return detail::keepInOnePass<A>(v, [&p](platform::Int, const A& x, platform::VectorBuilder<A>& out) {
      if (p(x)) out.push(x);
    });
  }
};

// `wither` is the list's loop over the elements, the kept results rebuilt with the vector's
// growing construction from a list. `witherM` runs the monadic filter-map of a stream over the
// positions: each element's effect bound in position order (through the monad's loop where it
// has one), the kept results gathered in a list inside the monad, then one array of the input's
// length. `filterA` and `witherMap` are the defaults over `wither`.
template <>
struct Sievable<platform::Vector_> : SievableDefaults<Sievable<platform::Vector_>, platform::Vector_> {
  template <class ApTag = void, class G, class A>
  static auto wither(G g, const platform::Vector<A>& v) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<G, A>>;
    using B = typename platform::Arg<E, platform::ResultOf<G, A>>::value_type;
    return platform::Functor<E>::fmap([](const platform::List<B>& ys) { return platform::vector::fromList(ys); },
                                      detail::witherList<E>(g, platform::vector::toList(v)));
  }

  template <class MTag = void, class G, class A>
  static auto witherM(G g, const platform::Vector<A>& v) {
    namespace Stream = Data::Flowfuse::Monadic;
    using M = detail::EffectTag<MTag, platform::ResultOf<G, A>>;
    using B = typename platform::Arg<M, platform::ResultOf<G, A>>::value_type;
    const platform::Int n = v.length();
    auto elements = Stream::generate<M>(n, [v](platform::Int i) { return v.begin()[i]; });
    return platform::Monad<M>::bind(Stream::toList(Stream::mapMaybeM(std::move(g), std::move(elements))),
                                    [n](const platform::List<B>& kept) {
                                      return platform::Applicative<M>::pure(platform::vector::fromListN(n, kept));
                                    });
  }
};

// Indexed by position from 0 (the input's position, whatever was dropped before it).
template <>
struct FilterableWithIndex<platform::Vector_>
    : FilterableWithIndexDefaults<FilterableWithIndex<platform::Vector_>, platform::Vector_> {
  using Index = platform::Int;

  template <class G, class A>
  static auto imapMaybe(G g, const platform::Vector<A>& v) {
    using B = detail::JustOf<G, platform::Int, A>;
    return detail::keepInOnePass<B>(v, [&g](platform::Int i, const A& x, platform::VectorBuilder<B>& out) {
      if (auto y = g(i, x)) out.push(std::move(*y));
    });
  }
  template <class P, class A>
  static platform::Vector<A> ifilter(P p, const platform::Vector<A>& v) {
    return detail::keepInOnePass<A>(v, [&p](platform::Int i, const A& x, platform::VectorBuilder<A>& out) {
      if (p(i, x)) out.push(x);
    });
  }
};

// The defaults: the indexed traversal (the list's, rebuilt with the vector's length), then the
// one-pass catMaybes.
template <>
struct SievableWithIndex<platform::Vector_>
    : SievableWithIndexDefaults<SievableWithIndex<platform::Vector_>, platform::Vector_> {
  using Index = platform::Int;
};

}  // namespace Sievable
