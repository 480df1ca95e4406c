// Apply and Bind records of the platform's monad transformers (see
// Stitchwork/Functor/Bind/Class.hpp).
//
// Each record takes the inner functor's records named in its `requires` clause and nothing
// more: an Apply or a Bind of the inner functor (never a unit operation), except MaybeT and
// ExceptT, which sequence through the inner Monad and map with the inner Functor.
//
// - IdentityT, ReaderT: the inner `ap` and `bind`, on the wrapped values or on the values run
//   at the one environment.
// - StateT (lazy and strict), the continuation-passing WriterT and all three RWSTs: the first
//   computation runs, and the inner `bind` hands its result (value, state, output so far) to
//   the second; so their Apply needs the inner Bind. The lazy and strict RWSTs' `ap` is their
//   own `bind` followed by a map; outputs join first-on-left.
// - WriterT (lazy and strict): the inner `ap` of the first computation mapped by a combining
//   function (value applied, outputs joined, the first's on the left) and the second.
// - MaybeT, ExceptT: the first computation's outcome is looked at through the inner `bind`; a
//   Nothing or Left ends it, and none of the second computation's effects run.
// - ContT: continuations only; no record of the inner type.
//
// `then`, `before` and `liftF2` are the defaults over `ap` with the transformer's own map
// (ContT's are its own), so no record calls the inner functor's `then`, `before` or `liftF2`.
// `join` is the default: binding with the identity. The result tuples are evaluated values, so
// the lazy and strict forms compute the same values with one definition each.
#pragma once

#include <tuple>
#include <utility>

#include "Stitchwork/Functor/Bind/detail/Interfaces.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Transformers/ContT.hpp"
#include "platform/Either.hpp"
#include "platform/Transformers/ExceptT.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Maybe.hpp"
#include "platform/Transformers/MaybeT.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Transformers/RWST.hpp"
#include "platform/Transformers/ReaderT.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Transformers/StateT.hpp"
#include "platform/Transformers/WriterT.hpp"

