// Alt records of the generic representation types (see Stitchwork/Functor/Alt.hpp).
#pragma once

#include <type_traits>
#include <utility>

#include "Stitchwork/Functor/Alt.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Reflection/GenericRecords.hpp"
#include "platform/Lazy.hpp"

namespace Stitchwork::Functor::Alt {

namespace detail {

// The ApTag a wrapper hands its wrapped functor F: F itself for the wrapper's own tag.
template <class ApTag, class Wrapper, class F>
using InnerApTag = std::conditional_t<std::is_same_v<ApTag, Wrapper>, F, ApTag>;

// Rec1 f and M1 i c f: f's `alt` on the fields, each taken out of its deferred wrapper only when
// f's `alt` demands it; f's own `some` and `many` under the wrapper.
template <class Tag, class F>
struct DelegatingAlt {
  using Functor = platform::Functor<Tag>;

  template <class W>
  static W alt(const platform::Lazy<W>& a, const platform::Lazy<W>& b) {
    using Inner = std::decay_t<decltype(field(a.force()))>;
    const auto unwrapped = [](const platform::Lazy<W>& w) { return platform::Lazy<Inner>::defer([w] { return field(w.force()); }); };
    return W{Alt<F>::alt(unwrapped(a), unwrapped(b))};
  }
  template <class ApTag = Tag, class W>
  static auto some(const W& v) {
    auto inner = Alt<F>::template some<InnerApTag<ApTag, Tag, F>>(field(v));
    return platform::Ap<Tag, platform::Arg<F, decltype(inner)>>{std::move(inner)};
  }
  template <class ApTag = Tag, class W>
  static auto many(const W& v) {
    auto inner = Alt<F>::template many<InnerApTag<ApTag, Tag, F>>(field(v));
    return platform::Ap<Tag, platform::Arg<F, decltype(inner)>>{std::move(inner)};
  }

 private:
  template <class G, class P>
  static const auto& field(const platform::Rec1<G, P>& x) {
    return x.unRec1;
  }
  template <class I, class Meta, class G, class P>
  static const auto& field(const platform::M1<I, Meta, G, P>& x) {
    return x.unM1;
  }
};

}  // namespace detail

// V1 has no values: its alternative and repetitions are unreachable.
template <>
struct Alt<platform::V1_> {
  using Functor = platform::Functor<platform::V1_>;
  template <class A>
  static platform::V1<A> alt(const platform::Lazy<platform::V1<A>>& a, const platform::Lazy<platform::V1<A>>&) {
    return platform::absurd<platform::V1<A>>(a.force());
  }
  template <class ApTag = platform::V1_, class A>
  static platform::V1<platform::List<A>> some(const platform::V1<A>& v) {
    return platform::absurd<platform::V1<platform::List<A>>>(v);
  }
  template <class ApTag = platform::V1_, class A>
  static platform::V1<platform::List<A>> many(const platform::V1<A>& v) {
    return platform::absurd<platform::V1<platform::List<A>>>(v);
  }
};

template <>
struct Alt<platform::U1_> {
  using Functor = platform::Functor<platform::U1_>;
  template <class A>
  static platform::U1<A> alt(const platform::Lazy<platform::U1<A>>&, const platform::Lazy<platform::U1<A>>&) {
    return {};
  }
  template <class ApTag = platform::U1_, class A>
  static platform::U1<platform::List<A>> some(const platform::U1<A>&) {
    return {};
  }
  template <class ApTag = platform::U1_, class A>
  static platform::U1<platform::List<A>> many(const platform::U1<A>&) {
    return {};
  }
};

// K1 over a semigroup c: the constants combined, the left one first.
template <class I, class C>
  requires platform::IsSemigroup<C>
struct Alt<platform::K1_<I, C>> : AltDefaults<Alt<platform::K1_<I, C>>, platform::K1_<I, C>> {
  template <class A>
  static platform::K1<I, C, A> alt(const platform::Lazy<platform::K1<I, C, A>>& a, const platform::Lazy<platform::K1<I, C, A>>& b) {
    return {platform::Semigroup<C>::append(a.force().unK1, b.force().unK1)};
  }
};

template <class F>
  requires IsAlt<F>
struct Alt<platform::Rec1_<F>> : detail::DelegatingAlt<platform::Rec1_<F>, F> {};

template <class I, class Meta, class F>
  requires IsAlt<F>
struct Alt<platform::M1_<I, Meta, F>> : detail::DelegatingAlt<platform::M1_<I, Meta, F>, F> {};

// f :*: g: both operands evaluated, the left first; each side's `alt`.
template <class F, class G>
  requires IsAlt<F> && IsAlt<G>
struct Alt<platform::Product1_<F, G>> : AltDefaults<Alt<platform::Product1_<F, G>>, platform::Product1_<F, G>> {
  template <class A>
  static platform::Product1<F, G, A> alt(const platform::Lazy<platform::Product1<F, G, A>>& a,
                                         const platform::Lazy<platform::Product1<F, G, A>>& b) {
    const auto& x = a.force();
    const auto& y = b.force();
    return {Alt<F>::alt(platform::Lazy<platform::Ap<F, A>>(x.left), platform::Lazy<platform::Ap<F, A>>(y.left)),
            Alt<G>::alt(platform::Lazy<platform::Ap<G, A>>(x.right), platform::Lazy<platform::Ap<G, A>>(y.right))};
  }
};

// f :.: g: f's `alt` on the composed values; g is not involved.
template <class F, class G>
  requires IsAlt<F> && platform::IsFunctor<G>
struct Alt<platform::Comp1_<F, G>> : AltDefaults<Alt<platform::Comp1_<F, G>>, platform::Comp1_<F, G>> {
  template <class A>
  static platform::Comp1<F, G, A> alt(const platform::Lazy<platform::Comp1<F, G, A>>& a, const platform::Lazy<platform::Comp1<F, G, A>>& b) {
    using Inner = platform::Ap<F, platform::Ap<G, A>>;
    return {Alt<F>::alt(platform::Lazy<Inner>::defer([a] { return a.force().unComp1; }),
                        platform::Lazy<Inner>::defer([b] { return b.force().unComp1; }))};
  }
};

}  // namespace Stitchwork::Functor::Alt
