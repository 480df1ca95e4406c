// The inclusive-or value: `These<A, B>` holds an A (`This`), a B (`That`), or both (`These`).
//
// The here part of a value is its left part (present in This and These), the there part its
// right part (present in That and These). Constructors, in this order (the index is the ordering,
// the hash tag and the byte tag): 0 `This`, 1 `That`, 2 `These`.
//
//   These<int, char> a = This(1);        // side-tagged values convert to any matching These
//   These<int, char> b = That('x');
//   auto c = These(1, 'x');              // both parts: the class's own constructor, deduced
//
// Fields are evaluated values; a function that gives back its input unchanged (`fmap` over a
// This, `mapThis` of a That …) calls no user function and copies the fields' handles without
// recomputing anything.
//
// The functions of the module: case analysis (`these`), defaults (`fromThese`), merging
// (`mergeThese`, `mergeTheseWith`), partitions of lists and distribution over pairs. The
// partitions work on endless lists: their outputs are deferred lists that share one walk of
// the input, which classifies each element once, however many outputs are read.
//
// Records (namespace platform): Semigroup (no Monoid: no value is neutral); Functor, Foldable,
// Traversable, Applicative and Monad of `These_<A>` (the right part; the applicative and the
// monad combine left parts with A's `<>`, the left operand's first); Bifunctor, Bifoldable,
// Bifoldable1, Bitraversable, Swap and Assoc of `These_<>`; Eq, Ord, Show, Read, Hashable,
// Binary and NFData with their lifted forms; Typeable, Data, Generic and Generic1 from the
// declaration.
//
// Text form: "This 1", "That 'x'", "These 1 'x'", parts at precedence 11, in parentheses above
// precedence 10. Byte form: the index as an 8-byte big-endian Int, then the parts, left first; a
// decoder fails on any other index with "Invalid These index". Hash: the salt multiplied by
// 0x9ffaac085635bc91 and xored with the index (wrapping), then the parts, left first.
#pragma once

#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Assoc.hpp"
#include "platform/Folds/Bifoldable.hpp"
#include "platform/Folds/Bifoldable1.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Text/Binary.hpp"
#include "platform/Folds/Bitraversable.hpp"
#include "platform/Reflection/Data.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Either.hpp"
#include "platform/Interfaces/Eq1.hpp"
#include "platform/Error.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Interfaces/Hashable.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Text/Lex.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/ListFilter.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/NFData.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Interfaces/Semigroup.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Interfaces/Swap.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace Davu::Duvar {

namespace detail {
template <class A>
struct ThisValue {
  A value;
};
template <class B>
struct ThatValue {
  B value;
};
}  // namespace detail

template <class A, class B>
class These {
 public:
  using here_type = A;
  using there_type = B;

  // Both parts: `These(a, b)`.
  These(A here, B there) : v_(std::in_place_index<2>, Both{std::move(here), std::move(there)}) {}

  // `This(a)` and `That(b)` below make side-tagged values that convert to any These with a
  // matching side, so the other type need not be spelled.
  template <class X>
    requires std::is_convertible_v<X, A>
  These(detail::ThisValue<X> x) : v_(std::in_place_index<0>, Here{A(std::move(x.value))}) {}
  template <class Y>
    requires std::is_convertible_v<Y, B>
  These(detail::ThatValue<Y> y) : v_(std::in_place_index<1>, There{B(std::move(y.value))}) {}

  static These this_(A here) { return These(std::in_place_index<0>, Here{std::move(here)}); }
  static These that(B there) { return These(std::in_place_index<1>, There{std::move(there)}); }

  // 0 for This, 1 for That, 2 for These.
  std::size_t index() const noexcept { return v_.index(); }

  // Precondition: the value has a here part (This or These).
  const A& here() const {
    assert(index() != 1);
    return index() == 0 ? std::get_if<0>(&v_)->value : std::get_if<2>(&v_)->here;
  }
  // Precondition: the value has a there part (That or These).
  const B& there() const {
    assert(index() != 0);
    return index() == 1 ? std::get_if<1>(&v_)->value : std::get_if<2>(&v_)->there;
  }

 private:
  struct Here {
    A value;
  };
  struct There {
    B value;
  };
  struct Both {
    A here;
    B there;
  };

  template <std::size_t I, class X>
  These(std::in_place_index_t<I> i, X&& x) : v_(i, std::forward<X>(x)) {}

  std::variant<Here, There, Both> v_;
};

template <class A>
detail::ThisValue<std::decay_t<A>> This(A&& a) {
  return {std::forward<A>(a)};
}
template <class B>
detail::ThatValue<std::decay_t<B>> That(B&& b) {
  return {std::forward<B>(b)};
}

// These_<A>: These with its left type fixed, for one-parameter interfaces (Functor …) over the
// right part; These_<>: both open, for two-parameter interfaces (Bifunctor …).
template <class... Fixed>
struct These_;

template <class A>
struct These_<A> {
  template <class B>
  using apply = These<A, B>;
  template <class FB>
  using arg = typename FB::there_type;
};

template <>
struct These_<> {
  template <class A, class B>
  using apply = These<A, B>;
  template <class FAB>
  using arg1 = typename FAB::here_type;
  template <class FAB>
  using arg2 = typename FAB::there_type;
};

