// List conversion: the interface record `IsList<L>`, through which a structure is built from a
// list of its items and turned back into one.
//
// A record names its item type `Item` and has three slots, in order:
//   fromList(const List<Item>& xs) -> L
//   fromListN(Int n, const List<Item>& xs) -> L    n is a length hint the record may ignore
//   toList(const L& x) -> List<Item>
// `IsListDefaults` gives `fromListN` as `fromList`, ignoring the hint.
#pragma once

#include <concepts>

#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"

namespace platform {

template <class L>
struct IsList;

template <class L>
concept IsIsList = requires(const L& x, const List<typename IsList<L>::Item>& xs) {
  { IsList<L>::fromList(xs) } -> std::same_as<L>;
  { IsList<L>::toList(x) } -> std::same_as<List<typename IsList<L>::Item>>;
};

template <class Self, class L>
struct IsListDefaults {
  template <class Item>
  static L fromListN(Int, const List<Item>& xs) {
    return Self::fromList(xs);
  }
};

}  // namespace platform
