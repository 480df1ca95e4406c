// Persistent sequences: `Seq<A>`, a finger tree of 2-3 nodes annotated with sizes
// (detail/FingerTree.hpp), with its operations in namespace `platform::seq`.
//
// Elements are evaluated values, as a `List`'s are. Sequences are immutable: every operation
// returns a new sequence sharing the unchanged parts of its operands, and copying a `Seq` shares
// all of it (an atomic count).
//
// Costs, for sequences of n and m elements:
// - `length()`, `null()`: O(1);
// - `cons` (`<|`) and `snoc` (`|>`): amortised O(1), O(log n) at worst. The amortised bound is
//   for a sequence extended once per version; extending one version again and again while the
//   digits of all its levels are full costs O(log n) each time;
// - `index`, `splitAt`, `take`, `drop`: O(log(min(i, n - i))) for position i;
// - `append` (`><`): O(log(min(n, m)));
// - `fromList`, `filter`, `zip`, `zipWith`, `unzip`, `unzipWith`, `mapWithIndex`, `tails`, and
//   walking the elements (iterators, folds): O(n) (`tails` O(n) sequences sharing their nodes).
// Nothing recurses deeper than twice the tree's levels (at most log2(n) + 1), so long sequences do
// not reach the stack's end, and freeing one frees level by level.
//
// Operators and their names here: `<|` is `cons`, `|>` is `snoc`, `><` is `append`.
//
// The indexed walks take the position (an `Int` from 0) first: `mapWithIndex(f, xs)` calls
// f(i, x); `foldrWithIndex(f, z, xs)` calls f(i, x, rest) with the rest of the fold deferred
// (`Lazy<B>`); `foldlWithIndex(f, z, xs)` calls f(acc, i, x) with the accumulator deferred;
// `traverseWithIndex(f, xs)` calls f(i, x) in order and combines the effects as `traverse` does.
//
// Records here, for `Seq_`:
// - Functor; FunctorWithIndex (index `Int`, `mapWithIndex`);
// - Foldable: the elements in order; `toList` and `foldr` produce on demand, the strict folds
//   loop; `length` and `null` are O(1);
// - Traversable: f on the elements from first to last, combined as the list traversal does
//   (so f is not called after an effect that decides alone, such as Nothing), then rebuilt with
//   `fromList`;
// - Applicative, Monad: every element against every element, the first operand outermost:
//   `liftA2(f, [a, b], [x, y])` is [f a x, f a y, f b x, f b y]; `bind(xs, k)` appends k(x) for
//   every x in order; `pure` is the one-element sequence;
// - Alternative: `empty` and concatenation; `alt(a, b)` takes its second operand deferred;
// - equality, lexicographic ordering (the operators), and printing: "fromList [1,2,3]",
//   parenthesised at precedence 11 and above.
#pragma once

#include <algorithm>
#include <compare>
#include <concepts>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Interfaces/Alternative.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/FoldableWithIndex.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Hkt.hpp"
#include "platform/Int.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"
#include "platform/Containers/detail/FingerTree.hpp"

namespace platform {

template <class A>
class Seq;

namespace detail::finger {

template <class A>
using Elements = Level<A, A>;

struct SeqAccess {
  template <class A>
  static const FingerTree<A, A>& tree(const Seq<A>& xs) noexcept {
    return xs.tree_;
  }
  template <class A>
  static Seq<A> seq(FingerTree<A, A> t) noexcept {
    return Seq<A>(std::move(t));
  }
};

// The elements of xs in order, as a sequence.
template <class A>
Seq<A> fromVector(std::vector<A> xs) {
  return SeqAccess::seq(Elements<A>::build(xs, 0, xs.size()));
}

// Calls f on the elements of xs in order: the walk the strict folds and the rebuilding
// operations take, faster than the iterator's.
template <class A, class F>
void forEach(const Seq<A>& xs, F&& f) {
  forEachElement(SeqAccess::tree(xs), f);
}

}  // namespace detail::finger

template <class A>
class Seq {
 public:
  using value_type = A;
  using const_iterator = detail::finger::Iterator<A>;
  using iterator = const_iterator;

  // The empty sequence.
  Seq() noexcept = default;
  Seq(std::initializer_list<A> elements) {
    std::vector<A> xs(elements);
    tree_ = detail::finger::Elements<A>::build(xs, 0, xs.size());
  }

