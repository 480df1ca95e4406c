// Data.Duomorph.Sum: the choice between two two-parameter functors.
//
// `Sum<P, Q, A, B>` holds one of two alternatives, in this order: `L2` with a field of type
// `Ap<P, A, B>` or `R2` with a field of type `Ap<Q, A, B>`. The field is a `platform::Lazy`:
// building `L2`/`R2` evaluates nothing (`Sum<…>::L2(x)`, or `L2<Q>(x)` and `R2<P>(y)` with the
// rest read from the field's type). Tags: `Sum_<P, Q>` (two parameters open), `Sum_<P, Q, A>`
// (the last open) and `Sum_<P>`, the bifunctor transformer replacing the right-hand functor
// (`Ap<Sum_<P>, Q>` is `Sum_<P, Q>`).
//
// Every operation looks at the alternative held and hands the work to its component (P's or
// P a's records for `L2`, Q's or Q a's for `R2`), in one of two ways: deferred (the result
// constructor at once, around a deferred call of the component's operation: `bimap`, `first`,
// `second`, `swap`, `fmap`, `<$` and `bifmap` of an `R2`) or direct (the component's result is
// the result: `bifoldMap`, `foldr`, `foldMap`, `null`, `bitraverse`, `traverse`, `bibind` of an
// `R2`). Records:
// - of `Sum_<P, Q>` from P's and Q's: Bifunctor (`first`/`second` the components' own),
//   Bifoldable (`bifoldMap`; the others the defaults over it), Bitraversable, Swap (the
//   alternative kept);
// - of `Sum_<P, Q, A>` from the one-parameter tags of `Ap<P, A, ·>` and `Ap<Q, A, ·>`: Functor
//   (`fmap`, and `<$` the components' own), Foldable (`foldr`, `foldMap`, `null`; the fourteen
//   others the platform's defaults), Traversable;
// - BifunctorFunctor and BifunctorMonad of `Sum_<P>` (Data/Duomorph/Functor.hpp): `bifmap t`,
//   `bibind k` and `bijoin` of an `L2` return the argument itself at the new type (a new shell
//   around the same field handle; t and k are not called, nothing is evaluated); `bifmap t (R2
//   y)` is `R2 (t y)`, t y deferred; `bibind k (R2 y)` is `k y`; `bijoin (R2 y)` is y's value;
//   `bireturn` takes its argument deferred and keeps it so inside `R2`.
// Standard instances, the alternatives told apart first (every `L2` before every `R2`):
// - `==` the component's `==` (`/=` its negation); `compare` the component's `compare`; `<` the
//   component's `<`, and `<=`, `>`, `>=` through it (`x <= y` is not `y < x`, `x > y` is
//   `y < x`, `x >= y` is not `x < y`); `max`/`min` the defaults through `<=`, returning an
//   argument;
// - "L2 " or "R2 " and the field at precedence 11, in parentheses above 10; the reader tries
//   `L2`, then `R2`, keeping every parse, in up to maxRedundantParens pairs of parentheses,
//   bare up to 10;
// - Eq2/Ord2/Show2/Read2 of `Sum_<P, Q>` from P's and Q's, through `showsUnaryWith` and
//   `readData`; Eq1/Ord1/Show1/Read1 of `Sum_<P, Q, A>` the same with A's own as the first;
// - Generic and Generic1 (the left alternative `L2`), the type representation of "Sum" in
//   module "Data.Duomorph.Sum".
#pragma once

#include <source_location>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "Data/Duomorph/Functor.hpp"
#include "Data/Duomorph/detail/FirstFixed.hpp"
#include "Data/Duomorph/detail/WrapperTags.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Folds/Bifoldable.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Folds/Bitraversable.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Interfaces/Eq1.hpp"
#include "platform/Error.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Interfaces/Swap.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace Data::Duomorph::Sum {

using platform::Ap;
using platform::Lazy;

template <class P, class... Fixed>
struct Sum_;

template <class P, class Q, class A, class B>
class Sum {
 public:
  using first_parameter = A;
  using value_type = B;
  using two_parameter_tag = Sum_<P, Q>;
  using Left = Ap<P, A, B>;
  using Right = Ap<Q, A, B>;

