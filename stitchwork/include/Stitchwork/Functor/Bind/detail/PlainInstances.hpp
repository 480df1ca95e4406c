// Apply and Bind records of the platform's own types and of Join (see
// Stitchwork/Functor/Bind/Class.hpp).
#pragma once

#include <functional>
#include <utility>

#include "Data/Duomorph/Join.hpp"
#include "Stitchwork/Functor/Bind/detail/Interfaces.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Numbers/Complex.hpp"
#include "platform/Functors/Const.hpp"
#include "platform/Functors/Constant.hpp"
#include "platform/Monoids/Down.hpp"
#include "platform/Either.hpp"
#include "platform/Functors/Function.hpp"
#include "platform/IO.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Proxy.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Tuple.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace Stitchwork::Functor::Bind::Class {

namespace detail {

// `ap`, `then` and `before` are the type's own Applicative operations, and so is `decidesAlone`
// where the Applicative has it; the record adds `liftF2`.
template <class Self, class Tag>
struct PlatformApply : ApplyDefaults<Self, Tag> {
  using Applicative = platform::Applicative<Tag>;

  // The constraint keeps this slot absent where the platform's Applicative has none. The concept
  // ApplyDecidesAlone looks only at the declaration, so without the constraint it would accept
  // this one for every tag, and the body would then fail to compile instead of the free
  // `decidesAlone` answering false.
  template <class FA>
    requires platform::DecidesAlone<Tag, FA>
  static bool decidesAlone(const FA& fa) {
    return Applicative::decidesAlone(fa);
  }

  // Hides the default `ap`, which would go through `liftF2`. A derived record could therefore
  // leave `liftF2` to its default, which ends here, without the two calling each other in a
  // circle.
  template <class FF, class FA>
  static auto ap(const FF& ff, const FA& fa) {
    return Applicative::ap(ff, fa);
  }
  // Replaces the default that first maps the left operand to identity functions; the Applicative's
  // own operation needs no such intermediate value.
  template <class FA, class FB>
  static auto then(const FA& fa, const FB& fb) {
    return Applicative::then(fa, fb);
  }
  template <class FA, class FB>
  static auto before(const FA& fa, const FB& fb) {
    return Applicative::before(fa, fb);
  }
};

// `bind` is the type's own monadic bind.
template <class Self, class Tag>
struct PlatformBind : BindDefaults<Self, Tag> {
  // Hides both `bind` overloads of BindDefaults, including the one that rejects a FromDefault
  // function. The default `join` can therefore pass its wrapped identity here, and it is handed on
  // like an ordinary function.
  template <class MA, class F>
  static auto bind(const MA& m, F f) {
    return platform::Monad<Tag>::bind(m, std::move(f));
  }
};

}  // namespace detail

// Maybe: `liftF2` is Nothing as soon as either side is; `join` of Just m is m.
template <>
struct Apply<platform::Maybe_> : detail::PlatformApply<Apply<platform::Maybe_>, platform::Maybe_> {
  template <class F, class A, class B>
  static platform::Maybe<platform::ResultOf<F, A, B>> liftF2(F f, const platform::Maybe<A>& a, const platform::Maybe<B>& b) {
    // Both sides are tested before either is dereferenced, and f is not called when one is empty.
    if (!a || !b) return platform::Nothing;
    // The plain result of f converts to a filled Maybe: with addition, Just 2 and Just 3 give Just
    // 5.
    return f(*a, *b);
  }
};

template <>
struct Bind<platform::Maybe_> : detail::PlatformBind<Bind<platform::Maybe_>, platform::Maybe_> {
  // Removes one layer directly instead of through `bind`. An outer Nothing and a Just holding
  // Nothing both come out as Nothing.
  template <class A>
  static platform::Maybe<A> join(const platform::Maybe<platform::Maybe<A>>& mm) {
    if (!mm) return platform::Nothing;
    return *mm;
  }
};

