// Data.Duomorph.Fix: the fixed point of a two-parameter functor in its first parameter.
//
// `Fix<P, A>` holds one layer, the field `out` of type `Ap<P, Fix<P, A>, A>`: P's first
// parameter holds the sub-values (the recursive positions), its second the elements. A value
// may be finitely deep (`Either_<>`: a Right ends it) or infinitely deep (`Pair_<>`: a stream).
// The layer sits behind one shared deferred cell: `In<P>(layer)` (or `Fix<P, A>(layer)`, the
// layer evaluated or a `Lazy`) wraps it without evaluating anything; `out()` demands it and
// `deferredOut()` returns it as it is. The last handle to a deep value frees its layers one
// after another (`platform::DeleteInLoop`), and each layer's walk (comparison, printing, folds, reading)
// runs through `withStackRoom`, so depth is bounded by memory only. Tag: `Fix_<P>`.
//
// Every operation hands P's two-parameter operation itself, for the recursive positions, and
// the caller's function, for the elements; it evaluates nothing of its argument:
// - Functor (P Bifunctor): `fmap k` is P's `bimap(fmap k, k)`; `<$` the default;
// - Applicative (P Biapplicative): `pure v` is P's `bipure(pure v, v)`; `<*>` is P's
//   `biliftA2(<*>, application)`; `liftA2`, `*>`, `<*` the defaults (`fmap`, then `<*>`);
// - Foldable (P Bifoldable): `foldMap k` is P's `bifoldMap(foldMap k, k)`, in P's order; the
//   sixteen other folds the platform's defaults over it (no element raises "maximum: empty
//   structure" and so on);
// - Traversable (P Bitraversable): P's `bitraverse(traverse k, k)`, rewrapped with the
//   applicative's `fmap`; `sequenceA`, `mapM`, `sequence` the defaults.
// The results of `fmap`, `pure` and `<*>` are built one layer at a time, each when it is first
// demanded, so they may be infinite: `pure v` holds distinct levels (never a cycle), so n
// inspected levels hold n levels. A fold or traversal goes as deep as P's operation and the
// monoid or applicative demand.
//
// Standard family (as the record-syntax wrappers', Data/Duomorph/detail/RecordWrapper.hpp, but
// written here: the field type contains Fix, so these records reach the field's records inside
// their members and are constrained on P's two-parameter record and A's instead):
// - Eq, Ord, Show, Read of `Fix<P, A>` (P's Eq2/Ord2/Show2/Read2 and A's Eq/Ord/Show/Read):
//   every slot the field's, "In {out = " + the field at precedence 0 + "}" parenthesised from
//   11, the reader bare up to 11;
// - Eq1, Ord1, Show1, Read1 of `Fix_<P>` (P's two-parameter forms): P's lifted operation with
//   this one (carrying the caller's functions) for the sub-values and the caller's for the
//   elements; the lifted printer parenthesises above 10, the lifted reader takes the bare form
//   only at 10 or less. Printers check `showStopped` at each layer, so every finite beginning of
//   an infinite value's text comes out through `showPrefix`;
// - Generic (no Generic1) and the type representation of "Fix" in module "Data.Duomorph.Fix"
//   (promoted constructor "'In").
#pragma once

#include <compare>
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "Data/Duomorph/Biapplicative.hpp"
#include "Data/Duomorph/detail/RecordWrapper.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Folds/Bifoldable.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Folds/Bitraversable.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Interfaces/Eq1.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Containers/Shared.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Folds/Traversable.hpp"

namespace Data::Duomorph::Fix {

using platform::Ap;
using platform::Lazy;

template <class P, class A>
class Fix {
 public:
  using value_type = A;
  using Layer = Ap<P, Fix, A>;

  // The constructor `In`: wraps a layer, evaluated or deferred, without evaluating it. (A
  // template, so that asking whether a Fix converts from a Fix never instantiates its layer.)
  template <class L>
    requires(std::same_as<std::remove_cvref_t<L>, Lazy<Layer>> || std::same_as<std::remove_cvref_t<L>, Layer>)
  explicit Fix(L&& layer) : node_(LayerHandle::adopt(new LayerNode(std::forward<L>(layer)))) {}

  // The field `out`, evaluated.
  const Layer& out() const { return node_->layer.force(); }
  // The field as it is, possibly still deferred.
  const Lazy<Layer>& deferredOut() const noexcept { return node_->layer; }

  // True for two handles to the same value.
  friend bool ptrEq(const Fix& a, const Fix& b) noexcept { return a.node_.get() == b.node_.get(); }