  static Sum L2(Lazy<Left> x) { return Sum(std::in_place_index<0>, std::move(x)); }
  static Sum R2(Lazy<Right> y) { return Sum(std::in_place_index<1>, std::move(y)); }

  bool isL2() const noexcept { return alternative_.index() == 0; }
  // The field of an L2 (of an R2), as it is. The other alternative raises ErrorCall
  // "Data.Duomorph.Sum.l2: R2" ("Data.Duomorph.Sum.r2: L2") with the caller's call site.
  const Lazy<Left>& l2(const std::source_location& caller = std::source_location::current()) const {
    if (!isL2()) [[unlikely]] platform::raiseAtCaller("Data.Duomorph.Sum.l2: R2", "l2", caller);
    return *std::get_if<0>(&alternative_);
  }
  const Lazy<Right>& r2(const std::source_location& caller = std::source_location::current()) const {
    if (isL2()) [[unlikely]] platform::raiseAtCaller("Data.Duomorph.Sum.r2: L2", "r2", caller);
    return *std::get_if<1>(&alternative_);
  }

  // The component's == on equal alternatives; false on different ones, the fields untouched.
  friend bool operator==(const Sum& x, const Sum& y)
    requires platform::IsEq<Left> && platform::IsEq<Right>
  {
    if (x.isL2() != y.isL2()) return false;
    if (x.isL2()) return platform::Eq<Left>::eq(x.l2().force(), y.l2().force());
    return platform::Eq<Right>::eq(x.r2().force(), y.r2().force());
  }

 private:
  template <std::size_t I, class Field>
  Sum(std::in_place_index_t<I> index, Field field) : alternative_(index, std::move(field)) {}

  std::variant<Lazy<Left>, Lazy<Right>> alternative_;
};

// The bifunctor transformer Sum p.
template <class P>
struct Sum_<P> {
  template <class Q>
  using apply = Sum_<P, Q>;
};

template <class P, class Q>
struct Sum_<P, Q> : ::Data::Duomorph::detail::TwoParameterTag<Sum, Sum_, P, Q> {};

template <class P, class Q, class A>
struct Sum_<P, Q, A> : ::Data::Duomorph::detail::OneParameterTag<Sum_<P, Q>, A> {};

// L2 x and R2 y, the parameters read from the field's type (evaluated or deferred).
template <class Q, class Field>
auto L2(Field x) {
  using Value = platform::Undeferred<Field>;
  using P = platform::Tag2Of<Value>;
  return Sum<P, Q, platform::Arg1<P, Value>, platform::Arg2<P, Value>>::L2(Lazy<Value>(std::move(x)));
}
template <class P, class Field>
auto R2(Field y) {
  using Value = platform::Undeferred<Field>;
  using Q = platform::Tag2Of<Value>;
  return Sum<P, Q, platform::Arg1<Q, Value>, platform::Arg2<Q, Value>>::R2(Lazy<Value>(std::move(y)));
}

namespace detail {

// The Sum of the same alternative around onP(x) or onQ(y), deferred; the new parameters read
// from onP's result.
template <class P, class Q, class A, class B, class OnP, class OnQ>
auto mapEach(const Sum<P, Q, A, B>& s, OnP onP, OnQ onQ) {
  using NewLeft = std::decay_t<std::invoke_result_t<OnP&, const Ap<P, A, B>&>>;
  using Result = Sum<P, Q, platform::Arg1<P, NewLeft>, platform::Arg2<P, NewLeft>>;
  using NewRight = typename Result::Right;
  if (s.isL2()) return Result::L2(Lazy<NewLeft>::defer([onP, x = s.l2()] { return onP(x.force()); }));
  return Result::R2(Lazy<NewRight>::defer([onQ, y = s.r2()] { return NewRight(onQ(y.force())); }));
}

// onP(x) or onQ(y), direct.
template <class P, class Q, class A, class B, class OnP, class OnQ>
auto onEach(const Sum<P, Q, A, B>& s, const OnP& onP, const OnQ& onQ) {
  if (s.isL2()) return onP(s.l2().force());
  return onQ(s.r2().force());
}

}  // namespace detail

}  // namespace Data::Duomorph::Sum

