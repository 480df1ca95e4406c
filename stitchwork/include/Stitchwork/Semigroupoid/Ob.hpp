// Stitchwork.Semigroupoid.Ob: a semigroupoid with an identity arrow at an object.
//
// `Ob<K, A>`, slots in order: the superclass `Semigroupoid` (K's composition, member alias) and
// `semiid()`, the identity arrow from A to A. Neither has a default.
//
// Records here: functions (`Function_<>`: the identity function), `Kleisli_<M>` over
// Stitchwork's `Bind<M>` and the platform's `Monad<M>` (the monad's `return`), and cofocus's
// `Cokleisli_<W>` over Stitchwork's `Extend<W>` and cofocus's `Comonad<W>` (the comonad's
// `extract`). `semiid<K, A>()` reads the record.
#pragma once

#include <functional>

#include "Control/Cofocus.hpp"
#include "Stitchwork/Semigroupoid.hpp"
#include "platform/Functors/Function.hpp"
#include "platform/Hkt.hpp"
#include "platform/Interfaces/Kleisli.hpp"
#include "platform/Interfaces/Monad.hpp"

namespace Stitchwork::Semigroupoid::Ob {

template <class K, class A>
struct Ob;

template <class K, class A>
concept IsOb = requires { sizeof(Ob<K, A>); };

template <class K, class A>
  requires IsOb<K, A>
platform::Ap<K, A, A> semiid() {
  return Ob<K, A>::semiid();
}

template <class A>
struct Ob<platform::Function_<>, A> {
  using Semigroupoid = ::Stitchwork::Semigroupoid::Semigroupoid<platform::Function_<>>;
  static std::function<A(A)> semiid() {
    return [](const A& a) { return a; };
  }
};

template <class M, class A>
  requires IsSemigroupoid<platform::Kleisli_<M>> && platform::IsMonad<M>
struct Ob<platform::Kleisli_<M>, A> {
  using Semigroupoid = ::Stitchwork::Semigroupoid::Semigroupoid<platform::Kleisli_<M>>;
  static platform::Kleisli<M, A, A> semiid() {
    return {[](const A& a) { return platform::Monad<M>::return_(a); }};
  }
};

template <class W, class A>
  requires IsSemigroupoid<Control::Cofocus::Cokleisli_<W>> && Control::Cofocus::IsComonad<W>
struct Ob<Control::Cofocus::Cokleisli_<W>, A> {
  using Semigroupoid = ::Stitchwork::Semigroupoid::Semigroupoid<Control::Cofocus::Cokleisli_<W>>;
  static Control::Cofocus::Cokleisli<W, A, A> semiid() {
    return {[](const platform::Ap<W, A>& w) { return Control::Cofocus::Comonad<W>::extract(w); }};
  }
};

}  // namespace Stitchwork::Semigroupoid::Ob
