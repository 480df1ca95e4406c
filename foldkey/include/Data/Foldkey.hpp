// Data.Foldkey: case-insensitive strings.
//
// Re-exports from Data.Foldkey.Internal (see there for the behaviour and the records):
//   the wrapper:       Foldkey, Foldkey_, mk, original, foldedCase, map, traverse
//   the interface:     FoldCase, FoldCaseDefaults, IsFoldCase, foldCase, foldCaseList
// Not re-exported: `unsafeMk` (Data.Foldkey.Unsafe), the byte rule `toLower8` and `foldCaseBS`
// (reach them through `foldCase` of a byte string, or from Data.Foldkey.Internal).
#pragma once

#include "Data/Foldkey/Internal.hpp"

namespace Data::Foldkey {

using Internal::FoldCase;
using Internal::FoldCaseDefaults;
using Internal::Foldkey;
using Internal::Foldkey_;
using Internal::IsFoldCase;
using Internal::foldCase;
using Internal::foldCaseList;
using Internal::foldedCase;
using Internal::map;
using Internal::mk;
using Internal::original;
using Internal::traverse;

}  // namespace Data::Foldkey
