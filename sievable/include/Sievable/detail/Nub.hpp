// De-duplication by an ordered or a hashed key, and the flag-and-value functor `BoolPair` (see
// Sievable.hpp).
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "Daru/VovoRuz/Ezurezez.hpp"
#include "Sievable/detail/Interfaces.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Containers/List.hpp"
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

// A list's first occurrences on demand: the first element of xs that `admit` lets in (admit(x,
// seen) is the seen keys with x's added, Nothing when x's key is among them), then the same walk
// over the rest from the grown keys, deferred. Runs of repeated elements are skipped in a loop;
// every cell shares `admit`.
template <class A, class Seen, class Admit>
platform::List<A> firstOccurrences(const std::shared_ptr<const Admit>& admit, platform::List<A> xs, const Seen& seen) {
  for (; !xs.null(); xs = xs.tail()) {
    platform::Maybe<Seen> grown = (*admit)(xs.head(), seen);
    if (!grown) continue;
    const auto later = [admit, rest = xs.lazyTail(), grown = std::move(*grown)] { return firstOccurrences(admit, rest.force(), grown); };
    return platform::List<A>::cons(xs.head(), platform::Lazy<platform::List<A>>::defer(later));
  }
  return platform::List<A>();
}

// The elements `admit` lets in, starting from no keys seen: a list on demand, any other container
// through its witherM in the seen-keys monad.
template <class Seen, class Admit, class TA>
auto keepAdmitted(Admit admit, const TA& c) {
  using A = platform::ElementOf<TA>;
  if constexpr (std::is_same_v<platform::TagOf<TA>, platform::List_>) {
    return firstOccurrences(std::make_shared<const Admit>(std::move(admit)), c, Seen());
  } else {
    const auto step = [admit = std::move(admit)](const A& x) {
      return seenKeysStep<Seen>([admit, x](const Seen& seen) {
        platform::Maybe<Seen> grown = admit(x, seen);
        if (!grown) return platform::Identity<std::pair<platform::Maybe<A>, Seen>>{{platform::Nothing, seen}};
        return platform::Identity<std::pair<platform::Maybe<A>, Seen>>{{platform::Maybe<A>(x), std::move(*grown)}};
      });
    };
    return dropSeen(step, c, Seen());
  }
}

template <class K>
using SeenHashes = Daru::VovoRuz::Ezurezez::HashMap<K, platform::Unit>;

// The one unit cell every seen-keys map stores, so a present key leaves its map unchanged.
inline const platform::Lazy<platform::Unit>& storedUnit() {
  static const platform::Lazy<platform::Unit> cell = platform::Lazy<platform::Unit>::defer([] { return platform::unit; });
  return cell;
}

// The seen keys with k added, Nothing when k is among them: k is hashed once, and a key already
// seen (the common case of a list with few distinct keys) allocates nothing.
template <class K>
platform::Maybe<SeenHashes<K>> admitHashed(const K& k, const SeenHashes<K>& seen) {
  namespace trie = Daru::VovoRuz::Ezurezez;
  const platform::Word h = trie::hash(k);
  if (trie::lookupRecordCollisionH(h, k, seen)) return platform::Nothing;
  return trie::insertP(h, k, storedUnit(), seen);
}

}  // namespace detail

// The elements whose key differs from every earlier element's key (earlier in the order the
// container's witherM visits), each the input's own value; keys kept in an ordered set. A list's
// result is built on demand, so an endless list gives its first occurrences one by one.
template <class KeyOf, class TA>
  requires IsSievable<platform::TagOf<TA>>
auto ordNubOn(KeyOf keyOf, const TA& c) {
  using A = platform::ElementOf<TA>;
  using Seen = platform::Set<std::decay_t<platform::ResultOf<KeyOf, A>>>;
  const auto admit = [keyOf = std::move(keyOf)](const A& x, const Seen& seen) { return platform::ordset::insertIfAbsent(keyOf(x), seen); };
  return detail::keepAdmitted<Seen>(admit, c);
}

template <class TA>
  requires IsSievable<platform::TagOf<TA>>
auto ordNub(const TA& c) {
  return ordNubOn([](const auto& x) { return x; }, c);
}

// The same with the keys in a hash trie map to the unit value.
template <class KeyOf, class TA>
  requires IsSievable<platform::TagOf<TA>>
auto hashNubOn(KeyOf keyOf, const TA& c) {
  using A = platform::ElementOf<TA>;
  using K = std::decay_t<platform::ResultOf<KeyOf, A>>;
  using Seen = detail::SeenHashes<K>;
  const auto admit = [keyOf = std::move(keyOf)](const A& x, const Seen& seen) { return detail::admitHashed<K>(keyOf(x), seen); };
  return detail::keepAdmitted<Seen>(admit, c);
}

template <class TA>
  requires IsSievable<platform::TagOf<TA>>
auto hashNub(const TA& c) {
  return hashNubOn([](const auto& x) { return x; }, c);
}

}  // namespace Sievable
