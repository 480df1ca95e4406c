// Fixed points of functors: `Fix`, `Mu` and `Nu`, the recursion schemes over them, and their
// records of the platform's interfaces.
//
// A functor is passed as its tag (`Maybe_`, `List_`, `Pair_<Int>` …). `Fix<F>` is one layer
// `Ap<F, Fix<F>>` behind a shared handle; the layer may still be deferred, so unfolds make
// layers only when they are demanded and values may be infinite. Wrapping (`Fix(layer)`,
// `wrapFix`) and unwrapping (`unFix`, `unwrapFix`) copy handles and evaluate nothing.
//
// Recursion schemes. An algebra receives one layer whose children's results are deferred,
// `Ap<F, Lazy<A>>`, so a fold goes only as deep as its algebra demands (also on an infinite
// value). A coalgebra returns one layer of seeds. The layer handed to an algebra is evaluated;
// the results of the children, the layers of unfolded values and the layers converted by the
// hoists are produced on demand.
//
//   foldFix<F, A>(alg)(x)        alias cata       alg: Ap<F, Lazy<A>> -> A
//   unfoldFix<F>(coalg)(seed)    alias ana        coalg: S -> Ap<F, S>; the result's layers on demand
//   refold<F, B>(alg, coalg)(s)  alias hylo       both at once, building no Fix
//   hoistFix<G>(nt, x)           nt: Ap<F, X> -> Ap<G, X>, mapping with F first
//   hoistFixP<G>(nt, x)          (hoistFix')      nt first, then mapping with G
//   foldFixM<F, MA>(alg)(x)      alias cataM      alg: Ap<F, A> -> MA = Ap<M, A>
//   unfoldFixM<F>(coalg)(seed)   alias anaM       coalg: S -> Ap<M, Ap<F, S>>
//   refoldM<F, MB>(alg, coalg)   alias hyloM      coalgebra, then children, then algebra per node
// The result-type argument (A, B, MA, MB) may be left out when the algebra is not a template
// (its parameter and result types are then read from its call operator). The monadic schemes
// run the effects through `Traversable<F>::mapM`: all children's effects in traversal order,
// each child's whole subtree before the next, then the node's own. Each second name is the same
// object as the first.
//
// `Mu<F>` is a value held as its own fold: `Mu<F>(fold)` takes a fold function, which folds
// with whatever algebra it is given, and `foldMu(alg, m)` folds with an algebra of any result
// type; every fold runs the fold function afresh. `Nu<F>` is
// a coalgebra with a seed whose type it hides; its layers are produced on demand. Both compare,
// print ("unfoldMu unFix (Fix …)", "unfoldNu unFix (Fix …)") and read through `Fix`.
//
// Depth: the walks that recurse once per layer (equality, ordering, printing, hashing, deep
// evaluation, the folds) continue on fresh stack segments when the stack runs low
// (platform/DeepRecursion.hpp), and a deep value is released in a loop, so values nested as
// deep as memory allows are handled.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/Reflection/Data.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Interfaces/Eq1.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Containers/Shared.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Text/Lex.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/NFData.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace Knotwork {

using platform::Ap;
using platform::Lazy;

// ---------------------------------------------------------------------------------------------
// Fix

template <class F>
class Fix {
 public:
  using Layer = Ap<F, Fix>;

  // The constructor `Fix`: wraps a layer, evaluated or deferred, without evaluating it. (A
  // template, so that asking whether a Fix converts from a Fix never instantiates its layer.)
  template <class L>
    requires(std::same_as<std::remove_cvref_t<L>, Lazy<Layer>> || std::same_as<std::remove_cvref_t<L>, Layer>)
  explicit Fix(L&& layer) : node_(LayerHandle::adopt(new LayerNode(std::forward<L>(layer)))) {}

  // The field `unFix`: the layer as it is, possibly still deferred.
  const Lazy<Layer>& unFix() const noexcept { return node_->layer; }
  // The layer, evaluated.
  const Layer& layer() const { return node_->layer.force(); }

  // True for two handles to the same value.
  friend bool ptrEq(const Fix& a, const Fix& b) noexcept { return a.node_.get() == b.node_.get(); }

  friend bool operator==(const Fix& a, const Fix& b)
    requires platform::IsEq1<F>
  {
    return platform::Eq<Fix>::eq(a, b);
  }

 private:
  // The layer, shared by the copies. The last handle to a deep value frees its layers one after
  // another, not nested.
  struct LayerNode : platform::RefCounted {
    template <class L>
    explicit LayerNode(L&& l) : layer(std::forward<L>(l)) {}
    Lazy<Layer> layer;
  };

