// Stitchwork.Contravariant.Decide: consumers combined by choice, without a consumer of the empty
// type, `Decide<Tag>`.
//
// Superclass: `Contravariant<Tag>` (the platform's). Slot:
//
// | slot     | host   | meaning                                                                  |
// |----------|--------|--------------------------------------------------------------------------|
// | `decide` | decide | `decide<A>(choice, x, y)`: each A classified; a Left b to x, a Right c to y |
//
// The consumed type A is not fixed by the arguments, so `decide` takes it first; the free
// `decide<A>` finds the record from x's type. `decided(x, y)` consumes `Either` values, Left
// contents going to x, Right contents to y. `gdecide<Tag, A>` and `gdecided<Tag>` go through a
// type's generic representation (`Generic1`).
//
// Records, with what each calls (a consumer never calls more than it needs):
// - `Comparison_`, `Equivalence_`: both values classified, the first first, before either
//   consumer; two Lefts compared by x, two Rights by y; a Left sorts before a Right (resp. is not
//   equivalent to it) without a call of either. `Predicate_`, `Op_<R>`: the chosen side only.
// - `Proxy_`, `U1_`: choice is never called. `V1_`: unreachable. `Const_`, `Constant_` and
//   `ExceptT_` have no record.
// - Wrappers handing the inner `decide` the fields: `Backwards_`, `Reverse_`, `IdentityT_`, the
//   monoid `Alt_`, `Rec1_`, `M1_`, and `WrappedDivisible_` (the platform's `choose`).
// - Products `functor::Product_<F, G>` and `Product1_<F, G>`: each side's `decide`.
// - Compositions `Compose_<F, G>` and `Comp1_<F, G>` (F with an Apply record): F's `liftF2` of
//   G's `decide` with the same choice.
// - `ReaderT_`: both actions run with the same environment, the inner `decide` of choice. The
//   lazy and strict `StateT_`, `WriterT_` and `RWST_`: the inner `decide` of the classifier that
//   applies choice to the result's value and keeps the rest of the result on the chosen side.
// - `MaybeT_` needs only the inner Divise: both consumers always receive a value, Nothing where
//   the input is Nothing or their side was not chosen; choice is not called for a Nothing.
#pragma once

#include <tuple>
#include <type_traits>
#include <utility>

#include "Stitchwork/Contravariant/Divise.hpp"
#include "Stitchwork/Contravariant/detail/Wrappers.hpp"
#include "Stitchwork/Functor/Bind/Class.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Contravariant/Contravariant.hpp"
#include "platform/Contravariant/Transformers.hpp"
#include "platform/Contravariant/Divisible.hpp"
#include "platform/Either.hpp"
#include "platform/Functors/Product.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Hkt.hpp"
#include "platform/Maybe.hpp"
#include "platform/Transformers/MaybeT.hpp"
#include "platform/Proxy.hpp"
#include "platform/Transformers/RWST.hpp"
#include "platform/Transformers/ReaderT.hpp"
#include "platform/SharedFunction.hpp"
#include "platform/Transformers/StateT.hpp"
#include "platform/Transformers/WriterT.hpp"

