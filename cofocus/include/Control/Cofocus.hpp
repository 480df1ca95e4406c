// Comonads: the interface records `Comonad<W>` and `ComonadApply<W>`, and their records for the
// platform's types.
//
// A comonad is a functor whose every value has a focus (`extract`) and can be expanded into the
// structure of its own sub-views (`duplicate`), so that a function that reads a whole value can
// be run at every position of it (`extend`). W is a tag (platform/Hkt.hpp).
//
// `Comonad<W>`. Superclass: `Functor` (`platform::Functor<W>`). Slots, in order:
//
// | slot        | host      | meaning                                                        |
// |-------------|-----------|----------------------------------------------------------------|
// | `extract`   | extract   | the element at the focus                                        |
// | `duplicate` | duplicate | at each position, the sub-view of the value seen from there     |
// | `extend`    | extend    | `extend(k, w)`: k applied to the sub-view at each position      |
//
// A record derives from `ComonadDefaults<Self, W>` and defines `extract` and at least one of
// `duplicate` and `extend`: the default `duplicate` is `extend` of the identity, the default
// `extend(k, w)` maps k over `duplicate(w)`. A record that defines neither fails to compile with
// a message instead of looping. A specialisation that inherits the defaults is how another
// library writes the record of its own type.
//
// `ComonadApply<W>`. Superclass: `Comonad` (`Control::Cofocus::Comonad<W>`). Slots, in order:
//
// | slot     | host | meaning                                                          |
// |----------|------|------------------------------------------------------------------|
// | `apply`  | <@>  | the functions of wf applied to the arguments of wa                |
// | `then`   | @>   | `apply` of (a with every element the identity) to b: b's elements  |
// | `before` | <@   | `apply` of (a with every element x made constant) to b: a's elements |
//
// A record derives from `ComonadApplyDefaults<Self, W>`; `apply` defaults to the `ap` (<*>) of
// W's `Applicative` record, and `then` and `before` are built from the record's own `apply`
// (never from W's `*>`/`<*`). A record for a W without an `Applicative` defines `apply`.
//
// Records here: the pair (`Pair_<E>`, the environment first), `semigroup::Arg_<K>`, `Identity_`,
// `NonEmpty_`, `Tree_`, `Tagged_<S>`, functions out of a monoid (`Function_<M>`), the functor
// sum (`functor::Sum_<F, G>`, of two comonads) and `IdentityT_<W>`; `ComonadApply` for the pair
// (over a semigroup), `NonEmpty_` (every function on every argument: the product, which breaks
// the comonad-apply laws), `Identity_`, `Tree_`, functions and `IdentityT_<W>`.
//
// Values are evaluated: a result's fields are computed when it is built, except where the host
// keeps a function (the function comonad, and every function it builds) or a list's tail,
// which are computed when read. Nothing is cached beyond what the platform's lists keep.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Applicative.hpp"
#include "platform/Arg.hpp"
#include "platform/Function.hpp"
#include "platform/Functor.hpp"
#include "platform/FunctorSum.hpp"
#include "platform/Hkt.hpp"
#include "platform/Identity.hpp"
#include "platform/IdentityT.hpp"
#include "platform/Lazy.hpp"
#include "platform/List.hpp"
#include "platform/Monoid.hpp"
#include "platform/NonEmpty.hpp"
#include "platform/Semigroup.hpp"
#include "platform/Tagged.hpp"
#include "platform/Traversable.hpp"
#include "platform/Tree.hpp"
#include "platform/Tuple.hpp"
#include "platform/Wrappers.hpp"

namespace Control::Cofocus {

// ---------------------------------------------------------------------------------------------
// The interfaces

template <class W>
struct Comonad;

template <class W>
concept IsComonad = requires { sizeof(Comonad<W>); };

template <class Self, class W>
struct ComonadDefaults {
  using Functor = platform::Functor<W>;

  template <class WA>
  static auto duplicate(const WA& w) {
    const auto identity = [](const auto& x) { return x; };
    return Self::extend(platform::detail::FromDefault{identity}, w);
  }

