// De-duplication by an ordered or a hashed key, and the flag-and-value functor `BoolPair` (see
// Sievable.hpp).
#pragma once

#include <utility>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Sievable/detail/Interfaces.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Identity.hpp"
#include "platform/Lazy.hpp"
#include "platform/Maybe.hpp"
#include "platform/Transformers/MonadTrans.hpp"
#include "platform/Containers/Set.hpp"
#include "platform/Transformers/StateT.hpp"
#include "platform/Unit.hpp"

namespace Sievable {

// A flag, always evaluated, and a deferred value.
template <class A>
struct BoolPair {
  using value_type = A;
  bool flag;
  platform::Lazy<A> value;
};

struct BoolPair_ {
  template <class A>
  using apply = BoolPair<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

}  // namespace Sievable

template <class A>
struct platform::TagOfImpl<Sievable::BoolPair<A>> {
  using type = Sievable::BoolPair_;
};

// The flag kept, the value mapped when first demanded.
template <>
struct platform::Functor<Sievable::BoolPair_> : FunctorDefaults<Functor<Sievable::BoolPair_>> {
  template <class G, class A>
  static Sievable::BoolPair<ResultOf<G, A>> fmap(G g, const Sievable::BoolPair<A>& p) {
    using B = ResultOf<G, A>;
    return {p.flag, Lazy<B>::defer([g = std::move(g), value = p.value] { return g(value.force()); })};
  }
  template <class B, class A>
  static Sievable::BoolPair<B> replace(const B& b, const Sievable::BoolPair<A>& p) {
    return {p.flag, Lazy<B>(b)};
  }
};

namespace Sievable {

namespace detail {

// The lazy state monad over Identity whose state is the keys seen so far.
template <class S>
using SeenKeys = platform::lazy::StateT_<S, platform::Identity_>;

template <class S, class Run>
auto seenKeysStep(Run run) {
  return platform::stateT<platform::Strictness::lazy, S, platform::Identity_>(std::move(run));
}

// The container's witherM in the seen-keys monad with the element step, run from `start`.
template <class S, class Step, class TA>
auto dropSeen(const Step& step, const TA& c, S start) {
  return Sievable<platform::TagOf<TA>>::template witherM<SeenKeys<S>>(step, c).runStateT(start).runIdentity.first;
}

template <class K>
using SeenHashes = Daru::VovoRuz::Ezurezez::HashMap<K, platform::Unit>;

// The one unit cell every seen-keys map stores, so a present key leaves its map unchanged.
inline const platform::Lazy<platform::Unit>& storedUnit() {
  static const platform::Lazy<platform::Unit> cell = platform::Lazy<platform::Unit>::defer([] { return platform::unit; });
  return cell;
}

// The alteration of a key's entry: it always ends up holding the unit cell, and the flag says
// whether the key was present.
inline BoolPair<platform::Maybe<platform::Lazy<platform::Unit>>> markSeen(const platform::Maybe<platform::Lazy<platform::Unit>>& old) {
  using Marked = BoolPair<platform::Maybe<platform::Lazy<platform::Unit>>>;
  static const Marked absent{false, platform::Maybe<platform::Lazy<platform::Unit>>(storedUnit())};
  static const Marked present{true, absent.value};
  return old ? present : absent;
}

}  // namespace detail

// The elements whose key differs from every earlier element's key (earlier in the order the
// container's witherM visits), each the input's own value; keys kept in an ordered set.
template <class KeyOf, class TA>
  requires IsSievable<platform::TagOf<TA>>
auto ordNubOn(KeyOf keyOf, const TA& c) {
  using A = platform::ElementOf<TA>;
  using Seen = platform::Set<std::decay_t<platform::ResultOf<KeyOf, A>>>;
  const auto step = [keyOf = std::move(keyOf)](const A& x) {
    return detail::seenKeysStep<Seen>([keyOf, x](const Seen& seen) {
      platform::Maybe<Seen> inserted = platform::ordset::insertIfAbsent(keyOf(x), seen);
      if (!inserted) return platform::Identity<std::pair<platform::Maybe<A>, Seen>>{{platform::Nothing, seen}};
      return platform::Identity<std::pair<platform::Maybe<A>, Seen>>{{platform::Maybe<A>(x), std::move(*inserted)}};
    });
  };
  return detail::dropSeen(step, c, Seen());
}

template <class TA>
  requires IsSievable<platform::TagOf<TA>>
auto ordNub(const TA& c) {
  return ordNubOn([](const auto& x) { return x; }, c);
}

// The same with the keys in a hash trie map to the unit value: one `alterFEager` per element
// searches and inserts the key.
template <class KeyOf, class TA>
  requires IsSievable<platform::TagOf<TA>>
auto hashNubOn(KeyOf keyOf, const TA& c) {
  using A = platform::ElementOf<TA>;
  using K = std::decay_t<platform::ResultOf<KeyOf, A>>;
  using Seen = detail::SeenHashes<K>;
  const auto step = [keyOf = std::move(keyOf)](const A& x) {
    return detail::seenKeysStep<Seen>([keyOf, x](const Seen& seen) {
      const BoolPair<Seen> marked = Daru::VovoRuz::Ezurezez::alterFEager(detail::markSeen, keyOf(x), seen);
      const platform::Maybe<A> kept = marked.flag ? platform::Maybe<A>() : platform::Maybe<A>(x);
      return platform::Identity<std::pair<platform::Maybe<A>, Seen>>{{kept, marked.value.force()}};
    });
  };
  return detail::dropSeen(step, c, Seen());
}

template <class TA>
  requires IsSievable<platform::TagOf<TA>>
auto hashNub(const TA& c) {
  return hashNubOn([](const auto& x) { return x; }, c);
}

}  // namespace Sievable