// Case analysis: onThis(a) of a This, onThat(b) of a That, onThese(a, b) of a These.
template <class F, class G, class H, class A, class B>
platform::ResultOf<F, A> these(F onThis, G onThat, H onThese, const These<A, B>& t) {
  switch (t.index()) {
    case 0: return onThis(t.here());
    case 1: return onThat(t.there());
    default: return onThese(t.here(), t.there());
  }
}

// The parts as a pair, a missing one replaced by its default.
template <class A, class B>
std::pair<A, B> fromThese(A defaultHere, B defaultThere, const These<A, B>& t) {
  switch (t.index()) {
    case 0: return {t.here(), std::move(defaultThere)};
    case 1: return {std::move(defaultHere), t.there()};
    default: return {t.here(), t.there()};
  }
}

// The one part, or both combined with f(here, there).
template <class F, class A>
A mergeThese(F f, const These<A, A>& t) {
  return these([](const A& a) { return a; }, [](const A& a) { return a; },
               [&f](const A& a, const A& b) { return A(f(a, b)); }, t);
}

// f(a) of a This, g(b) of a That, combine(f(a), g(b)) of a These.
template <class F, class G, class Op, class A, class B>
platform::ResultOf<F, A> mergeTheseWith(F f, G g, Op combine, const These<A, B>& t) {
  using C = platform::ResultOf<F, A>;
  return these([&f](const A& a) { return C(f(a)); }, [&g](const B& b) { return C(g(b)); },
               [&](const A& a, const B& b) {
                 C here = f(a);
                 return C(combine(here, C(g(b))));
               },
               t);
}

namespace detail {

// The outputs of a partition: lists that share one walk of the input. The walk is the input
// mapped on demand to each element's contributions (one optional value per output), so each
// element is classified once; each output picks its values out of the walk.
template <class Walk, std::size_t I>
auto pickFromWalk(const Walk& walk) {
  using Contributions = typename Walk::value_type;
  using Out = typename std::tuple_element_t<I, Contributions>::value_type;
  return platform::Lazy<platform::List<Out>>::defer(
      [walk] { return platform::mapMaybe([](const Contributions& c) { return std::get<I>(c); }, walk); });
}

template <class Classify, class T, std::size_t... I>
auto partitionBy(Classify classify, const platform::List<T>& xs, std::index_sequence<I...>) {
  const auto walk = platform::Functor<platform::List_>::fmap(std::move(classify), xs);
  return std::tuple{pickFromWalk<std::decay_t<decltype(walk)>, I>(walk)...};
}

}  // namespace detail

// The left parts of the This values, the right parts of the That values and the pairs of the
// These values, each in input order. The three lists are deferred and share one walk of xs.
template <class A, class B>
std::tuple<platform::Lazy<platform::List<A>>, platform::Lazy<platform::List<B>>,
           platform::Lazy<platform::List<std::pair<A, B>>>>
partitionThese(const platform::List<These<A, B>>& xs) {
  using Contributions = std::tuple<platform::Maybe<A>, platform::Maybe<B>, platform::Maybe<std::pair<A, B>>>;
  const auto classify = [](const These<A, B>& t) {
    switch (t.index()) {
      case 0: return Contributions{t.here(), platform::Nothing, platform::Nothing};
      case 1: return Contributions{platform::Nothing, t.there(), platform::Nothing};
      default: return Contributions{platform::Nothing, platform::Nothing, std::pair<A, B>(t.here(), t.there())};
    }
  };
  return detail::partitionBy(classify, xs, std::make_index_sequence<3>{});
}

// The here parts and the there parts, each in input order (a These gives to both). The two
// lists are deferred and share one walk of xs.
template <class A, class B>
std::pair<platform::Lazy<platform::List<A>>, platform::Lazy<platform::List<B>>> partitionHereThere(
    const platform::List<These<A, B>>& xs) {
  using Contributions = std::tuple<platform::Maybe<A>, platform::Maybe<B>>;
  const auto classify = [](const These<A, B>& t) {
    Contributions c;
    if (t.index() != 1) std::get<0>(c) = t.here();
    if (t.index() != 0) std::get<1>(c) = t.there();
    return c;
  };
  auto [heres, theres] = detail::partitionBy(classify, xs, std::make_index_sequence<2>{});
  return {std::move(heres), std::move(theres)};
}

// The Left values and the Right values of a non-empty list, as This, That or These of non-empty
// lists in order. Deciding the constructor reads the tail up to its first element of the other
// kind than the head's; each non-empty tail is an evaluated list, so it is read up to its own
// first element as well.
template <class A, class B>
These<platform::NonEmpty<A>, platform::NonEmpty<B>> partitionEithersNE(const platform::NonEmpty<platform::Either<A, B>>& xs) {
  using Result = These<platform::NonEmpty<A>, platform::NonEmpty<B>>;
  const auto lefts = [](const platform::List<platform::Either<A, B>>& es) {
    return platform::mapMaybe(
        [](const platform::Either<A, B>& e) { return e.isLeft() ? platform::Maybe<A>(e.fromLeft()) : platform::Nothing; },
        es);
  };
  const auto rights = [](const platform::List<platform::Either<A, B>>& es) {
    return platform::mapMaybe(
        [](const platform::Either<A, B>& e) { return e.isRight() ? platform::Maybe<B>(e.fromRight()) : platform::Nothing; },
        es);
  };
  const platform::Either<A, B>& x = xs.head;
  if (x.isLeft()) {
    const platform::List<B> rs = rights(xs.tail);
    platform::NonEmpty<A> ls{x.fromLeft(), lefts(xs.tail)};
    if (rs.null()) return Result::this_(std::move(ls));
    return Result(std::move(ls), platform::NonEmpty<B>{rs.head(), rs.tail()});
  }
  const platform::List<A> ls = lefts(xs.tail);
  platform::NonEmpty<B> rs{x.fromRight(), rights(xs.tail)};
  if (ls.null()) return Result::that(std::move(rs));
  return Result(platform::NonEmpty<A>{ls.head(), ls.tail()}, std::move(rs));
}

