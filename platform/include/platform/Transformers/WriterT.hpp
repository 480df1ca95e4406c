// The writer transformer, lazy, strict and continuation-passing.
//
// `lazy::WriterT<W, M, A>` and `strict::WriterT<W, M, A>` wrap an action
// `Ap<M, std::pair<A, W>>` of the inner monad M (a tag): the value and its output. Their field
// is `runWriterT`. The result pairs are evaluated values, so the two forms compute the same
// values; they are distinct types, each with its records. Records for `lazy::WriterT_<W, M>`
// and `strict::WriterT_<W, M>`, over a monoid W:
// - Functor (from M's), Applicative (from M's Applicative: the outputs joined with `<>`, the
//   first's on the left; the second operand of `liftA2Lazy` forced when M's combination needs
//   it), Monad (from M's Monad), MonadTrans (`lift` pairs each value with `mempty`) and
//   MonadLoop (M's loop, the outputs joined as the nested binds join them).
//
// `cps::WriterT<W, M, A>` threads the output like a state: its function takes the output so far
// and returns the value with the new total, so combining needs no `<>`. The function is private:
// `cps::writerT(m)` builds one from an action of pairs (its output appended to the total so far),
// `cps::runWriterT(x)` runs it from `mempty`, and `cps::Internal` converts between the type and
// its function without copying it (Transformers/Cps.hpp: the same function object comes back). Records for
// `cps::WriterT_<W, M>`: Functor (from M's), Applicative and Monad (from M's Monad: the second
// action runs from the total the first returned), MonadTrans (the total appended with `mempty`)
// and MonadLoop.
#pragma once

#include <functional>
#include <memory>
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

// `WriterT<K, W, M, A>` and its tag `WriterT_<K, W, M>`: the writer transformer of either
// strictness (`lazy::WriterT` and `strict::WriterT` name its two forms). `writerT<K, W, M>(inner)`
// wraps an action `Ap<M, std::pair<A, W>>`.
template <Strictness K, class W, class M, class A>
struct WriterT {
  using value_type = A;
  Ap<M, std::pair<A, W>> runWriterT;
};