namespace Stitchwork::Functor::Bind::Class {

// ---------------------------------------------------------------------------------------------
// IdentityT and ReaderT: the inner records, passed through

template <class M>
  requires IsApply<M>
struct Apply<platform::IdentityT_<M>> : ApplyDefaults<Apply<platform::IdentityT_<M>>, platform::IdentityT_<M>> {
  template <class G, class A>
  static auto ap(const platform::IdentityT<M, G>& l, const platform::IdentityT<M, A>& r) {
    return platform::identityT<M>(Apply<M>::ap(l.runIdentityT, r.runIdentityT));
  }
};

template <class M>
  requires IsBind<M>
struct Bind<platform::IdentityT_<M>> : BindDefaults<Bind<platform::IdentityT_<M>>, platform::IdentityT_<M>> {
  template <class A, class K>
  static platform::ResultOf<K, A> bind(const platform::IdentityT<M, A>& m, K k) {
    return {Bind<M>::bind(m.runIdentityT, [k](const A& a) { return k(a).runIdentityT; })};
  }
};

// Both operands run at the same environment.
template <class R, class M>
  requires IsApply<M>
struct Apply<platform::ReaderT_<R, M>> : ApplyDefaults<Apply<platform::ReaderT_<R, M>>, platform::ReaderT_<R, M>> {
  template <class G, class A>
  static auto ap(const platform::ReaderT<R, M, G>& l, const platform::ReaderT<R, M, A>& r) {
    return platform::readerT<R, M>(
        [f = l.runReaderT, x = r.runReaderT](const R& e) { return Apply<M>::ap(f(e), x(e)); });
  }
};

template <class R, class M>
  requires IsBind<M>
struct Bind<platform::ReaderT_<R, M>> : BindDefaults<Bind<platform::ReaderT_<R, M>>, platform::ReaderT_<R, M>> {
  template <class A, class K>
  static auto bind(const platform::ReaderT<R, M, A>& m, K k) {
    return platform::readerT<R, M>([run = m.runReaderT, k](const R& e) {
      return Bind<M>::bind(run(e), [k, e](const A& a) { return k(a).runReaderT(e); });
    });
  }
};

// ---------------------------------------------------------------------------------------------
// StateT, lazy and strict: the state threaded through the inner bind

template <platform::Strictness K, class S, class M>
  requires IsBind<M>
struct Apply<platform::StateT_<K, S, M>>
    : ApplyDefaults<Apply<platform::StateT_<K, S, M>>, platform::StateT_<K, S, M>> {
  template <class G, class A>
  static auto ap(const platform::StateT<K, S, M, G>& l, const platform::StateT<K, S, M, A>& r) {
    return platform::stateT<K, S, M>([f = l.runStateT, x = r.runStateT](const S& s) {
      return Bind<M>::bind(f(s), [x](const std::pair<G, S>& p) {
        const auto applied = [g = p.first](const std::pair<A, S>& q) { return std::pair(g(q.first), q.second); };
        return platform::Functor<M>::fmap(applied, x(p.second));
      });
    });
  }
};

template <platform::Strictness K, class S, class M>
  requires IsBind<M>
struct Bind<platform::StateT_<K, S, M>>
    : BindDefaults<Bind<platform::StateT_<K, S, M>>, platform::StateT_<K, S, M>> {
  template <class A, class F>
  static platform::ResultOf<F, A> bind(const platform::StateT<K, S, M, A>& m, F k) {
    return platform::stateT<K, S, M>([run = m.runStateT, k](const S& s) {
      return Bind<M>::bind(run(s), [k](const std::pair<A, S>& p) { return k(p.first).runStateT(p.second); });
    });
  }
};

// ---------------------------------------------------------------------------------------------
// WriterT, lazy and strict: the inner ap, the outputs joined first-on-left

template <platform::Strictness K, class W, class M>
  requires IsApply<M> && platform::IsSemigroup<W>
struct Apply<platform::WriterT_<K, W, M>>
    : ApplyDefaults<Apply<platform::WriterT_<K, W, M>>, platform::WriterT_<K, W, M>> {
  template <class G, class A>
  static auto ap(const platform::WriterT<K, W, M, G>& l, const platform::WriterT<K, W, M, A>& r) {
    const auto combine = [](const std::pair<G, W>& p) {
      return [p](const std::pair<A, W>& q) { return std::pair(p.first(q.first), platform::Semigroup<W>::append(p.second, q.second)); };
    };
    return platform::writerT<K, W, M>(Apply<M>::ap(platform::Functor<M>::fmap(combine, l.runWriterT), r.runWriterT));
  }
};

template <platform::Strictness K, class W, class M>
  requires IsBind<M> && platform::IsSemigroup<W>
struct Bind<platform::WriterT_<K, W, M>>
    : BindDefaults<Bind<platform::WriterT_<K, W, M>>, platform::WriterT_<K, W, M>> {
  template <class A, class F>
  static platform::ResultOf<F, A> bind(const platform::WriterT<K, W, M, A>& m, F k) {
    using B = typename platform::ResultOf<F, A>::value_type;
    return platform::writerT<K, W, M>(Bind<M>::bind(m.runWriterT, [k](const std::pair<A, W>& p) {
      const auto joined = [w = p.second](const std::pair<B, W>& q) {
        return std::pair(q.first, platform::Semigroup<W>::append(w, q.second));
      };
      return platform::Functor<M>::fmap(joined, k(p.first).runWriterT);
    }));
  }
};

// ---------------------------------------------------------------------------------------------
// The continuation-passing WriterT: the output so far threaded like a state

template <class W, class M>
  requires IsBind<M>
struct Apply<platform::cps::WriterT_<W, M>> : ApplyDefaults<Apply<platform::cps::WriterT_<W, M>>, platform::cps::WriterT_<W, M>> {
  template <class G, class A>
  static auto ap(const platform::cps::WriterT<W, M, G>& l, const platform::cps::WriterT<W, M, A>& r) {
    return platform::cps::detail::fromFunction<W, M>([l, r](const W& total) {
      return Bind<M>::bind(l.run(total), [r](const std::pair<G, W>& p) {
        const auto applied = [g = p.first](const std::pair<A, W>& q) { return std::pair(g(q.first), q.second); };
        return platform::Functor<M>::fmap(applied, r.run(p.second));
      });
    });
  }
};

template <class W, class M>
  requires IsBind<M>
struct Bind<platform::cps::WriterT_<W, M>> : BindDefaults<Bind<platform::cps::WriterT_<W, M>>, platform::cps::WriterT_<W, M>> {
  template <class A, class F>
  static platform::ResultOf<F, A> bind(const platform::cps::WriterT<W, M, A>& m, F k) {
    return platform::cps::detail::fromFunction<W, M>([m, k](const W& total) {
      return Bind<M>::bind(m.run(total), [k](const std::pair<A, W>& p) { return k(p.first).run(p.second); });
    });
  }
};

// ---------------------------------------------------------------------------------------------
// RWST, lazy and strict: one environment, the state threaded, outputs joined first-on-left

template <platform::Strictness K, class R, class W, class S, class M>
  requires IsBind<M> && platform::IsSemigroup<W>
struct Bind<platform::RWST_<K, R, W, S, M>>
    : BindDefaults<Bind<platform::RWST_<K, R, W, S, M>>, platform::RWST_<K, R, W, S, M>> {
  template <class A, class F>
  static platform::ResultOf<F, A> bind(const platform::RWST<K, R, W, S, M, A>& m, F k) {
    using B = typename platform::ResultOf<F, A>::value_type;
    return platform::rwsT<K, R, W, S, M>([run = m.runRWST, k](const R& e, const S& s) {
      return Bind<M>::bind(run(e, s), [k, e](const std::tuple<A, S, W>& t) {
        const auto joined = [w = std::get<2>(t)](const std::tuple<B, S, W>& u) {
          return std::tuple(std::get<0>(u), std::get<1>(u), platform::Semigroup<W>::append(w, std::get<2>(u)));
        };
        return platform::Functor<M>::fmap(joined, k(std::get<0>(t)).runRWST(e, std::get<1>(t)));
      });
    });
  }
};

// l bound to the functions it produces, each mapped over r.
template <platform::Strictness K, class R, class W, class S, class M>
  requires IsBind<M> && platform::IsSemigroup<W>
struct Apply<platform::RWST_<K, R, W, S, M>>
    : ApplyDefaults<Apply<platform::RWST_<K, R, W, S, M>>, platform::RWST_<K, R, W, S, M>> {
  template <class G, class A>
  static auto ap(const platform::RWST<K, R, W, S, M, G>& l, const platform::RWST<K, R, W, S, M, A>& r) {
    using Tag = platform::RWST_<K, R, W, S, M>;
    return Bind<Tag>::bind(l, [r](const G& g) { return platform::Functor<Tag>::fmap(g, r); });
  }
};

// ---------------------------------------------------------------------------------------------
// The continuation-passing RWST: one environment, state and output so far threaded

template <class R, class W, class S, class M>
  requires IsBind<M>
struct Apply<platform::cps::RWST_<R, W, S, M>> : ApplyDefaults<Apply<platform::cps::RWST_<R, W, S, M>>, platform::cps::RWST_<R, W, S, M>> {
  template <class G, class A>
  static auto ap(const platform::cps::RWST<R, W, S, M, G>& l, const platform::cps::RWST<R, W, S, M, A>& r) {
    return platform::cps::detail::rwsFromFunction<R, W, S, M>([l, r](const R& e, const S& s, const W& total) {
      return Bind<M>::bind(l.run(e, s, total), [r, e](const std::tuple<G, S, W>& t) {
        const auto applied = [g = std::get<0>(t)](const std::tuple<A, S, W>& u) {
          return std::tuple(g(std::get<0>(u)), std::get<1>(u), std::get<2>(u));
        };
        return platform::Functor<M>::fmap(applied, r.run(e, std::get<1>(t), std::get<2>(t)));
      });
    });
  }
};

template <class R, class W, class S, class M>
  requires IsBind<M>
struct Bind<platform::cps::RWST_<R, W, S, M>> : BindDefaults<Bind<platform::cps::RWST_<R, W, S, M>>, platform::cps::RWST_<R, W, S, M>> {
  template <class A, class F>
  static platform::ResultOf<F, A> bind(const platform::cps::RWST<R, W, S, M, A>& m, F k) {
    return platform::cps::detail::rwsFromFunction<R, W, S, M>([m, k](const R& e, const S& s, const W& total) {
      return Bind<M>::bind(m.run(e, s, total), [k, e](const std::tuple<A, S, W>& t) {
        return k(std::get<0>(t)).run(e, std::get<1>(t), std::get<2>(t));
      });
    });
  }
};

// ---------------------------------------------------------------------------------------------
// MaybeT and ExceptT: the first outcome looked at through the inner Monad

// Nothing ends the combination (the inner `return` of Nothing); the second computation is
// neither built nor run.
template <class M>
  requires platform::IsFunctor<M> && platform::IsMonad<M>
struct Apply<platform::MaybeT_<M>> : ApplyDefaults<Apply<platform::MaybeT_<M>>, platform::MaybeT_<M>> {
  template <class G, class A>
  static auto ap(const platform::MaybeT<M, G>& l, const platform::MaybeT<M, A>& r) {
    using B = platform::ResultOf<G, A>;
    return platform::maybeT<M>(platform::Monad<M>::bind(l.runMaybeT, [r](const platform::Maybe<G>& g) {
      if (!g) return platform::Monad<M>::return_(platform::Maybe<B>());
      const auto applied = [h = *g](const platform::Maybe<A>& x) { return platform::Functor<platform::Maybe_>::fmap(h, x); };
      return platform::Functor<M>::fmap(applied, r.runMaybeT);
    }));
  }
};

template <class M>
  requires platform::IsFunctor<M> && platform::IsMonad<M>
struct Bind<platform::MaybeT_<M>> : BindDefaults<Bind<platform::MaybeT_<M>>, platform::MaybeT_<M>> {
  template <class A, class F>
  static platform::ResultOf<F, A> bind(const platform::MaybeT<M, A>& m, F k) {
    return platform::Monad<platform::MaybeT_<M>>::bind(m, std::move(k));
  }
};

// A Left ends the combination, returned as it came (its error copied to the result's type).
template <class E, class M>
  requires platform::IsFunctor<M> && platform::IsMonad<M>
struct Apply<platform::ExceptT_<E, M>> : ApplyDefaults<Apply<platform::ExceptT_<E, M>>, platform::ExceptT_<E, M>> {
  template <class G, class A>
  static auto ap(const platform::ExceptT<E, M, G>& l, const platform::ExceptT<E, M, A>& r) {
    using B = platform::ResultOf<G, A>;
    return platform::ExceptT<E, M, B>{platform::Monad<M>::bind(l.runExceptT, [r](const platform::Either<E, G>& g) {
      if (g.isLeft()) return platform::Monad<M>::return_(platform::Either<E, B>::left(g.fromLeft()));
      const auto applied = [h = g.fromRight()](const platform::Either<E, A>& x) {
        return platform::Functor<platform::Either_<E>>::fmap(h, x);
      };
      return platform::Functor<M>::fmap(applied, r.runExceptT);
    })};
  }
};

template <class E, class M>
  requires platform::IsFunctor<M> && platform::IsMonad<M>
struct Bind<platform::ExceptT_<E, M>> : BindDefaults<Bind<platform::ExceptT_<E, M>>, platform::ExceptT_<E, M>> {
  template <class A, class F>
  static platform::ResultOf<F, A> bind(const platform::ExceptT<E, M, A>& m, F k) {
    return platform::Monad<platform::ExceptT_<E, M>>::bind(m, std::move(k));
  }
};

// ---------------------------------------------------------------------------------------------
// ContT: continuations only. A first computation that never calls its continuation skips the
// second and the final continuation.

template <class R, class M>
struct Apply<platform::ContT_<R, M>> {
  using Functor = platform::Functor<platform::ContT_<R, M>>;

