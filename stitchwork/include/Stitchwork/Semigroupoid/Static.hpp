// Stitchwork.Semigroupoid.Static: arrows made of an effectful function.
//
// `Static<F, A, B>` has one field, `runStatic`: an `Ap<F, std::function<B(A)>>`, F's structure
// (or effect) of functions from A to B. Tags: `Static_<F, A>` for the functor in B, `Static_<F>`
// for the arrow interfaces. Nothing here looks at a function before the result is applied; two
// arrows combine their fields with F's `ap` (Stitchwork's for Apply and the semigroupoid, the
// platform's Applicative for Applicative, Category, Arrow and ArrowChoice), the left operand's
// effects first, after the left field is mapped with F's fmap into functions of the right's.
//
// Records (constraint on F in parentheses):
// - Functor (Functor): each function followed by g; `replace` makes each the constant function;
// - Apply (Apply): at y, `ap` p(y)(q(y)), `then` q(y), `before` p(y), `liftF2` h(p(y), q(y));
// - the platform's Applicative (Applicative): the same through F's `ap`; `pure(x)` F's pure of
//   the constant function;
// - Alt (Alt): F's `alt` of the fields; `some`/`many` the interface's defaults over the caller's
//   Applicative (default Static's own); Plus (Plus): F's `zero`;
// - Extend (Extend, A a Semigroup): at m, k of the arrow reading each function at m <> y, m on
//   the left; Comonad (cofocus's, F a Comonad, A a Monoid): the same with mappend, `extract` the
//   focus function at mempty;
// - Semigroupoid (Apply): `o(s1, s2)` runs s2's function, then s1's, the effects s1's first;
// - the platform's Category (Applicative): `id` F's pure of the identity, built once per type;
//   `compose(g, f)` as `o(g, f)` through F's Applicative; Arrow (Applicative): `arr` F's pure
//   of the function, the rest the plain functions' operations pairwise; ArrowChoice
//   (Applicative) likewise; ArrowZero (Alternative): F's `empty`; ArrowPlus (Alternative): F's
//   `alt` of the fields.
#pragma once

#include <functional>
#include <utility>

#include "Control/Cofocus.hpp"
#include "Stitchwork/Functor/Alt.hpp"
#include "Stitchwork/Functor/Bind/Class.hpp"
#include "Stitchwork/Functor/Extend.hpp"
#include "Stitchwork/Functor/Plus.hpp"
#include "Stitchwork/Semigroupoid.hpp"
#include "platform/Interfaces/Alternative.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Arrow.hpp"
#include "platform/Either.hpp"
#include "platform/Functors/Function.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/SharedFunction.hpp"

