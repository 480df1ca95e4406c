// A function shared by all its copies, as the host's functions are.
//
// `SharedFunction<F>` holds a callable F once, immutable, behind a shared handle: copying it
// copies the handle, never F's captures. Put into a `std::function` that captures another
// function (a composition, one level of a comonad's extension), it keeps that `std::function`
// as cheap to copy as one level, however long the chain of functions behind it, where a plain
// lambda would copy the whole chain with every copy. So n functions each built from the one
// before cost O(n) to build and to hand around.
//
// Calls go through `withStackRoom`, so a chain in which each function calls the one before runs
// as deep as memory allows; the last copy releases F through `releaseShared`, so such a chain is
// freed in a loop. `shareFunction(f)` makes one; `sharedFunction<Signature>(f)` makes a
// `std::function` of one.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/DeepRecursion.hpp"

namespace platform {

template <class F>
class SharedFunction {
 public:
  explicit SharedFunction(F f) : f_(std::make_shared<const F>(std::move(f))) {}
  SharedFunction(const SharedFunction&) = default;
  SharedFunction(SharedFunction&&) noexcept = default;
  SharedFunction& operator=(SharedFunction other) noexcept {
    f_.swap(other.f_);
    return *this;
  }
  ~SharedFunction() { releaseShared(std::move(f_)); }

  template <class... Args>
  decltype(auto) operator()(Args&&... args) const {
    return withStackRoom([&]() -> decltype(auto) { return (*f_)(std::forward<Args>(args)...); });
  }

 private:
  std::shared_ptr<const F> f_;
};

template <class F>
SharedFunction<F> shareFunction(F f) {
  return SharedFunction<F>(std::move(f));
}

// f as a std::function of the given signature whose copies share f. f is erased to a
// std::function first, so that the sharing and the deep-recursion guard are compiled once per
// signature rather than once per lambda.
template <class Signature, class F>
std::function<Signature> sharedFunction(F f) {
  return std::function<Signature>(shareFunction(std::function<Signature>(std::move(f))));
}

}  // namespace platform