// These over the first components and over the second, the right part shared.
template <class A, class B, class C>
std::pair<These<A, C>, These<B, C>> distrThesePair(const These<std::pair<A, B>, C>& t) {
  switch (t.index()) {
    case 0: return {These<A, C>::this_(t.here().first), These<B, C>::this_(t.here().second)};
    case 1: return {These<A, C>::that(t.there()), These<B, C>::that(t.there())};
    default:
      return {These<A, C>(t.here().first, t.there()), These<B, C>(t.here().second, t.there())};
  }
}

// The inverse of distrThesePair where it has one; where both sides carry a right part, x's is
// kept. Both components are looked at in every case.
template <class A, class B, class C>
These<std::pair<A, B>, C> undistrThesePair(const std::pair<These<A, C>, These<B, C>>& p) {
  using Result = These<std::pair<A, B>, C>;
  const These<A, C>& x = p.first;
  const These<B, C>& y = p.second;
  if (x.index() == 1) return Result::that(x.there());
  if (y.index() == 1) return x.index() == 0 ? Result::that(y.there()) : Result::that(x.there());
  std::pair<A, B> both(x.here(), y.here());
  if (x.index() == 2) return Result(std::move(both), x.there());
  if (y.index() == 2) return Result(std::move(both), y.there());
  return Result::this_(std::move(both));
}

// The second component paired with each part.
template <class A, class B, class C>
These<std::pair<A, C>, std::pair<B, C>> distrPairThese(const std::pair<These<A, B>, C>& p) {
  using Result = These<std::pair<A, C>, std::pair<B, C>>;
  const These<A, B>& t = p.first;
  const C& c = p.second;
  switch (t.index()) {
    case 0: return Result::this_({t.here(), c});
    case 1: return Result::that({t.there(), c});
    default: return Result({t.here(), c}, {t.there(), c});
  }
}

// The parts' first components as a These, with a second component; of a These, the left
// part's second component.
template <class A, class B, class C>
std::pair<These<A, B>, C> undistrPairThese(const These<std::pair<A, C>, std::pair<B, C>>& t) {
  switch (t.index()) {
    case 0: return {These<A, B>::this_(t.here().first), t.here().second};
    case 1: return {These<A, B>::that(t.there().first), t.there().second};
    default: return {These<A, B>(t.here().first, t.there().first), t.here().second};
  }
}

// Data constructors used as types ("'This", "'That", "'These").
enum class DataConstructor { This, That, These };
const platform::TyCon& tyCon(DataConstructor constructor);

namespace detail {
// The fixed message of the unreachable fallback of equality's constructor match.
[[noreturn]] void raiseEqualityFallback();
}  // namespace detail

}  // namespace Davu::Duvar

