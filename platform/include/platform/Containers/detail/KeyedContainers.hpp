// What the keyed containers (Map, IntMap) share: the types of the pair ranges they are built
// from, the combination of a traversal's effects, and their printed form.
#pragma once

#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Interfaces/Applicative.hpp"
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

// The effects of a traversal, made in order, combined right-nested with `liftA2` from `pure` of
// the empty list into one effect of the list of their results (as the list traversal does).
template <class T, class FB>
Ap<T, List<Arg<T, FB>>> combineEffects(const std::vector<FB>& effects) {
  using B = Arg<T, FB>;
  const auto prepend = [](const B& b, const List<B>& bs) { return List<B>::cons(b, bs); };
  Ap<T, List<B>> result = Applicative<T>::pure(List<B>());
  for (auto effect = effects.rbegin(); effect != effects.rend(); ++effect) {
    result = Applicative<T>::liftA2(prepend, *effect, result);
  }
  return result;
}

// Raised when an applicative hands a traversal's rebuilding step fewer results than the
// structure has elements (only an applicative whose `decidesAlone` misreports can).
[[noreturn]] void raiseTooFewResults(const char* operation);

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
