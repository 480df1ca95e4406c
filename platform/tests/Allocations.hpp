// Counting the allocations an action makes: operator new (replaced for the whole test
// executable, in Allocations.cpp) and GMP's allocator.
#pragma once

#include <functional>

namespace platform_test {

// The number of allocations (and GMP reallocations) made while `action` runs.
long allocationsOf(const std::function<void()>& action);

}  // namespace platform_test
