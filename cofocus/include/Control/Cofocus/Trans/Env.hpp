// The environment comonad transformer: `EnvT<E, W, A>` carries one environment value of type E
// beside a W-structure of A, seen unchanged from every position of it.
//
// `EnvT` has two fields, in this order: `environment`, then `lowered` (the W-structure); other
// libraries build and take apart values by them. `EnvT(e, wa)` builds one, W and A taken from
// wa's type (spell the type out, `EnvT<E, W, A>{e, wa}`, where wa's type names another tag).
// `Env<E, A>` is `EnvT` over `Identity`: an environment beside a plain value. The tag is
// `EnvT_<E, W>`.
//
// Records for `EnvT_<E, W>`:
// - Functor (W a Functor): `fmap(h, x)` maps the lowered value with W's `fmap`; `replace(v, x)`
//   (<$) maps the function that returns v (W's own `replace` is not used); the environment is
//   kept;
// - Applicative (E a Monoid, W an Applicative): `pure(v)` has the environment mempty; combining
//   two values combines their environments with mappend, the first operand's on the left, and
//   their lowered values with W's <*>;
// - Comonad (W a Comonad): `extract` is W's; `duplicate` gives at each position of W the value
//   with the same environment and the sub-structure W's `extend` passes; `extend(h, x)` maps h
//   with W's `fmap` over the lowered value of `duplicate(x)` (h is never handed to W's `extend`);
// - ComonadApply (E a Semigroup, W a ComonadApply): environments combine with <>, the first
//   operand's on the left; lowered values with W's <@>;
// - ComonadTrans: `lower` gives the lowered value; ComonadHoist: `cohoist(l, x)` replaces the
//   lowered value by `l` of it.
//
// - Foldable (W Foldable): every fold is one call of W's `foldMap` over the lowered value, into
//   a sequence of the elements (`detail::Elements`) that the fold then walks in a loop, so a
//   long structure costs no stack; `elem` is W's `foldMap` into `Any`. The rest are the
//   platform's defaults over these: `maximum`/`minimum` keep the earliest of equal extremes,
//   and the empty structure raises "foldr1: empty structure" and so on (no call site);
// - Traversable (W Traversable): W's `traverse` over the lowered value, each result put beside
//   the same environment; `sequenceA` is W's `traverse` of the identity;
// - Data (E, W a, A Data; W Typeable): one prefix constructor "EnvT" of the data type
//   "Control.Cofocus.Trans.Env.EnvT", the environment its first field; `gunfold` of another
//   constructor index raises "gunfold" with its call site. The rest are the interface's
//   defaults over `gfoldl` (`gmapMp`/`gmapMo` through the monad's `Alternative`).
//
// The environment is never read except by `ask`, `asks`, `runEnv`, `runEnvT`, the combining
// operations and the generic data members.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Control/Cofocus.hpp"
#include "Control/Cofocus/Hoist/Class.hpp"
#include "Control/Cofocus/Trans/Class.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Reflection/Data.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Identity.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Reflection/Typeable.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace Control::Cofocus::Trans::Env {

template <class E, class W, class A>
struct EnvT {
  using value_type = A;
  E environment;
  platform::Ap<W, A> lowered;
};

template <class E, class WA>
EnvT(E, WA) -> EnvT<E, platform::TagOf<WA>, platform::ElementOf<WA>>;

template <class E, class W>
struct EnvT_ {
  template <class A>
  using apply = EnvT<E, W, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class E, class A>
using Env = EnvT<E, platform::Identity_, A>;

template <class E, class A>
Env<E, A> env(E e, A v) {
  return {std::move(e), platform::Identity<A>{std::move(v)}};
}

// (environment, value).
template <class E, class A>
std::pair<E, A> runEnv(const Env<E, A>& x) {
  return {x.environment, x.lowered.runIdentity};
}

// (environment, lowered value).
template <class E, class W, class A>
std::pair<E, platform::Ap<W, A>> runEnvT(const EnvT<E, W, A>& x) {
  return {x.environment, x.lowered};
}

template <class E, class W, class A>
platform::Ap<W, A> lowerEnvT(const EnvT<E, W, A>& x) {
  return x.lowered;
}

template <class E, class W, class A>
E ask(const EnvT<E, W, A>& x) {
  return x.environment;
}

template <class G, class E, class W, class A>
platform::ResultOf<G, E> asks(G g, const EnvT<E, W, A>& x) {
  return g(x.environment);
}

// The environment replaced by g of it (its type may change); the lowered value is shared.
template <class G, class E, class W, class A>
EnvT<platform::ResultOf<G, E>, W, A> local(G g, const EnvT<E, W, A>& x) {
  return {g(x.environment), x.lowered};
}

// The generic data descriptions of `EnvT`, built on first use.
const platform::DataType& envTDataType();
const platform::Constr& envTConstr();
// The type constructor `EnvT` (environment, comonad, value).
const platform::TyCon& envTTyCon();

namespace detail {

// Raises "gunfold" with the call site of `EnvT`'s gunfold.
[[noreturn]] void raiseGunfold();

// The elements of a structure in order, as a monoid whose append only joins two sequences: a
// fold through W's `foldMap` builds it in one pass, then walks it in a loop. Nodes are shared
// and released in a loop, so however deep the joins nest, neither walking nor freeing recurses.
template <class A>
class Elements {
 public:
  Elements() = default;
  explicit Elements(A x) : node_(std::make_shared<const Node>(std::move(x))) {}
  Elements(const Elements&) = default;
  Elements(Elements&&) noexcept = default;
  Elements& operator=(const Elements&) = default;
  Elements& operator=(Elements&&) noexcept = default;
  ~Elements() { platform::releaseShared(std::move(node_)); }

