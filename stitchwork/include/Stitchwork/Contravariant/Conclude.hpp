// Stitchwork.Contravariant.Conclude: a Decide with a consumer of the empty type, the unit of
// choice, `Conclude<Tag>`.
//
// Superclass: `Decide<Tag>` (Decide.hpp). Slot:
//
// | slot       | host     | meaning                                                              |
// |------------|----------|----------------------------------------------------------------------|
// | `conclude` | conclude | `conclude<A>(f)`: the consumer of an A that f (A -> Void) proves cannot exist |
//
// f returns `platform::Void`, which has no values, so f can only throw. No `conclude` calls f:
// it builds its consumer only. A consumer that holds a function (a comparison, equivalence,
// predicate or Op), alone or inside the other records, calls f on the first value it is given
// when it is used, and fails there. `concluded<Tag>()` is the consumer of `Void` itself;
// `gconclude<Tag, A>(f)` and `gconcluded<Tag>()` go through a type's generic representation
// (`Generic1`). `lazyFst(p)` is the first component of a pair.
//
// Records: `Comparison_`, `Equivalence_`, `Predicate_`, `Op_<R>` (f of the first argument);
// `Proxy_`, `U1_` (nothing called); the wrappers `Backwards_`, `Reverse_`, `IdentityT_`, the
// monoid `Alt_`, `Rec1_`, `M1_` (the inner `conclude`) and `WrappedDivisible_` (the platform's
// `lose`); the products `functor::Product_`, `Product1_` (each side's); the compositions
// `Compose_<F, G>`, `Comp1_<F, G>` (F's `pure` of G's, F with Apply and Applicative records);
// `ReaderT_` (the inner consumer for every environment), the lazy and strict `StateT_`,
// `WriterT_` and `RWST_` (the inner consumer of the result's value); `MaybeT_` over an inner
// platform Divisible and Divise: the inner `conquer`, built once per consumed type and shared,
// for every f. There is no record for `V1_`, `Const_`, `Constant_` or `ExceptT_`.
#pragma once

#include <tuple>
#include <utility>

#include "Stitchwork/Contravariant/Decide.hpp"
#include "Stitchwork/Contravariant/Divise.hpp"
#include "Stitchwork/Contravariant/detail/Wrappers.hpp"
#include "Stitchwork/Functor/Bind/Class.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Contravariant/Contravariant.hpp"
#include "platform/Contravariant/Transformers.hpp"
#include "platform/Contravariant/Divisible.hpp"
#include "platform/Functors/Product.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Hkt.hpp"
#include "platform/Maybe.hpp"
#include "platform/Transformers/MaybeT.hpp"
#include "platform/Proxy.hpp"
#include "platform/Transformers/RWST.hpp"
#include "platform/Transformers/ReaderT.hpp"
#include "platform/Transformers/StateT.hpp"
#include "platform/Void.hpp"
#include "platform/Transformers/WriterT.hpp"

namespace Stitchwork::Contravariant::Conclude {

template <class Tag>
struct Conclude;

template <class Tag>
concept IsConclude = requires { sizeof(Conclude<Tag>); };

template <class Tag, class A, class F>
  requires IsConclude<Tag>
platform::Ap<Tag, A> conclude(F f) {
  return Conclude<Tag>::template conclude<A>(std::move(f));
}

namespace detail {

// The identity on Void; never called.
struct VoidIdentity {
  const platform::Void& operator()(const platform::Void& v) const { return v; }
};

}  // namespace detail

// The consumer of Void.
template <class Tag>
  requires IsConclude<Tag>
platform::Ap<Tag, platform::Void> concluded() {
  return Conclude<Tag>::template conclude<platform::Void>(detail::VoidIdentity{});
}

// `conclude` through Tag's generic representation.
template <class Tag, class A, class F>
  requires platform::IsGeneric1<Tag>
auto gconclude(F f) {
  using G1 = platform::Generic1<Tag>;
  return G1::to1(Conclude<typename G1::Rep1>::template conclude<A>(std::move(f)));
}

template <class Tag>
  requires platform::IsGeneric1<Tag>
auto gconcluded() {
  return gconclude<Tag, platform::Void>(detail::VoidIdentity{});
}

// The first component of p.
template <class A, class B>
const A& lazyFst(const std::pair<A, B>& p) {
  return p.first;
}

// ---------------------------------------------------------------------------------------------
// Consumers of plain values: f of the (first) value given

template <>
struct Conclude<platform::Comparison_> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<platform::Comparison_>;
  template <class A, class F>
  static platform::Comparison<A> conclude(F f) {
    return platform::Decidable<platform::Comparison_>::lose<A>(std::move(f));
  }
};

