// Plus records of the monad transformers and the functor combinators (see
// Stitchwork/Functor/Plus.hpp), over the Alt records of Alt/detail/TransformerInstances.hpp.
//
// `zero` is the inner functor's `zero` in the layer: wrapped (IdentityT_, the lazy and strict
// WriterT_, Backwards_, Reverse_, Compose_ (F's zero of G-values)), or returned by a function
// that ignores the environment, state and output so far (ReaderT_, StateT_, RWST_, the cps
// forms; one inner `zero` shared by every run); MaybeT_'s is the inner `return` of Nothing,
// ExceptT_'s of Left mempty (over E's Monoid); Lift_'s is Other of F's zero; functor::Product_'s
// pairs both sides' zeros. Building `zero` runs nothing of the inner functor.
#pragma once

#include <tuple>
#include <utility>

#include "Stitchwork/Functor/Alt/detail/TransformerInstances.hpp"
#include "Stitchwork/Functor/Plus.hpp"
#include "platform/Either.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/Monoid.hpp"

namespace Stitchwork::Functor::Plus {

namespace detail {

// Wrappers of one inner value: F's zero, wrapped.
template <class Tag, class F>
struct WrapperPlus : PlusDefaults<WrapperPlus<Tag, F>, Tag> {
  template <class A>
  static platform::Ap<Tag, A> zero() {
    using Inner = decltype(::Stitchwork::Functor::Alt::detail::onlyField(std::declval<const platform::Ap<Tag, A>&>()));
    return {Plus<F>::template zero<platform::Arg<F, Inner>>()};
  }
};

}  // namespace detail

template <class M>
  requires IsPlus<M>
struct Plus<platform::IdentityT_<M>> : detail::WrapperPlus<platform::IdentityT_<M>, M> {};

template <platform::Strictness K, class W, class M>
  requires IsPlus<M>
struct Plus<platform::WriterT_<K, W, M>> : detail::WrapperPlus<platform::WriterT_<K, W, M>, M> {};

template <class F>
  requires IsPlus<F>
struct Plus<platform::Backwards_<F>> : detail::WrapperPlus<platform::Backwards_<F>, F> {};

template <class F>
  requires IsPlus<F>
struct Plus<platform::Reverse_<F>> : detail::WrapperPlus<platform::Reverse_<F>, F> {};

template <class F, class G>
  requires IsPlus<F> && platform::IsFunctor<G>
struct Plus<platform::Compose_<F, G>> : detail::WrapperPlus<platform::Compose_<F, G>, F> {};

template <class R, class M>
  requires IsPlus<M>
struct Plus<platform::ReaderT_<R, M>> : PlusDefaults<Plus<platform::ReaderT_<R, M>>, platform::ReaderT_<R, M>> {
  template <class A>
  static platform::ReaderT<R, M, A> zero() {
    return platform::readerT<R, M>([z = Plus<M>::template zero<A>()](const R&) { return z; });
  }
};

template <platform::Strictness K, class S, class M>
  requires IsPlus<M>
struct Plus<platform::StateT_<K, S, M>>
    : PlusDefaults<Plus<platform::StateT_<K, S, M>>, platform::StateT_<K, S, M>> {
  template <class A>
  static platform::StateT<K, S, M, A> zero() {
    return platform::stateT<K, S, M>([z = Plus<M>::template zero<std::pair<A, S>>()](const S&) { return z; });
  }
};

template <class W, class M>
  requires IsPlus<M>
struct Plus<platform::cps::WriterT_<W, M>> : PlusDefaults<Plus<platform::cps::WriterT_<W, M>>, platform::cps::WriterT_<W, M>> {
  template <class A>
  static platform::cps::WriterT<W, M, A> zero() {
    return platform::cps::detail::fromFunction<W, M>([z = Plus<M>::template zero<std::pair<A, W>>()](const W&) { return z; });
  }
};

template <platform::Strictness K, class R, class W, class S, class M>
  requires IsPlus<M>
struct Plus<platform::RWST_<K, R, W, S, M>>
    : PlusDefaults<Plus<platform::RWST_<K, R, W, S, M>>, platform::RWST_<K, R, W, S, M>> {
  template <class A>
  static platform::RWST<K, R, W, S, M, A> zero() {
    return platform::rwsT<K, R, W, S, M>(
        [z = Plus<M>::template zero<std::tuple<A, S, W>>()](const R&, const S&) { return z; });
  }
};

template <class R, class W, class S, class M>
  requires IsPlus<M>
struct Plus<platform::cps::RWST_<R, W, S, M>> : PlusDefaults<Plus<platform::cps::RWST_<R, W, S, M>>, platform::cps::RWST_<R, W, S, M>> {
  template <class A>
  static platform::cps::RWST<R, W, S, M, A> zero() {
    return platform::cps::detail::rwsFromFunction<R, W, S, M>(
        [z = Plus<M>::template zero<std::tuple<A, S, W>>()](const R&, const S&, const W&) { return z; });
  }
};

template <class M>
  requires platform::IsFunctor<M> && platform::IsMonad<M>
struct Plus<platform::MaybeT_<M>> : PlusDefaults<Plus<platform::MaybeT_<M>>, platform::MaybeT_<M>> {
  template <class A>
  static platform::MaybeT<M, A> zero() {
    return {platform::Monad<M>::return_(platform::Maybe<A>())};
  }
};

template <class E, class M>
  requires platform::IsFunctor<M> && platform::IsMonad<M> && platform::IsMonoid<E>
struct Plus<platform::ExceptT_<E, M>> : PlusDefaults<Plus<platform::ExceptT_<E, M>>, platform::ExceptT_<E, M>> {
  template <class A>
  static platform::ExceptT<E, M, A> zero() {
    return {platform::Monad<M>::return_(platform::Either<E, A>::left(platform::Monoid<E>::mempty()))};
  }
};

template <class F>
  requires IsPlus<F>
struct Plus<platform::Lift_<F>> : PlusDefaults<Plus<platform::Lift_<F>>, platform::Lift_<F>> {
  template <class A>
  static platform::Lift<F, A> zero() {
    return {typename platform::Lift<F, A>::Other{Plus<F>::template zero<A>()}};
  }
};

template <class F, class G>
  requires IsPlus<F> && IsPlus<G>
struct Plus<platform::functor::Product_<F, G>> : PlusDefaults<Plus<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  template <class A>
  static platform::functor::Product<F, G, A> zero() {
    return {Plus<F>::template zero<A>(), Plus<G>::template zero<A>()};
  }
};

}  // namespace Stitchwork::Functor::Plus