namespace Stitchwork::Contravariant::Decide {

template <class Tag>
struct Decide;

template <class Tag>
concept IsDecide = requires { sizeof(Decide<Tag>); };

template <class A, class Choice, class FB, class FC>
  requires IsDecide<platform::TagOf<FB>>
auto decide(Choice choice, const FB& x, const FC& y) {
  return Decide<platform::TagOf<FB>>::template decide<A>(std::move(choice), x, y);
}

namespace detail {

// The classification of an Either as itself.
template <class B, class C>
struct AsChosen {
  const platform::Either<B, C>& operator()(const platform::Either<B, C>& e) const { return e; }
};

}  // namespace detail

// The consumer of `Either` values: Left contents to x, Right contents to y.
template <class Tag = void, class FB, class FC>
auto decided(const FB& x, const FC& y) {
  using T = platform::GivenOrTagOf<Tag, FB>;
  using B = platform::Arg<T, FB>;
  using C = platform::Arg<T, FC>;
  return Decide<T>::template decide<platform::Either<B, C>>(detail::AsChosen<B, C>{}, x, y);
}

// `decide` through Tag's generic representation.
template <class Tag, class A, class Choice, class FB, class FC>
  requires platform::IsGeneric1<Tag>
auto gdecide(Choice choice, const FB& x, const FC& y) {
  using G1 = platform::Generic1<Tag>;
  return G1::to1(Decide<typename G1::Rep1>::template decide<A>(std::move(choice), G1::from1(x), G1::from1(y)));
}

template <class Tag, class FB, class FC>
  requires platform::IsGeneric1<Tag>
auto gdecided(const FB& x, const FC& y) {
  using G1 = platform::Generic1<Tag>;
  using B = platform::ParameterOf<decltype(G1::from1(x))>;
  using C = platform::ParameterOf<decltype(G1::from1(y))>;
  return gdecide<Tag, platform::Either<B, C>>(detail::AsChosen<B, C>{}, x, y);
}

// ---------------------------------------------------------------------------------------------
// Consumers of plain values

template <>
struct Decide<platform::Comparison_> {
  using Contravariant = platform::Contravariant<platform::Comparison_>;
  template <class A, class Choice, class B, class C>
  static platform::Comparison<A> decide(Choice choice, const platform::Comparison<B>& x, const platform::Comparison<C>& y) {
    return platform::Decidable<platform::Comparison_>::choose<A>(std::move(choice), x, y);
  }
};

template <>
struct Decide<platform::Equivalence_> {
  using Contravariant = platform::Contravariant<platform::Equivalence_>;
  template <class A, class Choice, class B, class C>
  static platform::Equivalence<A> decide(Choice choice, const platform::Equivalence<B>& x, const platform::Equivalence<C>& y) {
    return platform::Decidable<platform::Equivalence_>::choose<A>(std::move(choice), x, y);
  }
};

template <>
struct Decide<platform::Predicate_> {
  using Contravariant = platform::Contravariant<platform::Predicate_>;
  template <class A, class Choice, class B, class C>
  static platform::Predicate<A> decide(Choice choice, const platform::Predicate<B>& x, const platform::Predicate<C>& y) {
    return platform::Decidable<platform::Predicate_>::choose<A>(std::move(choice), x, y);
  }
};

// Only one side is called, so R needs no semigroup.
template <class R>
struct Decide<platform::Op_<R>> {
  using Contravariant = platform::Contravariant<platform::Op_<R>>;
  template <class A, class Choice, class B, class C>
  static platform::Op<R, A> decide(Choice choice, const platform::Op<R, B>& x, const platform::Op<R, C>& y) {
    return {platform::shareFunction([choice = std::move(choice), x, y](const A& a) {
      const auto e = choice(a);
      return e.isLeft() ? x(e.fromLeft()) : y(e.fromRight());
    })};
  }
};

// ---------------------------------------------------------------------------------------------
// Consumers that hold no function

template <>
struct Decide<platform::Proxy_> {
  using Contravariant = platform::Contravariant<platform::Proxy_>;
  template <class A, class Choice, class B, class C>
  static platform::Proxy<A> decide(const Choice&, platform::Proxy<B>, platform::Proxy<C>) {
    return {};
  }
};

template <>
struct Decide<platform::U1_> {
  using Contravariant = platform::Contravariant<platform::U1_>;
  template <class A, class Choice, class B, class C>
  static platform::U1<A> decide(const Choice&, platform::U1<B>, platform::U1<C>) {
    return {};
  }
};

template <>
struct Decide<platform::V1_> {
  using Contravariant = platform::Contravariant<platform::V1_>;
  template <class A, class Choice, class B, class C>
  static platform::V1<A> decide(const Choice&, const platform::V1<B>& x, const platform::V1<C>&) {
    return platform::absurd<platform::V1<A>>(x);
  }
};

// ---------------------------------------------------------------------------------------------
// Wrappers that pass through

namespace detail {

// The wrapper of tag `Tag` around F: F's `decide` of the fields, wrapped again.
template <class Tag, class F>
struct WrapperDecide {
  using Contravariant = platform::Contravariant<Tag>;
  template <class A, class Choice, class X, class Y>
  static platform::Ap<Tag, A> decide(Choice choice, const X& x, const Y& y) {
    return {Decide<F>::template decide<A>(std::move(choice), ::Stitchwork::Contravariant::detail::wrapped(x),
                                          ::Stitchwork::Contravariant::detail::wrapped(y))};
  }
};

}  // namespace detail

template <class F>
  requires IsDecide<F>
struct Decide<platform::Backwards_<F>> : detail::WrapperDecide<platform::Backwards_<F>, F> {};

template <class F>
  requires IsDecide<F>
struct Decide<platform::Reverse_<F>> : detail::WrapperDecide<platform::Reverse_<F>, F> {};

template <class M>
  requires IsDecide<M>
struct Decide<platform::IdentityT_<M>> : detail::WrapperDecide<platform::IdentityT_<M>, M> {};

template <class F>
  requires IsDecide<F>
struct Decide<platform::Alt_<F>> : detail::WrapperDecide<platform::Alt_<F>, F> {};

template <class F>
  requires IsDecide<F>
struct Decide<platform::Rec1_<F>> : detail::WrapperDecide<platform::Rec1_<F>, F> {};

template <class I, class Meta, class F>
  requires IsDecide<F>
struct Decide<platform::M1_<I, Meta, F>> : detail::WrapperDecide<platform::M1_<I, Meta, F>, F> {};

template <class F>
  requires platform::IsDecidable<F>
struct Decide<Divise::WrappedDivisible_<F>> {
  using Contravariant = platform::Contravariant<Divise::WrappedDivisible_<F>>;
  template <class A, class Choice, class B, class C>
  static Divise::WrappedDivisible<F, A> decide(Choice choice, const Divise::WrappedDivisible<F, B>& x,
                                               const Divise::WrappedDivisible<F, C>& y) {
    return {platform::Decidable<F>::template choose<A>(std::move(choice), x.unwrapDivisible, y.unwrapDivisible)};
  }
};

// ---------------------------------------------------------------------------------------------
// Products

template <class F, class G>
  requires IsDecide<F> && IsDecide<G>
struct Decide<platform::functor::Product_<F, G>> {
  using Contravariant = platform::Contravariant<platform::functor::Product_<F, G>>;
  template <class A, class Choice, class B, class C>
  static platform::functor::Product<F, G, A> decide(const Choice& choice, const platform::functor::Product<F, G, B>& x,
                                                    const platform::functor::Product<F, G, C>& y) {
    auto first = Decide<F>::template decide<A>(choice, x.first, y.first);
    return {std::move(first), Decide<G>::template decide<A>(choice, x.second, y.second)};
  }
};

template <class F, class G>
  requires IsDecide<F> && IsDecide<G>
struct Decide<platform::Product1_<F, G>> {
  using Contravariant = platform::Contravariant<platform::Product1_<F, G>>;
  template <class A, class Choice, class B, class C>
  static platform::Product1<F, G, A> decide(const Choice& choice, const platform::Product1<F, G, B>& x, const platform::Product1<F, G, C>& y) {
    auto left = Decide<F>::template decide<A>(choice, x.left, y.left);
    return {std::move(left), Decide<G>::template decide<A>(choice, x.right, y.right)};
  }
};

// ---------------------------------------------------------------------------------------------
// Compositions: F's liftF2 of G's decide at every pair of positions

namespace detail {

template <class F, class G, class A, class Choice, class GB, class GC>
auto liftDecide(Choice choice, const platform::Ap<F, GB>& x, const platform::Ap<F, GC>& y) {
  const auto inner = [choice = std::move(choice)](const GB& gb, const GC& gc) { return Decide<G>::template decide<A>(choice, gb, gc); };
  return ::Stitchwork::Functor::Bind::Class::Apply<F>::liftF2(inner, x, y);
}

}  // namespace detail

template <class F, class G>
  requires ::Stitchwork::Functor::Bind::Class::IsApply<F> && IsDecide<G>
struct Decide<platform::Compose_<F, G>> {
  using Contravariant = platform::Contravariant<platform::Compose_<F, G>>;
  template <class A, class Choice, class B, class C>
  static platform::Compose<F, G, A> decide(Choice choice, const platform::Compose<F, G, B>& x, const platform::Compose<F, G, C>& y) {
    return {detail::liftDecide<F, G, A, Choice, platform::Ap<G, B>, platform::Ap<G, C>>(std::move(choice), x.getCompose, y.getCompose)};
  }
};

template <class F, class G>
  requires ::Stitchwork::Functor::Bind::Class::IsApply<F> && IsDecide<G>
struct Decide<platform::Comp1_<F, G>> {
  using Contravariant = platform::Contravariant<platform::Comp1_<F, G>>;
  template <class A, class Choice, class B, class C>
  static platform::Comp1<F, G, A> decide(Choice choice, const platform::Comp1<F, G, B>& x, const platform::Comp1<F, G, C>& y) {
    return {detail::liftDecide<F, G, A, Choice, platform::Ap<G, B>, platform::Ap<G, C>>(std::move(choice), x.unComp1, y.unComp1)};
  }
};

// ---------------------------------------------------------------------------------------------
// Transformers over environment, state and output

namespace detail {

// The classifier of result pairs (a, x): choice of a, x kept on the chosen side.
template <class B, class C, class X, class Choice, class A>
platform::Either<std::pair<B, X>, std::pair<C, X>> choosePair(const Choice& choice, const std::pair<A, X>& p) {
  using Result = platform::Either<std::pair<B, X>, std::pair<C, X>>;
  const platform::Either<B, C> e = choice(p.first);
  if (e.isLeft()) return Result::left({e.fromLeft(), p.second});
  return Result::right({e.fromRight(), p.second});
}

// The classifier of result triples (a, s, w): choice of a, s and w kept on the chosen side.
template <class B, class C, class S, class W, class Choice, class A>
platform::Either<std::tuple<B, S, W>, std::tuple<C, S, W>> chooseTriple(const Choice& choice, const std::tuple<A, S, W>& t) {
  using Result = platform::Either<std::tuple<B, S, W>, std::tuple<C, S, W>>;
  const platform::Either<B, C> e = choice(std::get<0>(t));
  if (e.isLeft()) return Result::left({e.fromLeft(), std::get<1>(t), std::get<2>(t)});
  return Result::right({e.fromRight(), std::get<1>(t), std::get<2>(t)});
}

}  // namespace detail

template <class R, class M>
  requires IsDecide<M>
struct Decide<platform::ReaderT_<R, M>> {
  using Contravariant = platform::Contravariant<platform::ReaderT_<R, M>>;
  template <class A, class Choice, class B, class C>
  static platform::ReaderT<R, M, A> decide(Choice choice, const platform::ReaderT<R, M, B>& x, const platform::ReaderT<R, M, C>& y) {
    return platform::readerT<R, M>([choice = std::move(choice), runX = x.runReaderT, runY = y.runReaderT](const R& e) {
      auto mx = runX(e);
      return Decide<M>::template decide<A>(choice, mx, runY(e));
    });
  }
};

template <platform::Strictness K, class S, class M>
  requires IsDecide<M>
struct Decide<platform::StateT_<K, S, M>> {
  using Contravariant = platform::Contravariant<platform::StateT_<K, S, M>>;
  template <class A, class Choice, class B, class C>
  static platform::StateT<K, S, M, A> decide(Choice choice, const platform::StateT<K, S, M, B>& x,
                                                     const platform::StateT<K, S, M, C>& y) {
    return platform::stateT<K, S, M>([choice = std::move(choice), runX = x.runStateT, runY = y.runStateT](const S& s) {
      const auto classify = [choice](const std::pair<A, S>& p) { return detail::choosePair<B, C>(choice, p); };
      auto mx = runX(s);
      return Decide<M>::template decide<std::pair<A, S>>(classify, mx, runY(s));
    });
  }
};

template <platform::Strictness K, class W, class M>
  requires IsDecide<M>
struct Decide<platform::WriterT_<K, W, M>> {
  using Contravariant = platform::Contravariant<platform::WriterT_<K, W, M>>;
  template <class A, class Choice, class B, class C>
  static platform::WriterT<K, W, M, A> decide(Choice choice, const platform::WriterT<K, W, M, B>& x,
                                                      const platform::WriterT<K, W, M, C>& y) {
    const auto classify = [choice = std::move(choice)](const std::pair<A, W>& p) { return detail::choosePair<B, C>(choice, p); };
    return {Decide<M>::template decide<std::pair<A, W>>(classify, x.runWriterT, y.runWriterT)};
  }
};

template <platform::Strictness K, class R, class W, class S, class M>
  requires IsDecide<M>
struct Decide<platform::RWST_<K, R, W, S, M>> {
  using Contravariant = platform::Contravariant<platform::RWST_<K, R, W, S, M>>;
  template <class A, class Choice, class B, class C>
  static platform::RWST<K, R, W, S, M, A> decide(Choice choice, const platform::RWST<K, R, W, S, M, B>& x,
                                                         const platform::RWST<K, R, W, S, M, C>& y) {
    const auto run = [choice = std::move(choice), runX = x.runRWST, runY = y.runRWST](const R& e, const S& s) {
      const auto classify = [choice](const std::tuple<A, S, W>& t) { return detail::chooseTriple<B, C>(choice, t); };
      auto mx = runX(e, s);
      return Decide<M>::template decide<std::tuple<A, S, W>>(classify, mx, runY(e, s));
    };
    return platform::rwsT<K, R, W, S, M>(run);
  }
};

// ---------------------------------------------------------------------------------------------
// MaybeT: the inner Divise, each consumer given Nothing where its side is not chosen

template <class M>
  requires Divise::IsDivise<M>
struct Decide<platform::MaybeT_<M>> {
  using Contravariant = platform::Contravariant<platform::MaybeT_<M>>;
  template <class A, class Choice, class B, class C>
  static platform::MaybeT<M, A> decide(Choice choice, const platform::MaybeT<M, B>& x, const platform::MaybeT<M, C>& y) {
    const auto split = [choice = std::move(choice)](const platform::Maybe<A>& v) {
      using Halves = std::pair<platform::Maybe<B>, platform::Maybe<C>>;
      if (!v) return Halves(platform::Nothing, platform::Nothing);
      const platform::Either<B, C> e = choice(*v);
      if (e.isLeft()) return Halves(e.fromLeft(), platform::Nothing);
      return Halves(platform::Nothing, e.fromRight());
    };
    return {Divise::Divise<M>::template divise<platform::Maybe<A>>(split, x.runMaybeT, y.runMaybeT)};
  }
};

}  // namespace Stitchwork::Contravariant::Decide
