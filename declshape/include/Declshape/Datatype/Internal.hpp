// Declshape.Datatype.Internal: names the datatype module compares against.
#pragma once

#include "platform/TH/Name.hpp"

namespace Declshape::Datatype::Internal {

// The built-in equality type constructor "~": a global type-constructor name of the platform's
// primitive types ("platform", "platform.Prim"). A user's operator "~" of another module is a
// different name.
const platform::th::Name& eqTypeName();

}  // namespace Declshape::Datatype::Internal
