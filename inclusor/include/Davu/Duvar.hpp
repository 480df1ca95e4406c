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
// Records (namespace platform; in Davu/Duvar/detail/, one header an area, included at the end
// of this one): Semigroup (no Monoid: no value is neutral); Functor, Foldable, Traversable,
// Applicative and Monad of `These_<A>` (the right part; the applicative and the monad combine
// left parts with A's `<>`, the left operand's first); Bifunctor, Bifoldable, Bifoldable1,
// Bitraversable, Swap and Assoc of `These_<>`; Eq, Ord, Show, Read, Hashable, Binary and NFData
// with their lifted forms; Typeable, Data, Generic and Generic1 from the declaration.
//
// Text form: "This 1", "That 'x'", "These 1 'x'", parts at precedence 11, in parentheses above
// precedence 10. Byte form: the index as an 8-byte big-endian Int, then the parts, left first; a
// decoder fails on any other index with "Invalid These index". Hash: the salt multiplied by
// 0x9ffaac085635bc91 and xored with the index (wrapping), then the parts, left first.
#pragma once

#include <cstddef>
#include <source_location>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/DeepRecursion.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/ListFilter.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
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

  // The here part of a This or These; a That raises ErrorCall "Davu.Duvar.here: That" with the
  // caller's call site.
  const A& here(const std::source_location& caller = std::source_location::current()) const {
    if (index() == 1) [[unlikely]] platform::raiseAtCaller("Davu.Duvar.here: That", "here", caller);
    return index() == 0 ? std::get_if<0>(&v_)->value : std::get_if<2>(&v_)->here;
  }
  // The there part of a That or These; a This raises ErrorCall "Davu.Duvar.there: This" with
  // the caller's call site.
  const B& there(const std::source_location& caller = std::source_location::current()) const {
    if (index() == 0) [[unlikely]] platform::raiseAtCaller("Davu.Duvar.there: This", "there", caller);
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

}  // namespace platform

// The records, one header an area.

#include "Davu/Duvar/detail/Algebra.hpp"
#include "Davu/Duvar/detail/Comparison.hpp"
#include "Davu/Duvar/detail/Text.hpp"
#include "Davu/Duvar/detail/Hashing.hpp"
#include "Davu/Duvar/detail/Binary.hpp"
#include "Davu/Duvar/detail/DeepEvaluation.hpp"
#include "Davu/Duvar/detail/Reflection.hpp"