namespace platform {

template <class A, class B>
struct TagOfImpl<Davu::Duvar::These<A, B>> {
  using type = Davu::Duvar::These_<A>;
};

template <class A, class B>
struct Tag2OfImpl<Davu::Duvar::These<A, B>> {
  using type = Davu::Duvar::These_<>;
};

// ---- Algebraic records ----

template <class A, class B>
  requires IsSemigroup<A> && IsSemigroup<B>
struct Semigroup<Davu::Duvar::These<A, B>>
    : SemigroupDefaults<Semigroup<Davu::Duvar::These<A, B>>, Davu::Duvar::These<A, B>> {
  using T = Davu::Duvar::These<A, B>;

  // A part on one side only passes through; two parts of one side combine, x's first.
  static T append(const T& x, const T& y) {
    const bool here = x.index() != 1 || y.index() != 1;
    const bool there = x.index() != 0 || y.index() != 0;
    if (!there) return T::this_(combine<A>(x, y, [](const T& t) -> const A& { return t.here(); }, 1));
    if (!here) return T::that(combine<B>(x, y, [](const T& t) -> const B& { return t.there(); }, 0));
    A left = combine<A>(x, y, [](const T& t) -> const A& { return t.here(); }, 1);
    return T(std::move(left), combine<B>(x, y, [](const T& t) -> const B& { return t.there(); }, 0));
  }

  // x1 <> (x2 <> (… <> xn)), nested to the right, combined in a loop from the last element.
  static T sconcat(const NonEmpty<T>& xs) {
    std::vector<const T*> elements{&xs.head};
    for (const T& x : xs.tail) elements.push_back(&x);
    T result = *elements.back();
    for (std::size_t i = elements.size() - 1; i-- > 0;) result = append(*elements[i], result);
    return result;
  }

 private:
  // The part `part` of x, y or both combined; `absent` is the index of the constructor without it.
  template <class P, class Part>
  static P combine(const T& x, const T& y, Part part, std::size_t absent) {
    if (x.index() == absent) return part(y);
    if (y.index() == absent) return part(x);
    return Semigroup<P>::append(part(x), part(y));
  }
};

template <class A>
struct Functor<Davu::Duvar::These_<A>> : FunctorDefaults<Functor<Davu::Duvar::These_<A>>> {
  template <class F, class B>
  static Davu::Duvar::These<A, ResultOf<F, B>> fmap(F f, const Davu::Duvar::These<A, B>& t) {
    using Result = Davu::Duvar::These<A, ResultOf<F, B>>;
    switch (t.index()) {
      case 0: return Result::this_(t.here());
      case 1: return Result::that(f(t.there()));
      default: return Result(t.here(), f(t.there()));
    }
  }
};

template <class A>
struct Foldable<Davu::Duvar::These_<A>> : FoldableDefaults<Foldable<Davu::Duvar::These_<A>>> {
  template <class F, class B>
  static auto foldMap(F f, const Davu::Duvar::These<A, B>& t) {
    using M = ResultOf<F, B>;
    if (t.index() == 0) return Monoid<M>::mempty();
    return Monoid<M>::mappend(f(t.there()), Monoid<M>::mempty());
  }
  template <class F, class Z, class B>
  static Accumulator<Z> foldr(F f, Z z, const Davu::Duvar::These<A, B>& t) {
    if (t.index() == 0) return evaluatedInitial(std::move(z));
    return f(t.there(), deferredInitial(std::move(z)));
  }
};

template <class A>
struct Traversable<Davu::Duvar::These_<A>>
    : TraversableDefaults<Traversable<Davu::Duvar::These_<A>>, Davu::Duvar::These_<A>> {
  template <class ApTag = void, class F, class B>
  static auto traverse(F f, const Davu::Duvar::These<A, B>& t) {
    using FC = ResultOf<F, B>;
    using T = GivenOrTagOf<ApTag, FC>;
    using Result = Davu::Duvar::These<A, Arg<T, FC>>;
    switch (t.index()) {
      case 0: return Applicative<T>::pure(Result::this_(t.here()));
      case 1: return Functor<T>::fmap([](const auto& c) { return Result::that(c); }, f(t.there()));
      default: return Functor<T>::fmap([a = t.here()](const auto& c) { return Result(a, c); }, f(t.there()));
    }
  }
};

template <class A>
  requires IsSemigroup<A>
struct Applicative<Davu::Duvar::These_<A>>
    : ApplicativeDefaults<Applicative<Davu::Duvar::These_<A>>, Davu::Duvar::These_<A>> {
  template <class B>
  static Davu::Duvar::These<A, B> pure(B b) {
    return Davu::Duvar::These<A, B>::that(std::move(b));
  }

  // A This decides alone: it is the result, whatever the second operand is.
  template <class B>
  static bool decidesAlone(const Davu::Duvar::These<A, B>& t) {
    return t.index() == 0;
  }

  template <class F, class X, class Y>
  static Davu::Duvar::These<A, ResultOf<F, X, Y>> liftA2(F f, const Davu::Duvar::These<A, X>& tx,
                                                          const Davu::Duvar::These<A, Y>& ty) {
    using Result = Davu::Duvar::These<A, ResultOf<F, X, Y>>;
    if (tx.index() == 0) return Result::this_(tx.here());
    if (tx.index() == 1) {
      switch (ty.index()) {
        case 0: return Result::this_(ty.here());
        case 1: return Result::that(f(tx.there(), ty.there()));
        default: return Result(ty.here(), f(tx.there(), ty.there()));
      }
    }
    switch (ty.index()) {
      case 0: return Result::this_(Semigroup<A>::append(tx.here(), ty.here()));
      case 1: return Result(tx.here(), f(tx.there(), ty.there()));
      default: {
        A here = Semigroup<A>::append(tx.here(), ty.here());
        return Result(std::move(here), f(tx.there(), ty.there()));
      }
    }
  }

  template <class F, class X, class Y>
  static Davu::Duvar::These<A, ResultOf<F, X, Y>> liftA2Lazy(F f, const Davu::Duvar::These<A, X>& tx,
                                                              const Lazy<Davu::Duvar::These<A, Y>>& ty) {
    if (tx.index() == 0) return Davu::Duvar::These<A, ResultOf<F, X, Y>>::this_(tx.here());
    return liftA2(std::move(f), tx, ty.force());
  }

  template <class FF, class X>
  static auto ap(const FF& tf, const Davu::Duvar::These<A, X>& tx) {
    return liftA2([](const auto& g, const X& x) { return g(x); }, tf, tx);
  }
};

template <class A>
  requires IsSemigroup<A>
struct Monad<Davu::Duvar::These_<A>> : MonadDefaults<Monad<Davu::Duvar::These_<A>>, Davu::Duvar::These_<A>> {
  // A This is the result (k is not called); a These puts its left part before k's.
  template <class B, class K>
  static ResultOf<K, B> bind(const Davu::Duvar::These<A, B>& t, K k) {
    using Result = ResultOf<K, B>;
    if (t.index() == 0) return Result::this_(t.here());
    Result next = withStackRoom([&] { return k(t.there()); });
    if (t.index() == 1) return next;
    switch (next.index()) {
      case 0: return Result::this_(Semigroup<A>::append(t.here(), next.here()));
      case 1: return Result(t.here(), next.there());
      default: return Result(Semigroup<A>::append(t.here(), next.here()), next.there());
    }
  }
};

template <>
struct Bifunctor<Davu::Duvar::These_<>> {
  template <class F, class G, class A, class B>
  static Davu::Duvar::These<ResultOf<F, A>, ResultOf<G, B>> bimap(F f, G g, const Davu::Duvar::These<A, B>& t) {
    using Result = Davu::Duvar::These<ResultOf<F, A>, ResultOf<G, B>>;
    switch (t.index()) {
      case 0: return Result::this_(f(t.here()));
      case 1: return Result::that(g(t.there()));
      default: {
        auto here = f(t.here());
        return Result(std::move(here), g(t.there()));
      }
    }
  }
  template <class F, class A, class B>
  static Davu::Duvar::These<ResultOf<F, A>, B> first(F f, const Davu::Duvar::These<A, B>& t) {
    using Result = Davu::Duvar::These<ResultOf<F, A>, B>;
    switch (t.index()) {
      case 0: return Result::this_(f(t.here()));
      case 1: return Result::that(t.there());
      default: return Result(f(t.here()), t.there());
    }
  }
  template <class G, class A, class B>
  static Davu::Duvar::These<A, ResultOf<G, B>> second(G g, const Davu::Duvar::These<A, B>& t) {
    return Functor<Davu::Duvar::These_<A>>::fmap(std::move(g), t);
  }
};

template <>
struct Bifoldable<Davu::Duvar::These_<>> : BifoldableDefaults<Bifoldable<Davu::Duvar::These_<>>> {
  template <class F, class G, class A, class B>
  static auto bifoldMap(F f, G g, const Davu::Duvar::These<A, B>& t) {
    using M = ResultOf<F, A>;
    switch (t.index()) {
      case 0: return M(f(t.here()));
      case 1: return M(g(t.there()));
      default: {
        M here = f(t.here());
        return Monoid<M>::mappend(here, M(g(t.there())));
      }
    }
  }
  template <class F, class G, class Z, class A, class B>
  static Accumulator<Z> bifoldr(F f, G g, Z z, const Davu::Duvar::These<A, B>& t) {
    using C = Accumulator<Z>;
    switch (t.index()) {
      case 0: return f(t.here(), deferredInitial(std::move(z)));
      case 1: return g(t.there(), deferredInitial(std::move(z)));
      default: {
        const Lazy<C> rest = Lazy<C>::defer([g, b = t.there(), z = deferredInitial(std::move(z))] { return C(g(b, z)); });
        return f(t.here(), rest);
      }
    }
  }
  template <class F, class G, class Z, class A, class B>
  static Accumulator<Z> bifoldl(F f, G g, Z z, const Davu::Duvar::These<A, B>& t) {
    using C = Accumulator<Z>;
    switch (t.index()) {
      case 0: return f(deferredInitial(std::move(z)), t.here());
      case 1: return g(deferredInitial(std::move(z)), t.there());
      default: {
        const Lazy<C> before = Lazy<C>::defer([f, a = t.here(), z = deferredInitial(std::move(z))] { return C(f(z, a)); });
        return g(before, t.there());
      }
    }
  }
};

template <>
struct Bifoldable1<Davu::Duvar::These_<>> : Bifoldable1Defaults<Bifoldable1<Davu::Duvar::These_<>>, Davu::Duvar::These_<>> {
  template <class F, class G, class A, class B>
  static ResultOf<F, A> bifoldMap1(F f, G g, const Davu::Duvar::These<A, B>& t) {
    switch (t.index()) {
      case 0: return f(t.here());
      case 1: return g(t.there());
      default: return bifoldMap1Both(f, g, t.here(), t.there());
    }
  }
};

// The effects of f before those of g; g is not called after an effect of f that decides alone.
template <>
struct Bitraversable<Davu::Duvar::These_<>> {
  using Bifunctor = platform::Bifunctor<Davu::Duvar::These_<>>;
  using Bifoldable = platform::Bifoldable<Davu::Duvar::These_<>>;

