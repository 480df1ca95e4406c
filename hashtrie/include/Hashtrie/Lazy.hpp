// Module Hashtrie.Lazy: the lazy interface of the hash-trie map, for users of the map rather
// than of its nodes. Values are stored as given or as deferred applications and never forced
// by the map; see Daru/VovoRuz/Ezurezez.hpp for the guarantees and the C++ spelling of names.
#pragma once

#include "Daru/VovoRuz/Ezurezez.hpp"

namespace Hashtrie::Lazy {

using Daru::VovoRuz::Ezurezez::HashMap;
using Daru::VovoRuz::Ezurezez::HashMap_;

// Construction
using Daru::VovoRuz::Ezurezez::empty;
using Daru::VovoRuz::Ezurezez::singleton;

// Basic interface
using Daru::VovoRuz::Ezurezez::adjust;
using Daru::VovoRuz::Ezurezez::alter;
using Daru::VovoRuz::Ezurezez::alterF;
using Daru::VovoRuz::Ezurezez::at;
using Daru::VovoRuz::Ezurezez::atMaybe;
using Daru::VovoRuz::Ezurezez::delete_;
using Daru::VovoRuz::Ezurezez::findWithDefault;
using Daru::VovoRuz::Ezurezez::insert;
using Daru::VovoRuz::Ezurezez::insertWith;
using Daru::VovoRuz::Ezurezez::isSubmapOf;
using Daru::VovoRuz::Ezurezez::isSubmapOfBy;
using Daru::VovoRuz::Ezurezez::lookup;
using Daru::VovoRuz::Ezurezez::lookupDefault;
using Daru::VovoRuz::Ezurezez::member;
using Daru::VovoRuz::Ezurezez::null;
using Daru::VovoRuz::Ezurezez::size;
using Daru::VovoRuz::Ezurezez::update;

// Combination
using Daru::VovoRuz::Ezurezez::compose;
using Daru::VovoRuz::Ezurezez::difference;
using Daru::VovoRuz::Ezurezez::differenceWith;
using Daru::VovoRuz::Ezurezez::intersection;
using Daru::VovoRuz::Ezurezez::intersectionWith;
using Daru::VovoRuz::Ezurezez::intersectionWithKey;
using Daru::VovoRuz::Ezurezez::union_;
using Daru::VovoRuz::Ezurezez::unions;
using Daru::VovoRuz::Ezurezez::unionWith;
using Daru::VovoRuz::Ezurezez::unionWithKey;

// Transformations and traversal
using Daru::VovoRuz::Ezurezez::map;
using Daru::VovoRuz::Ezurezez::mapKeys;
using Daru::VovoRuz::Ezurezez::mapWithKey;
using Daru::VovoRuz::Ezurezez::traverseWithKey;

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
using Daru::VovoRuz::Ezurezez::mapMaybe;
using Daru::VovoRuz::Ezurezez::mapMaybeWithKey;

// Conversions
using Daru::VovoRuz::Ezurezez::elems;
using Daru::VovoRuz::Ezurezez::fromList;
using Daru::VovoRuz::Ezurezez::fromListWith;
using Daru::VovoRuz::Ezurezez::fromListWithKey;
using Daru::VovoRuz::Ezurezez::keys;
using Daru::VovoRuz::Ezurezez::toList;

}  // namespace Hashtrie::Lazy
