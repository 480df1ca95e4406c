// Functions as a type constructor: `Function_<R>` applies to A as `std::function<A(R)>`, the
// functions from R (the host's `(->) r`).
//
// Records here, for `Function_<R>`:
// - Functor: `fmap(f, g)` is f after g;
// - Applicative: `pure(a)` ignores its argument and gives a; `ap(ff, fa)` at r is ff(r) applied
//   to fa(r); `liftA2(f, fa, fb)` at r is f(fa(r), fb(r)); `then(fa, fb)` (`*>`) is fb and
//   `before(fa, fb)` (`<*`) is fa: the other function is never called;
// - FunctorWithIndex: the index is the argument, `imap(f, g)` at r is f(r, g(r)).
// `Function_<>` is the two-parameter tag (input, then result) that the arrow interfaces take
// (platform/Interfaces/Arrow.hpp). Calling a composed function calls each function once per call; nothing
// is cached.
#pragma once

#include <functional>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Hkt.hpp"

namespace platform {

// The argument and result types of a one-argument std::function.
template <class FAB>
struct FunctionParts;
template <class R, class A>
struct FunctionParts<std::function<R(A)>> {
  using argument = A;
  using result = R;
};

template <class... Fixed>
struct Function_;

template <class R>
struct Function_<R> {
  template <class A>
  using apply = std::function<A(R)>;
  template <class FA>
  using arg = typename FunctionParts<FA>::result;
};

template <>
struct Function_<> {
  template <class A, class B>
  using apply = std::function<B(A)>;
  template <class FAB>
  using arg1 = typename FunctionParts<FAB>::argument;
  template <class FAB>
  using arg2 = typename FunctionParts<FAB>::result;
};

template <class A, class R>
struct TagOfImpl<std::function<A(R)>> {
  using type = Function_<R>;
};

template <class A, class R>
struct Tag2OfImpl<std::function<A(R)>> {
  using type = Function_<>;
};

template <class R>
struct Functor<Function_<R>> : FunctorDefaults<Functor<Function_<R>>> {
  template <class F, class A>
  static std::function<ResultOf<F, A>(R)> fmap(F f, std::function<A(R)> g) {
    return [f = std::move(f), g = std::move(g)](const R& r) { return f(g(r)); };
  }
};

template <class R>
struct Applicative<Function_<R>> : ApplicativeDefaults<Applicative<Function_<R>>, Function_<R>> {
  template <class A>
  static std::function<A(R)> pure(A a) {
    return [a = std::move(a)](const R&) { return a; };
  }
  template <class F, class A, class B>
  static std::function<ResultOf<F, A, B>(R)> liftA2(F f, std::function<A(R)> fa, std::function<B(R)> fb) {
    return [f = std::move(f), fa = std::move(fa), fb = std::move(fb)](const R& r) { return f(fa(r), fb(r)); };
  }
  template <class A, class B>
  static std::function<B(R)> then(const std::function<A(R)>&, std::function<B(R)> fb) {
    return fb;
  }
  template <class A, class B>
  static std::function<A(R)> before(std::function<A(R)> fa, const std::function<B(R)>&) {
    return fa;
  }
};

template <class R>
struct FunctorWithIndex<Function_<R>> {
  using Functor = platform::Functor<Function_<R>>;
  using Index = R;

  template <class F, class A>
  static std::function<ResultOf<F, R, A>(R)> imap(F f, std::function<A(R)> g) {
    return [f = std::move(f), g = std::move(g)](const R& r) { return f(r, g(r)); };
  }
};

}  // namespace platform
