// The inclusive-or of two functors at one element type: `These1<F, G, A>` holds an `Ap<F, A>`
// (`This1`), an `Ap<G, A>` (`That1`), or both (`These1`), F and G given as tags.
//
//   These1<Maybe_, List_, int> a = This1(Just(1));   // side-tagged, like This/That
//   auto b = These1(Just(1), List<int>{2, 3});       // both parts: the class's own constructor
//
// Constructors, in this order (the ordering This1 < That1 < These1): 0 `This1`, 1 `That1`,
// 2 `These1`. Every record treats the left part with F's record and the right part with G's,
// the left part first wherever both take part.
//
// Records (namespace platform), each built from F's and G's: Functor, Foldable (`foldr`,
// `foldMap` and `null` of its own, the defaults for the rest: the left part's elements, then the
// right part's), Foldable1 (`foldMap1`, `foldrMap1`, `head` and `last`), Traversable (the left
// part's effects first; nothing runs on the right part after a left effect that decides
// alone), Eq1, Ord1, Show1, Read1 and NFData1; and Eq, Ord, Show, Read and NFData of
// `These1<F, G, A>` from the records of `Ap<F, A>`, `Ap<G, A>` and A (A's is not used). Ord's
// operators all answer from one `compare`. Typeable, Data, Generic and Generic1 come from the
// declaration.
//
// Text form: "This1 (Just 1)", "That1 [2]", "These1 (Just 1) [2,3]", parts at precedence 11, in
// parentheses above precedence 10.
#pragma once

