/*
 * Builds and raises the empty-list error: `head` gives "Prelude.head: empty list".
 */
#include "platform/Containers/List.hpp"

#include <string>

namespace platform::detail {

void raiseEmptyList(const char* function) { raise(std::string("Prelude.") + function + ": empty list"); }

}  // namespace platform::detail