template <Strictness K, class W, class M>
struct WriterT_ {
  template <class A>
  using apply = WriterT<K, W, M, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <Strictness K, class W, class M, class MAW>
WriterT<K, W, M, typename ElementOf<MAW>::first_type> writerT(MAW inner) {
  return {std::move(inner)};
}

namespace lazy {
template <class W, class M, class A>
using WriterT = platform::WriterT<Strictness::lazy, W, M, A>;
template <class W, class M>
using WriterT_ = platform::WriterT_<Strictness::lazy, W, M>;
}  // namespace lazy

namespace strict {
template <class W, class M, class A>
using WriterT = platform::WriterT<Strictness::strict, W, M, A>;
template <class W, class M>
using WriterT_ = platform::WriterT_<Strictness::strict, W, M>;
}  // namespace strict

template <Strictness K, class W, class M, class A>
struct TagOfImpl<WriterT<K, W, M, A>> {
  using type = WriterT_<K, W, M>;
};

template <Strictness K, class W, class M>
  requires IsFunctor<M>
struct Functor<WriterT_<K, W, M>> : FunctorDefaults<Functor<WriterT_<K, W, M>>> {
  template <class F, class A>
  static WriterT<K, W, M, ResultOf<F, A>> fmap(F f, const WriterT<K, W, M, A>& x) {
    return writerT<K, W, M>(
        Functor<M>::fmap([f](const std::pair<A, W>& p) { return std::pair(f(p.first), p.second); }, x.runWriterT));
  }
};

template <Strictness K, class W, class M>
  requires IsApplicative<M> && IsMonoid<W>
struct Applicative<WriterT_<K, W, M>>
    : ApplicativeDefaults<Applicative<WriterT_<K, W, M>>, WriterT_<K, W, M>> {
  template <class A>
  static WriterT<K, W, M, A> pure(A a) {
    return {Applicative<M>::pure(std::pair(std::move(a), Monoid<W>::mempty()))};
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const WriterT<K, W, M, A>& x, const WriterT<K, W, M, B>& y) {
    return writerT<K, W, M>(Applicative<M>::liftA2(combine(std::move(f)), x.runWriterT, y.runWriterT));
  }
  template <class F, class A, class B>
  static auto liftA2Lazy(F f, const WriterT<K, W, M, A>& x, const Lazy<WriterT<K, W, M, B>>& y) {
    using MB = Ap<M, std::pair<B, W>>;
    return writerT<K, W, M>(Applicative<M>::liftA2Lazy(
        combine(std::move(f)), x.runWriterT, Lazy<MB>::defer([y] { return y.force().runWriterT; })));
  }
  template <class A>
    requires DecidesAlone<M, Ap<M, std::pair<A, W>>>
  static bool decidesAlone(const WriterT<K, W, M, A>& x) {
    return Applicative<M>::decidesAlone(x.runWriterT);
  }

 private:
  template <class F>
  static auto combine(F f) {
    return [f](const auto& p, const auto& q) { return std::pair(f(p.first, q.first), Monoid<W>::mappend(p.second, q.second)); };
  }
};

template <Strictness K, class W, class M>
  requires IsMonad<M> && IsMonoid<W>
struct Monad<WriterT_<K, W, M>> : MonadDefaults<Monad<WriterT_<K, W, M>>, WriterT_<K, W, M>> {
  template <class A, class F>
  static ResultOf<F, A> bind(const WriterT<K, W, M, A>& m, F f) {
    using B = typename ResultOf<F, A>::value_type;
    return writerT<K, W, M>(Monad<M>::bind(m.runWriterT, [f](const std::pair<A, W>& p) {
      const auto join = [w = p.second](const std::pair<B, W>& q) { return std::pair(q.first, Monoid<W>::mappend(w, q.second)); };
      return Functor<M>::fmap(join, f(p.first).runWriterT);
    }));
  }
};

template <Strictness K, class W, class M>
  requires IsFunctor<M> && IsMonoid<W>
struct MonadTrans<WriterT_<K, W, M>> {
  template <class MA>
  static WriterT<K, W, M, ElementOf<MA>> lift(const MA& ma) {
    using A = ElementOf<MA>;
    return {Functor<M>::fmap([](const A& a) { return std::pair(a, Monoid<W>::mempty()); }, ma)};
  }
};

// M's loop over the value and the output so far, w1 <> w2 <> … <> wn <> mempty (the nested
// binds' value, associated from the left).
template <Strictness K, class W, class M>
  requires IsMonadLoop<M> && IsFunctor<M> && IsMonoid<W>
struct MonadLoop<WriterT_<K, W, M>> {
  template <class F, class A>
  static auto loopM(F f, A a) {
    using B = LoopResult<ElementOf<std::invoke_result_t<F&, const A&>>>;
    using Step = Either<std::pair<A, W>, std::pair<B, W>>;
    const auto step = [f](const std::pair<A, W>& aw) {
      const auto next = [w = aw.second](const std::pair<Either<A, B>, W>& r) {
        W total = Monoid<W>::mappend(w, r.second);
        if (r.first.isLeft()) return Step::left(std::pair(r.first.fromLeft(), std::move(total)));
        return Step::right(std::pair(r.first.fromRight(), Monoid<W>::mappend(total, Monoid<W>::mempty())));
      };
      return Functor<M>::fmap(next, f(aw.first).runWriterT);
    };
    return writerT<K, W, M>(MonadLoop<M>::loopM(step, std::pair(std::move(a), Monoid<W>::mempty())));
  }
};

namespace cps {

template <class W, class M, class A>
class WriterT {
 public:
  using value_type = A;
  // From the output so far to the value and the new total.
  using Function = std::shared_ptr<const std::function<Ap<M, std::pair<A, W>>(const W&)>>;

  WriterT(const WriterT&) = default;
  WriterT(WriterT&&) noexcept = default;
  WriterT& operator=(const WriterT&) = default;
  WriterT& operator=(WriterT&&) noexcept = default;
  ~WriterT() { releaseShared(std::move(function_)); }

  Ap<M, std::pair<A, W>> run(const W& total) const { return withStackRoom([&] { return (*function_)(total); }); }