  static Elements joined(const Elements& first, const Elements& second) {
    if (!first.node_) return second;
    if (!second.node_) return first;
    return Elements(std::make_shared<const Node>(first.node_, second.node_));
  }

  // visit(x) for each element, first to last; stops when visit returns false.
  template <class Visit>
  void forEach(Visit visit) const {
    walk(visit, [](const Node& n) { return std::pair(n.second.get(), n.first.get()); });
  }

  // visit(x) for each element, last to first.
  template <class Visit>
  void forEachBackward(Visit visit) const {
    walk(visit, [](const Node& n) { return std::pair(n.first.get(), n.second.get()); });
  }

  platform::List<A> toList() const {
    platform::List<A> xs;
    forEachBackward([&xs](const A& x) {
      xs = platform::List<A>::cons(x, std::move(xs));
      return true;
    });
    return xs;
  }

 private:
  // A leaf holds one element; a join holds two non-empty sequences.
  struct Node {
    explicit Node(A x) : element(std::move(x)) {}
    Node(std::shared_ptr<const Node> a, std::shared_ptr<const Node> b) : first(std::move(a)), second(std::move(b)) {}
    ~Node() {
      platform::releaseShared(std::move(first));
      platform::releaseShared(std::move(second));
    }
    std::optional<A> element;
    std::shared_ptr<const Node> first;
    std::shared_ptr<const Node> second;
  };

  explicit Elements(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

  // Depth first with a stack of pending sequences; `children(n)` gives the one to visit last,
  // then the one to visit next.
  template <class Visit, class Children>
  void walk(Visit& visit, Children children) const {
    std::vector<const Node*> pending;
    if (node_) pending.push_back(node_.get());
    while (!pending.empty()) {
      const Node* n = pending.back();
      pending.pop_back();
      if (n->element) {
        if (!visit(*n->element)) return;
        continue;
      }
      const auto [later, next] = children(*n);
      pending.push_back(later);
      pending.push_back(next);
    }
  }

  std::shared_ptr<const Node> node_;
};

}  // namespace detail

}  // namespace Control::Cofocus::Trans::Env

template <class A>
struct platform::Semigroup<Control::Cofocus::Trans::Env::detail::Elements<A>>
    : platform::SemigroupDefaults<platform::Semigroup<Control::Cofocus::Trans::Env::detail::Elements<A>>,
                                  Control::Cofocus::Trans::Env::detail::Elements<A>> {
  using Elements = Control::Cofocus::Trans::Env::detail::Elements<A>;
  static Elements append(const Elements& a, const Elements& b) { return Elements::joined(a, b); }
};

template <class A>
struct platform::Monoid<Control::Cofocus::Trans::Env::detail::Elements<A>>
    : platform::MonoidDefaults<platform::Monoid<Control::Cofocus::Trans::Env::detail::Elements<A>>,
                               Control::Cofocus::Trans::Env::detail::Elements<A>> {
  static Control::Cofocus::Trans::Env::detail::Elements<A> mempty() { return {}; }
};

template <class E, class W, class A>
struct platform::TagOfImpl<Control::Cofocus::Trans::Env::EnvT<E, W, A>> {
  using type = Control::Cofocus::Trans::Env::EnvT_<E, W>;
};

namespace platform {

template <class E, class W>
  requires IsFunctor<W>
struct Functor<Control::Cofocus::Trans::Env::EnvT_<E, W>> : FunctorDefaults<Functor<Control::Cofocus::Trans::Env::EnvT_<E, W>>> {
  template <class A>
  using EnvT = Control::Cofocus::Trans::Env::EnvT<E, W, A>;

