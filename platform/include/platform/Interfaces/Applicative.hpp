// Functors that combine effects: the interface record `Applicative<Tag>`.
//
// Superclass: `Functor` (`Functor<Tag>`). Slots, in order:
//
// | slot         | host   | meaning                                                   |
// |--------------|--------|-----------------------------------------------------------|
// | `pure`       | pure   | a value with no effect                                    |
// | `ap`         | <*>    | apply the functions of ff to the values of fa              |
// | `liftA2`     | liftA2 | combine the values of fa and fb with f                     |
// | `then`       | *>     | both effects, the value of fb                              |
// | `before`     | <*     | both effects, the value of fa                              |
// | `liftA2Lazy` | liftA2 | `liftA2` with fb deferred (`Lazy`), forced only if needed  |
// | `apLazy`     | <*>    | `ap` with fa deferred (`Lazy`), forced only if needed      |
//
// A record defines `pure` and `ap` or `liftA2` (or both); `ApplicativeDefaults` gives the other
// of the pair and `then`/`before` through `liftA2`. (A record that defines neither `ap` nor
// `liftA2` does not compile: each default's return type needs the other's.) The default
// `liftA2Lazy` forces fb and calls `liftA2`; `apLazy` is `liftA2Lazy` of application. A record
// whose effect can decide the combination without its second operand overrides `liftA2Lazy`
// so that it does not force it there, as the host does not evaluate it: Maybe_ (Nothing),
// Either_<L> (Left), List_ (the empty list) and Proxy_ (always).
//
// Optional slot `decidesAlone(fa)`: true when `liftA2(g, fa, fb)` is decided by fa alone (see
// the concept `DecidesAlone` below); Maybe_ and Either_<L> have it. Where it holds,
// `liftA2Lazy` never forces fb.
//
// Records here: Maybe_, Either_<L> (the first Left wins), Pair_<A> and Const_<A> over a monoid A
// (the first components or the constants combine with `<>`), List_ (all combinations, the
// left operand's elements outermost, built on demand), NonEmpty_, Proxy_ and the one-field
// wrappers.
#pragma once

#include <concepts>
#include <utility>

#include "platform/DeepRecursion.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Monoid.hpp"

namespace platform {

template <class Tag>
struct Applicative;

template <class Tag>
concept IsApplicative = requires { sizeof(Applicative<Tag>); };

template <class Self, class Tag>
struct ApplicativeDefaults {
  using Functor = platform::Functor<Tag>;

  template <class FF, class FA>
  static auto ap(const FF& ff, const FA& fa) {
    const auto apply = [](const auto& f, const auto& a) { return f(a); };
    return Self::liftA2(FromDefault{apply}, ff, fa);
  }

  template <class F, class FA, class FB>
    requires isFromDefault<F>
  static auto liftA2(F, const FA&, const FB&) {
    static_assert(alwaysFalse<F>, "an Applicative record defines ap or liftA2");
  }

  template <class F, class FA, class FB>
    requires(!isFromDefault<F>)
  static auto liftA2(F f, const FA& fa, const FB& fb) {
    using A = ElementOf<FA>;
    using B = ElementOf<FB>;
    const auto partial = [f](const A& a) { return [f, a](const B& b) { return f(a, b); }; };
    return Self::ap(Functor::fmap(partial, fa), fb);
  }

  template <class FA, class FB>
  static auto then(const FA& fa, const FB& fb) {
    return Self::liftA2([](const auto&, const auto& b) { return b; }, fa, fb);
  }

  template <class FA, class FB>
  static auto before(const FA& fa, const FB& fb) {
    return Self::liftA2([](const auto& a, const auto&) { return a; }, fa, fb);
  }

  template <class F, class FA, class FB>
  static auto liftA2Lazy(F f, const FA& fa, const Lazy<FB>& fb) {
    return Self::liftA2(std::move(f), fa, fb.force());
  }