namespace platform {

template <class P, class Q, class A, class B>
struct Declaration<::Data::Duomorph::Sum::Sum<P, Q, A, B>> {
  using S = ::Data::Duomorph::Sum::Sum<P, Q, A, B>;
  using Left = typename S::Left;
  using Right = typename S::Right;
  static constexpr TypeName type{"duomorph", "Data.Duomorph.Sum", "Sum"};
  using Parameters = TypeList<P, Q, A, B>;
  static constexpr Instance instances = Instance::Typeable | Instance::Generic | Instance::Generic1;
  static constexpr auto constructors = std::tuple{
      prefix<S>("L2", [](const S& s) -> const Left& { return s.l2().force(); })
          .when([](const S& s) { return s.isL2(); })
          .builtBy([](Left x) { return S::L2(std::move(x)); }),
      prefix<S>("R2", [](const S& s) -> const Right& { return s.r2().force(); })
          .when([](const S& s) { return !s.isL2(); })
          .builtBy([](Right y) { return S::R2(std::move(y)); })};
};

// ---- Two-parameter records ----

template <class P, class Q>
  requires IsBifunctor<P> && IsBifunctor<Q>
struct Bifunctor<::Data::Duomorph::Sum::Sum_<P, Q>> {
  template <class A>
  using Functor = platform::Functor<::Data::Duomorph::Sum::Sum_<P, Q, A>>;

  template <class F, class G, class A, class B>
  static auto bimap(F f, G g, const ::Data::Duomorph::Sum::Sum<P, Q, A, B>& s) {
    return ::Data::Duomorph::Sum::detail::mapEach(
        s, [f, g](const Ap<P, A, B>& x) { return Bifunctor<P>::bimap(f, g, x); },
        [f, g](const Ap<Q, A, B>& y) { return Bifunctor<Q>::bimap(f, g, y); });
  }
  template <class F, class A, class B>
  static auto first(F f, const ::Data::Duomorph::Sum::Sum<P, Q, A, B>& s) {
    return ::Data::Duomorph::Sum::detail::mapEach(s, [f](const Ap<P, A, B>& x) { return Bifunctor<P>::first(f, x); },
                                                  [f](const Ap<Q, A, B>& y) { return Bifunctor<Q>::first(f, y); });
  }
  template <class G, class A, class B>
  static auto second(G g, const ::Data::Duomorph::Sum::Sum<P, Q, A, B>& s) {
    return ::Data::Duomorph::Sum::detail::mapEach(s, [g](const Ap<P, A, B>& x) { return Bifunctor<P>::second(g, x); },
                                                  [g](const Ap<Q, A, B>& y) { return Bifunctor<Q>::second(g, y); });
  }
};

template <class P, class Q>
  requires IsBifoldable<P> && IsBifoldable<Q>
struct Bifoldable<::Data::Duomorph::Sum::Sum_<P, Q>> : BifoldableDefaults<Bifoldable<::Data::Duomorph::Sum::Sum_<P, Q>>> {
  template <class F, class G, class A, class B>
  static auto bifoldMap(F f, G g, const ::Data::Duomorph::Sum::Sum<P, Q, A, B>& s) {
    return ::Data::Duomorph::Sum::detail::onEach(
        s, [&](const Ap<P, A, B>& x) { return Bifoldable<P>::bifoldMap(f, g, x); },
        [&](const Ap<Q, A, B>& y) { return Bifoldable<Q>::bifoldMap(f, g, y); });
  }
};

template <class P, class Q>
  requires IsBitraversable<P> && IsBitraversable<Q>
struct Bitraversable<::Data::Duomorph::Sum::Sum_<P, Q>> {
  using Bifunctor = platform::Bifunctor<::Data::Duomorph::Sum::Sum_<P, Q>>;
  using Bifoldable = platform::Bifoldable<::Data::Duomorph::Sum::Sum_<P, Q>>;

  template <class ApTag = void, class F, class G, class A, class B>
  static auto bitraverse(F f, G g, const ::Data::Duomorph::Sum::Sum<P, Q, A, B>& s) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    using Result = ::Data::Duomorph::Sum::Sum<P, Q, Arg<T, ResultOf<F, A>>, Arg<T, ResultOf<G, B>>>;
    return ::Data::Duomorph::Sum::detail::onEach(
        s,
        [&](const Ap<P, A, B>& x) {
          return platform::Functor<T>::fmap([](typename Result::Left l) { return Result::L2(std::move(l)); },
                                            Bitraversable<P>::template bitraverse<T>(f, g, x));
        },
        [&](const Ap<Q, A, B>& y) {
          return platform::Functor<T>::fmap([](typename Result::Right r) { return Result::R2(std::move(r)); },
                                            Bitraversable<Q>::template bitraverse<T>(f, g, y));
        });
  }
};

