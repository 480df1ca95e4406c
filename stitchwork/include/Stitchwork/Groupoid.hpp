// Stitchwork.Groupoid: a semigroupoid whose arrows have inverses.
//
// `Groupoid<K>`, slots in order: the superclass `Semigroupoid` (K's composition, member alias)
// and `inv(f)`, the arrow back: from an arrow A to B, one from B to A. No default.
//
// Records here: the proofs `Coercion_` and `TypeEqual_` (the platform's `sym`), `HTypeEqual_`
// (the reflexivity proof the other way round), and `Dual_<K>` over a Groupoid K (K's `inv` of
// the arrow). `Iso_<K>` has its record in Stitchwork/Isomorphism.hpp. `inv(f)` takes K from f's
// type unless it is given first.
#pragma once

#include <type_traits>

#include "Stitchwork/Semigroupoid.hpp"
#include "Stitchwork/Semigroupoid/Dual.hpp"
#include "platform/Reflection/Coercion.hpp"
#include "platform/Hkt.hpp"
#include "platform/Reflection/TypeEquality.hpp"

namespace Stitchwork::Groupoid {

template <class K>
struct Groupoid;

template <class K>
concept IsGroupoid = requires { sizeof(Groupoid<K>); };

template <class K = void, class F>
auto inv(const F& f) {
  using T = platform::GivenOrTag2Of<K, F>;
  return Groupoid<T>::inv(f);
}

template <>
struct Groupoid<platform::Coercion_> {
  using Semigroupoid = ::Stitchwork::Semigroupoid::Semigroupoid<platform::Coercion_>;
  template <class A, class B>
  static platform::Coercion<B, A> inv(platform::Coercion<A, B> f) {
    return platform::sym(f);
  }
};

template <>
struct Groupoid<platform::TypeEqual_> {
  using Semigroupoid = ::Stitchwork::Semigroupoid::Semigroupoid<platform::TypeEqual_>;
  template <class A, class B>
  static platform::TypeEqual<B, A> inv(platform::TypeEqual<A, B> f) {
    return platform::sym(f);
  }
};

template <>
struct Groupoid<platform::HTypeEqual_> {
  using Semigroupoid = ::Stitchwork::Semigroupoid::Semigroupoid<platform::HTypeEqual_>;
  template <class A, class B>
  static platform::HTypeEqual<B, A> inv(platform::HTypeEqual<A, B>) {
    return platform::HRefl;
  }
};

template <class K>
  requires IsGroupoid<K>
struct Groupoid<::Stitchwork::Semigroupoid::Dual::Dual_<K>> {
  using Semigroupoid = ::Stitchwork::Semigroupoid::Semigroupoid<::Stitchwork::Semigroupoid::Dual::Dual_<K>>;
  template <class A, class B>
  static ::Stitchwork::Semigroupoid::Dual::Dual<K, B, A> inv(const ::Stitchwork::Semigroupoid::Dual::Dual<K, A, B>& f) {
    return {Groupoid<K>::inv(f.getDual)};
  }
};

}  // namespace Stitchwork::Groupoid
