/*
 * Builds the messages for a bad vector index, slice or builder capacity and raises them.
 */
#include "platform/Containers/Vector.hpp"

#include <string>

#include "platform/Error.hpp"

namespace platform::detail {

void raiseVectorIndex(Int i, Int n) {
  raise("platform.Vector.index: index " + std::to_string(i) + " out of bounds for length " + std::to_string(n));
}

// The arguments 2, 5 and 4 read "slice 2 5 out of bounds for length 4".
void raiseVectorSlice(Int i, Int n, Int length) {
  raise("platform.Vector.slice: slice " + std::to_string(i) + " " + std::to_string(n) + " out of bounds for length " +
        std::to_string(length));
}

void raiseNegativeCapacity(Int capacity) {
  raise("platform.VectorBuilder: negative capacity " + std::to_string(capacity));
}

}  // namespace platform::detail
