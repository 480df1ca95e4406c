// The foldable wrapper `WrappedFoldable` (see Sievable.hpp).
#pragma once

#include <utility>

#include "Sievable/detail/Interfaces.hpp"
#include "platform/Interfaces/Alternative.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/FoldableWithIndex.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"

namespace Sievable {

// A container of the type constructor F (a tag) that filters by rebuilding itself from F's
// `empty`, `pure` and `<|>`; for every other interface it is the container it wraps.
template <class F, class A>
struct WrappedFoldable {
  using value_type = A;
  // The wrapped container, F applied to A, and the wrapper's only state. The instances below read
  // it, hand it to F's instance and wrap what comes back where the result is a container.
  platform::Ap<F, A> unwrapFoldable;
};

// The tag that stands for the wrapper with its element type left open. Instances are specialised
// on it, and `TagOfImpl` below leads from a wrapped value's type back to it.
template <class F>
struct WrappedFoldable_ {
  // `apply` fills in an element type and `arg` reads it back, so arg of apply<A> is A again.
  template <class A>
  using apply = WrappedFoldable<F, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

// The constructor.
template <class FA>
WrappedFoldable<platform::TagOf<FA>, platform::ElementOf<FA>> WrapFilterable(FA fa) {
  // Both template arguments of the wrapper are worked out from the container's type, so callers
  // name neither F nor A.
  return {std::move(fa)};
}

namespace detail {

// Gives a function that wraps any container of F. F must be named, but the element type is read
// from the argument, which lets `traverse` and `itraverse` use it under `fmap` without spelling
// out what the effect yields. The decay strips const and the reference so that `ElementOf` sees
// the plain container type.
template <class F>
auto rewrapFoldable() {
  return [](const auto& fb) { return WrappedFoldable<F, platform::ElementOf<std::decay_t<decltype(fb)>>>{fb}; };
}

// F's right fold from `empty` over the elements, each kept result y put in front of the rest
// with `pure y <|> rest`; the rest is handed to `<|>` deferred.
template <class F, class B, class Elements, class Fold, class Step>
WrappedFoldable<F, B> rebuild(const Fold& fold, const Step& step, const Elements& elements) {
  using FB = platform::Ap<F, B>;
  // Called by the fold once it has an element and the deferred result for everything after it. For
  // the list [1, 2, 3] and a step keeping odd numbers, 3 gives pure 3 <|> empty, 2 passes that on
  // unchanged, and 1 is put in front, giving [1, 3]. step is held as a const copy, so its call
  // operator must be const.
  const auto put = [step](const auto& element, platform::Lazy<FB> rest) -> FB {
    platform::Maybe<B> kept = step(element);
    // A dropped element leaves no trace, not even an `empty`: the result is exactly what the rest
    // produces, so the rest has to be forced here.
    if (!kept) return rest.force();
    // rest is passed on unforced, so F's `<|>` decides whether it is needed. Forcing it first
    // would run the step on later elements even where F stops at the first kept one.
    return platform::Alternative<F>::alt(platform::Alternative<F>::Applicative::pure(std::move(*kept)), rest);
  };
  // `empty` is the fold's starting value, so a container without elements, or with all of them
  // dropped, comes back as F's `empty`. The original shape is not kept, since only `pure` and
  // `<|>` build the result.
  return {fold(put, platform::Alternative<F>::template empty<B>(), elements)};
}

// The unindexed route, used by `mapMaybe`, `catMaybes` and `filter`: the elements are read
// straight from the wrapped container in F's own fold order.
template <class F, class B, class Step, class A>
WrappedFoldable<F, B> rebuildWrapped(const Step& step, const WrappedFoldable<F, A>& w) {
  // `foldr` is a template and can't be passed as a value, so a lambda carries it into `rebuild`.
  const auto fold = [](const auto& put, platform::Ap<F, B> empty, const platform::Ap<F, A>& fa) {
    return platform::Foldable<F>::foldr(put, std::move(empty), fa);
  };
  return rebuild<F, B>(fold, step, w.unwrapFoldable);
}

// The same right fold over the indexed elements, listed on demand through F's `ifoldMap`.
template <class F, class B, class Step, class A>
WrappedFoldable<F, B> rebuildIndexed(const Step& step, const WrappedFoldable<F, A>& w) {
  // Here the fold is the list's, not F's, because the entries have already been listed in a List.
  const auto fold = [](const auto& put, platform::Ap<F, B> empty, const auto& entries) {
    return platform::Foldable<platform::List_>::foldr(put, std::move(empty), entries);
  };
  // Each entry is a pair of index and element. Splitting it here lets `rebuild` work with a step
  // of one argument on both routes.
  const auto entryStep = [step](const auto& entry) { return step(entry.first, entry.second); };
  // The indices are attached before anything is dropped, so they are positions in the input. For a
  // list [a, b, c] whose b is dropped, the step still sees c with index 2.
  return rebuild<F, B>(fold, entryStep, platform::indexedElements<platform::FoldableWithIndex<F>>(w.unwrapFoldable));
}

}  // namespace detail

// Foldable is needed to read the elements and Alternative to build the result. Nothing else is
// asked of F, so it can be filtered even without a traversal.
template <class F>
  requires platform::IsFoldable<F> && platform::IsAlternative<F>
struct Filterable<WrappedFoldable_<F>> : FilterableDefaults<Filterable<WrappedFoldable_<F>>, WrappedFoldable_<F>> {
  // g is copied into the fold as a const object, so one whose call operator is mutable won't
  // compile here.
  template <class G, class A>
  static WrappedFoldable<F, detail::JustOf<G, A>> mapMaybe(G g, const WrappedFoldable<F, A>& w) {
    return detail::rebuildWrapped<F, detail::JustOf<G, A>>(g, w);
  }
  template <class A>
  static WrappedFoldable<F, A> catMaybes(const WrappedFoldable<F, platform::Maybe<A>>& w) {
    // The elements are already Maybes, so the step hands each one back as it is and `rebuild` does
    // the unpacking.
    return detail::rebuildWrapped<F, A>([](const platform::Maybe<A>& m) { return m; }, w);
  }
  template <class P, class A>
  static WrappedFoldable<F, A> filter(P p, const WrappedFoldable<F, A>& w) {
    // The predicate is turned into a step that returns Just x or Nothing. With a test for values
    // above 2, 3 becomes Just 3 and 1 becomes Nothing. Kept elements are copied, since the input
    // is only read.
    return detail::rebuildWrapped<F, A>([p](const A& x) { return p(x) ? platform::Maybe<A>(x) : platform::Maybe<A>(); }, w);
  }
};

// The defaults over the wrapper's traversal (F's `traverse`) and its `catMaybes`.
template <class F>
  requires platform::IsAlternative<F> && platform::IsTraversable<F>
struct Sievable<WrappedFoldable_<F>> : SievableDefaults<Sievable<WrappedFoldable_<F>>, WrappedFoldable_<F>> {};

// The index type is taken from F's FunctorWithIndex, while the indices themselves come from its
// FoldableWithIndex, so F's two instances have to agree on it.
template <class F>
  requires platform::IsFunctorWithIndex<F> && platform::IsFoldableWithIndex<F> && platform::IsAlternative<F>
struct FilterableWithIndex<WrappedFoldable_<F>>
    : FilterableWithIndexDefaults<FilterableWithIndex<WrappedFoldable_<F>>, WrappedFoldable_<F>> {
  using Index = typename platform::FunctorWithIndex<F>::Index;

  // The result's element type is computed from k called with F's index and an A, in that order,
  // the same order in which the entries are split.
  template <class K, class A>
  static WrappedFoldable<F, detail::JustOf<K, Index, A>> imapMaybe(K k, const WrappedFoldable<F, A>& w) {
    return detail::rebuildIndexed<F, detail::JustOf<K, Index, A>>(k, w);
  }
  template <class P, class A>
  static WrappedFoldable<F, A> ifilter(P p, const WrappedFoldable<F, A>& w) {
    // The same turning of a predicate into a step as in `filter`, with the index passed along. p
    // is captured by value and must be callable as const.
    const auto step = [p](const Index& i, const A& x) { return p(i, x) ? platform::Maybe<A>(x) : platform::Maybe<A>(); };
    return detail::rebuildIndexed<F, A>(step, w);
  }
};

}  // namespace Sievable

// Lets `TagOf` find the wrapper's tag from a wrapped value's type, which is how generic code that
// starts from a value reaches the instances below.
template <class F, class A>
struct platform::TagOfImpl<Sievable::WrappedFoldable<F, A>> {
  using type = Sievable::WrappedFoldable_<F>;
};

// Every other interface of the wrapper is F's, on the wrapped value, rewrapped where the result
// is a container.

template <class F>
  requires platform::IsFunctor<F>
struct platform::Functor<Sievable::WrappedFoldable_<F>> {
  // G may change the element type. `WrapFilterable` reads the new one from the container that F
  // returns, so it isn't named here.
  template <class G, class A>
  static auto fmap(G g, const Sievable::WrappedFoldable<F, A>& w) {
    return Sievable::WrapFilterable(Functor<F>::fmap(std::move(g), w.unwrapFoldable));
  }
  // Goes to F's own `replace` and not through `fmap`, so whatever F does specially for a constant
  // is kept.
  template <class B, class A>
  static auto replace(const B& b, const Sievable::WrappedFoldable<F, A>& w) {
    return Sievable::WrapFilterable(Functor<F>::replace(b, w.unwrapFoldable));
  }
};

// Every method unwraps, calls F's method of the same name and returns its result as it is. Going
// to the matching method, and not deriving it from `foldr`, keeps F's own order, laziness and cost
// for each of them.
template <class F>
  requires platform::IsFoldable<F>
struct platform::Foldable<Sievable::WrappedFoldable_<F>> {
  template <class W>
  static auto fold(const W& w) {
    return Foldable<F>::fold(w.unwrapFoldable);
  }
  template <class G, class W>
  static auto foldMap(G g, const W& w) {
    return Foldable<F>::foldMap(std::move(g), w.unwrapFoldable);
  }
  template <class G, class W>
  static auto foldMapP(G g, const W& w) {
    return Foldable<F>::foldMapP(std::move(g), w.unwrapFoldable);
  }
  template <class G, class Z, class W>
  static auto foldr(G g, Z z, const W& w) {
    return Foldable<F>::foldr(std::move(g), std::move(z), w.unwrapFoldable);
  }
  template <class G, class Z, class W>
  static auto foldrP(G g, Z z, const W& w) {
    return Foldable<F>::foldrP(std::move(g), std::move(z), w.unwrapFoldable);
  }
  template <class G, class Z, class W>
  static auto foldl(G g, Z z, const W& w) {
    return Foldable<F>::foldl(std::move(g), std::move(z), w.unwrapFoldable);
  }
  template <class G, class Z, class W>
  static auto foldlP(G g, Z z, const W& w) {
    return Foldable<F>::foldlP(std::move(g), std::move(z), w.unwrapFoldable);
  }
  // There is no starting value, so what happens on an empty container is decided by F's `foldr1`.
  // The same goes for `foldl1`, `maximum` and `minimum`.
  template <class G, class W>
  static auto foldr1(G g, const W& w) {
    return Foldable<F>::foldr1(std::move(g), w.unwrapFoldable);
  }
  template <class G, class W>
  static auto foldl1(G g, const W& w) {
    return Foldable<F>::foldl1(std::move(g), w.unwrapFoldable);
  }
  template <class W>
  static auto toList(const W& w) {
    return Foldable<F>::toList(w.unwrapFoldable);
  }
  template <class W>
  static bool null(const W& w) {
    return Foldable<F>::null(w.unwrapFoldable);
  }
  template <class W>
  static Int length(const W& w) {
    return Foldable<F>::length(w.unwrapFoldable);
  }
  // The sought value has the container's element type, so an argument of another type is converted
  // before F compares it.
  template <class W>
  static bool elem(const ElementOf<W>& sought, const W& w) {
    return Foldable<F>::elem(sought, w.unwrapFoldable);
  }
  template <class W>
  static auto maximum(const W& w) {
    return Foldable<F>::maximum(w.unwrapFoldable);
  }
  template <class W>
  static auto minimum(const W& w) {
    return Foldable<F>::minimum(w.unwrapFoldable);
  }
  template <class W>
  static auto sum(const W& w) {
    return Foldable<F>::sum(w.unwrapFoldable);
  }
  template <class W>
  static auto product(const W& w) {
    return Foldable<F>::product(w.unwrapFoldable);
  }
};

// All four slots go through F's `traverse`, never F's own `sequenceA`, `mapM` or `sequence`.
template <class F>
  requires platform::IsTraversable<F>
struct platform::Traversable<Sievable::WrappedFoldable_<F>> {
  using Functor = platform::Functor<Sievable::WrappedFoldable_<F>>;
  using Foldable = platform::Foldable<Sievable::WrappedFoldable_<F>>;

