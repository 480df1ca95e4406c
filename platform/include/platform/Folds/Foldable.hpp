// Folding a structure to a summary value: the interface record `Foldable<Tag>`.
//
// Slots, in order: `fold`, `foldMap`, `foldMapP` (`foldMap'`), `foldr`, `foldrP` (`foldr'`),
// `foldl`, `foldlP` (`foldl'`), `foldr1`, `foldl1`, `toList`, `null`, `length`, `elem`,
// `maximum`, `minimum`, `sum`, `product`. The monoid of `fold`/`foldMap`/`foldMapP` is the
// `Monoid` record of the element (or result) type.
//
// The functions a fold calls:
// - lazy folds hand the accumulator deferred: `foldr(f, z, t)` calls `f(const A&, Lazy<B>) -> B`
//   with the rest of the fold not yet computed, so `f` can stop early (also on an infinite
//   list); `foldl(f, z, t)` calls `f(Lazy<B>, const A&) -> B` with the fold of the earlier
//   elements deferred. `foldr1` and `foldl1` call `f(const A&, Lazy<A>)` and `f(Lazy<A>,
//   const A&)` the same way;
// - strict folds hand it evaluated: `foldrP` calls `f(const A&, B)`, `foldlP` calls
//   `f(B, const A&)` (the accumulator as an rvalue), from the last element or the first.
// The initial value z of a fold may be given deferred, as a `Lazy<B>`: the lazy folds demand it
// only when the fold reaches the end, the strict ones demand it first.
//
// A record defines `foldr` or `foldMap` (or both); `FoldableDefaults` gives every other slot
// from them: the strict slots, `elem` and the others walk `toList`, which `foldr` builds on
// demand, one element at a time in a loop, so they need no stack for long structures (a record
// with `foldMap` alone gets `foldr` by composing one function per element, which nests as deep
// as the structure is long: large structures define `foldr`). The default `foldMap` combines
// from `mempty` in a loop, left-nested (the same value by the monoid laws), and stops where the
// combination so far decides alone (a monoid that `AppendsLazily`, Semigroup.hpp: Any, All,
// the monoid First …): f is called on no later element, as the host's right-nested fold
// demands none. Defaults:
// `maximum`/`minimum` keep the first of equal extremes; `foldr1`, `foldl1`, `maximum` and
// `minimum` raise "foldr1: empty structure", "foldl1: empty structure", "maximum: empty
// structure" and "minimum: empty structure" on an empty structure.
//
// Records here: Maybe_, Either_<L>, Pair_<A>, List_, NonEmpty_, Const_<A>, Proxy_ and the
// one-field wrappers. List_ is the host's list: `foldMap` is `mconcat` of the mapped list (the
// default's stopping walk for a monoid that appends lazily),
// `maximum`/`minimum` are strict left folds with `Ord::max`/`Ord::min` (so the last of equal
// maxima), and its empty-list errors read "Prelude.foldr1: empty list" and so on. Its strict
// slots take the list by value and let go of each cell once folded, so folding a list that
// nobody else holds (built on demand by `take`, `iterate` …) runs in constant memory.
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Interfaces/Eq.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Int.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace platform {

// Raises "<function>: empty structure", the error of a fold that needs an element (`foldr1`,
// `maximum` …) on an empty structure.
[[noreturn]] void raiseEmptyStructure(const char* function);

// The accumulator type of a fold started with z: z's type, or the type z defers.
template <class Z>
using Accumulator = Undeferred<std::decay_t<Z>>;

// z as a deferred accumulator.
template <class Z>
Lazy<Accumulator<Z>> deferredInitial(Z z) {
  return Lazy<Accumulator<Z>>(std::move(z));
}

// z as an evaluated accumulator.
template <class Z>
Accumulator<Z> evaluatedInitial(Z z) {
  if constexpr (std::same_as<Z, Accumulator<Z>>) return z;
  else return z.force();
}

template <class Tag>
struct Foldable;

template <class Tag>
concept IsFoldable = requires { sizeof(Foldable<Tag>); };

// The Foldable record of an applied type.
template <class FA>
using FoldableOf = Foldable<TagOf<std::remove_cvref_t<FA>>>;

// f(x1, f(x2, … f(xn, z))), each rest deferred: the lazy right fold of a list, as the list
// record's `foldr` runs it.
template <class F, class B, class A>
B foldrList(const F& f, const Lazy<B>& z, const List<A>& xs) {
  if (xs.null()) return z.force();
  return f(xs.head(), Lazy<B>::defer([f, z, rest = xs.lazyTail()] { return foldrList(f, z, rest.force()); }));
}

namespace detail {

// The list folds that the defaults share with the list record.

// Calls visit(x) for each element in order, letting go of each cell once visited (when nobody
// else holds it); stops when visit returns false.
template <class A, class Visit>
void walk(List<A> xs, Visit visit) {
  for (; !xs.null(); xs = xs.tail()) {
    if (!visit(xs.head())) return;
  }
}

// f(…f(f(acc, x1), x2)…, xn) with every accumulator but the outermost deferred.
template <class F, class B, class A>
B foldlList(const F& f, Lazy<B> acc, List<A> xs) {
  if (xs.null()) return acc.force();
  for (List<A> next = xs.tail(); !next.null(); xs = next, next = xs.tail()) {
    acc = Lazy<B>::defer([f, acc, x = xs.head()] { return B(f(acc, x)); });
  }
  return f(acc, xs.head());
}

// Precondition: xs is not empty.
template <class F, class A>
A foldr1List(const F& f, const List<A>& xs) {
  const List<A>& rest = xs.tail();
  if (rest.null()) return xs.head();
  return f(xs.head(), Lazy<A>::defer([f, rest] { return foldr1List(f, rest); }));
}

}  // namespace detail

template <class Self>
struct FoldableDefaults {
  template <class FA>
  static auto fold(const FA& t) {
    return Self::foldMap([](const auto& m) { return m; }, t);
  }

  template <class F, class FA>
    requires(!isFromDefault<F>)
  static auto foldMap(F f, const FA& t) {
    using M = ResultOf<F, ElementOf<FA>>;
    return detail::appendMapped(Monoid<M>::mempty(), Self::toList(t), f);
  }

  template <class F, class FA>
    requires isFromDefault<F>
  static auto foldMap(F, const FA&) {
    static_assert(alwaysFalse<F>, "a Foldable record defines foldr or foldMap");
  }

  template <class F, class FA>
  static auto foldMapP(F f, const FA& t) {
    using M = ResultOf<F, ElementOf<FA>>;
    return Self::foldlP([&f](M acc, const auto& x) { return Semigroup<M>::append(acc, f(x)); }, Monoid<M>::mempty(), t);
  }

  // Each element becomes the function that puts it before a deferred rest; their composition,
  // in order, applied to z is the fold.
  template <class F, class Z, class FA>
  static Accumulator<Z> foldr(F f, Z z, const FA& t) {
    using A = ElementOf<FA>;
    using B = Accumulator<Z>;
    const auto prepend = [f](const A& a) {
      return Endo<Lazy<B>>{[f, a](Lazy<B> rest) { return Lazy<B>::defer([f, a, rest] { return B(f(a, rest)); }); }};
    };
    return Self::foldMap(FromDefault{prepend}, t).appEndo(deferredInitial(std::move(z))).force();
  }

  template <class F, class Z, class FA>
  static Accumulator<Z> foldrP(F f, Z z, const FA& t) {
    using A = ElementOf<FA>;
    const List<A> xs = Self::toList(t);
    std::vector<const A*> elements;
    for (const A& x : xs) elements.push_back(&x);
    Accumulator<Z> result = evaluatedInitial(std::move(z));
    for (auto x = elements.rbegin(); x != elements.rend(); ++x) result = f(**x, std::move(result));
    return result;
  }

  template <class F, class Z, class FA>
  static Accumulator<Z> foldl(F f, Z z, const FA& t) {
    return detail::foldlList(f, deferredInitial(std::move(z)), Self::toList(t));
  }

  template <class F, class Z, class FA>
  static Accumulator<Z> foldlP(F f, Z z, const FA& t) {
    Accumulator<Z> result = evaluatedInitial(std::move(z));
    detail::walk(Self::toList(t), [&](const auto& x) {
      result = f(std::move(result), x);
      return true;
    });
    return result;
  }

  template <class F, class FA>
  static ElementOf<FA> foldr1(F f, const FA& t) {
    const List<ElementOf<FA>> xs = Self::toList(t);
    if (xs.null()) raiseEmptyStructure("foldr1");
    return detail::foldr1List(f, xs);
  }

  template <class F, class FA>
  static ElementOf<FA> foldl1(F f, const FA& t) {
    const List<ElementOf<FA>> xs = Self::toList(t);
    if (xs.null()) raiseEmptyStructure("foldl1");
    return detail::foldlList(f, Lazy<ElementOf<FA>>(xs.head()), xs.tail());
  }

  template <class FA>
  static List<ElementOf<FA>> toList(const FA& t) {
    using A = ElementOf<FA>;
    return Self::foldr([](const A& a, Lazy<List<A>> rest) { return List<A>::cons(a, std::move(rest)); }, List<A>(), t);
  }

  template <class FA>
  static bool null(const FA& t) {
    return Self::foldr([](const auto&, const Lazy<bool>&) { return false; }, true, t);
  }

  template <class FA>
  static Int length(const FA& t) {
    return Self::foldlP([](Int n, const auto&) { return n + 1; }, Int{0}, t);
  }

  template <class FA>
  static bool elem(const ElementOf<FA>& sought, const FA& t) {
    bool found = false;
    detail::walk(Self::toList(t), [&](const auto& x) {
      found = Eq<ElementOf<FA>>::eq(sought, x);
      return !found;
    });
    return found;
  }

  template <class FA>
  static ElementOf<FA> maximum(const FA& t) {
    using A = ElementOf<FA>;
    const auto greater = [](Maybe<A> best, const A& x) { return best && Ord<A>::ge(*best, x) ? best : Maybe<A>(x); };
    const Maybe<A> best = Self::foldlP(greater, Maybe<A>(), t);
    if (!best) raiseEmptyStructure("maximum");
    return *best;
  }

  template <class FA>
  static ElementOf<FA> minimum(const FA& t) {
    using A = ElementOf<FA>;
    const auto lesser = [](Maybe<A> best, const A& x) { return best && Ord<A>::le(*best, x) ? best : Maybe<A>(x); };
    const Maybe<A> best = Self::foldlP(lesser, Maybe<A>(), t);
    if (!best) raiseEmptyStructure("minimum");
    return *best;
  }

  template <class FA>
  static ElementOf<FA> sum(const FA& t) {
    return Self::foldMapP([](const ElementOf<FA>& x) { return Sum<ElementOf<FA>>{x}; }, t).getSum;
  }

  template <class FA>
  static ElementOf<FA> product(const FA& t) {
    return Self::foldMapP([](const ElementOf<FA>& x) { return Product<ElementOf<FA>>{x}; }, t).getProduct;
  }
};

// The slots as free functions, the record found from the structure's type.

template <class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
auto fold(FA&& t) {
  return FoldableOf<FA>::fold(std::forward<FA>(t));
}

template <class F, class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
auto foldMap(F f, FA&& t) {
  return FoldableOf<FA>::foldMap(std::move(f), std::forward<FA>(t));
}

template <class F, class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
auto foldMapP(F f, FA&& t) {
  return FoldableOf<FA>::foldMapP(std::move(f), std::forward<FA>(t));
}

template <class F, class Z, class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
Accumulator<Z> foldr(F f, Z z, FA&& t) {
  return FoldableOf<FA>::foldr(std::move(f), std::move(z), std::forward<FA>(t));
}

template <class F, class Z, class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
Accumulator<Z> foldrP(F f, Z z, FA&& t) {
  return FoldableOf<FA>::foldrP(std::move(f), std::move(z), std::forward<FA>(t));
}

template <class F, class Z, class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
Accumulator<Z> foldl(F f, Z z, FA&& t) {
  return FoldableOf<FA>::foldl(std::move(f), std::move(z), std::forward<FA>(t));
}

template <class F, class Z, class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
Accumulator<Z> foldlP(F f, Z z, FA&& t) {
  return FoldableOf<FA>::foldlP(std::move(f), std::move(z), std::forward<FA>(t));
}

template <class F, class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
auto foldr1(F f, FA&& t) {
  return FoldableOf<FA>::foldr1(std::move(f), std::forward<FA>(t));
}

template <class F, class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
auto foldl1(F f, FA&& t) {
  return FoldableOf<FA>::foldl1(std::move(f), std::forward<FA>(t));
}

template <class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
auto toList(FA&& t) {
  return FoldableOf<FA>::toList(std::forward<FA>(t));
}

template <class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
bool null(FA&& t) {
  return FoldableOf<FA>::null(std::forward<FA>(t));
}

template <class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
Int length(FA&& t) {
  return FoldableOf<FA>::length(std::forward<FA>(t));
}

template <class A, class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
bool elem(const A& sought, FA&& t) {
  return FoldableOf<FA>::elem(sought, std::forward<FA>(t));
}

template <class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
auto maximum(FA&& t) {
  return FoldableOf<FA>::maximum(std::forward<FA>(t));
}

template <class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
auto minimum(FA&& t) {
  return FoldableOf<FA>::minimum(std::forward<FA>(t));
}

template <class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
auto sum(FA&& t) {
  return FoldableOf<FA>::sum(std::forward<FA>(t));
}

template <class FA>
  requires IsFoldable<TagOf<std::remove_cvref_t<FA>>>
auto product(FA&& t) {
  return FoldableOf<FA>::product(std::forward<FA>(t));
}

// Records.

template <>
struct Foldable<Maybe_> : FoldableDefaults<Foldable<Maybe_>> {
  template <class F, class A>
  static auto foldMap(F f, const Maybe<A>& m) {
    return m ? f(*m) : Monoid<ResultOf<F, A>>::mempty();
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const Maybe<A>& m) {
    return m ? f(*m, deferredInitial(std::move(z))) : evaluatedInitial(std::move(z));
  }
};

template <class L>
struct Foldable<Either_<L>> : FoldableDefaults<Foldable<Either_<L>>> {
  template <class F, class A>
  static auto foldMap(F f, const Either<L, A>& e) {
    return e.isRight() ? f(e.fromRight()) : Monoid<ResultOf<F, A>>::mempty();
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const Either<L, A>& e) {
    return e.isRight() ? f(e.fromRight(), deferredInitial(std::move(z))) : evaluatedInitial(std::move(z));
  }
};

template <class A>
struct Foldable<Pair_<A>> : FoldableDefaults<Foldable<Pair_<A>>> {
  template <class F, class B>
  static auto foldMap(F f, const std::pair<A, B>& p) {
    return f(p.second);
  }
  template <class F, class Z, class B>
  static Accumulator<Z> foldr(F f, Z z, const std::pair<A, B>& p) {
    return f(p.second, deferredInitial(std::move(z)));
  }
};

template <class C>
struct Foldable<Const_<C>> : FoldableDefaults<Foldable<Const_<C>>> {
  template <class F, class A>
  static auto foldMap(F, const Const<C, A>&) {
    return Monoid<ResultOf<F, A>>::mempty();
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F, Z z, const Const<C, A>&) {
    return evaluatedInitial(std::move(z));
  }
};

template <>
struct Foldable<Proxy_> : FoldableDefaults<Foldable<Proxy_>> {
  template <class F, class A>
  static auto foldMap(F, Proxy<A>) {
    return Monoid<ResultOf<F, A>>::mempty();
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F, Z z, Proxy<A>) {
    return evaluatedInitial(std::move(z));
  }
};

template <WrapperTag Tag>
struct Foldable<Tag> : FoldableDefaults<Foldable<Tag>> {
  template <class F, class W>
  static auto foldMap(F f, const W& w) {
    return f(unwrap(w));
  }
  template <class F, class Z, class W>
  static Accumulator<Z> foldr(F f, Z z, const W& w) {
    return f(unwrap(w), deferredInitial(std::move(z)));
  }
};

template <>
struct Foldable<List_> : FoldableDefaults<Foldable<List_>> {
  template <class A>
  static A fold(const List<A>& xs) {
    return Monoid<A>::mconcat(xs);
  }

  // A monoid that appends lazily is folded over xs itself: the mapped list would compute each
  // element's image as soon as the walk passes the one before.
  template <class F, class A>
  static auto foldMap(F f, const List<A>& xs) {
    using M = ResultOf<F, A>;
    if constexpr (AppendsLazily<M>) return detail::appendMapped(Monoid<M>::mempty(), xs, f);
    else return Monoid<M>::mconcat(Functor<List_>::fmap(std::move(f), xs));
  }

  template <class F, class A>
  static auto foldMapP(F f, List<A> xs) {
    using M = ResultOf<F, A>;
    return foldlP([&f](M acc, const A& x) { return Semigroup<M>::append(acc, f(x)); }, Monoid<M>::mempty(), std::move(xs));
  }

  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const List<A>& xs) {
    return foldrList(f, deferredInitial(std::move(z)), xs);
  }

  template <class F, class Z, class A>
  static Accumulator<Z> foldl(F f, Z z, List<A> xs) {
    return detail::foldlList(f, deferredInitial(std::move(z)), std::move(xs));
  }

  template <class F, class Z, class A>
  static Accumulator<Z> foldlP(F f, Z z, List<A> xs) {
    Accumulator<Z> result = evaluatedInitial(std::move(z));
    detail::walk(std::move(xs), [&](const A& x) {
      result = f(std::move(result), x);
      return true;
    });
    return result;
  }

  template <class F, class A>
  static A foldr1(F f, const List<A>& xs) {
    if (xs.null()) detail::raiseEmptyList("foldr1");
    return detail::foldr1List(f, xs);
  }

  template <class F, class A>
  static A foldl1(F f, List<A> xs) {
    if (xs.null()) detail::raiseEmptyList("foldl1");
    return detail::foldlList(f, Lazy<A>(xs.head()), xs.tail());
  }

  template <class A>
  static List<A> toList(List<A> xs) {
    return xs;
  }

  template <class A>
  static bool null(const List<A>& xs) {
    return xs.null();
  }

  template <class A>
  static Int length(List<A> xs) {
    return foldlP([](Int n, const A&) { return n + 1; }, Int{0}, std::move(xs));
  }

  template <class A>
  static bool elem(const A& sought, List<A> xs) {
    bool found = false;
    detail::walk(std::move(xs), [&](const A& x) {
      found = Eq<A>::eq(sought, x);
      return !found;
    });
    return found;
  }

  template <class A>
  static A maximum(List<A> xs) {
    if (xs.null()) detail::raiseEmptyList("maximum");
    return foldlP([](A best, const A& x) { return Ord<A>::max(best, x); }, xs.head(), xs.tail());
  }

  template <class A>
  static A minimum(List<A> xs) {
    if (xs.null()) detail::raiseEmptyList("minimum");
    return foldlP([](A best, const A& x) { return Ord<A>::min(best, x); }, xs.head(), xs.tail());
  }

  template <class A>
  static A sum(List<A> xs) {
    return foldlP([](A total, const A& x) { return detail::numericPlus(total, x); }, A(0), std::move(xs));
  }

  template <class A>
  static A product(List<A> xs) {
    return foldlP([](A total, const A& x) { return detail::numericTimes(total, x); }, A(1), std::move(xs));
  }
};

