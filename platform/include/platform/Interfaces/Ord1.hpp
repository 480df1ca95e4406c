// Ordering lifted over type constructors: `Ord1<Tag>` and `Ord2<Tag2>`.
//
// `Ord1<Tag>::liftCompare(cmp, fa, fb)` orders two layers with cmp(a, b) -> Ordering on the
// elements (an element of fa always the left argument), and `Ord2<Tag2>::liftCompare2(f, g, x,
// y)` with f on the first parameter and g on the second. The orders are the host's derived
// ones: constructors in declaration order (Nothing before Just, Left before Right), then the
// fields left to right; lists lexicographically, a proper prefix first. Comparisons run left to
// right and stop at the first that is not EQ.
//
// Superclasses: Ord1's is `Eq1<Tag>`; Ord2's are `Eq2<Tag2>` and the Ord1 record with the first
// parameter fixed (member alias template `Ord1<A>`).
//
// Records here: Ord1 of Maybe_, Either_<L>, Pair_<A>, List_, NonEmpty_, Const_<C>, Proxy_ and the
// one-field wrappers; Ord2 of Either_<> and Pair_<>.
#pragma once

#include <utility>

#include "platform/Interfaces/Eq1.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Ordering.hpp"

namespace platform {

template <class Tag>
struct Ord1;

template <class Tag>
concept IsOrd1 = requires { sizeof(Ord1<Tag>); };

template <class Tag2>
struct Ord2;

template <class Tag2>
concept IsOrd2 = requires { sizeof(Ord2<Tag2>); };

template <>
struct Ord2<Either_<>> {
  using Eq2 = platform::Eq2<Either_<>>;
  template <class A>
  using Ord1 = platform::Ord1<Either_<A>>;

  template <class F, class G, class A, class B, class C, class D>
  static Ordering liftCompare2(F f, G g, const Either<A, B>& x, const Either<C, D>& y) {
    if (x.isLeft() != y.isLeft()) return x.isLeft() ? Ordering::LT : Ordering::GT;
    return x.isLeft() ? f(x.fromLeft(), y.fromLeft()) : g(x.fromRight(), y.fromRight());
  }
};

template <>
struct Ord2<Pair_<>> {
  using Eq2 = platform::Eq2<Pair_<>>;
  template <class A>
  using Ord1 = platform::Ord1<Pair_<A>>;

  template <class F, class G, class A, class B, class C, class D>
  static Ordering liftCompare2(F f, G g, const std::pair<A, B>& x, const std::pair<C, D>& y) {
    const Ordering first = f(x.first, y.first);
    return first != Ordering::EQ ? first : g(x.second, y.second);
  }
};

template <>
struct Ord1<Maybe_> {
  using Eq1 = platform::Eq1<Maybe_>;

  template <class F, class A, class B>
  static Ordering liftCompare(F cmp, const Maybe<A>& x, const Maybe<B>& y) {
    if (x.has_value() != y.has_value()) return x ? Ordering::GT : Ordering::LT;
    return x ? cmp(*x, *y) : Ordering::EQ;
  }
};

template <IsOrd L>
struct Ord1<Either_<L>> {
  using Eq1 = platform::Eq1<Either_<L>>;

  template <class F, class A, class B>
  static Ordering liftCompare(F cmp, const Either<L, A>& x, const Either<L, B>& y) {
    return Ord2<Either_<>>::liftCompare2(Ord<L>::compare, std::move(cmp), x, y);
  }
};

template <IsOrd C>
struct Ord1<Pair_<C>> {
  using Eq1 = platform::Eq1<Pair_<C>>;

  template <class F, class A, class B>
  static Ordering liftCompare(F cmp, const std::pair<C, A>& x, const std::pair<C, B>& y) {
    return Ord2<Pair_<>>::liftCompare2(Ord<C>::compare, std::move(cmp), x, y);
  }
};

template <>
struct Ord1<List_> {
  using Eq1 = platform::Eq1<List_>;

  template <class F, class A, class B>
  static Ordering liftCompare(F cmp, const List<A>& xs, const List<B>& ys) {
    auto x = xs.begin();
    auto y = ys.begin();
    for (; x != xs.end() && y != ys.end(); ++x, ++y) {
      if (const Ordering order = cmp(*x, *y); order != Ordering::EQ) return order;
    }
    if (x == xs.end()) return y == ys.end() ? Ordering::EQ : Ordering::LT;
    return Ordering::GT;
  }
};

template <>
struct Ord1<NonEmpty_> {
  using Eq1 = platform::Eq1<NonEmpty_>;

  template <class F, class A, class B>
  static Ordering liftCompare(F cmp, const NonEmpty<A>& xs, const NonEmpty<B>& ys) {
    const Ordering head = cmp(xs.head, ys.head);
    return head != Ordering::EQ ? head : Ord1<List_>::liftCompare(std::move(cmp), xs.tail, ys.tail);
  }
};

template <IsOrd C>
struct Ord1<Const_<C>> {
  using Eq1 = platform::Eq1<Const_<C>>;

  template <class F, class A, class B>
  static Ordering liftCompare(F, const Const<C, A>& x, const Const<C, B>& y) {
    return Ord<C>::compare(x.getConst, y.getConst);
  }
};

template <>
struct Ord1<Proxy_> {
  using Eq1 = platform::Eq1<Proxy_>;

  template <class F, class A, class B>
  static Ordering liftCompare(F, Proxy<A>, Proxy<B>) {
    return Ordering::EQ;
  }
};

template <WrapperTag Tag>
struct Ord1<Tag> {
  using Eq1 = platform::Eq1<Tag>;

  template <class F, class WA, class WB>
  static Ordering liftCompare(F cmp, const WA& x, const WB& y) {
    return cmp(unwrap(x), unwrap(y));
  }
};

}  // namespace platform
