// Proofs that two types share one representation: `Coercion<A, B>`.
//
// A and B share a representation (`Coercible<A, B>`) when they are the same type, or when one is
// a one-field wrapper over the other: the platform's wrappers (Identity, Sum … Dual, Tagged; a
// declared type marked `newtype`, such as Const, Compose, IdentityT, Alt, Down or ZipList; and
// the types that name their field through `Representation`, such as the consumers of
// Contravariant.hpp, Kleisli and WrappedArrow), in either direction. `Representation<T>::type`
// is the field's type of such a wrapper; a wrapper declared elsewhere may specialise it.
//
// A proof is an empty value, built by `Coercion<A, B>()` only where `Coercible<A, B>` holds, so
// a proof that cannot exist does not compile. `sym` gives the proof of B from A, `trans` that of
// A and C from A and B and B and C: sharing a representation is an equivalence, so a proof
// made by `trans` may join types no single wrapping joins (Sum<int> and Product<int> through
// int), and such proofs can only come from proofs already held. `Coercion_` is the proofs'
// two-parameter tag.
#pragma once

#include <concepts>

#include "platform/Reflection/Declaration.hpp"
#include "platform/Hkt.hpp"
#include "platform/Monoids/Wrappers.hpp"

namespace platform {

namespace detail {

template <class T>
struct WrappedRepresentation {};

template <class T>
  requires Wrapper<T>
struct WrappedRepresentation<T> {
  using type = typename T::value_type;
};

template <class T>
  requires(!Wrapper<T> && IsDeclared<T> && DeclaredType<T>::isNewtype())
struct WrappedRepresentation<T> {
  using type = typename DeclaredType<T>::template FieldType<0, 0>;
};

}  // namespace detail

template <class T>
struct Representation : detail::WrappedRepresentation<T> {};

namespace detail {

template <class T, class Field>
concept WrapperOver = requires { typename Representation<T>::type; } && std::same_as<typename Representation<T>::type, Field>;

}  // namespace detail

template <class A, class B>
concept Coercible = std::same_as<A, B> || detail::WrapperOver<A, B> || detail::WrapperOver<B, A>;

template <class A, class B>
class Coercion {
 public:
  using from_type = A;
  using to_type = B;

  constexpr Coercion() noexcept
    requires Coercible<A, B>
  {}

 private:
  struct Derived {};
  constexpr explicit Coercion(Derived) noexcept {}

  template <class X, class Y>
  friend constexpr Coercion<Y, X> sym(Coercion<X, Y>) noexcept;
  template <class X, class Y, class Z>
  friend constexpr Coercion<X, Z> trans(Coercion<X, Y>, Coercion<Y, Z>) noexcept;
};

template <class A, class B>
constexpr Coercion<B, A> sym(Coercion<A, B>) noexcept {
  return Coercion<B, A>(typename Coercion<B, A>::Derived{});
}

template <class A, class B, class C>
constexpr Coercion<A, C> trans(Coercion<A, B>, Coercion<B, C>) noexcept {
  return Coercion<A, C>(typename Coercion<A, C>::Derived{});
}

// The two-parameter tag of the proofs: `Ap<Coercion_, A, B>` is `Coercion<A, B>`.
struct Coercion_ {
  template <class A, class B>
  using apply = Coercion<A, B>;
  template <class P>
  using arg1 = typename P::from_type;
  template <class P>
  using arg2 = typename P::to_type;
};

template <class A, class B>
struct Tag2OfImpl<Coercion<A, B>> {
  using type = Coercion_;
};

}  // namespace platform
