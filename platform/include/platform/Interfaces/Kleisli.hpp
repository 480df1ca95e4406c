// Kleisli arrows: a function from A to an effect of the monad M giving a B.
//
// `Kleisli<M, A, B>` has one field, `runKleisli` (a `std::function<Ap<M, B>(A)>`), whose
// representation it shares (`Representation`, Coercion.hpp), and is callable like it. Its tag
// for the arrow interfaces (Arrow.hpp) is `Kleisli_<M>`, M a monad's tag. Records here, each
// built from M's `Monad` record:
// - `Category`: `id` is `return_`; `compose(g, f)` runs f, then binds its result to g;
// - `Arrow`: `arr(h)` returns h's result; `first`, `second` map the effect's result into the
//   pair; `split` and `fanout` run the first arrow's effect, then the second's;
// - `ArrowChoice`: `left`, `right`, `choose` and `fanin` run the arrow of the input's side only;
//   the side without an arrow returns its value unchanged;
// - `ArrowApply`: `app` runs the arrow of a pair on the pair's input;
// - `ArrowZero` and `ArrowPlus`, for M with a `MonadPlus` record: `zeroArrow` gives M's `mzero`
//   whatever its input; `plus(f, g)` gives `mplus` of f's and g's effects on one input, g's
//   deferred, so g runs only where `mplus` needs it (for Maybe, where f fails).
// There is no `ArrowLoop` record: it needs a fixed point of M's effects, which the platform's
// monads do not offer.
// A composition or a `plus` holds its two arrows through a shared handle (SharedFunction.hpp),
// so long chains of them are cheap to copy and run as deep as memory allows.
#pragma once

#include <functional>
#include <utility>

#include "platform/Interfaces/Arrow.hpp"
#include "platform/Reflection/Coercion.hpp"
#include "platform/Either.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Lazy.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/MonadPlus.hpp"
#include "platform/SharedFunction.hpp"

namespace platform {

template <class M, class A, class B>
struct Kleisli {
  using argument_type = A;
  using value_type = B;
  std::function<Ap<M, B>(A)> runKleisli;

  Ap<M, B> operator()(const A& a) const { return runKleisli(a); }
};

template <class M>
struct Kleisli_ {
  template <class A, class B>
  using apply = Kleisli<M, A, B>;
  template <class FAB>
  using arg1 = typename FAB::argument_type;
  template <class FAB>
  using arg2 = typename FAB::value_type;
};

template <class M, class A, class B>
struct Tag2OfImpl<Kleisli<M, A, B>> {
  using type = Kleisli_<M>;
};

template <class M, class A, class B>
struct Representation<Kleisli<M, A, B>> {
  using type = std::function<Ap<M, B>(A)>;
};

template <class M>
  requires IsMonad<M>
struct Category<Kleisli_<M>> {
  template <class A, class B>
  using Arrow = Kleisli<M, A, B>;

  template <class A>
  static Arrow<A, A> id() {
    return {[](const A& a) { return Monad<M>::return_(a); }};
  }
  template <class B, class C, class A>
  static Arrow<A, C> compose(const Arrow<B, C>& g, const Arrow<A, B>& f) {
    return {shareFunction([g, f](const A& a) { return Monad<M>::bind(f(a), g); })};
  }
};

template <class M>
  requires IsMonad<M>
struct Arrow<Kleisli_<M>> {
  using Category = platform::Category<Kleisli_<M>>;
  template <class A, class B>
  using Kleisli = platform::Kleisli<M, A, B>;