namespace Stitchwork::Semigroupoid::Static {

template <class F, class A, class B>
struct Static {
  using first_parameter = A;
  using value_type = B;
  platform::Ap<F, std::function<B(A)>> runStatic;
};

template <class F, class... Fixed>
struct Static_;

template <class F, class A>
struct Static_<F, A> {
  template <class B>
  using apply = Static<F, A, B>;
  template <class S>
  using arg = typename S::value_type;
};

template <class F>
struct Static_<F> {
  template <class A, class B>
  using apply = Static<F, A, B>;
  template <class S>
  using arg1 = typename S::first_parameter;
  template <class S>
  using arg2 = typename S::value_type;
};

namespace detail {

template <class A, class B>
using Fn = std::function<B(A)>;

// The functions of a field, each made into another by `step` (F's fmap).
template <class F, class A, class B, class Step>
auto mapFunctions(Step step, const platform::Ap<F, Fn<A, B>>& field) {
  return platform::Functor<F>::fmap([step = std::move(step)](const Fn<A, B>& p) { return step(p); }, field);
}

// Two fields combined by `ap` (F's Apply or Applicative): each function p of the left is made
// into the function taking q of the right to `pair(p, q)`.
template <class Ap, class F, class A1, class B1, class A2, class B2, class Pair>
auto pairwise(Pair pair, const platform::Ap<F, Fn<A1, B1>>& left, const platform::Ap<F, Fn<A2, B2>>& right) {
  const auto withRight = [pair = std::move(pair)](const Fn<A1, B1>& p) {
    return [pair, p](const Fn<A2, B2>& q) { return pair(p, q); };
  };
  return Ap::ap(platform::Functor<F>::fmap(withRight, left), right);
}

// The apply-like operations on two arrows from A, told on their functions p and q.
template <class A>
struct Pointwise {
  template <class G, class B>
  static auto ap(const Fn<A, G>& p, const Fn<A, B>& q) {
    using C = platform::ResultOf<G, B>;
    return Fn<A, C>(platform::shareFunction([p, q](const A& y) { return p(y)(q(y)); }));
  }
  template <class B, class C>
  static Fn<A, C> then(const Fn<A, B>&, const Fn<A, C>& q) {
    return q;
  }
  template <class B, class C>
  static Fn<A, B> before(const Fn<A, B>& p, const Fn<A, C>&) {
    return p;
  }
  template <class H, class B, class C>
  static auto lift(const H& h, const Fn<A, B>& p, const Fn<A, C>& q) {
    using D = platform::ResultOf<H, B, C>;
    return Fn<A, D>(platform::shareFunction([h, p, q](const A& y) { return h(p(y), q(y)); }));
  }
};

// p after q.
template <class A, class B, class C>
Fn<A, C> after(const Fn<B, C>& p, const Fn<A, B>& q) {
  return platform::shareFunction([p, q](const A& x) { return p(q(x)); });
}

// The apply-like operations of a Static over F, with F's `ap` given by `Ap`.
template <class Ap, class F, class A>
struct StaticOperations {
  template <class B>
  using S = Static<F, A, B>;
  using P = Pointwise<A>;

  template <class Partial, class C>
  static Fn<A, platform::ResultOf<Partial, C>> readTogether(const Fn<A, Partial>& p, const Fn<A, C>& q) {
    return P::ap(p, q);
  }
  template <class C, class H, class B>
  static auto partially(H h, const S<B>& a) {
    using Partial = std::function<platform::ResultOf<H, B, C>(C)>;
    const auto partial = [h = std::move(h)](const Fn<A, B>& p) {
      return Fn<A, Partial>(platform::shareFunction([h, p](const A& y) { return Partial([h, x = p(y)](const C& z) { return h(x, z); }); }));
    };
    return mapFunctions<F, A, B>(partial, a.runStatic);
  }

  template <class G, class B>
  static auto ap(const S<G>& f, const S<B>& x) {
    auto field = pairwise<Ap, F, A, G, A, B>([](const Fn<A, G>& p, const Fn<A, B>& q) { return P::ap(p, q); }, f.runStatic, x.runStatic);
    return S<platform::ResultOf<G, B>>{std::move(field)};
  }
  template <class B, class C>
  static S<C> then(const S<B>& a, const S<C>& b) {
    return {pairwise<Ap, F, A, B, A, C>([](const Fn<A, B>& p, const Fn<A, C>& q) { return P::then(p, q); }, a.runStatic, b.runStatic)};
  }
  template <class B, class C>
  static S<B> before(const S<B>& a, const S<C>& b) {
    return {pairwise<Ap, F, A, B, A, C>([](const Fn<A, B>& p, const Fn<A, C>& q) { return P::before(p, q); }, a.runStatic, b.runStatic)};
  }
  // The left field is first mapped to the functions from y to h(p(y)) partly applied, then read
  // with the right's functions at the same y.
  template <class H, class B, class C>
  static S<platform::ResultOf<H, B, C>> liftF2(H h, const S<B>& a, const S<C>& b) {
    using Partial = std::function<platform::ResultOf<H, B, C>(C)>;
    return {pairwise<Ap, F, A, Partial, A, C>(readTogether<Partial, C>, partially<C>(std::move(h), a), b.runStatic)};
  }
  // The same with the right operand deferred, for F's deferred `ap` (a platform Applicative's),
  // which looks at it only where the left's effect needs it.
  template <class H, class B, class C>
  static S<platform::ResultOf<H, B, C>> liftLazy(H h, const S<B>& a, const platform::Lazy<S<C>>& b) {
    using Partial = std::function<platform::ResultOf<H, B, C>(C)>;
    const auto withRight = [](const Fn<A, Partial>& p) { return [p](const Fn<A, C>& q) { return readTogether<Partial, C>(p, q); }; };
    const auto right = platform::Lazy<platform::Ap<F, Fn<A, C>>>::defer([b] { return b.force().runStatic; });
    return {Ap::apLazy(platform::Functor<F>::fmap(withRight, partially<C>(std::move(h), a)), right)};
  }

