// Raw memory access: the `Storable` interface.
//
// `Storable<T>` says how a T is laid out in raw memory and reads and writes it there. Slots, in
// order:
//   sizeOf()                       bytes one T occupies
//   alignment()                    the alignment its layout asks for
//   peekElemOff(address, i)        the T at address + i · sizeOf()
//   pokeElemOff(address, i, x)     writes x there
//   peekByteOff(address, offset)   the T at address + offset bytes
//   pokeByteOff(address, offset, x)
//   peek(address), poke(address, x)   at offset 0
// A record defines `sizeOf`, `alignment`, `peekByteOff` and `pokeByteOff`; `StorableDefaults`
// gives the rest. (The host passes a value to `sizeOf` and `alignment` only for its type; here
// they take none.)
//
// Records here: every arithmetic type (the fixed-width integers, Int, Word, double, float,
// char32_t, bool), in the host's own byte order and representation.
//
// Nothing is checked: the caller provides an address at which sizeOf() bytes are accessible.
// Alignment is not required: values are copied with `memcpy`, which reads and writes at any
// address.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "platform/Int.hpp"

namespace platform {

template <class T>
struct Storable;

template <class T>
concept IsStorable = requires(const void* from, void* to, const T& x) {
  { Storable<T>::sizeOf() } -> std::same_as<Int>;
  { Storable<T>::peekByteOff(from, Int{0}) } -> std::same_as<T>;
  Storable<T>::pokeByteOff(to, Int{0}, x);
};

namespace detail {
inline const std::byte* byteAddress(const void* address, Int offset) noexcept {
  return static_cast<const std::byte*>(address) + offset;
}
inline std::byte* byteAddress(void* address, Int offset) noexcept { return static_cast<std::byte*>(address) + offset; }
}  // namespace detail

template <class Self, class T>
struct StorableDefaults {
  static T peekElemOff(const void* address, Int index) { return Self::peekByteOff(address, index * Self::sizeOf()); }
  static void pokeElemOff(void* address, Int index, const T& x) {
    Self::pokeByteOff(address, index * Self::sizeOf(), x);
  }
  static T peek(const void* address) { return Self::peekByteOff(address, 0); }
  static void poke(void* address, const T& x) { Self::pokeByteOff(address, 0, x); }
};

template <class T>
  requires std::is_arithmetic_v<T>
struct Storable<T> : StorableDefaults<Storable<T>, T> {
  static constexpr Int sizeOf() noexcept { return sizeof(T); }
  static constexpr Int alignment() noexcept { return alignof(T); }
  static T peekByteOff(const void* address, Int offset) noexcept {
    T x;
    std::memcpy(&x, detail::byteAddress(address, offset), sizeof(T));
    return x;
  }
  static void pokeByteOff(void* address, Int offset, T x) noexcept {
    std::memcpy(detail::byteAddress(address, offset), &x, sizeof(T));
  }
};

}  // namespace platform
