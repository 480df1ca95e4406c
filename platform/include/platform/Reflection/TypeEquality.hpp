// Proofs that two types are one: `TypeEqual<A, B>` (the host's `:~:`) and `HTypeEqual<A, B>`
// (`:~~:`, the heterogeneous form, whose two sides may be of different kinds in the host; C++
// has one kind of type, so the two differ only in name).
//
// A proof is an empty value. It is built from `Refl` (respectively `HRefl`), which converts to a
// proof only when A and B are the same type (`std::same_as`): `TypeEqual<int, int> p = Refl;`
// compiles, `TypeEqual<int, long> q = Refl;` does not, so a proof that cannot exist never
// compiles and holding one is the evidence. `sym` turns a proof of A = B into one of B = A, and
// `trans` two proofs of A = B and B = C into one of A = C. `TypeEqual_` and `HTypeEqual_` are
// their two-parameter tags.
#pragma once

#include <concepts>

#include "platform/Hkt.hpp"

namespace platform {

struct ReflProof {};
inline constexpr ReflProof Refl{};

struct HReflProof {};
inline constexpr HReflProof HRefl{};

template <class A, class B>
class TypeEqual {
 public:
  using from_type = A;
  using to_type = B;

  constexpr TypeEqual(ReflProof) noexcept
    requires std::same_as<A, B>
  {}
};

template <class A, class B>
class HTypeEqual {
 public:
  using from_type = A;
  using to_type = B;

  constexpr HTypeEqual(HReflProof) noexcept
    requires std::same_as<A, B>
  {}
};

template <class A, class B>
  requires std::same_as<A, B>
constexpr TypeEqual<B, A> sym(TypeEqual<A, B>) noexcept {
  return Refl;
}

template <class A, class B, class C>
  requires std::same_as<A, B> && std::same_as<B, C>
constexpr TypeEqual<A, C> trans(TypeEqual<A, B>, TypeEqual<B, C>) noexcept {
  return Refl;
}

template <class A, class B>
  requires std::same_as<A, B>
constexpr HTypeEqual<B, A> sym(HTypeEqual<A, B>) noexcept {
  return HRefl;
}

template <class A, class B, class C>
  requires std::same_as<A, B> && std::same_as<B, C>
constexpr HTypeEqual<A, C> trans(HTypeEqual<A, B>, HTypeEqual<B, C>) noexcept {
  return HRefl;
}

// The two-parameter tags of the proofs: `Ap<TypeEqual_, A, B>` is `TypeEqual<A, B>`.
struct TypeEqual_ {
  template <class A, class B>
  using apply = TypeEqual<A, B>;
  template <class P>
  using arg1 = typename P::from_type;
  template <class P>
  using arg2 = typename P::to_type;
};

struct HTypeEqual_ {
  template <class A, class B>
  using apply = HTypeEqual<A, B>;
  template <class P>
  using arg1 = typename P::from_type;
  template <class P>
  using arg2 = typename P::to_type;
};

template <class A, class B>
struct Tag2OfImpl<TypeEqual<A, B>> {
  using type = TypeEqual_;
};

template <class A, class B>
struct Tag2OfImpl<HTypeEqual<A, B>> {
  using type = HTypeEqual_;
};

}  // namespace platform
