// Stitchwork.Contravariant.Divise: consumers combined by splitting each input in two, without a
// unit consumer, `Divise<Tag>`.
//
// Superclass: `Contravariant<Tag>` (the platform's). Slot:
//
// | slot     | host   | meaning                                                                  |
// |----------|--------|--------------------------------------------------------------------------|
// | `divise` | divise | `divise<A>(split, x, y)`: each A split into (B, C), B handed to x, C to y |
//
// The consumed type A is not fixed by the arguments, so `divise` takes it first; the free
// `divise<A>` finds the record from x's type. `divised(x, y)` consumes pairs, the first
// component going to x, the second to y. `gdivise<Tag, A>` and `gdivised<Tag>` go through a
// type's generic representation (`Generic1`).
//
// `WrappedDivisible<F, A>` (field `unwrapDivisible`, built by `WrapDivisible(x)`, tag
// `WrappedDivisible_<F>`) turns a platform `Divisible` into a Divise: `divise` is F's `divide`.
//
// `lazyFanout(split, p)` and `strictFanout(split, p)` split the value of a pair (a, w) into
// ((b, w), (c, w)), calling split once and sharing its result. Results of the transformers are
// evaluated values, so the two compute the same thing; the lazy transformers use the first, the
// strict ones the second.
//
// Records, with what each calls (a consumer never calls more than it needs):
// - `Comparison_`, `Equivalence_`, `Predicate_`: both compared values split, the first first,
//   before either consumer; the second consumer only where the first leaves the answer open
//   (`EQ`, resp. true).
// - `Op_<R>` over a semigroup R: split, then x(b) <> y(c), y(c) computed only where R's `<>`
//   needs it.
// - `Const_<M>`, `Constant_<M>` over a semigroup: the constants combined, x's on the left; split
//   is never called. `Proxy_`, `U1_`: nothing is called. `V1_`: unreachable.
// - Wrappers handing the inner `divise` the fields: `Backwards_`, `Reverse_`, `IdentityT_`, the
//   monoid `Alt_`, `Rec1_`, `M1_`, `WrappedDivisible_`.
// - Products `functor::Product_<F, G>` and `Product1_<F, G>`: each side's `divise`.
// - Compositions `Compose_<F, G>` and `Comp1_<F, G>` (F with an Apply record): F's `liftF2` of
//   G's `divise` with the same split.
// - `ReaderT_`: both actions run with the same environment, the inner `divise` of split. The
//   lazy and strict `StateT_` (both actions with the same state) and `WriterT_`: the inner
//   `divise` of the fanout of split over the result pairs; `RWST_` likewise over result
//   triples (value, state, output).
// - `MaybeT_`: a Nothing goes to both consumers as Nothing, split not called; a Just is split once
//   and its halves handed on as Justs. `ExceptT_` likewise, a Left handed unchanged to both.
#pragma once

#include <tuple>
#include <type_traits>
#include <utility>

#include "Stitchwork/Contravariant/detail/Wrappers.hpp"
#include "Stitchwork/Functor/Bind/Class.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Functors/Constant.hpp"
#include "platform/Reflection/Coercion.hpp"
#include "platform/Contravariant/Contravariant.hpp"
#include "platform/Contravariant/Transformers.hpp"
#include "platform/Contravariant/Divisible.hpp"
#include "platform/Either.hpp"
#include "platform/Transformers/ExceptT.hpp"
#include "platform/Functors/Product.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Maybe.hpp"
#include "platform/Transformers/MaybeT.hpp"
#include "platform/Proxy.hpp"
#include "platform/Transformers/RWST.hpp"
#include "platform/Transformers/ReaderT.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/SharedFunction.hpp"
#include "platform/Transformers/StateT.hpp"
#include "platform/Transformers/WriterT.hpp"

