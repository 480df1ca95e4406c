// The identity comonad, public face: the platform's `Identity` with its `Comonad` and
// `ComonadApply` records (Control/Cofocus.hpp).
#pragma once

#include "Control/Cofocus.hpp"
#include "platform/Identity.hpp"

namespace Control::Cofocus::Identity {

using platform::Identity;
using platform::Identity_;

}  // namespace Control::Cofocus::Identity
