// Stitchwork.Semigroupoid.Dual: arrows read backwards.
//
// `Dual<K, A, B>` holds one field, `getDual`, an arrow `Ap<K, B, A>`, and is an arrow from A to B
// of the tag `Dual_<K>`. Records:
// - Semigroupoid (K Semigroupoid): `o(f, g)` is the Dual of K's `o` of g's arrow and f's, the
//   arrows composed in the other order;
// - the platform's Category (K Category): `id` K's, `compose(f, g)` K's `compose` of g's arrow
//   and f's;
// - Groupoid (K Groupoid, Stitchwork/Groupoid.hpp): composition as Semigroupoid, `inv` K's
//   `inv` of the arrow.
#pragma once

#include "Stitchwork/Semigroupoid.hpp"
#include "platform/Interfaces/Arrow.hpp"
#include "platform/Hkt.hpp"

namespace Stitchwork::Semigroupoid::Dual {

template <class K, class A, class B>
struct Dual {
  using first_parameter = A;
  using value_type = B;
  platform::Ap<K, B, A> getDual;
};

template <class K>
struct Dual_ {
  template <class A, class B>
  using apply = Dual<K, A, B>;
  template <class D>
  using arg1 = typename D::first_parameter;
  template <class D>
  using arg2 = typename D::value_type;
};

}  // namespace Stitchwork::Semigroupoid::Dual

template <class K>
  requires Stitchwork::Semigroupoid::IsSemigroupoid<K>
struct Stitchwork::Semigroupoid::Semigroupoid<Stitchwork::Semigroupoid::Dual::Dual_<K>> {
  template <class J, class L, class I>
  static Dual::Dual<K, I, L> o(const Dual::Dual<K, J, L>& f, const Dual::Dual<K, I, J>& g) {
    return {Semigroupoid<K>::o(g.getDual, f.getDual)};
  }
};

namespace platform {

template <class K, class A, class B>
struct Tag2OfImpl<::Stitchwork::Semigroupoid::Dual::Dual<K, A, B>> {
  using type = ::Stitchwork::Semigroupoid::Dual::Dual_<K>;
};

template <class K>
  requires IsCategory<K>
struct Category<::Stitchwork::Semigroupoid::Dual::Dual_<K>> {
  template <class A>
  static ::Stitchwork::Semigroupoid::Dual::Dual<K, A, A> id() {
    return {Category<K>::template id<A>()};
  }
  template <class B, class C, class A>
  static ::Stitchwork::Semigroupoid::Dual::Dual<K, A, C> compose(const ::Stitchwork::Semigroupoid::Dual::Dual<K, B, C>& g,
                                                               const ::Stitchwork::Semigroupoid::Dual::Dual<K, A, B>& f) {
    return {Category<K>::compose(f.getDual, g.getDual)};
  }
};

}  // namespace platform