  using LayerHandle = platform::Shared<LayerNode, platform::DeleteInLoop>;

  LayerHandle node_;
};

template <class F>
Fix<F> wrapFix(Lazy<Ap<F, Fix<F>>> layer) {
  return Fix<F>(std::move(layer));
}

template <class F>
Lazy<Ap<F, Fix<F>>> unwrapFix(const Fix<F>& x) {
  return x.unFix();
}

template <class F>
Lazy<Ap<F, Fix<F>>> unFix(const Fix<F>& x) {
  return x.unFix();
}

namespace detail {

// The result type R of a scheme's algebra: as given, or read from the call operator of an
// algebra that is not a template.
template <class R, class Algebra>
struct AlgebraResultOf {
  using type = R;
};
template <class Algebra>
struct AlgebraResultOf<void, Algebra> {
  static_assert(requires { std::function(std::declval<Algebra>()); },
                "the algebra is a template: name its result type as the scheme's second template argument");
  using type = std::decay_t<typename decltype(std::function(std::declval<Algebra>()))::result_type>;
};
template <class R, class Algebra>
using AlgebraResult = typename AlgebraResultOf<R, Algebra>::type;

// A deferred Fix as a Fix: the same value, whose layer is demanded through the deferred one.
template <class F>
Fix<F> fixOfDeferred(const Lazy<Fix<F>>& x) {
  if (x.isEvaluated()) return x.force();
  return Fix<F>(Lazy<Ap<F, Fix<F>>>::defer([x] { return x.force().layer(); }));
}

// The recursive workers of the schemes. Each shares its functions among all the deferred
// children it makes, which may outlive the call that made them.

template <class F, class A, class Algebra>
class FoldFixWorker {
 public:
  explicit FoldFixWorker(Algebra alg) : alg_(std::make_shared<const Algebra>(std::move(alg))) {}

  A operator()(const Fix<F>& x) const {
    auto deferChild = [self = *this](const Fix<F>& child) { return Lazy<A>::defer([self, child] { return self(child); }); };
    return (*alg_)(platform::Functor<F>::fmap(deferChild, x.layer()));
  }

 private:
  std::shared_ptr<const Algebra> alg_;
};

template <class F, class Coalgebra>
class UnfoldFixWorker {
 public:
  explicit UnfoldFixWorker(std::shared_ptr<const Coalgebra> coalg) : coalg_(std::move(coalg)) {}

  template <class S>
  Fix<F> operator()(const S& seed) const {
    using Layer = Ap<F, Fix<F>>;
    return Fix<F>(Lazy<Layer>::defer([self = *this, seed] { return Layer(platform::Functor<F>::fmap(self, (*self.coalg_)(seed))); }));
  }

 private:
  std::shared_ptr<const Coalgebra> coalg_;
};

template <class F, class B, class Algebra, class Coalgebra>
class RefoldWorker {
 public:
  RefoldWorker(Algebra alg, Coalgebra coalg)
      : functions_(std::make_shared<const Functions>(Functions{std::move(alg), std::move(coalg)})) {}

  template <class S>
  B operator()(const S& seed) const {
    auto deferChild = [self = *this](const auto& child) { return Lazy<B>::defer([self, child] { return self(child); }); };
    return functions_->alg(platform::Functor<F>::fmap(deferChild, functions_->coalg(seed)));
  }

 private:
  struct Functions {
    Algebra alg;
    Coalgebra coalg;
  };
  std::shared_ptr<const Functions> functions_;
};

// hoistFix (`mapInSource`: map with F, then nt) and hoistFix' (nt, then map with G).
template <class F, class G, class NT, bool mapInSource>
class HoistWorker {
 public:
  explicit HoistWorker(NT nt) : nt_(std::make_shared<const NT>(std::move(nt))) {}

  Fix<G> operator()(const Fix<F>& x) const {
    using Layer = Ap<G, Fix<G>>;
    return Fix<G>(Lazy<Layer>::defer([self = *this, x]() -> Layer {
      if constexpr (mapInSource) {
        return (*self.nt_)(platform::Functor<F>::fmap(self, x.layer()));
      } else {
        return platform::Functor<G>::fmap(self, (*self.nt_)(x.layer()));
      }
    }));
  }

 private:
  std::shared_ptr<const NT> nt_;
};

template <class F, class MA, class Algebra>
class FoldFixMWorker {
 public:
  explicit FoldFixMWorker(Algebra alg) : alg_(std::make_shared<const Algebra>(std::move(alg))) {}

