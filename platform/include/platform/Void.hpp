// The uninhabited type `Void`: it has no values, so no `Void` is ever built and a function
// from `Void` is never called. `absurd` turns a (never existing) `Void` into any type, for
// the branches of a sum that cannot occur.
#pragma once

#include <compare>
#include <exception>

namespace platform {

class Void {
 public:
  Void() = delete;

  // Vacuous: there are no two values to compare.
  friend bool operator==(const Void&, const Void&) noexcept = default;
  friend std::strong_ordering operator<=>(const Void&, const Void&) noexcept = default;
};

// Never called: no argument can exist. Ends the program should memory be forged into one.
template <class A>
[[noreturn]] A absurd(const Void&) noexcept {
  std::terminate();
}

}  // namespace platform
