// Stitchwork.Semigroup.Foldable: functions over containers with at least one element, through
// the platform's `Foldable1` record and a semigroup, Apply or Alt record alone.
//
// | name              | result                                                              |
// |-------------------|---------------------------------------------------------------------|
// | `intercalateMap1` | f x1 <> j <> f x2 <> … <> j <> f xn: the separator j between        |
// |                   | neighbours only, grouped as `foldMap1` groups; f x1 for one element  |
// | `traverse1_`      | the effects of h over the elements, left first (`.>`), then ()       |
// | `for1_`           | `traverse1_` with its arguments swapped                              |
// | `sequenceA1_`     | the elements' effects, left first, then ()                           |
// | `asum1`           | the elements combined with `<!>`, the first visited first            |
// | `foldMapDefault1` | `foldMap` of the Foldable superclass under `WrappedMonoid`           |
// | `gfold1`, `gfoldMap1`, `gtoNonEmpty` | the same folds of the type's generic representation |
//
// The three wrappers carry the work: `JoinWith<A>` (field `joinee`, a function from A to A;
// `<>` gives the function j -> left(j) <> (j <> right(j))), `Act<F, A>` (field `getAct`; `<>`
// is F's `.>`) and `Alt_<F, A>` (field `getAlt_`; `<>` is F's `<!>`). Their `sconcat` nests to
// the right, x1 <> (x2 <> …), built in a loop from the last element back; a combined JoinWith
// calls its parts through `SharedFunction`, so a long chain runs and is freed without deep
// recursion. `Act` and `Alt_` stop a fold that offers the right operand deferred once the left
// one decides alone (Apply's `decidesAlone`, resp. Alt's own laziness).
//
// The functions take the record of the container from its type; traverse1_, for1_ and
// sequenceA1_ take the Apply tag first, by default the tag of the effect type; the generic
// ones take the container's tag first.
#pragma once

#include <functional>
#include <utility>

#include "Stitchwork/Functor/Alt.hpp"
#include "Stitchwork/Functor/Bind/Class.hpp"
#include "Stitchwork/Semigroup/detail/FoldSemigroups.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/SharedFunction.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Unit.hpp"
#include "platform/Monoids/WrappedMonoid.hpp"