  MA operator()(const Fix<F>& x) const {
    using M = platform::TagOf<MA>;
    return platform::withStackRoom([&] {
      return platform::Monad<M>::bind(platform::Traversable<F>::template mapM<M>(*this, x.layer()),
                                      [alg = alg_](const auto& layer) { return (*alg)(layer); });
    });
  }

 private:
  std::shared_ptr<const Algebra> alg_;
};

template <class F, class Coalgebra>
class UnfoldFixMWorker {
 public:
  explicit UnfoldFixMWorker(Coalgebra coalg) : coalg_(std::make_shared<const Coalgebra>(std::move(coalg))) {}

  template <class S, class M = platform::TagOf<std::invoke_result_t<const Coalgebra&, const S&>>>
  Ap<M, Fix<F>> operator()(const S& seed) const {
    return platform::withStackRoom([&] {
      auto layerOfFixes = platform::Monad<M>::bind((*coalg_)(seed), [self = *this](const auto& layer) {
        return platform::Traversable<F>::template mapM<M>(self, layer);
      });
      return platform::Monad<M>::bind(layerOfFixes, [](const Ap<F, Fix<F>>& layer) {
        return platform::Monad<M>::return_(Fix<F>(layer));
      });
    });
  }

 private:
  std::shared_ptr<const Coalgebra> coalg_;
};

template <class F, class MB, class Algebra, class Coalgebra>
class RefoldMWorker {
 public:
  RefoldMWorker(Algebra alg, Coalgebra coalg)
      : functions_(std::make_shared<const Functions>(Functions{std::move(alg), std::move(coalg)})) {}

  template <class S>
  MB operator()(const S& seed) const {
    using M = platform::TagOf<MB>;
    return platform::withStackRoom([&] {
      auto layerOfResults = platform::Monad<M>::bind(functions_->coalg(seed), [self = *this](const auto& layer) {
        return platform::Traversable<F>::template mapM<M>(self, layer);
      });
      return platform::Monad<M>::bind(layerOfResults, [functions = functions_](const auto& layer) { return functions->alg(layer); });
    });
  }

 private:
  struct Functions {
    Algebra alg;
    Coalgebra coalg;
  };
  std::shared_ptr<const Functions> functions_;
};

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Recursion schemes (see the top of this header)

template <class F, class A = void>
struct FoldFixFn {
  template <class Algebra>
  auto operator()(Algebra alg) const {
    return detail::FoldFixWorker<F, detail::AlgebraResult<A, Algebra>, Algebra>(std::move(alg));
  }
};

template <class F>
struct UnfoldFixFn {
  template <class Coalgebra>
  auto operator()(Coalgebra coalg) const {
    return detail::UnfoldFixWorker<F, Coalgebra>(std::make_shared<const Coalgebra>(std::move(coalg)));
  }
};

template <class F, class B = void>
struct RefoldFn {
  template <class Algebra, class Coalgebra>
  auto operator()(Algebra alg, Coalgebra coalg) const {
    return detail::RefoldWorker<F, detail::AlgebraResult<B, Algebra>, Algebra, Coalgebra>(std::move(alg),
                                                                                           std::move(coalg));
  }
};

template <class F, class MA = void>
struct FoldFixMFn {
  template <class Algebra>
  auto operator()(Algebra alg) const {
    return detail::FoldFixMWorker<F, detail::AlgebraResult<MA, Algebra>, Algebra>(std::move(alg));
  }
};

template <class F>
struct UnfoldFixMFn {
  template <class Coalgebra>
  auto operator()(Coalgebra coalg) const {
    return detail::UnfoldFixMWorker<F, Coalgebra>(std::move(coalg));
  }
};

template <class F, class MB = void>
struct RefoldMFn {
  template <class Algebra, class Coalgebra>
  auto operator()(Algebra alg, Coalgebra coalg) const {
    return detail::RefoldMWorker<F, detail::AlgebraResult<MB, Algebra>, Algebra, Coalgebra>(std::move(alg),
                                                                                            std::move(coalg));
  }
};

template <class F, class A = void>
inline constexpr FoldFixFn<F, A> foldFix{};
template <class F>
inline constexpr UnfoldFixFn<F> unfoldFix{};
template <class F, class B = void>
inline constexpr RefoldFn<F, B> refold{};
template <class F, class MA = void>
inline constexpr FoldFixMFn<F, MA> foldFixM{};
template <class F>
inline constexpr UnfoldFixMFn<F> unfoldFixM{};
template <class F, class MB = void>
inline constexpr RefoldMFn<F, MB> refoldM{};

template <class F, class A = void>
inline constexpr const FoldFixFn<F, A>& cata = foldFix<F, A>;
template <class F>
inline constexpr const UnfoldFixFn<F>& ana = unfoldFix<F>;
template <class F, class B = void>
inline constexpr const RefoldFn<F, B>& hylo = refold<F, B>;
template <class F, class MA = void>
inline constexpr const FoldFixMFn<F, MA>& cataM = foldFixM<F, MA>;
template <class F>
inline constexpr const UnfoldFixMFn<F>& anaM = unfoldFixM<F>;
template <class F, class MB = void>
inline constexpr const RefoldMFn<F, MB>& hyloM = refoldM<F, MB>;

// The same value over G; nt applied to each layer after mapping it with F's Functor, when the
// layer is demanded.
template <class G, class NT, class F>
Fix<G> hoistFix(NT nt, const Fix<F>& x) {
  return detail::HoistWorker<F, G, NT, true>(std::move(nt))(x);
}

// hoistFix': nt applied to each layer first, then the layer mapped with G's Functor.
template <class G, class NT, class F>
Fix<G> hoistFixP(NT nt, const Fix<F>& x) {
  return detail::HoistWorker<F, G, NT, false>(std::move(nt))(x);
}

// ---------------------------------------------------------------------------------------------
// Mu

// The algebra a fold function of `Mu` is given: it builds the value as a Fix, one layer per
// call, the nested values deferred as the fold function defers them.
template <class F>
struct MuAlgebra {
  using Result = Fix<F>;
  Fix<F> operator()(const Ap<F, Lazy<Fix<F>>>& layer) const {
    return Fix<F>(Ap<F, Fix<F>>(platform::Functor<F>::fmap(detail::fixOfDeferred<F>, layer)));
  }
};

template <class F>
class Mu {
 public:
  // The constructor `Mu`: a fold function, a callable that folds with the algebra it is given
  // and returns the algebra's result, as a fold written for every algebra does
  // (`[x](const auto& alg) { return foldFix<F, typename std::decay_t<decltype(alg)>::Result>(alg)(x); }`).
  // It is called with a `MuAlgebra<F>`.
  template <class Fold>
    requires(!std::is_same_v<std::decay_t<Fold>, Mu>)
  explicit Mu(Fold fold) : node_(NodeHandle::adopt(new FoldNode<Fold>(std::move(fold)))) {}