  // T is the effect, either named by the caller or found from g's result. It is also given to F's
  // `traverse` explicitly, so the traversal and the outer `fmap` can't pick different ones. F's
  // container comes back inside the effect, hence the rewrapping under `fmap`.
  template <class ApTag = void, class G, class A>
  static auto traverse(G g, const Sievable::WrappedFoldable<F, A>& w) {
    using T = GivenOrTagOf<ApTag, ResultOf<G, A>>;
    return platform::Functor<T>::fmap(Sievable::detail::rewrapFoldable<F>(),
                                      Traversable<F>::template traverse<T>(std::move(g), w.unwrapFoldable));
  }
  // The elements are the effects themselves, so traversing with a function that returns its
  // argument runs them in F's traversal order.
  template <class ApTag = void, class W>
  static auto sequenceA(const W& w) {
    return traverse<ApTag>([](const auto& effect) { return effect; }, w);
  }
  // MTag is passed on as the applicative tag, so the effects are combined exactly as in
  // `traverse`.
  template <class MTag = void, class G, class W>
  static auto mapM(G g, const W& w) {
    return traverse<MTag>(std::move(g), w);
  }
  template <class MTag = void, class W>
  static auto sequence(const W& w) {
    return traverse<MTag>([](const auto& effect) { return effect; }, w);
  }
};

template <class F>
  requires platform::IsApplicative<F>
struct platform::Applicative<Sievable::WrappedFoldable_<F>> {
  using Functor = platform::Functor<Sievable::WrappedFoldable_<F>>;