template <>
struct Conclude<platform::Equivalence_> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<platform::Equivalence_>;
  template <class A, class F>
  static platform::Equivalence<A> conclude(F f) {
    return platform::Decidable<platform::Equivalence_>::lose<A>(std::move(f));
  }
};

template <>
struct Conclude<platform::Predicate_> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<platform::Predicate_>;
  template <class A, class F>
  static platform::Predicate<A> conclude(F f) {
    return platform::Decidable<platform::Predicate_>::lose<A>(std::move(f));
  }
};

template <class R>
struct Conclude<platform::Op_<R>> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<platform::Op_<R>>;
  template <class A, class F>
  static platform::Op<R, A> conclude(F f) {
    return {[f = std::move(f)](const A& a) { return platform::absurd<R>(f(a)); }};
  }
};

// ---------------------------------------------------------------------------------------------
// Consumers that hold no function

template <>
struct Conclude<platform::Proxy_> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<platform::Proxy_>;
  template <class A, class F>
  static platform::Proxy<A> conclude(const F&) {
    return {};
  }
};

template <>
struct Conclude<platform::U1_> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<platform::U1_>;
  template <class A, class F>
  static platform::U1<A> conclude(const F&) {
    return {};
  }
};

// ---------------------------------------------------------------------------------------------
// Wrappers that pass through

namespace detail {

// The wrapper of tag `Tag` around T: T's `conclude`, wrapped.
template <class Tag, class T>
struct WrapperConclude {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<Tag>;
  template <class A, class F>
  static platform::Ap<Tag, A> conclude(F f) {
    return {Conclude<T>::template conclude<A>(std::move(f))};
  }
};

}  // namespace detail

template <class T>
  requires IsConclude<T>
struct Conclude<platform::Backwards_<T>> : detail::WrapperConclude<platform::Backwards_<T>, T> {};

template <class T>
  requires IsConclude<T>
struct Conclude<platform::Reverse_<T>> : detail::WrapperConclude<platform::Reverse_<T>, T> {};

template <class M>
  requires IsConclude<M>
struct Conclude<platform::IdentityT_<M>> : detail::WrapperConclude<platform::IdentityT_<M>, M> {};

template <class T>
  requires IsConclude<T>
struct Conclude<platform::Alt_<T>> : detail::WrapperConclude<platform::Alt_<T>, T> {};

template <class T>
  requires IsConclude<T>
struct Conclude<platform::Rec1_<T>> : detail::WrapperConclude<platform::Rec1_<T>, T> {};

template <class I, class Meta, class T>
  requires IsConclude<T>
struct Conclude<platform::M1_<I, Meta, T>> : detail::WrapperConclude<platform::M1_<I, Meta, T>, T> {};

template <class T>
  requires platform::IsDecidable<T>
struct Conclude<Divise::WrappedDivisible_<T>> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<Divise::WrappedDivisible_<T>>;
  template <class A, class F>
  static Divise::WrappedDivisible<T, A> conclude(F f) {
    return {platform::Decidable<T>::template lose<A>(std::move(f))};
  }
};

// ---------------------------------------------------------------------------------------------
// Products

template <class G, class H>
  requires IsConclude<G> && IsConclude<H>
struct Conclude<platform::functor::Product_<G, H>> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<platform::functor::Product_<G, H>>;
  template <class A, class F>
  static platform::functor::Product<G, H, A> conclude(const F& f) {
    auto first = Conclude<G>::template conclude<A>(f);
    return {std::move(first), Conclude<H>::template conclude<A>(f)};
  }
};

template <class G, class H>
  requires IsConclude<G> && IsConclude<H>
struct Conclude<platform::Product1_<G, H>> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<platform::Product1_<G, H>>;
  template <class A, class F>
  static platform::Product1<G, H, A> conclude(const F& f) {
    auto left = Conclude<G>::template conclude<A>(f);
    return {std::move(left), Conclude<H>::template conclude<A>(f)};
  }
};