 private:
  friend struct Internal;
  explicit WriterT(Function f) : function_(std::move(f)) {}
  Function function_;
};

template <class W, class M>
struct WriterT_ {
  template <class A>
  using apply = WriterT<W, M, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

namespace detail {

// The writer of the function f from the output so far to an action of pairs.
template <class W, class M, class F>
auto fromFunction(F f) {
  using MAW = std::invoke_result_t<F&, const W&>;
  using A = typename ElementOf<MAW>::first_type;
  using Function = typename WriterT<W, M, A>::Function;
  return Internal::mkWriterT<W, M, A>(std::make_shared<const typename Function::element_type>(std::move(f)));
}

}  // namespace detail

// The writer whose output is that of m, appended to the total so far.
template <class W, class MAW>
  requires IsFunctor<TagOf<MAW>> && IsMonoid<W>
auto writerT(MAW m) {
  using M = TagOf<MAW>;
  using A = typename ElementOf<MAW>::first_type;
  return detail::fromFunction<W, M>([m](const W& total) {
    return Functor<M>::fmap([total](const std::pair<A, W>& p) { return std::pair(p.first, Monoid<W>::mappend(total, p.second)); }, m);
  });
}

// The action of the value and the output, run from `mempty`.
template <class W, class M, class A>
  requires IsMonoid<W>
Ap<M, std::pair<A, W>> runWriterT(const WriterT<W, M, A>& x) {
  return x.run(Monoid<W>::mempty());
}

}  // namespace cps

template <class W, class M, class A>
struct TagOfImpl<cps::WriterT<W, M, A>> {
  using type = cps::WriterT_<W, M>;
};

template <class W, class M>
  requires IsFunctor<M>
struct Functor<cps::WriterT_<W, M>> : FunctorDefaults<Functor<cps::WriterT_<W, M>>> {
  template <class F, class A>
  static cps::WriterT<W, M, ResultOf<F, A>> fmap(F f, const cps::WriterT<W, M, A>& x) {
    return cps::detail::fromFunction<W, M>([f, x](const W& total) {
      return Functor<M>::fmap([f](const std::pair<A, W>& p) { return std::pair(f(p.first), p.second); }, x.run(total));
    });
  }
};

template <class W, class M>
  requires IsMonad<M>
struct Applicative<cps::WriterT_<W, M>> : ApplicativeDefaults<Applicative<cps::WriterT_<W, M>>, cps::WriterT_<W, M>> {
  template <class A>
  static cps::WriterT<W, M, A> pure(A a) {
    return cps::detail::fromFunction<W, M>([a](const W& total) { return Applicative<M>::pure(std::pair(a, total)); });
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const cps::WriterT<W, M, A>& x, const cps::WriterT<W, M, B>& y) {
    return liftA2Lazy(std::move(f), x, Lazy<cps::WriterT<W, M, B>>(y));
  }
  template <class F, class A, class B>
  static auto liftA2Lazy(F f, const cps::WriterT<W, M, A>& x, const Lazy<cps::WriterT<W, M, B>>& y) {
    return cps::detail::fromFunction<W, M>([f, x, y](const W& total) {
      return Monad<M>::bind(x.run(total), [f, y](const std::pair<A, W>& p) {
        const auto combine = [f, a = p.first](const std::pair<B, W>& q) { return std::pair(f(a, q.first), q.second); };
        return Functor<M>::fmap(combine, y.force().run(p.second));
      });
    });
  }
};

template <class W, class M>
  requires IsMonad<M>
struct Monad<cps::WriterT_<W, M>> : MonadDefaults<Monad<cps::WriterT_<W, M>>, cps::WriterT_<W, M>> {
  template <class A, class F>
  static ResultOf<F, A> bind(const cps::WriterT<W, M, A>& m, F f) {
    return cps::detail::fromFunction<W, M>([m, f](const W& total) {
      return Monad<M>::bind(m.run(total), [f](const std::pair<A, W>& p) { return f(p.first).run(p.second); });
    });
  }
};

template <class W, class M>
  requires IsFunctor<M> && IsMonoid<W>
struct MonadTrans<cps::WriterT_<W, M>> {
  template <class MA>
  static cps::WriterT<W, M, ElementOf<MA>> lift(const MA& ma) {
    using A = ElementOf<MA>;
    return cps::detail::fromFunction<W, M>([ma](const W& total) {
      return Functor<M>::fmap([total](const A& a) { return std::pair(a, Monoid<W>::mappend(total, Monoid<W>::mempty())); }, ma);
    });
  }
};

template <class W, class M>
  requires IsMonadLoop<M> && IsFunctor<M>
struct MonadLoop<cps::WriterT_<W, M>> {
  template <class F, class A>
  static auto loopM(F f, A a) {
    using B = LoopResult<ElementOf<std::invoke_result_t<F&, const A&>>>;
    using Step = Either<std::pair<A, W>, std::pair<B, W>>;
    return cps::detail::fromFunction<W, M>([f, a](const W& total) {
      const auto step = [f](const std::pair<A, W>& aw) {
        const auto next = [](const std::pair<Either<A, B>, W>& r) {
          if (r.first.isLeft()) return Step::left(std::pair(r.first.fromLeft(), r.second));
          return Step::right(std::pair(r.first.fromRight(), r.second));
        };
        return Functor<M>::fmap(next, f(aw.first).run(aw.second));
      };
      return MonadLoop<M>::loopM(step, std::pair(a, total));
    });
  }
};

}  // namespace platform