  // == and /= of the fields (the platform's Eq record calls these).
  friend bool operator==(const Fix& a, const Fix& b)
    requires platform::IsEq2<P> && platform::IsEq<A>
  {
    return platform::withStackRoom([&] { return platform::Eq<Layer>::eq(a.out(), b.out()); });
  }
  friend bool operator!=(const Fix& a, const Fix& b)
    requires platform::IsEq2<P> && platform::IsEq<A>
  {
    return platform::withStackRoom([&] { return platform::Eq<Layer>::neq(a.out(), b.out()); });
  }
  // The field's `compare`, for the platform's types whose ordering goes through `<=>` (Either).
  friend std::weak_ordering operator<=>(const Fix& a, const Fix& b)
    requires platform::IsOrd2<P> && platform::IsOrd<A>
  {
    switch (platform::Ord<Fix>::compare(a, b)) {
      case platform::Ordering::LT:
        return std::weak_ordering::less;
      case platform::Ordering::EQ:
        return std::weak_ordering::equivalent;
      case platform::Ordering::GT:
        break;
    }
    return std::weak_ordering::greater;
  }

 private:
  // The layer, shared by the copies. The last handle to a deep value frees its layers one after
  // another, not nested.
  struct LayerNode : platform::RefCounted {
    template <class L>
    explicit LayerNode(L&& l) : layer(std::forward<L>(l)) {}
    const Lazy<Layer> layer;
  };

  using LayerHandle = platform::Shared<LayerNode, platform::DeleteInLoop>;

  LayerHandle node_;
};

template <class P>
struct Fix_ {
  template <class A>
  using apply = Fix<P, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

// In layer, A read from the layer's type through P.
template <class P, class Layer>
Fix<P, platform::Arg2<P, Layer>> In(Layer layer) {
  return Fix<P, platform::Arg2<P, Layer>>(std::move(layer));
}

// The result of `make()`, one layer demanded when first needed.
template <class P, class A, class Make>
Fix<P, A> deferredLayer(Make make) {
  return Fix<P, A>(Lazy<Ap<P, Fix<P, A>, A>>::defer(std::move(make)));
}

}  // namespace Data::Duomorph::Fix

namespace platform {

template <class P, class A>
struct TagOfImpl<::Data::Duomorph::Fix::Fix<P, A>> {
  using type = ::Data::Duomorph::Fix::Fix_<P>;
};

template <class P, class A>
struct Declaration<::Data::Duomorph::Fix::Fix<P, A>> {
  using W = ::Data::Duomorph::Fix::Fix<P, A>;
  using Layer = typename W::Layer;
  static constexpr TypeName type{"duomorph", "Data.Duomorph.Fix", "Fix"};
  using Parameters = TypeList<P, A>;
  static constexpr bool newtype = true;
  static constexpr Instance instances = ::Data::Duomorph::detail::familyInstances;
  static constexpr auto constructors =
      std::tuple{record<W>("In", field("out", [](const W& w) -> const Layer& { return w.out(); }))
                     .builtBy([](Layer layer) { return W(std::move(layer)); })};
};

template <class P>
  requires IsBifunctor<P>
struct Functor<::Data::Duomorph::Fix::Fix_<P>> : FunctorDefaults<Functor<::Data::Duomorph::Fix::Fix_<P>>> {
  template <class K, class A>
  static ::Data::Duomorph::Fix::Fix<P, ResultOf<K, A>> fmap(K k, const ::Data::Duomorph::Fix::Fix<P, A>& x) {
    return ::Data::Duomorph::Fix::deferredLayer<P, ResultOf<K, A>>([k, x] {
      const auto below = [k](const ::Data::Duomorph::Fix::Fix<P, A>& sub) { return fmap(k, sub); };
      return Bifunctor<P>::bimap(below, k, x.out());
    });
  }
};

template <class P>
  requires ::Data::Duomorph::Biapplicative::IsBiapplicative<P>
struct Applicative<::Data::Duomorph::Fix::Fix_<P>>
    : ApplicativeDefaults<Applicative<::Data::Duomorph::Fix::Fix_<P>>, ::Data::Duomorph::Fix::Fix_<P>> {
  using Record = ::Data::Duomorph::Biapplicative::Biapplicative<P>;

  template <class A>
  static ::Data::Duomorph::Fix::Fix<P, A> pure(A v) {
    return ::Data::Duomorph::Fix::deferredLayer<P, A>([v] { return Record::bipure(pure(v), v); });
  }

  template <class F, class A>
  static ::Data::Duomorph::Fix::Fix<P, ResultOf<F, A>> ap(const ::Data::Duomorph::Fix::Fix<P, F>& fs,
                                                           const ::Data::Duomorph::Fix::Fix<P, A>& xs) {
    return ::Data::Duomorph::Fix::deferredLayer<P, ResultOf<F, A>>([fs, xs] {
      const auto below = [](const ::Data::Duomorph::Fix::Fix<P, F>& subFs, const ::Data::Duomorph::Fix::Fix<P, A>& subXs) {
        return ap(subFs, subXs);
      };
      const auto apply = [](const F& f, const A& a) { return f(a); };
      return Record::biliftA2(below, apply, fs.out(), xs.out());
    });
  }
};

template <class P>
  requires IsBifoldable<P>
struct Foldable<::Data::Duomorph::Fix::Fix_<P>> : FoldableDefaults<Foldable<::Data::Duomorph::Fix::Fix_<P>>> {
  template <class K, class A>
  static ResultOf<K, A> foldMap(K k, const ::Data::Duomorph::Fix::Fix<P, A>& x) {
    return withStackRoom([&] {
      const auto below = [&k](const ::Data::Duomorph::Fix::Fix<P, A>& sub) { return foldMap(k, sub); };
      return Bifoldable<P>::bifoldMap(below, k, x.out());
    });
  }
};

template <class P>
  requires IsBitraversable<P>
struct Traversable<::Data::Duomorph::Fix::Fix_<P>>
    : TraversableDefaults<Traversable<::Data::Duomorph::Fix::Fix_<P>>, ::Data::Duomorph::Fix::Fix_<P>> {
  template <class ApTag = void, class K, class A>
  static auto traverse(K k, const ::Data::Duomorph::Fix::Fix<P, A>& x)
      -> Ap<GivenOrTagOf<ApTag, ResultOf<K, A>>, ::Data::Duomorph::Fix::Fix<P, Arg<GivenOrTagOf<ApTag, ResultOf<K, A>>, ResultOf<K, A>>>> {
    using T = GivenOrTagOf<ApTag, ResultOf<K, A>>;
    using C = Arg<T, ResultOf<K, A>>;
    using Result = ::Data::Duomorph::Fix::Fix<P, C>;
    return withStackRoom([&] {
      const auto below = [&k](const ::Data::Duomorph::Fix::Fix<P, A>& sub) { return traverse<T>(k, sub); };
      return platform::Functor<T>::fmap([](const typename Result::Layer& layer) { return Result(layer); },
                                        Bitraversable<P>::template bitraverse<T>(below, k, x.out()));
    });
  }
};

// ---- Standard family: the field's records ----

template <class P, class A>
  requires IsOrd2<P> && IsOrd<A>
struct Ord<::Data::Duomorph::Fix::Fix<P, A>> {
  using W = ::Data::Duomorph::Fix::Fix<P, A>;
  using Layer = typename W::Layer;
  using Eq = platform::Eq<W>;