  template <class ApTag = void, class F, class G, class A, class B>
  static auto bitraverse(F f, G g, const Davu::Duvar::These<A, B>& t) {
    using FC = ResultOf<F, A>;
    using FD = ResultOf<G, B>;
    using T = GivenOrTagOf<ApTag, FC>;
    using Result = Davu::Duvar::These<Arg<T, FC>, Arg<T, FD>>;
    switch (t.index()) {
      case 0: return Functor<T>::fmap([](const auto& c) { return Result::this_(c); }, f(t.here()));
      case 1: return Functor<T>::fmap([](const auto& d) { return Result::that(d); }, g(t.there()));
      default: {
        FC first = f(t.here());
        const auto second = Lazy<FD>::defer([g, b = t.there()] { return g(b); });
        return Applicative<T>::liftA2Lazy([](const auto& c, const auto& d) { return Result(c, d); }, first, second);
      }
    }
  }
};

template <>
struct Swap<Davu::Duvar::These_<>> {
  template <class A, class B>
  static Davu::Duvar::These<B, A> swap(const Davu::Duvar::These<A, B>& t) {
    using Result = Davu::Duvar::These<B, A>;
    switch (t.index()) {
      case 0: return Result::that(t.here());
      case 1: return Result::this_(t.there());
      default: return Result(t.there(), t.here());
    }
  }
};

template <>
struct Assoc<Davu::Duvar::These_<>> {
  using Bifunctor = platform::Bifunctor<Davu::Duvar::These_<>>;

