// Stitchwork.Isomorphism: an arrow paired with an arrow back.
//
// `Iso<K, A, B>` has two fields, in order: `embed` (`Ap<K, A, B>`) and `project`
// (`Ap<K, B, A>`). Records of `Iso_<K>`:
// - Semigroupoid (K Semigroupoid): `o(f, g)` embeds with f's `embed` after g's and projects with
//   g's `project` after f's;
// - the platform's Category (K Category): `id` pairs K's `id` twice; `compose(f, g)` as `o`,
//   with K's `compose`;
// - Groupoid (K Semigroupoid): `inv` swaps the two fields.
#pragma once

#include "Stitchwork/Groupoid.hpp"
#include "Stitchwork/Semigroupoid.hpp"
#include "platform/Interfaces/Arrow.hpp"
#include "platform/Hkt.hpp"

namespace Stitchwork::Isomorphism {

template <class K, class A, class B>
struct Iso {
  using first_parameter = A;
  using value_type = B;
  platform::Ap<K, A, B> embed;
  platform::Ap<K, B, A> project;
};

template <class K>
struct Iso_ {
  template <class A, class B>
  using apply = Iso<K, A, B>;
  template <class I>
  using arg1 = typename I::first_parameter;
  template <class I>
  using arg2 = typename I::value_type;
};

}  // namespace Stitchwork::Isomorphism

template <class K>
  requires Stitchwork::Semigroupoid::IsSemigroupoid<K>
struct Stitchwork::Semigroupoid::Semigroupoid<Stitchwork::Isomorphism::Iso_<K>> {
  template <class J, class L, class I>
  static Isomorphism::Iso<K, I, L> o(const Isomorphism::Iso<K, J, L>& f, const Isomorphism::Iso<K, I, J>& g) {
    return {Semigroupoid<K>::o(f.embed, g.embed), Semigroupoid<K>::o(g.project, f.project)};
  }
};

template <class K>
  requires Stitchwork::Semigroupoid::IsSemigroupoid<K>
struct Stitchwork::Groupoid::Groupoid<Stitchwork::Isomorphism::Iso_<K>> {
  using Semigroupoid = ::Stitchwork::Semigroupoid::Semigroupoid<Isomorphism::Iso_<K>>;
  template <class A, class B>
  static Isomorphism::Iso<K, B, A> inv(const Isomorphism::Iso<K, A, B>& f) {
    return {f.project, f.embed};
  }
};

namespace platform {

template <class K, class A, class B>
struct Tag2OfImpl<::Stitchwork::Isomorphism::Iso<K, A, B>> {
  using type = ::Stitchwork::Isomorphism::Iso_<K>;
};

template <class K>
  requires IsCategory<K>
struct Category<::Stitchwork::Isomorphism::Iso_<K>> {
  template <class A>
  static ::Stitchwork::Isomorphism::Iso<K, A, A> id() {
    return {Category<K>::template id<A>(), Category<K>::template id<A>()};
  }
  template <class B, class C, class A>
  static ::Stitchwork::Isomorphism::Iso<K, A, C> compose(const ::Stitchwork::Isomorphism::Iso<K, B, C>& g,
                                                        const ::Stitchwork::Isomorphism::Iso<K, A, B>& f) {
    return {Category<K>::compose(g.embed, f.embed), Category<K>::compose(f.project, g.project)};
  }
};

}  // namespace platform
