// The traced comonad transformer: a W-structure of functions from a query (an element of a monoid
// M) to a value; its focus is the value at the query mempty.
//
// A traced value is the W-structure itself, `TracedT<M, W, A>` = `Ap<W, std::function<A(M)>>`:
// wrapping (`TracedT`) and unwrapping (`runTracedT`) cost nothing. So its type names W's tag, and
// the records are reached through the tag `TracedT_<M, W>` given explicitly
// (`Comonad<TracedT_<M, W>>::extract(t)`, `lower<TracedT_<M, W>>(t)`). `Traced<M, A>` is
// `TracedT` over `Identity`: a function from queries to values in the identity box.
//
// Nothing is cached: every `extract`, `trace` and read of an extended value calls the traced
// functions again, and each level of `extend` adds one mappend per read. Each function built
// from another (by `fmap`, `extend`, `listen`, `censor` …) holds it shared
// (platform/SharedFunction.hpp), so a traced value costs the same to copy however many levels lie
// behind it: n chained `extend`s take O(n) to build, and `extract` of the last calls each level
// once, as deep as memory allows.
//
// Records for `TracedT_<M, W>`:
// - Functor (W a Functor): `fmap(h, t)` follows each function with h; `replace(v, t)` (<$) makes
//   each function give v;
// - Applicative (W an Applicative; no monoid needed): `pure(v)` is W's `pure` of the constant
//   function; `ap(tf, ta)` is W's <*> over the function type's <*> (at a query q, tf's function
//   at q applied to ta's value at q);
// - Comonad (W a Comonad, M a Monoid): `extract(t)` is W's focus at mempty; `extend(h, t)` is W's
//   `extend` where, at a query q, h reads the sub-structure t' shifted by q: the traced value
//   whose query q' reads t' at mappend(q, q') (the outer query on the left); `duplicate` is
//   `extend` of the identity;
// - ComonadApply (W a ComonadApply, M a Monoid): as `ap`, with W's <@>;
// - Distributive (W Distributive): W's `collect` gathers the traced values of an F-structure into
//   a W-structure of F-structures of functions; each becomes the function from a query to the
//   F-structure of the values at that query;
// - FunctorWithIndex (W with index I): the index is `std::pair<M, I>`, the query first;
// - ComonadTrans (M a Monoid, W a Comonad): `lower` reads every function at mempty;
//   ComonadHoist: `cohoist(l, t)` is `l(t)`.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "Control/Cofocus.hpp"
#include "Control/Cofocus/Hoist/Class.hpp"
#include "Control/Cofocus/Trans/Class.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Distributive.hpp"
#include "platform/Functors/Function.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Hkt.hpp"
#include "platform/Identity.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/SharedFunction.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Control::Cofocus::Trans::Traced {

template <class M, class W>
struct TracedT_ {
  template <class A>
  using apply = platform::Ap<W, std::function<A(M)>>;
  template <class FA>
  using arg = platform::Arg<platform::Function_<M>, platform::Arg<W, FA>>;
};

template <class M, class W, class A>
using TracedT = platform::Ap<W, std::function<A(M)>>;

template <class M, class A>
using Traced = TracedT<M, platform::Identity_, A>;

// The W-structure of functions (the identity).
template <class TA>
const TA& runTracedT(const TA& t) {
  return t;
}

// The traced value of a function from queries M: `traced(std::function<A(M)>)`, or
// `traced<M>(f)` for any callable.
template <class A, class M>
Traced<M, A> traced(std::function<A(M)> f) {
  return {std::move(f)};
}

template <class M, class F>
  requires std::is_invocable_v<const F&, const M&>
Traced<M, platform::ResultOf<F, M>> traced(F f) {
  return {std::function<platform::ResultOf<F, M>(M)>(std::move(f))};
}

template <class M, class A>
std::function<A(M)> runTraced(const Traced<M, A>& t) {
  return t.runIdentity;
}

// The value at query q: W's focus, applied to q. W is the tag of t's type, or given first.
template <class W = void, class M, class TA>
auto trace(const M& q, const TA& t) {
  return Comonad<platform::GivenOrTagOf<W, TA>>::extract(t)(q);
}

