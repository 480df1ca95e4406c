// Apply and Bind records of the generic representation types and of the other wrappers that
// delegate to the records of what they wrap (the monoid `Alt` of an alternative functor,
// `WrappedMonad`, `WrappedArrow`; see Stitchwork/Functor/Bind/Class.hpp), and `gliftF2`,
// `gliftF3` and `gbind`, which run a type's operations through the records of its one-parameter
// generic representation.
#pragma once

#include <utility>

#include "Stitchwork/Functor/Bind/detail/Interfaces.hpp"
#include "Stitchwork/Functor/Bind/detail/PlainInstances.hpp"
#include "platform/Monoids/Alt.hpp"
#include "platform/Interfaces/Arrow.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Reflection/GenericRecords.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Functors/WrappedArrow.hpp"
#include "platform/Functors/WrappedMonad.hpp"

namespace Stitchwork::Functor::Bind::Class {

namespace detail {

// The one field of Rec1, M1 and the monoid Alt.
template <class F, class A>
const auto& field(const platform::Alt<F, A>& x) {
  return x.getAlt;
}
template <class F, class P>
const auto& field(const platform::Rec1<F, P>& x) {
  return x.unRec1;
}
template <class I, class Meta, class F, class P>
const auto& field(const platform::M1<I, Meta, F, P>& x) {
  return x.unM1;
}

// Rec1 f, M1 i c f and the monoid Alt f: f's own four slots on the fields.
template <class Self, class Tag, class F>
struct DelegatingApply : ApplyDefaults<Self, Tag> {
  template <class WF, class WA>
  static auto ap(const WF& fs, const WA& xs) {
    return wrapped(Apply<F>::ap(field(fs), field(xs)));
  }
  template <class WA, class WB>
  static auto then(const WA& a, const WB& b) {
    return wrapped(Apply<F>::then(field(a), field(b)));
  }
  template <class WA, class WB>
  static auto before(const WA& a, const WB& b) {
    return wrapped(Apply<F>::before(field(a), field(b)));
  }
  template <class H, class WA, class WB>
  static auto liftF2(H h, const WA& a, const WB& b) {
    return wrapped(Apply<F>::liftF2(std::move(h), field(a), field(b)));
  }