  template <class K, class WA>
    requires(!platform::detail::isFromDefault<K>)
  static auto extend(K k, const WA& w) {
    return Functor::fmap(std::move(k), Self::duplicate(w));
  }

  template <class K, class WA>
    requires platform::detail::isFromDefault<K>
  static auto extend(K, const WA&) {
    static_assert(platform::detail::alwaysFalse<K>, "a Comonad record defines duplicate or extend");
  }
};

template <class W>
struct ComonadApply;

template <class W>
concept IsComonadApply = requires { sizeof(ComonadApply<W>); };

template <class Self, class W>
struct ComonadApplyDefaults {
  using Comonad = Control::Cofocus::Comonad<W>;

  template <class WF, class WA>
  static auto apply(const WF& wf, const WA& wa) {
    if constexpr (platform::IsApplicative<W>) {
      return platform::Applicative<W>::ap(wf, wa);
    } else {
      static_assert(platform::detail::alwaysFalse<WF>, "a ComonadApply record of a type without Applicative defines apply");
    }
  }

  template <class WA, class WB>
  static auto then(const WA& a, const WB& b) {
    const auto toIdentity = [](const auto&) { return [](const auto& y) { return y; }; };
    return Self::apply(Comonad::Functor::fmap(toIdentity, a), b);
  }

