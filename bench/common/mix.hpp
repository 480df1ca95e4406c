// Well-spread 64-bit keys from a counter, so benchmark keys do not arrive in hash order.
#pragma once

#include <cstdint>

namespace bench {

// The splitmix64 finaliser of x + the golden-ratio increment: a bijection on 64-bit words.
inline std::uint64_t mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace bench
