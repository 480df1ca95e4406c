// Folding with positions: the interface record `FoldableWithIndex<Tag>`.
//
// Superclass: `Foldable` (`Foldable<Tag>`). The member alias `Index` names the index type, the
// same as the `FunctorWithIndex` record's. Slots, in order, each calling f with the index first:
//
// | slot        | host      | f                  | combines                                  |
// |-------------|-----------|--------------------|-------------------------------------------|
// | `ifoldMap`  | ifoldMap  | f(i, a) -> M       | with M's `Monoid`, in order                |
// | `ifoldMapP` | ifoldMap' | f(i, a) -> M       | strictly from the left, from `mempty`      |
// | `ifoldr`    | ifoldr    | f(i, a, Lazy<B>)   | from the right, the rest deferred          |
// | `ifoldl`    | ifoldl    | f(i, Lazy<B>, a)   | from the left, the earlier part deferred   |
// | `ifoldrP`   | ifoldr'   | f(i, a, B)         | from the last element, each step evaluated |
// | `ifoldlP`   | ifoldl'   | f(i, B, a)         | from the first element, each step evaluated|
//
// As in Foldable.hpp, the initial value z may be given deferred (`Lazy<B>`): the lazy folds
// demand it only at the end, the primed ones first; the primed folds hand the accumulator as an
// rvalue.
//
// A record defines `ifoldMap`; `FoldableWithIndexDefaults` derives the other five from it alone,
// never from a record's own folds: `ifoldr` is the right fold of the indexed elements in the
// order `ifoldMap` combines them, `ifoldl` the left fold, `ifoldrP` and `ifoldlP` their strict
// forms (f applied from the last element, or from the first, each result evaluated before the
// next call), `ifoldMapP` the strict left fold that appends each f(i, a) to the accumulator.
// They walk the indexed elements, which `ifoldMap` lists on demand into the list monoid, in a
// loop: they call f where and in the order the host's derivations through function
// composition do, and need no stack for long structures.
//
// Records here: List_ and NonEmpty_ (positions from 0, as an Int; the list folds walk on
// demand or in a loop like the list's own), Maybe_ and Identity_ (the unit index) and Proxy_
// (the index `Void`: nothing to fold, f is never called). Zip lists have theirs in ZipList.hpp.
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Identity.hpp"
#include "platform/Int.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Proxy.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Unit.hpp"
#include "platform/Void.hpp"

namespace platform {

template <class Tag>
struct FoldableWithIndex;

template <class Tag>
concept IsFoldableWithIndex = requires { sizeof(FoldableWithIndex<Tag>); };

// The FoldableWithIndex record of an applied type.
template <class FA>
using FoldableWithIndexOf = FoldableWithIndex<TagOf<std::remove_cvref_t<FA>>>;

// The indexed elements of t in the order Record's `ifoldMap` combines them, listed on demand
// (a list of pairs of index and element).
template <class Record, class FA>
auto indexedElements(const FA& t) {
  using Entry = std::pair<typename Record::Index, ElementOf<FA>>;
  return Record::ifoldMap(
      [](const auto& i, const auto& a) { return List<Entry>::cons(Entry(i, a), List<Entry>()); }, t);
}

namespace detail {

// f(first, x0, f(first + 1, x1, … z)), each rest deferred.
template <class F, class B, class A>
B ifoldrList(const F& f, Int first, const Lazy<B>& z, const List<A>& xs) {
  if (xs.null()) return z.force();
  return f(first, xs.head(), Lazy<B>::defer([f, first, z, rest = xs.lazyTail()] {
             return ifoldrList(f, first + 1, z, rest.force());
           }));
}

// f(n-1, …f(1, f(0, acc, x0), x1)…, xn-1) with every accumulator but the outermost deferred.
template <class F, class B, class A>
B ifoldlList(const F& f, Lazy<B> acc, List<A> xs) {
  if (xs.null()) return acc.force();
  Int i = 0;
  for (List<A> next = xs.tail(); !next.null(); xs = next, next = xs.tail(), ++i) {
    acc = Lazy<B>::defer([f, i, acc, x = xs.head()] { return B(f(i, acc, x)); });
  }
  return f(i, acc, xs.head());
}

// Calls visit(i, x) for each element in order, i from 0, letting go of each cell once visited.
template <class A, class Visit>
void walkIndexed(List<A> xs, Visit visit) {
  for (Int i = 0; !xs.null(); xs = xs.tail(), ++i) visit(i, xs.head());
}

// f from the last element back to the first, each result evaluated before the next call.
template <class F, class B, class A>
B ifoldrPList(const F& f, B z, const List<A>& xs) {
  std::vector<const A*> elements;
  for (const A& x : xs) elements.push_back(&x);
  for (std::size_t i = elements.size(); i-- > 0;) z = f(Int(i), *elements[i], std::move(z));
  return z;
}

}  // namespace detail

template <class Self, class Tag>
struct FoldableWithIndexDefaults {
  using Foldable = platform::Foldable<Tag>;