  template <class A, class B, class C>
  static Davu::Duvar::These<A, Davu::Duvar::These<B, C>> assoc(
      const Davu::Duvar::These<Davu::Duvar::These<A, B>, C>& t) {
    using Inner = Davu::Duvar::These<B, C>;
    using Result = Davu::Duvar::These<A, Inner>;
    if (t.index() == 1) return Result::that(Inner::that(t.there()));
    const Davu::Duvar::These<A, B>& left = t.here();
    if (t.index() == 0) {
      switch (left.index()) {
        case 0: return Result::this_(left.here());
        case 1: return Result::that(Inner::this_(left.there()));
        default: return Result(left.here(), Inner::this_(left.there()));
      }
    }
    switch (left.index()) {
      case 0: return Result(left.here(), Inner::that(t.there()));
      case 1: return Result::that(Inner(left.there(), t.there()));
      default: return Result(left.here(), Inner(left.there(), t.there()));
    }
  }

  template <class A, class B, class C>
  static Davu::Duvar::These<Davu::Duvar::These<A, B>, C> unassoc(
      const Davu::Duvar::These<A, Davu::Duvar::These<B, C>>& t) {
    using Inner = Davu::Duvar::These<A, B>;
    using Result = Davu::Duvar::These<Inner, C>;
    if (t.index() == 0) return Result::this_(Inner::this_(t.here()));
    const Davu::Duvar::These<B, C>& right = t.there();
    if (t.index() == 1) {
      switch (right.index()) {
        case 0: return Result::this_(Inner::that(right.here()));
        case 1: return Result::that(right.there());
        default: return Result(Inner::that(right.here()), right.there());
      }
    }
    switch (right.index()) {
      case 0: return Result::this_(Inner(t.here(), right.here()));
      case 1: return Result(Inner::this_(t.here()), right.there());
      default: return Result(Inner(t.here(), right.here()), right.there());
    }
  }
};

// ---- Equality and ordering ----

// Different constructors are unequal without a look at the parts; These compares the left parts
// first and the right ones only when those are equal.
template <>
struct Eq2<Davu::Duvar::These_<>> {
  template <class A>
  using Eq1 = platform::Eq1<Davu::Duvar::These_<A>>;

  template <class F, class G, class A, class B, class C, class D>
  static bool liftEq2(F f, G g, const Davu::Duvar::These<A, B>& x, const Davu::Duvar::These<C, D>& y) {
    if (x.index() != y.index()) return false;
    switch (x.index()) {
      case 0: return f(x.here(), y.here());
      case 1: return g(x.there(), y.there());
      case 2: return f(x.here(), y.here()) && g(x.there(), y.there());
      default: Davu::Duvar::detail::raiseEqualityFallback();
    }
  }
};

template <IsEq A>
struct Eq1<Davu::Duvar::These_<A>> {
  template <class F, class B, class D>
  static bool liftEq(F eq, const Davu::Duvar::These<A, B>& x, const Davu::Duvar::These<A, D>& y) {
    return Eq2<Davu::Duvar::These_<>>::liftEq2(Eq<A>::eq, std::move(eq), x, y);
  }
};

template <class A, class B>
  requires IsEq<A> && IsEq<B>
struct Eq<Davu::Duvar::These<A, B>> : EqDefaults<Eq<Davu::Duvar::These<A, B>>, Davu::Duvar::These<A, B>> {
  static bool eq(const Davu::Duvar::These<A, B>& x, const Davu::Duvar::These<A, B>& y) {
    return Eq2<Davu::Duvar::These_<>>::liftEq2(Eq<A>::eq, Eq<B>::eq, x, y);
  }
};

// Constructors in order (This < That < These), then the parts, left first.
template <>
struct Ord2<Davu::Duvar::These_<>> {
  using Eq2 = platform::Eq2<Davu::Duvar::These_<>>;
  template <class A>
  using Ord1 = platform::Ord1<Davu::Duvar::These_<A>>;

  template <class F, class G, class A, class B, class C, class D>
  static Ordering liftCompare2(F f, G g, const Davu::Duvar::These<A, B>& x, const Davu::Duvar::These<C, D>& y) {
    if (x.index() != y.index()) return x.index() < y.index() ? Ordering::LT : Ordering::GT;
    switch (x.index()) {
      case 0: return f(x.here(), y.here());
      case 1: return g(x.there(), y.there());
      default: {
        const Ordering left = f(x.here(), y.here());
        return left != Ordering::EQ ? left : g(x.there(), y.there());
      }
    }
  }
};

template <IsOrd A>
struct Ord1<Davu::Duvar::These_<A>> {
  using Eq1 = platform::Eq1<Davu::Duvar::These_<A>>;

  template <class F, class B, class D>
  static Ordering liftCompare(F cmp, const Davu::Duvar::These<A, B>& x, const Davu::Duvar::These<A, D>& y) {
    return Ord2<Davu::Duvar::These_<>>::liftCompare2(Ord<A>::compare, std::move(cmp), x, y);
  }
};

// `compare` and `<` look at x first; `<=`, `>`, `max` and `min` are `<` with the operands
// exchanged, so they look at y first.
template <class A, class B>
  requires IsOrd<A> && IsOrd<B>
struct Ord<Davu::Duvar::These<A, B>> {
  using T = Davu::Duvar::These<A, B>;
  using Eq = platform::Eq<T>;

