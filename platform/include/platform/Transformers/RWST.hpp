// The reader-writer-state transformer, lazy, strict and continuation-passing.
//
// `lazy::RWST<R, W, S, M, A>` and `strict::RWST<R, W, S, M, A>` wrap a function from an
// environment R and a state S to an action `Ap<M, std::tuple<A, S, W>>` of the inner monad M (a
// tag): the value, the new state and the output. Their field is `runRWST`; build one from any
// callable taking `(const R&, const S&)`. The result tuples are evaluated values, so the two
// forms compute the same values; they are distinct types, each with its records. Records for
// `lazy::RWST_<R, W, S, M>` and `strict::RWST_<R, W, S, M>`, over a monoid W:
// - Functor (from M's), Applicative and Monad (from M's Monad): both actions read the same
//   environment, the state flows from the first to the second, the outputs join with `<>`, the
//   first's on the left; the second operand of `liftA2Lazy` is forced when the first action's
//   result reaches it;
// - MonadTrans (`lift` keeps the state and outputs `mempty`) and MonadLoop (M's loop).
//
// `cps::RWST<R, W, S, M, A>` threads the output like a state: its function takes the
// environment, the state and the output so far. The function is private: `cps::rwsT(f)` builds
// one from a function of environment and state to an action of (value, state, output), whose
// output is appended to the total so far, `cps::runRWST(x, r, s)` runs it from `mempty`, and
// `cps::Internal` (Transformers/Cps.hpp) converts between the type and its function, the same
// function object both ways. Records for `cps::RWST_<R, W, S, M>`: Functor, Applicative, Monad,
// MonadTrans and MonadLoop, as above with the total threaded.
#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Transformers/Cps.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Either.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/MonadLoop.hpp"
#include "platform/Transformers/MonadTrans.hpp"
#include "platform/Interfaces/Monoid.hpp"

