// Data.Duomorph.Biapplicative's traversals: a container traversed once, each element's result a
// value of a biapplicative (`traverseBia`, `sequenceBia`, `traverseBiaWith`, `smash`, and the
// direct forms `traverseBiaMaybe`, `traverseBiaEither`, `traverseBiaIdentity`,
// `traverseBiaPair`). Included by Data/Duomorph/Biapplicative.hpp, whose interface they use.
//
// Traversal through a magma.
//
// `traverseBia(e, s)` runs the container's own `traverse` once, in the applicative `Mag_<X>`
// whose values are trees recording every applicative step (`Mag<X, T>`, five node kinds in
// this order: `Pure`, `Map`, `Ap`, `LiftA2`, `One`; element type X, produced type T), with
// `One` as the element function; `smash(e, m)` then walks the tree once in the biapplicative P
// of e's results: `Pure t` is `bipure t t`, `Map f x` is `bimap f f` of x's walk, `Ap fs xs` is
// fs's walk `<<*>>` xs's walk, `LiftA2 f xs ys` is `biliftA2 f f` of the two walks, `One x` is
// e(x). Leaves are walked in the order the traversal placed them, so e runs on the elements in
// traversal order, and each node is read for both components.
//
// One tree serves both components although C++ cannot hold a tree polymorphic in its leaf
// type: the traversal runs with type-erased leaf results (`MagValue`, a value of any type), so
// every node's value, in either component, is a `MagValue`. This costs two calls
// beyond the tree's own: at each `One`, one `bimap` of P boxing both components of e(x); at the
// root, one `bimap` of P unboxing the rebuilt containers with the container's `fmap` (a magma
// whose root is a `One` unboxes the bare element results instead).
//
// The magma is built and walked eagerly (components are evaluated values). The walk is a loop
// over an explicit stack and long trees are released through the platform's deep-recursion
// facility, so a traversal of a long list needs no call stack in proportion.
// `traverseBiaWith(trav, e, s)` takes the traversal as a callable `trav(tag, f, s)` that
// traverses s with f in the applicative whose tag it is given (an empty struct value,
// `decltype(tag)` names it). The four direct forms build no magma.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <variant>

#include "Data/Duomorph/Biapplicative.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Either.hpp"
#include "platform/Hkt.hpp"
#include "platform/Identity.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Maybe.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Data::Duomorph::Biapplicative {

// A value of any type: held in place when small (up to three words, moving without throwing),
// else shared. A `MagValue` boxing a `MagValue` is that same value, so leaf results (which are
// `MagValue`s) are boxed once. A value made by `applier` is also a function from `MagValue` to
// `MagValue`.
class MagValue {
 public:
  MagValue() = default;
  MagValue(const MagValue& other) : ops_(other.ops_), apply_(other.apply_) {
    if (ops_) ops_->copy(storage_, other.storage_);
  }
  MagValue(MagValue&& other) noexcept : ops_(other.ops_), apply_(other.apply_) {
    if (ops_) ops_->move(storage_, other.storage_);
  }
  MagValue& operator=(const MagValue& other) {
    if (this != &other) *this = MagValue(other);
    return *this;
  }
  MagValue& operator=(MagValue&& other) noexcept {
    if (this == &other) return *this;
    clear();
    ops_ = other.ops_;
    apply_ = other.apply_;
    if (ops_) ops_->move(storage_, other.storage_);
    return *this;
  }
  ~MagValue() { clear(); }

  template <class T>
  static MagValue of(T x) {
    if constexpr (std::is_same_v<T, MagValue>) {
      return x;
    } else {
      MagValue boxed;
      if constexpr (storedInPlace<T>) {
        new (boxed.storage_) T(std::move(x));
        boxed.ops_ = &opsOf<T>;
      } else {
        new (boxed.storage_) std::shared_ptr<const T>(std::make_shared<const T>(std::move(x)));
        boxed.ops_ = &opsOf<std::shared_ptr<const T>>;
      }
      return boxed;
    }
  }

  template <class T>
  const T& get() const {
    if constexpr (std::is_same_v<T, MagValue>) {
      return *this;
    } else if constexpr (storedInPlace<T>) {
      return *std::launder(reinterpret_cast<const T*>(storage_));
    } else {
      return **std::launder(reinterpret_cast<const std::shared_ptr<const T>*>(storage_));
    }
  }