  static Ordering compare(const T& x, const T& y) {
    return Ord2<Davu::Duvar::These_<>>::liftCompare2(Ord<A>::compare, Ord<B>::compare, x, y);
  }
  static bool lt(const T& x, const T& y) {
    if (x.index() != y.index()) return x.index() < y.index();
    switch (x.index()) {
      case 0: return Ord<A>::lt(x.here(), y.here());
      case 1: return Ord<B>::lt(x.there(), y.there());
      default: {
        const Ordering left = Ord<A>::compare(x.here(), y.here());
        return left == Ordering::EQ ? Ord<B>::lt(x.there(), y.there()) : left == Ordering::LT;
      }
    }
  }
  static bool le(const T& x, const T& y) { return !lt(y, x); }
  static bool gt(const T& x, const T& y) { return lt(y, x); }
  static bool ge(const T& x, const T& y) { return !lt(x, y); }
  static T max(const T& x, const T& y) { return lt(y, x) ? x : y; }
  static T min(const T& x, const T& y) { return lt(y, x) ? y : x; }
};

// ---- Text forms ----

template <>
struct Show2<Davu::Duvar::These_<>> : Show2Defaults<Show2<Davu::Duvar::These_<>>> {
  template <class SP1, class SL1, class SP2, class SL2, class A, class B>
  static void liftShowsPrec2(const SP1& sp1, const SL1&, const SP2& sp2, const SL2&, int d,
                             const Davu::Duvar::These<A, B>& t, std::string& out) {
    switch (t.index()) {
      case 0: showsUnaryWith(sp1, "This", d, t.here(), out); break;
      case 1: showsUnaryWith(sp2, "That", d, t.there(), out); break;
      default: showsBinaryWith(sp1, sp2, "These", d, t.here(), t.there(), out); break;
    }
  }
};

template <IsShow A>
struct Show1<Davu::Duvar::These_<A>> : Show1Defaults<Show1<Davu::Duvar::These_<A>>> {
  template <class SP, class SL, class B>
  static void liftShowsPrec(const SP& sp, const SL& sl, int d, const Davu::Duvar::These<A, B>& t, std::string& out) {
    Show2<Davu::Duvar::These_<>>::liftShowsPrec2(showsPrecOf<A>, showListOf<A>, sp, sl, d, t, out);
  }
};

template <class A, class B>
  requires IsShow<A> && IsShow<B>
struct Show<Davu::Duvar::These<A, B>> : LiftedShow<Davu::Duvar::These_<A>, B> {};

// The three constructors as alternatives of one parser, each failing unparenthesised above
// precedence 10, in any number of parentheses.
template <class A, class B>
  requires IsRead<A> && IsRead<B>
struct Read<Davu::Duvar::These<A, B>> : ReadDefaults<Read<Davu::Duvar::These<A, B>>, Davu::Duvar::These<A, B>> {
  using T = Davu::Duvar::These<A, B>;
  static ReadPrec<T> readPrec() {
    return readData(alt(readUnaryWith(readPrecOf<A>(), "This", [](A a) { return T::this_(std::move(a)); }),
                        readUnaryWith(readPrecOf<B>(), "That", [](B b) { return T::that(std::move(b)); }),
                        readBinaryWith(readPrecOf<A>(), readPrecOf<B>(), "These",
                                       [](A a, B b) { return T(std::move(a), std::move(b)); })));
  }
};

// One token, compared with "That", "These" and "This", then the parts at precedence 11; in
// parentheses, which are required above precedence 10.
template <>
struct Read2<Davu::Duvar::These_<>> : Read2Defaults<Read2<Davu::Duvar::These_<>>> {
  template <class A, class B>
  static Parses<Davu::Duvar::These<A, B>> liftReadsPrec2(ReadPrec<A> rp1, ReadP<List<A>>, ReadPrec<B> rp2,
                                                         ReadP<List<B>>, int d, std::string_view s) {
    using T = Davu::Duvar::These<A, B>;
    const ReadP<T> constructor([rp1 = std::move(rp1), rp2 = std::move(rp2)](std::string_view text) {
      Parses<T> out;
      for (const auto& [token, rest] : lex()(text)) {
        if (token.kind != Lexeme::Kind::Ident) continue;
        if (token.text == "That") {
          for (auto& [b, after] : runNested(rp2, 11, rest)) out.emplace_back(T::that(std::move(b)), after);
        } else if (token.text == "These") {
          for (auto& [a, middle] : runNested(rp1, 11, rest)) {
            for (auto& [b, after] : runNested(rp2, 11, middle)) out.emplace_back(T(a, std::move(b)), after);
          }
        } else if (token.text == "This") {
          for (auto& [a, after] : runNested(rp1, 11, rest)) out.emplace_back(T::this_(std::move(a)), after);
        }
      }
      return out;
    });
    return readParen(d > 10, constructor)(s);
  }
};

template <IsRead A>
struct Read1<Davu::Duvar::These_<A>> : Read1Defaults<Read1<Davu::Duvar::These_<A>>> {
  template <class B>
  static Parses<Davu::Duvar::These<A, B>> liftReadsPrec(ReadPrec<B> rp, ReadP<List<B>> rl, int d, std::string_view s) {
    return Read2<Davu::Duvar::These_<>>::liftReadsPrec2(readPrecOf<A>(), readp::readPrecToS(readListPrecOf<A>(), 0),
                                                        std::move(rp), std::move(rl), d, s);
  }
};

// ---- Hashing ----

template <>
struct Hashable2<Davu::Duvar::These_<>> {
  using Eq2 = platform::Eq2<Davu::Duvar::These_<>>;

