// Data.Duomorph.Functor: functors, monads and comonads over two-parameter functors.
//
// A bifunctor transformer t maps every two-parameter functor p to a two-parameter functor t p.
// It is passed as a tag whose member alias template `apply` takes p's two-parameter tag and
// names t p's (`Ap<T, P>`; Flip's is `Flip_<>`, with `Ap<Flip_<>, P>` = `Flip_<P>`).
//
// A transformation from p to q turns any p a b into q a b. It is one generic callable (a
// templated `operator()`, such as a generic lambda) applicable at every pair a, b, since the
// implementations apply it at pairs of their own choosing; never a function fixed at one pair.
// `identity` is the identity transformation.
//
// A transformation may take its argument deferred: wrapped by `takesDeferred(f)`, f is called
// with a `platform::Lazy<X>` where the defaults and the lifting functions pass an unevaluated
// application (and with an evaluated one when called directly with an X). Other
// transformations receive the application's value.
//
// Interfaces:
// - `BifunctorFunctor<T>`: one method, no record: `bifmap(f)`, the transformation from t p to
//   t q of a transformation f from p to q.
// - `BifunctorMonad<T>`: superclass `BifunctorFunctor`, then `bireturn()` (p to t p),
//   `bibind(f)` (f from p to t q; t p to t q) and `bijoin()` (t (t p) to t p). A record derives
//   from `BifunctorMonadDefaults<Self, T>` and defines `bireturn` and at least one of `bibind`
//   and `bijoin`: `bibind(f)` defaults to x ↦ bijoin (bifmap f x), the inner application
//   passed unevaluated; `bijoin()` to `bibind(identity)`. A record defining neither does not
//   compile.
// - `BifunctorComonad<T>`: superclass `BifunctorFunctor`, then `biextract()` (t p to p),
//   `biextend(f)` (f from t p to q; t p to t q) and `biduplicate()` (t p to t (t p)), from
//   `BifunctorComonadDefaults<Self, T>`: `biextend(f)` defaults to x ↦ bifmap f (biduplicate
//   x), the duplication passed unevaluated; `biduplicate()` to `biextend(identity)`.
// Free functions: `biliftM<T>(f)` = bibind (bireturn . f), `f x` passed to bireturn
// unevaluated; `biliftW<T>(f)` = biextend (f . biextract), `biextract w` passed to f
// unevaluated.
#pragma once

#include <type_traits>
#include <utility>

#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"

namespace Data::Duomorph::Functor {

template <class T>
struct BifunctorFunctor;
template <class T>
struct BifunctorMonad;
template <class T>
struct BifunctorComonad;

template <class T>
concept IsBifunctorFunctor = requires { sizeof(BifunctorFunctor<T>); };
template <class T>
concept IsBifunctorMonad = requires { sizeof(BifunctorMonad<T>); };
template <class T>
concept IsBifunctorComonad = requires { sizeof(BifunctorComonad<T>); };

// The identity transformation.
struct Identity {
  template <class X>
  X operator()(const X& x) const {
    return x;
  }
};
inline constexpr Identity identity{};

// A transformation that takes its argument deferred; see the top of this header.
template <class F>
struct TakesDeferred {
  F f;
  template <class X>
  auto operator()(const platform::Lazy<X>& x) const {
    return f(x);
  }
  template <class X>
  auto operator()(const X& x) const {
    return f(platform::Lazy<X>(x));
  }
};

template <class F>
TakesDeferred<F> takesDeferred(F f) {
  return {std::move(f)};
}

namespace detail {

template <class F>
inline constexpr bool isTakesDeferred = false;
template <class F>
inline constexpr bool isTakesDeferred<TakesDeferred<F>> = true;

// f applied to the deferred x: x as it is when f takes it deferred, else x's value.
template <class F, class X>
auto applyDeferred(const F& f, const platform::Lazy<X>& x) {
  if constexpr (isTakesDeferred<F>) {
    return f(x);
  } else {
    return f(x.force());
  }
}

// g (f x), f x deferred. An f that already returns a deferred value (a product's `biextract`)
// is not wrapped twice: g sees the value inside.
template <class G, class F>
auto composeDeferred(G g, F f) {
  return [g = std::move(g), f = std::move(f)](const auto& x) {
    using Inner = std::decay_t<decltype(f(x))>;
    if constexpr (platform::isLazy<Inner>) {
      using Value = std::decay_t<decltype(f(x).force())>;
      return applyDeferred(g, platform::Lazy<Value>::defer([f, x] { return f(x).force(); }));
    } else {
      return applyDeferred(g, platform::Lazy<Inner>::defer([f, x] { return f(x); }));
    }
  };
}

}  // namespace detail

template <class Self, class T>
struct BifunctorMonadDefaults {
  using BifunctorFunctor = Functor::BifunctorFunctor<T>;

  template <class F>
    requires(!platform::isFromDefault<F>)
  static auto bibind(F f) {
    return detail::composeDeferred(Self::bijoin(), BifunctorFunctor::bifmap(std::move(f)));
  }

  template <class F>
    requires platform::isFromDefault<F>
  static auto bibind(F) {
    static_assert(platform::alwaysFalse<F>, "a BifunctorMonad record defines bibind or bijoin");
  }

  static auto bijoin() { return Self::bibind(platform::FromDefault{identity}); }
};

template <class Self, class T>
struct BifunctorComonadDefaults {
  using BifunctorFunctor = Functor::BifunctorFunctor<T>;

  template <class F>
    requires(!platform::isFromDefault<F>)
  static auto biextend(F f) {
    return detail::composeDeferred(BifunctorFunctor::bifmap(std::move(f)), Self::biduplicate());
  }

  template <class F>
    requires platform::isFromDefault<F>
  static auto biextend(F) {
    static_assert(platform::alwaysFalse<F>, "a BifunctorComonad record defines biextend or biduplicate");
  }

  static auto biduplicate() { return Self::biextend(platform::FromDefault{identity}); }
};

// ---- The methods, the record named by its transformer ----

template <class T, class F>
  requires IsBifunctorFunctor<T>
auto bifmap(F f) {
  return BifunctorFunctor<T>::bifmap(std::move(f));
}

template <class T>
  requires IsBifunctorMonad<T>
auto bireturn() {
  return BifunctorMonad<T>::bireturn();
}
template <class T, class F>
  requires IsBifunctorMonad<T>
auto bibind(F f) {
  return BifunctorMonad<T>::bibind(std::move(f));
}
template <class T>
  requires IsBifunctorMonad<T>
auto bijoin() {
  return BifunctorMonad<T>::bijoin();
}

template <class T>
  requires IsBifunctorComonad<T>
auto biextract() {
  return BifunctorComonad<T>::biextract();
}
template <class T, class F>
  requires IsBifunctorComonad<T>
auto biextend(F f) {
  return BifunctorComonad<T>::biextend(std::move(f));
}
template <class T>
  requires IsBifunctorComonad<T>
auto biduplicate() {
  return BifunctorComonad<T>::biduplicate();
}

// bibind (bireturn . f), f x passed to bireturn unevaluated.
template <class T, class F>
  requires IsBifunctorMonad<T>
auto biliftM(F f) {
  return BifunctorMonad<T>::bibind(detail::composeDeferred(BifunctorMonad<T>::bireturn(), std::move(f)));
}

// biextend (f . biextract), biextract w passed to f unevaluated.
template <class T, class F>
  requires IsBifunctorComonad<T>
auto biliftW(F f) {
  return BifunctorComonad<T>::biextend(detail::composeDeferred(std::move(f), BifunctorComonad<T>::biextract()));
}

}  // namespace Data::Duomorph::Functor