  Int length() const noexcept { return tree_.size(); }
  bool null() const noexcept { return tree_.empty(); }

  // Iterators stay valid while the sequence they came from lives.
  const_iterator begin() const { return const_iterator(tree_); }
  const_iterator end() const noexcept { return const_iterator(); }

  // Element by element.
  friend bool operator==(const Seq& a, const Seq& b)
    requires std::equality_comparable<A>
  {
    return a.length() == b.length() && std::equal(a.begin(), a.end(), b.begin());
  }

  // Lexicographic: the first differing element decides; a proper prefix orders first.
  template <class U = A>
    requires std::three_way_comparable<U>
  friend std::compare_three_way_result_t<U> operator<=>(const Seq& a, const Seq& b) {
    return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  friend struct detail::finger::SeqAccess;
  explicit Seq(detail::finger::FingerTree<A, A> t) noexcept : tree_(std::move(t)) {}

  detail::finger::FingerTree<A, A> tree_;
};

struct Seq_ {
  template <class A>
  using apply = Seq<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class A>
struct TagOfImpl<Seq<A>> {
  using type = Seq_;
};

namespace detail::finger {

// The elements of the pieces on `pending` in order, one run of elements per demand; `root`
// keeps the nodes alive.
template <class A>
List<A> elementsFrom(const Seq<A>& root, List<Piece<A>> pending) {
  while (!pending.null()) {
    const Piece<A> p = pending.head();
    pending = pending.tail();
    if (p.kind != Piece<A>::Kind::Elements) {
      expand(p, [&pending](const Piece<A>& q) { pending = List<Piece<A>>::cons(q, std::move(pending)); });
      continue;
    }
    const A* run = static_cast<const A*>(p.ptr);
    List<A> result = List<A>::cons(run[p.count - 1], Lazy<List<A>>::defer([root, pending] { return elementsFrom(root, pending); }));
    for (int i = p.count - 1; i-- > 0;) result = List<A>::cons(run[i], std::move(result));
    return result;
  }
  return List<A>();
}

}  // namespace detail::finger

}  // namespace platform

namespace platform::seq {

namespace internal {
using detail::finger::Elements;
using detail::finger::SeqAccess;

template <class A>
const detail::finger::FingerTree<A, A>& treeOf(const Seq<A>& xs) noexcept {
  return SeqAccess::tree(xs);
}
template <class A>
Seq<A> seqOf(detail::finger::FingerTree<A, A> t) noexcept {
  return SeqAccess::seq(std::move(t));
}
}  // namespace internal

// The one-element sequence.
template <class A>
Seq<A> singleton(A x) {
  return internal::seqOf(internal::Elements<A>::single(std::move(x)));
}

// `<|`: x in front of xs.
template <class A>
Seq<A> cons(std::type_identity_t<A> x, const Seq<A>& xs) {
  return internal::seqOf(internal::Elements<A>::cons(std::move(x), internal::treeOf(xs)));
}

// `|>`: xs followed by x.
template <class A>
Seq<A> snoc(const Seq<A>& xs, std::type_identity_t<A> x) {
  return internal::seqOf(internal::Elements<A>::snoc(internal::treeOf(xs), std::move(x)));
}

// `><`: xs followed by ys.
template <class A>
Seq<A> append(const Seq<A>& xs, const Seq<A>& ys) {
  return internal::seqOf(internal::Elements<A>::concat(internal::treeOf(xs), {}, internal::treeOf(ys)));
}

// The elements of a finite list, in order. Does not return on an infinite list.
template <class A>
Seq<A> fromList(const List<A>& xs) {
  return detail::finger::fromVector(toVector(xs));
}

// The elements in order, one run of a few elements per demand.
template <class A>
List<A> toList(const Seq<A>& xs) {
  using detail::finger::Piece;
  List<Piece<A>> pending;
  detail::finger::pushPieces(internal::treeOf(xs),
                             [&pending](const Piece<A>& p) { pending = List<Piece<A>>::cons(p, std::move(pending)); });
  return detail::finger::elementsFrom(xs, std::move(pending));
}

// Element i, counted from 0. Raises "platform.Seq.index: index <i> out of bounds for length
// <n>" unless 0 <= i < n.
template <class A>
const A& index(const Seq<A>& xs, Int i) {
  if (i < 0 || i >= xs.length()) detail::finger::raiseIndexOutOfBounds(i, xs.length());
  return detail::finger::elementAt(internal::treeOf(xs), i);
}

// The first i elements and the rest (all of xs on one side when i <= 0 or i >= length).
template <class A>
std::pair<Seq<A>, Seq<A>> splitAt(Int i, const Seq<A>& xs) {
  if (i <= 0) return {Seq<A>(), xs};
  if (i >= xs.length()) return {xs, Seq<A>()};
  auto [before, after] = internal::Elements<A>::splitBefore(i, internal::treeOf(xs));
  return {internal::seqOf(std::move(before)), internal::seqOf(std::move(after))};
}

// The first i elements (none when i <= 0, all when i >= length).
template <class A>
Seq<A> take(Int i, const Seq<A>& xs) {
  return splitAt(i, xs).first;
}

// All but the first i elements.
template <class A>
Seq<A> drop(Int i, const Seq<A>& xs) {
  return splitAt(i, xs).second;
}

// The elements x for which p(x) holds, in order; p is called once per element, in order.
template <class P, class A>
Seq<A> filter(P p, const Seq<A>& xs) {
  std::vector<A> kept;
  detail::finger::forEach(xs, [&](const A& x) {
    if (p(x)) kept.push_back(x);
  });
  return detail::finger::fromVector(std::move(kept));
}

// The suffixes of xs, longest first: xs, drop 1 xs, …, the empty sequence (length + 1 of them).
template <class A>
Seq<Seq<A>> tails(const Seq<A>& xs) {
  std::vector<Seq<A>> suffixes;
  suffixes.reserve(static_cast<std::size_t>(xs.length()) + 1);
  suffixes.push_back(xs);
  for (auto rest = internal::treeOf(xs); !rest.empty();) {
    rest = internal::Elements<A>::viewLeft(rest).rest;
    suffixes.push_back(internal::seqOf(rest));
  }
  return detail::finger::fromVector(std::move(suffixes));
}

// f(x, y) for the elements at each position of both, as long as the shorter; f is called in
// order.
template <class F, class A, class B>
Seq<ResultOf<F, A, B>> zipWith(F f, const Seq<A>& xs, const Seq<B>& ys) {
  std::vector<ResultOf<F, A, B>> zipped;
  zipped.reserve(static_cast<std::size_t>(std::min(xs.length(), ys.length())));
  auto y = ys.begin();
  for (auto x = xs.begin(); x != xs.end() && y != ys.end(); ++x, ++y) zipped.push_back(f(*x, *y));
  return detail::finger::fromVector(std::move(zipped));
}

// The pairs of the elements at each position of both, as long as the shorter.
template <class A, class B>
Seq<std::pair<A, B>> zip(const Seq<A>& xs, const Seq<B>& ys) {
  return zipWith([](const A& x, const B& y) { return std::pair<A, B>(x, y); }, xs, ys);
}

// The first and the second components of f(x) for every element, f called once per element in
// order; f returns a std::pair.
template <class F, class A>
auto unzipWith(F f, const Seq<A>& xs) {
  using Pair = ResultOf<F, A>;
  using B = typename Pair::first_type;
  using C = typename Pair::second_type;
  std::vector<B> firsts;
  std::vector<C> seconds;
  firsts.reserve(static_cast<std::size_t>(xs.length()));
  seconds.reserve(static_cast<std::size_t>(xs.length()));
  detail::finger::forEach(xs, [&](const A& x) {
    Pair p = f(x);
    firsts.push_back(std::move(p.first));
    seconds.push_back(std::move(p.second));
  });
  return std::pair<Seq<B>, Seq<C>>(detail::finger::fromVector(std::move(firsts)), detail::finger::fromVector(std::move(seconds)));
}

template <class A, class B>
std::pair<Seq<A>, Seq<B>> unzip(const Seq<std::pair<A, B>>& xs) {
  return unzipWith([](const std::pair<A, B>& p) { return p; }, xs);
}

// f(i, x) for every element x at position i, called in order.
template <class F, class A>
Seq<ResultOf<F, Int, A>> mapWithIndex(F f, const Seq<A>& xs) {
  std::vector<ResultOf<F, Int, A>> mapped;
  mapped.reserve(static_cast<std::size_t>(xs.length()));
  Int i = 0;
  detail::finger::forEach(xs, [&](const A& x) { mapped.push_back(f(i++, x)); });
  return detail::finger::fromVector(std::move(mapped));
}

// f(0, x0, f(1, x1, … f(n-1, xn-1, z))), each rest handed to f deferred:
// f(Int, const A&, Lazy<B>) -> B. z (a B or a Lazy<B>) is demanded only at the end.
template <class F, class Z, class A>
Accumulator<Z> foldrWithIndex(F f, Z z, const Seq<A>& xs) {
  using B = Accumulator<Z>;
  struct Step {
    static B from(const F& f, const Lazy<B>& z, Int i, const List<A>& rest) {
      if (rest.null()) return z.force();
      return f(i, rest.head(), Lazy<B>::defer([f, z, i, tail = rest.lazyTail()] { return from(f, z, i + 1, tail.force()); }));
    }
  };
  return Step::from(f, deferredInitial(std::move(z)), 0, toList(xs));
}

// f(… f(f(z, 0, x0), 1, x1) …, n-1, xn-1), each accumulator handed to f deferred:
// f(Lazy<B>, Int, const A&) -> B. Only the outermost application runs at once.
template <class F, class Z, class A>
Accumulator<Z> foldlWithIndex(F f, Z z, const Seq<A>& xs) {
  using B = Accumulator<Z>;
  Lazy<B> acc = deferredInitial(std::move(z));
  const Int n = xs.length();
  if (n == 0) return acc.force();
  auto x = xs.begin();
  for (Int i = 0; i < n - 1; ++i, ++x) {
    acc = Lazy<B>::defer([f, acc, i, element = *x] { return B(f(acc, i, element)); });
  }
  return f(acc, n - 1, *x);
}

// f(i, x) on the elements from first to last, the effects combined as `traverse` combines them
// (stopping after an effect that decides alone), giving the sequence of the results.
template <class ApTag = void, class F, class A>
auto traverseWithIndex(F f, const Seq<A>& xs);

}  // namespace platform::seq

namespace platform {

template <>
struct Functor<Seq_> : FunctorDefaults<Functor<Seq_>> {
  template <class F, class A>
  static Seq<ResultOf<F, A>> fmap(F f, const Seq<A>& xs) {
    std::vector<ResultOf<F, A>> mapped;
    mapped.reserve(static_cast<std::size_t>(xs.length()));
    detail::finger::forEach(xs, [&](const A& x) { mapped.push_back(f(x)); });
    return detail::finger::fromVector(std::move(mapped));
  }
};

template <>
struct FunctorWithIndex<Seq_> {
  using Functor = platform::Functor<Seq_>;
  using Index = Int;

