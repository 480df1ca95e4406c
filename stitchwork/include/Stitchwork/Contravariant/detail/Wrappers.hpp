// The one-field wrappers through which Divise, Decide and Conclude pass unchanged: the field of
// each (`wrapped`).
#pragma once

#include "platform/Monoids/Alt.hpp"
#include "platform/Functors/Backwards.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Transformers/IdentityT.hpp"
#include "platform/Functors/Reverse.hpp"

namespace Stitchwork::Contravariant::detail {

// Overload resolution on the wrapper's type picks the field to read, so generic code can call one
// name for all six wrappers. Each call peels a single layer and returns a reference into its
// argument, not a copy, so the result must not outlive the wrapper, least of all a temporary one.
template <class F, class A>
const auto& wrapped(const platform::Backwards<F, A>& x) {
  return x.forwards;
}
template <class F, class A>
const auto& wrapped(const platform::Reverse<F, A>& x) {
  return x.getReverse;
}
template <class M, class A>
const auto& wrapped(const platform::IdentityT<M, A>& x) {
  return x.runIdentityT;
}
template <class F, class A>
const auto& wrapped(const platform::Alt<F, A>& x) {
  return x.getAlt;
}
template <class F, class P>
const auto& wrapped(const platform::Rec1<F, P>& x) {
  return x.unRec1;
}
template <class I, class Meta, class F, class P>
const auto& wrapped(const platform::M1<I, Meta, F, P>& x) {
  return x.unM1;
}

}  // namespace Stitchwork::Contravariant::detail
