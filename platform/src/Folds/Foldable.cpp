/*
 * Raises the empty-structure error, prefixed with the function name, which must not be null.
 */
#include "platform/Folds/Foldable.hpp"

#include <string>

namespace platform {

void raiseEmptyStructure(const char* function) { raise(std::string(function) + ": empty structure"); }

}  // namespace platform