#include <compare>
#include <cstddef>
#include <source_location>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Reflection/Data.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Interfaces/Eq1.hpp"
#include "platform/Error.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Text/Lex.hpp"
#include "platform/Interfaces/NFData.hpp"
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace Vove::Vuderuz::Ezeze {

namespace detail {
template <class FA>
struct This1Value {
  FA value;
};
template <class GA>
struct That1Value {
  GA value;
};
}  // namespace detail

template <class F, class G, class A>
class These1 {
 public:
  using value_type = A;
  using Left = platform::Ap<F, A>;
  using Right = platform::Ap<G, A>;

  // Both parts: `These1(x, y)`.
  These1(Left x, Right y) : v_(std::in_place_index<2>, Both{std::move(x), std::move(y)}) {}

  // `This1(x)` and `That1(y)` below make side-tagged values that convert to any These1 with a
  // matching side.
  template <class X>
    requires std::is_convertible_v<X, Left>
  These1(detail::This1Value<X> x) : v_(std::in_place_index<0>, OnlyLeft{Left(std::move(x.value))}) {}
  template <class Y>
    requires std::is_convertible_v<Y, Right>
  These1(detail::That1Value<Y> y) : v_(std::in_place_index<1>, OnlyRight{Right(std::move(y.value))}) {}

  static These1 this1(Left x) { return These1(std::in_place_index<0>, OnlyLeft{std::move(x)}); }
  static These1 that1(Right y) { return These1(std::in_place_index<1>, OnlyRight{std::move(y)}); }

  // 0 for This1, 1 for That1, 2 for These1.
  std::size_t index() const noexcept { return v_.index(); }

  // The left part of a This1 or These1; a That1 raises ErrorCall "Vove.Vuderuz.Ezeze.left:
  // That1" with the caller's call site.
  const Left& left(const std::source_location& caller = std::source_location::current()) const {
    if (index() == 1) [[unlikely]] platform::raiseAtCaller("Vove.Vuderuz.Ezeze.left: That1", "left", caller);
    return index() == 0 ? std::get_if<0>(&v_)->value : std::get_if<2>(&v_)->left;
  }
  // The right part of a That1 or These1; a This1 raises ErrorCall "Vove.Vuderuz.Ezeze.right:
  // This1" with the caller's call site.
  const Right& right(const std::source_location& caller = std::source_location::current()) const {
    if (index() == 0) [[unlikely]] platform::raiseAtCaller("Vove.Vuderuz.Ezeze.right: This1", "right", caller);
    return index() == 1 ? std::get_if<1>(&v_)->value : std::get_if<2>(&v_)->right;
  }

 private:
  struct OnlyLeft {
    Left value;
  };
  struct OnlyRight {
    Right value;
  };
  struct Both {
    Left left;
    Right right;
  };

  template <std::size_t I, class X>
  These1(std::in_place_index_t<I> i, X&& x) : v_(i, std::forward<X>(x)) {}

  std::variant<OnlyLeft, OnlyRight, Both> v_;
};

template <class FA, class GA>
These1(FA, GA) -> These1<platform::TagOf<FA>, platform::TagOf<GA>, platform::ElementOf<FA>>;

template <class FA>
detail::This1Value<std::decay_t<FA>> This1(FA&& x) {
  return {std::forward<FA>(x)};
}
template <class GA>
detail::That1Value<std::decay_t<GA>> That1(GA&& y) {
  return {std::forward<GA>(y)};
}

template <class F, class G>
struct These1_ {
  template <class A>
  using apply = These1<F, G, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

// Data constructors used as types ("'This1", "'That1", "'These1").
enum class DataConstructor { This1, That1, These1 };
const platform::TyCon& tyCon(DataConstructor constructor);

namespace detail {

// Different constructors order by their index; equal ones by the parts, left first.
template <class CompareLeft, class CompareRight, class F, class G, class A, class B>
platform::Ordering compareBy(const CompareLeft& compareLeft, const CompareRight& compareRight,
                             const These1<F, G, A>& x, const These1<F, G, B>& y) {
  if (x.index() != y.index()) return x.index() < y.index() ? platform::Ordering::LT : platform::Ordering::GT;
  switch (x.index()) {
    case 0: return compareLeft(x.left(), y.left());
    case 1: return compareRight(x.right(), y.right());
    default: {
      const platform::Ordering left = compareLeft(x.left(), y.left());
      return left != platform::Ordering::EQ ? left : compareRight(x.right(), y.right());
    }
  }
}

template <class EqLeft, class EqRight, class F, class G, class A, class B>
bool equalBy(const EqLeft& eqLeft, const EqRight& eqRight, const These1<F, G, A>& x, const These1<F, G, B>& y) {
  if (x.index() != y.index()) return false;
  switch (x.index()) {
    case 0: return eqLeft(x.left(), y.left());
    case 1: return eqRight(x.right(), y.right());
    default: return eqLeft(x.left(), y.left()) && eqRight(x.right(), y.right());
  }
}

// "This1 x", "That1 y" or "These1 x y", the parts printed at precedence 11 by showLeft and
// showRight; parenthesised when d > 10.
template <class ShowLeft, class ShowRight, class F, class G, class A>
void showBy(const ShowLeft& showLeft, const ShowRight& showRight, int d, const These1<F, G, A>& t, std::string& out) {
  switch (t.index()) {
    case 0: platform::showsUnaryWith(showLeft, "This1", d, t.left(), out); break;
    case 1: platform::showsUnaryWith(showRight, "That1", d, t.right(), out); break;
    default: platform::showsBinaryWith(showLeft, showRight, "These1", d, t.left(), t.right(), out); break;
  }
}

// One token, "This1", "That1" or "These1", then the parts read at precedence 11 by readLeft and
// readRight (text → readings); in parentheses, required when d > 10.
template <class T, class ReadLeft, class ReadRight>
platform::Parses<T> readBy(ReadLeft readLeft, ReadRight readRight, int d, std::string_view s) {
  const platform::ReadP<T> constructor([readLeft, readRight](std::string_view text) {
    platform::Parses<T> out;
    for (const auto& [token, rest] : platform::lex()(text)) {
      if (token.kind != platform::Lexeme::Kind::Ident) continue;
      if (token.text == "This1") {
        for (auto& [x, after] : platform::withStackRoom([&] { return readLeft(rest); })) {
          out.emplace_back(T::this1(std::move(x)), after);
        }
      } else if (token.text == "That1") {
        for (auto& [y, after] : platform::withStackRoom([&] { return readRight(rest); })) {
          out.emplace_back(T::that1(std::move(y)), after);
        }
      } else if (token.text == "These1") {
        for (auto& [x, middle] : platform::withStackRoom([&] { return readLeft(rest); })) {
          for (auto& [y, after] : platform::withStackRoom([&] { return readRight(middle); })) {
            out.emplace_back(T(x, std::move(y)), after);
          }
        }
      }
    }
    return out;
  });
  return platform::readParen(d > 10, constructor)(s);
}

}  // namespace detail

}  // namespace Vove::Vuderuz::Ezeze

namespace platform {

template <class F, class G, class A>
struct TagOfImpl<Vove::Vuderuz::Ezeze::These1<F, G, A>> {
  using type = Vove::Vuderuz::Ezeze::These1_<F, G>;
};

template <class F, class G>
  requires IsFunctor<F> && IsFunctor<G>
struct Functor<Vove::Vuderuz::Ezeze::These1_<F, G>> : FunctorDefaults<Functor<Vove::Vuderuz::Ezeze::These1_<F, G>>> {
  template <class H, class A>
  static Vove::Vuderuz::Ezeze::These1<F, G, ResultOf<H, A>> fmap(H h, const Vove::Vuderuz::Ezeze::These1<F, G, A>& t) {
    using Result = Vove::Vuderuz::Ezeze::These1<F, G, ResultOf<H, A>>;
    switch (t.index()) {
      case 0: return Result::this1(Functor<F>::fmap(h, t.left()));
      case 1: return Result::that1(Functor<G>::fmap(h, t.right()));
      default: {
        auto left = Functor<F>::fmap(h, t.left());
        return Result(std::move(left), Functor<G>::fmap(h, t.right()));
      }
    }
  }
};

template <class F, class G>
  requires IsFoldable<F> && IsFoldable<G>
struct Foldable<Vove::Vuderuz::Ezeze::These1_<F, G>> : FoldableDefaults<Foldable<Vove::Vuderuz::Ezeze::These1_<F, G>>> {
  // Of a These1, the right part's fold is the deferred starting value of the left part's.
  template <class H, class Z, class A>
  static Accumulator<Z> foldr(H h, Z z, const Vove::Vuderuz::Ezeze::These1<F, G, A>& t) {
    using B = Accumulator<Z>;
    switch (t.index()) {
      case 0: return Foldable<F>::foldr(h, std::move(z), t.left());
      case 1: return Foldable<G>::foldr(h, std::move(z), t.right());
      default: {
        const Lazy<B> rest = Lazy<B>::defer([h, z = std::move(z), y = t.right()] { return Foldable<G>::foldr(h, z, y); });
        return Foldable<F>::foldr(h, rest, t.left());
      }
    }
  }

  template <class H, class A>
  static auto foldMap(H h, const Vove::Vuderuz::Ezeze::These1<F, G, A>& t) {
    using M = ResultOf<H, A>;
    switch (t.index()) {
      case 0: return M(Foldable<F>::foldMap(h, t.left()));
      case 1: return M(Foldable<G>::foldMap(h, t.right()));
      default: {
        M left = Foldable<F>::foldMap(h, t.left());
        return Monoid<M>::mappend(left, M(Foldable<G>::foldMap(h, t.right())));
      }
    }
  }

  template <class A>
  static bool null(const Vove::Vuderuz::Ezeze::These1<F, G, A>& t) {
    switch (t.index()) {
      case 0: return Foldable<F>::null(t.left());
      case 1: return Foldable<G>::null(t.right());
      default: return Foldable<F>::null(t.left()) && Foldable<G>::null(t.right());
    }
  }
};

template <class F, class G>
  requires IsFoldable1<F> && IsFoldable1<G>
struct Foldable1<Vove::Vuderuz::Ezeze::These1_<F, G>>
    : Foldable1Defaults<Foldable1<Vove::Vuderuz::Ezeze::These1_<F, G>>, Vove::Vuderuz::Ezeze::These1_<F, G>> {
  template <class H, class A>
  static ResultOf<H, A> foldMap1(H h, const Vove::Vuderuz::Ezeze::These1<F, G, A>& t) {
    using M = ResultOf<H, A>;
    switch (t.index()) {
      case 0: return Foldable1<F>::foldMap1(h, t.left());
      case 1: return Foldable1<G>::foldMap1(h, t.right());
      default: {
        M left = Foldable1<F>::foldMap1(h, t.left());
        return Semigroup<M>::append(left, Foldable1<G>::foldMap1(h, t.right()));
      }
    }
  }

  // Of a These1, every left element goes through k, and only the right part's last through h.
  template <class H, class K, class A>
  static ResultOf<H, A> foldrMap1(H h, K k, const Vove::Vuderuz::Ezeze::These1<F, G, A>& t) {
    using B = ResultOf<H, A>;
    switch (t.index()) {
      case 0: return Foldable1<F>::foldrMap1(h, k, t.left());
      case 1: return Foldable1<G>::foldrMap1(h, k, t.right());
      default: {
        const Lazy<B> rest = Lazy<B>::defer([h, k, y = t.right()] { return Foldable1<G>::foldrMap1(h, k, y); });
        return Foldable<F>::foldr(k, rest, t.left());
      }
    }
  }

  template <class A>
  static A head(const Vove::Vuderuz::Ezeze::These1<F, G, A>& t) {
    return t.index() == 1 ? A(Foldable1<G>::head(t.right())) : A(Foldable1<F>::head(t.left()));
  }

  template <class A>
  static A last(const Vove::Vuderuz::Ezeze::These1<F, G, A>& t) {
    return t.index() == 0 ? A(Foldable1<F>::last(t.left())) : A(Foldable1<G>::last(t.right()));
  }
};

template <class F, class G>
  requires IsTraversable<F> && IsTraversable<G>
struct Traversable<Vove::Vuderuz::Ezeze::These1_<F, G>>
    : TraversableDefaults<Traversable<Vove::Vuderuz::Ezeze::These1_<F, G>>, Vove::Vuderuz::Ezeze::These1_<F, G>> {
  template <class ApTag = void, class H, class A>
  static auto traverse(H h, const Vove::Vuderuz::Ezeze::These1<F, G, A>& t) {
    using T = GivenOrTagOf<ApTag, ResultOf<H, A>>;
    using B = Arg<T, ResultOf<H, A>>;
    using Result = Vove::Vuderuz::Ezeze::These1<F, G, B>;
    using LeftEffect = decltype(Traversable<F>::template traverse<T>(h, t.left()));
    using RightEffect = decltype(Traversable<G>::template traverse<T>(h, t.right()));
    switch (t.index()) {
      case 0:
        return Functor<T>::fmap([](const Ap<F, B>& x) { return Result::this1(x); },
                                Traversable<F>::template traverse<T>(h, t.left()));
      case 1:
        return Functor<T>::fmap([](const Ap<G, B>& y) { return Result::that1(y); },
                                Traversable<G>::template traverse<T>(h, t.right()));
      default: {
        LeftEffect left = Traversable<F>::template traverse<T>(h, t.left());
        const auto right =
            Lazy<RightEffect>::defer([h, y = t.right()] { return Traversable<G>::template traverse<T>(h, y); });
        return Applicative<T>::liftA2Lazy([](const Ap<F, B>& x, const Ap<G, B>& y) { return Result(x, y); }, left,
                                          right);
      }
    }
  }
};

// ---- Equality and ordering ----

template <class F, class G, class A>
  requires IsEq<Ap<F, A>> && IsEq<Ap<G, A>> && IsEq<A>
struct Eq<Vove::Vuderuz::Ezeze::These1<F, G, A>>
    : EqDefaults<Eq<Vove::Vuderuz::Ezeze::These1<F, G, A>>, Vove::Vuderuz::Ezeze::These1<F, G, A>> {
  static bool eq(const Vove::Vuderuz::Ezeze::These1<F, G, A>& x, const Vove::Vuderuz::Ezeze::These1<F, G, A>& y) {
    return Vove::Vuderuz::Ezeze::detail::equalBy(Eq<Ap<F, A>>::eq, Eq<Ap<G, A>>::eq, x, y);
  }
};

template <class F, class G>
  requires IsEq1<F> && IsEq1<G>
struct Eq1<Vove::Vuderuz::Ezeze::These1_<F, G>> {
  template <class E, class A, class B>
  static bool liftEq(E eq, const Vove::Vuderuz::Ezeze::These1<F, G, A>& x, const Vove::Vuderuz::Ezeze::These1<F, G, B>& y) {
    const auto eqLeft = [&eq](const auto& l, const auto& r) { return Eq1<F>::liftEq(eq, l, r); };
    const auto eqRight = [&eq](const auto& l, const auto& r) { return Eq1<G>::liftEq(eq, l, r); };
    return Vove::Vuderuz::Ezeze::detail::equalBy(eqLeft, eqRight, x, y);
  }
};

// `>`, `<=`, `max` and `min` ask compare(x, y); `<` and `>=` ask compare(y, x).
template <class F, class G, class A>
  requires IsOrd<Ap<F, A>> && IsOrd<Ap<G, A>> && IsOrd<A>
struct Ord<Vove::Vuderuz::Ezeze::These1<F, G, A>> {
  using T = Vove::Vuderuz::Ezeze::These1<F, G, A>;
  using Eq = platform::Eq<T>;

  static Ordering compare(const T& x, const T& y) {
    return Vove::Vuderuz::Ezeze::detail::compareBy(Ord<Ap<F, A>>::compare, Ord<Ap<G, A>>::compare, x, y);
  }
  static bool lt(const T& x, const T& y) { return compare(y, x) == Ordering::GT; }
  static bool le(const T& x, const T& y) { return compare(x, y) != Ordering::GT; }
  static bool gt(const T& x, const T& y) { return compare(x, y) == Ordering::GT; }
  static bool ge(const T& x, const T& y) { return compare(y, x) != Ordering::GT; }
  static T max(const T& x, const T& y) { return compare(x, y) == Ordering::GT ? x : y; }
  static T min(const T& x, const T& y) { return compare(x, y) == Ordering::GT ? y : x; }
};

template <class F, class G>
  requires IsOrd1<F> && IsOrd1<G>
struct Ord1<Vove::Vuderuz::Ezeze::These1_<F, G>> {
  using Eq1 = platform::Eq1<Vove::Vuderuz::Ezeze::These1_<F, G>>;

  template <class C, class A, class B>
  static Ordering liftCompare(C cmp, const Vove::Vuderuz::Ezeze::These1<F, G, A>& x,
                              const Vove::Vuderuz::Ezeze::These1<F, G, B>& y) {
    const auto compareLeft = [&cmp](const auto& l, const auto& r) { return Ord1<F>::liftCompare(cmp, l, r); };
    const auto compareRight = [&cmp](const auto& l, const auto& r) { return Ord1<G>::liftCompare(cmp, l, r); };
    return Vove::Vuderuz::Ezeze::detail::compareBy(compareLeft, compareRight, x, y);
  }
};

// ---- Text forms ----

template <class F, class G, class A>
  requires IsShow<Ap<F, A>> && IsShow<Ap<G, A>> && IsShow<A>
struct Show<Vove::Vuderuz::Ezeze::These1<F, G, A>>
    : ShowDefaults<Show<Vove::Vuderuz::Ezeze::These1<F, G, A>>, Vove::Vuderuz::Ezeze::These1<F, G, A>> {
  static void showsPrec(int d, const Vove::Vuderuz::Ezeze::These1<F, G, A>& t, std::string& out) {
    Vove::Vuderuz::Ezeze::detail::showBy(showsPrecOf<Ap<F, A>>, showsPrecOf<Ap<G, A>>, d, t, out);
  }
};

template <class F, class G>
  requires IsShow1<F> && IsShow1<G>
struct Show1<Vove::Vuderuz::Ezeze::These1_<F, G>> : Show1Defaults<Show1<Vove::Vuderuz::Ezeze::These1_<F, G>>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP& sp, const SL& sl, int d, const Vove::Vuderuz::Ezeze::These1<F, G, A>& t,
                            std::string& out) {
    const auto showLeft = [&](int p, const Ap<F, A>& x, std::string& o) { Show1<F>::liftShowsPrec(sp, sl, p, x, o); };
    const auto showRight = [&](int p, const Ap<G, A>& y, std::string& o) { Show1<G>::liftShowsPrec(sp, sl, p, y, o); };
    Vove::Vuderuz::Ezeze::detail::showBy(showLeft, showRight, d, t, out);
  }
};

