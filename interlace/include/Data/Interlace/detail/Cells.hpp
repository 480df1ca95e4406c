// What the keyed containers' alignments hold. Maps store deferred values (`Lazy<V>`), so an
// aligned value keeps the two stored cells as they were, unforced: `Aligned<A, B>` is a These of
// the cells, `Zipped<A, B>` a pair of them. Splitting such values back (unalign, unzip) stores
// the cells themselves again, so `unalign(align(m1, m2))` gives back m1's and m2's values.
#pragma once

#include <type_traits>
#include <utility>

#include "Davu/Duvar.hpp"
#include "platform/Lazy.hpp"

namespace Data::Interlace::Internal::detail {

using platform::Lazy;

template <class A, class B>
using Aligned = Davu::Duvar::These<Lazy<A>, Lazy<B>>;

template <class A, class B>
using Zipped = std::pair<Lazy<A>, Lazy<B>>;

template <class X>
struct CellTraits {
  using Value = X;
  static Lazy<X> cell(const X& x) { return Lazy<X>(x); }
};

template <class A>
struct CellTraits<Lazy<A>> {
  using Value = A;
  static const Lazy<A>& cell(const Lazy<A>& x) noexcept { return x; }
};

// The value type a part X of a These or a pair stands for: A for a cell Lazy<A>, else X.
template <class X>
using CellValue = typename CellTraits<X>::Value;

// The part as a cell to store: a cell itself, any other value as an evaluated cell.
template <class X>
decltype(auto) cellOf(const X& x) {
  return CellTraits<X>::cell(x);
}

// The part's value, a cell forced.
template <class X>
const CellValue<X>& valueOf(const X& x) {
  if constexpr (std::is_same_v<X, CellValue<X>>) return x;
  else return x.force();
}

}  // namespace Data::Interlace::Internal::detail