  template <class WA, class WB>
  static auto before(const WA& a, const WB& b) {
    const auto toConstant = [](const auto& x) { return [x](const auto&) { return x; }; };
    return Self::apply(Comonad::Functor::fmap(toConstant, a), b);
  }
};

// The free forms find the record from the argument's tag, or take it first: `extract(w)` or
// `extract<W>(w)` (needed where a value's type names another tag, as a traced value's does).
template <class Tag = void, class WA>
auto extract(const WA& w) {
  return Comonad<platform::TraverseTag<Tag, WA>>::extract(w);
}

template <class Tag = void, class WA>
auto duplicate(const WA& w) {
  return Comonad<platform::TraverseTag<Tag, WA>>::duplicate(w);
}

template <class Tag = void, class K, class WA>
auto extend(K k, const WA& w) {
  return Comonad<platform::TraverseTag<Tag, WA>>::extend(std::move(k), w);
}

// Case analysis of a functor sum: l on the content of an InL, r on the content of an InR.
template <class L, class R, class F, class G, class A>
platform::ResultOf<L, platform::Ap<F, A>> coproduct(L l, R r, const platform::functor::Sum<F, G, A>& s) {
  if (s.isInL()) return l(s.fromInL());
  return r(s.fromInR());
}

// ---------------------------------------------------------------------------------------------
// Comonad records of the platform's types

template <class E>
struct Comonad<platform::Pair_<E>> : ComonadDefaults<Comonad<platform::Pair_<E>>, platform::Pair_<E>> {
  template <class A>
  static A extract(const std::pair<E, A>& p) {
    return p.second;
  }
  template <class A>
  static std::pair<E, std::pair<E, A>> duplicate(const std::pair<E, A>& p) {
    return {p.first, p};
  }
  template <class K, class A>
  static std::pair<E, platform::ResultOf<K, std::pair<E, A>>> extend(K k, const std::pair<E, A>& p) {
    return {p.first, k(p)};
  }
};

template <class K>
struct Comonad<platform::semigroup::Arg_<K>>
    : ComonadDefaults<Comonad<platform::semigroup::Arg_<K>>, platform::semigroup::Arg_<K>> {
  template <class A>
  static A extract(const platform::semigroup::Arg<K, A>& x) {
    return x.value;
  }
  template <class A>
  static platform::semigroup::Arg<K, platform::semigroup::Arg<K, A>> duplicate(const platform::semigroup::Arg<K, A>& x) {
    return {x.key, x};
  }
  template <class F, class A>
  static auto extend(F k, const platform::semigroup::Arg<K, A>& x) {
    return platform::semigroup::Arg<K, platform::ResultOf<F, platform::semigroup::Arg<K, A>>>{x.key, k(x)};
  }
};

namespace detail {

// The comonad of a one-field wrapper (Identity, Tagged): the content is the focus.
template <class Self, class Tag>
struct WrapperComonad : ComonadDefaults<Self, Tag> {
  template <class WA>
  static auto extract(const WA& w) {
    return platform::unwrap(w);
  }
  template <class WA>
  static platform::Ap<Tag, WA> duplicate(const WA& w) {
    return platform::wrap<Tag>(w);
  }
  template <class K, class WA>
  static platform::Ap<Tag, platform::ResultOf<K, WA>> extend(K k, const WA& w) {
    return platform::wrap<Tag>(k(w));
  }
};

}  // namespace detail

template <>
struct Comonad<platform::Identity_> : detail::WrapperComonad<Comonad<platform::Identity_>, platform::Identity_> {};

template <class S>
struct Comonad<platform::Tagged_<S>> : detail::WrapperComonad<Comonad<platform::Tagged_<S>>, platform::Tagged_<S>> {};

namespace detail {

// k applied to every suffix of a non-empty list that starts within `rest` (the list after the
// suffix's head), longest first; one cell per demand, so an infinite list works.
template <class K, class A>
platform::List<platform::ResultOf<K, platform::NonEmpty<A>>> extendSuffixes(const K& k, const platform::List<A>& rest) {
  using B = platform::ResultOf<K, platform::NonEmpty<A>>;
  if (rest.null()) return platform::List<B>();
  platform::NonEmpty<A> suffix{rest.head(), rest.tail()};
  B first = k(suffix);
  return platform::List<B>::cons(std::move(first), platform::Lazy<platform::List<B>>::defer([k, after = std::move(suffix.tail)] {
                                   return extendSuffixes(k, after);
                                 }));
}

}  // namespace detail

template <>
struct Comonad<platform::NonEmpty_> : ComonadDefaults<Comonad<platform::NonEmpty_>, platform::NonEmpty_> {
  template <class A>
  static A extract(const platform::NonEmpty<A>& xs) {
    return xs.head;
  }
  template <class A>
  static platform::NonEmpty<platform::NonEmpty<A>> duplicate(const platform::NonEmpty<A>& xs) {
    return extend([](const platform::NonEmpty<A>& suffix) { return suffix; }, xs);
  }
  // The i-th element of the result is k of the suffix that starts at the i-th element.
  template <class K, class A>
  static platform::NonEmpty<platform::ResultOf<K, platform::NonEmpty<A>>> extend(K k, const platform::NonEmpty<A>& xs) {
    auto first = k(xs);
    return {std::move(first), detail::extendSuffixes(k, xs.tail)};
  }
};

namespace detail {

// k applied to every subtree of t, each result at the subtree's place. The chain of first
// children is walked in a loop (k called from the root down, as a top-down map would), and
// every later sibling list is mapped on demand, so the depth of a tree does not reach the stack.
template <class K, class A>
platform::Tree<platform::ResultOf<K, platform::Tree<A>>> extendTree(const K& k, const platform::Tree<A>& t) {
  using B = platform::ResultOf<K, platform::Tree<A>>;
  std::vector<const platform::Tree<A>*> chain{&t};
  std::vector<B> labels{k(t)};
  while (!chain.back()->subForest.null()) {
    chain.push_back(&chain.back()->subForest.head());
    labels.push_back(k(*chain.back()));
  }
  platform::Tree<B> built(std::move(labels.back()));
  for (std::size_t i = chain.size() - 1; i-- > 0;) {
    auto laterSiblings = [k, siblings = chain[i]->subForest.lazyTail()] {
      return platform::Functor<platform::List_>::fmap([k](const platform::Tree<A>& u) { return extendTree(k, u); }, siblings.force());
    };
    built = platform::Tree<B>(std::move(labels[i]),
                              platform::List<platform::Tree<B>>::cons(std::move(built), platform::Lazy<platform::List<platform::Tree<B>>>::defer(laterSiblings)));
  }
  return built;
}

}  // namespace detail

template <>
struct Comonad<platform::Tree_> : ComonadDefaults<Comonad<platform::Tree_>, platform::Tree_> {
  template <class A>
  static A extract(const platform::Tree<A>& t) {
    return t.rootLabel;
  }
  // Every node of the result is labelled with the subtree rooted at the same place of t.
  template <class A>
  static platform::Tree<platform::Tree<A>> duplicate(const platform::Tree<A>& t) {
    return detail::extendTree([](const platform::Tree<A>& u) { return u; }, t);
  }
  // The map of k over `duplicate(t)`, built in one pass.
  template <class K, class A>
  static platform::Tree<platform::ResultOf<K, platform::Tree<A>>> extend(K k, const platform::Tree<A>& t) {
    return detail::extendTree(k, t);
  }
};

// Functions out of a monoid M: the focus is the value at mempty; the sub-view at m reads the
// function at m <> m2 (m on the left).
template <class M>
  requires platform::IsMonoid<M>
struct Comonad<platform::Function_<M>> : ComonadDefaults<Comonad<platform::Function_<M>>, platform::Function_<M>> {
  template <class A>
  static A extract(const std::function<A(M)>& h) {
    return h(platform::Monoid<M>::mempty());
  }
  template <class A>
  static std::function<std::function<A(M)>(M)> duplicate(const std::function<A(M)>& h) {
    return [h](const M& m) { return shiftedBy(h, m); };
  }
  template <class K, class A>
  static std::function<platform::ResultOf<K, std::function<A(M)>>(M)> extend(K k, const std::function<A(M)>& h) {
    return [k = std::move(k), h](const M& m) { return k(shiftedBy(h, m)); };
  }

