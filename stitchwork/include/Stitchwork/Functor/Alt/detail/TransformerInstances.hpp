// Alt records of the monad transformers and the functor combinators (see
// Stitchwork/Functor/Alt.hpp).
//
// Most lift the inner functor's `alt` through their layer: both alternatives get the same
// environment, state or output so far, and are handed to the inner `alt` unrun, which alone
// decides which runs and which result survives (IdentityT_, ReaderT_, the lazy and strict
// StateT_, WriterT_ and RWST_, cps::WriterT_, cps::RWST_, Backwards_ (the left alternative stays
// first), Reverse_, Compose_ (the outer functor's `alt`; inner values never combined)). A
// writer's alternatives keep their own outputs.
//
// MaybeT_ and ExceptT_ need the inner Functor and Monad, not its Alt: the first alternative runs
// through the inner `bind`; a Just or Right is the result and the second never runs; after a
// Nothing the second is the result; after a Left e1 the second runs, and a Left e2 from it
// becomes Left (e1 <> e2) (E's semigroup), mapped with the inner `bind` and `return`.
//
// Lift_ decides by its constructors (a Pure on the left wins unexamined; a Pure on the right
// wins over an Other; two Others combine in F); functor::Product_ forces both operands, the left
// first, and combines each side with its functor's `alt`.
//
// `some` and `many` are the defaults, over the caller's Applicative of the type.
#pragma once

#include <type_traits>
#include <utility>

#include "Stitchwork/Functor/Alt.hpp"
#include "platform/Functors/Backwards.hpp"
#include "platform/Functors/Compose.hpp"
#include "platform/Either.hpp"
#include "platform/Transformers/ExceptT.hpp"
#include "platform/Functors/Product.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Lazy.hpp"
#include "platform/Functors/Lift.hpp"
#include "platform/Maybe.hpp"
#include "platform/Transformers/MaybeT.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Transformers/RWST.hpp"
#include "platform/Transformers/ReaderT.hpp"
#include "platform/Functors/Reverse.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Transformers/StateT.hpp"
#include "platform/Transformers/WriterT.hpp"