// Either e: the first Left met, left to right, is the result.
template <class L>
struct Apply<platform::Either_<L>> : ApplyDefaults<Apply<platform::Either_<L>>, platform::Either_<L>> {
  // Tells traversals that a Left settles the result: each operation below returns a left operand's
  // Left without looking at the second operand. It is declared here because this record derives
  // from ApplyDefaults, which supplies no such slot.
  template <class A>
  static bool decidesAlone(const platform::Either<L, A>& a) {
    return a.isLeft();
  }
  template <class F, class A, class B>
  static platform::Either<L, platform::ResultOf<F, A, B>> liftF2(F f, const platform::Either<L, A>& a,
                                                                 const platform::Either<L, B>& b) {
    // The error is wrapped anew because the result has another Right type than the operand.
    // Testing a before b fixes which error wins: Left 1 with Left 2 gives Left 1.
    if (a.isLeft()) return platform::Left(a.fromLeft());
    if (b.isLeft()) return platform::Left(b.fromLeft());
    // Reached only when both sides are Right, which `fromRight` relies on; f is called here and
    // nowhere else.
    return platform::Right(f(a.fromRight(), b.fromRight()));
  }
  // Takes the general path with plain application as the function, so the order of errors is that
  // of `liftF2`: a Left in ff hides one in fa.
  template <class G, class A>
  static platform::Either<L, platform::ResultOf<G, A>> ap(const platform::Either<L, G>& ff, const platform::Either<L, A>& fa) {
    return liftF2(detail::application, ff, fa);
  }
  template <class A, class B>
  static platform::Either<L, B> then(const platform::Either<L, A>& a, const platform::Either<L, B>& b) {
    if (a.isLeft()) return platform::Left(a.fromLeft());
    // A Right on the left carries nothing forward, so b is returned whole, whether it is a Left or
    // a Right.
    return b;
  }
  template <class A, class B>
  static platform::Either<L, A> before(const platform::Either<L, A>& a, const platform::Either<L, B>& b) {
    // Here a already has the result type and can be returned as it is; the Left of b below has to
    // be rebuilt, since its Right type is B and not A.
    if (a.isLeft()) return a;
    if (b.isLeft()) return platform::Left(b.fromLeft());
    return a;
  }
};

template <class L>
struct Bind<platform::Either_<L>> : BindDefaults<Bind<platform::Either_<L>>, platform::Either_<L>> {
  template <class A, class F>
  static platform::ResultOf<F, A> bind(const platform::Either<L, A>& e, F f) {
    return platform::Monad<platform::Either_<L>>::bind(e, std::move(f));
  }
  template <class A>
  static platform::Either<L, A> join(const platform::Either<L, platform::Either<L, A>>& ee) {
    // Only the outer Left needs rewrapping, its Right type being a whole Either. An inner Left
    // passes through the return below unchanged.
    if (ee.isLeft()) return platform::Left(ee.fromLeft());
    return ee.fromRight();
  }
};

// Lists: every pair, the left operand's elements outermost, on demand; `join` concatenates on
// demand.
template <>
struct Apply<platform::List_> : detail::PlatformApply<Apply<platform::List_>, platform::List_> {
  // The right list is walked again for each element on the left: with addition, [1, 2] and [10,
  // 20] give [11, 21, 12, 22]. If either list is empty, so is the result.
  template <class F, class A, class B>
  static auto liftF2(F f, const platform::List<A>& as, const platform::List<B>& bs) {
    return platform::Applicative<platform::List_>::liftA2(std::move(f), as, bs);
  }
};

template <>
struct Bind<platform::List_> : detail::PlatformBind<Bind<platform::List_>, platform::List_> {
  template <class A>
  static platform::List<A> join(const platform::List<platform::List<A>>& xss) {
    // Each inner list is its own contribution, so empty ones vanish: [[1], [], [2, 3]] becomes [1,
    // 2, 3].
    return platform::concatMapList(detail::IdentityOf<platform::List<A>>{}, xss);
  }
};

