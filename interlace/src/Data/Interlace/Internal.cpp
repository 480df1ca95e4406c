#include "Data/Interlace/Internal.hpp"

#include "platform/Error.hpp"

namespace Data::Interlace::Internal {

// The call site is a fixed part of the error: its path and line and column numbers are the ones
// the reported text gives, not positions in this file.
void oops(const std::string& message) {
  platform::raise("Vozo.Ravad: internal error: " + message,
                  {platform::CallSite{"error", "interlace", "Data.Interlace.Internal", "src/Data/Interlace/Internal", 85, 8,
                                      85, 13}});
}

}  // namespace Data::Interlace::Internal