 private:
  template <class A>
  static std::function<A(M)> shiftedBy(const std::function<A(M)>& h, const M& m) {
    return [h, m](const M& m2) { return h(platform::Monoid<M>::mappend(m, m2)); };
  }
};

template <class F, class G>
  requires IsComonad<F> && IsComonad<G>
struct Comonad<platform::functor::Sum_<F, G>>
    : ComonadDefaults<Comonad<platform::functor::Sum_<F, G>>, platform::functor::Sum_<F, G>> {
  template <class A>
  using Sum = platform::functor::Sum<F, G, A>;

  template <class A>
  static A extract(const Sum<A>& s) {
    return coproduct([](const platform::Ap<F, A>& x) -> A { return Comonad<F>::extract(x); },
                     [](const platform::Ap<G, A>& y) -> A { return Comonad<G>::extract(y); }, s);
  }
  template <class A>
  static Sum<Sum<A>> duplicate(const Sum<A>& s) {
    return extend([](const Sum<A>& x) { return x; }, s);
  }
  // Each side extends in its own comonad, the sub-views wrapped back into the sum before k sees
  // them.
  template <class K, class A>
  static Sum<platform::ResultOf<K, Sum<A>>> extend(K k, const Sum<A>& s) {
    using Result = Sum<platform::ResultOf<K, Sum<A>>>;
    const auto left = [k](const platform::Ap<F, A>& x) {
      const auto wrapped = [k](const platform::Ap<F, A>& y) { return k(Sum<A>{typename Sum<A>::InL{y}}); };
      return Result{typename Result::InL{Comonad<F>::extend(wrapped, x)}};
    };
    const auto right = [k](const platform::Ap<G, A>& x) {
      const auto wrapped = [k](const platform::Ap<G, A>& y) { return k(Sum<A>{typename Sum<A>::InR{y}}); };
      return Result{typename Result::InR{Comonad<G>::extend(wrapped, x)}};
    };
    return coproduct(left, right, s);
  }
};

template <class W>
  requires IsComonad<W>
struct Comonad<platform::IdentityT_<W>> : ComonadDefaults<Comonad<platform::IdentityT_<W>>, platform::IdentityT_<W>> {
  template <class A>
  using IdentityT = platform::IdentityT<W, A>;