  template <class FB>
  static platform::Ap<Tag, platform::Arg<F, FB>> wrapped(FB x) {
    return {std::move(x)};
  }
};

// f's bind on the field, the function's results unwrapped; `join` binds with the unwrapping
// function (f's own `join` is never used).
template <class Self, class Tag, class F>
struct DelegatingBind : BindDefaults<Self, Tag> {
  template <class WA, class K>
  static auto bind(const WA& m, K k) {
    using A = platform::Arg<Tag, WA>;
    auto inner = Bind<F>::bind(field(m), [k](const A& a) { return field(k(a)); });
    return platform::Ap<Tag, platform::Arg<F, decltype(inner)>>{std::move(inner)};
  }
  template <class WWA>
  static auto join(const WWA& mm) {
    using WA = platform::Arg<Tag, WWA>;
    auto inner = Bind<F>::bind(field(mm), [](const WA& w) { return field(w); });
    return platform::Ap<Tag, platform::Arg<F, decltype(inner)>>{std::move(inner)};
  }
};

}  // namespace detail

// V1 has no values: every operation is unreachable.
template <>
struct Apply<platform::V1_> : ApplyDefaults<Apply<platform::V1_>, platform::V1_> {
  template <class G, class A>
  static platform::V1<platform::ResultOf<G, A>> ap(const platform::V1<G>& f, const platform::V1<A>&) {
    return platform::absurd<platform::V1<platform::ResultOf<G, A>>>(f);
  }
  template <class A, class B>
  static platform::V1<B> then(const platform::V1<A>& a, const platform::V1<B>&) {
    return platform::absurd<platform::V1<B>>(a);
  }
  template <class A, class B>
  static platform::V1<A> before(const platform::V1<A>& a, const platform::V1<B>&) {
    return platform::absurd<platform::V1<A>>(a);
  }
  template <class H, class A, class B>
  static platform::V1<platform::ResultOf<H, A, B>> liftF2(H, const platform::V1<A>& a, const platform::V1<B>&) {
    return platform::absurd<platform::V1<platform::ResultOf<H, A, B>>>(a);
  }
};

template <>
struct Bind<platform::V1_> : BindDefaults<Bind<platform::V1_>, platform::V1_> {
  template <class A, class K>
  static platform::ResultOf<K, A> bind(const platform::V1<A>& m, K) {
    return platform::absurd<platform::ResultOf<K, A>>(m);
  }
  template <class A>
  static platform::V1<A> join(const platform::V1<platform::V1<A>>& mm) {
    return platform::absurd<platform::V1<A>>(mm);
  }
};

template <>
struct Apply<platform::U1_> : detail::PlatformApply<Apply<platform::U1_>, platform::U1_> {
  template <class H, class A, class B>
  static platform::U1<platform::ResultOf<H, A, B>> liftF2(H, const platform::U1<A>&, const platform::U1<B>&) {
    return {};
  }
};

template <>
struct Bind<platform::U1_> : detail::PlatformBind<Bind<platform::U1_>, platform::U1_> {
  template <class A>
  static platform::U1<A> join(const platform::U1<platform::U1<A>>&) {
    return {};
  }
};

template <>
struct Apply<platform::Par1_> : detail::PlatformApply<Apply<platform::Par1_>, platform::Par1_> {
  template <class H, class A, class B>
  static platform::Par1<platform::ResultOf<H, A, B>> liftF2(H h, const platform::Par1<A>& a, const platform::Par1<B>& b) {
    return {h(a.unPar1, b.unPar1)};
  }
};

template <>
struct Bind<platform::Par1_> : BindDefaults<Bind<platform::Par1_>, platform::Par1_> {
  template <class A, class K>
  static platform::ResultOf<K, A> bind(const platform::Par1<A>& m, K k) {
    return k(m.unPar1);
  }
  template <class A>
  static platform::Par1<A> join(const platform::Par1<platform::Par1<A>>& mm) {
    return mm.unPar1;
  }
};

template <class F>
  requires IsApply<F>
struct Apply<platform::Rec1_<F>> : detail::DelegatingApply<Apply<platform::Rec1_<F>>, platform::Rec1_<F>, F> {};

template <class F>
  requires IsBind<F>
struct Bind<platform::Rec1_<F>> : detail::DelegatingBind<Bind<platform::Rec1_<F>>, platform::Rec1_<F>, F> {};

template <class I, class Meta, class F>
  requires IsApply<F>
struct Apply<platform::M1_<I, Meta, F>> : detail::DelegatingApply<Apply<platform::M1_<I, Meta, F>>, platform::M1_<I, Meta, F>, F> {};

template <class I, class Meta, class F>
  requires IsBind<F>
struct Bind<platform::M1_<I, Meta, F>> : detail::DelegatingBind<Bind<platform::M1_<I, Meta, F>>, platform::M1_<I, Meta, F>, F> {};

template <class F>
  requires IsApply<F>
struct Apply<platform::Alt_<F>> : detail::DelegatingApply<Apply<platform::Alt_<F>>, platform::Alt_<F>, F> {};

template <class F>
  requires IsBind<F>
struct Bind<platform::Alt_<F>> : detail::DelegatingBind<Bind<platform::Alt_<F>>, platform::Alt_<F>, F> {};

// WrappedMonad m: the monad's `ap`, `*>` and `<*`; `liftF2` maps (bind and return) and then
// goes through `ap` (the default); bind and join through the monad's bind, unwrapping.
template <class M>
  requires platform::IsMonad<M>
struct Apply<platform::WrappedMonad_<M>> : detail::PlatformApply<Apply<platform::WrappedMonad_<M>>, platform::WrappedMonad_<M>> {};

template <class M>
  requires platform::IsMonad<M>
struct Bind<platform::WrappedMonad_<M>> : BindDefaults<Bind<platform::WrappedMonad_<M>>, platform::WrappedMonad_<M>> {
  template <class A, class K>
  static platform::ResultOf<K, A> bind(const platform::WrappedMonad<M, A>& m, K k) {
    return {platform::Monad<M>::bind(m.unwrapMonad, [k](const A& a) { return k(a).unwrapMonad; })};
  }
  template <class A>
  static platform::WrappedMonad<M, A> join(const platform::WrappedMonad<M, platform::WrappedMonad<M, A>>& mm) {
    using Inner = platform::WrappedMonad<M, A>;
    return {platform::Monad<M>::bind(mm.unwrapMonad, [](const Inner& w) { return w.unwrapMonad; })};
  }
};

// WrappedArrow a b: the platform's slots; `liftF2` is the fan-out of the two arrows followed by
// h on the pair of results (the platform's liftA2). No Bind.
template <class Tag, class B>
  requires platform::IsArrow<Tag>
struct Apply<platform::WrappedArrow_<Tag, B>> : detail::PlatformApply<Apply<platform::WrappedArrow_<Tag, B>>, platform::WrappedArrow_<Tag, B>> {
  template <class H, class WA, class WB>
  static auto liftF2(H h, const WA& u, const WB& v) {
    return platform::Applicative<platform::WrappedArrow_<Tag, B>>::liftA2(std::move(h), u, v);
  }
};

// K1 over a semigroup c: the constants combined with `<>`, the left one on the left.
template <class I, class C>
  requires platform::IsSemigroup<C>
struct Apply<platform::K1_<I, C>> : ApplyDefaults<Apply<platform::K1_<I, C>>, platform::K1_<I, C>> {
  template <class G, class A>
  static platform::K1<I, C, platform::ResultOf<G, A>> ap(const platform::K1<I, C, G>& f, const platform::K1<I, C, A>& x) {
    return {platform::Semigroup<C>::append(f.unK1, x.unK1)};
  }
  template <class A, class B>
  static platform::K1<I, C, B> then(const platform::K1<I, C, A>& a, const platform::K1<I, C, B>& b) {
    return {platform::Semigroup<C>::append(a.unK1, b.unK1)};
  }
  template <class A, class B>
  static platform::K1<I, C, A> before(const platform::K1<I, C, A>& a, const platform::K1<I, C, B>& b) {
    return {platform::Semigroup<C>::append(a.unK1, b.unK1)};
  }
  template <class H, class A, class B>
  static platform::K1<I, C, platform::ResultOf<H, A, B>> liftF2(H, const platform::K1<I, C, A>& a, const platform::K1<I, C, B>& b) {
    return {platform::Semigroup<C>::append(a.unK1, b.unK1)};
  }
};

// f :*: g: each side's `ap`; `then`, `before` and `liftF2` map the left operand and go through
// that `ap` (the defaults), never the sides' own.
template <class F, class G>
  requires IsApply<F> && IsApply<G>
struct Apply<platform::Product1_<F, G>> : ApplyDefaults<Apply<platform::Product1_<F, G>>, platform::Product1_<F, G>> {
  template <class H, class A>
  static platform::Product1<F, G, platform::ResultOf<H, A>> ap(const platform::Product1<F, G, H>& fs, const platform::Product1<F, G, A>& xs) {
    return {Apply<F>::ap(fs.left, xs.left), Apply<G>::ap(fs.right, xs.right)};
  }
};

template <class F, class G>
  requires IsBind<F> && IsBind<G>
struct Bind<platform::Product1_<F, G>> : BindDefaults<Bind<platform::Product1_<F, G>>, platform::Product1_<F, G>> {
  template <class A, class K>
  static platform::ResultOf<K, A> bind(const platform::Product1<F, G, A>& m, K k) {
    return {Bind<F>::bind(m.left, [k](const A& a) { return k(a).left; }), Bind<G>::bind(m.right, [k](const A& a) { return k(a).right; })};
  }
  template <class A>
  static platform::Product1<F, G, A> join(const platform::Product1<F, G, platform::Product1<F, G, A>>& mm) {
    using Inner = platform::Product1<F, G, A>;
    return {Bind<F>::bind(mm.left, [](const Inner& p) { return p.left; }), Bind<G>::bind(mm.right, [](const Inner& p) { return p.right; })};
  }
};

// f :.: g: g's `ap` mapped over the function structure with f's fmap, then f's `ap`; the other
// slots map first (g's fmap under f's) and go through that `ap`.
template <class F, class G>
  requires IsApply<F> && IsApply<G>
struct Apply<platform::Comp1_<F, G>> : ApplyDefaults<Apply<platform::Comp1_<F, G>>, platform::Comp1_<F, G>> {
  template <class H, class A>
  static platform::Comp1<F, G, platform::ResultOf<H, A>> ap(const platform::Comp1<F, G, H>& fs, const platform::Comp1<F, G, A>& xs) {
    using GH = platform::Ap<G, H>;
    using GA = platform::Ap<G, A>;
    const auto applyInner = [](const GH& gh) { return [gh](const GA& ga) { return Apply<G>::ap(gh, ga); }; };
    return {Apply<F>::ap(platform::Functor<F>::fmap(applyInner, fs.unComp1), xs.unComp1)};
  }
};

// `liftF2`, `liftF3` and `bind` of a type through its generic representation's records.
template <class Tag, class H, class FA, class FB>
  requires platform::IsGeneric1<Tag>
auto gliftF2(H h, const FA& a, const FB& b) {
  using Rep = typename platform::Generic1<Tag>::Rep1;
  return platform::Generic1<Tag>::to1(Apply<Rep>::liftF2(std::move(h), platform::Generic1<Tag>::from1(a), platform::Generic1<Tag>::from1(b)));
}

template <class Tag, class H, class FA, class FB, class FC>
  requires platform::IsGeneric1<Tag>
auto gliftF3(H h, const FA& a, const FB& b, const FC& c) {
  using G1 = platform::Generic1<Tag>;
  using Rep = typename G1::Rep1;
  using A = platform::ParameterOf<decltype(G1::from1(a))>;
  using B = platform::ParameterOf<decltype(G1::from1(b))>;
  using C = platform::ParameterOf<decltype(G1::from1(c))>;
  const auto curried = [h](const A& x) {
    return [h, x](const B& y) { return [h, x, y](const C& z) { return h(x, y, z); }; };
  };
  return G1::to1(Apply<Rep>::ap(Apply<Rep>::ap(platform::Functor<Rep>::fmap(curried, G1::from1(a)), G1::from1(b)), G1::from1(c)));
}

template <class Tag, class MA, class K>
  requires platform::IsGeneric1<Tag>
auto gbind(const MA& m, K k) {
  using G1 = platform::Generic1<Tag>;
  using Rep = typename G1::Rep1;
  using A = platform::ParameterOf<decltype(G1::from1(m))>;
  return G1::to1(Bind<Rep>::bind(G1::from1(m), [k](const A& a) { return G1::from1(k(a)); }));
}

}  // namespace Stitchwork::Functor::Bind::Class
