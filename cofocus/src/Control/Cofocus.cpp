// The comonad interfaces and transformers are templates, defined in the headers; this unit
// compiles every module header on its own, so a header that misses an include fails here.
#include "Control/Cofocus.hpp"
#include "Control/Cofocus/Hoist/Class.hpp"
#include "Control/Cofocus/Trans/Class.hpp"
#include "Control/Cofocus/Trans/Env.hpp"
#include "Control/Cofocus/Trans/Store.hpp"
#include "Control/Cofocus/Trans/Traced.hpp"
