// Stitchwork.Functor.Plus: the alternative interface with an empty element, `Plus<Tag>`.
//
// Superclass: `Alt<Tag>` (Alt.hpp). Slot: `zero<A>()`, the computation with no result, the unit
// of `alt`.
//
// `psum(xs)`: the right fold of `alt` over a Foldable collection of computations, ending in
// `zero`; it stops where `alt` stops looking (the first Just of an endless list). Over IO it is
// one action that runs the actions in a loop until one succeeds, dropping their exceptions, and
// raises the "zero" error when none does.
//
// Records here: IO_ (`zero` raises `ErrorCall` "zero", with its call site, each time it runs),
// List_, Maybe_, Proxy_, Seq_, the monoids First_ and Last_ of optional values, and Map_<K>,
// IntMap_ and HashMap_<K> (the empty map), WrappedMonad_<M> (`mzero`), WrappedArrow_<A, B>
// (`zeroArrow`), and the generic representation types U1_, K1_<I, C>
// over a monoid, Rec1_<F>, M1_<I, Meta, F>, Product1_<F, G> and Comp1_<F, G>. `gzero<Tag, A>()` is
// `zero` through a type's generic representation (`Generic1`). The monad transformers' and
// functor combinators' records are in Plus/detail/TransformerInstances.hpp, included at the end.
#pragma once

#include <utility>

#include "Stitchwork/Functor/Alt.hpp"
#include "platform/Folds/Foldable.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Reflection/GenericRecords.hpp"
#include "platform/IO.hpp"
#include "platform/Containers/IntMap.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Containers/Map.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monoid.hpp"
#include "platform/Interfaces/MonadPlus.hpp"
#include "platform/Monoids/FirstLast.hpp"
#include "platform/Proxy.hpp"
#include "platform/Containers/Seq.hpp"

namespace Stitchwork::Functor::Plus {

template <class Tag>
struct Plus;

template <class Tag>
concept IsPlus = requires { sizeof(Plus<Tag>); };

namespace detail {
// Raises the "zero" error of IO's `zero`.
[[noreturn]] void raiseZero();
}  // namespace detail

template <class Tag, class A>
  requires IsPlus<Tag>
platform::Ap<Tag, A> zero() {
  return Plus<Tag>::template zero<A>();
}

// The right fold of `alt` over xs, ending in `zero`; the tag comes from the elements' type
// unless given.
template <class Tag = void, class TFA>
auto psum(const TFA& xs) {
  using FA = platform::ElementOf<TFA>;
  using T = platform::GivenOrTagOf<Tag, FA>;
  return Plus<T>::psum(xs);
}

// psum by the right fold, for every record but IO's.
template <class Self, class Tag>
struct PlusDefaults {
  using Alt = ::Stitchwork::Functor::Alt::Alt<Tag>;

  template <class TFA>
  static auto psum(const TFA& xs) {
    using FA = platform::ElementOf<TFA>;
    const auto zero = platform::Lazy<FA>::defer([] { return Self::template zero<platform::ElementOf<FA>>(); });
    return platform::Foldable<platform::TagOf<TFA>>::foldr(
        [](const FA& x, const platform::Lazy<FA>& rest) { return Alt::alt(platform::Lazy<FA>(x), rest); }, zero, xs);
  }
};

template <>
struct Plus<platform::IO_> {
  using Alt = ::Stitchwork::Functor::Alt::Alt<platform::IO_>;

  template <class A>
  static platform::IO<A> zero() {
    return platform::io([]() -> A { detail::raiseZero(); });
  }