  // s1's functions after s2's.
  template <class B, class C, class X>
  static Static<F, X, C> compose(const Static<F, B, C>& s1, const Static<F, X, B>& s2) {
    return {pairwise<Ap, F, B, C, X, B>([](const Fn<B, C>& p, const Fn<X, B>& q) { return after(p, q); }, s1.runStatic, s2.runStatic)};
  }
};

// `extended` (Extend, `<>`) and `extend` (Comonad, `mappend`) of k over s: F's extension of the
// function that, at the part s2 and an outer argument m, gives k of the arrow whose functions
// read s2's at m combined with y (m on the left).
template <class F, class A, class B, class ExtendF, class Combine, class K>
auto extendStatic(ExtendF extendF, Combine combine, K k, const Static<F, A, B>& s) {
  using C = platform::ResultOf<K, Static<F, A, B>>;
  const auto atEachArgument = [k = std::move(k), combine](const platform::Ap<F, Fn<A, B>>& part) {
    return Fn<A, C>(platform::shareFunction([k, combine, part](const A& m) {
      const auto shifted = [combine, m](const Fn<A, B>& g) {
        return Fn<A, B>(platform::shareFunction([combine, m, g](const A& y) { return g(combine(m, y)); }));
      };
      return k(Static<F, A, B>{platform::Functor<F>::fmap(shifted, part)});
    }));
  };
  return Static<F, A, C>{extendF(atEachArgument, s.runStatic)};
}

}  // namespace detail

}  // namespace Stitchwork::Semigroupoid::Static

template <class F, class A, class B>
struct platform::TagOfImpl<Stitchwork::Semigroupoid::Static::Static<F, A, B>> {
  using type = Stitchwork::Semigroupoid::Static::Static_<F, A>;
};

template <class F, class A, class B>
struct platform::Tag2OfImpl<Stitchwork::Semigroupoid::Static::Static<F, A, B>> {
  using type = Stitchwork::Semigroupoid::Static::Static_<F>;
};

namespace platform {

template <class F, class A>
  requires IsFunctor<F>
struct Functor<Stitchwork::Semigroupoid::Static::Static_<F, A>> : FunctorDefaults<Functor<Stitchwork::Semigroupoid::Static::Static_<F, A>>> {
  template <class B>
  using S = Stitchwork::Semigroupoid::Static::Static<F, A, B>;
  template <class B, class C>
  using Fn = std::function<C(B)>;

