// Stitchwork.Semigroupoid.Categorical: a semigroupoid with an identity adjoined.
//
// `Categorical<S, A, B>` (S a semigroupoid's two-parameter tag) is one of two constructors, in
// this order: `Id` (the identity; it exists only where A and B are the same type, so
// `Id<S, A>()` makes a `Categorical<S, A, A>`) and `Embed` (an arrow `Ap<S, A, B>` of S;
// `Embed<S>(x)`, S read from x's type unless given). `isId()` tells them apart and `embedded()`
// gives an `Embed`'s arrow.
//
// `runCategorical(ifId, onEmbed, c)`: for `Id`, `ifId` applied to the proof that A and B are one
// type (`platform::TypeEqual<A, B>`), and `onEmbed` not called; for `Embed x`, `onEmbed(x)`.
// Where A and B differ the `Id` case cannot occur and `ifId` is never instantiated, so its body
// may rely on the two ends being the same type.
//
// Records of `Categorical_<S>`, S a Semigroupoid:
// - Semigroupoid: `o(f, g)` is g when f is `Id`, f when g is `Id`, else `Embed` of S's `o` of the
//   two arrows;
// - the platform's Category: `id` is `Id`, `compose` is `o`.
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>
#include <variant>

#include "Stitchwork/Semigroupoid.hpp"
#include "platform/Interfaces/Arrow.hpp"
#include "platform/Hkt.hpp"
#include "platform/Reflection/TypeEquality.hpp"

namespace Stitchwork::Semigroupoid::Categorical {

template <class S, class A, class B>
class Categorical {
 public:
  using first_parameter = A;
  using value_type = B;
  using Arrow = platform::Ap<S, A, B>;

  static Categorical id()
    requires std::same_as<A, B>
  {
    return Categorical(IdCase{});
  }
  static Categorical embed(Arrow x) { return Categorical(std::move(x)); }

  bool isId() const { return value_.index() == 0; }
  // The arrow of an `Embed`; only called after `isId()` said false.
  const Arrow& embedded() const { return std::get<1>(value_); }

 private:
  struct IdCase {};
  explicit Categorical(IdCase) : value_(std::in_place_index<0>) {}
  explicit Categorical(Arrow x) : value_(std::in_place_index<1>, std::move(x)) {}

  std::variant<IdCase, Arrow> value_;
};

template <class S>
struct Categorical_ {
  template <class A, class B>
  using apply = Categorical<S, A, B>;
  template <class C>
  using arg1 = typename C::first_parameter;
  template <class C>
  using arg2 = typename C::value_type;
};

// The identity at A.
template <class S, class A>
Categorical<S, A, A> Id() {
  return Categorical<S, A, A>::id();
}

// An arrow of S; S is x's tag unless given.
template <class S = void, class X>
auto Embed(X x) {
  using T = platform::GivenOrTag2Of<S, X>;
  return Categorical<T, platform::Arg1<T, X>, platform::Arg2<T, X>>::embed(std::move(x));
}

template <class IfId, class OnEmbed, class S, class A, class B>
auto runCategorical(const IfId& ifId, const OnEmbed& onEmbed, const Categorical<S, A, B>& c)
    -> std::invoke_result_t<const OnEmbed&, const platform::Ap<S, A, B>&> {
  if constexpr (std::same_as<A, B>) {
    if (c.isId()) return ifId(platform::TypeEqual<A, B>(platform::Refl));
  }
  return onEmbed(c.embedded());
}

}  // namespace Stitchwork::Semigroupoid::Categorical

template <class S>
  requires Stitchwork::Semigroupoid::IsSemigroupoid<S>
struct Stitchwork::Semigroupoid::Semigroupoid<Stitchwork::Semigroupoid::Categorical::Categorical_<S>> {
  template <class J, class L, class I>
  static Categorical::Categorical<S, I, L> o(const Categorical::Categorical<S, J, L>& f, const Categorical::Categorical<S, I, J>& g) {
    if constexpr (std::same_as<J, L>) {
      if (f.isId()) return g;
    }
    if constexpr (std::same_as<I, J>) {
      if (g.isId()) return f;
    }
    return Categorical::Categorical<S, I, L>::embed(Semigroupoid<S>::o(f.embedded(), g.embedded()));
  }
};

namespace platform {

template <class S, class A, class B>
struct Tag2OfImpl<::Stitchwork::Semigroupoid::Categorical::Categorical<S, A, B>> {
  using type = ::Stitchwork::Semigroupoid::Categorical::Categorical_<S>;
};

template <class S>
  requires ::Stitchwork::Semigroupoid::IsSemigroupoid<S>
struct Category<::Stitchwork::Semigroupoid::Categorical::Categorical_<S>> {
  template <class A>
  static ::Stitchwork::Semigroupoid::Categorical::Categorical<S, A, A> id() {
    return ::Stitchwork::Semigroupoid::Categorical::Id<S, A>();
  }
  template <class B, class C, class A>
  static ::Stitchwork::Semigroupoid::Categorical::Categorical<S, A, C> compose(
      const ::Stitchwork::Semigroupoid::Categorical::Categorical<S, B, C>& g,
      const ::Stitchwork::Semigroupoid::Categorical::Categorical<S, A, B>& f) {
    return ::Stitchwork::Semigroupoid::Semigroupoid<::Stitchwork::Semigroupoid::Categorical::Categorical_<S>>::o(g, f);
  }
};

}  // namespace platform