  template <class H, class A>
  static EnvT<ResultOf<H, A>> fmap(H h, const EnvT<A>& x) {
    return {x.environment, Functor<W>::fmap(std::move(h), x.lowered)};
  }
  template <class B, class A>
  static EnvT<B> replace(const B& v, const EnvT<A>& x) {
    return {x.environment, Functor<W>::fmap([v](const A&) { return v; }, x.lowered)};
  }
};

// `liftA2`, `then` (*>) and `before` (<*) are the platform's defaults over `ap`.
template <class E, class W>
  requires IsMonoid<E> && IsApplicative<W>
struct Applicative<Control::Cofocus::Trans::Env::EnvT_<E, W>>
    : ApplicativeDefaults<Applicative<Control::Cofocus::Trans::Env::EnvT_<E, W>>, Control::Cofocus::Trans::Env::EnvT_<E, W>> {
  template <class A>
  using EnvT = Control::Cofocus::Trans::Env::EnvT<E, W, A>;

  template <class A>
  static EnvT<A> pure(A v) {
    return {Monoid<E>::mempty(), Applicative<W>::pure(std::move(v))};
  }
  template <class F, class A>
  static auto ap(const EnvT<F>& x, const EnvT<A>& y) {
    auto lowered = Applicative<W>::ap(x.lowered, y.lowered);
    return EnvT<Arg<W, decltype(lowered)>>{Monoid<E>::mappend(x.environment, y.environment), std::move(lowered)};
  }
};

// The lowered value's elements, through W's foldMap alone; the strict folds walk them in a loop.
template <class E, class W>
  requires IsFoldable<W>
struct Foldable<Control::Cofocus::Trans::Env::EnvT_<E, W>> : FoldableDefaults<Foldable<Control::Cofocus::Trans::Env::EnvT_<E, W>>> {
  template <class A>
  using EnvT = Control::Cofocus::Trans::Env::EnvT<E, W, A>;
  template <class A>
  using Elements = Control::Cofocus::Trans::Env::detail::Elements<A>;

  template <class F, class A>
  static auto foldMap(F f, const EnvT<A>& x) {
    return Foldable<W>::foldMap(std::move(f), x.lowered);
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldr(F f, Z z, const EnvT<A>& x) {
    return foldrList(f, deferredInitial(std::move(z)), toList(x));
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldrP(F f, Z z, const EnvT<A>& x) {
    Accumulator<Z> result = evaluatedInitial(std::move(z));
    elementsOf(x).forEachBackward([&](const A& y) {
      result = f(y, std::move(result));
      return true;
    });
    return result;
  }
  template <class F, class Z, class A>
  static Accumulator<Z> foldlP(F f, Z z, const EnvT<A>& x) {
    Accumulator<Z> result = evaluatedInitial(std::move(z));
    elementsOf(x).forEach([&](const A& y) {
      result = f(std::move(result), y);
      return true;
    });
    return result;
  }
  template <class A>
  static List<A> toList(const EnvT<A>& x) {
    return elementsOf(x).toList();
  }
  // sought == y, sought on the left, through W's foldMap into Any.
  template <class A>
  static bool elem(const A& sought, const EnvT<A>& x) {
    return Foldable<W>::foldMap([&sought](const A& y) { return Any{Eq<A>::eq(sought, y)}; }, x.lowered).getAny;
  }

 private:
  template <class A>
  static Elements<A> elementsOf(const EnvT<A>& x) {
    return Foldable<W>::foldMap([](const A& y) { return Elements<A>(y); }, x.lowered);
  }
};

// W's traverse; every result carries the same environment.
template <class E, class W>
  requires IsTraversable<W>
struct Traversable<Control::Cofocus::Trans::Env::EnvT_<E, W>>
    : TraversableDefaults<Traversable<Control::Cofocus::Trans::Env::EnvT_<E, W>>, Control::Cofocus::Trans::Env::EnvT_<E, W>> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const Control::Cofocus::Trans::Env::EnvT<E, W, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    auto traversed = Traversable<W>::template traverse<T>(std::move(f), x.lowered);
    using WB = Arg<T, decltype(traversed)>;
    return Functor<T>::fmap(
        [e = x.environment](const WB& wb) { return Control::Cofocus::Trans::Env::EnvT<E, W, ElementOf<WB>>{e, wb}; },
        traversed);
  }
  template <class ApTag = void, class A>
  static auto sequenceA(const Control::Cofocus::Trans::Env::EnvT<E, W, A>& x) {
    return traverse<ApTag>([](const A& effect) { return effect; }, x);
  }
};

template <class E, class W, class A>
  requires IsTypeable<E> && IsTypeable<W> && IsTypeable<A>
struct Typeable<Control::Cofocus::Trans::Env::EnvT<E, W, A>> {
  static TypeRep typeRep() {
    return TypeRep(Control::Cofocus::Trans::Env::envTTyCon(), {platform::typeRep<E>(), platform::typeRep<W>(), platform::typeRep<A>()});
  }
};

// One constructor, `EnvT`, with the environment and the lowered value as its fields.
template <class E, class W, class A>
  requires IsData<E> && IsTypeable<W> && IsData<Ap<W, A>> && IsData<A>
struct Data<Control::Cofocus::Trans::Env::EnvT<E, W, A>>
    : DataDefaults<Data<Control::Cofocus::Trans::Env::EnvT<E, W, A>>, Control::Cofocus::Trans::Env::EnvT<E, W, A>> {
  using EnvT = Control::Cofocus::Trans::Env::EnvT<E, W, A>;
  using Typeable = platform::Typeable<EnvT>;

  template <class K, class Z>
  static auto gfoldl(K k, Z z, const EnvT& x) -> decltype(z(std::declval<EnvT>())) {
    return k(k(z(constructor()), x.environment), x.lowered);
  }

  // c's index is asked first: a description of a non-algebraic type raises the platform's error.
  template <class K, class Z>
  static auto gunfold(K k, Z z, const Constr& c) -> decltype(z(std::declval<EnvT>())) {
    if (c.index() != 1) Control::Cofocus::Trans::Env::detail::raiseGunfold();
    return k(k(z(constructor()), Proxy<E>{}), Proxy<Ap<W, A>>{});
  }

  static Constr toConstr(const EnvT&) { return Control::Cofocus::Trans::Env::envTConstr(); }
  static const DataType& dataTypeOf(const EnvT&) { return Control::Cofocus::Trans::Env::envTDataType(); }

  template <class Tag, class R, class F>
  static Maybe<R> dataCast1(F&& f) {
    return gcast1<Tag, R, EnvT, A>(f);
  }

 private:
  static auto constructor() {
    return curried<E, Ap<W, A>>([](E e, Ap<W, A> wa) { return EnvT{std::move(e), std::move(wa)}; });
  }
};

}  // namespace platform

namespace Control::Cofocus {

template <class E, class W>
  requires IsComonad<W>
struct Comonad<Trans::Env::EnvT_<E, W>> : ComonadDefaults<Comonad<Trans::Env::EnvT_<E, W>>, Trans::Env::EnvT_<E, W>> {
  template <class A>
  using EnvT = Trans::Env::EnvT<E, W, A>;

