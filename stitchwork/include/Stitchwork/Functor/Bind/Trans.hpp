// Stitchwork.Functor.Bind.Trans: monad transformers that lift a computation of an inner functor
// of which only a Bind record is known (no unit operation, no Monad).
//
// `BindTrans<T>` is keyed by a transformer tag T, whose `apply<M>` is the platform's tag of the
// transformer over the inner monad M (`Ap<ReaderT_<R>, M>` is `platform::ReaderT_<R, M>`):
//
// | slot                  | meaning                                                          |
// |-----------------------|------------------------------------------------------------------|
// | `MonadTrans<M>`       | superclass: the platform's `MonadTrans<Ap<T, M>>`, for each M    |
// | `liftB<B>(m)`         | m, a computation of B (B with a Bind record), as one of T over B |
//
// `liftB` has no default. It is a member template over the inner functor's tag B: the one record
// lifts from every inner functor. The free `liftB<T>(m)` takes B from m's type unless given. The
// lifted computation has m's effects and values (none of them forced), leaves the environment
// and the state as they are, and outputs `mempty` (the continuation-passing writers append it
// to the output so far, and evaluate the total before the result is returned). Only ContT's
// `liftB` uses B's `bind`; the others map with B's Functor.
//
// Transformer tags here (the writers' and RWSTs' records need W's Monoid): IdentityT_,
// ReaderT_<R>, ContT_<R>, lazy::StateT_<S>, strict::StateT_<S>, lazy::WriterT_<W>,
// strict::WriterT_<W>, cps::WriterT_<W>, lazy::RWST_<R, W, S>, strict::RWST_<R, W, S> and
// cps::RWST_<R, W, S>. MaybeT and ExceptT have no record.
#pragma once

#include <tuple>
#include <utility>

#include "Stitchwork/Functor/Bind/Class.hpp"
#include "platform/Transformers/ContT.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Transformers/MonadTrans.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Transformers/RWST.hpp"
#include "platform/Transformers/ReaderT.hpp"
#include "platform/Transformers/StateT.hpp"
#include "platform/Transformers/WriterT.hpp"