  // The boxed function f of type F as a function of boxed A's: applying it unboxes its
  // argument, calls f and boxes the result.
  template <class F, class A>
  static MagValue applier(F f) {
    MagValue boxed = of(std::move(f));
    boxed.apply_ = [](const MagValue& self, const MagValue& x) { return of(self.template get<F>()(x.template get<A>())); };
    return boxed;
  }

  // Applies a value made by `applier`.
  MagValue operator()(const MagValue& x) const { return apply_(*this, x); }

 private:
  // Values of up to three words that move without throwing are held in place, others shared.
  static constexpr std::size_t capacity = 3 * sizeof(void*);
  template <class T>
  static constexpr bool storedInPlace =
      sizeof(T) <= capacity && alignof(T) <= alignof(void*) && std::is_nothrow_move_constructible_v<T>;

  struct Ops {
    void (*copy)(void* to, const void* from);
    void (*move)(void* to, void* from) noexcept;
    void (*destroy)(void* at) noexcept;
  };
  template <class Held>
  static constexpr Ops opsOf{
      [](void* to, const void* from) { new (to) Held(*static_cast<const Held*>(from)); },
      [](void* to, void* from) noexcept { new (to) Held(std::move(*static_cast<Held*>(from))); },
      [](void* at) noexcept { static_cast<Held*>(at)->~Held(); },
  };

  void clear() noexcept {
    if (ops_) ops_->destroy(storage_);
    ops_ = nullptr;
  }

  alignas(void*) unsigned char storage_[capacity];
  const Ops* ops_ = nullptr;
  MagValue (*apply_)(const MagValue&, const MagValue&) = nullptr;
};

using MagFunction = std::function<MagValue(const MagValue&)>;
using MagFunction2 = std::function<MagValue(const MagValue&, const MagValue&)>;

template <class X>
struct MagNode;
template <class X>
using MagNodePtr = std::shared_ptr<const MagNode<X>>;

// The node kinds, numbered as declared.
enum class MagKind { Pure = 1, Map = 2, Ap = 3, LiftA2 = 4, One = 5 };

template <class X>
struct MagNode {
  struct Pure {
    MagValue value;
  };
  struct Map {
    MagFunction function;
    MagNodePtr<X> magma;
  };
  struct Ap {
    MagNodePtr<X> functions;
    MagNodePtr<X> arguments;
  };
  struct LiftA2 {
    MagFunction2 function;
    MagNodePtr<X> first;
    MagNodePtr<X> second;
  };
  struct One {
    X element;
  };

  std::variant<Pure, Map, Ap, LiftA2, One> shape;

  template <class Shape>
  explicit MagNode(Shape s) : shape(std::move(s)) {}
  MagNode(const MagNode&) = delete;
  MagNode& operator=(const MagNode&) = delete;

  MagKind kind() const noexcept { return static_cast<MagKind>(shape.index() + 1); }

  ~MagNode() {
    // Long chains are released one node after another.
    std::visit(
        [](auto& node) {
          using Node = std::remove_cvref_t<decltype(node)>;
          if constexpr (std::is_same_v<Node, Map>) {
            platform::releaseShared(std::move(node.magma));
          } else if constexpr (std::is_same_v<Node, Ap>) {
            platform::releaseShared(std::move(node.functions));
            platform::releaseShared(std::move(node.arguments));
          } else if constexpr (std::is_same_v<Node, LiftA2>) {
            platform::releaseShared(std::move(node.first));
            platform::releaseShared(std::move(node.second));
          }
        },
        shape);
  }
};

// A magma over elements of type X producing a value of type T.
template <class X, class T>
struct Mag {
  using value_type = T;
  MagNodePtr<X> node;

  template <class Shape>
  static Mag make(Shape shape) {
    return {std::make_shared<const MagNode<X>>(std::move(shape))};
  }
};

// The leaf of element x: its value is the element function's result, boxed.
template <class X>
Mag<X, MagValue> one(X x) {
  return Mag<X, MagValue>::make(typename MagNode<X>::One{std::move(x)});
}

// The tag of `Mag<X, ·>`, the applicative the traversal runs in.
template <class X>
struct Mag_ {
  template <class T>
  using apply = Mag<X, T>;
  template <class FA>
  using arg = typename FA::value_type;
};

}  // namespace Data::Duomorph::Biapplicative

template <class X, class T>
struct platform::TagOfImpl<::Data::Duomorph::Biapplicative::Mag<X, T>> {
  using type = ::Data::Duomorph::Biapplicative::Mag_<X>;
};