  // Runs the fold function afresh with the algebra that builds a Fix: the value, made as far as
  // it is demanded. A fold with any algebra is the fold of this Fix with it.
  Fix<F> toFix() const { return node_->toFix(); }

  friend bool ptrEq(const Mu& a, const Mu& b) noexcept { return a.node_.get() == b.node_.get(); }

 private:
  struct Node : platform::RefCounted {
    virtual ~Node() = default;
    virtual Fix<F> toFix() const = 0;
  };
  template <class Fold>
  struct FoldNode final : Node {
    explicit FoldNode(Fold f) : fold(std::move(f)) {}
    Fix<F> toFix() const override { return fold(MuAlgebra<F>{}); }
    Fold fold;
  };

  // Shared by the copies; the last one frees the node after the release running on this thread.
  using NodeHandle = platform::Shared<Node, platform::DeleteInLoop>;
  NodeHandle node_;
};

// The fold function of a Mu value (`unMu`): calling it with an algebra folds the value.
template <class F>
struct MuFoldFunction {
  Mu<F> value;

  template <class R = void, class Algebra>
  detail::AlgebraResult<R, Algebra> operator()(Algebra alg) const {
    return foldFix<F, R>(std::move(alg))(value.toFix());
  }
};

template <class F>
MuFoldFunction<F> unMu(const Mu<F>& m) {
  return {m};
}

// The Mu value of a fold function taken back with unMu: the value itself.
template <class F>
Mu<F> toMu(const MuFoldFunction<F>& fold) {
  return fold.value;
}

// Folds with an algebra of any result type; every fold runs the fold function afresh.
template <class R = void, class Algebra, class F>
detail::AlgebraResult<R, Algebra> foldMu(Algebra alg, const Mu<F>& m) {
  return unMu(m).template operator()<R>(std::move(alg));
}

// The fold function refolds from the seed with the algebra it is given.
template <class F, class Coalgebra, class S>
Mu<F> unfoldMu(Coalgebra coalg, S seed) {
  return Mu<F>([coalg = std::move(coalg), seed = std::move(seed)](const auto& alg) {
    return refold<F, typename std::decay_t<decltype(alg)>::Result>(alg, coalg)(seed);
  });
}

namespace detail {
template <class F>
Mu<F> wrapMuDeferred(Lazy<Ap<F, Mu<F>>> layer) {
  return Mu<F>([layer = std::move(layer)](const auto& alg) {
    using A = typename std::decay_t<decltype(alg)>::Result;
    auto foldChild = [alg](const Mu<F>& child) { return Lazy<A>::defer([alg, child] { return foldMu<A>(alg, child); }); };
    return alg(platform::Functor<F>::fmap(foldChild, layer.force()));
  });
}
}  // namespace detail

// Given an algebra, the fold function applies it to the layer mapped with the folds of the
// nested values (each deferred).
template <class F>
Mu<F> wrapMu(Ap<F, Mu<F>> layer) {
  return detail::wrapMuDeferred<F>(Lazy<Ap<F, Mu<F>>>(std::move(layer)));
}

// A function from a Mu value to its layer: folds with the algebra that maps wrapMu over a layer.
template <class F>
auto unwrapMu() {
  auto wrapLayer = [](const Ap<F, Lazy<Ap<F, Mu<F>>>>& layer) {
    return Ap<F, Mu<F>>(platform::Functor<F>::fmap(detail::wrapMuDeferred<F>, layer));
  };
  return [wrapLayer](const Mu<F>& m) { return foldMu<Ap<F, Mu<F>>>(wrapLayer, m); };
}

// The fold function folds m with the algebra that applies nt to a layer and then the algebra
// it is given; nothing runs until the result is folded.
template <class G, class NT, class F>
Mu<G> hoistMu(NT nt, const Mu<F>& m) {
  return Mu<G>([nt = std::move(nt), m](const auto& alg) {
    using A = typename std::decay_t<decltype(alg)>::Result;
    return foldMu<A>([nt, alg](const Ap<F, Lazy<A>>& layer) { return alg(nt(layer)); }, m);
  });
}

// ---------------------------------------------------------------------------------------------
// Nu

template <class F>
class Nu {
 public:
  // The constructor `Nu` (also `unfoldNu`): stores the coalgebra and the seed, running nothing.
  template <class Coalgebra, class S>
  Nu(Coalgebra coalg, S seed) : Nu(Shared{}, std::make_shared<const Coalgebra>(std::move(coalg)), std::move(seed)) {}

