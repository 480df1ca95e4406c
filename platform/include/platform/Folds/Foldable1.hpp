// Folding a structure that holds at least one element: the interface record `Foldable1<Tag>`.
//
// Superclass: `Foldable` (`Foldable<Tag>`). Slots, in order:
//
// | slot         | host       | result                                                           |
// |--------------|------------|------------------------------------------------------------------|
// | `fold1`      | fold1      | the elements combined with `<>`                                  |
// | `foldMap1`   | foldMap1   | f of every element, combined with `<>`                           |
// | `foldMap1P`  | foldMap1'  | the same from the left, the accumulator evaluated at each step   |
// | `toNonEmpty` | toNonEmpty | the elements in order                                            |
// | `maximum`    | maximum    | the greatest element; of equal ones the last                     |
// | `minimum`    | minimum    | the least element; of equal ones the first                       |
// | `head`       | head       | the first element                                                |
// | `last`       | last       | the last element                                                 |
// | `foldrMap1`  | foldrMap1  | k(x1, k(x2, … k(xn-1, h(xn)))), each rest deferred               |
// | `foldlMap1P` | foldlMap1' | k(…k(h(x1), x2)…, xn), the accumulator evaluated at each step    |
// | `foldlMap1`  | foldlMap1  | the same with every accumulator but the outermost deferred       |
// | `foldrMap1P` | foldrMap1' | k(x1, …k(xn-1, h(xn))), from the last element, evaluated         |
//
// As in Foldable.hpp, lazy folds hand the accumulator deferred: `foldrMap1` calls
// `k(const A&, Lazy<B>)` and `foldlMap1` calls `k(Lazy<B>, const A&)`; the primed ones hand it
// evaluated, `foldlMap1P` as `k(B, const A&)` and `foldrMap1P` as `k(const A&, B)`. h maps the
// first (left folds) or last (right folds) element to the accumulator type. The semigroup of
// `fold1`/`foldMap1`/`foldMap1P` is the `Semigroup` record of the result type.
//
// A record defines `foldMap1` or `foldrMap1` (or both); `Foldable1Defaults` gives the rest:
// - `foldMap1` is f(x1) <> (f(x2) <> … f(xn)) through `foldrMap1`, each right operand offered
//   deferred (`appendLazy`), so a semigroup that decides on its left operand ends the walk;
// - `toNonEmpty` collects the elements through `foldMap1` (into a semigroup of shared sequences
//   that combines in O(1) and is read and freed in a loop), and `foldrMap1` folds that list on
//   demand;
// - `fold1` is `foldMap1` of the identity, `foldMap1P` f is `foldlMap1P` with f and
//   acc <> f(x), `maximum`/`minimum` are `foldlMap1P` with the identity and `Ord::max`/`Ord::min`
//   (accumulator first);
// - `head`, `last` and the left and primed folds walk `toNonEmpty` in a loop.
// None of them needs stack in proportion to the structure's size, and none can meet an empty
// structure.
//
// The free functions find the record from the structure's type. `maximum`, `minimum`, `head`
// and `last` are in namespace `foldable1`, apart from Foldable's and the list's.
//
// Records here: NonEmpty_ (every slot the list's), Pair_<A> (the second component) and every
// one-field wrapper (Identity_, Tagged_<S>, Sum_ …).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/DeepRecursion.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Tuple.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace platform {

template <class Tag>
struct Foldable1;

template <class Tag>
concept IsFoldable1 = requires { sizeof(Foldable1<Tag>); };