// ---------------------------------------------------------------------------------------------
// Compositions: one outer layer (G's `pure`) holding H's consumer

template <class G, class H>
  requires ::Stitchwork::Functor::Bind::Class::IsApply<G> && platform::IsApplicative<G> && IsConclude<H>
struct Conclude<platform::Compose_<G, H>> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<platform::Compose_<G, H>>;
  template <class A, class F>
  static platform::Compose<G, H, A> conclude(F f) {
    return {platform::Applicative<G>::pure(Conclude<H>::template conclude<A>(std::move(f)))};
  }
};

template <class G, class H>
  requires ::Stitchwork::Functor::Bind::Class::IsApply<G> && platform::IsApplicative<G> && IsConclude<H>
struct Conclude<platform::Comp1_<G, H>> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<platform::Comp1_<G, H>>;
  template <class A, class F>
  static platform::Comp1<G, H, A> conclude(F f) {
    return {platform::Applicative<G>::pure(Conclude<H>::template conclude<A>(std::move(f)))};
  }
};

// ---------------------------------------------------------------------------------------------
// Transformers over environment, state and output: the inner consumer, of the result's value

namespace detail {

template <class M, class A, class F>
auto innerConclude(F f) {
  return Conclude<M>::template conclude<A>(std::move(f));
}

// M's consumer of the result pairs (a, x) whose value the inner conclude consumes.
template <class M, class A, class X, class F>
auto concludePairs(F f) {
  return platform::Contravariant<M>::template contramap<std::pair<A, X>>(lazyFst<A, X>, innerConclude<M, A>(std::move(f)));
}

}  // namespace detail

template <class R, class M>
  requires IsConclude<M>
struct Conclude<platform::ReaderT_<R, M>> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<platform::ReaderT_<R, M>>;
  template <class A, class F>
  static platform::ReaderT<R, M, A> conclude(F f) {
    return platform::readerT<R, M>([inner = detail::innerConclude<M, A>(std::move(f))](const R&) { return inner; });
  }
};

template <platform::Strictness K, class S, class M>
  requires IsConclude<M>
struct Conclude<platform::StateT_<K, S, M>> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<platform::StateT_<K, S, M>>;
  template <class A, class F>
  static platform::StateT<K, S, M, A> conclude(F f) {
    return platform::stateT<K, S, M>([inner = detail::concludePairs<M, A, S>(std::move(f))](const S&) { return inner; });
  }
};

template <platform::Strictness K, class W, class M>
  requires IsConclude<M>
struct Conclude<platform::WriterT_<K, W, M>> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<platform::WriterT_<K, W, M>>;
  template <class A, class F>
  static platform::WriterT<K, W, M, A> conclude(F f) {
    return {detail::concludePairs<M, A, W>(std::move(f))};
  }
};

template <platform::Strictness K, class R, class W, class S, class M>
  requires IsConclude<M>
struct Conclude<platform::RWST_<K, R, W, S, M>> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<platform::RWST_<K, R, W, S, M>>;
  template <class A, class F>
  static platform::RWST<K, R, W, S, M, A> conclude(F f) {
    const auto value = [](const std::tuple<A, S, W>& t) -> const A& { return std::get<0>(t); };
    auto inner = platform::Contravariant<M>::template contramap<std::tuple<A, S, W>>(value, detail::innerConclude<M, A>(std::move(f)));
    return platform::rwsT<K, R, W, S, M>([inner = std::move(inner)](const R&, const S&) { return inner; });
  }
};

// ---------------------------------------------------------------------------------------------
// MaybeT: the inner `conquer`, whatever f

template <class M>
  requires platform::IsDivisible<M> && Divise::IsDivise<M>
struct Conclude<platform::MaybeT_<M>> {
  using Decide = ::Stitchwork::Contravariant::Decide::Decide<platform::MaybeT_<M>>;
  template <class A, class F>
  static platform::MaybeT<M, A> conclude(const F&) {
    return unit<A>();
  }

 private:
  // Built on first use, once for each consumed type, and shared by every call.
  template <class A>
  static const platform::MaybeT<M, A>& unit() {
    static const platform::MaybeT<M, A> conquered{platform::Divisible<M>::template conquer<platform::Maybe<A>>()};
    return conquered;
  }
};

}  // namespace Stitchwork::Contravariant::Conclude
