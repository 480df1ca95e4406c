// What the keyed containers (Map, IntMap) share: the types of the pair ranges they are built
// from, their keyed traversals, their comparisons, and their printed form.
#pragma once

#include <compare>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Text/Show.hpp"

namespace platform::detail {

// The value type of a value given plain or deferred, whatever its references and const.
template <class X>
using DeferredValue = Undeferred<std::remove_cvref_t<X>>;

// The key and value types of a range of std::pair<K, V> or std::pair<K, Lazy<V>>.
template <class Pairs>
using PairOfRange = std::remove_cvref_t<std::ranges::range_reference_t<Pairs>>;
template <class Pairs>
using RangeKey = std::remove_cvref_t<typename PairOfRange<Pairs>::first_type>;
template <class Pairs>
using RangeValue = DeferredValue<typename PairOfRange<Pairs>::second_type>;

// Raised when an applicative hands a traversal's rebuilding step fewer results than the
// structure has elements (only an applicative whose `decidesAlone` misreports can).
[[noreturn]] void raiseTooFewResults(const char* operation);

// The keyed traversal of a map m (`traverseWithKey`, `traverseMaybeWithKey`): f(key, value) for
// the entries in order, none after an effect that decides alone, the effects combined in that
// order and the list of their results handed to `rebuild`.
template <class ApTag, class FB, class F, class Map, class Rebuild>
auto traverseEntries(F& f, const Map& m, Rebuild rebuild) {
  using T = GivenOrTagOf<ApTag, FB>;
  auto effects = effectsUntilDecided<T, FB>(m, [&f](const auto& entry) { return f(entry.first, entry.second.force()); });
  return Functor<T>::fmap(std::move(rebuild), combineEffects<T>(effects));
}

// The results of a traversal, taken one by one by the rebuilding step, in the order of the
// entries; a result missing raises (raiseTooFewResults).
template <class R>
class TraversalResults {
 public:
  TraversalResults(const List<R>& results, const char* operation) noexcept
      : next_(results.begin()), end_(results.end()), operation_(operation) {}

  const R& take() {
    if (next_ == end_) raiseTooFewResults(operation_);
    return *next_++;
  }

 private:
  typename List<R>::const_iterator next_;
  typename List<R>::const_iterator end_;
  const char* operation_;
};

// Equal entry lists: keys by K's Eq record, then values (demanded) by V's.
template <class K, class V, class Entries>
bool equalEntries(const Entries& a, const Entries& b) {
  auto x = a.begin(), y = b.begin();
  for (; x != a.end() && y != b.end(); ++x, ++y) {
    if (!Eq<K>::eq(x->first, y->first) || !Eq<V>::eq(x->second.force(), y->second.force())) return false;
  }
  return x == a.end() && y == b.end();
}

// The entry lists compared lexicographically, each entry by its key (K's Ord record), then its
// value (V's, demanded); a proper prefix first.
template <class K, class V, class Entries>
std::weak_ordering compareEntries(const Entries& a, const Entries& b) {
  auto x = a.begin(), y = b.begin();
  for (; x != a.end() && y != b.end(); ++x, ++y) {
    Ordering order = Ord<K>::compare(x->first, y->first);
    if (order == Ordering::EQ) order = Ord<V>::compare(x->second.force(), y->second.force());
    if (order != Ordering::EQ) return order == Ordering::LT ? std::weak_ordering::less : std::weak_ordering::greater;
  }
  if (x == a.end()) return y == b.end() ? std::weak_ordering::equivalent : std::weak_ordering::less;
  return std::weak_ordering::greater;
}

// "fromList [(k,v),…]": the pairs in the given order, keys by showKey and values by showValue at
// precedence 0; parenthesised when d > 10.
template <class ShowKey, class ShowValue, class Pairs>
void showKeyedContainer(const ShowKey& showKey, const ShowValue& showValue, int d, const Pairs& pairs, std::string& out) {
  const auto showPairs = [&](int, const Pairs& ps, std::string& o) {
    showListWith([&](const auto& pair, std::string& text) {
      text.push_back('(');
      showKey(0, pair.first, text);
      text.push_back(',');
      showValue(0, pair.second.force(), text);
      text.push_back(')');
    }, ps, o);
  };
  showsUnaryWith(showPairs, "fromList", d, pairs, out);
}

}  // namespace platform::detail