  // One layer: the coalgebra applied to the seed, each child seed with the same coalgebra.
  Ap<F, Nu> unwrap() const { return node_->unwrap(); }
  // The same value as a Fix, unfolded on demand.
  Fix<F> toFix() const { return node_->toFix(); }

  friend bool ptrEq(const Nu& a, const Nu& b) noexcept { return a.node_.get() == b.node_.get(); }

 private:
  struct Node : platform::RefCounted {
    virtual ~Node() = default;
    virtual Ap<F, Nu> unwrap() const = 0;
    virtual Fix<F> toFix() const = 0;
  };
  template <class Coalgebra, class S>
  struct UnfoldNode final : Node {
    UnfoldNode(std::shared_ptr<const Coalgebra> c, S s) : coalg(std::move(c)), seed(std::move(s)) {}
    Ap<F, Nu> unwrap() const override {
      return platform::Functor<F>::fmap([c = coalg](const S& child) { return Nu(Shared{}, c, child); }, (*coalg)(seed));
    }
    Fix<F> toFix() const override { return detail::UnfoldFixWorker<F, Coalgebra>(coalg)(seed); }

    std::shared_ptr<const Coalgebra> coalg;
    S seed;
  };

  // A value sharing its coalgebra with the one that unfolded it.
  struct Shared {};
  template <class Coalgebra, class S>
  Nu(Shared, std::shared_ptr<const Coalgebra> coalg, S seed)
      : node_(NodeHandle::adopt(new UnfoldNode<Coalgebra, S>(std::move(coalg), std::move(seed)))) {}