  template <class FF, class FA>
  static auto apLazy(const FF& ff, const Lazy<FA>& fa) {
    return Self::liftA2Lazy([](const auto& f, const auto& a) { return f(a); }, ff, fa);
  }
};

// An applicative whose `liftA2` decides alone from some first operands (`Nothing`, `Left e`),
// without looking at the second, says which through a slot `decidesAlone(fa)`; traversals stop
// calling the element function after such an effect.
template <class Tag, class FA>
concept DecidesAlone = requires(const FA& fa) {
  { Applicative<Tag>::decidesAlone(fa) } -> std::convertible_to<bool>;
};

template <class Tag, class FA>
bool decidesAlone(const FA& fa) {
  if constexpr (DecidesAlone<Tag, FA>) {
    return Applicative<Tag>::decidesAlone(fa);
  } else {
    return false;
  }
}

template <class Tag, class A>
  requires IsApplicative<Tag>
auto pure(A a) {
  return Applicative<Tag>::pure(std::move(a));
}

template <class FF, class FA>
  requires IsApplicative<TagOf<FA>>
auto ap(const FF& ff, const FA& fa) {
  return Applicative<TagOf<FA>>::ap(ff, fa);
}

template <class F, class FA, class FB>
  requires IsApplicative<TagOf<FA>>
auto liftA2(F f, const FA& fa, const FB& fb) {
  return Applicative<TagOf<FA>>::liftA2(std::move(f), fa, fb);
}

template <class F, class FA, class FB>
  requires IsApplicative<TagOf<FA>>
auto liftA2Lazy(F f, const FA& fa, const Lazy<FB>& fb) {
  return Applicative<TagOf<FA>>::liftA2Lazy(std::move(f), fa, fb);
}

template <class FF, class FA>
  requires IsApplicative<TagOf<FA>>
auto apLazy(const FF& ff, const Lazy<FA>& fa) {
  return Applicative<TagOf<FA>>::apLazy(ff, fa);
}

// concatMap on lists (the list monad's bind), on demand; a run of elements that map to empty
// lists is skipped in a loop.
template <class F, class A>
ResultOf<F, A> concatMapList(const F& f, List<A> xs) {
  using Result = ResultOf<F, A>;
  for (; !xs.null(); xs = xs.tail()) {
    Result ys = withStackRoom([&] { return f(xs.head()); });
    if (!ys.null()) {
      return append(ys, Lazy<Result>::defer([f, rest = xs.lazyTail()] { return concatMapList(f, rest.force()); }));
    }
  }
  return Result();
}

namespace detail {

// (a :| as) >>= f is b :| (bs ++ (as >>= toList . f)) where f a is b :| bs.
template <class F, class A>
ResultOf<F, A> bindNonEmpty(const NonEmpty<A>& xs, const F& f) {
  using Result = ResultOf<F, A>;
  using B = typename Result::value_type;
  Result first = f(xs.head);
  const auto rest = [f, as = xs.tail] {
    return concatMapList([f](const A& a) { return toList(f(a)); }, as);
  };
  return {std::move(first.head), append(first.tail, Lazy<List<B>>::defer(rest))};
}

}  // namespace detail

template <>
struct Applicative<Maybe_> : ApplicativeDefaults<Applicative<Maybe_>, Maybe_> {
  template <class A>
  static Maybe<A> pure(A a) {
    return a;
  }
  template <class A>
  static bool decidesAlone(const Maybe<A>& a) {
    return !a;
  }
  template <class F, class A, class B>
  static Maybe<ResultOf<F, A, B>> liftA2(F f, const Maybe<A>& a, const Maybe<B>& b) {
    if (!a || !b) return Nothing;
    return f(*a, *b);
  }
  template <class F, class A, class B>
  static Maybe<ResultOf<F, A, B>> liftA2Lazy(F f, const Maybe<A>& a, const Lazy<Maybe<B>>& b) {
    if (!a) return Nothing;
    return liftA2(std::move(f), a, b.force());
  }
};

template <class L>
struct Applicative<Either_<L>> : ApplicativeDefaults<Applicative<Either_<L>>, Either_<L>> {
  template <class A>
  static Either<L, A> pure(A a) {
    return Right(std::move(a));
  }
  template <class A>
  static bool decidesAlone(const Either<L, A>& a) {
    return a.isLeft();
  }
  template <class F, class A, class B>
  static Either<L, ResultOf<F, A, B>> liftA2(F f, const Either<L, A>& a, const Either<L, B>& b) {
    if (a.isLeft()) return Left(a.fromLeft());
    if (b.isLeft()) return Left(b.fromLeft());
    return Right(f(a.fromRight(), b.fromRight()));
  }
  template <class F, class A, class B>
  static Either<L, ResultOf<F, A, B>> liftA2Lazy(F f, const Either<L, A>& a, const Lazy<Either<L, B>>& b) {
    if (a.isLeft()) return Left(a.fromLeft());
    return liftA2(std::move(f), a, b.force());
  }
};

template <class M>
  requires IsMonoid<M>
struct Applicative<Pair_<M>> : ApplicativeDefaults<Applicative<Pair_<M>>, Pair_<M>> {
  template <class A>
  static std::pair<M, A> pure(A a) {
    return {Monoid<M>::mempty(), std::move(a)};
  }
  template <class F, class A, class B>
  static std::pair<M, ResultOf<F, A, B>> liftA2(F f, const std::pair<M, A>& a, const std::pair<M, B>& b) {
    return {Monoid<M>::mappend(a.first, b.first), f(a.second, b.second)};
  }
};

template <class M>
  requires IsMonoid<M>
struct Applicative<Const_<M>> : ApplicativeDefaults<Applicative<Const_<M>>, Const_<M>> {
  template <class A>
  static Const<M, A> pure(const A&) {
    return {Monoid<M>::mempty()};
  }
  template <class F, class A, class B>
  static Const<M, ResultOf<F, A, B>> liftA2(F, const Const<M, A>& a, const Const<M, B>& b) {
    return {Monoid<M>::mappend(a.getConst, b.getConst)};
  }
};

template <>
struct Applicative<List_> : ApplicativeDefaults<Applicative<List_>, List_> {
  template <class A>
  static List<A> pure(A a) {
    return List<A>::cons(std::move(a), List<A>());
  }
  template <class F, class A, class B>
  static List<ResultOf<F, A, B>> liftA2(F f, const List<A>& as, const List<B>& bs) {
    return concatMapList([f, bs](const A& a) { return platform::Functor<List_>::fmap([f, a](const B& b) { return f(a, b); }, bs); }, as);
  }
  template <class F, class A, class B>
  static List<ResultOf<F, A, B>> liftA2Lazy(F f, const List<A>& as, const Lazy<List<B>>& bs) {
    if (as.null()) return {};
    return liftA2(std::move(f), as, bs.force());
  }
};

template <>
struct Applicative<NonEmpty_> : ApplicativeDefaults<Applicative<NonEmpty_>, NonEmpty_> {
  template <class A>
  static NonEmpty<A> pure(A a) {
    return {std::move(a), List<A>()};
  }
  template <class F, class A, class B>
  static NonEmpty<ResultOf<F, A, B>> liftA2(F f, const NonEmpty<A>& as, const NonEmpty<B>& bs) {
    return detail::bindNonEmpty(as, [f, bs](const A& a) { return platform::Functor<NonEmpty_>::fmap([f, a](const B& b) { return f(a, b); }, bs); });
  }
};

template <>
struct Applicative<Proxy_> : ApplicativeDefaults<Applicative<Proxy_>, Proxy_> {
  template <class A>
  static Proxy<A> pure(const A&) {
    return {};
  }
  template <class F, class A, class B>
  static Proxy<ResultOf<F, A, B>> liftA2(F, Proxy<A>, Proxy<B>) {
    return {};
  }
  template <class F, class A, class B>
  static Proxy<ResultOf<F, A, B>> liftA2Lazy(F, Proxy<A>, const Lazy<Proxy<B>>&) {
    return {};
  }
};

template <WrapperTag Tag>
struct Applicative<Tag> : ApplicativeDefaults<Applicative<Tag>, Tag> {
  template <class A>
  static Ap<Tag, A> pure(A a) {
    return wrap<Tag>(std::move(a));
  }
  template <class F, class WA, class WB>
  static auto liftA2(F f, const WA& a, const WB& b) {
    return wrap<Tag>(f(unwrap(a), unwrap(b)));
  }
};

}  // namespace platform
