// The identity transformer: `IdentityT<W, A>` wraps an `Ap<W, A>` (W a tag) and adds nothing.
//
// Its field is `runIdentityT`. Equality and ordering are the content's; printed and read as
// "IdentityT (Just 1)". Records for `IdentityT_<W>`, each the inner record applied to the
// unwrapped value(s), the result wrapped again: Functor, Applicative (with W's `liftA2Lazy`
// and `decidesAlone`), Foldable, Foldable1, Traversable, the indexed map, fold and traversal
// (W's index) and MonadTrans (`lift` wraps). No Monad: the wrapper only passes W's applicative
// through.
#pragma once

#include <compare>
#include <tuple>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Folds/Foldable1.hpp"
#include "platform/Folds/FoldableWithIndex.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Folds/FunctorWithIndex.hpp"
#include "platform/Hkt.hpp"
#include "platform/Transformers/MonadTrans.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Folds/TraversableWithIndex.hpp"
#include "platform/Functors/detail/WrappedStructure.hpp"

namespace platform {

template <class W, class A>
struct IdentityT {
  using value_type = A;
  Ap<W, A> runIdentityT;
  friend bool operator==(const IdentityT&, const IdentityT&) = default;
  friend auto operator<=>(const IdentityT&, const IdentityT&) = default;
};

template <class W>
struct IdentityT_ {
  template <class A>
  using apply = IdentityT<W, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class W, class A>
struct TagOfImpl<IdentityT<W, A>> {
  using type = IdentityT_<W>;
};

template <class W, class A>
struct Declaration<IdentityT<W, A>> {
  static constexpr TypeName type{"platform", "platform.IdentityT", "IdentityT"};
  using Parameters = TypeList<W, A>;
  static constexpr bool newtype = true;
  static constexpr auto constructors =
      std::tuple{prefix<IdentityT<W, A>>("IdentityT", &IdentityT<W, A>::runIdentityT)};
};

// The IdentityT around an action of W.
template <class W, class WA>
IdentityT<W, ElementOf<WA>> identityT(WA inner) {
  return {std::move(inner)};
}

// How records written once for any one-field wrapper (Functors/detail/WrappedStructure.hpp, and
// other libraries' records of the same kind) reach the structure inside an IdentityT:
// `inner(x)` is x's `runIdentityT`, `wrap(fa)` wraps such a structure again.
template <class W>
struct IdentityTWrapping {
  template <class A>
  static const Ap<W, A>& inner(const IdentityT<W, A>& x) {
    return x.runIdentityT;
  }
  template <class WA>
  static auto wrap(WA inner) {
    return identityT<W>(std::move(inner));
  }
};

template <class W>
  requires IsFunctor<W>
struct Functor<IdentityT_<W>> : FunctorDefaults<Functor<IdentityT_<W>>> {
  template <class F, class A>
  static IdentityT<W, ResultOf<F, A>> fmap(F f, const IdentityT<W, A>& x) {
    return {Functor<W>::fmap(std::move(f), x.runIdentityT)};
  }
  template <class B, class A>
  static IdentityT<W, B> replace(const B& b, const IdentityT<W, A>& x) {
    return {Functor<W>::replace(b, x.runIdentityT)};
  }
};

template <class W>
  requires IsApplicative<W>
struct Applicative<IdentityT_<W>> : ApplicativeDefaults<Applicative<IdentityT_<W>>, IdentityT_<W>> {
  template <class A>
  static IdentityT<W, A> pure(A a) {
    return {Applicative<W>::pure(std::move(a))};
  }
  template <class FF, class A>
  static auto ap(const IdentityT<W, FF>& ff, const IdentityT<W, A>& fa) {
    return identityT<W>(Applicative<W>::ap(ff.runIdentityT, fa.runIdentityT));
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const IdentityT<W, A>& fa, const IdentityT<W, B>& fb) {
    return identityT<W>(Applicative<W>::liftA2(std::move(f), fa.runIdentityT, fb.runIdentityT));
  }
  template <class F, class A, class B>
  static auto liftA2Lazy(F f, const IdentityT<W, A>& fa, const Lazy<IdentityT<W, B>>& fb) {
    const auto inner = Lazy<Ap<W, B>>::defer([fb] { return fb.force().runIdentityT; });
    return identityT<W>(Applicative<W>::liftA2Lazy(std::move(f), fa.runIdentityT, inner));
  }
  template <class A>
    requires DecidesAlone<W, Ap<W, A>>
  static bool decidesAlone(const IdentityT<W, A>& fa) {
    return Applicative<W>::decidesAlone(fa.runIdentityT);
  }
  template <class A, class B>
  static IdentityT<W, B> then(const IdentityT<W, A>& fa, const IdentityT<W, B>& fb) {
    return {Applicative<W>::then(fa.runIdentityT, fb.runIdentityT)};
  }
  template <class A, class B>
  static IdentityT<W, A> before(const IdentityT<W, A>& fa, const IdentityT<W, B>& fb) {
    return {Applicative<W>::before(fa.runIdentityT, fb.runIdentityT)};
  }
};

template <class W>
  requires IsFoldable<W>
struct Foldable<IdentityT_<W>> : detail::FoldableThrough<Foldable<IdentityT_<W>>, W, IdentityTWrapping<W>> {};

template <class W>
  requires IsFoldable1<W>
struct Foldable1<IdentityT_<W>>
    : detail::Foldable1Through<Foldable1<IdentityT_<W>>, IdentityT_<W>, W, IdentityTWrapping<W>> {};

template <class W>
  requires IsTraversable<W>
struct Traversable<IdentityT_<W>> : TraversableDefaults<Traversable<IdentityT_<W>>, IdentityT_<W>> {
  template <class ApTag = void, class F, class A>
  static auto traverse(F f, const IdentityT<W, A>& x) {
    using T = GivenOrTagOf<ApTag, ResultOf<F, A>>;
    return platform::Functor<T>::fmap([](const auto& inner) { return identityT<W>(inner); },
                            Traversable<W>::template traverse<T>(std::move(f), x.runIdentityT));
  }
};

template <class W>
  requires IsFunctorWithIndex<W>
struct FunctorWithIndex<IdentityT_<W>> : detail::FunctorWithIndexThrough<IdentityT_<W>, W, IdentityTWrapping<W>> {};

template <class W>
  requires IsFoldableWithIndex<W>
struct FoldableWithIndex<IdentityT_<W>>
    : detail::FoldableWithIndexThrough<IdentityT_<W>, W, IdentityTWrapping<W>> {};

template <class W>
  requires IsTraversableWithIndex<W>
struct TraversableWithIndex<IdentityT_<W>>
    : detail::TraversableWithIndexThrough<IdentityT_<W>, W, IdentityTWrapping<W>> {};

template <class W>
struct MonadTrans<IdentityT_<W>> {
  template <class WA>
  static IdentityT<W, ElementOf<WA>> lift(const WA& wa) {
    return {wa};
  }
};

}  // namespace platform