  template <class F, class FA>
  static auto ifoldMapP(F f, const FA& t) {
    using M = ResultOf<F, typename Self::Index, ElementOf<FA>>;
    const auto append = [&f](const auto& i, M acc, const auto& a) { return Semigroup<M>::append(acc, f(i, a)); };
    return Self::ifoldlP(append, Monoid<M>::mempty(), t);
  }

  template <class F, class Z, class FA>
  static Accumulator<Z> ifoldr(F f, Z z, const FA& t) {
    using B = Accumulator<Z>;
    const auto step = [f](const auto& entry, Lazy<B> rest) { return f(entry.first, entry.second, std::move(rest)); };
    return foldrList(step, deferredInitial(std::move(z)), indexedElements<Self>(t));
  }

  template <class F, class Z, class FA>
  static Accumulator<Z> ifoldl(F f, Z z, const FA& t) {
    using B = Accumulator<Z>;
    const auto step = [f](Lazy<B> acc, const auto& entry) { return f(entry.first, std::move(acc), entry.second); };
    return detail::foldlList(step, deferredInitial(std::move(z)), indexedElements<Self>(t));
  }

  template <class F, class Z, class FA>
  static Accumulator<Z> ifoldrP(F f, Z z, const FA& t) {
    using Entries = decltype(indexedElements<Self>(t));
    const Entries entries = indexedElements<Self>(t);
    std::vector<const typename Entries::value_type*> elements;
    for (const auto& entry : entries) elements.push_back(&entry);
    Accumulator<Z> result = evaluatedInitial(std::move(z));
    for (auto entry = elements.rbegin(); entry != elements.rend(); ++entry) {
      result = f((*entry)->first, (*entry)->second, std::move(result));
    }
    return result;
  }

  template <class F, class Z, class FA>
  static Accumulator<Z> ifoldlP(F f, Z z, const FA& t) {
    Accumulator<Z> result = evaluatedInitial(std::move(z));
    detail::walk(indexedElements<Self>(t), [&](const auto& entry) {
      result = f(entry.first, std::move(result), entry.second);
      return true;
    });
    return result;
  }
};

// The slots as free functions, the record found from the structure's type.

template <class F, class FA>
  requires IsFoldableWithIndex<TagOf<std::remove_cvref_t<FA>>>
auto ifoldMap(F f, FA&& t) {
  return FoldableWithIndexOf<FA>::ifoldMap(std::move(f), std::forward<FA>(t));
}

template <class F, class FA>
  requires IsFoldableWithIndex<TagOf<std::remove_cvref_t<FA>>>
auto ifoldMapP(F f, FA&& t) {
  return FoldableWithIndexOf<FA>::ifoldMapP(std::move(f), std::forward<FA>(t));
}

template <class F, class Z, class FA>
  requires IsFoldableWithIndex<TagOf<std::remove_cvref_t<FA>>>
Accumulator<Z> ifoldr(F f, Z z, FA&& t) {
  return FoldableWithIndexOf<FA>::ifoldr(std::move(f), std::move(z), std::forward<FA>(t));
}

template <class F, class Z, class FA>
  requires IsFoldableWithIndex<TagOf<std::remove_cvref_t<FA>>>
Accumulator<Z> ifoldl(F f, Z z, FA&& t) {
  return FoldableWithIndexOf<FA>::ifoldl(std::move(f), std::move(z), std::forward<FA>(t));
}

template <class F, class Z, class FA>
  requires IsFoldableWithIndex<TagOf<std::remove_cvref_t<FA>>>
Accumulator<Z> ifoldrP(F f, Z z, FA&& t) {
  return FoldableWithIndexOf<FA>::ifoldrP(std::move(f), std::move(z), std::forward<FA>(t));
}

template <class F, class Z, class FA>
  requires IsFoldableWithIndex<TagOf<std::remove_cvref_t<FA>>>
Accumulator<Z> ifoldlP(F f, Z z, FA&& t) {
  return FoldableWithIndexOf<FA>::ifoldlP(std::move(f), std::move(z), std::forward<FA>(t));
}

// Records.

template <>
struct FoldableWithIndex<List_> {
  using Foldable = platform::Foldable<List_>;
  using Index = Int;

