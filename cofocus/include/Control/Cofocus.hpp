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
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Arrow.hpp"
#include "platform/Either.hpp"
#include "platform/Monoids/Arg.hpp"
#include "platform/Functors/Function.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Functors/Sum.hpp"
#include "platform/Hkt.hpp"
#include "platform/Identity.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/SharedFunction.hpp"
#include "platform/Functors/Tagged.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Containers/Tree.hpp"
#include "platform/Tuple.hpp"
#include "platform/Unit.hpp"
#include "platform/Monoids/Wrappers.hpp"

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
    return Self::extend(platform::FromDefault{identity}, w);
  }

  template <class K, class WA>
    requires(!platform::isFromDefault<K>)
  static auto extend(K k, const WA& w) {
    return Functor::fmap(std::move(k), Self::duplicate(w));
  }

  template <class K, class WA>
    requires platform::isFromDefault<K>
  static auto extend(K, const WA&) {
    static_assert(platform::alwaysFalse<K>, "a Comonad record defines duplicate or extend");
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
      static_assert(platform::alwaysFalse<WF>, "a ComonadApply record of a type without Applicative defines apply");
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
  return Comonad<platform::GivenOrTagOf<Tag, WA>>::extract(w);
}

template <class Tag = void, class WA>
auto duplicate(const WA& w) {
  return Comonad<platform::GivenOrTagOf<Tag, WA>>::duplicate(w);
}