  // Shared by the copies; the last one frees the node after the release running on this thread.
  using NodeHandle = platform::Shared<Node, platform::DeleteInLoop>;
  NodeHandle node_;
};

template <class F, class Coalgebra, class S>
Nu<F> unfoldNu(Coalgebra coalg, S seed) {
  return Nu<F>(std::move(coalg), std::move(seed));
}

template <class F>
Ap<F, Nu<F>> unwrapNu(const Nu<F>& n) {
  return n.unwrap();
}

// refold with the algebra over the layers the value unfolds to.
template <class R = void, class Algebra, class F>
detail::AlgebraResult<R, Algebra> foldNu(Algebra alg, const Nu<F>& n) {
  return refold<F, R>(std::move(alg), [](const Nu<F>& value) { return value.unwrap(); })(n);
}

// A function from a layer to the Nu value whose seed is that layer and whose coalgebra maps
// unwrapNu over it (one coalgebra, shared by every value the function makes).
template <class F>
auto wrapNu() {
  auto coalg = std::make_shared<const std::function<Ap<F, Ap<F, Nu<F>>>(const Ap<F, Nu<F>>&)>>(
      [](const Ap<F, Nu<F>>& layer) { return platform::Functor<F>::fmap(unwrapNu<F>, layer); });
  return [coalg](Ap<F, Nu<F>> layer) { return Nu<F>([coalg](const Ap<F, Nu<F>>& l) { return (*coalg)(l); }, std::move(layer)); };
}

// The value whose coalgebra applies nt after the original one.
template <class G, class NT, class F>
Nu<G> hoistNu(NT nt, const Nu<F>& n) {
  return Nu<G>([nt = std::move(nt)](const Nu<F>& value) { return nt(value.unwrap()); }, n);
}

// ---------------------------------------------------------------------------------------------
// Descriptors, built once (compiled into the library)

// The type constructors Fix, Mu and Nu, of kind (Type -> Type) -> Type, and the constructors
// 'Fix :: k0 (Fix k0) -> Fix k0 and 'Nu :: (k1 -> k0 k1) -> k1 -> Nu k0 used as types.
const platform::TyCon& fixTyCon();
const platform::TyCon& muTyCon();
const platform::TyCon& nuTyCon();
const platform::TyCon& fixConstructorTyCon();
const platform::TyCon& nuConstructorTyCon();

// The data type "Knotwork.Fix" and its one constructor "Fix" with the field "unFix".
const platform::DataType& fixDataType();
const platform::Constr& fixConstr();

namespace detail {

// How Mu and Nu meet Fix: the conversion to Fix, the value read back from a Fix, and the name
// of their printed form.
template <class T>
struct Encoding;

template <class F>
struct Encoding<Mu<F>> {
  using Functor = F;
  static constexpr std::string_view unfoldName = "unfoldMu";
  static Fix<F> toFix(const Mu<F>& m) { return m.toFix(); }
  static Mu<F> fromFix(const Fix<F>& x) {
    return Mu<F>([x](const auto& alg) { return foldFix<F, typename std::decay_t<decltype(alg)>::Result>(alg)(x); });
  }
};

template <class F>
struct Encoding<Nu<F>> {
  using Functor = F;
  static constexpr std::string_view unfoldName = "unfoldNu";
  static Fix<F> toFix(const Nu<F>& n) { return n.toFix(); }
  static Nu<F> fromFix(const Fix<F>& x) {
    return Nu<F>([](const Fix<F>& value) { return value.layer(); }, x);
  }
};

// The order's defaults with `<` as `compare` of the swapped operands and `>=` as `<=` of them.
template <class Self, class T>
struct OrdBySwapping : platform::OrdDefaults<Self, T> {
  static bool lt(const T& x, const T& y) { return Self::compare(y, x) == platform::Ordering::GT; }
  static bool ge(const T& x, const T& y) { return platform::OrdDefaults<Self, T>::le(y, x); }
};

// The records of Mu and Nu, through Fix.
template <class T>
struct EqViaFix : platform::EqDefaults<EqViaFix<T>, T> {
  using FixF = Fix<typename Encoding<T>::Functor>;
  static bool eq(const T& x, const T& y) {
    return platform::Eq<FixF>::eq(Encoding<T>::toFix(x), Encoding<T>::toFix(y));
  }
};

template <class T>
struct OrdViaFix : OrdBySwapping<OrdViaFix<T>, T> {
  using FixF = Fix<typename Encoding<T>::Functor>;
  static platform::Ordering compare(const T& x, const T& y) {
    return platform::Ord<FixF>::compare(Encoding<T>::toFix(x), Encoding<T>::toFix(y));
  }
};

template <class T>
struct ShowViaFix : platform::ShowDefaults<ShowViaFix<T>, T> {
  using FixF = Fix<typename Encoding<T>::Functor>;
  static void showsPrec(int d, const T& x, std::string& out) {
    if (platform::showStopped(out)) return;
    platform::showParen(d > 10, out, [&] {
      out.append(Encoding<T>::unfoldName);
      out.append(" unFix ");
      platform::Show<FixF>::showsPrec(11, Encoding<T>::toFix(x), out);
    });
  }
};

template <class T>
struct ReadViaFix : platform::ReadDefaults<ReadViaFix<T>, T> {
  using FixF = Fix<typename Encoding<T>::Functor>;
  static platform::ReadPrec<T> readPrec() {
    using platform::Lexeme;
    const platform::ReadPrec<FixF> body = platform::expectP(Lexeme::ident(std::string(Encoding<T>::unfoldName)))
                                              .then(platform::expectP(Lexeme::ident("unFix")))
                                              .then(platform::readp::step(platform::readPrecOf<FixF>()));
    return platform::parens(platform::readp::prec(10, body).map(&Encoding<T>::fromFix));
  }
};

// The generic metadata of Fix.
struct FixDatatypeMeta {
  static constexpr std::string_view datatypeName = "Fix";
  static constexpr std::string_view moduleName = "Knotwork";
  static constexpr std::string_view packageName = "knotwork";
  static constexpr bool isNewtype = true;
};
struct FixConstructorMeta {
  static constexpr std::string_view conName = "Fix";
  static constexpr platform::MetaFixity conFixity{};
  static constexpr bool conIsRecord = true;
};
struct FixSelectorMeta {
  static constexpr std::string_view selName = "unFix";
  static constexpr platform::SourceUnpackedness selSourceUnpackedness = platform::SourceUnpackedness::None;
  static constexpr platform::SourceStrictness selSourceStrictness = platform::SourceStrictness::None;
  static constexpr platform::DecidedStrictness selDecidedStrictness = platform::DecidedStrictness::Lazy;
};

}  // namespace detail

}  // namespace Knotwork