namespace Stitchwork::Functor::Bind::Trans {

// ---------------------------------------------------------------------------------------------
// Transformer tags

struct IdentityT_ {
  template <class M>
  using apply = platform::IdentityT_<M>;
};

template <class R>
struct ReaderT_ {
  template <class M>
  using apply = platform::ReaderT_<R, M>;
};

template <class R>
struct ContT_ {
  template <class M>
  using apply = platform::ContT_<R, M>;
};

namespace detail {

template <platform::Strictness K, class S>
struct StateT_ {
  template <class M>
  using apply = platform::StateT_<K, S, M>;
};

template <platform::Strictness K, class W>
struct WriterT_ {
  template <class M>
  using apply = platform::WriterT_<K, W, M>;
};

template <platform::Strictness K, class R, class W, class S>
struct RWST_ {
  template <class M>
  using apply = platform::RWST_<K, R, W, S, M>;
};

}  // namespace detail

namespace lazy {
template <class S>
using StateT_ = detail::StateT_<platform::Strictness::lazy, S>;
template <class W>
using WriterT_ = detail::WriterT_<platform::Strictness::lazy, W>;
template <class R, class W, class S>
using RWST_ = detail::RWST_<platform::Strictness::lazy, R, W, S>;
}  // namespace lazy

namespace strict {
template <class S>
using StateT_ = detail::StateT_<platform::Strictness::strict, S>;
template <class W>
using WriterT_ = detail::WriterT_<platform::Strictness::strict, W>;
template <class R, class W, class S>
using RWST_ = detail::RWST_<platform::Strictness::strict, R, W, S>;
}  // namespace strict

namespace cps {

template <class W>
struct WriterT_ {
  template <class M>
  using apply = platform::cps::WriterT_<W, M>;
};

template <class R, class W, class S>
struct RWST_ {
  template <class M>
  using apply = platform::cps::RWST_<R, W, S, M>;
};

}  // namespace cps

// ---------------------------------------------------------------------------------------------
// The interface

template <class T>
struct BindTrans;

template <class T>
concept IsBindTrans = requires { sizeof(BindTrans<T>); };

// The superclass, for each inner monad M.
template <class T>
struct BindTransBase {
  template <class M>
  using MonadTrans = platform::MonadTrans<platform::Ap<T, M>>;
};

template <class T, class B = void, class BA>
  requires IsBindTrans<T>
auto liftB(const BA& m) {
  return BindTrans<T>::template liftB<platform::GivenOrTagOf<B, BA>>(m);
}

// ---------------------------------------------------------------------------------------------
// Records

template <>
struct BindTrans<IdentityT_> : BindTransBase<IdentityT_> {
  template <class B, class BA>
    requires Class::IsBind<B>
  static platform::IdentityT<B, platform::Arg<B, BA>> liftB(const BA& m) {
    return {m};
  }
};

template <class R>
struct BindTrans<ReaderT_<R>> : BindTransBase<ReaderT_<R>> {
  template <class B, class BA>
    requires Class::IsBind<B>
  static auto liftB(const BA& m) {
    return platform::readerT<R, B>([m](const R&) { return m; });
  }
};

// m bound to the continuation.
template <class R>
struct BindTrans<ContT_<R>> : BindTransBase<ContT_<R>> {
  template <class B, class BA>
    requires Class::IsBind<B>
  static auto liftB(const BA& m) {
    using A = platform::Arg<B, BA>;
    return platform::contT<R, B, A>(
        [m](const typename platform::ContT<R, B, A>::Continuation& c) { return Class::Bind<B>::bind(m, c); });
  }
};

// Each value paired with the state as it is.
template <platform::Strictness K, class S>
struct BindTrans<detail::StateT_<K, S>> : BindTransBase<detail::StateT_<K, S>> {
  template <class B, class BA>
    requires Class::IsBind<B>
  static auto liftB(const BA& m) {
    using A = platform::Arg<B, BA>;
    return platform::stateT<K, S, B>(
        [m](const S& s) { return platform::Functor<B>::fmap([s](const A& a) { return std::pair(a, s); }, m); });
  }
};

// Each value paired with `mempty`.
template <platform::Strictness K, class W>
  requires platform::IsMonoid<W>
struct BindTrans<detail::WriterT_<K, W>> : BindTransBase<detail::WriterT_<K, W>> {
  template <class B, class BA>
    requires Class::IsBind<B>
  static auto liftB(const BA& m) {
    using A = platform::Arg<B, BA>;
    return platform::writerT<K, W, B>(
        platform::Functor<B>::fmap([](const A& a) { return std::pair(a, platform::Monoid<W>::mempty()); }, m));
  }
};

// Each value paired with `mempty`, then with the output so far `<>` that `mempty`, evaluated
// before the pair is returned.
template <class W>
  requires platform::IsMonoid<W>
struct BindTrans<cps::WriterT_<W>> : BindTransBase<cps::WriterT_<W>> {
  template <class B, class BA>
    requires Class::IsBind<B>
  static auto liftB(const BA& m) {
    using A = platform::Arg<B, BA>;
    return platform::cps::detail::fromFunction<W, B>([m](const W& total) {
      const auto paired = platform::Functor<B>::fmap([](const A& a) { return std::pair(a, platform::Monoid<W>::mempty()); }, m);
      const auto appended = [total](const std::pair<A, W>& p) {
        W output = platform::Monoid<W>::mappend(total, p.second);
        return std::pair(p.first, std::move(output));
      };
      return platform::Functor<B>::fmap(appended, paired);
    });
  }
};

// Each value with the state as it is and `mempty`; the environment ignored.
template <platform::Strictness K, class R, class W, class S>
  requires platform::IsMonoid<W>
struct BindTrans<detail::RWST_<K, R, W, S>> : BindTransBase<detail::RWST_<K, R, W, S>> {
  template <class B, class BA>
    requires Class::IsBind<B>
  static auto liftB(const BA& m) {
    using A = platform::Arg<B, BA>;
    return platform::rwsT<K, R, W, S, B>([m](const R&, const S& s) {
      return platform::Functor<B>::fmap([s](const A& a) { return std::tuple(a, s, platform::Monoid<W>::mempty()); }, m);
    });
  }
};

// As the continuation-passing WriterT's, with the state as it is.
template <class R, class W, class S>
  requires platform::IsMonoid<W>
struct BindTrans<cps::RWST_<R, W, S>> : BindTransBase<cps::RWST_<R, W, S>> {
  template <class B, class BA>
    requires Class::IsBind<B>
  static auto liftB(const BA& m) {
    using A = platform::Arg<B, BA>;
    return platform::cps::detail::rwsFromFunction<R, W, S, B>([m](const R&, const S& s, const W& total) {
      const auto tripled =
          platform::Functor<B>::fmap([s](const A& a) { return std::tuple(a, s, platform::Monoid<W>::mempty()); }, m);
      const auto appended = [total](const std::tuple<A, S, W>& t) {
        W output = platform::Monoid<W>::mappend(total, std::get<2>(t));
        return std::tuple(std::get<0>(t), std::get<1>(t), std::move(output));
      };
      return platform::Functor<B>::fmap(appended, tripled);
    });
  }
};

}  // namespace Stitchwork::Functor::Bind::Trans