  template <class G, class B>
  static S<ResultOf<G, B>> fmap(G g, const S<B>& s) {
    using C = ResultOf<G, B>;
    const auto followed = [g = std::move(g)](const Fn<A, B>& p) {
      return Fn<A, C>(shareFunction([g, p](const A& y) { return g(p(y)); }));
    };
    return {Stitchwork::Semigroupoid::Static::detail::mapFunctions<F, A, B>(followed, s.runStatic)};
  }
  // Each function becomes the constant function; none is called.
  template <class C, class B>
  static S<C> replace(const C& x, const S<B>& s) {
    return {Stitchwork::Semigroupoid::Static::detail::mapFunctions<F, A, B>([x](const Fn<A, B>&) { return Fn<A, C>([x](const A&) { return x; }); },
                                                                          s.runStatic)};
  }
};

template <class F, class A>
  requires IsApplicative<F>
struct Applicative<Stitchwork::Semigroupoid::Static::Static_<F, A>>
    : ApplicativeDefaults<Applicative<Stitchwork::Semigroupoid::Static::Static_<F, A>>, Stitchwork::Semigroupoid::Static::Static_<F, A>> {
  using Operations = Stitchwork::Semigroupoid::Static::detail::StaticOperations<Applicative<F>, F, A>;
  template <class B>
  using S = Stitchwork::Semigroupoid::Static::Static<F, A, B>;

  template <class B>
  static S<B> pure(B x) {
    return {Applicative<F>::pure(std::function<B(A)>([x = std::move(x)](const A&) { return x; }))};
  }
  template <class G, class B>
  static auto ap(const S<G>& f, const S<B>& x) {
    return Operations::ap(f, x);
  }
  template <class H, class B, class C>
  static auto liftA2(H h, const S<B>& a, const S<C>& b) {
    return Operations::liftF2(std::move(h), a, b);
  }
  template <class B, class C>
  static S<C> then(const S<B>& a, const S<C>& b) {
    return Operations::then(a, b);
  }
  template <class B, class C>
  static S<B> before(const S<B>& a, const S<C>& b) {
    return Operations::before(a, b);
  }
  template <class H, class B, class C>
  static auto liftA2Lazy(H h, const S<B>& a, const Lazy<S<C>>& b) {
    return Operations::liftLazy(std::move(h), a, b);
  }
  template <class B>
    requires DecidesAlone<F, Ap<F, std::function<B(A)>>>
  static bool decidesAlone(const S<B>& s) {
    return Applicative<F>::decidesAlone(s.runStatic);
  }
};

// `id` is built once per type: the same F value each time.
template <class F>
  requires IsApplicative<F>
struct Category<Stitchwork::Semigroupoid::Static::Static_<F>> {
  template <class A, class B>
  using S = Stitchwork::Semigroupoid::Static::Static<F, A, B>;

  template <class A>
  static S<A, A> id() {
    static const S<A, A> identity{Applicative<F>::pure(std::function<A(A)>([](const A& a) { return a; }))};
    return identity;
  }
  template <class B, class C, class A>
  static S<A, C> compose(const S<B, C>& g, const S<A, B>& f) {
    return Stitchwork::Semigroupoid::Static::detail::StaticOperations<Applicative<F>, F, B>::compose(g, f);
  }
};

// The plain functions' arrow operations, on each function or each pair of functions.
template <class F>
  requires IsApplicative<F>
struct Arrow<Stitchwork::Semigroupoid::Static::Static_<F>> {
  using Category = platform::Category<Stitchwork::Semigroupoid::Static::Static_<F>>;
  using Functions = platform::Arrow<Function_<>>;
  template <class A, class B>
  using S = Stitchwork::Semigroupoid::Static::Static<F, A, B>;
  template <class A, class B>
  using Fn = std::function<B(A)>;

  template <class B, class G>
  static S<B, ResultOf<G, B>> arr(G g) {
    return {Applicative<F>::pure(Fn<B, ResultOf<G, B>>(std::move(g)))};
  }
  template <class D, class B, class C>
  static S<std::pair<B, D>, std::pair<C, D>> first(const S<B, C>& s) {
    return {Stitchwork::Semigroupoid::Static::detail::mapFunctions<F, B, C>([](const Fn<B, C>& p) { return Functions::template first<D>(p); }, s.runStatic)};
  }
  template <class D, class B, class C>
  static S<std::pair<D, B>, std::pair<D, C>> second(const S<B, C>& s) {
    return {Stitchwork::Semigroupoid::Static::detail::mapFunctions<F, B, C>([](const Fn<B, C>& p) { return Functions::template second<D>(p); }, s.runStatic)};
  }
  template <class B, class C, class B2, class C2>
  static S<std::pair<B, B2>, std::pair<C, C2>> split(const S<B, C>& f, const S<B2, C2>& g) {
    return {Stitchwork::Semigroupoid::Static::detail::pairwise<Applicative<F>, F, B, C, B2, C2>(
        [](const Fn<B, C>& p, const Fn<B2, C2>& q) { return Functions::split(p, q); }, f.runStatic, g.runStatic)};
  }
  template <class B, class C, class C2>
  static S<B, std::pair<C, C2>> fanout(const S<B, C>& f, const S<B, C2>& g) {
    return {Stitchwork::Semigroupoid::Static::detail::pairwise<Applicative<F>, F, B, C, B, C2>(
        [](const Fn<B, C>& p, const Fn<B, C2>& q) { return Functions::fanout(p, q); }, f.runStatic, g.runStatic)};
  }
};

template <class F>
  requires IsApplicative<F>
struct ArrowChoice<Stitchwork::Semigroupoid::Static::Static_<F>> {
  using Arrow = platform::Arrow<Stitchwork::Semigroupoid::Static::Static_<F>>;
  using Functions = platform::ArrowChoice<Function_<>>;
  template <class A, class B>
  using S = Stitchwork::Semigroupoid::Static::Static<F, A, B>;
  template <class A, class B>
  using Fn = std::function<B(A)>;