  template <class A>
  static A extract(const EnvT<A>& x) {
    return Comonad<W>::extract(x.lowered);
  }
  template <class A>
  static EnvT<EnvT<A>> duplicate(const EnvT<A>& x) {
    return {x.environment, Comonad<W>::extend(withEnvironment<A>(x.environment), x.lowered)};
  }
  template <class H, class A>
  static EnvT<platform::ResultOf<H, EnvT<A>>> extend(H h, const EnvT<A>& x) {
    auto views = Comonad<W>::extend(withEnvironment<A>(x.environment), x.lowered);
    return {x.environment, Comonad<W>::Functor::fmap(std::move(h), views)};
  }

 private:
  // The function that puts a W-structure beside the environment e.
  template <class A>
  static auto withEnvironment(const E& e) {
    return [e](const platform::Ap<W, A>& wa) { return EnvT<A>{e, wa}; };
  }
};

template <class E, class W>
  requires platform::IsSemigroup<E> && IsComonadApply<W>
struct ComonadApply<Trans::Env::EnvT_<E, W>> : ComonadApplyDefaults<ComonadApply<Trans::Env::EnvT_<E, W>>, Trans::Env::EnvT_<E, W>> {
  template <class A>
  using EnvT = Trans::Env::EnvT<E, W, A>;

  template <class F, class A>
  static auto apply(const EnvT<F>& x, const EnvT<A>& y) {
    auto lowered = ComonadApply<W>::apply(x.lowered, y.lowered);
    return EnvT<platform::Arg<W, decltype(lowered)>>{platform::Semigroup<E>::append(x.environment, y.environment),
                                                     std::move(lowered)};
  }
};

template <class E, class W>
struct Trans::Class::ComonadTrans<Trans::Env::EnvT_<E, W>> {
  template <class A>
  static platform::Ap<W, A> lower(const Trans::Env::EnvT<E, W, A>& x) {
    return x.lowered;
  }
};

template <class E, class W>
struct Hoist::Class::ComonadHoist<Trans::Env::EnvT_<E, W>> {
  template <class V = void, class L, class A>
  static auto cohoist(L l, const Trans::Env::EnvT<E, W, A>& x) {
    auto lowered = l(x.lowered);
    return Trans::Env::EnvT<E, platform::GivenOrTagOf<V, decltype(lowered)>, A>{x.environment, std::move(lowered)};
  }
};

}  // namespace Control::Cofocus
