// The module is templates; compiling its header here checks that it stands alone.
#include "Data/Interlace/Crosswalk.hpp"