namespace detail {

// k(x1, k(x2, … h(xn))) over x and the elements of rest, each rest deferred.
template <class H, class K, class A>
ResultOf<H, A> foldrMap1List(const H& h, const K& k, const A& x, const List<A>& rest) {
  using B = ResultOf<H, A>;
  if (rest.null()) return h(x);
  return k(x, Lazy<B>::defer([h, k, rest] { return B(foldrMap1List(h, k, rest.head(), rest.tail())); }));
}

// Some elements in order, for the defaults that collect a structure's elements through
// `foldMap1`: a leaf holds one element, a join the elements of two others, so that combining
// two is one allocation whatever their sizes. Read in a loop, and dropped through
// `releaseShared`, so that a long chain of joins is freed in a loop too.
template <class A>
class Elements {
 public:
  static Elements one(A x) { return Elements(std::make_shared<const Node>(std::move(x))); }
  static Elements join(Elements left, Elements right) {
    return Elements(std::make_shared<const Node>(std::move(left), std::move(right)));
  }

  Elements(const Elements&) = default;
  Elements(Elements&&) noexcept = default;
  Elements& operator=(const Elements&) = default;
  Elements& operator=(Elements&&) noexcept = default;
  ~Elements() { releaseShared(std::move(node_)); }

  NonEmpty<A> toNonEmpty() const {
    std::vector<const A*> found;
    std::vector<const Node*> pending{node_.get()};
    while (!pending.empty()) {
      const Node* node = pending.back();
      pending.pop_back();
      if (node->element) {
        found.push_back(&*node->element);
      } else {
        pending.push_back(node->right.node_.get());
        pending.push_back(node->left.node_.get());
      }
    }
    List<A> rest;
    for (auto x = found.rbegin(); x + 1 != found.rend(); ++x) rest = List<A>::cons(**x, std::move(rest));
    return {*found.front(), std::move(rest)};
  }

 private:
  struct Node;

  Elements() = default;
  explicit Elements(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

  std::shared_ptr<const Node> node_;
};

template <class A>
struct Elements<A>::Node {
  explicit Node(A x) : element(std::move(x)) {}
  Node(Elements l, Elements r) : left(std::move(l)), right(std::move(r)) {}

  Maybe<A> element;  // a leaf's; a join has none
  Elements left;
  Elements right;
};

}  // namespace detail

template <class A>
struct Semigroup<detail::Elements<A>> : SemigroupDefaults<Semigroup<detail::Elements<A>>, detail::Elements<A>> {
  static detail::Elements<A> append(const detail::Elements<A>& a, const detail::Elements<A>& b) {
    return detail::Elements<A>::join(a, b);
  }
};

template <class Self, class Tag>
struct Foldable1Defaults {
  using Foldable = platform::Foldable<Tag>;

  template <class FA>
  static auto fold1(const FA& t) {
    return Self::foldMap1([](const auto& m) { return m; }, t);
  }

  template <class F, class FA>
    requires(!isFromDefault<F>)
  static auto foldMap1(F f, const FA& t) {
    using A = Arg<Tag, FA>;
    using M = ResultOf<F, A>;
    const auto prepend = [f](const A& a, const Lazy<M>& rest) {
      M first = f(a);
      return platform::appendLazy(first, rest);
    };
    return Self::foldrMap1(FromDefault{f}, prepend, t);
  }

  template <class F, class FA>
    requires isFromDefault<F>
  static auto foldMap1(F, const FA&) {
    static_assert(alwaysFalse<F>, "a Foldable1 record defines foldMap1 or foldrMap1");
  }

  template <class F, class FA>
  static auto foldMap1P(F f, const FA& t) {
    using M = ResultOf<F, Arg<Tag, FA>>;
    return Self::foldlMap1P(f, [&f](M acc, const auto& x) {
      M next = f(x);
      return Semigroup<M>::append(acc, next);
    }, t);
  }

  template <class FA>
  static NonEmpty<Arg<Tag, FA>> toNonEmpty(const FA& t) {
    using A = Arg<Tag, FA>;
    return Self::foldMap1([](const A& a) { return detail::Elements<A>::one(a); }, t).toNonEmpty();
  }

  template <class FA>
  static Arg<Tag, FA> maximum(const FA& t) {
    using A = Arg<Tag, FA>;
    return Self::foldlMap1P([](const A& x) { return x; }, [](A acc, const A& x) { return Ord<A>::max(acc, x); }, t);
  }

