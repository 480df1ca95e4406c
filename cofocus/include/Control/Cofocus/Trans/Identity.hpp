// The identity comonad transformer, public face: the platform's `IdentityT` with its `Comonad`,
// `ComonadApply`, `ComonadTrans` and `ComonadHoist` records (Control/Cofocus.hpp,
// Control/Cofocus/Trans/Class.hpp, Control/Cofocus/Hoist/Class.hpp).
#pragma once

#include "Control/Cofocus.hpp"
#include "Control/Cofocus/Hoist/Class.hpp"
#include "Control/Cofocus/Trans/Class.hpp"
#include "platform/Transformers/IdentityT.hpp"

namespace Control::Cofocus::Trans::Identity {

using platform::IdentityT;
using platform::IdentityT_;

}  // namespace Control::Cofocus::Trans::Identity