  // The wrapper's tag can't be deduced from A, so callers name the instance, and the element type
  // of the result follows from a.
  template <class A>
  static auto pure(A a) {
    return Sievable::WrapFilterable(Applicative<F>::pure(std::move(a)));
  }
  // The wrappers of both arguments are removed before F combines them. `liftA2`, `then` and
  // `before` follow the same pattern, each with F's own version.
  template <class WF, class WA>
  static auto ap(const WF& ff, const WA& fa) {
    return Sievable::WrapFilterable(Applicative<F>::ap(ff.unwrapFoldable, fa.unwrapFoldable));
  }
  template <class G, class WA, class WB>
  static auto liftA2(G g, const WA& fa, const WB& fb) {
    return Sievable::WrapFilterable(Applicative<F>::liftA2(std::move(g), fa.unwrapFoldable, fb.unwrapFoldable));
  }
  template <class WA, class WB>
  static auto then(const WA& fa, const WB& fb) {
    return Sievable::WrapFilterable(Applicative<F>::then(fa.unwrapFoldable, fb.unwrapFoldable));
  }
  template <class WA, class WB>
  static auto before(const WA& fa, const WB& fb) {
    return Sievable::WrapFilterable(Applicative<F>::before(fa.unwrapFoldable, fb.unwrapFoldable));
  }
  template <class G, class WA, class WB>
  static auto liftA2Lazy(G g, const WA& fa, const Lazy<WB>& fb) {
    // F expects a deferred container of its own, not a deferred wrapper, so the unwrapping is
    // deferred too. fb is forced only if F forces inner, and it is captured by value so that it
    // can still be used after this call.
    const auto inner = Lazy<Ap<F, ElementOf<WB>>>::defer([fb] { return fb.force().unwrapFoldable; });
    return Sievable::WrapFilterable(Applicative<F>::liftA2Lazy(std::move(g), fa.unwrapFoldable, inner));
  }
  // Derived from `liftA2Lazy` with plain function application as the combining function, so fa
  // stays deferred in the same way. F needs no `apLazy` of its own for this.
  template <class WF, class WA>
  static auto apLazy(const WF& ff, const Lazy<WA>& fa) {
    return liftA2Lazy([](const auto& f, const auto& a) { return f(a); }, ff, fa);
  }
};

template <class F>
  requires platform::IsAlternative<F>
struct platform::Alternative<Sievable::WrappedFoldable_<F>> {
  using Applicative = platform::Applicative<Sievable::WrappedFoldable_<F>>;