template <class P, class Q>
  requires IsSwap<P> && IsSwap<Q>
struct Swap<::Data::Duomorph::Sum::Sum_<P, Q>> {
  template <class A, class B>
  static auto swap(const ::Data::Duomorph::Sum::Sum<P, Q, A, B>& s) {
    return ::Data::Duomorph::Sum::detail::mapEach(s, [](const Ap<P, A, B>& x) { return Swap<P>::swap(x); },
                                                  [](const Ap<Q, A, B>& y) { return Swap<Q>::swap(y); });
  }
};

// ---- Over the last parameter, through the components' one-parameter records ----

template <class P, class Q, class A>
  requires IsFunctor<::Data::Duomorph::detail::FirstFixed<P, A>> && IsFunctor<::Data::Duomorph::detail::FirstFixed<Q, A>>
struct Functor<::Data::Duomorph::Sum::Sum_<P, Q, A>> {
  using OnP = Functor<::Data::Duomorph::detail::FirstFixed<P, A>>;
  using OnQ = Functor<::Data::Duomorph::detail::FirstFixed<Q, A>>;

  template <class F, class B>
  static auto fmap(F f, const ::Data::Duomorph::Sum::Sum<P, Q, A, B>& s) {
    return ::Data::Duomorph::Sum::detail::mapEach(s, [f](const Ap<P, A, B>& x) { return OnP::fmap(f, x); },
                                                  [f](const Ap<Q, A, B>& y) { return OnQ::fmap(f, y); });
  }
  template <class V, class B>
  static auto replace(const V& v, const ::Data::Duomorph::Sum::Sum<P, Q, A, B>& s) {
    return ::Data::Duomorph::Sum::detail::mapEach(s, [v](const Ap<P, A, B>& x) { return OnP::replace(v, x); },
                                                  [v](const Ap<Q, A, B>& y) { return OnQ::replace(v, y); });
  }
};

template <class P, class Q, class A>
  requires IsFoldable<::Data::Duomorph::detail::FirstFixed<P, A>> && IsFoldable<::Data::Duomorph::detail::FirstFixed<Q, A>>
struct Foldable<::Data::Duomorph::Sum::Sum_<P, Q, A>> : FoldableDefaults<Foldable<::Data::Duomorph::Sum::Sum_<P, Q, A>>> {
  using OnP = Foldable<::Data::Duomorph::detail::FirstFixed<P, A>>;
  using OnQ = Foldable<::Data::Duomorph::detail::FirstFixed<Q, A>>;

  template <class F, class Z, class B>
  static Accumulator<Z> foldr(F f, Z z, const ::Data::Duomorph::Sum::Sum<P, Q, A, B>& s) {
    return ::Data::Duomorph::Sum::detail::onEach(s, [&](const Ap<P, A, B>& x) { return OnP::foldr(f, z, x); },
                                                 [&](const Ap<Q, A, B>& y) { return OnQ::foldr(f, z, y); });
  }
  template <class F, class B>
  static auto foldMap(F f, const ::Data::Duomorph::Sum::Sum<P, Q, A, B>& s) {
    return ::Data::Duomorph::Sum::detail::onEach(s, [&](const Ap<P, A, B>& x) { return OnP::foldMap(f, x); },
                                                 [&](const Ap<Q, A, B>& y) { return OnQ::foldMap(f, y); });
  }
  template <class B>
  static bool null(const ::Data::Duomorph::Sum::Sum<P, Q, A, B>& s) {
    return ::Data::Duomorph::Sum::detail::onEach(s, [](const Ap<P, A, B>& x) { return OnP::null(x); },
                                                 [](const Ap<Q, A, B>& y) { return OnQ::null(y); });
  }
};

template <class P, class Q, class A>
  requires IsTraversable<::Data::Duomorph::detail::FirstFixed<P, A>> &&
           IsTraversable<::Data::Duomorph::detail::FirstFixed<Q, A>>