namespace Stitchwork::Semigroup::Foldable {

template <class A>
struct JoinWith {
  std::function<A(const A&)> joinee;
};

template <class F, class A>
struct Act {
  using value_type = A;
  platform::Ap<F, A> getAct;
};

template <class F>
struct Act_ {
  template <class A>
  using apply = Act<F, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class F, class A>
struct Alt_ {
  using value_type = A;
  platform::Ap<F, A> getAlt_;
};

}  // namespace Stitchwork::Semigroup::Foldable

namespace platform {

template <class F, class A>
struct TagOfImpl<Stitchwork::Semigroup::Foldable::Act<F, A>> {
  using type = Stitchwork::Semigroup::Foldable::Act_<F>;
};

template <class A>
  requires IsSemigroup<A>
struct Semigroup<Stitchwork::Semigroup::Foldable::JoinWith<A>>
    : SemigroupDefaults<Semigroup<Stitchwork::Semigroup::Foldable::JoinWith<A>>, Stitchwork::Semigroup::Foldable::JoinWith<A>> {
  using JoinWith = Stitchwork::Semigroup::Foldable::JoinWith<A>;

  // Neither function is applied until the combined one is.
  static JoinWith append(const JoinWith& left, const JoinWith& right) {
    return {shareFunction([l = left.joinee, r = right.joinee](const A& j) {
      A first = l(j);
      return Semigroup<A>::append(first, Semigroup<A>::append(j, r(j)));
    })};
  }

  static JoinWith sconcat(const NonEmpty<JoinWith>& xs) {
    return Stitchwork::Semigroup::detail::sconcatToTheRight<Semigroup>(xs);
  }
};

template <class F, class A>
  requires Stitchwork::Functor::Bind::Class::IsApply<F>
struct Semigroup<Stitchwork::Semigroup::Foldable::Act<F, A>>
    : Stitchwork::Semigroup::detail::ActSemigroup<Stitchwork::Semigroup::Foldable::Act<F, A>, F> {};

template <class F>
struct Functor<Stitchwork::Semigroup::Foldable::Act_<F>>
    : Stitchwork::Semigroup::detail::ActFunctor<Stitchwork::Semigroup::Foldable::Act_<F>, F> {};

// `<!>` of F's Alt record; the right operand is offered deferred, as Alt takes it.
template <class F, class A>
  requires Stitchwork::Functor::Alt::IsAlt<F>
struct Semigroup<Stitchwork::Semigroup::Foldable::Alt_<F, A>>
    : SemigroupDefaults<Semigroup<Stitchwork::Semigroup::Foldable::Alt_<F, A>>, Stitchwork::Semigroup::Foldable::Alt_<F, A>> {
  using Alt_ = Stitchwork::Semigroup::Foldable::Alt_<F, A>;
  using FA = Ap<F, A>;

  static Alt_ append(const Alt_& a, const Alt_& b) {
    return {Stitchwork::Functor::Alt::Alt<F>::alt(Lazy<FA>(a.getAlt_), Lazy<FA>(b.getAlt_))};
  }

  static Alt_ appendLazy(const Alt_& a, const Lazy<Alt_>& b) {
    return {Stitchwork::Functor::Alt::Alt<F>::alt(Lazy<FA>(a.getAlt_), Lazy<FA>::defer([b] { return b.force().getAlt_; }))};
  }

  static Alt_ sconcat(const NonEmpty<Alt_>& xs) { return Stitchwork::Semigroup::detail::sconcatToTheRight<Semigroup>(xs); }
};

}  // namespace platform

namespace Stitchwork::Semigroup::Foldable {

template <class M, class F, class TA>
M intercalateMap1(const M& j, F f, const TA& t) {
  using A = platform::ElementOf<TA>;
  const auto constant = [&f](const A& x) { return JoinWith<M>{[m = M(f(x))](const M&) { return m; }}; };
  return platform::Foldable1<platform::TagOf<TA>>::foldMap1(constant, t).joinee(j);
}

// Each element's effect as an Act, folded with `.>`, then () in place of the result, once.
template <class ApTag = void, class H, class TA>
auto traverse1_(H h, const TA& t) {
  using A = platform::ElementOf<TA>;
  using T = platform::GivenOrTagOf<ApTag, platform::ResultOf<H, A>>;
  using B = platform::Arg<T, platform::ResultOf<H, A>>;
  const auto act = [&h](const A& x) { return Act<T, B>{h(x)}; };
  return Functor::Bind::Class::Apply<T>::Functor::replace(platform::unit,
                                                          platform::Foldable1<platform::TagOf<TA>>::foldMap1(act, t).getAct);
}

template <class ApTag = void, class TA, class H>
auto for1_(const TA& t, H h) {
  return traverse1_<ApTag>(std::move(h), t);
}

template <class ApTag = void, class TFA>
auto sequenceA1_(const TFA& t) {
  return traverse1_<ApTag>([](const auto& fa) { return fa; }, t);
}

template <class TFA>
auto asum1(const TFA& t) {
  using FA = platform::ElementOf<TFA>;
  using F = platform::TagOf<FA>;
  const auto alternative = [](const FA& x) { return Alt_<F, platform::ElementOf<FA>>{x}; };
  return platform::Foldable1<platform::TagOf<TFA>>::foldMap1(alternative, t).getAlt_;
}

// No non-empty fold: the Foldable superclass's `foldMap` with m's monoid.
template <class F, class TA>
auto foldMapDefault1(F f, const TA& t) {
  using M = platform::ResultOf<F, platform::ElementOf<TA>>;
  const auto wrapped = [&f](const auto& x) { return platform::WrappedMonoid<M>{f(x)}; };
  return platform::Foldable1<platform::TagOf<TA>>::Foldable::foldMap(wrapped, t).unwrapMonoid;
}

template <class Tag, class F, class TA>
auto gfoldMap1(F f, const TA& t) {
  using Generic = platform::Generic1<Tag>;
  return platform::Foldable1<typename Generic::Rep1>::foldMap1(std::move(f), Generic::from1(t));
}

template <class Tag, class TM>
auto gfold1(const TM& t) {
  return gfoldMap1<Tag>([](const auto& m) { return m; }, t);
}

template <class Tag, class TA>
auto gtoNonEmpty(const TA& t) {
  using Generic = platform::Generic1<Tag>;
  return platform::Foldable1<typename Generic::Rep1>::toNonEmpty(Generic::from1(t));
}

}  // namespace Stitchwork::Semigroup::Foldable
