// Test support shared by every library's tests: what an action raises.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace testing_support {

// The message of the std::exception `action()` throws, or "no error" when it returns.
template <class Action>
std::string errorText(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace testing_support
