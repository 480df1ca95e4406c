// Deep evaluation of `These`: NFData2, NFData1 and NFData.
#pragma once

#include "Davu/Duvar.hpp"
#include "platform/Interfaces/NFData.hpp"

namespace platform {

// Evaluates whichever parts a value has, left before right; the narrower records supply the rnf of
// the part types they know and delegate to liftRnf2.
template <>
struct NFData2<Davu::Duvar::These_<>> {
  template <class R1, class R2, class A, class B>
  static void liftRnf2(R1 r1, R2 r2, const Davu::Duvar::These<A, B>& t) {
    // Index 1 has no left part and index 0 no right one, so these tests keep an absent part from
    // being asked for.
    if (t.index() != 1) r1(t.here());
    if (t.index() != 0) r2(t.there());
  }
};

template <IsNFData A>
struct NFData1<Davu::Duvar::These_<A>> {
  template <class R, class B>
  static void liftRnf(R r, const Davu::Duvar::These<A, B>& t) {
    NFData2<Davu::Duvar::These_<>>::liftRnf2(NFData<A>::rnf, std::move(r), t);
  }
};

template <class A, class B>
  requires IsNFData<A> && IsNFData<B>
struct NFData<Davu::Duvar::These<A, B>> {
  static void rnf(const Davu::Duvar::These<A, B>& t) {
    NFData2<Davu::Duvar::These_<>>::liftRnf2(NFData<A>::rnf, NFData<B>::rnf, t);
  }
};

}  // namespace platform