  template <class FA>
  static Arg<Tag, FA> minimum(const FA& t) {
    using A = Arg<Tag, FA>;
    return Self::foldlMap1P([](const A& x) { return x; }, [](A acc, const A& x) { return Ord<A>::min(acc, x); }, t);
  }

  template <class FA>
  static Arg<Tag, FA> head(const FA& t) {
    return Self::toNonEmpty(t).head;
  }

  template <class FA>
  static Arg<Tag, FA> last(const FA& t) {
    using A = Arg<Tag, FA>;
    NonEmpty<A> xs = Self::toNonEmpty(t);
    A result = std::move(xs.head);
    detail::walk(std::move(xs.tail), [&](const A& x) {
      result = x;
      return true;
    });
    return result;
  }

  template <class H, class K, class FA>
    requires(!isFromDefault<H>)
  static ResultOf<H, Arg<Tag, FA>> foldrMap1(H h, K k, const FA& t) {
    const NonEmpty<Arg<Tag, FA>> xs = Self::toNonEmpty(t);
    return detail::foldrMap1List(h, k, xs.head, xs.tail);
  }

  template <class H, class K, class FA>
    requires isFromDefault<H>
  static auto foldrMap1(H, K, const FA&) {
    static_assert(alwaysFalse<H>, "a Foldable1 record defines foldMap1 or foldrMap1");
  }

  template <class H, class K, class FA>
  static ResultOf<H, Arg<Tag, FA>> foldlMap1P(H h, K k, const FA& t) {
    using A = Arg<Tag, FA>;
    NonEmpty<A> xs = Self::toNonEmpty(t);
    ResultOf<H, A> result = h(xs.head);
    detail::walk(std::move(xs.tail), [&](const A& x) {
      result = k(std::move(result), x);
      return true;
    });
    return result;
  }

  template <class H, class K, class FA>
  static ResultOf<H, Arg<Tag, FA>> foldlMap1(H h, K k, const FA& t) {
    using A = Arg<Tag, FA>;
    using B = ResultOf<H, A>;
    NonEmpty<A> xs = Self::toNonEmpty(t);
    return detail::foldlList(k, Lazy<B>::defer([h, x = xs.head] { return B(h(x)); }), std::move(xs.tail));
  }