// NonEmpty: every element against every element through the type's bind; `join` is the bind
// with the identity (the default).
template <>
struct Apply<platform::NonEmpty_> : detail::PlatformApply<Apply<platform::NonEmpty_>, platform::NonEmpty_> {
  // Sizes multiply, so two operands with at least one element each give a result that also has at
  // least one: 2 elements against 3 give 6.
  template <class F, class A, class B>
  static auto liftF2(F f, const platform::NonEmpty<A>& as, const platform::NonEmpty<B>& bs) {
    return platform::Applicative<platform::NonEmpty_>::liftA2(std::move(f), as, bs);
  }
};

template <>
struct Bind<platform::NonEmpty_> : detail::PlatformBind<Bind<platform::NonEmpty_>, platform::NonEmpty_> {};

// IO: the first action runs, then the second.
template <>
struct Apply<platform::IO_> : detail::PlatformApply<Apply<platform::IO_>, platform::IO_> {
  template <class F, class A, class B>
  static platform::IO<platform::ResultOf<F, A, B>> liftF2(F f, const platform::IO<A>& a, const platform::IO<B>& b) {
    // The closure holds its own copies of f and both actions, so the result does not depend on the
    // operands staying alive. Each execution of its body runs both actions afresh.
    return platform::io([f, a, b] {
      // The two runs are separate statements on purpose: written as arguments of f, their order
      // would be unspecified in C++. If the first throws, the second does not run.
      A x = a.run();
      B y = b.run();
      return f(x, y);
    });
  }
};

template <>
struct Bind<platform::IO_> : detail::PlatformBind<Bind<platform::IO_>, platform::IO_> {
  template <class A>
  static platform::IO<A> join(const platform::IO<platform::IO<A>>& mm) {
    // The outer run produces the inner action, which is then run, so the outer effects come before
    // the inner ones.
    return platform::io([mm] { return mm.run().run(); });
  }
};

// Proxy: nothing to combine, nothing looked at.
template <>
struct Apply<platform::Proxy_> : detail::PlatformApply<Apply<platform::Proxy_>, platform::Proxy_> {
  // The function is unnamed because it is never called; its type only serves to work out the
  // result's type parameter.
  template <class F, class A, class B>
  static platform::Proxy<platform::ResultOf<F, A, B>> liftF2(F, platform::Proxy<A>, platform::Proxy<B>) {
    return {};
  }
};

template <>
struct Bind<platform::Proxy_> : BindDefaults<Bind<platform::Proxy_>, platform::Proxy_> {
  // With no value to give it, the function is not called, and the result type must be
  // constructible from empty braces.
  template <class A, class F>
  static platform::ResultOf<F, A> bind(platform::Proxy<A>, F) {
    return {};
  }
  template <class A>
  static platform::Proxy<A> join(platform::Proxy<platform::Proxy<A>>) {
    return {};
  }
};

// One-field wrappers (Identity, Sum, Product, Dual, Min, Max, the one-value First and Last …):
// the wrapped values combined directly; `join` is the inner wrapper.
template <platform::WrapperTag Tag>
struct Apply<Tag> : detail::PlatformApply<Apply<Tag>, Tag> {
  template <class F, class WA, class WB>
  static auto liftF2(F f, const WA& a, const WB& b) {
    // The tag has to be named because f returns a bare value. The wrapper's own way of combining
    // plays no part: Sum 2 and Sum 3 under multiplication give Sum 6, not Sum 5.
    return platform::wrap<Tag>(f(platform::unwrap(a), platform::unwrap(b)));
  }
};

template <platform::WrapperTag Tag>
struct Bind<Tag> : detail::PlatformBind<Bind<Tag>, Tag> {
  template <class WWA>
  static auto join(const WWA& ww) {
    // Takes off the outer wrapper only. The `auto` return type makes the result a value, not a
    // reference into ww.
    return platform::unwrap(ww);
  }
};

// Pairs over a semigroup m: the first components combine with `<>`, the left one on the left.
template <class M>
  requires platform::IsSemigroup<M>