  template <class B, class H>
  static Kleisli<B, ResultOf<H, B>> arr(H h) {
    return {[h = std::move(h)](const B& b) { return Monad<M>::return_(h(b)); }};
  }
  template <class D, class B, class C>
  static Kleisli<std::pair<B, D>, std::pair<C, D>> first(const Kleisli<B, C>& k) {
    return {[k](const std::pair<B, D>& p) {
      return Functor<M>::fmap([d = p.second](const C& c) { return std::pair<C, D>(c, d); }, k(p.first));
    }};
  }
  template <class D, class B, class C>
  static Kleisli<std::pair<D, B>, std::pair<D, C>> second(const Kleisli<B, C>& k) {
    return {[k](const std::pair<D, B>& p) {
      return Functor<M>::fmap([d = p.first](const C& c) { return std::pair<D, C>(d, c); }, k(p.second));
    }};
  }
  template <class B, class C, class B2, class C2>
  static Kleisli<std::pair<B, B2>, std::pair<C, C2>> split(const Kleisli<B, C>& k1, const Kleisli<B2, C2>& k2) {
    return {[k1, k2](const std::pair<B, B2>& p) { return both(k1(p.first), k2, p.second); }};
  }
  template <class B, class C, class C2>
  static Kleisli<B, std::pair<C, C2>> fanout(const Kleisli<B, C>& k1, const Kleisli<B, C2>& k2) {
    return {[k1, k2](const B& b) { return both(k1(b), k2, b); }};
  }

 private:
  // The effect of mc, then that of k2 on b2; the two results paired.
  template <class C, class B2, class C2>
  static Ap<M, std::pair<C, C2>> both(const Ap<M, C>& mc, const Kleisli<B2, C2>& k2, const B2& b2) {
    return Monad<M>::bind(mc, [k2, b2](const C& c) {
      return Functor<M>::fmap([c](const C2& c2) { return std::pair<C, C2>(c, c2); }, k2(b2));
    });
  }
};

template <class M>
  requires IsMonad<M>
struct ArrowApply<Kleisli_<M>> {
  using Arrow = platform::Arrow<Kleisli_<M>>;

  template <class B, class C>
  static Kleisli<M, std::pair<Kleisli<M, B, C>, B>, C> app() {
    return {[](const std::pair<Kleisli<M, B, C>, B>& p) { return p.first(p.second); }};
  }
};

template <class M>
  requires IsMonad<M>
struct ArrowChoice<Kleisli_<M>> {
  using Arrow = platform::Arrow<Kleisli_<M>>;
  template <class A, class B>
  using Kleisli = platform::Kleisli<M, A, B>;

  template <class D, class B, class C>
  static Kleisli<Either<B, D>, Either<C, D>> left(const Kleisli<B, C>& k) {
    return choose(k, Arrow::Category::template id<D>());
  }
  template <class D, class B, class C>
  static Kleisli<Either<D, B>, Either<D, C>> right(const Kleisli<B, C>& k) {
    return choose(Arrow::Category::template id<D>(), k);
  }
  template <class B, class C, class B2, class C2>
  static Kleisli<Either<B, B2>, Either<C, C2>> choose(const Kleisli<B, C>& k1, const Kleisli<B2, C2>& k2) {
    using Out = Either<C, C2>;
    return {[k1, k2](const Either<B, B2>& e) {
      if (e.isLeft()) return Functor<M>::fmap([](const C& c) { return Out::left(c); }, k1(e.fromLeft()));
      return Functor<M>::fmap([](const C2& c2) { return Out::right(c2); }, k2(e.fromRight()));
    }};
  }
  template <class B, class C, class B2>
  static Kleisli<Either<B, B2>, C> fanin(const Kleisli<B, C>& k1, const Kleisli<B2, C>& k2) {
    return {[k1, k2](const Either<B, B2>& e) { return e.isLeft() ? k1(e.fromLeft()) : k2(e.fromRight()); }};
  }
};

template <class M>
  requires IsMonadPlus<M>
struct ArrowZero<Kleisli_<M>> {
  using Arrow = platform::Arrow<Kleisli_<M>>;

  template <class B, class C>
  static Kleisli<M, B, C> zeroArrow() {
    return {[](const B&) { return MonadPlus<M>::template mzero<C>(); }};
  }
};

template <class M>
  requires IsMonadPlus<M>
struct ArrowPlus<Kleisli_<M>> {
  using ArrowZero = platform::ArrowZero<Kleisli_<M>>;

  template <class B, class C>
  static Kleisli<M, B, C> plus(const Kleisli<M, B, C>& f, const Kleisli<M, B, C>& g) {
    return {shareFunction([f, g](const B& b) {
      return MonadPlus<M>::mplus(f(b), Lazy<Ap<M, C>>::defer([g, b] { return g(b); }));
    })};
  }
};

}  // namespace platform