  template <class H1, class H2, class A, class B>
  static Int liftHashWithSalt2(H1 h1, H2 h2, Int salt, const Davu::Duvar::These<A, B>& t) {
    const Int mixed = static_cast<Int>((static_cast<Word>(salt) * 0x9ffaac085635bc91ULL) ^ t.index());
    switch (t.index()) {
      case 0: return h1(mixed, t.here());
      case 1: return h2(mixed, t.there());
      default: return h2(h1(mixed, t.here()), t.there());
    }
  }
};

template <IsHashable A>
struct Hashable1<Davu::Duvar::These_<A>> {
  using Eq1 = platform::Eq1<Davu::Duvar::These_<A>>;

  template <class H, class B>
  static Int liftHashWithSalt(H h, Int salt, const Davu::Duvar::These<A, B>& t) {
    return Hashable2<Davu::Duvar::These_<>>::liftHashWithSalt2(Hashable<A>::hashWithSalt, std::move(h), salt, t);
  }
};

template <class A, class B>
  requires IsHashable<A> && IsHashable<B>
struct Hashable<Davu::Duvar::These<A, B>>
    : HashableDefaults<Hashable<Davu::Duvar::These<A, B>>, Davu::Duvar::These<A, B>> {
  static Int hashWithSalt(Int salt, const Davu::Duvar::These<A, B>& t) {
    return Hashable2<Davu::Duvar::These_<>>::liftHashWithSalt2(Hashable<A>::hashWithSalt, Hashable<B>::hashWithSalt,
                                                               salt, t);
  }
};

// ---- Byte form ----

template <class A, class B>
  requires IsBinary<A> && IsBinary<B>
struct Binary<Davu::Duvar::These<A, B>> : BinaryDefaults<Binary<Davu::Duvar::These<A, B>>, Davu::Duvar::These<A, B>> {
  using T = Davu::Duvar::These<A, B>;

  static void put(const T& t, Put& out) {
    putInt64be(static_cast<Int>(t.index()), out);
    if (t.index() != 1) Binary<A>::put(t.here(), out);
    if (t.index() != 0) Binary<B>::put(t.there(), out);
  }

  static T get(GetInput& in) {
    switch (in.getInt64be()) {
      case 0: return T::this_(Binary<A>::get(in));
      case 1: return T::that(Binary<B>::get(in));
      case 2: {
        A a = Binary<A>::get(in);
        return T(std::move(a), Binary<B>::get(in));
      }
      default: in.fail("Invalid These index");
    }
  }
};

// ---- Deep evaluation ----

template <>
struct NFData2<Davu::Duvar::These_<>> {
  template <class R1, class R2, class A, class B>
  static void liftRnf2(R1 r1, R2 r2, const Davu::Duvar::These<A, B>& t) {
    if (t.index() != 1) r1(t.here());
    if (t.index() != 0) r2(t.there());
  }
};

template <IsNFData A>
struct NFData1<Davu::Duvar::These_<A>> {
  template <class R, class B>
  static void liftRnf(R r, const Davu::Duvar::These<A, B>& t) {
    NFData2<Davu::Duvar::These_<>>::liftRnf2(NFData<A>::rnf, std::move(r), t);
  }
};

template <class A, class B>
  requires IsNFData<A> && IsNFData<B>
struct NFData<Davu::Duvar::These<A, B>> {
  static void rnf(const Davu::Duvar::These<A, B>& t) {
    NFData2<Davu::Duvar::These_<>>::liftRnf2(NFData<A>::rnf, NFData<B>::rnf, t);
  }
};

// ---- Reflection: type representation, generic data and generic representation ----

template <class A, class B>
struct Declaration<Davu::Duvar::These<A, B>> {
  using T = Davu::Duvar::These<A, B>;
  static constexpr TypeName type{"inclusor", "Davu.Duvar", "These"};
  using Parameters = TypeList<A, B>;
  static constexpr Instance instances = reflectionInstances;
  static constexpr auto constructors = std::tuple{
      prefix<T>("This", [](const T& t) -> const A& { return t.here(); })
          .when([](const T& t) { return t.index() == 0; })
          .builtBy([](A a) { return T::this_(std::move(a)); }),
      prefix<T>("That", [](const T& t) -> const B& { return t.there(); })
          .when([](const T& t) { return t.index() == 1; })
          .builtBy([](B b) { return T::that(std::move(b)); }),
      prefix<T>("These", [](const T& t) -> const A& { return t.here(); },
                [](const T& t) -> const B& { return t.there(); })
          .when([](const T& t) { return t.index() == 2; })
          .builtBy([](A a, B b) { return T(std::move(a), std::move(b)); }),
  };
};

}  // namespace platform

namespace Davu::Duvar {

// Equality and ordering as operators, through the records above.
template <class A, class B>
  requires platform::IsEq<A> && platform::IsEq<B>
bool operator==(const These<A, B>& x, const These<A, B>& y) {
  return platform::Eq<These<A, B>>::eq(x, y);
}

template <class A, class B>
  requires platform::IsOrd<A> && platform::IsOrd<B>
std::weak_ordering operator<=>(const These<A, B>& x, const These<A, B>& y) {
  switch (platform::Ord<These<A, B>>::compare(x, y)) {
    case platform::Ordering::LT: return std::weak_ordering::less;
    case platform::Ordering::EQ: return std::weak_ordering::equivalent;
    default: return std::weak_ordering::greater;
  }
}

}  // namespace Davu::Duvar