// ---------------------------------------------------------------------------------------------
// Records of the platform's interfaces

namespace platform {

// Each record of Fix<F> hands F's lifted operation the record's own operation for the nested
// values and adds no step of its own; each layer runs with stack room.

template <class F>
  requires IsEq1<F>
struct Eq<Knotwork::Fix<F>> : EqDefaults<Eq<Knotwork::Fix<F>>, Knotwork::Fix<F>> {
  static bool eq(const Knotwork::Fix<F>& x, const Knotwork::Fix<F>& y) {
    return withStackRoom([&] { return Eq1<F>::liftEq(eq, x.layer(), y.layer()); });
  }
};

template <class F>
  requires IsOrd1<F>
struct Ord<Knotwork::Fix<F>> : Knotwork::detail::OrdBySwapping<Ord<Knotwork::Fix<F>>, Knotwork::Fix<F>> {
  static Ordering compare(const Knotwork::Fix<F>& x, const Knotwork::Fix<F>& y) {
    return withStackRoom([&] { return Ord1<F>::liftCompare(compare, x.layer(), y.layer()); });
  }
};

// "Fix " and the layer at precedence 11, parenthesised from precedence 11.
template <class F>
  requires IsShow1<F>
struct Show<Knotwork::Fix<F>> : ShowDefaults<Show<Knotwork::Fix<F>>, Knotwork::Fix<F>> {
  static void showsPrec(int d, const Knotwork::Fix<F>& x, std::string& out) {
    if (showStopped(out)) return;
    showParen(d > 10, out, [&] {
      out.append("Fix ");
      if (showStopped(out)) return;  // the layer is not demanded for text already cut off
      withStackRoom([&] {
        Show1<F>::liftShowsPrec(showsPrecOf<Knotwork::Fix<F>>, showListOf<Knotwork::Fix<F>>, 11, x.layer(), out);
      });
    });
  }
};

// Optional parentheses, failing above precedence 10, the identifier "Fix", the layer at 11.
template <class F>
  requires IsRead1<F>
struct Read<Knotwork::Fix<F>> : ReadDefaults<Read<Knotwork::Fix<F>>, Knotwork::Fix<F>> {
  static ReadPrec<Knotwork::Fix<F>> readPrec() {
    using Fix = Knotwork::Fix<F>;
    using Layer = Ap<F, Fix>;
    ReadPrec<Layer> layer = Read1<F>::liftReadPrec(readPrecOf<Fix>(), readListPrecOf<Fix>());
    return readData(readUnaryWith(std::move(layer), "Fix", [](Layer l) { return Fix(std::move(l)); }));
  }
};

// The salt passes to F's hasher unchanged; the wrapper mixes in nothing.
template <class F>
  requires IsHashable1<F>
struct Hashable<Knotwork::Fix<F>> : HashableDefaults<Hashable<Knotwork::Fix<F>>, Knotwork::Fix<F>> {
  static Int hashWithSalt(Int salt, const Knotwork::Fix<F>& x) {
    return withStackRoom([&] { return Hashable1<F>::liftHashWithSalt(hashWithSalt, salt, x.layer()); });
  }
};

template <class F>
  requires IsNFData1<F>
struct NFData<Knotwork::Fix<F>> {
  static void rnf(const Knotwork::Fix<F>& x) {
    withStackRoom([&] { NFData1<F>::liftRnf(rnf, x.layer()); });
  }
};

// One constructor "Fix" with one field "unFix" holding the layer as it is (still deferred, if
// it was): `from` and `to` evaluate nothing.
template <class F>
struct Generic<Knotwork::Fix<F>> {
  using Field = Lazy<Ap<F, Knotwork::Fix<F>>>;
  using Rep = D1_<Knotwork::detail::FixDatatypeMeta,
                  C1_<Knotwork::detail::FixConstructorMeta, S1_<Knotwork::detail::FixSelectorMeta, Rec0_<Field>>>>;