namespace detail {

template <class W, class TA>
using Query = platform::Arg1<platform::Function_<>, platform::Arg<W, TA>>;
template <class W, class TA>
using Value = platform::Arg2<platform::Function_<>, platform::Arg<W, TA>>;

// Maps each function f of t to the function q ↦ build(f, q), a `std::function` from queries.
template <class W, class TA, class Build>
auto mapAtEachQuery(Build build, const TA& t) {
  using M = Query<W, TA>;
  using A = Value<W, TA>;
  using B = platform::ResultOf<Build, std::function<A(M)>, M>;
  return platform::Functor<W>::fmap(
      [build = std::move(build)](const std::function<A(M)>& f) {
        return std::function<B(M)>(platform::shareFunction([build, f](const M& q) { return build(f, q); }));
      },
      t);
}

// Maps a traced function f to the function that takes a traced function g and gives, at each
// query, f's value there applied to g's value there (the function type's <*>).
template <class M>
inline constexpr auto applyAtEachQuery = [](const auto& f) {
  return [f](const auto& g) { return platform::Applicative<platform::Function_<M>>::ap(f, g); };
};

}  // namespace detail

// Every value paired with the query that produced it.
template <class W = void, class TA>
auto listen(const TA& t) {
  using Tag = platform::GivenOrTagOf<W, TA>;
  return detail::mapAtEachQuery<Tag>([](const auto& f, const auto& q) { return std::pair{f(q), q}; }, t);
}

// Every value paired with g of its query.
template <class W = void, class G, class TA>
auto listens(G g, const TA& t) {
  using Tag = platform::GivenOrTagOf<W, TA>;
  return detail::mapAtEachQuery<Tag>([g = std::move(g)](const auto& f, const auto& q) { return std::pair{f(q), g(q)}; }, t);
}

// Every query transformed by g before it reaches the traced function.
template <class W = void, class G, class TA>
auto censor(G g, const TA& t) {
  using Tag = platform::GivenOrTagOf<W, TA>;
  return detail::mapAtEachQuery<Tag>([g = std::move(g)](const auto& f, const auto& q) { return f(g(q)); }, t);
}

}  // namespace Control::Cofocus::Trans::Traced

namespace platform {

template <class M, class W>
  requires IsFunctor<W>
struct Functor<Control::Cofocus::Trans::Traced::TracedT_<M, W>>
    : FunctorDefaults<Functor<Control::Cofocus::Trans::Traced::TracedT_<M, W>>> {
  template <class H, class TA>
  static auto fmap(H h, const TA& t) {
    return Control::Cofocus::Trans::Traced::detail::mapAtEachQuery<W>(
        [h = std::move(h)](const auto& f, const auto& q) { return h(f(q)); }, t);
  }
  template <class B, class TA>
  static auto replace(const B& v, const TA& t) {
    return Control::Cofocus::Trans::Traced::detail::mapAtEachQuery<W>([v](const auto&, const auto&) { return v; }, t);
  }
};

// `then` (*>) and `before` (<*) are the platform's defaults over `liftA2`.
template <class M, class W>
  requires IsApplicative<W>
struct Applicative<Control::Cofocus::Trans::Traced::TracedT_<M, W>>
    : ApplicativeDefaults<Applicative<Control::Cofocus::Trans::Traced::TracedT_<M, W>>, Control::Cofocus::Trans::Traced::TracedT_<M, W>> {
  using Tag = Control::Cofocus::Trans::Traced::TracedT_<M, W>;

  template <class A>
  static Ap<Tag, A> pure(A v) {
    return Applicative<W>::pure(std::function<A(M)>([v = std::move(v)](const M&) { return v; }));
  }
  template <class TF, class TA>
  static auto ap(const TF& tf, const TA& ta) {
    return Applicative<W>::ap(Functor<W>::fmap(Control::Cofocus::Trans::Traced::detail::applyAtEachQuery<M>, tf), ta);
  }
  template <class H, class TA, class TB>
  static auto liftA2(H h, const TA& x, const TB& y) {
    using A = Arg<Tag, TA>;
    using B = Arg<Tag, TB>;
    const auto curried = [h = std::move(h)](const A& a) { return [h, a](const B& b) { return h(a, b); }; };
    return ap(Functor<Tag>::fmap(curried, x), y);
  }
};

template <class M, class W>
  requires IsDistributive<W>
struct Distributive<Control::Cofocus::Trans::Traced::TracedT_<M, W>>
    : DistributiveDefaults<Distributive<Control::Cofocus::Trans::Traced::TracedT_<M, W>>, Control::Cofocus::Trans::Traced::TracedT_<M, W>> {
  template <class FTag = void, class FTA>
  static auto distribute(const FTA& x) {
    using F = GivenOrTagOf<FTag, FTA>;
    const auto runTracedT = [](const auto& t) { return t; };
    const auto atEachQuery = [](const auto& functions) {
      using Functions = std::decay_t<decltype(functions)>;
      using A = Arg<Function_<M>, Arg<F, Functions>>;
      using Values = Ap<F, A>;
      return std::function<Values(M)>(shareFunction([functions](const M& q) {
        return Functor<F>::fmap([q](const std::function<A(M)>& f) { return f(q); }, functions);
      }));
    };
    return Functor<W>::fmap(atEachQuery, Distributive<W>::template collect<F>(runTracedT, x));
  }
};

template <class M, class W>
  requires IsFunctorWithIndex<W>
struct FunctorWithIndex<Control::Cofocus::Trans::Traced::TracedT_<M, W>> {
  using Functor = platform::Functor<Control::Cofocus::Trans::Traced::TracedT_<M, W>>;
  using Index = std::pair<M, typename FunctorWithIndex<W>::Index>;