  // f(0, x0) <> (f(1, x1) <> …), combined on demand like the list's `foldMap`.
  template <class F, class A>
  static auto ifoldMap(F f, const List<A>& xs) {
    return Monoid<ResultOf<F, Int, A>>::mconcat(FunctorWithIndex<List_>::imap(std::move(f), xs));
  }

  template <class F, class A>
  static auto ifoldMapP(F f, List<A> xs) {
    using M = ResultOf<F, Int, A>;
    M result = Monoid<M>::mempty();
    detail::walkIndexed(std::move(xs), [&](Int i, const A& x) { result = Semigroup<M>::append(result, f(i, x)); });
    return result;
  }

  template <class F, class Z, class A>
  static Accumulator<Z> ifoldr(F f, Z z, const List<A>& xs) {
    return detail::ifoldrList(f, Int{0}, deferredInitial(std::move(z)), xs);
  }

  template <class F, class Z, class A>
  static Accumulator<Z> ifoldl(F f, Z z, List<A> xs) {
    return detail::ifoldlList(f, deferredInitial(std::move(z)), std::move(xs));
  }

  template <class F, class Z, class A>
  static Accumulator<Z> ifoldrP(F f, Z z, const List<A>& xs) {
    return detail::ifoldrPList(f, evaluatedInitial(std::move(z)), xs);
  }

  template <class F, class Z, class A>
  static Accumulator<Z> ifoldlP(F f, Z z, List<A> xs) {
    Accumulator<Z> result = evaluatedInitial(std::move(z));
    detail::walkIndexed(std::move(xs), [&](Int i, const A& x) { result = f(i, std::move(result), x); });
    return result;
  }
};

namespace detail {

// The six slots of a structure that folds as the list `Self::elements(t)`, with its positions.
template <class Self>
struct IndexedFoldsOfList {
  using Of = FoldableWithIndex<List_>;
  using Index = Int;

  template <class F, class FA>
  static auto ifoldMap(F f, const FA& t) {
    return Of::ifoldMap(std::move(f), Self::elements(t));
  }
  template <class F, class FA>
  static auto ifoldMapP(F f, const FA& t) {
    return Of::ifoldMapP(std::move(f), Self::elements(t));
  }
  template <class F, class Z, class FA>
  static Accumulator<Z> ifoldr(F f, Z z, const FA& t) {
    return Of::ifoldr(std::move(f), std::move(z), Self::elements(t));
  }
  template <class F, class Z, class FA>
  static Accumulator<Z> ifoldl(F f, Z z, const FA& t) {
    return Of::ifoldl(std::move(f), std::move(z), Self::elements(t));
  }
  template <class F, class Z, class FA>
  static Accumulator<Z> ifoldrP(F f, Z z, const FA& t) {
    return Of::ifoldrP(std::move(f), std::move(z), Self::elements(t));
  }
  template <class F, class Z, class FA>
  static Accumulator<Z> ifoldlP(F f, Z z, const FA& t) {
    return Of::ifoldlP(std::move(f), std::move(z), Self::elements(t));
  }
};

}  // namespace detail

template <>
struct FoldableWithIndex<NonEmpty_> : detail::IndexedFoldsOfList<FoldableWithIndex<NonEmpty_>> {
  using Foldable = platform::Foldable<NonEmpty_>;

