// The environment comonad, public face: the interface `ComonadEnv` with `ask` and `asks`
// (Control/Cofocus/Env/Class.hpp) and the transformer `EnvT` with its functions
// (Control/Cofocus/Trans/Env.hpp). `ask` and `asks` here are the interface's, which also read an
// `EnvT`.
#pragma once

#include "Control/Cofocus/Env/Class.hpp"
#include "Control/Cofocus/Trans/Env.hpp"

namespace Control::Cofocus::Env {

using Class::ask;
using Class::asks;
using Class::ComonadEnv;
using Class::IsComonadEnv;
using Trans::Env::env;
using Trans::Env::Env;
using Trans::Env::EnvT;
using Trans::Env::EnvT_;
using Trans::Env::local;
using Trans::Env::lowerEnvT;
using Trans::Env::runEnv;
using Trans::Env::runEnvT;

}  // namespace Control::Cofocus::Env
