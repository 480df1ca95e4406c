// The byte form of `These` (see Davu/Duvar.hpp).
#pragma once

#include "Davu/Duvar.hpp"
#include "platform/Text/Binary.hpp"

namespace platform {

// Writes a value as its constructor index, a big-endian 64-bit integer, then the parts that
// constructor has, left before right. Reading follows the same layout, so the two must change
// together.
template <class A, class B>
  requires IsBinary<A> && IsBinary<B>
struct Binary<Davu::Duvar::These<A, B>> : BinaryDefaults<Binary<Davu::Duvar::These<A, B>>, Davu::Duvar::These<A, B>> {
  using T = Davu::Duvar::These<A, B>;

  static void put(const T& t, Put& out) {
    putInt64be(static_cast<Int>(t.index()), out);
    if (t.index() != 1) Binary<A>::put(t.here(), out);
    if (t.index() != 0) Binary<B>::put(t.there(), out);
  }

  static T get(GetInput& in) {
    switch (in.getInt64be()) {
      case 0: return T::this_(Binary<A>::get(in));
      case 1: return T::that(Binary<B>::get(in));
      case 2: {
        // Read into a local first: argument evaluation order is unspecified, and the left part's
        // bytes come first.
        A a = Binary<A>::get(in);
        return T(std::move(a), Binary<B>::get(in));
      }
      default: in.fail("Invalid These index");
    }
  }
};

}  // namespace platform