  template <class A>
  static A extract(const IdentityT<A>& x) {
    return Comonad<W>::extract(x.runIdentityT);
  }
  template <class A>
  static IdentityT<IdentityT<A>> duplicate(const IdentityT<A>& x) {
    return {Comonad<W>::extend([](const platform::Ap<W, A>& y) { return IdentityT<A>{y}; }, x.runIdentityT)};
  }
  template <class K, class A>
  static IdentityT<platform::ResultOf<K, IdentityT<A>>> extend(K k, const IdentityT<A>& x) {
    return {Comonad<W>::extend([k = std::move(k)](const platform::Ap<W, A>& y) { return k(IdentityT<A>{y}); }, x.runIdentityT)};
  }
};

// ---------------------------------------------------------------------------------------------
// ComonadApply records of the platform's types

// Environments combine with <>, the first operand's on the left.
template <class E>
  requires platform::IsSemigroup<E>
struct ComonadApply<platform::Pair_<E>> : ComonadApplyDefaults<ComonadApply<platform::Pair_<E>>, platform::Pair_<E>> {
  template <class F, class A>
  static std::pair<E, platform::ResultOf<F, A>> apply(const std::pair<E, F>& x, const std::pair<E, A>& y) {
    return {platform::Semigroup<E>::append(x.first, y.first), x.second(y.second)};
  }
  template <class A, class B>
  static std::pair<E, B> then(const std::pair<E, A>& x, const std::pair<E, B>& y) {
    return {platform::Semigroup<E>::append(x.first, y.first), y.second};
  }
  template <class A, class B>
  static std::pair<E, A> before(const std::pair<E, A>& x, const std::pair<E, B>& y) {
    return {platform::Semigroup<E>::append(x.first, y.first), x.second};
  }
};

// `apply` is the list applicative's: for each function in order, each argument in order.
template <>
struct ComonadApply<platform::NonEmpty_> : ComonadApplyDefaults<ComonadApply<platform::NonEmpty_>, platform::NonEmpty_> {};

template <>
struct ComonadApply<platform::Identity_> : ComonadApplyDefaults<ComonadApply<platform::Identity_>, platform::Identity_> {
  template <class A, class B>
  static platform::Identity<B> then(const platform::Identity<A>&, const platform::Identity<B>& y) {
    return y;
  }
  template <class A, class B>
  static platform::Identity<A> before(const platform::Identity<A>& x, const platform::Identity<B>&) {
    return x;
  }
};

template <>
struct ComonadApply<platform::Tree_> : ComonadApplyDefaults<ComonadApply<platform::Tree_>, platform::Tree_> {
  template <class A, class B>
  static auto then(const platform::Tree<A>& x, const platform::Tree<B>& y) {
    return platform::Applicative<platform::Tree_>::then(x, y);
  }
  template <class A, class B>
  static auto before(const platform::Tree<A>& x, const platform::Tree<B>& y) {
    return platform::Applicative<platform::Tree_>::before(x, y);
  }
};

template <class M>
  requires platform::IsMonoid<M>
struct ComonadApply<platform::Function_<M>> : ComonadApplyDefaults<ComonadApply<platform::Function_<M>>, platform::Function_<M>> {
  template <class A, class B>
  static std::function<B(M)> then(const std::function<A(M)>& x, const std::function<B(M)>& y) {
    return platform::Applicative<platform::Function_<M>>::then(x, y);
  }
  template <class A, class B>
  static std::function<A(M)> before(const std::function<A(M)>& x, const std::function<B(M)>& y) {
    return platform::Applicative<platform::Function_<M>>::before(x, y);
  }
};

// W's own <@>; `then` and `before` are the defaults over it.
template <class W>
  requires IsComonadApply<W>
struct ComonadApply<platform::IdentityT_<W>> : ComonadApplyDefaults<ComonadApply<platform::IdentityT_<W>>, platform::IdentityT_<W>> {
  template <class F, class A>
  static auto apply(const platform::IdentityT<W, F>& x, const platform::IdentityT<W, A>& y) {
    auto inner = ComonadApply<W>::apply(x.runIdentityT, y.runIdentityT);
    return platform::IdentityT<W, platform::Arg<W, decltype(inner)>>{std::move(inner)};
  }
};

}  // namespace Control::Cofocus