// Every slot is the list's over head and tail; none can meet an empty structure.
template <>
struct Foldable<NonEmpty_> {
  using Of = Foldable<List_>;

  template <class A>
  static A fold(const NonEmpty<A>& xs) {
    return Of::fold(toList(xs));
  }
  template <class F, class A>
  static auto foldMap(F f, const NonEmpty<A>& xs) {
    return Of::foldMap(std::move(f), toList(xs));
  }
  template <class F, class A>
  static auto foldMapP(F f, const NonEmpty<A>& xs) {
    return Of::foldMapP(std::move(f), toList(xs));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const NonEmpty<A>& xs) {
    return Of::foldr(std::move(f), std::move(z), toList(xs));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldrP(F f, Z z, const NonEmpty<A>& xs) {
    return Of::foldrP(std::move(f), std::move(z), toList(xs));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldl(F f, Z z, const NonEmpty<A>& xs) {
    return Of::foldl(std::move(f), std::move(z), toList(xs));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldlP(F f, Z z, const NonEmpty<A>& xs) {
    return Of::foldlP(std::move(f), std::move(z), toList(xs));
  }
  template <class F, class A>
  static A foldr1(F f, const NonEmpty<A>& xs) {
    return Of::foldr1(std::move(f), toList(xs));
  }
  template <class F, class A>
  static A foldl1(F f, const NonEmpty<A>& xs) {
    return Of::foldl1(std::move(f), toList(xs));
  }
  template <class A>
  static List<A> toList(const NonEmpty<A>& xs) {
    return List<A>::cons(xs.head, xs.tail);
  }
  template <class A>
  static bool null(const NonEmpty<A>&) {
    return false;
  }
  template <class A>
  static Int length(const NonEmpty<A>& xs) {
    return Of::length(toList(xs));
  }
  template <class A>
  static bool elem(const A& sought, const NonEmpty<A>& xs) {
    return Of::elem(sought, toList(xs));
  }
  template <class A>
  static A maximum(const NonEmpty<A>& xs) {
    return Of::maximum(toList(xs));
  }
  template <class A>
  static A minimum(const NonEmpty<A>& xs) {
    return Of::minimum(toList(xs));
  }
  template <class A>
  static A sum(const NonEmpty<A>& xs) {
    return Of::sum(toList(xs));
  }
  template <class A>
  static A product(const NonEmpty<A>& xs) {
    return Of::product(toList(xs));
  }
};

}  // namespace platform
