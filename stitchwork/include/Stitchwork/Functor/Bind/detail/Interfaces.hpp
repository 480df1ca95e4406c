// The records `Apply<Tag>`, `Bind<Tag>` and `Biapply<Tag2>` with their defaults (see
// Stitchwork/Functor/Bind/Class.hpp).
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Bifunctor.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"

namespace Stitchwork::Functor::Bind::Class {

namespace detail {

using platform::alwaysFalse;
using platform::FromDefault;
using platform::isFromDefault;

// f applied to a: the function `liftF2` is given by the default `ap`.
inline constexpr auto application = [](const auto& f, const auto& a) { return f(a); };

// The function that gives its argument back, for values of B.
template <class B>
struct IdentityOf {
  B operator()(const B& b) const { return b; }
};

// The function that always returns a (`const a`), for arguments of B.
template <class A, class B>
struct ConstantOf {
  A a;
  A operator()(const B&) const { return a; }
};

// Each value becomes the identity of B (`const id`), resp. the constant function returning it.
template <class A, class B>
struct ToIdentity {
  IdentityOf<B> operator()(const A&) const { return {}; }
};

template <class A, class B>
struct ToConstant {
  ConstantOf<A, B> operator()(const A& a) const { return {a}; }
};

// The function that applies its argument to x.
template <class A>
struct ApplyTo {
  A x;
  template <class G>
  auto operator()(const G& g) const {
    return g(x);
  }
};

template <class A>
ApplyTo<A> applyTo(const A& x) {
  return {x};
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Apply

template <class Tag>
struct Apply;

template <class Tag>
concept IsApply = requires { sizeof(Apply<Tag>); };

// `ap` and `liftF2` are each other's default; `then` and `before` go through `ap` (never
// `liftF2`), after mapping the left operand's values to functions.
template <class Self, class Tag>
struct ApplyDefaults {
  using Functor = platform::Functor<Tag>;

  template <class FF, class FA>
  static auto ap(const FF& ff, const FA& fa) {
    return Self::liftF2(detail::FromDefault{detail::application}, ff, fa);
  }

  template <class F, class FA, class FB>
    requires detail::isFromDefault<F>
  static auto liftF2(F, const FA&, const FB&) {
    static_assert(detail::alwaysFalse<F>, "an Apply record defines ap or liftF2");
  }

  template <class F, class FA, class FB>
    requires(!detail::isFromDefault<F>)
  static auto liftF2(F f, const FA& fa, const FB& fb) {
    using A = platform::Arg<Tag, FA>;
    using B = platform::Arg<Tag, FB>;
    const auto partial = [f](const A& a) { return [f, a](const B& b) { return f(a, b); }; };
    return Self::ap(Functor::fmap(partial, fa), fb);
  }

  template <class FA, class FB>
  static auto then(const FA& fa, const FB& fb) {
    using A = platform::Arg<Tag, FA>;
    using B = platform::Arg<Tag, FB>;
    return Self::ap(Functor::fmap(detail::ToIdentity<A, B>{}, fa), fb);
  }

  template <class FA, class FB>
  static auto before(const FA& fa, const FB& fb) {
    using A = platform::Arg<Tag, FA>;
    using B = platform::Arg<Tag, FB>;
    return Self::ap(Functor::fmap(detail::ToConstant<A, B>{}, fa), fb);
  }
};

// An Apply record whose combination is decided by some first operands alone (`Nothing`,
// `Left e`) says which through the optional slot `decidesAlone(fa)`, as the platform's
// Applicative records do; non-empty traversals stop calling the element function after such an
// effect.
template <class Tag, class FA>
concept ApplyDecidesAlone = requires(const FA& fa) {
  { Apply<Tag>::decidesAlone(fa) } -> std::convertible_to<bool>;
};

template <class Tag, class FA>
bool decidesAlone(const FA& fa) {
  if constexpr (ApplyDecidesAlone<Tag, FA>) {
    return Apply<Tag>::decidesAlone(fa);
  } else {
    return false;
  }
}

// The record's operations; the tag comes from the operand's type unless given.
template <class Tag = void, class FF, class FA>
auto ap(const FF& ff, const FA& fa) {
  return Apply<platform::GivenOrTagOf<Tag, FA>>::ap(ff, fa);
}

template <class Tag = void, class FA, class FB>
auto then(const FA& fa, const FB& fb) {
  return Apply<platform::GivenOrTagOf<Tag, FA>>::then(fa, fb);
}

template <class Tag = void, class FA, class FB>
auto before(const FA& fa, const FB& fb) {
  return Apply<platform::GivenOrTagOf<Tag, FA>>::before(fa, fb);
}

template <class Tag = void, class F, class FA, class FB>
auto liftF2(F f, const FA& fa, const FB& fb) {
  return Apply<platform::GivenOrTagOf<Tag, FA>>::liftF2(std::move(f), fa, fb);
}

// ---------------------------------------------------------------------------------------------
// Bind

template <class Tag>
struct Bind;

template <class Tag>
concept IsBind = requires { sizeof(Bind<Tag>); };

// `bind` and `join` are each other's default.
template <class Self, class Tag>
struct BindDefaults {
  using Apply = Class::Apply<Tag>;

  template <class MA, class F>
    requires detail::isFromDefault<F>
  static auto bind(const MA&, F) {
    static_assert(detail::alwaysFalse<F>, "a Bind record defines bind or join");
  }

  template <class MA, class F>
    requires(!detail::isFromDefault<F>)
  static auto bind(const MA& m, F f) {
    return Self::join(Apply::Functor::fmap(std::move(f), m));
  }

  template <class MMA>
  static auto join(const MMA& mm) {
    using MA = platform::Arg<Tag, MMA>;
    return Self::bind(mm, detail::FromDefault{detail::IdentityOf<MA>{}});
  }
};

template <class Tag = void, class MA, class F>
auto bind(const MA& m, F f) {
  return Bind<platform::GivenOrTagOf<Tag, MA>>::bind(m, std::move(f));
}

template <class Tag = void, class MMA>
auto join(const MMA& mm) {
  return Bind<platform::GivenOrTagOf<Tag, MMA>>::join(mm);
}

// `returning`: fmap with its operands swapped.
template <class Tag = void, class FA, class F>
auto returning(const FA& fa, F f) {
  return platform::Functor<platform::GivenOrTagOf<Tag, FA>>::fmap(std::move(f), fa);
}

// `apDefault`: `<.>` for a type whose Bind is written first; each function received from ff
// is mapped over fa.
template <class Tag = void, class FF, class FA>
auto apDefault(const FF& ff, const FA& fa) {
  using T = platform::GivenOrTagOf<Tag, FA>;
  using G = platform::Arg<T, FF>;
  return Bind<T>::bind(ff, [fa](const G& g) { return platform::Functor<T>::fmap(g, fa); });
}

// ---------------------------------------------------------------------------------------------
// Biapply

template <class Tag2>
struct Biapply;

template <class Tag2>
concept IsBiapply = requires { sizeof(Biapply<Tag2>); };

// `biap` (<<.>>) has no default; `bithen` (.>>) and `bibefore` (<<.) map the left operand's
// values to identities, resp. constants, on both sides and go through `biap`.
template <class Self, class Tag2>
struct BiapplyDefaults {
  using Bifunctor = platform::Bifunctor<Tag2>;

  template <class PAB, class PCD>
  static auto bithen(const PAB& x, const PCD& y) {
    using A = platform::Arg1<Tag2, PAB>;
    using B = platform::Arg2<Tag2, PAB>;
    using C = platform::Arg1<Tag2, PCD>;
    using D = platform::Arg2<Tag2, PCD>;
    return Self::biap(Bifunctor::bimap(detail::ToIdentity<A, C>{}, detail::ToIdentity<B, D>{}, x), y);
  }

  template <class PAB, class PCD>
  static auto bibefore(const PAB& x, const PCD& y) {
    using A = platform::Arg1<Tag2, PAB>;
    using B = platform::Arg2<Tag2, PAB>;
    using C = platform::Arg1<Tag2, PCD>;
    using D = platform::Arg2<Tag2, PCD>;
    return Self::biap(Bifunctor::bimap(detail::ToConstant<A, C>{}, detail::ToConstant<B, D>{}, x), y);
  }
};

template <class Tag2 = void, class PF, class PA>
auto biap(const PF& pf, const PA& pa) {
  return Biapply<platform::GivenOrTag2Of<Tag2, PA>>::biap(pf, pa);
}

template <class Tag2 = void, class PA, class PB>
auto bithen(const PA& pa, const PB& pb) {
  return Biapply<platform::GivenOrTag2Of<Tag2, PA>>::bithen(pa, pb);
}

template <class Tag2 = void, class PA, class PB>
auto bibefore(const PA& pa, const PB& pb) {
  return Biapply<platform::GivenOrTag2Of<Tag2, PA>>::bibefore(pa, pb);
}

}  // namespace Stitchwork::Functor::Bind::Class
