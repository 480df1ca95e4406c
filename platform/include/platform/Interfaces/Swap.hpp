// Exchanging the two parameters of a two-parameter type: `Swap<Tag2>::swap(x)` turns a value of
// `p a b` into one of `p b a`.
//
// An interface of one slot without a superclass: `Swap<Tag2>` holds `swap` alone, and `IsSwap`
// tells whether a tag has it. Call the free function qualified, `platform::swap(x)`, to keep it
// apart from std::swap.
//
// Records here: Pair_<> (the components exchanged) and Either_<> (Left a becomes Right a, Right
// b becomes Left b).
#pragma once

#include <utility>

#include "platform/Either.hpp"
#include "platform/Hkt.hpp"
#include "platform/Tuple.hpp"

namespace platform {

template <class Tag2>
struct Swap;

template <class Tag2>
concept IsSwap = requires { sizeof(Swap<Tag2>); };

template <class FAB>
  requires IsSwap<Tag2Of<FAB>>
auto swap(const FAB& x) {
  return Swap<Tag2Of<FAB>>::swap(x);
}

template <>
struct Swap<Pair_<>> {
  template <class A, class B>
  static std::pair<B, A> swap(const std::pair<A, B>& p) {
    return {p.second, p.first};
  }
};

template <>
struct Swap<Either_<>> {
  template <class A, class B>
  static Either<B, A> swap(const Either<A, B>& e) {
    return e.isLeft() ? Either<B, A>::right(e.fromLeft()) : Either<B, A>::left(e.fromRight());
  }
};

}  // namespace platform