  // A has to be given by the caller, as no argument carries it.
  template <class A>
  static Sievable::WrappedFoldable<F, A> empty() {
    return {Alternative<F>::template empty<A>()};
  }
  // `type_identity_t` keeps b out of template deduction, so A comes from a alone and b may be
  // anything that converts to the Lazy type.
  template <class A>
  static Sievable::WrappedFoldable<F, A> alt(const Sievable::WrappedFoldable<F, A>& a,
                                             const std::type_identity_t<Lazy<Sievable::WrappedFoldable<F, A>>>& b) {
    // Unwraps b only on demand. Forcing it here would evaluate the second alternative even where
    // F's `<|>` doesn't need it.
    const auto inner = Lazy<Ap<F, A>>::defer([b] { return b.force().unwrapFoldable; });
    return {Alternative<F>::alt(a.unwrapFoldable, inner)};
  }
};

template <class F>
  requires platform::IsFunctorWithIndex<F>
struct platform::FunctorWithIndex<Sievable::WrappedFoldable_<F>> {
  using Functor = platform::Functor<Sievable::WrappedFoldable_<F>>;
  using Index = typename FunctorWithIndex<F>::Index;

  // Indices come from F unchanged: wrapping a container doesn't renumber its elements.
  template <class G, class A>
  static auto imap(G g, const Sievable::WrappedFoldable<F, A>& w) {
    return Sievable::WrapFilterable(FunctorWithIndex<F>::imap(std::move(g), w.unwrapFoldable));
  }
};

// `ifoldMap` is F's; the other five are derived from it, never F's own.
template <class F>
  requires platform::IsFoldableWithIndex<F>
struct platform::FoldableWithIndex<Sievable::WrappedFoldable_<F>>
    : FoldableWithIndexDefaults<FoldableWithIndex<Sievable::WrappedFoldable_<F>>, Sievable::WrappedFoldable_<F>> {
  using Index = typename FoldableWithIndex<F>::Index;

  // The one method the defaults build on. They are given this struct as their first argument, so
  // their calls come back here and then go to F.
  template <class G, class A>
  static auto ifoldMap(G g, const Sievable::WrappedFoldable<F, A>& w) {
    return FoldableWithIndex<F>::ifoldMap(std::move(g), w.unwrapFoldable);
  }
};

template <class F>
  requires platform::IsTraversableWithIndex<F>
struct platform::TraversableWithIndex<Sievable::WrappedFoldable_<F>> {
  using FunctorWithIndex = platform::FunctorWithIndex<Sievable::WrappedFoldable_<F>>;
  using FoldableWithIndex = platform::FoldableWithIndex<Sievable::WrappedFoldable_<F>>;
  using Traversable = platform::Traversable<Sievable::WrappedFoldable_<F>>;
  using Index = typename TraversableWithIndex<F>::Index;

  // The indexed form of `traverse`: g gets F's index before the element, and the effect type is
  // computed from that call.
  template <class ApTag = void, class G, class A>
  static auto itraverse(G g, const Sievable::WrappedFoldable<F, A>& w) {
    using T = GivenOrTagOf<ApTag, ResultOf<G, Index, A>>;
    // T is passed on and the result rewrapped for the same reasons as in `traverse`: both calls
    // must use one effect, and F returns its bare container inside it.
    return platform::Functor<T>::fmap(Sievable::detail::rewrapFoldable<F>(),
                                      TraversableWithIndex<F>::template itraverse<T>(std::move(g), w.unwrapFoldable));
  }
};