namespace Stitchwork::Functor::Alt {

namespace detail {

// The one field of a one-field wrapper.
template <class W>
auto onlyField(const W& w) {
  const auto& [field] = w;
  return field;
}

// Types wrapping one value of F: F's `alt` of the wrapped values, each taken out of its
// deferred operand only when F's `alt` demands it.
template <class Tag, class F>
struct WrapperAlt : AltDefaults<WrapperAlt<Tag, F>, Tag> {
  template <class W>
  static W alt(const platform::Lazy<W>& a, const platform::Lazy<W>& b) {
    using Inner = decltype(onlyField(std::declval<const W&>()));
    const auto unwrapped = [](const platform::Lazy<W>& w) { return platform::Lazy<Inner>::defer([w] { return onlyField(w.force()); }); };
    return W{Alt<F>::alt(unwrapped(a), unwrapped(b))};
  }
};

// F's `alt` of the two operands run at the same arguments; each is run only when F's `alt`
// demands it.
template <class F, class FA, class Run, class... Args>
auto altOfRuns(const platform::Lazy<FA>& a, const platform::Lazy<FA>& b, Run run, const Args&... args) {
  using Inner = std::invoke_result_t<Run&, const FA&, const Args&...>;
  const auto deferred = [&](const platform::Lazy<FA>& x) {
    return platform::Lazy<Inner>::defer([x, run, args...] { return run(x.force(), args...); });
  };
  return Alt<F>::alt(deferred(a), deferred(b));
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Wrappers of one inner value

template <class M>
  requires IsAlt<M>
struct Alt<platform::IdentityT_<M>> : detail::WrapperAlt<platform::IdentityT_<M>, M> {};

template <platform::Strictness K, class W, class M>
  requires IsAlt<M>
struct Alt<platform::WriterT_<K, W, M>> : detail::WrapperAlt<platform::WriterT_<K, W, M>, M> {};

template <class F>
  requires IsAlt<F>
struct Alt<platform::Backwards_<F>> : detail::WrapperAlt<platform::Backwards_<F>, F> {};

template <class F>
  requires IsAlt<F>
struct Alt<platform::Reverse_<F>> : detail::WrapperAlt<platform::Reverse_<F>, F> {};

template <class F, class G>
  requires IsAlt<F> && platform::IsFunctor<G>
struct Alt<platform::Compose_<F, G>> : detail::WrapperAlt<platform::Compose_<F, G>, F> {};

// ---------------------------------------------------------------------------------------------
// Functions of an environment, a state or the output so far: both alternatives at the same
// arguments

template <class R, class M>
  requires IsAlt<M>
struct Alt<platform::ReaderT_<R, M>> : AltDefaults<Alt<platform::ReaderT_<R, M>>, platform::ReaderT_<R, M>> {
  template <class A>
  static platform::ReaderT<R, M, A> alt(const platform::Lazy<platform::ReaderT<R, M, A>>& a,
                                        const platform::Lazy<platform::ReaderT<R, M, A>>& b) {
    return platform::readerT<R, M>([a, b](const R& e) {
      return detail::altOfRuns<M>(a, b, [](const platform::ReaderT<R, M, A>& x, const R& r) { return x.runReaderT(r); }, e);
    });
  }
};

template <platform::Strictness K, class S, class M>
  requires IsAlt<M>
struct Alt<platform::StateT_<K, S, M>>
    : AltDefaults<Alt<platform::StateT_<K, S, M>>, platform::StateT_<K, S, M>> {
  template <class A>
  static platform::StateT<K, S, M, A> alt(const platform::Lazy<platform::StateT<K, S, M, A>>& a,
                                                  const platform::Lazy<platform::StateT<K, S, M, A>>& b) {
    return platform::stateT<K, S, M>([a, b](const S& s) {
      return detail::altOfRuns<M>(a, b, [](const platform::StateT<K, S, M, A>& x, const S& t) { return x.runStateT(t); }, s);
    });
  }
};

template <class W, class M>
  requires IsAlt<M>
struct Alt<platform::cps::WriterT_<W, M>> : AltDefaults<Alt<platform::cps::WriterT_<W, M>>, platform::cps::WriterT_<W, M>> {
  template <class A>
  static platform::cps::WriterT<W, M, A> alt(const platform::Lazy<platform::cps::WriterT<W, M, A>>& a,
                                             const platform::Lazy<platform::cps::WriterT<W, M, A>>& b) {
    return platform::cps::detail::fromFunction<W, M>([a, b](const W& total) {
      return detail::altOfRuns<M>(a, b, [](const platform::cps::WriterT<W, M, A>& x, const W& w) { return x.run(w); }, total);
    });
  }
};

template <platform::Strictness K, class R, class W, class S, class M>
  requires IsAlt<M>
struct Alt<platform::RWST_<K, R, W, S, M>>
    : AltDefaults<Alt<platform::RWST_<K, R, W, S, M>>, platform::RWST_<K, R, W, S, M>> {
  template <class A>
  static platform::RWST<K, R, W, S, M, A> alt(const platform::Lazy<platform::RWST<K, R, W, S, M, A>>& a,
                                                      const platform::Lazy<platform::RWST<K, R, W, S, M, A>>& b) {
    return platform::rwsT<K, R, W, S, M>([a, b](const R& e, const S& s) {
      const auto run = [](const platform::RWST<K, R, W, S, M, A>& x, const R& r, const S& t) { return x.runRWST(r, t); };
      return detail::altOfRuns<M>(a, b, run, e, s);
    });
  }
};

template <class R, class W, class S, class M>
  requires IsAlt<M>
struct Alt<platform::cps::RWST_<R, W, S, M>> : AltDefaults<Alt<platform::cps::RWST_<R, W, S, M>>, platform::cps::RWST_<R, W, S, M>> {
  template <class A>
  static platform::cps::RWST<R, W, S, M, A> alt(const platform::Lazy<platform::cps::RWST<R, W, S, M, A>>& a,
                                                const platform::Lazy<platform::cps::RWST<R, W, S, M, A>>& b) {
    return platform::cps::detail::rwsFromFunction<R, W, S, M>([a, b](const R& e, const S& s, const W& total) {
      const auto run = [](const platform::cps::RWST<R, W, S, M, A>& x, const R& r, const S& t, const W& w) { return x.run(r, t, w); };
      return detail::altOfRuns<M>(a, b, run, e, s, total);
    });
  }
};

// ---------------------------------------------------------------------------------------------
// MaybeT and ExceptT: the first outcome looked at through the inner Monad

template <class M>
  requires platform::IsFunctor<M> && platform::IsMonad<M>
struct Alt<platform::MaybeT_<M>> : AltDefaults<Alt<platform::MaybeT_<M>>, platform::MaybeT_<M>> {
  template <class A>
  static platform::MaybeT<M, A> alt(const platform::Lazy<platform::MaybeT<M, A>>& a, const platform::Lazy<platform::MaybeT<M, A>>& b) {
    return {platform::Monad<M>::bind(a.force().runMaybeT, [b](const platform::Maybe<A>& x) {
      if (x) return platform::Monad<M>::return_(x);
      return b.force().runMaybeT;
    })};
  }
};

template <class E, class M>
  requires platform::IsFunctor<M> && platform::IsMonad<M> && platform::IsSemigroup<E>
struct Alt<platform::ExceptT_<E, M>> : AltDefaults<Alt<platform::ExceptT_<E, M>>, platform::ExceptT_<E, M>> {
  template <class A>
  static platform::ExceptT<E, M, A> alt(const platform::Lazy<platform::ExceptT<E, M, A>>& a,
                                        const platform::Lazy<platform::ExceptT<E, M, A>>& b) {
    using Result = platform::Either<E, A>;
    return {platform::Monad<M>::bind(a.force().runExceptT, [b](const Result& x) {
      if (!x.isLeft()) return platform::Monad<M>::return_(x);
      return platform::Monad<M>::bind(b.force().runExceptT, [e1 = x.fromLeft()](const Result& y) {
        if (!y.isLeft()) return platform::Monad<M>::return_(y);
        return platform::Monad<M>::return_(Result::left(platform::Semigroup<E>::append(e1, y.fromLeft())));
      });
    })};
  }
};

// ---------------------------------------------------------------------------------------------
// Lift and the functor Product

template <class F>
  requires IsAlt<F>
struct Alt<platform::Lift_<F>> : AltDefaults<Alt<platform::Lift_<F>>, platform::Lift_<F>> {
  template <class A>
  static platform::Lift<F, A> alt(const platform::Lazy<platform::Lift<F, A>>& a, const platform::Lazy<platform::Lift<F, A>>& b) {
    const auto& x = a.force();
    if (x.isPure()) return x;
    const auto& y = b.force();
    if (y.isPure()) return y;
    using Inner = platform::Ap<F, A>;
    return {typename platform::Lift<F, A>::Other{Alt<F>::alt(platform::Lazy<Inner>(x.fromOther()), platform::Lazy<Inner>(y.fromOther()))}};
  }
};

template <class F, class G>
  requires IsAlt<F> && IsAlt<G>
struct Alt<platform::functor::Product_<F, G>> : AltDefaults<Alt<platform::functor::Product_<F, G>>, platform::functor::Product_<F, G>> {
  template <class A>
  static platform::functor::Product<F, G, A> alt(const platform::Lazy<platform::functor::Product<F, G, A>>& a,
                                                  const platform::Lazy<platform::functor::Product<F, G, A>>& b) {
    const auto& x = a.force();
    const auto& y = b.force();
    return {Alt<F>::alt(platform::Lazy<platform::Ap<F, A>>(x.first), platform::Lazy<platform::Ap<F, A>>(y.first)),
            Alt<G>::alt(platform::Lazy<platform::Ap<G, A>>(x.second), platform::Lazy<platform::Ap<G, A>>(y.second))};
  }
};

}  // namespace Stitchwork::Functor::Alt