  // The actions in order until one succeeds; their exceptions dropped, the thread's
  // cancellation passed through.
  template <class TFA>
  static auto psum(const TFA& xs) {
    using FA = platform::ElementOf<TFA>;
    using A = platform::ElementOf<FA>;
    return platform::io([xs]() -> A {
      for (platform::List<FA> rest = platform::Foldable<platform::TagOf<TFA>>::toList(xs); !rest.null(); rest = rest.tail()) {
        try {
          return rest.head().run();
        } catch (...) {
          if (platform::isForeignException()) throw;
        }
      }
      detail::raiseZero();
    });
  }
};

template <>
struct Plus<platform::List_> : PlusDefaults<Plus<platform::List_>, platform::List_> {
  template <class A>
  static platform::List<A> zero() {
    return {};
  }
};

template <>
struct Plus<platform::Maybe_> : PlusDefaults<Plus<platform::Maybe_>, platform::Maybe_> {
  template <class A>
  static platform::Maybe<A> zero() {
    return platform::Nothing;
  }
};

template <>
struct Plus<platform::Proxy_> : PlusDefaults<Plus<platform::Proxy_>, platform::Proxy_> {
  template <class A>
  static platform::Proxy<A> zero() {
    return {};
  }
};

template <>
struct Plus<platform::monoid::First_> : PlusDefaults<Plus<platform::monoid::First_>, platform::monoid::First_> {
  template <class A>
  static platform::monoid::First<A> zero() {
    return {platform::Nothing};
  }
};

template <>
struct Plus<platform::monoid::Last_> : PlusDefaults<Plus<platform::monoid::Last_>, platform::monoid::Last_> {
  template <class A>
  static platform::monoid::Last<A> zero() {
    return {platform::Nothing};
  }
};

template <>
struct Plus<platform::Seq_> : PlusDefaults<Plus<platform::Seq_>, platform::Seq_> {
  template <class A>
  static platform::Seq<A> zero() {
    return {};
  }
};

template <class K>
struct Plus<platform::Map_<K>> : PlusDefaults<Plus<platform::Map_<K>>, platform::Map_<K>> {
  template <class A>
  static platform::Map<K, A> zero() {
    return {};
  }
};

template <>
struct Plus<platform::IntMap_> : PlusDefaults<Plus<platform::IntMap_>, platform::IntMap_> {
  template <class A>
  static platform::IntMap<A> zero() {
    return {};
  }
};

template <class K>
struct Plus<Daru::VovoRuz::Ezurezez::HashMap_<K>> : PlusDefaults<Plus<Daru::VovoRuz::Ezurezez::HashMap_<K>>, Daru::VovoRuz::Ezurezez::HashMap_<K>> {
  template <class A>
  static Daru::VovoRuz::Ezurezez::HashMap<K, A> zero() {
    return {};
  }
};

template <class M>
  requires platform::IsMonadPlus<M>
struct Plus<platform::WrappedMonad_<M>> : PlusDefaults<Plus<platform::WrappedMonad_<M>>, platform::WrappedMonad_<M>> {
  template <class A>
  static platform::WrappedMonad<M, A> zero() {
    return {platform::MonadPlus<M>::template mzero<A>()};
  }
};

template <class Tag, class B>
  requires platform::IsArrowPlus<Tag>
struct Plus<platform::WrappedArrow_<Tag, B>> : PlusDefaults<Plus<platform::WrappedArrow_<Tag, B>>, platform::WrappedArrow_<Tag, B>> {
  template <class C>
  static platform::WrappedArrow<Tag, B, C> zero() {
    return {platform::ArrowPlus<Tag>::ArrowZero::template zeroArrow<B, C>()};
  }
};

template <>
struct Plus<platform::U1_> : PlusDefaults<Plus<platform::U1_>, platform::U1_> {
  template <class A>
  static platform::U1<A> zero() {
    return {};
  }
};

// K1 over a monoid c: mempty.
template <class I, class C>
  requires platform::IsMonoid<C>
struct Plus<platform::K1_<I, C>> : PlusDefaults<Plus<platform::K1_<I, C>>, platform::K1_<I, C>> {
  template <class A>
  static platform::K1<I, C, A> zero() {
    return {platform::Monoid<C>::mempty()};
  }
};

template <class F>
  requires IsPlus<F>
struct Plus<platform::Rec1_<F>> : PlusDefaults<Plus<platform::Rec1_<F>>, platform::Rec1_<F>> {
  template <class A>
  static platform::Rec1<F, A> zero() {
    return {Plus<F>::template zero<A>()};
  }
};

template <class I, class Meta, class F>
  requires IsPlus<F>
struct Plus<platform::M1_<I, Meta, F>> : PlusDefaults<Plus<platform::M1_<I, Meta, F>>, platform::M1_<I, Meta, F>> {
  template <class A>
  static platform::M1<I, Meta, F, A> zero() {
    return {Plus<F>::template zero<A>()};
  }
};

template <class F, class G>
  requires IsPlus<F> && IsPlus<G>
struct Plus<platform::Product1_<F, G>> : PlusDefaults<Plus<platform::Product1_<F, G>>, platform::Product1_<F, G>> {
  template <class A>
  static platform::Product1<F, G, A> zero() {
    return {Plus<F>::template zero<A>(), Plus<G>::template zero<A>()};
  }
};

template <class F, class G>
  requires IsPlus<F> && platform::IsFunctor<G>
struct Plus<platform::Comp1_<F, G>> : PlusDefaults<Plus<platform::Comp1_<F, G>>, platform::Comp1_<F, G>> {
  template <class A>
  static platform::Comp1<F, G, A> zero() {
    return {Plus<F>::template zero<platform::Ap<G, A>>()};
  }
};

// `zero` of a type through its generic representation's record.
template <class Tag, class A>
  requires platform::IsGeneric1<Tag>
auto gzero() {
  using G1 = platform::Generic1<Tag>;
  return G1::to1(Plus<typename G1::Rep1>::template zero<A>());
}

}  // namespace Stitchwork::Functor::Plus

#include "Stitchwork/Functor/Plus/detail/TransformerInstances.hpp"
// The Plus record of WrappedApplicative, which needs the interface above.
#include "Stitchwork/Functor/detail/WrappedApplicativePlus.hpp"
