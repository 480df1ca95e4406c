// Module Hashtrie.Strict: the value-forcing interface of the hash-trie map, for users of the
// map rather than of its nodes. Every value an operation stores is forced first; see
// Daru/VovoRuz/Ezurezez/Strict.hpp for how the caller's functions are called, and
// Daru/VovoRuz/Ezurezez.hpp for the map's guarantees and the C++ spelling of names.
#pragma once

#include "Daru/VovoRuz/Ezurezez/Strict.hpp"

namespace Hashtrie::Strict {

using Daru::VovoRuz::Ezurezez::HashMap;
using Daru::VovoRuz::Ezurezez::HashMap_;

// Construction
using Daru::VovoRuz::Ezurezez::empty;
using Daru::VovoRuz::Ezurezez::Strict::singleton;

// Basic interface
using Daru::VovoRuz::Ezurezez::Strict::adjust;
using Daru::VovoRuz::Ezurezez::Strict::alter;
using Daru::VovoRuz::Ezurezez::Strict::alterF;
using Daru::VovoRuz::Ezurezez::at;
using Daru::VovoRuz::Ezurezez::atMaybe;
using Daru::VovoRuz::Ezurezez::delete_;
using Daru::VovoRuz::Ezurezez::findWithDefault;
using Daru::VovoRuz::Ezurezez::Strict::insert;
using Daru::VovoRuz::Ezurezez::Strict::insertWith;
using Daru::VovoRuz::Ezurezez::isSubmapOf;
using Daru::VovoRuz::Ezurezez::isSubmapOfBy;
using Daru::VovoRuz::Ezurezez::lookup;
using Daru::VovoRuz::Ezurezez::lookupDefault;
using Daru::VovoRuz::Ezurezez::member;
using Daru::VovoRuz::Ezurezez::null;
using Daru::VovoRuz::Ezurezez::size;
using Daru::VovoRuz::Ezurezez::Strict::update;

// Combination
using Daru::VovoRuz::Ezurezez::compose;
using Daru::VovoRuz::Ezurezez::difference;
using Daru::VovoRuz::Ezurezez::Strict::differenceWith;
using Daru::VovoRuz::Ezurezez::intersection;
using Daru::VovoRuz::Ezurezez::Strict::intersectionWith;
using Daru::VovoRuz::Ezurezez::Strict::intersectionWithKey;
using Daru::VovoRuz::Ezurezez::union_;
using Daru::VovoRuz::Ezurezez::unions;
using Daru::VovoRuz::Ezurezez::Strict::unionWith;
using Daru::VovoRuz::Ezurezez::Strict::unionWithKey;

// Transformations and traversal
using Daru::VovoRuz::Ezurezez::Strict::map;
using Daru::VovoRuz::Ezurezez::mapKeys;
using Daru::VovoRuz::Ezurezez::Strict::mapWithKey;
using Daru::VovoRuz::Ezurezez::Strict::traverseWithKey;

// Folds
using Daru::VovoRuz::Ezurezez::foldl;
using Daru::VovoRuz::Ezurezez::foldlP;
using Daru::VovoRuz::Ezurezez::foldlWithKey;
using Daru::VovoRuz::Ezurezez::foldlWithKeyP;
using Daru::VovoRuz::Ezurezez::foldMapWithKey;
using Daru::VovoRuz::Ezurezez::foldr;
using Daru::VovoRuz::Ezurezez::foldrP;
using Daru::VovoRuz::Ezurezez::foldrWithKey;
using Daru::VovoRuz::Ezurezez::foldrWithKeyP;

// Filters
using Daru::VovoRuz::Ezurezez::filter;
using Daru::VovoRuz::Ezurezez::filterWithKey;
using Daru::VovoRuz::Ezurezez::Strict::mapMaybe;
using Daru::VovoRuz::Ezurezez::Strict::mapMaybeWithKey;

// Conversions
using Daru::VovoRuz::Ezurezez::elems;
using Daru::VovoRuz::Ezurezez::Strict::fromList;
using Daru::VovoRuz::Ezurezez::Strict::fromListWith;
using Daru::VovoRuz::Ezurezez::Strict::fromListWithKey;
using Daru::VovoRuz::Ezurezez::keys;
using Daru::VovoRuz::Ezurezez::toList;

}  // namespace Hashtrie::Strict