  template <class D, class B, class C>
  static S<Either<B, D>, Either<C, D>> left(const S<B, C>& s) {
    return {Stitchwork::Semigroupoid::Static::detail::mapFunctions<F, B, C>([](const Fn<B, C>& p) { return Functions::template left<D>(p); }, s.runStatic)};
  }
  template <class D, class B, class C>
  static S<Either<D, B>, Either<D, C>> right(const S<B, C>& s) {
    return {Stitchwork::Semigroupoid::Static::detail::mapFunctions<F, B, C>([](const Fn<B, C>& p) { return Functions::template right<D>(p); }, s.runStatic)};
  }
  template <class B, class C, class B2, class C2>
  static S<Either<B, B2>, Either<C, C2>> choose(const S<B, C>& f, const S<B2, C2>& g) {
    return {Stitchwork::Semigroupoid::Static::detail::pairwise<Applicative<F>, F, B, C, B2, C2>(
        [](const Fn<B, C>& p, const Fn<B2, C2>& q) { return Functions::choose(p, q); }, f.runStatic, g.runStatic)};
  }
  template <class B, class C, class B2>
  static S<Either<B, B2>, C> fanin(const S<B, C>& f, const S<B2, C>& g) {
    return {Stitchwork::Semigroupoid::Static::detail::pairwise<Applicative<F>, F, B, C, B2, C>(
        [](const Fn<B, C>& p, const Fn<B2, C>& q) { return Functions::fanin(p, q); }, f.runStatic, g.runStatic)};
  }
};

template <class F>
  requires IsAlternative<F>
struct ArrowZero<Stitchwork::Semigroupoid::Static::Static_<F>> {
  using Arrow = platform::Arrow<Stitchwork::Semigroupoid::Static::Static_<F>>;

  template <class B, class C>
  static Stitchwork::Semigroupoid::Static::Static<F, B, C> zeroArrow() {
    return {Alternative<F>::template empty<std::function<C(B)>>()};
  }
};

template <class F>
  requires IsAlternative<F>
struct ArrowPlus<Stitchwork::Semigroupoid::Static::Static_<F>> {
  using ArrowZero = platform::ArrowZero<Stitchwork::Semigroupoid::Static::Static_<F>>;

  template <class B, class C>
  static Stitchwork::Semigroupoid::Static::Static<F, B, C> plus(const Stitchwork::Semigroupoid::Static::Static<F, B, C>& f,
                                                                const Stitchwork::Semigroupoid::Static::Static<F, B, C>& g) {
    using Field = Ap<F, std::function<C(B)>>;
    return {Alternative<F>::alt(f.runStatic, Lazy<Field>(g.runStatic))};
  }
};

}  // namespace platform

namespace Stitchwork::Functor::Bind::Class {

template <class F, class A>
  requires IsApply<F>
struct Apply<Semigroupoid::Static::Static_<F, A>>
    : ApplyDefaults<Apply<Semigroupoid::Static::Static_<F, A>>, Semigroupoid::Static::Static_<F, A>> {
  using Operations = Semigroupoid::Static::detail::StaticOperations<Apply<F>, F, A>;
  template <class B>
  using S = Semigroupoid::Static::Static<F, A, B>;

  template <class G, class B>
  static auto ap(const S<G>& f, const S<B>& x) {
    return Operations::ap(f, x);
  }
  template <class B, class C>
  static S<C> then(const S<B>& a, const S<C>& b) {
    return Operations::then(a, b);
  }
  template <class B, class C>
  static S<B> before(const S<B>& a, const S<C>& b) {
    return Operations::before(a, b);
  }
  template <class H, class B, class C>
  static auto liftF2(H h, const S<B>& a, const S<C>& b) {
    return Operations::liftF2(std::move(h), a, b);
  }
};

}  // namespace Stitchwork::Functor::Bind::Class