namespace Stitchwork::Contravariant::Divise {

// ---------------------------------------------------------------------------------------------
// WrappedDivisible

template <class F, class A>
struct WrappedDivisible {
  using value_type = A;
  platform::Ap<F, A> unwrapDivisible;
};

template <class F>
struct WrappedDivisible_ {
  template <class A>
  using apply = WrappedDivisible<F, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

// x wrapped, its tag taken from its type.
template <class FA>
WrappedDivisible<platform::TagOf<FA>, platform::Arg<platform::TagOf<FA>, FA>> WrapDivisible(FA x) {
  return {std::move(x)};
}

}  // namespace Stitchwork::Contravariant::Divise

template <class F, class A>
struct platform::TagOfImpl<Stitchwork::Contravariant::Divise::WrappedDivisible<F, A>> {
  using type = Stitchwork::Contravariant::Divise::WrappedDivisible_<F>;
};

template <class F, class A>
struct platform::Representation<Stitchwork::Contravariant::Divise::WrappedDivisible<F, A>> {
  using type = platform::Ap<F, A>;
};

// F's contramap on the field.
template <class F>
  requires platform::IsContravariant<F>
struct platform::Contravariant<Stitchwork::Contravariant::Divise::WrappedDivisible_<F>>
    : platform::ContravariantDefaults<platform::Contravariant<Stitchwork::Contravariant::Divise::WrappedDivisible_<F>>> {
  template <class A, class G, class B>
  static Stitchwork::Contravariant::Divise::WrappedDivisible<F, A> contramap(
      G g, const Stitchwork::Contravariant::Divise::WrappedDivisible<F, B>& x) {
    return {platform::Contravariant<F>::template contramap<A>(std::move(g), x.unwrapDivisible)};
  }
};

namespace Stitchwork::Contravariant::Divise {

// ---------------------------------------------------------------------------------------------
// The interface

template <class Tag>
struct Divise;

template <class Tag>
concept IsDivise = requires { sizeof(Divise<Tag>); };

template <class A, class Split, class FB, class FC>
  requires IsDivise<platform::TagOf<FB>>
auto divise(Split split, const FB& x, const FC& y) {
  return Divise<platform::TagOf<FB>>::template divise<A>(std::move(split), x, y);
}

namespace detail {

// The split of a pair into its components.
template <class B, class C>
struct Unpair {
  const std::pair<B, C>& operator()(const std::pair<B, C>& p) const { return p; }
};

}  // namespace detail

// The consumer of pairs: the first component to x, the second to y.
template <class Tag = void, class FB, class FC>
auto divised(const FB& x, const FC& y) {
  using T = platform::GivenOrTagOf<Tag, FB>;
  using B = platform::Arg<T, FB>;
  using C = platform::Arg<T, FC>;
  return Divise<T>::template divise<std::pair<B, C>>(detail::Unpair<B, C>{}, x, y);
}

// `divise` through Tag's generic representation.
template <class Tag, class A, class Split, class FB, class FC>
  requires platform::IsGeneric1<Tag>
auto gdivise(Split split, const FB& x, const FC& y) {
  using G1 = platform::Generic1<Tag>;
  return G1::to1(Divise<typename G1::Rep1>::template divise<A>(std::move(split), G1::from1(x), G1::from1(y)));
}

template <class Tag, class FB, class FC>
  requires platform::IsGeneric1<Tag>
auto gdivised(const FB& x, const FC& y) {
  using G1 = platform::Generic1<Tag>;
  using B = platform::ParameterOf<decltype(G1::from1(x))>;
  using C = platform::ParameterOf<decltype(G1::from1(y))>;
  return gdivise<Tag, std::pair<B, C>>(detail::Unpair<B, C>{}, x, y);
}

// ---------------------------------------------------------------------------------------------
// Fanouts

// ((b, w), (c, w)) for p = (a, w) and split(a) = (b, c); split called once.
template <class Split, class A, class W>
auto lazyFanout(const Split& split, const std::pair<A, W>& p) {
  const auto [b, c] = split(p.first);
  using B = std::remove_cvref_t<decltype(b)>;
  using C = std::remove_cvref_t<decltype(c)>;
  return std::pair<std::pair<B, W>, std::pair<C, W>>({b, p.second}, {c, p.second});
}

// The same as `lazyFanout`: the pair is already evaluated.
template <class Split, class A, class W>
auto strictFanout(const Split& split, const std::pair<A, W>& p) {
  return lazyFanout(split, p);
}

namespace detail {

template <platform::Strictness K>
struct PairFanout {
  template <class Split, class P>
  static auto apply(const Split& split, const P& p) {
    if constexpr (K == platform::Strictness::lazy) {
      return lazyFanout(split, p);
    } else {
      return strictFanout(split, p);
    }
  }
};

// The split of result triples (a, s, w) into ((b, s, w), (c, s, w)); split called once.
template <class Split, class A, class S, class W>
auto tripleFanout(const Split& split, const std::tuple<A, S, W>& t) {
  const auto [b, c] = split(std::get<0>(t));
  using B = std::remove_cvref_t<decltype(b)>;
  using C = std::remove_cvref_t<decltype(c)>;
  return std::pair<std::tuple<B, S, W>, std::tuple<C, S, W>>({b, std::get<1>(t), std::get<2>(t)},
                                                             {c, std::get<1>(t), std::get<2>(t)});
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Consumers of plain values

template <>
struct Divise<platform::Comparison_> {
  using Contravariant = platform::Contravariant<platform::Comparison_>;
  template <class A, class Split, class B, class C>
  static platform::Comparison<A> divise(Split split, const platform::Comparison<B>& x, const platform::Comparison<C>& y) {
    return platform::Divisible<platform::Comparison_>::divide<A>(std::move(split), x, y);
  }
};

template <>
struct Divise<platform::Equivalence_> {
  using Contravariant = platform::Contravariant<platform::Equivalence_>;
  template <class A, class Split, class B, class C>
  static platform::Equivalence<A> divise(Split split, const platform::Equivalence<B>& x, const platform::Equivalence<C>& y) {
    return platform::Divisible<platform::Equivalence_>::divide<A>(std::move(split), x, y);
  }
};

template <>
struct Divise<platform::Predicate_> {
  using Contravariant = platform::Contravariant<platform::Predicate_>;
  template <class A, class Split, class B, class C>
  static platform::Predicate<A> divise(Split split, const platform::Predicate<B>& x, const platform::Predicate<C>& y) {
    return platform::Divisible<platform::Predicate_>::divide<A>(std::move(split), x, y);
  }
};

template <class R>
  requires platform::IsSemigroup<R>
struct Divise<platform::Op_<R>> {
  using Contravariant = platform::Contravariant<platform::Op_<R>>;
  template <class A, class Split, class B, class C>
  static platform::Op<R, A> divise(Split split, const platform::Op<R, B>& x, const platform::Op<R, C>& y) {
    return {platform::shareFunction([split = std::move(split), x, y](const A& a) {
      const std::pair<B, C> parts = split(a);
      return platform::Semigroup<R>::appendLazy(x(parts.first), platform::Lazy<R>::defer([y, c = parts.second] { return y(c); }));
    })};
  }
};

// ---------------------------------------------------------------------------------------------
// Consumers that hold no function

template <class M>
  requires platform::IsSemigroup<M>
struct Divise<platform::Const_<M>> {
  using Contravariant = platform::Contravariant<platform::Const_<M>>;
  template <class A, class Split, class B, class C>
  static platform::Const<M, A> divise(const Split&, const platform::Const<M, B>& x, const platform::Const<M, C>& y) {
    return {platform::Semigroup<M>::append(x.getConst, y.getConst)};
  }
};

template <class M>
  requires platform::IsSemigroup<M>
struct Divise<platform::Constant_<M>> {
  using Contravariant = platform::Contravariant<platform::Constant_<M>>;
  template <class A, class Split, class B, class C>
  static platform::Constant<M, A> divise(const Split&, const platform::Constant<M, B>& x, const platform::Constant<M, C>& y) {
    return {platform::Semigroup<M>::append(x.getConstant, y.getConstant)};
  }
};

template <>
struct Divise<platform::Proxy_> {
  using Contravariant = platform::Contravariant<platform::Proxy_>;
  template <class A, class Split, class B, class C>
  static platform::Proxy<A> divise(const Split&, platform::Proxy<B>, platform::Proxy<C>) {
    return {};
  }
};

template <>
struct Divise<platform::U1_> {
  using Contravariant = platform::Contravariant<platform::U1_>;
  template <class A, class Split, class B, class C>
  static platform::U1<A> divise(const Split&, platform::U1<B>, platform::U1<C>) {
    return {};
  }
};

template <>
struct Divise<platform::V1_> {
  using Contravariant = platform::Contravariant<platform::V1_>;
  template <class A, class Split, class B, class C>
  static platform::V1<A> divise(const Split&, const platform::V1<B>& x, const platform::V1<C>&) {
    return platform::absurd<platform::V1<A>>(x);
  }
};

// ---------------------------------------------------------------------------------------------
// Wrappers that pass through

namespace detail {

// The wrapper of tag `Tag` around F: F's `divise` of the fields, wrapped again.
template <class Tag, class F>
struct WrapperDivise {
  using Contravariant = platform::Contravariant<Tag>;
  template <class A, class Split, class X, class Y>
  static platform::Ap<Tag, A> divise(Split split, const X& x, const Y& y) {
    return {Divise<F>::template divise<A>(std::move(split), ::Stitchwork::Contravariant::detail::wrapped(x),
                                          ::Stitchwork::Contravariant::detail::wrapped(y))};
  }
};

}  // namespace detail

template <class F>
  requires IsDivise<F>
struct Divise<platform::Backwards_<F>> : detail::WrapperDivise<platform::Backwards_<F>, F> {};

template <class F>
  requires IsDivise<F>
struct Divise<platform::Reverse_<F>> : detail::WrapperDivise<platform::Reverse_<F>, F> {};

template <class M>
  requires IsDivise<M>
struct Divise<platform::IdentityT_<M>> : detail::WrapperDivise<platform::IdentityT_<M>, M> {};

template <class F>
  requires IsDivise<F>
struct Divise<platform::Alt_<F>> : detail::WrapperDivise<platform::Alt_<F>, F> {};

template <class F>
  requires IsDivise<F>
struct Divise<platform::Rec1_<F>> : detail::WrapperDivise<platform::Rec1_<F>, F> {};

template <class I, class Meta, class F>
  requires IsDivise<F>
struct Divise<platform::M1_<I, Meta, F>> : detail::WrapperDivise<platform::M1_<I, Meta, F>, F> {};

template <class F>
  requires platform::IsDivisible<F>
struct Divise<WrappedDivisible_<F>> {
  using Contravariant = platform::Contravariant<WrappedDivisible_<F>>;
  template <class A, class Split, class B, class C>
  static WrappedDivisible<F, A> divise(Split split, const WrappedDivisible<F, B>& x, const WrappedDivisible<F, C>& y) {
    return {platform::Divisible<F>::template divide<A>(std::move(split), x.unwrapDivisible, y.unwrapDivisible)};
  }
};

// ---------------------------------------------------------------------------------------------
// Products

template <class F, class G>
  requires IsDivise<F> && IsDivise<G>
struct Divise<platform::functor::Product_<F, G>> {
  using Contravariant = platform::Contravariant<platform::functor::Product_<F, G>>;
  template <class A, class Split, class B, class C>
  static platform::functor::Product<F, G, A> divise(const Split& split, const platform::functor::Product<F, G, B>& x,
                                                    const platform::functor::Product<F, G, C>& y) {
    auto first = Divise<F>::template divise<A>(split, x.first, y.first);
    return {std::move(first), Divise<G>::template divise<A>(split, x.second, y.second)};
  }
};

template <class F, class G>
  requires IsDivise<F> && IsDivise<G>
struct Divise<platform::Product1_<F, G>> {
  using Contravariant = platform::Contravariant<platform::Product1_<F, G>>;
  template <class A, class Split, class B, class C>
  static platform::Product1<F, G, A> divise(const Split& split, const platform::Product1<F, G, B>& x, const platform::Product1<F, G, C>& y) {
    auto left = Divise<F>::template divise<A>(split, x.left, y.left);
    return {std::move(left), Divise<G>::template divise<A>(split, x.right, y.right)};
  }
};

// ---------------------------------------------------------------------------------------------
// Compositions: F's liftF2 of G's divise at every pair of positions

namespace detail {

template <class F, class G, class A, class Split, class GB, class GC>
auto liftDivise(Split split, const platform::Ap<F, GB>& x, const platform::Ap<F, GC>& y) {
  const auto inner = [split = std::move(split)](const GB& gb, const GC& gc) { return Divise<G>::template divise<A>(split, gb, gc); };
  return ::Stitchwork::Functor::Bind::Class::Apply<F>::liftF2(inner, x, y);
}

}  // namespace detail

template <class F, class G>
  requires ::Stitchwork::Functor::Bind::Class::IsApply<F> && IsDivise<G>
struct Divise<platform::Compose_<F, G>> {
  using Contravariant = platform::Contravariant<platform::Compose_<F, G>>;
  template <class A, class Split, class B, class C>
  static platform::Compose<F, G, A> divise(Split split, const platform::Compose<F, G, B>& x, const platform::Compose<F, G, C>& y) {
    return {detail::liftDivise<F, G, A, Split, platform::Ap<G, B>, platform::Ap<G, C>>(std::move(split), x.getCompose, y.getCompose)};
  }
};

template <class F, class G>
  requires ::Stitchwork::Functor::Bind::Class::IsApply<F> && IsDivise<G>
struct Divise<platform::Comp1_<F, G>> {
  using Contravariant = platform::Contravariant<platform::Comp1_<F, G>>;
  template <class A, class Split, class B, class C>
  static platform::Comp1<F, G, A> divise(Split split, const platform::Comp1<F, G, B>& x, const platform::Comp1<F, G, C>& y) {
    return {detail::liftDivise<F, G, A, Split, platform::Ap<G, B>, platform::Ap<G, C>>(std::move(split), x.unComp1, y.unComp1)};
  }
};

// ---------------------------------------------------------------------------------------------
// Transformers over environment, state and output

template <class R, class M>
  requires IsDivise<M>
struct Divise<platform::ReaderT_<R, M>> {
  using Contravariant = platform::Contravariant<platform::ReaderT_<R, M>>;
  template <class A, class Split, class B, class C>
  static platform::ReaderT<R, M, A> divise(Split split, const platform::ReaderT<R, M, B>& x, const platform::ReaderT<R, M, C>& y) {
    return platform::readerT<R, M>([split = std::move(split), runX = x.runReaderT, runY = y.runReaderT](const R& e) {
      auto mx = runX(e);
      return Divise<M>::template divise<A>(split, mx, runY(e));
    });
  }
};

template <platform::Strictness K, class S, class M>
  requires IsDivise<M>
struct Divise<platform::StateT_<K, S, M>> {
  using Contravariant = platform::Contravariant<platform::StateT_<K, S, M>>;
  template <class A, class Split, class B, class C>
  static platform::StateT<K, S, M, A> divise(Split split, const platform::StateT<K, S, M, B>& x,
                                                     const platform::StateT<K, S, M, C>& y) {
    return platform::stateT<K, S, M>([split = std::move(split), runX = x.runStateT, runY = y.runStateT](const S& s) {
      const auto fanout = [split](const std::pair<A, S>& p) { return detail::PairFanout<K>::apply(split, p); };
      auto mx = runX(s);
      return Divise<M>::template divise<std::pair<A, S>>(fanout, mx, runY(s));
    });
  }
};

template <platform::Strictness K, class W, class M>
  requires IsDivise<M>
struct Divise<platform::WriterT_<K, W, M>> {
  using Contravariant = platform::Contravariant<platform::WriterT_<K, W, M>>;
  template <class A, class Split, class B, class C>
  static platform::WriterT<K, W, M, A> divise(Split split, const platform::WriterT<K, W, M, B>& x,
                                                      const platform::WriterT<K, W, M, C>& y) {
    const auto fanout = [split = std::move(split)](const std::pair<A, W>& p) { return detail::PairFanout<K>::apply(split, p); };
    return {Divise<M>::template divise<std::pair<A, W>>(fanout, x.runWriterT, y.runWriterT)};
  }
};

template <platform::Strictness K, class R, class W, class S, class M>
  requires IsDivise<M>
struct Divise<platform::RWST_<K, R, W, S, M>> {
  using Contravariant = platform::Contravariant<platform::RWST_<K, R, W, S, M>>;
  template <class A, class Split, class B, class C>
  static platform::RWST<K, R, W, S, M, A> divise(Split split, const platform::RWST<K, R, W, S, M, B>& x,
                                                         const platform::RWST<K, R, W, S, M, C>& y) {
    const auto run = [split = std::move(split), runX = x.runRWST, runY = y.runRWST](const R& e, const S& s) {
      const auto fanout = [split](const std::tuple<A, S, W>& t) { return detail::tripleFanout(split, t); };
      auto mx = runX(e, s);
      return Divise<M>::template divise<std::tuple<A, S, W>>(fanout, mx, runY(e, s));
    };
    return platform::rwsT<K, R, W, S, M>(run);
  }
};

// ---------------------------------------------------------------------------------------------
// Transformers with failure

template <class M>
  requires IsDivise<M>
struct Divise<platform::MaybeT_<M>> {
  using Contravariant = platform::Contravariant<platform::MaybeT_<M>>;
  template <class A, class Split, class B, class C>
  static platform::MaybeT<M, A> divise(Split split, const platform::MaybeT<M, B>& x, const platform::MaybeT<M, C>& y) {
    const auto halves = [split = std::move(split)](const platform::Maybe<A>& v) {
      using Halves = std::pair<platform::Maybe<B>, platform::Maybe<C>>;
      if (!v) return Halves(platform::Nothing, platform::Nothing);
      const std::pair<B, C> parts = split(*v);
      return Halves(parts.first, parts.second);
    };
    return {Divise<M>::template divise<platform::Maybe<A>>(halves, x.runMaybeT, y.runMaybeT)};
  }
};

template <class E, class M>
  requires IsDivise<M>
struct Divise<platform::ExceptT_<E, M>> {
  using Contravariant = platform::Contravariant<platform::ExceptT_<E, M>>;
  template <class A, class Split, class B, class C>
  static platform::ExceptT<E, M, A> divise(Split split, const platform::ExceptT<E, M, B>& x, const platform::ExceptT<E, M, C>& y) {
    const auto halves = [split = std::move(split)](const platform::Either<E, A>& v) {
      using EB = platform::Either<E, B>;
      using EC = platform::Either<E, C>;
      if (v.isLeft()) return std::pair<EB, EC>(EB::left(v.fromLeft()), EC::left(v.fromLeft()));
      const std::pair<B, C> parts = split(v.fromRight());
      return std::pair<EB, EC>(EB::right(parts.first), EC::right(parts.second));
    };
    return {Divise<M>::template divise<platform::Either<E, A>>(halves, x.runExceptT, y.runExceptT)};
  }
};

}  // namespace Stitchwork::Contravariant::Divise