struct Apply<platform::Pair_<M>> : ApplyDefaults<Apply<platform::Pair_<M>>, platform::Pair_<M>> {
  template <class F, class A, class B>
  static std::pair<M, platform::ResultOf<F, A, B>> liftF2(F f, const std::pair<M, A>& a, const std::pair<M, B>& b) {
    // The operand order matters for a semigroup that is not commutative: ("ab", 2) and ("c", 3)
    // under addition give ("abc", 5).
    return {platform::Semigroup<M>::append(a.first, b.first), f(a.second, b.second)};
  }
  template <class G, class A>
  static std::pair<M, platform::ResultOf<G, A>> ap(const std::pair<M, G>& ff, const std::pair<M, A>& fa) {
    return liftF2(detail::application, ff, fa);
  }
  template <class A, class B>
  static std::pair<M, B> then(const std::pair<M, A>& a, const std::pair<M, B>& b) {
    // Only a's second component is dropped; its first still goes in front.
    return {platform::Semigroup<M>::append(a.first, b.first), b.second};
  }
  template <class A, class B>
  static std::pair<M, A> before(const std::pair<M, A>& a, const std::pair<M, B>& b) {
    // Although a's value is kept, b's first component is still appended, and after a's, not before
    // it.
    return {platform::Semigroup<M>::append(a.first, b.first), a.second};
  }
};

template <class M>
  requires platform::IsSemigroup<M>
struct Bind<platform::Pair_<M>> : BindDefaults<Bind<platform::Pair_<M>>, platform::Pair_<M>> {
  template <class A, class F>
  static platform::ResultOf<F, A> bind(const std::pair<M, A>& p, F f) {
    // The result is stored because both of its components are needed; calling f inside the braces
    // for each would run it twice.
    auto next = f(p.second);
    return {platform::Semigroup<M>::append(p.first, next.first), std::move(next.second)};
  }
  template <class A>
  static std::pair<M, A> join(const std::pair<M, std::pair<M, A>>& pp) {
    // Outer before inner, as in `bind`: ("a", ("b", x)) gives ("ab", x).
    return {platform::Semigroup<M>::append(pp.first, pp.second.first), pp.second.second};
  }
};

// Const over a semigroup m: every operation is the constants combined with `<>`.
template <class M>
  requires platform::IsSemigroup<M>
struct Apply<platform::Const_<M>> : ApplyDefaults<Apply<platform::Const_<M>>, platform::Const_<M>> {
  // A Const holds no function and no value, so G and A exist only as types; the left constant goes
  // first.
  template <class G, class A>
  static platform::Const<M, platform::ResultOf<G, A>> ap(const platform::Const<M, G>& ff, const platform::Const<M, A>& fa) {
    return {platform::Semigroup<M>::append(ff.getConst, fa.getConst)};
  }
  template <class A, class B>
  static platform::Const<M, B> then(const platform::Const<M, A>& a, const platform::Const<M, B>& b) {
    return {platform::Semigroup<M>::append(a.getConst, b.getConst)};
  }
  // Same combination as `then`; the two differ only in which phantom type the result keeps.
  template <class A, class B>
  static platform::Const<M, A> before(const platform::Const<M, A>& a, const platform::Const<M, B>& b) {
    return {platform::Semigroup<M>::append(a.getConst, b.getConst)};
  }
  // The function is unnamed and never called; it contributes just the result's type parameter.
  template <class F, class A, class B>
  static platform::Const<M, platform::ResultOf<F, A, B>> liftF2(F, const platform::Const<M, A>& a, const platform::Const<M, B>& b) {
    return {platform::Semigroup<M>::append(a.getConst, b.getConst)};
  }
};

// Constant over a semigroup m: as Const.
template <class M>
  requires platform::IsSemigroup<M>