namespace Stitchwork::Functor::Alt {

// F's `alt` of the fields, each forced only where F's `alt` forces it.
template <class F, class A>
  requires IsAlt<F>
struct Alt<Semigroupoid::Static::Static_<F, A>> : AltDefaults<Alt<Semigroupoid::Static::Static_<F, A>>, Semigroupoid::Static::Static_<F, A>> {
  template <class B>
  static Semigroupoid::Static::Static<F, A, B> alt(const platform::Lazy<Semigroupoid::Static::Static<F, A, B>>& a,
                                                   const platform::Lazy<Semigroupoid::Static::Static<F, A, B>>& b) {
    using Field = platform::Ap<F, std::function<B(A)>>;
    const auto field = [](const platform::Lazy<Semigroupoid::Static::Static<F, A, B>>& s) {
      return platform::Lazy<Field>::defer([s] { return s.force().runStatic; });
    };
    return {Alt<F>::alt(field(a), field(b))};
  }
};

}  // namespace Stitchwork::Functor::Alt

namespace Stitchwork::Functor::Plus {

template <class F, class A>
  requires IsPlus<F>
struct Plus<Semigroupoid::Static::Static_<F, A>> : PlusDefaults<Plus<Semigroupoid::Static::Static_<F, A>>, Semigroupoid::Static::Static_<F, A>> {
  template <class B>
  static Semigroupoid::Static::Static<F, A, B> zero() {
    return {Plus<F>::template zero<std::function<B(A)>>()};
  }
};

}  // namespace Stitchwork::Functor::Plus

namespace Stitchwork::Functor::Extend {

// At m, k of the arrow whose functions read the argument's at m <> y (m on the left).
template <class F, class A>
  requires IsExtend<F> && platform::IsSemigroup<A>
struct Extend<Semigroupoid::Static::Static_<F, A>> : ExtendDefaults<Extend<Semigroupoid::Static::Static_<F, A>>, Semigroupoid::Static::Static_<F, A>> {
  template <class K, class B>
  static auto extended(K k, const Semigroupoid::Static::Static<F, A, B>& s) {
    return Semigroupoid::Static::detail::extendStatic<F, A, B>(
        [](const auto& e, const auto& field) { return Extend<F>::extended(e, field); }, [](const A& x, const A& y) { return platform::Semigroup<A>::append(x, y); }, std::move(k), s);
  }
};

}  // namespace Stitchwork::Functor::Extend

namespace Control::Cofocus {

template <class F, class A>
  requires IsComonad<F> && platform::IsMonoid<A>
struct Comonad<Stitchwork::Semigroupoid::Static::Static_<F, A>>
    : ComonadDefaults<Comonad<Stitchwork::Semigroupoid::Static::Static_<F, A>>, Stitchwork::Semigroupoid::Static::Static_<F, A>> {
  template <class B>
  static B extract(const Stitchwork::Semigroupoid::Static::Static<F, A, B>& s) {
    return Comonad<F>::extract(s.runStatic)(platform::Monoid<A>::mempty());
  }
  template <class K, class B>
  static auto extend(K k, const Stitchwork::Semigroupoid::Static::Static<F, A, B>& s) {
    return Stitchwork::Semigroupoid::Static::detail::extendStatic<F, A, B>(
        [](const auto& e, const auto& field) { return Comonad<F>::extend(e, field); }, [](const A& x, const A& y) { return platform::Monoid<A>::mappend(x, y); }, std::move(k), s);
  }
};

}  // namespace Control::Cofocus

template <class F>
  requires Stitchwork::Functor::Bind::Class::IsApply<F>
struct Stitchwork::Semigroupoid::Semigroupoid<Stitchwork::Semigroupoid::Static::Static_<F>> {
  template <class B, class C, class A>
  static Static::Static<F, A, C> o(const Static::Static<F, B, C>& s1, const Static::Static<F, A, B>& s2) {
    return Static::detail::StaticOperations<Functor::Bind::Class::Apply<F>, F, B>::compose(s1, s2);
  }
};