namespace platform {

// `RWST<K, R, W, S, M, A>` and its tag `RWST_<K, R, W, S, M>`: the reader-writer-state
// transformer of either strictness (`lazy::RWST` and `strict::RWST` name its two forms).
// `rwsT<K, R, W, S, M>(f)` makes one from any callable f taking `const R&, const S&` and returning
// `Ap<M, std::tuple<A, S, W>>`.
template <Strictness K, class R, class W, class S, class M, class A>
struct RWST {
  using value_type = A;
  std::function<Ap<M, std::tuple<A, S, W>>(const R&, const S&)> runRWST;
};

template <Strictness K, class R, class W, class S, class M>
struct RWST_ {
  template <class A>
  using apply = RWST<K, R, W, S, M, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <Strictness K, class R, class W, class S, class M, class F>
auto rwsT(F f) {
  using MASW = std::invoke_result_t<F&, const R&, const S&>;
  using A = std::tuple_element_t<0, ElementOf<MASW>>;
  return RWST<K, R, W, S, M, A>{sharedFunction<MASW(const R&, const S&)>(std::move(f))};
}

namespace lazy {
template <class R, class W, class S, class M, class A>
using RWST = platform::RWST<Strictness::lazy, R, W, S, M, A>;
template <class R, class W, class S, class M>
using RWST_ = platform::RWST_<Strictness::lazy, R, W, S, M>;
}  // namespace lazy

namespace strict {
template <class R, class W, class S, class M, class A>
using RWST = platform::RWST<Strictness::strict, R, W, S, M, A>;
template <class R, class W, class S, class M>
using RWST_ = platform::RWST_<Strictness::strict, R, W, S, M>;
}  // namespace strict

template <Strictness K, class R, class W, class S, class M, class A>
struct TagOfImpl<RWST<K, R, W, S, M, A>> {
  using type = RWST_<K, R, W, S, M>;
};

template <Strictness K, class R, class W, class S, class M>
  requires IsFunctor<M>
struct Functor<RWST_<K, R, W, S, M>> : FunctorDefaults<Functor<RWST_<K, R, W, S, M>>> {
  template <class F, class A>
  static RWST<K, R, W, S, M, ResultOf<F, A>> fmap(F f, const RWST<K, R, W, S, M, A>& x) {
    return rwsT<K, R, W, S, M>([f, run = x.runRWST](const R& r, const S& s) {
      const auto map = [f](const std::tuple<A, S, W>& t) { return std::tuple(f(std::get<0>(t)), std::get<1>(t), std::get<2>(t)); };
      return Functor<M>::fmap(map, run(r, s));
    });
  }
};

template <Strictness K, class R, class W, class S, class M>
  requires IsMonad<M> && IsMonoid<W>
struct Applicative<RWST_<K, R, W, S, M>>
    : ApplicativeDefaults<Applicative<RWST_<K, R, W, S, M>>, RWST_<K, R, W, S, M>> {
  template <class A>
  static RWST<K, R, W, S, M, A> pure(A a) {
    return rwsT<K, R, W, S, M>(
        [a](const R&, const S& s) { return Applicative<M>::pure(std::tuple(a, s, Monoid<W>::mempty())); });
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const RWST<K, R, W, S, M, A>& x, const RWST<K, R, W, S, M, B>& y) {
    return liftA2Lazy(std::move(f), x, Lazy<RWST<K, R, W, S, M, B>>(y));
  }
  template <class F, class A, class B>
  static auto liftA2Lazy(F f, const RWST<K, R, W, S, M, A>& x, const Lazy<RWST<K, R, W, S, M, B>>& y) {
    return rwsT<K, R, W, S, M>([f, run = x.runRWST, y](const R& r, const S& s) {
      return Monad<M>::bind(run(r, s), [f, y, r](const std::tuple<A, S, W>& t) {
        const auto combine = [f, a = std::get<0>(t), w = std::get<2>(t)](const std::tuple<B, S, W>& u) {
          return std::tuple(f(a, std::get<0>(u)), std::get<1>(u), Monoid<W>::mappend(w, std::get<2>(u)));
        };
        return Functor<M>::fmap(combine, y.force().runRWST(r, std::get<1>(t)));
      });
    });
  }
};

template <Strictness K, class R, class W, class S, class M>
  requires IsMonad<M> && IsMonoid<W>
struct Monad<RWST_<K, R, W, S, M>>
    : MonadDefaults<Monad<RWST_<K, R, W, S, M>>, RWST_<K, R, W, S, M>> {
  template <class A, class F>
  static ResultOf<F, A> bind(const RWST<K, R, W, S, M, A>& m, F f) {
    using B = typename ResultOf<F, A>::value_type;
    return rwsT<K, R, W, S, M>([run = m.runRWST, f](const R& r, const S& s) {
      return Monad<M>::bind(run(r, s), [f, r](const std::tuple<A, S, W>& t) {
        const auto join = [w = std::get<2>(t)](const std::tuple<B, S, W>& u) {
          return std::tuple(std::get<0>(u), std::get<1>(u), Monoid<W>::mappend(w, std::get<2>(u)));
        };
        return Functor<M>::fmap(join, f(std::get<0>(t)).runRWST(r, std::get<1>(t)));
      });
    });
  }
};

template <Strictness K, class R, class W, class S, class M>
  requires IsFunctor<M> && IsMonoid<W>
struct MonadTrans<RWST_<K, R, W, S, M>> {
  template <class MA>
  static RWST<K, R, W, S, M, ElementOf<MA>> lift(const MA& ma) {
    using A = ElementOf<MA>;
    return rwsT<K, R, W, S, M>([ma](const R&, const S& s) {
      return Functor<M>::fmap([s](const A& a) { return std::tuple(a, s, Monoid<W>::mempty()); }, ma);
    });
  }
};

// M's loop over value, state and the output so far (joined from the left, ending in mempty).
template <Strictness K, class R, class W, class S, class M>
  requires IsMonadLoop<M> && IsFunctor<M> && IsMonoid<W>
struct MonadLoop<RWST_<K, R, W, S, M>> {
  template <class F, class A>
  static auto loopM(F f, A a) {
    using B = LoopResult<ElementOf<std::invoke_result_t<F&, const A&>>>;
    using Step = Either<std::tuple<A, S, W>, std::tuple<B, S, W>>;
    return rwsT<K, R, W, S, M>([f, a](const R& r, const S& s) {
      const auto step = [f, r](const std::tuple<A, S, W>& t) {
        const auto next = [w = std::get<2>(t)](const std::tuple<Either<A, B>, S, W>& u) {
          W total = Monoid<W>::mappend(w, std::get<2>(u));
          const Either<A, B>& e = std::get<0>(u);
          if (e.isLeft()) return Step::left(std::tuple(e.fromLeft(), std::get<1>(u), std::move(total)));
          return Step::right(std::tuple(e.fromRight(), std::get<1>(u), Monoid<W>::mappend(total, Monoid<W>::mempty())));
        };
        return Functor<M>::fmap(next, f(std::get<0>(t)).runRWST(r, std::get<1>(t)));
      };
      return MonadLoop<M>::loopM(step, std::tuple(a, s, Monoid<W>::mempty()));
    });
  }
};

namespace cps {

template <class R, class W, class S, class M, class A>
class RWST {
 public:
  using value_type = A;
  // From the environment, the state and the output so far to the value, the new state and the
  // new total.
  using Function = std::shared_ptr<const std::function<Ap<M, std::tuple<A, S, W>>(const R&, const S&, const W&)>>;

