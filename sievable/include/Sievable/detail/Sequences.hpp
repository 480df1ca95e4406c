// Filtering sequences (see Sievable.hpp).
#pragma once

#include <utility>

#include "Sievable/detail/Interfaces.hpp"
#include "Sievable/detail/Lists.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/ListFilter.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/Seq.hpp"

namespace Sievable {

// Seq: the elements go through a list and come back with the sequence's `fromList`, so no node
// of the input is reused; `filter` is the sequence's own.
template <>
struct Filterable<platform::Seq_> : FilterableDefaults<Filterable<platform::Seq_>, platform::Seq_> {
  template <class G, class A>
  static auto mapMaybe(G g, const platform::Seq<A>& xs) {
    return platform::seq::fromList(platform::mapMaybe(std::move(g), platform::seq::toList(xs)));
  }
  template <class A>
  static platform::Seq<A> catMaybes(const platform::Seq<platform::Maybe<A>>& xs) {
    return platform::seq::fromList(platform::catMaybes(platform::seq::toList(xs)));
  }
  template <class P, class A>
  static platform::Seq<A> filter(P p, const platform::Seq<A>& xs) {
    return platform::seq::filter(std::move(p), xs);
  }
};

// `wither` is the list's loop over the elements, the kept ones rebuilt with `fromList`; the
// others are the defaults over it (`witherM` binds nothing).
template <>
struct Sievable<platform::Seq_> : SievableDefaults<Sievable<platform::Seq_>, platform::Seq_> {
  template <class ApTag = void, class G, class A>
  static auto wither(G g, const platform::Seq<A>& xs) {
    using E = detail::EffectTag<ApTag, platform::ResultOf<G, A>>;
    using B = typename platform::Arg<E, platform::ResultOf<G, A>>::value_type;
    return platform::Functor<E>::fmap([](const platform::List<B>& ys) { return platform::seq::fromList(ys); },
                                      detail::witherList<E>(g, platform::seq::toList(xs)));
  }
};

// Indexed by position from 0: the defaults over `mapWithIndex` and `traverseWithIndex`.
template <>
struct FilterableWithIndex<platform::Seq_> : FilterableWithIndexDefaults<FilterableWithIndex<platform::Seq_>, platform::Seq_> {
  using Index = platform::Int;
};

template <>
struct SievableWithIndex<platform::Seq_> : SievableWithIndexDefaults<SievableWithIndex<platform::Seq_>, platform::Seq_> {
  using Index = platform::Int;
};

}  // namespace Sievable