struct Traversable<::Data::Duomorph::Sum::Sum_<P, Q, A>>
    : TraversableDefaults<Traversable<::Data::Duomorph::Sum::Sum_<P, Q, A>>, ::Data::Duomorph::Sum::Sum_<P, Q, A>> {
  using OnP = Traversable<::Data::Duomorph::detail::FirstFixed<P, A>>;
  using OnQ = Traversable<::Data::Duomorph::detail::FirstFixed<Q, A>>;

  template <class ApTag = void, class F, class B>
  static auto traverse(F f, const ::Data::Duomorph::Sum::Sum<P, Q, A, B>& s) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, B>>;
    using Result = ::Data::Duomorph::Sum::Sum<P, Q, A, Arg<T, ResultOf<F, B>>>;
    return ::Data::Duomorph::Sum::detail::onEach(
        s,
        [&](const Ap<P, A, B>& x) {
          return platform::Functor<T>::fmap([](typename Result::Left l) { return Result::L2(std::move(l)); },
                                            OnP::template traverse<T>(f, x));
        },
        [&](const Ap<Q, A, B>& y) {
          return platform::Functor<T>::fmap([](typename Result::Right r) { return Result::R2(std::move(r)); },
                                            OnQ::template traverse<T>(f, y));
        });
  }
};

// ---- Standard instances ----

template <class P, class Q, class A, class B>
  requires IsOrd<Ap<P, A, B>> && IsOrd<Ap<Q, A, B>>
struct Ord<::Data::Duomorph::Sum::Sum<P, Q, A, B>> {
  using S = ::Data::Duomorph::Sum::Sum<P, Q, A, B>;
  using Eq = platform::Eq<S>;

  static Ordering compare(const S& x, const S& y) {
    if (x.isL2() != y.isL2()) return x.isL2() ? Ordering::LT : Ordering::GT;
    if (x.isL2()) return Ord<typename S::Left>::compare(x.l2().force(), y.l2().force());
    return Ord<typename S::Right>::compare(x.r2().force(), y.r2().force());
  }
  static bool lt(const S& x, const S& y) {
    if (x.isL2() != y.isL2()) return x.isL2();
    if (x.isL2()) return Ord<typename S::Left>::lt(x.l2().force(), y.l2().force());
    return Ord<typename S::Right>::lt(x.r2().force(), y.r2().force());
  }
  static bool le(const S& x, const S& y) { return !lt(y, x); }
  static bool gt(const S& x, const S& y) { return lt(y, x); }
  static bool ge(const S& x, const S& y) { return !lt(x, y); }
  static S max(const S& x, const S& y) { return le(x, y) ? y : x; }
  static S min(const S& x, const S& y) { return le(x, y) ? x : y; }
};

template <class P, class Q, class A, class B>
  requires IsShow<Ap<P, A, B>> && IsShow<Ap<Q, A, B>>
struct Show<::Data::Duomorph::Sum::Sum<P, Q, A, B>> : ShowDefaults<Show<::Data::Duomorph::Sum::Sum<P, Q, A, B>>, ::Data::Duomorph::Sum::Sum<P, Q, A, B>> {
  using S = ::Data::Duomorph::Sum::Sum<P, Q, A, B>;
  static void showsPrec(int d, const S& s, std::string& out) {
    if (s.isL2()) {
      showsUnaryWith(showsPrecOf<typename S::Left>, "L2", d, s.l2().force(), out);
    } else {
      showsUnaryWith(showsPrecOf<typename S::Right>, "R2", d, s.r2().force(), out);
    }
  }
};

template <class P, class Q, class A, class B>
  requires IsRead<Ap<P, A, B>> && IsRead<Ap<Q, A, B>>
struct Read<::Data::Duomorph::Sum::Sum<P, Q, A, B>> : ReadDefaults<Read<::Data::Duomorph::Sum::Sum<P, Q, A, B>>, ::Data::Duomorph::Sum::Sum<P, Q, A, B>> {
  using S = ::Data::Duomorph::Sum::Sum<P, Q, A, B>;
  static ReadPrec<S> readPrec() {
    return readData(alt(readUnaryWith(readPrecOf<typename S::Left>(), "L2", [](typename S::Left x) { return S::L2(std::move(x)); }),
                        readUnaryWith(readPrecOf<typename S::Right>(), "R2", [](typename S::Right y) { return S::R2(std::move(y)); })));
  }
};