struct Apply<platform::Constant_<M>> : ApplyDefaults<Apply<platform::Constant_<M>>, platform::Constant_<M>> {
  // The work is on `getConstant`, left operand first, and nothing is applied, since G is only a
  // type here.
  template <class G, class A>
  static platform::Constant<M, platform::ResultOf<G, A>> ap(const platform::Constant<M, G>& ff, const platform::Constant<M, A>& fa) {
    return {platform::Semigroup<M>::append(ff.getConstant, fa.getConstant)};
  }
  template <class A, class B>
  static platform::Constant<M, B> then(const platform::Constant<M, A>& a, const platform::Constant<M, B>& b) {
    return {platform::Semigroup<M>::append(a.getConstant, b.getConstant)};
  }
  template <class A, class B>
  static platform::Constant<M, A> before(const platform::Constant<M, A>& a, const platform::Constant<M, B>& b) {
    return {platform::Semigroup<M>::append(a.getConstant, b.getConstant)};
  }
  // As for Const, f is not called and only gives the result its type parameter.
  template <class F, class A, class B>
  static platform::Constant<M, platform::ResultOf<F, A, B>> liftF2(F, const platform::Constant<M, A>& a, const platform::Constant<M, B>& b) {
    return {platform::Semigroup<M>::append(a.getConstant, b.getConstant)};
  }
};

// Down: the wrapped values combined directly; `join` is the inner value.
template <>
struct Apply<platform::Down_> : detail::PlatformApply<Apply<platform::Down_>, platform::Down_> {
  template <class F, class A, class B>
  static platform::Down<platform::ResultOf<F, A, B>> liftF2(F f, const platform::Down<A>& a, const platform::Down<B>& b) {
    // Only f decides the result; the ordering of Down values is not consulted.
    return {f(a.getDown, b.getDown)};
  }
};

template <>
struct Bind<platform::Down_> : detail::PlatformBind<Bind<platform::Down_>, platform::Down_> {
  template <class A>
  static platform::Down<A> join(const platform::Down<platform::Down<A>>& dd) {
    // The field of the outer Down is itself a Down of A, so it is already the result.
    return dd.getDown;
  }
};

// Functions from R (the reader): both functions applied to the same argument.
template <class R>
struct Apply<platform::Function_<R>> : detail::PlatformApply<Apply<platform::Function_<R>>, platform::Function_<R>> {
  template <class F, class A, class B>
  static std::function<platform::ResultOf<F, A, B>(R)> liftF2(F f, const std::function<A(R)>& g1, const std::function<B(R)>& g2) {
    // Operands are captured by copy, so the result can outlive them, and nothing is called until
    // it is. The argument r is passed to both without being moved, because the second call still
    // needs it. With r + 1, r * 2 and addition, the argument 3 gives 4 + 6 = 10.
    return [f, g1, g2](R r) { return f(g1(r), g2(r)); };
  }
};

template <class R>
struct Bind<platform::Function_<R>> : BindDefaults<Bind<platform::Function_<R>>, platform::Function_<R>> {
  // k of g's result, applied to the same argument.
  template <class A, class K>
  static auto bind(const std::function<A(R)>& g, K k) {
    using B = platform::Arg<platform::Function_<R>, platform::ResultOf<K, A>>;
    // The explicit std::function matters: with an `auto` return the caller would otherwise get a
    // bare closure, which operations taking std::function could not deduce from. With g adding 1
    // and k(a) multiplying its argument by a, the argument 3 gives 4 * 3 = 12.
    return std::function<B(R)>([g, k](R r) { return k(g(r))(r); });
  }
  template <class A>
  static std::function<A(R)> join(const std::function<std::function<A(R)>(R)>& g) {
    // The argument is used twice: first to obtain the inner function, then as that function's own
    // argument.
    return [g](R r) { return g(r)(r); };
  }
};

