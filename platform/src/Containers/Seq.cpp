/*
 * Raises the error for a sequence index out of bounds, giving the index and the length.
 */
#include "platform/Containers/detail/FingerTree.hpp"

#include <string>

#include "platform/Error.hpp"

namespace platform::detail::finger {

void raiseIndexOutOfBounds(Int i, Int n) {
  raise("platform.Seq.index: index " + std::to_string(i) + " out of bounds for length " + std::to_string(n));
}

}  // namespace platform::detail::finger