// ---- Lifted forms ----

template <class P, class Q>
  requires IsEq2<P> && IsEq2<Q>
struct Eq2<::Data::Duomorph::Sum::Sum_<P, Q>> {
  template <class A>
  using Eq1 = platform::Eq1<::Data::Duomorph::Sum::Sum_<P, Q, A>>;

  template <class F, class G, class X, class Y>
  static bool liftEq2(const F& f, const G& g, const X& x, const Y& y) {
    if (x.isL2() != y.isL2()) return false;
    if (x.isL2()) return Eq2<P>::liftEq2(f, g, x.l2().force(), y.l2().force());
    return Eq2<Q>::liftEq2(f, g, x.r2().force(), y.r2().force());
  }
};

template <class P, class Q>
  requires IsOrd2<P> && IsOrd2<Q>
struct Ord2<::Data::Duomorph::Sum::Sum_<P, Q>> {
  using Eq2 = platform::Eq2<::Data::Duomorph::Sum::Sum_<P, Q>>;
  template <class A>
  using Ord1 = platform::Ord1<::Data::Duomorph::Sum::Sum_<P, Q, A>>;

  template <class F, class G, class X, class Y>
  static Ordering liftCompare2(const F& f, const G& g, const X& x, const Y& y) {
    if (x.isL2() != y.isL2()) return x.isL2() ? Ordering::LT : Ordering::GT;
    if (x.isL2()) return Ord2<P>::liftCompare2(f, g, x.l2().force(), y.l2().force());
    return Ord2<Q>::liftCompare2(f, g, x.r2().force(), y.r2().force());
  }
};

template <class P, class Q>
  requires IsShow2<P> && IsShow2<Q>
struct Show2<::Data::Duomorph::Sum::Sum_<P, Q>> : Show2Defaults<Show2<::Data::Duomorph::Sum::Sum_<P, Q>>> {
  template <class SP1, class SL1, class SP2, class SL2, class S>
  static void liftShowsPrec2(const SP1& sp1, const SL1& sl1, const SP2& sp2, const SL2& sl2, int d, const S& s,
                             std::string& out) {
    if (s.isL2()) {
      const auto field = [&](int e, const auto& x, std::string& o) { Show2<P>::liftShowsPrec2(sp1, sl1, sp2, sl2, e, x, o); };
      showsUnaryWith(field, "L2", d, s.l2().force(), out);
    } else {
      const auto field = [&](int e, const auto& y, std::string& o) { Show2<Q>::liftShowsPrec2(sp1, sl1, sp2, sl2, e, y, o); };
      showsUnaryWith(field, "R2", d, s.r2().force(), out);
    }
  }
};

template <class P, class Q>
  requires IsRead2<P> && IsRead2<Q>
struct Read2<::Data::Duomorph::Sum::Sum_<P, Q>> : Read2Defaults<Read2<::Data::Duomorph::Sum::Sum_<P, Q>>> {
  template <class A, class B>
  static ReadPrec<::Data::Duomorph::Sum::Sum<P, Q, A, B>> liftReadPrec2(ReadPrec<A> rp1, ReadPrec<List<A>> rl1,
                                                                       ReadPrec<B> rp2, ReadPrec<List<B>> rl2) {
    using S = ::Data::Duomorph::Sum::Sum<P, Q, A, B>;
    return readData(alt(readUnaryWith(Read2<P>::liftReadPrec2(rp1, rl1, rp2, rl2), "L2",
                                      [](typename S::Left x) { return S::L2(std::move(x)); }),
                        readUnaryWith(Read2<Q>::liftReadPrec2(rp1, rl1, rp2, rl2), "R2",
                                      [](typename S::Right y) { return S::R2(std::move(y)); })));
  }
};

template <class P, class Q, class A>
  requires IsEq2<P> && IsEq2<Q> && IsEq<A>
struct Eq1<::Data::Duomorph::Sum::Sum_<P, Q, A>> {
  template <class G, class X, class Y>
  static bool liftEq(const G& g, const X& x, const Y& y) {
    return Eq2<::Data::Duomorph::Sum::Sum_<P, Q>>::liftEq2(Eq<A>::eq, g, x, y);
  }
};