  static Ordering compare(const W& x, const W& y) {
    return withStackRoom([&] { return Ord<Layer>::compare(x.out(), y.out()); });
  }
  static bool lt(const W& x, const W& y) {
    return withStackRoom([&] { return Ord<Layer>::lt(x.out(), y.out()); });
  }
  static bool le(const W& x, const W& y) {
    return withStackRoom([&] { return Ord<Layer>::le(x.out(), y.out()); });
  }
  static bool gt(const W& x, const W& y) {
    return withStackRoom([&] { return Ord<Layer>::gt(x.out(), y.out()); });
  }
  static bool ge(const W& x, const W& y) {
    return withStackRoom([&] { return Ord<Layer>::ge(x.out(), y.out()); });
  }
  static W max(const W& x, const W& y) {
    return W(withStackRoom([&] { return Ord<Layer>::max(x.out(), y.out()); }));
  }
  static W min(const W& x, const W& y) {
    return W(withStackRoom([&] { return Ord<Layer>::min(x.out(), y.out()); }));
  }
};

template <class P, class A>
  requires IsShow2<P> && IsShow<A>
struct Show<::Data::Duomorph::Fix::Fix<P, A>> : ShowDefaults<Show<::Data::Duomorph::Fix::Fix<P, A>>, ::Data::Duomorph::Fix::Fix<P, A>> {
  using W = ::Data::Duomorph::Fix::Fix<P, A>;
  static void showsPrec(int d, const W& x, std::string& out) {
    if (showStopped(out)) return;
    ::Data::Duomorph::detail::RecordOf<W>::show(d >= 11, out, [&] {
      if (showStopped(out)) return;  // the layer is not demanded for text already cut off
      withStackRoom([&] { Show<typename W::Layer>::showsPrec(0, x.out(), out); });
    });
  }
};

template <class P, class A>
  requires IsRead2<P> && IsRead<A>
struct Read<::Data::Duomorph::Fix::Fix<P, A>> : ReadDefaults<Read<::Data::Duomorph::Fix::Fix<P, A>>, ::Data::Duomorph::Fix::Fix<P, A>> {
  using W = ::Data::Duomorph::Fix::Fix<P, A>;
  static ReadPrec<W> readPrec() {
    return ::Data::Duomorph::detail::RecordOf<W>::read(11, readPrecOf<typename W::Layer>());
  }
};

// ---- Lifted forms: P's, with this one for the sub-values ----

template <class P>
  requires IsEq2<P>
struct Eq1<::Data::Duomorph::Fix::Fix_<P>> {
  template <class E, class A, class B>
  static bool liftEq(const E& eq, const ::Data::Duomorph::Fix::Fix<P, A>& x, const ::Data::Duomorph::Fix::Fix<P, B>& y) {
    return withStackRoom([&] {
      const auto below = [&eq](const ::Data::Duomorph::Fix::Fix<P, A>& a, const ::Data::Duomorph::Fix::Fix<P, B>& b) {
        return liftEq(eq, a, b);
      };
      return Eq2<P>::liftEq2(below, eq, x.out(), y.out());
    });
  }
};

template <class P>
  requires IsOrd2<P>
struct Ord1<::Data::Duomorph::Fix::Fix_<P>> {
  using Eq1 = platform::Eq1<::Data::Duomorph::Fix::Fix_<P>>;

