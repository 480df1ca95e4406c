// Module Hashtrie.Set: persistent sets of hashable elements (see Hashtrie/Set/Internal.hpp for
// the guarantees and the C++ spelling of names).
#pragma once

#include "Hashtrie/Set/Internal.hpp"

namespace Hashtrie::Set {

using Internal::HashSet;
using Internal::HashSet_;

using Internal::asMap;
using Internal::delete_;
using Internal::difference;
using Internal::empty;
using Internal::filter;
using Internal::foldl;
using Internal::foldlP;
using Internal::foldr;
using Internal::foldrP;
using Internal::fromList;
using Internal::fromMap;
using Internal::insert;
using Internal::intersection;
using Internal::isSubsetOf;
using Internal::keysSet;
using Internal::map;
using Internal::member;
using Internal::null;
using Internal::singleton;
using Internal::size;
using Internal::toList;
using Internal::toMap;
using Internal::union_;
using Internal::unions;

}  // namespace Hashtrie::Set