template <class Tag = void, class K, class WA>
auto extend(K k, const WA& w) {
  return Comonad<platform::GivenOrTagOf<Tag, WA>>::extend(std::move(k), w);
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
// function at m <> m2 (m on the left). The functions built here hold the one they read shared
// (platform/SharedFunction.hpp): n chained `extend`s take O(n) to build and to read.
template <class M>
  requires platform::IsMonoid<M>
struct Comonad<platform::Function_<M>> : ComonadDefaults<Comonad<platform::Function_<M>>, platform::Function_<M>> {
  template <class A>
  static A extract(const std::function<A(M)>& h) {
    return h(platform::Monoid<M>::mempty());
  }
  template <class A>
  static std::function<std::function<A(M)>(M)> duplicate(const std::function<A(M)>& h) {
    return platform::shareFunction([h](const M& m) { return shiftedBy(h, m); });
  }
  template <class K, class A>
  static std::function<platform::ResultOf<K, std::function<A(M)>>(M)> extend(K k, const std::function<A(M)>& h) {
    return platform::shareFunction([k = std::move(k), h](const M& m) { return k(shiftedBy(h, m)); });
  }

 private:
  template <class A>
  static std::function<A(M)> shiftedBy(const std::function<A(M)>& h, const M& m) {
    return platform::shareFunction([h, m](const M& m2) { return h(platform::Monoid<M>::mappend(m, m2)); });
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


// ---------------------------------------------------------------------------------------------
// Combinators every comonad gets from its records
//
// | name          | host   | meaning                                                       |
// |---------------|--------|---------------------------------------------------------------|
// | `liftW`       | liftW  | `liftW(h, v)`: h on every element, through `extend`            |
// | `extendedWith`| =>>    | `extendedWith(v, k)`: `extend(k, v)`                           |
// | `extendWith`  | <<=    | `extendWith(k, v)`: `extend(k, v)`                             |
// | `cokleisliAfter` | =<= | `cokleisliAfter(k1, k2)`: k2, then k1 on its extension          |
// | `cokleisliThen`  | =>= | `cokleisliThen(k1, k2)`: k1, then k2 on its extension           |
// | `liftW2`, `liftW3` | liftW2, liftW3 | h over two or three values, through <@>          |
// | `applyWith`   | <@@>   | `applyWith(a, f)`: the functions of f applied to a's elements  |
// | `wfix`, `cfix`, `kfix` | | the knots, below                                            |
//
// Each takes W from its value argument's tag, or first.

template <class Tag = void, class H, class WA>
auto liftW(H h, const WA& v) {
  using W = platform::GivenOrTagOf<Tag, WA>;
  return Comonad<W>::extend([h = std::move(h)](const WA& u) { return h(Comonad<W>::extract(u)); }, v);
}

template <class Tag = void, class WA, class K>
auto extendedWith(const WA& v, K k) {
  return Comonad<platform::GivenOrTagOf<Tag, WA>>::extend(std::move(k), v);
}

template <class Tag = void, class K, class WA>
auto extendWith(K k, const WA& v) {
  return Comonad<platform::GivenOrTagOf<Tag, WA>>::extend(std::move(k), v);
}

// The arrow taking v to k1 of the extension of k2 over v.
template <class W, class K1, class K2>
auto cokleisliAfter(K1 k1, K2 k2) {
  return [k1 = std::move(k1), k2 = std::move(k2)](const auto& v) { return k1(Comonad<W>::extend(k2, v)); };
}

// The arrow taking v to k2 of the extension of k1 over v.
template <class W, class K1, class K2>
auto cokleisliThen(K1 k1, K2 k2) {
  return cokleisliAfter<W>(std::move(k2), std::move(k1));
}

template <class Tag = void, class H, class WA, class WB>
auto liftW2(H h, const WA& a, const WB& b) {
  using W = platform::GivenOrTagOf<Tag, WA>;
  using A = platform::Arg<W, WA>;
  using B = platform::Arg<W, WB>;
  const auto curried = [h = std::move(h)](const A& x) { return [h, x](const B& y) { return h(x, y); }; };
  return ComonadApply<W>::apply(Comonad<W>::Functor::fmap(curried, a), b);
}

template <class Tag = void, class H, class WA, class WB, class WC>
auto liftW3(H h, const WA& a, const WB& b, const WC& c) {
  using W = platform::GivenOrTagOf<Tag, WA>;
  using A = platform::Arg<W, WA>;
  using B = platform::Arg<W, WB>;
  using C = platform::Arg<W, WC>;
  const auto curried = [h = std::move(h)](const A& x) {
    return [h, x](const B& y) { return [h, x, y](const C& z) { return h(x, y, z); }; };
  };
  return ComonadApply<W>::apply(ComonadApply<W>::apply(Comonad<W>::Functor::fmap(curried, a), b), c);
}

template <class Tag = void, class WA, class WF>
auto applyWith(const WA& a, const WF& f) {
  using W = platform::GivenOrTagOf<Tag, WA>;
  using A = platform::Arg<W, WA>;
  const auto giveTo = [](const A& x) { return [x](const auto& g) { return g(x); }; };
  return ComonadApply<W>::apply(Comonad<W>::Functor::fmap(giveTo, a), f);
}

// ---------------------------------------------------------------------------------------------
// Knots
//
// A C++ value cannot contain itself, so what a knot reads of itself is deferred:
// - `wfix(v)`: v's elements are `std::function<A(const Ap<W, Lazy<A>>&)>`; the focus arrow is
//   given the extension over v of the deferred `wfix` (each position's result a deferred value,
//   computed when read) and its result returned. Positions that read other positions (a list's
//   later ones) work; an arrow that ignores its argument makes no other arrow run. The extension
//   is rebuilt at each level, so a focus that reads its own result is not caught: it recurses
//   through fresh cells until the stack segments run out.
// - `cfix<W, A>(k)`, k taking `const Ap<W, A>&`: the value x that is `extend(k, x)`. Functions
//   out of a monoid (`Function_<M>`) are knots without a structure: such an x reads the same at every query (shifting it changes nothing), so it is
//   the function giving one deferred value, k applied to x itself. Reading x from within k
//   raises `NonTermination`. Any other comonad needs x evaluated to extend k over it, so its
//   `cfix` raises `NonTermination` ("<<loop>>"), as a pair's does (its first component is x's
//   own).
// - `kfix(v)`, W a ComonadApply, v's elements `std::function<A(const Lazy<Ap<W, A>>&)>`: the
//   value u that is `apply(v, duplicate(u))`, each function given its sub-view of u deferred.
//   Over Identity that sub-view is u itself, one deferred cell: a function that reads it raises
//   `NonTermination`. Any other comonad needs u's shape first and raises `NonTermination`.
// No knot keeps itself alive: a cell that refers to itself does so only while it is computed.

namespace detail {

template <class Arrow>
using KnotResult = typename platform::FunctionParts<Arrow>::result;

// Functions whose knot is one deferred value (see cfix).
template <class W>
struct OneFunctionKnot : std::false_type {};
template <class M>
struct OneFunctionKnot<platform::Function_<M>> : std::true_type {};

}  // namespace detail

template <class Tag = void, class WV>
detail::KnotResult<platform::Arg<platform::GivenOrTagOf<Tag, WV>, WV>> wfix(const WV& v) {
  using W = platform::GivenOrTagOf<Tag, WV>;
  using A = detail::KnotResult<platform::Arg<W, WV>>;
  const auto deferredWfix = [](const WV& u) { return platform::Lazy<A>::defer([u] { return wfix<W>(u); }); };
  return Comonad<W>::extract(v)(Comonad<W>::extend(deferredWfix, v));
}

template <class W, class A, class K>
platform::Ap<W, A> cfix(K k) {
  using WA = platform::Ap<W, A>;
  if constexpr (detail::OneFunctionKnot<W>::value) {
    // x is the constant function of one cell, k of x; the cell is reached from within k through
    // a weak handle, so x alone owns it.
    auto cell = std::make_shared<std::optional<platform::Lazy<A>>>();
    std::weak_ptr<std::optional<platform::Lazy<A>>> weakCell = cell;
    const WA x = [weakCell, k](const auto&) -> A {
      if (const auto held = weakCell.lock()) return held->value().force();
      return cfix<W, A>(k)(typename platform::FunctionParts<WA>::argument{});
    };
    cell->emplace(platform::Lazy<A>::defer([k, x] { return A(k(x)); }));
    return WA([cell](const auto&) -> A { return cell->value().force(); });
  } else {
    // x must be evaluated before k can be extended over it: demanding x within its own
    // computation raises NonTermination.
    std::optional<platform::Lazy<WA>> x;
    x.emplace(platform::Lazy<WA>::defer([&x, &k] { return Comonad<W>::extend(k, x->force()); }));
    return x->force();
  }
}

namespace detail {

// The deferred sub-views of a knot u, one per position, in the shape of v.
template <class W>
struct KnotViews {
  template <class WV, class WA>
  static auto of(const WV&, const platform::Lazy<WA>& u) {
    return Comonad<W>::Functor::fmap([](const WA& view) { return platform::Lazy<WA>(view); }, Comonad<W>::duplicate(u.force()));
  }
};

template <>
struct KnotViews<platform::Identity_> {
  template <class WV, class WA>
  static platform::Identity<platform::Lazy<WA>> of(const WV&, const platform::Lazy<WA>& u) {
    return {u};
  }
};

}  // namespace detail

template <class Tag = void, class WV>
auto kfix(const WV& v) {
  using W = platform::GivenOrTagOf<Tag, WV>;
  using A = detail::KnotResult<platform::Arg<W, WV>>;
  using WA = platform::Ap<W, A>;
  std::optional<platform::Lazy<WA>> u;
  u.emplace(platform::Lazy<WA>::defer([&u, &v]() -> WA {
    // A copy of u's handle for the views: it refers to the cell being computed.
    const platform::Lazy<WA> self = *u;
    return ComonadApply<W>::apply(v, detail::KnotViews<W>::of(v, self));
  }));
  return u->force();
}

// ---------------------------------------------------------------------------------------------
// Co-Kleisli arrows: a function that reads a whole W-structure of A and gives one B.
//
// `Cokleisli<W, A, B>` has one field, `runCokleisli` (a `std::function`). Tags: `Cokleisli_<W,
// A>` for the functor in B (`Functor`, `Applicative`, `Monad`: they treat an arrow as a function
// of its input value, W need not be a comonad), `Cokleisli_<W>` for the arrow interfaces
// (`Category`, `Arrow`, `ArrowApply`, `ArrowChoice`, built from W's `Comonad` record, and
// `ArrowLoop`, from its `ComonadApply` record).

template <class W, class A, class B>
struct Cokleisli {
  using argument_type = A;
  using value_type = B;
  std::function<B(const platform::Ap<W, A>&)> runCokleisli;

  B operator()(const platform::Ap<W, A>& v) const { return runCokleisli(v); }
};

template <class W, class... Fixed>
struct Cokleisli_;

template <class W, class A>
struct Cokleisli_<W, A> {
  template <class B>
  using apply = Cokleisli<W, A, B>;
  template <class FB>
  using arg = typename FB::value_type;
};

template <class W>
struct Cokleisli_<W> {
  template <class A, class B>
  using apply = Cokleisli<W, A, B>;
  template <class FAB>
  using arg1 = typename FAB::argument_type;
  template <class FAB>
  using arg2 = typename FAB::value_type;
};

template <class W, class A, class K>
Cokleisli<W, A, platform::ResultOf<K, platform::Ap<W, A>>> cokleisli(K k) {
  return {std::move(k)};
}

}  // namespace Control::Cofocus

template <class W, class A, class B>
struct platform::TagOfImpl<Control::Cofocus::Cokleisli<W, A, B>> {
  using type = Control::Cofocus::Cokleisli_<W, A>;
};

template <class W, class A, class B>
struct platform::Tag2OfImpl<Control::Cofocus::Cokleisli<W, A, B>> {
  using type = Control::Cofocus::Cokleisli_<W>;
};

namespace platform {

template <class W, class A>
struct Functor<Control::Cofocus::Cokleisli_<W, A>> : FunctorDefaults<Functor<Control::Cofocus::Cokleisli_<W, A>>> {
  template <class B>
  using Arrow = Control::Cofocus::Cokleisli<W, A, B>;

  template <class H, class B>
  static Arrow<ResultOf<H, B>> fmap(H h, const Arrow<B>& k) {
    return {[h = std::move(h), k](const Ap<W, A>& v) { return h(k(v)); }};
  }
  // k is never called.
  template <class C, class B>
  static Arrow<C> replace(const C& x, const Arrow<B>&) {
    return {[x](const Ap<W, A>&) { return x; }};
  }
};

template <class W, class A>
struct Applicative<Control::Cofocus::Cokleisli_<W, A>>
    : ApplicativeDefaults<Applicative<Control::Cofocus::Cokleisli_<W, A>>, Control::Cofocus::Cokleisli_<W, A>> {
  template <class B>
  using Arrow = Control::Cofocus::Cokleisli<W, A, B>;

  template <class B>
  static Arrow<B> pure(B x) {
    return {[x = std::move(x)](const Ap<W, A>&) { return x; }};
  }
  template <class F, class B>
  static Arrow<ResultOf<F, B>> ap(const Arrow<F>& k1, const Arrow<B>& k2) {
    return {[k1, k2](const Ap<W, A>& v) { return k1(v)(k2(v)); }};
  }
  template <class H, class B, class C>
  static Arrow<ResultOf<H, B, C>> liftA2(H h, const Arrow<B>& k1, const Arrow<C>& k2) {
    return {[h = std::move(h), k1, k2](const Ap<W, A>& v) { return h(k1(v), k2(v)); }};
  }
  // k1 is never called.
  template <class B, class C>
  static Arrow<C> then(const Arrow<B>&, const Arrow<C>& k2) {
    return k2;
  }
  // k2 is never called.
  template <class B, class C>
  static Arrow<B> before(const Arrow<B>& k1, const Arrow<C>&) {
    return k1;
  }
};

template <class W, class A>
struct Monad<Control::Cofocus::Cokleisli_<W, A>> : MonadDefaults<Monad<Control::Cofocus::Cokleisli_<W, A>>, Control::Cofocus::Cokleisli_<W, A>> {
  template <class B>
  using Arrow = Control::Cofocus::Cokleisli<W, A, B>;

  template <class B, class H>
  static auto bind(const Arrow<B>& k, H h) {
    using C = typename ResultOf<H, B>::value_type;
    return Arrow<C>{[k, h = std::move(h)](const Ap<W, A>& v) { return h(k(v))(v); }};
  }
  // k1 is never called.
  template <class B, class C>
  static Arrow<C> then(const Arrow<B>&, const Arrow<C>& k2) {
    return k2;
  }
};

template <class W>
  requires Control::Cofocus::IsComonad<W>
struct Category<Control::Cofocus::Cokleisli_<W>> {
  template <class A, class B>
  using Arrow = Control::Cofocus::Cokleisli<W, A, B>;

  template <class A>
  static Arrow<A, A> id() {
    return {[](const Ap<W, A>& v) { return Control::Cofocus::Comonad<W>::extract(v); }};
  }
  // k2, then k1 on its extension.
  template <class B, class C, class A>
  static Arrow<A, C> compose(const Arrow<B, C>& k1, const Arrow<A, B>& k2) {
    return {[k1, k2](const Ap<W, A>& v) { return k1(Control::Cofocus::Comonad<W>::extend(k2, v)); }};
  }
};

template <class W>
  requires Control::Cofocus::IsComonad<W>
struct Arrow<Control::Cofocus::Cokleisli_<W>> {
  using Category = platform::Category<Control::Cofocus::Cokleisli_<W>>;
  template <class A, class B>
  using Cokleisli = Control::Cofocus::Cokleisli<W, A, B>;
  using Comonad = Control::Cofocus::Comonad<W>;

  template <class B, class H>
  static Cokleisli<B, ResultOf<H, B>> arr(H h) {
    return {[h = std::move(h)](const Ap<W, B>& v) { return h(Comonad::extract(v)); }};
  }
  template <class D, class B, class C>
  static Cokleisli<std::pair<B, D>, std::pair<C, D>> first(const Cokleisli<B, C>& k) {
    return split(k, Category::template id<D>());
  }
  template <class D, class B, class C>
  static Cokleisli<std::pair<D, B>, std::pair<D, C>> second(const Cokleisli<B, C>& k) {
    return split(Category::template id<D>(), k);
  }
  // Each arrow reads the structure of its own components.
  template <class B, class C, class B2, class C2>
  static Cokleisli<std::pair<B, B2>, std::pair<C, C2>> split(const Cokleisli<B, C>& k1, const Cokleisli<B2, C2>& k2) {
    return {[k1, k2](const Ap<W, std::pair<B, B2>>& v) {
      const auto firsts = Comonad::Functor::fmap([](const std::pair<B, B2>& p) { return p.first; }, v);
      const auto seconds = Comonad::Functor::fmap([](const std::pair<B, B2>& p) { return p.second; }, v);
      return std::pair<C, C2>(k1(firsts), k2(seconds));
    }};
  }
  template <class B, class C, class C2>
  static Cokleisli<B, std::pair<C, C2>> fanout(const Cokleisli<B, C>& k1, const Cokleisli<B, C2>& k2) {
    return {[k1, k2](const Ap<W, B>& v) { return std::pair<C, C2>(k1(v), k2(v)); }};
  }
};

template <class W>
  requires Control::Cofocus::IsComonad<W>
struct ArrowApply<Control::Cofocus::Cokleisli_<W>> {
  using Arrow = platform::Arrow<Control::Cofocus::Cokleisli_<W>>;
  using Comonad = Control::Cofocus::Comonad<W>;

  // The focus's arrow, run on the structure of arguments.
  template <class B, class C>
  static Control::Cofocus::Cokleisli<W, std::pair<Control::Cofocus::Cokleisli<W, B, C>, B>, C> app() {
    using Pair = std::pair<Control::Cofocus::Cokleisli<W, B, C>, B>;
    return {[](const Ap<W, Pair>& v) {
      const Pair focus = Comonad::extract(v);
      return focus.first(Comonad::Functor::fmap([](const Pair& p) { return p.second; }, v));
    }};
  }
};

template <class W>
  requires Control::Cofocus::IsComonad<W>
struct ArrowChoice<Control::Cofocus::Cokleisli_<W>> {
  using Arrow = platform::Arrow<Control::Cofocus::Cokleisli_<W>>;
  template <class A, class B>
  using Cokleisli = Control::Cofocus::Cokleisli<W, A, B>;

  // Through `app`: k sees a structure of the input's shape whose every element is the focus's
  // Left content; a Right passes through and k is never called.
  template <class D, class B, class C>
  static Cokleisli<Either<B, D>, Either<C, D>> left(const Cokleisli<B, C>& k) {
    return leftApp<Control::Cofocus::Cokleisli_<W>, D>(k);
  }
  template <class D, class B, class C>
  static Cokleisli<Either<D, B>, Either<D, C>> right(const Cokleisli<B, C>& k) {
    return choose(Arrow::Category::template id<D>(), k);
  }
  // ((left k1 then swap) then left k2) then swap, grouped from the left.
  template <class B, class C, class B2, class C2>
  static Cokleisli<Either<B, B2>, Either<C, C2>> choose(const Cokleisli<B, C>& k1, const Cokleisli<B2, C2>& k2) {
    using Category = typename Arrow::Category;
    const auto l = left<B2>(k1);
    const auto r = left<C>(k2);
    const auto swapFirst = Arrow::template arr<Either<C, B2>>(mirrorEither<C, B2>);
    const auto swapLast = Arrow::template arr<Either<C2, C>>(mirrorEither<C2, C>);
    return Category::compose(swapLast, Category::compose(r, Category::compose(swapFirst, l)));
  }
  template <class B, class C, class B2>
  static Cokleisli<Either<B, B2>, C> fanin(const Cokleisli<B, C>& k1, const Cokleisli<B2, C>& k2) {
    const auto untag = [](const Either<C, C>& e) { return e.isLeft() ? e.fromLeft() : e.fromRight(); };
    return Arrow::Category::compose(Arrow::template arr<Either<C, C>>(untag), choose(k1, k2));
  }
};

}  // namespace platform

namespace Control::Cofocus::detail {

// The knot of `loop`: k's result at the focus of v, each position fed back its own result's
// feedback. In general this is wfix over the extension over v of k awaiting the results; each
// read of a feedback works its position's result out anew, so a feedback that reads itself is
// not caught (it recurses until the stack segments run out).
template <class W>
struct LoopKnot {
  template <class T>
  using Lazy = platform::Lazy<T>;

  template <class D, class K, class WB>
  static auto run(const K& k, const WB& v) {
    using B = platform::Arg<W, WB>;
    using Out = platform::ResultOf<K, platform::Ap<W, std::pair<B, Lazy<D>>>>;
    using Arrow = std::function<Out(const platform::Ap<W, Lazy<Out>>&)>;
    using Functor = typename Comonad<W>::Functor;
    const auto g = [k](const WB& x) {
      return Arrow([k, x](const platform::Ap<W, Lazy<Out>>& y) {
        const auto pairWith = [](const B& b) { return [b](const Lazy<D>& d) { return std::pair<B, Lazy<D>>(b, d); }; };
        const auto feedback = [](const Lazy<Out>& out) { return Lazy<D>::defer([out] { return out.force().second.force(); }); };
        return k(ComonadApply<W>::apply(Functor::fmap(pairWith, x), Functor::fmap(feedback, y)));
      });
    };
    return wfix<W>(Comonad<W>::extend(g, v));
  }
};

// Over Identity the knot is one cell, the result, whose feedback k reads: a read while k runs
// raises NonTermination, as does a feedback that reads itself. The feedback reaches the cell
// through a weak handle (the result holds the feedback, so a strong one would be a cycle); read
// once the cell is gone, it ties the knot again and reads the new one's.
template <>
struct LoopKnot<platform::Identity_> {
  template <class T>
  using Lazy = platform::Lazy<T>;
  template <class T>
  using Identity = platform::Identity<T>;

  template <class D, class K, class B>
  static auto run(const K& k, const Identity<B>& v) {
    return tie<D>(k, v)->value().force();
  }

 private:
  template <class D, class K, class B>
  using Out = platform::ResultOf<K, Identity<std::pair<B, Lazy<D>>>>;
  template <class D, class K, class B>
  using Cell = std::optional<Lazy<Out<D, K, B>>>;

  template <class D, class K, class B>
  static std::shared_ptr<Cell<D, K, B>> tie(const K& k, const Identity<B>& v) {
    auto cell = std::make_shared<Cell<D, K, B>>();
    const Lazy<D> feedback = Lazy<D>::defer([k, v, weakCell = std::weak_ptr<Cell<D, K, B>>(cell)] {
      if (const auto held = weakCell.lock()) return held->value().force().second.force();
      const auto again = tie<D>(k, v);
      return again->value().force().second.force();
    });
    cell->emplace(Lazy<Out<D, K, B>>::defer([k, v, feedback] { return k(Identity<std::pair<B, Lazy<D>>>{{v.runIdentity, feedback}}); }));
    return cell;
  }
};

}  // namespace Control::Cofocus::detail

namespace platform {

// `loop<D>(k)`: k reads pairs of an input and the deferred feedback and gives pairs of an output
// and the deferred feedback, `Cokleisli<W, pair<B, Lazy<D>>, pair<C, Lazy<D>>>`. The feedback
// must stay deferred: a C++ pair is evaluated whole, so an output computed from the feedback
// while k runs would need k's own result (it raises NonTermination over Identity); an output
// may hold the feedback and read it later.
template <class W>
  requires Control::Cofocus::IsComonadApply<W>
struct ArrowLoop<Control::Cofocus::Cokleisli_<W>> {
  using Arrow = platform::Arrow<Control::Cofocus::Cokleisli_<W>>;
  template <class A, class B>
  using Cokleisli = Control::Cofocus::Cokleisli<W, A, B>;

  template <class D, class B, class C>
  static Cokleisli<B, C> loop(const Cokleisli<std::pair<B, Lazy<D>>, std::pair<C, Lazy<D>>>& k) {
    return {[k](const Ap<W, B>& v) { return Control::Cofocus::detail::LoopKnot<W>::template run<D>(k, v).first; }};
  }
};

}  // namespace platform