  template <class H, class TA>
  static auto imap(H h, const TA& t) {
    using InnerIndex = typename FunctorWithIndex<W>::Index;
    using A = Arg<Control::Cofocus::Trans::Traced::TracedT_<M, W>, TA>;
    using B = ResultOf<H, Index, A>;
    const auto withIndex = [h = std::move(h)](const InnerIndex& i, const std::function<A(M)>& f) {
      return std::function<B(M)>(shareFunction([h, i, f](const M& q) { return h(Index{q, i}, f(q)); }));
    };
    return FunctorWithIndex<W>::imap(withIndex, t);
  }
};

}  // namespace platform

namespace Control::Cofocus {

template <class M, class W>
  requires IsComonad<W> && platform::IsMonoid<M>
struct Comonad<Trans::Traced::TracedT_<M, W>> : ComonadDefaults<Comonad<Trans::Traced::TracedT_<M, W>>, Trans::Traced::TracedT_<M, W>> {
  template <class TA>
  static auto extract(const TA& t) {
    return Comonad<W>::extract(t)(platform::Monoid<M>::mempty());
  }
  template <class TA>
  static auto duplicate(const TA& t) {
    return extend([](const TA& view) { return view; }, t);
  }
  template <class H, class TA>
  static auto extend(H h, const TA& t) {
    using B = platform::ResultOf<H, TA>;
    const auto hAtEachQuery = [h = std::move(h)](const TA& view) {
      return std::function<B(M)>(platform::shareFunction([h, view](const M& q) { return h(shiftedBy(q, view)); }));
    };
    return Comonad<W>::extend(hAtEachQuery, t);
  }

 private:
  // The traced value whose query q2 reads `view` at mappend(q, q2).
  template <class TA>
  static TA shiftedBy(const M& q, const TA& view) {
    return Trans::Traced::detail::mapAtEachQuery<W>(
        [q](const auto& g, const M& q2) { return g(platform::Monoid<M>::mappend(q, q2)); }, view);
  }
};

template <class M, class W>
  requires IsComonadApply<W> && platform::IsMonoid<M>
struct ComonadApply<Trans::Traced::TracedT_<M, W>>
    : ComonadApplyDefaults<ComonadApply<Trans::Traced::TracedT_<M, W>>, Trans::Traced::TracedT_<M, W>> {
  template <class TF, class TA>
  static auto apply(const TF& tf, const TA& ta) {
    return ComonadApply<W>::apply(Comonad<W>::Functor::fmap(Trans::Traced::detail::applyAtEachQuery<M>, tf), ta);
  }
};

template <class M, class W>
  requires platform::IsMonoid<M> && IsComonad<W>
struct Trans::Class::ComonadTrans<Trans::Traced::TracedT_<M, W>> {
  template <class TA>
  static auto lower(const TA& t) {
    using A = platform::Arg<Trans::Traced::TracedT_<M, W>, TA>;
    return Comonad<W>::Functor::fmap([](const std::function<A(M)>& f) { return f(platform::Monoid<M>::mempty()); }, t);
  }
};

template <class M, class W>
struct Hoist::Class::ComonadHoist<Trans::Traced::TracedT_<M, W>> {
  template <class V = void, class L, class TA>
  static auto cohoist(L l, const TA& t) {
    return l(t);
  }
};

}  // namespace Control::Cofocus
