// Lists under a tag whose records count the calls of mapM, wither and witherM, to see which a
// filtering record uses.
#pragma once

#include <utility>

#include "Sievable.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Folds/Traversable.hpp"

namespace sievable_test {

// Since `apply` is platform::List itself, a bare list does not carry this tag; the counting
// records are reached where a type names the tag, as in Compose<Counted_, Counted_, int>.
struct Counted_ {
  template <class A>
  using apply = platform::List<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

}  // namespace sievable_test

template <>
struct platform::Functor<sievable_test::Counted_> : Functor<List_> {};
template <>
struct platform::Foldable<sievable_test::Counted_> : Foldable<List_> {};
template <>
struct platform::Traversable<sievable_test::Counted_> : Traversable<List_> {
  static inline int mapMCalls = 0;
  // Forwards to the list's traverse after counting. The inherited traverse leaves the counter as
  // it was, so the count tells the two routes apart.
  template <class MTag = void, class F, class A>
  static auto mapM(F f, const List<A>& xs) {
    ++mapMCalls;
    return Traversable<List_>::traverse<MTag>(std::move(f), xs);
  }
};
template <>
struct Sievable::Filterable<sievable_test::Counted_> : Filterable<platform::List_> {};
template <>
struct Sievable::Sievable<sievable_test::Counted_> : Sievable<platform::List_> {
  static inline int witherCalls = 0;
  static inline int witherMCalls = 0;
  template <class ApTag = void, class G, class A>
  static auto wither(G g, const platform::List<A>& xs) {
    ++witherCalls;
    return Sievable<platform::List_>::wither<ApTag>(std::move(g), xs);
  }
  // Delegates to the List_ record rather than to this one, so a call made inside the list's own
  // filtering leaves both counters alone.
  template <class MTag = void, class G, class A>
  static auto witherM(G g, const platform::List<A>& xs) {
    ++witherMCalls;
    return Sievable<platform::List_>::witherM<MTag>(std::move(g), xs);
  }
};