  template <class P = Unit>
  static Ap<Rep, P> from(const Knotwork::Fix<F>& x) {
    return {{{{x.unFix()}}}};
  }

  template <class R>
    requires std::same_as<R, Ap<Rep, ParameterOf<R>>>
  static Knotwork::Fix<F> to(const R& rep) {
    return Knotwork::Fix<F>(rep.unM1.unM1.unM1.unK1);
  }
};

template <class F>
  requires IsTypeable<F>
struct Typeable<Knotwork::Fix<F>> {
  static TypeRep typeRep() { return TypeRep(Knotwork::fixTyCon(), {platform::typeRep<F>()}); }
};
template <class F>
  requires IsTypeable<F>
struct Typeable<Knotwork::Mu<F>> {
  static TypeRep typeRep() { return TypeRep(Knotwork::muTyCon(), {platform::typeRep<F>()}); }
};
template <class F>
  requires IsTypeable<F>
struct Typeable<Knotwork::Nu<F>> {
  static TypeRep typeRep() { return TypeRep(Knotwork::nuTyCon(), {platform::typeRep<F>()}); }
};

// Generic data: the one field is the layer, whose own Data record the callables reach; the
// descriptors never look at the value. The rest are the interface's defaults.
template <class F>
  requires IsTypeable<F>
struct Data<Knotwork::Fix<F>> : DataDefaults<Data<Knotwork::Fix<F>>, Knotwork::Fix<F>> {
  using Typeable = platform::Typeable<Knotwork::Fix<F>>;
  using Fix = Knotwork::Fix<F>;
  using Layer = Ap<F, Fix>;

  template <class K, class Z>
  static auto gfoldl(K k, Z z, const Fix& x) -> decltype(z(std::declval<Fix>())) {
    return k(z(constructor()), x.layer());
  }

  // The constructor description is not examined: there is one constructor.
  template <class K, class Z>
  static auto gunfold(K k, Z z, const Constr&) -> decltype(z(std::declval<Fix>())) {
    return k(z(constructor()), Proxy<Layer>{});
  }

  static Constr toConstr(const Fix&) { return Knotwork::fixConstr(); }
  static const DataType& dataTypeOf(const Fix&) { return Knotwork::fixDataType(); }

 private:
  static auto constructor() {
    return [](Layer layer) { return Fix(std::move(layer)); };
  }
};

template <class F>
  requires IsEq1<F> && IsFunctor<F>
struct Eq<Knotwork::Mu<F>> : Knotwork::detail::EqViaFix<Knotwork::Mu<F>> {};
template <class F>
  requires IsEq1<F> && IsFunctor<F>
struct Eq<Knotwork::Nu<F>> : Knotwork::detail::EqViaFix<Knotwork::Nu<F>> {};

template <class F>
  requires IsOrd1<F> && IsFunctor<F>
struct Ord<Knotwork::Mu<F>> : Knotwork::detail::OrdViaFix<Knotwork::Mu<F>> {};
template <class F>
  requires IsOrd1<F> && IsFunctor<F>
struct Ord<Knotwork::Nu<F>> : Knotwork::detail::OrdViaFix<Knotwork::Nu<F>> {};

template <class F>
  requires IsShow1<F> && IsFunctor<F>
struct Show<Knotwork::Mu<F>> : Knotwork::detail::ShowViaFix<Knotwork::Mu<F>> {};
template <class F>
  requires IsShow1<F> && IsFunctor<F>
struct Show<Knotwork::Nu<F>> : Knotwork::detail::ShowViaFix<Knotwork::Nu<F>> {};

template <class F>
  requires IsRead1<F> && IsFunctor<F>
struct Read<Knotwork::Mu<F>> : Knotwork::detail::ReadViaFix<Knotwork::Mu<F>> {};
template <class F>
  requires IsRead1<F> && IsFunctor<F>
struct Read<Knotwork::Nu<F>> : Knotwork::detail::ReadViaFix<Knotwork::Nu<F>> {};

}  // namespace platform
