// The traced comonad, public face: the interface `ComonadTraced` with `trace` and `traces`
// (Control/Cofocus/Traced/Class.hpp) and the transformer `TracedT` with its functions
// (Control/Cofocus/Trans/Traced.hpp). `trace` here is the interface's (give the record's tag,
// `trace<TracedT_<M, W>>(q, t)`, for a traced value).
#pragma once

#include "Control/Cofocus/Trans/Traced.hpp"
#include "Control/Cofocus/Traced/Class.hpp"

namespace Control::Cofocus::Traced {

using Class::ComonadTraced;
using Class::IsComonadTraced;
using Class::trace;
using Class::traces;
using Trans::Traced::censor;
using Trans::Traced::listen;
using Trans::Traced::listens;
using Trans::Traced::runTraced;
using Trans::Traced::runTracedT;
using Trans::Traced::traced;
using Trans::Traced::Traced;
using Trans::Traced::TracedT;
using Trans::Traced::TracedT_;

}  // namespace Control::Cofocus::Traced
