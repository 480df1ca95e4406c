// Functors that distribute over every functor: the interface record `Distributive<Tag>`.
//
// Superclass: `Functor` (`Functor<Tag>`). Slots, in order:
//
// | slot          | meaning                                                            |
// |---------------|--------------------------------------------------------------------|
// | `distribute`  | an f-structure of g-values as one g-value of f-structures          |
// | `collect`     | `collect(h, fa)`: `distribute` of h mapped over fa                 |
// | `distributeM` | `distribute` over a monad, mapping with the monad's `liftM`        |
// | `collectM`    | `collectM(h, ma)`: `distributeM` of `liftM` h over ma              |
//
// The outer functor f is named by its tag as the first template argument, or left out and taken
// from the argument's type (`distribute(xs)` for a list of functions). A record defines
// `distribute` or `collect`; `DistributiveDefaults` gives the other (`distribute` is `collect`
// of the identity, `collect` maps then distributes) and the monadic two. A record that defines
// neither fails to compile with a message.
//
// Records here: Identity_ and Function_<R> (`distribute(fs)` at r is fs with every function
// applied to r).
#pragma once

#include <functional>
#include <utility>

#include "platform/Functors/Function.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Identity.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Folds/Traversable.hpp"

namespace platform {

namespace detail {

// A monad seen as a functor whose map is `liftM`: bind, then return.
template <class M>
struct LiftM_ {
  template <class A>
  using apply = Ap<M, A>;
  template <class FA>
  using arg = Arg<M, FA>;
};

}  // namespace detail

template <class M>
struct Functor<detail::LiftM_<M>> : FunctorDefaults<Functor<detail::LiftM_<M>>> {
  template <class F, class MA>
  static auto fmap(F f, const MA& ma) {
    return Monad<M>::bind(ma, [f = std::move(f)](const auto& a) { return Monad<M>::return_(f(a)); });
  }
};

template <class Tag>
struct Distributive;

template <class Tag>
concept IsDistributive = requires { sizeof(Distributive<Tag>); };

template <class Self, class Tag>
struct DistributiveDefaults {
  using Functor = platform::Functor<Tag>;

  template <class FTag = void, class FGA>
  static auto distribute(const FGA& fga) {
    const auto identity = [](const auto& ga) { return ga; };
    return Self::template collect<GivenOrTagOf<FTag, FGA>>(FromDefault{identity}, fga);
  }

  template <class FTag = void, class F, class FA>
    requires(!isFromDefault<F>)
  static auto collect(F f, const FA& fa) {
    using Outer = GivenOrTagOf<FTag, FA>;
    return Self::template distribute<Outer>(platform::Functor<Outer>::fmap(std::move(f), fa));
  }

  template <class FTag = void, class F, class FA>
    requires isFromDefault<F>
  static auto collect(F, const FA&) {
    static_assert(alwaysFalse<F>, "a Distributive record defines distribute or collect");
  }

  template <class MTag = void, class MGA>
  static auto distributeM(const MGA& mga) {
    return Self::template distribute<detail::LiftM_<GivenOrTagOf<MTag, MGA>>>(mga);
  }

  template <class MTag = void, class F, class MA>
  static auto collectM(F f, const MA& ma) {
    using M = GivenOrTagOf<MTag, MA>;
    return Self::template distributeM<M>(platform::Functor<detail::LiftM_<M>>::fmap(std::move(f), ma));
  }
};

template <class FTag = void, class FGA>
auto distribute(const FGA& fga) {
  return Distributive<TagOf<ElementOf<FGA>>>::template distribute<FTag>(fga);
}

template <>
struct Distributive<Identity_> : DistributiveDefaults<Distributive<Identity_>, Identity_> {
  template <class FTag = void, class FGA>
  static auto distribute(const FGA& fga) {
    using Outer = GivenOrTagOf<FTag, FGA>;
    auto unwrapped = platform::Functor<Outer>::fmap([](const auto& g) { return g.runIdentity; }, fga);
    return Identity<decltype(unwrapped)>{std::move(unwrapped)};
  }
};

template <class R>
struct Distributive<Function_<R>> : DistributiveDefaults<Distributive<Function_<R>>, Function_<R>> {
  template <class FTag = void, class FGA>
  static auto distribute(const FGA& fga) {
    using Outer = GivenOrTagOf<FTag, FGA>;
    const auto at = [fga](const R& r) {
      return platform::Functor<Outer>::fmap([r](const auto& g) { return g(r); }, fga);
    };
    return std::function<std::invoke_result_t<decltype(at), const R&>(R)>(at);
  }
};

}  // namespace platform