  template <class F, class A>
  static Seq<ResultOf<F, Int, A>> imap(F f, const Seq<A>& xs) {
    return seq::mapWithIndex(std::move(f), xs);
  }
};

template <>
struct Foldable<Seq_> : FoldableDefaults<Foldable<Seq_>> {
  template <class F, class A>
  static auto foldMap(F f, const Seq<A>& xs) {
    using M = ResultOf<F, A>;
    M result = Monoid<M>::mempty();
    detail::finger::forEach(xs, [&](const A& x) { result = Monoid<M>::mappend(result, f(x)); });
    return result;
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const Seq<A>& xs) {
    return foldrList(f, deferredInitial(std::move(z)), seq::toList(xs));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldrP(F f, Z z, const Seq<A>& xs) {
    std::vector<const A*> elements;
    elements.reserve(static_cast<std::size_t>(xs.length()));
    detail::finger::forEach(xs, [&](const A& x) { elements.push_back(&x); });
    Accumulator<Z> result = evaluatedInitial(std::move(z));
    for (auto x = elements.rbegin(); x != elements.rend(); ++x) result = f(**x, std::move(result));
    return result;
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldlP(F f, Z z, const Seq<A>& xs) {
    Accumulator<Z> result = evaluatedInitial(std::move(z));
    detail::finger::forEach(xs, [&](const A& x) { result = f(std::move(result), x); });
    return result;
  }
  template <class A>
  static List<A> toList(const Seq<A>& xs) {
    return seq::toList(xs);
  }
  template <class A>
  static bool null(const Seq<A>& xs) {
    return xs.null();
  }
  template <class A>
  static Int length(const Seq<A>& xs) {
    return xs.length();
  }
  template <class A>
  static bool elem(const A& sought, const Seq<A>& xs) {
    return std::any_of(xs.begin(), xs.end(), [&](const A& x) { return Eq<A>::eq(sought, x); });
  }
};

template <>
struct Traversable<Seq_> : TraversableDefaults<Traversable<Seq_>, Seq_> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const Seq<A>& xs) {
    using FB = ResultOf<F, A>;
    using T = GivenOrTagOf<ApTag, FB>;
    using B = Arg<T, FB>;
    return platform::Functor<T>::fmap([](const List<B>& bs) { return seq::fromList(bs); },
                                      Traversable<List_>::traverse<T>(std::move(f), seq::toList(xs)));
  }
};

template <>
struct Applicative<Seq_> : ApplicativeDefaults<Applicative<Seq_>, Seq_> {
  template <class A>
  static Seq<A> pure(A a) {
    return seq::singleton(std::move(a));
  }
  template <class F, class A, class B>
  static Seq<ResultOf<F, A, B>> liftA2(F f, const Seq<A>& as, const Seq<B>& bs) {
    std::vector<ResultOf<F, A, B>> pairs;
    if (Int n; !__builtin_mul_overflow(as.length(), bs.length(), &n)) pairs.reserve(static_cast<std::size_t>(n));
    detail::finger::forEach(as, [&](const A& a) {
      detail::finger::forEach(bs, [&](const B& b) { pairs.push_back(f(a, b)); });
    });
    return detail::finger::fromVector(std::move(pairs));
  }
};

template <>
struct Monad<Seq_> : MonadDefaults<Monad<Seq_>, Seq_> {
  template <class A, class F>
  static ResultOf<F, A> bind(const Seq<A>& xs, F f) {
    ResultOf<F, A> result;
    detail::finger::forEach(xs, [&](const A& x) { result = seq::append(result, withStackRoom([&] { return f(x); })); });
    return result;
  }
};

template <>
struct Alternative<Seq_> {
  using Applicative = platform::Applicative<Seq_>;
  template <class A>
  static Seq<A> empty() {
    return Seq<A>();
  }
  template <class A>
  static Seq<A> alt(const Seq<A>& a, const Lazy<Seq<A>>& b) {
    return seq::append(a, b.force());
  }
};

// "fromList [x,y]", parenthesised when d > 10; the elements by the list printer.
template <>
struct Show1<Seq_> : Show1Defaults<Show1<Seq_>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP&, const SL& sl, int d, const Seq<A>& xs, std::string& out) {
    showParen(d > 10, out, [&] {
      out.append("fromList ");
      sl(xs, out);
    });
  }
};
template <IsShow A>
struct Show<Seq<A>> : LiftedShow<Seq_, A> {};

template <class ApTag, class F, class A>
auto seq::traverseWithIndex(F f, const Seq<A>& xs) {
  // The traversal calls its function once per element, in order.
  auto indexed = [f = std::move(f), i = Int{0}](const A& x) mutable { return f(i++, x); };
  return Traversable<Seq_>::traverse<ApTag>(std::move(indexed), xs);
}

// Indexed by position from 0. `ifoldMap` combines from the right with each rest deferred, so a
// monoid whose left operand decides (`Any` …) stops the walk.
template <>
struct FoldableWithIndex<Seq_> : FoldableWithIndexDefaults<FoldableWithIndex<Seq_>, Seq_> {
  using Index = Int;

  template <class F, class A>
  static auto ifoldMap(F f, const Seq<A>& xs) {
    using M = ResultOf<F, Int, A>;
    const auto step = [f = std::move(f)](Int i, const A& x, const Lazy<M>& rest) { return appendLazy(M(f(i, x)), rest); };
    return seq::foldrWithIndex(step, Monoid<M>::mempty(), xs);
  }
};

template <>
struct TraversableWithIndex<Seq_> {
  using FunctorWithIndex = platform::FunctorWithIndex<Seq_>;
  using FoldableWithIndex = platform::FoldableWithIndex<Seq_>;
  using Traversable = platform::Traversable<Seq_>;
  using Index = Int;

  template <class ApTag = void, class F, class A>
  static auto itraverse(F f, const Seq<A>& xs) {
    return seq::traverseWithIndex<ApTag>(std::move(f), xs);
  }
};

}  // namespace platform