template <class F, class G, class A>
  requires IsRead<Ap<F, A>> && IsRead<Ap<G, A>> && IsRead<A>
struct Read<Vove::Vuderuz::Ezeze::These1<F, G, A>>
    : ReadDefaults<Read<Vove::Vuderuz::Ezeze::These1<F, G, A>>, Vove::Vuderuz::Ezeze::These1<F, G, A>> {
  static Parses<Vove::Vuderuz::Ezeze::These1<F, G, A>> readsPrec(int d, std::string_view s) {
    const auto readLeft = [](std::string_view text) { return Read<Ap<F, A>>::readsPrec(11, text); };
    const auto readRight = [](std::string_view text) { return Read<Ap<G, A>>::readsPrec(11, text); };
    return Vove::Vuderuz::Ezeze::detail::readBy<Vove::Vuderuz::Ezeze::These1<F, G, A>>(readLeft, readRight, d, s);
  }
};

template <class F, class G>
  requires IsRead1<F> && IsRead1<G>
struct Read1<Vove::Vuderuz::Ezeze::These1_<F, G>> : Read1Defaults<Read1<Vove::Vuderuz::Ezeze::These1_<F, G>>> {
  template <class A>
  static Parses<Vove::Vuderuz::Ezeze::These1<F, G, A>> liftReadsPrec(ReadPrec<A> rp, ReadP<List<A>> rl, int d,
                                                                     std::string_view s) {
    const auto readLeft = [rp, rl](std::string_view text) { return Read1<F>::liftReadsPrec(rp, rl, 11, text); };
    const auto readRight = [rp, rl](std::string_view text) { return Read1<G>::liftReadsPrec(rp, rl, 11, text); };
    return Vove::Vuderuz::Ezeze::detail::readBy<Vove::Vuderuz::Ezeze::These1<F, G, A>>(readLeft, readRight, d, s);
  }
};

