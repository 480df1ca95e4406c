// Re-associating a two-parameter type nested in its first or second parameter: the interface
// record `Assoc<Tag2>`.
//
// Superclass: `Bifunctor` (`Bifunctor<Tag2>`). Slots, in order: `assoc`, which turns
// `p (p a b) c` into `p a (p b c)`, and `unassoc`, its inverse.
//
// Records here: Pair_<> (((a, b), c) and (a, (b, c))) and Either_<> (Left (Left a) and Left a,
// Left (Right b) and Right (Left b), Right c and Right (Right c)).
#pragma once

#include <utility>

#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Either.hpp"
#include "platform/Hkt.hpp"
#include "platform/Tuple.hpp"

namespace platform {

template <class Tag2>
struct Assoc;

template <class Tag2>
concept IsAssoc = requires { sizeof(Assoc<Tag2>); };

template <class FAB>
  requires IsAssoc<Tag2Of<FAB>>
auto assoc(const FAB& x) {
  return Assoc<Tag2Of<FAB>>::assoc(x);
}

template <class FAB>
  requires IsAssoc<Tag2Of<FAB>>
auto unassoc(const FAB& x) {
  return Assoc<Tag2Of<FAB>>::unassoc(x);
}

template <>
struct Assoc<Pair_<>> {
  using Bifunctor = platform::Bifunctor<Pair_<>>;

  template <class A, class B, class C>
  static std::pair<A, std::pair<B, C>> assoc(const std::pair<std::pair<A, B>, C>& x) {
    return {x.first.first, {x.first.second, x.second}};
  }
  template <class A, class B, class C>
  static std::pair<std::pair<A, B>, C> unassoc(const std::pair<A, std::pair<B, C>>& x) {
    return {{x.first, x.second.first}, x.second.second};
  }
};

template <>
struct Assoc<Either_<>> {
  using Bifunctor = platform::Bifunctor<Either_<>>;

  template <class A, class B, class C>
  static Either<A, Either<B, C>> assoc(const Either<Either<A, B>, C>& x) {
    using Result = Either<A, Either<B, C>>;
    if (x.isRight()) return Result::right(Either<B, C>::right(x.fromRight()));
    const Either<A, B>& inner = x.fromLeft();
    if (inner.isLeft()) return Result::left(inner.fromLeft());
    return Result::right(Either<B, C>::left(inner.fromRight()));
  }
  template <class A, class B, class C>
  static Either<Either<A, B>, C> unassoc(const Either<A, Either<B, C>>& x) {
    using Result = Either<Either<A, B>, C>;
    if (x.isLeft()) return Result::left(Either<A, B>::left(x.fromLeft()));
    const Either<B, C>& inner = x.fromRight();
    if (inner.isRight()) return Result::right(inner.fromRight());
    return Result::left(Either<A, B>::right(inner.fromLeft()));
  }
};

}  // namespace platform
