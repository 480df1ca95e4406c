// Data.Foldkey.Unsafe: making a wrapper without folding.
//
// Re-exports `unsafeMk` from Data.Foldkey.Internal: the value in both fields, as it is. Use it
// only for values that are folded already; a wrapper made from an unfolded value compares by
// that value unchanged, so it differs from `mk` of the same value.
#pragma once

#include "Data/Foldkey/Internal.hpp"

namespace Data::Foldkey::Unsafe {

using Internal::unsafeMk;

}  // namespace Data::Foldkey::Unsafe