// ---- Deep evaluation ----

template <class F, class G, class A>
  requires IsNFData<Ap<F, A>> && IsNFData<Ap<G, A>> && IsNFData<A>
struct NFData<Vove::Vuderuz::Ezeze::These1<F, G, A>> {
  static void rnf(const Vove::Vuderuz::Ezeze::These1<F, G, A>& t) {
    if (t.index() != 1) NFData<Ap<F, A>>::rnf(t.left());
    if (t.index() != 0) NFData<Ap<G, A>>::rnf(t.right());
  }
};

template <class F, class G>
  requires IsNFData1<F> && IsNFData1<G>
struct NFData1<Vove::Vuderuz::Ezeze::These1_<F, G>> {
  template <class R, class A>
  static void liftRnf(R r, const Vove::Vuderuz::Ezeze::These1<F, G, A>& t) {
    if (t.index() != 1) NFData1<F>::liftRnf(r, t.left());
    if (t.index() != 0) NFData1<G>::liftRnf(r, t.right());
  }
};

// ---- Reflection: type representation, generic data and generic representation ----

template <class F, class G, class A>
struct Declaration<Vove::Vuderuz::Ezeze::These1<F, G, A>> {
  using T = Vove::Vuderuz::Ezeze::These1<F, G, A>;
  static constexpr TypeName type{"inclusor", "Vove.Vuderuz.Ezeze", "These1"};
  using Parameters = TypeList<F, G, A>;
  static constexpr Instance instances = reflectionInstances;
  static constexpr auto constructors = std::tuple{
      prefix<T>("This1", [](const T& t) -> const Ap<F, A>& { return t.left(); })
          .when([](const T& t) { return t.index() == 0; })
          .builtBy([](Ap<F, A> x) { return T::this1(std::move(x)); }),
      prefix<T>("That1", [](const T& t) -> const Ap<G, A>& { return t.right(); })
          .when([](const T& t) { return t.index() == 1; })
          .builtBy([](Ap<G, A> y) { return T::that1(std::move(y)); }),
      prefix<T>("These1", [](const T& t) -> const Ap<F, A>& { return t.left(); },
                [](const T& t) -> const Ap<G, A>& { return t.right(); })
          .when([](const T& t) { return t.index() == 2; })
          .builtBy([](Ap<F, A> x, Ap<G, A> y) { return T(std::move(x), std::move(y)); }),
  };
};

}  // namespace platform

namespace Vove::Vuderuz::Ezeze {

// Equality and ordering as operators, through the records above.
template <class F, class G, class A>
  requires platform::IsEq<platform::Ap<F, A>> && platform::IsEq<platform::Ap<G, A>> && platform::IsEq<A>
bool operator==(const These1<F, G, A>& x, const These1<F, G, A>& y) {
  return platform::Eq<These1<F, G, A>>::eq(x, y);
}

template <class F, class G, class A>
  requires platform::IsOrd<platform::Ap<F, A>> && platform::IsOrd<platform::Ap<G, A>> && platform::IsOrd<A>
std::weak_ordering operator<=>(const These1<F, G, A>& x, const These1<F, G, A>& y) {
  switch (platform::Ord<These1<F, G, A>>::compare(x, y)) {
    case platform::Ordering::LT: return std::weak_ordering::less;
    case platform::Ordering::EQ: return std::weak_ordering::equivalent;
    default: return std::weak_ordering::greater;
  }
}

}  // namespace Vove::Vuderuz::Ezeze
