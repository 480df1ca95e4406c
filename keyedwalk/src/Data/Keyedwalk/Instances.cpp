// The indexed records are templates, defined in the headers; this unit compiles the module's
// header on its own, so a header that misses an include fails here.
#include "Data/Keyedwalk/Instances.hpp"