  template <class G, class A>
  static auto ap(const platform::ContT<R, M, G>& l, const platform::ContT<R, M, A>& r) {
    return liftF2([](const G& g, const A& a) { return g(a); }, l, r);
  }

  template <class A, class B>
  static platform::ContT<R, M, B> then(const platform::ContT<R, M, A>& l, const platform::ContT<R, M, B>& r) {
    return platform::contT<R, M, B>([l, r](const typename platform::ContT<R, M, B>::Continuation& c) {
      return l.runContT(platform::contTContinuation<R, M, A>([r, c](const A&) { return r.runContT(c); }));
    });
  }

  template <class A, class B>
  static platform::ContT<R, M, A> before(const platform::ContT<R, M, A>& l, const platform::ContT<R, M, B>& r) {
    return liftF2([](const A& a, const B&) { return a; }, l, r);
  }

  template <class F, class A, class B>
  static auto liftF2(F f, const platform::ContT<R, M, A>& l, const platform::ContT<R, M, B>& r) {
    using C = platform::ResultOf<F, A, B>;
    return platform::contT<R, M, C>([f, l, r](const typename platform::ContT<R, M, C>::Continuation& c) {
      return l.runContT(platform::contTContinuation<R, M, A>([f, r, c](const A& a) {
        return r.runContT(platform::contTContinuation<R, M, B>([f, c, a](const B& b) { return c(f(a, b)); }));
      }));
    });
  }
};

template <class R, class M>
struct Bind<platform::ContT_<R, M>> : BindDefaults<Bind<platform::ContT_<R, M>>, platform::ContT_<R, M>> {
  template <class A, class F>
  static platform::ResultOf<F, A> bind(const platform::ContT<R, M, A>& m, F k) {
    return platform::Monad<platform::ContT_<R, M>>::bind(m, std::move(k));
  }
};

}  // namespace Stitchwork::Functor::Bind::Class