// Complex numbers: componentwise; bind and join take the diagonal.
template <>
struct Apply<platform::Complex_> : ApplyDefaults<Apply<platform::Complex_>, platform::Complex_> {
  template <class G, class A>
  static platform::Complex<platform::ResultOf<G, A>> ap(const platform::Complex<G>& f, const platform::Complex<A>& x) {
    // Both parts of f are functions, each applied only to the part of x in the same position.
    return {f.realPart(x.realPart), f.imagPart(x.imagPart)};
  }
  template <class F, class A, class B>
  static platform::Complex<platform::ResultOf<F, A, B>> liftF2(F h, const platform::Complex<A>& a, const platform::Complex<B>& b) {
    // h is called once per part, so multiplication here is not complex multiplication: (1, 2) and
    // (3, 4) give (3, 8), not (-5, 10).
    return {h(a.realPart, b.realPart), h(a.imagPart, b.imagPart)};
  }
  template <class A, class B>
  static platform::Complex<B> then(const platform::Complex<A>&, const platform::Complex<B>& b) {
    // With two parts always present there is no effect of the left operand to preserve, so b is
    // returned unchanged.
    return b;
  }
  template <class A, class B>
  static platform::Complex<A> before(const platform::Complex<A>& a, const platform::Complex<B>&) {
    return a;
  }
};

template <>
struct Bind<platform::Complex_> : BindDefaults<Bind<platform::Complex_>, platform::Complex_> {
  template <class A, class K>
  static platform::ResultOf<K, A> bind(const platform::Complex<A>& c, K k) {
    // k runs twice, once on each part, and half of each answer is discarded. For (1, 2) and k(x) =
    // (10x, 100x), the calls give (10, 100) and (20, 200), and the result is (10, 200).
    return {k(c.realPart).realPart, k(c.imagPart).imagPart};
  }
  template <class A>
  static platform::Complex<A> join(const platform::Complex<platform::Complex<A>>& cc) {
    // The same diagonal without a function: ((1, 2), (3, 4)) gives (1, 4).
    return {cc.realPart.realPart, cc.imagPart.imagPart};
  }
};

// Join p over a Biapply p: the two-parameter operations on the field.
template <class P>
  requires IsBiapply<P>
struct Apply<::Data::Duomorph::Join::Join_<P>> : ApplyDefaults<Apply<::Data::Duomorph::Join::Join_<P>>, ::Data::Duomorph::Join::Join_<P>> {
  template <class A>
  using JoinOf = ::Data::Duomorph::Join::Join<P, A>;

  template <class G, class A>
  static JoinOf<platform::ResultOf<G, A>> ap(const JoinOf<G>& ff, const JoinOf<A>& fa) {
    // The field is a P with the same type in both positions, so a single `biap` applies the
    // functions on both sides, and the braces wrap its result as a Join again.
    return {Biapply<P>::biap(ff.runJoin, fa.runJoin)};
  }
  template <class A, class B>
  static JoinOf<B> then(const JoinOf<A>& a, const JoinOf<B>& b) {
    // Goes to `bithen` so that a Biapply record with its own version of it is used; otherwise the
    // default maps to identities and calls `biap`.
    return {Biapply<P>::bithen(a.runJoin, b.runJoin)};
  }
  template <class A, class B>
  static JoinOf<A> before(const JoinOf<A>& a, const JoinOf<B>& b) {
    return {Biapply<P>::bibefore(a.runJoin, b.runJoin)};
  }
  // h mapped on both sides with p's bimap, then `<<.>>`.
  template <class F, class A, class B>
  static JoinOf<platform::ResultOf<F, A, B>> liftF2(F f, const JoinOf<A>& a, const JoinOf<B>& b) {
    // f is curried because `biap` applies functions of one argument. The closures copy f and x, so
    // they stay valid inside the mapped structure after this call's locals are gone.
    const auto partial = [f](const A& x) { return [f, x](const B& y) { return f(x, y); }; };
    // One function serves both positions, as both hold an A. Bifunctor is read from the Biapply
    // record, so a record for P must expose that name, as BiapplyDefaults does. Where `biap` works
    // side by side, (1, 2) and (10, 20) under addition give (11, 22).
    return {Biapply<P>::biap(Biapply<P>::Bifunctor::bimap(partial, partial, a.runJoin), b.runJoin)};
  }
};

}  // namespace Stitchwork::Functor::Bind::Class
