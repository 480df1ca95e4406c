#include "Stitchwork/Functor/Plus.hpp"

#include "platform/Error.hpp"

namespace Stitchwork::Functor::Plus::detail {

void raiseZero() {
  platform::raise("zero", {platform::CallSite{"error", "stitchwork", "Stitchwork.Functor.Plus",
                                              "src/Stitchwork/Functor/Plus", 128, 10, 128, 15}});
}

}  // namespace Stitchwork::Functor::Plus::detail
