// Law checks shared by the tests of several interfaces' records, for rapidcheck properties: the
// caller draws the values, a check asserts the laws over them (RC_ASSERT).
#pragma once

#include <functional>
#include <vector>

#include <rapidcheck.h>

#include "platform/Containers/List.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/Semigroup.hpp"

namespace testing_support {

// The monoid laws of T's records over a, b, c and xs: `<>` and `mappend` are associative and
// `mempty` is neutral on either side; `mconcat xs` is xs appended in order, `sconcat (a :| xs)`
// is a appended to that; `stimes n a` (n >= 1) is n copies of a appended.
template <class T>
void checkMonoidLaws(const T& a, const T& b, const T& c, const std::vector<T>& xs, int n) {
  using S = platform::Semigroup<T>;
  using M = platform::Monoid<T>;
  RC_ASSERT(S::append(S::append(a, b), c) == S::append(a, S::append(b, c)));
  RC_ASSERT(M::mappend(M::mappend(a, b), c) == M::mappend(a, M::mappend(b, c)));
  RC_ASSERT(M::mappend(M::mempty(), a) == a);
  RC_ASSERT(M::mappend(a, M::mempty()) == a);

  T appended = M::mempty();
  for (const T& x : xs) appended = S::append(appended, x);
  const platform::List<T> list = platform::fromVector(xs);
  RC_ASSERT(M::mconcat(list) == appended);
  RC_ASSERT(S::sconcat(platform::NonEmpty<T>{a, list}) == S::append(a, appended));

  T repeated = a;
  for (int i = 1; i < n; ++i) repeated = S::append(repeated, a);
  RC_ASSERT(S::stimes(n, a) == repeated);
}

// The functor identity and the applicative laws of Tag's records (identity, homomorphism,
// interchange, composition; `liftA2` as `<*>` over `fmap`; `*>` and `<*` as `liftA2` keeping one
// side), over the values v and v2, the functions u and w (each an `Ap<Tag, std::function<int(int)>>`),
// the function f and the value x, results compared by `same`.
template <class Tag, class FA, class FF, class Same>
void checkApplicativeLaws(const FA& v, const FA& v2, const FF& u, const FF& w, const std::function<int(int)>& f, int x,
                          const Same& same) {
  using App = platform::Applicative<Tag>;
  using Fn = std::function<int(int)>;
  const Fn identity = [](int a) { return a; };
  RC_ASSERT(same(platform::Functor<Tag>::fmap(identity, v), v));
  RC_ASSERT(same(App::ap(App::pure(identity), v), v));
  RC_ASSERT(same(App::ap(App::pure(f), App::pure(x)), App::pure(f(x))));
  const auto at = std::function<int(Fn)>([x](const Fn& k) { return k(x); });
  RC_ASSERT(same(App::ap(u, App::pure(x)), App::ap(App::pure(at), u)));
  using Compose = std::function<std::function<Fn(Fn)>(Fn)>;
  const Compose compose = [](Fn k) { return [k](Fn l) { return Fn([k, l](int a) { return k(l(a)); }); }; };
  RC_ASSERT(same(App::ap(App::ap(App::ap(App::pure(compose), u), w), v), App::ap(u, App::ap(w, v))));

  const auto combine = [](int a, int b) { return a * 3 - b; };
  const auto curried = platform::Functor<Tag>::fmap([combine](int a) { return Fn([combine, a](int b) { return combine(a, b); }); }, v);
  RC_ASSERT(same(App::liftA2(combine, v, v2), App::ap(curried, v2)));
  RC_ASSERT(same(App::then(v, v2), App::liftA2([](int, int b) { return b; }, v, v2)));
  RC_ASSERT(same(App::before(v, v2), App::liftA2([](int a, int) { return a; }, v, v2)));
}

}  // namespace testing_support
