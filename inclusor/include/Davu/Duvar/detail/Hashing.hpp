// Hashing of `These`: Hashable2, Hashable1 and Hashable (see Davu/Duvar.hpp).
#pragma once

#include "Davu/Duvar.hpp"
#include "platform/Interfaces/Hashable.hpp"

namespace platform {

// Hashes a value by folding its constructor index into the salt and then threading that salt
// through the parts present. The other two records only fill in hashWithSalt for known part types,
// so all three give the same result for the same part hashers.
template <>
struct Hashable2<Davu::Duvar::These_<>> {
  using Eq2 = platform::Eq2<Davu::Duvar::These_<>>;

  template <class H1, class H2, class A, class B>
  static Int liftHashWithSalt2(H1 h1, H2 h2, Int salt, const Davu::Duvar::These<A, B>& t) {
    // The product is taken unsigned, where overflow wraps instead of being undefined. With salt 0
    // it is 0, leaving just the index, so This and That of equal parts start from different salts.
    const Int mixed = static_cast<Int>((static_cast<Word>(salt) * 0x9ffaac085635bc91ULL) ^ t.index());
    switch (t.index()) {
      case 0: return h1(mixed, t.here());
      case 1: return h2(mixed, t.there());
      // The left part's hash is the right part's salt.
      default: return h2(h1(mixed, t.here()), t.there());
    }
  }
};

template <IsHashable A>
struct Hashable1<Davu::Duvar::These_<A>> {
  using Eq1 = platform::Eq1<Davu::Duvar::These_<A>>;

  template <class H, class B>
  static Int liftHashWithSalt(H h, Int salt, const Davu::Duvar::These<A, B>& t) {
    return Hashable2<Davu::Duvar::These_<>>::liftHashWithSalt2(Hashable<A>::hashWithSalt, std::move(h), salt, t);
  }
};

template <class A, class B>
  requires IsHashable<A> && IsHashable<B>
struct Hashable<Davu::Duvar::These<A, B>>
    : HashableDefaults<Hashable<Davu::Duvar::These<A, B>>, Davu::Duvar::These<A, B>> {
  static Int hashWithSalt(Int salt, const Davu::Duvar::These<A, B>& t) {
    return Hashable2<Davu::Duvar::These_<>>::liftHashWithSalt2(Hashable<A>::hashWithSalt, Hashable<B>::hashWithSalt,
                                                               salt, t);
  }
};

}  // namespace platform