  template <class C, class A, class B>
  static Ordering liftCompare(const C& cmp, const ::Data::Duomorph::Fix::Fix<P, A>& x,
                              const ::Data::Duomorph::Fix::Fix<P, B>& y) {
    return withStackRoom([&] {
      const auto below = [&cmp](const ::Data::Duomorph::Fix::Fix<P, A>& a, const ::Data::Duomorph::Fix::Fix<P, B>& b) {
        return liftCompare(cmp, a, b);
      };
      return Ord2<P>::liftCompare2(below, cmp, x.out(), y.out());
    });
  }
};

template <class P>
  requires IsShow2<P>
struct Show1<::Data::Duomorph::Fix::Fix_<P>> : Show1Defaults<Show1<::Data::Duomorph::Fix::Fix_<P>>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP& sp, const SL& sl, int d, const ::Data::Duomorph::Fix::Fix<P, A>& x,
                            std::string& out) {
    using W = ::Data::Duomorph::Fix::Fix<P, A>;
    if (showStopped(out)) return;
    ::Data::Duomorph::detail::RecordOf<W>::show(d > 10, out, [&] {
      if (showStopped(out)) return;
      const auto below = [&](int e, const W& sub, std::string& o) { liftShowsPrec(sp, sl, e, sub, o); };
      const auto belowList = [&](const auto& subs, std::string& o) {
        Show1Defaults<Show1<::Data::Duomorph::Fix::Fix_<P>>>::liftShowList(sp, sl, subs, o);
      };
      withStackRoom([&] { Show2<P>::liftShowsPrec2(below, belowList, sp, sl, 0, x.out(), out); });
    });
  }
};

template <class P>
  requires IsRead2<P>
struct Read1<::Data::Duomorph::Fix::Fix_<P>> : Read1Defaults<Read1<::Data::Duomorph::Fix::Fix_<P>>> {
  template <class A>
  static ReadPrec<::Data::Duomorph::Fix::Fix<P, A>> liftReadPrec(ReadPrec<A> rp, ReadPrec<List<A>> rl) {
    using W = ::Data::Duomorph::Fix::Fix<P, A>;
    // The readers of the sub-values are this one again, built when a layer is read.
    ReadPrec<W> below([rp, rl](int d, std::string_view s) { return liftReadPrec(rp, rl)(d, s); });
    ReadPrec<List<W>> belowList([rp, rl](int d, std::string_view s) {
      return Read1Defaults<Read1<::Data::Duomorph::Fix::Fix_<P>>>::liftReadListPrec(rp, rl)(d, s);
    });
    return ::Data::Duomorph::detail::RecordOf<W>::read(
        10, Read2<P>::liftReadPrec2(std::move(below), std::move(belowList), std::move(rp), std::move(rl)));
  }
};

}  // namespace platform
