// The store comonad, public face: the interface `ComonadStore` with its free functions
// (Control/Cofocus/Store/Class.hpp) and the transformer `StoreT` (Control/Cofocus/Trans/Store.hpp).
// `pos`, `peek`, `peeks`, `seek`, `seeks` and `experiment` here are the interface's, which also
// read a `StoreT`.
#pragma once

#include "Control/Cofocus/Store/Class.hpp"
#include "Control/Cofocus/Trans/Store.hpp"

namespace Control::Cofocus::Store {

using Class::ComonadStore;
using Class::ComonadStoreDefaults;
using Class::experiment;
using Class::IsComonadStore;
using Class::lowerPeek;
using Class::lowerPos;
using Class::peek;
using Class::peeks;
using Class::pos;
using Class::seek;
using Class::seeks;
using Trans::Store::runStore;
using Trans::Store::runStoreT;
using Trans::Store::store;
using Trans::Store::Store;
using Trans::Store::StoreT;
using Trans::Store::StoreT_;

}  // namespace Control::Cofocus::Store
