// The proxy: `Proxy t` has one value and only names a type.
#pragma once

#include <compare>

#include "platform/Hkt.hpp"

namespace platform {

template <class T>
struct Proxy {
  using value_type = T;
  friend constexpr bool operator==(Proxy, Proxy) noexcept { return true; }
  friend constexpr std::strong_ordering operator<=>(Proxy, Proxy) noexcept {
    return std::strong_ordering::equal;
  }
};

struct Proxy_ {
  template <class T>
  using apply = Proxy<T>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class T>
struct TagOfImpl<Proxy<T>> {
  using type = Proxy_;
};

}  // namespace platform
