// The host's undefined value: demanding it raises `ErrorCall` "Prelude.undefined" whose
// call-site chain holds the one `undefined` written at `where`.
#pragma once

#include <utility>

#include "platform/Error.hpp"

namespace platform {

[[noreturn]] inline void undefined(CallSite where) { raise("Prelude.undefined", {std::move(where)}); }

}  // namespace platform
