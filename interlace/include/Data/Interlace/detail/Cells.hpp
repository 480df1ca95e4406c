// The merges of the keyed containers work on the cells the maps store: a key's aligned value is
// first an `Aligned<A, B>`, a These of the two stored cells (`Lazy<A>`, `Lazy<B>`), which the
// merges build, move and check without forcing any stored value. The maps they return hold the
// deferred `These<A, B>` of the two values (`valuesOf`), or the deferred application of the
// caller's function to it, so aligning forces nothing and calls no function of the caller. (The
// These of values that are already computed is stored evaluated: there is nothing to defer.)
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "Davu/Duvar.hpp"
#include "platform/Lazy.hpp"

namespace Data::Interlace::Internal::detail {

using platform::Lazy;

template <class A, class B>
using Aligned = Davu::Duvar::These<Lazy<A>, Lazy<B>>;

// The These of the parts' values, forced.
template <class A, class B>
Davu::Duvar::These<A, B> valuesOf(const Aligned<A, B>& t) {
  using T = Davu::Duvar::These<A, B>;
  switch (t.index()) {
    case 0: return T::this_(t.here().force());
    case 1: return T::that(t.there().force());
    default: return T(t.here().force(), t.there().force());
  }
}

// Whether both parts' values are already computed.
template <class A, class B>
bool evaluated(const Aligned<A, B>& t) {
  return (t.index() == 1 || t.here().isEvaluated()) && (t.index() == 0 || t.there().isEvaluated());
}

// The values a merge stores for an aligned key: the These of the values (align), evaluated when
// they are and deferred otherwise, or the deferred f of it (alignWith), f shared by every key.
struct DeferValues {
  template <class A, class B>
  Lazy<Davu::Duvar::These<A, B>> operator()(Aligned<A, B> t) const {
    if (evaluated(t)) return Lazy<Davu::Duvar::These<A, B>>(valuesOf(t));
    return Lazy<Davu::Duvar::These<A, B>>::defer([t = std::move(t)] { return valuesOf(t); });
  }
};

template <class F>
struct DeferApplication {
  std::shared_ptr<F> f;
  template <class A, class B>
  auto operator()(Aligned<A, B> t) const {
    using C = std::decay_t<std::invoke_result_t<F&, const Davu::Duvar::These<A, B>&>>;
    return Lazy<C>::defer([f = f, t = std::move(t)] { return C((*f)(valuesOf(t))); });
  }
};

template <class F>
DeferApplication<F> deferApplication(F f) {
  return {std::make_shared<F>(std::move(f))};
}

}  // namespace Data::Interlace::Internal::detail
