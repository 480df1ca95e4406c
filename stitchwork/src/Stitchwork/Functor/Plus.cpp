#include "Stitchwork/Functor/Plus.hpp"

#include "platform/Error.hpp"

namespace Stitchwork::Functor::Plus::detail {

// The call site is a fixed part of the error: its path and line and column numbers are the ones
// the reported text gives, not positions in this file.
void raiseZero() {
  platform::raise("zero", {platform::CallSite{"error", "stitchwork", "Stitchwork.Functor.Plus",
                                              "src/Stitchwork/Functor/Plus", 128, 10, 128, 15}});
}

}  // namespace Stitchwork::Functor::Plus::detail
