// The tags of duomorph's two-parameter types, written once.
//
// A type `W<Ps..., A, B>` (Ps its fixed parameters: a bifunctor, functors …) names its first
// parameter `first_parameter`, its last `value_type` and its two-parameter tag
// `two_parameter_tag`, the tag template's specialisation `W_<Ps...>`. Its tags derive from:
//
// - `TwoParameterTag<W, W_, Ps...>`: `apply<A, B>` is `W<Ps..., A, B>`, `arg1` and `arg2` read
//   the two parameters back, `fixFirst<A>` names the one-parameter tag `W_<Ps..., A>`;
// - `OneParameterTag<W_<Ps...>, A>`, the tag with the first parameter fixed: `apply<B>` and
//   `arg`; or `OneParameterTagOverTwo<W_<Ps...>, A>`, the same with `unfixed` and `fixed`, for a
//   wrapper whose one-parameter lifted forms are its two-parameter ones with A's own operations
//   (Data/Duomorph/detail/RecordWrapper.hpp).
//
//   template <class P> struct Flip_<P> : detail::TwoParameterTag<Flip, Flip_, P> {};
//   template <class P, class A> struct Flip_<P, A> : detail::OneParameterTagOverTwo<Flip_<P>, A> {};
//
// `platform::TagOf` and `platform::Tag2Of` of such a type are `W_<Ps..., A>` and `W_<Ps...>`,
// from its `two_parameter_tag` (the specialisations at the end of this header).
#pragma once

#include "platform/Hkt.hpp"

namespace Data::Duomorph::detail {

template <template <class...> class W, template <class...> class Tag, class... Ps>
struct TwoParameterTag {
  template <class A, class B>
  using apply = W<Ps..., A, B>;
  template <class FAB>
  using arg1 = typename FAB::first_parameter;
  template <class FAB>
  using arg2 = typename FAB::value_type;
  template <class A>
  using fixFirst = Tag<Ps..., A>;
};

template <class Tag2, class A>
struct OneParameterTag {
  template <class B>
  using apply = typename Tag2::template apply<A, B>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class Tag2, class A>
struct OneParameterTagOverTwo : OneParameterTag<Tag2, A> {
  using unfixed = Tag2;
  using fixed = A;
};

template <class W>
concept NamesItsTags = requires {
  typename W::two_parameter_tag;
  typename W::first_parameter;
};

}  // namespace Data::Duomorph::detail

namespace platform {

template <::Data::Duomorph::detail::NamesItsTags W>
struct TagOfImpl<W> {
  using type = typename W::two_parameter_tag::template fixFirst<typename W::first_parameter>;
};

template <::Data::Duomorph::detail::NamesItsTags W>
struct Tag2OfImpl<W> {
  using type = typename W::two_parameter_tag;
};

}  // namespace platform