  RWST(const RWST&) = default;
  RWST(RWST&&) noexcept = default;
  RWST& operator=(const RWST&) = default;
  RWST& operator=(RWST&&) noexcept = default;
  ~RWST() { releaseShared(std::move(function_)); }

  Ap<M, std::tuple<A, S, W>> run(const R& r, const S& s, const W& total) const {
    return withStackRoom([&] { return (*function_)(r, s, total); });
  }

 private:
  friend struct Internal;
  explicit RWST(Function f) : function_(std::move(f)) {}
  Function function_;
};

template <class R, class W, class S, class M>
struct RWST_ {
  template <class A>
  using apply = RWST<R, W, S, M, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

namespace detail {

// The RWST of the function f from environment, state and output so far to an action of triples.
template <class R, class W, class S, class M, class F>
auto rwsFromFunction(F f) {
  using MASW = std::invoke_result_t<F&, const R&, const S&, const W&>;
  using A = std::tuple_element_t<0, ElementOf<MASW>>;
  using Function = typename RWST<R, W, S, M, A>::Function;
  return Internal::mkRWST<R, W, S, M, A>(std::make_shared<const typename Function::element_type>(std::move(f)));
}

}  // namespace detail

// The RWST of f, a function from environment and state to an action of (value, state, output),
// the output appended to the total so far.
template <class R, class W, class S, class F>
  requires IsMonoid<W>
auto rwsT(F f) {
  using MASW = std::invoke_result_t<F&, const R&, const S&>;
  using M = TagOf<MASW>;
  using A = std::tuple_element_t<0, ElementOf<MASW>>;
  return detail::rwsFromFunction<R, W, S, M>([f](const R& r, const S& s, const W& total) {
    const auto append = [total](const std::tuple<A, S, W>& t) {
      return std::tuple(std::get<0>(t), std::get<1>(t), Monoid<W>::mappend(total, std::get<2>(t)));
    };
    return Functor<M>::fmap(append, f(r, s));
  });
}

// The action of value, state and output, run from `mempty`.
template <class R, class W, class S, class M, class A>
  requires IsMonoid<W>
Ap<M, std::tuple<A, S, W>> runRWST(const RWST<R, W, S, M, A>& x, const R& r, const S& s) {
  return x.run(r, s, Monoid<W>::mempty());
}

}  // namespace cps

template <class R, class W, class S, class M, class A>
struct TagOfImpl<cps::RWST<R, W, S, M, A>> {
  using type = cps::RWST_<R, W, S, M>;
};

template <class R, class W, class S, class M>
  requires IsFunctor<M>
struct Functor<cps::RWST_<R, W, S, M>> : FunctorDefaults<Functor<cps::RWST_<R, W, S, M>>> {
  template <class F, class A>
  static cps::RWST<R, W, S, M, ResultOf<F, A>> fmap(F f, const cps::RWST<R, W, S, M, A>& x) {
    return cps::detail::rwsFromFunction<R, W, S, M>([f, x](const R& r, const S& s, const W& total) {
      const auto map = [f](const std::tuple<A, S, W>& t) { return std::tuple(f(std::get<0>(t)), std::get<1>(t), std::get<2>(t)); };
      return Functor<M>::fmap(map, x.run(r, s, total));
    });
  }
};

template <class R, class W, class S, class M>
  requires IsMonad<M>
struct Applicative<cps::RWST_<R, W, S, M>> : ApplicativeDefaults<Applicative<cps::RWST_<R, W, S, M>>, cps::RWST_<R, W, S, M>> {
  template <class A>
  static cps::RWST<R, W, S, M, A> pure(A a) {
    return cps::detail::rwsFromFunction<R, W, S, M>(
        [a](const R&, const S& s, const W& total) { return Applicative<M>::pure(std::tuple(a, s, total)); });
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const cps::RWST<R, W, S, M, A>& x, const cps::RWST<R, W, S, M, B>& y) {
    return liftA2Lazy(std::move(f), x, Lazy<cps::RWST<R, W, S, M, B>>(y));
  }
  template <class F, class A, class B>
  static auto liftA2Lazy(F f, const cps::RWST<R, W, S, M, A>& x, const Lazy<cps::RWST<R, W, S, M, B>>& y) {
    return cps::detail::rwsFromFunction<R, W, S, M>([f, x, y](const R& r, const S& s, const W& total) {
      return Monad<M>::bind(x.run(r, s, total), [f, y, r](const std::tuple<A, S, W>& t) {
        const auto combine = [f, a = std::get<0>(t)](const std::tuple<B, S, W>& u) {
          return std::tuple(f(a, std::get<0>(u)), std::get<1>(u), std::get<2>(u));
        };
        return Functor<M>::fmap(combine, y.force().run(r, std::get<1>(t), std::get<2>(t)));
      });
    });
  }
};

template <class R, class W, class S, class M>
  requires IsMonad<M>
struct Monad<cps::RWST_<R, W, S, M>> : MonadDefaults<Monad<cps::RWST_<R, W, S, M>>, cps::RWST_<R, W, S, M>> {
  template <class A, class F>
  static ResultOf<F, A> bind(const cps::RWST<R, W, S, M, A>& m, F f) {
    return cps::detail::rwsFromFunction<R, W, S, M>([m, f](const R& r, const S& s, const W& total) {
      return Monad<M>::bind(m.run(r, s, total), [f, r](const std::tuple<A, S, W>& t) {
        return f(std::get<0>(t)).run(r, std::get<1>(t), std::get<2>(t));
      });
    });
  }
};

template <class R, class W, class S, class M>
  requires IsFunctor<M> && IsMonoid<W>
struct MonadTrans<cps::RWST_<R, W, S, M>> {
  template <class MA>
  static cps::RWST<R, W, S, M, ElementOf<MA>> lift(const MA& ma) {
    using A = ElementOf<MA>;
    return cps::detail::rwsFromFunction<R, W, S, M>([ma](const R&, const S& s, const W& total) {
      return Functor<M>::fmap([s, total](const A& a) { return std::tuple(a, s, Monoid<W>::mappend(total, Monoid<W>::mempty())); }, ma);
    });
  }
};

template <class R, class W, class S, class M>
  requires IsMonadLoop<M> && IsFunctor<M>
struct MonadLoop<cps::RWST_<R, W, S, M>> {
  template <class F, class A>
  static auto loopM(F f, A a) {
    using B = LoopResult<ElementOf<std::invoke_result_t<F&, const A&>>>;
    using Step = Either<std::tuple<A, S, W>, std::tuple<B, S, W>>;
    return cps::detail::rwsFromFunction<R, W, S, M>([f, a](const R& r, const S& s, const W& total) {
      const auto step = [f, r](const std::tuple<A, S, W>& t) {
        const auto next = [](const std::tuple<Either<A, B>, S, W>& u) {
          const Either<A, B>& e = std::get<0>(u);
          if (e.isLeft()) return Step::left(std::tuple(e.fromLeft(), std::get<1>(u), std::get<2>(u)));
          return Step::right(std::tuple(e.fromRight(), std::get<1>(u), std::get<2>(u)));
        };
        return Functor<M>::fmap(next, f(std::get<0>(t)).run(r, std::get<1>(t), std::get<2>(t)));
      };
      return MonadLoop<M>::loopM(step, std::tuple(a, s, total));
    });
  }
};

}  // namespace platform
