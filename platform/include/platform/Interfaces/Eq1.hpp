// Equality lifted over type constructors: `Eq1<Tag>` and `Eq2<Tag2>`.
//
// `Eq1<Tag>::liftEq(eq, fa, fb)` compares two layers whose elements may have different types,
// with eq(a, b) on the elements (an element of fa always the left argument); the layers' own
// parts (constructor, fixed components) compare by their `Eq`. `Eq2<Tag2>::liftEq2(f, g, x, y)`
// does the same with f on the first parameter and g on the second. Element tests run left to
// right and stop at the first false.
//
// Superclass of Eq2: the Eq1 record with the first parameter fixed (member alias template
// `Eq1<A>`).
//
// Records here: Eq1 of Maybe_, Either_<L>, Pair_<A>, List_, NonEmpty_, Const_<C>, Proxy_ and the
// one-field wrappers; Eq2 of Either_<> and Pair_<>.
#pragma once

#include <utility>

#include "platform/Functors/Const.hpp"
#include "platform/Either.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Proxy.hpp"
#include "platform/Tuple.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace platform {

template <class Tag>
struct Eq1;

template <class Tag>
concept IsEq1 = requires { sizeof(Eq1<Tag>); };

template <class Tag2>
struct Eq2;

template <class Tag2>
concept IsEq2 = requires { sizeof(Eq2<Tag2>); };

template <>
struct Eq2<Either_<>> {
  template <class A>
  using Eq1 = platform::Eq1<Either_<A>>;

  template <class F, class G, class A, class B, class C, class D>
  static bool liftEq2(F f, G g, const Either<A, B>& x, const Either<C, D>& y) {
    if (x.isLeft() != y.isLeft()) return false;
    return x.isLeft() ? bool(f(x.fromLeft(), y.fromLeft())) : bool(g(x.fromRight(), y.fromRight()));
  }
};

template <>
struct Eq2<Pair_<>> {
  template <class A>
  using Eq1 = platform::Eq1<Pair_<A>>;

  template <class F, class G, class A, class B, class C, class D>
  static bool liftEq2(F f, G g, const std::pair<A, B>& x, const std::pair<C, D>& y) {
    return f(x.first, y.first) && g(x.second, y.second);
  }
};

template <>
struct Eq1<Maybe_> {
  template <class F, class A, class B>
  static bool liftEq(F eq, const Maybe<A>& x, const Maybe<B>& y) {
    if (x.has_value() != y.has_value()) return false;
    return !x || eq(*x, *y);
  }
};

template <IsEq L>
struct Eq1<Either_<L>> {
  template <class F, class A, class B>
  static bool liftEq(F eq, const Either<L, A>& x, const Either<L, B>& y) {
    return Eq2<Either_<>>::liftEq2(Eq<L>::eq, std::move(eq), x, y);
  }
};

template <IsEq C>
struct Eq1<Pair_<C>> {
  template <class F, class A, class B>
  static bool liftEq(F eq, const std::pair<C, A>& x, const std::pair<C, B>& y) {
    return Eq2<Pair_<>>::liftEq2(Eq<C>::eq, std::move(eq), x, y);
  }
};

template <>
struct Eq1<List_> {
  template <class F, class A, class B>
  static bool liftEq(F eq, const List<A>& xs, const List<B>& ys) {
    auto x = xs.begin();
    auto y = ys.begin();
    for (; x != xs.end() && y != ys.end(); ++x, ++y) {
      if (!eq(*x, *y)) return false;
    }
    return x == xs.end() && y == ys.end();
  }
};

template <>
struct Eq1<NonEmpty_> {
  template <class F, class A, class B>
  static bool liftEq(F eq, const NonEmpty<A>& xs, const NonEmpty<B>& ys) {
    return eq(xs.head, ys.head) && Eq1<List_>::liftEq(std::move(eq), xs.tail, ys.tail);
  }
};

template <IsEq C>
struct Eq1<Const_<C>> {
  template <class F, class A, class B>
  static bool liftEq(F, const Const<C, A>& x, const Const<C, B>& y) {
    return Eq<C>::eq(x.getConst, y.getConst);
  }
};

template <>
struct Eq1<Proxy_> {
  template <class F, class A, class B>
  static bool liftEq(F, Proxy<A>, Proxy<B>) {
    return true;
  }
};

template <WrapperTag Tag>
struct Eq1<Tag> {
  template <class F, class WA, class WB>
  static bool liftEq(F eq, const WA& x, const WB& y) {
    return eq(unwrap(x), unwrap(y));
  }
};

}  // namespace platform
