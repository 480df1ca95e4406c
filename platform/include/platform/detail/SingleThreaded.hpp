// Whether the process has had only one thread so far, for reference counts that need no atomic
// updates until a second thread exists.
#pragma once

#if __has_include(<sys/single_threaded.h>)
#include <sys/single_threaded.h>
#endif

namespace platform::detail {

// Whether the calling thread is the process's only one: counts then need no atomic updates (a
// thread clears it before starting another).
inline bool singleThreaded() noexcept {
#if __has_include(<sys/single_threaded.h>)
  return __libc_single_threaded;
#else
  return false;
#endif
}

}  // namespace platform::detail