namespace Data::Duomorph::Biapplicative {

// The type constructor "Mag" and its promoted constructors "'Pure" … "'One", of module
// Data.Duomorph.Biapplicative.
const platform::TyCon& magTyCon();
const platform::TyCon& magConstructorTyCon(MagKind kind);

namespace detail {

// f over boxed values of type A.
template <class A, class F>
MagFunction boxed(F f) {
  return [f = std::move(f)](const MagValue& a) { return MagValue::of(f(a.template get<A>())); };
}

template <class A, class B, class F>
MagFunction2 boxed2(F f) {
  return [f = std::move(f)](const MagValue& a, const MagValue& b) {
    return MagValue::of(f(a.template get<A>(), b.template get<B>()));
  };
}

// A boxed function h followed by g.
struct ComposedApplier {
  MagFunction g;
  MagValue h;
  MagValue operator()(const MagValue& x) const { return g(h(x)); }
};

// The node whose value is g of node's value. g is folded into the node's own function, so the
// walk makes no call of P for it (a leaf alone takes a `Map` node above it).
template <class X>
MagNodePtr<X> withOutput(const MagNodePtr<X>& node, MagFunction g) {
  using Node = MagNode<X>;
  return std::visit(
      [&](const auto& n) -> MagNodePtr<X> {
        using Kind = std::remove_cvref_t<decltype(n)>;
        if constexpr (std::is_same_v<Kind, typename Node::Pure>) {
          return std::make_shared<const Node>(typename Node::Pure{g(n.value)});
        } else if constexpr (std::is_same_v<Kind, typename Node::Map>) {
          MagFunction composed = [g, f = n.function](const MagValue& a) { return g(f(a)); };
          return std::make_shared<const Node>(typename Node::Map{std::move(composed), n.magma});
        } else if constexpr (std::is_same_v<Kind, typename Node::LiftA2>) {
          MagFunction2 composed = [g, f = n.function](const MagValue& a, const MagValue& b) { return g(f(a, b)); };
          return std::make_shared<const Node>(typename Node::LiftA2{std::move(composed), n.first, n.second});
        } else if constexpr (std::is_same_v<Kind, typename Node::Ap>) {
          // The functions' node yields functions that apply g after themselves.
          MagFunction after = [g](const MagValue& h) {
            return MagValue::applier<ComposedApplier, MagValue>(ComposedApplier{g, h});
          };
          MagNodePtr<X> functions = platform::withStackRoom([&] { return withOutput(n.functions, after); });
          return std::make_shared<const Node>(typename Node::Ap{std::move(functions), n.arguments});
        } else {
          return std::make_shared<const Node>(typename Node::Map{std::move(g), node});
        }
      },
      node->shape);
}

}  // namespace detail

}  // namespace Data::Duomorph::Biapplicative

namespace platform {

// The node-building records: none evaluates anything, each builds one node.
template <class X>
struct Functor<::Data::Duomorph::Biapplicative::Mag_<X>> {
  template <class T>
  using Mag = ::Data::Duomorph::Biapplicative::Mag<X, T>;
  using Node = ::Data::Duomorph::Biapplicative::MagNode<X>;

  template <class F, class A>
  static Mag<ResultOf<F, A>> fmap(F f, const Mag<A>& m) {
    return Mag<ResultOf<F, A>>::make(typename Node::Map{::Data::Duomorph::Biapplicative::detail::boxed<A>(std::move(f)), m.node});
  }
  template <class B, class A>
  static Mag<B> replace(const B& b, const Mag<A>& m) {
    return fmap([b](const A&) { return b; }, m);
  }
};

template <class X>
struct Applicative<::Data::Duomorph::Biapplicative::Mag_<X>>
    : ApplicativeDefaults<Applicative<::Data::Duomorph::Biapplicative::Mag_<X>>, ::Data::Duomorph::Biapplicative::Mag_<X>> {
  template <class T>
  using Mag = ::Data::Duomorph::Biapplicative::Mag<X, T>;
  using Node = ::Data::Duomorph::Biapplicative::MagNode<X>;
  using MagValue = ::Data::Duomorph::Biapplicative::MagValue;

  template <class A>
  static Mag<A> pure(A a) {
    return Mag<A>::make(typename Node::Pure{MagValue::of(std::move(a))});
  }
  // The functions' node is made to yield appliers of its functions to boxed A's.
  template <class F, class A>
  static Mag<ResultOf<F, A>> ap(const Mag<F>& mf, const Mag<A>& mx) {
    const auto toApplier = [](const MagValue& f) { return MagValue::applier<F, A>(f.template get<F>()); };
    return Mag<ResultOf<F, A>>::make(
        typename Node::Ap{::Data::Duomorph::Biapplicative::detail::withOutput<X>(mf.node, toApplier), mx.node});
  }
  template <class F, class A, class B>
  static Mag<ResultOf<F, A, B>> liftA2(F f, const Mag<A>& ma, const Mag<B>& mb) {
    return Mag<ResultOf<F, A, B>>::make(
        typename Node::LiftA2{::Data::Duomorph::Biapplicative::detail::boxed2<A, B>(std::move(f)), ma.node, mb.node});
  }
  // Ap (Map (\_ -> id) ma) mb.
  template <class A, class B>
  static Mag<B> then(const Mag<A>& ma, const Mag<B>& mb) {
    const auto identity = [](const B& b) { return b; };
    return ap(Functor<::Data::Duomorph::Biapplicative::Mag_<X>>::fmap([identity](const A&) { return identity; }, ma), mb);
  }
  // LiftA2 const ma mb.
  template <class A, class B>
  static Mag<A> before(const Mag<A>& ma, const Mag<B>& mb) {
    return liftA2([](const A& a, const B&) { return a; }, ma, mb);
  }
  template <class FF, class FA>
  static auto apLazy(const FF& ff, const Lazy<FA>& fa) {
    return ap(ff, fa.force());
  }
};

}  // namespace platform

