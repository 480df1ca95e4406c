// A monoid as a semigroup: `WrappedMonoid<M>` holds an M, and its `<>` is M's `mappend`, its
// `mempty` M's.
//
// Its field is `unwrapMonoid`. Equality and ordering are the content's; printed as
// "WrapMonoid {unwrapMonoid = [1]}". `stimes` is the semigroup default (n ≤ 0 raises
// "stimes: positive multiplier expected").
#pragma once

#include <compare>
#include <tuple>

#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Semigroup.hpp"

namespace platform {

template <class M>
struct WrappedMonoid {
  M unwrapMonoid;
  friend bool operator==(const WrappedMonoid&, const WrappedMonoid&) = default;
  friend auto operator<=>(const WrappedMonoid&, const WrappedMonoid&) = default;
};

template <class M>
struct Declaration<WrappedMonoid<M>> {
  static constexpr TypeName type{"platform", "platform.Semigroup", "WrappedMonoid"};
  using Parameters = TypeList<M>;
  static constexpr bool newtype = true;
  static constexpr Instance instances = Instance::Eq | Instance::Ord | Instance::Show;
  static constexpr auto constructors = std::tuple{
      record<WrappedMonoid<M>>("WrapMonoid", field("unwrapMonoid", &WrappedMonoid<M>::unwrapMonoid))};
};

template <class M>
  requires IsMonoid<M>
struct Semigroup<WrappedMonoid<M>> : SemigroupDefaults<Semigroup<WrappedMonoid<M>>, WrappedMonoid<M>> {
  static WrappedMonoid<M> append(const WrappedMonoid<M>& a, const WrappedMonoid<M>& b) {
    return {Monoid<M>::mappend(a.unwrapMonoid, b.unwrapMonoid)};
  }
};

template <class M>
  requires IsMonoid<M>
struct Monoid<WrappedMonoid<M>> : MonoidDefaults<Monoid<WrappedMonoid<M>>, WrappedMonoid<M>> {
  static WrappedMonoid<M> mempty() { return {Monoid<M>::mempty()}; }
};

}  // namespace platform