template <class P, class Q, class A>
  requires IsOrd2<P> && IsOrd2<Q> && IsOrd<A>
struct Ord1<::Data::Duomorph::Sum::Sum_<P, Q, A>> {
  using Eq1 = platform::Eq1<::Data::Duomorph::Sum::Sum_<P, Q, A>>;

  template <class G, class X, class Y>
  static Ordering liftCompare(const G& g, const X& x, const Y& y) {
    return Ord2<::Data::Duomorph::Sum::Sum_<P, Q>>::liftCompare2(Ord<A>::compare, g, x, y);
  }
};

template <class P, class Q, class A>
  requires IsShow2<P> && IsShow2<Q> && IsShow<A>
struct Show1<::Data::Duomorph::Sum::Sum_<P, Q, A>> : Show1Defaults<Show1<::Data::Duomorph::Sum::Sum_<P, Q, A>>> {
  template <class SP, class SL, class S>
  static void liftShowsPrec(const SP& sp, const SL& sl, int d, const S& s, std::string& out) {
    Show2<::Data::Duomorph::Sum::Sum_<P, Q>>::liftShowsPrec2(showsPrecOf<A>, showListOf<A>, sp, sl, d, s, out);
  }
};

template <class P, class Q, class A>
  requires IsRead2<P> && IsRead2<Q> && IsRead<A>
struct Read1<::Data::Duomorph::Sum::Sum_<P, Q, A>> : Read1Defaults<Read1<::Data::Duomorph::Sum::Sum_<P, Q, A>>> {
  template <class B>
  static ReadPrec<::Data::Duomorph::Sum::Sum<P, Q, A, B>> liftReadPrec(ReadPrec<B> rp, ReadPrec<List<B>> rl) {
    return Read2<::Data::Duomorph::Sum::Sum_<P, Q>>::liftReadPrec2(readPrecOf<A>(), readListPrecOf<A>(), std::move(rp),
                                                                   std::move(rl));
  }
};

}  // namespace platform

// ---- The bifunctor functor and monad of Sum p ----

namespace Data::Duomorph::Functor {

template <class P>
struct BifunctorFunctor<Sum::Sum_<P>> {
  // The transformation from Sum p q to Sum p r of a transformation t from q to r.
  template <class T>
  static auto bifmap(T t) {
    return [t = std::move(t)]<class Q, class A, class B>(const Sum::Sum<P, Q, A, B>& s) {
      using NewRight = std::decay_t<std::invoke_result_t<const T&, const platform::Ap<Q, A, B>&>>;
      using Result = Sum::Sum<P, platform::Tag2Of<NewRight>, A, B>;
      if (s.isL2()) return Result::L2(s.l2());
      return Result::R2(platform::Lazy<NewRight>::defer([t, y = s.r2()] { return t(y.force()); }));
    };
  }
};

template <class P>
struct BifunctorMonad<Sum::Sum_<P>> {
  using BifunctorFunctor = Functor::BifunctorFunctor<Sum::Sum_<P>>;

  // R2 y, y kept deferred.
  static auto bireturn() {
    return takesDeferred([]<class Y>(const platform::Lazy<Y>& y) {
      using Q = platform::Tag2Of<Y>;
      return Sum::Sum<P, Q, platform::Arg1<Q, Y>, platform::Arg2<Q, Y>>::R2(y);
    });
  }
  template <class K>
  static auto bibind(K k) {
    return [k = std::move(k)]<class Q, class A, class B>(const Sum::Sum<P, Q, A, B>& s) {
      using Result = std::decay_t<std::invoke_result_t<const K&, const platform::Ap<Q, A, B>&>>;
      if (s.isL2()) return Result::L2(s.l2());
      return Result(k(s.r2().force()));
    };
  }
  static auto bijoin() {
    return []<class Q, class A, class B>(const Sum::Sum<P, Sum::Sum_<P, Q>, A, B>& s) {
      using Result = Sum::Sum<P, Q, A, B>;
      if (s.isL2()) return Result::L2(s.l2());
      return Result(s.r2().force());
    };
  }
};

}  // namespace Data::Duomorph::Functor
