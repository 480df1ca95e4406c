// Sequencing with results: the interface record `Monad<Tag>`.
//
// Superclass: `Applicative` (`Applicative<Tag>`). Slots, in order:
//
// | slot      | host   | meaning                                         |
// |-----------|--------|-------------------------------------------------|
// | `bind`    | >>=    | the effect of ma, then of f applied to its value |
// | `then`    | >>     | the effect of ma, then mb                        |
// | `return_` | return | `pure`                                          |
//
// A record defines `bind`; `MonadDefaults` gives `then` and `return_`. The records here call the
// continuation through `withStackRoom` (DeepRecursion.hpp), so binds nested as deep as memory
// allows run; a monad with a `MonadLoop` record (MonadLoop.hpp) also loops in constant stack.
//
// Records here: Maybe_, Either_<L>, Pair_<A> over a monoid A, List_ (concatMap, on demand),
// NonEmpty_, Proxy_ and the one-field wrappers.
#pragma once

#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/DeepRecursion.hpp"

namespace platform {

template <class Tag>
struct Monad;

template <class Tag>
concept IsMonad = requires { sizeof(Monad<Tag>); };

template <class Self, class Tag>
struct MonadDefaults {
  using Applicative = platform::Applicative<Tag>;

  template <class MA, class MB>
  static MB then(const MA& ma, const MB& mb) {
    return Self::bind(ma, [mb](const auto&) { return mb; });
  }

  template <class A>
  static auto return_(A a) {
    return Applicative::pure(std::move(a));
  }
};

// Call it qualified, `platform::bind(ma, f)`: unqualified, a call on standard types finds
// std::bind as well.
template <class MA, class F>
  requires IsMonad<TagOf<MA>>
auto bind(const MA& ma, F f) {
  return Monad<TagOf<MA>>::bind(ma, std::move(f));
}

template <>
struct Monad<Maybe_> : MonadDefaults<Monad<Maybe_>, Maybe_> {
  template <class A, class F>
  static ResultOf<F, A> bind(const Maybe<A>& m, F f) {
    if (!m) return Nothing;
    return withStackRoom([&] { return f(*m); });
  }
};

template <class L>
struct Monad<Either_<L>> : MonadDefaults<Monad<Either_<L>>, Either_<L>> {
  template <class A, class F>
  static ResultOf<F, A> bind(const Either<L, A>& e, F f) {
    if (e.isLeft()) return Left(e.fromLeft());
    return withStackRoom([&] { return f(e.fromRight()); });
  }
};

template <class M>
  requires IsMonoid<M>
struct Monad<Pair_<M>> : MonadDefaults<Monad<Pair_<M>>, Pair_<M>> {
  template <class A, class F>
  static ResultOf<F, A> bind(const std::pair<M, A>& p, F f) {
    auto next = withStackRoom([&] { return f(p.second); });
    return {Monoid<M>::mappend(p.first, next.first), std::move(next.second)};
  }
};

template <>
struct Monad<List_> : MonadDefaults<Monad<List_>, List_> {
  template <class A, class F>
  static ResultOf<F, A> bind(const List<A>& xs, F f) {
    return concatMapList(f, xs);
  }
};

template <>
struct Monad<NonEmpty_> : MonadDefaults<Monad<NonEmpty_>, NonEmpty_> {
  template <class A, class F>
  static ResultOf<F, A> bind(const NonEmpty<A>& xs, F f) {
    return withStackRoom([&] { return detail::bindNonEmpty(xs, f); });
  }
};

template <>
struct Monad<Proxy_> : MonadDefaults<Monad<Proxy_>, Proxy_> {
  template <class A, class F>
  static ResultOf<F, A> bind(Proxy<A>, F) {
    return {};
  }
};

template <WrapperTag Tag>
struct Monad<Tag> : MonadDefaults<Monad<Tag>, Tag> {
  template <class W, class F>
  static auto bind(const W& w, F f) {
    return withStackRoom([&] { return f(unwrap(w)); });
  }
};

}  // namespace platform