  template <class A>
  static List<A> elements(const NonEmpty<A>& xs) {
    return toList(xs);
  }
};

template <>
struct FoldableWithIndex<Maybe_> {
  using Foldable = platform::Foldable<Maybe_>;
  using Index = Unit;

  template <class F, class A>
  static auto ifoldMap(F f, const Maybe<A>& m) {
    return m ? f(unit, *m) : Monoid<ResultOf<F, Unit, A>>::mempty();
  }
  template <class F, class A>
  static auto ifoldMapP(F f, const Maybe<A>& m) {
    using M = ResultOf<F, Unit, A>;
    return m ? Semigroup<M>::append(Monoid<M>::mempty(), f(unit, *m)) : Monoid<M>::mempty();
  }
  template <class F, class Z, class A>
  static Accumulator<Z> ifoldr(F f, Z z, const Maybe<A>& m) {
    return m ? f(unit, *m, deferredInitial(std::move(z))) : evaluatedInitial(std::move(z));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> ifoldl(F f, Z z, const Maybe<A>& m) {
    return m ? f(unit, deferredInitial(std::move(z)), *m) : evaluatedInitial(std::move(z));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> ifoldrP(F f, Z z, const Maybe<A>& m) {
    return m ? f(unit, *m, evaluatedInitial(std::move(z))) : evaluatedInitial(std::move(z));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> ifoldlP(F f, Z z, const Maybe<A>& m) {
    return m ? f(unit, evaluatedInitial(std::move(z)), *m) : evaluatedInitial(std::move(z));
  }
};

template <>
struct FoldableWithIndex<Identity_> {
  using Foldable = platform::Foldable<Identity_>;
  using Index = Unit;

  template <class F, class A>
  static auto ifoldMap(F f, const Identity<A>& x) {
    return f(unit, x.runIdentity);
  }
  template <class F, class A>
  static auto ifoldMapP(F f, const Identity<A>& x) {
    using M = ResultOf<F, Unit, A>;
    return Semigroup<M>::append(Monoid<M>::mempty(), f(unit, x.runIdentity));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> ifoldr(F f, Z z, const Identity<A>& x) {
    return f(unit, x.runIdentity, deferredInitial(std::move(z)));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> ifoldl(F f, Z z, const Identity<A>& x) {
    return f(unit, deferredInitial(std::move(z)), x.runIdentity);
  }
  template <class F, class Z, class A>
  static Accumulator<Z> ifoldrP(F f, Z z, const Identity<A>& x) {
    return f(unit, x.runIdentity, evaluatedInitial(std::move(z)));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> ifoldlP(F f, Z z, const Identity<A>& x) {
    return f(unit, evaluatedInitial(std::move(z)), x.runIdentity);
  }
};

template <>
struct FoldableWithIndex<Proxy_> {
  using Foldable = platform::Foldable<Proxy_>;
  using Index = Void;

  template <class F, class A>
  static auto ifoldMap(F, Proxy<A>) {
    return Monoid<ResultOf<F, Void, A>>::mempty();
  }
  template <class F, class A>
  static auto ifoldMapP(F, Proxy<A>) {
    return Monoid<ResultOf<F, Void, A>>::mempty();
  }
  template <class F, class Z, class A>
  static Accumulator<Z> ifoldr(F, Z z, Proxy<A>) {
    return evaluatedInitial(std::move(z));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> ifoldl(F, Z z, Proxy<A>) {
    return evaluatedInitial(std::move(z));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> ifoldrP(F, Z z, Proxy<A>) {
    return evaluatedInitial(std::move(z));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> ifoldlP(F, Z z, Proxy<A>) {
    return evaluatedInitial(std::move(z));
  }
};

}  // namespace platform