namespace Data::Duomorph::Biapplicative {

namespace detail {

// The walk of smash in P; every value in either component is a MagValue. It runs in a loop
// over an explicit stack of pending nodes (children before their parent, left before right), so
// that a tree as deep as a long list needs no call stack in proportion.
template <class P, class X, class E>
struct Smash {
  using Record = Biapplicative<P>;
  using Bifunctor = platform::Bifunctor<P>;
  using Node = MagNode<X>;
  using Boxed = Ap<P, MagValue, MagValue>;
  using Result = ResultOf<E, X>;
  using C = platform::Arg1<P, Result>;
  using D = platform::Arg2<P, Result>;

  const E& e;

  Boxed walk(const Node& root) const {
    struct Pending {
      const Node* node;
      bool childrenDone;
    };
    // Deques: the stacks grow as deep as the tree without moving what they hold.
    std::deque<Pending> pending{{&root, false}};
    std::deque<Boxed> values;
    const auto pop = [&values] {
      Boxed top = std::move(values.back());
      values.pop_back();
      return top;
    };
    while (!pending.empty()) {
      const Pending next = pending.back();
      pending.pop_back();
      std::visit(
          [&](const auto& n) {
            using Kind = std::remove_cvref_t<decltype(n)>;
            if constexpr (std::is_same_v<Kind, typename Node::Pure>) {
              values.push_back(Record::bipure(n.value, n.value));
            } else if constexpr (std::is_same_v<Kind, typename Node::One>) {
              values.push_back(Bifunctor::bimap([](const C& c) { return MagValue::of(c); },
                                                [](const D& d) { return MagValue::of(d); }, e(n.element)));
            } else if (!next.childrenDone) {
              pending.push_back({next.node, true});
              if constexpr (std::is_same_v<Kind, typename Node::Map>) {
                pending.push_back({n.magma.get(), false});
              } else if constexpr (std::is_same_v<Kind, typename Node::Ap>) {
                pending.push_back({n.arguments.get(), false});
                pending.push_back({n.functions.get(), false});
              } else {
                pending.push_back({n.second.get(), false});
                pending.push_back({n.first.get(), false});
              }
            } else if constexpr (std::is_same_v<Kind, typename Node::Map>) {
              values.push_back(Bifunctor::bimap(n.function, n.function, pop()));
            } else if constexpr (std::is_same_v<Kind, typename Node::Ap>) {
              Boxed arguments = pop();
              values.push_back(Record::biap(pop(), arguments));
            } else {
              Boxed second = pop();
              values.push_back(Record::biliftA2(n.function, n.function, pop(), second));
            }
          },
          next.node->shape);
    }
    return pop();
  }
};

}  // namespace detail

// The magma m walked in P (by default the two-parameter tag of e's results); T is the rebuilt
// container of leaf results (unboxed with its tag's fmap) or a leaf result itself.
template <class P = void, class E, class X, class T>
auto smash(E e, const Mag<X, T>& m) {
  using Tag2 = platform::GivenOrTag2Of<P, ResultOf<E, X>>;
  using Walk = detail::Smash<Tag2, X, E>;
  using C = typename Walk::C;
  using D = typename Walk::D;
  const Walk walk{e};
  auto boxed = walk.walk(*m.node);
  if constexpr (std::is_same_v<T, MagValue>) {
    return platform::Bifunctor<Tag2>::bimap([](const MagValue& c) { return c.template get<C>(); },
                                            [](const MagValue& d) { return d.template get<D>(); }, boxed);
  } else {
    using Functor = platform::Functor<platform::TagOf<T>>;
    return platform::Bifunctor<Tag2>::bimap(
        [](const MagValue& c) {
          return Functor::fmap([](const MagValue& x) { return x.template get<C>(); }, c.template get<T>());
        },
        [](const MagValue& d) {
          return Functor::fmap([](const MagValue& x) { return x.template get<D>(); }, d.template get<T>());
        },
        boxed);
  }
}

// trav(tag, f, s) traverses s with f in the applicative of `decltype(tag)`.
template <class P = void, class Trav, class E, class S>
auto traverseBiaWith(Trav trav, E e, const S& s) {
  using X = platform::ElementOf<S>;
  const auto leaf = [](const X& x) { return one(x); };
  return smash<P>(std::move(e), trav(Mag_<X>{}, leaf, s));
}

template <class P = void, class E, class S>
  requires platform::IsTraversable<platform::TagOf<S>>
auto traverseBia(E e, const S& s) {
  const auto traverse = [](auto tag, const auto& f, const auto& t) {
    return platform::Traversable<platform::TagOf<S>>::template traverse<decltype(tag)>(f, t);
  };
  return traverseBiaWith<P>(traverse, std::move(e), s);
}

template <class P = void, class S>
  requires platform::IsTraversable<platform::TagOf<S>>
auto sequenceBia(const S& s) {
  return traverseBia<P>([](const platform::ElementOf<S>& x) { return x; }, s);
}

// ---- Direct forms: no magma ----

namespace detail {
template <class P, class R>
using BiaTag = platform::GivenOrTag2Of<P, R>;
}  // namespace detail

template <class P = void, class E, class A>
auto traverseBiaMaybe(E e, const platform::Maybe<A>& m) {
  using R = ResultOf<E, A>;
  using Tag2 = detail::BiaTag<P, R>;
  using C = platform::Arg1<Tag2, R>;
  using D = platform::Arg2<Tag2, R>;
  if (!m) return Biapplicative<Tag2>::bipure(platform::Maybe<C>(), platform::Maybe<D>());
  return platform::Bifunctor<Tag2>::bimap([](const C& c) { return platform::Maybe<C>(c); },
                                          [](const D& d) { return platform::Maybe<D>(d); }, e(*m));
}

// A left value v gives bipure v v: the one value in both components.
template <class P = void, class E, class L, class A>
auto traverseBiaEither(E e, const platform::Either<L, A>& x) {
  using R = ResultOf<E, A>;
  using Tag2 = detail::BiaTag<P, R>;
  using C = platform::Arg1<Tag2, R>;
  using D = platform::Arg2<Tag2, R>;
  if (x.isLeft()) {
    return Biapplicative<Tag2>::bipure(platform::Either<L, C>::left(x.fromLeft()),
                                       platform::Either<L, D>::left(x.fromLeft()));
  }
  return platform::Bifunctor<Tag2>::bimap([](const C& c) { return platform::Either<L, C>::right(c); },
                                          [](const D& d) { return platform::Either<L, D>::right(d); },
                                          e(x.fromRight()));
}

template <class P = void, class E, class A>
auto traverseBiaIdentity(E e, const platform::Identity<A>& x) {
  using R = ResultOf<E, A>;
  using Tag2 = detail::BiaTag<P, R>;
  using C = platform::Arg1<Tag2, R>;
  using D = platform::Arg2<Tag2, R>;
  return platform::Bifunctor<Tag2>::bimap([](const C& c) { return platform::Identity<C>{c}; },
                                          [](const D& d) { return platform::Identity<D>{d}; }, e(x.runIdentity));
}

// Only the second component is traversed; k is kept in both result pairs.
template <class P = void, class E, class K, class A>
auto traverseBiaPair(E e, const std::pair<K, A>& x) {
  using R = ResultOf<E, A>;
  using Tag2 = detail::BiaTag<P, R>;
  using C = platform::Arg1<Tag2, R>;
  using D = platform::Arg2<Tag2, R>;
  const K& k = x.first;
  return platform::Bifunctor<Tag2>::bimap([&k](const C& c) { return std::pair<K, C>(k, c); },
                                          [&k](const D& d) { return std::pair<K, D>(k, d); }, e(x.second));
}

}  // namespace Data::Duomorph::Biapplicative
