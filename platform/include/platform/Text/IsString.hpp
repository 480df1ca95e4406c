// String literals of other types: the interface `IsString<T>`.
//
//   IsString<T>::fromString(std::string_view s) -> T    the value a string makes
//   fromString<T>(s)                                    the same, as a free function
//
// The string is the host's String, UTF-8 in a `std::string`; a byte that is not part of
// well-formed UTF-8 counts as U+FFFD. Records here: `std::string` (the string itself). Byte
// strings (ByteString.hpp, LazyByteString.hpp) keep each character's low 8 bits; lazy text
// (LazyText.hpp) keeps the characters.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace platform {

template <class T>
struct IsString;

template <class T>
concept IsIsString = requires(std::string_view s) {
  { IsString<T>::fromString(s) } -> std::same_as<T>;
};

template <IsIsString T>
T fromString(std::string_view s) {
  return IsString<T>::fromString(s);
}

template <>
struct IsString<std::string> {
  static std::string fromString(std::string_view s) { return std::string(s); }
};

}  // namespace platform