  template <class H, class K, class FA>
  static ResultOf<H, Arg<Tag, FA>> foldrMap1P(H h, K k, const FA& t) {
    using A = Arg<Tag, FA>;
    const NonEmpty<A> xs = Self::toNonEmpty(t);
    std::vector<const A*> elements{&xs.head};
    for (const A& x : xs.tail) elements.push_back(&x);
    ResultOf<H, A> result = h(*elements.back());
    for (auto x = elements.rbegin() + 1; x != elements.rend(); ++x) result = k(**x, std::move(result));
    return result;
  }
};

// The slots as free functions, the record found from the structure's type.

template <class FA>
  requires IsFoldable1<TagOf<FA>>
auto fold1(const FA& t) {
  return Foldable1<TagOf<FA>>::fold1(t);
}

template <class F, class FA>
  requires IsFoldable1<TagOf<FA>>
auto foldMap1(F f, const FA& t) {
  return Foldable1<TagOf<FA>>::foldMap1(std::move(f), t);
}

template <class F, class FA>
  requires IsFoldable1<TagOf<FA>>
auto foldMap1P(F f, const FA& t) {
  return Foldable1<TagOf<FA>>::foldMap1P(std::move(f), t);
}

template <class FA>
  requires IsFoldable1<TagOf<FA>>
auto toNonEmpty(const FA& t) {
  return Foldable1<TagOf<FA>>::toNonEmpty(t);
}

template <class H, class K, class FA>
  requires IsFoldable1<TagOf<FA>>
auto foldrMap1(H h, K k, const FA& t) {
  return Foldable1<TagOf<FA>>::foldrMap1(std::move(h), std::move(k), t);
}

template <class H, class K, class FA>
  requires IsFoldable1<TagOf<FA>>
auto foldlMap1P(H h, K k, const FA& t) {
  return Foldable1<TagOf<FA>>::foldlMap1P(std::move(h), std::move(k), t);
}

template <class H, class K, class FA>
  requires IsFoldable1<TagOf<FA>>
auto foldlMap1(H h, K k, const FA& t) {
  return Foldable1<TagOf<FA>>::foldlMap1(std::move(h), std::move(k), t);
}

template <class H, class K, class FA>
  requires IsFoldable1<TagOf<FA>>
auto foldrMap1P(H h, K k, const FA& t) {
  return Foldable1<TagOf<FA>>::foldrMap1P(std::move(h), std::move(k), t);
}

namespace foldable1 {

template <class FA>
  requires IsFoldable1<TagOf<FA>>
auto maximum(const FA& t) {
  return Foldable1<TagOf<FA>>::maximum(t);
}

template <class FA>
  requires IsFoldable1<TagOf<FA>>
auto minimum(const FA& t) {
  return Foldable1<TagOf<FA>>::minimum(t);
}

template <class FA>
  requires IsFoldable1<TagOf<FA>>
auto head(const FA& t) {
  return Foldable1<TagOf<FA>>::head(t);
}

template <class FA>
  requires IsFoldable1<TagOf<FA>>
auto last(const FA& t) {
  return Foldable1<TagOf<FA>>::last(t);
}

}  // namespace foldable1

// Records.

// The list's folds over head and tail. `foldMap1` is f(x1) <> (f(x2) <> …) as `sconcat` computes
// it (`detail::appendMapped`): combined from the left in a loop, the same value by
// associativity, with no deferred cell per element; a semigroup that can decide on its left
// operand is offered each next part deferred, and the walk ends where it decides, the rest
// then offered right-nested. `foldrMap1` on demand.
template <>
struct Foldable1<NonEmpty_> : Foldable1Defaults<Foldable1<NonEmpty_>, NonEmpty_> {
  template <class F, class A>
  static auto foldMap1(F f, const NonEmpty<A>& xs) {
    using M = ResultOf<F, A>;
    return detail::appendMapped(M(f(xs.head)), xs.tail, f);
  }
  template <class A>
  static NonEmpty<A> toNonEmpty(const NonEmpty<A>& xs) {
    return xs;
  }
  template <class A>
  static A head(const NonEmpty<A>& xs) {
    return xs.head;
  }
  template <class H, class K, class A>
  static ResultOf<H, A> foldrMap1(H h, K k, const NonEmpty<A>& xs) {
    return detail::foldrMap1List(h, k, xs.head, xs.tail);
  }
};

namespace detail {

// The record of a structure with exactly one element, `Self::element(t)`.
template <class Self, class Tag>
struct Foldable1OfOne : Foldable1Defaults<Self, Tag> {
  template <class F, class FA>
  static auto foldMap1(F f, const FA& t) {
    return f(Self::element(t));
  }
  template <class FA>
  static NonEmpty<Arg<Tag, FA>> toNonEmpty(const FA& t) {
    return {Self::element(t), List<Arg<Tag, FA>>()};
  }
  template <class FA>
  static Arg<Tag, FA> head(const FA& t) {
    return Self::element(t);
  }
  template <class FA>
  static Arg<Tag, FA> last(const FA& t) {
    return Self::element(t);
  }
  template <class H, class K, class FA>
  static ResultOf<H, Arg<Tag, FA>> foldrMap1(H h, K, const FA& t) {
    return h(Self::element(t));
  }
};

}  // namespace detail

template <class C>
struct Foldable1<Pair_<C>> : detail::Foldable1OfOne<Foldable1<Pair_<C>>, Pair_<C>> {
  template <class A>
  static const A& element(const std::pair<C, A>& p) {
    return p.second;
  }
};

template <WrapperTag Tag>
struct Foldable1<Tag> : detail::Foldable1OfOne<Foldable1<Tag>, Tag> {
  template <class W>
  static const auto& element(const W& w) {
    return unwrap(w);
  }
};

}  // namespace platform
